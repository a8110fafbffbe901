// Renaming a measurement, a point, a style or an object: the new name is asked with a check that keeps
// taken names out, then every reference in the project follows and the windows are refreshed.
#include "ui/display/renames.h"

#include "model/namescopes.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/dialogs/renameform.h"
#include "ui/mainwindowservices.h"
#include "ui/stylewindowbase.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace lw {

// --- Name checks ---

namespace {

// A name of nothing but blanks would show as an empty row.
bool IsBlank(const std::string& name)
{
    return TrimBlank(name).empty();
}

}  // namespace

bool IsMeasureNameFree(const std::string& name)
{
    return !IsBlank(name) && GetProject()->IsValidMeasureName(name, std::nullopt);
}

bool IsPointNameFree(const std::string& name)
{
    // The rule of the point editors (MacPointType::IsNameAcceptable): at most 80 characters, and no
    // name a point has or a step's result places, in any letter case.
    return !IsBlank(name) && name.size() <= kMaxItemNameLength && !NameTakenIgnoringCase(*GetProject(), name);
}

bool IsStyleNameFree(const std::string& name)
{
    if (IsBlank(name)) return false;
    const LoomwiseDataClass* project = GetProject();
    if (!project->PieceNameOfStyle(name).empty()) return false;
    // Captions are the styles' keys in every piece: an inner style's caption is taken as well.
    bool taken = false;
    project->EachStyle([&](StyleTree& style) { taken = taken || style.Data.Caption == name; });
    return !taken;
}

bool IsObjectNameFree(const std::string& name)
{
    return !IsBlank(name) && GetProject()->IsValidObjectName(name, std::nullopt);
}

// --- The dialog ---

std::string AskRename(const std::string& current, const NameCheck& check)
{
    auto form = std::make_unique<TRenameForm>(nullptr, check, current);
    const bool confirmed = form->exec() == kModalOk;
    return confirmed ? form->Text() : std::string();
}

// --- Renames ---

namespace {

// Every style window building or editing an object that names the item gives the build up before the
// rename, as a deletion does: a build kept open would bring the old name back at its OK or Cancel.
void AbandonObjectEditsNaming(const std::string& oldName, const std::string& newName)
{
    MainWindowServices* main = MainWindow();
    if (!main || oldName == newName) return;
    std::vector<StyleWindowBase*> windows;
    GetProject()->EachStyle([&](StyleTree& style) {
        if (StyleWindowBase* window = main->FindStyleWindow(&style)) windows.push_back(window);
    });
    for (StyleWindowBase* window : windows) window->AbandonObjectEditNaming(oldName);
}

// The translations of a renamed text go with it; the old row stays as well while another text of the
// project still reads the old name.
void CarryTranslations(const std::string& oldName, const std::string& newName)
{
    LoomwiseDataClass* project = GetProject();
    const std::vector<std::string> words = project->CollectWords();
    const bool stillUsed = std::find(words.begin(), words.end(), oldName) != words.end();
    project->Languages.CarryWord(oldName, newName, stillUsed);
}

// Whether the step's name is the one its condition gave it: the condition's text, or that text made
// unique with a number in parentheses.
bool NamedByCondition(const MacPointType& step)
{
    const std::string condition = step.ConditionText();
    if (condition.empty() || step.Name.compare(0, condition.size(), condition) != 0) return false;
    const std::string rest = step.Name.substr(condition.size());
    if (rest.empty()) return true;
    if (rest.size() < 3 || rest.front() != '(' || rest.back() != ')') return false;
    return std::all_of(rest.begin() + 1, rest.end() - 1, [](char c) { return c >= '0' && c <= '9'; });
}

// The logic steps of every style whose names their conditions gave, each name once.
std::vector<pMacPointType> StepsNamedByCondition()
{
    std::vector<pMacPointType> steps;
    GetProject()->EachStyle([&](StyleTree& style) {
        for (const pMacPointType& point : style.Data.Points) {
            if (!point || !point->IsIf() || !NamedByCondition(*point)) continue;
            const bool seen = std::any_of(steps.begin(), steps.end(), [&](const pMacPointType& step) {
                return step->Name == point->Name;
            });
            if (!seen) steps.push_back(point);
        }
    });
    return steps;
}

// A step named by its condition takes the name of its condition as it now reads.
void RenameStepsAfterTheirConditions(const std::vector<pMacPointType>& steps)
{
    LoomwiseDataClass* project = GetProject();
    for (const pMacPointType& step : steps) {
        const std::string condition = step->ConditionText();
        if (condition.empty() || NamedByCondition(*step)) continue;
        const bool free = !NameTakenIgnoringCase(*project, condition);
        step->Rename(free ? condition : project->UniquePointName(condition), false);
    }
}

}  // namespace

void RenameMeasure(const pMeasureType& measurement, const RenameAsker& ask)
{
    if (!measurement) return;
    const std::string oldName = measurement->Name;
    const std::string newName = ask(oldName, IsMeasureNameFree);
    if (newName.empty()) return;
    AbandonObjectEditsNaming(oldName, newName);
    const std::vector<pMacPointType> steps = StepsNamedByCondition();
    for (MeasurementTableType* table : GetProject()->Tables)
        if (table) table->RenameMeasure(oldName, newName);
    measurement->Rename(newName, true);
    CarryTranslations(oldName, newName);
    RenameStepsAfterTheirConditions(steps);
    if (MainWindowServices* main = MainWindow()) {
        main->RefreshAfterMeasureChange(measurement);
        main->FillDependentMeasures();  // the Style Manager's list shows the new name
    }
}

void RenamePoint(const pMacPointType& point, const RenameAsker& ask)
{
    if (!point || point->HasType(kStartKind)) return;
    const std::string newName = ask(point->Name, IsPointNameFree);
    if (newName.empty()) return;
    AbandonObjectEditsNaming(point->Name, newName);
    // The point's own rename also reaches the measurements' "Points" parameters.
    point->Rename(newName, false);
    if (MainWindowServices* main = MainWindow()) main->RefreshAfterPointChange(point);
}

void RenameStyle(StyleTree* style, const RenameAsker& ask)
{
    if (!style) return;
    const std::string oldName = style->Data.Caption;
    const std::string newName = ask(oldName, IsStyleNameFree);
    if (newName.empty()) return;
    // A display name that only repeats the caption (the Style Manager stores it so) follows it.
    const bool displayIsCaption = style->Data.DisplayName == oldName;
    style->Rename(newName);
    if (style->Data.Caption == newName) {
        if (displayIsCaption) style->Data.DisplayName = newName;
        if (CurrentStyleName == oldName) CurrentStyleName = newName;  // the current style stays current
    }
    if (MainWindowServices* main = MainWindow()) {
        main->RefreshStyleManager();
        main->RefreshAll();
    }
}

void RenameObject(ObjectType* object, const RenameAsker& ask)
{
    if (!object) return;
    const std::string oldName = object->Name;
    const std::string newName = ask(oldName, IsObjectNameFree);
    if (newName.empty()) return;
    AbandonObjectEditsNaming(oldName, newName);
    GetProject()->RenameObjectEverywhere(oldName, newName);
    CarryTranslations(oldName, newName);
    if (MainWindowServices* main = MainWindow()) main->RefreshActive(object);
}

}  // namespace lw

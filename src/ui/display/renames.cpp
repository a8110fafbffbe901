// Renaming a measurement, a point, a style or an object: the new name is asked with a check that keeps
// taken names out, then every reference in the project follows and the windows are refreshed.
#include "ui/display/renames.h"

#include "model/objects.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/dialogs/renameform.h"
#include "ui/mainwindowservices.h"

#include <memory>
#include <optional>

namespace lw {

// --- Name checks ---

bool IsMeasureNameFree(const std::string& name)
{
    return !GetProject()->FindMeasure(name);
}

bool IsPointNameFree(const std::string& name)
{
    return !GetProject()->FindPoint(name);
}

bool IsStyleNameFree(const std::string& name)
{
    const LoomwiseDataClass* project = GetProject();
    if (!project->PieceNameOfStyle(name).empty()) return false;
    // Captions are the styles' keys in every piece: an inner style's caption is taken as well.
    bool taken = false;
    project->EachStyle([&](StyleTree& style) { taken = taken || style.Data.Caption == name; });
    return !taken;
}

bool IsObjectNameFree(const std::string& name)
{
    return GetProject()->IsValidObjectName(name, std::nullopt);
}

// --- The dialog ---

std::string AskRename(const std::string& current, const NameCheck& check)
{
    auto form = std::make_unique<TRenameForm>(nullptr, check, current);
    const bool confirmed = form->exec() == kModalOk;
    return confirmed ? form->Text() : std::string();
}

// --- Renames ---

void RenameMeasure(const pMeasureType& measurement, const RenameAsker& ask)
{
    if (!measurement) return;
    const std::string oldName = measurement->Name;
    const std::string newName = ask(oldName, IsMeasureNameFree);
    if (newName.empty()) return;
    for (MeasurementTableType* table : GetProject()->Tables)
        if (table) table->RenameMeasure(oldName, newName);
    measurement->Rename(newName, true);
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
    const std::string newName = ask(object->Name, IsObjectNameFree);
    if (newName.empty()) return;
    GetProject()->RenameObjectEverywhere(object->Name, newName);
    if (MainWindowServices* main = MainWindow()) main->RefreshActive(object);
}

}  // namespace lw

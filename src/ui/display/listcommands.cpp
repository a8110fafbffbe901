// The facade's list-driven item commands: pick an item of the project or of the current style, then
// edit, change, delete, insert or hide it; and DeriveMeasure for the logic editor's results.
#include "ui/display/listcommands.h"

#include "foundation/numbers.h"
#include "model/definitions.h"
#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"
#include "ui/mainwindowservices.h"
#include "ui/newitems.h"
#include "ui/stylewindowbase.h"

#include <string>
#include <vector>

namespace lw {

namespace {

// What the user chose in a pick list: OK or not, the chosen index (-1 for none) and text.
struct Choice {
    // The three defaults are what a cancelled list answers, so a caller that tests ok first never
    // meets a half-filled choice.
    bool ok = false;
    // RunPickList fills either index or text, as its ReadBy asks; the other keeps its default, so
    // a caller must read the one it asked for.
    int index = -1;
    std::string text;
};

// Frees the pick list on every way out.
class PickListScope {
public:
    explicit PickListScope(LWDisplay& display) : m_display(display) {}
    ~PickListScope() { m_display.ListFree(); }
    // The display holds one pick list at a time, so a copied scope would free it once more,
    // possibly while it is still being read.
    PickListScope(const PickListScope&) = delete;
    PickListScope& operator=(const PickListScope&) = delete;

private:
    LWDisplay& m_display;
};

// Does for the check list what PickListScope does for the pick list. The display keeps the two
// dialogs apart, so freeing one leaves the other alone.
class CheckListScope {
public:
    explicit CheckListScope(LWDisplay& display) : m_display(display) {}
    ~CheckListScope() { m_display.CheckListFree(); }
    CheckListScope(const CheckListScope&) = delete;
    CheckListScope& operator=(const CheckListScope&) = delete;

private:
    LWDisplay& m_display;
};

// Index suits entries built one for one from a vector the caller still holds; Text suits commands
// that look the item up again by its name or shown text.
enum class ReadBy { Index, Text };

// Create, fill, show and read the pick list; the list is gone when this answers.
Choice RunPickList(LWDisplay& display, const std::string& caption, const std::vector<std::string>& entries,
                   ReadBy readBy)
{
    Choice choice;
    // Set up before ListCreate, so an exception while the list is filled or shown frees it too.
    // The answer is copied into choice before the list goes.
    const PickListScope scope(display);
    display.ListCreate(caption);
    for (const std::string& entry : entries) display.ListAdd(entry);
    choice.ok = display.ListShow();
    // After a cancel the selection is not read: a highlighted entry must not look like a choice.
    if (!choice.ok) return choice;
    if (readBy == ReadBy::Index)
        choice.index = display.ListSelectedIndex();
    else
        choice.text = display.ListSelectedText();
    return choice;
}

// Every measurement but the "(None)" entry, in project order; with derivable only, those of kind
// "MATH" or "STATIC".
std::vector<pMeasureType> ListedMeasures(bool derivable)
{
    std::vector<pMeasureType> measures;
    const LoomwiseDataClass* project = ProjectIfAny();
    // Without a project the vector is empty, and the pick list then opens with no entries.
    if (!project) return measures;
    for (const pMeasureType& measure : project->Measurements) {
        // Skipped entries shift the positions: with the "(None)" entry first in the project, the
        // measurement after it has index 0 here. A picked index must therefore be looked up in
        // this vector, not in the project's.
        if (!measure || measure->GetType() == kNoneName) continue;
        if (derivable && measure->GetType() != kMathKind && measure->GetType() != kStaticKind) continue;
        measures.push_back(measure);
    }
    return measures;
}

// Turns a picked index back into its measurement. With three entries 0 to 2 are valid; -1 (no
// choice) and 3 give null, which the callers take as nothing to do.
pMeasureType MeasureAt(const std::vector<pMeasureType>& measures, int index)
{
    if (index < 0 || index >= static_cast<int>(measures.size())) return nullptr;
    return measures[static_cast<size_t>(index)];
}

// Null stands both for no project and for a project without a current style; the callers treat the
// two alike.
StyleTree* CurrentStyleOfProject()
{
    const LoomwiseDataClass* project = ProjectIfAny();
    return project ? project->CurrentStyle() : nullptr;
}

// The texts must be looked up again the way they were made: names (true) with FindPoint, display
// texts (false) with FindPointByText. A caller that changes the flag has to change its lookup as
// well.
std::vector<std::string> PointTexts(const StyleTree* style, bool names)
{
    std::vector<std::string> texts;
    if (!style) return texts;
    for (const pMacPointType& point : style->Data.Points)
        if (point) texts.push_back(names ? point->Name : point->DisplayText());
    return texts;
}

// Null entries are left out, so a position in this vector can differ from the object's position in
// the style; the commands go back to the object by name.
std::vector<std::string> ObjectNames(const StyleTree* style)
{
    std::vector<std::string> names;
    if (!style) return names;
    for (const ObjectType* object : style->Data.Objects)
        if (object) names.push_back(object->Name);
    return names;
}

// The current style and the active style window, both needed by the commands that show their result
// in that window; null when either is missing.
StyleWindowBase* ActiveWindowWithCurrentStyle()
{
    MainWindowServices* main = MainWindow();
    if (!main || !CurrentStyleOfProject()) return nullptr;
    return main->ActiveStyleWindow();
}

// The measurement's "OrigValue" constant as number text, 0 when it has none.
std::string OriginalValueText(const MeasureType& measure)
{
    return FormatNumber(measure.GetConstant("OrigValue", 0.0));
}

}  // namespace

// --- Measurements ---

bool EditMeasureFromList(LWDisplay& display)
{
    const std::vector<pMeasureType> measures = ListedMeasures(false);
    std::vector<std::string> entries;
    for (const pMeasureType& measure : measures) entries.push_back(measure->DisplayText());
    const Choice choice = RunPickList(display, "Edit Measure", entries, ReadBy::Index);
    const pMeasureType measure = choice.ok ? MeasureAt(measures, choice.index) : nullptr;
    // False covers a cancel, an OK without a choice and an edit that EditItemAndRefresh did not
    // accept.
    return measure && display.EditItemAndRefresh(measure);
}

// Shows the name with the original value in parentheses to help the user choose. The value is for
// reading only: the index identifies the measurement, so equal texts do no harm.
void ChangeMeasureFromList(LWDisplay& display)
{
    const std::vector<pMeasureType> measures = ListedMeasures(false);
    std::vector<std::string> entries;
    for (const pMeasureType& measure : measures)
        entries.push_back(measure->Name + " (" + OriginalValueText(*measure) + ")");
    const Choice choice = RunPickList(display, "Change Measure", entries, ReadBy::Index);
    if (const pMeasureType measure = choice.ok ? MeasureAt(measures, choice.index) : nullptr)
        display.ChangeMeasureType(measure);
}

void DeleteMeasureFromList(LWDisplay& display)
{
    std::vector<std::string> entries;
    for (const pMeasureType& measure : ListedMeasures(false)) entries.push_back(measure->Name);
    const Choice choice = RunPickList(display, "Delete Measure", entries, ReadBy::Text);
    LoomwiseDataClass* project = ProjectIfAny();
    // The text is tested as well as ok, because OK with nothing selected can leave it empty, and
    // an empty name must not reach DeleteMeasure.
    if (!choice.ok || choice.text.empty() || !project) return;
    Message reason;
    // The model decides and deletes in one call. On a refusal it fills reason, and the command
    // ends without a refresh.
    if (!project->DeleteMeasure(choice.text, &reason)) {
        display.ShowAlert(reason, "Can not delete measure");
        return;
    }
    if (MainWindowServices* main = MainWindow()) main->RefreshAll();  // the deletion is to be saved
}

pMeasureType ModifyMeasureFromList(LWDisplay& display)
{
    // The index read below belongs to this filtered vector. Filling the entries from
    // ListedMeasures(false) would make it point at another measurement.
    const std::vector<pMeasureType> measures = ListedMeasures(true);
    std::vector<std::string> entries;
    for (const pMeasureType& measure : measures) entries.push_back(measure->Name);
    const Choice choice = RunPickList(display, "Edit Measure", entries, ReadBy::Index);
    const pMeasureType source = choice.ok ? MeasureAt(measures, choice.index) : nullptr;
    return source ? DeriveMeasure(display, source) : nullptr;
}

pMeasureType DeriveMeasure(LWDisplay& display, const pMeasureType& source)
{
    if (!source) return nullptr;
    // Ownership passes from the pointer Clone returns to the shared one. The static_cast relies on
    // the clone of a measurement being a MeasureType again.
    pMeasureType clone(static_cast<MeasureType*>(source->Clone().release()));
    if (clone->GetType() == kStaticKind) {
        clone->SetType(kMathKind, false);
        // Must run before the editor opens, so that the user starts from a formula that already
        // refers to the source. With both scales 1 the value is taken over unscaled.
        clone->SetMeasureParam("To", clone->Name);
        clone->SetConstant("ToScale", 1.0);
        clone->SetConstant("FromScale", 1.0);
    }
    // The edit works on the clone, so the source keeps its values whatever the user does. On a
    // refusal the clone is dropped with the last pointer to it.
    return display.EditItem(false, clone, 0, 1) ? clone : nullptr;
}

// --- Points ---

void EditPointFromList(LWDisplay& display)
{
    StyleTree* style = CurrentStyleOfProject();
    const Choice choice = RunPickList(display, "Edit Point", PointTexts(style, false), ReadBy::Text);
    // A missing style still shows an empty list, hence the test of style here, before it is used
    // for the lookup.
    const pMacPointType point = choice.ok && style ? style->FindPointByText(choice.text) : nullptr;
    if (!point) return;
    // The answer is not looked at: the refreshes below also run after a cancelled edit.
    display.EditPoint(point, 0, 0);
    if (MainWindowServices* main = MainWindow()) main->RefreshAfterPointChange(point);
    display.RefreshView();
}

void ChangePointFromList(LWDisplay& display)
{
    StyleTree* style = CurrentStyleOfProject();
    // Lists plain names, unlike the edit, delete and insert commands, so the choice is found with
    // FindPoint and not with FindPointByText.
    const Choice choice = RunPickList(display, "Change Point", PointTexts(style, true), ReadBy::Text);
    const pMacPointType point = choice.ok && style ? style->FindPoint(choice.text) : nullptr;
    if (!point) return;
    display.ChangePointMethod(point, 0);
    if (MainWindowServices* main = MainWindow()) main->RefreshAfterPointChange(point);
    display.RefreshView();
}

void DeletePointFromList(LWDisplay& display)
{
    StyleTree* style = CurrentStyleOfProject();
    const Choice choice = RunPickList(display, "Delete Point", PointTexts(style, false), ReadBy::Text);
    const pMacPointType point = choice.ok && style ? style->FindPointByText(choice.text) : nullptr;
    if (!point) return;
    // The list showed display texts, but the model deletes by name, so the point is looked up
    // first and its Name handed on. The refreshes follow whether or not the deletion went through.
    GetProject()->DeletePoint(point->Name);  // shows its own refusals
    if (MainWindowServices* main = MainWindow()) main->RefreshAll();
    display.RefreshView();
}

void InsertPointFromList(LWDisplay& display)
{
    StyleTree* style = CurrentStyleOfProject();
    const Choice choice = RunPickList(display, "Insert Point", PointTexts(style, false), ReadBy::Text);
    const pMacPointType reference = choice.ok && style ? style->FindPointByText(choice.text) : nullptr;
    if (!reference) return;
    MainWindowServices* main = MainWindow();
    // The insertion runs first, whether or not there is a main window. RefreshAll follows only
    // when the result's dropped flag is set.
    if (InsertPointOfChosenKind(display, *style, reference).dropped && main) main->RefreshAll();
}

// --- Objects ---

void DeleteObjectFromList(LWDisplay& display)
{
    const Choice choice =
        RunPickList(display, "Delete Object", ObjectNames(CurrentStyleOfProject()), ReadBy::Text);
    LoomwiseDataClass* project = ProjectIfAny();
    if (!choice.ok || choice.text.empty() || !project) return;
    Message reason;
    // Asked before anything is touched, since the steps below work through windows and pieces one
    // after another and have no way back.
    if (project->IsObjectReferenced(choice.text, reason)) {
        display.ShowMessage(reason, "Can not delete object");
        return;
    }
    MainWindowServices* main = MainWindow();
    if (main)
        project->EachStyle([&](StyleTree& style) {
            // Has to come before the deletion, so that no style window is still editing an object
            // that is about to go. A style without an open window is passed over.
            if (StyleWindowBase* window = main->FindStyleWindow(&style))
                window->AbandonObjectEdit(choice.text);
        });
    // Deletes by name in each piece of the project, not just in the one whose style is current, so
    // objects of the same name elsewhere go too.
    for (PieceType* piece : project->Pieces)
        if (piece) piece->DeleteObject(choice.text);
    if (main) main->RefreshAll();
    display.RefreshView();
}

void EditObjectFromList(LWDisplay& display)
{
    StyleWindowBase* window = ActiveWindowWithCurrentStyle();
    if (!window) return;
    const Choice choice =
        RunPickList(display, "Edit Object", ObjectNames(CurrentStyleOfProject()), ReadBy::Text);
    // The window does the editing, since it holds the object on display; the command states are
    // brought up to date afterwards even when the list was cancelled.
    if (choice.ok && !choice.text.empty()) window->EditObjectByName(choice.text);
    if (MainWindowServices* main = MainWindow()) main->UpdateCommandStates();
}

void ChooseDisplayedObjects(LWDisplay& display)
{
    StyleWindowBase* window = ActiveWindowWithCurrentStyle();
    if (!window) return;
    StyleTree* style = CurrentStyleOfProject();
    const std::vector<std::string> names = ObjectNames(style);
    bool changed = false;
    {
        // The inner block ends the scope early: the dialog is gone before the main window
        // repaints.
        const CheckListScope scope(display);
        display.CheckListCreate("Display Object");
        for (const std::string& name : names) display.CheckListAdd(name, style->FindObject(name)->Vis != 0);
        // A cancel leaves here with no flag changed, so marking and repainting are skipped.
        if (!display.CheckListShow()) return;
        for (size_t i = 0; i < names.size(); ++i) {
            // Entry i belongs to names[i], as both follow the same order. A marked entry answers
            // false and gives 0, hidden; an unmarked one gives 1, shown.
            const int shown = display.CheckListIsUnchecked(static_cast<int>(i)) ? 1 : 0;
            ObjectType* object = style->FindObject(names[i]);
            // Equal flags are passed over, so an OK without a change does not mark the project as
            // modified.
            if (!object || object->Vis == shown) continue;
            object->Vis = shown;
            changed = true;
        }
    }
    MainWindowServices* main = MainWindow();
    if (changed) main->MarkModified();
    main->UpdateCommandStates();
    main->RepaintActiveStyleWindow();
}

void ChooseDisplayedPoints(LWDisplay& display)
{
    StyleWindowBase* window = ActiveWindowWithCurrentStyle();
    if (!window) return;
    StyleTree* style = CurrentStyleOfProject();
    const std::vector<std::string> names = PointTexts(style, true);
    MainWindowServices* main = MainWindow();
    bool changed = false;
    {
        const CheckListScope scope(display);
        display.CheckListCreate("Display Point");
        for (const std::string& name : names) display.CheckListAdd(name, style->FindPoint(name)->Vis);
        // Unlike ChooseDisplayedObjects, a cancel does not return here: it skips the flags and the
        // repaint but still reaches the updates at the end.
        if (display.CheckListShow()) {
            for (size_t i = 0; i < names.size(); ++i) {
                const bool shown = display.CheckListIsUnchecked(static_cast<int>(i));
                const pMacPointType point = style->FindPoint(names[i]);
                if (!point || point->Vis == shown) continue;
                point->Vis = shown;  // saved with the project
                changed = true;
            }
            // Marking depends on a real change, the repaint only on OK.
            if (changed) main->MarkModified();
            main->RepaintActiveStyleWindow();
        }
    }
    main->UpdateCommandStates();
    // The window's object list is refreshed last, after the point flags have been written.
    window->RefreshObjectList();
}

}  // namespace lw

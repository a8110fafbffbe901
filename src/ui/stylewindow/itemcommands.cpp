// What the style window's item lists do to the project: adding of a kind, editing, inserting and
// deleting the item of a row, and showing or hiding points and objects.
#include "ui/stylewindow/itemcommands.h"

#include "model/definitions.h"
#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"
#include "ui/mainwindowservices.h"
#include "ui/newitems.h"
#include "ui/stylewindow/itemlists.h"
#include "ui/stylewindowbase.h"

namespace lw {

namespace {

// Definition row + 1 of the list; null past its end.
DefinitionClass* KindOfRow(const DefinitionList& list, int row)
{
    // Without this test row -1, a list's "nothing current", would become index 0 and yield the
    // first definition, which no row of the list stands for.
    if (row < 0) return nullptr;
    // The index is compared before it is decremented: for row 0 it starts at 1, the first
    // definition takes it to 0 and the second is returned.
    int index = row + 1;
    for (DefinitionClass* definition : list)
        if (index-- == 0) return definition;
    return nullptr;
}

// Called once at the end of a command with the collected result, so a command that changed no flag
// leaves the project's modified state alone.
void MarkModifiedIf(bool changed)
{
    if (!changed) return;
    if (MainWindowServices* main = MainWindow()) main->MarkModified();
}

// Accepts null, so the result of a lookup can be passed straight in. The answer is true for a real
// change of the flag, not for a point that was already as wanted.
bool SetVisible(MacPointType* point, bool visible)
{
    if (!point || point->Vis == visible) return false;
    point->Vis = visible;
    return true;
}

// The node and its descendants, in pre-order.
void CollectNodeAndDescendants(StyleTree& node, std::vector<StyleTree*>& styles)
{
    // Takes the node before its children and goes down each child before its next sibling: A with
    // children B and C, where B has a child D, gives A, B, D, C.
    styles.push_back(&node);
    for (StyleTree* child = node.FirstChild; child; child = child->NextSibling)
        CollectNodeAndDescendants(*child, styles);
}

}  // namespace

// --- Adding ---

bool AddPointOfKind(StyleTree& style, int row)
{
    DefinitionClass* definition = KindOfRow(PointWidgetList, row);
    // The null test has to come first, because both other tests read the definition's Type.
    if (!definition || definition->Type == kStartKind || !IsKindEnabled(definition->Type)) return false;
    // The scope object must stay a named local: it keeps the style current until the function
    // returns, so through the adding and the update of the commands.
    const WindowStyleScope scope(&style);
    const bool added = AddPointOfDefinition(definition, &style);
    if (MainWindowServices* main = MainWindow()) main->UpdateCommandStates();
    return added;
}

// Takes no style and sets no scope of its own. A caller that wants a particular style current
// while the measurement is added must set it first, as MeasureListBoxMouseDown does.
bool AddMeasureOfKind(int row)
{
    DefinitionClass* definition = KindOfRow(MeasureWidgetList, row);
    if (!definition || !IsKindEnabled(definition->Type)) return false;
    const bool added = AddMeasureOfDefinition(definition);
    if (MainWindowServices* main = MainWindow()) main->UpdateCommandStates();
    return added;
}

// --- Measurements ---

bool EditMeasureOfRow(LWDisplay& display, const std::string& rowText)
{
    const LoomwiseDataClass* project = ProjectIfAny();
    const pMeasureType measure = project ? project->FindMeasureByListText(rowText) : nullptr;
    // The lookup can also yield the "(None)" measurement, which is turned away here before an
    // editor opens on it.
    if (!measure || measure->GetType() == kNoneName) return false;
    // Editing that is not accepted ends here, so the main window is not refreshed for it.
    if (!display.EditItemAndRefresh(measure)) return false;
    if (MainWindowServices* main = MainWindow()) {
        main->RefreshAfterMeasureChange(measure);
        main->UpdateCommandStates();
    }
    return true;
}

bool DeleteMeasureOfRow(LWDisplay& display, const std::string& rowText)
{
    LoomwiseDataClass* project = ProjectIfAny();
    const pMeasureType measure = project ? project->FindMeasureByListText(rowText) : nullptr;
    if (!measure) return false;
    // A copy of the name, used for the reference test, the question and the deletion, so none of
    // them depends on the measurement object still being there.
    const std::string name = measure->Name;
    // The question is put for an unreferenced measurement. A referenced one goes straight to
    // DeleteMeasure, so the user is not asked to confirm something that is then refused.
    if (!project->IsMeasureReferenced(name, nullptr)) {
        const DeleteQuestion question = DeleteMeasureQuestion(name);
        if (!display.AskYesNo(question.text, question.caption)) return false;
    }
    Message reason;
    if (!project->DeleteMeasure(name, &reason)) {
        display.ShowMessage(reason, "Can not delete measure");
        return false;
    }
    if (MainWindowServices* main = MainWindow()) main->RefreshAll();
    return true;
}

// --- Points ---

bool EditPointOfRow(LWDisplay& display, StyleTree& style, const std::string& rowText)
{
    const pMacPointType point = style.FindPointByText(rowText);
    // Set before the editor opens, so the style is current during the editing and also during the
    // refresh that follows it.
    const WindowStyleScope scope(&style);
    if (!point || !display.EditPoint(point, 0, 0)) return false;
    if (MainWindowServices* main = MainWindow()) main->RefreshAfterPointChange(point);
    return true;
}

bool InsertPointAfterRow(LWDisplay& display, StyleTree& style, const std::string& rowText)
{
    const pMacPointType reference = style.FindPointByText(rowText);
    if (!reference) return false;
    const WindowStyleScope scope(&style);
    const InsertedPoint inserted = InsertPointOfChosenKind(display, style, reference);
    MainWindowServices* main = MainWindow();
    // A dropped insertion yields no point to refresh after, yet the windows are brought up to date
    // as a whole before the function answers false.
    if (inserted.dropped && main) main->RefreshAll();
    if (!inserted.point) return false;
    if (main) main->RefreshAfterPointChange(inserted.point);
    return true;
}

bool DeletePointOfRow(LWDisplay& display, StyleTree& style, const std::string& rowText)
{
    const pMacPointType point = style.FindPointByText(rowText);
    if (!point) return false;
    const WaitCursor wait;
    const std::string name = point->Name;
    LoomwiseDataClass* project = GetProject();
    Message reason;
    if (!project->IsPointReferenced(name, reason)) {
        const DeleteQuestion question = DeletePointQuestion(name);
        if (!display.AskYesNo(question.text, question.caption)) return false;
    }
    project->DeletePoint(name);  // refuses a referenced point with its own message
    if (MainWindowServices* main = MainWindow()) main->RefreshAll();
    // The answer comes from looking the name up again: a point whose deletion was refused is still
    // found, which gives false. The name was copied above, so the lookup does not need the deleted
    // point.
    return !style.FindPoint(name);
}

// --- Showing and hiding ---

bool SetPointsVisible(StyleTree& style, const std::vector<std::string>& texts, bool visible)
{
    // SetVisible stands left of the || on purpose. The other way round, the first true would
    // short-circuit the rest: of three shown points to hide, just the first would be hidden.
    bool changed = false;
    for (const std::string& text : texts)
        changed = SetVisible(style.FindPointByText(text).get(), visible) || changed;
    MarkModifiedIf(changed);
    return changed;
}

bool SetObjectPointsVisible(StyleTree& style, const ObjectType& object, bool visible)
{
    bool changed = false;
    // A vertex may be null and is passed over. A vertex naming no point of the style yields a null
    // point, which SetVisible ignores.
    for (const ConnectionType* vertex : object.Connections)
        if (vertex) changed = SetVisible(style.FindPointByText(vertex->PointName).get(), visible) || changed;
    MarkModifiedIf(changed);
    return changed;
}

// Objects may share points. A point named by two vertices is set at the first, and the second
// finds it already as wanted, so the repetition does no harm.
bool SetAllObjectPointsVisible(StyleTree& style, const StyleTree& objectsOf, bool visible)
{
    bool changed = false;
    for (const ObjectType* object : objectsOf.Data.Objects) {
        if (!object) continue;
        for (const ConnectionType* vertex : object->Connections)
            if (vertex) changed = SetVisible(style.FindPoint(vertex->PointName).get(), visible) || changed;
    }
    MarkModifiedIf(changed);
    return changed;
}

bool SetObjectsVisible(const std::vector<ObjectType*>& objects, bool visible)
{
    bool changed = false;
    // An object's Vis is a number, not a bool, and is compared with exactly 0 or 1. Showing an
    // object whose Vis is 2 therefore rewrites it to 1 and counts as a change.
    const int32_t flag = visible ? 1 : 0;
    for (ObjectType* object : objects) {
        if (!object || object->Vis == flag) continue;
        object->Vis = flag;
        changed = true;
    }
    MarkModifiedIf(changed);
    return changed;
}

// --- Objects ---

bool DeleteObjectOfStyle(LWDisplay& display, StyleTree& style, const std::string& name)
{
    if (name.empty()) return false;
    const DeleteQuestion question = DeleteObjectQuestion(name);
    if (!display.AskYesNo(question.text, question.caption)) return false;
    const WaitCursor wait;
    Message reason;
    LoomwiseDataClass* project = GetProject();
    // The reference test follows the question, so a user who answered yes may still get this
    // refusal. Nothing has been changed up to here.
    if (project->IsObjectReferenced(name, reason)) {
        display.ShowMessage(reason, "Can not delete object");
        return false;
    }
    // The styles are collected once, and both passes below walk the same list: the one over the
    // windows and the one that detaches the objects.
    std::vector<StyleTree*> styles;
    CollectNodeAndDescendants(style, styles);
    MainWindowServices* main = MainWindow();
    // The windows abandon their edits in a pass of their own before the first object is detached.
    // Merged with the loop below, a window could still be editing an object that has just been
    // taken away.
    if (main)
        for (StyleTree* each : styles)
            if (StyleWindowBase* window = main->FindStyleWindow(each)) window->AbandonObjectEdit(name);
    for (StyleTree* each : styles)
        if (ObjectType* object = each->FindObject(name)) each->Data.Objects.Detach(object, true);
    // The refresh waits until the last style has lost its object, so no window is refilled from a
    // half-finished deletion.
    if (main) {
        main->RefreshAll();
        main->UpdateCommandStates();
    }
    return true;
}

}  // namespace lw

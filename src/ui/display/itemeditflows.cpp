// How a measurement or a point is edited, and the undo record that the flows fill.
#include "ui/display/itemeditflows.h"

#include "model/definitions.h"
#include "model/measures.h"
#include "model/placedreferences.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"
#include "ui/mainwindowservices.h"

#include <vector>

namespace lw {

namespace {

DefinitionClass* PointDefinition(const std::string& kind)
{
    return FindByName(PointWidgetList, kind);
}

StyleTree* CurrentStyleIfAny()
{
    const LoomwiseDataClass* project = ProjectIfAny();
    return project ? project->CurrentStyle() : nullptr;
}

// A point as it was before an edit, to be given back when the edit is refused.
struct PointBackup {
    pMacPointType point;
    pMacPointType copy;
};

pMacPointType CopyOfPoint(const MacPointType& point)
{
    const pMacPointType copy = MakePoint(point.GetType());
    copy->CopyFrom(point);
    return copy;
}

// The same-named points of the styles below the node, in pre-order.
void CollectInherited(const StyleTree* node, const std::string& name, std::vector<PointBackup>& backups)
{
    for (const StyleTree* child = node ? node->FirstChild : nullptr; child; child = child->NextSibling) {
        if (const pMacPointType same = child->FindPoint(name)) backups.push_back({same, CopyOfPoint(*same)});
        CollectInherited(child, name, backups);
    }
}

// The point and its namesakes in the descendants of the style the flow acts on: an editor opened by a
// kind change (the logic editor) may copy the point into them before it is cancelled.
std::vector<PointBackup> BackUpPoint(const pMacPointType& point, const StyleTree* style)
{
    std::vector<PointBackup> backups{{point, CopyOfPoint(*point)}};
    if (style && style->FindPoint(point->Name) == point) CollectInherited(style, point->Name, backups);
    return backups;
}

// The results of a step renamed in the meantime (the code editor carries a new name through the project
// at once) take their names back, and every reader with them; lists that changed otherwise are paired
// no further.
void RenameResultsBack(const MacPointType& now, const MacPointType& before)
{
    for (const bool inTrue : {true, false}) {
        const LWList<LoomwiseRoot>& current = inTrue ? now.True : now.False;
        const LWList<LoomwiseRoot>& former = inTrue ? before.True : before.False;
        if (current.size() != former.size()) continue;
        for (auto it = current.begin(), was = former.begin(); it != current.end(); ++it, ++was) {
            if (!*it || !*was || (*it)->IsMeasure() || (*was)->IsMeasure()) continue;
            const auto& result = static_cast<const MacPointType&>(**it);
            const auto& formerResult = static_cast<const MacPointType&>(**was);
            if (result.Name != formerResult.Name)
                RenamePointReferences(*GetProject(), result.Name, formerResult.Name);
            if (result.IsIf() && formerResult.IsIf()) RenameResultsBack(result, formerResult);
        }
    }
}

// Every backed-up point takes its values again, kind included. A name given in the meantime stays: the
// code editor carries a new name through the project at once, so the references already follow it. A
// result renamed in the meantime goes back to its name with its readers.
void Restore(const std::vector<PointBackup>& backups)
{
    if (!backups.empty() && backups.front().point->IsIf())
        RenameResultsBack(*backups.front().point, *backups.front().copy);
    for (const PointBackup& backup : backups) {
        backup.copy->Name = backup.point->Name;
        backup.point->CopyFrom(*backup.copy);
    }
}

std::vector<DefinitionClass*> TitledMeasureDefinitions()
{
    std::vector<DefinitionClass*> titled;
    for (DefinitionClass* definition : MeasureWidgetList)
        if (definition && !definition->Title.empty()) titled.push_back(definition);
    return titled;
}

}  // namespace

ItemEditFlows::ItemEditFlows(LWDisplay& display, WidgetEditor editor)
    : m_display(display), m_editor(std::move(editor))
{
}

bool ItemEditFlows::EditItemWithDefinition(bool existing, const pLoomwiseRoot& item,
                                           DefinitionClass* definition, int keepChildren, int editorFlags)
{
    if (!item) return false;
    if (item->IsMeasure() && item->HasType(kStaticKind)) {
        m_display.EditMeasureTables(item->Name);
        return true;
    }
    const int result = EditWithWidgetForm(existing, item, definition, editorFlags);
    if (result == kModalChange) {
        if (auto measure = std::dynamic_pointer_cast<MeasureType>(item)) return ChangeMeasureType(measure);
        if (auto point = std::dynamic_pointer_cast<MacPointType>(item))
            return ChangePointMethod(point, keepChildren);
        return false;
    }
    return result == kModalOk;
}

bool ItemEditFlows::EditItem(bool existing, const pLoomwiseRoot& item, int keepChildren, int editorFlags)
{
    if (!item) return false;
    const DefinitionList& list = item->IsMeasure() ? MeasureWidgetList : PointWidgetList;
    DefinitionClass* definition = FindByName(list, item->GetType());
    if (!definition) return false;
    return EditItemWithDefinition(existing, item, definition, keepChildren, editorFlags);
}

int ItemEditFlows::EditWithWidgetForm(bool existing, const pLoomwiseRoot& item, DefinitionClass* definition,
                                      int editorFlags)
{
    SaveUndo(existing, item);
    return m_editor ? m_editor(editorFlags, definition, item) : kModalCancel;
}

bool ItemEditFlows::EditPoint(const pMacPointType& point, int keepChildren, int editorFlags)
{
    if (!point) return false;
    if (point->HasType(kStartKind)) {
        m_display.ShowMessage("Can not edit Start Point", "Error");
        return false;
    }
    SaveUndo(true, point);
    const std::vector<PointBackup> backups = BackUpPoint(point, CurrentStyleIfAny());
    bool accepted = false;
    bool kindChanged = false;
    if (point->HasType(kIfKind))
        accepted = m_display.EditLogicPointOn(point, 0);
    else if (point->HasType(kCodeKind))
        accepted = m_display.EditCodePoint(point, keepChildren, 0);
    else
        accepted = EditPointWithWidget(point, keepChildren, editorFlags, kindChanged);
    if (!accepted) {
        Restore(backups);
        // The logic editor carries its changes down as it makes them: the step put back goes down too.
        if (!keepChildren && point->IsIf())
            if (StyleTree* style = CurrentStyleIfAny()) style->UpdateInheritedPoint(*point, false);
        // The editor of the new kind may have redrawn the point as it then was: draw it as restored.
        if (kindChanged) RefreshAfterPoint(point);
        return false;
    }
    if (!keepChildren)
        if (StyleTree* style = CurrentStyleIfAny()) style->UpdateInheritedPoint(*point, false);
    RefreshAfterPoint(point);
    return true;
}

bool ItemEditFlows::EditPointWithWidget(const pMacPointType& point, int keepChildren, int editorFlags,
                                        bool& kindChanged)
{
    const int result = EditWithWidgetForm(true, point, PointDefinition(point->GetType()), editorFlags);
    if (result == kModalOk) return true;
    if (result != kModalChange) return false;
    std::string kind;
    if (!ChoosePointMethod(kind, point)) return true;  // the Change button left the point untouched
    kindChanged = true;
    return EditPointOfNewKind(point, kind, keepChildren, editorFlags | 2);
}

bool ItemEditFlows::EditPointOfNewKind(const pMacPointType& point, const std::string& kind, int keepChildren,
                                       int editorFlags)
{
    point->UseParent = false;
    point->SetPointType(kind);
    if (kind == kCodeKind) return m_display.EditCodePoint(point, keepChildren, editorFlags);
    if (kind == kIfKind) return m_display.EditLogicPointOn(point, editorFlags);
    DefinitionClass* definition = PointDefinition(kind);
    if (definition) point->ApplyDefinition(*definition);
    EditWithWidgetForm(true, point, definition, editorFlags);
    return true;  // a kind of the widget editor stands whatever its editor answers
}

bool ItemEditFlows::ChangePointMethod(const pMacPointType& point, int keepChildren)
{
    if (!point || point->HasType(kStartKind)) return false;
    std::string kind;
    if (!ChoosePointMethod(kind, point)) return false;
    point->UseParent = false;
    point->SetPointType(kind);
    if (kind != kCodeKind && kind != kIfKind)
        if (const DefinitionClass* definition = PointDefinition(kind)) point->ApplyDefinition(*definition);
    EditPoint(point, keepChildren, 0);  // once a kind was chosen the change stands
    RefreshAfterPoint(point);
    return true;
}

bool ItemEditFlows::ChoosePointMethod(std::string& kind, const pMacPointType& point)
{
    m_display.ListCreate("Change Point Method");
    const StyleTree* style = CurrentStyleIfAny();
    const int position = style && point ? style->PointIndex(point->Name) : 0;
    for (const DefinitionClass* definition : PointWidgetList) {
        if (!definition || definition->Type == kStartKind) continue;
        if (position >= ListCount(definition->Points) - 1) m_display.ListAdd(definition->Title);
    }
    m_display.ListAdd(kCodeKind);
    m_display.ListAdd(kIfKind);
    if (!m_display.ListShow()) {
        m_display.ListFree();
        return false;
    }
    const std::string text = m_display.ListSelectedText();
    m_display.ListFree();
    if (text == kIfKind || text == kCodeKind) {
        kind = text;
        return true;
    }
    for (const DefinitionClass* definition : PointWidgetList) {
        if (!definition || text.empty() || definition->Title != text) continue;
        kind = definition->Type;
        return true;
    }
    return false;  // OK without a choice
}

bool ItemEditFlows::EditItemAndRefresh(const pLoomwiseRoot& item)
{
    if (!EditItem(true, item, 0, 0)) return false;
    if (MainWindowServices* main = MainWindow()) {
        if (auto measure = std::dynamic_pointer_cast<MeasureType>(item))
            main->RefreshAfterMeasureChange(measure);
        else if (auto point = std::dynamic_pointer_cast<MacPointType>(item))
            main->RefreshAfterPointChange(point);
    }
    m_display.RefreshView();
    return true;
}

bool ItemEditFlows::ChangeMeasureType(const pMeasureType& measurement)
{
    if (!measurement) return false;
    const std::vector<DefinitionClass*> titled = TitledMeasureDefinitions();
    m_display.ListCreate("Change Measure");
    for (size_t i = 0; i < titled.size(); ++i) {
        m_display.ListAdd(titled[i]->Title);
        if (measurement->GetType() == titled[i]->Type) m_display.ListSetIndex(static_cast<int>(i));
    }
    if (!m_display.ListShow()) {
        m_display.ListFree();
        return false;
    }
    const int index = m_display.ListSelectedIndex();
    m_display.ListFree();
    if (index < 0 || index >= static_cast<int>(titled.size())) return false;  // OK without a choice
    DefinitionClass* definition = titled[static_cast<size_t>(index)];
    const std::unique_ptr<LoomwiseRoot> clone = measurement->Clone();
    measurement->SetType(definition->Type, true);
    const bool accepted = EditItemWithDefinition(true, measurement, definition, 0, 0);
    if (!accepted) measurement->CopyFrom(*clone);
    return accepted;
}

void ItemEditFlows::RefreshAfterPoint(const pMacPointType& point)
{
    if (MainWindowServices* main = MainWindow()) main->RefreshAfterPointChange(point);
    m_display.RefreshView();
}

// --- The undo record ---

void ItemEditFlows::SaveUndo(bool existing, const pLoomwiseRoot& item)
{
    if (!item || item == m_record.recordedItem) return;
    m_record.existing = existing;
    m_record.recordedItem = item;
    m_record.copy = item->Clone();
}

void ItemEditFlows::SaveUndoInsert(const pMacPointType& point, CodeList* codeList)
{
    m_record.codeList = codeList;
    m_record.insertedPoint = point;
    m_record.copy = point ? pLoomwiseRoot(point->Clone()) : nullptr;
}

void ItemEditFlows::Undo()
{
    const pLoomwiseRoot recorded = m_record.recordedItem;
    if (auto measure = std::dynamic_pointer_cast<MeasureType>(recorded)) {
        if (!EditItemAndRefresh(measure)) {
            LoomwiseDataClass* project = GetProject();
            const pMeasureType stored = project->FindMeasure(measure->Name);
            if (m_record.existing && stored && m_record.copy)
                stored->CopyFrom(*m_record.copy);
            else if (!m_record.existing)
                project->Measurements.Remove(measure);
        }
    } else if (auto point = std::dynamic_pointer_cast<MacPointType>(recorded)) {
        if (!EditPoint(point, 0, 0) && !m_record.existing) GetProject()->DeletePoint(point->Name);
    }
    if (m_record.insertedPoint) m_display.EditStraightCode(m_record.insertedPoint, m_record.codeList, "");
}

}  // namespace lw

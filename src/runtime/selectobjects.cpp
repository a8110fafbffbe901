// The object selections: any number of objects with their groups, one object, one group, one marker
// piece.
#include "drawing/drawingdata.h"
#include "runtime/selection.h"

namespace lw {

void SelectObj::SelectAll()
{
    const DrawingData* drawing = Drawing();
    if (drawing == nullptr) return;
    for (ObjectClass* o = drawing->Head(); o != nullptr; o = o->Next())
        if (IsObjectSelectable(*drawing, *o, ObjectFilter()) && Accepts(o, nullptr)) AddObjectIfNew(o, true);
}

void SelectObj::AddObjectIfNew(ObjectClass* object, bool show)
{
    if (object != nullptr && !HasRecordOf(object, nullptr, false))
        ToggleItem(object, show, nullptr, 0, false);
}

// An object of a group leaves with every member (unless mode is -2); else its first record goes.
int SelectObj::RemoveItem(ObjectClass* object, bool show, PointClass*, int mode)
{
    if (object == nullptr) return 0;
    if (object->Group() != 0 && mode != kThisObjectOnly)
        return ForGroupOf(object,
                          [&](ObjectClass* m) { return RemoveItem(m, show, nullptr, kThisObjectOnly); });
    const RecordIt record = FindRecord(object, nullptr, false);
    if (record == m_items.end()) return 0;
    SelectIterface& display = SelectionDisplay();
    if (show) display.ShowSelected(object, nullptr, 0);
    object->ClearSelection();
    if (show) display.ShowSelected(object, nullptr, 1);
    RemoveRecord(record);
    if (show && ShowsStatus()) ShowUnselected();
    return 1;
}

void SelectObj::ShowUnselected()
{
    SelectionDisplay().ShowStatus(" Object unselected -");
}

void SelectObj::ShowSelected()
{
    SelectionDisplay().ShowStatus(" Object selected -");
}

bool SelectObj::Accepts(ObjectClass* object, PointClass*)
{
    return object != nullptr && AcceptsObjectKind(m_kinds, *object);
}

std::vector<ObjectClass*> SelectObj::MakeObjectList()
{
    std::vector<ObjectClass*> objects;
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        ObjectClass* object = nullptr;
        PointClass* node = nullptr;
        if (Resolve(*it, object, node)) objects.push_back(object);
    }
    return objects;
}

void SelectObj::SelectItem(ObjectClass* object, PointClass* node)
{
    if (object != nullptr) ToggleItem(object, true, node, 0, false);
}

// An object of a group brings every member (unless mode is -2); an object already listed is listed
// again.
int SelectObj::AddItem(ObjectClass* object, bool show, PointClass*, int mode)
{
    if (!CanList(object, nullptr)) return 0;
    if (object->Group() != 0 && mode != kThisObjectOnly)
        return ForGroupOf(object, [&](ObjectClass* m) { return AddItem(m, show, nullptr, kThisObjectOnly); });
    SelectIterface& display = SelectionDisplay();
    if (show) display.ShowSelected(object, nullptr, 1);
    PushRecord(object, nullptr);
    MarkItem(*object, 0);
    if (show && ShowsStatus()) ShowSelected();
    if (show) display.ShowSelected(object, nullptr, 0);
    return 1;
}

// Found in this selection: it leaves with its group; found in another selection of the linked group
// (without keep): nothing is added.
int SelectObj::ToggleItem(ObjectClass* object, bool show, PointClass*, int mode, bool keep)
{
    if (object == nullptr) return 0;
    for (int i = 0; i < kLinkedPlaces; ++i) {
        SelectType* place = Linked(i);
        if (place == nullptr) break;
        if (!place->HasRecordOf(object, nullptr, false)) continue;
        if (place == this) return RemoveItem(object, show, nullptr, 0);
        if (!keep) return 1;
    }
    if (!Accepts(object, nullptr)) return 0;
    return AddItem(object, show, nullptr, mode);
}

// Each listed object is deleted once, and only when the current drawing holds it; members of its
// group that are not listed stay. One pass from the front: a later record of an object already
// deleted no longer resolves, and one of an object that stays only clears its mark again.
void SelectObj::DeleteSelected()
{
    DrawingData& current = CurrentDrawingData();
    for (const SelectRecord& record : m_items) {
        ObjectClass* object = nullptr;
        PointClass* node = nullptr;
        if (!Resolve(record, object, node)) continue;
        object->ClearSelection();
        if (current.HoldsObject(object)) current.DeleteObject(object);
    }
    m_cursor.reset();
    m_items.clear();
    DestroySelf();
}

void SelectObj::ShowSelection()
{
    SelectIterface& display = SelectionDisplay();
    for (const Select& item : Items()) display.ShowSelected(item.object, nullptr, 0);
}

void SelectObj::CopyFrom(SelectType& other)
{
    if (!IsEmpty() || other.IsEmpty()) return;
    for (const Select& item : other.Items())
        if (!HasRecordOf(item.object, nullptr, false)) ToggleItem(item.object, false, nullptr, 0, false);
}

void SelectObj::ClearMarkOf(ObjectClass* object, PointClass*)
{
    object->ClearSelection();
}

void SelectOneObj::SelectItem(ObjectClass* object, PointClass* node)
{
    ReplaceItems(object, node, kThisObjectOnly, false);
}

bool SelectOneObj::ObjectFilter()
{
    return true;
}

// The whole group of the picked object comes in, unless the object was listed.
void SelectOneGroup::SelectItem(ObjectClass* object, PointClass* node)
{
    ReplaceItems(object, node, 0, true);
}

}  // namespace lw

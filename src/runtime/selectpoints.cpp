// The point selections: any number of nodes or one node, one node or a stretch of outline marked as
// segment marks, and plaid points.
#include "drawing/drawingdata.h"
#include "drawing/objectgeometry.h"
#include "runtime/selection.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lw {

namespace {

constexpr int32_t kSegmentBits = 0x20;
constexpr int32_t kDrawnMark = 0x100;
constexpr int32_t kDrawnMark2 = 0x200;

void PutDrawnMark(PointClass* node)
{
    if (node != nullptr) node->SetSelectFlags(node->SelectFlags() | kDrawnMark);
}

bool HasDrawnMark(const PointClass* node)
{
    return node != nullptr && (node->SelectFlags() & kDrawnMark) != 0;
}

void ClearDrawnMarks(PointClass* node)
{
    if (node != nullptr) node->SetSelectFlags(node->SelectFlags() & ~(kDrawnMark | kDrawnMark2));
}

// An object to tidy after its nodes were deleted, and whether its last node was an open end before.
struct ObjectAndOpenType {
    KeptRef<ObjectClass> object;
    bool open = false;
};

}  // namespace

// --- SelectPoint ---

// Every accepted node of every object; nodes already listed are listed again.
void SelectPoint::SelectAll()
{
    const DrawingData* drawing = Drawing();
    if (drawing == nullptr) return;
    for (ObjectClass* o = drawing->Head(); o != nullptr; o = o->Next())
        for (PointClass* n = o->Head(); n != nullptr; n = n->Next())
            if (Accepts(o, n)) AddItem(o, true, n, 0);
}

// The first record of the node goes (for none: the first record of the object without a node).
int SelectPoint::RemoveItem(ObjectClass* object, bool show, PointClass* node, int)
{
    const RecordIt record = FindRecord(object, node, true);
    if (record == m_items.end()) return 0;
    if (show && ShowsStatus()) ShowUnselected();
    if (node != nullptr) {
        SelectIterface& display = SelectionDisplay();
        if (show) display.ShowUnselected(node, object);
        node->ClearSelection();
        if (show && (SelectionBits() & kSegmentBits) != 0) display.ShowSelected(object, node, 0);
        if (show && (SelectionBits() & kSegmentBits) == 0) display.ShowUnselected(node, object);
    }
    RemoveRecord(record);
    return 1;
}

void SelectPoint::ShowUnselected()
{
    SelectionDisplay().ShowStatus(" Point unselected -");
}

void SelectPoint::ShowSelected()
{
    SelectionDisplay().ShowStatus(" Point selected -");
}

bool SelectPoint::AcceptsNode(const ObjectClass* object, const PointClass* node) const
{
    if (!m_fixedObject.Empty() && !m_fixedObject.Is(object)) return false;
    const bool graded = node != nullptr && node->Arrow() != nullptr;
    if (m_kinds.Has(KindElement::GradedNodes) && !graded) return false;
    if (m_kinds.Has(KindElement::NotchedNodes) && (node == nullptr || node->NotchType() == 0)) return false;
    if (m_kinds.Has(KindElement::NoCurveControls) && node != nullptr &&
        node->Kind() == NodeKind::CurveControl)
        return false;
    if (m_kinds.Has(KindElement::UngradedNodes) && graded) return false;
    return true;
}

bool SelectPoint::Accepts(ObjectClass* object, PointClass* node)
{
    return object != nullptr && AcceptsNode(object, node) && AcceptsObjectKind(m_kinds, *object);
}

void SelectPoint::SelectItem(ObjectClass* object, PointClass* node)
{
    if (object != nullptr) ToggleItem(object, true, node, 0, false);
}

// A record without a node lists the object alone and marks nothing.
int SelectPoint::AddItem(ObjectClass* object, bool show, PointClass* node, int)
{
    if (!CanList(object, node)) return 0;
    PushRecord(object, node);
    if (show && ShowsStatus()) ShowSelected();
    if (node == nullptr) return 1;
    SelectIterface& display = SelectionDisplay();
    if (show && (SelectionBits() & kSegmentBits) != 0) display.ShowSelected(object, node, 0);
    if (show && (SelectionBits() & kSegmentBits) == 0) display.ShowUnselected(node, object);
    MarkItem(*node, SelectionBits());
    if (show) display.ShowUnselected(node, object);
    return 1;
}

int SelectPoint::ToggleItem(ObjectClass* object, bool show, PointClass* node, int mode, bool keep)
{
    if (object == nullptr) return 0;
    for (int i = 0; i < kLinkedPlaces; ++i) {
        SelectType* place = Linked(i);
        if (place == nullptr) break;
        if (!place->HasRecordOf(object, node, true)) continue;
        if (place == this) return RemoveItem(object, show, node, mode);
        if (!keep) return 1;
    }
    if (!Accepts(object, node)) return 0;
    return AddItem(object, show, node, mode);
}

// Each listed node is deleted once, from the object of its record when the current drawing holds
// that object; then each object is tidied once (an object whose last node was an open end keeps one),
// and an object that tidying spends is deleted and not touched again.
void SelectPoint::DeleteSelected()
{
    DrawingData& current = CurrentDrawingData();
    std::vector<ObjectAndOpenType> tidy;
    std::unordered_set<const ObjectClass*> listed;
    // The nodes to delete, by object, in one pass from the front. The first record of a node decides
    // and drops the node's later records: a node first listed with another object than its own stays.
    std::unordered_set<const PointClass*> decided;
    std::unordered_map<ObjectClass*, std::unordered_set<const PointClass*>> doomed;
    std::vector<ObjectClass*> order;
    for (const SelectRecord& record : m_items) {
        ObjectClass* object = nullptr;
        PointClass* node = nullptr;
        if (!Resolve(record, object, node)) continue;
        if (listed.insert(object).second) {
            const PointClass* tail = object->Tail();
            tidy.push_back({object, tail != nullptr && tail->Kind() == NodeKind::OpenEnd});
        }
        if (node == nullptr || !decided.insert(node).second) continue;
        node->ClearSelection();
        if (!current.HoldsObject(object) || node->Object() != object) continue;
        auto [at, added] = doomed.try_emplace(object);
        if (added) order.push_back(object);
        at->second.insert(node);
    }
    m_cursor.reset();
    m_items.clear();
    for (ObjectClass* object : order) object->DeleteNodes(doomed[object]);
    for (const ObjectAndOpenType& t : tidy)
        if (ObjectClass* object = t.object.In(current)) current.NormalizeObject(object, t.open);
    DestroySelf();
}

int SelectPoint::SelectsNodes()
{
    return 1;
}

// Each node is drawn once, with the segment before it; the drawn marks are cleared afterwards.
void SelectPoint::ShowSelection()
{
    SelectIterface& display = SelectionDisplay();
    const std::vector<Select> items = Items();
    for (const Select& item : items) {
        ObjectClass* o = item.object;
        PointClass* n = item.node;
        if (n == nullptr) continue;
        if (!HasDrawnMark(n)) {
            if (n->Kind() == NodeKind::OpenEnd)
                display.ShowUnselected(n, o);
            else
                display.ShowSelected(o, n, 0);
            PutDrawnMark(n);
            if (n->Kind() == NodeKind::CurveStart) PutDrawnMark(o->NextNode(n));
            if (n->Kind() == NodeKind::CurveControl) PutDrawnMark(o->PrevNode(n));
        }
        if (o->Kind() == ObjectKind::Dimension || n->Kind() == NodeKind::CurveControl) continue;
        PointClass* before = o->PrevNode(n);
        if (before == nullptr || HasDrawnMark(before) || before->Kind() == NodeKind::OpenEnd) continue;
        display.ShowSelected(o, before, 0);
        PutDrawnMark(before);
        if (before->Kind() == NodeKind::CurveControl) PutDrawnMark(o->PrevNode(before));
    }
    for (const Select& item : items) {
        if (item.node == nullptr) continue;
        ClearDrawnMarks(item.node);
        ClearDrawnMarks(item.object->PrevNode(item.node));
        ClearDrawnMarks(item.object->NextPoint(item.node));
    }
}

// A record without a node brings every node of its object.
void SelectPoint::CopyFrom(SelectType& other)
{
    if (!IsEmpty() || other.IsEmpty()) return;
    for (const Select& item : other.Items()) {
        if (item.node != nullptr) {
            if (!HasRecordOf(item.object, item.node, true))
                ToggleItem(item.object, false, item.node, 0, false);
            continue;
        }
        for (PointClass* n = item.object->Head(); n != nullptr; n = n->Next())
            if (!HasRecordOf(item.object, n, true)) ToggleItem(item.object, false, n, 0, false);
    }
}

int SelectPoint::SelectionBits()
{
    return m_kinds.Has(KindElement::GradedNodes) ? 16 : 0;
}

void SelectPoint::ClearMarkOf(ObjectClass*, PointClass* node)
{
    if (node != nullptr) node->ClearSelection();
}

// --- One node, segments ---

void SelectOnePoint::SelectItem(ObjectClass* object, PointClass* node)
{
    ReplaceItems(object, node, kThisObjectOnly, false);
}

bool SelectOnePoint::ObjectFilter()
{
    return true;
}

void SelectOneSegment::ShowUnselected()
{
    SelectionDisplay().ShowStatus(" Segment unselected -");
}

void SelectOneSegment::ShowSelected()
{
    SelectionDisplay().ShowStatus(" Segment selected -");
}

// Only objects with an outline: at least two nodes, the first not being the last.
bool SelectOneSegment::Accepts(ObjectClass* object, PointClass* node)
{
    if (object == nullptr || object->Head() == object->Tail()) return false;
    return SelectPoint::Accepts(object, node);
}

int SelectOneSegment::SelectionBits()
{
    return SelectPoint::SelectionBits() + kSegmentBits;
}

SelectSegment::SelectSegment(KindFilter kinds)
    : SelectOneSegment(kinds),
      m_segmentKinds(kinds),
      m_startSelection(std::make_unique<SelectOnePoint>(kinds)),
      m_walkStep(&ObjectClass::NextNode),
      m_endSelection(std::make_unique<SelectOnePoint>(kinds))
{
}

SelectSegment::~SelectSegment() = default;

void SelectSegment::SelectItem(ObjectClass* object, PointClass* node)
{
    SelectPoint::SelectItem(object, node);
}

bool SelectSegment::ObjectFilter()
{
    return false;
}

void SelectSegment::SetCounterparts(std::shared_ptr<CounterpartList> counterparts)
{
    if (m_startSelection) m_startSelection->SetCounterparts(counterparts);
    if (m_endSelection) m_endSelection->SetCounterparts(counterparts);
    SelectType::SetCounterparts(std::move(counterparts));
}

// The inner selections end with the outer one, without the counterparts they share with it.
void SelectSegment::Ending()
{
    for (std::unique_ptr<SelectOnePoint>* inner : {&m_startSelection, &m_endSelection}) {
        if (!*inner) continue;
        (*inner)->SetCounterparts(nullptr);
        inner->release()->Deselect(true, true);
    }
}

// A curve start taken from the items is delivered (as its counterpart), then each further node of the
// curve in the counterpart until the node where the curve ends: two nodes on in the item's own object,
// found in the counterparts at the same place. The run also ends where it would come round to its
// first node, so a curve end that the counterpart lacks cannot make it go round for ever.
int SelectSegment::NextSelected(ObjectClass*& object, PointClass** node, bool raw)
{
    if (!m_counterparts || raw) return SelectType::NextSelected(object, node, raw);
    if (m_inRun) {
        ObjectClass* runObject = m_runObject.Get();
        const PointClass* runNode = m_runNode.Get();
        PointClass* next =
            runObject != nullptr && runNode != nullptr ? runObject->NextNode(runNode) : nullptr;
        if (next != nullptr && !m_runEnd.Is(next) && !m_runStart.Is(next)) {
            m_runNode = next;
            object = runObject;
            if (node != nullptr) *node = next;
            return 1;
        }
        m_inRun = false;
    }
    const SelectRecord* record = Advance();
    if (record == nullptr) return 0;
    ObjectClass* own = nullptr;
    PointClass* taken = nullptr;
    Resolve(*record, own, taken);
    ObjectClass* mappedObject = own;
    PointClass* mappedNode = taken;
    MapToCounterpart(mappedObject, mappedNode);
    object = mappedObject;
    if (node != nullptr) *node = mappedNode;
    if (taken == nullptr || taken->Kind() != NodeKind::CurveStart) return 1;
    PointClass* end = own->NextNode(own->NextNode(taken));
    PointClass* runEnd = end;
    for (const Counterpart& pair : *m_counterparts) {
        if (end == nullptr || !pair.counterpart) continue;
        if (PointClass* at = FindNodeAtPoint(*pair.counterpart, end->X(), end->Y())) {
            runEnd = at;
            break;
        }
    }
    m_inRun = true;
    m_runEnd = runEnd;
    m_runObject = mappedObject;
    m_runNode = mappedNode;
    m_runStart = mappedNode;
    return 1;
}

// --- Plaid points ---

// Each listed plaid point is deleted once, when the current drawing holds its object.
void SelectOnePlaid::DeleteSelected()
{
    while (!m_items.empty()) {
        const uint64_t front = m_items.front().id;
        ObjectClass* object = nullptr;
        PointClass* plaid = nullptr;
        const bool live = Resolve(m_items.front(), object, plaid);
        if (live) RemoveItem(object, false, plaid, 0);
        if (live && plaid != nullptr) {
            DropRecordsOf(object, plaid);
            if (CurrentDrawingData().HoldsObject(object)) object->DeletePlaidPoint(plaid);
        }
        if (!m_items.empty() && m_items.front().id == front) RemoveRecord(m_items.begin());
    }
    DestroySelf();
}

int SelectOnePlaid::SelectsNodes()
{
    return 0;
}

void SelectPlaid::SelectItem(ObjectClass* object, PointClass* node)
{
    SelectPoint::SelectItem(object, node);
}

bool SelectPlaid::ObjectFilter()
{
    return false;
}

}  // namespace lw

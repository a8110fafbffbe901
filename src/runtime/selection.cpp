// The base of every selection: its records and their walk, marks, deselecting, finding items by name or
// number; the pick test and the kind filter; the display of selections; the selections the macro made.
#include "runtime/selection.h"

#include "drawing/drawingdata.h"
#include "drawing/objectgeometry.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace lw {

namespace {

// Null means the program's default callbacks. Only ScopedSelectionDisplay writes it, and
// SelectionDisplay reads it afresh at each call.
SelectIterface* g_display = nullptr;
DrawingEndHook g_previousEndHook = nullptr;

// Every selection that exists, the kept ones among them. Made on first use and never destroyed, so
// that drawings ending while the process ends still find it.
std::unordered_set<SelectType*>& AllSelections()
{
    static auto* all = new std::unordered_set<SelectType*>;
    return *all;
}

void ChainedEndHook(const DrawingData& drawing)
{
    // The selections let go before the earlier hook runs, so whatever that hook does already finds
    // them without this drawing.
    LetGoOfDrawing(drawing);
    if (g_previousEndHook != nullptr) g_previousEndHook(drawing);
}

void InstallDrawingEndHook()
{
    // The function-local static makes this happen once however many selections are made. A second
    // installation could store ChainedEndHook as its own predecessor, and it would then call
    // itself without end.
    static const bool installed = [] {
        g_previousEndHook = SetDrawingEndHook(ChainedEndHook);
        return true;
    }();
    (void)installed;
}

// Deletes the kept selections that `gone` answers true for; answers how many.
template <class Gone>
size_t FreeKeptSelections(Gone gone)
{
    // Collected first and deleted afterwards, because the destructor erases the selection from
    // AllSelections, which must not change while it is being iterated.
    std::vector<SelectType*> freed;
    for (SelectType* s : AllSelections())
        if (s->IsKept() && gone(*s)) freed.push_back(s);
    for (SelectType* s : freed) delete s;
    return freed.size();
}

void FreeKeptSelectionsAtExit()
{
    FreeKeptSelections([](const SelectType&) { return true; });
}

// The kept selections are freed when the process ends, before the statics made before the first of
// them (the default drawing among them) are destroyed.
void FreeKeptSelectionsAtExitOnce()
{
    static const bool registered = [] {
        std::atexit(FreeKeptSelectionsAtExit);
        return true;
    }();
    (void)registered;
}

// Finds the newest matching record, as the list is newest first. With records (A, n1) and (A, no
// node), a search for A without byNode takes whichever comes first; with byNode and a null node it
// finds only the second. List is deduced const or not, so HasRecordOf and FindRecord can share the
// search.
template <class List>
auto FindIn(List& records, const ObjectClass* object, const PointClass* node, bool byNode)
{
    return std::find_if(records.begin(), records.end(), [&](const SelectRecord& r) {
        if (!byNode) return r.object.Is(object);
        if (node != nullptr) return r.node.Is(node);
        return r.node.Empty() && r.object.Is(object);
    });
}

}  // namespace

// A drawing ends: its selections let go of it, and values read them as none from now on; the kept
// ones among them are freed, all having let go first, so that none reaches the ending drawing.
void LetGoOfDrawing(const DrawingData& drawing)
{
    std::vector<SelectType*> kept;
    for (SelectType* s : AllSelections()) {
        if (s->m_drawing != &drawing) continue;
        // Drawing() answers null from this line on, even if the registry still knows the ending
        // drawing.
        s->m_drawing = nullptr;
        SetItemOwner(s->Serial(), nullptr);
        if (s->IsKept()) kept.push_back(s);
    }
    for (SelectType* s : kept) delete s;
}

// --- The pick test and the kind filter ---

bool AcceptsObjectKind(KindFilter kinds, const ObjectClass& object)
{
    const bool oneNode = object.Head() == object.Tail();
    // This refusal comes before the reasons, so no matching element can bring a one-node object
    // back in.
    if (kinds.Has(KindElement::NoOneNodeObjects) && oneNode) return false;
    const int kind = object.Kind();
    const struct {
        int element;
        bool matches;
    } reasons[] = {
        {KindElement::Insertions, kind == ObjectKind::Insertion},
        {KindElement::Texts, kind == ObjectKind::Text},
        {KindElement::PolyObjects, object.IsPolyLine()},
        {KindElement::OneNodeObjects, oneNode},
        {KindElement::MarkerPieces, kind == ObjectKind::MarkerPiece},
        {KindElement::GroupedObjects, object.Group() != 0},
        {KindElement::PolyOrInsertion, object.IsPolyLine() || kind == ObjectKind::Insertion},
    };
    // Tells a filter without object elements, which accepts every object that got this far, from
    // one whose elements all failed. Bits 0x300 hold elements 8 and 9: a text or a poly line
    // passes, anything else is refused. A filter with only element 16, a node element, never sets
    // this and so refuses nothing here.
    bool asked = false;
    for (const auto& reason : reasons) {
        if (!kinds.Has(reason.element)) continue;
        if (reason.matches) return true;
        asked = true;
    }
    return !asked;
}

bool IsObjectSelectable(const DrawingData& drawing, const ObjectClass& object, bool groupFlag)
{
    if (!DrawingCallbacks().IsObjectVisible(object)) return false;
    if (groupFlag && object.Group() != 0) {
        // Group members are numbered from 1, and the first null ends the group. Visibility was
        // asked for the picked object alone, while the lock is asked for each member.
        for (int32_t n = 1;; ++n) {
            const ObjectClass* member = drawing.GroupMember(object.Group(), n);
            if (member == nullptr) return true;
            if (drawing.Layer(member->Layer()).locked) return false;
        }
    }
    return !drawing.Layer(object.Layer()).locked;
}

// --- The display ---

SelectIterface& SelectionDisplay()
{
    return g_display != nullptr ? *g_display : SelectCallbacks();
}

// The display in force is saved before the body replaces it, so scopes can nest as long as they
// end in reverse order. Only the address is kept: the display must outlive the scope.
ScopedSelectionDisplay::ScopedSelectionDisplay(SelectIterface& display) : m_previous(g_display)
{
    g_display = &display;
}

ScopedSelectionDisplay::~ScopedSelectionDisplay()
{
    g_display = m_previous;
}

// --- SelectType ---

SelectType::SelectType(KindFilter kinds)
    : m_kinds(kinds),
      m_drawing(&CurrentDrawingData()),
      m_drawingSerial(m_drawing->Serial()),
      m_registration(this, m_drawing)
{
    InstallDrawingEndHook();
    // Making the KeptRef reads this selection's serial, so it has to wait until m_registration is
    // built. Standing in place 0, a new selection marks its items with the plain mode base.
    m_linked[0] = this;
    AllSelections().insert(this);
}

SelectType::~SelectType()
{
    SelectIterface& display = SelectionDisplay();
    // The display must not go on holding a pointer to a deleted selection; another active
    // selection is left as it is.
    if (display.ActiveSelection() == this) display.SetActiveSelection(nullptr);
    AllSelections().erase(this);
}

DrawingData* SelectType::Drawing() const
{
    // The null test covers a drawing that ended through LetGoOfDrawing; the registry test covers
    // one that ended without this selection being told.
    return m_drawing != nullptr && ItemExists(m_drawingSerial, m_drawing) ? m_drawing : nullptr;
}

// Skips records whose item is gone but leaves them in the list, and does not move the walk.
// RecordCount can therefore be larger than the size of this result.
std::vector<Select> SelectType::Items() const
{
    std::vector<Select> items;
    for (const SelectRecord& r : m_items) {
        Select item;
        if (Resolve(r, item.object, item.node)) items.push_back(item);
    }
    return items;
}

SelectType* SelectType::Linked(int place) const
{
    return place >= 0 && place < kLinkedPlaces ? m_linked[place].Get() : nullptr;
}

void SelectType::SetLinked(int place, SelectType* selection)
{
    if (place >= 0 && place < kLinkedPlaces) m_linked[place] = selection;
}

void SelectType::SetCounterparts(std::shared_ptr<CounterpartList> counterparts)
{
    m_counterparts = std::move(counterparts);
}

bool SelectType::HasRecordOf(const ObjectClass* object, const PointClass* node, bool byNode) const
{
    return FindIn(m_items, object, node, byNode) != m_items.end();
}

// --- Records ---

bool SelectType::Resolve(const SelectRecord& record, ObjectClass*& object, PointClass*& node) const
{
    // Both outputs are cleared first, but when only the node is gone the object is still written.
    // Callers must go by the answer, not by a non-null object.
    object = nullptr;
    node = nullptr;
    const DrawingData* drawing = Drawing();
    if (drawing == nullptr) return false;
    object = record.object.In(*drawing);
    if (object == nullptr) return false;
    if (record.node.Empty()) return true;
    node = record.node.In(*drawing);
    return node != nullptr;
}

bool SelectType::CanList(const ObjectClass* object, const PointClass* node) const
{
    const DrawingData* drawing = Drawing();
    if (drawing == nullptr || !drawing->HoldsObject(object)) return false;
    if (node == nullptr) return true;
    const ObjectClass* owner = node->Object();
    return owner != nullptr && owner->Drawing() == drawing;
}

void SelectType::PushRecord(ObjectClass* object, PointClass* node)
{
    // A new record goes in front of the cursor, so a walk under way does not deliver it. Ids start
    // at 1 and are not reused, which EmptyFromTheFront relies on.
    m_items.push_front(SelectRecord{object, node, ++m_lastRecordId});
}

void SelectType::RemoveRecord(RecordIt record)
{
    // Erasing a list element invalidates only iterators to that element, so moving the cursor off
    // it is enough to keep a walk going.
    if (m_cursor && *m_cursor == record) ++*m_cursor;
    m_items.erase(record);
}

void SelectType::DropRecordsOf(const ObjectClass* object, const PointClass* node)
{
    const bool byNode = node != nullptr;
    for (RecordIt it = m_items.begin(); it != m_items.end();) {
        const RecordIt next = std::next(it);
        if (byNode ? it->node.Is(node) : it->object.Is(object)) RemoveRecord(it);
        it = next;
    }
}

SelectType::RecordIt SelectType::FindRecord(const ObjectClass* object, const PointClass* node, bool byNode)
{
    return FindIn(m_items, object, node, byNode);
}

void SelectType::MarkItem(DrawFlags& item, int32_t modeBase) const
{
    // The first empty or ended place stops the search, so places count only when filled from 0
    // without a gap. With mode base 16, a selection standing in place 1 marks with 17.
    for (int i = 0; i < kLinkedPlaces; ++i) {
        const SelectType* place = m_linked[i].Get();
        if (place == nullptr) break;
        if (place == this) item.MarkSelected(modeBase + i);
    }
}

int SelectType::ForGroupOf(ObjectClass* object, const std::function<int(ObjectClass*)>& apply)
{
    // A call that does not answer 1 lowers the result but does not stop the loop; the remaining
    // members still get their call.
    int all = 1;
    bool delivered = false;
    if (const DrawingData* drawing = Drawing()) {
        for (int32_t n = 1;; ++n) {
            ObjectClass* member = drawing->GroupMember(object->Group(), n);
            if (member == nullptr) break;
            delivered = delivered || member == object;
            if (apply(member) != 1) all = 0;
        }
    }
    if (!delivered && apply(object) != 1) all = 0;
    return all;
}

// Each round either drops the front record or finds that `remove` has changed the front, so the
// loop ends provided `remove` does not keep adding records.
void SelectType::EmptyFromTheFront(const std::function<void(ObjectClass*, PointClass*)>& remove)
{
    while (!m_items.empty()) {
        // The id is copied because `remove` may free the record. Comparing ids afterwards is
        // reliable where an address might have been reused by a newer record.
        const uint64_t front = m_items.front().id;
        ObjectClass* object = nullptr;
        PointClass* node = nullptr;
        if (!Resolve(m_items.front(), object, node)) {
            RemoveRecord(m_items.begin());
            continue;
        }
        remove(object, node);
        if (m_items.empty() || m_items.front().id != front) continue;
        ClearMarkOf(object, node);
        RemoveRecord(m_items.begin());
    }
}

void SelectType::ClearMarkOf(ObjectClass*, PointClass*) {}

void SelectType::ReplaceItems(ObjectClass* object, PointClass* node, int addMode, bool testAll)
{
    if (object == nullptr) return;
    // A record without a node matches on its object alone. With (A, n1) listed, giving (A, n1)
    // leaves the selection empty, while giving (A, n2) takes n1 out and toggles n2 in.
    const auto isGiven = [&](const SelectRecord& r) {
        return r.object.Is(object) && (r.node.Empty() || r.node.Is(node));
    };
    bool given = testAll && std::any_of(m_items.begin(), m_items.end(), isGiven);
    EmptyFromTheFront([&](ObjectClass* o, PointClass* n) {
        // Must be tested before the toggle, while the front is still the record being removed.
        if (!testAll && isGiven(m_items.front())) given = true;
        // The mode keeps a grouped object from taking its whole group along, so records leave one
        // at a time.
        ToggleItem(o, true, n, kThisObjectOnly, false);
    });
    if (!given) ToggleItem(object, true, node, addMode, false);
}

void SelectType::DestroySelf()
{
    // Ending is virtual and has to run while the derived object is whole; from the destructor of
    // the base it would no longer reach an override. After the delete no member may be touched, so
    // callers return at once.
    Ending();
    delete this;
}

// --- The walk ---

const SelectRecord* SelectType::Advance()
{
    if (m_items.empty()) return nullptr;
    if (!m_cursor) m_cursor = m_items.begin();
    while (*m_cursor != m_items.end()) {
        const RecordIt record = *m_cursor;
        ObjectClass* object = nullptr;
        PointClass* node = nullptr;
        if (Resolve(*record, object, node)) {
            // The cursor moves on before the record is handed out, so the caller may remove the
            // delivered item without disturbing the walk. After the oldest record it stands at the
            // end, and the next call then answers null and resets it.
            ++*m_cursor;
            return &*record;
        }
        RemoveRecord(record);
    }
    m_cursor.reset();
    return nullptr;
}

void SelectType::MapToCounterpart(ObjectClass*& object, PointClass*& node) const
{
    if (!m_counterparts) return;
    // The first pair with a counterpart for this object wins. The search must stop there, since
    // `object` now names the counterpart and later pairs would be compared with that.
    for (const Counterpart& pair : *m_counterparts) {
        if (!pair.counterpart || !pair.object.Is(object)) continue;
        node = node != nullptr ? FindNodeAtPoint(*pair.counterpart, node->X(), node->Y()) : nullptr;
        object = pair.counterpart.get();
        return;
    }
}

int SelectType::NextSelected(ObjectClass*& object, PointClass** node, bool raw)
{
    const SelectRecord* record = Advance();
    // At the end the outputs keep their former values; only the answer tells that nothing was
    // delivered.
    if (record == nullptr) return 0;
    ObjectClass* o = nullptr;
    PointClass* n = nullptr;
    // The answer can be ignored, as Advance has just resolved this same record.
    Resolve(*record, o, n);
    if (!raw) MapToCounterpart(o, n);
    object = o;
    if (node != nullptr) *node = n;
    return 1;
}

// --- Emptying ---

void SelectType::Deselect(bool show, bool destroy)
{
    ObjectClass* object = nullptr;
    // The qualified call bypasses overrides that deliver extra nodes, and the raw walk reaches the
    // listed objects themselves instead of their counterparts.
    while (SelectType::NextSelected(object, nullptr, true) != 0)
        object->ClearFlags(ObjectClass::TemporaryFlag);
    // RemoveItem's answer is not needed: a record it leaves at the front is unmarked and dropped
    // by EmptyFromTheFront.
    EmptyFromTheFront([&](ObjectClass* o, PointClass* n) { RemoveItem(o, show, n, 0); });
    // Has to be the last step, because the selection no longer exists afterwards.
    if (destroy) DestroySelf();
}

// --- Finding items by name or number ---

bool SelectType::SelectByName(std::string_view objectName, std::string_view nodeName)
{
    const DrawingData* drawing = Drawing();
    if (drawing == nullptr) return false;
    for (ObjectClass* o = drawing->Head(); o != nullptr; o = o->Next()) {
        if (o->GetName() != objectName) continue;
        if (nodeName.empty()) {
            SelectItem(o, nullptr);
            return true;
        }
        // When this object has no node of that name, the outer loop goes on to the next object
        // with the same name. True means that a match was handed to SelectItem, not that it was
        // listed.
        for (PointClass* n = o->Head(); n != nullptr; n = n->Next()) {
            if (n->GetName() != nodeName) continue;
            SelectItem(o, n);
            return true;
        }
    }
    return false;
}

bool SelectType::SelectById(int32_t objectNumber, int32_t nodeNumber)
{
    const DrawingData* drawing = Drawing();
    if (drawing == nullptr) return false;
    for (ObjectClass* o = drawing->Head(); o != nullptr; o = o->Next()) {
        if (o->IdNumber() != objectNumber) continue;
        // Only -1 stands for no node; any other number, 0 included, is looked for among the nodes.
        if (nodeNumber == -1) {
            SelectItem(o, nullptr);
            return true;
        }
        for (PointClass* n = o->Head(); n != nullptr; n = n->Next()) {
            if (n->IdNumber() != nodeNumber) continue;
            SelectItem(o, n);
            return true;
        }
    }
    return false;
}

// --- Bodies of the base ---

void SelectType::AddObjectIfNew(ObjectClass*, bool) {}

int SelectType::RemoveItem(ObjectClass*, bool, PointClass*, int)
{
    // Answers that nothing was listed, so with this body Deselect relies on EmptyFromTheFront to
    // drop the records.
    return 0;
}

void SelectType::StartInput() {}

ObjectClass* SelectType::FindAt(double, double, PointClass*& node)
{
    node = nullptr;
    return nullptr;
}

void SelectType::ShowUnselected() {}

void SelectType::ShowSelected() {}

int SelectType::OfferWindowItem(ObjectClass*, PointClass*)
{
    return 1;
}

bool SelectType::Accepts(ObjectClass*, PointClass*)
{
    return false;
}

std::vector<ObjectClass*> SelectType::MakeObjectList()
{
    return {};
}

int SelectType::ModeCode()
{
    return 12;
}

bool SelectType::ObjectFilter()
{
    return false;
}

void SelectType::PromptFirst() {}

std::string SelectType::SecondPromptText()
{
    return {};
}

void SelectType::SetInputMode() {}

int SelectType::AddItem(ObjectClass*, bool, PointClass*, int)
{
    return 0;
}

int SelectType::SelectsNodes()
{
    return 0;
}

// --- The selections the macro made ---

SelectType* KeepSelection(std::unique_ptr<SelectType> selection)
{
    FreeKeptSelectionsAtExitOnce();
    // The flag is all that marks a selection as kept; there is no second list. The caller must
    // pass a non-null selection and must not delete the pointer it gets back, which stays valid
    // until the selection deletes itself or is freed here.
    selection->m_kept = true;
    return selection.release();
}

size_t FreeSelectionsOfGoneDrawings()
{
    return FreeKeptSelections([](const SelectType& s) { return s.Drawing() == nullptr; });
}

size_t KeptSelectionCount()
{
    // Counted anew by going through every existing selection, so there is no counter to keep in
    // step with deletions.
    const auto& all = AllSelections();
    return static_cast<size_t>(
        std::count_if(all.begin(), all.end(), [](const SelectType* s) { return s->IsKept(); }));
}

}  // namespace lw

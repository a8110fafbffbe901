// Selections: the objects, nodes or plaid points of a drawing that macro code picks, walks, groups and
// deletes, with the selection marks they put on their items and the display calls they make.
#pragma once

#include "drawing/callbacks.h"
#include "drawing/liveitems.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

class DrawFlags;
class DrawingData;
class ObjectClass;
class PointClass;
class SelectOnePoint;

// --- The kind filter ---

// Elements of a kind filter. ORDER: the element numbers.
namespace KindElement {
inline constexpr int Insertions = 2;         // symbol insertions
inline constexpr int GradedNodes = 7;        // nodes with a grading arrow; their marks get 0x10
inline constexpr int Texts = 8;              // text objects
inline constexpr int PolyObjects = 9;        // poly lines and marker pieces
inline constexpr int OneNodeObjects = 10;    // objects whose first node is their last
inline constexpr int MarkerPieces = 11;      // marker pieces only
inline constexpr int GroupedObjects = 12;    // objects of a group
inline constexpr int UngradedNodes = 16;     // nodes without a grading arrow
inline constexpr int PolyOrInsertion = 17;   // poly lines, marker pieces and insertions
inline constexpr int NotchedNodes = 19;      // nodes with a notch
inline constexpr int NoCurveControls = 20;   // nodes other than curve controls
inline constexpr int NoOneNodeObjects = 21;  // refuses objects whose first node is their last
}  // namespace KindElement

// A set of 32 elements, element n being bit n, fixed when a selection is made.
class KindFilter {
public:
    constexpr KindFilter() = default;
    constexpr explicit KindFilter(uint32_t bits) : m_bits(bits) {}
    constexpr bool Has(int element) const
    {
        return element >= 0 && element < 32 && ((m_bits >> element) & 1u) != 0;
    }
    constexpr KindFilter With(int element) const { return KindFilter(m_bits | (1u << element)); }
    constexpr uint32_t Bits() const { return m_bits; }

private:
    uint32_t m_bits = 0;
};

// The object test of a kind filter: with NoOneNodeObjects an object whose first node is its last is
// refused; then, when the filter holds any of the object elements, the object must match one of them.
bool AcceptsObjectKind(KindFilter kinds, const ObjectClass& object);

// Whether the object may be picked in the drawing: the drawing callbacks show it, and its layer is not
// locked; with the group flag, for an object of a group, no member of the group lies on a locked layer.
bool IsObjectSelectable(const DrawingData& drawing, const ObjectClass& object, bool groupFlag);

// --- Items kept between calls ---

// A pointer kept with its item's serial. It is followed only when the registry still knows the item:
// Get gives it while it exists, In while it exists in the drawing; Is compares by serial, so a kept item
// that is gone never equals an item made later at its address.
template <class T>
class KeptRef {
public:
    KeptRef() = default;
    KeptRef(T* item) : m_item(item), m_serial(item != nullptr ? item->Serial() : kNoSerial) {}

    T* Get() const { return m_item != nullptr && ItemExists(m_serial, m_item) ? m_item : nullptr; }
    T* In(const DrawingData& drawing) const
    {
        return m_item != nullptr ? LiveIn(m_item, m_serial, drawing) : nullptr;
    }
    bool Empty() const { return m_item == nullptr; }
    // Whether it was made for this item (for null: whether it is empty).
    bool Is(const T* item) const { return item != nullptr ? item->Serial() == m_serial : m_item == nullptr; }

private:
    T* m_item = nullptr;
    ItemSerial m_serial = kNoSerial;
};

// One item of a selection: an object, and for the point selections one of its nodes (the plaid
// selections: one of its plaid points). Record ids tell records apart for the life of a selection.
struct SelectRecord {
    KeptRef<ObjectClass> object;
    KeptRef<PointClass> node;
    uint64_t id = 0;
};

// A counterpart of an object: a walk that is not raw delivers `counterpart` in place of `object`, and
// a node as the counterpart's node at the same place. The pair owns the counterpart.
struct Counterpart {
    KeptRef<ObjectClass> object;
    std::unique_ptr<ObjectClass> counterpart;
};
using CounterpartList = std::vector<Counterpart>;

// --- The display of selections ---

// Where every selection sends its display calls: the program's default callbacks, unless a test points
// them at its own for the lifetime of a ScopedSelectionDisplay.
SelectIterface& SelectionDisplay();

class ScopedSelectionDisplay {
public:
    explicit ScopedSelectionDisplay(SelectIterface& display);
    ~ScopedSelectionDisplay();
    ScopedSelectionDisplay(const ScopedSelectionDisplay&) = delete;
    ScopedSelectionDisplay& operator=(const ScopedSelectionDisplay&) = delete;

private:
    SelectIterface* m_previous;
};

// --- Selections ---

// The base of every selection. A selection belongs to the drawing that is current when it is made and
// works on that drawing: it is registered as a live item owned by the drawing, and when the drawing
// ends it lets go of it (Drawing() is null from then on, and values read it as none).
//
// Items are kept newest first. A walk (NextSelected) delivers them from the newest to the oldest
// through one cursor: a walk stopped half-way goes on from there at the next call, whoever makes it,
// and after the oldest item the walk answers 0 once and starts again with the newest. A record whose
// item no longer exists is never read: walks skip it and drop it.
//
// Selections live on the heap: Deselect with `destroy` and DeleteSelected delete the selection itself.
class SelectType {
public:
    static constexpr int kThisObjectOnly = -2;  // mode: an object of a group stands for itself alone
    static constexpr int kLinkedPlaces = 3;

    explicit SelectType(KindFilter kinds);
    virtual ~SelectType();
    SelectType(const SelectType&) = delete;
    SelectType& operator=(const SelectType&) = delete;

    // --- Operations, in the order of their slots ---
    // Adds every item of the drawing that the selection accepts.
    virtual void SelectAll() = 0;
    // ToggleItem of an object that is not listed yet (object selections).
    virtual void AddObjectIfNew(ObjectClass* object, bool show);
    // Takes the item out: 1 when it was listed, else 0.
    virtual int RemoveItem(ObjectClass* object, bool show, PointClass* node, int mode);
    virtual void StartInput();
    // The item nearest to a position (interactive input); none here.
    virtual ObjectClass* FindAt(double x, double y, PointClass*& node);
    virtual void Finish();
    // The selection's own status texts after an item left it or came in.
    virtual void ShowUnselected();
    virtual void ShowSelected();
    // An item inside a selection window (interactive input); 1 here.
    virtual int OfferWindowItem(ObjectClass* object, PointClass* node);
    virtual bool Accepts(ObjectClass* object, PointClass* node);
    // The listed objects from the oldest record to the newest, repeats included (object selections;
    // empty for the others). The objects are not owned.
    virtual std::vector<ObjectClass*> MakeObjectList();
    // Picks the item at a position (interactive input).
    virtual void SelectAt(double x, double y) = 0;
    // SelectItem of the first object of the drawing with the name (and of its first node with the node
    // name, when one is given); false when nothing matches.
    virtual bool SelectByName(std::string_view objectName, std::string_view nodeName);
    // The same by the id numbers of objects and nodes; node number -1 selects the object alone.
    virtual bool SelectById(int32_t objectNumber, int32_t nodeNumber);
    // A picked or named item: added, toggled or put in place of the items, as the class does.
    virtual void SelectItem(ObjectClass* object, PointClass* node) = 0;
    virtual int ModeCode();
    // The group flag of IsObjectSelectable when picking.
    virtual bool ObjectFilter();
    virtual void PromptFirst();
    virtual std::string SecondPromptText();
    virtual void SetInputMode();
    // Lists the item at the front: 1 when a record was made, else 0.
    virtual int AddItem(ObjectClass* object, bool show, PointClass* node, int mode);
    // Takes a listed item out, or adds an accepted one; keep goes on looking through the linked group.
    virtual int ToggleItem(ObjectClass* object, bool show, PointClass* node, int mode, bool keep) = 0;
    // Removes every item (each shown as unselected with show); with destroy the selection deletes itself.
    virtual void Deselect(bool show, bool destroy);
    // Deletes the listed items from the drawing, then the selection itself.
    virtual void DeleteSelected() = 0;
    // The next item of the walk: 1 with the item written to the outputs (the node only when `node` is
    // given), 0 at the end. Unless raw, an object with a counterpart is delivered as its counterpart.
    virtual int NextSelected(ObjectClass*& object, PointClass** node, bool raw);
    virtual int SelectsNodes();
    // Asks the display to draw the whole selection.
    virtual void ShowSelection() = 0;
    virtual void HandleInput(double x, double y, char key);
    virtual void ContinueInput(bool more);
    virtual void CompleteStage();
    // Takes the other selection's items when this one is empty and the other is not.
    virtual void CopyFrom(SelectType& other) = 0;

    // --- State ---
    ItemSerial Serial() const { return m_registration.Serial(); }
    // The drawing the selection was made for, while it exists; else null.
    DrawingData* Drawing() const;
    KindFilter Kinds() const { return m_kinds; }
    // The live items, newest first.
    std::vector<Select> Items() const;
    bool IsEmpty() const { return m_items.empty(); }
    size_t RecordCount() const { return m_items.size(); }
    // Whether a walk is under way.
    bool Walking() const { return m_cursor.has_value(); }
    int32_t State() const { return m_state; }
    // The input driver sets the state before it hands the selection an input.
    void SetState(int32_t state) { m_state = state; }
    int32_t WindowMode() const { return m_windowMode; }
    // Whether the run time keeps the selection (KeepSelection).
    bool IsKept() const { return m_kept; }
    bool ShowsStatus() const { return m_showStatus != 0; }
    void SetShowStatus(bool on) { m_showStatus = on ? 1 : 0; }

    // The linked group: up to three selections whose items ToggleItem looks through together, each
    // marking its items with its own place. A new selection stands alone in place 0. Nothing in the
    // program links selections; the setter is for tests.
    SelectType* Linked(int place) const;
    void SetLinked(int place, SelectType* selection);
    // The counterpart list, shared by whoever holds it. Nothing in the program gives a selection one;
    // the setter is for tests.
    const std::shared_ptr<CounterpartList>& Counterparts() const { return m_counterparts; }
    virtual void SetCounterparts(std::shared_ptr<CounterpartList> counterparts);

    // Whether a record of this selection holds the item: an object with `byNode` false (any record of
    // it), else the node (or, for none, a record of the object without a node).
    bool HasRecordOf(const ObjectClass* object, const PointClass* node, bool byNode) const;

protected:
    using RecordList = std::list<SelectRecord>;
    using RecordIt = RecordList::iterator;

    // The object and node of a record while both exist in the selection's drawing (a record without a
    // node needs only its object); false for a record whose item is gone.
    bool Resolve(const SelectRecord& record, ObjectClass*& object, PointClass*& node) const;
    // Whether the item can be listed: the object exists in the selection's drawing, and so does the
    // node when one is given.
    bool CanList(const ObjectClass* object, const PointClass* node) const;
    void PushRecord(ObjectClass* object, PointClass* node);
    // Unlinks and frees a record; a walk standing on it moves on first.
    void RemoveRecord(RecordIt record);
    // Drops every record of the item: of the node when one is given, else of the object.
    void DropRecordsOf(const ObjectClass* object, const PointClass* node);
    RecordIt FindRecord(const ObjectClass* object, const PointClass* node, bool byNode);
    // Marks the item for every place of the linked group that holds this selection.
    void MarkItem(DrawFlags& item, int32_t modeBase) const;
    // The next live record of the walk, dropping dead ones; null at the end.
    const SelectRecord* Advance();
    // Delivers the counterpart of an object (and the counterpart's node at the node's place).
    void MapToCounterpart(ObjectClass*& object, PointClass*& node) const;
    // `apply` for each member of the object's group in the drawing, and for the object itself last
    // when the group does not deliver it; 1 when every call answered 1, else 0.
    int ForGroupOf(ObjectClass* object, const std::function<int(ObjectClass*)>& apply);
    // While the items are not empty, `remove` is asked to take out the front record's item; a live
    // front record that it leaves in the list is dropped with its mark cleared, and a record whose item
    // is gone is dropped without being read.
    void EmptyFromTheFront(const std::function<void(ObjectClass*, PointClass*)>& remove);
    // Puts the item in place of every listed one, or leaves the selection empty when the item was
    // listed: the records go one by one from the front, each through ToggleItem with mode -2; unless
    // the item was among them it is then toggled in with `addMode`. With `testAll` the item is looked
    // for among all records before any goes, else among those that reach the front.
    void ReplaceItems(ObjectClass* object, PointClass* node, int addMode, bool testAll);
    // Clears the selection mark of a record's item (object selections: of the object; point
    // selections: of the node, when the record has one).
    virtual void ClearMarkOf(ObjectClass* object, PointClass* node);
    // Called once before Deselect with `destroy` or DeleteSelected deletes the selection.
    virtual void Ending() {}
    // The selection window: its rectangle made at the first corner, following the position, completed
    // at the second corner (offering what lies inside), cancelled; and the rectangle taken away.
    void OpenWindow(double x, double y);
    void FollowWindow(double x, double y);
    void CompleteWindow(double x, double y);
    void CancelWindow();
    void RemoveWindowOutline();
    void DestroySelf();

    RecordList m_items;
    std::optional<RecordIt> m_cursor;  // the next record of the walk under way
    int32_t m_windowMode = 0;
    KeptRef<ObjectClass> m_windowOutline;
    KeptRef<PointClass> m_outlineNode2;
    KeptRef<PointClass> m_outlineNode3;
    double m_windowTop = 0.0;
    double m_windowBottom = 0.0;
    double m_windowLeft = 0.0;
    double m_windowRight = 0.0;
    std::shared_ptr<CounterpartList> m_counterparts;
    int32_t m_showStatus = 1;
    int32_t m_state = 2;  // idle
    KindFilter m_kinds;
    KeptRef<SelectType> m_linked[kLinkedPlaces];

private:
    friend void LetGoOfDrawing(const DrawingData& drawing);
    friend SelectType* KeepSelection(std::unique_ptr<SelectType> selection);

    DrawingData* m_drawing;
    ItemSerial m_drawingSerial;
    uint64_t m_lastRecordId = 0;
    bool m_kept = false;
    ItemRegistration m_registration;  // declared last: unregistered first
};

// --- Object selections ---

// Any number of objects; an object of a group brings its whole group.
class SelectObj : public SelectType {
public:
    using SelectType::SelectType;
    void SelectAll() override;
    void AddObjectIfNew(ObjectClass* object, bool show) override;
    int RemoveItem(ObjectClass* object, bool show, PointClass* node, int mode) override;
    void ShowUnselected() override;
    void ShowSelected() override;
    bool Accepts(ObjectClass* object, PointClass* node) override;
    std::vector<ObjectClass*> MakeObjectList() override;
    void SelectAt(double x, double y) override;
    void SelectItem(ObjectClass* object, PointClass* node) override;
    int AddItem(ObjectClass* object, bool show, PointClass* node, int mode) override;
    int ToggleItem(ObjectClass* object, bool show, PointClass* node, int mode, bool keep) override;
    void DeleteSelected() override;
    void ShowSelection() override;
    void CopyFrom(SelectType& other) override;
    // The object whose outline passes nearest to the position.
    ObjectClass* FindAt(double x, double y, PointClass*& node) override;
    int OfferWindowItem(ObjectClass* object, PointClass* node) override;
    void PromptFirst() override;
    std::string SecondPromptText() override;
    void SetInputMode() override;

protected:
    void ClearMarkOf(ObjectClass* object, PointClass* node) override;
};

// One object: picking replaces the item.
class SelectOneObj : public SelectObj {
public:
    using SelectObj::SelectObj;
    void SelectItem(ObjectClass* object, PointClass* node) override;
    bool ObjectFilter() override;
    void PromptFirst() override;
    void SetInputMode() override;
};

// One group: picking replaces the items by the whole group of the picked object.
class SelectOneGroup : public SelectOneObj {
public:
    using SelectOneObj::SelectOneObj;
    void SelectItem(ObjectClass* object, PointClass* node) override;
    void PromptFirst() override;
    std::string SecondPromptText() override;
};

// One marker piece with its group.
class SelectOneMarkerPiece : public SelectOneGroup {
public:
    using SelectOneGroup::SelectOneGroup;
    void PromptFirst() override;
};

// --- Point selections ---

// Any number of nodes; with a fixed object, only nodes of that object.
class SelectPoint : public SelectType {
public:
    using SelectType::SelectType;
    void SelectAll() override;
    int RemoveItem(ObjectClass* object, bool show, PointClass* node, int mode) override;
    void ShowUnselected() override;
    void ShowSelected() override;
    bool Accepts(ObjectClass* object, PointClass* node) override;
    void SelectAt(double x, double y) override;
    void SelectItem(ObjectClass* object, PointClass* node) override;
    int AddItem(ObjectClass* object, bool show, PointClass* node, int mode) override;
    int ToggleItem(ObjectClass* object, bool show, PointClass* node, int mode, bool keep) override;
    void DeleteSelected() override;
    int SelectsNodes() override;
    void ShowSelection() override;
    void CopyFrom(SelectType& other) override;
    // The base of the mark mode of nodes: 16 when the filter holds GradedNodes, else 0.
    virtual int SelectionBits();
    // The nearest node (with a fixed object: of that object); equally near nodes of several objects
    // go to the display's choice.
    ObjectClass* FindAt(double x, double y, PointClass*& node) override;
    int OfferWindowItem(ObjectClass* object, PointClass* node) override;
    void PromptFirst() override;
    std::string SecondPromptText() override;
    void SetInputMode() override;

    // The object whose nodes alone are accepted; null for any object.
    ObjectClass* FixedObject() const { return m_fixedObject.Get(); }
    void SetFixedObject(ObjectClass* object) { m_fixedObject = object; }

protected:
    // Whether the node passes the node elements of the filter and the fixed object.
    bool AcceptsNode(const ObjectClass* object, const PointClass* node) const;
    void ClearMarkOf(ObjectClass* object, PointClass* node) override;

private:
    KeptRef<ObjectClass> m_fixedObject;
};

// One node: picking replaces the item.
class SelectOnePoint : public SelectPoint {
public:
    using SelectPoint::SelectPoint;
    void SelectItem(ObjectClass* object, PointClass* node) override;
    bool ObjectFilter() override;
    void PromptFirst() override;
    void SetInputMode() override;
};

// One node picked on the outline; its nodes are marked as segment marks.
class SelectOneSegment : public SelectOnePoint {
public:
    using SelectOnePoint::SelectOnePoint;
    void ShowUnselected() override;
    void ShowSelected() override;
    bool Accepts(ObjectClass* object, PointClass* node) override;
    int SelectionBits() override;
    // The outline search; a curve control found stands for the node before it.
    ObjectClass* FindAt(double x, double y, PointClass*& node) override;
    void PromptFirst() override;
    std::string SecondPromptText() override;
};

// The nodes of a stretch of outline between two picked nodes. Two inner one-node selections of its
// own take the picks; they share its counterparts.
class SelectSegment : public SelectOneSegment {
public:
    using WalkStep = PointClass* (ObjectClass::*)(const PointClass*) const;

    explicit SelectSegment(KindFilter kinds);
    ~SelectSegment() override;
    void SelectItem(ObjectClass* object, PointClass* node) override;
    bool ObjectFilter() override;
    // With counterparts and unless raw, a curve start is followed by the further nodes of its curve
    // up to the curve's end, all taken from the counterpart.
    int NextSelected(ObjectClass*& object, PointClass** node, bool raw) override;
    void SetCounterparts(std::shared_ptr<CounterpartList> counterparts) override;
    // The start pick, then the end pick, each through an inner selection; the keys have no effect.
    void HandleInput(double x, double y, char key) override;
    void ContinueInput(bool more) override;
    // Ends the start stage, or selects the stretch between the two picks.
    void CompleteStage() override;
    // Whether the picked stretch is right (interactive input).
    virtual int ConfirmSelection();
    // Whether the input has ended (completed, stopped or dropped): further input does nothing.
    bool InputEnded() const { return m_inputEnded; }

    SelectOnePoint* StartSelection() const { return m_startSelection.get(); }
    SelectOnePoint* EndSelection() const { return m_endSelection.get(); }

protected:
    void Ending() override;

private:
    // Ends the input as when no end node was picked: no items, no inner selections, none active.
    void DropInput();
    // Toggles in the nodes of the way from the start node to the last node by the walk step.
    void SelectWay(ObjectClass* object, PointClass* start, PointClass* last);
    // Walks from one node towards another by the walk step, at most once round the object: adds the
    // lengths, notes an open end; false when the other node is not reached.
    bool WalkLength(const ObjectClass& object, PointClass* from, const PointClass* to, double& length,
                    int32_t& open) const;

    // The curve being delivered node by node.
    KeptRef<ObjectClass> m_runObject;
    KeptRef<PointClass> m_runNode;
    bool m_inRun = false;
    KeptRef<PointClass> m_runEnd;
    KeptRef<PointClass> m_runStart;
    // The picks of the interactive input.
    KeptRef<PointClass> m_savedStart;
    int32_t m_openForward = 0;
    int32_t m_openBackward = 0;
    int32_t m_firstSegment = 1;
    KindFilter m_segmentKinds;
    KeptRef<PointClass> m_endNode;
    KeptRef<PointClass> m_startNode;
    std::unique_ptr<SelectOnePoint> m_startSelection;
    int32_t m_startStage = 1;
    WalkStep m_walkStep;
    std::unique_ptr<SelectOnePoint> m_endSelection;
    bool m_inputEnded = false;
};

// One plaid point: picking replaces the item.
class SelectOnePlaid : public SelectOnePoint {
public:
    using SelectOnePoint::SelectOnePoint;
    void DeleteSelected() override;
    int SelectsNodes() override;
    // The nearest plaid point.
    ObjectClass* FindAt(double x, double y, PointClass*& node) override;
};

// Any number of plaid points.
class SelectPlaid : public SelectOnePlaid {
public:
    using SelectOnePlaid::SelectOnePlaid;
    void SelectItem(ObjectClass* object, PointClass* node) override;
    bool ObjectFilter() override;
    void PromptFirst() override;
    void SetInputMode() override;
};

// --- The selections the macro makes ---

// Takes a selection that the macro made (newselection) and answers it. The selection is freed when
// the macro ends it (deselect, erase: it deletes itself) or, when the macro never does, when its
// drawing ends (or at the end of the process). Such a freeing releases the selection's records and
// touches no drawing item. Keeping costs the same however many selections are kept.
SelectType* KeepSelection(std::unique_ptr<SelectType> selection);
// Frees the kept selections whose drawing no longer exists; answers how many it freed. A drawing's end
// frees its kept selections itself, so this finds only those whose drawing ended while another end
// hook stood in place of the selections' one.
size_t FreeSelectionsOfGoneDrawings();
size_t KeptSelectionCount();

// What a drawing's end does to the selections made for it: each lets go of the drawing, and values
// read it as none from then on; the kept ones are freed. Called by the drawing end hook that the
// first selection installs.
void LetGoOfDrawing(const DrawingData& drawing);

}  // namespace lw

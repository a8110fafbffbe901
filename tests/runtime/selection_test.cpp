// Selections in C++: marks, the walk newest first that wraps, groups, repeats, replacing, deselecting,
// copying, finding by name and number, the kind filter, the pick test, counterparts and the display
// calls; and records whose items are gone, which are never read.
#include "runtime/selection.h"

#include "drawing/drawingdata.h"
#include "selectiontext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lw {
namespace {

// One call of NextSelected: "obj.node", or "end".
std::string Next(SelectType& s, bool raw = false)
{
    // Both pointers start out null, and a part that the walk leaves unset is printed as "-". An
    // object selection delivers no node, which gives texts such as "c.-".
    ObjectClass* o = nullptr;
    PointClass* n = nullptr;
    // A return of 0 ends one round of the walk. The call after that begins a new round at the
    // newest item, so a test can go on calling this helper past "end".
    if (s.NextSelected(o, &n, raw) == 0) return "end";
    return NameOf(o) + "." + NameOf(n);
}

// A drawing made current, with named objects of named nodes.
class SelectionTest : public ::testing::Test {
protected:
    // An object of the kind whose nodes are named "<name>1", "<name>2", ... at (i, 0) of kind 'L'.
    ObjectClass* Add(std::string_view name, int nodes = 2, int kind = ObjectKind::PolyLine, int32_t group = 0)
    {
        // The drawing owns the object. The plain pointer is good until the drawing deletes the
        // object or ends, and the tests must not free it.
        ObjectClass* o = drawing.NewObject(kind);
        o->SetName(name);
        o->SetGroup(group);
        // Names count from 1 to match NodeOf: Add("a", 2) gives a1 at (1, 0) and a2 at (2, 0).
        // With 0 nodes the loop body does not run and the object has no head.
        for (int i = 1; i <= nodes; ++i)
            o->AddNode(i, 0, NodeKind::Line)->SetName(std::string(name) + std::to_string(i));
        return o;
    }
    // The index counts from 1: for i = 3 the loop steps twice and stops on the third node. Too
    // large an index gives null, which callers that use the node at once do not check, and an
    // index below 1 gives the head.
    static PointClass* NodeOf(const ObjectClass* o, int i)
    {
        PointClass* n = o->Head();
        while (n != nullptr && --i > 0) n = n->Next();
        return n;
    }
    // The groups 1 .. count of the drawing.
    void MakeGroups(int count)
    {
        // An object can carry a group number that the drawing does not have, so a test that wants
        // group 5 to deliver its members has to make five groups first.
        for (int i = 0; i < count; ++i) drawing.NewGroup();
    }

    // The order of these two members matters: the drawing exists before it is made current, and it
    // stops being current before it is destroyed. Selections local to a test body end before both.
    DrawingData drawing;
    ScopedCurrentDrawing current{drawing};
};

// The returned pointer converts to a pointer to a base class, which lets the case tables below
// hold different selection classes in one column. Without an argument the filter is empty and
// turns no object or node away.
template <class T>
std::unique_ptr<T> Make(KindFilter kinds = KindFilter())
{
    return std::make_unique<T>(kinds);
}

// --- The pick test and the kind filter ---

TEST_F(SelectionTest, AGroupMemberOnALockedLayerKeepsTheGroupFromBeingPicked)
{
    MakeGroups(1);
    ObjectClass* a = Add("a", 2, ObjectKind::PolyLine, 1);
    ObjectClass* b = Add("b", 2, ObjectKind::PolyLine, 1);
    a->SetLayer(1);
    b->SetLayer(2);
    // The locked layer holds b, while a lies on layer 1. With the last argument true, b's layer
    // also bars a, its fellow member of group 1. With false, a is judged by its own layer and
    // passes, and b still fails.
    drawing.Layer(2).locked = true;
    EXPECT_FALSE(IsObjectSelectable(drawing, *a, true));
    EXPECT_TRUE(IsObjectSelectable(drawing, *a, false));
    EXPECT_FALSE(IsObjectSelectable(drawing, *b, false));
    // This object has group number 0, so there are no fellow members to ask and the group test
    // cannot turn it away.
    ObjectClass* alone = Add("alone");
    alone->SetLayer(1);
    EXPECT_TRUE(IsObjectSelectable(drawing, *alone, true));
}

// Elements that name a kind add up: Texts with Insertions accepts both. NoOneNodeObjects narrows
// instead: with PolyObjects it leaves out dot and empty, and with Texts nothing is left, since the
// text here has one node. An object without nodes counts with the one-node objects, which is why
// empty stands beside dot.
TEST_F(SelectionTest, EachElementOfTheKindFilterAcceptsItsObjects)
{
    MakeGroups(1);
    Add("poly");
    Add("marker", 2, ObjectKind::MarkerPiece);
    Add("text", 1, ObjectKind::Text);
    Add("insert", 1, ObjectKind::Insertion);
    Add("dim", 3, ObjectKind::Dimension);
    Add("grouped", 2, ObjectKind::PolyLine, 1);
    Add("dot", 1);
    Add("empty", 0);
    struct Case {
        std::vector<int> elements;
        const char* accepted;  // in drawing order
    } cases[] = {
        {{}, "poly marker text insert dim grouped dot empty"},
        {{KindElement::Insertions}, "insert"},
        {{KindElement::Texts}, "text"},
        {{KindElement::PolyObjects}, "poly marker grouped dot empty"},
        {{KindElement::OneNodeObjects}, "text insert dot empty"},
        {{KindElement::MarkerPieces}, "marker"},
        {{KindElement::GroupedObjects}, "grouped"},
        {{KindElement::PolyOrInsertion}, "poly marker insert grouped dot empty"},
        {{KindElement::NoOneNodeObjects}, "poly marker dim grouped"},
        {{KindElement::Texts, KindElement::Insertions}, "text insert"},
        {{KindElement::NoOneNodeObjects, KindElement::PolyObjects}, "poly marker grouped"},
        {{KindElement::NoOneNodeObjects, KindElement::Texts}, ""},
        // Node elements do not filter objects.
        {{KindElement::GradedNodes, KindElement::NotchedNodes},
         "poly marker text insert dim grouped dot empty"},
    };
    for (const Case& c : cases) {
        KindFilter kinds;
        std::string trace;
        for (int e : c.elements) {
            // The elements are gathered one after another into a single filter, and the trace
            // lists their numbers so that a failure shows which combination was being tried.
            kinds = kinds.With(e);
            trace += std::to_string(e) + " ";
        }
        SCOPED_TRACE(trace);
        SelectObj s(kinds);
        std::string accepted;
        // Each object is asked directly and nothing is selected, so the result depends on the
        // filter alone. The null node is enough here because an object selection judges the
        // object.
        for (ObjectClass* o = drawing.Head(); o != nullptr; o = o->Next()) {
            if (!s.Accepts(o, nullptr)) continue;
            if (!accepted.empty()) accepted += ' ';
            accepted += o->GetName();
        }
        EXPECT_EQ(accepted, c.accepted);
    }
}

TEST_F(SelectionTest, EachNodeElementOfTheKindFilterAcceptsItsNodes)
{
    // The nodes o1, o2 and o3 each get one special property and o4 stays plain, so every node
    // element has something to accept and something to refuse. The single node of p shows that
    // nodes of another object are judged in the same way.
    ObjectClass* o = Add("o", 4);
    ObjectClass* other = Add("p", 1);
    NodeOf(o, 1)->SetArrow(1, 1, "");
    NodeOf(o, 2)->SetNotchType(Notch::Single);
    NodeOf(o, 3)->SetKind(NodeKind::CurveControl);
    struct Case {
        int element;  // -1 for none
        const char* accepted;
    } cases[] = {
        {-1, "o1 o2 o3 o4 p1"},
        {KindElement::GradedNodes, "o1"},
        {KindElement::UngradedNodes, "o2 o3 o4 p1"},
        {KindElement::NotchedNodes, "o2"},
        {KindElement::NoCurveControls, "o1 o2 o4 p1"},
        {KindElement::Texts, ""},  // the object test applies to the node's object
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // The value -1 stands for the empty filter, which has no element number of its own, and
        // must not be passed to With.
        SelectPoint s(c.element < 0 ? KindFilter() : KindFilter().With(c.element));
        std::string accepted;
        for (ObjectClass* x : {o, other})
            for (PointClass* n = x->Head(); n != nullptr; n = n->Next()) {
                // Both the object and its node are handed over. The Texts case relies on this: o
                // and p are not texts, so none of their nodes pass, whatever the nodes are like.
                if (!s.Accepts(x, n)) continue;
                if (!accepted.empty()) accepted += ' ';
                accepted += n->GetName();
            }
        EXPECT_EQ(accepted, c.accepted);
    }
    // Fixing an object confines the selection to the nodes of that object: the head of o is
    // refused although the filter is empty, and the head of p is accepted.
    SelectPoint fixed{KindFilter()};
    fixed.SetFixedObject(other);
    EXPECT_FALSE(fixed.Accepts(o, NodeOf(o, 1)));
    EXPECT_TRUE(fixed.Accepts(other, other->Head()));
    // A segment takes nodes of objects with an outline only.
    SelectOneSegment segment{KindFilter()};
    EXPECT_TRUE(segment.Accepts(o, NodeOf(o, 1)));
    // The object p has a single node, which cannot form a segment with another, so its head is
    // refused although a point selection would take it.
    EXPECT_FALSE(segment.Accepts(other, other->Head()));
}

// --- Marks and the walk ---

TEST_F(SelectionTest, AddingMarksTheItemAndRemovingClearsTheMark)
{
    ObjectClass* o = Add("o");
    PointClass* n = o->Head();
    // Each case states whether the mark is expected on the node or on the object, and which bits
    // the selection sets there. Segment selections use 0x40 where the others use 0x01, and a
    // filter for graded nodes adds 0x20.
    struct Case {
        const char* name;
        std::unique_ptr<SelectType> selection;
        bool marksNode;
        int32_t bits;
    };
    Case cases[] = {
        {"SelectObj", Make<SelectObj>(), false, 0x02 | 0x01},
        {"SelectPoint", Make<SelectPoint>(), true, 0x02 | 0x01},
        {"SelectPlaid", Make<SelectPlaid>(), true, 0x02 | 0x01},
        {"SelectOneSegment", Make<SelectOneSegment>(), true, 0x02 | 0x40},
        {"SelectSegment", Make<SelectSegment>(), true, 0x02 | 0x40},
        {"SelectPoint of graded nodes", Make<SelectPoint>(KindFilter().With(KindElement::GradedNodes)), true,
         0x02 | 0x01 | 0x20},
    };
    n->SetArrow(0, 0, "");
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Objects and nodes share DrawFlags as a base, so one reference can stand for whichever of
        // the two carries the mark. The cast gives both arms of the conditional a common type.
        DrawFlags& item = c.marksNode ? static_cast<DrawFlags&>(*n) : *o;
        // These bits stand for marks that do not belong to the selection. For SelectObj the flags
        // go from 0x104 to 0x107 on adding and back to 0x104 on removing; clearing the whole field
        // would lose the foreign bits.
        item.SetSelectFlags(0x104);
        EXPECT_EQ(c.selection->AddItem(o, false, n, 0), 1);
        EXPECT_EQ(item.SelectFlags(), 0x104 | c.bits);
        EXPECT_EQ(c.selection->RemoveItem(o, false, n, 0), 1);
        EXPECT_EQ(item.SelectFlags(), 0x104);
        // The item is no longer listed, so a second removal returns 0.
        EXPECT_EQ(c.selection->RemoveItem(o, false, n, 0), 0);
    }
}

TEST_F(SelectionTest, TheWalkGoesFromTheNewestToTheOldestAndStartsAgain)
{
    SelectObj s{KindFilter()};
    // A walk over an empty selection ends at its first call and does not count as begun.
    EXPECT_EQ(Next(s), "end");
    EXPECT_FALSE(s.Walking());
    for (const char* name : {"a", "b", "c"}) s.AddItem(Add(name), false, nullptr, 0);
    // Six calls run through one whole round, its end and part of the next round. The record of a
    // is still ahead after the last call, so the selection reports that it is walking.
    const std::vector<std::string> expected = {"c.-", "b.-", "a.-", "end", "c.-", "b.-"};
    for (const std::string& e : expected) EXPECT_EQ(Next(s), e);
    EXPECT_TRUE(s.Walking());
}

TEST_F(SelectionTest, AnObjectOfAGroupBringsTheWholeGroupLastMemberFirst)
{
    // Five groups are needed because the objects below use numbers 4 and 5. The object of group 4
    // lies between members of group 5 to show that members are chosen by number and not by their
    // place in the drawing.
    MakeGroups(5);
    ObjectClass* first = Add("first", 2, ObjectKind::PolyLine, 5);
    Add("other", 2, ObjectKind::PolyLine, 4);
    Add("second", 2, ObjectKind::PolyLine, 5);
    Add("last", 2, ObjectKind::PolyLine, 5);
    SelectObj s{KindFilter()};
    EXPECT_EQ(s.AddItem(first, false, nullptr, 0), 1);
    // The members are added in drawing order, first, second, last, and the list is read newest
    // first, which turns them round. The call returned 1 although it made three records, so the
    // result is not a count.
    EXPECT_EQ(ItemsText(s), "last second first");
    // Mode -2 takes the object alone, for adding and removing.
    SelectObj alone{KindFilter()};
    alone.AddItem(first, false, nullptr, SelectType::kThisObjectOnly);
    EXPECT_EQ(ItemsText(alone), "first");
    // Taking out first alone leaves the two other members listed, the state that the next removal
    // starts from.
    EXPECT_EQ(s.RemoveItem(first, false, nullptr, SelectType::kThisObjectOnly), 1);
    EXPECT_EQ(ItemsText(s), "last second");
    // The result speaks for the object that was passed, which is not listed, and so it is 0. The
    // other members of its group are removed all the same, as the empty list shows.
    EXPECT_EQ(s.RemoveItem(first, false, nullptr, 0), 0);  // first is no longer listed
    EXPECT_EQ(ItemsText(s), "");
}

TEST_F(SelectionTest, AGroupThatDeliversNoMemberStillAddsAndRemovesTheObject)
{
    // A group that yields no members must not swallow the object itself: adding, removing and
    // deselecting fall back on the one object that was passed. Here each of the three has to come
    // to an end and leave the list empty or holding just o.
    ObjectClass* o = Add("o", 2, ObjectKind::PolyLine, 7);  // the drawing has no group 7
    SelectObj s{KindFilter()};
    EXPECT_EQ(s.AddItem(o, false, nullptr, 0), 1);
    EXPECT_EQ(ItemsText(s), "o");
    EXPECT_EQ(o->SelectFlags() & 0x03, 0x03);
    EXPECT_EQ(s.RemoveItem(o, false, nullptr, 0), 1);
    EXPECT_TRUE(s.IsEmpty());
    s.AddItem(o, false, nullptr, 0);
    s.Deselect(true, false);  // ends
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(o->SelectFlags(), 0);
}

TEST_F(SelectionTest, RepeatsAreListedAgainAndMakeObjectListRunsOldestFirst)
{
    ObjectClass* a = Add("a");
    ObjectClass* b = Add("b");
    SelectObj s{KindFilter()};
    s.AddItem(a, false, nullptr, 0);
    s.AddItem(b, false, nullptr, 0);
    s.AddItem(a, false, nullptr, 0);
    // Adding a listed object again makes another record and does not move the old one, so two
    // objects give three records.
    EXPECT_EQ(ItemsText(s), "a b a");
    EXPECT_EQ(s.MakeObjectList(), (std::vector<ObjectClass*>{a, b, a}));
    // A point selection gives an empty object list even when it holds a node, so the list cannot
    // be used to find the owners of selected nodes.
    SelectPoint p{KindFilter()};
    p.AddItem(a, false, a->Head(), 0);
    EXPECT_TRUE(p.MakeObjectList().empty());
}

TEST_F(SelectionTest, ToggleItemRemovesAListedItemAndAddsAnAcceptedOne)
{
    ObjectClass* o = Add("o", 3);
    NodeOf(o, 3)->SetKind(NodeKind::CurveControl);
    // The filter refuses curve controls, which o3 was made into above. Toggling o1 twice lists it
    // and takes it out again, with 1 returned both times.
    SelectPoint s(KindFilter().With(KindElement::NoCurveControls));
    EXPECT_EQ(s.ToggleItem(o, false, NodeOf(o, 1), 0, false), 1);
    EXPECT_EQ(s.ToggleItem(o, false, NodeOf(o, 2), 0, false), 1);
    EXPECT_EQ(ItemsText(s), "o.o2 o.o1");
    EXPECT_EQ(s.ToggleItem(o, false, NodeOf(o, 1), 0, false), 1);
    EXPECT_EQ(ItemsText(s), "o.o2");
    // A refused item gives 0 and leaves the list as it was, so a caller can tell a refusal from an
    // add or a removal.
    EXPECT_EQ(s.ToggleItem(o, false, NodeOf(o, 3), 0, false), 0);  // refused by the filter
    EXPECT_EQ(ItemsText(s), "o.o2");
}

TEST_F(SelectionTest, TheLinkedGroupMarksByPlaceAndKeepsAnItemInOneSelection)
{
    ObjectClass* o = Add("o");
    SelectPoint first{KindFilter()};
    SelectPoint second{KindFilter()};
    // Both selections are told of the whole group, themselves included, and a selection's place in
    // it decides its mark: place 0 sets 0x02 and place 1 sets 0x08. Each item also carries the
    // common bit 0x01.
    for (SelectPoint* s : {&first, &second}) {
        s->SetLinked(0, &first);
        s->SetLinked(1, &second);
    }
    PointClass* n1 = NodeOf(o, 1);
    PointClass* n2 = NodeOf(o, 2);
    EXPECT_EQ(second.ToggleItem(o, false, n2, 0, false), 1);
    EXPECT_EQ(n2->SelectFlags(), 0x01 | 0x08);  // place 1
    EXPECT_EQ(first.ToggleItem(o, false, n1, 0, false), 1);
    EXPECT_EQ(n1->SelectFlags(), 0x01 | 0x02);  // place 0
    // Listed in the other selection: nothing is added, unless keep goes on looking.
    EXPECT_NE(first.ToggleItem(o, false, n2, 0, false), 0);
    EXPECT_EQ(ItemsText(first), "o.o1");
    // With the last argument true the search goes past the other selection and o2 is added to
    // first as well. From then on both selections list the node.
    EXPECT_EQ(first.ToggleItem(o, false, n2, 0, true), 1);
    EXPECT_EQ(ItemsText(first), "o.o2 o.o1");
}

// --- Replacing ---

TEST_F(SelectionTest, PickingInAOneItemSelectionReplacesTheItem)
{
    ObjectClass* a = Add("a");
    ObjectClass* b = Add("b");
    SelectOneObj one{KindFilter()};
    // SelectItem acts on what is listed: another object replaces the present one and clears its
    // mark, the listed object is taken out, and a null object leaves the selection as it is.
    one.SelectItem(a, nullptr);
    EXPECT_EQ(ItemsText(one), "a");
    one.SelectItem(b, nullptr);
    EXPECT_EQ(ItemsText(one), "b");
    EXPECT_EQ(a->SelectFlags(), 0);
    one.SelectItem(b, nullptr);
    EXPECT_EQ(ItemsText(one), "");
    one.SelectItem(nullptr, nullptr);
    EXPECT_EQ(ItemsText(one), "");

    SelectOnePoint point{KindFilter()};
    point.SelectItem(a, NodeOf(a, 1));
    // The two nodes belong to the same object, so the selection has to compare nodes as well as
    // objects: a2 replaces a1, and a2 picked again empties the list.
    point.SelectItem(a, NodeOf(a, 2));
    EXPECT_EQ(ItemsText(point), "a.a2");
    point.SelectItem(a, NodeOf(a, 2));
    EXPECT_EQ(ItemsText(point), "");
}

TEST_F(SelectionTest, PickingInAOneGroupSelectionTakesTheGroupOrEmptiesIt)
{
    MakeGroups(3);
    ObjectClass* a = Add("a", 2, ObjectKind::PolyLine, 3);
    Add("x");
    ObjectClass* b = Add("b", 2, ObjectKind::PolyLine, 3);
    ObjectClass* lone = Add("lone");
    for (const char* name : {"SelectOneGroup", "SelectOneMarkerPiece"}) {
        SCOPED_TRACE(name);
        // SelectOneMarkerPiece derives from SelectOneGroup, so one pointer type serves both, and
        // both have to pass the same steps.
        std::unique_ptr<SelectOneGroup> s =
            std::string(name) == "SelectOneGroup" ? Make<SelectOneGroup>() : Make<SelectOneMarkerPiece>();
        // An object without a group is listed first, so the pick of a has something to replace.
        // The list then reads "b a": the whole group, newest first, without lone and without x,
        // which lies between the members.
        s->SelectItem(lone, nullptr);
        s->SelectItem(a, nullptr);
        EXPECT_EQ(ItemsText(*s), "b a");
        // The group was picked through a and is given up through b, so the test for an item that
        // is already listed has to cover the whole group.
        s->SelectItem(b, nullptr);  // any member again
        EXPECT_EQ(ItemsText(*s), "");
    }
}

// --- Deselecting, copying, names and numbers ---

TEST_F(SelectionTest, DeselectWithoutDestroyingLeavesAnEmptyUsableSelection)
{
    ObjectClass* a = Add("a");
    ObjectClass* b = Add("b");
    a->MarkAsTemporary();
    b->MarkAsTemporary();
    SelectObj s{KindFilter()};
    s.AddItem(a, false, nullptr, 0);
    s.AddItem(b, false, nullptr, 0);
    // No walk has begun, so the temporary flag is cleared on both objects along with their marks.
    // The selection itself lives on and takes new items, as the lines after this show.
    s.Deselect(true, false);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(a->Flags() & ObjectClass::TemporaryFlag, 0);
    EXPECT_EQ(b->Flags() & ObjectClass::TemporaryFlag, 0);
    EXPECT_EQ(a->SelectFlags(), 0);
    s.AddItem(a, false, nullptr, 0);
    EXPECT_EQ(Next(s), "a.-");
}

TEST_F(SelectionTest, DeselectClearsTheTemporaryFlagOnlyFromWhereTheWalkStands)
{
    ObjectClass* a = Add("a");
    ObjectClass* b = Add("b");
    a->MarkAsTemporary();
    b->MarkAsTemporary();
    SelectObj s{KindFilter()};
    s.AddItem(a, false, nullptr, 0);
    s.AddItem(b, false, nullptr, 0);
    // One step delivers b and leaves the walk standing before a.
    EXPECT_EQ(Next(s), "b.-");
    // With false as the first argument, deselecting goes on from where the walk stands: a loses
    // its temporary flag, and b, which was already delivered, keeps it.
    s.Deselect(false, false);
    EXPECT_EQ(b->Flags() & ObjectClass::TemporaryFlag, ObjectClass::TemporaryFlag);
    EXPECT_EQ(a->Flags() & ObjectClass::TemporaryFlag, 0);
}

TEST_F(SelectionTest, CopyFromFillsAnEmptySelectionOnly)
{
    ObjectClass* a = Add("a", 2);
    ObjectClass* b = Add("b", 1);
    SelectObj objects{KindFilter()};
    objects.AddItem(a, false, nullptr, 0);
    objects.AddItem(b, false, nullptr, 0);
    SelectPoint points{KindFilter()};
    // Copying objects into a point selection takes their nodes. The source is read newest first, b
    // and then a, and the nodes are added head first as b1, a1, a2, which reads back newest first
    // as "a.a2 a.a1 b.b1".
    points.CopyFrom(objects);
    EXPECT_EQ(ItemsText(points), "a.a2 a.a1 b.b1");
    SelectObj held{KindFilter()};
    held.AddItem(b, false, nullptr, 0);
    // The target already holds b, so nothing is copied, not even a, which it lacks.
    held.CopyFrom(objects);
    EXPECT_EQ(ItemsText(held), "b");
    SelectObj copy{KindFilter()};
    // Reading the source newest first while adding turns the order round: the source reads "b a"
    // and its copy "a b". Code that needs the first order would have to copy twice.
    copy.CopyFrom(objects);
    EXPECT_EQ(ItemsText(copy), "a b");
    SelectPoint empty{KindFilter()};
    SelectPoint nothing{KindFilter()};
    nothing.CopyFrom(empty);
    EXPECT_TRUE(nothing.IsEmpty());
}

TEST_F(SelectionTest, SelectByNameAndByNumber)
{
    // Two objects share one name, so a search by name has to go past the first when the node asked
    // for is in the second. The object numbered 4 has no node 8, so "4, 8" finds nothing, although
    // each number exists on its own.
    ObjectClass* first = Add("piece", 2);
    ObjectClass* second = Add("piece", 3);
    first->SetIdNumbers(4, -1);
    NodeOf(second, 3)->SetIdNumbers(8, -1);
    struct Case {
        const char* name;
        // The lambdas capture nothing and so convert to plain function pointers, which lets name
        // and number searches stand in one table.
        bool (*find)(SelectType&);
        bool found;
        const char* items;
    } cases[] = {
        {"object alone", [](SelectType& s) { return s.SelectByName("piece", ""); }, true, "piece"},
        {"a node of the first object", [](SelectType& s) { return s.SelectByName("piece", "piece1"); }, true,
         "piece.piece1"},
        {"a node only the second object has", [](SelectType& s) { return s.SelectByName("piece", "piece3"); },
         true, "piece.piece3"},
        {"no such node", [](SelectType& s) { return s.SelectByName("piece", "hem"); }, false, ""},
        {"no such object", [](SelectType& s) { return s.SelectByName("Piece", ""); }, false, ""},
        // Every object and node is numbered -1 until numbered otherwise.
        {"-1, -1", [](SelectType& s) { return s.SelectById(-1, -1); }, true, "piece"},
        {"4, -1", [](SelectType& s) { return s.SelectById(4, -1); }, true, "piece"},
        {"-1, 8", [](SelectType& s) { return s.SelectById(-1, 8); }, true, "piece.piece3"},
        {"4, 8", [](SelectType& s) { return s.SelectById(4, 8); }, false, ""},
        {"-1, 5", [](SelectType& s) { return s.SelectById(-1, 5); }, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with a fresh selection, so the text lists what this one search found. A
        // search without a node lists the object alone, even in a point selection.
        SelectPoint s{KindFilter()};
        EXPECT_EQ(c.find(s), c.found);
        EXPECT_EQ(ItemsText(s), c.items);
    }
    // The texts above cannot tell the two objects apart because both are called "piece", so the
    // pointers are compared here.
    SelectPoint byName{KindFilter()};
    // A failed search must stop the test at this point, because front() on an empty list is
    // undefined.
    ASSERT_TRUE(byName.SelectByName("piece", "piece3"));
    EXPECT_EQ(byName.Items().front().object, second);
    SelectPoint byNumber{KindFilter()};
    ASSERT_TRUE(byNumber.SelectById(-1, -1));
    EXPECT_EQ(byNumber.Items().front().object, second);  // the first object is numbered 4
}

TEST_F(SelectionTest, SelectAllTakesEveryAcceptedItem)
{
    ObjectClass* a = Add("a", 2);
    Add("t", 1, ObjectKind::Text);
    a->SetLayer(3);
    drawing.Layer(3).locked = true;
    SelectObj objects{KindFilter()};
    objects.SelectAll();
    EXPECT_EQ(ItemsText(objects), "t");  // a is on a locked layer
    // A second call does not list t again, unlike AddItem, which makes a new record for a repeat.
    objects.SelectAll();
    EXPECT_EQ(ItemsText(objects), "t");
    // The filter leaves out the text, whose node would otherwise be taken too. The nodes of a are
    // listed although its layer is locked: the layer test belongs to object selections.
    SelectPoint points(KindFilter().With(KindElement::PolyObjects));
    points.SelectAll();
    EXPECT_EQ(ItemsText(points), "a.a2 a.a1");  // layers are not asked
}

// --- Counterparts ---

// A loose copy of the object, named with a prime.
std::unique_ptr<ObjectClass> CopyOf(const ObjectClass& o)
{
    // The copy is not put into the drawing, so the caller owns it. The primes on the object and
    // its nodes let the walk texts show whether an item or its counterpart was delivered.
    auto copy = std::make_unique<ObjectClass>(o.Kind());
    copy->CopyFrom(o);
    copy->SetName(o.GetName() + "'");
    for (PointClass* n = copy->Head(); n != nullptr; n = n->Next()) n->SetName(n->GetName() + "'");
    return copy;
}

TEST_F(SelectionTest, AWalkThatIsNotRawDeliversCounterparts)
{
    ObjectClass* a = Add("a", 2);
    ObjectClass* b = Add("b", 2);
    auto pairs = std::make_shared<CounterpartList>();
    auto copy = CopyOf(*a);
    copy->DeleteNode(copy->Tail());  // the counterpart has no node where a2 is
    // The list takes over the copy and the selection shares the list. The copy must lose its node
    // before this move, while the local pointer still holds it.
    pairs->push_back({a, std::move(copy)});
    SelectPoint s{KindFilter()};
    s.SetCounterparts(pairs);
    s.AddItem(b, false, NodeOf(b, 1), 0);
    s.AddItem(a, false, NodeOf(a, 2), 0);
    s.AddItem(a, false, NodeOf(a, 1), 0);
    // The item a1 becomes a1' of the counterpart. For a2 the counterpart has no node, so the
    // object is delivered with a null node. The object b has no counterpart and comes as itself.
    const std::vector<std::string> walk = {"a'.a1'", "a'.-", "b.b1", "end"};
    for (const std::string& e : walk) EXPECT_EQ(Next(s), e);
    // The same records read raw give the items themselves. The walk just ended, so this round
    // begins at the newest item again.
    const std::vector<std::string> raw = {"a.a1", "a.a2", "b.b1", "end"};
    for (const std::string& e : raw) EXPECT_EQ(Next(s, true), e);
}

// An outline L(0,0) X(1,0) C(2,1) L(3,0) L(4,4), closed.
ObjectClass* Curve(DrawingData& drawing)
{
    // The closed outline holds one curve, from L0 over X1 and C2 to L3, and a straight part on to
    // L4. The tests rely on these positions, counted from 1: X1 is 2, L3 is 4 and L4 is 5.
    ObjectClass* o = drawing.NewObject(ObjectKind::PolyLine);
    o->SetName("c");
    const struct {
        double x, y;
        int kind;
        const char* name;
    } nodes[] = {
        {0, 0, 'L', "L0"}, {1, 0, 'X', "X1"}, {2, 1, 'C', "C2"}, {3, 0, 'L', "L3"}, {4, 4, 'L', "L4"}};
    for (const auto& n : nodes) o->AddNode(n.x, n.y, n.kind)->SetName(n.name);
    return o;
}

TEST_F(SelectionTest, ASegmentWalkDeliversTheNodesOfACurveFromItsCounterpart)
{
    ObjectClass* c = Curve(drawing);
    struct Case {
        const char* name;
        bool keepEnd;  // whether the counterpart has a node where the curve ends
        std::vector<std::string> walk;
    } cases[] = {
        {"the curve ends at the counterpart's node", true, {"c'.L4'", "c'.X1'", "c'.C2'", "end"}},
        // Without a node at the curve's end the run goes once round the counterpart and stops.
        {"the counterpart lacks the curve's end",
         false,
         {"c'.L4'", "c'.X1'", "c'.C2'", "c'.L4'", "c'.L0'", "end"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto copy = CopyOf(*c);
        // The fourth node is L3, where the curve ends.
        if (!k.keepEnd) copy->DeleteNode(NodeOf(copy.get(), 4));
        auto pairs = std::make_shared<CounterpartList>();
        pairs->push_back({c, std::move(copy)});
        SelectSegment s{KindFilter()};
        s.SetCounterparts(pairs);
        EXPECT_EQ(s.StartSelection()->Counterparts(), pairs);
        s.AddItem(c, false, NodeOf(c, 2), 0);
        s.AddItem(c, false, NodeOf(c, 5), 0);
        std::vector<std::string> walk;
        // The bound of 12 steps turns a walk that does not end into a failed comparison instead of
        // a hang. The longest walk expected here has six entries.
        for (int i = 0; i < 12 && (walk.empty() || walk.back() != "end"); ++i) walk.push_back(Next(s));
        EXPECT_EQ(walk, k.walk);
        EXPECT_EQ(Next(s, true), "c.L4");  // raw: the items themselves
        EXPECT_EQ(Next(s, true), "c.X1");
    }
}

// --- The display ---

class RecordingDisplay final : public SelectIterface {
public:
    // The text arrives with a blank at its front, so nothing is put between the word and the text
    // here.
    void ShowStatus(std::string_view text) override { calls.push_back("status" + std::string(text)); }
    void ShowSelected(ObjectClass* o, PointClass* n, int flag) override
    {
        calls.push_back("selected " + NameOf(o) + " " + NameOf(n) + " " + std::to_string(flag));
    }
    // The node comes before the object in this call, the other way round from ShowSelected, and
    // the recorded text keeps that order.
    void ShowUnselected(PointClass* n, ObjectClass* o) override
    {
        calls.push_back("unselected " + NameOf(n) + " " + NameOf(o));
    }
    std::vector<std::string> calls;
};

TEST_F(SelectionTest, AddingAndRemovingWithShowMakeTheDisplayCalls)
{
    ObjectClass* o = Add("o");
    PointClass* n = o->Head();
    struct Case {
        const char* name;
        std::unique_ptr<SelectType> selection;
        bool showStatus;
        std::vector<std::string> add;
        std::vector<std::string> remove;
    };
    // The order of the calls is part of what is checked. An object is shown with flag 1 and then 0
    // on adding, and the other way round on removing, with no node even though one is passed. The
    // status line comes between the two calls when adding an object and after them when removing
    // one.
    Case cases[] = {
        {"SelectObj",
         Make<SelectObj>(),
         true,
         {"selected o - 1", "status Object selected -", "selected o - 0"},
         {"selected o - 0", "selected o - 1", "status Object unselected -"}},
        {"SelectObj without status",
         Make<SelectObj>(),
         false,
         {"selected o - 1", "selected o - 0"},
         {"selected o - 0", "selected o - 1"}},
        {"SelectPoint",
         Make<SelectPoint>(),
         true,
         {"status Point selected -", "unselected o1 o", "unselected o1 o"},
         {"status Point unselected -", "unselected o1 o", "unselected o1 o"}},
        {"SelectPlaid",
         Make<SelectPlaid>(),
         true,
         {"status Point selected -", "unselected o1 o", "unselected o1 o"},
         {"status Point unselected -", "unselected o1 o", "unselected o1 o"}},
        {"SelectSegment",
         Make<SelectSegment>(),
         true,
         {"status Segment selected -", "selected o o1 0", "unselected o1 o"},
         {"status Segment unselected -", "unselected o1 o", "selected o o1 0"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDisplay display;
        // The scope object is declared after the display, so it lets go of the display before the
        // display is destroyed.
        const ScopedSelectionDisplay scoped(display);
        // Turning the status off drops the status line alone; the calls that show the object stay.
        c.selection->SetShowStatus(c.showStatus);
        c.selection->AddItem(o, true, n, 0);
        EXPECT_EQ(display.calls, c.add);
        display.calls.clear();
        c.selection->RemoveItem(o, true, n, 0);
        EXPECT_EQ(display.calls, c.remove);
        display.calls.clear();
        // With false as the second argument, neither adding nor removing may reach the display,
        // even for selections that show their status.
        c.selection->AddItem(o, false, n, 0);
        c.selection->RemoveItem(o, false, n, 0);
        EXPECT_TRUE(display.calls.empty());
    }
    // The scoped displays have ended with the loop, so the usual callbacks must be back in place.
    EXPECT_EQ(&SelectionDisplay(), &SelectCallbacks());
}

TEST_F(SelectionTest, ShowSelectionDrawsEachNodeOnceWithTheSegmentBeforeIt)
{
    ObjectClass* o = Add("o", 4);
    SelectPoint s{KindFilter()};
    s.AddItem(o, false, NodeOf(o, 2), 0);
    s.AddItem(o, false, NodeOf(o, 3), 0);
    RecordingDisplay display;
    const ScopedSelectionDisplay scoped(display);
    // The walk takes o3 first and draws it with o2, the start of its segment. The item o2 is then
    // already drawn, so it brings just o1. That makes three calls for two items whose segments
    // share a node.
    s.ShowSelection();
    EXPECT_EQ(display.calls,
              (std::vector<std::string>{"selected o o3 0", "selected o o2 0", "selected o o1 0"}));
    // The bits 0x300 must be clear on all nodes when the display is done.
    for (PointClass* n = o->Head(); n != nullptr; n = n->Next()) EXPECT_EQ(n->SelectFlags() & 0x300, 0);
}

// --- Records whose items are gone ---

TEST_F(SelectionTest, AWalkSkipsAndDropsRecordsWhoseItemsAreGone)
{
    ObjectClass* a = Add("a");
    ObjectClass* b = Add("b");
    ObjectClass* c = Add("c");
    SelectObj objects{KindFilter()};
    // The object b is listed twice, so deleting it below leaves two dead records, one of them the
    // newest.
    for (ObjectClass* o : {a, b, c, b}) objects.AddItem(o, false, nullptr, 0);
    SelectPoint points{KindFilter()};
    for (PointClass* n : {NodeOf(a, 1), NodeOf(a, 2), NodeOf(c, 1)}) points.AddItem(n->Object(), false, n, 0);
    drawing.DeleteObject(b);
    a->DeleteNode(NodeOf(a, 1));
    // Deleting an item does not touch the list. Its records stay counted until a walk meets them
    // and drops them, so RecordCount is not the number of living items: 4 here, and 2 after one
    // round.
    EXPECT_EQ(objects.RecordCount(), 4u);
    const std::vector<std::string> walk = {"c.-", "a.-", "end"};
    for (const std::string& e : walk) EXPECT_EQ(Next(objects), e);
    EXPECT_EQ(objects.RecordCount(), 2u);
    EXPECT_EQ(Next(points), "c.c1");
    EXPECT_EQ(Next(points), "a.a2");
    EXPECT_EQ(Next(points), "end");
    EXPECT_EQ(points.RecordCount(), 2u);
    // This leaves points with a dead record for c1. Deselecting has to pass over it without
    // reading the node and still clear the mark of a2.
    drawing.DeleteObject(c);
    points.Deselect(true, false);
    EXPECT_TRUE(points.IsEmpty());
    // The first node was deleted above, so index 1 now means a2.
    EXPECT_EQ(NodeOf(a, 1)->SelectFlags(), 0);
}

TEST_F(SelectionTest, RemovingTheRecordAheadOfTheWalkMovesTheWalkOn)
{
    ObjectClass* a = Add("a");
    ObjectClass* b = Add("b");
    ObjectClass* c = Add("c");
    SelectObj s{KindFilter()};
    for (ObjectClass* o : {a, b, c}) s.AddItem(o, false, nullptr, 0);
    EXPECT_EQ(Next(s), "c.-");
    // The walk has already moved past c, so removing its record leaves the next step unchanged.
    s.RemoveItem(c, false, nullptr, 0);  // the item just delivered
    EXPECT_EQ(Next(s), "b.-");
    // The walk was about to read this record. It has to move on when the record goes, and as a was
    // the oldest, the round ends there. The new round begins with b, the one item left.
    s.RemoveItem(a, false, nullptr, 0);  // the record the walk goes on with
    EXPECT_EQ(Next(s), "end");
    EXPECT_EQ(Next(s), "b.-");
}

// This test stands outside the fixture because it ends its drawing itself, while the selection is
// still alive.
TEST(SelectionDrawing, ASelectionLetsGoOfItsDrawingWhenTheDrawingEnds)
{
    auto drawing = std::make_unique<DrawingData>();
    SetCurrentDrawing(drawing.get());
    ObjectClass* o = drawing->NewObject('P');
    o->AddNode(0, 0, 'L');
    // The selection belongs to the drawing that is current when it is made, so the current drawing
    // has to be set first.
    SelectPoint s{KindFilter()};
    s.AddItem(o, false, o->Head(), 0);
    EXPECT_EQ(s.Drawing(), drawing.get());
    EXPECT_TRUE(ItemExistsIn(s.Serial(), &s, drawing.get()));
    // The address is kept for comparing and is not read through once the drawing is gone.
    const DrawingData* address = drawing.get();
    drawing.reset();
    ClearCurrentDrawing();
    EXPECT_EQ(s.Drawing(), nullptr);
    // A later drawing made at the same address would not be taken for it.
    EXPECT_FALSE(ItemExistsIn(s.Serial(), &s, address));
    // The selection is still there; what ended is its tie to the drawing.
    EXPECT_TRUE(ItemExists(s.Serial(), &s));
    // The record of the lost node stays until the walk below drops it. That walk passes no place
    // for a node, which NextSelected allows.
    EXPECT_EQ(s.RecordCount(), 1u);
    ObjectClass* object = nullptr;
    EXPECT_EQ(s.NextSelected(object, nullptr, false), 0);
    EXPECT_EQ(s.RecordCount(), 0u);
    // Nothing was delivered, so there is no object to add. Adding and deselecting must both still
    // run on a selection whose drawing has ended.
    s.AddItem(object, false, nullptr, 0);
    EXPECT_TRUE(s.IsEmpty());
    s.Deselect(true, false);
}

}  // namespace
}  // namespace lw

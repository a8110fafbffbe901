// The drawing object's node list in drawing order, its wrapping walk, plaid points and attribute defaults.
#include "drawing/drawobject.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace {

using lw::ObjectClass;
using lw::PointClass;

// The node kinds of the list in order, as text.
std::string Kinds(const ObjectClass& object)
{
    // The walk follows Next, which is null at the tail. NextNode wraps back to the head, so a loop
    // on it would not end. An empty object gives an empty string.
    std::string kinds;
    for (const PointClass* n = object.Head(); n != nullptr; n = n->Next())
        kinds += static_cast<char>(n->Kind());
    return kinds;
}

// Layer, line style and picture name are set away from the other values, so they show that the
// constructor takes them from the attributes. The rest are the defaults of an object built without
// being told otherwise, and an object without nodes has null for both ends of its list.
TEST(ObjectClass, NewObjectValues)
{
    lw::ObjectAttributes attributes;
    attributes.layer = 3;
    attributes.lineStyle = 2;
    attributes.pictureName = "denim";
    const ObjectClass object(lw::ObjectKind::Text, attributes);
    EXPECT_EQ(object.Kind(), 'T');
    // No colour was put into the attributes, so the object starts with the colour that defers to
    // its layer.
    EXPECT_TRUE(lw::ColorUsesLayer(object.Color()));
    EXPECT_EQ(object.Pattern().Name(), "NONE");
    EXPECT_EQ(object.Layer(), 3);
    EXPECT_EQ(object.GetLineStyle(), 2);
    EXPECT_EQ(object.LineWidth(), 1);
    EXPECT_EQ(object.Picture().pictureName, "denim");
    EXPECT_TRUE(object.Picture().flag1);
    EXPECT_EQ(object.Height(), 1.0);
    EXPECT_EQ(object.Width(), 1.0);
    EXPECT_EQ(object.Angle(), 0.0);
    EXPECT_EQ(object.DimMode(), 'A');
    EXPECT_EQ(object.Bundle(), 1);
    EXPECT_EQ(object.Group(), 0);
    EXPECT_EQ(object.Flags(), 0);
    EXPECT_EQ(object.Extents().top, 1.0);
    EXPECT_EQ(object.Extents().left, 0.0);
    EXPECT_EQ(object.Head(), nullptr);
    EXPECT_EQ(object.Tail(), nullptr);
    EXPECT_EQ(object.NodeCount(), 0);
    EXPECT_FALSE(object.HasName());
}

TEST(ObjectClass, AddNodeOnAnEmptyObjectMakesHeadAndTail)
{
    ObjectClass object('P');
    PointClass* node = object.AddNode(1, 2, 'L');
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(object.Head(), node);
    EXPECT_EQ(object.Tail(), node);
    EXPECT_EQ(node->Position(), (lw::PlanePoint{1, 2}));
    EXPECT_EQ(node->Kind(), 'L');
    // A one-node list is its own neighbour.
    EXPECT_EQ(object.NextNode(node), node);
    EXPECT_EQ(object.PrevNode(node), node);
}

TEST(ObjectClass, NodesStayInDrawingOrder)
{
    ObjectClass object('P');
    PointClass* a = object.AddNode(0, 0, 'L');
    PointClass* c = object.AddNode(2, 0, 'X');
    // The last argument names the node to add after. At this point the list is L X, so b goes
    // between a and c and gives L C X; without the argument a node goes to the tail.
    PointClass* b = object.AddNode(1, 0, 'C', a);
    // Adding after the present tail has to move the tail as well, or Tail would still give c and
    // the wrapping walk would miss d.
    PointClass* d = object.AddNode(3, 0, 'O', c);
    EXPECT_EQ(Kinds(object), "LCXO");
    EXPECT_EQ(object.Head(), a);
    EXPECT_EQ(object.Tail(), d);
    EXPECT_EQ(object.NodeCount(), 4);
    EXPECT_EQ(object.NextNode(a), b);
    EXPECT_EQ(object.NextNode(d), a);  // the walk wraps
    EXPECT_EQ(object.PrevNode(a), d);
    EXPECT_EQ(object.PrevNode(c), b);
    // NextPoint and PrevPoint skip nodes of kind 'C', where NextNode and PrevNode stop at them.
    // From a the next node is b, a 'C', so the next point is c.
    EXPECT_EQ(object.NextPoint(a), c);  // over the control node
    EXPECT_EQ(object.PrevPoint(c), a);
}

TEST(ObjectClass, ForeignNodes)
{
    ObjectClass object('P');
    ObjectClass other('P');
    PointClass* foreign = other.AddNode(5, 5, 'L');
    // On an empty object a foreign "after" node still appends.
    PointClass* first = object.AddNode(0, 0, 'L', foreign);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(object.Head(), first);
    // Once it has nodes, nothing is added after a node of another list.
    EXPECT_EQ(object.AddNode(1, 1, 'L', foreign), nullptr);
    EXPECT_EQ(object.InsertNodeAfter(foreign), nullptr);
    EXPECT_EQ(object.NodeCount(), 1);
    // The neighbour lookups check that the node belongs to this object before they use its links.
    // In its own one-node list this node would be its own neighbour; here the answer is null, as
    // it is for a null argument.
    EXPECT_EQ(object.NextNode(foreign), nullptr);
    EXPECT_EQ(object.PrevNode(foreign), nullptr);
    EXPECT_EQ(object.NextPoint(foreign), nullptr);
    EXPECT_EQ(object.NextNode(nullptr), nullptr);
    // Unlinking a node of another list hands back nothing and must leave that list whole, since
    // taking it out here would leave the other object with a wrong head and tail.
    EXPECT_EQ(object.UnlinkNode(foreign), nullptr);
    EXPECT_EQ(other.NodeCount(), 1);
}

TEST(ObjectClass, UnlinkAndRelinkNodes)
{
    ObjectClass object('P');
    PointClass* a = object.AddNode(0, 0, 'L');
    PointClass* b = object.AddNode(1, 0, 'X');
    PointClass* c = object.AddNode(2, 0, 'C');
    PointClass* d = object.AddNode(3, 0, 'O');

    // UnlinkNode passes ownership to the caller and does not destroy the node. That keeps d valid
    // below, where it is looked up again and later linked back in as the same object at the same
    // address.
    std::unique_ptr<PointClass> tail = object.UnlinkNode(d);
    ASSERT_EQ(tail.get(), d);
    EXPECT_EQ(object.Tail(), c);
    EXPECT_EQ(object.NextNode(c), a);
    // The node is still alive but is no longer a member, so it has no neighbours in this object.
    EXPECT_EQ(object.NextNode(d), nullptr);
    EXPECT_EQ(Kinds(object), "LXC");

    object.LinkNodeBefore(std::move(tail), a);  // before the head: at the front
    EXPECT_EQ(Kinds(object), "OLXC");
    EXPECT_EQ(object.Head(), d);
    EXPECT_EQ(object.Tail(), c);

    // The argument is evaluated before the call starts, so a is already out when it is linked
    // again: O L X C becomes O X C, and putting a before c gives O X L C.
    object.LinkNodeBefore(object.UnlinkNode(a), c);
    EXPECT_EQ(Kinds(object), "OXLC");
    object.LinkNodeBefore(object.UnlinkNode(b), nullptr);  // no such node: at the tail
    EXPECT_EQ(Kinds(object), "OLCX");
    EXPECT_EQ(object.Tail(), b);

    // The three deletions take the head twice and then the tail: O L C X, L C X, C X, C. After
    // each call the deleted pointer dangles, so from here on just c may be used.
    object.DeleteNode(d);
    object.DeleteNode(a);
    object.DeleteNode(b);
    EXPECT_EQ(Kinds(object), "C");
    EXPECT_EQ(object.Head(), c);
    EXPECT_EQ(object.Tail(), c);
    // Removing the last node must clear both ends, otherwise one of them would point to freed
    // memory.
    object.DeleteNode(c);
    EXPECT_EQ(object.Head(), nullptr);
    EXPECT_EQ(object.Tail(), nullptr);

    auto loose = std::make_unique<PointClass>();
    // The raw pointer is taken before the move, because loose is null afterwards. Linking into a
    // list that has been emptied has to set head and tail together, as for a new object.
    PointClass* only = loose.get();
    object.LinkNodeBefore(std::move(loose), nullptr);
    EXPECT_EQ(object.Head(), only);
    EXPECT_EQ(object.Tail(), only);
}

// Deleting a set of nodes in one pass: the others keep their order, and the head and the tail follow.
TEST(ObjectClass, DeletingASetOfNodes)
{
    struct Case {
        const char* name;
        std::vector<int> doomed;  // places from 0 in "LXCOL"
        const char* left;
    };
    // The cases cover both ends, gaps and runs. For places 0, 2 and 4 the nodes L, C and L go and
    // X O is left; for 1, 2 and 3 the survivors are the two end nodes, which must be linked to
    // each other across the whole gap.
    const Case cases[] = {
        {"none", {}, "LXCOL"},           {"the head", {0}, "XCOL"},
        {"the tail", {4}, "LXCO"},       {"the head, a middle node and the tail", {0, 2, 4}, "XO"},
        {"neighbours", {1, 2, 3}, "LL"}, {"all", {0, 1, 2, 3, 4}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectClass object('P');
        std::vector<PointClass*> nodes;
        for (const char kind : std::string("LXCOL")) nodes.push_back(object.AddNode(0, 0, kind));
        ObjectClass other('P');
        // The set always holds a node of another object, so even the "none" case passes a set that
        // is not empty. That node must be neither deleted nor unlinked, which the count at the end
        // of the loop confirms.
        std::unordered_set<const PointClass*> doomed{other.AddNode(0, 0, 'L')};  // not in the list: stays
        for (int i : c.doomed) doomed.insert(nodes[static_cast<size_t>(i)]);
        object.DeleteNodes(doomed);
        EXPECT_EQ(Kinds(object), c.left);
        const std::string left = c.left;
        EXPECT_EQ(object.Head() == nullptr, left.empty());
        // With nothing left the tail is null and back() on an empty string is undefined, so these
        // checks need at least one survivor.
        if (!left.empty()) {
            EXPECT_EQ(object.Tail()->Kind(), left.back());
            // A tail that kept a link to a deleted node would send a walk along Next into freed
            // memory.
            EXPECT_EQ(object.Tail()->Next(), nullptr);
        }
        EXPECT_EQ(other.NodeCount(), 1);
    }
}

// If destroying a node destroyed its successor in a nested call, 200000 nodes would need that many
// stack frames and could overflow the stack. The list therefore has to be taken down in a loop.
TEST(ObjectClass, LongListsAreDestroyedWithoutRecursion)
{
    auto object = std::make_unique<ObjectClass>('P');
    for (int i = 0; i < 200000; ++i) object->AddNode(i, 0, 'L');
    EXPECT_EQ(object->NodeCount(), 200000);
    // The destructor runs here. There is nothing to compare afterwards: the test passes if this
    // returns.
    object.reset();
}

TEST(ObjectClass, PlaidPoints)
{
    ObjectClass object('P');
    EXPECT_EQ(object.CurrentPlaidPoint(), nullptr);
    PointClass* first = object.AddPlaidPoint(1, 1);
    PointClass* second = object.AddPlaidPoint(2, 2);
    object.AddPlaidPoint(3, 3);
    EXPECT_EQ(object.PlaidPoints().size(), 3u);
    // No point has been marked yet, so the first one added stands in as the current one. With no
    // plaid points at all the answer is null, as above.
    EXPECT_EQ(object.CurrentPlaidPoint(), first);
    object.SetCurrentPlaidPoint(second);
    EXPECT_EQ(object.CurrentPlaidPoint(), second);
    // Plaid points are not nodes of the outline.
    EXPECT_EQ(object.NextNode(second), nullptr);
    PointClass* node = object.AddNode(0, 0, 'L');
    // An outline node cannot become the current plaid point. The call also drops the earlier mark
    // on second, so the current point falls back to first.
    object.SetCurrentPlaidPoint(node);
    EXPECT_EQ(object.CurrentPlaidPoint(), first);
}

TEST(ObjectClass, DeletingAPlaidPoint)
{
    struct Case {
        const char* name;
        int marked;   // index of the plaid point marked current, -1 for none
        int deleted;  // index of the plaid point deleted
        int current;  // index of CurrentPlaidPoint afterwards among the points that are left
    };
    // The mark follows the point and not its place. In the second case point 2 is marked and point
    // 0 deleted, so the marked point is now at index 1. In the other two no mark remains, and the
    // first surviving point is current.
    const Case cases[] = {
        {"the marked one goes: the mark is cleared", 1, 1, 0},
        {"another one goes: the mark stays", 2, 0, 1},
        {"none marked", -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectClass object('P');
        std::vector<PointClass*> plaid = {object.AddPlaidPoint(1, 1), object.AddPlaidPoint(2, 2),
                                          object.AddPlaidPoint(3, 3)};
        if (c.marked >= 0) object.SetCurrentPlaidPoint(plaid[c.marked]);
        // Serial and address are read before the deletion, since the point may not be touched
        // after it. Together they let ItemExists tell whether that very item is still there.
        const lw::ItemSerial serial = plaid[c.deleted]->Serial();
        const void* address = plaid[c.deleted];
        EXPECT_TRUE(object.DeletePlaidPoint(plaid[c.deleted]));
        EXPECT_FALSE(lw::ItemExists(serial, address));
        // The local list drops the same entry, so its indexes match the remaining points and
        // c.current counts among the survivors.
        plaid.erase(plaid.begin() + c.deleted);
        ASSERT_EQ(object.PlaidPoints().size(), 2u);
        EXPECT_EQ(object.PlaidPoints()[0].get(), plaid[0]);
        EXPECT_EQ(object.PlaidPoints()[1].get(), plaid[1]);
        EXPECT_EQ(object.CurrentPlaidPoint(), plaid[c.current]);
    }
}

TEST(ObjectClass, DeletingAPointThatIsNoPlaidPointChangesNothing)
{
    ObjectClass object('P');
    PointClass* plaid = object.AddPlaidPoint(1, 1);
    object.SetCurrentPlaidPoint(plaid);
    PointClass* node = object.AddNode(0, 0, 'L');
    ObjectClass other('P');
    PointClass* foreign = other.AddPlaidPoint(2, 2);
    // Being owned by the same object is not enough: a node of the outline is refused just like a
    // plaid point of another object or null. False means that nothing was deleted, and the mark
    // stays as well.
    EXPECT_FALSE(object.DeletePlaidPoint(node));
    EXPECT_FALSE(object.DeletePlaidPoint(foreign));
    EXPECT_FALSE(object.DeletePlaidPoint(nullptr));
    EXPECT_EQ(object.PlaidPoints().size(), 1u);
    EXPECT_EQ(object.NodeCount(), 1);
    EXPECT_EQ(other.PlaidPoints().size(), 1u);
    EXPECT_EQ(object.CurrentPlaidPoint(), plaid);
}

TEST(ObjectClass, ClearFlagsClearsOnlyTheBitsGiven)
{
    ObjectClass object('P');
    object.MarkAsTemporary();
    EXPECT_EQ(object.Flags(), ObjectClass::TemporaryFlag);
    // The lowest bit is not set in TemporaryFlag, so clearing it must leave the word as it was.
    object.ClearFlags(1);
    EXPECT_EQ(object.Flags(), ObjectClass::TemporaryFlag);
    object.ClearFlags(ObjectClass::TemporaryFlag);
    EXPECT_EQ(object.Flags(), 0);
}

TEST(ObjectClass, AngleStaysInOneTurn)
{
    ObjectClass object('T');
    // A quarter turn backwards becomes -pi/2 + 2 pi = 1.5 pi, and 5 pi below loses two full turns
    // and becomes pi. Doubles near 4.7 are about 8.9e-16 apart, so the tolerance leaves room for a
    // single rounding step.
    object.SetAngle(-lw::pi / 2);
    EXPECT_NEAR(object.Angle(), 1.5 * lw::pi, 1e-15);
    object.SetAngle(5 * lw::pi);
    EXPECT_NEAR(object.Angle(), lw::pi, 1e-15);
}

// A source object with every attribute away from its default, nodes with arrows and plaid points.
std::unique_ptr<ObjectClass> RichObject()
{
    lw::ObjectAttributes attributes;
    attributes.color = lw::ColorFromName("BLUE");
    attributes.pattern = lw::PatternType(7);
    attributes.layer = 4;
    attributes.lineStyle = 3;
    attributes.lineWidth = 5;
    attributes.pictureName = "tweed";
    attributes.font.name = "Script";
    auto source = std::make_unique<ObjectClass>('T', attributes);
    source->SetName("label");
    source->SetText("FRONT");
    source->SetAngle(0.5);
    source->SetHeight(2);
    source->SetWidth(3);
    source->SetSymbolName("S");
    source->SetBundle(4);
    // Group and selection word are set to nonzero values so that a copy which took them over by
    // mistake would differ from a new object.
    source->SetGroup(2);
    source->SetSelectFlags(1);
    source->AddNode(1, 2, 'L')->SetArrow(0.1, 0.2, "arrow");
    source->AddNode(3, 4, 'O');
    source->AddPlaidPoint(5, 6);
    source->AddPlaidPoint(7, 8);
    // The second point is marked, not the first, because the first is current even without a mark
    // and would not show whether the mark was copied.
    source->SetCurrentPlaidPoint(source->PlaidPoints()[1].get());
    return source;
}

TEST(ObjectClass, CopyAttributesLeavesNodesGroupAndPicture)
{
    const auto source = RichObject();
    ObjectClass copy('P');
    // The copy gets a node of its own to show that CopyAttributes leaves the list alone: it must
    // stay "L" and not become the source's "LO". The kind, by contrast, is taken over and changes
    // from 'P' to 'T'.
    copy.AddNode(9, 9, 'L');
    copy.CopyAttributes(*source);
    EXPECT_EQ(copy.Kind(), 'T');
    EXPECT_EQ(lw::ColorName(copy.Color(), "?"), "BLUE");
    EXPECT_EQ(copy.Pattern().Name(), "HATCH");
    EXPECT_EQ(copy.Layer(), 4);
    EXPECT_EQ(copy.GetLineStyle(), 3);
    EXPECT_EQ(copy.LineWidth(), 5);
    EXPECT_EQ(copy.GetName(), "label");
    EXPECT_EQ(copy.Text(), "FRONT");
    EXPECT_EQ(copy.Font().name, "Script");
    EXPECT_EQ(copy.Angle(), 0.5);
    EXPECT_EQ(copy.Height(), 2);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.SymbolName(), "S");
    EXPECT_EQ(copy.Bundle(), 4);
    // Not copied: group, selection word, picture, nodes, plaid points.
    EXPECT_EQ(copy.Group(), 0);
    EXPECT_EQ(copy.SelectFlags(), 0);
    EXPECT_EQ(copy.Picture().pictureName, "");
    EXPECT_EQ(Kinds(copy), "L");
    EXPECT_TRUE(copy.PlaidPoints().empty());
}

TEST(ObjectClass, CopyFromReplacesNodesAndAppendsPlaidPoints)
{
    const auto source = RichObject();
    ObjectClass copy('P');
    copy.AddNode(9, 9, 'X');
    // Nodes are replaced but plaid points are appended, so this one stays at index 0 with its
    // address unchanged, and the source's two points follow at 1 and 2.
    PointClass* ownPlaid = copy.AddPlaidPoint(0, 0);
    copy.CopyFrom(*source);
    EXPECT_EQ(Kinds(copy), "LO");
    EXPECT_EQ(copy.Head()->Position(), (lw::PlanePoint{1, 2}));
    EXPECT_EQ(copy.Tail()->Position(), (lw::PlanePoint{3, 4}));
    ASSERT_NE(copy.Head()->Arrow(), nullptr);
    // The arrow is duplicated along with its node. If both nodes held the same one, changing or
    // destroying either object would affect the other.
    EXPECT_NE(copy.Head()->Arrow(), source->Head()->Arrow());
    EXPECT_EQ(copy.Head()->Arrow()->GetName(), "arrow");
    // Copied nodes must count as members of the new object, since the neighbour lookups give null
    // for a node they do not hold.
    EXPECT_TRUE(copy.HoldsNode(copy.Tail()));
    EXPECT_EQ(copy.NextNode(copy.Tail()), copy.Head());
    ASSERT_EQ(copy.PlaidPoints().size(), 3u);
    EXPECT_EQ(copy.PlaidPoints()[0].get(), ownPlaid);
    EXPECT_EQ(copy.PlaidPoints()[2]->Position(), (lw::PlanePoint{7, 8}));
    // The mark is carried over to the matching copy: index 1 in the source, shifted by the one
    // point already there, gives index 2.
    EXPECT_EQ(copy.CurrentPlaidPoint(), copy.PlaidPoints()[2].get());
    EXPECT_EQ(copy.SymbolName(), "S");
    EXPECT_EQ(copy.Group(), 0);
    // The source is unchanged; a copy from itself changes nothing.
    EXPECT_EQ(Kinds(*source), "LO");
    // Copying an object to itself needs its own treatment: clearing the nodes first would destroy
    // the ones to be copied, and appending the plaid points would leave four instead of two.
    source->CopyFrom(*source);
    EXPECT_EQ(Kinds(*source), "LO");
    EXPECT_EQ(source->PlaidPoints().size(), 2u);
}

TEST(ObjectClass, MarkAsTemporary)
{
    const auto object = RichObject();
    // The source has line style 3, width 5, layer 4 and colour BLUE, so the values below show that
    // marking resets them. Content such as the text is kept.
    object->MarkAsTemporary();
    EXPECT_EQ(object->Flags(), ObjectClass::TemporaryFlag);
    EXPECT_EQ(object->GetLineStyle(), 0);
    EXPECT_EQ(object->LineWidth(), 1);
    EXPECT_EQ(object->Layer(), -1);
    EXPECT_EQ(lw::ColorName(object->Color(), "?"), "CYAN");
    EXPECT_EQ(object->Text(), "FRONT");
}

TEST(ObjectClass, SetFontGivesTheNewChoice)
{
    ObjectClass text('T');
    EXPECT_EQ(text.Font().name, "Cutwright");
    // SetFont both stores the choice in the object and returns it, so the two are checked
    // separately.
    const lw::FontTypeClass font = text.SetFont("Arial");
    EXPECT_EQ(font.name, "Arial");
    EXPECT_EQ(text.Font().name, "Arial");
    EXPECT_FALSE(text.Font().outline);  // no outline-font service lists it
}

}  // namespace

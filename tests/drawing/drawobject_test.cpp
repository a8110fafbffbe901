// The drawing object's node list in drawing order, its wrapping walk, plaid points and attribute defaults.
#include "drawing/drawobject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lw::ObjectClass;
using lw::PointClass;

// The node kinds of the list in order, as text.
std::string Kinds(const ObjectClass& object)
{
    std::string kinds;
    for (const PointClass* n = object.Head(); n != nullptr; n = n->Next())
        kinds += static_cast<char>(n->Kind());
    return kinds;
}

TEST(ObjectClass, NewObjectValues)
{
    lw::ObjectAttributes attributes;
    attributes.layer = 3;
    attributes.lineStyle = 2;
    attributes.pictureName = "denim";
    const ObjectClass object(lw::ObjectKind::Text, attributes);
    EXPECT_EQ(object.Kind(), 'T');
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
    PointClass* b = object.AddNode(1, 0, 'C', a);
    PointClass* d = object.AddNode(3, 0, 'O', c);
    EXPECT_EQ(Kinds(object), "LCXO");
    EXPECT_EQ(object.Head(), a);
    EXPECT_EQ(object.Tail(), d);
    EXPECT_EQ(object.NodeCount(), 4);
    EXPECT_EQ(object.NextNode(a), b);
    EXPECT_EQ(object.NextNode(d), a);  // the walk wraps
    EXPECT_EQ(object.PrevNode(a), d);
    EXPECT_EQ(object.PrevNode(c), b);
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
    EXPECT_EQ(object.NextNode(foreign), nullptr);
    EXPECT_EQ(object.PrevNode(foreign), nullptr);
    EXPECT_EQ(object.NextPoint(foreign), nullptr);
    EXPECT_EQ(object.NextNode(nullptr), nullptr);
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

    std::unique_ptr<PointClass> tail = object.UnlinkNode(d);
    ASSERT_EQ(tail.get(), d);
    EXPECT_EQ(object.Tail(), c);
    EXPECT_EQ(object.NextNode(c), a);
    EXPECT_EQ(object.NextNode(d), nullptr);
    EXPECT_EQ(Kinds(object), "LXC");

    object.LinkNodeBefore(std::move(tail), a);  // before the head: at the front
    EXPECT_EQ(Kinds(object), "OLXC");
    EXPECT_EQ(object.Head(), d);
    EXPECT_EQ(object.Tail(), c);

    object.LinkNodeBefore(object.UnlinkNode(a), c);
    EXPECT_EQ(Kinds(object), "OXLC");
    object.LinkNodeBefore(object.UnlinkNode(b), nullptr);  // no such node: at the tail
    EXPECT_EQ(Kinds(object), "OLCX");
    EXPECT_EQ(object.Tail(), b);

    object.DeleteNode(d);
    object.DeleteNode(a);
    object.DeleteNode(b);
    EXPECT_EQ(Kinds(object), "C");
    EXPECT_EQ(object.Head(), c);
    EXPECT_EQ(object.Tail(), c);
    object.DeleteNode(c);
    EXPECT_EQ(object.Head(), nullptr);
    EXPECT_EQ(object.Tail(), nullptr);

    auto loose = std::make_unique<PointClass>();
    PointClass* only = loose.get();
    object.LinkNodeBefore(std::move(loose), nullptr);
    EXPECT_EQ(object.Head(), only);
    EXPECT_EQ(object.Tail(), only);
}

TEST(ObjectClass, LongListsAreDestroyedWithoutRecursion)
{
    auto object = std::make_unique<ObjectClass>('P');
    for (int i = 0; i < 200000; ++i) object->AddNode(i, 0, 'L');
    EXPECT_EQ(object->NodeCount(), 200000);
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
    EXPECT_EQ(object.CurrentPlaidPoint(), first);
    object.SetCurrentPlaidPoint(second);
    EXPECT_EQ(object.CurrentPlaidPoint(), second);
    // Plaid points are not nodes of the outline.
    EXPECT_EQ(object.NextNode(second), nullptr);
    PointClass* node = object.AddNode(0, 0, 'L');
    object.SetCurrentPlaidPoint(node);
    EXPECT_EQ(object.CurrentPlaidPoint(), first);
}

TEST(ObjectClass, AngleStaysInOneTurn)
{
    ObjectClass object('T');
    object.SetAngle(-lw::pi / 2);
    EXPECT_NEAR(object.Angle(), 1.5 * lw::pi, 1e-15);
    object.SetAngle(5 * lw::pi);
    EXPECT_NEAR(object.Angle(), lw::pi, 1e-15);
}

}  // namespace

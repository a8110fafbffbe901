// Style tree editing and inheritance: sub-styles, inherited points and objects, carrying a changed point
// down, moving points, the span queries and renames, and deleting objects.
#include "model/iterators.h"
#include "model/styles.h"

#include "modelfixture.h"

#include <gtest/gtest.h>

#include <string>

namespace lwtest {
namespace {

using lw::ObjectType;
using lw::StyleTree;

// The tests build small style trees below baseStyle(), edit them through StyleTree's calls and
// read back the point names, object names and code. What they pin down is how far each edit
// reaches: one style, a style with everything below it, or its siblings as well. NewPoint makes a
// loose record, which joins a style only when it is appended, inserted or carried down. A
// sub-style copies its parent's points and objects when it is made, so the order in which a test
// fills the parent and adds sub-styles decides what the children start with.
class StyleEditTest : public ModelTest {
protected:
    // A point of the kind, named without registering the name.
    static lw::pMacPointType NewPoint(const std::string& name, const std::string& code = "")
    {
        lw::pMacPointType point = lw::MakePoint("Dart");
        point->Name = name;
        point->CodeData = code;
        return point;
    }
};

TEST_F(StyleEditTest, ASubStyleInheritsCopiesOfThePointsAndObjects)
{
    StyleTree& parent = baseStyle();
    parent.AppendPoint(NewPoint("A"));
    parent.AppendPoint(NewPoint("B"));
    AddObject(parent, "O1", {"A", "B"});
    AddObject(parent, "O2");
    // The parent must be filled first, because the sub-style takes its copies here. They are
    // separate records marked UseParent, while Start belongs to the child itself and is not
    // marked.
    StyleTree* child = parent.AddSubStyle("Child");
    EXPECT_EQ(parent.FirstChild, child);
    EXPECT_EQ(PointNames(*child), "Start A B");
    EXPECT_EQ(ObjectNames(*child), "O1 O2");
    EXPECT_NE(child->FindPoint("A"), parent.FindPoint("A"));
    EXPECT_TRUE(child->FindPoint("A")->UseParent);
    EXPECT_TRUE(child->FindPoint("B")->UseParent);
    EXPECT_FALSE(child->FindPoint("Start")->UseParent);
    EXPECT_TRUE(child->FindObject("O1")->UseParent);
    EXPECT_EQ(child->FindObject("O1")->ConnectionCount(), 2);
    EXPECT_NE(child->FindObject("O1"), parent.FindObject("O1"));
}

TEST_F(StyleEditTest, PointListsRegisterAndInsertByIdentity)
{
    StyleTree& style = baseStyle();
    lw::pMacPointType a = NewPoint("A");
    style.AppendPoint(a);
    lw::pMacPointType c = NewPoint("C");
    style.AppendPoint(c);
    style.InsertPointAfter(NewPoint("B"), a);
    // The place is matched by record and not by name: this loose A is not in the list, so D goes
    // to the end, just as E does with a null reference.
    style.InsertPointAfter(NewPoint("D"), NewPoint("A"));  // another record of that name: at the end
    style.InsertPointAfter(NewPoint("E"), nullptr);
    EXPECT_EQ(PointNames(style), "Start A B C D E");
    EXPECT_EQ(project().PointNameIndex("A"), 1);
    // Indices follow the order of registration, A, C, B, D, E, so B's later insertion in the
    // middle of the list does not renumber C.
    EXPECT_EQ(project().PointNameIndex("E"), 5);
    style.RemovePoint(c);
    EXPECT_EQ(PointNames(style), "Start A B D E");
    EXPECT_EQ(project().PointNameIndex("C"), 0);
    EXPECT_EQ(project().PointArraySize(), 5);
}

// A name another style still uses keeps its index; it goes with the last point of that name.
TEST_F(StyleEditTest, RemovingAPointKeepsANameOtherStylesUse)
{
    StyleTree& parent = baseStyle();
    parent.AppendPoint(NewPoint("A"));
    parent.AppendPoint(NewPoint("B"));
    StyleTree* child = parent.AddSubStyle("Child");
    // Only the child's copy goes. The parent still holds an A, so the name keeps index 1.
    child->RemovePoint(child->FindPoint("A"));
    EXPECT_EQ(project().PointNameIndex("A"), 1);
    EXPECT_EQ(project().PointNameIndex("B"), 2);
    parent.RemovePoint(*std::next(parent.Data.Points.begin()));  // the list's own entry
    // Start is the front entry, so the one after it was A, the last point of that name. Its name
    // is dropped and B moves from index 2 to 1.
    EXPECT_EQ(project().PointNameIndex("A"), 0);
    EXPECT_EQ(project().PointNameIndex("B"), 1);
}

TEST_F(StyleEditTest, InheritedPointsFollowTheirReference)
{
    StyleTree& parent = baseStyle();
    parent.AppendPoint(NewPoint("A"));
    parent.AppendPoint(NewPoint("B"));
    StyleTree* child = parent.AddSubStyle("Child");
    StyleTree* grandchild = child->AddSubStyle("Grandchild");
    lw::pMacPointType x = NewPoint("X");
    parent.InsertPointAfter(x, parent.FindPoint("A"));
    // The reference is the parent's A, yet the child and grandchild hold copies of their own, so X
    // has to be placed after each style's own A. The parent, which already has X, must not end up
    // with two.
    parent.AddPointToSubtree(*x, parent.FindPoint("A").get(), false);
    EXPECT_EQ(PointNames(parent), "Start A X B");
    EXPECT_EQ(PointNames(*child), "Start A X B");
    EXPECT_EQ(PointNames(*grandchild), "Start A X B");

    // No point of the child matches the reference, so Y goes to the end. It is marked as inherited
    // although the parent has no Y.
    child->AddInheritedPoint(*NewPoint("Y"), NewPoint("Missing").get());
    EXPECT_EQ(PointNames(*child), "Start A X B Y");
    EXPECT_TRUE(child->FindPoint("Y")->UseParent);
}

TEST_F(StyleEditTest, AddingToTheWholeSpanIncludesTheNodeAndItsSiblings)
{
    StyleTree& root = baseStyle();
    StyleTree* a = root.AddSubStyle("A");
    StyleTree* b = root.AddSubStyle("B");
    StyleTree* a1 = a->AddSubStyle("A1");
    // With true the point reaches A, its child A1 and its sibling B, but not the root above them.
    a->AddPointToSubtree(*NewPoint("P"), nullptr, true);
    EXPECT_EQ(PointNames(*a), "Start P");
    EXPECT_EQ(PointNames(*a1), "Start P");
    EXPECT_EQ(PointNames(*b), "Start P");
    EXPECT_EQ(PointNames(root), "Start");

    ObjectType* object = &AddObject(root, "O");
    // With false the object goes to A and the styles below it, and B is left out.
    a->AddObjectToSubtree(*object, nullptr, false);
    EXPECT_EQ(ObjectNames(*a), "O");
    EXPECT_EQ(ObjectNames(*a1), "O");
    EXPECT_EQ(ObjectNames(*b), "");
    a->AddObjectToSubtree(*object, nullptr, true);
    EXPECT_EQ(ObjectNames(*b), "O");
    // A1 was reached by both calls and now has two objects named O: adding an object does not
    // check for one of the same name.
    EXPECT_EQ(ObjectNames(*a1), "O O");
}

TEST_F(StyleEditTest, AddedObjectsArePlacedByTheirAfterObject)
{
    StyleTree& style = baseStyle();
    ObjectType* first = &AddObject(style, "First");
    AddObject(style, "Last");
    ObjectType source;
    source.Name = "Front";
    // A null reference puts an object at the front, whereas InsertPointAfter puts a point at the
    // end.
    EXPECT_EQ(style.AddObject(source, nullptr)->Name, "Front");
    EXPECT_EQ(ObjectNames(style), "Front First Last");
    source.Name = "Mid";
    // The style holds copies, so source can be renamed and used again without changing the Front
    // added before.
    style.AddObject(source, first);
    EXPECT_EQ(ObjectNames(style), "Front First Mid Last");
    ObjectType elsewhere;
    source.Name = "End";
    // An object outside this style is no usable reference, so End goes last.
    EXPECT_TRUE(style.AddObject(source, &elsewhere)->UseParent);
    EXPECT_EQ(ObjectNames(style), "Front First Mid Last End");
}

// Parent P with children C1 (its own A, not inherited) and C2 (inherited A); each has a child that
// inherits A. Carrying P's change down updates C2 and its child; C1 shields its child.
TEST_F(StyleEditTest, UpdatingAnInheritedPointStopsAtStylesThatOverrideIt)
{
    StyleTree& parent = baseStyle();
    parent.AppendPoint(NewPoint("A", "1"));
    StyleTree* c1 = parent.AddSubStyle("C1");
    StyleTree* g1 = c1->AddSubStyle("G1");
    StyleTree* c2 = parent.AddSubStyle("C2");
    StyleTree* g2 = c2->AddSubStyle("G2");
    // G1 was made while C1 existed, so it has its own copy of A. Clearing the mark on C1 alone is
    // enough to keep the parent's change from both.
    c1->FindPoint("A")->UseParent = false;

    lw::pMacPointType own = parent.FindPoint("A");
    own->CodeData = "5";
    parent.UpdateInheritedPoint(*own, false);
    EXPECT_EQ(c1->FindPoint("A")->CodeData, "1");
    EXPECT_EQ(g1->FindPoint("A")->CodeData, "1");
    EXPECT_EQ(c2->FindPoint("A")->CodeData, "5");
    EXPECT_EQ(g2->FindPoint("A")->CodeData, "5");
    EXPECT_TRUE(g2->FindPoint("A")->UseParent);
    EXPECT_FALSE(c1->FindPoint("A")->UseParent);

    lw::pMacPointType edited = NewPoint("A", "7");  // an edited copy passed in on the parent
    // The style's point is found by name, since edited is not in any list. The code is written
    // into the existing record, so own sees 7, and the parent's point is updated although it is
    // not marked UseParent; the mark matters only further down.
    parent.UpdateInheritedPoint(*edited, false);
    EXPECT_EQ(own->CodeData, "7");
    EXPECT_FALSE(own->UseParent);
    EXPECT_EQ(g2->FindPoint("A")->CodeData, "7");
}

TEST_F(StyleEditTest, UpdatingAPointTheStyleLacksChangesNothing)
{
    StyleTree& parent = baseStyle();
    StyleTree* child = parent.AddSubStyle("Child");
    child->AppendPoint(NewPoint("A", "1"));
    // The parent has only Start, so there is no A to begin from and the child's separately
    // appended A keeps its code.
    parent.UpdateInheritedPoint(*NewPoint("A", "9"), false);
    EXPECT_EQ(child->FindPoint("A")->CodeData, "1");
}

TEST_F(StyleEditTest, MovingAPointAfterAnotherInEveryStyleHoldingBoth)
{
    StyleTree& parent = baseStyle();
    for (const char* name : {"A", "B", "C"}) parent.AppendPoint(NewPoint(name));
    StyleTree* child = parent.AddSubStyle("Child");
    child->RemovePoint(child->FindPoint("A"));
    // The child has lost its A, so its order stays B C while the parent's A B C becomes A C B.
    parent.MovePointAfterInSubtree("C", "A");
    EXPECT_EQ(PointNames(parent), "Start A C B");
    EXPECT_EQ(PointNames(*child), "Start B C");
    // B already follows C in the parent; only the child changes, from B C to C B.
    parent.MovePointAfterInSubtree("B", "C");
    EXPECT_EQ(PointNames(parent), "Start A C B");
    EXPECT_EQ(PointNames(*child), "Start C B");
    parent.MovePointAfterInSubtree("C", "C");  // after itself: nothing moves
    EXPECT_EQ(PointNames(parent), "Start A C B");
    EXPECT_EQ(PointNames(*child), "Start C B");
}

TEST_F(StyleEditTest, QueriesOverTheSpan)
{
    StyleTree& root = baseStyle();
    StyleTree* a = root.AddSubStyle("A");
    StyleTree* b = root.AddSubStyle("B");
    lw::pMacPointType user = NewPoint("User");
    user->CodeData = "x = @Point[Used].X + @Object[Front].Hide;";
    b->AppendPoint(user);
    AddObject(*b, "Front", {"Used"});

    // The search returns the point whose code names the object, not the object's owner.
    EXPECT_EQ(root.FindPointUsingObject("Front"), user);
    EXPECT_EQ(a->FindPointUsingObject("Front"), user);  // B is A's later sibling
    // A has no children, so the match above can only have come through its sibling.
    EXPECT_EQ(a->FirstChild, nullptr);
    EXPECT_TRUE(root.SubtreeHasObject("FRONT"));
    EXPECT_FALSE(root.SubtreeHasObject("Back"));
    EXPECT_TRUE(firstPiece().FindPointUsingObject("Front") != nullptr);

    // Points' code and objects' connections are renamed by separate calls, and a full rename needs
    // both. The @Object reference in the same code is left as it is.
    root.RenamePointInPoints("Used", "Renamed");
    EXPECT_EQ(user->CodeData, "x = @Point[Renamed].X + @Object[Front].Hide;");
    root.RenamePointInObjects("Used", "Renamed");
    EXPECT_TRUE(b->FindObject("Front")->UsesPoint("Renamed"));
}

TEST_F(StyleEditTest, RenamingPointsInNamedObjects)
{
    StyleTree& root = baseStyle();
    StyleTree* a = root.AddSubStyle("A");
    StyleTree* b = root.AddSubStyle("B");
    StyleTree* a1 = a->AddSubStyle("A1");
    // The objects are added after the whole tree exists, so each style has exactly one Front and
    // one Back and none by inheritance.
    for (StyleTree* style : {&root, a, b, a1}) {
        AddObject(*style, "Front", {"P"});
        AddObject(*style, "Back", {"P"});
    }
    auto renamed = [](StyleTree* style, const char* object) {
        return style->FindObject(object)->UsesPoint("Q");
    };
    // False keeps the rename to A and A1, and only Front is touched there.
    a->RenamePointInNamedObjects("P", "Q", "Front", false);
    EXPECT_TRUE(renamed(a, "Front"));
    EXPECT_TRUE(renamed(a1, "Front"));
    EXPECT_FALSE(renamed(a, "Back"));
    EXPECT_FALSE(renamed(b, "Front"));
    EXPECT_FALSE(renamed(&root, "Front"));
    // This call also takes in Back, and true extends it to the sibling B; the root stays out of
    // reach.
    a->RenamePointInNamedObjects("P", "Q", "", true);
    EXPECT_TRUE(renamed(b, "Back"));
    EXPECT_TRUE(renamed(a1, "Back"));
    EXPECT_FALSE(renamed(&root, "Back"));
}

TEST_F(StyleEditTest, RenamingAMeasureInOneStyleOnly)
{
    StyleTree& parent = baseStyle();
    lw::pMacPointType point = NewPoint("A");
    point->CodeData = "@Measure[Old].Value";
    parent.AppendPoint(point);
    AddObject(parent, "O").Variable("Width").Measure = "Old";
    // The child is made before the rename, so its copies still say Old and show whether the rename
    // leaks down.
    StyleTree* child = parent.AddSubStyle("Child");
    lw::RenameMeasureInStyle(parent, "Old", "New");
    EXPECT_EQ(point->CodeData, "@Measure[New].Value");
    EXPECT_EQ(parent.FindObject("O")->Variable("Width").Measure, "New");
    EXPECT_EQ(child->FindPoint("A")->CodeData, "@Measure[Old].Value");
    EXPECT_EQ(child->FindObject("O")->Variable("Width").Measure, "Old");
}

TEST_F(StyleEditTest, DeletingAnObjectThatAPointUsesIsRefused)
{
    StyleTree& style = baseStyle();
    AddObject(style, "Front");
    AddObject(style, "Back");
    lw::pMacPointType user = NewPoint("User");
    user->CodeData = "@Object[Front].Hide";
    lw::PieceType& other = AddPiece("Other");
    // The reader sits in another piece, so the check before a deletion has to look beyond the
    // object's own style and piece.
    other.Root->AppendPoint(user);

    EXPECT_FALSE(style.DeleteObject("Front"));
    ASSERT_EQ(display.CallCount("ShowMessage"), 1);
    EXPECT_EQ(
        display.LastCall("ShowMessage").args,
        (std::vector<std::string>{"Object 'Front' is referenced by Point 'User'", "Can not delete object"}));
    EXPECT_EQ(ObjectNames(style), "Front Back");

    // A missing object counts as success and shows no message, and BACK finds Back because case is
    // ignored.
    EXPECT_TRUE(style.DeleteObject("Missing"));
    EXPECT_TRUE(style.DeleteObject("BACK"));
    EXPECT_EQ(ObjectNames(style), "Front");
    EXPECT_EQ(display.CallCount("ShowMessage"), 1);
}

TEST_F(StyleEditTest, DeletingAnObjectThroughTheSpan)
{
    StyleTree& root = baseStyle();
    AddObject(root, "Front");
    root.AddSubStyle("A");
    root.AddSubStyle("B")->AddSubStyle("B1");
    // The sub-styles each copied Front, so the deletion through the piece has to clear four
    // styles: the root, A, B and B1.
    firstPiece().DeleteObject("front");
    lw::EachStyle styles;
    int seen = 0;
    while (StyleTree* style = styles.Next()) {
        EXPECT_EQ(style->FindObject("Front"), nullptr) << style->Data.Caption;
        ++seen;
    }
    // Without this count the loop would also pass if it visited no style at all.
    EXPECT_EQ(seen, 4);
}

}  // namespace
}  // namespace lwtest

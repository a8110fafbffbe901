// The project iterators and the queries built on them: walk order, removal during a walk, the slots
// of the macro arrays, look-ups by name, groups and the point rename that reaches every style.
#include "model/iterators.h"
#include "model/namescopes.h"

#include "modelfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lwtest {
namespace {

using lw::ObjectType;
using lw::StyleTree;

// The helpers build small style trees and turn a walk into one string, so that a test can compare
// order and content at once.
class IteratorsTest : public ModelTest {
protected:
    // The object goes straight into the style's own list, and existing substyles get no copy of
    // it. A substyle added afterwards does inherit one, so the order of the calls decides what a
    // test sets up.
    static ObjectType* AddObject(StyleTree& style, const std::string& name, const std::string& group = "")
    {
        auto* object = new ObjectType;
        object->Name = name;
        object->Group = group;
        style.Data.Objects.AddAtTail(object);
        return object;
    }

    // The walker is taken by reference and left at its end, which lets a caller walk it twice and
    // see whether it starts again.
    static std::string Walk(lw::EachStyle& styles)
    {
        std::string captions;
        while (StyleTree* style = styles.Next()) captions += style->Data.Caption + " ";
        return captions;
    }

    // Takes a temporary walker, good for one walk. Each name is followed by a blank, so expected
    // texts end with one and an empty walk gives "".
    static std::string Walk(lw::EachObject&& objects)
    {
        std::string names;
        while (ObjectType* object = objects.Next()) names += object->Name + " ";
        return names;
    }

    // Base (root with children A and B, A with A1); Second (root only).
    void MakeTwoPieces()
    {
        // A1 is added last but stands below A, so the order of creation differs from the order in
        // the tree.
        StyleTree* a = baseStyle().AddSubStyle("A");
        baseStyle().AddSubStyle("B");
        a->AddSubStyle("A1");
        AddPiece("Second");
    }
};

TEST_F(IteratorsTest, ANewProject)
{
    lw::EachStyle styles;
    EXPECT_EQ(Walk(styles), "Base ");
    EXPECT_EQ(Walk(styles), "Base ");  // after its null the walk starts again
    lw::EachMeasure measures;
    EXPECT_EQ(measures.Next(), nullptr);
    EXPECT_EQ(measures.Next(), nullptr);
    lw::EachPoint points;
    // A new project is not empty: its first style holds the point Start, which also accounts for
    // the array size of 1 below.
    lw::pMacPointType start = points.Next();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Name, "Start");
    EXPECT_EQ(points.Next(), nullptr);
    // Unlike the style walk, the point walk stays at its end: a restart would give Start again
    // here.
    EXPECT_EQ(points.Next(), nullptr);
    EXPECT_EQ(project().PointArraySize(), 1);
    EXPECT_EQ(project().CountDistinctObjects(), 0);
}

TEST_F(IteratorsTest, StylesInPieceOrderThenPreOrder)
{
    MakeTwoPieces();
    lw::EachStyle styles;
    // A parent comes before its children and a whole branch before the next sibling, so A1 stands
    // before B although B was added first.
    EXPECT_EQ(Walk(styles), "Base A A1 B Second ");
    EXPECT_EQ(lw::StylesOfPiece(&firstPiece())->size(), 4u);
    // A null piece is allowed and gives an empty list.
    EXPECT_EQ(lw::StylesOfPiece(nullptr)->size(), 0u);

    lw::EachPiece pieces;
    EXPECT_EQ(pieces.Next(), &firstPiece());
    EXPECT_EQ(pieces.Next()->GetName(), "Second");
    EXPECT_EQ(pieces.Next(), nullptr);
    // The piece walk stays at its end as well; starting again would give the first piece.
    EXPECT_EQ(pieces.Next(), nullptr);
}

TEST_F(IteratorsTest, PointsOfEveryStyleIncludingStartAndInheritedCopies)
{
    // P1 must be added before Child exists, since the new style takes its points from its parent
    // at that moment.
    AddPoint(baseStyle(), "P1");
    baseStyle().AddSubStyle("Child");
    AddPoint(*AddPiece("Second").Root, "P2");
    lw::EachPoint points;
    std::string names;
    while (lw::pMacPointType point = points.Next()) names += point->Name + " ";
    // Inherited copies count as points of their own: Base gives Start P1, Child gives Start P1
    // again, and Second has its own Start before P2.
    EXPECT_EQ(names, "Start P1 Start P1 Start P2 ");
}

TEST_F(IteratorsTest, MeasurementsPassOverTheSentinel)
{
    AddMeasure("Waist");
    AddMeasure("Hip");
    lw::EachMeasure measures;
    // The list holds one entry more than the measurements added, and the walk must not hand it
    // out.
    EXPECT_EQ(measures.Next()->Name, "Waist");
    EXPECT_EQ(measures.Next()->Name, "Hip");
    EXPECT_EQ(measures.Next(), nullptr);
}

TEST_F(IteratorsTest, ObjectsOfAllStylesOrOfOne)
{
    MakeTwoPieces();
    AddObject(baseStyle(), "R1");
    AddObject(*firstPiece().FindStyle("A1"), "A1a");
    AddObject(*firstPiece().FindStyle("B"), "B1");
    AddObject(*project().FindPiece("Second")->Root, "S1");
    EXPECT_EQ(Walk(lw::EachObject()), "R1 A1a B1 S1 ");
    EXPECT_EQ(Walk(lw::EachObject(firstPiece().FindStyle("B"))), "B1 ");
    // A has no objects of its own; A1a belongs to its child, and a walk over one style does not go
    // down into the substyles.
    EXPECT_EQ(Walk(lw::EachObject(firstPiece().FindStyle("A"))), "");

    ObjectType* object = firstPiece().FindStyle("A1")->Data.Objects.PeekHead();
    lw::EachConnection vertices(*object);
    EXPECT_EQ(vertices.Next(), nullptr);
    object->AddPoint("P");
    object->AddPoint("Q");
    // The first walker had already answered null when the vertices were added, so a new one is
    // made for them.
    lw::EachConnection again(*object);
    EXPECT_EQ(again.Next()->PointName, "P");
    EXPECT_EQ(again.Next()->PointName, "Q");
    EXPECT_EQ(again.Next(), nullptr);
}

TEST_F(IteratorsTest, TheItemJustReturnedMayBeRemoved)
{
    // Each of the three loops below removes the item it has just been given. The walk must
    // therefore not need that item any more to find the next one, and must neither skip nor repeat
    // a neighbour.
    for (const char* name : {"O1", "O2", "O3"}) AddObject(baseStyle(), name);
    lw::EachObject objects;
    std::string seen;
    while (ObjectType* object = objects.Next()) {
        seen += object->Name;
        baseStyle().Data.Objects.Detach(object, true);
    }
    EXPECT_EQ(seen, "O1O2O3");
    EXPECT_EQ(baseStyle().Data.Objects.head(), nullptr);

    for (const char* name : {"P1", "P2"}) AddPoint(baseStyle(), name);
    lw::EachPoint points;
    seen.clear();
    while (lw::pMacPointType point = points.Next()) {
        seen += point->Name;
        baseStyle().Data.Points.Remove(point);
    }
    // Start is removed like the others: the list itself gives it no protection.
    EXPECT_EQ(seen, "StartP1P2");

    AddMeasure("Waist");
    AddMeasure("Hip");
    lw::EachMeasure measures;
    seen.clear();
    while (lw::pMeasureType measure = measures.Next()) {
        seen += measure->Name;
        project().Measurements.Remove(measure);
    }
    EXPECT_EQ(seen, "WaistHip");
    // The entry left over is the sentinel, which the walk passed over and the loop therefore did
    // not remove.
    EXPECT_EQ(project().Measurements.size(), 1u);
}

TEST_F(IteratorsTest, AStyleDeletedDuringTheWalkIsPassedOver)
{
    MakeTwoPieces();
    lw::EachStyle styles;
    std::string seen;
    while (StyleTree* style = styles.Next()) {
        seen += style->Data.Caption + " ";
        // This time the removed styles lie ahead of the walk and not behind it. A step that was
        // worked out before the deletion would lead to A, which is gone; the walk has to go on
        // with B.
        if (style->Data.Caption == "Base") style->DeleteChild(style->FirstChild);  // A with A1
    }
    EXPECT_EQ(seen, "Base B Second ");
}

TEST_F(IteratorsTest, PointNameIndexesCountFromTheOldestName)
{
    for (const char* name : {"A", "B", "C"}) project().AddPointName(name);
    // Start has the index 0, and so has a name that is not known, as Z shows below. An index of 0
    // is therefore no proof that the name exists.
    EXPECT_EQ(lw::PointNameIndex(project(), "Start"), 0);
    EXPECT_EQ(lw::PointNameIndex(project(), "A"), 1);
    EXPECT_EQ(lw::PointNameIndex(project(), "B"), 2);
    EXPECT_EQ(lw::PointNameIndex(project(), "C"), 3);
    EXPECT_EQ(lw::PointNameIndex(project(), "Z"), 0);
    EXPECT_EQ(project().PointArraySize(), 4);
    project().RemovePointName("B");
    // Indexes are positions and not fixed numbers: without B the names are Start, A, C, so C moves
    // from 3 to 2, and B now reads as unknown.
    EXPECT_EQ(lw::PointNameIndex(project(), "C"), 2);
    EXPECT_EQ(lw::PointNameIndex(project(), "B"), 0);
    project().PointNames.Add(new std::string("D"));  // written directly: the index follows all the same
    // The names are now Start, A, C, D, which gives D the index 3.
    EXPECT_EQ(lw::PointNameIndex(project(), "D"), 3);
}

// A point made for the "Add..." commands is nameless until its editor names it: the empty name takes
// no index, so a cancelled editor leaves the macro's point arrays as they were.
TEST_F(IteratorsTest, ANamelessNewPointTakesNoIndex)
{
    project().AddPointName("A");
    lw::pMacPointType fresh = lw::MakePoint("Dart");
    fresh->SetNameRaw("");
    // Start and A make two; the fresh point is not counted while its name is empty.
    EXPECT_EQ(project().PointArraySize(), 2);
    // Rename enters the new name in the project's list, behind Start and A, hence size 3 and index
    // 2.
    fresh->Rename("B");
    EXPECT_EQ(project().PointArraySize(), 3);
    EXPECT_EQ(lw::PointNameIndex(project(), "B"), 2);
}

TEST_F(IteratorsTest, ObjectSlotsOfTheMacroArrays)
{
    // The substyle is made before the objects, so it starts without any and the copy of Front can
    // be added by hand.
    StyleTree* second = baseStyle().AddSubStyle("Second");
    AddObject(baseStyle(), "Front");
    AddObject(baseStyle(), "Back");
    EXPECT_EQ(second->Data.Objects.head(), nullptr);
    second->AddObject(*baseStyle().FindObject("Front"), nullptr);  // an inherited copy
    // Three objects exist, but slots go by name: the two called Front count once, and Back is the
    // second.
    EXPECT_EQ(project().CountDistinctObjects(), 2);
    EXPECT_EQ(project().ObjectIndex("Front"), 0);
    EXPECT_EQ(project().ObjectIndex("Back"), 1);
    // A missing object answers 0, the same as Front, so the slot alone does not tell whether an
    // object exists.
    EXPECT_EQ(project().ObjectIndex("Missing"), 0);

    // Names that differ only in letter case share one slot, below the count.
    AddObject(*second, "BACK");
    // With a slot of its own, BACK would raise the count to 3; it shares slot 1 with Back instead.
    EXPECT_EQ(project().CountDistinctObjects(), 2);
    EXPECT_EQ(project().ObjectIndex("BACK"), 1);
}

TEST_F(IteratorsTest, ObjectSlotsFollowEveryChange)
{
    ObjectType* front = AddObject(baseStyle(), "Front");
    AddObject(baseStyle(), "Back");
    EXPECT_EQ(project().ObjectIndex("Back"), 1);
    front->Name = "Side";  // renamed in place
    // Side takes over slot 0 because the slots follow the order of the objects. Front also reads
    // 0, but as a name that is no longer there.
    EXPECT_EQ(project().ObjectIndex("Side"), 0);
    EXPECT_EQ(project().ObjectIndex("Front"), 0);
    EXPECT_EQ(project().CountDistinctObjects(), 2);
    baseStyle().Data.Objects.Detach(front, true);  // removed
    // Back moves up from 1 to 0 when the object before it goes, so a slot must not be kept across
    // a change.
    EXPECT_EQ(project().ObjectIndex("Back"), 0);
    EXPECT_EQ(project().CountDistinctObjects(), 1);
    AddObject(*AddPiece("Other").Root, "Yoke");  // added in a new piece
    EXPECT_EQ(project().ObjectIndex("Yoke"), 1);
    // Other now comes before Base, so Yoke and Back change places without any change to the
    // objects themselves.
    project().MovePieceAfter("Base", "Other");  // reordered
    EXPECT_EQ(project().ObjectIndex("Yoke"), 0);
    EXPECT_EQ(project().ObjectIndex("Back"), 1);
}

TEST_F(IteratorsTest, SteadyObjectsKeepTheSlotsUntilTheScopeEnds)
{
    ObjectType* front = AddObject(baseStyle(), "Front");
    AddObject(baseStyle(), "Back");
    {
        // While this object lives, the project answers from the slots it holds and does not look
        // for changes; the block exists to end that at a known place.
        lw::LoomwiseDataClass::SteadyObjects steady(project());
        EXPECT_EQ(project().ObjectIndex("Back"), 1);
        front->Name = "Back";  // breaks the promise: the slots stay as built
        EXPECT_EQ(project().CountDistinctObjects(), 2);
    }
    // Both objects are now called Back and share a slot. The count of 1 shows that the slots were
    // built anew after the scope.
    EXPECT_EQ(project().CountDistinctObjects(), 1);
}

// A scope that opens holds the slots of the objects as they are then, not as they were last built.
TEST_F(IteratorsTest, SteadyObjectsStartFromTheObjectsOfTheirOpening)
{
    AddObject(baseStyle(), "Front");
    EXPECT_EQ(project().CountDistinctObjects(), 1);  // slots built
    AddObject(baseStyle(), "Pocket");
    // The slots built above know nothing of Pocket. If the scope simply held those, the count
    // would stay at 1 until it closed.
    lw::LoomwiseDataClass::SteadyObjects steady(project());
    EXPECT_EQ(project().CountDistinctObjects(), 2);
    EXPECT_EQ(project().ObjectIndex("Pocket"), 1);
}

TEST_F(IteratorsTest, StylePositionsPointsAndObjectsByName)
{
    MakeTwoPieces();
    lw::PieceType& third = AddPiece("Third");
    third.Root->AddSubStyle("A1");
    // The start values are no valid positions, so the first look-up must have written both.
    int piece = -1;
    int style = -1;
    project().FindStylePosition("A1", piece, style);
    // A1 exists in the first and the third piece; the first in walk order wins. Counting Base as 0
    // and A as 1, it is style 2.
    EXPECT_EQ(piece, 0);
    EXPECT_EQ(style, 2);
    // A caption that is not found leaves both numbers as they were, here those of A1. A caller has
    // to set them beforehand to notice a miss.
    project().FindStylePosition("Missing", piece, style);
    EXPECT_EQ(piece, 0);
    EXPECT_EQ(style, 2);
    project().FindStylePosition("Third", piece, style);
    // A piece's root carries the piece's name as caption and counts as style 0.
    EXPECT_EQ(piece, 2);
    EXPECT_EQ(style, 0);

    lw::pMacPointType inB = AddPoint(*firstPiece().FindStyle("B"), "P");
    AddPoint(*third.Root, "P");
    // Two points are called P; the one in the earlier piece is returned, although it lies in a
    // substyle and the other in a root.
    EXPECT_EQ(project().FindPoint("P"), inB);
    EXPECT_EQ(project().FindPoint("Q"), nullptr);
    EXPECT_TRUE(project().PointExists("P"));
    // PointExists compares exactly, while NameTakenIgnoringCase does not. The "pp" below shows
    // that the latter still compares whole names.
    EXPECT_FALSE(project().PointExists("p"));
    EXPECT_TRUE(lw::NameTakenIgnoringCase(project(), "p"));
    EXPECT_FALSE(lw::NameTakenIgnoringCase(project(), "pp"));

    AddObject(*third.Root->FirstChild, "Cuff");
    // Object look-ups ignore letter case, unlike PointExists, and reach into substyles: Cuff
    // belongs to a child of the third root.
    EXPECT_TRUE(project().ObjectExists("CUFF"));
    EXPECT_FALSE(project().ObjectExists("Collar"));
    EXPECT_EQ(project().FindPieceOfObject("cuff"), &third);
    EXPECT_EQ(project().FindPieceOfObject("Collar"), nullptr);
}

TEST_F(IteratorsTest, APointNameIsAcceptableWhenNoPointHasItInAnyLetterCase)
{
    lw::pMacPointType neck = AddPoint(baseStyle(), "Neck");
    AddPoint(*AddPiece("Second").Root, "Waist");
    struct Case {
        std::string name;
        bool acceptable;
    } cases[] = {{"Hem", true},
                 {"WAIST", false},
                 {"neck", false},
                 {"", false},
                 {"  ", false},
                 {std::string(80, 'a'), true},
                 {std::string(81, 'a'), false}};
    for (const Case& c : cases) EXPECT_EQ(neck->IsNameAcceptable(c.name), c.acceptable) << c.name;
}

TEST_F(IteratorsTest, OneStylePerPiece)
{
    lw::PieceType& second = AddPiece("Second");
    StyleTree* chosen = second.Root->AddSubStyle("Chosen");
    StyleTree* other = second.Root->AddSubStyle("Other");
    // Styles are counted within the piece from its root, so 1 is Chosen and Other would be 2.
    second.SetSelectedStyle(1);
    lw::PieceType& third = AddPiece("Third");
    // The style asked for stands in for its own piece, even though Chosen is selected there; Base
    // and Third give their roots.
    EXPECT_EQ(project().StylePerPiece(other), (std::vector<StyleTree*>{&baseStyle(), other, third.Root}));
    // With a style of another piece, Second falls back to its selected style, Chosen.
    EXPECT_EQ(project().StylePerPiece(&baseStyle()),
              (std::vector<StyleTree*>{&baseStyle(), chosen, third.Root}));
    StyleTree* shared = third.Root->AddSubStyle("Other");  // a piece holding the same caption
    // The match goes by caption: Second also holds a style called Other, and its place is filled
    // with the very style that was passed.
    EXPECT_EQ(project().StylePerPiece(shared), (std::vector<StyleTree*>{&baseStyle(), shared, shared}));
}

TEST_F(IteratorsTest, Groups)
{
    ObjectType* a = AddObject(baseStyle(), "A", "Sleeves");
    // The blanks are part of the stored text but not of the comparison, so A and B belong to the
    // same group.
    ObjectType* b = AddObject(baseStyle(), "B", " Sleeves ");
    ObjectType* c = AddObject(baseStyle(), "C");
    // A known group is answered in the spelling in use, whatever the letter case asked for; an
    // unknown one comes back in capitals.
    EXPECT_EQ(project().CanonicalGroupName("SLEEVES"), "Sleeves");
    EXPECT_EQ(project().CanonicalGroupName("cuffs"), "CUFFS");

    // A is already in a group, so this renames the group for all its members: B follows, while C
    // has none and is left out.
    project().SetObjectGroup(*a, "Arms");
    EXPECT_EQ(a->Group, "Arms");
    EXPECT_EQ(b->Group, "Arms");
    // C had no group, so it joins Arms alone, and the blanks around the name are dropped.
    project().SetObjectGroup(*c, " Arms ");
    EXPECT_EQ(c->Group, "Arms");
    // "(None)" is not a group name but takes this one object out of its group, which is why B
    // keeps Arms.
    project().SetObjectGroup(*a, "(None)");
    EXPECT_EQ(a->Group, "");
    EXPECT_EQ(b->Group, "Arms");
}

TEST_F(IteratorsTest, RenamingAPointEverywhere)
{
    AddPoint(baseStyle(), "Neck");
    lw::pMacPointType user = AddPoint(baseStyle(), "User");
    user->CodeData = "@Point[Neck].X";
    ObjectType* outline = AddObject(baseStyle(), "Outline");
    outline->AddPoint("Neck");
    // The child is added after the points and the outline, so it inherits copies, and the rename
    // has to reach those too.
    StyleTree* child = baseStyle().AddSubStyle("Child");
    // This point lies in another piece and mentions Neck only in its code text, which the rename
    // must rewrite as well.
    lw::pMacPointType later = AddPoint(*AddPiece("Second").Root, "Later");
    later->CodeData = "@Point[Neck].Y";

    project().RenamePointEverywhere("Neck", "Collar");
    EXPECT_TRUE(baseStyle().FindPoint("Collar") != nullptr);
    EXPECT_TRUE(child->FindPoint("Collar") != nullptr);
    EXPECT_EQ(user->CodeData, "@Point[Collar].X");
    EXPECT_EQ(later->CodeData, "@Point[Collar].Y");
    EXPECT_TRUE(outline->UsesPoint("Collar"));
    EXPECT_TRUE(child->FindObject("Outline")->UsesPoint("Collar"));
}

TEST_F(IteratorsTest, VerticesOfEveryObject)
{
    ObjectType* object = AddObject(baseStyle(), "Twice");
    for (const char* name : {"A", "B", "A"})
        object->Connections.AddAtTail(new lw::ConnectionType(nullptr, nullptr, name));
    object->ConnectionAt(1)->Kind = lw::kArcStartVertex;
    object->ConnectionAt(2)->Kind = lw::kArcCornerVertex;
    project().RebuildConnectionHandlers();
    // An arc's start and the corner after it are handled together, which is why both must give the
    // same handler.
    EXPECT_EQ(object->ConnectionAt(1)->SharedHandler(), object->ConnectionAt(2)->SharedHandler());
    project().CheckDuplicateConnections();
    // A occurs twice among the vertices, and that is reported with a single message.
    EXPECT_EQ(display.CallCount("ShowMessage"), 1);
}

TEST_F(IteratorsTest, RenamingAnObjectEverywhere)
{
    AddObject(baseStyle(), "Front");
    StyleTree* child = baseStyle().AddSubStyle("Child");
    lw::pMacPointType user = AddPoint(*child, "User");
    user->CodeData = "@Object[Front].Hide";
    // SetName carries the new name to inherited copies and into code texts. Writing Name directly,
    // as the slot tests do, would change this one object alone.
    baseStyle().FindObject("Front")->SetName("Panel");
    EXPECT_EQ(baseStyle().Data.Objects.PeekHead()->Name, "Panel");
    EXPECT_EQ(child->Data.Objects.PeekHead()->Name, "Panel");
    EXPECT_EQ(user->CodeData, "@Object[Panel].Hide");
}

}  // namespace
}  // namespace lwtest

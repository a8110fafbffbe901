// The current piece and style, piece order and dependencies, point order, copying a changed object
// into the styles below, and the point-name table.
#include "model/selection.h"

#include "model/iterators.h"
#include "modelfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lwtest {
namespace {

using lw::StyleTree;

// The fixture works on the project that ModelTest sets up, with its one piece "Base", and picks
// the current piece and style by writing two variables of namespace lw directly. Tests either
// build on "Base" or swap it for A, B and C. The helpers turn lists and piece order into one
// string, so that a whole order is checked by a single comparison.
class SelectionTest : public ModelTest {
protected:
    SelectionTest()
    {
        // Both variables outlive a test, so without this reset a test would start from the
        // selection that an earlier one left behind.
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName.clear();
    }

    // Pieces A, B and C in place of "Base".
    void MakeABC()
    {
        // "Base" goes first, so that A, B and C get the indexes 0, 1 and 2 that the tests count
        // on.
        project().Pieces.Detach(&firstPiece(), true);
        for (const char* name : {"A", "B", "C"}) AddPiece(name);
    }

    // Joins the texts in list order with one space between them; the list holds pointers to
    // strings, hence the dereference. An empty list gives an empty string.
    static std::string Texts(const lw::StringList& list)
    {
        std::string texts;
        for (const std::string* text : list) texts += (texts.empty() ? "" : " ") + *text;
        return texts;
    }

    // Runs the names together without a separator, so an order such as "BCA" is only readable with
    // one-letter piece names.
    std::string PieceOrder()
    {
        std::string order;
        lw::EachPiece pieces;
        while (lw::PieceType* piece = pieces.Next()) order += piece->GetName();
        return order;
    }
};

TEST_F(SelectionTest, TheCurrentPieceFallsBackToTheLast)
{
    MakeABC();
    struct Case {
        int index;
        // With three pieces, 7 lies past the end and -1 before the start; both give the last piece
        // C, not the first.
        const char* piece;
    } cases[] = {{0, "A"}, {1, "B"}, {2, "C"}, {7, "C"}, {-1, "C"}};
    for (const Case& c : cases) {
        lw::CurrentPieceIndex = c.index;
        EXPECT_EQ(project().CurrentPiece()->GetName(), c.piece) << c.index;
    }
    // The index is still -1 from the last case, which shows that the first piece does not depend
    // on the selection.
    EXPECT_EQ(project().FirstPiece()->GetName(), "A");
}

TEST_F(SelectionTest, TheCurrentStyleIsLookedUpInTheCurrentPiece)
{
    StyleTree* child = baseStyle().AddSubStyle("Child");
    // "Elsewhere" exists only in the second piece while the index stays at 0, so looking it up
    // below must fail instead of searching the other pieces.
    AddPiece("Other").Root->AddSubStyle("Elsewhere");
    lw::CurrentStyleName = "Child";
    EXPECT_EQ(project().CurrentStyle(), child);
    EXPECT_EQ(project().CurrentPoints(), &child->Data.Points);
    EXPECT_EQ(project().CurrentObjects(), &child->Data.Objects);
    lw::CurrentStyleName = "Elsewhere";
    EXPECT_EQ(project().CurrentStyle(), nullptr);
    // Without a current style, both list getters give null rather than the address of an empty
    // list, so callers have to test the pointer.
    EXPECT_EQ(project().CurrentPoints(), nullptr);
    EXPECT_EQ(project().CurrentObjects(), nullptr);

    project().Pieces.Detach(&firstPiece(), true);
    // After the first removal "Other" has become the first piece; removing it too leaves a project
    // without pieces, where each lookup must give null.
    project().Pieces.Detach(project().FirstPiece(), true);
    EXPECT_EQ(project().CurrentPiece(), nullptr);
    EXPECT_EQ(project().CurrentStyle(), nullptr);
    EXPECT_EQ(project().FirstPiece(), nullptr);
}

TEST_F(SelectionTest, PieceNamesOfLeafStylesOnly)
{
    // "Inner" occurs twice: here with a child, and in "Other" as a leaf. The lookup passes over
    // the first and answers "Other". "Base" has children and so belongs to no piece in this sense.
    StyleTree* inner = baseStyle().AddSubStyle("Inner");
    inner->AddSubStyle("Leaf");
    AddPiece("Other").Root->AddSubStyle("Inner");
    EXPECT_EQ(project().PieceNameOfStyle("Leaf"), "Base");
    EXPECT_EQ(project().PieceNameOfStyle("Inner"), "Other");
    EXPECT_EQ(project().PieceNameOfStyle("Base"), "");
    EXPECT_EQ(project().PieceNameOfStyle("Missing"), "");
    EXPECT_EQ(project().FindPiece("Other")->GetName(), "Other");
    // Piece names are matched with regard to case, unlike the object names in the propagation test
    // further down.
    EXPECT_EQ(project().FindPiece("other"), nullptr);
}

TEST_F(SelectionTest, MovingAPieceAfterAnother)
{
    struct Case {
        const char* piece;
        const char* reference;
        // The expected order is that after the move: taking A out of ABC leaves BC, and putting it
        // after C gives BCA. Unknown names on either side leave ABC as it was.
        const char* order;
    } cases[] = {{"A", "C", "BCA"}, {"C", "A", "ACB"},
                 {"B", "A", "ABC"}, {"A", "A", "ABC"},  // dropped on itself: nothing moves, nothing is lost
                 {"A", "Z", "ABC"}, {"Z", "A", "ABC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.piece) + " after " + c.reference);
        // A move changes the order for good, so each case needs a new project, which also brings
        // back the "Base" that MakeABC removes.
        lw::NewProject();
        MakeABC();
        project().MovePieceAfter(c.piece, c.reference);
        EXPECT_EQ(PieceOrder(), c.order);
    }
}

TEST_F(SelectionTest, APieceDependsOnPointsOfTheOtherPiecesRootStyle)
{
    MakeABC();
    lw::PieceType* a = project().FindPiece("A");
    lw::PieceType* b = project().FindPiece("B");
    AddPoint(*a->Root, "Neck");
    AddPoint(*a->Root->AddSubStyle("Child"), "ChildOnly");
    // The using point sits in a child style of B, so the check has to search the code of the whole
    // style tree, though it takes A's point names from the root alone.
    lw::pMacPointType user = AddPoint(*b->Root->AddSubStyle("Deep"), "User");
    user->CodeData = "@Point[Start].X + @Point[ChildOnly].X";
    EXPECT_FALSE(project().PieceDependsOn("B", "A"));  // "Start" and child styles' points do not count
    user->CodeData += " + @Point[Neck].Y";
    EXPECT_TRUE(project().PieceDependsOn("B", "A"));
    EXPECT_FALSE(project().PieceDependsOn("A", "B"));

    user->CodeData.clear();
    // C has no code that mentions Neck; an object that connects to a point of that name is enough
    // to make the dependency.
    auto* outline = new lw::ObjectType;
    outline->AddPoint("Neck");
    project().FindPiece("C")->Root->Data.Objects.Add(outline);
    EXPECT_TRUE(project().PieceDependsOn("C", "A"));
    EXPECT_FALSE(project().PieceDependsOn("C", "Missing"));
}

// A piece also depends on the piece whose style an exclusion rule of one of its styles names: the rule
// tests that piece's choice, which its popup makes only when it comes first. The pair's style is found by
// its caption alone, the first style of that caption in piece order, as the macro finds it.
TEST_F(SelectionTest, APieceDependsOnThePieceWhoseStyleItsExclusionRuleNames)
{
    using Rule = std::vector<std::pair<const char*, const char*>>;
    struct Case {
        const char* name;
        // FindStyle looks this name up in B, so it must be B's root or one of the two styles added
        // to it below.
        const char* ruled;  // the style of B that holds the rule
        Rule rule;
        const char* dependsOn;  // pieces B depends on, in order
    };
    // The piece named in a pair does not decide the result. {"C", "Twin"} gives A, because A also
    // has a "Twin" and comes before C.
    const Case cases[] = {
        {"a leaf of A", "Lined", {{"A", "Long"}}, "A"},
        {"A's root", "Lined", {{"A", "A"}}, "A"},
        {"a rule of B's root", "B", {{"A", "Short"}}, "A"},
        {"a style below a parent of A", "Lined", {{"A", "Wide"}}, "A"},
        {"a later piece's style", "Lined", {{"C", "Cuff"}}, "C"},
        {"two pairs over two pieces", "Unlined", {{"A", "Long"}, {"C", "Cuff"}}, "AC"},
        {"the caption first held by A", "Lined", {{"C", "Twin"}}, "A"},
        {"a caption no style has", "Lined", {{"A", "Nowhere"}}, ""},
        {"B's own style", "Lined", {{"B", "Unlined"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::NewProject();
        MakeABC();
        StyleTree* a = project().FindPiece("A")->Root;
        a->AddSubStyle("Long");
        a->AddSubStyle("Short")->AddSubStyle("Wide");
        a->AddSubStyle("Twin");
        StyleTree* b = project().FindPiece("B")->Root;
        b->AddSubStyle("Lined");
        b->AddSubStyle("Unlined");
        StyleTree* cuff = project().FindPiece("C")->Root->AddSubStyle("Cuff");
        cuff->AddSubStyle("Twin");
        auto* rule = new lw::ExclusionItem;
        // All pairs of a case go into one exclusion item, so the case with two pairs tests a
        // single rule that reaches into both A and C.
        for (const auto& [piece, style] : c.rule) rule->AddAtTail(new lw::PieceStyleType(piece, style));
        project().FindPiece("B")->FindStyle(c.ruled)->Data.PopupSkip.AddAtTail(rule);
        std::string dependsOn;
        for (const char* other : {"A", "B", "C"}) {
            if (project().PieceDependsOn("B", other)) dependsOn += other;
            // Only B holds a rule, so no dependency may run the other way. The loop also asks B
            // about itself, which must be false even when the rule names B's own style.
            EXPECT_FALSE(project().PieceDependsOn(other, "B")) << other << " on B";
        }
        EXPECT_EQ(dependsOn, c.dependsOn);
    }
}

TEST_F(SelectionTest, SwappingAdjacentPointsInEveryStyle)
{
    for (const char* name : {"A", "B"}) AddPoint(baseStyle(), name);
    lw::pMacPointType user = baseStyle().FindPoint("B");
    // B's code uses A, yet the swap is expected to put B first: it does not look at dependencies.
    user->CodeData = "@Point[A].X";
    StyleTree* child = baseStyle().AddSubStyle("Child");
    project().SwapAdjacentPoints("A", "B");
    for (StyleTree* style : {&baseStyle(), child}) {
        std::string names;
        for (const lw::pMacPointType& point : style->Data.Points) names += point->Name;
        // The child was added after the points and is given none of its own here, so it must hold
        // all three and show the same new order as its parent.
        EXPECT_EQ(names, "StartBA");
    }
}

TEST_F(SelectionTest, PropagatingAnObjectReachesTheSpanIgnoringCase)
{
    StyleTree& root = baseStyle();
    StyleTree* a = root.AddSubStyle("A");
    StyleTree* b = root.AddSubStyle("B");
    StyleTree* a1 = a->AddSubStyle("A1");
    auto add = [](StyleTree& style, const char* name) {
        auto* object = new lw::ObjectType;
        object->Name = name;
        object->AddPoint("P");
        style.Data.Objects.AddAtTail(object);
        return object;
    };
    lw::ObjectType* source = add(root, "Front");
    add(*a, "FRONT");
    add(*b, "Front");
    add(*a1, "Back");
    // The source changes only after the others were added, so it has two connections and they have
    // one; a count of 2 in a target proves the copy.
    source->AddPoint("Q");
    source->Text = "changed";
    // Starting at the first child covers A, its child A1 and the sibling B, but not the root that
    // holds the source.
    project().PropagateObject(root.FirstChild, *source);
    EXPECT_EQ(a->FindObject("Front")->ConnectionCount(), 2);
    // The name is copied along with the rest, so "FRONT" takes the source's spelling.
    EXPECT_EQ(a->FindObject("Front")->Name, "Front");
    EXPECT_EQ(b->FindObject("Front")->Text, "changed");
    EXPECT_EQ(a1->FindObject("Back")->ConnectionCount(), 1);
    project().PropagateObject(&root, *source);  // the source itself among the targets
    // Copying an object onto itself must not empty it first, or its two connections would be lost.
    EXPECT_EQ(source->ConnectionCount(), 2);
}

TEST_F(SelectionTest, ThePointNameTable)
{
    project().AddPointName("A");
    project().AddPointName("B");
    project().AddPointName("A");
    project().AddPointName("Start");
    // New names go to the front of the list, so B stands before A. The repeated "A" and the
    // built-in "Start" add nothing.
    EXPECT_EQ(Texts(project().PointNames), "B A");

    // Points in EachPoint order: Start, P1, P2, P1, P3.
    project().PointNames.Flush(true);
    AddPoint(baseStyle(), "P1");
    AddPoint(baseStyle(), "P2");
    lw::PieceType& second = AddPiece("Second");
    AddPoint(*second.Root, "P1");
    AddPoint(*second.Root, "P3");
    project().RebuildPointNameTable();
    EXPECT_EQ(Texts(project().PointNames), "P3 P2 P1");
    // Indexes count from the end of the list: in "P3 P2 P1" the last name has 1 and the first has
    // 3, so adding a name in front leaves the existing indexes unchanged.
    EXPECT_EQ(project().PointNameIndex("P1"), 1);
    EXPECT_EQ(project().PointNameIndex("P2"), 2);
    EXPECT_EQ(project().PointNameIndex("P3"), 3);
    EXPECT_EQ(project().PointNameIndex("Start"), 0);
    // Index 0 belongs to "Start", which is not in the list, so three names need an array of 3 + 1
    // = 4.
    EXPECT_EQ(project().PointArraySize(), 4);

    project().RemovePointName("P1");  // still used by two styles
    EXPECT_EQ(project().PointNameIndex("P1"), 1);
    project().RemovePointName("Start");
    EXPECT_EQ(project().PointArraySize(), 4);
}

}  // namespace
}  // namespace lwtest

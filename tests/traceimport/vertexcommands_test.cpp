// MOVEVERTEX, ALIGNX and ALIGNY imported through the program's steps: the new point for the picked
// vertex only, in its own piece's root style, names in list order, and the coordinate point with its
// report line when the reference belongs to a later piece.
#include "traceimport/editfixture.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

const char* const kAlignNote =
    " was created after the Align command in Cutwright because Loomwise was not able to create a Rectangle "
    "point.\nThis is because of the order of the points created in the styles.\nVerify that this will work "
    "for you.";

class VertexCommandsTest : public EditCommandTest {
protected:
    // An ALIGNX or ALIGNY: the reference at "Position" 1, the vertices to align at "Position" 2.
    TraceEntry Align(const std::string& word, Node reference, std::vector<Node> vertices)
    {
        return Command(word)
            .AddSelection(Selection("Point", 1, {std::move(reference)}))
            .AddSelection(Selection("Point", 2, std::move(vertices)));
    }
};

// Pocket's B moves; FrontOutline keeps B.
TEST_F(VertexCommandsTest, MoveVertexGivesThePickedVertexAMovePoint)
{
    Command("MOVEVERTEX")
        .AddSelection(Selection("Point", 1, {PointItem(1, 1, 4, 6, 0)}))
        .AddInput(VertexPick(1, 0, 1))
        .AddInput(FreePick(2, 1, 1));
    Import();
    EXPECT_EQ(NewPointNames(*front().Root, "K"), " MoveVertexEnd B(2)");
    EXPECT_EQ(PointTexts(*front().Root, {"B(2)"}), RelativeText("Move B(2)", "A", "MoveVertexEnd", "B"));
    EXPECT_EQ(Outline("Pocket"), "open K/0 B(2)/3");
    EXPECT_EQ(Outline("FrontOutline"), "closed Start/0 A/1#1* B/2 C/0");
}

// The picks lie in the lowest piece; each new point lies in the piece of its vertex, beside the point it
// moves (not in the lowest piece, where Back's D cannot be used).
TEST_F(VertexCommandsTest, MoveVertexPutsEachPointIntoItsVertexsPiece)
{
    Command("MOVEVERTEX")
        .AddSelection(Selection("Point", 1, {PointItem(0, 1, 4, 0, 0), PointItem(2, 1, 3, 0, 1)}))
        .AddInput(FreePick(1, 0, 0))
        .AddInput(FreePick(2, 1, 1));
    Import();
    EXPECT_EQ(NewPointNames(*front().Root, "K"), " MoveVertexStart MoveVertexEnd A(2)");
    EXPECT_EQ(NewPointNames(backRoot(), "E"), " D(2)");
    EXPECT_EQ(PointTexts(backRoot(), {"D(2)"}),
              RelativeText("Move D(2)", "MoveVertexStart", "MoveVertexEnd", "D"));
    EXPECT_EQ(VerticesText(*backRoot().FindObject("BackOutline")), "closed Start/0 D(2)/0 E/0");
    EXPECT_EQ(Outline("FrontOutline"), "closed Start/0 A(2)/1#1* B/2 C/0");
}

// The reference A (FrontOutline's vertex 1) and the vertex K (Pocket's vertex 0) in one piece.
TEST_F(VertexCommandsTest, AlignInOnePieceMakesARectPoint)
{
    struct Case {
        const char* word;
        std::string expected;
    };
    const Case cases[] = {
        {"ALIGNX", RelativeText("Rect K(2)", "A", "", "K")},
        {"ALIGNY", RelativeText("Rect K(2)", "K", "", "A")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        BuildTraceProject();
        display.ClearCalls();
        Align(c.word, PointItem(0, 1, 12.7, 0, 0), {PointItem(1, 0, 0, 3.2, 0)});
        Import(false, true);
        EXPECT_EQ(NewPointNames(*front().Root, "K"), " K(2)");
        EXPECT_EQ(PointTexts(*front().Root, {"K(2)"}), c.expected);
        EXPECT_EQ(Outline("Pocket"), "open K(2)/0 B/3");
        EXPECT_EQ(display.Trace(), "");
    }
}

// The reference D belongs to Back, after the vertex's piece: a fixed point at the exact picks and a
// report line.
TEST_F(VertexCommandsTest, AlignWithALaterReferenceMakesACoordinatePointAndReportsIt)
{
    struct Case {
        const char* word;
        bool metric;
        std::string expected;
    };
    const Case cases[] = {
        {"ALIGNX", false, CordText("K(2)", "12.7", "3.2")},
        {"ALIGNY", false, CordText("K(2)", "0.5", "-1.25")},
        {"ALIGNX", true, CordText("K(2)", "32.258", "8.128")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + (c.metric ? " metric" : ""));
        BuildTraceProject();
        display.ClearCalls();
        Align(c.word, PointItem(2, 1, 12.7, -1.25, 1), {PointItem(1, 0, 0.5, 3.2, 0)});
        Import(c.metric, true);
        EXPECT_EQ(NewPointNames(*front().Root, "K"), " K(2)");
        EXPECT_EQ(NewPointNames(backRoot(), "E"), "");
        EXPECT_EQ(PointTexts(*front().Root, {"K(2)"}), c.expected);
        EXPECT_EQ(Outline("Pocket"), "open K(2)/0 B/3");
        ASSERT_EQ(display.Trace(), "ShowText");
        EXPECT_EQ(display.LastCall("ShowText").args[0],
                  "Coordinate Point K(2)" + std::string(kAlignNote) + "\n");
    }
}

// Pocket's B is read last and comes first: it takes "B(2)", FrontOutline's B "B(3)". Without a
// reference nothing is made.
TEST_F(VertexCommandsTest, AlignNamesInListOrderAndNeedsAReference)
{
    Align("ALIGNX", PointItem(0, 1, 4, 0, 0), {PointItem(0, 2, 4, 6, 0), PointItem(1, 1, 4, 6, 0)});
    Import();
    EXPECT_EQ(NewPointNames(*front().Root, "K"), " B(2) B(3)");
    EXPECT_EQ(Outline("Pocket"), "open K/0 B(2)/3");
    EXPECT_EQ(Outline("FrontOutline"), "closed Start/0 A/1#1* B(3)/2 C/0");

    BuildTraceProject();
    Command("ALIGNY").AddSelection(Selection("Point", 2, {PointItem(1, 0, 0, 0, 0)}));
    Import();
    EXPECT_EQ(NewPointNames(*front().Root, "K"), "");
    EXPECT_EQ(Outline("Pocket"), "open K/0 B/3");
}

}  // namespace
}  // namespace lwtest

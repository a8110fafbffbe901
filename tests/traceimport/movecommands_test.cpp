// MOVE, COPY and MIRROR imported through the program's steps: one point per vertex point, in selection
// and vertex order, the rebuilt objects, the copy named after the selected object, and what a missing
// pick or a missing copy leaves.
#include "traceimport/editfixture.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

// The drawing after the fixture's MACRO entry: 0 FrontOutline (Start, A, B, C), 1 Pocket (K, B), both
// in piece 0; 2 BackOutline (Start, D, E) in piece 1.
class MoveCommandsTest : public EditCommandTest {
protected:
    // A COPY or MIRROR of FrontOutline: Cutwright's drawing holds the copy at position 0 and the
    // selected outline after it.
    TraceEntry Duplicate(const std::string& word, Node first, Node second)
    {
        trace = TraceBuilder();
        AddFixtureMacro(trace);
        TraceEntry entry = AddOverFixture(trace, word);
        entry.AddEnd(DrawingObject(-1, 0, FixturePoints(0), 0));
        for (int position = 0; position < kFixtureDrawnObjects; ++position)
            entry.AddEnd(
                DrawingObject(position, position + 1, FixturePoints(position), FixtureLayer(position)));
        entry.AddSelection(Selection("Object", 1, {ObjectItem(0, 0)}));
        entry.AddInput(std::move(first)).AddInput(std::move(second));
        return entry;
    }
};

TEST_F(MoveCommandsTest, MoveMakesAMovePointPerVertexAndRebuildsTheObject)
{
    Command("MOVE")
        .AddSelection(Selection("Object", 1, {ObjectItem(0, 0)}))
        .AddInput(FreePick(1, 1, 2))
        .AddInput(VertexPick(2, 1, 0));
    Import();
    lw::StyleTree& root = *front().Root;
    EXPECT_EQ(NewPointNames(root, "K"), " MoveStart Start(2) A(2) B(2) C(2)");
    EXPECT_EQ(PointTexts(root, {"MoveStart", "A(2)", "C(2)"}),
              CordText("MoveStart", "1", "2") + "\n\n" + RelativeText("Move A(2)", "MoveStart", "K", "A") +
                  "\n\n" + RelativeText("Move C(2)", "MoveStart", "K", "C"));
    EXPECT_EQ(Outline("FrontOutline"), "closed Start(2)/0 A(2)/1#1* B(2)/2 C(2)/0");
    EXPECT_EQ(Outline("Pocket"), "open K/0 B/3");
    EXPECT_EQ(SpacedObjectNames(frontDrawn()), " FrontOutline Pocket Facing");
    // Every style of the piece holds the new points, inherited.
    const lw::pMacPointType inherited = frontDrawn().FindPoint("B(2)");
    ASSERT_TRUE(inherited);
    EXPECT_TRUE(inherited->UseParent);
}

// The selection is walked in list order, the item read last first: Pocket takes "B(2)", FrontOutline
// "B(3)".
TEST_F(MoveCommandsTest, TwoObjectsSharingAPointGetNamesInListOrder)
{
    Command("MOVE")
        .AddSelection(Selection("Object", 1, {ObjectItem(0, 0), ObjectItem(1, 0)}))
        .AddInput(VertexPick(1, 0, 1))
        .AddInput(VertexPick(2, 1, 0));
    Import();
    lw::StyleTree& root = *front().Root;
    EXPECT_EQ(NewPointNames(root, "K"), " K(2) B(2) Start(2) A(2) B(3) C(2)");
    EXPECT_EQ(PointTexts(root, {"B(2)", "B(3)"}),
              RelativeText("Move B(2)", "A", "K", "B") + "\n\n" + RelativeText("Move B(3)", "A", "K", "B"));
    EXPECT_EQ(Outline("Pocket"), "open K(2)/0 B(2)/3");
    EXPECT_EQ(Outline("FrontOutline"), "closed Start(2)/0 A(2)/1#1* B(3)/2 C(2)/0");
}

TEST_F(MoveCommandsTest, CopyAndMirrorGiveTheNewPointsToTheCopy)
{
    struct Case {
        const char* name;
        const char* word;
        Node first;
        Node second;
        const char* points;  // the new points of the root style
        const char* kind;    // of the point made for A, "" for none
        const char* copyOutline;
    };
    const Case cases[] = {
        {"copy to another point", "COPY", VertexPick(1, 0, 1), VertexPick(2, 1, 0),
         " Start(2) A(2) B(2) C(2)", "Move", "closed Start(2)/0 A(2)/1#1* B(2)/2 C(2)/0"},
        {"copy onto the same point", "COPY", VertexPick(1, 0, 1), VertexPick(2, 0, 1), "", "",
         "closed Start/0 A/1#1* B/2 C/0"},
        {"copy with two empty picks", "COPY", Input(1, "Mouse"), Input(2, "Mouse"), "", "",
         "closed Start/0 A/1#1* B/2 C/0"},
        {"mirror about two points", "MIRROR", VertexPick(1, 0, 1), VertexPick(2, 1, 0),
         " Start(2) A(2) B(2) C(2)", "Mirror", "closed Start(2)/0 A(2)/1#1* B(2)/2 C(2)/0"},
        {"mirror on the same point", "MIRROR", VertexPick(1, 0, 1), VertexPick(2, 0, 1),
         " Start(2) A(2) B(2) C(2)", "Mirror", "closed Start(2)/0 A(2)/1#1* B(2)/2 C(2)/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildTraceProject();
        Duplicate(c.word, c.first, c.second);
        Import();
        lw::StyleTree& root = *front().Root;
        EXPECT_EQ(NewPointNames(root, "K"), c.points);
        if (*c.kind) {
            const std::string second = std::string(c.name).find("same") != std::string::npos ? "A" : "K";
            EXPECT_EQ(PointTexts(root, {"A(2)"}),
                      RelativeText(std::string(c.kind) + " A(2)", "A", second, "A"));
        }
        EXPECT_EQ(SpacedObjectNames(frontDrawn()), " FrontOutline(2) FrontOutline Pocket Facing");
        EXPECT_EQ(Outline("FrontOutline(2)"), c.copyOutline);
        EXPECT_EQ(Outline("FrontOutline"), "closed Start/0 A/1#1* B/2 C/0");
        EXPECT_EQ(frontDrawn().FindObject("FrontOutline(2)")->Vis,
                  frontDrawn().FindObject("FrontOutline")->Vis);
    }
}

// A pick that resolves to no point: MOVE makes nothing and leaves the object; MIRROR gives the copy the
// selected object's points.
TEST_F(MoveCommandsTest, AMissingPickMakesNoPoint)
{
    Command("MOVE")
        .AddSelection(Selection("Object", 1, {ObjectItem(0, 0)}))
        .AddInput(VertexPick(1, 0, 1))
        .AddInput(Input(2, "Mouse"));
    Import();
    EXPECT_EQ(NewPointNames(*front().Root, "K"), "");
    EXPECT_EQ(Outline("FrontOutline"), "closed Start/0 A/1#1* B/2 C/0");

    BuildTraceProject();
    Duplicate("MIRROR", Input(1, "Mouse"), VertexPick(2, 0, 1));
    Import();
    EXPECT_EQ(NewPointNames(*front().Root, "K"), "");
    EXPECT_EQ(Outline("FrontOutline(2)"), "closed Start/0 A/1#1* B/2 C/0");
}

// The object before the selected one in Cutwright's drawing is no copy that the command made: it is not
// overwritten, and the selected object stays as it was.
TEST_F(MoveCommandsTest, ACopyWithoutItsCreatedNeighbourChangesNoObject)
{
    BuildTraceProject();
    Command("COPY")
        .AddSelection(Selection("Object", 1, {ObjectItem(1, 0)}))
        .AddInput(VertexPick(1, 0, 1))
        .AddInput(VertexPick(2, 1, 0));
    Import();
    EXPECT_EQ(NewPointNames(*front().Root, "K"), "");
    EXPECT_EQ(SpacedObjectNames(frontDrawn()), " FrontOutline Pocket Facing");
    EXPECT_EQ(Outline("FrontOutline"), "closed Start/0 A/1#1* B/2 C/0");
    EXPECT_EQ(Outline("Pocket"), "open K/0 B/3");
}

}  // namespace
}  // namespace lwtest

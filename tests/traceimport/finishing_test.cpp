// The finishing pass: vertex kinds and notches of the "End" drawing on the objects placed at each
// position, read from each object's own "End" item, and the entry's records ended.
#include "traceimport/importfixture.h"

#include "traceimport/finishing.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

class FinishingTest : public ImportStepTest {
protected:
    FinishingTest() { AddFixtureMacro(trace); }

    // The entry with the "End" objects given, prepared and finished.
    void Finish(const std::vector<Node>& end)
    {
        TraceEntry entry = AddOverFixture(trace, "NOTCH");
        for (const Node& object : end) entry.AddEnd(object);
        PrepareAfterMacro();
        lw::FinishCommand(*command);
    }

    std::string Vertices(const char* name) { return VerticesText(*frontDrawn().FindObject(name)); }
};

// FrontOutline is Start, A (curve start, notch 1 with direction), B (its corner), C.
TEST_F(FinishingTest, VertexKindsAndNotchesComeFromTheDrawing)
{
    struct Case {
        const char* name;
        std::vector<Node> points;
        const char* vertices;
        const char* report = "";
    };
    const Case cases[] = {
        {"as drawn", FixturePoints(0), "closed Start/0 A/1#1* B/2 C/0"},
        {"every kind",
         {VertexPoint("Xarc"), VertexPoint("Corner"), VertexPoint("Closed"), VertexPoint("Closed")},
         "closed Start/1 A/2 B/0 C/0"},
        {"open anywhere",
         {VertexPoint("Closed"), VertexPoint("Open"), VertexPoint("Corner"), VertexPoint("Closed")},
         "open Start/0 A/3 B/2 C/0"},
        {"open after kinds were set",
         {VertexPoint("Xarc"), VertexPoint("Corner"), VertexPoint("Open"), VertexPoint("Closed")},
         "open Start/1 A/2 B/3 C/0"},
        {"fewer points", {VertexPoint("Corner"), VertexPoint("Closed", 3)}, "closed Start/2 A/0#3 B/2 C/0"},
        {"more points",
         {VertexPoint("Closed"), VertexPoint("Xarc"), VertexPoint("Corner"), VertexPoint("Closed"),
          VertexPoint("Open"), VertexPoint("Open")},
         "closed Start/0 A/1 B/2 C/0"},
        {"notch and direction",
         {VertexPoint("Closed"), VertexPoint("Xarc"), VertexPoint("Corner"), VertexPoint("Closed", 2, 5)},
         "closed Start/0 A/1 B/2 C/0#2*"},
        {"other point type",
         {VertexPoint("Smooth", 4, 0), VertexPoint("", 0, 1)},
         "closed Start/0#4 A/1* B/2 C/0"},
        {"the last notch kind", {VertexPoint("Closed", 5)}, "closed Start/0#5 A/1#1* B/2 C/0"},
        {"notch kinds the model does not know",
         {VertexPoint("Closed", 6), VertexPoint("Xarc", -1, 1), VertexPoint("Corner", 99)},
         "closed Start/0 A/1* B/2 C/0",
         "Drawing object 0: notch 99 of vertex 2 read as none\n"
         "Drawing object 0: notch -1 of vertex 1 read as none\n"
         "Drawing object 0: notch 6 of vertex 0 read as none\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildTraceProject();
        trace = TraceBuilder();
        AddFixtureMacro(trace);
        Finish({DrawingObject(0, 0, c.points, 0), FixtureObject(1), FixtureObject(2)});
        EXPECT_EQ(Vertices("FrontOutline"), c.vertices);
        EXPECT_EQ(command->ReportText(), c.report);
    }
}

// An open object becomes closed unless an "Open" point opens it again.
TEST_F(FinishingTest, ObjectsAreClosedUnlessAPointOpensThem)
{
    Finish({FixtureObject(0), DrawingObject(1, 1, {VertexPoint("Closed"), VertexPoint("Closed")}, 0),
            FixtureObject(2)});
    EXPECT_EQ(Vertices("Pocket"), "closed K/0 B/0");
}

// Each object takes the points of its own "End" item, whatever the order of the items.
TEST_F(FinishingTest, EachObjectReadsItsOwnEndItem)
{
    Finish({DrawingObject(2, 2, {VertexPoint("Closed"), VertexPoint("Xarc", 5, 1), VertexPoint("Corner")}, 1),
            DrawingObject(
                0, 0,
                {VertexPoint("Closed"), VertexPoint("Closed", 2), VertexPoint("Closed"), VertexPoint("Open")},
                0),
            DrawingObject(1, 1, {VertexPoint("Xarc"), VertexPoint("Corner")}, 0)});
    EXPECT_EQ(Vertices("FrontOutline"), "open Start/0 A/0#2 B/0 C/3");
    EXPECT_EQ(Vertices("Pocket"), "closed K/1 B/2");
    EXPECT_EQ(VerticesText(*backRoot().FindObject("BackOutline")), "closed Start/0 D/1#5* E/2");
}

// A position that no "End" item has is passed over; the objects after it are placed and finished. The
// created object that no command took leaves its style.
TEST_F(FinishingTest, APositionWithoutAnObjectIsPassedOver)
{
    Finish({DrawingObject(0, 0, {VertexPoint("Xarc"), VertexPoint("Corner")}, 0),
            DrawingObject(1, 3, {VertexPoint("Open")}, 0), DrawingObject(-1, 4, {VertexPoint("Open")}, 0)});
    EXPECT_EQ(Vertices("FrontOutline"), "closed Start/1 A/2 B/2 C/0");
    EXPECT_EQ(Vertices("Pocket"), "open K/3 B/3");
    EXPECT_EQ(SpacedObjectNames(frontDrawn()), " FrontOutline Pocket Facing");
    EXPECT_EQ(command->ReportText(),
              "New drawing object 4 not imported: the command gave it no name and no vertex\n");
}

TEST_F(FinishingTest, TheEntrysRecordsEnd)
{
    TraceEntry entry = AddOverFixture(trace, "MOVE");
    entry.AddSelection(Selection("Point", 1, {PointItem(0, 1, 1, 1, 0)}));
    entry.AddSelection(Selection("Object", 2, {ObjectItem(0, 0)}));
    entry.AddEnd(FixtureObject(0));
    PrepareAfterMacro();
    lw::ObjectType* kept = frontDrawn().FindObject("FrontOutline");
    lw::FinishCommand(*command);
    EXPECT_TRUE(command->StyleObjectLists.empty());
    EXPECT_TRUE(command->DrawingObjects.empty());
    EXPECT_TRUE(command->PointSelections[0].empty());
    EXPECT_TRUE(command->ObjectSelections[1].empty());
    EXPECT_EQ(command->RootStyles.size(), 2u);
    EXPECT_EQ(frontDrawn().FindObject("FrontOutline"), kept);
    EXPECT_EQ(SpacedObjectNames(frontDrawn()), " FrontOutline Facing");
}

TEST(VertexKindOfPointType, EachTextGivesItsKind)
{
    EXPECT_EQ(lw::VertexKindOfPointType("Closed"), lw::kLineVertex);
    EXPECT_EQ(lw::VertexKindOfPointType("Xarc"), lw::kArcStartVertex);
    EXPECT_EQ(lw::VertexKindOfPointType("Corner"), lw::kArcCornerVertex);
    EXPECT_EQ(lw::VertexKindOfPointType("Open"), lw::kOpenEndVertex);
    EXPECT_EQ(lw::VertexKindOfPointType("open"), -1);
    EXPECT_EQ(lw::VertexKindOfPointType(""), -1);
}

}  // namespace
}  // namespace lwtest

// CUT and JOIN: the crossing points with their formulas and names, the rebuilt outlines, the new corners,
// coordinate mode across pieces, the group report, and the cases where a point is not found.
#include "traceimport/importfixture.h"

#include "support/testsupport.h"
#include "traceimport/commands/cutjoin.h"
#include "traceimport/finishing.h"
#include "traceimport/traceimport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace lwtest {
namespace {

// ---- "CutData" ----

// A crossing at (x, y) of the segments given as {start, end} vertex references of one object each,
// with the optional corner references (null for none) and the two "Line"/curve types.
Node Crossing(double x, double y, Node oneStart, Node oneEnd, Node twoStart, Node twoEnd,
              const std::string& oneType, const std::string& twoType, Node oneCorner = nullptr,
              Node twoCorner = nullptr)
{
    Node item = Map({{"Intersection1", Map({{"X", Number(x)}, {"Y", Number(y)}})},
                     {"SegementOneStart", oneStart},
                     {"SegementOneEnd", oneEnd},
                     {"SegementTwoStart", twoStart},
                     {"SegementTwoEnd", twoEnd},
                     {"SegmentOneType", Text(oneType)},
                     {"SegmentTwoType", Text(twoType)}});
    if (oneCorner) item->children["SegmentOneCorner"] = oneCorner;
    if (twoCorner) item->children["SegmentTwoCorner"] = twoCorner;
    return item;
}

// A vertex of a "Cut Objects" item.
Node CutPoint(const std::string& type, int position, double x = 0, double y = 0)
{
    return Map({{"Type", Text(type)}, {"Position", Number(position)}, {"X", Number(x)}, {"Y", Number(y)}});
}

Node CutObject(std::vector<Node> points)
{
    return Map({{"Points", Seq(std::move(points))}});
}

// A "Corners" item: vertices one (start, corner, end) of the object at drawing position before the
// command, vertices two of the object at drawing position after it.
Node CornerItem(int objectBefore, std::array<int, 3> one, int objectAfter, std::array<int, 3> two)
{
    auto start = [](int v) { return Map({{"StartPos", Number(v)}}); };
    auto end = [](int v) { return Map({{"EndPos", Number(v)}}); };
    return Map(
        {{"SegmentOneStart", Map({{"StartObjPos", Number(objectBefore)}, {"StartPos", Number(one[0])}})},
         {"SegmentOneCorner", start(one[1])},
         {"SegmentOneEnd", start(one[2])},
         {"SegmentTwoStart", Map({{"EndObjPos", Number(objectAfter)}, {"EndPos", Number(two[0])}})},
         {"SegmentTwoCorner", end(two[1])},
         {"SegmentTwoEnd", end(two[2])}});
}

Node CutDataOf(std::vector<Node> intersections, std::vector<Node> cutObjects, std::vector<Node> corners = {})
{
    return Map({{"Intersections", Seq(std::move(intersections))},
                {"Cut Objects", Seq(std::move(cutObjects))},
                {"Corners", Seq(std::move(corners))}});
}

// A created outline of n vertices at the drawing position.
Node CreatedOutline(int endPos, int vertices, int layer, const std::string& group = "")
{
    return DrawingObject(-1, endPos, std::vector<Node>(vertices, VertexPoint("Closed")), layer, group);
}

// BackOutline at the drawing position after the command.
Node MovedBack(int endPos)
{
    return DrawingObject(2, endPos, FixturePoints(2), 1);
}

// An outline: name, group, arrange flag and its vertices' point names.
std::string OutlineText(const lw::ObjectType& object)
{
    std::string text = object.Name + " [" + object.Group + "]" + (object.Marker ? " arranged" : "") + ":";
    for (const lw::ConnectionType* vertex : object.Connections) text += " " + vertex->PointName;
    return text;
}

std::string PointText(const lw::StyleTree& style, const std::string& name)
{
    const lw::pMacPointType point = style.FindPoint(name);
    return point ? ItemText(*point) : "(none)";
}

// A hidden coordinate point at x, y from "Start".
std::string CordText(const std::string& name, const std::string& x, const std::string& y)
{
    return "Cord " + name +
           " Vis=0 UseParent=0\nPoints: From=Start\nMeasures: X_Meas=(None) Y_Meas=(None)\n" +
           "Strings:\nConstants: X_Off=" + x + " X_Div=1 Y_Off=" + y + " Y_Div=1";
}

// Over the fixture's drawing (0 FrontOutline, 1 Pocket, 2 BackOutline): A is selected at "Position" 1,
// B at "Position" 2.
class CutJoinTest : public ImportStepTest {
protected:
    CutJoinTest() { AddFixtureMacro(trace); }

    TraceEntry AddCommand(const std::string& word, int a, int b)
    {
        TraceEntry entry = AddOverFixture(trace, word);
        entry.AddSelection(Selection("Object", 1, {ObjectItem(a, FixtureLayer(a))}));
        entry.AddSelection(Selection("Object", 2, {ObjectItem(b, FixtureLayer(b))}));
        return entry;
    }

    // Prepares entry 1 and runs its handler (without finishing it).
    void Run(bool cut)
    {
        PrepareAfterMacro();
        if (cut)
            lw::ImportCutCommand(*command);
        else
            lw::ImportJoinCommand(*command);
    }

    std::string CreatedNames()
    {
        std::string names;
        for (const lw::pMacPointType& point : command->CreatedPoints)
            names += " " + (point ? point->Name : "-");
        return names;
    }

    std::string Outline(const char* name)
    {
        const lw::ObjectType* object = frontDrawn().FindObject(name);
        return object ? OutlineText(*object) : "(none)";
    }

    lw::StyleTree& frontRoot() { return *front().Root; }
};

// A JOIN of FrontOutline (Start, A, B, C; A-B-C a curve) and Pocket (K, B) in one piece.
TEST_F(CutJoinTest, JoinInOnePieceMakesFormulaPointsAndCorners)
{
    TraceEntry entry = AddCommand("JOIN", 0, 1);
    entry.AddEnd(CreatedOutline(0, 8, 0)).AddEnd(MovedBack(1));
    entry.CutData(CutDataOf(
        {Crossing(1, 1, VertexRef(0, 0), VertexRef(0, 1), VertexRef(1, 0), VertexRef(1, 1), "Line", "Line"),
         Crossing(2, 2, VertexRef(0, 1), VertexRef(0, 3), VertexRef(1, 0), VertexRef(1, 1), "Arc", "Line",
                  VertexRef(0, 2)),
         Crossing(3, 3, VertexRef(1, 0), VertexRef(1, 1), VertexRef(0, 1), VertexRef(0, 3), "Line", "Xarc",
                  nullptr, VertexRef(0, 2)),
         Crossing(4, 4, VertexRef(0, 1), VertexRef(0, 3), VertexRef(0, 3), VertexRef(0, 1), "Arc", "Arc",
                  VertexRef(0, 2), VertexRef(0, 2))},
        {CutObject({CutPoint("Cut Object", 0), CutPoint("Intersection", 0), CutPoint("With Object", 0),
                    CutPoint("Corner", 0, 1.5, 2.5), CutPoint("Intersection", 3), CutPoint("Cut Object", 2),
                    CutPoint("Corner", 1, 7, 7), CutPoint("Bogus", 0)})},
        {CornerItem(0, {1, 2, 3}, 1, {1, 0, 2}), CornerItem(0, {0, 1, 2}, 0, {5, 9, 0})}));
    Run(false);

    // The "Bogus" vertex names no point: it is left out.
    EXPECT_EQ(command->ReportText(), "New drawing object 0: vertex 7 not imported, it names no point\n");
    // Entry n belongs to crossing n; the last crossing is made first and takes "Intersect".
    EXPECT_EQ(CreatedNames(), " Intersect(4) Intersect(3) Intersect(2) Intersect");
    struct Case {
        const char* name;
        const char* text;
    };
    const Case points[] = {
        {"Intersect(4)",
         "LineLineInter Intersect(4) Vis=0 UseParent=0\n"
         "Points: From=Start FromEnd=A To=K ToEnd=B\nMeasures: X_Meas=(None) Y_Meas=(None)\nStrings:\n"
         "Constants: X_Off=0 X_Div=1 Y_Off=0 Y_Div=1"},
        {"Intersect(3)",
         "Arc Line Inter Intersect(3) Vis=0 UseParent=0\n"
         "Points: From=A FromCorner=B FromEnd=C To=K ToEnd=B\nMeasures: X_Meas=(None) "
         "Y_Meas=(None)\nStrings:\n"
         "Constants: X_Off=0 X_Div=1 Y_Off=0 Y_Div=1"},
        {"Intersect(2)",
         "Arc Line Inter Intersect(2) Vis=0 UseParent=0\n"
         "Points: From=A FromCorner=B FromEnd=C To=K ToEnd=B\nMeasures: X_Meas=(None) "
         "Y_Meas=(None)\nStrings:\n"
         "Constants: X_Off=0 X_Div=1 Y_Off=0 Y_Div=1"},
        {"Intersect",
         "Arc Arc Inter Intersect Vis=0 UseParent=0\n"
         "Points: From=A FromCorner=B FromEnd=C To=C ToCorner=B ToEnd=A\n"
         "Measures: X_Meas=(None) Y_Meas=(None)\nStrings:\nConstants: X_Off=0 X_Div=1 Y_Off=0 Y_Div=1"},
        {"Corner",
         "Corner Corner Vis=0 UseParent=0\nPoints: From=A FromCorner=C FromEnd=B To=D ToEnd=E\n"
         "Measures: X_Meas=(None) Y_Meas=(None)\nStrings:\n"
         "Constants: X_Off=1.5 X_Div=1 Y_Off=2.5 Y_Div=1"},
        {"Corner(2)", "(none)"},
    };
    for (const Case& c : points) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PointText(frontRoot(), c.name), c.text);
    }
    // The second corner lay on FrontOutline's Start-B segment, given backwards: its vertex takes the
    // segment's corner point A, and the corner point is gone from every style.
    EXPECT_EQ(Outline("FrontOutline(2)"), "FrontOutline(2) []: Start Intersect(4) K Corner Intersect B A");
    EXPECT_EQ(PointText(frontDrawn(), "Corner(2)"), "(none)");
    // The inherited copy in the drawn style follows the resolved corner.
    lw::pMacPointType inherited = frontDrawn().FindPoint("Corner");
    ASSERT_TRUE(inherited);
    EXPECT_TRUE(inherited->UseParent);
    inherited->UseParent = false;
    EXPECT_EQ(ItemText(*inherited), PointText(frontRoot(), "Corner"));
    EXPECT_TRUE(command->CornerMarks.empty());
    lw::FinishCommand(*command);
    EXPECT_TRUE(command->Corners.empty());
    EXPECT_TRUE(command->CreatedPoints.empty());
}

// A CUT of FrontOutline (piece 0) by BackOutline (piece 1): coordinate mode.
TEST_F(CutJoinTest, CutAcrossPiecesMakesCoordinatePoints)
{
    TraceEntry entry = AddCommand("CUT", 0, 2);
    entry.AddEnd(CreatedOutline(0, 4, 0)).AddEnd(MovedBack(1));
    // "Corners" is never read in coordinate mode: its numbers would not convert.
    entry.CutData(CutDataOf(
        {Crossing(1, 2, VertexRef(0, 0), VertexRef(0, 1), VertexRef(2, 0), VertexRef(2, 1), "Line", "Line"),
         Crossing(-1.25, 0.5, VertexRef(0, 1), VertexRef(0, 3), VertexRef(2, 1), VertexRef(2, 2), "Arc",
                  "Line", VertexRef(0, 2))},
        {CutObject({CutPoint("Intersection", 0), CutPoint("With Object", 1, 3, 0.25),
                    CutPoint("Corner", 0, 5, 6), CutPoint("Intersection", 1)})},
        {Map({{"SegmentOneStart", Text("x")}})}));
    Run(true);

    EXPECT_EQ(command->ReportText(), "Creating Coordinates when cutting FrontOutline and BackOutline\n");
    EXPECT_EQ(CreatedNames(), " Intersect(2) Intersect");
    struct Case {
        const char* name;
        const char* x;
        const char* y;
    };
    const Case points[] = {{"Intersect(2)", "1", "2"},
                           {"Intersect", "-1.25", "0.5"},
                           {"D(2)", "3", "0.25"},
                           {"Corner", "5", "6"}};
    for (const Case& c : points) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PointText(frontRoot(), c.name), CordText(c.name, c.x, c.y));
    }
    EXPECT_EQ(Outline("FrontOutline(2)"), "FrontOutline(2) []: Intersect(2) D(2) Corner Intersect");
}

// Outside coordinate mode a "With Object" vertex uses B's point itself; the same crossing of a curve
// and a line, given in either order, intersects the curve first.
TEST_F(CutJoinTest, WithObjectVertexAndCurveOrderInOnePiece)
{
    TraceEntry entry = AddCommand("CUT", 1, 0);
    entry.AddEnd(CreatedOutline(0, 2, 0)).AddEnd(MovedBack(1));
    entry.CutData(CutDataOf({Crossing(0, 0, VertexRef(1, 0), VertexRef(1, 1), VertexRef(0, 1),
                                      VertexRef(0, 3), "Line", "Arc", nullptr, VertexRef(0, 2))},
                            {CutObject({CutPoint("With Object", 2), CutPoint("Cut Object", 0)})}));
    Run(true);

    EXPECT_TRUE(command->Report.empty());
    EXPECT_EQ(
        PointText(frontRoot(), "Intersect"),
        "Arc Line Inter Intersect Vis=0 UseParent=0\nPoints: From=A FromCorner=B FromEnd=C To=K ToEnd=B\n"
        "Measures: X_Meas=(None) Y_Meas=(None)\nStrings:\nConstants: X_Off=0 X_Div=1 Y_Off=0 Y_Div=1");
    EXPECT_EQ(Outline("Pocket(2)"), "Pocket(2) []: B K");
}

// Two created objects: built from the front of the list (the one read last first), named in reverse,
// each with the vertices of its own "Cut Objects" item; the group of the drawing, trimmed (the node text
// "(None)\n" is not "(None)" and stays "(None)", which is no group either); CUT clears
// the arrange flag and reports the group, JOIN does neither.
TEST_F(CutJoinTest, CreatedObjectsNamesGroupsAndArrangeFlag)
{
    for (const bool cut : {true, false}) {
        SCOPED_TRACE(cut ? "CUT" : "JOIN");
        BuildTraceProject();
        trace = TraceBuilder();
        AddFixtureMacro(trace);
        lw::ObjectType& outline = *frontDrawn().FindObject("FrontOutline");
        outline.Group = "G1";
        outline.Marker = true;
        TraceEntry entry = AddCommand(cut ? "CUT" : "JOIN", 0, 1);
        entry.AddEnd(CreatedOutline(0, 1, 0, "G1")).AddEnd(CreatedOutline(1, 2, 0, "(None)"));
        entry.AddEnd(MovedBack(2));
        // DrawingObjects holds the second created object first: k 0 is the object at "EndPos" 1.
        entry.CutData(CutDataOf({}, {CutObject({CutPoint("Cut Object", 1), CutPoint("Cut Object", 2)}),
                                     CutObject({CutPoint("Cut Object", 3)})}));
        Run(cut);

        EXPECT_EQ(SpacedObjectNames(frontDrawn()), " FrontOutline(2) FrontOutline(3) Facing");
        EXPECT_EQ(Outline("FrontOutline(2)"),
                  cut ? "FrontOutline(2) [G1]: C" : "FrontOutline(2) [G1] arranged: C");
        EXPECT_EQ(Outline("FrontOutline(3)"),
                  cut ? "FrontOutline(3) [(None)]: A B" : "FrontOutline(3) [(None)] arranged: A B");
        EXPECT_EQ(command->ReportText(), cut ? "Object FrontOutline in Group G1 has been cut.\n"
                                               "Check your grouping and arrange checkbox.\n"
                                             : "");
    }
}

// The crossing's formula needs a point that was not found (a curve without its corner; a vertex past
// the object's end): a coordinate point at the crossing instead, and no report line.
TEST_F(CutJoinTest, CrossingWithoutItsPointsBecomesCoordinatePoint)
{
    TraceEntry entry = AddCommand("JOIN", 0, 1);
    entry.AddEnd(CreatedOutline(0, 0, 0)).AddEnd(MovedBack(1));
    entry.CutData(CutDataOf(
        {Crossing(1, 2, VertexRef(0, 1), VertexRef(0, 3), VertexRef(1, 0), VertexRef(1, 1), "Arc", "Line"),
         Crossing(3, 4, VertexRef(0, 0), VertexRef(0, 9), VertexRef(1, 0), VertexRef(1, 1), "Line", "Line"),
         Crossing(5, 6, VertexRef(7, 0), VertexRef(0, 1), VertexRef(1, 0), VertexRef(1, 1), "Line", "Line")},
        {CutObject({})}));
    Run(false);

    EXPECT_TRUE(command->Report.empty());
    EXPECT_EQ(CreatedNames(), " Intersect(3) Intersect(2) Intersect");
    EXPECT_EQ(PointText(frontRoot(), "Intersect(3)"), CordText("Intersect(3)", "1", "2"));
    EXPECT_EQ(PointText(frontRoot(), "Intersect(2)"), CordText("Intersect(2)", "3", "4"));
    EXPECT_EQ(PointText(frontRoot(), "Intersect"), CordText("Intersect", "5", "6"));
}

// A corner is resolved only when all five of its points were found; a mark past "Corners" is skipped;
// the same segment in either direction gives way to the segment's corner point.
TEST_F(CutJoinTest, CornerResolution)
{
    struct Case {
        const char* name;
        Node corner;
        const char* outline;
        const char* kind;
    };
    const Case cases[] = {
        {"two segments", CornerItem(0, {1, 2, 3}, 1, {1, 0, 2}), "FrontOutline(2) []: Corner", "Corner"},
        {"same segment, same direction", CornerItem(0, {1, 2, 3}, 0, {1, 9, 2}), "FrontOutline(2) []: B", ""},
        {"same segment, reversed", CornerItem(0, {1, 2, 3}, 0, {2, 9, 1}), "FrontOutline(2) []: B", ""},
        // Segment two names no object after the command: a2 and e2 are not found.
        {"segment two not found", CornerItem(0, {1, 2, 3}, 7, {1, 0, 2}), "FrontOutline(2) []: Corner",
         "Cord"},
        // Segment one's vertices past the object: a1 = a2 = "" would have passed as the same segment.
        {"no points at all", CornerItem(0, {8, 8, 8}, 7, {8, 8, 8}), "FrontOutline(2) []: Corner", "Cord"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildTraceProject();
        trace = TraceBuilder();
        AddFixtureMacro(trace);
        TraceEntry entry = AddCommand("JOIN", 0, 1);
        entry.AddEnd(CreatedOutline(0, 3, 0)).AddEnd(MovedBack(1));
        // Vertices of the new outline: the corner, then A and C (segment two's points in its own list).
        entry.CutData(CutDataOf({},
                                {CutObject({CutPoint("Corner", 0, 1, 1), CutPoint("Cut Object", 1),
                                            CutPoint("Cut Object", 3), CutPoint("Corner", 5, 2, 2)})},
                                {c.corner}));
        Run(false);
        EXPECT_EQ(Outline("FrontOutline(2)").substr(0, std::string(c.outline).size()), c.outline);
        const lw::pMacPointType corner = frontRoot().FindPoint("Corner");
        EXPECT_EQ(corner ? corner->Type : std::string(), c.kind);
        // The mark past "Corners" stays a hidden coordinate point.
        EXPECT_EQ(frontRoot().FindPoint("Corner(2)")->Type, "Cord");
    }
}

// Vertices whose positions name nothing are left out, each with a line of the report; without A
// nothing is built or reported.
TEST_F(CutJoinTest, PositionsThatNameNothingAndMissingSelection)
{
    TraceEntry entry = AddCommand("JOIN", 0, 1);
    entry.AddEnd(CreatedOutline(0, 6, 0)).AddEnd(MovedBack(1));
    entry.CutData(CutDataOf(
        {Crossing(0, 0, VertexRef(0, 0), VertexRef(0, 1), VertexRef(1, 0), VertexRef(1, 1), "Line", "Line")},
        {CutObject({CutPoint("Cut Object", 4), CutPoint("Cut Object", -1), CutPoint("With Object", 2),
                    CutPoint("Intersection", 1), CutPoint("Intersection", -1),
                    CutPoint("Intersection", 0)})}));
    Run(false);
    EXPECT_EQ(Outline("FrontOutline(2)"), "FrontOutline(2) []: Intersect");
    EXPECT_EQ(command->ReportText(),
              "New drawing object 0: vertex 4 not imported, it names no point\n"
              "New drawing object 0: vertex 3 not imported, it names no point\n"
              "New drawing object 0: vertex 2 not imported, it names no point\n"
              "New drawing object 0: vertex 1 not imported, it names no point\n"
              "New drawing object 0: vertex 0 not imported, it names no point\n");

    BuildTraceProject();
    trace = TraceBuilder();
    AddFixtureMacro(trace);
    TraceEntry without = AddOverFixture(trace, "CUT");
    without.AddSelection(Selection("Object", 2, {ObjectItem(1, 0)}));
    without.AddEnd(CreatedOutline(0, 1, 0)).AddEnd(MovedBack(1));
    without.CutData(CutDataOf(
        {Crossing(0, 0, VertexRef(0, 0), VertexRef(0, 1), VertexRef(1, 0), VertexRef(1, 1), "Line", "Line")},
        {CutObject({CutPoint("Corner", 0, 1, 1)})}));
    Run(true);
    EXPECT_TRUE(command->Report.empty());
    EXPECT_TRUE(command->CreatedPoints.empty());
    EXPECT_EQ(frontRoot().FindPoint("Intersect"), nullptr);
    EXPECT_EQ(frontDrawn().FindObject("FrontOutline(2)"), nullptr);
}

// Through the driver: MACRO, ERASE of FrontOutline, CUT: the CUT's positions count what the ERASE left.
TEST_F(CutJoinTest, CutAfterEraseCountsTheRemainingObjects)
{
    TraceEntry erase = AddOverFixture(trace, "ERASE");
    erase.AddEnd(DrawingObject(1, 0, FixturePoints(1), 0)).AddEnd(DrawingObject(2, 1, FixturePoints(2), 1));
    TraceEntry cut = trace.Add("CUT");
    cut.AddBegin(DrawingObject(0, 0, FixturePoints(1), 0)).AddBegin(DrawingObject(1, 1, FixturePoints(2), 1));
    cut.AddSelection(Selection("Object", 1, {ObjectItem(0, 0)}));
    cut.AddSelection(Selection("Object", 2, {ObjectItem(1, 1)}));
    cut.AddEnd(CreatedOutline(0, 2, 0)).AddEnd(DrawingObject(1, 1, FixturePoints(2), 1));
    cut.CutData(CutDataOf({}, {CutObject({CutPoint("Cut Object", 0), CutPoint("With Object", 1, 2, 2)})}));
    TempDir dir;
    const std::string path = (dir.path() / "run.trc").string();
    trace.Write(path);
    lw::ImportTrace(path, true);

    EXPECT_EQ(SpacedObjectNames(frontDrawn()), " Pocket(2) Facing");
    EXPECT_EQ(OutlineText(*frontDrawn().FindObject("Pocket(2)")), "Pocket(2) []: K D(2)");
    EXPECT_EQ(frontRoot().FindPoint("D(2)")->Type, "Cord");
}

}  // namespace
}  // namespace lwtest

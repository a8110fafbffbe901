// The shape commands imported through the program's steps: the created objects named and given one
// vertex per traced point on the points their makers resolve or build, in order, and what a missing
// pick leaves out.
#include "traceimport/editfixture.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

const char* const kDefaults = "Strings:\nConstants: X_Off=0 X_Div=";

std::string RectText(const std::string& name, const std::string& from, const std::string& to)
{
    return "Rect " + name + " Vis=0 UseParent=0\nPoints: From=" + from + " To=" + to +
           "\nMeasures: X_Meas=(None) Y_Meas=(None)\nStrings:\nConstants: X_Off=0 X_Div=1 Y_Off=0 Y_Div=1";
}

std::string CircleText(const std::string& name, const std::string& mx, const std::string& dx,
                       const std::string& my, const std::string& dy)
{
    return "Cord " + name + " Vis=0 UseParent=0\nPoints: From=A\nMeasures: X_Meas=" + mx + " Y_Meas=" + my +
           "\n" + kDefaults + dx + " Y_Off=0 Y_Div=" + dy;
}

// A traced point of a created object, at (x, y) inches.
Node TracedPoint(double x, double y)
{
    return Map({{"Notch", Number(0)},
                {"NotchDir", Number(0)},
                {"PointType", Text("Closed")},
                {"X", Number(x)},
                {"Y", Number(y)}});
}

class ShapeCommandsTest : public EditCommandTest {
protected:
    // The command over the fixture's drawing, which keeps its objects; the created objects follow them.
    TraceEntry Shape(const std::string& word, std::vector<std::vector<Node>> created)
    {
        TraceEntry entry = Command(word);
        int position = kFixtureDrawnObjects;
        for (std::vector<Node>& points : created)
            entry.AddEnd(DrawingObject(-1, position++, std::move(points), 0));
        return entry;
    }

    static std::vector<Node> Points(int count)
    {
        std::vector<Node> points;
        for (int k = 0; k < count; ++k) points.push_back(TracedPoint(k, 0));
        return points;
    }

    std::string ObjectVertices(const char* name)
    {
        const lw::ObjectType* object = frontDrawn().FindObject(name);
        return object ? VerticesText(*object) : std::string("-");
    }
};

// RECT on A (input 1) and K (input 2); DIM on A, K, B; TEXT, LINE and DOT on their picks named after
// the label.
TEST_F(ShapeCommandsTest, EachMakerGivesItsVerticesInOrder)
{
    struct Case {
        const char* word;
        int points;
        const char* object;
        const char* vertices;
        const char* newPoints;
    };
    const Case cases[] = {
        {"RECT", 5, "Rectangle", "closed Rect/0 K/0 Rect(2)/0 A/0 A/0", " Rect Rect(2)"},
        {"DIM", 4, "Rectangle", "closed K/0 A/0 B/0 B/0", ""},
        {"LINE", 2, "Line", "closed A/0 K/0", ""},
        {"DOT", 3, "Dot", "closed A/0 K/0 Dot/0", " Dot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        BuildTraceProject();
        Shape(c.word, {Points(c.points)})
            .AddInput(VertexPick(1, 0, 1))
            .AddInput(VertexPick(2, 1, 0))
            .AddInput(std::string(c.word) == "DOT" ? FreePick(3, 1, 1) : VertexPick(3, 0, 2));
        Import();
        EXPECT_EQ(SpacedObjectNames(frontDrawn()), std::string(" FrontOutline Pocket ") + c.object + " Facing");
        EXPECT_EQ(ObjectVertices(c.object), c.vertices);
        EXPECT_EQ(NewPointNames(*front().Root, "K"), c.newPoints);
    }
    EXPECT_EQ(PointTexts(*front().Root, {"Dot"}), CordText("Dot", "1", "1"));

    BuildTraceProject();
    Shape("RECT", {Points(4)}).AddInput(VertexPick(1, 0, 1)).AddInput(VertexPick(2, 1, 0));
    Import();
    EXPECT_EQ(PointTexts(*front().Root, {"Rect", "Rect(2)"}),
              RectText("Rect", "K", "A") + "\n\n" + RectText("Rect(2)", "A", "K"));
}

// Two created objects are named "Text" and "Text(2)"; each resolves input 1 anew under the label.
TEST_F(ShapeCommandsTest, TwoTextsGetUniqueNames)
{
    Shape("TEXT", {Points(1), Points(1)}).AddInput(FreePick(1, 2, 1));
    Import();
    EXPECT_EQ(SpacedObjectNames(frontDrawn()), " FrontOutline Pocket Text Text(2) Facing");
    EXPECT_EQ(ObjectVertices("Text"), "closed Text/0");
    EXPECT_EQ(ObjectVertices("Text(2)"), "closed Text(2)/0");
    EXPECT_EQ(PointTexts(*front().Root, {"Text(2)"}), CordText("Text(2)", "2", "1"));
}

// Eight points around the centre A at the distance to the radius point, in the table's order with the
// divisors' signs; a ninth repeats the eighth.
TEST_F(ShapeCommandsTest, ACircleMakesItsRadiusAndEightPointsInOrder)
{
    Shape("CIRCLE", {Points(9)}).AddInput(VertexPick(1, 0, 1)).AddInput(FreePick(2, 1, 0));
    Import();
    const lw::pMeasureType radius = project().FindMeasure("Radius");
    ASSERT_TRUE(radius);
    EXPECT_EQ(ItemText(*radius),
              "DIST Radius\nPoints: To=Radius From=A\nMeasures:\nStrings:\nConstants: OrigValue=0");
    EXPECT_EQ(
        NewPointNames(*front().Root, "K"),
        " Radius Circle Circle(2) Circle(3) Circle(4) Circle(5) Circle(6) Circle(7) Circle(8) Circle(9)");
    EXPECT_EQ(PointTexts(*front().Root, {"Circle", "Circle(2)", "Circle(3)", "Circle(4)", "Circle(5)",
                                         "Circle(6)", "Circle(7)", "Circle(8)", "Circle(9)"}),
              CircleText("Circle", "Radius", "1", "(None)", "1") + "\n\n" +
                  CircleText("Circle(2)", "Radius", "1", "Radius", "1") + "\n\n" +
                  CircleText("Circle(3)", "(None)", "1", "Radius", "1") + "\n\n" +
                  CircleText("Circle(4)", "Radius", "-1", "Radius", "1") + "\n\n" +
                  CircleText("Circle(5)", "Radius", "-1", "(None)", "1") + "\n\n" +
                  CircleText("Circle(6)", "Radius", "-1", "Radius", "-1") + "\n\n" +
                  CircleText("Circle(7)", "(None)", "1", "Radius", "-1") + "\n\n" +
                  CircleText("Circle(8)", "Radius", "1", "Radius", "-1") + "\n\n" +
                  CircleText("Circle(9)", "Radius", "1", "Radius", "-1"));
    EXPECT_EQ(
        ObjectVertices("Circle"),
        "closed Circle/0 Circle(2)/0 Circle(3)/0 Circle(4)/0 Circle(5)/0 Circle(6)/0 Circle(7)/0 Circle(8)/0 "
        "Circle(9)/0");
}

// Traced points at (0, 0), (1, 0), (1, 2) inches in a metric project: after the radius point, the
// offsets (2.54, 0) and (0, 5.08), each from the point before.
TEST_F(ShapeCommandsTest, ACompassStepsBetweenItsTracedPoints)
{
    Shape("COMPASS", {{TracedPoint(0, 0), TracedPoint(1, 0), TracedPoint(1, 2)}})
        .AddInput(VertexPick(1, 0, 1))
        .AddInput(VertexPick(2, 1, 0));
    Import(true);
    EXPECT_EQ(NewPointNames(*front().Root, "K"), " Circle Circle(2)");
    const lw::pMacPointType first = front().Root->FindPoint("Circle");
    const lw::pMacPointType second = front().Root->FindPoint("Circle(2)");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(ItemText(*first),
              "Cord Circle Vis=0 UseParent=0\nPoints: From=K\nMeasures: X_Meas=(None) Y_Meas=(None)\n"
              "Strings:\nConstants: X_Off=2.54 X_Div=1 Y_Off=0 Y_Div=1");
    EXPECT_EQ(ItemText(*second),
              "Cord Circle(2) Vis=0 UseParent=0\nPoints: From=Circle\nMeasures: X_Meas=(None) "
              "Y_Meas=(None)\nStrings:\nConstants: X_Off=0 X_Div=1 Y_Off=5.08 Y_Div=1");
    EXPECT_EQ(ObjectVertices("Compass"), "closed K/0 Circle/0 Circle(2)/0");
}

// A traced point without "X" and "Y" gives no vertex and a line of the report; the next point steps
// from the point made last.
TEST_F(ShapeCommandsTest, ACompassPointWithoutPositionIsLeftOut)
{
    const Node unplaced = Map({{"Notch", Number(0)}, {"NotchDir", Number(0)}, {"PointType", Text("Closed")}});
    struct Case {
        const char* name;
        std::vector<Node> points;
        const char* vertices;
        const char* offsets;  // X_Off and Y_Off of the "Circle" points, in order
        const char* report;
    };
    const Case cases[] = {
        {"the middle point",
         {TracedPoint(0, 0), unplaced, TracedPoint(1, 2)},
         "closed K/0 Circle/0",
         " 1,2",
         "New drawing object 3: vertex 1 not imported, it has no position\n"},
        {"the first point",
         {unplaced, TracedPoint(1, 0), TracedPoint(1, 2)},
         "closed K/0",
         "",
         "New drawing object 3: vertex 2 not imported, the point before it has no position\n"
         "New drawing object 3: vertex 1 not imported, the point before it has no position\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildTraceProject();
        display.ClearCalls();
        Shape("COMPASS", {c.points}).AddInput(VertexPick(1, 0, 1)).AddInput(VertexPick(2, 1, 0));
        Import(false, true);
        EXPECT_EQ(ObjectVertices("Compass"), c.vertices);
        std::string offsets;
        for (const lw::pMacPointType& point : front().Root->Data.Points)
            if (point->Name.rfind("Circle", 0) == 0)
                offsets += " " + lw::FormatNumber(point->GetConstant("X_Off", 0)) + "," +
                           lw::FormatNumber(point->GetConstant("Y_Off", 0));
        EXPECT_EQ(offsets, c.offsets);
        EXPECT_EQ(display.CallCount("ShowText") ? display.LastCall("ShowText").args[0] : "", c.report);
    }
}

// A pick without a point leaves out the vertices that need it, and the items built from it.
TEST_F(ShapeCommandsTest, AMissingPickLeavesItsVerticesOut)
{
    struct Case {
        const char* word;
        const char* object;
        const char* vertices;
    };
    const Case cases[] = {
        {"RECT", "Rectangle", "closed A/0"},
        {"CIRCLE", "Circle", "closed"},
        {"COMPASS", "Compass", "closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        BuildTraceProject();
        Shape(c.word, {Points(4)}).AddInput(VertexPick(1, 0, 1)).AddInput(Input(2, "Mouse"));
        Import();
        EXPECT_EQ(ObjectVertices(c.object), c.vertices);
        EXPECT_EQ(NewPointNames(*front().Root, "K"), "");
        EXPECT_FALSE(project().FindMeasure("Radius"));
    }
}

// A command that created no object changes no object.
TEST_F(ShapeCommandsTest, WithoutACreatedObjectNothingChanges)
{
    Shape("RECT", {}).AddInput(VertexPick(1, 0, 1)).AddInput(VertexPick(2, 1, 0));
    Import();
    EXPECT_EQ(SpacedObjectNames(frontDrawn()), " FrontOutline Pocket Facing");
    EXPECT_EQ(NewPointNames(*front().Root, "K"), "");
}

}  // namespace
}  // namespace lwtest

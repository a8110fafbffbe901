// ROTATE and ROTATEVERTEX imported through the program's steps: the measurement of every mix of picked
// and typed inputs, the rotated points, a rotation after a move of the same object, and a rotated
// vertex whose point other objects keep.
#include "traceimport/editfixture.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

std::string RotateText(const std::string& name, const std::string& centre, const std::string& to,
                       const std::string& measure)
{
    return "Rotate " + name + " Vis=1 UseParent=0\nPoints: To=" + to + " ToEnd=Start From=" + centre +
           " FromEnd= FromCorner=Start ToCorner=Start\nMeasures: X_Meas=" + measure +
           "\nStrings:\nConstants: X_Div=1 Y_Div=0 X_Off=0";
}

std::string RotateDistText(const std::string& name, const std::string& centre, const std::string& start,
                           const std::string& p)
{
    return "RotateDist " + name + " Vis=1 UseParent=0\nPoints: To= ToEnd= From=" + centre +
           " FromEnd=" + start + " FromCorner=" + p +
           " ToCorner=Start\nMeasures: X_Meas=Rotate Distance\nStrings:\nConstants: X_Div=1 "
           "Y_Div=0 X_Off=0";
}

std::string ValueMeasureText(const std::string& name, const std::string& value)
{
    return "MATH " + name +
           "\nPoints:\nMeasures: To=(None) From=(None)\nStrings:\nConstants: OrigValue=0 Offset=" + value +
           " ToScale_Div=1 FromScale_Div=1";
}

class RotateCommandsTest : public EditCommandTest {
protected:
    std::string MeasureText(const std::string& name)
    {
        const lw::pMeasureType measure = project().FindMeasure(name);
        return measure ? ItemText(*measure) : "-" + name;
    }
};

// ROTATE of Pocket (K, B) about K (the vertex 0 of Pocket); inputs 2 and 3 picked (A, then a free
// pick) or typed.
TEST_F(RotateCommandsTest, EachMixOfPickedAndTypedInputsMakesItsMeasurementAndPoints)
{
    struct Case {
        const char* name;
        Node second;
        Node third;
        const char* newPoints;
        const char* measureName;
        std::string measure;
        std::string pointB;
    };
    const Case cases[] = {
        {"three picks", VertexPick(2, 0, 1), FreePick(3, 1, 2), " RotateEnd K(2) B(2)", "Rotate Points Angle",
         "ANGLE Rotate Points Angle\nPoints: To=K From=A FromEnd=RotateEnd\nMeasures:\nStrings:\n"
         "Constants: OrigValue=0",
         RotateText("B(2)", "K", "B", "Rotate Points Angle")},
        {"angle typed", TypedValue(2, 45), FreePick(3, 1, 2), " K(2) B(2)", "Rotate Angle",
         ValueMeasureText("Rotate Angle", "45"), RotateText("B(2)", "K", "B", "Rotate Angle")},
        {"distance typed", VertexPick(2, 0, 1), TypedValue(3, 2.5), " K(2) B(2)", "Rotate Distance",
         ValueMeasureText("Rotate Distance", "2.5"), RotateDistText("B(2)", "K", "A", "B")},
        {"both typed", TypedValue(2, -30), TypedValue(3, 2.5), " K(2) B(2)", "Rotate Angle",
         ValueMeasureText("Rotate Angle", "-30"), RotateText("B(2)", "K", "B", "Rotate Angle")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildTraceProject();
        Command("ROTATE")
            .AddSelection(Selection("Object", 1, {ObjectItem(1, 0)}))
            .AddInput(VertexPick(1, 1, 0))
            .AddInput(c.second)
            .AddInput(c.third);
        Import(true);  // a typed value is never converted
        EXPECT_EQ(NewPointNames(*front().Root, "K"), c.newPoints);
        EXPECT_EQ(MeasureText(c.measureName), c.measure);
        EXPECT_EQ(PointTexts(*front().Root, {"B(2)"}), c.pointB);
        EXPECT_EQ(Outline("Pocket"), "open K(2)/0 B(2)/3");
        EXPECT_EQ(Outline("FrontOutline"), "closed Start/0 A/1#1* B/2 C/0");
    }
}

// A second rotation names its measurement "Rotate Angle(2)" and leaves the first one as it was; its
// picks find the first command's new points at the positions the first command left.
TEST_F(RotateCommandsTest, ARotationAfterAMoveRotatesTheMovedPoints)
{
    AddFixtureMacro(trace);
    TraceEntry move = AddOverFixture(trace, "MOVE");
    for (int position = 0; position < kFixtureDrawnObjects; ++position) move.AddEnd(FixtureObject(position));
    move.AddSelection(Selection("Object", 1, {ObjectItem(1, 0)}))
        .AddInput(VertexPick(1, 0, 1))
        .AddInput(FreePick(2, 1, 1));
    for (const double angle : {45.0, 90.0}) {
        TraceEntry rotate = AddOverFixture(trace, "ROTATE");
        for (int position = 0; position < kFixtureDrawnObjects; ++position)
            rotate.AddEnd(FixtureObject(position));
        rotate.AddSelection(Selection("Object", 1, {ObjectItem(1, 0)}))
            .AddInput(VertexPick(1, 1, 1))
            .AddInput(TypedValue(2, angle));
    }
    Import();
    EXPECT_EQ(NewPointNames(*front().Root, "K"), " MoveEnd K(2) B(2) K(3) B(3) K(4) B(4)");
    EXPECT_EQ(PointTexts(*front().Root, {"K(3)", "B(4)"}),
              RotateText("K(3)", "B(2)", "K(2)", "Rotate Angle") + "\n\n" +
                  RotateText("B(4)", "B(3)", "B(3)", "Rotate Angle(2)"));
    EXPECT_EQ(MeasureText("Rotate Angle"), ValueMeasureText("Rotate Angle", "45"));
    EXPECT_EQ(MeasureText("Rotate Angle(2)"), ValueMeasureText("Rotate Angle(2)", "90"));
    EXPECT_EQ(Outline("Pocket"), "open K(4)/0 B(4)/3");
}

// Only the picked vertex of Pocket takes the rotated point; the hidden Facing keeps "K".
TEST_F(RotateCommandsTest, RotateVertexChangesThePickedVertexOnly)
{
    Command("ROTATEVERTEX")
        .AddSelection(Selection("Point", 1, {PointItem(1, 0, 2, 3, 0)}))
        .AddInput(VertexPick(1, 0, 1))
        .AddInput(TypedValue(2, 30));
    Import();
    EXPECT_EQ(NewPointNames(*front().Root, "K"), " K(2)");
    EXPECT_EQ(PointTexts(*front().Root, {"K(2)"}), RotateText("K(2)", "A", "K", "Rotate Angle"));
    EXPECT_EQ(Outline("Pocket"), "open K(2)/0 B/3");
    EXPECT_EQ(Outline("Facing"), "closed A/0 K/0 C/0");
}

// A centre that resolves to no point: no measurement, no point, no vertex changed.
TEST_F(RotateCommandsTest, AMissingCentreMakesNothing)
{
    Command("ROTATE")
        .AddSelection(Selection("Object", 1, {ObjectItem(1, 0)}))
        .AddInput(Input(1, "Mouse"))
        .AddInput(TypedValue(2, 45));
    Import();
    EXPECT_EQ(NewPointNames(*front().Root, "K"), "");
    EXPECT_FALSE(project().FindMeasure("Rotate Angle"));
    EXPECT_EQ(Outline("Pocket"), "open K/0 B/3");
}

}  // namespace
}  // namespace lwtest

// The resolution of a picked input: the existing point of an end-point snap, the center and the four
// intersection kinds with their arguments in order and in the later piece's root style, the refused
// snaps with their report lines, and the coordinate point at the pick otherwise.
#include "traceimport/importfixture.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

// The drawing after the fixture's MACRO entry: 0 FrontOutline (Start, A, B, C; layer 0), 1 Pocket (K, B;
// layer 0), 2 BackOutline (Start, D, E; layer 1).
Node Ref(int objectPosition, int vertex)
{
    return VertexRef(objectPosition, vertex);
}

// An intersection snap of the segments given by their references and line styles.
Node IntersectSnap(Node start1, Node end1, const char* style1, Node start2, Node end2, const char* style2,
                   Node corner1 = nullptr, Node corner2 = nullptr)
{
    return SnapOfType("Intersect", {{"Start1", start1},
                                    {"End1", end1},
                                    {"LineStyle1", Text(style1)},
                                    {"Start2", start2},
                                    {"End2", end2},
                                    {"LineStyle2", Text(style2)},
                                    {"Corner1", corner1},
                                    {"Corner2", corner2}});
}

const char* const kCordAtPick =
    "Cord Pick Vis=0 UseParent=0\nPoints: From=Start\nMeasures: X_Meas=(None) Y_Meas=(None)\nStrings:\n"
    "Constants: X_Off=1.5 X_Div=1 Y_Off=-2 Y_Div=1";
const char* const kCordAtZero =
    "Cord Pick Vis=0 UseParent=0\nPoints: From=Start\nMeasures: X_Meas=(None) Y_Meas=(None)\nStrings:\n"
    "Constants: X_Off=0 X_Div=1 Y_Off=0 Y_Div=1";
const char* const kHiddenDefaults =
    " Vis=0 UseParent=0\nMeasures: X_Meas=(None) Y_Meas=(None)\nStrings:\nConstants: X_Off=0 X_Div=1 Y_Off=0 "
    "Y_Div=1";

// kind + name + the flags, the "Points" line, then the other lines of a hidden point at no offset.
std::string HiddenPoint(const std::string& kindAndName, const std::string& points)
{
    std::string text = kindAndName + kHiddenDefaults;
    text.insert(text.find("\nMeasures"), "\nPoints:" + points);
    return text;
}

class SnapTest : public ImportStepTest {
protected:
    // The entry after the MACRO entry, with the input, prepared.
    void PrepareWithInput(Node input)
    {
        trace = TraceBuilder();
        AddFixtureMacro(trace);
        TraceEntry entry = AddOverFixture(trace, "MOVE");
        for (int position = 0; position < kFixtureDrawnObjects; ++position)
            entry.AddEnd(FixtureObject(position));
        entry.AddInput(std::move(input));
        PrepareAfterMacro();
    }
};

TEST_F(SnapTest, EachSnapResolvesToItsPointOrToACoordinatePoint)
{
    struct Case {
        const char* name;
        Node input;
        int32_t layer;
        std::string expected;  // "=" and an existing point's name, a new point's text, or "" for none
        const char* style;     // the root style that receives a new point
        const char* report;
    };
    const Case cases[] = {
        {"no snap", MouseInput(1, 1.5, -2), 1, "", "", ""},
        {"no snap on a typed input", Input(1, "Single", {{"Value", Number(3)}}), 1, "", "", ""},
        {"end point", MouseInput(1, 1.5, -2, EndPointSnap(0, 1)), 0, "=A", "", ""},
        {"end point of a later piece", MouseInput(1, 1.5, -2, EndPointSnap(2, 1)), 0, kCordAtPick, "Front",
         "Point D does not use snap to endpoint\n"},
        {"end point of an earlier piece", MouseInput(1, 1.5, -2, EndPointSnap(0, 3)), 1, "=C", "", ""},
        {"end point of no object", MouseInput(1, 1.5, -2, EndPointSnap(7, 1)), 1, kCordAtPick, "Back", ""},
        {"end point past the vertices", MouseInput(1, 1.5, -2, EndPointSnap(1, 2)), 1, kCordAtPick, "Back",
         ""},
        {"center", MouseInput(1, 1.5, -2, CenterSnap(0, 1, 3)), 0, HiddenPoint("Cent Pick", " From=A To=C"),
         "Front", ""},
        {"center in its own piece", MouseInput(1, 1.5, -2, CenterSnap(2, 1, 2)), 1,
         HiddenPoint("Cent Pick", " From=D To=E"), "Back", ""},
        {"center of a later piece", MouseInput(1, 1.5, -2, CenterSnap(2, 1, 2)), 0, kCordAtPick, "Front",
         "Point Pick does not use snap to center\n"},
        {"line with line",
         MouseInput(1, 1.5, -2, IntersectSnap(Ref(0, 0), Ref(0, 1), "Line", Ref(2, 1), Ref(2, 2), "Line")), 1,
         HiddenPoint("LineLineInter Pick", " From=Start FromEnd=A To=D ToEnd=E"), "Back", ""},
        {"line with curve",
         MouseInput(
             1, 1.5, -2,
             IntersectSnap(Ref(2, 1), Ref(2, 2), "Line", Ref(0, 1), Ref(0, 3), "Arc", nullptr, Ref(0, 2))),
         1, HiddenPoint("Arc Line Inter Pick", " From=A FromCorner=B FromEnd=C To=D ToEnd=E"), "Back", ""},
        {"curve with line",
         MouseInput(1, 1.5, -2,
                    IntersectSnap(Ref(0, 1), Ref(0, 3), "Arc", Ref(1, 0), Ref(1, 1), "Line", Ref(0, 2))),
         0, HiddenPoint("Arc Line Inter Pick", " From=A FromCorner=B FromEnd=C To=K ToEnd=B"), "Front", ""},
        {"curve with curve",
         MouseInput(
             1, 1.5, -2,
             IntersectSnap(Ref(0, 1), Ref(0, 3), "Curve", Ref(2, 0), Ref(2, 2), "", Ref(0, 2), Ref(2, 1))),
         1, HiddenPoint("Arc Arc Inter Pick", " From=A FromCorner=B FromEnd=C To=Start ToCorner=D ToEnd=E"),
         "Back", ""},
        {"intersection with a later piece",
         MouseInput(1, 1.5, -2, IntersectSnap(Ref(0, 0), Ref(0, 1), "Line", Ref(2, 1), Ref(2, 2), "Line")), 0,
         kCordAtPick, "Front", "Point Pick does not use snap to center\n"},
        {"intersection with no object",
         MouseInput(1, 1.5, -2, IntersectSnap(Ref(0, 0), Ref(0, 1), "Line", Ref(5, 1), Ref(5, 2), "Line")), 1,
         kCordAtPick, "Back", ""},
        {"other snap", MouseInput(1, 1.5, -2, SnapOfType("Perpendicular")), 0, kCordAtPick, "Front", ""},
        {"other snap on a typed input",
         Input(1, "Single", {{"X", Number(1.5)}, {"Y", Number(-2)}, {"Snap", SnapOfType("Nearest")}}), 1,
         kCordAtZero, "Back", ""},
        {"layer naming no piece", MouseInput(1, 1.5, -2, SnapOfType("Perpendicular")), 2, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildTraceProject();
        PrepareWithInput(c.input);
        const std::size_t before = project().PointArraySize();
        const lw::pMacPointType point = lw::ResolveInputPoint(*command, 1, "Pick", c.layer);
        EXPECT_EQ(command->ReportText(), c.report);
        if (c.expected.empty()) {
            EXPECT_EQ(point, nullptr);
            EXPECT_EQ(project().PointArraySize(), before);
        } else if (c.expected[0] == '=') {
            ASSERT_TRUE(point);
            EXPECT_EQ(point, project().FindPoint(c.expected.substr(1)));
            EXPECT_EQ(project().PointArraySize(), before);
        } else {
            ASSERT_TRUE(point);
            EXPECT_EQ(ItemText(*point), c.expected);
            lw::StyleTree& root = std::string(c.style) == "Front" ? *front().Root : backRoot();
            EXPECT_EQ(root.Data.Points.back(), point);
        }
        command->EndEntry();
    }
}

// Lengths of the pick follow the project's unit; a second point of a name takes the next free name.
TEST_F(SnapTest, CoordinatePointsAreInProjectUnitsAndNamedUniquely)
{
    PrepareWithInput(MouseInput(1, 1.5, -2, SnapOfType("Perpendicular")));
    Begin(true);
    lw::ImportMacroCommand(*command);
    command->Trace.Entry = 1;
    lw::PrepareCommand(*command);
    const lw::pMacPointType first = lw::ResolveInputPoint(*command, 1, "MoveStart", 0);
    const lw::pMacPointType second = lw::ResolveInputPoint(*command, 1, "MoveStart", 0);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Name, "MoveStart");
    EXPECT_EQ(second->Name, "MoveStart(2)");
    EXPECT_DOUBLE_EQ(first->GetConstant("X_Off", 0), 3.81);
    EXPECT_DOUBLE_EQ(first->GetConstant("Y_Off", 0), -5.08);
    EXPECT_EQ(lw::ResolveInputPoint(*command, 2, "MoveEnd", 0), nullptr);  // no second input
    EXPECT_EQ(lw::ResolveInputPoint(*command, 0, "MoveEnd", 0), nullptr);
}

// Before the first MACRO entry no layer names a piece: no point is made, whatever the snap.
TEST_F(SnapTest, BeforeTheMacroEntryNoPointIsMade)
{
    for (Node snap : {EndPointSnap(0, 1), CenterSnap(0, 1, 3), SnapOfType("Perpendicular")}) {
        trace = TraceBuilder();
        AddOverFixture(trace, "MOVE").AddEnd(FixtureObject(0)).AddInput(MouseInput(1, 1, 1, snap));
        Begin();
        lw::PrepareCommand(*command);
        const std::size_t before = project().PointArraySize();
        EXPECT_EQ(lw::ResolveInputPoint(*command, 1, "MoveStart", 0), nullptr);
        EXPECT_EQ(project().PointArraySize(), before);
        EXPECT_EQ(command->ReportText(), "");
        command->EndEntry();
    }
}

}  // namespace
}  // namespace lwtest

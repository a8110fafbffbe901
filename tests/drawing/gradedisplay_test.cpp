// The grading-arrow display: the arrow mark, its name and label at a node, the label values of every mode,
// suppressed labels, and the number texts of every unit mode.
#include "drawing/abstractgraphics.h"

#include "renderfixture.h"

#include <string>
#include <vector>

namespace {

using lw::ArrowPointClass;
using lw::ObjectClass;
using lw::PlanePoint;
using lw::PointClass;
using lwtest::ExpectPoint;
using lwtest::NodeAt;
using lwtest::Primitive;
using lwtest::RecordingGraphics;

// An arrow with break points (key, x, y).
ArrowPointClass Arrow(std::initializer_list<lw::ArrowBreakPoint> breaks)
{
    ArrowPointClass arrow;
    for (const lw::ArrowBreakPoint& b : breaks) arrow.SetBreak(b.key, b.x, b.y);
    return arrow;
}

class GradeDisplayTest : public lwtest::RenderTest {
protected:
    // A node at (2, 3) of a triangle, with an arrow named "G1" of the offsets at key 0.
    PointClass& GradedNode(double dx, double dy)
    {
        // Node 0 is the corner (2, 3), from which the positions expected in the tests are counted.
        ObjectClass* o = Poly({{2, 3}, {6, 3}, {6, 7}});
        m_object = o;
        NodeAt(*o, 0)->SetArrow(dx, dy, "G1");
        return *NodeAt(*o, 0);
    }
    ObjectClass* m_object = nullptr;
};

TEST_F(GradeDisplayTest, ArrowNameAndLabelOfANode)
{
    PointClass& node = GradedNode(0.25, -0.5);
    graphics.DrawNodeMarker(node, *m_object, 0);

    RecordingGraphics expected;
    expected.color = lw::ColorFromName("BROWN");
    expected.xorMode = true;  // the marker's mode; the texts set their own
    // The arrow ends at the node plus its offset: (2 + 0.25, 3 - 0.5). The texts stand 0.8 to the
    // right of the node, the name level with it and the values 0.8 below. The order of the calls
    // matters too, because the recordings are compared as whole texts.
    expected.DrawArrow(2, 3, 2.25, 2.5, 1.0, 1);
    expected.DrawFormattedText(2.8, 3, 0, 0.5, 0.5, 0, lw::DefaultFont(), "G1");
    expected.DrawFormattedText(2.8, 2.2, 0, 0.5, 0.5, 0, lw::DefaultFont(), "(0.25,-0.50)");
    EXPECT_EQ(graphics.Text(), expected.Text());
    EXPECT_EQ(graphics.GradeLabelX(*node.Arrow(), 0, true), "0.25");
    EXPECT_EQ(graphics.GradeLabelY(*node.Arrow(), 0, true), "-0.50");
}

TEST_F(GradeDisplayTest, WhatTheHooksAndFlagsLeaveOut)
{
    struct Case {
        const char* name;
        bool arrows, names, values;
        int32_t flags;
        size_t arrowLines;  // of the three arrow lines, the ones drawn
        const char* color;  // of the arrow or the first text line
    } cases[] = {
        {"everything", true, true, true, 0, 3, "BROWN"},
        {"no arrows", false, true, true, 0, 0, "BROWN"},
        {"arrows only", true, false, false, 0, 3, "BROWN"},
        {"nothing", false, false, false, 0, 0, ""},
        {"0x20 keeps the marker colour", true, false, false, 0x20, 3, "LIGHTCYAN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graphics.Clear();
        graphics.showGradeArrows = c.arrows;
        graphics.showGradeArrowNames = c.names;
        graphics.showGradeValues = c.values;
        // A new node for each row, so that select flags set for one row cannot carry over into the
        // next.
        PointClass& node = GradedNode(0.25, -0.5);
        node.SetSelectFlags(c.flags);
        graphics.DrawNodeMarker(node, *m_object, 0);
        // The texts are recorded separately to learn how many primitives they make, so the total
        // below does not depend on how a text is broken up.
        RecordingGraphics texts;
        if (c.names) texts.DrawFormattedText(2.8, 3, 0, 0.5, 0.5, 0, lw::DefaultFont(), "G1");
        if (c.values) texts.DrawFormattedText(2.8, 2.2, 0, 0.5, 0.5, 0, lw::DefaultFont(), "(0.25,-0.50)");
        ASSERT_EQ(graphics.primitives.size(), c.arrowLines + texts.primitives.size());
        // The row that draws nothing has no first primitive, so its empty colour is not compared.
        if (!graphics.primitives.empty()) {
            EXPECT_EQ(lw::ColorName(graphics.primitives[0].color, "BLACK"), c.color);
        }
    }
}

TEST_F(GradeDisplayTest, TheSizeDrawnIsTheCurrentLayer)
{
    PointClass& node = GradedNode(0.25, -0.5);
    node.Arrow()->SetBreak(2, 1, 1);
    drawing.SetCurrentLayer(2);
    graphics.showGradeArrowNames = false;
    graphics.showGradeValues = false;
    graphics.DrawNodeMarker(node, *m_object, 0);
    ASSERT_EQ(graphics.primitives.size(), 3u);
    // Layer 2 picks the break at key 2, so the tip is (2 + 1, 3 + 1). The break at key 0 would
    // have put it at (2.25, 2.5).
    ExpectPoint(graphics.primitives[0].points[1], {3, 4});
}

TEST_F(GradeDisplayTest, AnArrowOfNoLengthIsACrossedBox)
{
    // The third and fourth arguments are the offset, not the end point. 0.00005 is not exactly
    // zero, but is short enough to count as no length.
    graphics.DrawGradeArrow(2, 3, 0.00005, 0, 1.0, 1);
    const std::vector<Primitive> lines = graphics.OfKind("line");
    ASSERT_EQ(lines.size(), 5u);
    // The first line is the stem, from the node 0.6 up to the box. The box spans 1.4 to 2.6 by 3.6
    // to 4.8 and is drawn as its top, its bottom and two diagonals, without upright sides. The
    // order of the lines and the direction of each are checked as well.
    const PlanePoint expected[5][2] = {{{2, 3}, {2, 3.6}},
                                       {{1.4, 4.8}, {2.6, 4.8}},
                                       {{1.4, 3.6}, {2.6, 3.6}},
                                       {{1.4, 4.8}, {2.6, 3.6}},
                                       {{1.4, 3.6}, {2.6, 4.8}}};
    for (size_t i = 0; i < 5; ++i) {
        ExpectPoint(lines[i].points[0], expected[i][0]);
        ExpectPoint(lines[i].points[1], expected[i][1]);
    }
    graphics.Clear();
    graphics.DrawGradeArrow(2, 3, 1, 1, 1.0, 3);
    EXPECT_TRUE(graphics.primitives.empty()) << "other types draw nothing";
}

TEST_F(GradeDisplayTest, CumulativeValuesAndSteps)
{
    // Base size 0; break points at keys 0 (0.1, 0) and 2 (0.2, 0).
    const ArrowPointClass arrow = Arrow({{0, 0.1, 0}, {2, 0.2, 0.3}});
    // The step at a key is the offset of the last break at or below it, and the cumulative value
    // adds the steps from key 1 up to that key. Key 3 gives 0.1 + 0.2 + 0.2 = 0.5 and key 5 gives
    // 0.1 + 4 * 0.2 = 0.9. At the base size and below it both are 0, although key 0 has a break.
    struct Case {
        int32_t key;
        double cumulative;
        double step;
    } cases[] = {{0, 0, 0}, {-1, 0, 0}, {1, 0.1, 0.1}, {2, 0.3, 0.2}, {3, 0.5, 0.2}, {5, 0.9, 0.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key));
        EXPECT_NEAR(graphics.CumulativeGradeX(arrow, c.key), c.cumulative, 1e-12);
        EXPECT_NEAR(graphics.GradeStepX(arrow, c.key), c.step, 1e-12);
    }
    EXPECT_NEAR(graphics.CumulativeGradeY(arrow, 3), 0.6, 1e-12);
    EXPECT_NEAR(graphics.GradeStepY(arrow, 2), 0.3, 1e-12);

    // The conversion applies to the result: 0.5 at key 3 becomes 5.
    graphics.toDisplayUnits = [](double v) { return v * 10; };
    EXPECT_NEAR(graphics.CumulativeGradeX(arrow, 3), 5, 1e-12) << "in display units";
}

TEST_F(GradeDisplayTest, LabelsOfEveryMode)
{
    // In mode 4 the length and the direction are each compared with those at the base size. The
    // arrow called turn goes from length 1 at 0 degrees to length 2 at 90, hence "1.00" and "90";
    // the offsets are not subtracted as vectors, which would give a length of about 2.24.
    const ArrowPointClass sums = Arrow({{0, 0.1, 0}, {2, 0.2, 0}});
    const ArrowPointClass down = Arrow({{0, 0, -1}});
    const ArrowPointClass turn = Arrow({{0, 1, 0}, {1, 0, 2}});
    struct Case {
        const char* name;
        int mode;
        // The row without an offset binds this reference to a temporary. Brace initialisation of
        // the aggregate keeps that temporary alive as long as the array itself.
        const ArrowPointClass& arrow;
        int32_t key;
        const char* x;
        const char* y;
    } cases[] = {
        {"offsets", 1, turn, 1, "0.00", "2.00"},
        {"length and direction", 0, down, 0, "1.00", "270"},
        {"length and direction of a turned arrow", 0, turn, 1, "2.00", "90"},
        {"no offset has direction 0", 0, Arrow({{0, 0, 0}}), 0, "0.00", "0"},
        {"steps", 2, sums, 3, "0.20", "0.00"},
        {"cumulative", 3, sums, 3, "0.50", "0.00"},
        {"at the base size", 3, sums, 0, "0.00", "0.00"},
        {"change from the base size", 4, turn, 1, "1.00", "90"},
        {"change at the base size", 4, down, 0, "0.00", "0"},
        {"unknown mode", 5, turn, 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graphics.gradeLabelMode = c.mode;
        EXPECT_EQ(graphics.GradeLabelX(c.arrow, c.key, true), c.x);
        EXPECT_EQ(graphics.GradeLabelY(c.arrow, c.key, true), c.y);
    }
}

TEST_F(GradeDisplayTest, LabelsWithoutNewsAreSuppressedUnlessForced)
{
    const ArrowPointClass arrow = Arrow({{0, 0.1, 0}, {2, 0.2, 0}});
    // In modes 0 and 1 a label is left out when the offset is that of the key before: key 1 still
    // has the 0.1 of key 0, while key 2 brings 0.2. Mode 2 compares steps in the same way, so key
    // 1 is shown because its step of 0.1 follows the 0 of the base size. Modes 3 and 4 show their
    // labels at key 3 even though no new break starts there.
    struct Case {
        int mode;
        int32_t key;
        bool suppressed;
    } cases[] = {
        {1, 1, true},  {1, 2, false}, {1, 0, false}, {0, 3, true},  {0, 2, false},
        {2, 3, true},  // the same step as at key 2
        {2, 2, false}, {2, 1, false}, {2, 0, false}, {3, 3, false}, {4, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " key " + std::to_string(c.key));
        graphics.gradeLabelMode = c.mode;
        const std::string x = graphics.GradeLabelX(arrow, c.key, false);
        const std::string y = graphics.GradeLabelY(arrow, c.key, false);
        if (c.suppressed) {
            EXPECT_EQ(x, "");
            // A suppressed y label is a single blank, not the empty text that x gives.
            EXPECT_EQ(y, " ");
        } else {
            EXPECT_EQ(x, graphics.GradeLabelX(arrow, c.key, true));
            EXPECT_EQ(y, graphics.GradeLabelY(arrow, c.key, true));
        }
    }
}

TEST_F(GradeDisplayTest, ValueTexts)
{
    struct Case {
        int unitMode;
        double value;
        const char* text;
    } cases[] = {
        {0, 0.25, "0.25"},      {0, -0.5, "-0.50"},
        {0, 123.456, "123.50"},  // four significant digits first
        {0, -0.001, "0.00"},     // no sign on a zero
        {0, 0.125, "0.13"},      // halves away from zero, as written
        {0, -0.375, "-0.38"},   {0, 1.005, "1.01"},
        {0, 0, "0.00"},         {0, 12345.678, "12350.00"},
        {7, 0.25, "0.25"},      {6, 0.25, "2.50"},
        {6, -0.125, "-1.25"},   {1, 0.5, "1/2\""},
        {1, -1.5, "-1-1/2\""},  {3, 0.5, "1/2\""},  // 4/8 reduced
        {3, 0.125, "1/8\""},    {5, 13.03125, "1'1-1/32\""},
        {9, 0.75, "1\""},  // any other mode rounds to halves
        {1, 0, "0'"},
    };
    // The expected texts have a decimal point, so a comma from the current locale must not get
    // into them.
    lwtest::CommaLocale comma;
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.unitMode) + " value " + std::to_string(c.value));
        graphics.gradeUnitMode = c.unitMode;
        // In mode 0 the value is first rounded to four significant digits and then written with
        // two decimals: 12345.678 becomes 12350. Mode 6 writes ten times the value. Modes 1 to 5
        // write feet, inches and a reduced fraction: 13.03125 is 12 + 1 + 1/32. For mode 9, 0.75
        // rounds up to two halves, which is a whole inch.
        EXPECT_EQ(graphics.GradeValueText(c.value), c.text);
    }
}

TEST_F(GradeDisplayTest, FractionDenominatorOfEveryUnitMode)
{
    // Modes 1 to 5 give 2 to the power of the mode, from 2 to 32. Mode 0 also gives 2, the same as
    // modes outside the table.
    const int expected[] = {2, 2, 4, 8, 16, 32, 10, 1};
    for (int mode = 0; mode < 8; ++mode) {
        graphics.gradeUnitMode = mode;
        EXPECT_EQ(graphics.FractionDenominator(), expected[mode]) << "mode " << mode;
    }
    for (const int mode : {-1, 8, 100}) {
        graphics.gradeUnitMode = mode;
        EXPECT_EQ(graphics.FractionDenominator(), 2) << "mode " << mode;
    }
}

}  // namespace

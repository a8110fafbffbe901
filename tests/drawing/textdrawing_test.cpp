// The abstract renderer's text and dimensions: stroked glyphs along an angle, text frames, literal texts of
// any length, dimension geometry of every mode, and the length texts of the unit modes.
#include "drawing/abstractgraphics.h"

#include "drawing/fontstroked.h"
#include "renderfixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using lw::ObjectClass;
using lw::pi;
using lw::PlanePoint;
using lwtest::ExpectPoint;
using lwtest::Primitive;
using lwtest::RecordingGraphics;

// The flagged layer colour: the flag set and all three components zero. It is the colour handed to
// DrawObject throughout these tests.
const lw::ColorType kLayer = lw::ColorFromName("USELAYERCOLOR");

// Draws into a recorder of its own, so lines already held by the fixture's graphics never mix in.
// The one size serves as height and width. Expected lines that come from here are the renderer's
// own output, so such tests check a relation between two drawings, not the glyph shapes.
std::vector<Primitive> TextLines(const std::string& text, PlanePoint at, double angle, double size,
                                 int mode = 0)
{
    RecordingGraphics g;
    g.DrawFormattedText(at.x, at.y, angle, size, size, mode, lw::DefaultFont(), text);
    return g.primitives;
}

// The step from one glyph's origin to the next, along the writing direction, for a character width
// of size.
double Advance(char c, double size)
{
    return lw::TextMetrics().CharWidth(c, size, lw::DefaultFont());
}

// Compares end points in drawing order only; pen, colour and kind are left out. A failed ASSERT
// returns from this helper, not from the calling test, and keeps the loop from indexing past the
// shorter list.
void ExpectSameLines(const std::vector<Primitive>& actual, const std::vector<Primitive>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        ExpectPoint(actual[i].points[0], expected[i].points[0]);
        ExpectPoint(actual[i].points[1], expected[i].points[1]);
    }
}

class TextDrawingTest : public lwtest::RenderTest {
protected:
    // Height, width and mode stay as NewObject leaves them, so a test that depends on them sets
    // them itself.
    ObjectClass* TextObject(const std::string& text, PlanePoint at)
    {
        ObjectClass* o = drawing.NewObject('T');
        o->SetText(text);
        o->AddNode(at.x, at.y, 'L');
        return o;
    }
};

// Each case spoils one condition and keeps the others valid: some text, a height, a width and
// exactly one node. Nothing here clears the recorder between cases, so the first case that fails
// is the one to look at.
TEST_F(TextDrawingTest, TextObjectsThatDrawNothing)
{
    struct Case {
        const char* name;
        const char* text;
        double height;
        double width;
        int nodes;
    } cases[] = {
        {"empty text", "", 1, 1, 1},
        {"zero height", "A", 0, 1, 1},
        {"zero width", "A", 1, 0, 1},
        {"two nodes", "A", 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectClass* o = TextObject(c.text, {1, 1});
        if (c.nodes == 2) o->AddNode(2, 2, 'L');
        o->SetHeight(c.height);
        o->SetWidth(c.width);
        graphics.DrawObject(o, kLayer);
        EXPECT_TRUE(graphics.OfKind("line").empty());
    }
}

// Checks the turn about the start point and the direction of the advance separately: first one
// glyph against its flat form, then a second glyph against the first.
TEST_F(TextDrawingTest, AQuarterTurnAdvancesUpwards)
{
    const std::vector<Primitive> flat = TextLines("I", {1, 1}, 0, 2);
    const std::vector<Primitive> up = TextLines("I", {1, 1}, pi / 2, 2);
    ASSERT_FALSE(flat.empty());
    ASSERT_EQ(up.size(), flat.size());
    for (size_t i = 0; i < flat.size(); ++i) {
        for (int end = 0; end < 2; ++end) {
            const PlanePoint f = flat[i].points[end];
            // A quarter turn about (1, 1) takes the offset (dx, dy) to (-dy, dx). A flat end at
            // (1.5, 3) has the offset (0.5, 2) and must land at (-1, 1.5).
            ExpectPoint(up[i].points[end], {1 - (f.y - 1), 1 + (f.x - 1)});
        }
    }
    const std::vector<Primitive> two = TextLines("II", {1, 1}, pi / 2, 2);
    ASSERT_EQ(two.size(), 2 * up.size());
    for (size_t i = 0; i < up.size(); ++i)
        ExpectPoint(two[up.size() + i].points[0], {up[i].points[0].x, up[i].points[0].y + Advance('I', 2)});
}

TEST_F(TextDrawingTest, AHighlightedTextDrawsOnlyItsFrame)
{
    ObjectClass* o = TextObject("AB", {1, 2});
    // Height and width differ so that swapping them would show: the frame must rise by 2, from y =
    // 2 to y = 4, while its length comes from advances at width 1.
    o->SetHeight(2);
    o->SetWidth(1);
    o->SetSelectFlags(lw::DrawFlags::FirstLink);
    graphics.DrawObject(o, kLayer);
    const double w = Advance('A', 1) + Advance('B', 1);
    const std::vector<Primitive> lines = graphics.OfKind("line");
    ASSERT_EQ(lines.size(), 4u);
    // The frame is one closed path: bottom right, top right, top left, start, and back to bottom
    // right. The order matters here because the lines are checked by index.
    ExpectPoint(lines[0].points[0], {1 + w, 2}, "bottom right");
    ExpectPoint(lines[0].points[1], {1 + w, 4}, "top right");
    ExpectPoint(lines[1].points[1], {1, 4}, "top left");
    ExpectPoint(lines[2].points[1], {1, 2}, "start");
    ExpectPoint(lines[3].points[1], {1 + w, 2}, "bottom right");
    for (const Primitive& line : lines) {
        EXPECT_TRUE(line.xorMode);
        EXPECT_EQ(line.penStyle, 0);
        EXPECT_EQ(line.penWidth, 2) << "the highlight pen of a text";
    }
}

TEST_F(TextDrawingTest, AnAccentedByteIsDrawnWithItsMappedGlyph)
{
    // e acute (E9) is the font's code 82: the strokes of that glyph, scaled to the size.
    const lw::CwBorlandFont& font = lw::StrokedFont();
    // Asking the font for 0x82 directly bypasses the mapping from byte E9, so the expected and the
    // drawn strokes reach the glyph by different routes.
    const lw::BorlandGlyph* glyph = font.Glyph(0x82);
    ASSERT_NE(glyph, nullptr);
    std::vector<Primitive> expected;
    PlanePoint pen;
    // A stroke is a pair of bytes. The bound i + 1 keeps an odd last byte from being read as half
    // a pair.
    for (size_t i = 0; i + 1 < glyph->strokes.size(); i += 2) {
        const lw::StrokeOp op = lw::DecodeStroke(glyph->strokes[i], glyph->strokes[i + 1]);
        if (op.kind == lw::StrokeOp::End) break;
        // Unit() brings font coordinates to size 1, and the factor 3 is the text size drawn below.
        const PlanePoint p{op.x * 3 * font.Unit(), op.y * 3 * font.Unit()};
        if (op.kind == lw::StrokeOp::Draw) {
            Primitive line;
            line.kind = "line";
            line.points = {pen, p};
            expected.push_back(line);
        }
        // A Skip leaves the pen where it was, so the next Draw still starts from the last real
        // position.
        if (op.kind != lw::StrokeOp::Skip) pen = p;
    }
    ASSERT_FALSE(expected.empty());
    ExpectSameLines(TextLines("\xE9", {0, 0}, 0, 3), expected);

    // Its frame is as wide as the glyph advances.
    const lw::TextCorners box = graphics.TextBox("\xE9\xE9", 0, 3, 3, lw::DefaultFont());
    EXPECT_NEAR(box.bottomRight.x, 2 * glyph->width * 3 * font.Unit(), 1e-12);
    // Guards the line above, which would also hold if both widths were zero.
    EXPECT_GT(box.bottomRight.x, 0);
}

TEST_F(TextDrawingTest, ReadyTextsAreDrawnLiterally)
{
    const size_t percent = TextLines("%", {0, 0}, 0, 1).size();
    const size_t d = TextLines("d", {0, 0}, 0, 1).size();
    ASSERT_GT(percent, 0u);
    // The text has three percent signs and one d, so literal drawing gives 3 * percent + d lines.
    // Read as a printf format it would turn into a number and a single percent sign.
    EXPECT_EQ(TextLines("%d%%", {0, 0}, 0, 1).size(), 3 * percent + d);

    // The same rule through an object's text. Only line counts are compared, so the object's size
    // need not match the 1 used by TextLines.
    ObjectClass* o = TextObject("%s%n", {0, 0});
    graphics.DrawObject(o, kLayer);
    EXPECT_EQ(graphics.OfKind("line").size(), TextLines("%s%n", {0, 0}, 0, 1).size());
}

// Equal line counts show that no character is dropped, and the last stroke shows that the spacing
// holds to the end: glyph 200 starts 199 advances along. The tolerance is wider than elsewhere to
// allow for rounding over that distance.
TEST_F(TextDrawingTest, ALongTextIsDrawnWhole)
{
    const std::string text(200, 'I');
    const std::vector<Primitive> one = TextLines("I", {0, 0}, 0, 1);
    const std::vector<Primitive> all = TextLines(text, {0, 0}, 0, 1);
    ASSERT_EQ(all.size(), 200 * one.size());
    EXPECT_NEAR(all.back().points[0].x, one.back().points[0].x + 199 * Advance('I', 1), 1e-9);
}

TEST_F(TextDrawingTest, TextModes)
{
    // Mode 0 draws plain glyphs and mode 3 draws them in xor. Modes 1, 2 and 7 replace them with
    // the four xor lines of the frame.
    struct Case {
        int mode;
        bool glyphs;
        bool xorMode;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, true}, {3, true, true}, {7, false, true}};
    const size_t glyphLines = TextLines("H", {0, 0}, 0, 1).size();
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        const std::vector<Primitive> lines = TextLines("H", {0, 0}, 0, 1, c.mode);
        EXPECT_EQ(lines.size(), c.glyphs ? glyphLines : 4u);
        for (const Primitive& line : lines) EXPECT_EQ(line.xorMode, c.xorMode);
    }
}

// --- Dimensions ---

std::vector<Primitive> Dimension(RecordingGraphics& g, PlanePoint p1, PlanePoint p2, PlanePoint p3, int mode,
                                 int highlight = 0)
{
    // Clearing first lets callers address lines by fixed index: 0 and 1 are the extension lines, 2
    // to 4 and 5 to 7 the two arrows, and text or frame starts at 8. The result is a copy, so it
    // outlives the next call.
    g.Clear();
    g.DrawDimension(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, "", mode, highlight);
    return g.primitives;
}

TEST_F(TextDrawingTest, ExtensionAndDimensionLinesByMode)
{
    // An extension line starts 0.25 from its measured point and ends 0.5 past the dimension line.
    // For "horizontal", the line at y = 3 gives 0.25 to 3.5 at the first point and 1.25 to 3.5 at
    // the second. The signs follow the side of the third point; when that lies on the measured
    // line there is no gap, and the extension runs from -0.5 to 0.5. Points given right to left
    // come out in the same order as left to right.
    struct Case {
        const char* name;
        PlanePoint p1, p2, p3;
        int mode;
        PlanePoint ext1From, ext1To, ext2From, ext2To;
        PlanePoint arrowFrom;  // where the first arrow starts: the second end of the dimension line
    } cases[] = {
        {"horizontal", {0, 0}, {10, 1}, {5, 3}, 'H', {0, 0.25}, {0, 3.5}, {10, 1.25}, {10, 3.5}, {10, 3}},
        {"horizontal below",
         {0, 0},
         {10, 1},
         {5, -3},
         'H',
         {0, -0.25},
         {0, -3.5},
         {10, 0.75},
         {10, -3.5},
         {10, -3}},
        {"vertical", {0, 0}, {1, 10}, {3, 5}, 'V', {0.25, 0}, {3.5, 0}, {1.25, 10}, {3.5, 10}, {3, 10}},
        {"vertical left",
         {0, 0},
         {1, 10},
         {-3, 5},
         'V',
         {-0.25, 0},
         {-3.5, 0},
         {0.75, 10},
         {-3.5, 10},
         {-3, 10}},
        {"aligned above", {0, 0}, {10, 0}, {1, 2}, 'A', {0, 0.25}, {0, 2.5}, {10, 0.25}, {10, 2.5}, {10, 2}},
        {"aligned below",
         {0, 0},
         {10, 0},
         {1, -2},
         'A',
         {0, -0.25},
         {0, -2.5},
         {10, -0.25},
         {10, -2.5},
         {10, -2}},
        {"aligned, third point on the line",
         {0, 0},
         {10, 0},
         {2, 0},
         'A',
         {0, -0.5},
         {0, 0.5},
         {10, -0.5},
         {10, 0.5},
         {10, 0}},
        {"points given right to left",
         {10, 1},
         {0, 0},
         {5, 3},
         'H',
         {0, 0.25},
         {0, 3.5},
         {10, 1.25},
         {10, 3.5},
         {10, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Primitive> p = Dimension(graphics, c.p1, c.p2, c.p3, c.mode);
        ASSERT_GE(p.size(), 8u);
        ExpectPoint(p[0].points[0], c.ext1From, "extension 1 from");
        ExpectPoint(p[0].points[1], c.ext1To, "extension 1 to");
        ExpectPoint(p[1].points[0], c.ext2From, "extension 2 from");
        ExpectPoint(p[1].points[1], c.ext2To, "extension 2 to");
        ExpectPoint(p[2].points[0], c.arrowFrom, "the inner arrow leaves the dimension line's end");
    }
}

TEST_F(TextDrawingTest, DimensionTextBetweenTheArrowsOrBeyond)
{
    // A long dimension: arrows from each end to the text's gap, the length written in it.
    std::vector<Primitive> p = Dimension(graphics, {0, 0}, {10, 0}, {5, 2}, 'H');
    const std::string text = graphics.LengthText(10);
    EXPECT_EQ(text, "10.000");
    // The gap is the width of the text at size 0.5 plus 0.25 of clearance on each side. It is
    // centred, so it runs from (10 - w) / 2 to (10 + w) / 2.
    const double w = 0.5 + lw::TextMetrics().TextWidth(text, 0.5, lw::DefaultFont());
    const PlanePoint m1{(10 - w) / 2, 2};
    ExpectPoint(p[2].points[1], {10 - (10 - w) / 2, 2}, "first arrow ends at M2");
    ExpectPoint(p[5].points[1], m1, "second arrow ends at M1");
    // The text starts one clearance past M1 and sits 0.5 * 10 / 21, about 0.238, below the
    // dimension line, which puts its origin at y of about 1.762.
    const std::vector<Primitive> expectedText = TextLines(text, {m1.x + 0.25, 2 - 0.5 * 10.0 / 21}, 0, 0.5);
    ExpectSameLines(std::vector<Primitive>(p.begin() + 8, p.end()), expectedText);

    // A short one: outside arrows pointing in, the text beyond the second end.
    p = Dimension(graphics, {0, 0}, {1, 0}, {0.5, 1}, 'H');
    // Length 1 leaves no room for the text inside. Each arrow starts one unit outside its end, at
    // x = 2 and x = -1, and the text begins 0.25 beyond the outer one, at 2.25.
    ExpectPoint(p[2].points[0], {2, 1}, "from A2");
    ExpectPoint(p[2].points[1], {1, 1}, "to D2");
    ExpectPoint(p[5].points[0], {-1, 1}, "from A1");
    ExpectPoint(p[5].points[1], {0, 1}, "to D1");
    ExpectSameLines(std::vector<Primitive>(p.begin() + 8, p.end()),
                    TextLines(" 1.000", {2.25, 1 - 0.5 * 10.0 / 21}, 0, 0.5));
}

TEST_F(TextDrawingTest, ADimensionOfNoLengthHasNoText)
{
    const std::vector<Primitive> p = Dimension(graphics, {1, 1}, {1, 1}, {1, 3}, 'A');
    EXPECT_EQ(p.size(), 8u) << "two extension lines and two arrows";
    // The points are 4 apart, but mode 'H' measures only x, where they coincide. The text depends
    // on the measured length, not on the distance between the points.
    const std::vector<Primitive> h = Dimension(graphics, {1, 1}, {1, 5}, {3, 3}, 'H');
    EXPECT_EQ(h.size(), 8u) << "no horizontal length";
}

TEST_F(TextDrawingTest, AHighlightedDimensionFramesItsText)
{
    // Two extension lines, six arrow lines and four frame lines make 12; the frame stands in place
    // of the glyphs.
    const std::vector<Primitive> p = Dimension(graphics, {0, 0}, {10, 0}, {5, 2}, 'H', 1);
    EXPECT_EQ(p.size(), 12u) << "extension lines, arrows, frame";
    EXPECT_TRUE(p.back().xorMode);
}

TEST_F(TextDrawingTest, DimensionObjectsUseTheirFirstThreeNodesAndMode)
{
    ObjectClass* o = drawing.NewObject('D');
    // The fourth node must have no effect. No mode is set on the object, and the expected drawing
    // uses 'A'.
    lwtest::AddNodes(o, {{0, 0}, {4, 1}, {2, 3}, {9, 9}});
    graphics.DrawObject(o, kLayer);
    RecordingGraphics expected;
    // Text() compares the whole recording, so the colour has to be set before the expected
    // dimension is drawn.
    expected.color = lw::ColorFromName("BLACK");  // the contrast colour of the layer colour
    expected.DrawDimension(0, 0, 4, 1, 2, 3, "", 'A', 0);
    EXPECT_EQ(graphics.Text(), expected.Text());
}

TEST_F(TextDrawingTest, LengthTexts)
{
    // Numbers are padded to six characters but never cut: 2.5 gives a leading blank, 123.4567
    // rounds to seven characters. Mode 2 writes feet, inches and fractions, so 15 becomes 1'3".
    // Modes 3 and 4 convert from inches: 39.37 is 1.000 m or 100.00 cm. Modes outside 0 to 4 give
    // an empty text.
    struct Case {
        int mode;
        double length;
        const char* text;
    } cases[] = {
        {0, 2.5, " 2.500"},     {0, 123.4567, "123.457"},
        {1, 2.5, " 2.500\""},   {2, 2.5, "2-1/2\""},
        {2, 15, "1'3\""},       {2, 0, "0'"},
        {3, 39.37, " 1.000 m"}, {4, 39.37, "100.00 cm"},
        {4, 1, "  2.54 cm"},    {5, 2.5, ""},
        {-1, 2.5, ""},
    };
    // Stays in scope for the whole loop. The expected texts keep a decimal point, so the
    // formatting must not follow a locale that writes a comma.
    lwtest::CommaLocale comma;
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " length " + std::to_string(c.length));
        graphics.lengthUnitMode = c.mode;
        EXPECT_EQ(graphics.LengthText(c.length), c.text);
    }
}

}  // namespace

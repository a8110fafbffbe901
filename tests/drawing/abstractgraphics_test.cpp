// The abstract renderer on objects: outlines and their fills, colour and pen choice, redraws about a node,
// symbol insertions, plaid points and node markers, and the module-wide renderer state.
#include "drawing/abstractgraphics.h"

#include "drawing/outlinepoints.h"
#include "renderfixture.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <vector>

namespace {

using lw::ColorFromName;
using lw::ColorType;
using lw::ObjectClass;
using lw::PlanePoint;
using lw::PointClass;
using lwtest::ExpectPoint;
using lwtest::NodeAt;
using lwtest::Primitive;
using lwtest::RecordingGraphics;

// Draws objects through a recording renderer, which keeps each primitive with its points, colour,
// pen, fill and XOR state, and compares the record with what is expected. Tests build objects in
// the fixture's drawing, hand them to DrawObject or DrawNodeMarker, and read the record whole or
// by kind. State carries over between draws: primitives pile up until Clear, redraws leave marks
// in the node flags, and the highlight pen width and current renderer are module-wide. Tests that
// draw more than once therefore clear the record, reset flags or build fresh objects. Passing
// kLayer as the colour leaves the choice to the object and then to its layer.
const ColorType kLayer = ColorFromName("USELAYERCOLOR");

// Adds symbol helpers to the shared render fixture. A symbol is defined in whichever drawing the
// test names, while an insertion refers to it by name alone, so a test can also insert a symbol
// that lives in another drawing or in none.
class AbstractGraphicsTest : public lwtest::RenderTest {
protected:
    // A symbol of the given members (poly lines of the given colours) in the drawing.
    static void DefineSymbol(lw::DrawingData& into, const std::string& name,
                             const std::vector<std::pair<ColorType, std::vector<PlanePoint>>>& members)
    {
        // Owns the member objects only until this function returns, while the second vector passes
        // them on as plain pointers. The symbol is drawn later, so the helper relies on the
        // definition not keeping these pointers.
        std::vector<std::unique_ptr<ObjectClass>> objects;
        std::vector<ObjectClass*> pointers;
        for (const auto& [memberColor, nodes] : members) {
            objects.push_back(std::make_unique<ObjectClass>('P', lw::ObjectAttributes{}));
            objects.back()->SetColor(memberColor);
            // Open nodes make a member come out as lines instead of a polygon, so a member of two
            // nodes adds exactly one line to the record.
            for (const PlanePoint p : nodes) objects.back()->AddNode(p.x, p.y, 'O');
            pointers.push_back(objects.back().get());
        }
        into.DefineSymbol(pointers, std::string(name), 0, 0);
    }
    // The drawing owns the returned object. Its single node is the insertion point, to which the
    // symbol's coordinates are added: a member point (1, 1) inserted at (10, 10) is drawn at (11,
    // 11).
    ObjectClass* Insertion(const std::string& symbol, PlanePoint at)
    {
        ObjectClass* o = drawing.NewObject('I');
        o->SetSymbolName(symbol);
        o->AddNode(at.x, at.y, 'L');
        return o;
    }
};

TEST_F(AbstractGraphicsTest, ClosedOutlineIsOnePolygonWithItsFill)
{
    ObjectClass* o = Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    o->SetPattern(lw::PatternType::FromName("SOLID"));
    // Style 1 and width 3 differ from a new drawing's 0 and 1, so the pen checks below cannot pass
    // on default values.
    o->SetLineStyle(1);
    o->SetLineWidth(3);
    graphics.DrawObject(o, kLayer);
    ASSERT_EQ(graphics.primitives.size(), 1u);
    const Primitive& p = graphics.primitives[0];
    EXPECT_EQ(p.kind, "polygon");
    EXPECT_EQ(p.points.size(), 4u);
    EXPECT_EQ(p.fill, 1);
    EXPECT_FALSE(p.xorMode);
    EXPECT_EQ(p.penStyle, 1);
    EXPECT_EQ(p.penWidth, 3);
}

// The open end has the same effect at whichever node it stands: the segments 0-1, 1-2 and 2-3 are
// drawn and only the closing one from (0, 2) back to (0, 0) is left out. An open node in the
// middle does not split the chain.
TEST_F(AbstractGraphicsTest, OneOpenEndMakesAChainOfLines)
{
    for (int openAt = 0; openAt < 4; ++openAt) {
        SCOPED_TRACE("open end at node " + std::to_string(openAt));
        graphics.Clear();
        ObjectClass* o = Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
        NodeAt(*o, openAt)->SetKind('O');
        graphics.DrawObject(o, kLayer);
        const std::vector<Primitive> lines = graphics.OfKind("line");
        ASSERT_EQ(graphics.primitives.size(), 3u) << "no polygon, three lines";
        ASSERT_EQ(lines.size(), 3u);
        ExpectPoint(lines[0].points[0], {0, 0});
        ExpectPoint(lines[2].points[1], {0, 2}, "the last point is not joined to the first");
        // The outline belongs to the drawing, so it is removed there before the next pass builds
        // its own.
        drawing.DeleteObject(o);
    }
}

// Covers objects with too few nodes for their kind: an outline of one node becomes a circle at
// that node, while a dimension of two nodes and an outline without nodes leave the record empty.
TEST_F(AbstractGraphicsTest, ObjectsOfOneNode)
{
    ObjectClass* single = Poly({{1, 2}});
    graphics.DrawObject(single, kLayer);
    ASSERT_EQ(graphics.primitives.size(), 1u);
    EXPECT_EQ(graphics.primitives[0].kind, "circle");
    ExpectPoint(graphics.primitives[0].points[0], {1, 2});

    graphics.Clear();
    ObjectClass* dimension = drawing.NewObject('D');
    lwtest::AddNodes(dimension, {{0, 0}, {4, 0}});
    graphics.DrawObject(dimension, kLayer);
    EXPECT_TRUE(graphics.primitives.empty()) << "a dimension of fewer than three nodes draws nothing";

    // No Clear is needed before this draw, because the record has just been found empty.
    ObjectClass* empty = drawing.NewObject('P');
    graphics.DrawObject(empty, kLayer);
    EXPECT_TRUE(graphics.primitives.empty());
}

// Fixes the order in which a colour is chosen: a passed colour other than USELAYERCOLOR wins over
// the object's own, and the object's own wins over that of its layer. Black and white are
// exchanged for contrast where the layer supplied the colour: layer BLACK on a dark background
// gives WHITE, but BLACK passed by the caller on the same background stays BLACK.
TEST_F(AbstractGraphicsTest, ColourChoice)
{
    struct Case {
        const char* name;
        const char* passed;
        const char* own;
        int32_t layer;
        const char* layerColor;
        bool whiteBackground;
        const char* expected;
    } cases[] = {
        {"layer white on white: black", "USELAYERCOLOR", "USELAYERCOLOR", 2, "WHITE", true, "BLACK"},
        {"layer white on dark: white", "USELAYERCOLOR", "USELAYERCOLOR", 2, "WHITE", false, "WHITE"},
        {"layer black on dark: white", "USELAYERCOLOR", "USELAYERCOLOR", 2, "BLACK", false, "WHITE"},
        {"a layer without a colour reads as black", "USELAYERCOLOR", "USELAYERCOLOR", 2, "USELAYERCOLOR",
         true, "BLACK"},
        {"layer blue", "USELAYERCOLOR", "USELAYERCOLOR", 2, "BLUE", true, "BLUE"},
        {"layer -1 is layer 0", "USELAYERCOLOR", "USELAYERCOLOR", -1, "MAGENTA", true, "MAGENTA"},
        {"own colour", "USELAYERCOLOR", "RED", 2, "BLUE", true, "RED"},
        {"passed white stays white", "WHITE", "RED", 2, "BLUE", true, "WHITE"},
        {"passed black stays black on dark", "BLACK", "RED", 2, "BLUE", false, "BLACK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::DrawingData d;
        // The drawing has to be current before NewObject runs, since new objects take their
        // attributes from the current drawing. Being declared after the drawing, the scope also
        // ends before the drawing is destroyed.
        const lw::ScopedCurrentDrawing scoped(d);
        // For the case with layer -1 both this call and the object use -1, and both reach layer 0.
        d.Layer(c.layer).color = ColorFromName(c.layerColor);
        RecordingGraphics g;
        g.whiteBackground = c.whiteBackground;
        ObjectClass* o = lwtest::AddNodes(d.NewObject('P'), {{0, 0}, {1, 0}, {1, 1}});
        o->SetColor(ColorFromName(c.own));
        o->SetLayer(c.layer);
        g.DrawObject(o, ColorFromName(c.passed));
        ASSERT_EQ(g.primitives.size(), 1u);
        EXPECT_EQ(lw::ColorName(g.primitives[0].color, "BLACK"), c.expected);
    }
}

TEST_F(AbstractGraphicsTest, HighlightedOutlineInXorWithoutFillAndTheHighlightPen)
{
    ObjectClass* o = Poly({{0, 0}, {2, 0}, {2, 2}});
    o->SetPattern(lw::PatternType::FromName("SOLID"));
    o->SetLineStyle(2);
    o->SetLineWidth(3);
    // One select flag on the object changes the whole outline: XOR instead of normal drawing, fill
    // 0 in spite of SOLID, pen style 0 instead of 2, and the object's width plus one, 3 + 1 = 4.
    // That width can also be read module-wide through HighlightPenWidth.
    o->SetSelectFlags(lw::DrawFlags::SecondLink);
    graphics.DrawObject(o, kLayer);
    ASSERT_EQ(graphics.primitives.size(), 1u);
    const Primitive& p = graphics.primitives[0];
    EXPECT_EQ(p.kind, "polygon");
    EXPECT_TRUE(p.xorMode);
    EXPECT_EQ(p.fill, 0);
    EXPECT_EQ(p.penStyle, 0);
    EXPECT_EQ(p.penWidth, 4);
    EXPECT_EQ(lw::HighlightPenWidth(), 4);

    // A highlight asked for by the caller: XOR and no fill, but the object's own pen.
    graphics.Clear();
    // The flag has to go first. With it the outline would again get the highlight pen, style 0 and
    // width 4, and the effect of the caller's argument could not be told apart.
    o->SetSelectFlags(0);
    graphics.DrawObject(o, kLayer, 1);
    ASSERT_EQ(graphics.primitives.size(), 1u);
    EXPECT_TRUE(graphics.primitives[0].xorMode);
    EXPECT_EQ(graphics.primitives[0].fill, 0);
    EXPECT_EQ(graphics.primitives[0].penStyle, 2);
    EXPECT_EQ(graphics.primitives[0].penWidth, 3);
}

TEST_F(AbstractGraphicsTest, NoObjectDrawsNothingAndReadsNothing)
{
    // A real draw comes first so that the module-wide width has been through a draw before it is
    // noted; the draw without an object must then leave it as it was.
    graphics.DrawObject(Poly({{0, 0}, {1, 0}, {1, 1}}), kLayer);
    const int highlightWidth = lw::HighlightPenWidth();
    // Width 7 is set by hand and belongs to no object here, so a draw without an object that still
    // chose a pen would overwrite it and be noticed.
    graphics.penWidth = 7;
    graphics.Clear();
    graphics.DrawObject(nullptr, kLayer);
    EXPECT_TRUE(graphics.primitives.empty());
    EXPECT_EQ(lw::HighlightPenWidth(), highlightWidth);
    EXPECT_EQ(graphics.penWidth, 7);
    graphics.DrawObjectInOwnColor(nullptr);
    EXPECT_TRUE(graphics.primitives.empty());
}

TEST_F(AbstractGraphicsTest, StopDrawingAndTheTextSkipOfMode1)
{
    ObjectClass* outline = Poly({{0, 0}, {1, 0}, {1, 1}});
    // A true value stops every draw until it is reset, so it must be released before the text
    // half, whose last expectation needs output.
    graphics.stopDrawing = true;
    graphics.DrawObject(outline, kLayer);
    EXPECT_TRUE(graphics.primitives.empty());
    graphics.stopDrawing.reset();

    ObjectClass* text = drawing.NewObject('T');
    text->SetText("A");
    text->AddNode(0, 0, 'L');
    // The last two arguments are the mode and the unfiltered switch: 1, 0 leaves the text out and
    // 1, 1 draws it. The first draw adds nothing, so the record needs no Clear in between.
    graphics.DrawObject(text, kLayer, 0, nullptr, 1, 0);
    EXPECT_TRUE(graphics.primitives.empty()) << "mode 1 skips text";
    graphics.DrawObject(text, kLayer, 0, nullptr, 1, 1);
    EXPECT_FALSE(graphics.primitives.empty()) << "unless unfiltered";
}

TEST_F(AbstractGraphicsTest, CurrentRendererNeverOwns)
{
    {
        auto renderer = std::make_unique<RecordingGraphics>();
        lw::SetCurrentRenderer(renderer.get());
        EXPECT_EQ(lw::CurrentRenderer(), renderer.get());
        lw::SetCurrentRenderer(nullptr);  // clears; the window still owns its renderer
        EXPECT_EQ(lw::CurrentRenderer(), nullptr);
        // Drawing through the owner's pointer shows that clearing the current renderer did not
        // destroy it.
        renderer->DrawLine(0, 0, 1, 1);
        EXPECT_EQ(renderer->primitives.size(), 1u);
        // Made current again so that the end of the block destroys a renderer that is still
        // current. Its destruction must clear the module's pointer, or CurrentRenderer would
        // return a dangling one.
        lw::SetCurrentRenderer(renderer.get());
    }
    EXPECT_EQ(lw::CurrentRenderer(), nullptr) << "a renderer that goes is no longer current";
}

// --- Redraws about a node ---

TEST_F(AbstractGraphicsTest, RedrawAboutANodeDrawsItsSegmentsInXor)
{
    ObjectClass* o = Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    // The fourth argument is the node to redraw about. For node 1 this draws the segment that
    // starts there, (2, 0) to (2, 2), and not the one arriving from node 0.
    graphics.DrawObject(o, kLayer, 0, NodeAt(*o, 1));
    const std::vector<Primitive> lines = graphics.OfKind("line");
    ASSERT_EQ(lines.size(), 1u);
    ExpectPoint(lines[0].points[0], {2, 0});
    ExpectPoint(lines[0].points[1], {2, 2});
    EXPECT_TRUE(lines[0].xorMode);
    // The mark remains in the flags of both ends after the draw, so later draws of the same object
    // start from marked nodes.
    EXPECT_NE(NodeAt(*o, 1)->SelectFlags() & lw::RedrawnMark, 0);
    EXPECT_NE(NodeAt(*o, 2)->SelectFlags() & lw::RedrawnMark, 0);
    EXPECT_TRUE(graphics.OfKind("polygon").empty());
}

TEST_F(AbstractGraphicsTest, RedrawsAboutTwoNeighboursDrawWhatTheyShareOnce)
{
    // A single notch adds two lines, out to its tip and back. The redraw about B thus gives 2 + 1
    // + 2 = 5 lines, and the one about C adds only C to D, since C's notch is already drawn. In
    // XOR a second pass over the same line would erase it.
    ObjectClass* o = Poly({{0, 0}, {2, 0, 'L', lw::Notch::Single}, {2, 2, 'L', lw::Notch::Single}, {0, 2}});
    graphics.DrawObject(o, kLayer, 0, NodeAt(*o, 1));
    EXPECT_EQ(graphics.OfKind("line").size(), 5u) << "B's notch, B to C, C's notch";
    // The record is deliberately not cleared, so the count and the uniqueness check below span
    // both redraws.
    graphics.DrawObject(o, kLayer, 0, NodeAt(*o, 2));
    const std::vector<Primitive> lines = graphics.OfKind("line");
    EXPECT_EQ(lines.size(), 6u) << "then only C to D";
    std::set<std::string> segments;
    for (const Primitive& line : lines) {
        EXPECT_TRUE(line.xorMode);
        // The key keeps the direction, so the way out to a notch tip and the way back count as two
        // segments, and only a true repeat fails.
        EXPECT_TRUE(segments.insert(lwtest::DirectedSegment(line)).second) << "segment drawn twice";
    }
}

TEST_F(AbstractGraphicsTest, RedrawNeverReachesPastTheAppendedPoints)
{
    // The point after B appends nothing (kind 0 from insert_point, and a second control node): the
    // redraw about B ends with B's own points instead of drawing to a point that was never appended.
    for (const int nextKind : {int{0}, int{'C'}}) {
        SCOPED_TRACE("next kind " + std::to_string(nextKind));
        graphics.Clear();
        // A larger outline first leaves points in the buffer beyond what the redraw appends.
        graphics.DrawObject(Poly({{5, 5}, {9, 5}, {9, 9}, {7, 11}, {5, 9}, {6, 7}}), kLayer);
        graphics.Clear();
        ObjectClass* o =
            Poly({{0, 0}, {2, 0, 'L', lw::Notch::Single}, {3, 1, 'C'}, {4, 0, nextKind}, {1, -2}});
        graphics.DrawObject(o, kLayer, 0, NodeAt(*o, 1));
        std::vector<PlanePoint> appended;
        // Rebuilds the points that A and B alone append. Each line end must be among them, so a
        // line to a leftover such as (9, 9) from the larger outline is caught.
        for (const int i : {0, 1}) lw::NodeOutlinePoints(*NodeAt(*o, i), *o, 1.0, appended);
        const std::vector<Primitive> lines = graphics.OfKind("line");
        ASSERT_EQ(lines.size(), 2u) << "B, its notch tip and B again";
        for (const Primitive& line : lines)
            for (const PlanePoint p : line.points)
                EXPECT_TRUE(std::find(appended.begin(), appended.end(), p) != appended.end())
                    << p.x << " " << p.y;
    }
}

TEST_F(AbstractGraphicsTest, ARedrawAboutAControlNodeIsARedrawAboutItsCurveStart)
{
    ObjectClass* o = Poly({{0, 0}, {2, 0, 'X'}, {3, 1, 'C'}, {4, 0}, {1, -2}});
    // Node 2 is the control node of the curve that starts at node 1. The redraw moves back to that
    // start, so the first line begins at (2, 0) and the mark is found on node 1. The number of
    // lines the curve is broken into is left open.
    graphics.DrawObject(o, kLayer, 0, NodeAt(*o, 2));
    const std::vector<Primitive> lines = graphics.OfKind("line");
    ASSERT_FALSE(lines.empty());
    ExpectPoint(lines.front().points[0], {2, 0}, "from the curve start");
    EXPECT_NE(NodeAt(*o, 1)->SelectFlags() & lw::RedrawnMark, 0);
}

// --- Insertions ---

TEST_F(AbstractGraphicsTest, InsertionMembersInTheirOwnColoursOnTheInsertionsLayer)
{
    // The first member has a colour of its own and the second defers to its layer, which for a
    // member means the layer of the insertion, here 3 and blue.
    DefineSymbol(drawing, "S", {{ColorFromName("RED"), {{0, 0}, {1, 0}}}, {kLayer, {{0, 1}, {1, 1}}}});
    drawing.Layer(3).color = ColorFromName("BLUE");
    // Members are drawn without markers although the drawing shows points, and the switch must
    // still be on when the insertion is done.
    drawing.SetShowPoints(true);
    ObjectClass* insertion = Insertion("S", {10, 10});
    insertion->SetLayer(3);
    // Green must not show up: unlike for a plain outline, the passed colour does not override the
    // members' colours.
    graphics.DrawObject(insertion, ColorFromName("GREEN"));

    const std::vector<Primitive> lines = graphics.OfKind("line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lw::ColorName(lines[0].color, "BLACK"), "RED");
    EXPECT_EQ(lw::ColorName(lines[1].color, "BLACK"), "BLUE") << "the layer colour of the insertion's layer";
    ExpectPoint(lines[0].points[0], {10, 10});
    ExpectPoint(lines[1].points[1], {11, 11});
    const std::vector<Primitive> crosses = graphics.OfKind("cross");
    ASSERT_EQ(crosses.size(), 1u) << "no member node markers, only the insertion's own";
    ExpectPoint(crosses[0].points[0], {10, 10});
    EXPECT_TRUE(drawing.ShowPoints());
}

TEST_F(AbstractGraphicsTest, InsertionFindsItsSymbolInThePaintedDrawingThenTheCurrentOne)
{
    // Each definition ends at a different point, so the end of the line tells which drawing
    // supplied the symbol. BOTH inserted at (5, 5) ends at (7, 5) from the painted drawing and
    // would end at (5, 8) from the current one.
    lw::DrawingData painted;
    DefineSymbol(painted, "OWN", {{ColorFromName("RED"), {{0, 0}, {1, 0}}}});
    DefineSymbol(painted, "BOTH", {{ColorFromName("RED"), {{0, 0}, {2, 0}}}});
    DefineSymbol(drawing, "INIT", {{ColorFromName("GREEN"), {{0, 0}, {0, 1}}}});
    DefineSymbol(drawing, "BOTH", {{ColorFromName("GREEN"), {{0, 0}, {0, 3}}}});
    struct Case {
        const char* symbol;
        bool named;
        size_t lines;
        PlanePoint end;
    } cases[] = {
        {"OWN", false, 0, {}},  // painting without naming the drawing finds only the current one
        {"OWN", true, 1, {6, 5}}, {"INIT", true, 1, {5, 6}}, {"BOTH", true, 1, {7, 5}}, {"NONE", true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + (c.named ? " named" : ""));
        graphics.Clear();
        // The insertion always belongs to the fixture's drawing. What changes the lookup is the
        // drawing named here; without one, OWN is not found and nothing is drawn.
        graphics.SetDrawing(c.named ? &painted : nullptr);
        ObjectClass* insertion = Insertion(c.symbol, {5, 5});
        graphics.DrawObject(insertion, kLayer);
        const std::vector<Primitive> lines = graphics.OfKind("line");
        ASSERT_EQ(lines.size(), c.lines);
        if (c.lines > 0) ExpectPoint(lines[0].points[1], c.end);
        drawing.DeleteObject(insertion);
    }
}

// --- Plaid points and node markers ---

TEST_F(AbstractGraphicsTest, PlaidPointsWhileTheDrawingShowsThem)
{
    ObjectClass* o = Poly({{0, 0}, {4, 0}, {4, 4}});
    o->AddPlaidPoint(1, 1);
    PointClass* current = o->AddPlaidPoint(2, 1);
    // The current plaid point is drawn red and the other yellow, in the order they were added. A
    // new drawing shows plaid points, so the first half sets no switch.
    o->SetCurrentPlaidPoint(current);
    graphics.DrawObject(o, kLayer);
    const std::vector<Primitive> plus = graphics.OfKind("plus");
    ASSERT_EQ(plus.size(), 2u);
    EXPECT_EQ(lw::ColorName(plus[0].color, "BLACK"), "YELLOW");
    EXPECT_EQ(lw::ColorName(plus[1].color, "BLACK"), "RED");
    for (const Primitive& p : plus) {
        EXPECT_EQ(p.size, 3);
        EXPECT_EQ(p.lineStyle, 0);
        EXPECT_FALSE(p.xorMode);
    }

    graphics.Clear();
    drawing.SetShowPlaidPoints(false);
    graphics.DrawObject(o, kLayer);
    EXPECT_TRUE(graphics.OfKind("plus").empty());
}

// Draws the marker of one node for combinations of kind, flags and the show switch. A selection
// cross is one larger than a shown marker, 5 against 4, and an insertion node adds two to either,
// giving 7 and 6.
TEST_F(AbstractGraphicsTest, NodeMarkersBySelectionFlags)
{
    struct Case {
        const char* name;
        int kind;
        // In these cases 0x01 selects the node, 0x02 and 0x08 are the first and second link, and
        // 0x20 holds back the selection cross. So 0x0B is selected with both links, and 0x21 draws
        // nothing unless points are shown, when the marker of size 4 remains.
        int32_t flags;
        bool showPoints;
        int size;  // 0: no marker
        const char* color;
    } cases[] = {
        {"shown node", 'L', 0, true, 4, "LIGHTCYAN"},
        {"hidden node", 'L', 0, false, 0, ""},
        {"selected node", 'L', 0x01, false, 5, "LIGHTCYAN"},
        {"selected first link", 'L', 0x03, false, 5, "LIGHTRED"},
        {"selected second link", 'L', 0x09, false, 5, "LIGHTGREEN"},
        {"first link wins over second", 'L', 0x0B, false, 5, "LIGHTRED"},
        {"0x20 suppresses the selection cross", 'L', 0x21, false, 0, ""},
        {"0x20 leaves the shown marker", 'L', 0x21, true, 4, "LIGHTCYAN"},
        {"control node", 'C', 0, true, 4, "GREEN"},
        {"selected insertion node", 'I', 0x01, false, 7, "LIGHTCYAN"},
        {"shown insertion node", 'I', 0, true, 6, "LIGHTCYAN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graphics.Clear();
        drawing.SetShowPoints(c.showPoints);
        ObjectClass* o = Poly({{0, 0}, {3, 0, c.kind}, {4, 4}});
        NodeAt(*o, 1)->SetSelectFlags(c.flags);
        // Called directly rather than through DrawObject, so the record holds nothing of the
        // outline itself.
        graphics.DrawNodeMarker(*NodeAt(*o, 1), *o, 0);
        const std::vector<Primitive> crosses = graphics.OfKind("cross");
        if (c.size == 0) {
            EXPECT_TRUE(crosses.empty());
        } else {
            ASSERT_EQ(crosses.size(), 1u);
            EXPECT_EQ(crosses[0].size, c.size);
            EXPECT_EQ(lw::ColorName(crosses[0].color, "BLACK"), c.color);
            EXPECT_TRUE(crosses[0].xorMode);
            ExpectPoint(crosses[0].points[0], {3, 0});
        }
        drawing.DeleteObject(o);
    }
}

TEST_F(AbstractGraphicsTest, NodeNamesAreWrittenBesideTheNode)
{
    drawing.SetShowPointNames(true);
    ObjectClass* o = Poly({{1, 2}, {3, 2}, {3, 5}});
    NodeAt(*o, 0)->SetName("A%d");
    graphics.DrawNodeMarker(*NodeAt(*o, 0), *o, 0);
    RecordingGraphics expected;
    expected.color = ColorFromName("LIGHTCYAN");
    // Records the same text on a second renderer and compares the two, so the test fixes position,
    // size and colour without spelling out the letter strokes. The text starts 0.2 right of the
    // node, 1 + 0.2 = 1.2, at the node's own height 2.
    expected.DrawFormattedText(1.2, 2, 0, 0.5, 0.5, 0, lw::DefaultFont(), "A%d");
    // Without this check two empty records would compare equal and the test would prove nothing.
    ASSERT_FALSE(expected.primitives.empty());
    EXPECT_EQ(graphics.Text(), expected.Text());

    // A highlighted node writes only the frame of its name.
    graphics.Clear();
    NodeAt(*o, 0)->SetSelectFlags(lw::DrawFlags::ThirdLink);
    graphics.DrawNodeMarker(*NodeAt(*o, 0), *o, 0);
    EXPECT_EQ(graphics.OfKind("line").size(), 4u);
}

TEST_F(AbstractGraphicsTest, EmphasisedNodeRedrawsItsSegmentsOnceWithAWiderPen)
{
    ObjectClass* o = Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    o->SetLineWidth(2);
    // The mark is on the node, not the object, so the outline is still painted as a polygon. The
    // only line in the record is the emphasis of the segment from node 1 to node 2, with pen width
    // 2 + 1 = 3.
    NodeAt(*o, 1)->SetSelectFlags(lw::DrawFlags::SegmentMark);
    graphics.DrawObject(o, kLayer);
    const std::vector<Primitive> lines = graphics.OfKind("line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].xorMode);
    EXPECT_EQ(lines[0].penWidth, 3);
    EXPECT_EQ(lw::ColorName(lines[0].color, "BLACK"), "LIGHTCYAN");
    // Only the pen is widened. If the object's own width changed too, every repaint would make the
    // line thicker.
    EXPECT_EQ(o->LineWidth(), 2);
}

// Painting an object whose every node is segment-selected redraws about each node in list order: the
// same lines as redrawing about each node by itself, whose predecessor is found from the first node.
// Control nodes stand first, last and next to each other, so that the predecessors reach back over
// curve starts and round from the first node to the last.
TEST_F(AbstractGraphicsTest, EveryNodeSegmentSelectedDrawsWhatRedrawsAboutEachNodeDraw)
{
    const auto build = [&] {
        return Poly({{0, 0, 'C'},
                     {2, 0, 'X', lw::Notch::Single},
                     {3, 1, 'C'},
                     {4, 0, 'L', lw::Notch::Double},
                     {5, -1, 'X'},
                     {6, -2, 'C'},
                     {6, -3, 'C'},
                     {4, -4, 'L', lw::Notch::Single},
                     {2, -3, 'X'},
                     {1, -2, 'C'}});
    };
    const auto markAll = [](ObjectClass& o) {
        for (PointClass* n = o.Head(); n != nullptr; n = n->Next())
            n->SetSelectFlags(lw::DrawFlags::SegmentMark);
    };
    ObjectClass* painted = build();
    markAll(*painted);
    graphics.DrawObject(painted, kLayer);
    std::vector<Primitive> walked;
    // Keeps only what was drawn in XOR, so the emphasis is compared and not the painting of the
    // outline.
    for (const Primitive& line : graphics.OfKind("line"))
        if (line.xorMode) walked.push_back(line);

    graphics.Clear();
    // A second, equal object is needed because painting the first may have left marks on its nodes
    // that would change these redraws.
    ObjectClass* single = build();
    markAll(*single);
    for (PointClass* n = single->Head(); n != nullptr; n = n->Next())
        graphics.DrawObject(single, ColorFromName("LIGHTCYAN"), 1, n);
    const std::vector<Primitive> each = graphics.OfKind("line");

    ASSERT_FALSE(each.empty());
    ASSERT_EQ(walked.size(), each.size());
    // Compares position by position, so the order of the lines and their direction must agree as
    // well as the set.
    for (size_t i = 0; i < each.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lwtest::DirectedSegment(walked[i]), lwtest::DirectedSegment(each[i]));
    }
    // The flags left on the nodes must match too. Both lists come from the same builder and have
    // equal length, so testing one pointer for the end is enough.
    for (PointClass *a = painted->Head(), *b = single->Head(); a != nullptr; a = a->Next(), b = b->Next())
        EXPECT_EQ(a->SelectFlags(), b->SelectFlags());
}

// The highlight pen and the emphasis of a segment-selected node are one pixel wider than the line,
// except for the widest line, which they keep.
TEST_F(AbstractGraphicsTest, TheWidestLineKeepsItsWidthForTheHighlightAndTheEmphasis)
{
    // Adding one to the largest int32_t would overflow, which is undefined for a signed type, so
    // this width has to be kept as it is.
    constexpr int32_t kWidest = std::numeric_limits<int32_t>::max();
    ObjectClass* o = Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    o->SetLineWidth(kWidest);
    o->SetSelectFlags(lw::DrawFlags::SecondLink);
    graphics.DrawObject(o, kLayer);
    EXPECT_EQ(lw::HighlightPenWidth(), kWidest);
    ASSERT_FALSE(graphics.primitives.empty());
    EXPECT_EQ(graphics.primitives[0].penWidth, kWidest);

    graphics.Clear();
    // With the object's flag gone, the width checked below comes from the node's emphasis and not
    // from the highlight pen.
    o->SetSelectFlags(0);
    NodeAt(*o, 1)->SetSelectFlags(lw::DrawFlags::SegmentMark);
    graphics.DrawObject(o, kLayer);
    const std::vector<Primitive> lines = graphics.OfKind("line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].penWidth, kWidest);
    EXPECT_EQ(lw::HighlightPenWidth(), kWidest);
    EXPECT_EQ(o->LineWidth(), kWidest);
}

}  // namespace

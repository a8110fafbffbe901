// Golden primitive lists of small drawings: outlines with notches and curves, highlights, insertions and
// markers; texts; dimensions; grading arrows. Each list is rewritten only with LW_REGENERATE_GOLDEN=1.
#include "drawing/abstractgraphics.h"

#include "renderfixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using lw::ColorFromName;
using lw::DrawingData;
using lw::ObjectClass;
using lw::pi;
using lwtest::AddNodes;
using lwtest::GoldenCase;
using lwtest::NodeAt;
using lwtest::RecordingGraphics;

// Nearly every case passes this as the colour argument of DrawObject; the markers case passes RED
// instead.
const lw::ColorType kLayer = ColorFromName("USELAYERCOLOR");

// Adds a 'P' object to the drawing given, which is the fresh one that each golden case receives.
// Fields left out of a node take the NodeSpec defaults: kind 'L', no notch, direction switch off.
ObjectClass* Poly(DrawingData& d, std::initializer_list<lwtest::NodeSpec> nodes)
{
    return AddNodes(d.NewObject('P'), nodes);
}

// The single node is where the text stands. Angle, height and width keep the defaults of a new
// object unless the case sets them afterwards.
ObjectClass* Text(DrawingData& d, const std::string& text, double x, double y)
{
    ObjectClass* o = d.NewObject('T');
    o->SetText(text);
    o->AddNode(x, y, 'L');
    return o;
}

TEST(RenderGolden, Objects)
{
    // The names and the order of the cases are part of the golden text: each one contributes a "#
    // name" line followed by its primitives, and the whole is compared at once. Renaming, adding
    // or moving a case therefore changes the expected file too.
    const std::vector<GoldenCase> cases = {
        {"closed square, dashed, width 2, solid fill",
         [](DrawingData& d, RecordingGraphics& g) {
             ObjectClass* o = Poly(d, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
             o->SetLineStyle(1);
             o->SetLineWidth(2);
             o->SetPattern(lw::PatternType::FromName("SOLID"));
             g.DrawObject(o, kLayer);
         }},
        {"open end at the third node: a chain of lines",
         [](DrawingData& d, RecordingGraphics& g) {
             // The 'O' stands at index 2 with a node still behind it. Nothing tidies the object
             // here, so the renderer itself has to cope with an open end inside the node list.
             g.DrawObject(Poly(d, {{0, 0}, {2, 0}, {2, 2, 'O'}, {0, 2}}), kLayer);
         }},
        {"one node: a node circle",
         [](DrawingData& d, RecordingGraphics& g) {
             g.DrawObject(Poly(d, {{1, 1}}), kLayer);
         }},
        {"every notch type on a hexagon",
         [](DrawingData& d, RecordingGraphics& g) {
             // The nodes carry the notch types 0 to 5 in turn, and the one of type 4 also has its
             // direction switch set.
             g.DrawObject(Poly(d, {{0, 0, 'L', 0},
                                   {4, 0, 'L', 1},
                                   {6, 3, 'L', 2},
                                   {4, 6, 'L', 3},
                                   {0, 6, 'L', 4, true},
                                   {-2, 3, 'L', 5}}),
                          kLayer);
         }},
        {"curve with a double notch at its start and a tab at its end",
         [](DrawingData& d, RecordingGraphics& g) {
             // The nodes 'X', 'C' and the one after them form the curve: it starts at (0, 3), is
             // pulled by (2, 5) and ends at (4, 3). The notch of the end belongs to the ordinary
             // line node there, not to the control node.
             g.DrawObject(Poly(d, {{0, 0}, {0, 3, 'X', 2}, {2, 5, 'C'}, {4, 3, 'L', 3}, {4, 0}}), kLayer);
         }},
        {"highlighted outline on a blue layer",
         [](DrawingData& d, RecordingGraphics& g) {
             // The blue belongs to layer 4, not to the object, which is given no colour of its own
             // and only refers to the layer by number.
             d.Layer(4).color = ColorFromName("BLUE");
             ObjectClass* o = Poly(d, {{0, 0}, {2, 0}, {1, 2}});
             o->SetLayer(4);
             o->SetLineWidth(2);
             o->SetPattern(lw::PatternType::FromName("HATCH"));
             o->SetSelectFlags(lw::DrawFlags::FirstLink);
             g.DrawObject(o, kLayer);
         }},
        {"markers, names and plaid points",
         [](DrawingData& d, RecordingGraphics& g) {
             d.SetShowPoints(true);
             d.SetShowPointNames(true);
             ObjectClass* o = Poly(d, {{0, 0}, {3, 0, 'X'}, {4, 1, 'C'}, {3, 2}});
             NodeAt(*o, 0)->SetName("A");
             // Select flags are bits and can be joined, so this one node is both marked and
             // linked, while the object itself has no flag set.
             NodeAt(*o, 1)->SetSelectFlags(lw::DrawFlags::Marked | lw::DrawFlags::SecondLink);
             o->AddPlaidPoint(1, 1);
             o->AddPlaidPoint(2, 1);
             g.DrawObject(o, ColorFromName("RED"));
         }},
        {"insertion of a two-member symbol, turned a quarter",
         [](DrawingData& d, RecordingGraphics& g) {
             // The members are built outside the drawing, so that its object list holds the
             // insertion alone. DefineSymbol copies them, and the originals are freed when the
             // lambda returns.
             auto square = std::make_unique<ObjectClass>('P', lw::ObjectAttributes{});
             AddNodes(square.get(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
             square->SetColor(ColorFromName("RED"));
             auto label = std::make_unique<ObjectClass>('T', lw::ObjectAttributes{});
             label->SetText("S");
             label->AddNode(0.25, 0.25, 'L');
             ObjectClass* const members[] = {square.get(), label.get()};
             d.DefineSymbol(members, "SYM", 0, 0);
             d.SetShowPoints(true);
             ObjectClass* insertion = d.NewObject('I');
             insertion->SetSymbolName("SYM");
             insertion->AddNode(5, 5, 'L');
             // A quarter turn carries the x axis of the symbol onto the y axis of the drawing: at
             // unit scale the member node (1, 0) lands on (5, 6).
             insertion->SetAngle(pi / 2);
             g.DrawObject(insertion, kLayer);
         }},
        {"redraw about a notched node, then about its neighbour",
         [](DrawingData& d, RecordingGraphics& g) {
             ObjectClass* o = Poly(d, {{0, 0}, {2, 0, 'L', 1}, {2, 2, 'L', 1}, {0, 2}});
             // Both redraws go to the same recorder, so the golden text holds them one after the
             // other. The two nodes are neighbours and both notched.
             g.DrawObject(o, kLayer, 0, NodeAt(*o, 1));
             g.DrawObject(o, kLayer, 0, NodeAt(*o, 2));
         }},
        {"emphasised node",
         [](DrawingData& d, RecordingGraphics& g) {
             ObjectClass* o = Poly(d, {{0, 0}, {2, 0}, {2, 2}});
             // The flag is set on the node and not on the object, unlike in the highlighted cases.
             NodeAt(*o, 1)->SetSelectFlags(lw::DrawFlags::SegmentMark);
             g.DrawObject(o, kLayer);
         }},
    };
    // The name is taken relative to the drawing folder of the test data. A file that is empty or
    // cannot be found fails the test before the comparison matters.
    lwtest::ExpectGoldenPrimitives(cases, "objects.txt");
}

TEST(RenderGolden, Texts)
{
    const std::vector<GoldenCase> cases = {
        {"text at angle 0",
         [](DrawingData& d, RecordingGraphics& g) { g.DrawObject(Text(d, "Ab", 1, 1), kLayer); }},
        {"text at angle pi/2, height 2, width 1",
         [](DrawingData& d, RecordingGraphics& g) {
             ObjectClass* o = Text(d, "Ab", 1, 1);
             o->SetAngle(pi / 2);
             o->SetHeight(2);
             g.DrawObject(o, kLayer);
         }},
        {"highlighted text: its frame",
         [](DrawingData& d, RecordingGraphics& g) {
             ObjectClass* o = Text(d, "Ab", 1, 1);
             o->SetSelectFlags(lw::DrawFlags::ThirdLink);
             g.DrawObject(o, kLayer);
         }},
        {"e acute and its frame",
         [](DrawingData& d, RecordingGraphics& g) {
             // The text is the single byte E9, which is e acute in Latin-1, not a UTF-8 sequence.
             // It is drawn once as an object and once by calling the text routine directly.
             g.DrawObject(Text(d, "\xE9", 0, 0), kLayer);
             g.DrawFormattedText(0, 0, 0, 1, 1, 1, lw::DefaultFont(), "\xE9");
         }},
        {"a per cent sign drawn as itself",
         [](DrawingData& d, RecordingGraphics& g) { g.DrawObject(Text(d, "5%", 0, 0), kLayer); }},
    };
    lwtest::ExpectGoldenPrimitives(cases, "texts.txt");
}

TEST(RenderGolden, Dimensions)
{
    struct Dimension {
        const char* name;
        double x1, y1, x2, y2, x3, y3;
        int mode;
        int highlight;
    };
    // The two aligned rows with (0, 0) and (6, 3) differ only in the order of these points, so
    // their lists show what depends on it. In the zero length row both points are (1, 1), and they
    // give the aligned mode no direction.
    const Dimension dimensions[] = {
        {"horizontal", 0, 0, 6, 1, 3, 3, 'H', 0},
        {"vertical, third point to the left", 0, 0, 1, 6, -2, 3, 'V', 0},
        {"aligned", 0, 0, 6, 3, 1, 4, 'A', 0},
        {"aligned, points swapped", 6, 3, 0, 0, 1, 4, 'A', 0},
        {"aligned, third point on the line", 0, 0, 6, 0, 2, 0, 'A', 0},
        {"zero length", 1, 1, 1, 1, 1, 3, 'A', 0},
        {"short line", 0, 0, 1, 0, 0.5, 1, 'H', 0},
    };
    std::vector<GoldenCase> cases;
    for (const Dimension& dim : dimensions) {
        // The row is copied into the lambda, because the case runs only later, inside
        // ExpectGoldenPrimitives, and so does not lean on the loop variable.
        cases.push_back({dim.name, [dim](DrawingData&, RecordingGraphics& g) {
                             g.DrawDimension(dim.x1, dim.y1, dim.x2, dim.y2, dim.x3, dim.y3, "", dim.mode,
                                             dim.highlight);
                         }});
    }
    // Through DrawObject, which sets the highlight pen of a dimension.
    cases.push_back({"highlighted dimension object", [](DrawingData& d, RecordingGraphics& g) {
                         ObjectClass* o = AddNodes(d.NewObject('D'), {{0, 0}, {6, 0}, {3, 2}});
                         o->SetSelectFlags(lw::DrawFlags::FirstLink);
                         g.DrawObject(o, kLayer);
                     }});
    lwtest::ExpectGoldenPrimitives(cases, "dimensions.txt");
}

TEST(RenderGolden, GradingArrows)
{
    // The arrow hangs on the first node, (2, 3), with the offsets given. The cases below capture
    // this helper by reference, which holds only because they all run before the test body
    // returns.
    const auto graded = [](DrawingData& d, double dx, double dy) {
        ObjectClass* o = Poly(d, {{2, 3}, {6, 3}, {6, 7}});
        NodeAt(*o, 0)->SetArrow(dx, dy, "G1");
        return o;
    };
    const std::vector<GoldenCase> cases = {
        {"offsets (0.25, -0.5) with the default hooks",
         [&](DrawingData& d, RecordingGraphics& g) { g.DrawObject(graded(d, 0.25, -0.5), kLayer); }},
        {"an arrow of no length",
         [&](DrawingData& d, RecordingGraphics& g) { g.DrawObject(graded(d, 0, 0.00001), kLayer); }},
        {"highlighted object: framed labels",
         [&](DrawingData& d, RecordingGraphics& g) {
             ObjectClass* o = graded(d, 0.25, -0.5);
             o->SetSelectFlags(lw::DrawFlags::FirstLink);
             g.DrawObject(o, kLayer);
         }},
        {"label mode 0 pointing down, unit mode 3, on a dark background",
         [&](DrawingData& d, RecordingGraphics& g) {
             // These settings belong to the recorder and not to the drawing. Each case gets a
             // recorder of its own, so they do not reach other cases.
             g.gradeLabelMode = 0;
             g.gradeUnitMode = 3;
             g.whiteBackground = false;
             g.DrawObject(graded(d, 0, -0.5), kLayer);
         }},
    };
    lwtest::ExpectGoldenPrimitives(cases, "grading.txt");
}

}  // namespace

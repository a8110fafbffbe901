// Bounding boxes of every object kind: outlines with curves, dimensions, texts measured in the stroked font,
// insertions as their members are placed.
#include "drawing/objectextents.h"

#include "drawing/drawingdata.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using lw::DrawingData;
using lw::ExtentsRecord;
using lw::ObjectClass;
using lw::pi;

// The arguments run left, right, bottom, top, while ExtentsRecord is initialised as top, bottom,
// right, left. Mind this when turning a braced record into an expected box.
void ExpectBox(const ExtentsRecord& box, double left, double right, double bottom, double top)
{
    EXPECT_NEAR(box.left, left, 1e-12);
    EXPECT_NEAR(box.right, right, 1e-12);
    EXPECT_NEAR(box.bottom, bottom, 1e-12);
    EXPECT_NEAR(box.top, top, 1e-12);
}

// A record that no computation would produce, to see whether it was left alone.
ExtentsRecord Marked()
{
    return {-7, -8, -9, -10};
}

class ExtentsTest : public ::testing::Test {
protected:
    ObjectClass* Make(int kind, std::initializer_list<lw::PlanePoint> nodes, int nodeKind = 'L')
    {
        // The drawing keeps the object, so tests hold plain pointers and free nothing themselves.
        ObjectClass* o = drawing.NewObject(kind);
        for (const lw::PlanePoint p : nodes) o->AddNode(p.x, p.y, nodeKind);
        return o;
    }

    DrawingData drawing;
    // Declared after the drawing it refers to, so it is constructed later and destroyed earlier.
    // Swapping the two members would let it refer to a drawing outside its lifetime.
    lw::ScopedCurrentDrawing current{drawing};
};

TEST_F(ExtentsTest, OutlinesCountLineNodesOpenEndsAndCurveSamples)
{
    ObjectClass* poly = Make('P', {});
    poly->AddNode(0, 0, 'L');
    poly->AddNode(2, 1, 'O');
    poly->AddNode(50, 50, 0);   // a node of no known kind adds nothing
    poly->AddNode(-5, 9, 'C');  // nor does a control without its curve start
    ExtentsRecord box = Marked();
    // Had the last two nodes counted, the box would reach right to 50 and left to -5.
    lw::ObjectExtents(box, *poly);
    ExpectBox(box, 0, 2, 0, 1);

    // The curve from (0, 0) bent towards (1, 1) to (2, 0) rises to 0.414 only; its control does
    // not count.
    ObjectClass* curve = Make('m', {});
    curve->AddNode(0, 0, 'X');
    curve->AddNode(1, 1, 'C');
    curve->AddNode(2, 0, 'L');
    box = Marked();
    lw::ObjectExtents(box, *curve);
    EXPECT_NEAR(box.left, 0, 1e-12);
    EXPECT_NEAR(box.right, 2, 1e-12);
    EXPECT_NEAR(box.bottom, 0, 1e-12);
    EXPECT_GT(box.top, 0.39);
    // The curve is an arc of radius sqrt(2) about (1, -1), so its top is sqrt(2) - 1. The samples
    // need not hit that top exactly, hence a range instead of one value.
    EXPECT_LE(box.top, std::sqrt(2.0) - 1 + 1e-12);
}

TEST_F(ExtentsTest, DimensionsIncludeTheirDimensionLine)
{
    ExtentsRecord box = Marked();
    // The third node lies sqrt(2) from the line through the first two, which shifts the dimension
    // line by (-1, 1): it runs from (-1, 1) to (9, 11). Together with the measured points this
    // gives -1 to 10 and 0 to 11.
    lw::ObjectExtents(box, *Make('D', {{0, 0}, {10, 10}, {0, 2}}));
    ExpectBox(box, -1, 10, 0, 11);
    // The offset goes to the other side with the third node.
    box = Marked();
    lw::ObjectExtents(box, *Make('D', {{0, 0}, {4, 0}, {1, -3}}));
    ExpectBox(box, 0, 4, -3, 0);
}

TEST_F(ExtentsTest, TextBoxesAreMeasuredInTheStrokedFont)
{
    const double atSizeOne = lw::TextMetrics().TextWidth("AB", 1.0, lw::DefaultFont());
    // The width is divided by this value below, so the test must stop here if it is 0.
    ASSERT_GT(atSizeOne, 0.0);
    struct Case {
        const char* name;
        double angle;
        double left, right, bottom, top;
    };
    // The text is 2 wide and 0.5 high and turns about its node (1, 1). After a quarter turn its
    // width runs up from y 1 to 3 and its height points left, from x 1 to 0.5.
    const Case cases[] = {
        {"along x", 0, 1, 3, 1, 1.5},
        {"quarter turn", pi / 2, 0.5, 1, 1, 3},
        {"half turn", pi, -1, 1, 0.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectClass* text = Make('T', {{1, 1}});
        text->SetText("AB");
        text->SetHeight(0.5);
        text->SetWidth(2 / atSizeOne);  // the text is 2 wide at its width
        text->SetAngle(c.angle);
        ExtentsRecord box = Marked();
        lw::ObjectExtents(box, *text);
        ExpectBox(box, c.left, c.right, c.bottom, c.top);
    }
}

TEST_F(ExtentsTest, AccentedTextsMeasureAsTheyAreDrawn)
{
    ObjectClass* plain = Make('T', {{0, 0}});
    plain->SetText("e");
    ObjectClass* accented = Make('T', {{0, 0}});
    accented->SetText("\xE9");  // e acute
    ExtentsRecord a = Marked();
    ExtentsRecord b = Marked();
    lw::ObjectExtents(a, *plain);
    lw::ObjectExtents(b, *accented);
    // Two texts that both measured nothing would also agree, so the width has to be positive
    // first.
    EXPECT_GT(b.right, 0.0);
    EXPECT_NEAR(b.right, a.right, 1e-12);
}

TEST_F(ExtentsTest, InsertionBoxesFollowThePlacementOfTheMembers)
{
    ObjectClass* square = Make('P', {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    ObjectClass* const one[] = {square};
    drawing.DefineSymbol(one, "S", 0, 0);
    drawing.RemoveObject(square);  // keep only the insertions in the list below
    struct Case {
        const char* name;
        double angle, width, height;
        double left, right, bottom, top;
    };
    // Turning comes before scaling. In the second row the turned square covers x -1 to 0, width 2
    // stretches that to -2 to 0, and the node at x 10 moves it to 8 to 10. Scaling first would
    // give 9 to 10 and a height of 2. Negative factors mirror, yet left stays below right and
    // bottom below top.
    const Case cases[] = {
        {"height scales y, width scales x", 0, 1, 2, 10, 11, 0, 2},
        {"quarter turn, then scaled", pi / 2, 2, 1, 8, 10, 0, 1},
        {"mirrored in x", 0, -1, 1, 9, 10, 0, 1},
        {"mirrored in y", 0, 1, -3, 10, 11, -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectClass* insertion = Make('I', {{10, 0}});
        insertion->SetSymbolName("S");
        insertion->SetAngle(c.angle);
        insertion->SetWidth(c.width);
        insertion->SetHeight(c.height);
        // Run after the angle and both factors are set, because the stored box is computed from
        // them.
        drawing.ComputeExtents();
        ExpectBox(insertion->Extents(), c.left, c.right, c.bottom, c.top);
        // Every placed node lies in the box.
        ObjectClass placed('P', {});
        // Fills the empty object with member 0 as the insertion places it, which checks the box
        // against the placed nodes and not only against the table.
        ASSERT_TRUE(lw::PlaceSymbolMember(drawing, *insertion, placed, 0));
        for (const lw::PointClass* n = placed.Head(); n != nullptr; n = n->Next()) {
            EXPECT_GE(n->X(), insertion->Extents().left - 1e-12);
            EXPECT_LE(n->X(), insertion->Extents().right + 1e-12);
            EXPECT_GE(n->Y(), insertion->Extents().bottom - 1e-12);
            EXPECT_LE(n->Y(), insertion->Extents().top + 1e-12);
        }
        drawing.DeleteObject(insertion);
    }
}

TEST_F(ExtentsTest, InsertionBoxIsWidenedToItsPoint)
{
    ObjectClass* far = Make('P', {{5, 5}, {6, 6}});
    ObjectClass* const one[] = {far};
    drawing.DefineSymbol(one, "S", 0, 0);
    ObjectClass* insertion = Make('I', {{0, 0}});
    insertion->SetSymbolName("S");
    drawing.ComputeExtents();
    // The member alone covers 5 to 6 in both directions; the insertion's own node at (0, 0) pulls
    // left and bottom down to 0.
    ExpectBox(insertion->Extents(), 0, 6, 0, 6);
}

TEST_F(ExtentsTest, WithoutWhatABoxNeedsTheRecordStays)
{
    ObjectClass* square = Make('P', {{0, 0}, {1, 1}});
    ObjectClass* const one[] = {square};
    drawing.DefineSymbol(one, "S", 0, 0);
    drawing.DefineSymbol({}, "Empty", 0, 0);
    drawing.ComputeExtents();
    struct Case {
        const char* name;
        ObjectClass* object;
    };
    // This insertion names a symbol that exists and the next two have a node, so each lacks just
    // one thing.
    ObjectClass* noNodeInsertion = Make('I', {});
    noNodeInsertion->SetSymbolName("S");
    ObjectClass* unknownSymbol = Make('I', {{0, 0}});
    unknownSymbol->SetSymbolName("nothing");
    ObjectClass* emptySymbol = Make('I', {{0, 0}});
    emptySymbol->SetSymbolName("Empty");
    const Case cases[] = {
        {"poly line without nodes", Make('P', {})},
        {"dimension with two nodes", Make('D', {{0, 0}, {1, 1}})},
        {"text without nodes", Make('T', {})},
        {"insertion without nodes", noNodeInsertion},
        {"insertion of an unknown symbol", unknownSymbol},
        {"insertion of an empty symbol", emptySymbol},
        {"unknown kind", Make('Q', {{3, 3}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExtentsRecord box = Marked();
        lw::ObjectExtents(box, *c.object);
        // These are the values of Marked() in the order of ExpectBox: left -10, right -9, bottom
        // -8, top -7.
        ExpectBox(box, -10, -9, -8, -7);
    }
}

TEST(InsertionExtents, UseTheSymbolsOfTheirOwnDrawing)
{
    DrawingData current;  // holds no symbols
    lw::ScopedCurrentDrawing scope(current);
    DrawingData other;
    ObjectClass* square = other.NewObject('P');
    square->AddNode(0, 0, 'L');
    square->AddNode(1, 1, 'L');
    ObjectClass* const one[] = {square};
    other.DefineSymbol(one, "S", 0, 0);
    ObjectClass* insertion = other.NewObject('I');
    insertion->SetSymbolName("S");
    insertion->AddNode(4, 4, 'L');
    // The insertion has to find "S" in the drawing it belongs to. A look-up in the current drawing
    // would find no symbol and could not give the box from 4 to 5.
    other.ComputeExtents();
    ExpectBox(insertion->Extents(), 4, 5, 4, 5);
}

TEST(RotateExtents, TurnsTheCornersAboutTheOrigin)
{
    ExtentsRecord box{1, 0, 2, 1};  // top, bottom, right, left
    lw::RotateExtents(box, 0.0);
    ExpectBox(box, 1, 2, 0, 1);
    // Turns the box left by the call before. Corner (2, 0) goes to (0, 2) and (1, 1) to (-1, 1),
    // so the edges must be sorted out anew from the turned corners.
    lw::RotateExtents(box, pi / 2);
    ExpectBox(box, -1, 0, 1, 2);
    ExtentsRecord square{1, -1, 1, -1};
    lw::RotateExtents(square, pi / 4);
    // The result is the upright box around the turned corners, here sqrt(2) from the origin. The
    // area grows from 4 to 8, so turning back would not restore the first box.
    ExpectBox(square, -std::sqrt(2.0), std::sqrt(2.0), -std::sqrt(2.0), std::sqrt(2.0));
}

}  // namespace

// The style window's renderer on an image: mapped primitives, markers, pen modes, contrast colours and
// fills, checked by the pixels they leave and by the device lines they draw.
#include "ui/stylewindow/myformgraphics.h"
#include "drawing/drawingdata.h"
#include "drawing/nodes.h"
#include "ui/stylewindow/styleview.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace {

// Draws into a 200 by 120 image and checks the outcome in two ways: RecordingFormGraphics
// overrides the device primitives, notes what it is asked to draw and hands on to the base class,
// so a test can look at the calls as well as at the pixels. In the fixture, world (x, y) lands on
// pixel (10x, 120 - 10y) unless a test alters the view. The painter is attached before any drawing
// and detached before it is destroyed.
struct DeviceLine {
    int x1, y1, x2, y2;
    int penStyle;
    friend bool operator==(const DeviceLine&, const DeviceLine&) = default;
};

// Records the device primitives it draws.
class RecordingFormGraphics : public lw::MyFormGraphics {
public:
    using MyFormGraphics::MyFormGraphics;
    void DrawDeviceLine(int px1, int py1, int px2, int py2) override
    {
        // Keeps the pen style in force during the call, since a primitive may change the pen and
        // put it back before a test can look.
        lines.push_back({px1, py1, px2, py2, penStyle});
        MyFormGraphics::DrawDeviceLine(px1, py1, px2, py2);
    }
    void DrawDeviceCircle(int px, int py, int r) override
    {
        radii.push_back(r);
        MyFormGraphics::DrawDeviceCircle(px, py, r);
    }
    void DrawDevicePolygon(const QPolygon& points) override
    {
        polygons.push_back(points);
        MyFormGraphics::DrawDevicePolygon(points);
    }
    std::vector<DeviceLine> lines;
    std::vector<int> radii;
    std::vector<QPolygon> polygons;
};

class FormGraphicsTest : public ::testing::Test {
protected:
    FormGraphicsTest() : image(200, 120, QImage::Format_RGB32), painter(&image)
    {
        image.fill(Qt::white);
        view.Scale = 10;
        view.MaxY = 12;  // world y 12 is pixel row 0
        graphics.SetPainter(&painter);
        graphics.color = lw::ColorFromName("BLACK");
    }
    ~FormGraphicsTest() override { graphics.SetPainter(nullptr); }
    // Drops the alpha byte, so that black compares equal to 0 and white to 0xFFFFFF.
    QRgb Pixel(int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
    bool IsWhite(int x, int y) { return Pixel(x, y) == 0xFFFFFF; }
    // A square of world points covering pixels 20 .. 80 each way.
    static std::array<lw::PlanePoint, 4> Square() { return {{{2, 10}, {8, 10}, {8, 4}, {2, 4}}}; }

    // The order of the members matters: the painter is built on the image, and destruction runs
    // backwards, so the painter ends before its image goes.
    lw::StyleView view;
    QImage image;
    QPainter painter;
    RecordingFormGraphics graphics{view};
};

TEST_F(FormGraphicsTest, ItIsTheCurrentRendererWhileItLives)
{
    EXPECT_EQ(lw::CurrentRenderer(), &graphics);
    {
        lw::StyleView other;
        const lw::MyFormGraphics newer(other);
        EXPECT_EQ(lw::CurrentRenderer(), &newer);
    }
    // The end of the newer renderer leaves none current; the fixture's one, though still alive, is
    // not put back.
    EXPECT_EQ(lw::CurrentRenderer(), nullptr);
}

TEST_F(FormGraphicsTest, LinesLeaveOutTheirEndPixel)
{
    graphics.DrawLine(1, 11, 3, 11);  // pixels (10, 10) to (30, 10)
    for (int x = 10; x < 30; ++x) EXPECT_EQ(Pixel(x, 10), 0u) << x;
    EXPECT_TRUE(IsWhite(30, 10));
    EXPECT_TRUE(IsWhite(9, 10));
}

// The radius is Scale / 10: 10 gives 1 pixel and 40 gives 4. With the world top at 1, the node at
// (1, 0) lies on pixel (Scale, Scale). The renderer follows the changed view by itself, and the
// white centre shows that the circle is not filled.
TEST_F(FormGraphicsTest, NodeCirclesAreATenthOfAnInch)
{
    view.MaxY = 1;
    lw::PointClass node;
    node.SetPosition(1, 0);
    graphics.DrawNodeCircle(node);  // about pixel (10, 10)
    view.Scale = 40;
    graphics.DrawNodeCircle(node);  // about pixel (40, 40)
    EXPECT_EQ(graphics.radii, (std::vector<int>{1, 4}));
    EXPECT_EQ(Pixel(44, 40), 0u);
    EXPECT_EQ(Pixel(40, 36), 0u);
    EXPECT_TRUE(IsWhite(40, 40));
    EXPECT_TRUE(IsWhite(46, 40));
}

// Each line runs from the centre less 4 to the centre plus 5, such as 96 to 105, because a line
// leaves out its end pixel; the last one set is 104. The recorded style is 0 although 2 was set
// before.
TEST_F(FormGraphicsTest, TheCrossCoversNinePixelsEachWayWithASolidPenAndRestoresThePen)
{
    graphics.penStyle = 2;
    graphics.penWidth = 1;
    graphics.DrawDeviceCross(100, 50, 4);
    EXPECT_EQ(graphics.lines, (std::vector<DeviceLine>{{96, 46, 105, 55, 0}, {96, 54, 105, 45, 0}}));
    for (int i = -4; i <= 4; ++i) {
        EXPECT_EQ(Pixel(100 + i, 50 + i), 0u) << i;
        EXPECT_EQ(Pixel(100 + i, 50 - i), 0u) << i;
    }
    EXPECT_TRUE(IsWhite(105, 55));
    EXPECT_TRUE(IsWhite(95, 45));
    EXPECT_EQ(graphics.penStyle, 2);
    EXPECT_EQ(graphics.penWidth, 1);
    // A width other than 1 is tried too, since a cross that simply left the pen at 1 would pass
    // the check above.
    graphics.penWidth = 3;
    graphics.DrawDeviceCross(30, 30, 2);
    EXPECT_EQ(graphics.penWidth, 3);
}

TEST_F(FormGraphicsTest, ThePlusCoversItsArmsAndRestoresTheWidth)
{
    graphics.penWidth = 2;
    graphics.DrawDevicePlus(100, 50, 3, 0);
    EXPECT_EQ(graphics.lines, (std::vector<DeviceLine>{{100, 47, 100, 54, 0}, {97, 50, 104, 50, 0}}));
    EXPECT_EQ(graphics.penWidth, 2);
}

TEST_F(FormGraphicsTest, APolygonGetsItsFirstPointOnceMore)
{
    const std::array<lw::PlanePoint, 3> points{{{2, 10}, {8, 10}, {5, 4}}};
    graphics.DrawPolygon(points);
    ASSERT_EQ(graphics.polygons.size(), 1u);
    const QPolygon& drawn = graphics.polygons.front();
    ASSERT_EQ(drawn.size(), 4);
    EXPECT_EQ(drawn.front(), QPoint(20, 20));
    EXPECT_EQ(drawn.back(), drawn.front());
}

TEST_F(FormGraphicsTest, XorOnAWhiteBackgroundDrawsBlackAndUndoesItselfWithoutFill)
{
    graphics.xorMode = true;
    graphics.SetFillPattern(lw::PatternType(1));  // SOLID
    graphics.DrawPolygon(Square());
    EXPECT_EQ(Pixel(20, 50), 0u);  // the outline, black on white
    EXPECT_TRUE(IsWhite(50, 50));  // no fill in XOR mode
    // The same outline inverts the same pixels once more: white became 0 the first time and turns
    // back to 0xFFFFFF now.
    graphics.DrawPolygon(Square());
    EXPECT_TRUE(IsWhite(20, 50));
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);  // put back
}

TEST_F(FormGraphicsTest, WhiteIsDrawnInTheContrastColour)
{
    graphics.color = lw::ColorFromName("WHITE");
    graphics.DrawLine(1, 11, 3, 11);
    EXPECT_EQ(Pixel(15, 10), 0u);
    image.fill(Qt::black);
    // The flag only tells the renderer what it draws on, so the image has to be filled black
    // separately.
    graphics.whiteBackground = false;
    graphics.DrawLine(1, 11, 3, 11);
    EXPECT_TRUE(IsWhite(15, 10));
}

// 51 + 256 = 307 and 204 - 512 = -308 both lie outside 0 to 255; their low eight bits are 51 and
// 204 again.
TEST_F(FormGraphicsTest, ColoursTakeTheLowEightBitsOfEachComponent)
{
    EXPECT_EQ(lw::RgbToColorRef(lw::ColorType{true, 51 + 256, 153, 204 - 512}), QColor(51, 153, 204));
    graphics.color = lw::ColorType{false, 51, 153, 204};
    graphics.DrawLine(1, 11, 3, 11);
    EXPECT_EQ(Pixel(15, 10), QColor(51, 153, 204).rgb() & 0xFFFFFF);
}

// Each inked pixel must have an inked neighbour one to the right and one up. The scan keeps to 30
// .. 69, so that this neighbour lies inside the outline too. The bounds on the count rule out an
// empty area and a solid one of 40 * 40 = 1600.
TEST_F(FormGraphicsTest, TheLineHatchRisesToTheRight)
{
    graphics.SetFillPattern(lw::PatternType(2));  // LINE
    graphics.DrawPolygon(Square());
    int set = 0;
    for (int y = 30; y < 70; ++y)
        for (int x = 30; x < 70; ++x) {
            if (IsWhite(x, y)) continue;
            ++set;
            EXPECT_FALSE(IsWhite(x + 1, y - 1)) << x << "," << y;
        }
    EXPECT_GT(set, 40);
    EXPECT_LT(set, 1600);
}

// The image is wiped before each PICTURE square, so the pixels read come from that square alone:
// filled after the solid one, clear after the one with pattern 0.
TEST_F(FormGraphicsTest, PictureKeepsTheBrushOfThePreviousPrimitive)
{
    graphics.SetFillPattern(lw::PatternType(1));
    graphics.DrawPolygon(Square());
    image.fill(Qt::white);
    graphics.SetFillPattern(lw::PatternType(8));  // PICTURE
    graphics.DrawPolygon(Square());
    EXPECT_EQ(Pixel(50, 50), 0u);
    graphics.SetFillPattern(lw::PatternType(0));
    graphics.DrawPolygon(Square());
    image.fill(Qt::white);
    graphics.SetFillPattern(lw::PatternType(8));
    graphics.DrawPolygon(Square());
    EXPECT_TRUE(IsWhite(50, 50));
    EXPECT_EQ(Pixel(20, 50), 0u);
}

// Two objects painted one after the other: the solid square's node markers are drawn in XOR, which
// leaves the brush clear, so the "PICTURE" square after it is not filled with the solid square's brush.
TEST_F(FormGraphicsTest, APictureFillAfterAnXorPrimitiveIsClear)
{
    lw::DrawingData drawing;
    const lw::ScopedCurrentDrawing current(drawing);
    // The left offset is in world units: 10 moves the second square by 100 pixels, to 120 .. 180,
    // clear of the first at 20 .. 80.
    const auto square = [&](double left, const char* fill) {
        lw::ObjectClass* o = drawing.NewObject('P');
        for (const lw::PlanePoint p : Square()) o->AddNode(p.x + left, p.y, 'L');
        o->SetColor(lw::ColorFromName("BLACK"));
        o->SetPattern(lw::PatternType::FromName(fill));
        return o;
    };
    drawing.SetShowPoints(true);  // node markers, drawn after each square in XOR
    lw::ObjectClass* solid = square(0, "SOLID");
    lw::ObjectClass* picture = square(10, "PICTURE");
    graphics.SetDrawing(&drawing);
    graphics.DrawObject(solid, lw::ColorFromName("USELAYERCOLOR"));
    graphics.DrawObject(picture, lw::ColorFromName("USELAYERCOLOR"));
    EXPECT_EQ(Pixel(50, 50), 0u) << "the solid square is filled";
    EXPECT_EQ(Pixel(120, 50), 0u) << "the picture square has its outline";
    EXPECT_TRUE(IsWhite(150, 50)) << "but no fill";
}

TEST_F(FormGraphicsTest, PixelsAreSetAndReadBack)
{
    const lw::ColorType red = lw::ColorFromName("RED");
    EXPECT_EQ(graphics.SetPixel(5, 6, red), red);
    EXPECT_EQ(graphics.GetPixel(5, 6), red);
    EXPECT_EQ(graphics.GetPixel(500, 6), lw::ColorFromInt(0));  // off the image
}

TEST_F(FormGraphicsTest, WithoutAPainterNothingIsDrawnAndPixelsAreBlack)
{
    graphics.SetPainter(nullptr);
    graphics.DrawLine(1, 11, 3, 11);
    graphics.DrawPolygon(Square());
    graphics.DrawCross(5, 6, 4);
    EXPECT_TRUE(IsWhite(15, 10));
    // The image is still white here, so the black comes from having no painter and not from the
    // image.
    EXPECT_EQ(graphics.GetPixel(1, 11), lw::ColorFromInt(0));
    EXPECT_FALSE(graphics.HasPrinter());
    EXPECT_EQ(graphics.PageWidth(), 0);
}

// Such values do not fit an int, and converting them unclamped would be undefined in C++, as it is
// for NaN. The line and cross calls only have to return. In WorldToDevice a y of -1e300 lies far
// below the top, so its row is the positive limit.
TEST_F(FormGraphicsTest, PointsFarOutAreClampedAndDrawnWithoutHarm)
{
    graphics.DrawLine(-1e300, 1e300, 1e300, -1e300);
    graphics.DrawLine(0, 0, std::numeric_limits<double>::quiet_NaN(), 5);
    graphics.DrawCross(1e300, 1e300, 4);
    graphics.SetFillPattern(lw::PatternType(1));
    const std::array<lw::PlanePoint, 3> points{{{-1e12, 1e12}, {1e12, 1e12}, {0, -1e12}}};
    graphics.DrawPolygon(points);
    const lw::DevicePoint far = graphics.WorldToDevice(1e300, -1e300);
    EXPECT_EQ(far.x, lw::kDeviceLimit);
    EXPECT_EQ(far.y, lw::kDeviceLimit);
    EXPECT_EQ(Pixel(100, 60), 0u);  // the polygon covers the image
}

TEST_F(FormGraphicsTest, TheTopOffsetIsTheWorldTopLessTheViewRecordsOffset)
{
    // The fixture's MaxY of 12 less this 2 gives the 10 expected.
    graphics.views[0].yOffset = 2;
    EXPECT_DOUBLE_EQ(graphics.TopOffset(), 10);
}

}  // namespace

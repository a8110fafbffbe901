// The renderer of a style window: the abstract renderer's primitives painted with a QPainter handed to it
// for one paint, through the window's view mapping.
#include "ui/stylewindow/myformgraphics.h"

#include "drawing/nodes.h"
#include "foundation/numbers.h"
#include "model/display.h"
#include "ui/stylewindow/styleview.h"

#include <QImage>
#include <QPaintDevice>

#include <algorithm>
#include <cstdint>

namespace lw {

namespace {

// Truncates first and clamps after, so the result is a whole pixel within kDeviceLimit on either
// side of zero. Both axes of WorldToDevice go through here, and with them the primitives that take
// world coordinates.
int DeviceValue(double value)
{
    return std::clamp(TruncToInt32(value), -kDeviceLimit, kDeviceLimit);
}

// The line-style codes in the canvas's numbering: 0 solid, 1 dashes, 2 dots, 3 dash-dot,
// 4 dash-dot-dot; any other code draws solid.
Qt::PenStyle PenStyleOf(int code)
{
    // The position in the table is the code, and the bound 5 in the test below must match the
    // table's length. Code 3 gives dash-dot; -1 and 5 both fall back to solid.
    static const Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                           Qt::DashDotDotLine};
    return code >= 0 && code < 5 ? kStyles[code] : Qt::SolidLine;
}

// The brush of a fill code; "PICTURE" (8) keeps the current one.
Qt::BrushStyle BrushStyleOf(int32_t code, Qt::BrushStyle current)
{
    switch (code) {
        case 1:
            return Qt::SolidPattern;
        case 2:
            return Qt::BDiagPattern;  // rises to the right
        case 3:
            return Qt::CrossPattern;
        case 4:
            return Qt::DiagCrossPattern;
        case 5:
            return Qt::FDiagPattern;  // falls to the right
        case 6:
            return Qt::HorPattern;
        case 7:
            return Qt::VerPattern;
        case 8:
            return current;
        // Code 0, negative codes and those above 8 leave shapes unfilled, so only their outline
        // shows.
        default:
            return Qt::NoBrush;
    }
}

QColor ColorOfValue(int32_t value)
{
    // Red sits in the lowest byte and blue in the third, the reverse of a QRgb: 0xFF8000 gives red
    // 0, green 128, blue 255. The top byte is ignored.
    const auto bits = static_cast<uint32_t>(value);
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

}  // namespace

QColor RgbToColorRef(const ColorType& color)
{
    // QColor accepts channels from 0 to 255 only, so each keeps just its low byte: 300 would
    // become 44, not 255.
    return QColor(color.red & 0xFF, color.green & 0xFF, color.blue & 0xFF);
}

MyFormGraphics::MyFormGraphics(const StyleView& view) : m_view(view)
{
    // Constructing a renderer is enough to make it the current one; the painter is handed over
    // separately through SetPainter.
    SetCurrentRenderer(this);
}

MyFormGraphics::~MyFormGraphics() = default;

void MyFormGraphics::SetPainter(QPainter* painter)
{
    // The painter is borrowed and never deleted here. Null turns painting off: the device
    // primitives then return without drawing.
    m_painter = painter;
    if (m_painter) m_painter->setRenderHint(QPainter::Antialiasing, false);
}

// --- State ---

void MyFormGraphics::BeginPaint()
{
    if (!m_painter) return;
    m_savedMode = m_painter->compositionMode();
    // Both XOR modes undo themselves when the same shape is drawn twice. Plain XOR with black
    // would leave white unchanged, so a white background takes the inverted form: black on white
    // gives NOT(0x00 XOR 0xFF) = 0x00, black, and a second pass gives 0xFF, white again.
    if (!xorMode)
        m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    else if (whiteBackground)
        m_painter->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    else
        m_painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // White would vanish on a white background, so it is drawn in black there. Pen and brush share
    // this colour.
    const QColor colour = whiteBackground && ColorIsWhite() ? QColor(Qt::black) : RgbToColorRef(color);
    // A width of 0 would make Qt's cosmetic pen, so the least width is 1.
    QPen pen(colour, std::max(penWidth, 1), PenStyleOf(penStyle), Qt::FlatCap, Qt::MiterJoin);
    m_painter->setPen(pen);
    // An XOR primitive leaves the brush clear, and so does what "PICTURE" paints after it.
    m_brushStyle = xorMode ? Qt::NoBrush : BrushStyleOf(PatternCodeFromName(fillPattern), m_brushStyle);
    m_painter->setBrush(QBrush(colour, m_brushStyle));
}

void MyFormGraphics::EndPaint()
{
    // Only the composition mode is put back; pen and brush stay set until the next BeginPaint.
    // There is one saved mode, so the BeginPaint and EndPaint pairs must not nest.
    if (m_painter) m_painter->setCompositionMode(m_savedMode);
}

// --- Mapping ---

DevicePoint MyFormGraphics::WorldToDevice(double x, double y)
{
    return {DeviceValue(m_view.WorldToPixelX(x)), DeviceValue(m_view.WorldToPixelY(y))};
}

PlanePoint MyFormGraphics::DeviceToWorld(int px, int py)
{
    // Undoes WorldToDevice only to within a pixel, because the fraction cut off there is lost.
    return {m_view.PixelToWorldX(px), m_view.PixelToWorldY(py)};
}

double MyFormGraphics::TopOffset()
{
    return DeviceToWorld(0, 0).y - views[currentView].yOffset;
}

// --- Primitives ---

void MyFormGraphics::DrawDeviceLine(int px1, int py1, int px2, int py2)
{
    if (!m_painter) return;
    BeginPaint();
    // A flat-capped line of whole pixels leaves out its end pixel, as a polyline's joints need.
    m_painter->drawLine(QPoint(px1, py1), QPoint(px2, py2));
    EndPaint();
}

void MyFormGraphics::DrawLine(double x1, double y1, double x2, double y2)
{
    const DevicePoint a = WorldToDevice(x1, y1);
    const DevicePoint b = WorldToDevice(x2, y2);
    DrawDeviceLine(a.x, a.y, b.x, b.y);
}

void MyFormGraphics::DrawDevicePolygon(const QPolygon& points)
{
    if (!m_painter) return;
    BeginPaint();
    m_painter->drawPolygon(points);
    EndPaint();
}

void MyFormGraphics::DrawPolygon(std::span<const PlanePoint> points)
{
    // Taking the first point below needs at least one.
    if (points.empty()) return;
    QPolygon device;
    device.reserve(static_cast<int>(points.size()) + 1);
    for (const PlanePoint& point : points) {
        const DevicePoint p = WorldToDevice(point.x, point.y);
        device.append(QPoint(p.x, p.y));
    }
    // Repeats the first point to close the outline, so a triangle passes on four points; hence the
    // extra one reserved.
    device.append(device.front());
    DrawDevicePolygon(device);
}

void MyFormGraphics::DrawDeviceCircle(int px, int py, int r)
{
    if (!m_painter) return;
    BeginPaint();
    m_painter->drawEllipse(QPoint(px, py), r, r);
    EndPaint();
}

void MyFormGraphics::DrawNodeCircle(const PointClass& node)
{
    const double size = std::max(markerSize, 0.01);
    const DevicePoint a = WorldToDevice(size, 0);
    const DevicePoint b = WorldToDevice(0, 0);
    // The radius is markerSize in pixels, taken as the distance between two mapped points: if the
    // origin maps to x 200 and the size to 205, r is 5. The sum is made in 64 bits and clamped
    // before it is narrowed to int.
    const int64_t r = (int64_t{a.x} - b.x) + (int64_t{a.y} - b.y);  // the y terms are equal
    const DevicePoint at = WorldToDevice(node.X(), node.Y());
    DrawDeviceMarker(at.x, at.y, static_cast<int>(std::clamp<int64_t>(r, -kDeviceLimit, kDeviceLimit)));
}

// Here r is already in pixels, so the circle keeps its size when the view's scale changes, unlike
// DrawNodeCircle's.
void MyFormGraphics::DrawCircleAtNode(const PointClass& node, int r)
{
    const DevicePoint at = WorldToDevice(node.X(), node.Y());
    DrawDeviceCircle(at.x, at.y, r);
}

void MyFormGraphics::DrawLineBetweenNodes(const PointClass& a, const PointClass& b)
{
    DrawLine(a.X(), a.Y(), b.X(), b.Y());
}

void MyFormGraphics::DrawDeviceCross(int px, int py, int s)
{
    const int savedStyle = penStyle;
    const int savedWidth = penWidth;
    SetPenStyle(0);
    // The extra 1 makes up for the end pixel that DrawDeviceLine leaves out: with px 10 and s 2
    // the line runs from 8 to 13 and paints 8 to 12, even about the centre.
    DrawDeviceLine(px - s, py - s, px + s + 1, py + s + 1);
    DrawDeviceLine(px - s, py + s, px + s + 1, py - s - 1);
    penStyle = savedStyle;
    penWidth = savedWidth;
}

void MyFormGraphics::DrawCross(double x, double y, int halfSize)
{
    const DevicePoint p = WorldToDevice(x, y);
    DrawDeviceCross(p.x, p.y, halfSize);
}

void MyFormGraphics::DrawDevicePlus(int px, int py, int s, int code)
{
    const int savedWidth = penWidth;
    SetPenStyle(code);
    DrawDeviceLine(px, py - s, px, py + s + 1);
    DrawDeviceLine(px - s, py, px + s + 1, py);
    penWidth = savedWidth;
}

void MyFormGraphics::DrawPlus(double x, double y, int size, int lineStyle)
{
    const DevicePoint p = WorldToDevice(x, y);
    DrawDevicePlus(p.x, p.y, size, lineStyle);
}

ColorType MyFormGraphics::SetPixel(double x, double y, const ColorType& colour)
{
    const int32_t value = ColorToInt(colour);
    if (m_painter) {
        const DevicePoint p = WorldToDevice(x, y);
        // Writes the pixel outright, whatever xorMode says, and so bypasses BeginPaint; save and
        // restore keep the painter's mode from changing.
        m_painter->save();
        m_painter->setCompositionMode(QPainter::CompositionMode_Source);
        m_painter->fillRect(QRect(p.x, p.y, 1, 1), ColorOfValue(value));
        m_painter->restore();
    }
    // Returns the colour after its trip through the integer form, also when there is no painter.
    return ColorFromInt(value);
}

ColorType MyFormGraphics::GetPixel(double x, double y)
{
    // Pixels can be read back only from an image; a widget's canvas answers black, as no canvas does.
    const auto* image = m_painter ? dynamic_cast<const QImage*>(m_painter->device()) : nullptr;
    if (!image) return ColorFromInt(0);
    const DevicePoint p = WorldToDevice(x, y);
    // A point outside the image reads as black, like a missing image.
    if (!image->valid(p.x, p.y)) return ColorFromInt(0);
    const QRgb rgb = image->pixel(p.x, p.y);
    // Packs red lowest, the order ColorOfValue unpacks.
    return ColorFromInt(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

double MyFormGraphics::DrawFontCharacter(char c, double x, double y, double angle, double height,
                                         double /*width*/, const FontTypeClass& font, double /*unit*/)
{
    if (!theDisplay) return 0;
    FontTypeClass choice = font;  // the facade takes a font it may load
    // Plain char may be signed, so the cast keeps codes above 127 positive: byte 0xE9 arrives as
    // 233, not -23. The display gets this renderer to draw the character with.
    return theDisplay->DrawCharacter(this, static_cast<unsigned char>(c), x, y, angle, height, &choice);
}

}  // namespace lw

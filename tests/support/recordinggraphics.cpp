// A renderer for tests that records every primitive with the drawing state it is drawn in, as records and
// as one text line each.
#include "support/recordinggraphics.h"

#include "foundation/numbers.h"

#include <charconv>
#include <cmath>

namespace lwtest {

std::string Coordinate(double value)
{
    if (value == 0.0) value = 0.0;  // -0 is written as 0
    // The largest double has 309 digits before the point; with sign, point and 6 decimals that is
    // 317 characters, so the conversion always fits.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    std::string text(buffer, result.ptr);
    // A small negative value becomes a negative zero only by rounding: -0.0000001 is not 0 above,
    // yet is written as -0.000000.
    return text == "-0.000000" ? "0.000000" : text;
}

// Fields that only some kinds use are written for those kinds alone, while the bracket with the
// drawing state closes every line.
std::string PrimitiveText(const Primitive& p)
{
    std::string text = p.kind;
    if (p.kind == "polygon") text += " " + lw::IntToText(p.points.size()) + ":";
    // Without the cast a byte above 127 would come out negative where char is signed: 0xE9 is to
    // be written as 233.
    if (p.kind == "character") text += " " + lw::IntToText(static_cast<unsigned char>(p.character));
    for (const lw::PlanePoint& point : p.points)
        text += " " + Coordinate(point.x) + " " + Coordinate(point.y);
    if (p.kind == "cross" || p.kind == "plus") text += " size " + lw::IntToText(p.size);
    if (p.kind == "plus") text += " code " + lw::IntToText(p.lineStyle);
    text += " [rgb " + lw::IntToText(p.color.red) + "," + lw::IntToText(p.color.green) + "," +
            lw::IntToText(p.color.blue) + (p.color.useLayer ? "+layer" : "");
    text += " style " + lw::IntToText(p.penStyle) + " width " + lw::IntToText(p.penWidth) + " xor " +
            (p.xorMode ? "1" : "0") + " fill " + lw::IntToText(p.fill) + "]";
    return text;
}

std::string RecordingGraphics::Text() const
{
    std::string text;
    for (const Primitive& p : primitives) text += PrimitiveText(p) + "\n";
    return text;
}

// Gives copies in the order drawn, so the result stays valid after Clear or further drawing.
std::vector<Primitive> RecordingGraphics::OfKind(const std::string& kind) const
{
    std::vector<Primitive> found;
    for (const Primitive& p : primitives)
        if (p.kind == kind) found.push_back(p);
    return found;
}

// Takes the drawing state as it is at the call, so later changes of pen or colour leave earlier
// records alone. The caller fills in what its kind needs beyond that through the returned
// reference, which must be used before the next Record, as a growing vector moves its elements.
Primitive& RecordingGraphics::Record(const char* kind, std::initializer_list<lw::PlanePoint> points)
{
    Primitive& p = primitives.emplace_back();
    p.kind = kind;
    p.points = points;
    p.color = color;
    p.penStyle = penStyle;
    p.penWidth = penWidth;
    p.xorMode = xorMode;
    p.fill = lw::PatternCodeFromName(fillPattern);
    return p;
}

bool RecordingGraphics::StopDrawing()
{
    // The argument of value_or is evaluated first, so the base renderer is asked even when the
    // test has set an answer; the same holds for the other optional hooks.
    return stopDrawing.value_or(AbstractGraphics::StopDrawing());
}

int RecordingGraphics::GradeUnitMode()
{
    return gradeUnitMode.value_or(AbstractGraphics::GradeUnitMode());
}

double RecordingGraphics::ToDisplayUnits(double value)
{
    // Here the base conversion runs only when no function is set; calling an empty std::function
    // would throw.
    return toDisplayUnits ? toDisplayUnits(value) : AbstractGraphics::ToDisplayUnits(value);
}

int RecordingGraphics::GradeLabelMode()
{
    return gradeLabelMode.value_or(AbstractGraphics::GradeLabelMode());
}

bool RecordingGraphics::ShowGradeArrows()
{
    return showGradeArrows.value_or(AbstractGraphics::ShowGradeArrows());
}

bool RecordingGraphics::ShowGradeArrowNames()
{
    return showGradeArrowNames.value_or(AbstractGraphics::ShowGradeArrowNames());
}

bool RecordingGraphics::ShowGradeValues()
{
    return showGradeValues.value_or(AbstractGraphics::ShowGradeValues());
}

int RecordingGraphics::LengthUnitMode()
{
    return lengthUnitMode.value_or(AbstractGraphics::LengthUnitMode());
}

void RecordingGraphics::DrawLine(double x1, double y1, double x2, double y2)
{
    Record("line", {{x1, y1}, {x2, y2}});
}

lw::ColorType RecordingGraphics::SetPixel(double x, double y, const lw::ColorType& pixel)
{
    // The pixel's own colour replaces the current one that Record has just stored.
    Record("setpixel", {{x, y}}).color = pixel;
    return pixel;
}

lw::ColorType RecordingGraphics::GetPixel(double x, double y)
{
    Record("getpixel", {{x, y}});
    // No picture is kept, so the answer is the same whatever was drawn there before; the read
    // itself is recorded.
    return lw::ColorFromInt(0);
}

void RecordingGraphics::DrawPolygon(std::span<const lw::PlanePoint> points)
{
    // The number of points is known only at run time, so they are copied in after recording; the
    // caller's span need not outlive the call.
    Record("polygon", {}).points.assign(points.begin(), points.end());
}

void RecordingGraphics::DrawNodeCircle(const lw::PointClass& node)
{
    Record("circle", {node.Position()});
}

double RecordingGraphics::DrawFontCharacter(char c, double x, double y, double /*angle*/, double /*height*/,
                                            double /*width*/, const lw::FontTypeClass& /*font*/,
                                            double /*unit*/)
{
    // Only the character and its position are kept; angle, height, width, font and unit do not
    // appear in the record.
    Record("character", {{x, y}}).character = c;
    return 0.0;
}

void RecordingGraphics::DrawCross(double x, double y, int halfSize)
{
    Record("cross", {{x, y}}).size = halfSize;
}

// Pixels of the view record in use, y growing downwards.
lw::DevicePoint RecordingGraphics::WorldToDevice(double x, double y)
{
    // An index outside the views throws std::out_of_range here instead of reading a wrong record.
    const lw::GraphicsTabData& view = views.at(static_cast<size_t>(currentView));
    // With offsets 10 and 20 and scale 2, the world point (13, 15) gives pixel (6, 10): (13 - 10)
    // * 2 and (20 - 15) * 2. Halves round away from zero.
    return {static_cast<int>(std::lround((x - view.xOffset) * view.scale)),
            static_cast<int>(std::lround((view.yOffset - y) * view.scale))};
}

lw::PlanePoint RecordingGraphics::DeviceToWorld(int px, int py)
{
    const lw::GraphicsTabData& view = views.at(static_cast<size_t>(currentView));
    // The inverse of WorldToDevice, up to its rounding to whole pixels: with the same view, pixel
    // (6, 10) gives 6 / 2 + 10 = 13 and 20 - 10 / 2 = 15. The scale must not be 0.
    return {px / view.scale + view.xOffset, view.yOffset - py / view.scale};
}

void RecordingGraphics::DrawPlus(double x, double y, int size, int lineStyle)
{
    // The line style goes into a field of its own, beside the pen style that Record took from the
    // current state, so the text shows both.
    Primitive& p = Record("plus", {{x, y}});
    p.size = size;
    p.lineStyle = lineStyle;
}

}  // namespace lwtest

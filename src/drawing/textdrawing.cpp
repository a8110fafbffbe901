// The abstract renderer's text and dimensions: stroked-font text and its frame, arrows, dimension objects
// with extension lines and length text, and the length text of each unit mode.
#include "drawing/abstractgraphics.h"

#include "drawing/fontmap.h"
#include "drawing/fontstroked.h"

#include <charconv>
#include <cmath>

namespace lw {

namespace {

PlanePoint Offset(PlanePoint p, PlanePoint by)
{
    return {p.x + by.x, p.y + by.y};
}

// Unit vector at `angle`, measured from +x towards +y. The layout code below scales it to step
// along a text or dimension line, and uses it at angle + pi/2 to step across one.
PlanePoint Direction(double angle)
{
    return {std::cos(angle), std::sin(angle)};
}

PlanePoint Scaled(PlanePoint v, double k)
{
    return {v.x * k, v.y * k};
}

// The value with `decimals` decimals, right-aligned in `width` characters, as "%*.*f" writes it.
std::string FixedText(double value, int decimals, size_t width)
{
    // At the two or three decimals asked for here, the longest result is a sign, 309 digits, the
    // point and three decimals, 314 characters, so the conversion always fits.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // Pads only and never cuts: 5.25 with 3 decimals in width 6 becomes " 5.250", while a longer
    // number keeps its full length.
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace

// --- Text ---

void AbstractGraphics::DrawTextObject(const ObjectClass& object, int textMode)
{
    if (object.Text().empty() || object.Height() == 0.0 || object.Width() == 0.0 || object.Head() == nullptr)
        return;
    DrawFormattedText(object.Head()->X(), object.Head()->Y(), object.Angle(), object.Height(), object.Width(),
                      textMode, object.Font(), object.Text());
}

// Modes 0 and 3 draw the letters stroke by stroke, mode 3 in XOR. Every other mode draws only the
// frame around the text, also in XOR.
void AbstractGraphics::DrawFormattedText(double x, double y, double angle, double height, double width,
                                         int textMode, const FontTypeClass& font, std::string_view text)
{
    if (text.empty()) return;
    if (textMode == 0 || textMode == 3) {
        SetXorMode(textMode == 3 ? 1 : 0);
        SetPenStyle(0);
        const double unit = StrokedFont().Unit();
        const PlanePoint along = Direction(angle);
        double advance = 0.0;
        // Each glyph returns its own advance, and the running sum is laid off along the text
        // direction, so rotated text needs no other treatment here.
        for (const char c : text)
            advance += DrawStrokedGlyph(c, x + advance * along.x, y + advance * along.y, angle, height, width,
                                        font, unit);
        return;
    }
    const TextCorners box = TextBox(text, angle, height, width, font);
    SetXorMode(1);
    SetPenStyle(5);
    const PlanePoint at{x, y};
    const PlanePoint bottomRight = Offset(box.bottomRight, at);
    const PlanePoint topRight = Offset(box.topRight, at);
    const PlanePoint topLeft = Offset(box.topLeft, at);
    const PlanePoint start = Offset(box.start, at);
    DrawLine(bottomRight.x, bottomRight.y, topRight.x, topRight.y);
    DrawLine(topRight.x, topRight.y, topLeft.x, topLeft.y);
    DrawLine(topLeft.x, topLeft.y, start.x, start.y);
    DrawLine(start.x, start.y, bottomRight.x, bottomRight.y);
}

// Corners relative to the text's start point; the caller adds the position. `start` is not
// assigned here and keeps its default.
TextCorners AbstractGraphics::TextBox(std::string_view text, double angle, double height, double width,
                                      const FontTypeClass& font)
{
    // Measured on 'W' whatever the text says, so the frame height does not depend on the letters.
    // The absolute sizes give mirrored text, with negative height or width, a box of the same
    // size.
    const double h = TextMetrics().TextHeight('W', std::fabs(height), font);
    const double w = TextMetrics().TextWidth(text, std::fabs(width), font);
    const double diagonal = IsEqual(w, 0.0) && IsEqual(h, 0.0) ? angle : angle + std::atan2(h, w);
    TextCorners corners;
    corners.topLeft = Scaled(Direction(angle + pi / 2), h);
    // The opposite corner is reached along the diagonal: with angle 0, w = 4 and h = 3 it lies 5
    // away at atan2(3, 4), which is (4, 3).
    corners.topRight = Scaled(Direction(diagonal), std::sqrt(w * w + h * h));
    corners.bottomRight = Scaled(Direction(angle), w);
    return corners;
}

// Draws one character from (x, y) and returns how far the next one moves along the text direction.
// A character without a glyph draws nothing and returns 0, so its successor takes the same place.
double AbstractGraphics::DrawStrokedGlyph(char c, double x, double y, double angle, double height,
                                          double width, const FontTypeClass& /*font*/, double unit)
{
    const BorlandGlyph* glyph = StrokedFont().Glyph(FontCode(c));
    if (glyph == nullptr) return 0.0;
    const double sx = std::fabs(width) * unit;
    const double sy = std::fabs(height) * unit;
    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    // A draw stroke before the glyph's first move starts at the glyph's start point.
    PlanePoint pen{x, y};
    // Strokes are stored as pairs of values; testing i + 1 keeps an odd last value from being read
    // as half a pair.
    for (size_t i = 0; i + 1 < glyph->strokes.size(); i += 2) {
        const StrokeOp op = DecodeStroke(glyph->strokes[i], glyph->strokes[i + 1]);
        if (op.kind == StrokeOp::End) break;
        if (op.kind == StrokeOp::Skip) continue;
        const double vx = op.x * sx;
        const double vy = op.y * sy;
        // Rotates the scaled stroke point about the glyph's origin: at a quarter turn, (0, 10)
        // lands at (x - 10, y).
        const PlanePoint point{x + vx * cosA - vy * sinA, y + vx * sinA + vy * cosA};
        if (op.kind == StrokeOp::Draw) {
            SetPenWidth(textPenWidth);
            DrawLine(pen.x, pen.y, point.x, point.y);
        }
        // Moves and draws both carry the pen along. A skipped stroke does not get here, so the
        // next draw still starts from the last real point.
        pen = point;
    }
    return glyph->width * unit * std::fabs(width);
}

// --- Arrows and dimensions ---

void AbstractGraphics::DrawArrow(double x1, double y1, double x2, double y2, double headLength, int mode)
{
    // Without a length there is no direction for the head, so nothing at all is drawn.
    if (x1 == x2 && y1 == y2) return;
    DrawLine(x1, y1, x2, y2);
    const double theta = LineAngle(x1, y1, x2, y2);
    if (mode == 2) {
        for (const double side : {pi / 6, -pi / 6}) {
            const PlanePoint head = PolarPoint(x1, y1, headLength, theta + side);
            DrawLine(x1, y1, head.x, head.y);
        }
    }
    for (const double side : {pi / 6, -pi / 6}) {
        // The barbs point back from the end at 30 degrees to the shaft: for (0, 0) to (10, 0) and
        // a head length of 2 they end near (8.27, -1) and (8.27, 1). Mode 2 adds the same head at
        // the start.
        const PlanePoint head = PolarPoint(x2, y2, headLength, theta + pi + side);
        DrawLine(x2, y2, head.x, head.y);
    }
}

void AbstractGraphics::DrawDimension(double x1, double y1, double x2, double y2, double x3, double y3,
                                     std::string_view text, int mode, int highlight)
{
    // Ordering the points by x makes horizontal and aligned dimension lines run left to right, so
    // their text is not upside down. Points with equal x keep the order they came in.
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const double gap = extensionGap * textSize;
    const double over = extensionOvershoot * textSize;
    const PlanePoint p1{x1, y1};
    const PlanePoint p2{x2, y2};
    const PlanePoint p3{x3, y3};
    PlanePoint ext[2][2];  // the two extension lines, each from-to
    PlanePoint d1;
    PlanePoint d2;
    if (mode == 'H' || mode == 'V') {
        const PlanePoint measured[2] = {p1, p2};
        for (int i = 0; i < 2; ++i) {
            const PlanePoint p = measured[i];
            // Direction from the measured point towards the dimension line. Taken for each point
            // on its own, since the line may pass between the two.
            const double a = mode == 'H' ? (y3 < p.y ? -pi / 2 : pi / 2) : (x3 < p.x ? pi : 0.0);
            const PlanePoint foot = mode == 'H' ? PlanePoint{p.x, y3} : PlanePoint{x3, p.y};
            // With the point at y = 0, the dimension line at y = 10, a gap of 1 and an overshoot
            // of 2, the extension line runs from y = 1 to y = 12.
            ext[i][0] = PolarPoint(p, gap, a);
            ext[i][1] = PolarPoint(foot, over, a);
        }
        d1 = mode == 'H' ? PlanePoint{x1, y3} : PlanePoint{x3, y1};
        d2 = mode == 'H' ? PlanePoint{x2, y3} : PlanePoint{x3, y2};
    } else {
        const double theta = LineAngle(p1, p2);
        // Distance of p3 from the line through p1 and p2: for (0, 0), (10, 0) and (3, 4) it is 4/5
        // * 5 = 4. Only this distance and the side of p3 matter, not where along the line it lies.
        const double d = std::fabs(std::sin(LineAngle(p1, p3) - theta) * Distance(p1, p3));
        // Perpendicular to the measured line, turned by pi when p3 is on the left, so that it
        // points to the side p3 is on.
        const double a = theta - pi / 2 + (IsTurnLeft(p1, p2, p3) ? pi : 0.0);
        const PlanePoint measured[2] = {p1, p2};
        for (int i = 0; i < 2; ++i) {
            const PlanePoint p = measured[i];
            // A dimension line nearer than the overshoot leaves no room for the gap, so the
            // extension line then crosses the measured point, reaching equally far on both sides.
            ext[i][0] = over > d ? PolarPoint(p, -over, a) : PolarPoint(p, gap, a);
            ext[i][1] = over > d ? PolarPoint(p, over, a) : PolarPoint(p, over + d, a);
        }
        d1 = PolarPoint(p1, d, a);
        d2 = PolarPoint(p2, d, a);
    }
    // Declared outside the branch because `text` is only a view: the string behind it must live
    // until the text is drawn below.
    std::string length;
    if (text.empty()) {
        const double measuredLength = DistanceByMode(x1, y1, x2, y2, mode);
        // A length of about zero leaves the text empty; the lines and arrows are still drawn, but
        // no text.
        if (!IsEqual(measuredLength, 0.0)) length = LengthText(measuredLength);
        text = length;
    }
    for (const auto& line : ext) DrawLine(line[0].x, line[0].y, line[1].x, line[1].y);
    DrawDimensionText(d1, d2, text, highlight);
}

void AbstractGraphics::DrawDimensionText(PlanePoint d1, PlanePoint d2, std::string_view text, int highlight)
{
    const double theta = LineAngle(d1, d2);
    const PlanePoint u = Direction(theta);
    const PlanePoint n = Direction(theta + pi / 2);
    const double length = Distance(d1, d2);
    const double ts = textSize;
    const double head = arrowSize * ts;
    // The text width plus half a text size of margin at either end.
    const double w = ts + TextMetrics().TextWidth(text, ts, DefaultFont());
    PlanePoint start;
    // The text goes inside if at least one text size of line remains on either side. With text
    // size 1 and text width 4, w is 5, so a length of 7 or more is enough.
    if (2 * ts + w <= length) {
        const PlanePoint m1 = Offset(d1, Scaled(u, (length - w) / 2));
        const PlanePoint m2 = Offset(d2, Scaled(u, -(length - w) / 2));
        DrawArrow(d2.x, d2.y, m2.x, m2.y, head, 1);
        DrawArrow(d1.x, d1.y, m1.x, m1.y, head, 1);
        start = m1;
    } else {
        // Too narrow: the arrows come from outside, two text sizes long, and the text follows
        // beyond the d2 end.
        const PlanePoint a2 = Offset(d2, Scaled(u, 2 * ts));
        const PlanePoint a1 = Offset(d1, Scaled(u, -2 * ts));
        DrawArrow(a2.x, a2.y, d2.x, d2.y, head, 1);
        DrawArrow(a1.x, a1.y, d1.x, d1.y, head, 1);
        start = a2;
    }
    // Steps over the leading margin, then down across the line by a little under half the text
    // size, so the letters straddle the line instead of standing on it. For length 10 and w = 5
    // the text starts at 2.5 + 0.5 = 3 and ends at 7, centred.
    start = Offset(Offset(start, Scaled(u, 0.5 * ts)), Scaled(n, -(10.0 / 21.0) * ts));
    // A highlighted dimension shows the frame in place of its letters.
    DrawFormattedText(start.x, start.y, theta, ts, ts, highlight != 0 ? 1 : 0, DefaultFont(), text);
}

std::string AbstractGraphics::LengthText(double length)
{
    switch (LengthUnitMode()) {
        case 0:
            return FixedText(length, 3, 6);
        case 1:
            return FixedText(length, 3, 6) + "\"";
        case 2: {
            FeetInches parts;
            SplitFeetInches(length, parts, 32);
            return FeetInchText(parts.feet, parts.inch, parts.numerator, parts.denominator, false);
        }
        case 3:
            return FixedText(length / InchesPerMeter, 3, 6) + " m";
        case 4:
            return FixedText(length * 100 / InchesPerMeter, 2, 6) + " cm";
        default:
            // An unknown unit mode gives an empty text, which DrawFormattedText skips.
            return {};
    }
}

}  // namespace lw

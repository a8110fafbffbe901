// Plane geometry on doubles: tolerant comparison, angles, distances, line and circle intersections, length
// texts.
#include "foundation/geometry.h"

#include "foundation/numbers.h"

#include <algorithm>
#include <cmath>

namespace lw {

// --- Comparison and range tests ---

bool IsEqual(double a, double b, double digits)
{
    const double d = digits == 0 ? 1e13 : std::pow(10.0, digits);
    const double m = std::max(std::fabs(a), std::fabs(b));
    // A relative limit would never let a nonzero value equal 0, so against an exact 0 the limit is
    // the absolute 1 / d. Otherwise it grows with the values: at 4 digits 1000 and 1000.05 are
    // equal, 1 and 1.0005 are not.
    if (m < 1.0 / d && (a == 0.0 || b == 0.0)) return true;
    return std::fabs(a - b) <= m / d;
}

bool IsSamePoint(double x1, double y1, double x2, double y2)
{
    return IsEqual(x1, x2, 4) && IsEqual(y1, y2, 4);
}

namespace {

// x is not above y: x <= y, or equal within the default tolerance.
bool NotAbove(double x, double y)
{
    return x <= y || IsEqual(x, y);
}

}  // namespace

bool IsBetweenInclusive(double a, double b, double c)
{
    return (NotAbove(c, a) && NotAbove(b, c)) || (NotAbove(a, c) && NotAbove(c, b));
}

bool IsStrictlyBetween(double a, double b, double c)
{
    if (IsEqual(c, a) || IsEqual(c, b)) return false;
    return (a < c && c < b) || (b < c && c < a);
}

bool IsPointWithinSegment(double px, double py, double x1, double y1, double x2, double y2, bool inclusive)
{
    if (inclusive) return IsBetweenInclusive(y1, y2, py) && IsBetweenInclusive(x1, x2, px);
    // Nothing lies strictly between two equal coordinates, so only the other axis is tested. These
    // are range tests alone: whether the point is on the line is for the caller to know.
    if (IsEqual(x1, x2)) return IsStrictlyBetween(y1, y2, py);
    if (IsEqual(y1, y2)) return IsStrictlyBetween(x1, x2, px);
    return IsStrictlyBetween(x1, x2, px) && IsStrictlyBetween(y1, y2, py);
}

bool IsOnSegment(PlanePoint p, PlanePoint q, PlanePoint r)
{
    // This expression is constant along the line PQ, so equal values at P and R put R on it. When
    // P and Q coincide both are 0 and the range tests decide.
    const double atP = (q.x - p.x) * p.y + (p.y - q.y) * p.x;
    const double atR = (q.x - p.x) * r.y + (p.y - q.y) * r.x;
    return IsEqual(atP, atR) && IsBetweenInclusive(p.x, q.x, r.x) && IsBetweenInclusive(p.y, q.y, r.y);
}

// --- Angles and directions ---

double NormalizeAngle(double angle)
{
    int steps = 0;
    // This loop must come first: a tiny negative angle plus 2 * pi can round to 2 * pi itself,
    // which the second loop brings to 0. Both share the cap of 1000 turns, so an angle further out
    // is returned still outside [0, 2 * pi).
    while (angle < 0 && steps < 1000) {
        angle += 2 * pi;
        ++steps;
    }
    while (angle >= 2 * pi && steps < 1000) {
        angle -= 2 * pi;
        ++steps;
    }
    return angle;
}

double LineAngle(double x1, double y1, double x2, double y2)
{
    // Exactly equal x needs no arctangent; two identical points also end here and give pi / 2.
    if (x2 == x1) return y2 < y1 ? 1.5 * pi : 0.5 * pi;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double angle = (IsEqual(dx, 0.0) && IsEqual(dy, 0.0)) ? 0.0 : std::atan2(dy, dx);
    return NormalizeAngle(angle);
}

double AngleBetween(PlanePoint p1, PlanePoint p2, PlanePoint p3)
{
    return NormalizeAngle(LineAngle(p2, p1) - LineAngle(p2, p3));
}

bool IsTurnLeft(PlanePoint p1, PlanePoint p2, PlanePoint p3)
{
    // A p3 straight ahead gives 0 and counts as left; one straight behind gives pi and does not.
    return NormalizeAngle(LineAngle(p1, p3) - LineAngle(p1, p2)) < pi;
}

PlanePoint PolarPoint(double x, double y, double distance, double angle)
{
    return {x + distance * std::cos(angle), y + distance * std::sin(angle)};
}

PlanePoint PerpendicularPoint(PlanePoint a, PlanePoint c, PlanePoint e)
{
    const double dx = a.x - c.x;
    const double dy = a.y - c.y;
    double t = (IsEqual(dx, 0.0) && IsEqual(dy, 0.0)) ? 0.0 : std::atan2(dy, dx);
    const double d = Distance(c, e);
    // Without this the result lies left of the direction from c to a; half a turn more puts it on
    // e's side. For a = (0, 0), c = (1, 0), e = (4, 4) the distance is 5 and the result (1, 5).
    if (IsTurnLeft(a, c, e)) t += pi;
    return {c.x - std::sin(t) * d, c.y + std::cos(t) * d};
}

// --- Distances ---

double Distance(double x1, double y1, double x2, double y2)
{
    return std::hypot(x2 - x1, y2 - y1);
}

double DistanceByMode(double x1, double y1, double x2, double y2, int mode)
{
    if (mode == 'H') return std::fabs(x2 - x1);
    if (mode == 'V') return std::fabs(y2 - y1);
    return Distance(x1, y1, x2, y2);
}

// --- Intersections ---

int LinesIntersection(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d, PlanePoint& out)
{
    const double a1 = a.y - b.y;
    const double b1 = b.x - a.x;
    const double c1 = a1 * a.x + b1 * a.y;
    const double a2 = c.y - d.y;
    const double b2 = d.x - c.x;
    const double c2 = a2 * c.x + b2 * c.y;
    const double det = a1 * b2 - a2 * b1;
    // The comparison is exact, so nearly parallel lines still give a point, possibly far away.
    // Parallel lines, or a pair of equal points, leave out untouched.
    if (det == 0.0) return 0;
    out = {(b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det};
    return 1;
}

int LineLineIntersection(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d, int withinSegments,
                         PlanePoint& out)
{
    if (LinesIntersection(a, b, c, d, out) == 0) return 0;
    if (withinSegments == 0) return 1;
    if (IsPointWithinSegment(out.x, out.y, a.x, a.y, b.x, b.y, true) &&
        IsPointWithinSegment(out.x, out.y, c.x, c.y, d.x, d.y, true))
        return 1;
    // A meeting point outside the segments is cleared, whereas parallel lines leave out as it was.
    out = {0.0, 0.0};
    return 0;
}

int CircleCircleIntersection(double x1, double y1, double r1, double x2, double y2, double r2, PlanePoint& p1,
                             PlanePoint& p2)
{
    p1 = {0.0, 0.0};
    p2 = {0.0, 0.0};
    const double d = Distance(x1, y1, x2, y2);
    if (r1 + r2 < d || r1 + d < r2 || r2 + d < r1) return 0;
    // Circles sharing their centre have no chord: equal radii would meet everywhere.
    if (d == 0.0) return 0;
    const double angle = LineAngle(x1, y1, x2, y2);
    // The distance from the first centre to the common chord, measured along the line of centres.
    // Two radii of 5 with centres 8 apart give a = 4 and h = 3.
    const double a = d / 2 + (r1 * r1 - r2 * r2) / (2 * d);
    const PlanePoint m = PolarPoint(x1, y1, a, angle);
    // Rounding can make the square slightly negative for touching circles: they touch at m.
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    // p1 lies left of the direction from the first centre to the second, p2 right of it. Touching
    // circles give the same point twice, and the result is still 2.
    p1 = PolarPoint(m, h, angle + pi / 2);
    p2 = PolarPoint(m, h, angle - pi / 2);
    return 2;
}

// --- Numbers and texts ---

namespace {

int32_t SaturatedInt32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

void SplitFeetInches(double inches, FeetInches& out, int32_t denominator)
{
    // A negative length leaves out unchanged; the sign is passed to FeetInchText separately.
    if (inches < 0) return;
    if (denominator < 1) denominator = 1;
    double x = inches;
    int64_t feet = TruncToInt32(x * (1.0 / 12));
    x -= static_cast<double>(feet) * 12;
    int64_t inch = TruncToInt32(x);
    x -= static_cast<double>(inch);
    int64_t numerator = TruncToInt32(denominator * x + 0.5);
    int64_t denom = denominator;
    // Halving turns 8/16 into 1/2, and a zero numerator takes a denominator of 16 down to 1.
    while (numerator % 2 == 0 && denom > 1) {
        numerator /= 2;
        denom /= 2;
    }
    // Rounding can fill the fraction, which then carries upwards: 11.99 inches in sixteenths gives
    // 16/16, reduced to 1/1, then 12 inches, and ends as 1 foot 0 inches.
    if (numerator >= denom) {
        inch += numerator / denom;
        numerator %= denom;
        feet += inch / 12;
        inch %= 12;
    }
    out = {SaturatedInt32(feet), SaturatedInt32(inch), SaturatedInt32(numerator), SaturatedInt32(denom)};
}

std::string FeetInchText(int32_t feet, int32_t inch, int32_t numerator, int32_t denominator, bool negative)
{
    std::string text;
    if (negative) text += "-";
    // A zero length still needs a text and becomes 0'. Otherwise zero parts are left out: 5 feet
    // 1/2 inch reads 5'-1/2".
    if (feet != 0 || (inch == 0 && numerator == 0)) text += IntToText(feet) + "'";
    if (inch != 0) text += IntToText(inch);
    if (numerator != 0 && (feet != 0 || inch != 0)) text += "-";
    if (numerator != 0) text += IntToText(numerator) + "/" + IntToText(denominator);
    if (inch != 0 || numerator != 0) text += "\"";
    return text;
}

std::string RoundedText(double value)
{
    // From 1e15 on a double holds no fraction: it is its own rounding, and scaling it could overflow.
    if (!(std::fabs(value) < 1e15)) return FormatNumber(value);
    // Whole thousandths, kept as a double: beyond 2147483.647 they do not fit a 32-bit integer.
    const double k = std::trunc(value >= 0 ? (value + 0.0005) * 1000 : (value - 0.0005) * 1000);
    // The half added above carries the sign of the value, so halves round away from zero: 2.3456
    // gives k = 2346 and -2.3456 gives -2346.
    return FormatNumber(k * 0.001);
}

double RoundDigits(double value)
{
    // Nine decimals are kept, and halves go upwards for negative values too.
    return std::floor(value * 1e9 + 0.5) / 1e9;
}

std::string TextThroughDot(std::string_view text)
{
    const size_t dot = text.find('.');
    return std::string(dot == std::string_view::npos ? text : text.substr(0, dot + 1));
}

namespace {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Any other character counts as 0, lower-case letters included; no error is reported.
    return 0;
}

}  // namespace

int HexPairValue(char high, char low)
{
    return 16 * HexDigitValue(high) + HexDigitValue(low);
}

}  // namespace lw

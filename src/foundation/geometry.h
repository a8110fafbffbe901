// Plane geometry on doubles: tolerant comparison, angles, distances, line and circle intersections, length
// texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

// Program-wide constants.
inline constexpr double pi = 3.141592653589793;
inline constexpr int32_t CurveSteps = 12;        // sample points of a curve segment
inline constexpr double InchesPerMeter = 39.37;  // used by the length texts, not 39.3700787

// A point of the plane, in inches.
struct PlanePoint {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const PlanePoint&, const PlanePoint&) = default;
};

// --- Comparison and range tests ---

// a and b equal within 10^-digits relative to the larger magnitude; digits 0 means 13.
// A number equals an exact 0.0 only when its magnitude is below 10^-digits.
bool IsEqual(double a, double b, double digits = 0);
// Both coordinates equal at 4 digits.
bool IsSamePoint(double x1, double y1, double x2, double y2);
inline bool IsSamePoint(PlanePoint a, PlanePoint b)
{
    return IsSamePoint(a.x, a.y, b.x, b.y);
}
// c lies between a and b (either order), ends included within the tolerance.
bool IsBetweenInclusive(double a, double b, double c);
// c lies strictly between a and b and equals neither within the tolerance.
bool IsStrictlyBetween(double a, double b, double c);
// The point lies within the coordinate ranges of the segment (x1, y1)-(x2, y2).
bool IsPointWithinSegment(double px, double py, double x1, double y1, double x2, double y2, bool inclusive);
// r lies on the segment pq.
bool IsOnSegment(PlanePoint p, PlanePoint q, PlanePoint r);

// --- Angles and directions (radians, counter-clockwise from +x) ---

// Brought into [0, 2 pi) by whole turns, at most 1000 turns in all.
double NormalizeAngle(double angle);
// Direction of the line from (x1, y1) to (x2, y2); a vertical or zero-length line is tested exactly.
double LineAngle(double x1, double y1, double x2, double y2);
inline double LineAngle(PlanePoint a, PlanePoint b)
{
    return LineAngle(a.x, a.y, b.x, b.y);
}
// The counter-clockwise angle at p2 from the ray p2->p3 to the ray p2->p1.
double AngleBetween(PlanePoint p1, PlanePoint p2, PlanePoint p3);
// p3 lies on the counter-clockwise side of the ray p1->p2, or straight ahead on it.
bool IsTurnLeft(PlanePoint p1, PlanePoint p2, PlanePoint p3);
PlanePoint PolarPoint(double x, double y, double distance, double angle);
inline PlanePoint PolarPoint(PlanePoint p, double distance, double angle)
{
    return PolarPoint(p.x, p.y, distance, angle);
}
// The point at distance |CE| from C on the line through C square to CA, on E's side of CA.
PlanePoint PerpendicularPoint(PlanePoint a, PlanePoint c, PlanePoint e);

// --- Distances ---

double Distance(double x1, double y1, double x2, double y2);
inline double Distance(PlanePoint a, PlanePoint b)
{
    return Distance(a.x, a.y, b.x, b.y);
}
// 'H' horizontal, 'V' vertical, anything else Euclidean.
double DistanceByMode(double x1, double y1, double x2, double y2, int mode);

// --- Intersections ---

// The crossing of the lines AB and CD: 1 with the point, 0 for parallel lines (out left untouched).
// With withinSegments non-zero a point outside either segment gives 0 and out = (0, 0).
int LineLineIntersection(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d, int withinSegments,
                         PlanePoint& out);
// The same without the segment test.
int LinesIntersection(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d, PlanePoint& out);
// 2 with both crossing points (the first on the counter-clockwise side seen from centre 1 towards
// centre 2), or 0 when the circles do not meet or share their centre; both outputs are zeroed first.
int CircleCircleIntersection(double x1, double y1, double r1, double x2, double y2, double r2, PlanePoint& p1,
                             PlanePoint& p2);

// --- Numbers and texts ---

struct FeetInches {
    int32_t feet = 0;
    int32_t inch = 0;
    int32_t numerator = 0;
    int32_t denominator = 1;
};
// Splits a non-negative length into feet, whole inches and a fraction of the denominator reduced
// by halving; a full fraction carries into the inches and feet. A negative length leaves `out`
// untouched. A denominator below 1 rounds to whole inches (denominator 1).
void SplitFeetInches(double inches, FeetInches& out, int32_t denominator);
// "5'3-1/2\"" and friends; a zero length reads "0'".
std::string FeetInchText(int32_t feet, int32_t inch, int32_t numerator, int32_t denominator, bool negative);
// The value rounded half away from zero to 3 decimals, in the general number format.
std::string RoundedText(double value);
// The value rounded to 9 decimals, halves upwards.
double RoundDigits(double value);
// The text up to and including its first ".", or the whole text.
std::string TextThroughDot(std::string_view text);
// The byte of two upper-case hexadecimal digits; any other character counts as 0.
int HexPairValue(char high, char low);

}  // namespace lw

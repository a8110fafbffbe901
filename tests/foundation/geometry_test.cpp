// Tolerant comparison, angles, distances, line and circle intersections and the length texts.
#include "foundation/geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace {

using lw::pi;
using lw::PlanePoint;

// Checks the plane geometry and the number and length texts of lw against worked values. Most
// tests walk a local table of cases and name the row with SCOPED_TRACE, so a failure tells which
// row broke. The intersection tests load their output points with kUntouched before the call; its
// coordinates differ from the expected results, so an output left alone can be told from one set
// to (0, 0). Values that pass through roots or trigonometry are compared with a small tolerance.
const PlanePoint kUntouched{7.0, -7.0};

TEST(IsEqual, RelativeToleranceAndExactZero)
{
    struct Case {
        const char* name;
        double a, b, digits;
        bool equal;
    };
    // Two nonzero values are compared by their relative difference: with 4 digits, 100 and 100.009
    // differ by 9e-5 of their size and pass, 100.011 differs by 1.1e-4 and fails. Against an exact
    // zero the difference itself counts, so 5e-5 passes and 2e-4 fails. This is why 1e-20 and
    // 2e-20 are unequal although both are close to zero.
    const Case cases[] = {
        {"zero and 1e-14", 0.0, 1e-14, 0, true},
        {"zero and 1e-12", 0.0, 1e-12, 0, false},
        {"tiny values compare relatively", 1e-20, 2e-20, 0, false},
        {"large values", 1e20, 1e20 + 1e6, 0, true},
        {"4 digits, inside", 100.0, 100.009, 4, true},
        {"4 digits, outside", 100.0, 100.011, 4, false},
        {"4 digits, zero and 5e-5", 0.0, 0.00005, 4, true},
        {"4 digits, zero and 2e-4", 0.0, 0.0002, 4, false},
        {"negative and positive", -1.0, 1.0, 0, false},
        {"identical", 3.25, 3.25, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::IsEqual(c.a, c.b, c.digits), c.equal);
        // The order of the two values must not matter.
        EXPECT_EQ(lw::IsEqual(c.b, c.a, c.digits), c.equal);
    }
}

TEST(IsSamePoint, FourDigitsOnEachCoordinate)
{
    EXPECT_TRUE(lw::IsSamePoint(0, 0, 0.00005, 0));
    // These points lie closer together than the pair above, yet they differ: neither x is zero, so
    // the relative test applies and one x is twice the other.
    EXPECT_FALSE(lw::IsSamePoint(0.00001, 0, 0.00002, 0));
    EXPECT_TRUE(lw::IsSamePoint(100, 50, 100.009, 50));
    EXPECT_FALSE(lw::IsSamePoint(100, 50, 100, 50.02));
}

TEST(RangeTests, BetweenAndWithinSegment)
{
    EXPECT_TRUE(lw::IsBetweenInclusive(0, 1, 0));
    // The two ends may come in either order.
    EXPECT_TRUE(lw::IsBetweenInclusive(1, 0, 0.5));
    EXPECT_TRUE(lw::IsBetweenInclusive(0, 1, 1 + 1e-15));
    EXPECT_FALSE(lw::IsBetweenInclusive(0, 1, 1.001));
    EXPECT_FALSE(lw::IsStrictlyBetween(0, 1, 1));
    // A value within the tolerance of an end counts as that end, so the strict test refuses it
    // just as the inclusive test accepts 1 + 1e-15.
    EXPECT_FALSE(lw::IsStrictlyBetween(0, 1, 1 - 1e-15));
    EXPECT_TRUE(lw::IsStrictlyBetween(1, 0, 0.5));
    // Not inclusive: a vertical segment tests only y, a horizontal one only x.
    EXPECT_TRUE(lw::IsPointWithinSegment(5, 0.5, 2, 0, 2, 1, false));
    EXPECT_TRUE(lw::IsPointWithinSegment(0.5, 5, 0, 2, 1, 2, false));
    EXPECT_FALSE(lw::IsPointWithinSegment(0.5, 0, 0, 0, 1, 1, false));
    // The point is inside the box spanned by the ends but off the diagonal. This function tests
    // ranges of x and y, not whether the point lies on the line.
    EXPECT_TRUE(lw::IsPointWithinSegment(0.5, 0, 0, 0, 1, 1, true));
    EXPECT_FALSE(lw::IsPointWithinSegment(1.5, 0.5, 0, 0, 1, 1, true));
    EXPECT_TRUE(lw::IsOnSegment({0, 0}, {2, 2}, {1, 1}));
    EXPECT_TRUE(lw::IsOnSegment({0, 0}, {2, 2}, {2, 2}));
    EXPECT_FALSE(lw::IsOnSegment({0, 0}, {2, 2}, {3, 3}));
    // Inside the box as well, but IsOnSegment also asks for the point to be on the line.
    EXPECT_FALSE(lw::IsOnSegment({0, 0}, {2, 2}, {1, 1.1}));
}

TEST(NormalizeAngle, BringsIntoOneTurn)
{
    struct Case {
        const char* name;
        double angle, expected;
    };
    const Case cases[] = {
        {"zero", 0.0, 0.0},
        {"full turn", 2 * pi, 0.0},
        {"minus a full turn", -2 * pi, 0.0},
        {"minus a quarter", -0.5 * pi, 1.5 * pi},
        {"small negative", -0.1, 2 * pi - 0.1},
        {"two turns and a half", 4.5 * pi, 0.5 * pi},
        {"inside", 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double a = lw::NormalizeAngle(c.angle);
        EXPECT_NEAR(a, c.expected, 1e-12);
        EXPECT_GE(a, 0.0);
        // The range is half open: a full turn must come out as 0, not as 2 pi.
        EXPECT_LT(a, 2 * pi);
    }
}

TEST(NormalizeAngle, StopsAfterAThousandTurns)
{
    // -1e6 is about 159155 turns below zero. The result is moved by 1000 turns, about 6283.19, and
    // is still near -993716.8, so a caller with huge angles cannot count on the range from 0 to 2
    // pi.
    const double a = lw::NormalizeAngle(-1e6);
    EXPECT_NEAR(a, -1e6 + 2000 * pi, 1e-6);
    EXPECT_LT(a, 0.0);
}

TEST(LineAngle, DirectionsAndDegenerateLines)
{
    struct Case {
        const char* name;
        double x1, y1, x2, y2, expected;
    };
    // Angles run counter-clockwise from the positive x axis. The two degenerate rows differ: a
    // line of exactly zero length gives a quarter turn, while differences of 1e-14 in both x and y
    // give 0, not the 45 degrees their ratio suggests.
    const Case cases[] = {
        {"zero length", 1, 1, 1, 1, 0.5 * pi},
        {"straight down", 1, 1, 1, 0, 1.5 * pi},
        {"straight up", 1, 0, 1, 1, 0.5 * pi},
        {"left", 0, 0, -1, 0, pi},
        {"down right", 0, 0, 1, -1, 1.75 * pi},
        {"right", 0, 0, 1, 0, 0.0},
        {"tiny differences count as none", 0, 0, 1e-14, 1e-14, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(lw::LineAngle(c.x1, c.y1, c.x2, c.y2), c.expected, 1e-15);
    }
}

TEST(Angles, BetweenTurnLeftPolarAndPerpendicular)
{
    // The result is the direction of the first point minus that of the third, seen from the middle
    // one and brought into one turn: 0 - pi/2 becomes 1.5 pi. Swapping the outer points gives the
    // rest of the turn.
    EXPECT_NEAR(lw::AngleBetween({1, 0}, {0, 0}, {0, 1}), 1.5 * pi, 1e-15);
    EXPECT_NEAR(lw::AngleBetween({0, 1}, {0, 0}, {1, 0}), 0.5 * pi, 1e-15);
    EXPECT_TRUE(lw::IsTurnLeft({0, 0}, {1, 0}, {1, 1}));
    EXPECT_FALSE(lw::IsTurnLeft({0, 0}, {1, 0}, {1, -1}));
    // Going straight on counts as a left turn.
    EXPECT_TRUE(lw::IsTurnLeft({0, 0}, {1, 0}, {2, 0}));
    const PlanePoint p = lw::PolarPoint(1, 2, 2, 0.5 * pi);
    EXPECT_NEAR(p.x, 1, 1e-15);
    EXPECT_NEAR(p.y, 4, 1e-15);
    // A negative distance walks against the angle: from x = 1 by -2 to x = -1.
    const PlanePoint back = lw::PolarPoint(1, 2, -2, 0);
    EXPECT_EQ(back, (PlanePoint{-1, 2}));
    // The square offset lands on E's side of the line AC at |CE| from C.
    const PlanePoint above = lw::PerpendicularPoint({1, 0}, {0, 0}, {3, 2});
    EXPECT_NEAR(above.x, 0, 1e-12);
    // The offset is the full distance from C to E, the root of 3 * 3 + 2 * 2, not E's height of 2
    // above the line.
    EXPECT_NEAR(above.y, std::sqrt(13.0), 1e-12);
    const PlanePoint below = lw::PerpendicularPoint({1, 0}, {0, 0}, {3, -2});
    EXPECT_NEAR(below.x, 0, 1e-12);
    EXPECT_NEAR(below.y, -std::sqrt(13.0), 1e-12);
}

TEST(Distance, EuclideanAndByMode)
{
    EXPECT_EQ(lw::Distance(0, 0, 3, 4), 5);
    // The square of the difference would be 4e600, far past the largest double of about 1.8e308.
    EXPECT_EQ(lw::Distance(1e300, 0, -1e300, 0), 2e300);  // no overflow
    EXPECT_EQ(lw::DistanceByMode(0, 0, -3, 4, 'H'), 3);
    EXPECT_EQ(lw::DistanceByMode(0, 0, 3, -4, 'V'), 4);
    EXPECT_EQ(lw::DistanceByMode(0, 0, 3, 4, 'A'), 5);
    // A letter other than H and V, even an unknown one, gives the straight distance.
    EXPECT_EQ(lw::DistanceByMode(0, 0, 3, 4, 'Q'), 5);
}

TEST(LineLineIntersection, WorkedCases)
{
    struct Case {
        const char* name;
        PlanePoint a, b, c, d;
        int withinSegments;
        int result;
        PlanePoint out;
    };
    // A result of 0 has two outcomes for the output. Parallel and coincident lines leave it as it
    // was, while a crossing outside a segment, here (2, 0) beyond the end at (1, 0), sets it to
    // (0, 0). The return value must therefore be checked before the point is used.
    const Case cases[] = {
        {"parallel lines leave the outputs", {0, 0}, {1, 0}, {0, 1}, {1, 1}, 1, 0, kUntouched},
        {"parallel, no segment test", {0, 0}, {1, 1}, {1, 0}, {2, 1}, 0, 0, kUntouched},
        {"coincident lines", {0, 0}, {1, 0}, {2, 0}, {3, 0}, 0, 0, kUntouched},
        {"crossing at an end", {0, 0}, {1, 0}, {1, 0}, {1, 1}, 1, 1, {1, 0}},
        {"outside a segment", {0, 0}, {1, 0}, {2, -1}, {2, 1}, 1, 0, {0, 0}},
        {"outside, no segment test", {0, 0}, {1, 0}, {2, -1}, {2, 1}, 0, 1, {2, 0}},
        {"diagonals", {0, 0}, {2, 2}, {0, 2}, {2, 0}, 1, 1, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanePoint out = kUntouched;
        EXPECT_EQ(lw::LineLineIntersection(c.a, c.b, c.c, c.d, c.withinSegments, out), c.result);
        EXPECT_EQ(out, c.out);
    }
}

TEST(LinesIntersection, NoSegmentTest)
{
    PlanePoint out = kUntouched;
    // The same lines as in the row outside a segment above; here the crossing beyond the end is
    // accepted.
    EXPECT_EQ(lw::LinesIntersection({0, 0}, {1, 0}, {2, -1}, {2, 1}, out), 1);
    EXPECT_EQ(out, (PlanePoint{2, 0}));
    out = kUntouched;
    EXPECT_EQ(lw::LinesIntersection({0, 0}, {1, 0}, {5, 0}, {6, 0}, out), 0);
    EXPECT_EQ(out, kUntouched);
}

TEST(CircleCircleIntersection, WorkedAndDegenerateCases)
{
    // Half the common chord of two unit circles with centres 1 apart: the root of 1 - 0.5 * 0.5.
    const double h = std::sqrt(0.75);
    struct Case {
        const char* name;
        double x1, y1, r1, x2, y2, r2;
        int result;
        PlanePoint p1, p2;
    };
    // Without a crossing both points are set to (0, 0), unlike the outputs of parallel lines. Of
    // two crossings, the one to the left of the way from the first centre to the second comes
    // first: with the second centre straight above, that is (-h, 0.5).
    const Case cases[] = {
        {"touching outside", 0, 0, 1, 2, 0, 1, 2, {1, 0}, {1, 0}},
        {"touching inside", 0, 0, 2, 1, 0, 1, 2, {2, 0}, {2, 0}},
        {"apart", 0, 0, 1, 2, 0, 0.5, 0, {0, 0}, {0, 0}},
        {"one inside the other", 0, 0, 1, 0.2, 0, 3, 0, {0, 0}, {0, 0}},
        {"same centre", 0, 0, 1, 0, 0, 3, 0, {0, 0}, {0, 0}},
        {"coincident circles", 1, 1, 2, 1, 1, 2, 0, {0, 0}, {0, 0}},
        {"coincident zero circles", 1, 1, 0, 1, 1, 0, 0, {0, 0}, {0, 0}},
        {"crossing, counter-clockwise side first", 0, 0, 1, 1, 0, 1, 2, {0.5, h}, {0.5, -h}},
        {"crossing upwards", 0, 0, 1, 0, 1, 1, 2, {-h, 0.5}, {h, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanePoint p1 = kUntouched;
        PlanePoint p2 = kUntouched;
        EXPECT_EQ(lw::CircleCircleIntersection(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, p1, p2), c.result);
        EXPECT_NEAR(p1.x, c.p1.x, 1e-12);
        EXPECT_NEAR(p1.y, c.p1.y, 1e-12);
        EXPECT_NEAR(p2.x, c.p2.x, 1e-12);
        EXPECT_NEAR(p2.y, c.p2.y, 1e-12);
    }
}

TEST(CircleCircleIntersection, TouchingCirclesGiveTheTouchingPointTwice)
{
    // Distances of exactly r1 + r2 or r2 - r1, where rounding makes the chord's square negative.
    struct Case {
        double r1, r2, d;
    };
    // The distances are written as sums and differences so that they carry the rounding of the
    // double arithmetic; 0.1 + 0.2 is not the same double as 0.3.
    const Case cases[] = {
        {0.1, 0.2, 0.1 + 0.2}, {0.1, 1.0, 0.1 + 1.0}, {0.1, 1.1, 1.1 - 0.1}, {0.1, 1.5, 1.5 - 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        PlanePoint p1;
        PlanePoint p2;
        ASSERT_EQ(lw::CircleCircleIntersection(0, 0, c.r1, c.d, 0, c.r2, p1, p2), 2);
        // With the second centre farther away than r2 the circles touch from outside, at +r1.
        // Otherwise the small circle lies inside the large one and they touch on the far side: r1
        // = 0.1, r2 = 1.1 and d = 1 meet at x = -0.1.
        const double x = c.d > c.r2 ? c.r1 : -c.r1;
        EXPECT_NEAR(p1.x, x, 1e-12);
        // Exactly zero: a slightly negative square has to count as 0, since its root would be NaN.
        EXPECT_EQ(p1.y, 0.0);
        EXPECT_EQ(p1, p2);
    }
}

TEST(SplitFeetInches, WorkedCases)
{
    struct Case {
        const char* name;
        double inches;
        int32_t denominator;
        lw::FeetInches expected;
    };
    // 26.75 inches are 2 feet and 2.75 inches, and 0.75 is 24/32, reduced to 3/4. For 11.99 the
    // fraction 31.68/32 rounds to a whole inch, which makes 12 inches and so carries on into 1
    // foot. A fraction of zero has the denominator 1.
    const Case cases[] = {
        {"feet, inches and three quarters", 26.75, 32, {2, 2, 3, 4}},
        {"fraction carries into the feet", 11.99, 32, {1, 0, 0, 1}},
        {"zero", 0, 32, {0, 0, 0, 1}},
        {"whole feet", 36, 32, {3, 0, 0, 1}},
        {"a sixteenth", 0.0625, 16, {0, 0, 1, 16}},
        {"denominator 0 rounds to whole inches", 26.75, 0, {2, 3, 0, 1}},
        {"denominator 0 rounds down", 26.25, 0, {2, 2, 0, 1}},
        {"denominator 0 carries into the feet", 11.6, 0, {1, 0, 0, 1}},
        {"negative denominator rounds to whole inches", 5.4, -8, {0, 5, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded with -1 so that a field that should become 0 but is not written shows up.
        lw::FeetInches out{-1, -1, -1, -1};
        lw::SplitFeetInches(c.inches, out, c.denominator);
        EXPECT_EQ(out.feet, c.expected.feet);
        EXPECT_EQ(out.inch, c.expected.inch);
        EXPECT_EQ(out.numerator, c.expected.numerator);
        EXPECT_EQ(out.denominator, c.expected.denominator);
    }
}

TEST(SplitFeetInches, NegativeLengthLeavesOutputs)
{
    lw::FeetInches out{7, 8, 9, 10};
    lw::SplitFeetInches(-1.5, out, 32);
    EXPECT_EQ(out.feet, 7);
    EXPECT_EQ(out.inch, 8);
    EXPECT_EQ(out.numerator, 9);
    EXPECT_EQ(out.denominator, 10);
}

TEST(SplitFeetInches, HugeAndNaNLengthsStayDefined)
{
    lw::FeetInches out;
    lw::SplitFeetInches(1e300, out, 32);
    // The feet stop at the largest int32_t, because converting a double beyond the range of the
    // integer type is undefined in C++.
    EXPECT_EQ(out.feet, INT32_MAX);
    lw::SplitFeetInches(std::numeric_limits<double>::infinity(), out, INT32_MAX);
    EXPECT_EQ(out.feet, INT32_MAX);
    // NaN fails every ordered comparison, so a check for negative lengths does not catch it; it
    // has to come out as a zero length.
    lw::SplitFeetInches(std::nan(""), out, 32);
    EXPECT_EQ(out.feet, 0);
    EXPECT_EQ(out.inch, 0);
    EXPECT_EQ(out.numerator, 0);
    EXPECT_EQ(out.denominator, 1);
}

TEST(FeetInchText, Forms)
{
    struct Case {
        int32_t feet, inch, numerator, denominator;
        bool negative;
        const char* text;
    };
    // Zero parts are left out, but a zero length still shows as 0'. The hyphen before a fraction
    // joins it to what precedes it, so 5'-1/2" is 5 feet and half an inch, and the minus sign of a
    // negative length stands once, in front.
    const Case cases[] = {
        {5, 3, 0, 1, false, "5'3\""},    {5, 3, 1, 2, false, "5'3-1/2\""},
        {5, 0, 1, 2, false, "5'-1/2\""}, {0, 0, 1, 2, false, "1/2\""},
        {5, 0, 0, 1, false, "5'"},       {0, 0, 0, 1, false, "0'"},
        {0, 0, 0, 1, true, "-0'"},       {0, 3, 0, 1, false, "3\""},
        {0, 3, 3, 4, true, "-3-3/4\""},  {12, 11, 31, 32, false, "12'11-31/32\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lw::FeetInchText(c.feet, c.inch, c.numerator, c.denominator, c.negative), c.text);
    }
}

TEST(RoundedText, ThreeDecimalsForAnyFiniteValue)
{
    struct Case {
        double value;
        const char* text;
    };
    // 0.0005 is stored slightly above the half and rounds up, 1.0005 slightly below it and rounds
    // down to 1. Trailing zeros go, and a value that rounds to zero loses its minus sign.
    // 2147483.647 is the largest 32-bit count of thousandths, and the largest double shows 15
    // significant digits.
    const Case cases[] = {
        {2.0004, "2"},
        {-1.23456, "-1.235"},
        {0.0005, "0.001"},
        {-0.0004, "0"},
        {1.0005, "1"},
        {12.5, "12.5"},
        {2147483.647, "2147483.647"},
        {-2147483.6474, "-2147483.647"},
        {3000000.25, "3000000.25"},  // beyond a 32-bit count of thousandths
        {-123456789.1234, "-123456789.123"},
        {1e20, "1E20"},
        {-1e300, "-1E300"},
        {std::numeric_limits<double>::max(), "1.79769313486232E308"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lw::RoundedText(c.value), c.text);
    }
}

TEST(NumberHelpers, RoundDigitsTextThroughDotHexPair)
{
    EXPECT_DOUBLE_EQ(lw::RoundDigits(1.23456789049), 1.23456789);
    EXPECT_DOUBLE_EQ(lw::RoundDigits(0.0000000005), 1e-9);
    // Nine decimals are kept, and a half goes upwards on both sides of zero, as with floor(x * 1e9
    // + 0.5): 5e-10 gives 1e-9, but -5e-10 gives 0.
    EXPECT_DOUBLE_EQ(lw::RoundDigits(-0.0000000005), 0.0);
    // The first dot is kept and what follows it is dropped; a text without a dot stays whole.
    EXPECT_EQ(lw::TextThroughDot("12.50"), "12.");
    EXPECT_EQ(lw::TextThroughDot("45"), "45");
    EXPECT_EQ(lw::TextThroughDot("1.2.3"), "1.");
    EXPECT_EQ(lw::TextThroughDot(""), "");
    struct Case {
        char high, low;
        int value;
    };
    // The value is high * 16 + low, and a character that is no hex digit counts as 0: g and 1 give
    // 0 * 16 + 1 = 1.
    const Case cases[] = {{'0', 'A', 10}, {'F', 'F', 255}, {'8', '0', 128}, {'1', '9', 25}, {'g', '1', 1}};
    for (const Case& c : cases) {
        // The extra parentheses keep the preprocessor from splitting the macro argument at the
        // comma inside the braces.
        SCOPED_TRACE((std::string{c.high, c.low}));
        EXPECT_EQ(lw::HexPairValue(c.high, c.low), c.value);
    }
}

}  // namespace

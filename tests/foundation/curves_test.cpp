// The curve segment: samples, frame coordinates, tangents, corners, crossings and nearest points.
#include "foundation/curves.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using lw::CurveSegment;
using lw::pi;
using lw::PlanePoint;

// A quarter of the unit circle about (0, 1), from (0, 0) to (1, 1): P(t) = (-cos t, 1 + sin t).
const CurveSegment kQuarter{{0, 0}, {1, 0}, {1, 1}};
// A marker for output arguments: comparing with it exactly shows whether a function wrote to them.
const PlanePoint kUntouched{7.0, -7.0};

// Sample 0 is at -pi / 2 and sample 11 at -pi, in steps of pi / 22. Put into P(t), these give the
// ends (0, 0) and (1, 1).
double SampleParameter(int i)
{
    return -pi / 2 - i * pi / 22;
}

TEST(CurveStepPoint, EndsAreExact)
{
    // Awkward decimals and mixed magnitudes, compared without tolerance: computing an end from the
    // frame would leave rounding errors, so the stored points must come back.
    const CurveSegment curves[] = {
        kQuarter, {{0.1, 0.7}, {3.3, -1.9}, {2.2, 5.123}}, {{1e6 + 0.3, -2}, {0, 0}, {-7.77, 1e-3}}};
    for (const CurveSegment& c : curves) {
        EXPECT_EQ(lw::CurveStepPoint(c, 0), c.start);
        EXPECT_EQ(lw::CurveStepPoint(c, 11), c.end);
        // A step past the last one stays at the end instead of running on along the ellipse.
        EXPECT_EQ(lw::CurveStepPoint(c, 12), c.end);
    }
}

TEST(CurveStepPoint, SamplesLieOnTheCurveAtEqualParameterSteps)
{
    for (int i = 0; i < lw::CurveSteps; ++i) {
        SCOPED_TRACE(i);
        const PlanePoint p = lw::CurveStepPoint(kQuarter, i);
        const double t = SampleParameter(i);
        EXPECT_NEAR(p.x, -std::cos(t), 1e-15);
        EXPECT_NEAR(p.y, 1 + std::sin(t), 1e-15);
    }
    // Sample 6 worked out without SampleParameter: with a = 3 pi / 11, the point is (sin a, 1 -
    // cos a), or about (0.7557, 0.3451).
    const PlanePoint six = lw::CurveStepPoint(kQuarter, 6);
    EXPECT_NEAR(six.x, std::sin(3 * pi / 11), 1e-15);
    EXPECT_NEAR(six.y, 1 - std::cos(3 * pi / 11), 1e-15);
    EXPECT_NEAR(six.x, 0.7557, 1e-4);
    EXPECT_NEAR(six.y, 0.3451, 1e-4);
}

TEST(CurveFrameCoordinates, SamplesMapToTheUnitCircle)
{
    for (int i = 0; i < lw::CurveSteps; ++i) {
        SCOPED_TRACE(i);
        PlanePoint p = lw::CurveStepPoint(kQuarter, i);
        // The point is converted in place, to (cos t, sin t): the start (0, 0) becomes (0, -1) and
        // the end (1, 1) becomes (-1, 0). That is why the sample is computed anew for the
        // comparison after the way back.
        ASSERT_TRUE(lw::CurveFrameCoordinates(p, kQuarter));
        EXPECT_NEAR(p.x, std::cos(SampleParameter(i)), 1e-12);
        EXPECT_NEAR(p.y, std::sin(SampleParameter(i)), 1e-12);
        const PlanePoint back = lw::CurvePoint(p.x, p.y, kQuarter);
        EXPECT_NEAR(back.x, lw::CurveStepPoint(kQuarter, i).x, 1e-12);
        EXPECT_NEAR(back.y, lw::CurveStepPoint(kQuarter, i).y, 1e-12);
    }
}

// False does not always mean that the point is kept. With controls on one line it stays as it was;
// with all three controls equal it is set to that common point.
TEST(CurveFrameCoordinates, DegenerateFrames)
{
    PlanePoint p{3, 4};
    EXPECT_FALSE(lw::CurveFrameCoordinates(p, {{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(p, (PlanePoint{3, 4}));
    EXPECT_FALSE(lw::CurveFrameCoordinates(p, {{2, 2}, {2, 2}, {2, 2}}));
    EXPECT_EQ(p, (PlanePoint{2, 2}));
}

TEST(CurveTangentPoint, AtTheEnds)
{
    PlanePoint t;
    // The output is written whichever value is returned. At the start it lies one unit back from
    // the curve, at (-1, 0); at the end it is the corner (1, 0), on the vertical tangent x = 1.
    EXPECT_TRUE(lw::CurveTangentPoint(kQuarter, kQuarter.start, t));
    EXPECT_NEAR(t.x, -1, 1e-12);
    EXPECT_NEAR(t.y, 0, 1e-12);
    EXPECT_FALSE(lw::CurveTangentPoint(kQuarter, kQuarter.end, t));
    EXPECT_NEAR(t.x, 1, 1e-12);
    EXPECT_NEAR(t.y, 0, 1e-12);
}

TEST(CurveTangentPoint, LiesOnTheTangentOfTheCircle)
{
    // At the point of the circle about (0, 1) at parameter t the tangent is square to the radius.
    const double t = -2.2;
    const PlanePoint p{-std::cos(t), 1 + std::sin(t)};
    PlanePoint q;
    ASSERT_TRUE(lw::CurveTangentPoint(kQuarter, p, q));
    // The radius runs from (0, 1) to p, so a zero product means that q - p is square to it.
    // ASSERT_TRUE above matters because q is read here.
    const double dot = (q.x - p.x) * (p.x - 0) + (q.y - p.y) * (p.y - 1);
    EXPECT_NEAR(dot, 0, 1e-12);
}

TEST(PlaceCorner, FlatCurveAndEndTangents)
{
    PlanePoint out = kUntouched;
    // A flat curve has no usable tangents, so the corner goes midway between the new ends: (0 + 4)
    // / 2 and (1 + 3) / 2 give (2, 2).
    EXPECT_TRUE(lw::PlaceCorner({{0, 0}, {1, 0}, {2, 0}}, {0, 1}, {4, 3}, out));
    EXPECT_EQ(out, (PlanePoint{2, 2}));
    out = kUntouched;
    // With its ends unmoved the curve must get its own corner back, the point (1, 0) where the end
    // tangents meet.
    EXPECT_TRUE(lw::PlaceCorner(kQuarter, kQuarter.start, kQuarter.end, out));
    EXPECT_NEAR(out.x, 1, 1e-12);
    EXPECT_NEAR(out.y, 0, 1e-12);
}

TEST(SegmentsCross, CrossingTouchingAndSharedEnds)
{
    struct Case {
        const char* name;
        PlanePoint a, b, c, d;
        int touching;
        bool crosses;
    };
    // The touching argument decides only about ends that coincide: the same pair crosses with 1
    // and does not with 0. An end that lies inside the other segment counts even with 0.
    const Case cases[] = {
        {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, 0, true},
        {"apart", {0, 0}, {1, 1}, {3, 0}, {4, -1}, 1, false},
        {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, 1, false},
        {"shared end, touching", {0, 0}, {1, 0}, {1, 0}, {1, 1}, 1, true},
        {"shared end, not touching", {0, 0}, {1, 0}, {1, 0}, {1, 1}, 0, false},
        {"shared start, not touching", {0, 0}, {1, 0}, {0, 0}, {0, 1}, 0, false},
        {"end on the other's middle, not touching", {0, 0}, {1, 0}, {0.5, 0}, {0.5, 1}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::SegmentsCross(c.a, c.b, c.c, c.d, c.touching), c.crosses);
    }
}

TEST(LineCurveIntersection, OneCrossingOnTheChordPolygon)
{
    PlanePoint first = kUntouched;
    PlanePoint last = kUntouched;
    EXPECT_EQ(lw::LineCurveIntersection(kQuarter, {0, 1}, {1, 0}, first, last, 1), 1);
    EXPECT_NEAR(first.x + first.y, 1, 1e-12);  // on the line
    // On the chord between samples 5 and 6, near the circle point at t = -3 pi / 4.
    EXPECT_TRUE(lw::IsOnSegment(lw::CurveStepPoint(kQuarter, 5), lw::CurveStepPoint(kQuarter, 6), first));
    // The result lies on the chord, not on the arc. Halfway between samples the chord is 1 -
    // cos(pi / 44), about 0.0026, inside the circle, which the tolerance of 3e-3 covers.
    EXPECT_NEAR(first.x, std::sqrt(0.5), 3e-3);
    // A single crossing fills only the first output.
    EXPECT_EQ(last, kUntouched);
}

TEST(LineCurveIntersection, MissLeavesBothOutputs)
{
    PlanePoint first = kUntouched;
    PlanePoint last = kUntouched;
    EXPECT_EQ(lw::LineCurveIntersection(kQuarter, {5, 5}, {6, 6}, first, last, 1), 0);
    EXPECT_EQ(first, kUntouched);
    EXPECT_EQ(last, kUntouched);
}

TEST(LineCurveIntersection, TwoCrossings)
{
    // A steep line through the bulge enters and leaves the curve.
    PlanePoint first = kUntouched;
    PlanePoint last = kUntouched;
    // The line is y = 2.5 x - 1.5. It meets the circle near (0.724, 0.310) and again at (1, 1),
    // which is the curve's own end.
    const int n = lw::LineCurveIntersection(kQuarter, {0.2, -1}, {1.4, 2}, first, last, 1);
    EXPECT_EQ(n, 2);
    // The order of the outputs follows the curve, not the line.
    EXPECT_LT(first.y, last.y);  // found from S towards E
    EXPECT_NE(last, kUntouched);
}

TEST(CurveCurveIntersection, TwoQuarterCirclesCrossOnce)
{
    // The quarter circle about (1, 1) from (0, 1) to (1, 0) meets the one about (0, 1) once.
    const CurveSegment other{{0, 1}, {0, 0}, {1, 0}};
    std::array<PlanePoint, 4> out{kUntouched, kUntouched, kUntouched, kUntouched};
    EXPECT_EQ(lw::CurveCurveIntersection(kQuarter, other, out, 1), 1);
    // Both circles have radius 1, so they meet at x = 0.5 and y = 1 - sqrt(0.75), about 0.134. The
    // tolerance is wide because chords are intersected, not arcs.
    EXPECT_NEAR(out[0].x, 0.5, 1e-2);
    EXPECT_NEAR(out[0].y, 1 - std::sqrt(0.75), 1e-2);
    EXPECT_EQ(out[1], kUntouched);
}

TEST(CurveCurveIntersection, DisjointCurvesLeaveOutputs)
{
    const CurveSegment far{{10, 10}, {11, 10}, {11, 11}};
    std::array<PlanePoint, 4> out{kUntouched, kUntouched, kUntouched, kUntouched};
    EXPECT_EQ(lw::CurveCurveIntersection(kQuarter, far, out, 1), 0);
    // With no crossing none of the four outputs may be written, so a caller has to go by the
    // returned count.
    for (const PlanePoint& p : out) EXPECT_EQ(p, kUntouched);
}

TEST(NearestOnSegment, EndsAndFoot)
{
    struct Case {
        const char* name;
        PlanePoint p, a, b, foot;
        double distance;
    };
    // The foot is clamped to the segment: from (12, 1) it is B, at sqrt(4 + 1). With A equal to B
    // there is no direction to project on, and the distance is that to the point, 5 for (3, 4).
    const Case cases[] = {
        {"foot", {5, 5}, {0, 0}, {10, 0}, {5, 0}, 5},
        {"beyond B", {12, 1}, {0, 0}, {10, 0}, {10, 0}, std::sqrt(5.0)},
        {"before A", {-3, 4}, {0, 0}, {10, 0}, {0, 0}, 5},
        {"slanted", {0, 2}, {0, 0}, {2, 2}, {1, 1}, std::sqrt(2.0)},
        {"zero length", {3, 4}, {0, 0}, {0, 0}, {0, 0}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanePoint foot = kUntouched;
        EXPECT_NEAR(lw::NearestOnSegment(c.p, c.a, c.b, &foot), c.distance, 1e-12);
        EXPECT_NEAR(foot.x, c.foot.x, 1e-12);
        EXPECT_NEAR(foot.y, c.foot.y, 1e-12);
    }
}

TEST(DistanceToSegment, SlopeAndRange)
{
    struct Case {
        const char* name;
        PlanePoint p, a, b, foot;
        double distance;
    };
    // The vertical cases have no finite slope, and the zero-length one no direction at all. In
    // "slanted, foot outside" the point (3, 4) projects to (3.5, 3.5), past the end, so the foot
    // is (2, 2) at sqrt(1 + 4).
    const Case cases[] = {
        {"horizontal", {5, 5}, {0, 0}, {10, 0}, {5, 0}, 5},
        {"beyond the end", {12, 1}, {0, 0}, {10, 0}, {10, 0}, std::sqrt(5.0)},
        {"zero length, tie goes to B", {10, 5}, {10, 0}, {10, 0}, {10, 0}, 5},
        {"at A", {1, 1}, {1, 1}, {4, 5}, {1, 1}, 0},
        {"vertical", {3, 2}, {0, 0}, {0, 4}, {0, 2}, 3},
        {"slanted", {0, 2}, {0, 0}, {2, 2}, {1, 1}, std::sqrt(2.0)},
        {"slanted, foot outside", {3, 4}, {0, 0}, {2, 2}, {2, 2}, std::sqrt(5.0)},
        {"nearer to A", {-1, 0}, {0, 0}, {0, 4}, {0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanePoint foot = kUntouched;
        EXPECT_NEAR(lw::DistanceToSegment(c.p, c.a, c.b, foot), c.distance, 1e-12);
        EXPECT_NEAR(foot.x, c.foot.x, 1e-12);
        EXPECT_NEAR(foot.y, c.foot.y, 1e-12);
    }
}

TEST(NearestOnCurvePolyline, ChordFootVertexAndEnd)
{
    // Moved from a chord's midpoint towards the circle's centre: the foot is the midpoint.
    const PlanePoint s3 = lw::CurveStepPoint(kQuarter, 3);
    const PlanePoint s4 = lw::CurveStepPoint(kQuarter, 4);
    const PlanePoint mid{(s3.x + s4.x) / 2, (s3.y + s4.y) / 2};
    // A step of one hundredth towards (0, 1) is square to the chord, since a chord's midpoint and
    // the centre lie on its perpendicular. The call then overwrites p with the foot.
    PlanePoint p{mid.x + 0.01 * (0 - mid.x), mid.y + 0.01 * (1 - mid.y)};
    lw::NearestOnCurvePolyline(kQuarter, p);
    EXPECT_NEAR(p.x, mid.x, 1e-12);
    EXPECT_NEAR(p.y, mid.y, 1e-12);
    // From afar the polygon is nearest at one of its samples.
    PlanePoint far{2, 0};
    lw::NearestOnCurvePolyline(kQuarter, far);
    // Seen from the centre, (2, 0) lies about 63.4 degrees round from the start; samples are about
    // 8.2 degrees apart, so sample 8, at 65.5, is nearest. A vertex is returned exactly, hence no
    // tolerance.
    EXPECT_EQ(far, lw::CurveStepPoint(kQuarter, 8));
    PlanePoint beyond{2, 2};
    lw::NearestOnCurvePolyline(kQuarter, beyond);
    EXPECT_EQ(beyond, kQuarter.end);
}

}  // namespace

// The quarter-ellipse curve segment: its 12 samples, frame coordinates, tangents, crossings and nearest
// points.
#include "foundation/curves.h"

#include <cmath>

namespace lw {

namespace {

// cos t_i and sin t_i of the sample parameters t_i = -pi/2 + i * step, step = -pi/22, the
// parameter accumulated by repeated addition. Built once, before the first curve is sampled.
struct SampleTables {
    std::array<double, CurveSteps> cosT{};
    std::array<double, CurveSteps> sinT{};
    SampleTables()
    {
        double t = -pi / 2;
        const double step = (-pi - (-pi / 2)) / (CurveSteps - 1);
        for (int i = 0; i < CurveSteps; ++i) {
            cosT[i] = std::cos(t);
            sinT[i] = std::sin(t);
            t += step;
        }
    }
};

const SampleTables& Tables()
{
    static const SampleTables tables;
    return tables;
}

}  // namespace

PlanePoint CurvePoint(double u, double v, const CurveSegment& c)
{
    const PlanePoint& s = c.start;
    const PlanePoint& k = c.control;
    const PlanePoint& e = c.end;
    // S + E - C is the ellipse's centre, so (0, -1) gives back S and (-1, 0) gives E.
    return {(s.x - k.x) * u + (e.x - k.x) * v + (s.x + e.x - k.x),
            (s.y - k.y) * u + (e.y - k.y) * v + (s.y + e.y - k.y)};
}

PlanePoint CurveStepPoint(const CurveSegment& curve, int i)
{
    // The ends are returned as given: cos(-pi/2) is not exactly 0 in doubles, so the formula could
    // miss S by a rounding error. Indices out of range clamp to an end, which
    // NearestOnCurvePolyline relies on.
    if (i <= 0) return curve.start;
    if (i >= CurveSteps - 1) return curve.end;
    return CurvePoint(Tables().cosT[i], Tables().sinT[i], curve);
}

bool CurveFrameCoordinates(PlanePoint& p, const CurveSegment& curve)
{
    const PlanePoint& s = curve.start;
    const PlanePoint& c = curve.control;
    const PlanePoint& e = curve.end;
    if (IsEqual(c.x - s.x, 0.0) && IsEqual(c.x - e.x, 0.0) && IsEqual(c.y - s.y, 0.0) &&
        IsEqual(c.y - e.y, 0.0)) {
        p = c;
        return false;
    }
    const PlanePoint a{s.x - c.x, s.y - c.y};
    const PlanePoint b{e.x - c.x, e.y - c.y};
    // Twice the signed area of the triangle S, C, E. The limit below is absolute: axes of length
    // 1e-4 at right angles give 1e-8 and already count as degenerate.
    const double det = a.x * b.y - a.y * b.x;
    if (-1e-7 < det && det < 1e-7) return false;
    const double dx = p.x - (s.x + e.x - c.x);
    const double dy = p.y - (s.y + e.y - c.y);
    p = {(b.y * dx - b.x * dy) / det, (a.x * dy - a.y * dx) / det};
    return true;
}

bool CurveTangentPoint(const CurveSegment& curve, PlanePoint p, PlanePoint& out)
{
    PlanePoint uv = p;
    if (!CurveFrameCoordinates(uv, curve)) uv = {-1.0, 0.0};
    // The tangent to the unit circle at (u, v) is u X + v Y = 1; at v = 0 it is X = -1.
    const bool regular = !IsEqual(uv.y, 0.0);
    // p must lie on the curve: only with u * u + v * v = 1 does X = u + 1 give Y = (1 - u * (u +
    // 1)) / v = v - u / v. At S, (0, -1), that is (1, -1), which is C mirrored in S. The fallback
    // (-1, -1) maps to C itself.
    const PlanePoint frame = regular ? PlanePoint{uv.x + 1, uv.y - uv.x / uv.y} : PlanePoint{-1.0, -1.0};
    out = CurvePoint(frame.x, frame.y, curve);
    return regular;
}

bool PlaceCorner(const CurveSegment& curve, PlanePoint p4, PlanePoint p5, PlanePoint& out)
{
    const PlanePoint& s = curve.start;
    const PlanePoint& c = curve.control;
    const PlanePoint& e = curve.end;
    if (IsOnSegment(s, e, c) || IsOnSegment(e, c, s) || IsOnSegment(s, c, e)) {
        out = {(p4.x + p5.x) / 2, (p4.y + p5.y) / 2};
        return true;
    }
    PlanePoint t4;
    PlanePoint t5;
    // The results can be ignored because t4 and t5 are filled even when the fallback tangent is
    // taken. For p4 = S and p5 = E the two lines meet at C.
    CurveTangentPoint(curve, p4, t4);
    CurveTangentPoint(curve, p5, t5);
    return LinesIntersection(p4, t4, p5, t5, out) != 0;
}

bool SegmentsCross(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d, int touching)
{
    PlanePoint x;
    if (LinesIntersection(a, b, c, d, x) == 0) return false;
    if (!IsOnSegment(a, b, x) || !IsOnSegment(c, d, x)) return false;
    if (touching != 0) return true;
    // Only a shared end is refused. An end of one segment lying inside the other still counts: (0,
    // 0)-(2, 0) and (1, 0)-(1, 1) cross even with touching 0.
    if (IsSamePoint(x, a) && (IsSamePoint(a, c) || IsSamePoint(a, d))) return false;
    if (IsSamePoint(x, b) && (IsSamePoint(b, c) || IsSamePoint(b, d))) return false;
    return true;
}

int LineCurveIntersection(const CurveSegment& curve, PlanePoint l1, PlanePoint l2, PlanePoint& first,
                          PlanePoint& last, int touching)
{
    int count = 0;
    PlanePoint q = CurveStepPoint(curve, 0);
    for (int i = 1; i < CurveSteps; ++i) {
        const PlanePoint next = CurveStepPoint(curve, i);
        if (SegmentsCross(l1, l2, q, next, touching)) {
            PlanePoint crossing;
            // SegmentsCross hands out no point, so it is computed again; the range test has
            // already passed there. A line through an inner sample can count on both chords that
            // meet in it.
            LineLineIntersection(l1, l2, q, next, touching, crossing);
            (count == 0 ? first : last) = crossing;
            ++count;
        }
        q = next;
    }
    return count;
}

int CurveCurveIntersection(const CurveSegment& curve1, const CurveSegment& curve2,
                           std::array<PlanePoint, 4>& out, int touching)
{
    int stored = 0;
    PlanePoint q = CurveStepPoint(curve2, 0);
    for (int i = 1; i < CurveSteps; ++i) {
        const PlanePoint next = CurveStepPoint(curve2, i);
        PlanePoint first;
        PlanePoint last;
        const int n = LineCurveIntersection(curve1, q, next, first, last, touching);
        if (n >= 1 && stored <= 3) out[stored] = first;
        if (n == 2) {
            // The count goes on when the array is full, so a caller must cap it before indexing:
            // with 3 stored and n = 2, first goes to out[3], last is dropped and the total becomes
            // 5.
            if (stored <= 2) out[stored + 1] = last;
            stored += 2;
        } else if (n != 0) {
            stored += 1;  // of three or more crossings on one chord only the first is kept
        }
        q = next;
    }
    return stored;
}

double NearestOnSegment(PlanePoint p, PlanePoint a, PlanePoint b, PlanePoint* foot)
{
    PlanePoint nearest = a;
    if (IsSamePoint(a, b)) {
        nearest = a;
    } else if ((b.x - a.x) * (p.x - b.x) + (b.y - a.y) * (p.y - b.y) > 0) {
        nearest = b;
    } else if ((a.x - b.x) * (p.x - a.x) + (a.y - b.y) * (p.y - a.y) > 0) {
        nearest = a;
    } else {
        // A second point of the perpendicular through p: for a = (0, 0), b = (4, 0), p = (1, 3) it
        // is (1, 7), and the foot is (1, 0). The range test stays off because the foot need not
        // lie between p and this point.
        const PlanePoint across{p.x - (b.y - a.y), p.y + (b.x - a.x)};
        LineLineIntersection(a, b, p, across, 0, nearest);
    }
    if (foot != nullptr) *foot = nearest;
    return Distance(p, nearest);
}

namespace {

// Strictly between two ends given in either order, exact comparisons.
bool Inside(double a, double b, double c)
{
    return (a < c && c < b) || (b < c && c < a);
}

// The nearer end of AB; a tie goes to B.
double NearerEnd(PlanePoint p, PlanePoint a, PlanePoint b, PlanePoint& foot)
{
    const double da = Distance(p, a);
    const double db = Distance(p, b);
    foot = db <= da ? b : a;
    return db <= da ? db : da;
}

}  // namespace

double DistanceToSegment(PlanePoint p, PlanePoint a, PlanePoint b, PlanePoint& foot)
{
    if (p == a) {
        foot = p;
        return 0.0;
    }
    // Vertical and horizontal segments go first because the slopes m and -1 / m below would divide
    // by zero. When a and b coincide nothing is inside, and NearerEnd answers.
    if (IsEqual(a.x, b.x)) {
        if (!Inside(a.y, b.y, p.y)) return NearerEnd(p, a, b, foot);
        foot = {a.x, p.y};
        return std::fabs(p.x - a.x);
    }
    if (IsEqual(a.y, b.y)) {
        if (!Inside(a.x, b.x, p.x)) return NearerEnd(p, a, b, foot);
        foot = {p.x, a.y};
        return std::fabs(p.y - a.y);
    }
    const double m = (b.y - a.y) / (b.x - a.x);
    const double n = -1 / m;
    const double k = p.y - n * p.x;
    // The segment's line meets the perpendicular y = n * x + k here. For a = (0, 0), b = (4, 4), p
    // = (0, 2): m = 1, n = -1, k = 2, so fx = 1 and the foot is (1, 1).
    const double fx = (k - (b.y - m * b.x)) / (m - n);
    const PlanePoint f{fx, n * fx + k};
    if (!Inside(a.x, b.x, f.x) || !Inside(a.y, b.y, f.y)) return NearerEnd(p, a, b, foot);
    foot = f;
    return Distance(p, f);
}

void NearestOnCurvePolyline(const CurveSegment& curve, PlanePoint& p)
{
    double best = 0.0;
    PlanePoint nearest = p;
    for (int i = 0; i < CurveSteps; ++i) {
        PlanePoint foot;
        // In the last round both samples are E, a segment without length that is measured as a
        // point. p must stay unchanged until the loop ends, since each round measures from it.
        const double d = NearestOnSegment(p, CurveStepPoint(curve, i), CurveStepPoint(curve, i + 1), &foot);
        if (i == 0 || d < best) {
            best = d;
            nearest = foot;
        }
    }
    p = nearest;
}

}  // namespace lw

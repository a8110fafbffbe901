// Geometry on the nodes of drawing objects: angles and distances of nodes, curves by node, areas, crossings,
// nearest points.
#include "drawing/objectgeometry.h"

#include <cmath>

namespace lw {

// Applies the plane and curve functions to nodes: positions are read out of the nodes, the
// calculation runs on plain points, and results are written back with SetPosition. Curves are
// found through the object's NextNode, which wraps at the tail and gives null for a node outside
// the list; such lookups end in an empty optional, false, zero or an untouched output.
// Nearest-point search builds on the rest: NearestPointOnObject asks NodeCandidate per node, which
// hands curve starts to DistanceToCurve.
double PointAngle(const PointClass& a, const PointClass& b)
{
    return LineAngle(a.Position(), b.Position());
}

double PointDistance(const PointClass& a, const PointClass& b)
{
    return Distance(a.Position(), b.Position());
}

bool IsTurnLeft(const PointClass& p1, const PointClass& p2, const PointClass& p3)
{
    return IsTurnLeft(p1.Position(), p2.Position(), p3.Position());
}

PointClass* FindNodeAtPoint(const ObjectClass& object, double x, double y)
{
    for (PointClass* n = object.Head(); n != nullptr; n = n->Next())
        if (IsSamePoint(n->X(), n->Y(), x, y)) return n;
    return nullptr;
}

void CopyShiftedPoints(ObjectClass& target, const ObjectClass& source, double dx, double dy)
{
    const auto& targetPlaids = target.PlaidPoints();
    const auto& sourcePlaids = source.PlaidPoints();
    // The shorter list sets the limit, so surplus plaid points of the target keep their positions.
    for (size_t i = 0; i < targetPlaids.size() && i < sourcePlaids.size(); ++i)
        targetPlaids[i]->SetPosition(sourcePlaids[i]->X() + dx, sourcePlaids[i]->Y() + dy);
    PointClass* to = target.Head();
    for (const PointClass* from = source.Head(); to != nullptr && from != nullptr; from = from->Next()) {
        // Each position is read just before it is written and no other node is involved, which is
        // why target and source can be the same object.
        to->SetPosition(from->X() + dx, from->Y() + dy);
        to = to->Next();
    }
}

std::optional<CurveSegment> CurveAt(const ObjectClass& object, const PointClass& start)
{
    const PointClass* control = object.NextNode(&start);
    if (control == nullptr) return std::nullopt;
    // The second NextNode needs no null check: control is already a node of the list, and the wrap
    // gives it a successor.
    return CurveOf(start, *control, *object.NextNode(control));
}

PlanePoint CurveStepPoint(const PointClass& s, const PointClass& c, const PointClass& e, int i)
{
    return CurveStepPoint(CurveOf(s, c, e), i);
}

// The point is complete before it is stored, so `out` can be one of the three curve nodes.
void CurveStepPoint(PointClass& out, const PointClass& s, const PointClass& c, const PointClass& e, int i)
{
    out.SetPosition(CurveStepPoint(s, c, e, i));
}

namespace {

// The curve (s, c, node after c); nothing when c is not one of the object's nodes.
std::optional<CurveSegment> CurveThrough(const ObjectClass& object, const PointClass& s, const PointClass& c)
{
    const PointClass* e = object.NextNode(&c);
    if (e == nullptr) return std::nullopt;
    return CurveOf(s, c, *e);
}

}  // namespace

void CurvePoint(const ObjectClass& object, const PointClass& s, const PointClass& c, PointClass& node)
{
    const auto curve = CurveThrough(object, s, c);
    if (curve) node.SetPosition(CurvePoint(node.X(), node.Y(), *curve));
}

// False has two meanings: c is not in the object and the node is untouched, or the conversion
// failed and the node holds whatever it left in p.
bool CurveFrameCoordinates(const ObjectClass& object, const PointClass& s, const PointClass& c,
                           PointClass& node)
{
    const auto curve = CurveThrough(object, s, c);
    if (!curve) return false;
    PlanePoint p = node.Position();
    const bool ok = CurveFrameCoordinates(p, *curve);
    node.SetPosition(p);
    return ok;
}

double NodeCurveAngle(const PointClass& node)
{
    if (node.Kind() == NodeKind::CurveStart) return -pi / 2;
    if (node.Kind() == NodeKind::CurveControl) return -pi;
    return 0.0;
}

// False also comes back when c is not in the object; `out` is then unwritten, unlike in the
// fallback case.
bool CurveTangentPoint(const ObjectClass& object, const PointClass& s, const PointClass& c, double x,
                       double y, PointClass& out)
{
    const auto curve = CurveThrough(object, s, c);
    if (!curve) return false;
    PlanePoint tangent;
    const bool regular = CurveTangentPoint(*curve, {x, y}, tangent);
    out.SetPosition(tangent);
    return regular;
}

namespace {

// The trapezoid under the step from a to b.
double Trapezoid(PlanePoint a, PlanePoint b)
{
    return (b.x - a.x) * (b.y + a.y) / 2;
}

}  // namespace

// Sums signed trapezoids between the steps and the x axis. The square (0,0), (0,1), (1,1), (1,0)
// gives 0 + 1 + 0 + 0 = 1, clockwise and so positive. A line node at the tail closes the outline
// through the wrap; an open end adds no closing step.
double ObjectArea(const ObjectClass& object)
{
    double area = 0.0;
    for (const PointClass* n = object.Head(); n != nullptr; n = n->Next()) {
        if (n->Kind() == NodeKind::Line) {
            area += Trapezoid(n->Position(), object.NextNode(n)->Position());
        } else if (n->Kind() == NodeKind::CurveStart) {
            const CurveSegment curve = *CurveAt(object, *n);
            // Starts at 1 because each chord needs the point before it: 12 step points make 11
            // chords.
            for (int i = 1; i < CurveSteps; ++i)
                area += Trapezoid(CurveStepPoint(curve, i - 1), CurveStepPoint(curve, i));
        }
    }
    return area;
}

int LineCurveIntersection(const ObjectClass& curveObject, const PointClass& s, const ObjectClass& lineObject,
                          const PointClass& l1, PointClass& out1, PointClass& out2, int touching)
{
    const auto curve = CurveAt(curveObject, s);
    const PointClass* l2 = lineObject.NextNode(&l1);
    if (!curve || l2 == nullptr) return 0;
    // Seeded with the present positions, so that a crossing that is not found writes the old value
    // back.
    PlanePoint first = out1.Position();
    PlanePoint last = out2.Position();
    const int count = LineCurveIntersection(*curve, l1.Position(), l2->Position(), first, last, touching);
    out1.SetPosition(first);
    out2.SetPosition(last);
    return count;
}

int CurveCurveIntersection(const ObjectClass& object1, const PointClass& s1, const ObjectClass& object2,
                           const PointClass& s2, const std::array<PointClass*, 4>& out, int touching)
{
    const auto curve1 = CurveAt(object1, s1);
    const auto curve2 = CurveAt(object2, s2);
    if (!curve1 || !curve2) return 0;
    std::array<PlanePoint, 4> points;
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i] != nullptr) points[i] = out[i]->Position();
    // The count can exceed the four stored points, so it must not serve unchecked as an index into
    // `out`.
    const int count = CurveCurveIntersection(*curve1, *curve2, points, touching);
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i] != nullptr) out[i]->SetPosition(points[i]);
    return count;
}

double DistanceToSegment(const PointClass& p, const PointClass& a, const PointClass& b, PlanePoint& foot)
{
    return DistanceToSegment(p.Position(), a.Position(), b.Position(), foot);
}

double DistanceToCurve(const ObjectClass& object, const PointClass& s, PlanePoint p, PointClass& scratch)
{
    const PointClass* c = object.NextNode(&s);
    if (c == nullptr) {
        scratch.SetPosition(s.Position());
        return Distance(p, s.Position());
    }
    const CurveSegment curve = CurveOf(s, *c, *object.NextNode(c));
    PlanePoint nearest;
    // The conversion works in place, hence the copy; p is still needed in world coordinates for
    // the distances below.
    PlanePoint uv = p;
    if (!CurveFrameCoordinates(uv, curve)) {
        const double d = DistanceToSegment(p, curve.start, curve.control, nearest);
        scratch.SetPosition(nearest);
        return d;
    }
    // At the frame's centre the direction is mere rounding noise, so angle 0 is used, which falls
    // outside the arc.
    const bool atCentre = IsEqual(uv.x, 0.0) && IsEqual(uv.y, 0.0);
    const double a = NormalizeAngle(atCentre ? 0.0 : std::atan2(uv.y, uv.x));
    // The arc runs between the control's -pi and the start's -pi/2, which as angles from 0 to 2 pi
    // are pi and 3 pi / 2. Frame point (-1, -1) lies at 5 pi / 4 and is measured against the
    // curve; (1, 0) at angle 0 gets the nearer end point.
    if (a < NormalizeAngle(NodeCurveAngle(s)) && a > NormalizeAngle(NodeCurveAngle(*c))) {
        nearest = p;
        NearestOnCurvePolyline(curve, nearest);
    } else {
        nearest = Distance(curve.start, p) <= Distance(curve.end, p) ? curve.start : curve.end;
    }
    scratch.SetPosition(nearest);
    return Distance(nearest, p);
}

namespace {

// The candidate distance of node n, or nothing when n is no part of the outline here.
std::optional<double> NodeCandidate(const ObjectClass& object, const PointClass& n, PlanePoint p,
                                    PlanePoint& point)
{
    switch (n.Kind()) {
        // Controls do not lie on the outline as nodes, and an open end is reached as the end of
        // the segment before it.
        case NodeKind::CurveControl:
        case NodeKind::OpenEnd:
            return std::nullopt;
        case NodeKind::Line:
            return DistanceToSegment(p, n.Position(), object.NextNode(&n)->Position(), point);
        case NodeKind::CurveStart: {
            // Next, unlike NextNode, does not wrap, so a curve start at the tail is left out.
            if (!object.IsPolyLine() || n.Next() == nullptr) return std::nullopt;
            PointClass scratch;
            const double d = DistanceToCurve(object, n, p, scratch);
            point = scratch.Position();
            return d;
        }
        default:
            point = n.Position();
            return Distance(point, p);
    }
}

}  // namespace

NearestPoint NearestPointOnObject(PlanePoint p, const ObjectClass& object)
{
    NearestPoint best;
    for (PointClass* n = object.Head(); n != nullptr; n = n->Next()) {
        PlanePoint point;
        const std::optional<double> d = NodeCandidate(object, *n, p, point);
        // The strict comparison keeps the earlier node when distances are equal, as at a corner
        // shared by two segments.
        if (d && *d < best.distance) best = {*d, point, n};
    }
    return best;
}

}  // namespace lw

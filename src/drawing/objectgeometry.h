// Geometry on the nodes of drawing objects: angles and distances of nodes, curves by node, areas, crossings,
// nearest points.
#pragma once

#include "drawing/drawobject.h"
#include "drawing/nodes.h"
#include "foundation/curves.h"
#include "foundation/geometry.h"

#include <array>
#include <optional>

namespace lw {

// --- Nodes ---

double PointAngle(const PointClass& a, const PointClass& b);     // LineAngle from a to b
double PointDistance(const PointClass& a, const PointClass& b);  // Distance of the two positions
// p3 lies on the counter-clockwise side of the ray p1->p2, or straight ahead on it.
bool IsTurnLeft(const PointClass& p1, const PointClass& p2, const PointClass& p3);
// The first node of the list whose position is the same point as (x, y); null when none.
PointClass* FindNodeAtPoint(const ObjectClass& object, double x, double y);
// Gives the target's plaid points, then its nodes, the positions of the source's plus (dx, dy),
// pairwise in list order up to the end of the shorter list. Target and source may be one object.
void CopyShiftedPoints(ObjectClass& target, const ObjectClass& source, double dx, double dy);

// --- Curves by node ---

inline CurveSegment CurveOf(const PointClass& s, const PointClass& c, const PointClass& e)
{
    return {s.Position(), c.Position(), e.Position()};
}
// The curve that starts at `start`: it, the node after it and the node after that (wrapping);
// nothing when `start` is not one of the object's nodes.
std::optional<CurveSegment> CurveAt(const ObjectClass& object, const PointClass& start);

PlanePoint CurveStepPoint(const PointClass& s, const PointClass& c, const PointClass& e, int i);
void CurveStepPoint(PointClass& out, const PointClass& s, const PointClass& c, const PointClass& e, int i);
// The node's position holds frame coordinates (u, v) and receives their point of the curve
// (s, c, node after c).
void CurvePoint(const ObjectClass& object, const PointClass& s, const PointClass& c, PointClass& node);
// The node's position is replaced by its frame coordinates in the curve (s, c, node after c).
bool CurveFrameCoordinates(const ObjectClass& object, const PointClass& s, const PointClass& c,
                           PointClass& node);
// The curve parameter at which a node sits: -pi/2 for a curve start, -pi for a control node, else 0.
double NodeCurveAngle(const PointClass& node);
// A second point of the tangent at the curve point (x, y) of the curve (s, c, node after c),
// written into `out`'s position; false when the fallback for the end tangent was taken.
bool CurveTangentPoint(const ObjectClass& object, const PointClass& s, const PointClass& c, double x,
                       double y, PointClass& out);

// --- Outlines ---

// The signed area of the outline, curves by their chords: positive clockwise, negative
// counter-clockwise (y up).
double ObjectArea(const ObjectClass& object);

// Crossings of the segment from `l1` to the node after it with the curve starting at `s`: the
// count, the first crossing in out1 and the last in out2 (unwritten outputs keep their values).
int LineCurveIntersection(const ObjectClass& curveObject, const PointClass& s, const ObjectClass& lineObject,
                          const PointClass& l1, PointClass& out1, PointClass& out2, int touching);
// Crossings of the curves starting at s1 and s2: the count and the first four in the order found,
// written into the given nodes (null entries are skipped).
int CurveCurveIntersection(const ObjectClass& object1, const PointClass& s1, const ObjectClass& object2,
                           const PointClass& s2, const std::array<PointClass*, 4>& out, int touching);

// --- Nearest points ---

double DistanceToSegment(const PointClass& p, const PointClass& a, const PointClass& b, PlanePoint& foot);
// Distance from p to the curve starting at s; the nearest point found is left in `scratch`.
double DistanceToCurve(const ObjectClass& object, const PointClass& s, PlanePoint p, PointClass& scratch);

struct NearestPoint {
    double distance = 1e13;
    PlanePoint point;
    PointClass* node = nullptr;  // the segment start, curve start or single node reached
};
// The part of the object nearest to p: line segments, the curves of poly lines and marker
// pieces, and nodes of other kinds; 1e13 at (0, 0) with no node when nothing counts.
NearestPoint NearestPointOnObject(PlanePoint p, const ObjectClass& object);

}  // namespace lw

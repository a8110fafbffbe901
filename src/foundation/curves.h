// The quarter-ellipse curve segment: its 12 samples, frame coordinates, tangents, crossings and nearest
// points.
#pragma once

#include "foundation/geometry.h"

#include <array>

namespace lw {

// A curve segment from `start` (S) to `end` (E) bent towards `control` (C):
// P(t) = (S + E - C) + (S - C) cos t + (E - C) sin t, t from -pi/2 (at S) to -pi (at E).
// (u, v) = (cos t, sin t) are a point's frame coordinates.
struct CurveSegment {
    PlanePoint start;
    PlanePoint control;
    PlanePoint end;
};

// The frame point (u, v) mapped into the plane: O + (S - C) u + (E - C) v.
PlanePoint CurvePoint(double u, double v, const CurveSegment& curve);

// Sample i of the curve's CurveSteps samples: exactly S for i = 0, exactly E for i >= 11, the
// tabled parameters between. Every drawing, extent, area, crossing and nearest-point computation
// of the program goes through this one sampling.
PlanePoint CurveStepPoint(const CurveSegment& curve, int i);

// The frame coordinates (u, v) of p, written into p: true. False when the frame is degenerate: when
// S, C and E coincide, p becomes C; when they are nearly collinear, p is left as it was.
bool CurveFrameCoordinates(PlanePoint& p, const CurveSegment& curve);

// A second point of the tangent to the curve at its point p, written into `out`. False when the
// tangent at the frame's v = 0 (the end E) had to be taken.
bool CurveTangentPoint(const CurveSegment& curve, PlanePoint p, PlanePoint& out);

// Where the curve's tangents at p4 and p5 meet; the midpoint of p4 and p5 for a flat curve.
// False, with `out` untouched, when the two tangents are parallel.
bool PlaceCorner(const CurveSegment& curve, PlanePoint p4, PlanePoint p5, PlanePoint& out);

// The segments AB and CD cross, or touch when `touching` is set; segments that only share an
// end point count only with `touching`.
bool SegmentsCross(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d, int touching);

// Crossings of the segment l1-l2 with the curve's chord polygon: the count, the first crossing in
// `first` and the last in `last`; outputs that receive nothing keep their values.
int LineCurveIntersection(const CurveSegment& curve, PlanePoint l1, PlanePoint l2, PlanePoint& first,
                          PlanePoint& last, int touching);

// Crossings of two curves' chord polygons: the count (which may exceed 4) and the first four in
// the order found; outputs that receive nothing keep their values.
int CurveCurveIntersection(const CurveSegment& curve1, const CurveSegment& curve2,
                           std::array<PlanePoint, 4>& out, int touching);

// Distance from p to the segment AB and its nearest point (optional).
double NearestOnSegment(PlanePoint p, PlanePoint a, PlanePoint b, PlanePoint* foot = nullptr);

// Distance from p to the segment AB by slope and range, the point reached written to `foot`.
double DistanceToSegment(PlanePoint p, PlanePoint a, PlanePoint b, PlanePoint& foot);

// Replaces p by the nearest point of the curve's chord polygon.
void NearestOnCurvePolyline(const CurveSegment& curve, PlanePoint& p);

}  // namespace lw

// The world points that each node of a poly line adds to its drawn outline: notch shapes, the node itself
// and curve samples that start and end at the notch base points.
#pragma once

#include "drawing/drawobject.h"
#include "drawing/nodes.h"
#include "foundation/geometry.h"

#include <vector>

namespace lw {

// The points a node adds to an outline, split in two: `own` are the last points, those that lead into
// the node's outgoing segment (the node itself, its curve samples, or the closing point of its notch
// shape); `notch` are the points of the notch shape before them.
struct NodePoints {
    int notch = 0;
    int own = 0;
    int Total() const { return notch + own; }
};

// Exactly as many points as NodeOutlinePoints appends for the node, for every node kind and notch type.
NodePoints NodePointCount(const PointClass& node);

// Appends the node's points: its notch shape of size `notchSize`, then by node kind the node itself
// ('L' and 'O' without a notch shape) or the 12 points of the curve that starts at it ('X').
void NodeOutlinePoints(const PointClass& node, const ObjectClass& object, double notchSize,
                       std::vector<PlanePoint>& points);

// Where the outline leaves a notched node towards its neighbour (the node after it, or before it):
// notchSize/6 along the way for a double notch and a tab, notchSize/4 for a double tab, else the node.
PlanePoint NotchBasePoint(const PointClass& node, const ObjectClass& object, bool towardsNext,
                          double notchSize);

// Appends the 12 samples of the curve start-control-end; samples within a notched end node's base
// distance become that base point, so the curve begins and ends where the notch shapes leave it.
void CurveSegmentPoints(const PointClass& start, const PointClass& control, const PointClass& end,
                        const ObjectClass& object, double notchSize, std::vector<PlanePoint>& points);

}  // namespace lw

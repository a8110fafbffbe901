// The world points that each node of a poly line adds to its drawn outline: notch shapes, the node itself
// and curve samples that start and end at the notch base points.
#include "drawing/outlinepoints.h"

#include "drawing/objectgeometry.h"

namespace lw {

namespace {

// Points of each notch shape, by notch code 0 .. 5 (none, notch, double notch, tab, double tab, button).
constexpr int kShapePoints[] = {0, 3, 6, 3, 4, 7};

int ShapePoints(int32_t notchType)
{
    return notchType >= 0 && notchType <= Notch::Button ? kShapePoints[notchType] : 0;
}

bool HasBasePoints(int32_t notchType)
{
    return notchType == Notch::Double || notchType == Notch::Tab || notchType == Notch::DoubleTab;
}

PlanePoint Along(PlanePoint p, double distance, double angle)
{
    return PolarPoint(p, distance, angle);
}

// The node's neighbours as the closed list gives them; the node itself for a node of no object.
const PointClass& Neighbour(const PointClass& node, const ObjectClass& object, bool next)
{
    const PointClass* other = next ? object.NextNode(&node) : object.PrevNode(&node);
    return other != nullptr ? *other : node;
}

// The direction that halves the angle between the node's two neighbours, on the outer side.
double Bisector(const PointClass& node, const ObjectClass& object)
{
    const double a1 = PointAngle(node, Neighbour(node, object, false));
    const double a2 = PointAngle(node, Neighbour(node, object, true));
    return a1 > a2 ? (a1 + a2) / 2 : (a1 + a2) / 2 + pi;
}

// A notch tip between two points: first, the tip n/4 from the node, last.
void NotchTipPoints(PlanePoint first, PlanePoint node, PlanePoint last, double tipAngle, double notchSize,
                    std::vector<PlanePoint>& points)
{
    points.push_back(first);
    points.push_back(Along(node, notchSize / 4, tipAngle));
    points.push_back(last);
}

// Appends the notch shape of a notched node.
void NotchShapePoints(const PointClass& node, const ObjectClass& object, double n,
                      std::vector<PlanePoint>& points)
{
    const int32_t type = node.NotchType();
    const PlanePoint p = node.Position();
    const double m = Bisector(node, object);
    const double inward = node.NotchDir() ? m : m + pi;   // the tip of a notch
    const double outward = node.NotchDir() ? m + pi : m;  // the tip of a tab
    const PlanePoint b1 = NotchBasePoint(node, object, false, n);
    const PlanePoint b2 = NotchBasePoint(node, object, true, n);
    switch (type) {
        case Notch::Single:
            NotchTipPoints(p, p, p, inward, n, points);
            break;
        case Notch::Double:
            NotchTipPoints(b1, b1, b1, inward, n, points);
            NotchTipPoints(b2, b2, b2, inward, n, points);
            break;
        case Notch::Tab:
            NotchTipPoints(b1, p, b2, outward, n, points);
            break;
        case Notch::DoubleTab: {
            const PlanePoint c = Along(p, n / 6, outward);
            const double line = LineAngle(b1, b2);
            points.insert(points.end(), {b1, Along(c, 0.15 * n, line - pi), Along(c, 0.15 * n, line), b2});
            break;
        }
        case Notch::Button:
            points.insert(points.end(), {p, Along(p, n / 4, m + pi / 4), Along(p, n / 4, m + pi / 4 + pi), p,
                                         Along(p, n / 4, m - pi / 4), Along(p, n / 4, m - pi / 4 + pi), p});
            break;
        default:
            break;
    }
}

}  // namespace

NodePoints NodePointCount(const PointClass& node)
{
    // The last point of a notch shape leads into the outgoing segment, as the node itself does when
    // it has no shape.
    const int shape = ShapePoints(node.NotchType());
    const int beforeLast = shape > 0 ? shape - 1 : 0;
    switch (node.Kind()) {
        case NodeKind::Line:
        case NodeKind::OpenEnd:
            return {beforeLast, 1};
        case NodeKind::CurveStart:
            return {beforeLast, shape > 0 ? 13 : 12};
        default:
            return {beforeLast, shape > 0 ? 1 : 0};
    }
}

void NodeOutlinePoints(const PointClass& node, const ObjectClass& object, double notchSize,
                       std::vector<PlanePoint>& points)
{
    const bool notched = ShapePoints(node.NotchType()) > 0;
    if (notched) NotchShapePoints(node, object, notchSize, points);
    switch (node.Kind()) {
        case NodeKind::Line:
        case NodeKind::OpenEnd:
            if (!notched) points.push_back(node.Position());
            break;
        case NodeKind::CurveStart: {
            const PointClass& control = Neighbour(node, object, true);
            CurveSegmentPoints(node, control, Neighbour(control, object, true), object, notchSize, points);
            break;
        }
        default:
            break;
    }
}

PlanePoint NotchBasePoint(const PointClass& node, const ObjectClass& object, bool towardsNext,
                          double notchSize)
{
    const int32_t type = node.NotchType();
    if (!HasBasePoints(type)) return node.Position();
    const double distance = type == Notch::DoubleTab ? notchSize / 4 : notchSize / 6;
    return Along(node.Position(), distance, PointAngle(node, Neighbour(node, object, towardsNext)));
}

void CurveSegmentPoints(const PointClass& start, const PointClass& control, const PointClass& end,
                        const ObjectClass& object, double notchSize, std::vector<PlanePoint>& points)
{
    PlanePoint startBase = start.Position();
    PlanePoint endBase = end.Position();
    double r1 = 0.0;
    double r2 = 0.0;
    if (HasBasePoints(start.NotchType())) {
        startBase = NotchBasePoint(start, object, true, notchSize);
        r1 = Distance(start.Position(), startBase);
    }
    if (HasBasePoints(end.NotchType())) {
        endBase = NotchBasePoint(end, object, false, notchSize);
        r2 = Distance(end.Position(), endBase);
    }
    const CurveSegment curve = CurveOf(start, control, end);
    for (int i = 0; i < CurveSteps; ++i) {
        const PlanePoint p = lw::CurveStepPoint(curve, i);
        if (Distance(p, start.Position()) < r1)
            points.push_back(startBase);
        else if (Distance(p, end.Position()) < r2)
            points.push_back(endBase);
        else
            points.push_back(p);
    }
}

}  // namespace lw

// Outline points of nodes: counts that match what is appended for every node kind and notch type, notch
// shapes, and curves that start and end at the notch base points.
#include "drawing/outlinepoints.h"

#include "drawing/objectgeometry.h"
#include "renderfixture.h"

#include <cmath>
#include <vector>

namespace {

using lw::NodeOutlinePoints;
using lw::NodePointCount;
using lw::ObjectClass;
using lw::pi;
using lw::PlanePoint;
using lw::PointClass;
using lwtest::ExpectPoint;
using lwtest::NodeAt;

class OutlinePointsTest : public lwtest::RenderTest {
protected:
    std::vector<PlanePoint> PointsOf(const PointClass& node, const ObjectClass& object)
    {
        std::vector<PlanePoint> points;
        NodeOutlinePoints(node, object, 1.0, points);
        return points;
    }
};

TEST_F(OutlinePointsTest, EveryKindAndNotchAppendsWhatItCounts)
{
    // Kind 0 is what a node made by insert_point has; 'Q' stands for any other letter.
    const int kinds[] = {'L', 'O', 'X', 'C', 0, 'Q'};
    for (const int kind : kinds) {
        for (int32_t notch = -1; notch <= 6; ++notch) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " notch " + std::to_string(notch));
            ObjectClass* o = Poly({{0, 0}, {2, 0, kind, notch}, {3, 1, 'C'}, {4, 0}, {2, -2}});
            const PointClass& node = *NodeAt(*o, 1);
            const lw::NodePoints counted = NodePointCount(node);
            EXPECT_EQ(static_cast<size_t>(counted.Total()), PointsOf(node, *o).size());
            EXPECT_GE(counted.own, counted.Total() > 0 ? 1 : 0);
            drawing.DeleteObject(o);
        }
    }
}

TEST_F(OutlinePointsTest, CountsOfTheShapes)
{
    struct Case {
        const char* name;
        int kind;
        int32_t notch;
        int notchPoints;
        int ownPoints;
    } cases[] = {
        {"plain line node", 'L', 0, 0, 1},
        {"notch on a line node: node, tip, node", 'L', 1, 2, 1},
        {"double notch on a line node", 'L', 2, 5, 1},
        {"button on an open end", 'O', 5, 6, 1},
        {"plain curve start: its 12 samples", 'X', 0, 0, 12},
        {"double notch on a curve start: 6 + 12", 'X', 2, 5, 13},
        {"curve control keeps no notch", 'C', 1, 0, 0},
        {"kind 0 with a notch appends the whole shape", 0, 1, 2, 1},
        {"kind 0 with a double tab", 0, 4, 3, 1},
        {"kind 0 without a notch", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointClass node;
        node.SetNotchType(c.notch);
        node.SetKind(c.kind);
        EXPECT_EQ(NodePointCount(node).notch, c.notchPoints);
        EXPECT_EQ(NodePointCount(node).own, c.ownPoints);
    }
}

TEST_F(OutlinePointsTest, NotchOnALineNodeIsNodeTipNode)
{
    // A corner at the origin between (0, 1) and (1, 0): the bisector is pi/4, the notch tip points away
    // from it by a quarter of the notch size.
    ObjectClass* o = Poly({{0, 1}, {0, 0, 'L', 1}, {1, 0}});
    const std::vector<PlanePoint> points = PointsOf(*NodeAt(*o, 1), *o);
    ASSERT_EQ(points.size(), 3u);
    const double k = 0.25 * std::cos(pi / 4);
    ExpectPoint(points[0], {0, 0});
    ExpectPoint(points[1], {-k, -k}, "tip");
    ExpectPoint(points[2], {0, 0});

    NodeAt(*o, 1)->SetNotchDir(true);
    ExpectPoint(PointsOf(*NodeAt(*o, 1), *o)[1], {k, k}, "the direction switch turns the tip over");
}

TEST_F(OutlinePointsTest, DoubleNotchOnACurveStartLeavesFromItsBasePoint)
{
    ObjectClass* o = Poly({{-3, 0}, {0, 0, 'X', 2}, {3, 3, 'C'}, {6, 0}});
    const PointClass& start = *NodeAt(*o, 1);
    const std::vector<PlanePoint> points = PointsOf(start, *o);
    ASSERT_EQ(points.size(), 18u);
    const PlanePoint b1{-1.0 / 6, 0};  // a sixth of the notch size towards the node before
    const PlanePoint b2 = lw::PolarPoint(PlanePoint{0, 0}, 1.0 / 6, pi / 4);  // towards the control node
    ExpectPoint(points[0], b1);
    ExpectPoint(points[2], b1);
    ExpectPoint(points[3], b2);
    ExpectPoint(points[5], b2);
    ExpectPoint(points[6], b2, "the curve begins at the base point");
    ExpectPoint(points[17], {6, 0}, "and ends at its plain end node");
}

TEST_F(OutlinePointsTest, NotchedCurveEndsMeetTheBasePoints)
{
    for (int32_t notch : {lw::Notch::Double, lw::Notch::Tab, lw::Notch::DoubleTab}) {
        SCOPED_TRACE("notch " + std::to_string(notch));
        ObjectClass* o = Poly({{-3, 0}, {0, 0, 'X', notch}, {3, 3, 'C'}, {6, 0, 'L', notch}, {3, -4}});
        const PointClass& start = *NodeAt(*o, 1);
        const PointClass& end = *NodeAt(*o, 3);
        const std::vector<PlanePoint> startPoints = PointsOf(start, *o);
        const std::vector<PlanePoint> endPoints = PointsOf(end, *o);
        const size_t shape = startPoints.size() - 12;
        // The shape's last point, the curve's first and last, and the end's first are base points.
        ExpectPoint(startPoints[shape - 1], lw::NotchBasePoint(start, *o, true, 1.0));
        ExpectPoint(startPoints[shape], lw::NotchBasePoint(start, *o, true, 1.0));
        ExpectPoint(startPoints.back(), lw::NotchBasePoint(end, *o, false, 1.0));
        ExpectPoint(endPoints.front(), startPoints.back(), "the outline runs on without a gap");
        // Curve samples between stay on the curve.
        ExpectPoint(startPoints[shape + 5], lw::CurveStepPoint(start, *NodeAt(*o, 2), end, 5));
        drawing.DeleteObject(o);
    }
}

TEST_F(OutlinePointsTest, BasePointDistancesByNotchType)
{
    struct Case {
        int32_t notch;
        double distance;
    } cases[] = {{0, 0}, {1, 0}, {2, 1.0 / 6}, {3, 1.0 / 6}, {4, 0.25}, {5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("notch " + std::to_string(c.notch));
        ObjectClass* o = Poly({{0, 0}, {2, 0, 'L', c.notch}, {2, 5}});
        const PointClass& node = *NodeAt(*o, 1);
        ExpectPoint(lw::NotchBasePoint(node, *o, false, 1.0), {2 - c.distance, 0}, "towards the node before");
        ExpectPoint(lw::NotchBasePoint(node, *o, true, 1.0), {2, c.distance}, "towards the node after");
        drawing.DeleteObject(o);
    }
}

}  // namespace

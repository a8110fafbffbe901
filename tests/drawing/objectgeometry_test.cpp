// Geometry on object nodes: node look-ups and shifts, curves by node, signed areas, crossings, nearest
// points.
#include "drawing/objectgeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using lw::ObjectClass;
using lw::pi;
using lw::PlanePoint;
using lw::PointClass;

struct NodeRow {
    double x, y;
    int kind;
};

std::unique_ptr<ObjectClass> MakeObject(int kind, const std::vector<NodeRow>& nodes)
{
    auto object = std::make_unique<ObjectClass>(kind);
    for (const NodeRow& n : nodes) object->AddNode(n.x, n.y, n.kind);
    return object;
}

// The index must be below the number of nodes, since the walk does not check for the end of the
// list.
PointClass* NodeAt(const ObjectClass& object, int index)
{
    PointClass* n = object.Head();
    while (index-- > 0) n = n->Next();
    return n;
}

// The quarter circle about (0, 1) from (0, 0) to (1, 1), then straight back to the start:
// counter-clockwise. Its chord polygon encloses 11/2 sin(pi/22) - 1/2.
const std::vector<NodeRow> kCurveOutline{{0, 0, 'X'}, {1, 0, 'C'}, {1, 1, 'L'}};
// The same outline walked the other way: the ends swap and the control stays in the middle, so
// only the sign of the area may change.
const std::vector<NodeRow> kCurveOutlineReversed{{1, 1, 'X'}, {1, 0, 'C'}, {0, 0, 'L'}};
// Eleven triangles about (0, 1), each with an angle of pi/22 and an area of half its sine, add up
// to about 0.7827. Taking off the triangle (0, 1), (0, 0), (1, 1) leaves about 0.2827. The true
// circle segment has 0.2854, so tests at 1e-12 need the chord value.
const double kChordSegmentArea = 5.5 * std::sin(pi / 22) - 0.5;

TEST(ObjectArea, SignTellsTheWinding)
{
    struct Case {
        const char* name;
        std::vector<NodeRow> nodes;
        double area;
    };
    // Counter-clockwise outlines are negative here, the reverse of the usual convention. In the
    // row with open ends the three nodes would span 12.5 if they counted.
    const Case cases[] = {
        {"counter-clockwise square", {{0, 0, 'L'}, {1, 0, 'L'}, {1, 1, 'L'}, {0, 1, 'L'}}, -1},
        {"clockwise square", {{0, 1, 'L'}, {1, 1, 'L'}, {1, 0, 'L'}, {0, 0, 'L'}}, 1},
        {"counter-clockwise with a curve", kCurveOutline, -kChordSegmentArea},
        {"clockwise with a curve", kCurveOutlineReversed, kChordSegmentArea},
        {"open ends and controls add nothing", {{0, 0, 'O'}, {5, 0, 'C'}, {5, 5, 'O'}}, 0},
        {"empty", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(lw::ObjectArea(*MakeObject('P', c.nodes)), c.area, 1e-12);
    }
}

TEST(ObjectArea, SquareWithARoundedCorner)
{
    // A 2 x 2 square, clockwise, whose corner at (2, 0) is a quarter circle of radius 1.
    const auto object =
        MakeObject('P', {{0, 0, 'L'}, {0, 2, 'L'}, {2, 2, 'L'}, {2, 1, 'X'}, {2, 0, 'C'}, {1, 0, 'L'}});
    // The chord from (2, 1) to (1, 0) cuts a triangle of 0.5 off the corner, and the curve bulges
    // back over it by the chord segment. That leaves about 3.7827.
    EXPECT_NEAR(lw::ObjectArea(*object), 4 - (0.5 - kChordSegmentArea), 1e-12);
}

TEST(CurvesByNode, StepPointsAndFrame)
{
    const auto object = MakeObject('P', kCurveOutline);
    PointClass* s = object->Head();
    PointClass* c = s->Next();
    PointClass* e = c->Next();
    // Steps run from 0 to 11, and both ends are compared exactly: rounding must not move them off
    // their nodes.
    EXPECT_EQ(lw::CurveStepPoint(*s, *c, *e, 0), s->Position());
    EXPECT_EQ(lw::CurveStepPoint(*s, *c, *e, 11), e->Position());
    PointClass out;
    lw::CurveStepPoint(out, *s, *c, *e, 11);
    EXPECT_EQ(out.Position(), e->Position());

    const auto curve = lw::CurveAt(*object, *s);
    ASSERT_TRUE(curve.has_value());
    EXPECT_EQ(curve->end, e->Position());
    PointClass stranger;
    // A node that is not in the object's list yields no curve.
    EXPECT_FALSE(lw::CurveAt(*object, stranger).has_value());

    PointClass node;
    node.SetPosition(lw::CurveStepPoint(*s, *c, *e, 4));
    // Rewrites the node in place in the curve's own frame, where the curve runs along the unit
    // circle from -pi/2 at its start to -pi at its end. Step 4 of 11 lies at -pi/2 - 4 pi/22, near
    // (-0.541, -0.841).
    ASSERT_TRUE(lw::CurveFrameCoordinates(*object, *s, *c, node));
    const double t = -pi / 2 - 4 * pi / 22;
    EXPECT_NEAR(node.X(), std::cos(t), 1e-12);
    EXPECT_NEAR(node.Y(), std::sin(t), 1e-12);
    // Takes the frame coordinates now in the node back to the plane, so it undoes the call above
    // and must come after it.
    lw::CurvePoint(*object, *s, *c, node);
    EXPECT_NEAR(node.X(), lw::CurveStepPoint(*s, *c, *e, 4).x, 1e-12);
    EXPECT_NEAR(node.Y(), lw::CurveStepPoint(*s, *c, *e, 4).y, 1e-12);

    EXPECT_TRUE(lw::CurveTangentPoint(*object, *s, *c, 0, 0, out));
    // At the start the tangent runs along the x axis. The point given is one unit from (0, 0), on
    // the side away from the control.
    EXPECT_NEAR(out.X(), -1, 1e-12);
    EXPECT_NEAR(out.Y(), 0, 1e-12);
}

TEST(CurvesByNode, NodeCurveAngle)
{
    struct Case {
        int kind;
        double angle;
    };
    // A curve start and a control have the angles at which the curve begins and ends in its frame;
    // other kinds give 0.
    const Case cases[] = {{'X', -pi / 2}, {'C', -pi}, {'L', 0}, {'O', 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        PointClass node;
        node.SetKind(c.kind);
        EXPECT_EQ(lw::NodeCurveAngle(node), c.angle);
    }
}

TEST(LineCurveIntersection, ByNodes)
{
    const auto curve = MakeObject('P', kCurveOutline);
    const auto line = MakeObject('P', {{0, 1, 'L'}, {1, 0, 'L'}});
    PointClass out1;
    PointClass out2;
    // Positions set beforehand show which outputs are written: with one crossing, only the first.
    out1.SetPosition(7, 7);
    out2.SetPosition(8, 8);
    EXPECT_EQ(lw::LineCurveIntersection(*curve, *curve->Head(), *line, *line->Head(), out1, out2, 1), 1);
    EXPECT_NEAR(out1.X() + out1.Y(), 1, 1e-12);
    EXPECT_EQ(out2.Position(), (PlanePoint{8, 8}));

    // The line through these nodes also passes through both ends of the curve, (0, 0) and (1, 1).
    // The count of 0 shows that with these arguments the segment is not extended to reach them.
    const auto miss = MakeObject('P', {{5, 5, 'L'}, {6, 6, 'L'}});
    out1.SetPosition(7, 7);
    EXPECT_EQ(lw::LineCurveIntersection(*curve, *curve->Head(), *miss, *miss->Head(), out1, out2, 1), 0);
    EXPECT_EQ(out1.Position(), (PlanePoint{7, 7}));
}

TEST(CurveCurveIntersection, ByNodes)
{
    const auto first = MakeObject('P', kCurveOutline);
    // A quarter circle of radius 1 about (1, 1). It meets the first one, about (0, 1), halfway at
    // x 0.5, so y is 1 - sqrt(1 - 0.25), about 0.134.
    const auto second = MakeObject('P', {{0, 1, 'X'}, {0, 0, 'C'}, {1, 0, 'L'}});
    PointClass p1;
    PointClass p2;
    p2.SetPosition(9, 9);
    EXPECT_EQ(lw::CurveCurveIntersection(*first, *first->Head(), *second, *second->Head(),
                                         {&p1, &p2, nullptr, nullptr}, 1),
              1);
    EXPECT_NEAR(p1.X(), 0.5, 1e-2);
    EXPECT_NEAR(p1.Y(), 1 - std::sqrt(0.75), 1e-2);
    EXPECT_EQ(p2.Position(), (PlanePoint{9, 9}));
}

TEST(NearestPointOnObject, ClosedOutline)
{
    // A counter-clockwise square; the segment after the last node closes it.
    const auto square = MakeObject('P', {{0, 0, 'L'}, {4, 0, 'L'}, {4, 4, 'L'}, {0, 4, 'L'}});
    struct Case {
        const char* name;
        PlanePoint p;
        double distance;
        PlanePoint point;
        int node;
    };
    // The node reported is the one where the nearest segment starts. A later segment at the same
    // distance does not replace an earlier one: (-1, 5) is as close to side 2 as to the closing
    // side 3, since both touch (0, 4), and 2 is returned.
    const Case cases[] = {
        {"below the first side", {2, -1}, 1, {2, 0}, 0},
        {"right of the second side", {5, 2}, 1, {4, 2}, 1},
        {"centre: the first side wins the tie", {2, 2}, 2, {2, 0}, 0},
        {"beyond a corner: the earlier segment wins", {-1, 5}, std::sqrt(2.0), {0, 4}, 2},
        {"closing segment", {-1, 2}, 1, {0, 2}, 3},
        {"on a corner: the segment ending there comes first", {4, 4}, 0, {4, 4}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lw::NearestPoint nearest = lw::NearestPointOnObject(c.p, *square);
        EXPECT_NEAR(nearest.distance, c.distance, 1e-12);
        EXPECT_NEAR(nearest.point.x, c.point.x, 1e-12);
        EXPECT_NEAR(nearest.point.y, c.point.y, 1e-12);
        EXPECT_EQ(nearest.node, NodeAt(*square, c.node));
    }
}

TEST(NearestPointOnObject, CurvesCountInPolyLinesAndMarkerPieces)
{
    for (int kind : {'P', 'm'}) {
        SCOPED_TRACE(kind);
        const auto object = MakeObject(kind, kCurveOutline);
        // Inside the curve's sweep: a point of the chord polygon, reached through the curve start.
        const lw::NearestPoint nearest = lw::NearestPointOnObject({0.9, 0.2}, *object);
        EXPECT_EQ(nearest.node, object->Head());
        // A chord strays from the circle by at most 1 - cos(pi/44), about 0.0025, so 3e-3 is just
        // wide enough.
        EXPECT_NEAR(std::hypot(nearest.point.x, nearest.point.y - 1), 1, 3e-3);  // on the circle, nearly
        EXPECT_NEAR(nearest.distance, std::hypot(0.9, 0.8) - 1, 3e-3);
    }
}

TEST(NearestPointOnObject, CurvesDoNotCountInOtherKinds)
{
    // From (2, 0) the curve would be only sqrt(5) - 1, about 1.24, away. The expected sqrt(2)
    // therefore proves that it was skipped.
    const auto text = MakeObject('T', kCurveOutline);
    // Only the line node counts: the segment from (1, 1) back to (0, 0).
    const lw::NearestPoint nearest = lw::NearestPointOnObject({2, 0}, *text);
    EXPECT_EQ(nearest.node, NodeAt(*text, 2));
    EXPECT_NEAR(nearest.distance, std::sqrt(2.0), 1e-12);
    EXPECT_EQ(nearest.point, (PlanePoint{1, 1}));
}

TEST(NearestPointOnObject, EmptyObjectAndSingleNodes)
{
    const ObjectClass empty('P');
    const lw::NearestPoint none = lw::NearestPointOnObject({1, 1}, empty);
    // With no segment to measure, the starting distance of 1e13 remains, so callers should test
    // the node for null before using the point.
    EXPECT_EQ(none.distance, 1e13);
    EXPECT_EQ(none.point, (PlanePoint{0, 0}));
    EXPECT_EQ(none.node, nullptr);

    const auto onlyEnds = MakeObject('P', {{0, 0, 'O'}, {1, 1, 'C'}});
    EXPECT_EQ(lw::NearestPointOnObject({1, 1}, *onlyEnds).node, nullptr);

    const auto dot = MakeObject('D', {{0, 0, 0}});
    const lw::NearestPoint atDot = lw::NearestPointOnObject({3, 4}, *dot);
    EXPECT_EQ(atDot.distance, 5);
    EXPECT_EQ(atDot.node, dot->Head());

    const auto lone = MakeObject('P', {{0, 0, 'L'}});
    // The segment from the only node closes on itself. Its zero length must not lead to a division
    // by zero; the distance is simply that to the node.
    EXPECT_EQ(lw::NearestPointOnObject({3, 4}, *lone).distance, 5);
}

TEST(DistanceToCurve, DegenerateFrameFallsBackToTheStartSegment)
{
    // All three nodes lie on one line, so the curve spans no frame in which a point could be
    // expressed.
    const auto flat = MakeObject('P', {{0, 0, 'X'}, {1, 0, 'C'}, {2, 0, 'L'}});
    PointClass scratch;
    EXPECT_NEAR(lw::DistanceToCurve(*flat, *flat->Head(), {0.5, 1}, scratch), 1, 1e-12);
    EXPECT_EQ(scratch.Position(), (PlanePoint{0.5, 0}));
}

TEST(DistanceToCurve, OutsideTheSweepTheNearerEnd)
{
    const auto object = MakeObject('P', kCurveOutline);
    PointClass scratch;
    // Seen from the centre (0, 1), this point lies before the start of the sweep and (2, 2) lies
    // past its end. The nearest point is written to scratch.
    EXPECT_NEAR(lw::DistanceToCurve(*object, *object->Head(), {-1, -1}, scratch), std::sqrt(2.0), 1e-12);
    EXPECT_EQ(scratch.Position(), (PlanePoint{0, 0}));
    EXPECT_NEAR(lw::DistanceToCurve(*object, *object->Head(), {2, 2}, scratch), std::sqrt(2.0), 1e-12);
    EXPECT_EQ(scratch.Position(), (PlanePoint{1, 1}));
}

TEST(NodeHelpers, FindAngleDistance)
{
    const auto object = MakeObject('P', {{0, 0, 'L'}, {1, 1, 'L'}, {1.00001, 1, 'L'}});
    // The point is about 5e-6 from both the second and the third node, and the earlier one is
    // returned. At 1.01 the nearest node is almost 0.01 away, which is too far.
    EXPECT_EQ(lw::FindNodeAtPoint(*object, 1.000005, 1), NodeAt(*object, 1));
    EXPECT_EQ(lw::FindNodeAtPoint(*object, 1.01, 1), nullptr);
    EXPECT_EQ(lw::FindNodeAtPoint(ObjectClass('P'), 0, 0), nullptr);
    EXPECT_NEAR(lw::PointAngle(*NodeAt(*object, 0), *NodeAt(*object, 1)), pi / 4, 1e-15);
    EXPECT_NEAR(lw::PointDistance(*NodeAt(*object, 0), *NodeAt(*object, 1)), std::sqrt(2.0), 1e-15);
    // Going from (1, 1) to (1.00001, 1) after a 45 degree start bends right, if only by a cross
    // product of -1e-5. Swapping the last two nodes turns it left.
    EXPECT_FALSE(lw::IsTurnLeft(*NodeAt(*object, 0), *NodeAt(*object, 1), *NodeAt(*object, 2)));
    EXPECT_TRUE(lw::IsTurnLeft(*NodeAt(*object, 0), *NodeAt(*object, 2), *NodeAt(*object, 1)));
}

TEST(CopyShiftedPoints, PairwiseUpToTheShorterList)
{
    const auto source = MakeObject('P', {{0, 0, 'L'}, {1, 0, 'X'}, {2, 0, 'C'}});
    source->AddPlaidPoint(5, 5);
    const auto target = MakeObject('P', {{9, 9, 'O'}, {9, 9, 'O'}});
    target->AddPlaidPoint(0, 0);
    target->AddPlaidPoint(7, 7);
    // Nodes and plaid points are paired separately. The source's third node has no partner and is
    // dropped; the target's second plaid point has none and stays at (7, 7).
    lw::CopyShiftedPoints(*target, *source, 1, -1);
    EXPECT_EQ(target->PlaidPoints()[0]->Position(), (PlanePoint{6, 4}));
    EXPECT_EQ(target->PlaidPoints()[1]->Position(), (PlanePoint{7, 7}));
    EXPECT_EQ(NodeAt(*target, 0)->Position(), (PlanePoint{1, -1}));
    EXPECT_EQ(NodeAt(*target, 1)->Position(), (PlanePoint{2, -1}));
    EXPECT_EQ(NodeAt(*target, 1)->Kind(), 'O');  // kinds stay

    // Source and target are the same list here, so each point must be shifted just once: x 2
    // becomes 12 and the plaid point's 5 becomes 15.
    lw::CopyShiftedPoints(*source, *source, 10, 0);  // an object moving itself
    EXPECT_EQ(NodeAt(*source, 2)->Position(), (PlanePoint{12, 0}));
    EXPECT_EQ(source->PlaidPoints()[0]->Position(), (PlanePoint{15, 5}));
}

}  // namespace

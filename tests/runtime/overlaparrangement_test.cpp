// The arrangement of marker pieces: rectangles delivered for each pass and the boxes they end in, ties,
// moves to the right, objects that are no marker pieces, groups moving together, pieces delivered
// twice, pieces of one group and pieces of a group the drawing lacks; the moves of the last passes.
#include "runtime/overlaparrangement.h"
#include "drawing/drawingdata.h"
#include "drawing/objectextents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace lw {
namespace {

struct Box {
    double left, bottom, right, top;
    // The comparison is exact, which works because the boxes have small whole coordinates, and
    // doubles hold their sums and differences without rounding.
    bool operator==(const Box&) const = default;
};

// GoogleTest prints the boxes of a failed comparison with this operator. It is found through the
// namespace of Box, so the two have to stay together.
std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "(" << b.left << ", " << b.bottom << ")-(" << b.right << ", " << b.top << ")";
}

// One rectangle of the drawing.
struct Piece {
    Box box;
    char kind = 'm';
    int group = 0;          // 0: none; a group the drawing has unless `groupMissing`
    bool delivered = true;  // handed to the arrangement (once, or twice with `twice`)
    bool twice = false;
};

struct Case {
    const char* name;
    std::vector<Piece> pieces;  // in delivery order
    // There must be a box for every piece, undelivered ones too: Check indexes this list by piece
    // without testing its size.
    std::vector<Box> expected;  // the final boxes, in the same order
    // In the cases below this is 1 when nothing moves and 2 when something does, as another pass
    // follows the one that moved pieces.
    int passes;
    bool groupMissing = false;
};

ObjectClass* Rectangle(DrawingData& drawing, const Piece& p)
{
    ObjectClass* o = drawing.NewObject(p.kind);
    // The four corners run counterclockwise from the lower left. No fifth node closes the outline,
    // as the extents need only the corners.
    for (const auto& [x, y] : {std::pair{p.box.left, p.box.bottom}, std::pair{p.box.right, p.box.bottom},
                               std::pair{p.box.right, p.box.top}, std::pair{p.box.left, p.box.top}})
        o->AddNode(x, y, NodeKind::Line);
    o->SetGroup(p.group);
    return o;
}

// The box is measured on the object itself, so the test sees where its nodes ended and not what a
// record of the arrangement says.
Box BoxOf(const ObjectClass& o)
{
    ExtentsRecord r;
    ObjectExtents(r, o);
    return {r.left, r.bottom, r.right, r.top};
}

void Check(const Case& c)
{
    SCOPED_TRACE(c.name);
    DrawingData drawing;
    ScopedCurrentDrawing current(drawing);
    int groups = 0;
    // Groups are made up to the highest number used, so a case with groups 1 and 2 gets two.
    for (const Piece& p : c.pieces) groups = std::max(groups, p.group);
    if (!c.groupMissing)
        for (int g = 0; g < groups; ++g) drawing.NewGroup();  // the groups 1 .. groups
    std::vector<ObjectClass*> objects, delivered;
    for (const Piece& p : c.pieces) {
        objects.push_back(Rectangle(drawing, p));
        if (p.delivered) delivered.push_back(objects.back());
        if (p.twice) delivered.push_back(objects.back());
    }
    int deliveries = 0;
    // The same pointers are handed over in every pass. The arrangement asks for them once per
    // pass, so the deliveries counted here must equal the number it returns.
    const int passes = ArrangeMarkerPieces(drawing, [&] {
        ++deliveries;
        return delivered;
    });
    EXPECT_EQ(passes, c.passes);
    EXPECT_EQ(deliveries, c.passes);
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(BoxOf(*objects[i]), c.expected[i]) << "piece " << i;
}

TEST(OverlapArrangement, OverlappingMarkerPiecesEndBesideEachOther)
{
    // For the pair of identical boxes the way right is 10 - 0 = 10, while down and up are both 5;
    // down wins the tie and the later box ends at -5 to 0. The third of three such boxes ends 10
    // lower: 5 to clear the first and 5 more to clear the second.
    const Box wide{0, 0, 10, 5};
    const Case cases[] = {
        {"identical boxes: the later goes down (a tie), then they only touch",
         {{wide}, {wide}},
         {wide, {0, -5, 10, 0}},
         2},
        {"a piece overlapping on the right moves right",
         {{{0, 0, 10, 10}}, {{8, 2, 20, 4}}},
         {{0, 0, 10, 10}, {10, 2, 22, 4}},
         2},
        {"the list is ordered by left whatever the delivery order",
         {{{8, 2, 20, 4}}, {{0, 0, 10, 10}}},
         {{10, 2, 22, 4}, {0, 0, 10, 10}},
         2},
        {"a shorter way up goes up",
         {{{0, 0, 10, 10}}, {{1, 8, 9, 20}}},
         {{0, 0, 10, 10}, {1, 10, 9, 22}},
         2},
        {"apart from each other nothing moves",
         {{{0, 0, 1, 1}}, {{5, 5, 6, 6}}},
         {{0, 0, 1, 1}, {5, 5, 6, 6}},
         1},
        {"objects that are no marker pieces stay", {{wide, 'P'}, {wide, 'P'}}, {wide, wide}, 1},
        {"a piece outside the delivery stays", {{wide}, {wide, 'm', 0, false}}, {wide, wide}, 1},
        {"a third piece is pushed on by the second",
         {{wide}, {wide}, {wide}},
         {wide, {0, -5, 10, 0}, {0, -10, 10, -5}},
         2},
    };
    for (const Case& c : cases) Check(c);
}

TEST(OverlapArrangement, AGroupMovesTogether)
{
    // The delivered member has to go right by 10 - 8 = 2, and the whole group takes that step: 30
    // becomes 32 and 40 becomes 42.
    const Box wide{0, 0, 10, 5};
    const Case cases[] = {
        {"members outside the delivery move along, marker pieces or not",
         {{{0, 0, 10, 10}},
          {{8, 2, 20, 4}, 'm', 1},
          {{30, 30, 31, 31}, 'P', 1, false},
          {{40, 40, 41, 41}, 'm', 1, false}},
         {{0, 0, 10, 10}, {10, 2, 22, 4}, {32, 30, 33, 31}, {42, 40, 43, 41}},
         2},
        {"other groups stay",
         {{wide}, {wide, 'm', 1}, {{30, 30, 31, 31}, 'P', 2, false}},
         {wide, {0, -5, 10, 0}, {30, 30, 31, 31}},
         2},
    };
    for (const Case& c : cases) Check(c);
}

// Behaviour that differs from a record per delivered object and from moves of a missing group.
TEST(OverlapArrangement, RepeatedPiecesOneGroupAndMissingGroups)
{
    const Box wide{0, 0, 10, 5};
    Case missing{"a piece of a group the drawing lacks moves alone",
                 {{wide}, {wide, 'm', 7}, {{30, 30, 31, 31}, 'P', 7, false}},
                 {wide, {0, -5, 10, 0}, {30, 30, 31, 31}},
                 2};
    // The flag is set before the list below takes its copy of the case. With no group made, the
    // piece still carries number 7.
    missing.groupMissing = true;
    // In the case of three pieces, the second goes right by 10 - 8 = 2 and takes the third along.
    // The third's record still has left 9, so it asks for 10 - 9 = 1 more, and the group ends 3 to
    // the right: 8 becomes 11 and 9 becomes 12.
    const Case cases[] = {
        {"a piece delivered twice is moved once",
         {{wide}, {wide, 'm', 0, true, true}},
         {wide, {0, -5, 10, 0}},
         2},
        {"two pieces of one group are left alone", {{wide, 'm', 1}, {wide, 'm', 1}}, {wide, wide}, 1},
        // The third piece's record keeps its box while its group moves with the second, so it moves
        // the group once more, by the overlap it still shows.
        {"a piece of one group with a third piece moves with its group",
         {{{0, 0, 10, 10}}, {{8, 2, 20, 4}, 'm', 1}, {{9, 3, 21, 5}, 'm', 1}},
         {{0, 0, 10, 10}, {11, 2, 23, 4}, {12, 3, 24, 5}},
         2},
        missing,
    };
    for (const Case& c : cases) Check(c);
}

TEST(OverlapArrangement, TheSeparatingMove)
{
    const auto record = [](double left, double bottom, double right, double top) {
        ObjectSortType r;
        r.left = left;
        r.bottom = bottom;
        r.right = right;
        r.top = top;
        return r;
    };
    // The move is for q, while p stays. The ways are p.right - q.left to the right, q.top -
    // p.bottom down and p.top - q.bottom up. With q at 3, 2, 20, 4 they are 7, 4 and 8: at counter
    // 5 down is no longer a choice, so right by 7 wins.
    struct Case {
        const char* name;
        ObjectSortType p, q;
        int counter;
        double dx, dy;
    } cases[] = {
        {"right is shorter", record(0, 0, 10, 10), record(8, 2, 20, 4), 20, 2, 0},
        {"down is shorter and not longer than right", record(0, 0, 10, 10), record(0, 2, 20, 4), 20, 0, -4},
        {"a tie goes down", record(0, 0, 10, 5), record(0, 0, 10, 5), 20, 0, -5},
        {"up is shorter", record(0, 0, 10, 10), record(0, 8, 10, 20), 20, 0, 2},
        {"down at counter 6", record(0, 0, 10, 10), record(0, 2, 20, 4), 6, 0, -4},
        {"up from counter 5", record(0, 0, 10, 10), record(0, 2, 20, 4), 5, 0, 8},
        {"up at counter 0", record(0, 0, 10, 10), record(0, 2, 20, 4), 0, 0, 8},
        {"up is longer than right from counter 5", record(0, 0, 10, 10), record(3, 2, 20, 4), 5, 7, 0},
        {"touching from below moves at the end", record(0, 0, 10, 10), record(2, -3, 8, 0), 5, 8, 0},
        {"touching from below stays before", record(0, 0, 10, 10), record(2, -3, 8, 0), 6, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Touching counts as overlapping. That is why the box touching from below gets a move at
        // all: 0 down at counter 6, but 8 to the right at counter 5.
        EXPECT_TRUE(BoxesOverlap(c.p, c.q));
        const PieceMove m = SeparatingMove(c.p, c.q, c.counter);
        EXPECT_DOUBLE_EQ(m.dx, c.dx);
        EXPECT_DOUBLE_EQ(m.dy, c.dy);
    }
    EXPECT_TRUE(BoxesOverlap(record(0, 0, 1, 1), record(1, 1, 2, 2)));  // touching corners
    EXPECT_FALSE(BoxesOverlap(record(0, 0, 1, 1), record(1.5, 0, 2, 1)));
    EXPECT_FALSE(BoxesOverlap(record(0, 0, 1, 1), record(0, 1.5, 1, 2)));
}

TEST(OverlapArrangement, AnEqualLeftGoesAfterTheRecordsThere)
{
    std::vector<ObjectSortType> list;
    // The insertions 0 and 2 share left 5, and 1 and 4 share left 1; each pair keeps its order,
    // which gives 1, 4, 3, 0, 2. This order decides which of two pieces with equal left gives way.
    const double lefts[] = {5, 1, 5, 3, 1};
    for (size_t i = 0; i < std::size(lefts); ++i) {
        ObjectSortType r;
        r.left = lefts[i];
        r.top = static_cast<double>(i);  // marks the order of insertion
        InsertSorted(list, r);
    }
    std::vector<double> order;
    for (const ObjectSortType& r : list) order.push_back(r.top);
    EXPECT_EQ(order, (std::vector<double>{1, 4, 3, 0, 2}));
}

}  // namespace
}  // namespace lw

// The arrangement of marker pieces by their bounding boxes.
#include "runtime/overlaparrangement.h"

#include "drawing/drawingdata.h"
#include "drawing/objectextents.h"
#include "drawing/objectgeometry.h"
#include "foundation/geometry.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace lw {

namespace {

// A piece can carry a group number that the drawing does not list, so the number alone proves
// nothing. OfOneGroup and Move both ask here and treat such a piece as ungrouped.
bool HasGroup(const DrawingData& drawing, int32_t number)
{
    const GroupListType& groups = drawing.Groups();
    return std::any_of(groups.begin(), groups.end(), [number](const auto& g) { return g->number == number; });
}

// Two pieces of one group of the drawing: moving either moves both, so they cannot be parted.
bool OfOneGroup(const DrawingData& drawing, const ObjectClass& a, const ObjectClass& b)
{
    // Group 0 means no group, so two ungrouped pieces stay partable although their numbers are
    // equal.
    return a.Group() != 0 && a.Group() == b.Group() && HasGroup(drawing, a.Group());
}

// The records of one pass: one per marker piece delivered, however often it is delivered.
std::vector<ObjectSortType> PassRecords(const std::vector<ObjectClass*>& objects)
{
    std::vector<ObjectSortType> records;
    std::unordered_set<const ObjectClass*> seen;
    for (ObjectClass* object : objects) {
        if (object == nullptr || object->Kind() != ObjectKind::MarkerPiece) continue;
        // A second record of the same piece would overlap the first, and the piece would be pushed
        // away from itself.
        if (!seen.insert(object).second) continue;
        ObjectSortType record;
        record.piece = object;
        // The box must be taken before the insertion, because InsertSorted orders by left.
        record.UpdateExtents();
        InsertSorted(records, record);
    }
    return records;
}

// One pass over every pair in list order; answers whether a piece moved.
bool RunPass(DrawingData& drawing, std::vector<ObjectSortType>& records, int passCounter)
{
    bool moved = false;
    for (size_t i = 0; i < records.size(); ++i) {
        for (size_t k = i + 1; k < records.size(); ++k) {
            const ObjectSortType& p = records[i];
            // References into the list hold because a pass changes records but never adds or
            // removes them. A move refreshes only q's own record; the order of the list and the
            // records of q's fellow group members stay as built until the next pass.
            ObjectSortType& q = records[k];
            if (!BoxesOverlap(p, q) || OfOneGroup(drawing, *p.piece, *q.piece)) continue;
            const PieceMove m = SeparatingMove(p, q, passCounter);
            // Touching boxes count as overlapping, so a pair with p.right == q.left gives a move
            // of zero. Counting that as movement would keep the passes going for nothing.
            if (IsEqual(m.dx, 0.0) && IsEqual(m.dy, 0.0)) continue;
            q.Move(drawing, m.dx, m.dy);
            moved = true;
        }
    }
    return moved;
}

}  // namespace

void ObjectSortType::UpdateExtents()
{
    ExtentsRecord& box = piece->Extents();
    // The extents are computed into the piece's own record first, so the piece and this copy
    // agree.
    ObjectExtents(box, *piece);
    left = box.left;
    right = box.right;
    top = box.top;
    bottom = box.bottom;
}

void ObjectSortType::Move(DrawingData& drawing, double dx, double dy)
{
    const int32_t group = piece->Group();
    // The group is moved by walking the drawing's list. A piece outside that list would not be
    // reached by the walk, so it is shifted by itself.
    if (group == 0 || !HasGroup(drawing, group) || !drawing.HoldsObject(piece)) {
        CopyShiftedPoints(*piece, *piece, dx, dy);
    } else {
        for (ObjectClass* o = drawing.Head(); o != nullptr; o = o->Next())
            if (o->Group() == group) CopyShiftedPoints(*o, *o, dx, dy);
    }
    UpdateExtents();
}

void InsertSorted(std::vector<ObjectSortType>& list, const ObjectSortType& record)
{
    // upper_bound finds the first record with a greater left: a new 2 put into 1, 2, 2, 5 lands
    // just before the 5.
    const auto at = std::upper_bound(list.begin(), list.end(), record.left,
                                     [](double left, const ObjectSortType& r) { return left < r.left; });
    list.insert(at, record);
}

bool BoxesOverlap(const ObjectSortType& p, const ObjectSortType& q)
{
    return p.bottom <= q.top && q.bottom <= p.top && p.left <= q.right && q.left <= p.right;
}

PieceMove SeparatingMove(const ObjectSortType& p, const ObjectSortType& q, int passCounter)
{
    // Example: p spans x 0 to 4 and y 0 to 3, q spans x 3 to 6 and y -2 to 1. Then dx = 1, up = 5
    // and down = 1, so dy = -1, and q moves down by 1 because equal lengths favour the vertical
    // move. With passCounter at 5 or less dy becomes 5, which is longer than dx, and q moves right
    // by 1 instead.
    const double dx = p.right - q.left;
    const double up = p.top - q.bottom;
    const double down = q.top - p.bottom;
    double dy = up < down ? up : -down;
    if (passCounter <= 5) dy = up;
    if (std::fabs(dy) <= dx) return {0.0, dy};
    return {dx, 0.0};
}

int ArrangeMarkerPieces(DrawingData& drawing, const PassObjects& deliver)
{
    drawing.ComputeExtents();
    int counter = kFirstPassCounter;
    int passes = 0;
    for (;;) {
        ++passes;
        // Objects are fetched and boxes sorted afresh for each pass, since the moves of the pass
        // before may have changed the order of left.
        std::vector<ObjectSortType> records = PassRecords(deliver());
        const bool moved = RunPass(drawing, records, counter);
        // c is the counter of the pass just run. Counting from 20 down to 0 gives 21 passes, and
        // the last one returns even if it moved something, so overlaps can remain.
        const int c = counter--;
        if (c <= 0 || !moved) return passes;
    }
}

}  // namespace lw

// The arrangement of marker pieces: pieces whose bounding boxes overlap are shifted, with their
// groups, to the right, up or down until no two overlap or the passes run out.
#pragma once

#include <functional>
#include <vector>

namespace lw {

class DrawingData;
class ObjectClass;

// One marker piece of an arrangement pass with its bounding box in inches (y grows upward).
struct ObjectSortType {
    ObjectClass* piece = nullptr;  // not owned
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;

    // Computes the piece's extents and copies them into the record.
    void UpdateExtents();
    // Shifts the piece by (dx, dy), and with it every member of its group when the drawing holds
    // that group (a piece of no group, or of a group the drawing lacks, moves alone); then takes the
    // new box.
    void Move(DrawingData& drawing, double dx, double dy);
};

// The records of one pass in ascending order of left; a record with an equal left goes after those
// already there.
void InsertSorted(std::vector<ObjectSortType>& list, const ObjectSortType& record);

// Whether the boxes overlap; boxes that only touch count.
bool BoxesOverlap(const ObjectSortType& p, const ObjectSortType& q);

struct PieceMove {
    double dx = 0.0;
    double dy = 0.0;
};
// The move that puts q beside p: right by the overlap in x, or up or down by the shorter way (a tie
// goes down) when that is no longer; from the pass counter 5 down a vertical move always goes up.
PieceMove SeparatingMove(const ObjectSortType& p, const ObjectSortType& q, int passCounter);

// The objects of one pass, e.g. those a selection delivers in one walk to its end.
using PassObjects = std::function<std::vector<ObjectClass*>()>;

inline constexpr int kFirstPassCounter = 20;  // at most 21 passes

// Arranges the marker pieces among the objects each pass delivers, in the drawing: pass after pass
// each later piece (in order of left) that overlaps an earlier one is moved beside it, until a pass
// moves nothing or the passes run out. A piece delivered twice in a pass counts once, and two pieces
// of one group, which move together, are not parted. Answers the number of passes run.
int ArrangeMarkerPieces(DrawingData& drawing, const PassObjects& deliver);

}  // namespace lw

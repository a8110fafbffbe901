// Bounding boxes of drawing objects of every kind: outlines, dimensions, texts measured in the stroked font,
// symbol insertions.
#pragma once

#include "drawing/drawobject.h"

namespace lw {

// The bounding box of the object by its kind ('m' as 'P'); the record is left as it was when the
// object gives no box (no nodes, a dimension of mode 'A' with fewer than three, an insertion
// without its symbol or members, an unknown kind).
void ObjectExtents(ExtentsRecord& record, const ObjectClass& object);

// The box of the outline: curves by their 12 step points, line nodes and open ends by themselves.
void PolyExtents(ExtentsRecord& record, const ObjectClass& object);
// The box of the insertion's members as last computed, turned and scaled as PlaceSymbolMember
// places them, moved to the first node and widened to include it.
void InsertionExtents(ExtentsRecord& record, const ObjectClass& insertion);
// The box of the four corners turned by the angle about the origin; angle 0 leaves it unchanged.
void RotateExtents(ExtentsRecord& box, double angle);

}  // namespace lw

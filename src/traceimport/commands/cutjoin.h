// The CUT and JOIN commands: the crossings of the two selected outlines become points, the outlines
// that the command produced are rebuilt on those points, on the old vertices and on new corners, and
// each new corner is tied to the two segments it lies between.
#pragma once

#include "traceimport/tracerecords.h"

#include <cstdint>
#include <deque>

namespace lw {

class StyleTree;

// One crossing of "CutData" "Intersections": its position in project units and the vertices of the two
// crossing segments (start, corner of a curve, end), each with its Object, StartVertex and StartPoint.
struct C_Intersection {
    double X = 0;
    double Y = 0;
    C_Point SegmentOneStart;
    C_Point SegmentOneCorner;
    C_Point SegmentOneEnd;
    C_Point SegmentTwoStart;
    C_Point SegmentTwoCorner;
    C_Point SegmentTwoEnd;
    bool LineLine = false;  // both straight
    bool ArcLine = false;   // the first a curve, the second straight
    bool LineArc = false;   // the first straight, the second a curve
    bool ArcArc = false;    // both curves
};

// The crossings of an entry. Adding puts an item at the FRONT: the first item is the last crossing.
using C_InterList = std::deque<C_Intersection>;

// The handlers. A is the first object of the selection at "Position" 1, B that of "Position" 2; every
// point is made in the root style of the first selection's lowest piece. When A's piece comes before
// B's, the crossings and the vertices taken from B become coordinate points (a report line says so).
// Without A, without A's project object or without that root style, nothing is done. CUT also clears
// the arrange flag of the new outlines and reports when A was in a group.
void ImportCutCommand(CommandType& command);
void ImportJoinCommand(CommandType& command);

// One point per crossing, added at the front of CreatedPoints so that its entry n belongs to crossing n
// (the last crossing is made first and gets the wanted name "Intersect" when it is free). A formula
// point that intersects the segments, or with coordinates a hidden "Cord" point at the crossing; also
// a "Cord" point when a point that the formula needs was not found.
void MakeIntersectionPoints(CommandType& command, StyleTree& style, bool coordinates);
C_InterList ReadIntersections(CommandType& command);

// Rebuilds every object that the command created (StartPos -1) from its "Cut Objects" item, k counting
// DrawingObjects from the front, then gives the built objects their unique names in reverse order. A
// vertex that names no point (a crossing without its point, a vertex that the objects lack) is left out,
// with a line of the report.
void BuildCutObjects(CommandType& command, bool coordinates, bool clearArrange);
ObjectType* BuildCutObject(CommandType& command, C_Obj& object, int32_t index, bool coordinates);

// Outside coordinate mode: every corner point made by BuildCutObjects becomes a "Corner" point between
// the two segments of its "Corners" item, or, when they are one segment (either direction), gives way
// to that segment's corner point. A corner is left as it is when any of its five points was not found.
// CornerMarks is emptied in both modes.
void ResolveCutCorners(CommandType& command, bool coordinates);
void ReadCutCorners(CommandType& command);

}  // namespace lw

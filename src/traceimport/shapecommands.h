// The drafting commands that create objects in Cutwright's drawing (TEXT, LINE, DOT, DIM, RECT, CIRCLE,
// COMPASS): every object the command created is named and gets one line vertex per traced point, each
// on a point that the command's point maker makes or resolves.
#pragma once

#include "model/points.h"

#include <cstdint>
#include <functional>
#include <string>

namespace lw {

class CommandType;
class StyleTree;

// Makes or resolves the point of vertex j (from 1) of the created object at "End" item i; null when it
// has none (that vertex is left out).
using ShapePointMaker = std::function<pMacPointType(CommandType&, StyleTree&, int32_t i, int32_t j)>;

// For every drawing position whose object the command created: the object is named objectName made
// unique, and for each point of its own "End" item a line vertex on the maker's point, with the first
// piece's root style. Before the first MACRO entry (no such style) the objects are only named.
void AddShapeObjects(CommandType& command, const std::string& objectName, const ShapePointMaker& maker);

// TEXT, LINE and DOT: Label becomes label (objectName when empty); point j is input j named Label.
void ImportTextCommand(CommandType& command, const std::string& objectName, const std::string& label);
// DIM: "Rectangle" objects on the inputs 2, 1, then 3 for every later point, named "Dim".
void ImportDimCommand(CommandType& command);
// RECT: "Rectangle" objects on a "Rect" point (X of input 2, Y of input 1), input 2, a "Rect" point
// (X of input 1, Y of input 2), then input 1 for every later point.
void ImportRectCommand(CommandType& command);
// CIRCLE: "Circle" objects on eight hidden points around the centre (input 1), at the distance of the
// radius point (input 2) measured by a "DIST" measurement "Radius".
void ImportCircleCommand(CommandType& command);
// COMPASS: "Compass" objects on the radius point (input 2), then on points at the offsets between the
// traced points from the previous one; a traced point without "X" and "Y" gives no vertex and a line of
// the report.
void ImportCompassCommand(CommandType& command);

}  // namespace lw

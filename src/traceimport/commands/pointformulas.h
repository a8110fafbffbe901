// The builders that the edit commands share: points whose kind places them relative to existing
// points, the measurements that hold a command's numbers, and the vertices of rebuilt objects.
//
// Every builder takes the import's command first and reads nothing from it. Names are wanted names,
// made unique over the project. Entries are set in a fixed order: setting a key that exists replaces
// its value in place, a new key is appended, so the order below is the order of the entries in the
// item's lists and in the project file. "Inserting" a point into a style is InsertPointIntoStyle: at
// the end of the style, and an inherited clone at the end of every descendant.
#pragma once

#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"

#include <cstdint>
#include <string>

namespace lw {

class CommandType;
class StyleTree;

// The old numeric kind codes of the relative points (PointKindFromCode gives their kind names).
inline constexpr int32_t kRectCode = 5;
inline constexpr int32_t kRotateCode = 10;
inline constexpr int32_t kMirrorCode = 11;
inline constexpr int32_t kRotateDistCode = 13;
inline constexpr int32_t kMoveCode = 15;

// The six point entries of a relative point, each a point name.
struct RelativePointNames {
    std::string from;
    std::string fromEnd;
    std::string to;
    std::string toEnd;
    std::string fromCorner;
    std::string toCorner;
};

// ---- General point builders ----

// A hidden point of the kind measured from the point from by the offsets x and y: constants "X_Off",
// "X_Div" (1), "Y_Off", "Y_Div" (1); measurement entries "X_Meas", "Y_Meas" ("(None)"); the point
// entry "From". Inserted into the style when insert is set.
pMacPointType NewOffsetPoint(CommandType& command, StyleTree& style, bool insert,
                             const std::string& wantedName, const std::string& kind, const std::string& from,
                             double x, double y);
// A visible point of the kind of the code: point entries "To", "ToEnd", "From", "FromEnd",
// "FromCorner", "ToCorner" in this order, then the constants "X_Div" and "Y_Div". Inserted into the
// style when insert is set.
pMacPointType NewRelativePoint(CommandType& command, StyleTree& style, bool insert,
                               const std::string& wantedName, int32_t code, const RelativePointNames& names,
                               double xDivisor, double yDivisor);

// ---- Kind-specific point builders: each inserts its point into the style ----

// Hidden "Cord" point at the offsets x, y from the point from.
pMacPointType MakeCoordinatePoint(CommandType& command, StyleTree& style, const std::string& wantedName,
                                  const std::string& from, double x, double y);
// Hidden "Cent" point between a ("From") and b ("To").
pMacPointType MakeCenterPoint(CommandType& command, StyleTree& style, const std::string& wantedName,
                              const std::string& a, const std::string& b);
// Hidden "Cord" point whose offsets from the point from are the measurements mx / dx and my / dy.
pMacPointType MakeMeasuredCoordinatePoint(CommandType& command, StyleTree& style,
                                          const std::string& wantedName, const std::string& from,
                                          const std::string& mx, const std::string& my, double dx, double dy);
// Hidden "LineLineInter" point where the lines from-fromEnd and to-toEnd cross.
pMacPointType MakeLineLineIntersection(CommandType& command, StyleTree& style, const std::string& wantedName,
                                       const std::string& from, const std::string& fromEnd,
                                       const std::string& to, const std::string& toEnd);
// Hidden "Arc Line Inter" point: the curve from, fromCorner, fromEnd with the line to-toEnd.
pMacPointType MakeArcLineIntersection(CommandType& command, StyleTree& style, const std::string& wantedName,
                                      const std::string& from, const std::string& fromCorner,
                                      const std::string& fromEnd, const std::string& to,
                                      const std::string& toEnd);
// Hidden "Arc Arc Inter" point: the curves from, fromCorner, fromEnd and to, toCorner, toEnd.
pMacPointType MakeArcArcIntersection(CommandType& command, StyleTree& style, const std::string& wantedName,
                                     const std::string& from, const std::string& fromCorner,
                                     const std::string& fromEnd, const std::string& to,
                                     const std::string& toCorner, const std::string& toEnd);
// Hidden "Resize" point named after the point p: "From" the centre c, "To" p, X measurement m.
pMacPointType MakeResizePoint(CommandType& command, StyleTree& style, const std::string& p,
                              const std::string& c, const std::string& m);
// Hidden "Scale" point named after p: "From" c, "To" p, X measurement mx, Y measurement my.
pMacPointType MakeScalePoint(CommandType& command, StyleTree& style, const std::string& p,
                             const std::string& c, const std::string& mx, const std::string& my);
// Hidden "Rect" point taking its X from the point from and its Y from the point to.
pMacPointType MakeRectanglePoint(CommandType& command, StyleTree& style, const std::string& wantedName,
                                 const std::string& from, const std::string& to);
// Visible "Rotate" point named after p: p turned about the centre c by the measurement m.
pMacPointType MakeRotatePoint(CommandType& command, StyleTree& style, const std::string& p,
                              const std::string& c, const std::string& m);
// Visible "RotateDist" point named after p: p turned about c along the distance m from the start s.
pMacPointType MakeRotateDistancePoint(CommandType& command, StyleTree& style, const std::string& p,
                                      const std::string& c, const std::string& s, const std::string& m);

// ---- Measurement builders: each appends its measurement to the project's list ----

// A "MATH" measurement holding the value in its constant "Offset".
pMeasureType MakeValueMeasure(CommandType& command, const std::string& wantedName, double value);
// An "ANGLE" measurement with the point entries "To", "From", "FromEnd".
pMeasureType MakeAngleMeasure(CommandType& command, const std::string& wantedName, const std::string& from,
                              const std::string& to, const std::string& fromEnd);
// A "DIST" measurement with the point entries "To", "From".
pMeasureType MakeDistanceMeasure(CommandType& command, const std::string& wantedName, const std::string& from,
                                 const std::string& to);

// ---- Vertex builders: the vertex is appended to the object, which owns it ----
//
// The vertices get no handler: the import gives every vertex of the project its handler when it ends.

// A vertex of the kind on the point, with empty position formulas, position 0, 0 and no notch.
ConnectionType* AppendNewVertex(CommandType& command, ObjectType& object, const std::string& pointName,
                                int32_t kind);
// A copy of the source vertex on the point: its position formulas, kind, position, notch and notch
// direction. Owner and handler are not copied: the copy belongs to the object.
ConnectionType* AppendVertexCopy(CommandType& command, ObjectType& object, const ConnectionType& source,
                                 const std::string& pointName);

}  // namespace lw

// The preparation of every entry other than MACRO: Cutwright's drawing objects matched with the
// project's objects, the records of the command's selections, the drawn styles rebuilt from the "End"
// drawing; and the resolution of a picked input into a project point.
#pragma once

#include "model/points.h"
#include "traceimport/tracerecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lw {

class StyleTree;

// The selection kinds that pick vertices ("Point", "One Point") and those that pick whole objects
// ("Object", "One Object", "One Group", "One Marker Piece", "Object Without Group"); exact comparison.
bool IsPointSelectionKind(const std::string& kind);
bool IsObjectSelectionKind(const std::string& kind);

// Prepares the current entry:
// 1. CollectStyleObjects;
// 2. a record of every "Begin" object, with the project object at its position as SourceObject: only an
//    object of the drawn style of the record's own piece, and never one that an earlier record took;
// 3. the point and object selections at "Position" 1, 2 and 3 (another "Position" is ignored);
// 4. every "End" object: a copy of its SourceObject, or a new object for one the command created;
// 5. the drawn styles rebuilt: the objects that "Begin" records matched are taken out, then every "End"
//    object that has an object is placed in "EndPos" order (gaps skipped) in the drawn style of its
//    layer; the objects no record matched (those the macro hid among them) stay, after them.
// An object whose layer names no drawn style stays in the style its SourceObject came from; a created
// one is not placed. An entry without an "End" drawing changes no style and is passed over (SkipEntry):
// its command does not run. Whatever is left out gets a line of the report (after the first MACRO
// entry). The objects taken out of the styles stay alive until the entry ends.
void PrepareCommand(CommandType& command);
// Appends to StyleObjectLists, for every drawn style in order, its objects in list order but those the
// macro hid.
void CollectStyleObjects(CommandType& command);
// The object at the drawing position, counted from 0 over StyleObjectLists in order; null for a
// negative position or one past the listed objects.
ObjectType* ObjectAtPosition(const CommandType& command, int32_t position);
// The same, but null also when the position falls in the list of another layer's drawn style.
ObjectType* ObjectAtPosition(const CommandType& command, int32_t position, int32_t layer);
// The records of the "End" objects that hold an object, in "EndPos" order (gaps skipped; the record
// read first first among equal positions).
std::vector<C_Obj*> EndRecordsInOrder(const CommandType& command);
// A drawing object as the report names it: "Drawing object " and its position before the command, or
// "New drawing object " and its position after the command for one that the command created.
Message DrawingObjectName(const C_Obj& record);

// The first record of the list whose StartPos, respectively EndPos, is n; null when none.
C_Obj* FindByStartPos(const C_ObjList& list, int32_t n);
C_Obj* FindByEndPos(const C_ObjList& list, int32_t n);

// Appends the point to the style (registering its name with the project) and an inherited clone of it
// (UseParent set) to every descendant of the style.
void InsertPointIntoStyle(CommandType& command, StyleTree& style, const pMacPointType& point);

// The project point for input n (from 1) of the current entry, named after name where one is made.
// Without a "Snap" the answer is empty. A snap to an end point answers the existing point; a snap to a
// center or an intersection a new hidden point of that kind in a root style; a snap of any other kind,
// or one that cannot be used, a new hidden "Cord" point at the picked position ("Mouse" inputs; else at
// 0, 0) measured from "Start" in the root style of the layer. A snap may use an object only when its
// "Layer" is not greater than layer; one that may not adds a line to the report. Empty also when the
// layer names no root style (before the first MACRO entry).
pMacPointType ResolveInputPoint(CommandType& command, int32_t n, const std::string& name, int32_t layer);

// One pick of a command: its input number (from 1) and the name of the point made for it.
struct PickRequest {
    int32_t input;
    std::string name;
};

// The points of the picks, resolved in order with ResolveInputPoint before the command makes anything
// else: all of them, or none. When a pick has no "Snap" or resolves to no point, what the earlier picks
// made is taken back (their report lines too) and the report gets failure + ": pick N has no snap" (or
// "cannot be resolved"); the answer is then empty.
std::vector<pMacPointType> ResolvePicks(CommandType& command, const std::vector<PickRequest>& picks,
                                        int32_t layer, const Message& failure);

}  // namespace lw

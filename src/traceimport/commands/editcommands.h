// The handlers of the edit commands that turn Cutwright's moves, copies, mirrors, rotations, scalings
// and vertex alignments into points with formulas. Each runs between the preparation and the finishing
// pass of its entry and reads the entry's records; none reports anything itself (the picks' snaps are
// reported by ResolveInputPoint) but ALIGNX and ALIGNY.
//
// Common rules: selections are walked in list order (the item read last first) and vertices in vertex
// order; a selected object without its Object, its SourceObject or its piece's root style, and a picked
// vertex without its StartPoint or its vertex after the command, are skipped before anything is made
// for them. Every pick is resolved before any other point is made (ResolvePicks): when one has no snap
// or resolves to no point, the command makes no point and the report says which pick.
#pragma once

namespace lw {

class CommandType;

// MOVE: every vertex point of every selected object gets a "Move" point by the vector between the two
// picks; the object is rebuilt on the new points. Without both picks, or without a selected object that
// can be moved, nothing is made and the report says why.
void ImportMoveCommand(CommandType& command);
// COPY: the copy that Cutwright placed right before the selected object becomes a copy of it under a
// unique name, on "Move" points of its vertex points (on the same points when both picks are the same
// project point; also, with a line of the report, when a pick resolves to none). An object without such a
// created neighbour is left as it was.
void ImportCopyCommand(CommandType& command);
// MIRROR: as COPY with "Mirror" points about the line through the picks, made whatever the picks are
// (but for a pick that resolves to none: the copy then stays on the selected object's points).
void ImportMirrorCommand(CommandType& command);

// ROTATE: a rotation measurement (typed angle, typed distance or the angle between two picks) and a
// "Rotate" or "RotateDist" point per vertex point of every selected object.
void ImportRotateCommand(CommandType& command);
// ROTATEVERTEX: the same rotation for the picked vertices only.
void ImportRotateVertexCommand(CommandType& command);

// SCALE and RESIZE: a hidden centre point at the "ResizeData" centre, the factor measurements and a
// "Resize" ("Scale" for RESIZE) point per vertex point. Without "ResizeData" nothing is made, and the
// report says so.
void ImportScaleCommand(CommandType& command);
void ImportResizeCommand(CommandType& command);

// MOVEVERTEX: a "Move" point for every picked vertex, in its own piece's root style.
void ImportMoveVertexCommand(CommandType& command);
// ALIGNX and ALIGNY: every picked vertex of the second selection takes the X (the Y) of the reference
// vertex, the first item of the first selection, through a "Rect" point; when the reference belongs to
// a later piece, through a fixed coordinate point and a line of the report.
void ImportAlignXCommand(CommandType& command);
void ImportAlignYCommand(CommandType& command);

}  // namespace lw

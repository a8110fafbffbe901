// MOVEVERTEX, ALIGNX and ALIGNY: a new point for each picked vertex only, moved by the picks or aligned
// with a reference vertex; the other users of the old point keep it.
#include "traceimport/commands/editcommands.h"

#include "model/styles.h"
#include "traceimport/commands/pointformulas.h"
#include "traceimport/preparation.h"

#include <memory>
#include <string>
#include <vector>

namespace lw {

namespace {

// The vertex of a pick and the root style of its piece; null vertex when either is missing.
struct PickedVertex {
    // Set together with root or not at all, so callers test this field alone.
    ConnectionType* vertex = nullptr;
    StyleTree* root = nullptr;
};

PickedVertex VertexOf(const CommandType& command, const C_Point& pick)
{
    // The root style is asked for only when the pick has a vertex. A vertex without a root style
    // is dropped too, and the pick is then skipped.
    ConnectionType* vertex = pick.Connection();
    StyleTree* root = vertex ? pick.Object->RootStyle(command) : nullptr;
    return root ? PickedVertex{vertex, root} : PickedVertex{};
}

// ALIGNX (alignX set) or ALIGNY.
void ImportAlign(CommandType& command, bool alignX)
{
    // This test must precede front(), which is undefined on an empty list. Only the first pick of
    // selection 0 acts as the reference; the vertices to align come from selection 1.
    if (command.PointSelections[0].empty()) return;
    const C_Point& reference = command.PointSelections[0].front();
    if (!reference.StartPoint || !reference.Object) return;
    const std::string& f = reference.StartPoint->Name;
    const int32_t referenceLayer = reference.Object->Layer;
    for (const std::unique_ptr<C_Point>& pick : command.PointSelections[1]) {
        const PickedVertex picked = VertexOf(command, *pick);
        if (!picked.vertex) continue;
        // The old point's name becomes both the wanted name of the new point and one of its
        // entries.
        const std::string p = pick->StartPoint->Name;
        const int32_t layer = pick->Object->Layer;
        pMacPointType made;
        // With the reference on layer 2, picks on layers 2 and 3 get a "Rect" point, and a pick on
        // layer 1 falls back to fixed coordinates.
        if (layer >= referenceLayer) {
            // A "Rect" point takes X from "From" and Y from "To". With the reference at (5, 1) and
            // the pick at (2, 7), ALIGNX gives (5, 7) and ALIGNY, with the two names swapped,
            // gives (2, 1).
            const RelativePointNames names{.from = alignX ? f : p,
                                           .fromEnd = "",
                                           .to = alignX ? p : f,
                                           .toEnd = "Start",
                                           .fromCorner = "Start",
                                           .toCorner = "Start"};
            made = NewRelativePoint(command, *picked.root, true, p, kRectCode, names, 0, 0);
        } else {
            // The same result as plain numbers measured from "Start". The point holds no entry for
            // the reference, so it does not follow later changes to it.
            const double x = alignX ? reference.X : pick->X;
            const double y = alignX ? pick->Y : reference.Y;
            made = NewOffsetPoint(command, *picked.root, true, p, "Cord", "Start", x, y);
            command.AddReport(
                "Coordinate Point " + Quote(made->Name) +
                " was created after the Align command in Cutwright because Loomwise was not able "
                "to create a Rectangle point.\nThis is because of the order of the points created "
                "in the styles.\nVerify that this will work for you.");
        }
        // Only this vertex is redirected; the old point itself is left unchanged.
        picked.vertex->PointName = made->Name;
    }
}

}  // namespace

void ImportMoveVertexCommand(CommandType& command)
{
    const int32_t layer = command.PointSelections[0].MinLayer;
    const std::vector<pMacPointType> picks = ResolvePicks(
        command, {{1, "MoveVertexStart"}, {2, "MoveVertexEnd"}}, layer, "MOVEVERTEX not imported");
    // An empty result means a pick found no point, and the command ends before making anything.
    // Otherwise the picks stand in request order, start first and end second.
    if (picks.empty()) return;
    const pMacPointType& a = picks[0];
    const pMacPointType& b = picks[1];
    // Each pick gets its own new point, even when two picked vertices share the same old one.
    for (const std::unique_ptr<C_Point>& pick : command.PointSelections[0]) {
        const PickedVertex picked = VertexOf(command, *pick);
        if (!picked.vertex) continue;
        const std::string p = pick->StartPoint->Name;
        // The start and end picks define the move through "From" and "FromEnd", and "To" names the
        // point being moved.
        const RelativePointNames names{.from = a->Name,
                                       .fromEnd = b->Name,
                                       .to = p,
                                       .toEnd = "Start",
                                       .fromCorner = "Start",
                                       .toCorner = "Start"};
        // The point goes to the vertex's own piece, which can use the point it moves.
        picked.vertex->PointName =
            NewRelativePoint(command, *picked.root, true, p, kMoveCode, names, 0, 0)->Name;
    }
}

void ImportAlignXCommand(CommandType& command)
{
    // True takes X from the reference and keeps each vertex's own Y.
    ImportAlign(command, true);
}

void ImportAlignYCommand(CommandType& command)
{
    // False takes Y from the reference and keeps each vertex's own X.
    ImportAlign(command, false);
}

}  // namespace lw

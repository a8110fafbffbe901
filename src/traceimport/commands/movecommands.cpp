// MOVE, COPY and MIRROR of whole objects: a point per vertex point, moved by the vector between the two
// picks or mirrored about the line through them; COPY and MIRROR give the new points to the copy that
// Cutwright created.
#include "traceimport/commands/editcommands.h"

#include "model/project.h"
#include "model/styles.h"
#include "traceimport/commands/pointformulas.h"
#include "traceimport/commands/rebuiltvertices.h"
#include "traceimport/preparation.h"

#include <algorithm>
#include <vector>

namespace lw {

namespace {

// The two picks of a command, resolved in the layer of the object selection.
struct Picks {
    pMacPointType a;
    pMacPointType b;
    bool resolved() const { return a && b; }
};

// Both picks or neither; failure begins the report's line when one cannot be resolved.
Picks ResolveBothPicks(CommandType& command, const std::string& first, const std::string& second,
                       const Message& failure)
{
    const int32_t layer = command.ObjectSelections[0].MinLayer;
    const std::vector<pMacPointType> points =
        ResolvePicks(command, {{1, first}, {2, second}}, layer, failure);
    if (points.empty()) return {};
    return {points[0], points[1]};
}

// The selected object's root style when the item has everything a command needs; null otherwise.
StyleTree* UsableRoot(const CommandType& command, const C_Obj& item)
{
    if (!item.Object || !item.SourceObject) return nullptr;
    return item.RootStyle(command);
}

// The point p moved by the picks (code kMoveCode) or mirrored about them (kMirrorCode), in the style.
std::string RelativeTo(CommandType& command, StyleTree& root, const Picks& picks, const std::string& p,
                       int32_t code)
{
    const RelativePointNames names{.from = picks.a->Name,
                                   .fromEnd = picks.b->Name,
                                   .to = p,
                                   .toEnd = "Start",
                                   .fromCorner = "Start",
                                   .toCorner = "Start"};
    return NewRelativePoint(command, root, true, p, code, names, 0, 0)->Name;
}

// The copy that Cutwright placed right before the selected object: a created object's record at its
// EndPos - 1 with an object; null when there is none.
ObjectType* CreatedNeighbour(const CommandType& command, const C_Obj& item)
{
    if (item.EndPos < 1) return nullptr;
    const C_Obj* copy = FindByEndPos(command.DrawingObjects, item.EndPos - 1);
    if (!copy || copy->StartPos != -1 || !copy->Object || copy->Object == item.Object) return nullptr;
    return copy->Object;
}

// COPY (code kMoveCode, not when both picks are one point) and MIRROR (kMirrorCode, always).
void ImportDuplicate(CommandType& command, const std::string& first, const std::string& second, int32_t code)
{
    const Picks picks =
        ResolveBothPicks(command, first, second, Quote(command.Trace.CommandName()) + " made in place");
    const bool samePoint = picks.a.get() == picks.b.get();
    const bool makePoints = picks.resolved() && (code == kMirrorCode || !samePoint);
    for (C_Obj* item : command.ObjectSelections[0]) {
        StyleTree* root = UsableRoot(command, *item);
        ObjectType* copy = root ? CreatedNeighbour(command, *item) : nullptr;
        if (!copy) continue;
        ObjectType& selected = *item->Object;
        copy->Assign(selected);
        copy->Name = GetProject()->UniqueObjectName(selected.Name);
        ClearRebuiltVertices(selected);
        ClearRebuiltVertices(*copy);
        for (const ConnectionType* vertex : item->SourceObject->Connections) {
            const std::string& p = vertex->PointName;
            const std::string r = makePoints ? RelativeTo(command, *root, picks, p, code) : p;
            AppendVertexCopy(command, *copy, *vertex, r);
            AppendVertexCopy(command, selected, *vertex, p);
        }
    }
}

}  // namespace

void ImportMoveCommand(CommandType& command)
{
    const C_ObjList& selection = command.ObjectSelections[0];
    if (std::none_of(selection.begin(), selection.end(),
                     [&](const C_Obj* item) { return UsableRoot(command, *item); })) {
        command.AddReport("MOVE not imported: no selected object can be moved");
        return;
    }
    const Picks picks = ResolveBothPicks(command, "MoveStart", "MoveEnd", "MOVE not imported");
    if (!picks.resolved()) return;
    for (C_Obj* item : command.ObjectSelections[0]) {
        StyleTree* root = UsableRoot(command, *item);
        if (!root) continue;
        ClearRebuiltVertices(*item->Object);
        for (const ConnectionType* vertex : item->SourceObject->Connections) {
            const std::string r = RelativeTo(command, *root, picks, vertex->PointName, kMoveCode);
            AppendVertexCopy(command, *item->Object, *vertex, r);
        }
    }
}

void ImportCopyCommand(CommandType& command)
{
    ImportDuplicate(command, "CopyStart", "CopyEnd", kMoveCode);
}

void ImportMirrorCommand(CommandType& command)
{
    ImportDuplicate(command, "MirrorStart", "MirrorEnd", kMirrorCode);
}

}  // namespace lw

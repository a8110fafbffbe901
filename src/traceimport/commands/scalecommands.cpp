// SCALE and RESIZE: a hidden centre point at the "ResizeData" centre, the factor measurements and a
// scaled point per vertex point of every selected object.
#include "traceimport/commands/editcommands.h"

#include "model/styles.h"
#include "traceimport/commands/pointformulas.h"
#include "traceimport/commands/rebuiltvertices.h"
#include "traceimport/tracerecords.h"

#include <optional>
#include <string>

namespace lw {

namespace {

// The centre point in the root style of the selection's lowest piece; null without that root style, and
// without "ResizeData" (with a line of the report).
pMacPointType MakeScaleCentre(CommandType& command, const std::string& wantedName)
{
    const ReadCommandYaml& trace = command.Trace;
    StyleTree* root = command.ObjectSelections[0].RootStyle(command);
    if (!trace.ResizeDataInput()) {
        command.AddReport(Quote(trace.CommandName()) + " not imported: the entry has no resize data");
        return nullptr;
    }
    if (!root) return nullptr;
    return MakeCoordinatePoint(command, *root, wantedName, "Start", trace.ReadCenterX().value_or(0),
                               trace.ReadCenterY().value_or(0));
}

// Rebuilds every selected object on the points that scaled answers for its vertex points.
template <typename Scaled>
void RebuildSelection(CommandType& command, Scaled scaled)
{
    for (C_Obj* item : command.ObjectSelections[0]) {
        StyleTree* root = item->Object && item->SourceObject ? item->RootStyle(command) : nullptr;
        if (!root) continue;
        ClearRebuiltVertices(*item->Object);
        for (const ConnectionType* vertex : item->SourceObject->Connections)
            AppendVertexCopy(command, *item->Object, *vertex, scaled(*root, vertex->PointName));
    }
}

}  // namespace

void ImportScaleCommand(CommandType& command)
{
    const pMacPointType centre = MakeScaleCentre(command, "Scale Center");
    if (!centre) return;
    const pMeasureType factor = MakeValueMeasure(command, "Scale", command.Trace.ReadScaleX().value_or(0));
    RebuildSelection(command, [&](StyleTree& root, const std::string& p) {
        return MakeResizePoint(command, root, p, centre->Name, factor->Name)->Name;
    });
}

void ImportResizeCommand(CommandType& command)
{
    const pMacPointType centre = MakeScaleCentre(command, "Resize Center");
    if (!centre) return;
    const pMeasureType across = MakeValueMeasure(command, "ResizeX", command.Trace.ReadScaleX().value_or(0));
    const pMeasureType down = MakeValueMeasure(command, "ResizeY", command.Trace.ReadScaleY().value_or(0));
    RebuildSelection(command, [&](StyleTree& root, const std::string& p) {
        return MakeScalePoint(command, root, p, centre->Name, across->Name, down->Name)->Name;
    });
}

}  // namespace lw

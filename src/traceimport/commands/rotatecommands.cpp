// ROTATE and ROTATEVERTEX: the centre and the angle picks or the typed value, the rotation measurement,
// and a rotated point per vertex point of the selected objects or per picked vertex.
#include "traceimport/commands/editcommands.h"

#include "model/styles.h"
#include "traceimport/commands/pointformulas.h"
#include "traceimport/commands/rebuiltvertices.h"
#include "traceimport/preparation.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lw {

namespace {

// The centre, the start pick (when one is needed) and the measurement of a rotation.
struct Rotation {
    pMacPointType centre;
    pMacPointType start;
    pMeasureType measure;
    bool byDistance = false;  // "RotateDist" points from the start pick
};

// Resolves the picks and makes the measurement. Null when a pick that the points or the measurement
// need resolves to no point; nothing is made then, and the report says which pick. With both values typed,
// the angle is used.
std::optional<Rotation> MakeRotation(CommandType& command)
{
    const int32_t layer = command.ObjectSelections[0].MinLayer;
    const ReadCommandYaml& trace = command.Trace;
    const bool angleTyped = trace.IsSingleInput(2);
    const bool distanceTyped = !angleTyped && trace.IsSingleInput(3);
    std::vector<PickRequest> requests = {{1, "RotateAbout"}};
    if (!angleTyped) requests.push_back({2, "RotateStart"});
    if (!angleTyped && !trace.IsSingleInput(3)) requests.push_back({3, "RotateEnd"});
    const std::vector<pMacPointType> picks =
        ResolvePicks(command, requests, layer, Quote(trace.CommandName()) + " not imported");
    if (picks.empty()) return std::nullopt;
    Rotation rotation;
    rotation.centre = picks[0];
    if (picks.size() > 1) rotation.start = picks[1];
    const pMacPointType end = picks.size() > 2 ? picks[2] : nullptr;
    rotation.byDistance = distanceTyped;
    if (angleTyped)
        rotation.measure = MakeValueMeasure(command, "Rotate Angle", trace.InputValue(2, false));
    else if (distanceTyped)
        rotation.measure = MakeValueMeasure(command, "Rotate Distance", trace.InputValue(3, false));
    else
        rotation.measure = MakeAngleMeasure(command, "Rotate Points Angle", rotation.start->Name,
                                            rotation.centre->Name, end->Name);
    return rotation;
}

// The rotated point of the point p in the style; its name.
std::string Rotated(CommandType& command, StyleTree& style, const Rotation& rotation, const std::string& p)
{
    if (rotation.byDistance)
        return MakeRotateDistancePoint(command, style, p, rotation.centre->Name, rotation.start->Name,
                                       rotation.measure->Name)
            ->Name;
    return MakeRotatePoint(command, style, p, rotation.centre->Name, rotation.measure->Name)->Name;
}

}  // namespace

void ImportRotateCommand(CommandType& command)
{
    const std::optional<Rotation> rotation = MakeRotation(command);
    if (!rotation) return;
    for (C_Obj* item : command.ObjectSelections[0]) {
        StyleTree* root = item->Object && item->SourceObject ? item->RootStyle(command) : nullptr;
        if (!root) continue;
        ClearRebuiltVertices(*item->Object);
        for (const ConnectionType* vertex : item->SourceObject->Connections)
            AppendVertexCopy(command, *item->Object, *vertex,
                             Rotated(command, *root, *rotation, vertex->PointName));
    }
}

void ImportRotateVertexCommand(CommandType& command)
{
    const std::optional<Rotation> rotation = MakeRotation(command);
    if (!rotation) return;
    for (const std::unique_ptr<C_Point>& pick : command.PointSelections[0]) {
        ConnectionType* vertex = pick->Connection();
        StyleTree* root = vertex && pick->Object ? pick->Object->RootStyle(command) : nullptr;
        if (!root) continue;
        vertex->PointName = Rotated(command, *root, *rotation, pick->StartPoint->Name);
    }
}

}  // namespace lw

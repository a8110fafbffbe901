// The resolution of a picked input into a project point: the snap to an end point, a center or an
// intersection where its objects may be used, else a coordinate point at the pick.
#include "traceimport/preparation.h"

#include "foundation/numbers.h"
#include "model/project.h"
#include "traceimport/commands/pointformulas.h"

#include <optional>

namespace lw {

namespace {

// A reference of a snap to vertex "StartPos" of the object at drawing position "StartObjPos".
struct SnapVertex {
    C_Obj* object = nullptr;           // the object's record; null when no "Begin" object matches
    std::optional<std::string> point;  // the vertex's point name; none without the object or vertex
};

// The point name of the vertex of the record's object as it was before the command; none without a
// record, its object or such a vertex.
std::optional<std::string> PointOfVertex(const C_Obj* record, int32_t vertex)
{
    const ObjectType* source = record ? record->SourceObject : nullptr;
    const ConnectionType* connection = source ? source->ConnectionAt(vertex) : nullptr;
    if (!connection) return std::nullopt;
    return connection->PointName;
}

// The reference under the key: vertex "StartPos" of the object at drawing position "StartObjPos".
SnapVertex ReadVertex(const CommandType& command, const YamlNode& snap, const char* key)
{
    const YamlNode& reference = TraceChild(snap, key);
    const int32_t objectPosition = ReadWhole(TraceChild(reference, "StartObjPos"));
    const int32_t vertex = ReadWhole(TraceChild(reference, "StartPos"));
    SnapVertex found;
    found.object = FindByStartPos(command.DrawingObjects, objectPosition);
    found.point = PointOfVertex(found.object, vertex);
    return found;
}

// Vertex "StartPos" of the reference under the key, on the object of another reference.
std::optional<std::string> ReadVertexOn(const YamlNode& snap, const char* key, const SnapVertex& on)
{
    return PointOfVertex(on.object, ReadWhole(TraceChild(TraceChild(snap, key), "StartPos")));
}

// What a snap resolves to: a point, or the coordinate point (with a report line already added).
struct Resolution {
    bool resolved = false;
    pMacPointType point;
};

Resolution Resolved(pMacPointType point)
{
    return {true, std::move(point)};
}

// "EndPoint": the existing point at the vertex.
Resolution EndPointSnap(CommandType& command, const YamlNode& snap, int32_t layer)
{
    const SnapVertex end = ReadVertex(command, snap, "End");
    if (!end.point) return {};
    if (end.object->Layer <= layer) return Resolved(GetProject()->FindPoint(*end.point));
    command.AddReport("Point " + Quote(*end.point) + " does not use snap to endpoint");
    return {};
}

// "Center": a center point between two vertices of one object, in the object's root style.
Resolution CenterSnap(CommandType& command, const YamlNode& snap, const std::string& name, int32_t layer)
{
    const SnapVertex start = ReadVertex(command, snap, "Start");
    const std::optional<std::string> end = ReadVertexOn(snap, "End", start);
    if (!start.point || !end) return {};
    if (start.object->Layer > layer) {
        command.AddReport("Point " + Quote(name) + " does not use snap to center");
        return {};
    }
    StyleTree* style = start.object->RootStyle(command);
    if (!style) return {};
    return Resolved(MakeCenterPoint(command, *style, name, *start.point, *end));
}

// One segment of an intersection: start and end vertex, the corner of a curve, and whether it is a line.
struct SnapSegment {
    SnapVertex start;
    std::optional<std::string> end;
    bool line = false;
};

SnapSegment ReadSegment(const CommandType& command, const YamlNode& snap, const char* start, const char* end,
                        const char* style)
{
    SnapSegment segment;
    segment.start = ReadVertex(command, snap, start);
    segment.end = ReadVertexOn(snap, end, segment.start);
    segment.line = TraceChild(snap, style).AsString() == "Line";
    return segment;
}

// The intersection point of the two segments by their kinds; the curve always comes first.
pMacPointType IntersectionPoint(CommandType& command, StyleTree& style, const std::string& name,
                                const SnapSegment& one, const std::string& k1, const SnapSegment& two,
                                const std::string& k2)
{
    const std::string& a1 = *one.start.point;
    const std::string& a2 = *two.start.point;
    if (one.line && two.line)
        return MakeLineLineIntersection(command, style, name, a1, *one.end, a2, *two.end);
    if (one.line) return MakeArcLineIntersection(command, style, name, a2, k2, *two.end, a1, *one.end);
    if (two.line) return MakeArcLineIntersection(command, style, name, a1, k1, *one.end, a2, *two.end);
    return MakeArcArcIntersection(command, style, name, a1, k1, *one.end, a2, k2, *two.end);
}

// "Intersect": an intersection point of two segments, in the root style of the later piece.
Resolution IntersectSnap(CommandType& command, const YamlNode& snap, const std::string& name, int32_t layer)
{
    const SnapSegment one = ReadSegment(command, snap, "Start1", "End1", "LineStyle1");
    const SnapSegment two = ReadSegment(command, snap, "Start2", "End2", "LineStyle2");
    if (!one.start.point || !one.end || !two.start.point || !two.end) return {};
    const C_Obj& c1 = *one.start.object;
    const C_Obj& c2 = *two.start.object;
    if (c1.Layer > layer || c2.Layer > layer) {
        command.AddReport("Point " + Quote(name) + " does not use snap to center");
        return {};
    }
    StyleTree* style = c2.Layer < c1.Layer ? c1.RootStyle(command) : c2.RootStyle(command);
    const std::optional<std::string> k1 =
        one.line ? std::optional<std::string>("") : ReadVertexOn(snap, "Corner1", one.start);
    const std::optional<std::string> k2 =
        two.line ? std::optional<std::string>("") : ReadVertexOn(snap, "Corner2", two.start);
    if (!style || !k1 || !k2) return {};
    return Resolved(IntersectionPoint(command, *style, name, one, *k1, two, *k2));
}

// The coordinate point at the pick of a "Mouse" input (else at 0, 0), in the root style of the layer.
pMacPointType CoordinatePoint(CommandType& command, const YamlNode& input, const std::string& name,
                              int32_t layer)
{
    StyleTree* root = StyleOfLayer(command.RootStyles, layer);
    if (!root) return nullptr;
    double x = 0;
    double y = 0;
    if (TraceChild(input, "Type").AsString() == "Mouse") {
        x = command.Trace.ReadLength(TraceChild(input, "X"));
        y = command.Trace.ReadLength(TraceChild(input, "Y"));
    }
    return NewOffsetPoint(command, *root, true, name, kCordKind, "Start", x, y);
}

}  // namespace

pMacPointType ResolveInputPoint(CommandType& command, int32_t n, const std::string& name, int32_t layer)
{
    if (n < 1 || !command.Trace.InputHasSnap(static_cast<std::size_t>(n - 1))) return nullptr;
    const auto index = static_cast<std::size_t>(n - 1);
    const YamlNode& input = TraceItem(TraceChild(command.Trace.CurrentEntry(), "Inputs"), index);
    const YamlNode& snap = TraceChild(input, "Snap");
    const std::string kind = TraceChild(snap, "Type").AsString();
    Resolution resolution;
    if (kind == "EndPoint")
        resolution = EndPointSnap(command, snap, layer);
    else if (kind == "Center")
        resolution = CenterSnap(command, snap, name, layer);
    else if (kind == "Intersect")
        resolution = IntersectSnap(command, snap, name, layer);
    if (resolution.resolved) return resolution.point;
    return CoordinatePoint(command, input, name, layer);
}

std::vector<pMacPointType> ResolvePicks(CommandType& command, const std::vector<PickRequest>& picks,
                                        int32_t layer, const Message& failure)
{
    const EntryMark mark = command.Mark();
    std::vector<pMacPointType> points;
    for (const PickRequest& pick : picks) {
        const bool snapped =
            pick.input >= 1 && command.Trace.InputHasSnap(static_cast<std::size_t>(pick.input - 1));
        pMacPointType point = snapped ? ResolveInputPoint(command, pick.input, pick.name, layer) : nullptr;
        if (!point) {
            command.RollBackTo(mark);
            command.AddReport(failure + ": pick " + Number(pick.input) +
                              (snapped ? Message(" cannot be resolved") : Message(" has no snap")));
            return {};
        }
        points.push_back(std::move(point));
    }
    return points;
}

}  // namespace lw

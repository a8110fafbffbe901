// The shape commands: the created objects named and given their vertices, and the point makers of
// TEXT, LINE, DOT, DIM, RECT, CIRCLE and COMPASS.
#include "traceimport/shapecommands.h"

#include "foundation/numbers.h"
#include "model/project.h"
#include "model/styles.h"
#include "traceimport/commands/pointformulas.h"
#include "traceimport/preparation.h"
#include "traceimport/tracerecords.h"

#include <optional>
#include <utility>

namespace lw {

namespace {

// Every input is resolved in the first piece, where the makers put their own points and every piece can
// use them; snaps to later pieces are refused and reported.
constexpr int32_t kShapeLayer = 0;

const YamlNode& EndPoints(const CommandType& command, int32_t i)
{
    const std::size_t item = static_cast<std::size_t>(i);
    return TraceChild(command.Trace.DrawingObject(TraceDrawing::End, item), "Points");
}

pMacPointType Resolve(CommandType& command, int32_t input, const std::string& name)
{
    return ResolveInputPoint(command, input, name, kShapeLayer);
}

pMacPointType TextPointOf(CommandType& command, StyleTree&, int32_t, int32_t j)
{
    return Resolve(command, j, command.Label);
}

pMacPointType DimPointOf(CommandType& command, StyleTree&, int32_t, int32_t j)
{
    return Resolve(command, j == 1 ? 2 : j == 2 ? 1 : 3, "Dim");
}

pMacPointType RectPointOf(CommandType& command, StyleTree& style, int32_t, int32_t j)
{
    CommandType::ShapeKeep& keep = command.Shapes;
    if (j == 1) {
        keep.first = Resolve(command, 1, "Rect");
        keep.second = Resolve(command, 2, "Rect");
    }
    const bool both = keep.first && keep.second;
    if (j == 1)
        return both ? MakeRectanglePoint(command, style, "Rect", keep.second->Name, keep.first->Name)
                    : nullptr;
    if (j == 2) return keep.second;
    if (j == 3)
        return both ? MakeRectanglePoint(command, style, "Rect", keep.first->Name, keep.second->Name)
                    : nullptr;
    return keep.first;
}

// The measurements and divisors of the circle's points 1 to 8 (8 for every later point); true for the
// radius, false for none.
struct CircleStep {
    bool x;
    double dx;
    bool y;
    double dy;
};
constexpr CircleStep kCircleSteps[] = {
    {true, 1, false, 1},  {true, 1, true, 1},   {false, 1, true, 1},  {true, -1, true, 1},
    {true, -1, false, 1}, {true, -1, true, -1}, {false, 1, true, -1}, {true, 1, true, -1},
};

pMacPointType CirclePointOf(CommandType& command, StyleTree& style, int32_t, int32_t j)
{
    CommandType::ShapeKeep& keep = command.Shapes;
    if (j == 1) {
        keep.centre = Resolve(command, 1, "Center");
        keep.radiusPoint = Resolve(command, 2, "Radius");
        keep.radius = keep.centre && keep.radiusPoint
                          ? MakeDistanceMeasure(command, "Radius", keep.centre->Name, keep.radiusPoint->Name)
                          : nullptr;
    }
    if (!keep.centre || !keep.radius) return nullptr;
    const CircleStep& step = kCircleSteps[j < 8 ? j - 1 : 7];
    const std::string none = "(None)";
    return MakeMeasuredCoordinatePoint(command, style, "Circle", keep.centre->Name,
                                       step.x ? keep.radius->Name : none, step.y ? keep.radius->Name : none,
                                       step.dx, step.dy);
}

// The position of traced point j (from 1) of "End" item i, in project units; none when the point lacks
// "X" or "Y".
std::optional<std::pair<double, double>> TracedPosition(const CommandType& command, int32_t i, int32_t j)
{
    const YamlNode& point = TraceItem(EndPoints(command, i), static_cast<std::size_t>(j - 1));
    const YamlNode* x = FindTraceKey(point, "X");
    const YamlNode* y = FindTraceKey(point, "Y");
    if (!x || !y) return std::nullopt;
    return std::pair(command.Trace.ReadLength(*x), command.Trace.ReadLength(*y));
}

// Point 1 is the point of input 2, standing for traced point 1; every later point is a "Cord" point
// offset from the point made last by the step between their traced positions. A traced point without
// a position makes no point (the next one steps from the point made last), with a line of the report.
pMacPointType CompassPointOf(CommandType& command, StyleTree& style, int32_t i, int32_t j)
{
    CommandType::ShapeKeep& keep = command.Shapes;
    const std::optional<std::pair<double, double>> at = TracedPosition(command, i, j);
    if (j == 1) {
        Resolve(command, 1, "Center");
        keep.previous = Resolve(command, 2, "Radius");
        keep.previousAt = at;
        return keep.previous;
    }
    if (!keep.previous) return nullptr;
    if (!at || !keep.previousAt) {
        const std::size_t item = static_cast<std::size_t>(i);
        command.AddReport(
            "New drawing object " + Number(command.Trace.ObjectEndPos(TraceDrawing::End, item)) +
            ": vertex " + Number(j - 1) + " not imported, " +
            (at ? Message("the point before it has no position") : Message("it has no position")));
        return nullptr;
    }
    keep.previous = NewOffsetPoint(command, style, true, "Circle", "Cord", keep.previous->Name,
                                   at->first - keep.previousAt->first, at->second - keep.previousAt->second);
    keep.previousAt = at;
    return keep.previous;
}

}  // namespace

void AddShapeObjects(CommandType& command, const std::string& objectName, const ShapePointMaker& maker)
{
    const std::size_t count = command.Trace.ObjectCount(TraceDrawing::End);
    StyleTree* root = StyleOfLayer(command.RootStyles, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const C_Obj* record = FindByEndPos(command.DrawingObjects, static_cast<int32_t>(i));
        if (!record || record->StartPos != -1 || !record->Object) continue;
        ObjectType& object = *record->Object;
        object.Name = GetProject()->UniqueObjectName(objectName);
        if (!root || record->EndItem < 0) continue;
        const std::size_t points = EndPoints(command, record->EndItem).Count();
        for (std::size_t j = 1; j <= points; ++j) {
            const pMacPointType point = maker(command, *root, record->EndItem, static_cast<int32_t>(j));
            if (point) AppendNewVertex(command, object, point->Name, kLineVertex);
        }
    }
}

void ImportTextCommand(CommandType& command, const std::string& objectName, const std::string& label)
{
    command.Label = label.empty() ? objectName : label;
    AddShapeObjects(command, objectName, TextPointOf);
}

void ImportDimCommand(CommandType& command)
{
    AddShapeObjects(command, "Rectangle", DimPointOf);
}

void ImportRectCommand(CommandType& command)
{
    AddShapeObjects(command, "Rectangle", RectPointOf);
}

void ImportCircleCommand(CommandType& command)
{
    AddShapeObjects(command, "Circle", CirclePointOf);
}

void ImportCompassCommand(CommandType& command)
{
    AddShapeObjects(command, "Compass", CompassPointOf);
}

}  // namespace lw

// The finishing pass: created objects that no command took are dropped, vertex kinds and notches come
// from the "End" drawing, then the entry's records end.
#include "traceimport/finishing.h"

#include "foundation/numbers.h"
#include "model/styles.h"
#include "traceimport/preparation.h"

#include <algorithm>

namespace lw {

namespace {

// The notch kinds that a vertex can hold: 0 for none, then the model's kinds 1 to 5.
constexpr int32_t kLastNotchKind = 5;

// The vertices of the object take the notches and kinds of the "Points" of "End" item k, pair by pair;
// a notch kind that the model does not know reads as none, with a line of the report. Closed and the
// kinds are written directly: the object's own SetClosed would rewrite every kind from the vertex
// handlers and undo the kinds set here.
void ApplyDrawnVertices(CommandType& command, const C_Obj& record, std::size_t k)
{
    const ReadCommandYaml& trace = command.Trace;
    ObjectType& object = *record.Object;
    object.Closed = true;
    const std::size_t points = trace.ObjectPointCount(TraceDrawing::End, k);
    std::size_t j = 0;
    for (ConnectionType* vertex : object.Connections) {
        if (j == points) break;
        if (vertex) {
            int32_t notch = trace.NotchAt(TraceDrawing::End, k, j);
            if (notch < 0 || notch > kLastNotchKind) {
                command.AddReport(DrawingObjectName(record) + ": notch " + Number(notch) + " of vertex " +
                                  Number(static_cast<long long>(j)) + " read as none");
                notch = 0;
            }
            vertex->Notch = notch;
            vertex->NotchDir = trace.NotchDirAt(TraceDrawing::End, k, j) != 0;
            const std::string pointType = trace.PointTypeAt(TraceDrawing::End, k, j);
            if (pointType == "Open") object.Closed = false;
            if (const int32_t kind = VertexKindOfPointType(pointType); kind >= 0) vertex->Kind = kind;
        }
        ++j;
    }
}

// A created object that the command gave neither a name nor a vertex leaves its style, with a line of
// the report: the project holds no object without a name.
void DropUnusedCreatedObject(CommandType& command, C_Obj& record)
{
    ObjectType* object = record.Object;
    if (record.StartPos != -1 || !object || !object->Name.empty() || object->Connections.PeekHead()) return;
    for (StyleTree* style : command.DrawnStyles) {
        if (!style || !style->Data.Objects.FindNode(object)) continue;
        style->Data.Objects.Detach(object, false);
        command.RetireObject(std::unique_ptr<ObjectType>(object));
        record.Object = nullptr;
        command.AddReport(DrawingObjectName(record) +
                          " not imported: the command gave it no name and no vertex");
        return;
    }
}

}  // namespace

int32_t VertexKindOfPointType(const std::string& pointType)
{
    if (pointType == "Closed") return kLineVertex;
    if (pointType == "Xarc") return kArcStartVertex;
    if (pointType == "Corner") return kArcCornerVertex;
    if (pointType == "Open") return kOpenEndVertex;
    return -1;
}

void FinishCommand(CommandType& command)
{
    for (C_Obj* record : EndRecordsInOrder(command)) {
        DropUnusedCreatedObject(command, *record);
        if (record->Object) ApplyDrawnVertices(command, *record, static_cast<std::size_t>(record->EndItem));
    }
    command.EndEntry();
}

}  // namespace lw

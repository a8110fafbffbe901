// The finishing pass: vertex kinds and notches from the "End" drawing, then the entry's records end.
#include "traceimport/finishing.h"

#include "traceimport/preparation.h"

namespace lw {

namespace {

// The vertices of the object take the notches and kinds of the "Points" of "End" item k, pair by pair.
// Closed and the kinds are written directly: the object's own SetClosed would rewrite every kind from
// the vertex handlers and undo the kinds set here.
void ApplyDrawnVertices(const ReadCommandYaml& trace, ObjectType& object, std::size_t k)
{
    object.Closed = true;
    const std::size_t points = trace.ObjectPointCount(TraceDrawing::End, k);
    std::size_t j = 0;
    for (ConnectionType* vertex : object.Connections) {
        if (j == points) break;
        if (vertex) {
            vertex->Notch = trace.NotchAt(TraceDrawing::End, k, j);
            vertex->NotchDir = trace.NotchDirAt(TraceDrawing::End, k, j) != 0;
            const std::string pointType = trace.PointTypeAt(TraceDrawing::End, k, j);
            if (pointType == "Open") object.Closed = false;
            if (const int32_t kind = VertexKindOfPointType(pointType); kind >= 0) vertex->Kind = kind;
        }
        ++j;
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
    const ReadCommandYaml& trace = command.Trace;
    const std::size_t count = trace.ObjectCount(TraceDrawing::End);
    for (std::size_t i = 0; i < count; ++i) {
        const C_Obj* record = FindByEndPos(command.DrawingObjects, static_cast<int32_t>(i));
        if (record && record->Object && record->EndItem >= 0)
            ApplyDrawnVertices(trace, *record->Object, static_cast<std::size_t>(record->EndItem));
    }
    command.EndEntry();
}

}  // namespace lw

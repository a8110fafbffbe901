// The per-vertex strategy objects: what a line vertex and a curve pair answer to the style window, how
// they are previewed, and how a vertex changes kind, gains a neighbour or goes.
#include "drawing/drawobject.h"
#include "model/objects.h"
#include "model/styles.h"

namespace lw {

namespace {

// A new vertex on the point with the handler, owned by the object once linked.
ConnectionType* NewVertex(ObjectType& object, const pConnectionHandler& handler, const std::string& pointName)
{
    return new ConnectionType(&object, handler, pointName);
}

// A new line vertex just after the given one (at the end when it is not in the list).
void InsertLineVertexAfter(ObjectType& object, const ConnectionType* after, const std::string& pointName)
{
    object.LinkConnectionAfter(after,
                               NewVertex(object, std::make_shared<ConnLineHandler>(&object), pointName));
}

// The point the style can use under the vertex's point name; null when none.
pMacPointType VertexPoint(const ConnectionType& vertex, StyleTree* style)
{
    return style ? style->FindUsablePoint(vertex.PointName) : nullptr;
}

void AddNotchedNode(ObjectClass& drawing, const MacPointType& point, int kind, const ConnectionType& vertex)
{
    PointClass* node = drawing.AddNode(point.X, point.Y, kind);
    if (!node) return;
    node->SetNotchDir(!vertex.NotchDir);
    node->SetNotchType(vertex.Notch >= 1 && vertex.Notch <= 5 ? vertex.Notch : 0);
}

void AddPlainNode(ObjectClass& drawing, const MacPointType& point, int kind)
{
    drawing.AddNode(point.X, point.Y, kind);
}

bool IsOpenEnd(const ConnectionType& vertex)
{
    return vertex.Owner && !vertex.Owner->Closed && vertex.Owner->IsLastConnection(vertex);
}

}  // namespace

// --- ConnectionHandler: the answers of a handler that knows no vertex kind ---

bool ConnectionHandler::CanDelete(const ConnectionType&) const
{
    return false;
}

bool ConnectionHandler::CanInsert(const ConnectionType&) const
{
    return false;
}

bool ConnectionHandler::CanNotch(const ConnectionType&) const
{
    return false;
}

int32_t ConnectionHandler::NotchKind(const ConnectionType&) const
{
    return 0;
}

bool ConnectionHandler::NotchDir(const ConnectionType&) const
{
    return false;
}

void ConnectionHandler::ChangeKind(ConnectionType&, int) {}

void ConnectionHandler::InsertAfter(ConnectionType&, const std::string&) {}

void ConnectionHandler::RemoveConnection(ConnectionType&) {}

bool ConnectionHandler::CanChangeKind(const ConnectionType&) const
{
    return false;
}

std::string ConnectionHandler::KindName(const ConnectionType&, int) const
{
    return {};
}

int ConnectionHandler::KindIndex(const ConnectionType&) const
{
    return -1;
}

// --- ConnLineHandler ---

ConnectionType* ConnLineHandler::AddConnection(ObjectType& object, const std::string& pointName)
{
    ConnectionType* vertex = NewVertex(object, shared_from_this(), pointName);
    object.LinkConnection(vertex);
    object.RefreshKinds();
    return vertex;
}

void ConnLineHandler::Draw(ConnectionType& vertex, StyleTree* style, ObjectClass& drawing)
{
    const pMacPointType point = VertexPoint(vertex, style);
    if (!point) return;  // a vertex whose point is gone is left out of the preview
    if (IsOpenEnd(vertex))
        AddPlainNode(drawing, *point, NodeKind::OpenEnd);
    else
        AddNotchedNode(drawing, *point, NodeKind::Line, vertex);
}

std::string ConnLineHandler::DisplayText(ConnectionType& vertex)
{
    vertex.Kind = KindOf(vertex);
    if (vertex.Kind == kOpenEndVertex) return vertex.PointName + " [Open]";
    return vertex.PointName + " [Line] " + vertex.NotchText();
}

bool ConnLineHandler::CanDelete(const ConnectionType&) const
{
    return true;
}

bool ConnLineHandler::CanInsert(const ConnectionType&) const
{
    return true;
}

bool ConnLineHandler::CanNotch(const ConnectionType&) const
{
    return true;
}

int32_t ConnLineHandler::NotchKind(const ConnectionType& vertex) const
{
    return vertex.Notch;
}

bool ConnLineHandler::NotchDir(const ConnectionType& vertex) const
{
    return vertex.NotchDir;
}

void ConnLineHandler::SetNotch(ConnectionType& vertex, int32_t notch, bool direction)
{
    vertex.Notch = notch;
    vertex.NotchDir = direction;
}

// Index 1 makes the vertex a curve start (its successor the corner, or the next vertex added when it
// has none); index 2 makes it the corner of its predecessor.
void ConnLineHandler::ChangeKind(ConnectionType& vertex, int index)
{
    ObjectType* object = vertex.Owner;
    if (!object || (index != 1 && index != 2)) return;
    const pConnectionHandler self = shared_from_this();  // this handler goes while the kind changes
    if (index == 1) {
        auto arc = std::make_shared<ConnArcHandler>(object);
        ConnectionType* next = object->NextConnection(vertex);
        vertex.SetHandler(arc);
        arc->First = &vertex;
        if (next) {
            next->SetHandler(arc);
            arc->Second = next;
            PendingXArc::Clear();
        } else {
            PendingXArc::Await(arc);
        }
    } else {
        ConnectionType* previous = object->PreviousConnection(vertex);
        if (!previous) return;
        auto arc = std::make_shared<ConnArcHandler>(object);
        previous->SetHandler(arc);
        arc->First = previous;
        vertex.SetHandler(arc);
        arc->Second = &vertex;
    }
    object->RefreshKinds();
}

void ConnLineHandler::InsertAfter(ConnectionType& vertex, const std::string& pointName)
{
    ObjectType* object = vertex.Owner;
    if (!object) return;
    InsertLineVertexAfter(*object, &vertex, pointName);
    object->RefreshKinds();
}

void ConnLineHandler::RemoveConnection(ConnectionType& vertex)
{
    const pConnectionHandler self = shared_from_this();
    ObjectType* object = vertex.Owner;
    if (!object) return;
    object->DestroyConnection(&vertex);
    object->RefreshKinds();
}

bool ConnLineHandler::CanChangeKind(const ConnectionType&) const
{
    return true;
}

std::string ConnLineHandler::KindName(const ConnectionType&, int index) const
{
    static const char* const names[] = {"Line", "XArc Start", "XArc Corner"};
    if (index < 0 || index > 2) return {};
    return names[index];
}

int ConnLineHandler::KindIndex(const ConnectionType&) const
{
    return 0;
}

int32_t ConnLineHandler::KindOf(const ConnectionType& vertex) const
{
    return IsOpenEnd(vertex) ? kOpenEndVertex : kLineVertex;
}

// --- ConnArcHandler ---

ConnectionType* ConnArcHandler::AddConnection(ObjectType&, const std::string& pointName)
{
    if (!Owner) return nullptr;
    const pConnectionHandler self = shared_from_this();
    ConnectionType* vertex = NewVertex(*Owner, self, pointName);
    if (!First) {
        First = vertex;
        vertex->Kind = kArcStartVertex;
    } else {
        if (Second) Second->SetHandler(std::make_shared<ConnLineHandler>(Owner));
        Second = vertex;
        vertex->Kind = kArcCornerVertex;
    }
    Owner->LinkConnection(vertex);
    Owner->RefreshKinds();
    return vertex;
}

// The pair draws as a curve when its corner exists and does not end an open object.
void ConnArcHandler::Draw(ConnectionType& vertex, StyleTree* style, ObjectClass& drawing)
{
    const pMacPointType point = VertexPoint(vertex, style);
    if (!point || !Owner) return;
    const bool curve = Second && (Owner->Closed || !Owner->IsLastConnection(*Second));
    if (&vertex == First)
        curve ? AddNotchedNode(drawing, *point, NodeKind::CurveStart, vertex)
              : AddPlainNode(drawing, *point, NodeKind::OpenEnd);
    else if (&vertex == Second && curve)
        AddPlainNode(drawing, *point, NodeKind::CurveControl);
}

std::string ConnArcHandler::DisplayText(ConnectionType& vertex)
{
    vertex.Kind = KindOf(vertex);
    if (vertex.Kind == kArcStartVertex) return vertex.PointName + " [XArc] " + vertex.NotchText();
    return vertex.PointName + " [Corner]";
}

bool ConnArcHandler::CanDelete(const ConnectionType&) const
{
    return true;
}

bool ConnArcHandler::CanInsert(const ConnectionType&) const
{
    return true;
}

bool ConnArcHandler::CanNotch(const ConnectionType& vertex) const
{
    return &vertex == First;
}

int32_t ConnArcHandler::NotchKind(const ConnectionType& vertex) const
{
    return vertex.Notch;
}

bool ConnArcHandler::NotchDir(const ConnectionType& vertex) const
{
    return vertex.NotchDir;
}

void ConnArcHandler::SetNotch(ConnectionType& vertex, int32_t notch, bool direction)
{
    vertex.Notch = notch;
    vertex.NotchDir = direction;
}

// Index 1 dissolves the pair into two line vertices.
void ConnArcHandler::ChangeKind(ConnectionType& vertex, int index)
{
    if (index != 1) return;
    const pConnectionHandler self = shared_from_this();
    ConnectionType* start = First;
    ConnectionType* corner = Second;
    if (corner && corner->Owner) corner->SetHandler(std::make_shared<ConnLineHandler>(corner->Owner));
    if (start && start->Owner) start->SetHandler(std::make_shared<ConnLineHandler>(start->Owner));
    if (vertex.Owner) vertex.Owner->RefreshKinds();
}

// Given the start, the new point becomes the corner and the former corner point follows it as a line
// vertex; given the corner, a line vertex follows it.
void ConnArcHandler::InsertAfter(ConnectionType& vertex, const std::string& pointName)
{
    if (!Owner) return;
    const pConnectionHandler self = shared_from_this();
    if (&vertex == First && Second) {
        InsertLineVertexAfter(*Owner, Second, Second->PointName);
        Second->PointName = pointName;
    } else if (&vertex == First) {
        // A start still awaiting its corner: the new point is that corner.
        auto* corner = NewVertex(*Owner, self, pointName);
        corner->Kind = kArcCornerVertex;
        PendingXArc::TakeFor(*Owner);  // while the pair still awaits its corner
        Owner->LinkConnectionAfter(First, corner);
        Second = corner;
    } else {
        InsertLineVertexAfter(*Owner, &vertex, pointName);
    }
    Owner->RefreshKinds();
}

void ConnArcHandler::RemoveConnection(ConnectionType& vertex)
{
    const pConnectionHandler self = shared_from_this();
    ConnectionType* partner = &vertex == First ? Second : (&vertex == Second ? First : nullptr);
    if (partner && partner->Owner) partner->SetHandler(std::make_shared<ConnLineHandler>(partner->Owner));
    ObjectType* object = vertex.Owner;
    if (!object) return;
    object->DestroyConnection(&vertex);
    object->RefreshKinds();
}

bool ConnArcHandler::CanChangeKind(const ConnectionType&) const
{
    return true;
}

std::string ConnArcHandler::KindName(const ConnectionType& vertex, int index) const
{
    if (index == 0) return &vertex == First ? "XArc Start" : "XArc Corner";
    if (index == 1) return "Line";
    return {};
}

int ConnArcHandler::KindIndex(const ConnectionType&) const
{
    return 0;
}

int32_t ConnArcHandler::KindOf(const ConnectionType& vertex) const
{
    return &vertex == First ? kArcStartVertex : kArcCornerVertex;
}

}  // namespace lw

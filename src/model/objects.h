// Objects of a style and their vertices: the records, the per-vertex strategy objects that decide what a
// vertex may become and how it is shown and previewed, the pending curve start, and the walk over the
// objects that a style may refer to.
#pragma once

#include "foundation/lists.h"
#include "macrolang/symbolmodifier.h"
#include "model/items.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

namespace lw {

class ConnectionType;
class ObjectClass;
class ObjectType;
class PieceType;
class StyleTree;

// ORDER OBJECT-KINDS: the kinds of an object; ObjectKindName gives their names in the project file.
inline constexpr int32_t kDrawObject = 0;  // an outline
inline constexpr int32_t kTextObject = 1;
inline constexpr int32_t kDimObject = 2;        // a dimension
inline constexpr int32_t kInsertionObject = 3;  // a symbol insertion

// "Draw", "Text", "Dim" or "Insertion"; the empty text for any other kind.
std::string ObjectKindName(int32_t kind);

// The kinds of a vertex, as stored with it.
inline constexpr int32_t kLineVertex = 0;
inline constexpr int32_t kArcStartVertex = 1;
inline constexpr int32_t kArcCornerVertex = 2;
inline constexpr int32_t kOpenEndVertex = 3;

// The names of the measure-variables of an object.
inline const std::string kAngleVariable = "Angle";
inline const std::string kHeightVariable = "Height";
inline const std::string kWidthVariable = "Width";
inline const std::string kOffsetVariable = "Offset";

// The strategy object of a vertex. A line handler belongs to its one vertex; an arc handler is shared
// by the start and the corner of a curve pair. Vertices hold their handler by shared ownership, so a
// handler goes exactly when the last vertex using it leaves it. First and Second are not owning; a
// vertex that leaves a handler, or is destroyed, clears itself there. Handlers are always made with
// std::make_shared.
class ConnectionHandler : public std::enable_shared_from_this<ConnectionHandler> {
public:
    explicit ConnectionHandler(ObjectType* owner) : Owner(owner) {}
    ConnectionHandler(const ConnectionHandler&) = delete;
    ConnectionHandler& operator=(const ConnectionHandler&) = delete;
    virtual ~ConnectionHandler() = default;

    ObjectType* Owner;
    ConnectionType* First = nullptr;   // an arc's start
    ConnectionType* Second = nullptr;  // an arc's corner

    // ORDER HANDLER-SLOTS: the operations the style window calls on a vertex.
    // A new vertex on the point, appended to the object; answers it.
    virtual ConnectionType* AddConnection(ObjectType& object, const std::string& pointName) = 0;
    // Appends the preview nodes of the vertex to the drawing object.
    virtual void Draw(ConnectionType& vertex, StyleTree* style, ObjectClass& drawing) = 0;
    // The vertex list's text of the vertex; also writes the vertex's kind.
    virtual std::string DisplayText(ConnectionType& vertex) = 0;
    virtual bool CanDelete(const ConnectionType& vertex) const;
    virtual bool CanInsert(const ConnectionType& vertex) const;
    virtual bool CanNotch(const ConnectionType& vertex) const;
    virtual int32_t NotchKind(const ConnectionType& vertex) const;
    virtual bool NotchDir(const ConnectionType& vertex) const;
    virtual void SetNotch(ConnectionType& vertex, int32_t notch, bool direction) = 0;
    virtual void ChangeKind(ConnectionType& vertex, int index);
    virtual void InsertAfter(ConnectionType& vertex, const std::string& pointName);
    virtual void RemoveConnection(ConnectionType& vertex);
    virtual bool CanChangeKind(const ConnectionType& vertex) const;
    virtual std::string KindName(const ConnectionType& vertex, int index) const;
    virtual int KindIndex(const ConnectionType& vertex) const;

    // The kind the vertex has under this handler (what DisplayText writes).
    virtual int32_t KindOf(const ConnectionType& vertex) const = 0;
};

using pConnectionHandler = std::shared_ptr<ConnectionHandler>;

// A plain corner of an outline, or the open end of an open object.
class ConnLineHandler final : public ConnectionHandler {
public:
    using ConnectionHandler::ConnectionHandler;

    ConnectionType* AddConnection(ObjectType& object, const std::string& pointName) override;
    void Draw(ConnectionType& vertex, StyleTree* style, ObjectClass& drawing) override;
    std::string DisplayText(ConnectionType& vertex) override;
    bool CanDelete(const ConnectionType& vertex) const override;
    bool CanInsert(const ConnectionType& vertex) const override;
    bool CanNotch(const ConnectionType& vertex) const override;
    int32_t NotchKind(const ConnectionType& vertex) const override;
    bool NotchDir(const ConnectionType& vertex) const override;
    void SetNotch(ConnectionType& vertex, int32_t notch, bool direction) override;
    void ChangeKind(ConnectionType& vertex, int index) override;
    void InsertAfter(ConnectionType& vertex, const std::string& pointName) override;
    void RemoveConnection(ConnectionType& vertex) override;
    bool CanChangeKind(const ConnectionType& vertex) const override;
    std::string KindName(const ConnectionType& vertex, int index) const override;
    int KindIndex(const ConnectionType& vertex) const override;
    int32_t KindOf(const ConnectionType& vertex) const override;
};

// A curve pair: the start and its corner (the curve's control vertex).
class ConnArcHandler final : public ConnectionHandler {
public:
    using ConnectionHandler::ConnectionHandler;

    ConnectionType* AddConnection(ObjectType& object, const std::string& pointName) override;
    void Draw(ConnectionType& vertex, StyleTree* style, ObjectClass& drawing) override;
    std::string DisplayText(ConnectionType& vertex) override;
    bool CanDelete(const ConnectionType& vertex) const override;
    bool CanInsert(const ConnectionType& vertex) const override;
    bool CanNotch(const ConnectionType& vertex) const override;
    int32_t NotchKind(const ConnectionType& vertex) const override;
    bool NotchDir(const ConnectionType& vertex) const override;
    void SetNotch(ConnectionType& vertex, int32_t notch, bool direction) override;
    void ChangeKind(ConnectionType& vertex, int index) override;
    void InsertAfter(ConnectionType& vertex, const std::string& pointName) override;
    void RemoveConnection(ConnectionType& vertex) override;
    bool CanChangeKind(const ConnectionType& vertex) const override;
    std::string KindName(const ConnectionType& vertex, int index) const override;
    int KindIndex(const ConnectionType& vertex) const override;
    int32_t KindOf(const ConnectionType& vertex) const override;
};

// One vertex of an object; owned by the object's connection list.
class ConnectionType {
public:
    ConnectionType(ObjectType* owner, pConnectionHandler handler, std::string pointName);
    ConnectionType(const ConnectionType&) = delete;
    ConnectionType& operator=(const ConnectionType&) = delete;
    // Leaves its handler, which goes with it when no other vertex uses it.
    ~ConnectionType();

    ObjectType* Owner;
    MeasVarType XOffset{""};  // measure / divisor + offset from the point, in x
    MeasVarType YOffset{""};
    int32_t Kind = kLineVertex;
    std::string PointName;
    double PointX = 0.0;  // stored and copied with the vertex
    double PointY = 0.0;
    int32_t Notch = 0;  // 0 none, 1 "Notch", 2 "Double Notch", 3 "Tab", 4 "Double Tab", 5 "Button Hole"
    bool NotchDir = false;

    ConnectionHandler* Handler() const { return m_handler.get(); }
    const pConnectionHandler& SharedHandler() const { return m_handler; }
    // Takes the handler and leaves the former one; a corner left without its start there becomes a
    // line vertex.
    void SetHandler(pConnectionHandler handler);

    // "X= " x part "\nY= " y part.
    std::string PositionText() const;
    // The notch's name followed by "*" for the direction; empty for no notch.
    std::string NotchText() const;
    void RenameMeasure(const std::string& oldName, const std::string& newName);

private:
    void LeaveHandler();

    pConnectionHandler m_handler;
};

// One object of a style (outline, text, dimension or symbol insertion); owned by its style's object
// list. Owns its variables and its vertices.
class ObjectType {
public:
    ObjectType() = default;
    ObjectType(const ObjectType&) = delete;
    ObjectType& operator=(const ObjectType&) = delete;
    ~ObjectType();

    bool ChangeMark = true;  // 1 while the object's code is still to be spliced into an evaluation
    SymbolModifier Modifier;
    std::string ModifierCode;  // the generated code that Modifier's tree was parsed from
    bool Closed = true;
    int32_t Kind = kDrawObject;
    std::string Text;
    bool Marker = false;  // arranged; counts only for outlines
    std::string Group;    // empty and "(None)" both mean no group
    bool Hidden = false;  // hidden by the macro's HideObj, after evaluation
    std::string Name;
    TIDoubleListImp<MeasVarType> Variables;  // owned
    std::string Symbol;
    TIDoubleListImp<ConnectionType> Connections;  // owned, in drawing order
    bool UseParent = false;
    int32_t Vis = 1;

    std::unique_ptr<ObjectType> Clone() const;
    // Makes this object a copy of source; assigning an object to itself changes nothing.
    void Assign(const ObjectType& source);
    // Renames the object and every object and reference of the old name in the project.
    void SetName(const std::string& newName);
    // Group trimmed; "(None)" when that is empty.
    std::string GetGroup() const;
    void SetText(const std::string& text) { Text = text; }
    // The variable of the name, made (at the front) when missing.
    MeasVarType& Variable(const std::string& name);
    MeasVarType& AddVariable(const std::string& name);
    bool IsArranged() const { return Kind == kDrawObject && Marker; }

    ConnectionType* FindConnection(const std::string& pointName) const;
    ConnectionType* ConnectionAt(int n) const;
    int ConnectionCount() const { return ListCount(Connections); }
    bool IsLastConnection(const ConnectionType& vertex) const;
    // The vertex before the given one; null for the first and for a vertex not in the list.
    ConnectionType* PreviousConnection(const ConnectionType& vertex) const;
    ConnectionType* NextConnection(const ConnectionType& vertex) const;
    bool UsesPoint(const std::string& pointName) const { return FindConnection(pointName) != nullptr; }
    void RenamePoint(const std::string& oldName, const std::string& newName);
    void RenameMeasure(const std::string& oldName, const std::string& newName);
    // Whether a variable or a vertex offset of the object reads the measurement.
    bool UsesMeasure(const std::string& name) const;
    // Adds the name of every measurement a variable or a vertex offset reads.
    void AddMeasureNamesRead(std::unordered_set<std::string>& names) const;
    bool HasOffset();
    std::string OffsetText();

    // Writes Closed; the kinds of the vertices follow at once.
    void SetClosed(bool closed);
    void SetOpen() { SetClosed(false); }
    // Gives every vertex its owner and a handler from the vertex kinds.
    void RebuildHandlers();
    // Writes every vertex's kind from its handler, as the vertex list does when it is shown.
    void RefreshKinds();
    // The handler for the next vertex that the style window adds: the arc handler of a pending
    // curve start of this object, else a new line handler.
    pConnectionHandler NewConnectionHandler();
    // A vertex on the point, added through NewConnectionHandler.
    ConnectionType* AddPoint(const std::string& pointName);
    void CheckDuplicateConnections() const;
    // Whether the object may be arranged in its group; otherwise otherName names the arranged one.
    bool CheckArrangeInGroup(std::string& otherName) const;
    bool CheckArrangeInGroupNamed(const std::string& group, std::string& otherName) const;

    // Appends a vertex made by a handler; inserts one after another (at the end when absent).
    void LinkConnection(ConnectionType* vertex) { Connections.AddAtTail(vertex); }
    void LinkConnectionAfter(const ConnectionType* after, ConnectionType* vertex);
    // Unlinks the vertex and destroys it.
    void DestroyConnection(ConnectionType* vertex);

private:
    void DestroyConnections();
    bool FindArrangedInGroup(const std::string& group, std::string& otherName) const;
};

// The one curve start whose corner the style window awaits: set when the last vertex of an object
// becomes a curve start. It remembers the object, so that a vertex added to any other object is never
// made the corner of this one.
class PendingXArc {
public:
    static void Await(const pConnectionHandler& handler);
    static void Clear();
    // The awaited arc handler when it belongs to the object (the record is cleared then); else null.
    static pConnectionHandler TakeFor(const ObjectType& object);
    static bool IsAwaiting();
};

// The objects a style may refer to: its own, then those of each earlier piece's style as a wearer who
// makes its selected choice gets it, the nearest piece first.
class AllObjIter {
public:
    explicit AllObjIter(StyleTree* style);
    bool IsValid() const { return m_node != nullptr; }
    ObjectType* Get() const { return m_node ? m_node->item : nullptr; }
    void Next();

private:
    void SettleOnObject();

    PieceType* m_piece = nullptr;
    InternalList<ObjectType>* m_node = nullptr;
    StyleTree* m_style;
};

}  // namespace lw

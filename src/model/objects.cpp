// Objects and vertices: copies, names and groups, variables, vertex texts, handler rebuilding, the
// pending curve start and the walk over the objects a style may refer to.
#include "model/objects.h"

#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "foundation/text8.h"
#include "model/display.h"
#include "model/iterators.h"
#include "model/project.h"
#include "model/styles.h"

#include <vector>

namespace lw {

namespace {

// Keeps an object's vertices, their shared handlers and their stored kinds in step while objects
// are copied, edited and searched. A vertex shares ownership of its handler, which points back
// through First and Second, so changes of handler go through SetHandler. Assign copies the kinds
// and lets RebuildHandlers make new handlers from them; RefreshKinds works the other way, from
// handlers to kinds. A curve start that still lacks its corner is held weakly in a single record,
// which NewConnectionHandler consults before the next vertex is added.
const std::string kNoGroup = "(None)";

std::string Trim(const std::string& text)
{
    // Only spaces are cut, not tabs or line breaks. For "  A B " first is 2 and last is 4, so
    // three characters, "A B", remain.
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// One part of a vertex's position text.
std::string PositionPart(const MeasVarType& formula)
{
    // "(None)" also stands for no measure; the divisor is then left out and the offset is the
    // whole text.
    if (formula.Measure == kNoGroup) return FormatNumber(formula.Offset);
    std::string part = formula.Measure;
    if (formula.Divisor != 1.0) part += " / " + FormatNumber(formula.Divisor);
    // A negative number brings its own minus sign, so no operator is added; a zero offset adds
    // nothing.
    if (formula.Offset < 0.0)
        part += FormatNumber(formula.Offset);
    else if (formula.Offset > 0.0)
        part += " + " + FormatNumber(formula.Offset);
    return part;
}

void CopyVariable(const MeasVarType& from, MeasVarType& to)
{
    to.Name = from.Name;
    to.Measure = from.Measure;
    to.Offset = from.Offset;
    to.Divisor = from.Divisor;
}

// The reference is weak so that waiting does not keep a handler alive: once its last vertex is
// gone, the record expires by itself.
struct PendingRecord {
    std::weak_ptr<ConnectionHandler> handler;
};

PendingRecord& Pending()
{
    static PendingRecord record;
    return record;
}

}  // namespace

std::string ObjectKindName(int32_t kind)
{
    // ORDER OBJECT-KINDS
    static const char* const names[] = {"Draw", "Text", "Dim", "Insertion"};
    // The bounds follow the table, whose order must match the kind constants: kind 2 gives "Dim",
    // kind 4 the empty text.
    if (kind < 0 || kind > 3) return {};
    return names[kind];
}

// --- ConnectionType ---

ConnectionType::ConnectionType(ObjectType* owner, pConnectionHandler handler, std::string pointName)
    : Owner(owner), PointName(std::move(pointName)), m_handler(std::move(handler))
{
}

ConnectionType::~ConnectionType()
{
    LeaveHandler();
}

// Clears only the back pointers, so that a partner never reaches a destroyed vertex through them.
// Unlike SetHandler it leaves the partner's own handler alone.
void ConnectionType::LeaveHandler()
{
    if (!m_handler) return;
    if (m_handler->First == this) m_handler->First = nullptr;
    if (m_handler->Second == this) m_handler->Second = nullptr;
}

// First and Second of the new handler are left for the caller to set, as RebuildHandlers does for
// arcs.
void ConnectionType::SetHandler(pConnectionHandler handler)
{
    // Without this return, the steps below would clear the back pointers of a handler that the
    // vertex still uses.
    if (handler == m_handler) return;
    // The local share keeps the former handler alive for the steps below, even if this vertex was
    // its last user.
    pConnectionHandler former = std::move(m_handler);
    m_handler = std::move(handler);
    if (!former) return;
    if (former->First == this) former->First = nullptr;
    if (former->Second == this) former->Second = nullptr;
    // A corner whose start has left its pair is no corner any more.
    ConnectionType* orphan = former->Second;
    // The nested call clears former->Second, so it finds no orphan of its own and the recursion
    // ends there.
    if (!former->First && orphan && orphan->Owner)
        orphan->SetHandler(std::make_shared<ConnLineHandler>(orphan->Owner));
}

std::string ConnectionType::PositionText() const
{
    return "X= " + PositionPart(XOffset) + "\nY= " + PositionPart(YOffset);
}

std::string ConnectionType::NotchText() const
{
    static const char* const names[] = {"Notch", "Double Notch", "Tab", "Double Tab", "Button Hole"};
    // Notches count from 1 and the table from 0: notch 2 with NotchDir set gives "Double Notch*".
    // Notch 0 gives the empty text, whatever the direction.
    if (Notch < 1 || Notch > 5) return {};
    return std::string(names[Notch - 1]) + (NotchDir ? "*" : "");
}

void ConnectionType::RenameMeasure(const std::string& oldName, const std::string& newName)
{
    if (XOffset.Measure == oldName) XOffset.Measure = newName;
    if (YOffset.Measure == oldName) YOffset.Measure = newName;
}

// --- ObjectType ---

ObjectType::~ObjectType()
{
    Variables.Flush(true);
    DestroyConnections();
}

void ObjectType::DestroyConnections()
{
    // The list is emptied before the vertices are deleted, so no destructor runs while its vertex
    // is still linked.
    std::vector<ConnectionType*> vertices(Connections.begin(), Connections.end());
    Connections.Flush(false);
    for (ConnectionType* vertex : vertices) delete vertex;
}

std::unique_ptr<ObjectType> ObjectType::Clone() const
{
    auto copy = std::make_unique<ObjectType>();
    copy->Assign(*this);
    return copy;
}

// ChangeMark, Modifier, ModifierCode, Hidden, UseParent and Vis are not copied: a clone has their
// defaults, an existing target keeps its own. Closed is not copied either but worked out again
// from the vertex kinds.
void ObjectType::Assign(const ObjectType& source)
{
    // Going on would destroy the very vertices that are to be copied.
    if (&source == this) return;
    Kind = source.Kind;
    Name = source.Name;
    Text = source.Text;
    Group = source.GetGroup();
    Marker = source.Kind == kDrawObject && source.Marker;
    auto& from = const_cast<ObjectType&>(source);  // a missing variable is made in the source too
    // Just these four variables are copied; others in the target stay as they are.
    for (const std::string* name : {&kAngleVariable, &kHeightVariable, &kWidthVariable, &kOffsetVariable})
        CopyVariable(from.Variable(*name), Variable(*name));
    Symbol = source.Symbol;
    DestroyConnections();
    for (const ConnectionType* vertex : source.Connections) {
        if (!vertex) continue;
        // The copy starts without a handler, since sharing the source's would tie vertices of two
        // objects into one curve pair.
        auto* copy = new ConnectionType(this, nullptr, vertex->PointName);
        copy->XOffset = vertex->XOffset;
        copy->YOffset = vertex->YOffset;
        copy->Kind = vertex->Kind;
        copy->PointX = vertex->PointX;
        copy->PointY = vertex->PointY;
        copy->Notch = vertex->Notch;
        copy->NotchDir = vertex->NotchDir;
        Connections.AddAtTail(copy);
    }
    RebuildHandlers();
}

void ObjectType::SetName(const std::string& newName)
{
    const std::string oldName = Name;  // the rename below changes Name itself
    GetProject()->RenameObjectEverywhere(oldName, newName);
    // Set here as well, so that the object has the new name even if the project's rename did not
    // reach it.
    Name = newName;
}

std::string ObjectType::GetGroup() const
{
    std::string group = Trim(Group);
    return group.empty() ? kNoGroup : group;
}

// May add to the list, so even a lookup can change the object. The reference stays good while the
// variable lives, as each one is allocated separately.
MeasVarType& ObjectType::Variable(const std::string& name)
{
    for (MeasVarType* variable : Variables)
        if (variable && variable->Name == name) return *variable;
    return AddVariable(name);
}

// Does not look for an existing variable of the name; Variable does that first.
MeasVarType& ObjectType::AddVariable(const std::string& name)
{
    auto* variable = new MeasVarType(name);
    Variables.Add(variable);
    return *variable;
}

ConnectionType* ObjectType::FindConnection(const std::string& pointName) const
{
    for (ConnectionType* vertex : Connections)
        if (vertex && vertex->PointName == pointName) return vertex;
    return nullptr;
}

ConnectionType* ObjectType::ConnectionAt(int n) const
{
    // Counts from 0 and counts empty entries too, so null can mean either an empty entry or a
    // position past the end.
    if (n < 0) return nullptr;
    for (ConnectionType* vertex : Connections)
        if (n-- == 0) return vertex;
    return nullptr;
}

bool ObjectType::IsLastConnection(const ConnectionType& vertex) const
{
    const auto* node = Connections.FindNode(&vertex);
    return node && !node->next;
}

ConnectionType* ObjectType::PreviousConnection(const ConnectionType& vertex) const
{
    for (auto* node = Connections.head(); node && node->next; node = node->next)
        if (node->next->item == &vertex) return node->item;
    return nullptr;
}

ConnectionType* ObjectType::NextConnection(const ConnectionType& vertex) const
{
    const auto* node = Connections.FindNode(&vertex);
    return node && node->next ? node->next->item : nullptr;
}

// Renames every vertex on the point, as names can repeat. oldName must not refer to a PointName
// changed here, or later vertices would be compared with the new name.
void ObjectType::RenamePoint(const std::string& oldName, const std::string& newName)
{
    for (ConnectionType* vertex : Connections)
        if (vertex && vertex->PointName == oldName) vertex->PointName = newName;
}

void ObjectType::RenameMeasure(const std::string& oldName, const std::string& newName)
{
    for (MeasVarType* variable : Variables)
        if (variable && variable->Measure == oldName) variable->Measure = newName;
    for (ConnectionType* vertex : Connections)
        if (vertex) vertex->RenameMeasure(oldName, newName);
    // Called for its side effect: the object has an Offset variable afterwards, whether or not
    // anything was renamed.
    Variable(kOffsetVariable);
}

namespace {

// Each measurement name the object's variables and vertex offsets read, until `visit` returns true;
// whether it did.
template <typename Visit>
bool VisitObjectMeasures(const ObjectType& object, Visit visit)
{
    for (const MeasVarType* variable : object.Variables)
        if (variable && visit(variable->Measure)) return true;
    for (const ConnectionType* vertex : object.Connections)
        if (vertex && (visit(vertex->XOffset.Measure) || visit(vertex->YOffset.Measure))) return true;
    return false;
}

}  // namespace

bool ObjectType::UsesMeasure(const std::string& name) const
{
    return VisitObjectMeasures(*this, [&](const std::string& read) { return read == name; });
}

void ObjectType::AddMeasureNamesRead(std::unordered_set<std::string>& names) const
{
    VisitObjectMeasures(*this, [&](const std::string& read) {
        names.insert(read);
        // False keeps the walk going to the end. Names are not filtered, so a "(None)" held as a
        // measure is added too.
        return false;
    });
}

bool ObjectType::HasOffset()
{
    if (Kind != kDrawObject) return false;
    // The lookup makes a missing variable, which is why this query is not const.
    const MeasVarType& offset = Variable(kOffsetVariable);
    return offset.Measure != kNoGroup || !IsEqual(offset.Offset, 0.0, 0);
}

std::string ObjectType::OffsetText()
{
    return Variable(kOffsetVariable).Text() + (IsArranged() ? "\n[Arrange ON]" : "\n[Arrange OFF]");
}

void ObjectType::SetClosed(bool closed)
{
    Closed = closed;
    RefreshKinds();
}

void ObjectType::RefreshKinds()
{
    // A vertex without a handler keeps its stored kind.
    for (ConnectionType* vertex : Connections)
        if (vertex && vertex->Handler()) vertex->Kind = vertex->Handler()->KindOf(*vertex);
}

void ObjectType::RebuildHandlers()
{
    // Closed holds unless an open end turns up, so an object without vertices is closed. Kinds 1,
    // 2, 0, 3 give one arc shared by the first two vertices, a line handler for each of the
    // others, and an open object.
    Closed = true;
    std::shared_ptr<ConnArcHandler> arc;
    for (ConnectionType* vertex : Connections) {
        if (!vertex) continue;
        vertex->Owner = this;
        if (vertex->Kind == kArcStartVertex) {
            arc = std::make_shared<ConnArcHandler>(this);
            // Leaving an old pair here turns its corner over to a line handler, but the corner's
            // Kind is untouched, so the loop still joins it to the new arc.
            vertex->SetHandler(arc);
            arc->First = vertex;
        } else if (vertex->Kind == kArcCornerVertex && arc) {
            // With kinds 1, 2, 2 the later corner wins and the earlier one gets a line handler.
            // Its stored Kind stays until RefreshKinds.
            if (arc->Second && arc->Second != vertex)
                arc->Second->SetHandler(std::make_shared<ConnLineHandler>(this));
            vertex->SetHandler(arc);
            arc->Second = vertex;
        } else {
            vertex->SetHandler(std::make_shared<ConnLineHandler>(this));
            if (vertex->Kind == kOpenEndVertex) Closed = false;
        }
    }
}

pConnectionHandler ObjectType::NewConnectionHandler()
{
    // Taking the awaited handler also clears the record, so this must be called only when a vertex
    // is really to be added.
    if (pConnectionHandler awaited = PendingXArc::TakeFor(*this)) return awaited;
    return std::make_shared<ConnLineHandler>(this);
}

ConnectionType* ObjectType::AddPoint(const std::string& pointName)
{
    // The returned share lasts to the end of the statement, which keeps the handler alive before
    // any vertex holds it.
    return NewConnectionHandler()->AddConnection(*this, pointName);
}

void ObjectType::LinkConnectionAfter(const ConnectionType* after, ConnectionType* vertex)
{
    Connections.AddAfter(after, vertex);
}

void ObjectType::DestroyConnection(ConnectionType* vertex)
{
    Connections.Detach(vertex, true);
}

void ObjectType::CheckDuplicateConnections() const
{
    Message message;
    for (const ConnectionType* vertex : Connections) {
        if (!vertex) continue;
        int count = 0;
        for (const ConnectionType* other : Connections)
            if (other && other->PointName == vertex->PointName) ++count;
        // Each find overwrites the last, so one message at most is shown: for A, B, A, B it names
        // B, with a count of 2.
        if (count != 1)
            message = "Object " + Quote(Name) + " has " + Number(count) + " connections named " +
                      Quote(vertex->PointName);
    }
    if (!message.Empty() && theDisplay)
        theDisplay->ShowMessage(message, "Object Contains Duplicate Connection ");
}

bool ObjectType::FindArrangedInGroup(const std::string& group, std::string& otherName) const
{
    lw::EachObject objects;
    while (ObjectType* other = objects.Next()) {
        // The object is skipped by name, not by address, so others of the same name do not count
        // as rivals. otherName is written only on a find.
        if (other->Name != Name && other->GetGroup() == group && other->IsArranged()) {
            otherName = other->Name;
            return true;
        }
    }
    return false;
}

bool ObjectType::CheckArrangeInGroup(std::string& otherName) const
{
    // Asks whether the object could be arranged, so its own Marker and the project's setting for
    // several arranged objects play no part, unlike in CheckArrangeInGroupNamed.
    const std::string group = GetGroup();
    if (group == kNoGroup) return true;
    return !FindArrangedInGroup(group, otherName);
}

bool ObjectType::CheckArrangeInGroupNamed(const std::string& group, std::string& otherName) const
{
    if (group == kNoGroup || !IsArranged() || GetProject()->MultipleArrangeObjectsInGroups) return true;
    return !FindArrangedInGroup(group, otherName);
}

// --- PendingXArc ---

void PendingXArc::Await(const pConnectionHandler& handler)
{
    Pending().handler = handler;
}

void PendingXArc::Clear()
{
    Pending().handler.reset();
}

pConnectionHandler PendingXArc::TakeFor(const ObjectType& object)
{
    pConnectionHandler handler = Pending().handler.lock();
    if (!handler) {
        Clear();
        return nullptr;
    }
    // The record is kept here, so adding a vertex to another object does not lose the waiting
    // start.
    if (handler->Owner != &object || !handler->First || handler->Second) return nullptr;
    Clear();
    return handler;
}

bool PendingXArc::IsAwaiting()
{
    // Tells only that the handler still lives; TakeFor may still refuse it.
    return !Pending().handler.expired();
}

// --- AllObjIter ---

AllObjIter::AllObjIter(StyleTree* style) : m_style(style)
{
    if (!style) return;
    // The piece is needed before settling, because a style without objects sends the walk straight
    // to the earlier pieces.
    m_piece = style->FindPiece();
    m_node = style->Data.Objects.head();
    SettleOnObject();
}

// Moves on, through earlier pieces, to a node that holds an object.
void AllObjIter::SettleOnObject()
{
    // Ends on a node with an object, or with m_node null once the pieces run out, which is what
    // IsValid tests. Empty nodes, pieces without a drawn choice and choices without objects are
    // passed over.
    while (!(m_node && m_node->item)) {
        if (m_node) {
            m_node = m_node->next;
            continue;
        }
        m_piece = m_piece ? m_piece->PreviousPiece() : nullptr;
        if (!m_piece) return;
        const StyleTree* selected = m_piece->DrawnChoice();
        m_node = selected ? selected->Data.Objects.head() : nullptr;
    }
}

void AllObjIter::Next()
{
    if (!m_node) return;
    m_node = m_node->next;
    SettleOnObject();
}

}  // namespace lw

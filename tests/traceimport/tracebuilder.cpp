// Builds trace documents for the import's tests.
#include "traceimport/tracebuilder.h"

#include "foundation/numbers.h"
#include "support/testsupport.h"

#include <memory>

namespace lwtest {

Node Text(const std::string& text)
{
    auto node = std::make_shared<lw::YamlNode>(lw::YamlNode::Scalar);
    node->value = text;
    return node;
}

Node Number(double value)
{
    // Goes through Text, so a number is held as its formatted text, like the other scalars built
    // here.
    return Text(lw::FormatNumber(value));
}

Node Map(std::initializer_list<Field> fields)
{
    auto node = std::make_shared<lw::YamlNode>(lw::YamlNode::Map);
    // Skipping null values lets a caller pass an optional node straight through. A key listed
    // twice keeps its last value.
    for (const auto& [key, value] : fields)
        if (value) node->children[key] = value;
    return node;
}

Node Seq(std::vector<Node> items)
{
    auto node = std::make_shared<lw::YamlNode>(lw::YamlNode::Sequence);
    node->items = std::move(items);
    return node;
}

Node Numbers(std::initializer_list<int> values)
{
    std::vector<Node> items;
    for (int value : values) items.push_back(Number(value));
    return Seq(std::move(items));
}

Node Input(int position, const std::string& type, std::initializer_list<Field> fields)
{
    Node input = Map({{"Position", Number(position)}, {"Type", Text(type)}});
    // Runs after "Position" and "Type" are in place, so a field with either of those names
    // replaces the first value.
    for (const auto& [key, value] : fields)
        if (value) input->children[key] = value;
    return input;
}

Node MouseInput(int position, double x, double y, Node snap)
{
    // A null snap travels in the field list like the others; Input drops it, so the entry has no
    // "Snap" key rather than a null one.
    return Input(position, "Mouse", {{"X", Number(x)}, {"Y", Number(y)}, {"Snap", snap}});
}

Node VertexRef(int objectPosition, int vertex)
{
    return Map({{"StartObjPos", Number(objectPosition)}, {"StartPos", Number(vertex)}});
}

Node SnapOfType(const std::string& type, std::initializer_list<Field> fields)
{
    Node snap = Map({{"Type", Text(type)}});
    for (const auto& [key, value] : fields)
        if (value) snap->children[key] = value;
    return snap;
}

Node EndPointSnap(int objectPosition, int vertex)
{
    return SnapOfType("EndPoint", {{"End", VertexRef(objectPosition, vertex)}});
}

Node CenterSnap(int objectPosition, int firstVertex, int secondVertex)
{
    return SnapOfType("Center", {{"Start", VertexRef(objectPosition, firstVertex)},
                                 {"End", VertexRef(objectPosition, secondVertex)}});
}

Node PointItem(int objectPosition, int vertex, double x, double y, int layer)
{
    Node item = Map({{"StartObjPos", Number(objectPosition)},
                     {"StartPos", Number(vertex)},
                     {"X", Number(x)},
                     {"Y", Number(y)}});
    if (layer >= 0) item->children["Layer"] = Number(layer);
    return item;
}

Node ObjectItem(int objectPosition, int layer)
{
    Node item = Map({{"StartPos", Number(objectPosition)}});
    if (layer >= 0) item->children["Layer"] = Number(layer);
    return item;
}

Node Selection(const std::string& type, int position, std::vector<Node> items)
{
    return Map({{"Type", Text(type)}, {"Position", Number(position)}, {"Selection", Seq(std::move(items))}});
}

Node VertexPoint(const std::string& pointType, int notch, int notchDir)
{
    return Map({{"PointType", Text(pointType)}, {"Notch", Number(notch)}, {"NotchDir", Number(notchDir)}});
}

Node DrawingObject(int startPos, int endPos, std::vector<Node> points, int layer, const std::string& group)
{
    Node object = Map({{"StartPos", Number(startPos)}, {"EndPos", Number(endPos)}, {"Points", Seq(points)}});
    if (layer >= 0) object->children["Layer"] = Number(layer);
    if (!group.empty()) object->children["Group"] = Text(group);
    return object;
}

// ---- Entries ----

TraceEntry& TraceEntry::Set(const std::string& key, Node value)
{
    // A TraceEntry can wrap a node of any kind, so the kind is made Map before the key goes in.
    // Append and Objects do not do this and need a node that is already a map, as Add supplies.
    m_node->kind = lw::YamlNode::Map;
    m_node->children[key] = std::move(value);
    return *this;
}

TraceEntry& TraceEntry::Append(const std::string& key, Node item)
{
    // The reference is to the slot in the map, so a sequence created on first use is stored in the
    // entry and later calls append to it.
    Node& list = m_node->children[key];
    if (!list) list = Seq({});
    list->items.push_back(std::move(item));
    return *this;
}

// Walks "Drawings", then the named drawing, then "Objects", creating each missing level through a
// reference so that it lands in the tree. "Begin" and "End" therefore end up side by side under
// one "Drawings" map.
Node TraceEntry::Objects(const std::string& drawing)
{
    Node& drawings = m_node->children["Drawings"];
    if (!drawings) drawings = Map({});
    Node& part = drawings->children[drawing];
    if (!part) part = Map({});
    Node& objects = part->children["Objects"];
    if (!objects) objects = Seq({});
    return objects;
}

TraceEntry& TraceEntry::AddBegin(Node object)
{
    // Objects returns a shared pointer by value, so pushing onto its items changes the sequence
    // inside the entry.
    Objects("Begin")->items.push_back(std::move(object));
    return *this;
}

TraceEntry& TraceEntry::AddEnd(Node object)
{
    Objects("End")->items.push_back(std::move(object));
    return *this;
}

// ---- The document ----

TraceBuilder::TraceBuilder()
{
    // AddNode pushes entries onto the root's items, so the root has to be a sequence before the
    // first entry arrives.
    m_document.Root()->kind = lw::YamlNode::Sequence;
}

TraceEntry TraceBuilder::Add(const std::string& command)
{
    // The qualifier is needed because inside this class the plain name Text finds the member
    // function that returns the whole document.
    Node entry = Map({{"Command", lwtest::Text(command)}});
    // The document and the returned TraceEntry share this node, so inputs, selections and drawings
    // added later still reach the document, even when the entry object was copied.
    AddNode(entry);
    return TraceEntry(entry);
}

void TraceBuilder::AddNode(Node entry)
{
    m_document.Root()->items.push_back(std::move(entry));
}

std::string TraceBuilder::Text() const
{
    return WithCrLf(m_document.ToText());
}

void TraceBuilder::Write(const std::string& path) const
{
    WriteBytes(path, Text());
}

void TraceBuilder::Load(lw::ReadCommandYaml& trace) const
{
    // Parses the writer's text directly, without a file and without the CR LF ends that Text and
    // Write give.
    trace.ParseText(m_document.ToText());
}

std::string WithCrLf(const std::string& text)
{
    std::string out;
    // The extra eighth covers text whose lines average eight characters or more, so 800 characters
    // reserve 900; with shorter lines the string just grows.
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        // Expects bare line feeds: a line already ended by CR LF would come out with two carriage
        // returns.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// ---- Entries over the fixture project ----

std::vector<Node> FixturePoints(int position)
{
    // The vertex counts are 4, 2 and 3, and tests rely on them to pick valid and invalid vertices:
    // vertex 2 of object 1 is already past its end. A position above 1 gives BackOutline.
    switch (position) {
        case 0:  // FrontOutline
            return {VertexPoint("Closed"), VertexPoint("Xarc", 1, 1), VertexPoint("Corner"),
                    VertexPoint("Closed")};
        case 1:  // Pocket
            return {VertexPoint("Closed"), VertexPoint("Open")};
        default:  // BackOutline
            return {VertexPoint("Closed"), VertexPoint("Closed"), VertexPoint("Closed")};
    }
}

int FixtureLayer(int position)
{
    return position < 2 ? 0 : 1;
}

Node FixtureObject(int position)
{
    return DrawingObject(position, position, FixturePoints(position), FixtureLayer(position));
}

TraceEntry AddFixtureMacro(TraceBuilder& trace, int frontLeaf)
{
    TraceEntry entry = trace.Add("MACRO");
    entry.AddInput(Input(1, "Macro Style", {{"Index", Number(0)}, {"Value", Number(frontLeaf)}}));
    entry.HiddenObjects({0, 1, 0, 0});
    // Only "End" is filled. AddOverFixture puts the same objects in the "Begin" of the next entry,
    // so one entry starts from the drawing the other left.
    for (int position = 0; position < kFixtureDrawnObjects; ++position) entry.AddEnd(FixtureObject(position));
    return entry;
}

TraceEntry AddOverFixture(TraceBuilder& trace, const std::string& command)
{
    TraceEntry entry = trace.Add(command);
    for (int position = 0; position < kFixtureDrawnObjects; ++position)
        entry.AddBegin(FixtureObject(position));
    return entry;
}

}  // namespace lwtest

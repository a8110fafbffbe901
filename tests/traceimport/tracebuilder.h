// Builds trace documents for the import's tests: entries with their inputs and snaps, selections,
// "Begin" and "End" drawing objects, "HiddenObjects" and "CutData", written as the host writes a trace
// (the document's own writer, lines ended by CR LF).
#pragma once

#include "foundation/yaml.h"
#include "traceimport/tracereader.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace lwtest {

using Node = lw::pYamlNode;
using Field = std::pair<std::string, Node>;

// ---- Nodes ----
Node Text(const std::string& text);
Node Number(double value);
Node Map(std::initializer_list<Field> fields);
Node Seq(std::vector<Node> items);
// A sequence of whole numbers.
Node Numbers(std::initializer_list<int> values);

// ---- Inputs and snaps ----
// An input: "Position", "Type" and the fields given (a null value adds no key, here and below).
Node Input(int position, const std::string& type, std::initializer_list<Field> fields = {});
// A "Mouse" input picked at (x, y) inches, with the snap when one is given.
Node MouseInput(int position, double x, double y, Node snap = nullptr);
// A reference to vertex "StartPos" of the object at drawing position "StartObjPos".
Node VertexRef(int objectPosition, int vertex);
Node EndPointSnap(int objectPosition, int vertex);
Node CenterSnap(int objectPosition, int firstVertex, int secondVertex);
Node SnapOfType(const std::string& type, std::initializer_list<Field> fields = {});

// ---- Selections ----
// An item of a point selection; "Layer" only when layer is not negative.
Node PointItem(int objectPosition, int vertex, double x, double y, int layer = -1);
// An item of an object selection; "Layer" only when layer is not negative.
Node ObjectItem(int objectPosition, int layer = -1);
Node Selection(const std::string& type, int position, std::vector<Node> items);

// ---- Drawing objects ----
// A vertex of a drawing object.
Node VertexPoint(const std::string& pointType, int notch = 0, int notchDir = 0);
// A drawing object; "Layer" only when layer is not negative, "Group" only when group is not empty.
Node DrawingObject(int startPos, int endPos, std::vector<Node> points, int layer = -1,
                   const std::string& group = "");

// One entry of the trace: a map with "Command" and whatever is added to it.
class TraceEntry {
public:
    explicit TraceEntry(Node node) : m_node(std::move(node)) {}

    TraceEntry& Set(const std::string& key, Node value);
    TraceEntry& AddInput(Node input) { return Append("Inputs", std::move(input)); }
    TraceEntry& AddSelection(Node selection) { return Append("Selections", std::move(selection)); }
    TraceEntry& AddBegin(Node object);
    TraceEntry& AddEnd(Node object);
    TraceEntry& HiddenObjects(std::initializer_list<int> flags)
    {
        return Set("HiddenObjects", Numbers(flags));
    }
    TraceEntry& CutData(Node data) { return Set("CutData", std::move(data)); }
    const Node& node() const { return m_node; }

private:
    TraceEntry& Append(const std::string& key, Node item);
    Node Objects(const std::string& drawing);

    Node m_node;
};

class TraceBuilder {
public:
    TraceBuilder();

    // A new entry at the end of the trace.
    TraceEntry Add(const std::string& command);
    // Any node as the next entry (for entries that are no map).
    void AddNode(Node entry);
    // The document as the host writes it: "---", then every line ended by CR LF.
    std::string Text() const;
    void Write(const std::string& path) const;
    // Reads the document (lines ended by line feeds) into the trace.
    void Load(lw::ReadCommandYaml& trace) const;

private:
    lw::Yaml m_document;
};

// The document text with every line feed turned into CR LF.
std::string WithCrLf(const std::string& text);

// ---- Entries over the fixture project (traceproject.h) ----
//
// The macro run of these entries draws "Front Long Lined" (or another leaf of "Front") and "Back", and
// hides "Facing"; Cutwright's drawing then holds, by position: 0 FrontOutline, 1 Pocket (both layer 0)
// and 2 BackOutline (layer 1).

// The number of objects in that drawing.
inline constexpr int kFixtureDrawnObjects = 3;
// The "Points" of the object at the position as the macro draws it.
std::vector<Node> FixturePoints(int position);
int FixtureLayer(int position);
// The object at the position as a drawing object whose "StartPos" and "EndPos" are both the position.
Node FixtureObject(int position);
// The MACRO entry of that run: the choice of the leaf of "Front" (input "Macro Style", "Index" 0),
// "HiddenObjects" 0 1 0 0, and the drawing in "End".
TraceEntry AddFixtureMacro(TraceBuilder& trace, int frontLeaf = 1);
// An entry of the command whose "Begin" holds the drawing (no "End" objects yet).
TraceEntry AddOverFixture(TraceBuilder& trace, const std::string& command);

}  // namespace lwtest

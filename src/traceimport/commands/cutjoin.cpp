// The CUT and JOIN commands: crossing points, the rebuilt outlines and their new corners.
#include "traceimport/commands/cutjoin.h"

#include "foundation/numbers.h"
#include "model/project.h"
#include "model/styles.h"
#include "traceimport/commands/pointformulas.h"
#include "traceimport/preparation.h"

#include <string>
#include <vector>

namespace lw {

namespace {

// Turns one CUT or JOIN entry of the trace into project points and outlines. The crossings are
// made into points first and stored in CreatedPoints, because the outlines then look those points
// up by position. Building an outline gives its new corners provisional coordinate points and
// notes each in CornerMarks; the last step reads the corner data and ties those points to the
// segments beside them. Coordinate mode, decided once from the two selections, runs through all
// the steps: it replaces formulas with fixed positions and leaves the corners as coordinate
// points.
const std::string kStartPoint = "Start";
const std::string kIntersectName = "Intersect";

// The selected objects and the style of the command's points.
struct CutSelection {
    C_Obj* a = nullptr;
    // May stay null while the command still runs, so each use of it checks first; a and style are
    // both settled once a is known to be set.
    C_Obj* b = nullptr;
    StyleTree* style = nullptr;
    // True when the first selection's lowest layer is below the second's: layers 1 and 2 give
    // true, while 2 and 2 or 3 and 2 give false.
    bool coordinates = false;
};

// A, B, the style and the coordinate mode; a is null when the command can do nothing.
CutSelection SelectCutObjects(const CommandType& command)
{
    CutSelection selection;
    selection.a = command.ObjectSelections[0].front();
    selection.b = command.ObjectSelections[1].front();
    selection.style = command.ObjectSelections[0].RootStyle(command);
    selection.coordinates = command.ObjectSelections[0].MinLayer < command.ObjectSelections[1].MinLayer;
    // Three different failures are folded into a null a, so callers test that one pointer and may
    // then use a->SourceObject and style without further checks.
    if (!selection.a || !selection.a->SourceObject || !selection.style) selection.a = nullptr;
    return selection;
}

std::string SourceName(const C_Obj* record)
{
    return record && record->SourceObject ? record->SourceObject->Name : std::string();
}

std::string PointName(const pMacPointType& point)
{
    return point ? point->Name : std::string();
}

const YamlNode& CutData(const CommandType& command, const std::string& key)
{
    return TraceChild(TraceChild(command.Trace.CurrentEntry(), "CutData"), key);
}

// A vertex record of a crossing: the object at the key's "StartObjPos" and its vertex "StartPos".
void FillStartVertex(const CommandType& command, const YamlNode& item, const std::string& key, C_Point& point)
{
    // The object is set before the vertex number, because that number counts within the object
    // found here.
    const YamlNode& vertex = TraceChild(item, key);
    point.Object = FindByStartPos(command.DrawingObjects, ReadWhole(TraceChild(vertex, "StartObjPos")));
    point.SetStartVertex(ReadWhole(TraceChild(vertex, "StartPos")));
}

// Has to pass before FormulaIntersection takes the names, since its n() reads through StartPoint
// without a check.
bool AllFound(std::initializer_list<const C_Point*> points)
{
    for (const C_Point* point : points)
        if (!point->StartPoint) return false;
    return true;
}

// The formula point of the crossing; empty when a point that its formula needs was not found.
pMacPointType FormulaIntersection(CommandType& command, StyleTree& style, const C_Intersection& i)
{
    const C_Point &s1 = i.SegmentOneStart, &c1 = i.SegmentOneCorner, &e1 = i.SegmentOneEnd;
    const C_Point &s2 = i.SegmentTwoStart, &c2 = i.SegmentTwoCorner, &e2 = i.SegmentTwoEnd;
    auto n = [](const C_Point& point) { return point.StartPoint->Name; };
    // ReadIntersections sets exactly one of the four flags, so a crossing whose points are
    // incomplete fails its own branch, matches none of the others and ends at the null return.
    // MakeIntersectionPoints then falls back to a coordinate point.
    if (i.LineLine && AllFound({&s1, &e1, &s2, &e2}))
        return MakeLineLineIntersection(command, style, kIntersectName, n(s1), n(e1), n(s2), n(e2));
    if (i.ArcLine && AllFound({&s1, &c1, &e1, &s2, &e2}))
        return MakeArcLineIntersection(command, style, kIntersectName, n(s1), n(c1), n(e1), n(s2), n(e2));
    // The arc comes first in the arguments of MakeArcLineIntersection, so the segments change
    // places here: the curve is segment two and the straight line is segment one.
    if (i.LineArc && AllFound({&s2, &c2, &e2, &s1, &e1}))
        return MakeArcLineIntersection(command, style, kIntersectName, n(s2), n(c2), n(e2), n(s1), n(e1));
    if (i.ArcArc && AllFound({&s1, &c1, &e1, &s2, &c2, &e2}))
        return MakeArcArcIntersection(command, style, kIntersectName, n(s1), n(c1), n(e1), n(s2), n(c2),
                                      n(e2));
    return nullptr;
}

// The point name of vertex pos of the object; empty without the object or the vertex.
std::string VertexPointName(const ObjectType* object, int32_t pos)
{
    const ConnectionType* vertex = object && pos >= 0 ? object->ConnectionAt(pos) : nullptr;
    return vertex ? vertex->PointName : std::string();
}

// The name of entry pos of CreatedPoints; empty for an empty entry and past the end.
std::string CreatedPointName(const CommandType& command, int32_t pos)
{
    if (pos < 0) return {};
    int32_t n = 0;
    for (const pMacPointType& point : command.CreatedPoints)
        if (n++ == pos) return PointName(point);
    return {};
}

void DestroyVertices(ObjectType& object)
{
    // The walk runs over a copy of the pointers, so it does not depend on what DestroyConnection
    // does to the object's own list.
    const std::vector<ConnectionType*> vertices(object.Connections.begin(), object.Connections.end());
    for (ConnectionType* vertex : vertices)
        if (vertex) object.DestroyConnection(vertex);
}

// The point name of vertex j of a "Cut Objects" item, making the point that the vertex needs.
std::string CutVertexPoint(CommandType& command, const CutSelection& selection, ObjectType& target,
                           int32_t index, int32_t j, const YamlNode& item, bool coordinates)
{
    const ReadCommandYaml& trace = command.Trace;
    const std::string type = TraceChild(item, "Type").AsString();
    // Position, X and Y are read through lambdas so that each is taken from the trace just in the
    // branches that use it.
    auto position = [&] { return ReadWhole(TraceChild(item, "Position")); };
    auto x = [&] { return trace.ReadLength(TraceChild(item, "X")); };
    auto y = [&] { return trace.ReadLength(TraceChild(item, "Y")); };
    StyleTree& style = *selection.style;
    // Relies on MakeIntersectionPoints having filled CreatedPoints for this entry. Without it the
    // name is empty and the caller leaves the vertex out with a report line.
    if (type == "Intersection") return CreatedPointName(command, position());
    if (type == "Cut Object") return VertexPointName(selection.a->SourceObject, position());
    if (type == "With Object") {
        const std::string q = VertexPointName(selection.b ? selection.b->SourceObject : nullptr, position());
        // An empty name is passed on even in coordinate mode, so that the caller reports the
        // vertex rather than getting a coordinate point based on no point.
        if (!coordinates || q.empty()) return q;
        return MakeCoordinatePoint(command, style, q, kStartPoint, x(), y())->Name;
    }
    if (type == "Corner") {
        const int32_t pos = position();
        const std::string q = MakeCoordinatePoint(command, style, "Corner", kStartPoint, x(), y())->Name;
        // The new point stands at the traced position for now. The mark keeps its name and style
        // along with the item's Position, which ResolveCutCorners needs to find the point again
        // and pick its corner data.
        command.CornerMarks.emplace_back(q, &style, &target, index, j, pos);
        return q;
    }
    return {};
}

// Builds the outline of the entry's "Cut Objects" item index into the record's object; a vertex that names no
// point is left out, with a line of the report.
ObjectType* BuildCutObjectOf(CommandType& command, const CutSelection& selection, C_Obj& record,
                             int32_t index, bool coordinates)
{
    // Both callers check record.Object before coming here, and a new caller must do the same.
    ObjectType& target = *record.Object;
    // Assign comes first because the name, the group and the vertices set below must replace what
    // the copy brings from the first selected object.
    target.Assign(*selection.a->SourceObject);
    target.Name = GetProject()->UniqueObjectName(selection.a->SourceObject->Name);
    target.Group = record.Group == "(None)" ? std::string() : TrimBlank(record.Group);
    // The outline is rebuilt from nothing, so vertices present at this point must go before the
    // traced ones are appended.
    DestroyVertices(target);
    const YamlNode& points =
        TraceChild(TraceItem(CutData(command, "Cut Objects"), static_cast<std::size_t>(index)), "Points");
    for (std::size_t j = 0; j < points.Count(); ++j) {
        const std::string q = CutVertexPoint(command, selection, target, index, static_cast<int32_t>(j),
                                             TraceItem(points, j), coordinates);
        if (q.empty()) {  // a crossing or vertex that names no point: no vertex without a point
            command.AddReport(DrawingObjectName(record) + ": vertex " + Number(static_cast<long long>(j)) +
                              " not imported, it names no point");
            continue;
        }
        AppendNewVertex(command, target, q, kLineVertex);
    }
    return &target;
}

void BuildCutObjectsOf(CommandType& command, const CutSelection& selection, bool clearArrange)
{
    // Building and final naming are two passes: UniqueObjectName needs each object to be named
    // while the next is built, and the names are kept apart because the second pass overwrites
    // them.
    std::vector<ObjectType*> built;
    std::vector<std::string> names;
    int32_t k = 0;
    for (C_Obj* record : command.DrawingObjects) {
        // StartPos -1 marks an object that did not exist before the command; the selected
        // originals and other drawing objects are passed over.
        if (record->StartPos == -1 && record->Object) {
            ObjectType* object = BuildCutObjectOf(command, selection, *record, k, selection.coordinates);
            if (clearArrange) object->Marker = false;
            built.push_back(object);
            names.push_back(object->Name);
        }
        // Counted for skipped records too, because k is the index into "Cut Objects". With created
        // records at places 1 and 2 behind an old one at 0, items 1 and 2 are read, not 0 and 1.
        ++k;
    }
    // Direct assignment: SetName would rename every object of the old name, all of them copies of A.
    for (std::size_t n = 0; n < built.size(); ++n) built[built.size() - 1 - n]->Name = names[n];
}

// The corner point p of the style between the two segments of g; see ResolveCutCorners. The inherited
// copies of p in the style's descendants take its new entries and kind.
void ResolveCorner(StyleTree& style, MacPointType& p, const C_Corner& g)
{
    const pMacPointType &a1 = g.SegmentOneStart.StartPoint, &c1 = g.SegmentOneCorner.StartPoint,
                        &e1 = g.SegmentOneEnd.StartPoint;
    const pMacPointType &a2 = g.SegmentTwoStart.EndPoint, &e2 = g.SegmentTwoEnd.EndPoint;
    if (!a1 || !c1 || !e1 || !a2 || !e2) return;
    p.SetPointParam("From", a1->Name);
    p.SetPointParam("FromCorner", e1->Name);
    p.SetPointParam("FromEnd", c1->Name);
    p.SetPointParam("To", a2->Name);
    p.SetPointParam("ToEnd", e2->Name);
    // The two segments count as one when their end names agree in either direction: P3 to P4
    // against P4 to P3 is the same segment, P3 to P4 against P4 to P5 is not.
    const bool same =
        (a1->Name == a2->Name && e1->Name == e2->Name) || (a1->Name == e2->Name && a2->Name == e1->Name);
    if (same) {
        // Both names are copied because the calls below rename and delete by name. Uses are moved
        // to the segment's own corner point first; deleting first would remove the point while
        // pieces and measures still name it.
        const std::string name = p.Name;
        const std::string corner = c1->Name;
        GetProject()->RenamePointInPiecesAndMeasures(name, corner);
        GetProject()->DeletePointEverywhere(name);
    } else {
        p.SetType("Corner", false);
        style.UpdateInheritedPoint(p, false);
    }
}

void ImportCutOrJoin(CommandType& command, bool cut)
{
    const CutSelection selection = SelectCutObjects(command);
    if (!selection.a) return;
    // Must precede the building of the outlines, which refer to crossings by their place in
    // CreatedPoints.
    MakeIntersectionPoints(command, *selection.style, selection.coordinates);
    if (selection.coordinates)
        command.AddReport((cut ? Message("Creating Coordinates when cutting ")
                               : Message("Creating Coordinates when joining ")) +
                          Quote(SourceName(selection.a)) + " and " + Quote(SourceName(selection.b)));
    // The cut flag doubles as clearArrange, so JOIN leaves the Marker of the new outlines as
    // Assign and the record left it.
    BuildCutObjectsOf(command, selection, cut);
    if (cut) {
        const std::string group = selection.a->SourceObject->GetGroup();
        if (group != "(None)")
            command.AddReport("Object " + Quote(SourceName(selection.a)) + " in Group " + Quote(group) +
                              " has been cut.\nCheck your grouping and arrange checkbox.");
    }
    // Runs last, since the marks it works through are made while the outlines are built.
    ResolveCutCorners(command, selection.coordinates);
}

}  // namespace

void ImportCutCommand(CommandType& command)
{
    ImportCutOrJoin(command, true);
}

void ImportJoinCommand(CommandType& command)
{
    ImportCutOrJoin(command, false);
}

void MakeIntersectionPoints(CommandType& command, StyleTree& style, bool coordinates)
{
    for (const C_Intersection& i : ReadIntersections(command)) {
        pMacPointType p = coordinates ? nullptr : FormulaIntersection(command, style, i);
        // Serves both coordinate mode, where p starts as null, and a formula that lacked one of
        // its points.
        if (!p) p = MakeCoordinatePoint(command, style, kIntersectName, kStartPoint, i.X, i.Y);
        // Two reversals cancel out: crossings 0, 1, 2 are read into the list as 2, 1, 0, and
        // adding each at the front here leaves the points as 0, 1, 2.
        command.CreatedPoints.push_front(p);
    }
}

C_InterList ReadIntersections(CommandType& command)
{
    C_InterList list;
    const ReadCommandYaml& trace = command.Trace;
    const YamlNode& items = CutData(command, "Intersections");
    for (std::size_t n = 0; n < items.Count(); ++n) {
        const YamlNode& item = TraceItem(items, n);
        C_Intersection i;
        const YamlNode& at = TraceChild(item, "Intersection1");
        i.X = trace.ReadLength(TraceChild(at, "X"));
        i.Y = trace.ReadLength(TraceChild(at, "Y"));
        FillStartVertex(command, item, "SegementOneStart", i.SegmentOneStart);
        FillStartVertex(command, item, "SegementOneEnd", i.SegmentOneEnd);
        FillStartVertex(command, item, "SegementTwoStart", i.SegmentTwoStart);
        FillStartVertex(command, item, "SegementTwoEnd", i.SegmentTwoEnd);
        // The corner is looked up just when the item has the key. A curve whose corner key is
        // absent has no corner point, so its crossing becomes a coordinate point.
        if (FindTraceKey(item, "SegmentOneCorner"))
            FillStartVertex(command, item, "SegmentOneCorner", i.SegmentOneCorner);
        if (FindTraceKey(item, "SegmentTwoCorner"))
            FillStartVertex(command, item, "SegmentTwoCorner", i.SegmentTwoCorner);
        // Any type other than "Line" counts as a curve, so "Line" followed by another word sets
        // LineArc alone.
        const bool one = TraceChild(item, "SegmentOneType").AsString() == "Line";
        const bool two = TraceChild(item, "SegmentTwoType").AsString() == "Line";
        i.LineLine = one && two;
        i.ArcLine = !one && two;
        i.LineArc = one && !two;
        i.ArcArc = !one && !two;
        list.push_front(std::move(i));
    }
    return list;
}

// Makes no crossing points and resolves no corners: MakeIntersectionPoints has to run before it
// and ResolveCutCorners after it. The coordinates argument replaces the mode that the selection
// itself would give.
void BuildCutObjects(CommandType& command, bool coordinates, bool clearArrange)
{
    CutSelection selection = SelectCutObjects(command);
    if (!selection.a) return;
    selection.coordinates = coordinates;
    BuildCutObjectsOf(command, selection, clearArrange);
}

// Builds a single outline and keeps the unique name it gets, without the reversed naming of
// BuildCutObjects. The index is the item's place in "Cut Objects", and null comes back when the
// selection is unusable or the record has no object.
ObjectType* BuildCutObject(CommandType& command, C_Obj& object, int32_t index, bool coordinates)
{
    const CutSelection selection = SelectCutObjects(command);
    if (!selection.a || !object.Object) return nullptr;
    return BuildCutObjectOf(command, selection, object, index, coordinates);
}

void ResolveCutCorners(CommandType& command, bool coordinates)
{
    if (!coordinates) {
        ReadCutCorners(command);
        for (const LW_Corner& m : command.CornerMarks) {
            // The index comes from the trace, so it is checked at both ends; a mark outside the
            // list keeps its coordinate point.
            if (m.CornerIndex < 0 || static_cast<std::size_t>(m.CornerIndex) >= command.Corners.size())
                continue;
            const pMacPointType p = m.Style ? m.Style->FindPoint(m.PointName) : nullptr;
            if (!p) continue;
            ResolveCorner(*m.Style, *p, command.Corners[static_cast<std::size_t>(m.CornerIndex)]);
        }
    }
    // Emptied even when nothing was resolved, so that a later call does not work through these
    // marks again.
    command.CornerMarks.clear();
}

void ReadCutCorners(CommandType& command)
{
    if (!FindTraceKey(command.Trace.CurrentEntry(), "CutData")) return;
    const YamlNode& items = CutData(command, "Corners");
    for (std::size_t n = 0; n < items.Count(); ++n) {
        const YamlNode& item = TraceItem(items, n);
        C_Corner g;
        // Segment one is taken from the drawing before the command and segment two from the
        // drawing after it. ResolveCorner depends on this split: it reads StartPoint for the first
        // and EndPoint for the second.
        C_Obj* o1 = FindByStartPos(command.DrawingObjects,
                                   ReadWhole(TraceChild(TraceChild(item, "SegmentOneStart"), "StartObjPos")));
        C_Obj* o2 = FindByEndPos(command.DrawingObjects,
                                 ReadWhole(TraceChild(TraceChild(item, "SegmentTwoStart"), "EndObjPos")));
        const std::pair<const char*, C_Point*> one[] = {{"SegmentOneStart", &g.SegmentOneStart},
                                                        {"SegmentOneCorner", &g.SegmentOneCorner},
                                                        {"SegmentOneEnd", &g.SegmentOneEnd}};
        const std::pair<const char*, C_Point*> two[] = {{"SegmentTwoStart", &g.SegmentTwoStart},
                                                        {"SegmentTwoCorner", &g.SegmentTwoCorner},
                                                        {"SegmentTwoEnd", &g.SegmentTwoEnd}};
        // All three vertices of a segment share the object found through its start key; the object
        // positions of the other keys are not read.
        for (const auto& [key, point] : one) {
            point->Object = o1;
            point->SetStartVertex(ReadWhole(TraceChild(TraceChild(item, key), "StartPos")));
        }
        for (const auto& [key, point] : two) {
            point->Object = o2;
            point->SetEndVertex(ReadWhole(TraceChild(TraceChild(item, key), "EndPos")));
        }
        // Added at the back, unlike the crossings, so that item n adds to the list in trace order
        // and a corner's Position can serve as its index. The move comes after both loops because
        // their arrays point into g.
        command.Corners.push_back(std::move(g));
    }
}

}  // namespace lw

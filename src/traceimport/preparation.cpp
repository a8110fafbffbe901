// The preparation of an entry: the "Begin" records, the selections, the "End" records and the drawn
// styles rebuilt from them.
#include "traceimport/preparation.h"

#include "foundation/numbers.h"
#include "model/styles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace lw {

namespace {

// The piece of the layer as the report names it; the layer's number when it names no piece.
Message PieceName(const CommandType& command, int32_t layer)
{
    const StyleTree* root = StyleOfLayer(command.RootStyles, layer);
    return root ? Message(Quote(root->Data.Caption)) : "layer " + Number(layer);
}

// The project object for a "Begin" record: the object at its drawing position when that object belongs
// to the drawn style of the record's own piece and no earlier record took it; else none, with a line of
// the report (before the first MACRO entry no position names an object, and nothing is said).
ObjectType* SourceOfBeginObject(CommandType& command, const C_Obj& record,
                                std::unordered_map<const ObjectType*, int32_t>& taken,
                                std::unordered_set<int32_t>& piecesWithoutStyle)
{
    if (command.DrawnStyles.empty()) return nullptr;
    const Message name = DrawingObjectName(record);
    if (!StyleOfLayer(command.RootStyles, record.Layer)) {
        command.AddReport(name + " not imported: layer " + Number(record.Layer) + " names no piece");
        return nullptr;
    }
    if (!record.DrawnStyle(command)) {
        if (piecesWithoutStyle.insert(record.Layer).second)
            command.AddReport("Piece " + PieceName(command, record.Layer) +
                              " has no drawn style: its drawing objects are not imported");
        return nullptr;
    }
    ObjectType* object = ObjectAtPosition(command, record.StartPos, record.Layer);
    if (!object) {
        command.AddReport(name + " not imported: no object of " + PieceName(command, record.Layer) +
                          " at its position");
        return nullptr;
    }
    const auto [earlier, isNew] = taken.emplace(object, record.StartPos);
    if (!isNew) {
        command.AddReport(name + " not imported: its object " + Quote(object->Name) + " is drawing object " +
                          Number(earlier->second));
        return nullptr;
    }
    return object;
}

// 2. A record of every "Begin" object, matched with the project object at its drawing position.
void ReadBeginObjects(CommandType& command)
{
    const ReadCommandYaml& trace = command.Trace;
    std::unordered_map<const ObjectType*, int32_t> taken;
    std::unordered_set<int32_t> piecesWithoutStyle;
    for (std::size_t i = 0; i < trace.ObjectCount(TraceDrawing::Begin); ++i) {
        C_Obj& record = command.NewObjectRecord();
        record.StartPos = trace.ObjectStartPos(TraceDrawing::Begin, i);
        record.Layer = trace.ObjectLayer(TraceDrawing::Begin, i);
        record.Group = trace.ObjectGroup(TraceDrawing::Begin, i);
        record.SourceObject = SourceOfBeginObject(command, record, taken, piecesWithoutStyle);
        command.DrawingObjects.Add(record);
    }
}

// The list of a selection's "Position": 1, 2 or 3 give index 0, 1 or 2; any other none.
template <typename List>
List* SelectionTarget(std::array<List, 3>& lists, int32_t position)
{
    return position >= 1 && position <= 3 ? &lists[static_cast<std::size_t>(position - 1)] : nullptr;
}

// 3.1 Every picked vertex of a point selection, added at the front of the list.
void ReadPointSelection(CommandType& command, std::size_t j, C_PointList& target)
{
    const ReadCommandYaml& trace = command.Trace;
    for (std::size_t item = 0; item < trace.SelectionItemCount(j); ++item) {
        C_Point& point = target.AddNew();
        point.Object = FindByStartPos(command.DrawingObjects, trace.SelectionItemStartObjPos(j, item));
        point.SetStartVertex(trace.SelectionItemStartPos(j, item));
        point.X = trace.SelectionItemX(j, item);
        point.Y = trace.SelectionItemY(j, item);
        target.MinLayer = trace.SelectionMinLayer(j);
    }
}

// 3.2 Every picked object of an object selection that a "Begin" record matches.
void ReadObjectSelection(CommandType& command, std::size_t j, C_ObjList& target)
{
    const ReadCommandYaml& trace = command.Trace;
    for (std::size_t item = 0; item < trace.SelectionItemCount(j); ++item)
        if (C_Obj* record = FindByStartPos(command.DrawingObjects, trace.SelectionItemStartPos(j, item)))
            target.Add(*record);
    target.MaxLayer = trace.SelectionMaxLayer(j);
    target.MinLayer = trace.SelectionMinLayer(j);
}

// 3. The selections, in order; two of the same kind and "Position" fill one list.
void ReadSelections(CommandType& command)
{
    const ReadCommandYaml& trace = command.Trace;
    for (std::size_t j = 0; j < trace.SelectionCount(); ++j) {
        const std::string kind = trace.SelectionType(j);
        if (IsPointSelectionKind(kind)) {
            if (C_PointList* target = SelectionTarget(command.PointSelections, trace.SelectionPosition(j)))
                ReadPointSelection(command, j, *target);
        }
        if (IsObjectSelectionKind(kind)) {
            if (C_ObjList* target = SelectionTarget(command.ObjectSelections, trace.SelectionPosition(j)))
                ReadObjectSelection(command, j, *target);
        }
    }
}

// A new object of the kind that "End" item k gives; a text object with its text, angle (degrees) and
// height.
std::unique_ptr<ObjectType> CreatedObject(const ReadCommandYaml& trace, std::size_t k)
{
    auto object = std::make_unique<ObjectType>();
    const std::string kind = trace.ObjectKindText(TraceDrawing::End, k);
    if (kind == "Dim") {
        object->Kind = kDimObject;
    } else if (kind == "Symbol") {
        object->Kind = kInsertionObject;
    } else if (kind == "Text") {
        object->Kind = kTextObject;
        object->SetText(trace.ObjectText(TraceDrawing::End, k));
        object->Variable(kAngleVariable).Offset = trace.ObjectAngleDegrees(TraceDrawing::End, k);
        object->Variable(kHeightVariable).Offset = trace.ObjectSize(TraceDrawing::End, k);
    }
    return object;
}

// 4. Every "End" object: a new record and object for one that the command created, else the copy of
// its "Begin" record's project object (none without one). An object that no "Begin" object matches is
// reported and left out.
void ReadEndObjects(CommandType& command)
{
    const ReadCommandYaml& trace = command.Trace;
    for (std::size_t k = 0; k < trace.ObjectCount(TraceDrawing::End); ++k) {
        const int32_t start = trace.ObjectStartPos(TraceDrawing::End, k);
        const int32_t end = trace.ObjectEndPos(TraceDrawing::End, k);
        const int32_t layer = trace.ObjectLayer(TraceDrawing::End, k);
        const std::string group = trace.ObjectGroup(TraceDrawing::End, k);
        C_Obj* record = nullptr;
        if (start == -1) {
            record = &command.NewObjectRecord();
            record->SetObject(CreatedObject(trace, k));
            command.DrawingObjects.Add(*record);
        } else {
            record = FindByStartPos(command.DrawingObjects, start);
            if (!record) {
                if (!command.DrawnStyles.empty())
                    command.AddReport("Drawing object " + Number(start) +
                                      " not imported: the drawing before the command does not hold it");
                continue;
            }
            record->SetObject(record->SourceObject ? record->SourceObject->Clone() : nullptr);
        }
        record->EndPos = end;
        record->EndItem = static_cast<int32_t>(k);
        record->Layer = layer;
        record->Group = group;
    }
}

// The layer of the drawn style that held each project object before the command.
std::unordered_map<const ObjectType*, int32_t> LayersOfObjects(const CommandType& command)
{
    std::unordered_map<const ObjectType*, int32_t> layers;
    for (std::size_t k = 0; k < command.DrawnStyles.size(); ++k)
        if (const StyleTree* style = command.DrawnStyles[k])
            for (const ObjectType* object : style->Data.Objects)
                layers.emplace(object, static_cast<int32_t>(k));
    return layers;
}

// The style that takes the record's object: the drawn style of its layer, else (with a line of the
// report) the one its project object came from, whose layer the record takes; null for a created object
// whose layer names no drawn style.
StyleTree* StyleForObject(CommandType& command, C_Obj& record,
                          const std::unordered_map<const ObjectType*, int32_t>& sourceLayers)
{
    if (StyleTree* style = record.DrawnStyle(command)) return style;
    const auto source = record.SourceObject ? sourceLayers.find(record.SourceObject) : sourceLayers.end();
    if (source == sourceLayers.end()) {
        if (!command.DrawnStyles.empty())  // before the first MACRO entry nothing is placed
            command.AddReport(DrawingObjectName(record) + " not imported: layer " + Number(record.Layer) +
                              " names no drawn style");
        return nullptr;
    }
    StyleTree* style = StyleOfLayer(command.DrawnStyles, source->second);
    command.AddReport(DrawingObjectName(record) + " stays in " + Quote(style->Data.Caption) + ": layer " +
                      Number(record.Layer) + " names no drawn style");
    record.Layer = source->second;
    return style;
}

// Takes out of the style every object that a "Begin" record matched: those are kept alive until the
// entry ends (the command's copies replace them, or they were erased). The others (hidden by the macro,
// or no part of the traced drawing) are answered in their order; they stay.
std::vector<ObjectType*> EmptyStyle(CommandType& command, StyleTree& style,
                                    const std::unordered_set<const ObjectType*>& matched)
{
    std::vector<ObjectType*> objects(style.Data.Objects.begin(), style.Data.Objects.end());
    style.Data.Objects.Flush(false);
    std::vector<ObjectType*> staying;
    for (ObjectType* object : objects) {
        if (!object) continue;
        if (matched.count(object))
            command.RetireObject(std::unique_ptr<ObjectType>(object));
        else
            staying.push_back(object);
    }
    return staying;
}

// 5. The drawn styles emptied of the objects the "Begin" drawing matched, and refilled in drawing
// order; the objects that stay go back after them.
void RebuildDrawnStyles(CommandType& command)
{
    command.NoteDrawnStyles();
    const std::unordered_map<const ObjectType*, int32_t> sourceLayers = LayersOfObjects(command);
    std::unordered_set<const ObjectType*> matched;
    for (const C_Obj* record : command.DrawingObjects)
        if (record->SourceObject) matched.insert(record->SourceObject);
    std::vector<std::vector<ObjectType*>> staying;
    for (StyleTree* style : command.DrawnStyles)
        staying.push_back(style ? EmptyStyle(command, *style, matched) : std::vector<ObjectType*>());
    for (C_Obj* record : EndRecordsInOrder(command)) {
        StyleTree* style = StyleForObject(command, *record, sourceLayers);
        if (!style) {
            record->SetObject(nullptr);  // no command works on an object that no style holds
            continue;
        }
        if (ObjectType* object = record->HandOverObject()) style->Data.Objects.AddAtTail(object);
    }
    for (std::size_t k = 0; k < staying.size(); ++k)
        for (ObjectType* object : staying[k]) command.DrawnStyles[k]->Data.Objects.AddAtTail(object);
}

}  // namespace

Message DrawingObjectName(const C_Obj& record)
{
    if (record.StartPos == -1) return "New drawing object " + Number(record.EndPos);
    return "Drawing object " + Number(record.StartPos);
}

std::vector<C_Obj*> EndRecordsInOrder(const CommandType& command)
{
    std::vector<C_Obj*> records;
    for (C_Obj* record : command.DrawingObjects)
        if (record->EndItem >= 0 && record->Object) records.push_back(record);
    std::reverse(records.begin(), records.end());  // the list holds the latest record first
    std::stable_sort(records.begin(), records.end(),
                     [](const C_Obj* a, const C_Obj* b) { return a->EndPos < b->EndPos; });
    return records;
}

bool IsPointSelectionKind(const std::string& kind)
{
    return kind == "Point" || kind == "One Point";
}

bool IsObjectSelectionKind(const std::string& kind)
{
    return kind == "Object" || kind == "One Object" || kind == "One Group" || kind == "One Marker Piece" ||
           kind == "Object Without Group";
}

void PrepareCommand(CommandType& command)
{
    CollectStyleObjects(command);
    if (!command.Trace.HasDrawing(TraceDrawing::End)) {
        // A cut or stray entry: the drawn styles stay as they are and the command does not run.
        command.SkipEntry = true;
        if (!command.DrawnStyles.empty()) {
            const std::string word = command.Trace.CommandName();
            command.AddReport((word.empty() ? Message("An entry without a command") : Message(Quote(word))) +
                              " not imported: the entry has no drawing after the command");
        }
        return;
    }
    ReadBeginObjects(command);
    ReadSelections(command);
    ReadEndObjects(command);
    RebuildDrawnStyles(command);
}

void CollectStyleObjects(CommandType& command)
{
    for (StyleTree* style : command.DrawnStyles) {
        std::vector<ObjectType*>& list = command.StyleObjectLists.emplace_back();
        if (!style) continue;
        for (ObjectType* object : style->Data.Objects)
            if (object && !command.HiddenByMacro.count(object)) list.push_back(object);
    }
}

namespace {

// The list of StyleObjectLists and the index in it of the drawing position; none when the position is
// negative or past the listed objects.
std::optional<std::pair<std::size_t, std::size_t>> LocatePosition(const CommandType& command,
                                                                  int32_t position)
{
    if (position < 0) return std::nullopt;
    auto remaining = static_cast<std::size_t>(position);
    for (std::size_t n = 0; n < command.StyleObjectLists.size(); ++n) {
        const std::vector<ObjectType*>& list = command.StyleObjectLists[n];
        if (remaining < list.size()) return std::pair(n, remaining);
        remaining -= list.size();
    }
    return std::nullopt;
}

}  // namespace

ObjectType* ObjectAtPosition(const CommandType& command, int32_t position)
{
    const auto at = LocatePosition(command, position);
    return at ? command.StyleObjectLists[at->first][at->second] : nullptr;
}

ObjectType* ObjectAtPosition(const CommandType& command, int32_t position, int32_t layer)
{
    const auto at = LocatePosition(command, position);
    const std::size_t styles = command.DrawnStyles.size();
    if (!at || styles == 0 || layer < 0 || at->first % styles != static_cast<std::size_t>(layer))
        return nullptr;
    return command.StyleObjectLists[at->first][at->second];
}

C_Obj* FindByStartPos(const C_ObjList& list, int32_t n)
{
    for (C_Obj* record : list)
        if (record->StartPos == n) return record;
    return nullptr;
}

C_Obj* FindByEndPos(const C_ObjList& list, int32_t n)
{
    for (C_Obj* record : list)
        if (record->EndPos == n) return record;
    return nullptr;
}

void InsertPointIntoStyle(CommandType& command, StyleTree& style, const pMacPointType& point)
{
    command.NotePointMade(point->Name);
    style.AppendPoint(point);
    style.AddPointToSubtree(*point, nullptr, false);
}

}  // namespace lw

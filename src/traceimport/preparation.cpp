// The preparation of an entry: the "Begin" records, the selections, the "End" records and the drawn
// styles rebuilt from them.
#include "traceimport/preparation.h"

#include "model/styles.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace lw {

namespace {

// 2. A record of every "Begin" object, matched with the project object at its drawing position.
void ReadBeginObjects(CommandType& command)
{
    const ReadCommandYaml& trace = command.Trace;
    for (std::size_t i = 0; i < trace.ObjectCount(TraceDrawing::Begin); ++i) {
        C_Obj& record = command.NewObjectRecord();
        record.StartPos = trace.ObjectStartPos(TraceDrawing::Begin, i);
        record.SourceObject = ObjectAtPosition(command, record.StartPos);
        record.Layer = trace.ObjectLayer(TraceDrawing::Begin, i);
        record.Group = trace.ObjectGroup(TraceDrawing::Begin, i);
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
        object->Variable(kAngleVariable).Offset =
            trace.ObjectAngle(TraceDrawing::End, k) * 180 / std::numbers::pi;
        object->Variable(kHeightVariable).Offset = trace.ObjectSize(TraceDrawing::End, k);
    }
    return object;
}

// 4. Every "End" object: a new record and object for one that the command created, else the copy of
// its "Begin" record's project object (none without one).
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
            if (!record) continue;
            record->SetObject(record->SourceObject ? record->SourceObject->Clone() : nullptr);
        }
        record->EndPos = end;
        record->EndItem = static_cast<int32_t>(k);
        record->Layer = layer;
        record->Group = group;
    }
}

// Takes every object out of the style: those the macro hid are answered, in their order; the others
// are kept alive until the entry ends.
std::vector<ObjectType*> EmptyStyle(CommandType& command, StyleTree& style)
{
    std::vector<ObjectType*> objects(style.Data.Objects.begin(), style.Data.Objects.end());
    style.Data.Objects.Flush(false);
    std::vector<ObjectType*> hidden;
    for (ObjectType* object : objects) {
        if (!object) continue;
        if (command.HiddenByMacro.count(object))
            hidden.push_back(object);
        else
            command.RetireObject(std::unique_ptr<ObjectType>(object));
    }
    return hidden;
}

// 5. The drawn styles emptied and refilled in drawing order; the hidden objects go back after them.
void RebuildDrawnStyles(CommandType& command)
{
    command.NoteDrawnStyles();
    std::vector<std::vector<ObjectType*>> hidden;
    for (StyleTree* style : command.DrawnStyles)
        hidden.push_back(style ? EmptyStyle(command, *style) : std::vector<ObjectType*>());
    for (int32_t n = 0;; ++n) {
        C_Obj* record = FindByEndPos(command.DrawingObjects, n);
        if (!record) break;
        StyleTree* style = record->DrawnStyle(command);
        if (!style) continue;
        if (ObjectType* object = record->HandOverObject()) style->Data.Objects.AddAtTail(object);
    }
    command.HiddenByMacro.clear();  // only the objects still in a drawn style stay noted
    for (std::size_t k = 0; k < hidden.size(); ++k) {
        for (ObjectType* object : hidden[k]) {
            command.DrawnStyles[k]->Data.Objects.AddAtTail(object);
            command.HiddenByMacro.insert(object);
        }
    }
}

}  // namespace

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

ObjectType* ObjectAtPosition(const CommandType& command, int32_t position)
{
    if (position < 0) return nullptr;
    auto remaining = static_cast<std::size_t>(position);
    for (const std::vector<ObjectType*>& list : command.StyleObjectLists) {
        if (remaining < list.size()) return list[remaining];
        remaining -= list.size();
    }
    return nullptr;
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

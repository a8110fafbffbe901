// The records of one trace import: ownership of the per-entry records and the report's text.
#include "traceimport/tracerecords.h"

#include "model/project.h"
#include "model/styles.h"

#include <algorithm>

#include <optional>

namespace lw {

// Keeps what one import gathers entry by entry, and can undo what an entry did to the project.
// CommandType collects the names of made points and measurements and, through NoteDrawnStyles, the
// objects each drawn style held; RollBackEntry works from these notes and EndEntry throws them
// away. A rollback must therefore come before EndEntry, and NoteDrawnStyles before the styles are
// changed.
StyleTree* StyleOfLayer(const std::vector<StyleTree*>& styles, int32_t layer)
{
    if (layer < 0 || static_cast<std::size_t>(layer) >= styles.size()) return nullptr;
    return styles[static_cast<std::size_t>(layer)];
}

StyleTree* C_Obj::RootStyle(const CommandType& command) const
{
    return StyleOfLayer(command.RootStyles, Layer);
}

StyleTree* C_Obj::DrawnStyle(const CommandType& command) const
{
    return StyleOfLayer(command.DrawnStyles, Layer);
}

void C_Obj::SetObject(std::unique_ptr<ObjectType> object)
{
    // Destroys an object the record still owned, so no other record may go on pointing at that
    // one.
    m_owned = std::move(object);
    Object = m_owned.get();
}

ObjectType* C_Obj::HandOverObject()
{
    // The caller must put the result into an owning list, as nothing else will delete it.
    return m_owned.release();
}

void C_ObjList::Clear()
{
    m_items.clear();
    MaxLayer = 0;
    MinLayer = 0;
}

StyleTree* C_ObjList::RootStyle(const CommandType& command) const
{
    return StyleOfLayer(command.RootStyles, MinLayer);
}

namespace {

// The project point that vertex n of the object names; nothing when the object has no vertex n.
std::optional<pMacPointType> PointOfVertex(const ObjectType* object, int32_t n)
{
    const ConnectionType* vertex = object ? object->ConnectionAt(n) : nullptr;
    if (!vertex) return std::nullopt;
    // Two kinds of nothing are kept apart: an empty optional means no such vertex and leaves the
    // caller's point alone, while a null point inside it means the name was not found and
    // overwrites that point.
    return GetProject()->FindPoint(vertex->PointName);
}

}  // namespace

void C_Point::SetStartVertex(int32_t n)
{
    StartVertex = n;
    if (auto point = PointOfVertex(Object ? Object->SourceObject : nullptr, n)) StartPoint = *point;
}

void C_Point::SetEndVertex(int32_t n)
{
    EndVertex = n;
    if (auto point = PointOfVertex(Object ? Object->Object : nullptr, n)) EndPoint = *point;
}

ConnectionType* C_Point::Connection() const
{
    if (!StartPoint || !Object || !Object->Object) return nullptr;
    return Object->Object->FindConnection(StartPoint->Name);
}

C_Point& C_PointList::AddNew()
{
    // Each record has its own allocation, so the returned reference holds until Clear however many
    // are added.
    m_items.push_front(std::make_unique<C_Point>());
    return *m_items.front();
}

void C_PointList::Clear()
{
    m_items.clear();
    MinLayer = 0;
}

Message CommandType::ReportText() const
{
    Message text;
    for (const Message& line : Report) text += line + "\n";
    return text;
}

C_Obj& CommandType::NewObjectRecord()
{
    m_objectRecords.push_back(std::make_unique<C_Obj>());
    return *m_objectRecords.back();
}

void CommandType::RetireObject(std::unique_ptr<ObjectType> object)
{
    if (object) m_retiredObjects.push_back(std::move(object));
}

void CommandType::NoteDrawnStyles()
{
    m_stylesBefore.clear();
    for (StyleTree* style : DrawnStyles) {
        // A missing style gets an empty list too, so that list k belongs to DrawnStyles[k].
        std::vector<ObjectType*>& objects = m_stylesBefore.emplace_back();
        if (style) objects.assign(style->Data.Objects.begin(), style->Data.Objects.end());
    }
    m_hiddenBefore = HiddenByMacro;
    m_stylesNoted = true;
}

EntryMark CommandType::Mark() const
{
    return {m_madePoints.size(), m_madeMeasures.size(), Report.size()};
}

void CommandType::RollBackTo(const EntryMark& mark)
{
    LoomwiseDataClass& project = *GetProject();
    // With a mark at 2 points and 5 made, the last three are deleted.
    while (m_madePoints.size() > mark.points) {
        project.DeletePointEverywhere(m_madePoints.back());
        m_madePoints.pop_back();
    }
    while (m_madeMeasures.size() > mark.measures) {
        project.DeleteMeasure(m_madeMeasures.back(), nullptr);  // one still in use stays
        // The name is dropped even when the measurement stays, or the loop would not end.
        m_madeMeasures.pop_back();
    }
    while (Report.size() > mark.reportLines) Report.pop_front();
}

void CommandType::RollBackEntry()
{
    // Comes first so that the objects the entry drew are gone before the points made for it are
    // deleted.
    if (m_stylesNoted) RestoreDrawnStyles();
    // Zeros suffice because EndEntry empties both name lists; the report runs on across entries
    // and needs its own starting count.
    RollBackTo({0, 0, std::min(m_reportLinesAtStart, Report.size())});
}

// The drawn styles hold again what they held when the entry began: the objects put in since are
// destroyed, and those the entry took out come back from retirement.
void CommandType::RestoreDrawnStyles()
{
    // One set for all styles, so an object moved from one style to another is not taken for a new
    // one and deleted.
    std::unordered_set<const ObjectType*> before;
    for (const std::vector<ObjectType*>& objects : m_stylesBefore)
        before.insert(objects.begin(), objects.end());
    // Ownership is given up here because clearing the retired list would otherwise delete an
    // object that a style holds again.
    for (std::unique_ptr<ObjectType>& retired : m_retiredObjects)
        if (before.count(retired.get())) (void)retired.release();  // back into its style below
    for (std::size_t k = 0; k < DrawnStyles.size() && k < m_stylesBefore.size(); ++k) {
        StyleTree* style = DrawnStyles[k];
        if (!style) continue;
        // Copied before the flush, since the objects to delete are picked from it afterwards.
        const std::vector<ObjectType*> now(style->Data.Objects.begin(), style->Data.Objects.end());
        style->Data.Objects.Flush(false);
        for (ObjectType* object : now)
            if (object && !before.count(object)) delete object;
        for (ObjectType* object : m_stylesBefore[k]) style->Data.Objects.AddAtTail(object);
    }
    HiddenByMacro = m_hiddenBefore;
    m_stylesNoted = false;
}

void CommandType::EndEntry()
{
    StyleObjectLists.clear();
    Corners.clear();
    CornerMarks.clear();
    CreatedPoints.Clear();
    DrawingObjects.Clear();
    for (C_ObjList& selection : ObjectSelections) selection.Clear();
    for (C_PointList& selection : PointSelections) selection.Clear();
    // The owners are emptied after the lists that point into them. An object that no style took
    // over is destroyed with its record.
    m_objectRecords.clear();
    m_retiredObjects.clear();
    m_madePoints.clear();
    m_madeMeasures.clear();
    m_stylesBefore.clear();
    m_hiddenBefore.clear();
    m_stylesNoted = false;
    SkipEntry = false;
    // The next entry starts here: with 4 lines now, rolling it back trims the report to 4.
    m_reportLinesAtStart = Report.size();
}

void CommandType::EndImport()
{
    EndEntry();
    RootStyles.clear();
    DrawnStyles.clear();
    HiddenByMacro.clear();
}

}  // namespace lw

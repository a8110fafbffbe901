// The records of one trace import: ownership of the per-entry records and the report's text.
#include "traceimport/tracerecords.h"

#include "model/project.h"

#include <optional>

namespace lw {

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
    m_owned = std::move(object);
    Object = m_owned.get();
}

ObjectType* C_Obj::HandOverObject()
{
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
    m_items.push_front(std::make_unique<C_Point>());
    return *m_items.front();
}

void C_PointList::Clear()
{
    m_items.clear();
    MinLayer = 0;
}

std::string CommandType::ReportText() const
{
    std::string text;
    for (const std::string& line : Report) {
        text += line;
        text += '\n';
    }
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

void CommandType::EndEntry()
{
    StyleObjectLists.clear();
    Corners.clear();
    CornerMarks.clear();
    CreatedPoints.Clear();
    DrawingObjects.Clear();
    for (C_ObjList& selection : ObjectSelections) selection.Clear();
    for (C_PointList& selection : PointSelections) selection.Clear();
    m_objectRecords.clear();
    m_retiredObjects.clear();
}

void CommandType::EndImport()
{
    EndEntry();
    RootStyles.clear();
    DrawnStyles.clear();
    HiddenByMacro.clear();
}

}  // namespace lw

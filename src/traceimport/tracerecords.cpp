// The records of one trace import: ownership of the per-entry records and the report's text.
#include "traceimport/tracerecords.h"

namespace lw {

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
}

}  // namespace lw

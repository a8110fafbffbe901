// Dependency records: name lists, point and measurement records, logic loops.
#include "macrowriter/dependencyrecords.h"

#include "foundation/text8.h"

namespace lw {

bool NameList::AddAtHead(const std::string& name)
{
    if (!m_members.insert(name).second) return false;
    m_names.push_front(name);
    return true;
}

bool NameList::AddAtTail(const std::string& name)
{
    if (!m_members.insert(name).second) return false;
    m_names.push_back(name);
    return true;
}

void NameList::Clear()
{
    m_names.clear();
    m_members.clear();
}

void BufferedPoint::Reset(pMacPointType definingPoint)
{
    code.clear();
    written = false;
    points.Clear();
    measures.Clear();
    point = std::move(definingPoint);
}

BufferedPoint* BufferedPointList::Find(const std::string& name) const
{
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : found->second;
}

BufferedPoint& BufferedPointList::FindOrAdd(const std::string& name)
{
    if (BufferedPoint* found = Find(name)) return *found;
    m_records.push_back(std::make_unique<BufferedPoint>(name));
    m_byName.emplace(name, m_records.back().get());
    return *m_records.back();
}

bool BufferedJump::Holds(const std::string& name) const
{
    const std::string upper = ToUpper8(name);
    for (const std::string& entry : names)
        if (ToUpper8(entry) == upper) return true;
    return false;
}

void BufferedJumpList::AddJump(const std::string& name)
{
    m_jumps.push_back(std::make_shared<BufferedJump>());
    AddToOpenJumps(name);
}

void BufferedJumpList::AddToOpenJumps(const std::string& name)
{
    for (const auto& jump : m_jumps)
        if (jump->open && !jump->Holds(name)) jump->names.push_back(name);
}

const BufferedJump* BufferedJumpList::FindJumpWith(const std::string& name) const
{
    for (const auto& jump : m_jumps)
        if (jump->Holds(name)) return jump.get();
    return nullptr;
}

bool BufferedJumpList::IsLoopStart(const std::string& name) const
{
    for (const auto& jump : m_jumps)
        if (!jump->names.empty() && jump->names.front() == name) return true;
    return false;
}

bool BufferedJumpList::IsLoopEnd(const std::string& name) const
{
    for (const auto& jump : m_jumps)
        if (!jump->names.empty() && jump->names.back() == name) return true;
    return false;
}

void BufferedJumpList::CloseOpenJumps()
{
    for (const auto& jump : m_jumps) jump->open = false;
}

}  // namespace lw

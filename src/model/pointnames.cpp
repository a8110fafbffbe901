// The project's point-name table, from which the generated macro numbers its points, and the index
// of a name in it.
#include "model/iterators.h"
#include "model/project.h"

#include <string_view>
#include <unordered_set>
#include <vector>

namespace lw {

// The names of the table, made again when its head is not the one they were taken from (the table
// changed other than through these functions).
std::unordered_set<std::string>& LoomwiseDataClass::PointNameSet() const
{
    if (!m_pointNameSet || m_pointNameSet->head != PointNames.head()) {
        m_pointNameSet = std::make_unique<PointNameSetData>();
        m_pointNameSet->head = PointNames.head();
        for (const std::string* entry : PointNames)
            if (entry) m_pointNameSet->names.insert(*entry);
    }
    return m_pointNameSet->names;
}

void LoomwiseDataClass::AddPointName(const std::string& name)
{
    // A new point has no name until its editor gives it one; an empty name would take an index.
    if (name.empty() || name == kStartKind) return;
    std::unordered_set<std::string>& names = PointNameSet();
    if (names.count(name)) return;
    PointNames.Add(new std::string(name));
    names.insert(name);
    m_pointNameSet->head = PointNames.head();
    m_pointIndexes.reset();
}

// A name that some style still uses stays: its points keep their index.
void LoomwiseDataClass::RemovePointName(const std::string& name)
{
    if (name == kStartKind || PointExists(name)) return;
    for (std::string* entry : PointNames)
        if (entry && *entry == name) {
            PointNames.Detach(entry, true);
            break;
        }
    m_pointIndexes.reset();
    m_pointNameSet.reset();
}

// The table holds the names newest first, so the last name of the walk stands at its head. A table that
// holds the same names in the same order already stays as it is, with the index made from it.
void LoomwiseDataClass::RebuildPointNameTable()
{
    std::vector<pMacPointType> named;  // the first point of each name, in the order of the walk
    std::unordered_set<std::string_view> seen;
    lw::EachPoint points;
    while (pMacPointType point = points.Next())
        if (point->Name != kStartKind && seen.insert(point->Name).second) named.push_back(std::move(point));
    size_t left = named.size();
    bool same = true;
    for (const std::string* entry : PointNames) {
        if (left == 0 || !entry || *entry != named[left - 1]->Name) {
            same = false;
            break;
        }
        --left;
    }
    if (same && left == 0) return;
    PointNames.Flush(true);
    for (const pMacPointType& point : named) PointNames.Add(new std::string(point->Name));
    m_pointIndexes.reset();
    m_pointNameSet.reset();
}

int LoomwiseDataClass::PointArraySize() const
{
    return ListCount(PointNames) + 1;
}

int LoomwiseDataClass::PointNameIndex(const std::string& name) const
{
    if (name == kStartKind) return 0;
    if (!m_pointIndexes || m_pointIndexes->head != PointNames.head()) {
        auto indexes = std::make_unique<PointIndexes>();
        indexes->head = PointNames.head();
        int index = ListCount(PointNames);
        for (const std::string* entry : PointNames) {
            if (entry) indexes->index.emplace(*entry, index);
            --index;
        }
        m_pointIndexes = std::move(indexes);
    }
    auto found = m_pointIndexes->index.find(name);
    return found == m_pointIndexes->index.end() ? 0 : found->second;
}

int PointNameIndex(const LoomwiseDataClass& project, const std::string& name)
{
    return project.PointNameIndex(name);
}

}  // namespace lw

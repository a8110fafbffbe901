// The project's point-name table, from which the generated macro numbers its points, and the index
// of a name in it.
#include "model/pointnames.h"

#include "model/iterators.h"
#include "model/project.h"

#include <algorithm>
#include <vector>

namespace lw {

namespace {

// Every name the table numbers, in the order of the indexes it gives them: the names of the styles'
// points as EachPoint meets them, then the names of the points that logic steps' results place, which
// their own elements as the window does (a name a style point has keeps that point's index). A name met
// again, and "Start", are passed on as well; the callers leave them out.
template <typename Visit>
void EachTableName(const Visit& visit)
{
    lw::EachPoint points;
    while (pMacPointType point = points.Next()) visit(point->Name);
    lw::EachPoint steps;
    while (pMacPointType step = steps.Next())
        if (step->IsIf())
            for (const std::string& name : NamesStepPlaces(*step)) visit(name);
}

}  // namespace

// The names of the table, made again when its head is not the one they were taken from (the table
// changed other than through these functions).
NameNumbers& LoomwiseDataClass::PointNameSet() const
{
    if (!m_pointNameSet || m_pointNameSet->head != PointNames.head()) {
        m_pointNameSet = std::make_unique<PointNameSetData>();
        m_pointNameSet->head = PointNames.head();
        for (const std::string* entry : PointNames)
            if (entry) m_pointNameSet->names.Add(*entry);
    }
    return m_pointNameSet->names;
}

void LoomwiseDataClass::AddPointName(const std::string& name)
{
    // A new point has no name until its editor gives it one; an empty name would take an index.
    if (name.empty() || name == kStartKind) return;
    bool added = false;
    PointNameSet().Add(name, &added);
    if (!added) return;
    PointNames.Add(new std::string(name));
    m_pointNameSet->head = PointNames.head();
    m_pointIndexes.reset();
}

// A name that some style or some logic step's result still uses stays: its points keep their index.
void LoomwiseDataClass::RemovePointName(const std::string& name)
{
    if (name == kStartKind || PointExists(name) || ResultPlacesPoint(*this, name)) return;
    for (std::string* entry : PointNames)
        if (entry && *entry == name) {
            PointNames.Detach(entry, true);
            break;
        }
    m_pointIndexes.reset();
    m_pointNameSet.reset();
}

// The table holds the names newest first, so the first name of the walk has index 1, the next new one 2,
// and so on. A table that holds the walk's names in that order already stays as it is, with its index.
void LoomwiseDataClass::RebuildPointNameTable()
{
    if (PointNamesInWalkOrder()) return;
    PointNames.Flush(true);
    // The walk numbers the names as the table indexes them (the n-th new name has the index n), so the
    // numbers that tell a name met again are the index as well.
    auto indexes = std::make_unique<PointIndexes>();
    EachTableName([&](const std::string& name) {
        bool added = false;
        if (name != kStartKind) indexes->names.Add(name, &added);
        if (!added) return;
        PointNames.Add(new std::string(name));
        indexes->index.push_back(static_cast<int>(indexes->index.size()) + 1);
    });
    indexes->head = PointNames.head();
    indexes->count = static_cast<int>(indexes->index.size());
    m_pointIndexes = std::move(indexes);
    m_pointNameSet.reset();
}

// Whether the walk over the points meets the table's names in the order of their indexes. While it does,
// the names with the indexes 1 to `met` are those met so far, so a name whose index is at most `met` is
// met again and the next new name must have the index `met` + 1.
bool LoomwiseDataClass::PointNamesInWalkOrder() const
{
    PointNameIndex(std::string());  // makes the index, which counts the table
    const int count = m_pointIndexes->count;
    if (count == 0 || m_pointIndexes->index.size() != static_cast<size_t>(count))
        return false;  // empty, or entries that are null or repeated
    int met = 0;
    bool inOrder = true;
    EachTableName([&](const std::string& name) {
        if (!inOrder || name == kStartKind) return;
        const int index = PointNameIndex(name);
        if (index == 0 || index > met + 1) inOrder = false;
        if (index == met + 1) ++met;
    });
    return inOrder && met == count;
}

// The table's length: counted as its indexes were made while they are current.
int LoomwiseDataClass::PointArraySize() const
{
    const bool current = m_pointIndexes && m_pointIndexes->head == PointNames.head();
    return (current ? m_pointIndexes->count : ListCount(PointNames)) + 1;
}

int LoomwiseDataClass::PointNameIndex(const std::string& name) const
{
    int hint = -1;
    return PointNameIndex(name, hint);
}

int LoomwiseDataClass::PointNameIndex(const std::string& name, int& hint) const
{
    if (name == kStartKind) {
        hint = -1;
        return 0;
    }
    if (!m_pointIndexes || m_pointIndexes->head != PointNames.head()) {
        auto indexes = std::make_unique<PointIndexes>();
        indexes->head = PointNames.head();
        int index = ListCount(PointNames);
        indexes->count = index;
        indexes->names.Reserve(static_cast<size_t>(index));
        indexes->index.reserve(static_cast<size_t>(index));
        for (const std::string* entry : PointNames) {
            bool added = false;
            if (entry) indexes->names.Add(*entry, &added);
            if (added) indexes->index.push_back(index);  // the first entry of a repeated name holds
            --index;
        }
        m_pointIndexes = std::move(indexes);
    }
    const int number = m_pointIndexes->names.Find(name, hint);
    return number == NameNumbers::kNone ? 0 : m_pointIndexes->index[static_cast<size_t>(number)];
}

int PointNameIndex(const LoomwiseDataClass& project, const std::string& name)
{
    return project.PointNameIndex(name);
}

}  // namespace lw

// The project's point-name table, from which the generated macro numbers its points, and the index
// of a name in it.
#include "model/pointnames.h"

#include "model/iterators.h"
#include "model/project.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace lw {

namespace {

// The names of the points that the step's results place, results of a step within them after that
// step's name, the True results before the False ones; a result left out takes those within it along.
template <typename Visit, typename LeaveOut>
void EachResultNameBut(const MacPointType& step, const Visit& visit, const LeaveOut& leftOut)
{
    for (const LWList<LoomwiseRoot>* results : {&step.True, &step.False})
        for (const pLoomwiseRoot& item : *results) {
            if (!item || item->IsMeasure() || leftOut(*item)) continue;
            const auto& point = static_cast<const MacPointType&>(*item);
            visit(point.Name);
            if (point.IsIf()) EachResultNameBut(point, visit, leftOut);
        }
}

template <typename Visit>
void EachResultName(const MacPointType& step, const Visit& visit)
{
    EachResultNameBut(step, visit, [](const LoomwiseRoot&) { return false; });
}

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
        if (step->IsIf()) EachResultName(*step, visit);
}

}  // namespace

bool ResultPlacesPoint(const std::string& name)
{
    bool placed = false;
    lw::EachPoint steps;
    while (pMacPointType step = steps.Next())
        if (step->IsIf())
            EachResultName(*step, [&](const std::string& each) { placed = placed || each == name; });
    return placed;
}

std::vector<std::string> NamesResultsPlace(const StyleTree& style)
{
    std::vector<std::string> names;
    for (const pMacPointType& step : style.Data.Points)
        if (step && step->IsIf())
            EachResultName(*step, [&](const std::string& each) { names.push_back(each); });
    return names;
}

std::vector<std::string> NamesStepPlaces(const MacPointType& step)
{
    std::vector<std::string> names;
    EachResultName(step, [&](const std::string& each) { names.push_back(each); });
    return names;
}

const MacPointType* StepPlacing(const StyleTree& style, const std::string& name)
{
    for (const pMacPointType& step : style.Data.Points)
        if (step && step->IsIf()) {
            const std::vector<std::string> names = NamesStepPlaces(*step);
            if (std::find(names.begin(), names.end(), name) != names.end()) return step.get();
        }
    return nullptr;
}

std::vector<std::string> NamesStylePlaces(const StyleTree& style)
{
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    const auto add = [&](const std::string& name) {
        if (seen.insert(name).second) names.push_back(name);
    };
    for (const pMacPointType& point : style.Data.Points)
        if (point) add(point->Name);
    for (const pMacPointType& step : style.Data.Points)
        if (step && step->IsIf()) EachResultName(*step, add);
    return names;
}

bool StylePlaces(const StyleTree& style, const std::string& name)
{
    return StylePlaces(style, name, [](const LoomwiseRoot&) { return false; });
}

bool StylePlaces(const StyleTree& style, const std::string& name, const LeftOut& leftOut)
{
    bool placed = false;
    const auto visit = [&](const std::string& each) { placed = placed || each == name; };
    for (const pMacPointType& point : style.Data.Points) {
        if (placed) break;
        if (!point || leftOut(*point)) continue;
        visit(point->Name);
        if (point->IsIf()) EachResultNameBut(*point, visit, leftOut);
    }
    return placed;
}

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
    if (name == kStartKind || PointExists(name) || ResultPlacesPoint(name)) return;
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
    std::unordered_set<std::string> seen;
    EachTableName([&](const std::string& name) {
        if (name != kStartKind && seen.insert(name).second) PointNames.Add(new std::string(name));
    });
    m_pointIndexes.reset();
    m_pointNameSet.reset();
}

// Whether the walk over the points meets the table's names in the order of their indexes. While it does,
// the names with the indexes 1 to `met` are those met so far, so a name whose index is at most `met` is
// met again and the next new name must have the index `met` + 1.
bool LoomwiseDataClass::PointNamesInWalkOrder() const
{
    const int count = ListCount(PointNames);
    PointNameIndex(std::string());  // makes the index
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
    const int number = m_pointIndexes->names.Find(name);
    return number == NameNumbers::kNone ? 0 : m_pointIndexes->index[static_cast<size_t>(number)];
}

int PointNameIndex(const LoomwiseDataClass& project, const std::string& name)
{
    return project.PointNameIndex(name);
}

}  // namespace lw

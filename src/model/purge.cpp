// Purging the measurements and points that nothing uses. The removals, and their order, are those of
// walking the list from its start again after every removal; instead of scanning the project anew for
// each candidate, the references are counted once per call and counted down as items go.
#include "model/definitions.h"
#include "model/iterators.h"
#include "model/project.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace lw {

namespace {

using NameSet = std::unordered_set<std::string>;
using Positions = std::unordered_map<std::string, std::vector<size_t>>;

// Every name of the set that "open" + name + "]" spells somewhere in the code.
void CollectBracketed(const std::string& code, const std::string& open, const NameSet& names, size_t longest,
                      NameSet& found)
{
    for (size_t at = code.find(open); at != std::string::npos; at = code.find(open, at + 1)) {
        const size_t start = at + open.size();
        const size_t limit = std::min(code.size(), start + longest + 1);
        for (size_t close = code.find(']', start); close != std::string::npos && close < limit;
             close = code.find(']', close + 1)) {
            std::string name = code.substr(start, close - start);
            if (names.count(name)) found.insert(std::move(name));
        }
    }
}

// A superset of the names of the set that the item may refer to: its parameter values, the names in
// its code's references of the prefix, and the same for the items of its result lists with their names.
void CollectCandidates(const LoomwiseRoot& item, const std::string& prefix, const NameSet& names,
                       size_t longest, NameSet& found)
{
    for (const StringHashList* list : {&item.Points, &item.Measures})
        for (const StringElement* element : *list)
            if (element && names.count(element->value)) found.insert(element->value);
    if (names.count(item.Name)) found.insert(item.Name);
    const auto* point = dynamic_cast<const MacPointType*>(&item);
    if (!point) return;
    CollectBracketed(point->CodeData, prefix + "[", names, longest, found);
    for (const LWList<LoomwiseRoot>* items : {&point->True, &point->False})
        for (const pLoomwiseRoot& result : *items)
            if (result) CollectCandidates(*result, prefix, names, longest, found);
}

size_t Longest(const NameSet& names)
{
    size_t longest = 0;
    for (const std::string& name : names) longest = std::max(longest, name.size());
    return longest;
}

bool IsCounted(const std::unordered_map<std::string, int>& counts, const std::string& name)
{
    const auto found = counts.find(name);
    return found != counts.end() && found->second > 0;
}

// The measurements that points and objects use; purging measurements never changes it.
NameSet MeasuresUsedByPointsAndObjects(const NameSet& measureNames)
{
    NameSet used;
    const size_t longest = Longest(measureNames);
    lw::EachPoint points;
    while (pMacPointType point = points.Next()) {
        NameSet candidates;
        CollectCandidates(*point, "@Measure", measureNames, longest, candidates);
        for (const std::string& name : candidates)
            if (!used.count(name) && point->UsesMeasure(name)) used.insert(name);
    }
    lw::EachObject objects;
    while (const ObjectType* object = objects.Next()) {
        for (const MeasVarType* variable : object->Variables)
            if (variable) used.insert(variable->Measure);
        for (const ConnectionType* vertex : object->Connections)
            if (vertex) used.insert({vertex->XOffset.Measure, vertex->YOffset.Measure});
    }
    return used;
}

// The points that objects and measurements use; purging points never changes it.
NameSet PointsUsedByObjectsAndMeasures(const LWList<MeasureType>& measurements)
{
    NameSet used;
    lw::EachObject objects;
    while (const ObjectType* object = objects.Next())
        for (const ConnectionType* vertex : object->Connections)
            if (vertex) used.insert(vertex->PointName);
    for (const pMeasureType& measure : measurements)
        if (measure)
            for (const StringElement* element : measure->Points)
                if (element) used.insert(element->value);
    return used;
}

}  // namespace

bool LoomwiseDataClass::PurgeUnusedMeasures(StringList* measureNames)
{
    const std::vector<pMeasureType> entries(Measurements.begin(), Measurements.end());  // 0: "(None)"
    NameSet names;
    Positions positions;
    std::unordered_map<std::string, int> byMeasures;  // how many "Measures" values name it
    for (size_t p = 0; p < entries.size(); ++p) {
        if (!entries[p]) continue;
        names.insert(entries[p]->Name);
        if (p > 0) positions[entries[p]->Name].push_back(p);
        for (const StringElement* element : entries[p]->Measures)
            if (element) ++byMeasures[element->value];
    }
    const NameSet usedElsewhere = MeasuresUsedByPointsAndObjects(names);
    auto unreferenced = [&](const std::string& name) {
        return !usedElsewhere.count(name) && !IsCounted(byMeasures, name);
    };
    std::set<size_t> ready;  // positions that a walk from the start would find purgeable
    for (size_t p = 1; p < entries.size(); ++p)
        if (entries[p] && unreferenced(entries[p]->Name)) ready.insert(p);
    std::vector<bool> alive(entries.size(), true);
    bool removed = false;
    while (!ready.empty()) {
        const size_t p = *ready.begin();
        ready.erase(ready.begin());
        if (!alive[p]) continue;
        const std::string name = entries[p]->Name;
        const std::vector<size_t>& same = positions[name];
        const auto target = std::find_if(
            same.begin(), same.end(), [&](size_t q) { return alive[q] && !entries[q]->HasType(kNoneName); });
        if (target == same.end()) continue;  // an entry of type "(None)" cannot go: the walk passes it
        if (measureNames) measureNames->Add(new std::string(name));
        RemoveMeasureEntry(name);
        alive[*target] = false;
        removed = true;
        for (const StringElement* element : entries[*target]->Measures) {
            if (!element || --byMeasures[element->value] > 0 || usedElsewhere.count(element->value)) continue;
            for (size_t q : positions[element->value])
                if (alive[q]) ready.insert(q);
        }
        if (*target != p) ready.insert(p);  // found again by the next walk
    }
    return removed;
}

bool LoomwiseDataClass::PurgeUnusedPoints(StringList* pointNames)
{
    std::vector<pMacPointType> points;
    lw::EachPoint walk;
    while (pMacPointType point = walk.Next()) points.push_back(point);
    NameSet names;
    Positions positions;
    std::unordered_map<const MacPointType*, size_t> positionOf;
    for (size_t p = 0; p < points.size(); ++p) {
        names.insert(points[p]->Name);
        positions[points[p]->Name].push_back(p);
        positionOf[points[p].get()] = p;
    }
    const NameSet usedElsewhere = PointsUsedByObjectsAndMeasures(Measurements);
    std::vector<std::vector<std::string>> uses(points.size());  // the names each point uses
    std::unordered_map<std::string, int> byPoints;              // how many points use the name
    const size_t longest = Longest(names);
    for (size_t p = 0; p < points.size(); ++p) {
        NameSet candidates;
        CollectCandidates(*points[p], "@Point", names, longest, candidates);
        for (const std::string& name : candidates)
            if (points[p]->UsesPoint(name)) {
                uses[p].push_back(name);
                ++byPoints[name];
            }
    }
    auto purgeable = [&](size_t p) {
        const MacPointType& point = *points[p];
        if (point.Name == kStartKind || point.GetType() == kIfKind || point.GetType() == kCodeKind)
            return false;
        return !usedElsewhere.count(point.Name) && !IsCounted(byPoints, point.Name);
    };
    std::set<size_t> ready;
    for (size_t p = 0; p < points.size(); ++p)
        if (purgeable(p)) ready.insert(p);
    std::vector<bool> alive(points.size(), true);
    bool removed = false;
    while (!ready.empty()) {
        const size_t p = *ready.begin();
        ready.erase(ready.begin());
        if (!alive[p]) continue;
        const std::string name = points[p]->Name;
        if (pointNames) pointNames->Add(new std::string(name));
        removed = true;
        for (const pMacPointType& gone : DeletePointEverywhere(name)) {
            const size_t q = positionOf.at(gone.get());
            alive[q] = false;
            for (const std::string& used : uses[q]) {
                if (--byPoints[used] > 0) continue;
                for (size_t r : positions[used])
                    if (alive[r] && purgeable(r)) ready.insert(r);
            }
        }
        if (alive[p]) ready.insert(p);  // a second point of the name in its style goes next time
    }
    return removed;
}

bool LoomwiseDataClass::PurgeUnused(StringList* pointNames, StringList* measureNames)
{
    bool removed = false;
    for (;;) {
        if (PurgeUnusedMeasures(measureNames)) {
            removed = true;
        } else if (PurgeUnusedPoints(pointNames)) {
            removed = true;
        } else {
            return removed;
        }
    }
}

}  // namespace lw

// The reference check for the names that logic steps' results place: deleting a step, or a result, that
// is the only placer of a name another item reads is refused as deleting a read point is.
#include "model/placedreferences.h"

#include "model/definitions.h"
#include "model/iterators.h"
#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace lw {

namespace {

// The names of the points that the step's results place, the left-out result's aside; the results of
// a step within them after that step's name.
void CollectPlaced(const MacPointType& step, const LoomwiseRoot* leftOut, std::vector<std::string>& names)
{
    for (const LWList<LoomwiseRoot>* results : {&step.True, &step.False})
        for (const pLoomwiseRoot& item : *results) {
            if (!item || item.get() == leftOut || item->IsMeasure()) continue;
            const auto& point = static_cast<const MacPointType&>(*item);
            if (std::find(names.begin(), names.end(), point.Name) == names.end()) names.push_back(point.Name);
            if (point.IsIf()) CollectPlaced(point, nullptr, names);
        }
}

// What a deletion takes away: the points that go, or that lose the result with the step they follow;
// and the step that stays without the result.
struct Departure {
    std::function<bool(const MacPointType&)> goes;
    const MacPointType* keeps = nullptr;
    const LoomwiseRoot* result = nullptr;
};

// Whether a point of the name stays after the departure: a style point, or a result of a step that stays.
bool StillPlaced(const LoomwiseDataClass& project, const Departure& departure, const std::string& name)
{
    if (project.PointExists(name)) return true;
    std::vector<std::string> placed;
    lw::EachPoint points;
    while (pMacPointType point = points.Next()) {
        if (!point->IsIf()) continue;
        if (point.get() == departure.keeps)
            CollectPlaced(*point, departure.result, placed);
        else if (!departure.goes(*point))
            CollectPlaced(*point, nullptr, placed);
    }
    return std::find(placed.begin(), placed.end(), name) != placed.end();
}

// Whether the step uses the point with the result left out, as MacPointType::UsesPoint reads a step:
// its typed condition, its results (by their names too) and its own point parameters.
bool UsesPointBesides(const MacPointType& step, const LoomwiseRoot* leftOut, const std::string& name)
{
    if (step.Name == name) return false;
    if (step.CodeData.find("@Point[" + name + "]") != std::string::npos) return true;
    for (const LWList<LoomwiseRoot>* results : {&step.True, &step.False})
        for (const pLoomwiseRoot& item : *results) {
            if (!item || item.get() == leftOut) continue;
            if (item->IsMeasure() ? item->HasPointValue(name) : (item->Name == name || item->UsesPoint(name)))
                return true;
        }
    return step.LoomwiseRoot::UsesPoint(name);
}

// Whether the point reads the name after the departure: a step that stays, without the result.
bool StillReads(const MacPointType& point, const Departure& departure, const std::string& name)
{
    if (&point == departure.keeps) return UsesPointBesides(point, departure.result, name);
    return !departure.goes(point) && point.UsesPoint(name);
}

// The first reader of the name, as the reference check of a point looks for one: piece by piece its
// points and then its objects, then the measurements. Empty when nothing reads it.
std::string ReaderOf(const LoomwiseDataClass& project, const Departure& departure, const std::string& name)
{
    for (PieceType* piece : project.Pieces) {
        if (!piece || !piece->Root) continue;
        std::vector<StyleTree*> styles;
        piece->Root->CollectSubtree(styles);
        for (const StyleTree* style : styles)
            for (const pMacPointType& point : style->Data.Points)
                if (point && StillReads(*point, departure, name)) return "Point '" + point->Name + "'";
        if (const ObjectType* object = piece->FindObjectUsingPoint(name))
            return "Object '" + object->Name + "'";
    }
    for (const pMeasureType& measure : project.Measurements)
        if (measure && measure->HasPointValue(name)) return "Measure '" + measure->Name + "'";
    return {};
}

// Whether one of the names, placed by what departs, is left unplaced and read; the holder then says by what.
bool LeavesReadName(const LoomwiseDataClass& project, const Departure& departure,
                    const std::vector<std::string>& names, std::string& holder)
{
    for (const std::string& name : names) {
        if (name == kStartKind || StillPlaced(project, departure, name)) continue;
        if (std::string reader = ReaderOf(project, departure, name); !reader.empty()) {
            holder = "Point '" + name + "' is referenced by " + reader;
            return true;
        }
    }
    return false;
}

// The points that take the step's changes from the style: those of its name in the styles below that
// follow their parent, down to one that does not.
void CollectFollowers(const StyleTree& style, const std::string& name,
                      std::vector<const MacPointType*>& followers)
{
    for (const StyleTree* child = style.FirstChild; child; child = child->NextSibling) {
        const pMacPointType own = child->FindPoint(name);
        if (!own || !own->UseParent) continue;
        followers.push_back(own.get());
        CollectFollowers(*child, name, followers);
    }
}

}  // namespace

// Every point of the name goes: the names that its steps' results alone place must not be read.
bool IsPlacedByStepReferenced(const LoomwiseDataClass& project, const std::string& name, std::string& holder)
{
    std::vector<std::string> placed;
    lw::EachPoint points;
    while (pMacPointType point = points.Next())
        if (point->Name == name && point->IsIf()) CollectPlaced(*point, nullptr, placed);
    if (placed.empty()) return false;
    const Departure departure{[&](const MacPointType& point) { return point.Name == name; }};
    return LeavesReadName(project, departure, placed, holder);
}

bool IsResultReferenced(const LoomwiseDataClass& project, const StyleTree& style, const MacPointType& step,
                        const LoomwiseRoot& result, std::string& holder)
{
    if (result.IsMeasure()) return false;
    std::vector<std::string> placed{result.Name};
    if (const auto& point = static_cast<const MacPointType&>(result); point.IsIf())
        CollectPlaced(point, nullptr, placed);
    std::vector<const MacPointType*> followers;
    CollectFollowers(style, step.Name, followers);
    const Departure departure{[&](const MacPointType& point) {
                                  return std::find(followers.begin(), followers.end(), &point) !=
                                         followers.end();
                              },
                              &step, &result};
    return LeavesReadName(project, departure, placed, holder);
}

}  // namespace lw

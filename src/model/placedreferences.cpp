// The reference check for the names that logic steps' results place: deleting a step, or a result, that
// is the only placer of a name another item reads is refused as deleting a read point is; and the rename
// that every reader of a name follows.
#include "model/placedreferences.h"

#include "model/definitions.h"
#include "model/iterators.h"
#include "model/measures.h"
#include "model/namescopes.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace lw {

namespace {

using Gone = std::unordered_set<const LoomwiseRoot*>;

// The names of the points that the step's results place (NamesStepPlaces), each once, added to names.
void CollectPlaced(const MacPointType& step, std::vector<std::string>& names)
{
    for (std::string& name : NamesStepPlaces(step))
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}

// Whether one of the names, placed by what goes, is left unseen by one of its readers, or read by one that
// would take another placing of it in silence (ReferenceLeft); the holder then says by what.
bool LeavesReadName(const LoomwiseDataClass& project, const Gone& gone, const std::vector<std::string>& names,
                    Message& holder)
{
    Message left =
        ReferenceLeft(project, names, [&](const LoomwiseRoot& item) { return gone.count(&item) != 0; });
    if (left.Empty()) return false;
    holder = std::move(left);
    return true;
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

// A result's list (True or False) and its position there.
struct ResultPlace {
    bool inTrue = true;
    size_t position = 0;
};

std::optional<ResultPlace> PlaceOf(const MacPointType& step, const LoomwiseRoot& result)
{
    for (const bool inTrue : {true, false}) {
        size_t position = 0;
        for (const pLoomwiseRoot& item : inTrue ? step.True : step.False) {
            if (item.get() == &result) return ResultPlace{inTrue, position};
            ++position;
        }
    }
    return std::nullopt;
}

const LoomwiseRoot* ResultAt(const MacPointType& step, const ResultPlace& place)
{
    const LWList<LoomwiseRoot>& results = place.inTrue ? step.True : step.False;
    if (place.position >= results.size()) return nullptr;
    return std::next(results.begin(), static_cast<std::ptrdiff_t>(place.position))->get();
}

}  // namespace

// Every point of the name goes: the names that its steps' results alone place must not be read.
bool IsPlacedByStepReferenced(const LoomwiseDataClass& project, const std::string& name, Message& holder)
{
    std::vector<std::string> placed;
    Gone gone;
    lw::EachPoint points;
    while (pMacPointType point = points.Next())
        if (point->Name == name) {
            gone.insert(point.get());
            if (point->IsIf()) CollectPlaced(*point, placed);
        }
    return !placed.empty() && LeavesReadName(project, gone, placed, holder);
}

// The result goes, and with it the same result of the steps below that follow the step.
bool IsResultReferenced(const LoomwiseDataClass& project, const StyleTree& style, const MacPointType& step,
                        const LoomwiseRoot& result, Message& holder)
{
    if (result.IsMeasure()) return false;
    std::vector<std::string> placed{result.Name};
    if (const auto& point = static_cast<const MacPointType&>(result); point.IsIf())
        CollectPlaced(point, placed);
    Gone gone{&result};
    std::vector<const MacPointType*> followers;
    CollectFollowers(style, step.Name, followers);
    const std::optional<ResultPlace> place = PlaceOf(step, result);
    for (const MacPointType* follower : followers) {
        // A follower whose copy of the result is not where the step has it loses all it places.
        const LoomwiseRoot* copy = place ? ResultAt(*follower, *place) : nullptr;
        gone.insert(copy && copy->Name == result.Name ? copy : follower);
    }
    return LeavesReadName(project, gone, placed, holder);
}

// The step takes its parent's step: its own results, and those of the steps below that follow it, go; a
// name the parent's step places stays.
bool IsUseParentReferenced(const LoomwiseDataClass& project, const StyleTree& style, const MacPointType& step,
                           Message& holder)
{
    const StyleTree* parent = StyleTree::FindParent(&style);
    const pMacPointType parentStep = parent ? parent->FindPoint(step.Name) : nullptr;
    if (step.UseParent || !parentStep || !parentStep->IsIf()) return false;
    std::vector<std::string> own;
    std::vector<std::string> kept;
    CollectPlaced(step, own);
    CollectPlaced(*parentStep, kept);
    std::vector<std::string> placed;
    for (const std::string& name : own)
        if (std::find(kept.begin(), kept.end(), name) == kept.end()) placed.push_back(name);
    std::vector<const MacPointType*> steps{&step};
    CollectFollowers(style, step.Name, steps);
    Gone gone;
    for (const MacPointType* each : steps)
        for (const LWList<LoomwiseRoot>* results : {&each->True, &each->False})
            for (const pLoomwiseRoot& item : *results) gone.insert(item.get());
    return !placed.empty() && LeavesReadName(project, gone, placed, holder);
}

void RenamePointReferences(LoomwiseDataClass& project, const std::string& oldText, const std::string& newText)
{
    const std::string oldName = oldText;  // the arguments may be names of points renamed here
    const std::string newName = newText;
    project.RenamePointEverywhere(oldName, newName);
    for (const pMeasureType& measure : project.Measurements)
        if (measure) measure->ReplacePointValue(oldName, newName);
}

}  // namespace lw

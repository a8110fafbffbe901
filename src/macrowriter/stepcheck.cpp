// What a macro can not be made of: logic steps without a condition, code naming a point nothing places.
#include "macrowriter/stepcheck.h"

#include "foundation/quoted.h"
#include "macrowriter/sections.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

#include <algorithm>

namespace lw {

namespace {

// Whether the step, or a logic step among its results, has no condition.
bool LacksCondition(const MacPointType& step)
{
    if (!step.HasCondition()) return true;
    for (const LWList<LoomwiseRoot>* results : {&step.True, &step.False})
        for (const pLoomwiseRoot& item : *results) {
            const auto* point = dynamic_cast<const MacPointType*>(item.get());
            if (point && point->IsIf() && LacksCondition(*point)) return true;
        }
    return false;
}

// Each name of a point reference in the code that no point has and no result places, once, in order.
void AddUnplacedNames(const LoomwiseDataClass& project, const std::string& code,
                      std::vector<std::string>& names)
{
    for (std::string& name : ReferencedNames(code, "@Point[")) {
        if (name == kStartKind || project.PointNameIndex(name) != 0) continue;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
}

// The point's own code or condition, then its results', each naming the item whose code it is.
void AddUnplacedReferences(const LoomwiseDataClass& project, const StyleTree& style,
                           const MacPointType& point, std::vector<Message>& found)
{
    std::vector<std::string> names;
    AddUnplacedNames(project, point.CodeData, names);
    for (const std::string& name : names)
        found.push_back("Style " + Quote(style.Data.Caption) + ", point " + Quote(point.Name) + ": Point " +
                        Quote(name) + " not found");
    for (const LWList<LoomwiseRoot>* results : {&point.True, &point.False})
        for (const pLoomwiseRoot& item : *results)
            if (const auto* result = dynamic_cast<const MacPointType*>(item.get()))
                AddUnplacedReferences(project, style, *result, found);
}

// "The macro was not created: " and the reason, each place on a line of its own, and the advice; empty
// when there is no place.
Message RefusalText(Fixed reason, const std::vector<Message>& places, Fixed advice)
{
    if (places.empty()) return {};
    Message text = "The macro was not created: " + Message(reason) + "\n";
    for (const Message& place : places) text += place + "\n";
    return text + advice;
}

}  // namespace

std::vector<Message> UnplacedPointReferences(const LoomwiseDataClass& project)
{
    std::vector<Message> found;
    project.EachStyle([&](StyleTree& style) {
        for (const pMacPointType& point : style.Data.Points)
            if (point) AddUnplacedReferences(project, style, *point, found);
    });
    return found;
}

Message UnplacedPointReferencesText(const std::vector<Message>& references)
{
    return RefusalText("code names a point that nothing places.", references,
                       "Correct the name in the code, or add the point.");
}

std::vector<Message> StepsWithoutCondition(const LoomwiseDataClass& project)
{
    std::vector<Message> steps;
    project.EachStyle([&steps](StyleTree& style) {
        for (const pMacPointType& point : style.Data.Points)
            if (point && point->IsIf() && LacksCondition(*point))
                steps.push_back("Style " + Quote(style.Data.Caption) + ", point " + Quote(point->Name));
    });
    return steps;
}

Message StepsWithoutConditionText(const std::vector<Message>& steps)
{
    return RefusalText("a logic step has no condition.", steps,
                       "Give each step a condition in Point > Logic..., or delete it.");
}

}  // namespace lw

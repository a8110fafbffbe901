// The logic steps a macro can not test.
#include "macrowriter/stepcheck.h"

#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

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

}  // namespace

std::vector<std::string> StepsWithoutCondition(const LoomwiseDataClass& project)
{
    std::vector<std::string> steps;
    project.EachStyle([&steps](StyleTree& style) {
        for (const pMacPointType& point : style.Data.Points)
            if (point && point->IsIf() && LacksCondition(*point))
                steps.push_back("Style " + style.Data.Caption + ", point " + point->Name);
    });
    return steps;
}

std::string StepsWithoutConditionText(const std::vector<std::string>& steps)
{
    if (steps.empty()) return {};
    std::string text = "The macro was not created: a logic step has no condition.\n";
    for (const std::string& step : steps) text += step + "\n";
    return text + "Give each step a condition in Point > Logic..., or delete it.";
}

}  // namespace lw

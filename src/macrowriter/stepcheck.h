// The logic steps a macro can not test: steps left without a condition, found before the macro is made.
#pragma once

#include <string>
#include <vector>

namespace lw {

class LoomwiseDataClass;

// Every logic step of the project without a condition, as "Style S, point P", styles in project order
// (pieces in order, each tree from its root) and points in style order; a step inside another step's
// results is named by that step.
std::vector<std::string> StepsWithoutCondition(const LoomwiseDataClass& project);

// The message that refuses to make the macro for such steps; empty when there are none.
std::string StepsWithoutConditionText(const std::vector<std::string>& steps);

}  // namespace lw

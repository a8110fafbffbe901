// What a macro can not be made of, found before it is made: logic steps left without a condition, and
// code that names a point nothing places.
#pragma once

#include "foundation/quoted.h"

#include <string>
#include <vector>

namespace lw {

class LoomwiseDataClass;

// Every logic step of the project without a condition, as "Style S, point P", styles in project order
// (pieces in order, each tree from its root) and points in style order; a step inside another step's
// results is named by that step.
std::vector<Message> StepsWithoutCondition(const LoomwiseDataClass& project);

// The message that refuses to make the macro for such steps; empty when there are none.
Message StepsWithoutConditionText(const std::vector<Message>& steps);

// Every reference in a point's code, a step's condition or a result's code to a name that no point has
// and no result places, as "Style S, point P: Point N not found" (P the item whose code it is), styles
// and points in the order of StepsWithoutCondition, each name once per item.
std::vector<Message> UnplacedPointReferences(const LoomwiseDataClass& project);

// The message that refuses to make the macro for such references; empty when there are none.
Message UnplacedPointReferencesText(const std::vector<Message>& references);

}  // namespace lw

// Logic steps whose names a file gives them although the macro cannot tell them from other points:
// no name (the reader names such a step "Start"), "Start", or a name another point holds. Each is given
// a name no point holds, and the designer is told.
#pragma once

#include "foundation/quoted.h"

#include <string>
#include <vector>

namespace lw {

// A logic step's name as the file gave it, and the name it was given instead.
struct RenamedStep {
    std::string oldName;
    std::string newName;
};

// Gives every logic step of the project (of every style, at any depth of a step's results) whose name is
// empty, "Start", or the name of a point that is no logic step (letter case does not count) a name that no
// point holds: the old name, or "Step" for an empty name and "Start", followed by "(2)", "(3)" and so
// on as needed. Steps of one name (the copies of one step in the styles below it) take one new name.
// The steps renamed, in the order met.
std::vector<RenamedStep> NameStepsApart();

// The report of the renamed steps for the designer; empty when there is none.
Message RenamedStepsMessage(const std::vector<RenamedStep>& renamed);

}  // namespace lw

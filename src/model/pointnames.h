// Questions about point names over the whole project that the point-name table answers along with.
#pragma once

#include <string>

namespace lw {

// Whether a result of some logic step of the project's styles, or of a step within one, places a point
// of the name (a point or a code result of that name).
bool ResultPlacesPoint(const std::string& name);

}  // namespace lw

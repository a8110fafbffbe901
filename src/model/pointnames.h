// Questions about point names over the whole project that the point-name table answers along with.
#pragma once

#include <string>
#include <vector>

namespace lw {

class StyleTree;

// Whether a result of some logic step of the project's styles, or of a step within one, places a point
// of the name (a point or a code result of that name).
bool ResultPlacesPoint(const std::string& name);
// The names that results of the style's logic steps, or of steps within them, place, in the order of the
// steps (a name placed twice comes twice).
std::vector<std::string> NamesResultsPlace(const StyleTree& style);

}  // namespace lw

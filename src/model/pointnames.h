// Questions about point names over the whole project that the point-name table answers along with.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lw {

class LoomwiseRoot;
class MacPointType;
class StyleTree;

// Whether a result of some logic step of the project's styles, or of a step within one, places a point
// of the name (a point or a code result of that name).
bool ResultPlacesPoint(const std::string& name);
// The names that results of the style's logic steps, or of steps within them, place, in the order of the
// steps (a name placed twice comes twice).
std::vector<std::string> NamesResultsPlace(const StyleTree& style);
// The names that the results of the logic step, or of steps within them, place, in the order met.
std::vector<std::string> NamesStepPlaces(const MacPointType& step);
// The first logic step of the style whose results place the name; null when none does.
const MacPointType* StepPlacing(const StyleTree& style, const std::string& name);

// What a wearer of the style has as points: the names of its points (inherited ones among them) and the
// names the results of its logic steps place, nested steps too, each once, its points first in their
// order. Every check that asks whether a style has a name asks this.
std::vector<std::string> NamesStylePlaces(const StyleTree& style);
// Whether the style has a point of the name or one of its steps' results places it.
bool StylePlaces(const StyleTree& style, const std::string& name);
// The same with the items the answer names taken away, as a change would take them: a point of the
// style, a step with its results, or a result with those within it.
using LeftOut = std::function<bool(const LoomwiseRoot&)>;
bool StylePlaces(const StyleTree& style, const std::string& name, const LeftOut& leftOut);

}  // namespace lw

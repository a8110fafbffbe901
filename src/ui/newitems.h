// A new measurement or point of a widget kind, made, edited and added to the project: what the main
// window's "Add..." menus and the style window's kind lists do.
#pragma once

#include <memory>

namespace lw {

class DefinitionClass;
class MacPointType;
class StyleTree;

// Nothing without a current style. A "STATIC" kind adds a measurement of a unique name "New" and
// opens the measurement tables; any other kind is added only when its editor was accepted and gave it
// a name. Whether a measurement was added.
bool AddMeasureOfDefinition(DefinitionClass* definition);
// Nothing for "Start", or without a style given and a current style. The point is appended to the style
// (the current style when none is given) and inherited by its descendant styles when its editor was accepted
// and gave it a name. Whether a point was added.
bool AddPointOfDefinition(DefinitionClass* definition, StyleTree* style = nullptr);

// After a point inserted into the style got its kind: a logic step left without a condition would test
// nothing, so it is taken out of the style again (unless its editor deleted it already). Whether the
// point stays.
bool KeepInsertedPoint(StyleTree& style, const std::shared_ptr<MacPointType>& point);

}  // namespace lw

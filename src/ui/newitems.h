// A new measurement or point of a widget kind, made, edited and added to the project: what the main
// window's "Add..." menus and the style window's kind lists do.
#pragma once

#include <memory>

namespace lw {

class DefinitionClass;
class LWDisplay;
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

// A point inserted into the style after the reference, of the kind the designer then chooses: until
// then a Coordinate named "New" (made unique) without a place, whose label would otherwise lie over the
// start point's. It stays, reaching the style's descendants, unless the choice is cancelled or it became
// a logic step without a condition, which would test nothing; then it is taken out again.
struct InsertedPoint {
    std::shared_ptr<MacPointType> point;  // null when it did not stay
    bool dropped = false;                 // a step without a condition was taken out
};
InsertedPoint InsertPointOfChosenKind(LWDisplay& display, StyleTree& style,
                                      const std::shared_ptr<MacPointType>& reference);

}  // namespace lw

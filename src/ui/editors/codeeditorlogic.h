// What the code point and code block editors decide without widgets: the reference picker's entries,
// the paste rule, the name checks and the rename of references in the code box.
#pragma once

#include "model/display.h"

#include <string>
#include <vector>

namespace lw {

class LoomwiseDataClass;
class StyleTree;

// The reference kinds the picker's Type box offers, in this order.
inline const std::vector<std::string> kPickerKinds = {"Point", "Measure", "Object"};

// The whole references of a kind: for "Point" the typed name's own reference (when not empty), then
// the style's points that are not logic points; for "Measure" the project's measurements of a kind
// other than "(None)"; for "Object" the objects the style can use. No style: no points, no objects.
std::vector<std::string> PickerReferences(const std::string& kind, const LoomwiseDataClass* project,
                                          StyleTree* style, const std::string& typedName);
// The reference itself, then the reference followed by each member of its kind; empty for an empty
// reference.
std::vector<std::string> PickerItems(const std::string& reference);
// The line with the text put in at the column (clamped to the line).
std::string PasteIntoLine(const std::string& line, int column, const std::string& text);

// A code point's name: not empty, and its current name or a name no point of the project has.
bool IsCodePointNameAccepted(const std::string& name, const MacPointType& copy);
// A block's name: not empty, and no other block of the list has exactly that name (its own stored
// name is allowed).
bool IsBlockNameAccepted(const std::string& name, const MacPointType& block, const CodeList* list);
// Every "@Point[old]" of the code as "@Point[new]", left to right, case-sensitive.
std::string ReplacePointReference(const std::string& code, const std::string& oldName,
                                  const std::string& newName);

}  // namespace lw

// What the code editors decide without widgets: the reference picker's entries and choices, the paste
// rule, the name checks and the rename of references in the code box.
#pragma once

#include "model/display.h"

#include <string>
#include <vector>

namespace lw {

class LoomwiseDataClass;
class StyleTree;

// The reference kinds the picker's Type box offers, in this order.
inline const std::vector<std::string> kPickerKinds = {"Point", "Measure", "Object"};

// How a reference picker lists and chooses.
struct PickerOptions {
    bool typedNameEntry = true;     // "Point" begins with the typed name's own reference
    bool logicPoints = false;       // "Point" lists logic points too
    bool lastPieceObjects = false;  // "Object" lists what the last piece's root style can use
    bool choosesByItself = true;    // the first List entry and the first member form get chosen
};
// The code point editor's picker.
inline constexpr PickerOptions kCodePicker{};
// The code block editor's: a block is no point, so its name gives no reference.
inline constexpr PickerOptions kCodeBlockPicker{false};
// The advanced condition editor's: every point, no typed name, the objects of the last piece's root
// style, and the designer chooses.
inline constexpr PickerOptions kConditionPicker{false, true, true, false};

// The whole references of a kind: for "Point" the typed name's own reference (when not empty and
// the options list it), then the style's points but the one of that name (logic points only when the
// options say so); for
// "Measure" the project's measurements of a kind other than "(None)"; for "Object" the objects the
// style can use, or those the last piece's root style can use. No style: no points, and no objects
// but the last piece's.
std::vector<std::string> PickerReferences(const std::string& kind, const LoomwiseDataClass* project,
                                          StyleTree* style, const std::string& typedName,
                                          const PickerOptions& options = kCodePicker);
// The reference itself, then the reference followed by each member of its kind; empty for an empty
// reference.
std::vector<std::string> PickerItems(const std::string& reference);
// The Item box's entry chosen by itself among the items: the first member form (the reference alone
// when it has none) with the code editors' options, none (-1) with the others or without items.
int PickerItemChoice(const std::vector<std::string>& items, const PickerOptions& options);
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

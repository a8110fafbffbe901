// The rules of the small dialogs, free of widgets: the measurement lists and their divisor boxes, the
// arrange rule of an outline, the store steps of the three offset dialogs and the rename dialog's checks.
#pragma once

#include "foundation/quoted.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

class ConnectionType;
class MeasVarType;
class ObjectType;

// A measurement / divisor + offset as its three boxes show it. measure is the chosen (or typed)
// measurement, empty when no entry is chosen; the numbers are the boxes' texts.
struct MeasVarTexts {
    std::string measure;
    std::string divisor;
    std::string offset;
};

// The texts the boxes show for a variable; numbers in the general number format.
MeasVarTexts TextsOf(const MeasVarType& variable);

// The project's measurement names in project order, "(None)" first.
std::vector<std::string> ProjectMeasureNames();

// The entry of a measurement list that a box's text stands for: the first entry equal to it, -1 for none.
int EntryOfText(const std::vector<std::string>& names, const std::string& text);

// A divisor box is disabled only while the first entry, "(None)", is chosen; with any other entry,
// or none, it is enabled.
inline bool DivisorEnabled(int entry)
{
    return entry != 0;
}

// Whether the texts' divisor and offset both read as numbers.
bool NumbersRead(const MeasVarTexts& texts);

// The vertex offset dialog's OK: each axis takes the chosen measurement; an offset that does not read
// as a number stores 0, a divisor that does not read keeps the value it had.
void StoreVertexOffset(const MeasVarTexts& x, const MeasVarTexts& y, ConnectionType& vertex);

// The outline offset dialog's arrange rule: whether a change of the measurement (its entry, -1 for
// none) or of the offset text ticks "Arrange". The rule never clears the tick.
bool ArrangeRuleTicks(int measureEntry, const std::string& offsetText);

// Why the object may not be arranged: another arranged outline of its group while a group may hold
// only one (multipleArrange off). The message text; nothing when it may be arranged.
std::optional<Message> ArrangeRefusal(const ObjectType& object, bool multipleArrange);

// The outline offset dialog's OK: the "Offset" variable's offset, divisor and measurement, then the
// object's arrange flag. All or nothing: false, with nothing stored, when a number does not read.
bool StorePolyOffset(const MeasVarTexts& offset, bool arrange, ObjectType& object);

// The text dialog's OK: the "Angle" variable, then the "Height" variable, each measurement as typed.
// All or nothing, as StorePolyOffset.
bool StoreTextAdvanced(const MeasVarTexts& height, const MeasVarTexts& angle, ObjectType& object);

// Whether a text may become a name: none of the characters that the name key filter refuses.
bool IsRefusedNameCharacter(char c);
std::string DropRefusedNameCharacters(std::string_view text);

// The name check of the rename dialog: answers whether a text is acceptable as the new name.
using NameCheck = std::function<bool(const std::string&)>;

// The rename dialog's OK: enabled without a check, for the name it was opened with, or when the check
// accepts the text.
bool RenameAcceptable(const NameCheck& check, const std::string& currentName, const std::string& text);

}  // namespace lw

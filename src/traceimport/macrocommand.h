// The MACRO entry of a trace: which style of every piece the macro run drew, and which of their
// objects it drew and which it hid.
#pragma once

#include "traceimport/tracerecords.h"

#include <cstdint>

namespace lw {

// When the entry's "End" drawing holds objects: RootStyles and DrawnStyles are made anew, one slot per
// piece (the drawn style is the leaf that the piece's "Macro Style" input chooses when its root has two
// or more children, else its first leaf; null when no leaf has that number); StyleObjectLists gets, per
// drawn style, the objects whose "HiddenObjects" number is 0; and the others become the import's note of
// hidden objects. An entry without "End" objects changes nothing. The project's popup list is left as
// it was found.
void ImportMacroCommand(CommandType& command);
// The whole "Value" of the first "Inputs" item of "Type" "Macro Style" whose "Index" text is the decimal
// text of k; 0 when there is none.
int32_t MacroStyleChoice(const CommandType& command, int32_t k);

}  // namespace lw

// The undo pass of a trace import: every "UNDO" entry cancels itself and the command before it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lw {

class ReadCommandYaml;

// The indexes of the entries that the undo pass keeps, in order, given each entry's command word.
//
// The rule is a scan from the first entry: an examined "UNDO" is removed together with the entry just
// before it, and the scan goes on at the second entry, so that the entry which lands first after a
// removal is kept without being examined. An "UNDO" that is examined as the first entry has no entry
// before it and is removed alone. The result is found in one pass: an "UNDO" drops itself and the last
// entry kept so far; once anything has been removed, an entry that arrives while nothing is kept lands
// first and is kept whatever its word.
std::vector<std::size_t> EntriesKeptByUndo(const std::vector<std::string>& words);

// Removes the undone entries from the trace document (nothing for a root that is not a sequence).
void RemoveUndoneEntries(ReadCommandYaml& trace);

}  // namespace lw

// The list of Cutwright commands that an edit run records in its trace ("LoomwiseCommands.txt").
#pragma once

#include <array>
#include <string>

namespace lw {

// The file's name in the personal files folder.
inline constexpr const char* kTraceCommandListName = "LoomwiseCommands.txt";

// The words, one a line, in the file's order.
extern const std::array<const char*, 22> kTracedCommands;

// Writes every word followed by "\r\n" as the file at the path, replacing it whole or not at all as every
// file is written (a link followed, a FIFO or a device refused). When the file cannot be written (an
// empty path included) the file is left as it was and nothing is reported.
void WriteTraceCommandList(const std::string& path);

}  // namespace lw

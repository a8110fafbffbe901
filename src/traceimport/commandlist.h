// The list of Cutwright commands that an edit run records in its trace ("LoomwiseCommands.txt").
#pragma once

#include <array>
#include <string>

namespace lw {

// The file's name in the personal files folder.
inline constexpr const char* kTraceCommandListName = "LoomwiseCommands.txt";

// The words, one a line, in the file's order.
extern const std::array<const char*, 22> kTracedCommands;

// Creates the file at the path, or empties it, and writes every word followed by "\r\n". When the
// file cannot be written (an empty path included) nothing is written and nothing is reported.
void WriteTraceCommandList(const std::string& path);

}  // namespace lw

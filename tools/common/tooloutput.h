// The standard output of the command-line tools: a failed write is reported with the system's reason.
#pragma once

#include <string_view>

namespace lwtools {

// Sets the tool up as the program sets itself up: a write past the file size limit fails with the
// system's "File too large", which the tool reports, instead of ending it by the system's signal.
void StartTool();

// Writes the bytes to the standard output; the reason of the first write that fails is kept.
void WriteOutput(std::string_view bytes);

// Hands what the standard output holds to the system now, so that it comes before later messages.
void FlushOutput();

// Flushes the standard output. False, after "PROGRAM: cannot write the standard output: REASON" on the
// standard error, when any of it could not be written.
bool FinishOutput(const char* program);

}  // namespace lwtools

// The run mode of macrorun: runs main of a parsed program and prints the globals.
#pragma once

#include <optional>
#include <string>

// Runs the program with the built-ins, this program's host services (every question answered without a
// user; messages on stderr as "CAPTION: TEXT") and a fresh current drawing, with a step budget (the text of --budget, 100000000 when absent) and prints
// every global, one line per element, to stdout. Answers the exit code: 0 finished, 2 a budget
// that is not a number, 3 a run-time error (its text on stderr), 4 the budget exhausted.
int RunMacro(const std::string& text, const std::optional<std::string>& budget);

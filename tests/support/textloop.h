// A loop that works on a long text until the step budget stops it, and the rounds it made by then: for
// the tests that check that work on texts is charged by the texts' bytes.
#pragma once

#include "macrolang/interprun.h"

#include <cstdint>
#include <string>

namespace lwtest {

// The digits of the text `s` the loop works on: 2 to the power kLoopTextDoublings.
inline constexpr int kLoopTextDoublings = 14;
inline constexpr int64_t kLoopTextBytes = int64_t{1} << kLoopTextDoublings;

// A program that makes `s` 2 to the power `doublings` digits long, then runs `statement` in a loop of
// 20,000 rounds, keeping in "kept" the rounds done. The statement may use the numbers x and r, the
// array a[2], the selection q, and the user functions f(string), g(string, string) and h(string),
// which appends a digit to its parameter.
std::string TextLoopProgram(const std::string& statement, int doublings = kLoopTextDoublings);

// The rounds a run of such a program kept when the budget stopped it; -1 (a failure) when the run
// ended otherwise.
int64_t RoundsKept(const lw::ProgramRun& run);

}  // namespace lwtest

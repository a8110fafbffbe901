// Annotated macro files: the expectations written inside them and how a run is checked against them.
//
// Directives, each on a line of its own:
//   // expect: LINE                 the globals listing holds LINE (expected lines in this order)
//   // expect runtime error: TEXT   the run ends with an error whose text contains TEXT ("\n" = line feed)
//   // expect budget exhausted      the step budget runs out
//   // budget: N                    the step budget (default 100000000)
//   // expect drawing: LINE         the listing of the run's drawing holds LINE (in this order); only
//                                   for runners that list the drawing
#pragma once

#include "macrolang/interprun.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lwtest {

struct MacExpectations {
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    std::vector<std::string> drawing;
    bool budgetExhausted = false;
    int64_t budget = 100000000;
    bool Empty() const { return lines.empty() && errors.empty() && drawing.empty() && !budgetExhausted; }
};

MacExpectations ReadMacExpectations(const std::string& text);

// Checks how the run ended and that the expected lines appear in the globals in order.
void CheckMacRun(const MacExpectations& e, const lw::ProgramRun& run);

// The ".mac" files of a fixture folder, sorted by name.
std::vector<std::filesystem::path> MacFilesIn(const std::filesystem::path& dir);

// Runs every annotated file of the folder twice, with whole-expression steps and with every
// continuation a step of its own, checks both runs and that they end alike with the same globals.
// `run` is (text, budget, direct) -> run. Fails the test when the folder holds fewer than `atLeast`.
using MacRunner = std::function<lw::ProgramRun(const std::string& text, int64_t budget, bool direct)>;
void RunAnnotatedMacFiles(const std::filesystem::path& dir, size_t atLeast, const MacRunner& run);
// The same for a runner that also lists the drawing the run left, one line an item; both step modes
// must leave the same listing.
using MacDrawingRunner = std::function<lw::ProgramRun(const std::string& text, int64_t budget, bool direct,
                                                      std::vector<std::string>& drawing)>;
void RunAnnotatedMacFiles(const std::filesystem::path& dir, size_t atLeast, const MacDrawingRunner& run);

}  // namespace lwtest

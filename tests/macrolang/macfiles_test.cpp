// Runs every annotated macro file of tests/data/macrolang (see support/macfiles.h for the directives)
// with the headless host and no built-ins.
#include "support/macfiles.h"
#include "macrolang/interprun.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

TEST(MacroFilesTest, EveryAnnotatedProgramRunsAsExpected)
{
    lwtest::RunAnnotatedMacFiles(lwtest::DataPath("macrolang"), 10,
                                 [](const std::string& text, int64_t budget, bool direct) {
                                     return RunProgram(text, budget, direct);
                                 });
}

}  // namespace
}  // namespace lw

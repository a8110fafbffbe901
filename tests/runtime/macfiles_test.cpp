// Runs every annotated macro file of tests/data/runtime (see support/macfiles.h for the directives)
// with the built-ins and this program's host services, in both step modes.
#include "support/macfiles.h"
#include "runtimesupport.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

TEST(RuntimeMacroFiles, EveryAnnotatedProgramRunsAsExpected)
{
    lwtest::ScopedBuiltins builtins;
    lwtest::RunAnnotatedMacFiles(
        lwtest::DataPath("runtime"), 2, [](const std::string& text, int64_t budget, bool direct) {
            return RunProgramWithServices(text, budget, direct, ProgramHostServices());
        });
}

}  // namespace
}  // namespace lw

// Runs every annotated macro file of tests/data/runtime (see support/macfiles.h for the directives)
// with the built-ins and this program's host services, in both step modes, listing the drawing each
// run leaves.
#include "support/macfiles.h"
#include "drawingdump.h"
#include "runtimesupport.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

TEST(RuntimeMacroFiles, EveryAnnotatedProgramRunsAsExpected)
{
    lwtest::ScopedBuiltins builtins;
    lwtest::RunAnnotatedMacFiles(
        lwtest::DataPath("runtime"), 2,
        [](const std::string& text, int64_t budget, bool direct, std::vector<std::string>& drawing) {
            return RunProgramWithServices(
                text, budget, direct, ProgramHostServices(),
                [&drawing](const DrawingData& d) { drawing = lwtest::DrawingLines(d); });
        });
}

}  // namespace
}  // namespace lw

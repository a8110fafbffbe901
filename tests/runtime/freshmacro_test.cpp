// The macro the writer makes for a fresh project runs main to its end with the run time's built-ins:
// the measurement and flow set-up, the arrangement of marker pieces through a selection, and the
// closing host command.
#include "macrowriter/macrowriter.h"
#include "macrowriter/writerfixture.h"
#include "runtimesupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace lwtest {
namespace {

class FreshMacroTest : public WriterTest {};

TEST_F(FreshMacroTest, MainRunsToItsEnd)
{
    lw::MacroWriter writer;
    const std::string text = writer.GenerateMacro(0, true, false);
    ASSERT_NE(text.find("check_overlap(current_selection);"), std::string::npos);
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "direct" : "stepped");
        const lw::ProgramRun run = RunWithRuntime(text, direct);
        ASSERT_EQ(run.end, lw::RunEnd::Finished) << run.errorText;
        const auto has = [&run](const std::string& line) {
            return std::find(run.globals.begin(), run.globals.end(), line) != run.globals.end();
        };
        EXPECT_TRUE(has("done = 1"));
        EXPECT_TRUE(has("temp = 1"));  // the marker pieces' loop ran, before check_overlap and deselect
        EXPECT_TRUE(has("xar[11] = -1"));
    }
}

}  // namespace
}  // namespace lwtest

// The project's own runs of main and of the initialisation that end stopped by the interpreter (an
// error it reported, or its spent step budget) are reported and leave the interpreter able to run again.
#include "model/interpreter.h"
#include "modelfixture.h"
#include "runtimefakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lwtest {
namespace {

class StoppedRunTest : public ModelTest {
protected:
    StoppedRunTest() : m_writerGuard(&writer), m_makerGuard(&maker) {}

    FakeMacroWriter writer;
    FakeInterpreterMaker maker;

private:
    lw::ScopedMacroWriter m_writerGuard;
    lw::ScopedInterpreters m_makerGuard;
};

TEST_F(StoppedRunTest, AStoppedRunIsReportedOnceAndTheStopCleared)
{
    struct Case {
        const char* name;
        std::function<void()> run;  // runs main or the initialisation, which ends stopped
    } const cases[] = {
        {"main of a new project",
         [&] {
             maker.nextRunStops = true;
             lw::NewProject();
         }},
        {"initialisation",
         [&] {
             maker.nextRunStops = false;
             lw::NewProject();
             maker.last->runStops = true;
             display.ClearCalls();
             project().InitDef();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        display.ClearCalls();
        c.run();
        FakeInterpreter& interpreter = *maker.last;
        ASSERT_EQ(display.CallCount("ShowMessage"), 1);
        EXPECT_EQ(display.LastCall("ShowMessage").args,
                  (std::vector<std::string>{"Error on code: x = ;\nsyntax", "Error"}));
        EXPECT_FALSE(interpreter.Stopped());
        EXPECT_TRUE(interpreter.stopCleared);
    }
}

TEST_F(StoppedRunTest, ARunThatEndsNormallyShowsNothing)
{
    lw::NewProject();
    project().InitDef();
    EXPECT_EQ(display.CallCount("ShowMessage"), 0);
    EXPECT_FALSE(maker.last->stopCleared);
}

}  // namespace
}  // namespace lwtest

// Work on long texts handed to built-ins costs the step budget by their bytes: a loop that hands a long
// text to a built-in again and again ends at the budget after a number of rounds the budget bounds, and
// an on/off argument is read where it stands, without a copy or a walk over the text.
#include "macrolang/genericvar.h"
#include "macrolang/interp.h"
#include "runtime/arguments.h"
#include "runtimesupport.h"
#include "support/textloop.h"

#include <gtest/gtest.h>

#include <string>

namespace lwtest {
namespace {

// The rounds of `statement` made on a text of kLoopTextBytes digits before a budget of `budget` steps ran
// out; -1 (a failure) when the run ended otherwise.
int64_t RoundsWithinBudget(const std::string& statement, int64_t budget)
{
    ScopedBuiltins builtins;
    return RoundsKept(
        lw::RunProgramWithServices(TextLoopProgram(statement), budget, true, lw::ProgramHostServices()));
}

TEST(BuiltinTextWork, LoopsHandingALongTextToABuiltinEndAtTheBudget)
{
    struct Case {
        const char* what;
        const char* statement;
    } const cases[] = {
        {"loomwise_write", "loomwise_write(s);"},
        {"prompt", "prompt(s);"},
        {"dialog_box with a title", "dialog_box(s);"},
        {"dialog_box with a prompt", "dialog_box(\"T\", s, x);"},
        {"debug", "debug(s);"},
        {"run_command", "run_command(s);"},
        {"measure_table", "measure_table(s);"},
        {"pop_up", "r = pop_up(s, s);"},
        {"set_layer's switch", "set_layer(1, s, \"L\", \"RED\");"},
        {"set_layer's name", "set_layer(1, \"ON\", s, \"RED\");"},
        {"prompt_point", "prompt_point(s);"},
        {"a text read as a number", "r = sqrt(s);"},
    };
    constexpr int64_t kBudget = 400'000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t rounds = RoundsWithinBudget(c.statement, kBudget);
        EXPECT_GE(rounds, 0);
        // Every round passes over the text at least once.
        EXPECT_LE(rounds * (kLoopTextBytes / lw::kTextBytesPerStep), kBudget);
    }
}

TEST(BuiltinTextWork, AnOnOffArgumentIsReadWithoutCopyingIt)
{
    struct Case {
        std::string text;
        bool on;
    } const cases[] = {
        {"ON", true}, {"on", true}, {"oN", true},   {"OFF", false},
        {"", false},  {"O", false}, {"ONE", false}, {"ON" + std::string(1 << 20, ' '), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 8));
        lw::ParamRef args = lw::NewParamType();
        args->AddArgument(lw::TypeCode::String)->SetString(c.text);
        const int64_t before = lw::TextWorkDone();
        EXPECT_EQ(lw::ArgumentIsOn(args, 0), c.on);
        EXPECT_EQ(lw::TextWorkDone(), before);
    }
    // Other values are read by their text.
    lw::ParamRef args = lw::NewParamType();
    args->AddArgument(lw::TypeCode::Double)->SetNumber(1);
    EXPECT_FALSE(lw::ArgumentIsOn(args, 0));
    EXPECT_FALSE(lw::ArgumentIsOn(args, 1));  // a missing argument
}

}  // namespace
}  // namespace lwtest

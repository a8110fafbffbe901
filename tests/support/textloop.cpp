// A loop that works on a long text until the step budget stops it, and the rounds it made by then.
#include "support/textloop.h"

#include <gtest/gtest.h>

namespace lwtest {

std::string TextLoopProgram(const std::string& statement, int doublings)
{
    return "string s; double n, x, r, kept, a[2]; selection q;\n"
           "double f(string v) { return 1; }\n"
           "double g(string v, string w) { return 1; }\n"
           "double h(string v) { v = v + \"1\"; return 1; }\n"
           "main() { s = \"1\"; for (n = 0; n < " +
           std::to_string(doublings) +
           "; n++) { s = s + s; }\n"
           "  for (n = 0; n < 20000; n++) { " +
           statement + " kept = n + 1; } }";
}

int64_t RoundsKept(const lw::ProgramRun& run)
{
    if (run.end != lw::RunEnd::BudgetExhausted) {
        ADD_FAILURE() << "the loop was not stopped by the budget: " << run.errorText;
        return -1;
    }
    EXPECT_EQ(run.errorText, "\nStep budget exhausted");
    for (const std::string& line : run.globals)
        if (line.rfind("kept = ", 0) == 0) return std::stoll(line.substr(7));
    return -1;
}

}  // namespace lwtest

// The run mode of macrorun: runs main of a parsed program with the built-ins and this program's host
// services under a step budget, and prints the globals.
#include "macrorun_run.h"

#include "foundation/numbers.h"
#include "consoledisplay.h"
#include "macrolang/interprun.h"
#include "runtime/builtintable.h"
#include "runtime/runtime.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr int64_t kDefaultBudget = 100000000;

void PrintLine(std::FILE* out, const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
}

}  // namespace

int RunMacro(const std::string& text, const std::optional<std::string>& budgetText)
{
    int64_t budget = kDefaultBudget;
    if (budgetText) {
        const std::optional<double> value = lw::ParseDouble(*budgetText);
        if (!value || *value < 0 || *value > 9e18 ||
            *value != static_cast<double>(static_cast<int64_t>(*value))) {
            std::fprintf(stderr, "macrorun: --budget needs a whole number of steps, not %s\n",
                         budgetText->c_str());
            return 2;
        }
        budget = static_cast<int64_t>(*value);
    }
    lwtools::ConsoleDisplay display;
    lw::ScopedDisplay shown(&display);
    lw::InstallBuiltins();
    const lw::ProgramRun run = lw::RunProgramWithServices(text, budget, true, lw::ProgramHostServices());
    int code = 0;
    switch (run.end) {
        case lw::RunEnd::Finished:
            break;
        case lw::RunEnd::SyntaxError:
            return 1;  // the caller has reported it already
        case lw::RunEnd::RuntimeError:
            PrintLine(stderr, run.errorText);
            code = 3;
            break;
        case lw::RunEnd::BudgetExhausted:
            PrintLine(stderr, "step budget exhausted");
            code = 4;
            break;
    }
    for (const std::string& line : run.globals) PrintLine(stdout, line);
    return code;
}

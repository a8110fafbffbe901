// The run mode of macrorun: runs main of a parsed program with the built-ins and this program's host
// services under a step budget, and prints the globals.
#include "macrorun_run.h"

#include "consoledisplay.h"
#include "foundation/numbers.h"
#include "foundation/quoted.h"
#include "macrolang/interprun.h"
#include "runtime/builtintable.h"
#include "runtime/runtime.h"
#include "tooloutput.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

constexpr int64_t kDefaultBudget = 100000000;

void PrintError(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

void PrintLine(std::string_view line)
{
    lwtools::WriteOutput(line);
    lwtools::WriteOutput("\n");
}

// Reports how the run ended on the error stream and answers the exit code.
int ReportEnd(const lw::ProgramRun& run)
{
    switch (run.end) {
        case lw::RunEnd::Finished:
        case lw::RunEnd::SyntaxError:
            return 0;
        case lw::RunEnd::RuntimeError:
            PrintError(run.errorText);
            return 3;
        case lw::RunEnd::BudgetExhausted:
            PrintError("step budget exhausted");
            return 4;
    }
    return 0;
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
                         lw::QuoteUtf8(*budgetText).Text().c_str());
            return 2;
        }
        budget = static_cast<int64_t>(*value);
    }
    lwtools::ConsoleDisplay display;
    lw::ScopedDisplay shown(&display);
    lw::InstallBuiltins();
    // The globals are printed as they are listed, never held all at once.
    int code = 0;
    const lw::GlobalsSink sink{[&code](const lw::ProgramRun& run) { code = ReportEnd(run); },
                               [](std::string_view line) { PrintLine(line); }};
    const lw::ProgramRun run =
        lw::RunProgramWithServices(text, budget, true, lw::ProgramHostServices(), {}, &sink);
    if (run.end == lw::RunEnd::SyntaxError) return 1;  // the caller has reported it already
    return code;
}

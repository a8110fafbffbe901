// Fuzz target of the built-ins: any text that parses runs with the built-in table and this program's
// headless host services, under a step budget, in both step modes, to the same end.
#include "macrolang/interprun.h"
#include "model/display.h"
#include "model/neutraldisplay.h"
#include "runtime/builtintable.h"
#include "runtime/runtime.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// A run into a fresh drawing with fresh services, so that no run hears what an earlier one left. The
// budget bounds the memory too: every byte of text work and every object made costs steps.
lw::ProgramRun Run(const std::string& text, int64_t budget, bool direct)
{
    return lw::RunProgramWithServices(text, budget, direct, lw::ProgramHostServices());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096) return 0;  // long texts only spend the budget
    static const lw::BuiltinRegistration unused = lw::InstallBuiltins();
    static lw::NeutralDisplay display;  // every message shown to no one, every question answered neutrally
    (void)unused;
    lw::ScopedDisplay shown(&display);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const lw::ProgramRun direct = Run(text, 20000, true);
    if (direct.end == lw::RunEnd::SyntaxError || direct.end == lw::RunEnd::BudgetExhausted) return 0;
    // A run that ends within the budget must end alike with every continuation a step of its own.
    const lw::ProgramRun literal = Run(text, 400000, false);
    if (literal.end == lw::RunEnd::BudgetExhausted) return 0;
    if (literal.end != direct.end || literal.errorText != direct.errorText || literal.globals != direct.globals)
        std::abort();
    return 0;
}

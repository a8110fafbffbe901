// Fuzz target of the evaluator: any text that parses runs under a step budget, in both step modes, to the same end.
#include "macrolang/interprun.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096) return 0;  // long texts only spend the budget
    const std::string text(reinterpret_cast<const char*>(data), size);
    const lw::ProgramRun direct = lw::RunProgram(text, 20000, true);
    if (direct.end == lw::RunEnd::SyntaxError || direct.end == lw::RunEnd::BudgetExhausted) return 0;
    // A run that ends within the budget must end alike with every continuation a step of its own.
    const lw::ProgramRun literal = lw::RunProgram(text, 400000, false);
    if (literal.end == lw::RunEnd::BudgetExhausted) return 0;
    if (literal.end != direct.end || literal.errorText != direct.errorText || literal.globals != direct.globals)
        std::abort();
    return 0;
}

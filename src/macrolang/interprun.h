// Running a whole program headless: parse, run "main" under a step budget, and list the globals.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

class ParseMacro;
class MacroGraphicsInterface;
class MacroSystemInterface;
class MacroRunCommandInterface;

// How a headless run ended.
enum class RunEnd {
    Finished,         // main ran to its end
    SyntaxError,      // the text is not a program
    RuntimeError,     // a reported error, or a conversion error or lack of memory that left the step loop
    BudgetExhausted,  // the step budget ran out
};

struct ProgramRun {
    RunEnd end = RunEnd::Finished;
    std::string errorText;             // the interpreter's error text or the conversion error's
    std::vector<std::string> globals;  // "name = text" or "name[i] = text", in declaration order
    int64_t steps = 0;                 // steps taken
};

// The global variables (scope level 0), one line per element: "name = text" for a variable with
// one element, "name[i] = text" for each element of a larger array.
std::vector<std::string> GlobalLines(const ParseMacro& pm);

// Parses the text, runs main with host services that answer as a headless host, and lists the
// globals. A budget below 0 means no limit. `direct` chooses whole-expression steps (see ParseMacro).
ProgramRun RunProgram(std::string_view text, int64_t budget, bool direct = true);
// The same with the given host services.
ProgramRun RunProgram(std::string_view text, int64_t budget, bool direct,
                      std::shared_ptr<MacroGraphicsInterface> graphics,
                      std::shared_ptr<MacroSystemInterface> system,
                      std::shared_ptr<MacroRunCommandInterface> runCommand);

}  // namespace lw

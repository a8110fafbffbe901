// Running a whole program headless: parse, run "main" under a step budget, and list the globals.
#pragma once

#include <cstdint>
#include <functional>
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

// Where a caller that prints the globals of a run takes them, one line at a time, so that the lines
// of millions of elements are never held at once. `ended` hears how the run ended (its globals left
// empty) before `line` hears the first line.
struct GlobalsSink {
    std::function<void(const ProgramRun& run)> ended;
    std::function<void(std::string_view line)> line;
};

// The global variables (scope level 0), one line per element: "name = text" for a variable with
// one element, "name[i] = text" for each element of a larger array.
std::vector<std::string> GlobalLines(const ParseMacro& pm);
// The same lines handed to `line` one by one, in order; each text lives until the next call.
void ForEachGlobalLine(const ParseMacro& pm, const std::function<void(std::string_view line)>& line);

// Parses the text, runs main with host services that answer as a headless host, and lists the
// globals. A budget below 0 means no limit. `direct` chooses whole-expression steps (see ParseMacro).
ProgramRun RunProgram(std::string_view text, int64_t budget, bool direct = true);
// The same with the given host services; with a sink, the globals go to it instead of into the
// answer (a text that is not a program reaches neither).
ProgramRun RunProgram(std::string_view text, int64_t budget, bool direct,
                      std::shared_ptr<MacroGraphicsInterface> graphics,
                      std::shared_ptr<MacroSystemInterface> system,
                      std::shared_ptr<MacroRunCommandInterface> runCommand,
                      const GlobalsSink* sink = nullptr);

}  // namespace lw

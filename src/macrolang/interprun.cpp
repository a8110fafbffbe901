// Running a whole program headless: parse, run "main" under a step budget, and list the globals.
#include "macrolang/interprun.h"

#include "foundation/errors.h"
#include "foundation/failuretext.h"
#include "foundation/numbers.h"
#include "macrolang/hostservicesheadless.h"
#include "macrolang/interp.h"
#include "macrolang/parse.h"

#include <memory>
#include <new>

namespace lw {

// Runs a macro program from text to result and lists its scope-level-0 variables as text lines.
// RunProgram checks the syntax first, then builds an interpreter, runs it under the budget and
// folds exceptions, the stop flag and the budget flag into one ProgramRun. The globals are read
// from the interpreter's variable table after the run, however it ended, so they must be listed
// while that interpreter still exists.
void ForEachGlobalLine(const ParseMacro& pm, const std::function<void(std::string_view line)>& line)
{
    std::string text;  // one buffer for every line
    const VariableTable& vars = pm.Variables();
    for (size_t i = 0; i < vars.size(); ++i) {
        const VarListItem& v = *vars[i];
        if (v.scopeLevel != 0) continue;
        // The element count alone picks the form: one element gives "a = 5", three give "a[0] =
        // ..." to "a[2] = ...", and none gives no line.
        if (v.elements.size() == 1) {
            text.assign(v.name).append(" = ").append(v.Read(0).AsText());
            line(text);
            continue;
        }
        for (size_t e = 0; e < v.elements.size(); ++e) {
            text.assign(v.name).append("[").append(IntToText(static_cast<long long>(e))).append("] = ");
            text.append(v.Read(e).AsText());
            line(text);
        }
    }
}

std::vector<std::string> GlobalLines(const ParseMacro& pm)
{
    std::vector<std::string> lines;
    // Each line is copied into its own string, because the view points into a buffer that the next
    // line overwrites.
    ForEachGlobalLine(pm, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

ProgramRun RunProgram(std::string_view text, int64_t budget, bool direct)
{
    return RunProgram(text, budget, direct, std::make_shared<HeadlessGraphics>(),
                      std::make_shared<HeadlessSystem>(), std::make_shared<HeadlessRunCommand>());
}

ProgramRun RunProgram(std::string_view text, int64_t budget, bool direct,
                      std::shared_ptr<MacroGraphicsInterface> graphics,
                      std::shared_ptr<MacroSystemInterface> system,
                      std::shared_ptr<MacroRunCommandInterface> runCommand, const GlobalsSink* sink)
{
    ProgramRun run;
    if (ParseMacroProgram(text).syntaxError()) {
        run.end = RunEnd::SyntaxError;
        return run;
    }
    ParseMacro pm(kSteppedOption, text, std::move(graphics), std::move(system), std::move(runCommand));
    pm.SetStepBudget(budget);
    pm.SetDirectEvaluation(direct);
    try {
        pm.Run();
    } catch (const ConversionError& e) {
        run.end = RunEnd::RuntimeError;
        run.errorText = e.message().Text();
    } catch (const TextLimitError& e) {  // a global's initial text, outside any step
        run.end = RunEnd::RuntimeError;
        run.errorText = e.message().Text();
    } catch (const std::bad_alloc&) {
        run.end = RunEnd::RuntimeError;
        run.errorText = kOutOfMemoryError;
    }
    // With a budget of 1000 and 940 left, steps is 60, which includes the charges for text work;
    // without a limit it stays 0.
    if (budget >= 0) run.steps = budget - pm.StepBudget();
    // Exhaustion is tested first and replaces any earlier outcome; a plain stop counts only if no
    // exception has already set the end and its text.
    if (pm.BudgetExhausted()) {
        run.end = RunEnd::BudgetExhausted;
        run.errorText = pm.ErrorText();
    } else if (pm.Stopped() && run.end == RunEnd::Finished) {
        run.end = RunEnd::RuntimeError;
        run.errorText = pm.ErrorText();
    }
    if (!sink) {
        run.globals = GlobalLines(pm);
        return run;
    }
    // The sink gets the outcome while run.globals is still empty, and the returned run leaves it
    // empty too.
    if (sink->ended) sink->ended(run);
    if (sink->line) ForEachGlobalLine(pm, sink->line);
    return run;
}

}  // namespace lw

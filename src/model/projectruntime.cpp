// The project's own interpreter: running the macro of the fresh project, layering the custom code over
// its globals, reporting its errors and reading the measurement values back; the macro file.
#include "foundation/errors.h"
#include "foundation/failuretext.h"
#include "foundation/paths.h"
#include "foundation/textfiles.h"
#include "model/display.h"
#include "model/interpreter.h"
#include "model/project.h"
#include "model/startstate.h"
#include "model/writerservices.h"

#include <exception>
#include <functional>

namespace lw {

InterpreterServices* theInterpreters = nullptr;

namespace {

// Far more than any macro's "main" or initialisation needs; a loop that never ends stops here.
constexpr std::uint64_t kRunStepBudget = 100'000'000;

// Leaves code as typed, for a process without a macro writer.
class UntranslatedCode : public LWParseMacro {
public:
    std::string TranslateMembers(std::string& text) override { return text; }
};

std::unique_ptr<LWParseMacro> NewTranslator()
{
    std::unique_ptr<LWParseMacro> translator;
    if (theMacroWriter) translator = theMacroWriter->NewLWParseMacro(nullptr);
    if (!translator) translator = std::make_unique<UntranslatedCode>();
    return translator;
}

void ShowMessage(const Message& text, const Message& caption)
{
    if (theDisplay) theDisplay->ShowMessage(text, caption);
}

// Runs start and then steps the interpreter to its end. A failure of the run-time library is shown
// under the caption; anything else thrown, and a run that the interpreter stopped (a reported error or
// the spent step budget), goes through the interpreter's own error report, which clears the stop, so
// that later runs and style evaluations are not left doing nothing.
void RunToEnd(const LoomwiseDataClass& project, MacroInterpreter& interpreter, const Message& caption,
              const std::function<void()>& start)
{
    interpreter.SetStepBudget(kRunStepBudget);
    try {
        start();
        while (interpreter.Step()) {
        }
    } catch (const std::exception& error) {
        ShowMessage(FailureText(error), caption);
    } catch (...) {
        project.ReportMacroError(interpreter);
    }
    if (interpreter.Stopped()) project.ReportMacroError(interpreter);
}

}  // namespace

void LoomwiseDataClass::InitMacroRuntime()
{
    // The project's own macro is made whenever a writer is there, so that the writer's buffer follows
    // the new project; a process without an interpreter maker runs nothing.
    if (!theMacroWriter) return;
    const std::string text = theMacroWriter->GenerateMacro(0, true, false);
    if (!theInterpreters) {
        Interpreter.reset();
        return;
    }
    pMacroInterpreter interpreter = theInterpreters->NewProjectInterpreter(text);
    Interpreter = interpreter;
    if (!interpreter) return;
    RunToEnd(*this, *interpreter, "Macro Initialization Runtime Error", [&] { interpreter->Run(); });
    interpreter->GlobalVariableCount = interpreter->VariableCount();
    if (StartStateKeeper* start = StartStateOf(interpreter.get()))
        start->KeepGlobals(StartStateKeeper::Moment::AfterMain);
}

void LoomwiseDataClass::InitDef()
{
    const pMacroInterpreter interpreter = Interpreter;  // kept for the whole call
    if (!interpreter) return;
    // The custom code is layered over the globals as the macro declares them, not over the values that
    // evaluations left in them, and what it leaves is where every full evaluation starts.
    interpreter->ValuesOf = nullptr;
    StartStateKeeper* start = StartStateOf(interpreter.get());
    if (start) start->RestoreGlobals(StartStateKeeper::Moment::AfterMain);
    while (interpreter->VariableCount() > interpreter->GlobalVariableCount) interpreter->DropLastVariable();
    interpreter->RegisterDeclarationsOf(VarCodeText());
    {
        std::unique_ptr<LWParseMacro> translator = NewTranslator();
        for (const pMacPointType& block : FuncCode)
            if (block) interpreter->AddCode(block->Name, block->CodeBlock(*translator));
    }
    interpreter->AddCode("initDefs", "initDef()\n{\n" + InitCodeText() + "\n}\n\n");
    RunToEnd(*this, *interpreter, "Initializing Customization Error",
             [&] { interpreter->CallFunction("initDef"); });
    if (start) start->KeepGlobals(StartStateKeeper::Moment::AfterCustomCode);
}

std::string LoomwiseDataClass::VarCodeText() const
{
    std::string text;
    for (const pMacPointType& block : VarCode)
        if (block) text += block->CodeData;
    return text;
}

std::string LoomwiseDataClass::InitCodeText() const
{
    std::string text;
    for (const pMacPointType& block : InitCode)
        if (block) text += block->CodeData + "\n";
    return text;
}

std::string LoomwiseDataClass::FuncCodeText(LWParseMacro* translator) const
{
    std::unique_ptr<LWParseMacro> made;
    if (!translator) {
        made = NewTranslator();
        translator = made.get();
    }
    std::string text;
    for (const pMacPointType& block : FuncCode)
        if (block) text += block->CodeBlock(*translator);
    return text;
}

std::string LoomwiseDataClass::WriteMacroFile(const std::string& projectPath, int mode) const
{
    if (!theMacroWriter) throw LWError("No macro writer is installed; the macro was not written");
    const bool metric = theDisplay && theDisplay->IsMetric();
    std::string text = theMacroWriter->GenerateMacro(mode, metric, mode == 1);
    WriteTextFile(ChangeExtension(projectPath, "mac"), text);
    return text;
}

void LoomwiseDataClass::ReportMacroError(MacroInterpreter& interpreter) const
{
    ShowMessage(interpreter.ErrorMessage(), "Error");
    interpreter.ClearStop();
}

void LoomwiseDataClass::ReadMeasureValues(MacroInterpreter* interpreter)
{
    if (!interpreter) interpreter = Interpreter.get();
    if (!interpreter) return;
    const SteadyMeasures steady(*this);  // one index of the positions, not a walk of the list per measurement
    for (const pMeasureType& measure : Measurements) {
        if (!measure) continue;
        const int index = MeasureIndex(measure->Name);
        if (index == -1) continue;  // the "(None)" entry
        if (const std::optional<double> value = interpreter->ArrayNumber("Var", index))
            measure->Value = *value;
    }
}

}  // namespace lw

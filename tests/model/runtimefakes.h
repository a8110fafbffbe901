// Stand-ins for the macro writer and the interpreter, so that the project root's run time can be
// driven without them: the writer hands back a small macro text, the interpreter records what it is
// asked and keeps a variable list.
#pragma once

#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "model/interpreter.h"
#include "model/startstate.h"
#include "model/writerservices.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lwtest {

// Translates "@Point[" into "P[" so that tests can see that a translator was used.
class MarkingTranslator : public lw::LWParseMacro {
public:
    std::string TranslateMembers(std::string& text) override
    {
        for (size_t at = text.find("@Point["); at != std::string::npos; at = text.find("@Point[", at))
            text.replace(at, 7, "P[");
        return text;
    }
};

class FakeMacroWriter : public lw::MacroWriterServices {
public:
    std::string GenerateMacro(int mode, bool metric, bool createMacro) override
    {
        calls.push_back("GenerateMacro " + lw::IntToText(mode) + (metric ? " metric" : " inches") +
                        (createMacro ? " create" : ""));
        return macroText;
    }
    std::unique_ptr<lw::LWParseMacro> NewLWParseMacro(lw::StyleTree*) override
    {
        return std::make_unique<MarkingTranslator>();
    }
    void BuildReferenceTables() override {}
    void FreeReferenceTables() override {}

    std::string macroText = "double x[1];\ndouble Var[1];\nmain() { }\n";
    std::vector<std::string> calls;
};

// What a fake interpreter does when it is run: nothing special, raise a library error, or raise
// something that is no standard exception.
enum class Failure { None, LibraryError, OtherError };

class FakeInterpreter : public lw::MacroInterpreter, public lw::StartStateKeeper {
public:
    explicit FakeInterpreter(std::string text) : source(std::move(text)) {}

    void Run() override
    {
        trace.push_back("Run");
        variables = {"x", "Var", "Flow"};  // the globals of the macro
        stopped = runStops;
        Fail(runFailure);
    }
    bool Step() override
    {
        trace.push_back("Step");
        if (pendingSteps == 0) return false;
        --pendingSteps;
        return true;
    }
    void SetStepBudget(std::uint64_t steps) override { budget = steps; }
    void RegisterDeclarationsOf(const std::string& text) override
    {
        trace.push_back("Declare " + text);
        for (size_t at = text.find("double "); at != std::string::npos; at = text.find("double ", at + 1))
            variables.push_back(text.substr(at + 7, text.find(';', at) - at - 7));
    }
    void AddCode(const std::string& name, const std::string& code) override
    {
        trace.push_back("AddCode " + name);
        code_[name] = code;
    }
    void CallFunction(const std::string& name) override
    {
        trace.push_back("Call " + name);
        pendingSteps = 2;
        stopped = runStops;
        Fail(callFailure);
    }
    std::optional<double> ArrayNumber(const std::string& array, int index) override
    {
        const auto found = arrays.find(array + "[" + lw::IntToText(index) + "]");
        if (found == arrays.end()) return std::nullopt;
        return found->second;
    }
    std::size_t VariableCount() const override { return variables.size(); }
    void DropLastVariable() override { variables.pop_back(); }
    std::string ErrorText() const override { return errorText; }
    lw::Message ErrorMessage() const override { return lw::Quote(errorText); }  // whole: a short text
    bool Stopped() const override { return stopped; }
    void ClearStop() override
    {
        stopCleared = true;
        stopped = false;
    }

    // The arrays are the fake's globals.
    void KeepGlobals(Moment moment) override { kept[moment] = arrays; }
    void RestoreGlobals(Moment moment) override
    {
        if (moment == Moment::AfterCustomCode && !kept.count(moment)) moment = Moment::AfterMain;
        if (const auto found = kept.find(moment); found != kept.end()) arrays = found->second;
    }

    const std::string& Code(const std::string& name) { return code_[name]; }

    std::string source;
    std::vector<std::string> trace;
    std::vector<std::string> variables;
    std::map<std::string, double> arrays;  // "Var[0]" -> value
    std::map<Moment, std::map<std::string, double>> kept;
    Failure runFailure = Failure::None;
    Failure callFailure = Failure::None;
    std::string errorText = "Error on code: x = ;\nsyntax";
    bool stopCleared = false;
    bool stopped = false;  // a run ends stopped, as after a reported error, when runStops is set
    bool runStops = false;
    int pendingSteps = 0;
    std::uint64_t budget = 0;

private:
    static void Fail(Failure failure)
    {
        if (failure == Failure::LibraryError)
            throw lw::ConversionError("'" + lw::Quote("q") + "' is not a valid floating point value");
        if (failure == Failure::OtherError) throw 42;
    }
    std::map<std::string, std::string> code_;
};

// Makes fake interpreters and keeps the last one for inspection.
class FakeInterpreterMaker : public lw::InterpreterServices {
public:
    lw::pMacroInterpreter NewProjectInterpreter(const std::string& macroText) override
    {
        last = std::make_shared<FakeInterpreter>(macroText);
        last->runFailure = nextRunFailure;
        last->runStops = nextRunStops;
        return last;
    }
    std::shared_ptr<FakeInterpreter> last;
    Failure nextRunFailure = Failure::None;
    bool nextRunStops = false;
};

}  // namespace lwtest

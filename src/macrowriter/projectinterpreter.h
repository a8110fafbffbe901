// The project's own interpreter as the model reaches it: a stepped ParseMacro over the project's
// macro text, with the run time's host services (those of a host without windows when none is installed).
#pragma once

#include "macrolang/keptglobals.h"
#include "model/interpreter.h"
#include "model/startstate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lw {

class ParseMacro;
class Symbol;

class ProjectInterpreter final : public MacroInterpreter, public StartStateKeeper {
public:
    explicit ProjectInterpreter(const std::string& macroText);
    ~ProjectInterpreter() override;

    void Run() override;
    bool Step() override;
    void SetStepBudget(std::uint64_t steps) override;
    void RegisterDeclarationsOf(const std::string& text) override;
    void AddCode(const std::string& name, const std::string& code) override;
    void CallFunction(const std::string& name) override;
    std::optional<double> ArrayNumber(const std::string& array, int index) override;
    std::size_t VariableCount() const override;
    void DropLastVariable() override;
    std::string ErrorText() const override;
    Message ErrorMessage() const override;
    bool Stopped() const override;
    void ClearStop() override;
    void KeepGlobals(Moment moment) override;
    void RestoreGlobals(Moment moment) override;

    ParseMacro& Macro() { return *m_macro; }

private:
    std::unique_ptr<ParseMacro> m_macro;
    std::vector<std::unique_ptr<Symbol>> m_declarations;  // parsed declaration texts, kept for the variables
    std::optional<KeptGlobals> m_afterMain;
    std::optional<KeptGlobals> m_afterCustomCode;
};

// Makes the project's interpreter from the macro text that the writer generated.
class ProjectInterpreters final : public InterpreterServices {
public:
    pMacroInterpreter NewProjectInterpreter(const std::string& macroText) override;
};

}  // namespace lw

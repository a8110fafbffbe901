// What the project root needs of an interpreter instance: running the macro's "main", layering the
// custom code over its globals, and reading values back. The macro language front end implements it.
#pragma once

#include "foundation/quoted.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace lw {

class StyleTree;

// One interpreter instance as the project root and style evaluation see it.
class MacroInterpreter {
public:
    virtual ~MacroInterpreter() = default;

    // Resets the instance and runs the user function "main" (in stepped mode to its end).
    virtual void Run() = 0;
    // Runs one queued continuation; false at once when the stop flag is set or nothing is queued.
    virtual bool Step() = 0;
    // The most steps the coming run may take; past it the run ends with a reported run-time error, so
    // that runaway code cannot hold the program.
    virtual void SetStepBudget(std::uint64_t steps) = 0;
    // Parses the text and registers its declarations: variables become globals, functions user functions.
    virtual void RegisterDeclarationsOf(const std::string& text) = 0;
    // Parses the code and registers its first function declaration as a user function.
    virtual void AddCode(const std::string& name, const std::string& code) = 0;
    // Queues a call of the named user function.
    virtual void CallFunction(const std::string& name) = 0;
    // Element index of the array as a number; nothing for a variable without array values.
    virtual std::optional<double> ArrayNumber(const std::string& array, int index) = 0;

    // The variable list, newest last: its size, and dropping entries from its end.
    virtual std::size_t VariableCount() const = 0;
    virtual void DropLastVariable() = 0;

    // The text of the last run-time error, kept until the next one.
    virtual std::string ErrorText() const = 0;
    // The same error as a message, its code and names quoted.
    virtual Message ErrorMessage() const = 0;
    // Whether a reported error (or a spent step budget) stopped the instance; it runs nothing until
    // the stop is cleared.
    virtual bool Stopped() const = 0;
    virtual void ClearStop() = 0;

    // The number of globals after the first run of "main"; the interpreter itself never reads it.
    std::size_t GlobalVariableCount = 0;
    // The style whose values the arrays hold: the last one whose evaluation ran to its end. Null for a
    // new instance, after an evaluation that failed, and once that style is gone.
    const StyleTree* ValuesOf = nullptr;
};

using pMacroInterpreter = std::shared_ptr<MacroInterpreter>;

// Makes the project's own interpreter: stepped mode, no graphics interface, the run time's system and
// run-command objects, the text parsed at once.
class InterpreterServices {
public:
    virtual ~InterpreterServices() = default;
    virtual pMacroInterpreter NewProjectInterpreter(const std::string& macroText) = 0;
};

// The maker of the process; installed at start-up. While none is installed a project has no
// interpreter.
extern InterpreterServices* theInterpreters;

// Installs another maker for its lifetime (tests) and puts the previous one back afterwards.
class ScopedInterpreters {
public:
    explicit ScopedInterpreters(InterpreterServices* maker) : m_previous(theInterpreters)
    {
        theInterpreters = maker;
    }
    ~ScopedInterpreters() { theInterpreters = m_previous; }
    ScopedInterpreters(const ScopedInterpreters&) = delete;
    ScopedInterpreters& operator=(const ScopedInterpreters&) = delete;

private:
    InterpreterServices* m_previous;
};

}  // namespace lw

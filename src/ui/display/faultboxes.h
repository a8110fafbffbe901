// The message boxes of one designer's command: a command can meet the same fault several times (each
// window refresh of an edit evaluates again, Open and Create Macro analyse every style), and a fault met
// again by the same action is shown once, not once per evaluation or analysis that meets it.
#pragma once

#include <set>
#include <string>
#include <utility>

namespace lw {

// The faults shown during the current action. Plain bookkeeping; the window layer tells it when the
// action has ended (FaultBoxes::ForgetWhenActionEnds).
class FaultMemory {
public:
    // Whether a box of the text and caption is to be shown: outside an evaluation always; during one
    // only when the current action has not shown it yet (it is then remembered).
    bool Admit(const std::string& text, const std::string& caption);
    bool IsEvaluating() const { return m_evaluations > 0; }
    bool IsEmpty() const { return m_shown.empty(); }
    void BeginEvaluation() { ++m_evaluations; }
    void EndEvaluation()
    {
        if (m_evaluations > 0) --m_evaluations;
    }
    void Forget() { m_shown.clear(); }

private:
    int m_evaluations = 0;
    std::set<std::pair<std::string, std::string>> m_shown;
};

// The program's memory of evaluation faults, which the display facade asks before it shows a message.
class FaultBoxes {
public:
    // The boxes shown while the scope lives are those of a command that meets faults again and again:
    // a style evaluation, Open, Create Macro.
    class CommandScope {
    public:
        CommandScope() { Memory().BeginEvaluation(); }
        ~CommandScope() { Memory().EndEvaluation(); }
        CommandScope(const CommandScope&) = delete;
        CommandScope& operator=(const CommandScope&) = delete;
    };
    using EvaluationScope = CommandScope;

    // A designer's command (Open, Create Macro, Show) starts with no memory of an earlier action's faults:
    // it shows each fault it meets however soon after that action it comes. Inside an evaluation, nothing.
    static void BeginCommand();
    // As FaultMemory::Admit; the first fault remembered arranges that the memory is cleared once the
    // event loop that ran the action is idle again (not while a box of it is open).
    static bool Admit(const std::string& text, const std::string& caption);
    static FaultMemory& Memory();
};

}  // namespace lw

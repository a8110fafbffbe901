// Runs of a project's macro for every choice a wearer can make at its picture dialogs, and what the
// windows and the macro show for the styles chosen, for the tests that hold the two side by side.
#pragma once

#include "dialogwearer.h"
#include "stylestarts.h"

#include "macrolang/hostservicesheadless.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lw {
class DrawingData;
}  // namespace lw

namespace lwtest {

using Strings = std::vector<std::string>;

// Answers the style dialogs by a script of item positions (the first item once the script is spent),
// keeps the offered values of the measurement dialogs and goes on at every button dialog.
class ScriptedWearer : public DialogWearer {
public:
    explicit ScriptedWearer(std::vector<int> script) : m_script(std::move(script)) {}

    int PictureResult() override
    {
        const size_t dialog = offered.empty() ? 0 : offered.size() - 1;
        return dialog < m_script.size() ? m_script[dialog] : 0;
    }
    void StartPictureDialog(const std::string&) override { offered.emplace_back(); }
    void AddPictureItem(const std::string& name, const std::string&) override
    {
        if (offered.empty()) offered.emplace_back();
        offered.back().push_back(name);
    }

    // Another run by another script.
    void Restart(std::vector<int> script)
    {
        m_script = std::move(script);
        offered.clear();
    }

    std::vector<Strings> offered;  // the items of every style dialog, in the order shown

private:
    std::vector<int> m_script;
};

// The language's built-ins, which draw the outlines, with the recorder found first.
void RegisterWearerBuiltins(lw::FuncListType& table);

// The nodes of every named object of the drawing, by name. (The macro groups the objects and writes
// their texts per language, which the window does not.)
std::map<std::string, Strings> Outlines(const lw::DrawingData& drawing);

// One run of the macro for a wearer.
struct WearerRun {
    std::vector<Strings> offered;
    StyleStarts starts;
    Arrays end;
    std::map<std::string, Strings> outlines;
    bool finished = false;
};

WearerRun RunMacroAs(
    const std::string& text, const std::shared_ptr<ScriptedWearer>& wearer,
    std::shared_ptr<lw::MacroSystemInterface> system = std::make_shared<lw::HeadlessSystem>());
WearerRun RunMacro(const std::string& text, const std::vector<int>& script);

// A wearer's answers and the styles they choose, by their numbers in their pieces.
struct Choice {
    std::vector<int> script;
    std::vector<int> styles;
};

// Every script of answers that leads to a different end, found by running the macro: a run answers
// the first item past its script, so each dialog shown past it opens the other items as new scripts.
// At most `most` runs.
std::vector<Choice> EveryChoice(const std::string& text, size_t most = 64);
// The same with the run of each choice: the macro parsed once, each run started afresh on it.
struct ChosenRun {
    Choice choice;
    WearerRun run;
};
std::vector<ChosenRun> EveryRun(const std::string& text, size_t most = 64);
// The number of the style of every piece that the run's Flow values chose.
std::vector<int> StyleNumbers(const WearerRun& run);
// The styles of those numbers, each made its piece's style in the Style Manager.
std::vector<lw::StyleTree*> Choose(const std::vector<int>& numbers);
bool Chooses(const std::vector<lw::StyleTree*>& chosen, const std::string& caption);

// What the style's window shows once evaluated with the macro given, the Style Manager on the wearer's
// styles of the other pieces.
Strings WindowLines(lw::StyleTree& style, const Strings& placed, lw::ParseMacro& macro);
// What the macro holds when the style's function has ended: at the head of the next style function,
// or at the end of the run.
Strings MacroShows(lw::StyleTree& style, const Strings& placed, const WearerRun& run);

}  // namespace lwtest

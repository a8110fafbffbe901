// Runs of a project's macro for every choice of a wearer, and the windows' and the macro's lines.
#include "wearerruns.h"

#include "drawingdump.h"

#include "drawing/drawingdata.h"
#include "drawing/drawobject.h"
#include "model/project.h"
#include "runtime/builtintable.h"
#include "runtime/styleevaluation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lwtest {

// Executes macro text with scripted dialog answers and gathers the dialogs offered, the arrays at
// style starts and at the end, and the outlines drawn. EveryRun starts from an empty script and
// derives further scripts from what each run offered. StyleNumbers reduces a run to one style
// number per piece, which Choose can apply to the project, and WindowLines and MacroShows give the
// lines of a single style. Pieces come from lw::GetProject(), so the same project must stay
// current between a run and the calls that read it.
void RegisterWearerBuiltins(lw::FuncListType& table)
{
    AddStyleStartRecorder(table);
    lw::RegisterBuiltinTable(table);
}

// Objects that share a name share one entry, their nodes appended in drawing order. A named object
// without nodes still gets an empty entry.
std::map<std::string, Strings> Outlines(const lw::DrawingData& drawing)
{
    std::map<std::string, Strings> outlines;
    for (const lw::ObjectClass* object = drawing.Head(); object; object = object->Next()) {
        if (!object->HasName()) continue;
        Strings& lines = outlines[object->GetName()];
        for (const lw::PointClass* node = object->Head(); node; node = node->Next())
            lines.push_back(NodeLine(*node));
    }
    return outlines;
}

WearerRun RunMacroAs(const std::string& text, const std::shared_ptr<ScriptedWearer>& wearer,
                     std::shared_ptr<lw::MacroSystemInterface> system)
{
    WearerRun run;
    // Declared outside the block so that it outlives the macro and the scope that makes it
    // current, and can still be read for the outlines.
    lw::DrawingData drawing;
    {
        const RecordStyleStarts recording(run.starts);
        const lw::ScopedCurrentDrawing current(drawing);
        lw::ParseMacro macro(lw::kSteppedOption, text, wearer, std::move(system),
                             std::make_shared<lw::HeadlessRunCommand>());
        macro.SetStepBudget(lw::kEvaluationStepBudget);
        macro.ResetAndRunMain();
        run.finished = !macro.Stopped();
        // A stopped macro fails the test but does not end the function, so callers still get the
        // partial run.
        EXPECT_TRUE(run.finished) << macro.ErrorText();
        run.end = Arrays::Of(macro);
    }
    run.offered = wearer->offered;
    run.outlines = Outlines(drawing);
    return run;
}

WearerRun RunMacro(const std::string& text, const std::vector<int>& script)
{
    return RunMacroAs(text, std::make_shared<ScriptedWearer>(script));
}

std::vector<Choice> EveryChoice(const std::string& text, size_t most)
{
    std::vector<Choice> choices;
    for (ChosenRun& each : EveryRun(text, most)) choices.push_back(std::move(each.choice));
    return choices;
}

namespace {

// Runs of one macro, parsed once, for one script after another.
class Rerunner {
public:
    explicit Rerunner(const std::string& text)
        : m_wearer(std::make_shared<ScriptedWearer>(std::vector<int>{})),
          m_macro(lw::kSteppedOption, text, m_wearer, std::make_shared<lw::HeadlessSystem>(),
                  std::make_shared<lw::HeadlessRunCommand>())
    {
        m_macro.SetStepBudget(lw::kEvaluationStepBudget);
    }

    WearerRun Run(const std::vector<int>& script)
    {
        WearerRun run;
        m_wearer->Restart(script);
        lw::DrawingData drawing;
        {
            const RecordStyleStarts recording(run.starts);
            const lw::ScopedCurrentDrawing current(drawing);
            m_macro.ResetAndRunMain();
            run.finished = !m_macro.Stopped();
            EXPECT_TRUE(run.finished) << m_macro.ErrorText();
            run.end = Arrays::Of(m_macro);
        }
        run.offered = m_wearer->offered;
        run.outlines = Outlines(drawing);
        return run;
    }

private:
    // Must stay declared before m_macro, whose initializer uses it.
    std::shared_ptr<ScriptedWearer> m_wearer;
    lw::ParseMacro m_macro;
};

}  // namespace

// Walks the tree of answers depth first. Only dialogs past the end of a script branch, and item 0
// there counts as covered by the run just made, so no script is queued twice. If the empty script
// meets dialogs of 2 and 3 items, it queues {1}, {0,1} and {0,2}; {1} then adds {1,1} and {1,2} if
// the second dialog is unchanged, six runs in all.
std::vector<ChosenRun> EveryRun(const std::string& text, size_t most)
{
    std::vector<std::vector<int>> open{{}};
    std::vector<ChosenRun> done;
    Rerunner runs(text);
    while (!open.empty() && done.size() < most) {
        // A copy, since pop_back destroys the element.
        const std::vector<int> script = open.back();
        open.pop_back();
        const WearerRun run = runs.Run(script);
        for (size_t dialog = script.size(); dialog < run.offered.size(); ++dialog)
            for (size_t item = 1; item < run.offered[dialog].size(); ++item) {
                std::vector<int> next = script;
                // Pads the dialogs between the script's end and this one with item 0.
                next.resize(dialog, 0);
                next.push_back(static_cast<int>(item));
                open.push_back(next);
            }
        done.push_back({{script, StyleNumbers(run)}, run});
    }
    // Scripts left over mean the limit cut the search short; the runs made so far are still
    // returned.
    EXPECT_TRUE(open.empty()) << "too many choices";
    return done;
}

std::vector<int> StyleNumbers(const WearerRun& run)
{
    std::vector<int> numbers;
    for (lw::PieceType* piece : lw::GetProject()->Pieces)
        numbers.push_back(static_cast<int>(run.end.At("Flow", piece->Index())));
    return numbers;
}

// Numbers match pieces by position; surplus ones are ignored, and a piece without one asks for
// style -1. A missing style yields an empty result, though pieces handled earlier keep their new
// selection.
std::vector<lw::StyleTree*> Choose(const std::vector<int>& numbers)
{
    std::vector<lw::StyleTree*> chosen;
    size_t n = 0;
    for (lw::PieceType* piece : lw::GetProject()->Pieces) {
        piece->RenumberStyles();
        const int number = n < numbers.size() ? numbers[n++] : -1;
        lw::StyleTree* style = piece->StyleAt(number, false);
        EXPECT_NE(style, nullptr) << piece->GetName() << " has no style " << number;
        if (!style) return {};
        piece->SetSelectedStyle(number);
        chosen.push_back(style);
    }
    return chosen;
}

bool Chooses(const std::vector<lw::StyleTree*>& chosen, const std::string& caption)
{
    return std::any_of(chosen.begin(), chosen.end(),
                       [&](const lw::StyleTree* style) { return style->Data.Caption == caption; });
}

// A point of the style itself wins over a project point of the same name; other names are looked
// up in the macro's x and y arrays, so the macro must have run already.
Strings WindowLines(lw::StyleTree& style, const Strings& placed, lw::ParseMacro& macro)
{
    const Arrays arrays = Arrays::Of(macro);
    const lw::LoomwiseDataClass& project = *lw::GetProject();
    return StyleLines(
        style, placed,
        [&](const std::string& name, const lw::MacPointType*) {
            if (const lw::pMacPointType own = style.FindPoint(name)) return Place{own->X, own->Y};
            const int index = lw::PointNameIndex(project, name);
            return Place{arrays.At("x", index), arrays.At("y", index)};
        },
        [](const lw::MeasureType& m) { return m.Value; });
}

// Empty when the run has no arrays for this style.
Strings MacroShows(lw::StyleTree& style, const Strings& placed, const WearerRun& run)
{
    const Arrays* arrays = run.starts.AfterStyle(style, run.end);
    return arrays ? ArrayLines(style, placed, *arrays) : Strings{};
}

}  // namespace lwtest

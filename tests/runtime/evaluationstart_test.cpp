// Where a whole style evaluation starts: every style draws the same whether it is shown first, after
// any other style or again with the refresh, and as the project's macro draws it for a wearer who
// chooses it; the custom code's globals start each whole evaluation at their declared values.
#include "dialogwearer.h"
#include "evaluationfixture.h"
#include "largeproject.h"
#include "stylestarts.h"

#include "drawing/drawingdata.h"
#include "macrolang/hostservicesheadless.h"
#include "macrowriter/codecaches.h"
#include "model/display.h"
#include "model/project.h"
#include "model/styles.h"
#include "projectfiles/projectio.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace lwtest {
namespace {

using Strings = std::vector<std::string>;

// --- The macro's run for a wearer who chooses given styles ---

// Every picture dialog is answered with the offered style whose name is among the wanted ones; the
// dialogs of the pieces after the style's own take their first style.
class ChoosingGraphics final : public DialogWearer {
public:
    explicit ChoosingGraphics(std::set<std::string> wanted) : m_wanted(std::move(wanted)) {}

    int PictureResult() override
    {
        for (size_t i = 0; i < m_offered.size(); ++i)
            if (m_wanted.count(m_offered[i])) return static_cast<int>(i);
        return 0;
    }
    void StartPictureDialog(const std::string&) override { m_offered.clear(); }
    void AddPictureItem(const std::string& name, const std::string&) override { m_offered.push_back(name); }

private:
    std::set<std::string> m_wanted;
    Strings m_offered;
};

// The language's built-ins of the evaluations, with the recorder of the style functions' heads first.
void RegisterRecordingBuiltins(lw::FuncListType& table)
{
    AddStyleStartRecorder(table);
    RegisterEvaluationBuiltins(table);
}

// The names a wearer picks to have the style's chain: the style and its ancestors, and the style
// the evaluation takes for every earlier piece with theirs.
std::set<std::string> WantedNames(lw::StyleTree& style)
{
    std::set<std::string> wanted;
    for (lw::StyleTree* each : lw::GetProject()->StylePerPiece(&style)) {
        for (lw::StyleTree* node = each; node; node = lw::StyleTree::FindParent(node))
            wanted.insert(lw::StyleDisplayName(*node));
        if (each == &style) break;
    }
    return wanted;
}

// --- The fixture ---

class EvaluationStartTest : public EvaluationTest {
protected:
    // The project's macro as Create Macro writes it, run for a wearer who chooses the style.
    Strings RunMacroFor(lw::StyleTree& style)
    {
        const std::string text = lw::theMacroWriter->GenerateMacro(1, false, true);
        StyleStarts starts;
        const RecordStyleStarts recording(starts);
        const lw::BuiltinRegistration previous = lw::SetBuiltinRegistration(RegisterRecordingBuiltins);
        lw::DrawingData drawing;
        Arrays end;
        {
            const lw::ScopedCurrentDrawing current(drawing);
            lw::ParseMacro macro(
                lw::kSteppedOption, text, std::make_shared<ChoosingGraphics>(WantedNames(style)),
                std::make_shared<lw::HeadlessSystem>(), std::make_shared<lw::HeadlessRunCommand>());
            macro.SetStepBudget(lw::kEvaluationStepBudget);
            macro.ResetAndRunMain();
            EXPECT_FALSE(macro.Stopped()) << macro.ErrorText();
            end = Arrays::Of(macro);
        }
        lw::SetBuiltinRegistration(previous);
        // What the style shows, read from the arrays when its function has ended.
        const Arrays* arrays = starts.AfterStyle(style, end);
        return arrays ? ArrayLines(style, {}, *arrays) : Strings{};
    }

    // What the style shows when it is evaluated as a Show evaluates it: its whole chain, since the
    // interpreter holds another style's values or none.
    // The only message allowed is the one that says a measurement waits for a point of a style the
    // chain does not hold (which depends on the earlier pieces' styles the window draws with).
    Strings Show(lw::StyleTree& style)
    {
        EXPECT_TRUE(Evaluate(style, false));
        for (const std::string& message : TakeMessages()) {
            const bool missingPoint = message.rfind("Get Code Error: Measurement ", 0) == 0 &&
                                      message.find(", which style ") != std::string::npos;
            EXPECT_TRUE(missingPoint) << message;
        }
        return ProjectLines(style);
    }

    // Whether a wearer can choose the style's chain: a leaf for every piece up to the style's.
    static bool WearerCanChoose(lw::StyleTree& style)
    {
        for (lw::StyleTree* each : lw::GetProject()->StylePerPiece(&style)) {
            if (!each || !each->IsLeaf()) return false;
            if (each == &style) return true;
        }
        return false;
    }

    // Every style shown first, after each other style and again with the refresh, then the macro's
    // run for it where a wearer can choose it (and `withMacro`): every cell equal to the first. `open`
    // makes the project afresh.
    void ExpectEveryOrderAlike(const std::function<void()>& open, const std::vector<lw::StyleTree*>& chosen,
                               bool withMacro)
    {
        std::vector<std::string> names;
        for (lw::StyleTree* style : chosen) names.push_back(style->Data.Caption);
        for (size_t s = 0; s < names.size(); ++s) {
            SCOPED_TRACE("style " + names[s]);
            open();
            lw::StyleTree* style = Find(names[s]);
            ASSERT_NE(style, nullptr);
            const Strings first = Show(*style);
            EXPECT_EQ(Show(*style), first) << "shown again";
            ASSERT_TRUE(Evaluate(*style, true));
            EXPECT_EQ(ProjectLines(*style), first) << "with the refresh";
            for (size_t o = 0; o < names.size(); ++o) {
                if (o == s) continue;
                SCOPED_TRACE("after " + names[o]);
                open();
                Show(*Find(names[o]));
                EXPECT_EQ(Show(*Find(names[s])), first);
            }
            open();
            if (withMacro && WearerCanChoose(*Find(names[s]))) {
                EXPECT_EQ(RunMacroFor(*Find(names[s])), first) << "the macro's run";
            }
        }
    }

    // The large project's make with two pieces, as a window opens it.
    static void OpenLargeProjectsMake()
    {
        lw::LoomwiseDataClass& project = *lw::NewProject();
        lw::bench::BuildLargeProject(project, 2);
        lw::bench::AddOutlines(project);
        // The loop ends test M0 (a loop end that tests nothing stops the run at Var[-1]).
        project.EachStyle([](lw::StyleTree& style) {
            for (const lw::pMacPointType& point : style.Data.Points)
                if (point->Points.Find("_Code")) point->StoreMeasureParam("Meas", "M0");
        });
        lw::PieceType& piece0 = *project.Pieces.PeekHead();
        for (int n = 0; lw::StyleTree* style = piece0.StyleAt(n, false); ++n)
            if (style->Data.Caption == "Style0_7") piece0.SetSelectedStyle(n);  // a style a wearer can choose
        project.RebuildPointNameTable();
        project.InitDef();
        if (auto* writer = dynamic_cast<lw::MacroWriter*>(lw::theMacroWriter))
            writer->ProjectDrawing().AnalyseDependencies();
    }

    static lw::StyleTree* Find(const std::string& caption)
    {
        lw::StyleTree* found = nullptr;
        lw::GetProject()->EachStyle([&](lw::StyleTree& style) {
            if (!found && style.Data.Caption == caption) found = &style;
        });
        return found;
    }
};

TEST_F(EvaluationStartTest, EveryStyleOfTheTwoPiecesDrawsAloneAfterAnyOtherAndAsTheMacro)
{
    UseProgramDefinitions();
    const auto open = [this] { OpenData("app/viewform/twopieces.lw4"); };
    open();
    std::vector<lw::StyleTree*> styles;
    lw::GetProject()->EachStyle([&](lw::StyleTree& style) { styles.push_back(&style); });
    ASSERT_EQ(styles.size(), 4u);
    ExpectEveryOrderAlike(open, styles, true);
}

// The large project's make, two pieces: every style's code points write x[0], which the first points
// of the first piece's styles read.
TEST_F(EvaluationStartTest, StylesOfTheLargeProjectsMakeDrawAloneAfterAnyOtherAndAsTheMacro)
{
    lw::MeasureWidgetList.Flush(true);
    lw::PointWidgetList.Flush(true);
    lw::bench::AddKindDefinitions();
    const auto open = [] { OpenLargeProjectsMake(); };
    open();
    std::vector<lw::StyleTree*> styles;
    for (const char* caption : {"Piece0", "Style0_7", "Style0_19", "Piece1", "Style1_13"})
        styles.push_back(Find(caption));
    ExpectEveryOrderAlike(open, styles, true);
    open();
    lw::StyleTree& first = *Find("Piece0");
    Show(*Find("Style1_13"));
    Show(first);
    EXPECT_EQ(first.FindPoint("S0_0_P0")->X, 1) << "Start is at the origin, M0 is 1";
}

// The large project's make, whose measurements each follow from another (cascades within cascades, the
// first measurements' across the size at which a cascade stops following every path): its styles shown
// with every kept tree and text checked against fresh work draw what they draw with no cache, shown
// first and again.
TEST_F(EvaluationStartTest, TheLargeProjectsMakeDrawsWithCheckedCachesWhatItDrawsWithNone)
{
    lw::MeasureWidgetList.Flush(true);
    lw::PointWidgetList.Flush(true);
    lw::bench::AddKindDefinitions();
    for (const char* caption : {"Piece0", "Style0_7", "Style1_13"}) {
        SCOPED_TRACE(caption);
        OpenLargeProjectsMake();
        Strings fresh;
        {
            const lw::ScopedCodeCaches off(lw::CodeCacheMode::Off);
            fresh = Show(*Find(caption));
        }
        OpenLargeProjectsMake();
        const lw::ScopedCodeCaches checked(lw::CodeCacheMode::Checked);
        lw::TakeCodeCacheFaults();
        const unsigned long long before = lw::CodeCacheUse().checked;
        EXPECT_EQ(Show(*Find(caption)), fresh);
        EXPECT_EQ(Show(*Find(caption)), fresh) << "shown again";
        EXPECT_GT(lw::CodeCacheUse().checked, before) << "nothing kept was checked";
        EXPECT_EQ(lw::TakeCodeCacheFaults(), std::vector<std::string>{});
    }
}

// A global of the custom code is where its declaration puts it at the start of every whole
// evaluation, as at the start of the macro's run, whatever earlier runs left in it.
TEST_F(EvaluationStartTest, CustomCodeGlobalsStartEveryWholeEvaluationAtTheirDeclaredValues)
{
    Open("chain.lw4");
    lw::pMacPointType declaration = lw::MakePoint(lw::kCodeKind);
    declaration->SetNameRaw("Counter");
    declaration->CodeData = "double Runs = 10;";
    project().VarCode.push_back(declaration);
    project().InitDef();
    lw::StyleTree& one = Style("One", "One");
    lw::pMacPointType p1 = Point(one, "P1");
    p1->CodeData = "Runs = Runs + 1;\r\n@Point[P1].X = Runs;\r\n@Point[P1].Y = x[900];\r\nx[900] = 5;";
    lw::StyleTree& two = Style("Two", "Two");
    struct Case {
        lw::StyleTree* style;
        bool refresh;
    } const cases[] = {{&one, true}, {&one, true}, {&two, false}, {&one, false}, {&one, true}};
    int step = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(++step);
        ASSERT_TRUE(Evaluate(*c.style, c.refresh));
        EXPECT_EQ(TakeMessages(), Strings{});
        EXPECT_EQ(Point(one, "P1")->X, 11);
        EXPECT_EQ(Point(one, "P1")->Y, 0) << "x[900] as declared";
    }
    // The custom code run again starts over the declared values too.
    project().InitDef();
    ASSERT_TRUE(Evaluate(one, true));
    EXPECT_EQ(Point(one, "P1")->X, 11);
}

}  // namespace
}  // namespace lwtest

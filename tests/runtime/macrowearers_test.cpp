// The generated macro run for a wearer who chooses a style, against the style's window: the
// measurements that wait for points, the measurements a style asks, the popups that exclusion rules
// leave, and what is said about points a style reads but does not have.
#include "evaluationfixture.h"
#include "model/popups.h"
#include "model/project.h"
#include "projectfiles/projectio.h"
#include "runtimesupport.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lwtest {
namespace {

// A wearer at the picture dialogs: the item named among the choices is chosen (else the first), and
// every dialog's items are kept.
class WearerGraphics : public lw::BorlandGraphicsClass {
public:
    explicit WearerGraphics(std::vector<std::string> choices) : m_choices(std::move(choices)) {}
    void StartPictureDialog(const std::string&) override
    {
        offered.emplace_back();
        m_answer = 0;
    }
    void AddPictureItem(const std::string& item, const std::string&) override
    {
        if (offered.empty()) offered.emplace_back();
        if (std::find(m_choices.begin(), m_choices.end(), item) != m_choices.end())
            m_answer = static_cast<int>(offered.back().size());
        offered.back().push_back(item);
    }
    int PictureResult() override { return m_answer; }

    std::vector<std::vector<std::string>> offered;

private:
    std::vector<std::string> m_choices;
    int m_answer = 0;
};

struct MacroRun {
    lw::ProgramRun run;
    std::shared_ptr<WearerGraphics> wearer;
};

class MacroWearerTest : public EvaluationTest {
protected:
    MacroWearerTest() { UseProgramDefinitions(); }  // which the fixtures use

    std::string MacroText() { return lw::theMacroWriter->GenerateMacro(1, project().Metric, true); }

    MacroRun RunFor(const std::vector<std::string>& choices)
    {
        MacroRun result{{}, std::make_shared<WearerGraphics>(choices)};
        result.run = RunWithRuntime(MacroText(), true, result.wearer);
        EXPECT_EQ(result.run.end, lw::RunEnd::Finished) << result.run.errorText;
        return result;
    }

    static std::optional<double> Global(const lw::ProgramRun& run, const std::string& element)
    {
        const std::string head = element + " = ";
        for (const std::string& line : run.globals) {
            if (line.compare(0, head.size(), head) != 0) continue;
            double value = 0;
            const char* first = line.data() + head.size();
            if (std::from_chars(first, line.data() + line.size(), value).ec == std::errc()) return value;
        }
        return std::nullopt;
    }

    std::optional<double> MeasureIn(const lw::ProgramRun& run, const std::string& name)
    {
        return Global(run, "Var[" + std::to_string(project().MeasureIndex(name)) + "]");
    }

    std::optional<double> PointXIn(const lw::ProgramRun& run, const std::string& name)
    {
        project().RebuildPointNameTable();
        return Global(run, "x[" + std::to_string(lw::PointNameIndex(project(), name)) + "]");
    }

    double MeasureValue(const std::string& name)
    {
        const lw::pMeasureType measure = project().FindMeasure(name);
        EXPECT_NE(measure, nullptr) << name;
        return measure ? measure->Value : -1;
    }

    // The style function's text, from its head to the call of its points function.
    static std::string StyleFunction(const std::string& macro, const std::string& macroName)
    {
        const size_t from = macro.find("\n" + macroName + "()\n");
        const size_t to = macro.find(macroName + "Points();", from);
        return from == std::string::npos || to == std::string::npos ? "" : macro.substr(from, to - from);
    }
};

// Each style of the two-piece fixture that a wearer can choose, as its window draws it first and as
// the macro draws it for that wearer. HemDepth waits for LongHem, which only Long has: Short must not
// compute it from a point it never sets. Width is listed as dependent by Short only, while every
// style of the piece uses it: each of them must ask it.
TEST_F(MacroWearerTest, WindowAndMacroAgreeForEveryStyleAWearerChooses)
{
    struct Case {
        const char* style;
        const char* item;  // as the popup offers it
        double hemDepth;
    };
    const Case cases[] = {{"Long", "Long Front", 4}, {"Short", "Short", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        OpenData("app/viewform/twopieces.lw4");
        lw::StyleTree& style = Style("Front", c.style);
        ASSERT_TRUE(Evaluate(style, true));
        const MacroRun macro = RunFor({c.item});
        ASSERT_FALSE(macro.wearer->offered.empty());
        EXPECT_EQ(MeasureIn(macro.run, "HemDepth"), c.hemDepth);
        EXPECT_EQ(MeasureValue("HemDepth"), c.hemDepth);
        EXPECT_EQ(MeasureIn(macro.run, "Width"), 8);
        for (const char* name : {"Shoulder", "Hem"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(PointXIn(macro.run, name), 8);
            EXPECT_EQ(Point(style, name)->X, 8);
        }
    }
}

// A measurement one style lists as dependent is asked at the head of every style that uses it, and of
// no style that does not; main() still leaves it to the styles.
TEST_F(MacroWearerTest, DependentMeasurementIsAskedByEveryStyleThatUsesIt)
{
    struct Case {
        const char* fixture;
        const char* function;
        const char* measure;
        bool asked;
    };
    const Case cases[] = {
        {"app/viewform/twopieces.lw4", "Flow0View0", "Width", true},   // Front
        {"app/viewform/twopieces.lw4", "Flow0View1", "Width", true},   // Long
        {"app/viewform/twopieces.lw4", "Flow0View2", "Width", true},   // Short, which lists it
        {"app/viewform/twopieces.lw4", "Flow1View0", "Width", false},  // Back
        {"projectfiles/rich.lw4", "Flow0View0", "Bust", true},         // Front, which lists it
        {"projectfiles/rich.lw4", "Flow0View1", "Bust", true},         // Long
        {"projectfiles/rich.lw4", "Flow0View2", "Bust", true},         // Longer
        {"projectfiles/rich.lw4", "Flow0View3", "Bust", true},         // Short
        {"projectfiles/rich.lw4", "Flow1View0", "Bust", false},        // Back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.function);
        OpenData(c.fixture);
        const std::string macro = MacroText();
        const std::string asked =
            "  Var[" + std::to_string(project().MeasureIndex(c.measure)) + "] = CheckToMetric(";
        EXPECT_EQ(StyleFunction(macro, c.function).find(asked) != std::string::npos, c.asked);
        const size_t mainAt = macro.find("\nmain()\n");
        const size_t mainEnd = macro.find("\n  }\n", mainAt);
        EXPECT_EQ(macro.substr(mainAt, mainEnd - mainAt).find("    " + asked.substr(2)), std::string::npos);
    }
}

// The README's skirt: Front has the one style Long, and the rule "no Lined back with the Long front"
// holds before any popup is shown, so the Back popup offers Unlined alone whatever the wearer would
// choose. With a second Front style the rule holds only after the Long front was chosen.
TEST_F(MacroWearerTest, ExclusionRuleHoldsWhenTheEarlierPieceOffersNoChoice)
{
    struct Case {
        bool secondFront;
        std::vector<std::string> choices;
        const char* front;
        const char* back;
    };
    const Case cases[] = {
        {false, {"Lined"}, "Long", "Unlined"},
        {false, {"Unlined"}, "Long", "Unlined"},
        {true, {"Long", "Lined"}, "Long", "Unlined"},
        {true, {"Short", "Lined"}, "Short", "Lined"},
        {true, {"Short", "Unlined"}, "Short", "Unlined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.secondFront ? "two fronts, " : "one front, ") + c.choices.back());
        OpenData("runtime/wearers/skirt.lw4");
        if (c.secondFront) {
            auto* shorter = new lw::StyleTree;
            shorter->Data.Caption = "Short";
            project().FindPiece("Front")->Root->AppendChild(shorter);
        }
        const MacroRun macro = RunFor(c.choices);
        if (c.front == std::string("Long")) {
            for (const std::vector<std::string>& items : macro.wearer->offered) {
                EXPECT_EQ(std::find(items.begin(), items.end(), "Lined"), items.end()) << "Lined offered";
            }
        }
        for (const auto& [piece, caption] : {std::pair{"Front", c.front}, std::pair{"Back", c.back}}) {
            lw::PieceType* found = project().FindPiece(piece);
            ASSERT_NE(found, nullptr);
            found->RenumberStyles();
            const lw::StyleTree* chosen = found->FindStyle(caption);
            ASSERT_NE(chosen, nullptr);
            EXPECT_EQ(Global(macro.run, "Flow[" + std::to_string(found->Index()) + "]"),
                      chosen->Data.StyleNumber)
                << piece;
        }
    }
}

// A style that reads a point only another style has is told once per evaluation, with the value the
// window and the macro give, and once more for the whole macro at Create Macro.
TEST_F(MacroWearerTest, PointsAStyleDoesNotHaveAreTold)
{
    struct Case {
        const char* style;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"Front",
         {"Get Code Error: Measurement HemDepth uses point LongHem, which style Front does not have: "
          "HemDepth "
          "is 0"}},
        {"Long", {}},
        {"Short",
         {"Get Code Error: Measurement HemDepth uses point LongHem, which style Short does not have: "
          "HemDepth "
          "is 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        OpenData("app/viewform/twopieces.lw4");
        ASSERT_TRUE(Evaluate(Style("Front", c.style), true));
        EXPECT_EQ(TakeMessages(), c.messages);
        ASSERT_TRUE(Evaluate(Style("Front", c.style), false));
        EXPECT_EQ(TakeMessages(), std::vector<std::string>()) << "a redraw of the same style says nothing";
    }
    OpenData("app/viewform/twopieces.lw4");
    MacroText();
    EXPECT_EQ(
        TakeMessages(),
        std::vector<std::string>{
            "Get Code Error: Measurement HemDepth uses point LongHem, which style Front does not have: "
            "the macro does not compute HemDepth in Front\n"
            "Measurement HemDepth uses point LongHem, which style Short does not have: the macro does not "
            "compute HemDepth in Short"});
}

}  // namespace
}  // namespace lwtest

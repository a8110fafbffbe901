// The complete macro of small projects against reviewed golden files, and the properties every
// generated macro has: it parses, the popup list is empty again, the fixed sections stand in order.
#include "macrolang/parse.h"
#include "macrowriter/macrofixtures.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/sections.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace lwtest {
namespace {

class GenerateTest : public MacroTest {
protected:
    std::string Generate(int mode, bool metric)
    {
        lw::MacroWriter writer;
        const std::string text = writer.GenerateMacro(mode, metric, mode == 1);
        bool syntaxError = true;
        const std::unique_ptr<lw::Symbol> root = lw::ParseMacroText(text, syntaxError);
        EXPECT_FALSE(syntaxError) << "the generated macro does not parse";
        EXPECT_EQ(lw::ListCount(project().Popups), 0);
        EXPECT_EQ(text.find('\r'), std::string::npos);
        return text;
    }
};

TEST_F(GenerateTest, FreshProject)
{
    ExpectGolden(Generate(0, true), "fresh.mac");
}

TEST_F(GenerateTest, OnePieceEditMacro)
{
    BuildOnePiece();
    ExpectGolden(Generate(2, false), "onepiece.mac");
}

TEST_F(GenerateTest, OnePieceProjectDrawing)
{
    BuildOnePiece();
    ExpectGolden(Generate(0, true), "onepiece_project.mac");
}

TEST_F(GenerateTest, OnePieceMetricSevenLanguages)
{
    BuildOnePiece();
    project().Languages.SetWord("Original", "Front", "");
    project().Languages.SetWord("German", "Front", "Vorne");
    ExpectGolden(Generate(1, true), "onepiece_metric7.mac");
}

TEST_F(GenerateTest, TwoPiecesWithPopups)
{
    BuildTwoPieces();
    ExpectGolden(Generate(2, false), "twopieces.mac");
}

TEST_F(GenerateTest, GeneratingTwiceGivesTheSameText)
{
    BuildTwoPieces();
    const std::string first = Generate(2, false);
    EXPECT_EQ(Generate(2, false), first);
}

// One writer makes the macro of each project in turn, a shorter one after a longer one, as a fresh
// writer does: nothing of the previous macro stays in the next one or in the buffer that keeps it.
TEST_F(GenerateTest, OneWriterMakesEachProjectsMacroAsAFreshWriterDoes)
{
    lw::MacroWriter writer;
    BuildTwoPieces();
    const std::string longer = writer.GenerateMacro(0, true, false);
    EXPECT_EQ(longer, lw::MacroWriter().GenerateMacro(0, true, false));
    lw::NewProject();
    const std::string shorter = writer.GenerateMacro(0, true, false);
    EXPECT_LT(shorter.size(), longer.size());
    EXPECT_EQ(shorter, lw::MacroWriter().GenerateMacro(0, true, false));
    EXPECT_EQ(writer.ProjectDrawing().Output, shorter);
}

// A display whose message box fails once, as a window can: the section that shows the message fails.
class FailingOnceDisplay : public ScriptedDisplay {
public:
    void ShowMessage(const lw::Message& text, const lw::Message& caption) override
    {
        if (m_armed) {
            m_armed = false;
            throw std::runtime_error("the message box failed");
        }
        ScriptedDisplay::ShowMessage(text, caption);
    }
    void Arm() { m_armed = true; }

private:
    bool m_armed = false;
};

// A generation that fails midway leaves no popups and no generation state behind: the next one writes
// what it would have written had the failure never happened.
TEST_F(GenerateTest, FailedGenerationLeavesNothingBehind)
{
    BuildTwoPieces();
    // Two measurements computed from each other: writing them shows a message.
    AddMeasure("Loop1", "0", "MATH")->StoreMeasureParam("M1", "Loop2");
    AddMeasure("Loop2", "0", "MATH")->StoreMeasureParam("M1", "Loop1");
    FailingOnceDisplay failing;
    const lw::ScopedDisplay installed(&failing);
    lw::MacroWriter writer;
    const std::string expected = writer.GenerateMacro(2, false, false);
    ASSERT_FALSE(failing.calls().empty()) << "the fixture must make the writer show a message";
    lw::MacroWriter failed;
    failing.Arm();
    EXPECT_THROW(failed.GenerateMacro(2, false, false), std::runtime_error);
    EXPECT_EQ(lw::ListCount(project().Popups), 0);
    EXPECT_EQ(failed.GenerateMacro(2, false, false), expected);
}

// Names stand in comment lines: a line break in one, as a project file can hold, stays inside the
// comment instead of turning the rest of the name into a statement of the macro.
TEST_F(GenerateTest, LineBreaksInNamesStayInTheirComments)
{
    BuildOnePiece();
    const std::string injected = "\n  x[0] = 99;";
    AddDart(baseStyle(), "P" + injected, "A", "Chest");
    AddMeasure("M\r" + injected, "1", "MATH")->StoreMeasureParam("M1", "Chest");
    AddObject(baseStyle(), "O" + injected, lw::kDrawObject, {"Start", "A"});
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        const std::string text = Generate(mode, false);
        // Left whole only inside a string literal: the name's first letter follows its opening quote.
        for (size_t at = text.find(injected); at != std::string::npos; at = text.find(injected, at + 1))
            EXPECT_TRUE(text.compare(at - 2, 2, "\"O") == 0 || text.compare(at - 2, 2, "\"P") == 0 ||
                        text.compare(at - 3, 3, "\"M\r") == 0)
                << text.substr(at - 40, 80);
        EXPECT_NE(text.find("  //P   x[0] = 99;\n"), std::string::npos);
        EXPECT_NE(text.find("  //Object O   x[0] = 99;\n"), std::string::npos);
        EXPECT_NE(text.find("  //M    x[0] = 99;\n"), std::string::npos);
    }
}

TEST_F(GenerateTest, ObjectsAddedBetweenGenerationsAreDeclaredAndNumbered)
{
    BuildOnePiece();
    const std::string before = Generate(2, false);
    ASSERT_NE(before.find("  object Obj[4];\n"), std::string::npos);
    AddObject(baseStyle(), "Pocket", lw::kDrawObject, {"Start", "A"});
    const std::string after = Generate(2, false);
    EXPECT_NE(after.find("  object Obj[5];\n  double HideObj[5];\n"), std::string::npos);
    EXPECT_NE(after.find("  object Mrk[5];\n"), std::string::npos);
    EXPECT_NE(after.find("    name_object(Obj[4],\"Pocket\");"), std::string::npos) << after;
}

// The name of every function that the text defines, in order: a line that starts with a name and an
// opening parenthesis and does not end as a statement.
std::vector<std::string> DefinedFunctions(const std::string& text)
{
    std::vector<std::string> names;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        const size_t open = line.find('(');
        if (open != std::string::npos && !line.empty() &&
            (std::isalpha(static_cast<unsigned char>(line[0])) || line[0] == '_') && line.back() != ';' &&
            line.find_first_of(" =", 0) > open)
            names.push_back(line.substr(0, open));
        at = end + 1;
    }
    return names;
}

// The place of a function in the outline of every macro.
int OutlineRank(const std::string& name)
{
    static const std::regex popup("Popup[0-9]+"), style("Flow[0-9]+View[0-9]+(Points|Objects)?");
    const char* const fixed[] = {"initDefs",
                                 "initCode",
                                 "main",
                                 "",
                                 "Forward",
                                 "Backward",
                                 "",
                                 "helper",
                                 "mark",
                                 "offset_mark",
                                 "offset",
                                 "dart_width",
                                 "fts",
                                 "init_xarc_array",
                                 "CheckToMetric",
                                 "CheckFromMetric"};
    if (std::regex_match(name, popup)) return 3;
    if (std::regex_match(name, style)) return 6;
    for (int rank = 0; rank < static_cast<int>(std::size(fixed)); ++rank)
        if (name == fixed[rank]) return rank;
    return -1;
}

TEST_F(GenerateTest, EveryModeAndUnitKeepsTheOutlineAndTheCustomCodeInPlace)
{
    BuildTwoPieces();
    project().VarCode.push_back(CodeBlock("double v;"));
    project().InitCode.push_back(CodeBlock("  v = 1;"));
    project().FuncCode.push_back(CodeBlock("helper()\n{\n  @Point[P].X = 1;\n}", "Helper"));
    const std::string head =
        "  double Table[0];\n"
        "double static_seen;\n"
        "double v;double v;\n"
        "\n\n"
        "initDefs()\n  {\n  ;\n  v = 1;\n  }\n\n"
        "initCode()\n  {\n  ;\n  static_seen = 1;\n  }\n\n"
        "main()\n  {\n";
    const std::string toMetric =
        "CheckToMetric(double pass)\n  {\n  if (metric==0)\n    {\n    pass=pass/2.54;\n";
    const std::string toInches =
        "CheckToMetric(double pass)\n  {\n  if (metric==1)\n    {\n    pass=pass*2.54;\n";

    int styles = 0;
    for (const lw::PieceType* piece : project().Pieces)
        for (int n = 0; piece->StyleAt(n, false); ++n) ++styles;
    for (const int mode : {0, 1, 2})
        for (const bool metric : {true, false}) {
            SCOPED_TRACE(std::to_string(mode) + (metric ? " metric" : " inches"));
            const std::string text = Generate(mode, metric);
            EXPECT_EQ(text.rfind("\n  double lang, index, done, offset_value, marker_count;\n", 0), 0u);
            EXPECT_NE(text.find(head), std::string::npos);
            // The project's own drawing always works in centimetres and in language 0 only.
            const bool metricText = mode == 0 || metric;
            EXPECT_NE(text.find(metricText ? toMetric : toInches), std::string::npos);
            EXPECT_TRUE(text.ends_with("    }\n  return pass;\n  }\n"));
            EXPECT_EQ(text.find("  if (lang == 6)\n") != std::string::npos, mode == 1);
            EXPECT_NE(text.find("  x[P] = 1;\n}\n// Ending Helper\n"), std::string::npos)
                << "FuncCode translated";

            const std::vector<std::string> names = DefinedFunctions(text);
            int previous = -1, popups = 0, styleFunctions = 0;
            for (const std::string& name : names) {
                const int rank = OutlineRank(name);
                EXPECT_GE(rank, previous) << name;
                previous = rank;
                popups += rank == 3;
                styleFunctions += rank == 6;
            }
            EXPECT_GT(popups, 0);
            EXPECT_EQ(styleFunctions, 3 * styles);
            EXPECT_EQ(names.back(), "CheckFromMetric");
        }
}

// The macro that lwdump writes of the project file rich.lw4 carries that file's VarCode "var a;" as
// it stands, which is no declaration of the macro language; it is read with a declaration in its place.
TEST_F(GenerateTest, EveryGoldenMacroParses)
{
    int parsed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataPath("macrowriter"))) {
        if (entry.path().extension() != ".mac") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::string text = ReadBytes(entry.path());
        if (entry.path().filename() == "rich_lwdump.mac") {
            const std::string custom = "\nvar a;var a;\n";
            const size_t at = text.find(custom);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, custom.size(), "\ndouble a;double a;\n");
        }
        const lw::ParseOutcome outcome = lw::ParseMacroProgram(text);
        EXPECT_FALSE(outcome.syntaxError()) << "line " << outcome.errorLine;
        ++parsed;
    }
    EXPECT_GE(parsed, 6);
}

}  // namespace
}  // namespace lwtest

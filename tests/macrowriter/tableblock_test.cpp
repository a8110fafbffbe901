// Where main() asks a table's measurements: the table block while a point uses the measurement, an
// empty dialog section for Edit Macro once nothing uses it, and the project's own drawing asking it still;
// names, titles, pictures and translations with quotes and backslashes kept inside their literals.
#include "macrolang/interp.h"
#include "macrolang/parse.h"
#include "macrolang/variables.h"
#include "macrowriter/macrofixtures.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/projectinterpreter.h"
#include "model/objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lwtest {
namespace {

constexpr const char* kAskWaist =
    "    Var[0] = CheckToMetric(70.25);\n"
    "      start_picture_input(\"Shirt\");\n"
    "      add_picture_input(\"Waist\", Var[0], \"\");\n"
    "      run_picture_input();\n"
    "    Var[0]= CheckFromMetric(Var[0]);\n";

// The else branch: the project's own drawing is metric, an Edit Macro file here is not.
std::string TableReads(bool metric)
{
    return std::string(
               "    }\n"
               "  else\n"
               "    {\n"
               "    ;\n") +
           (metric ? "    if (metric==0)\n" : "    if (metric==1)\n") + "      {\n" +
           (metric ? "       Var[0] = Table[0]*2.54;\n" : "       Var[0] = Table[0]/2.54;\n") +
           "      }\n"
           "     else\n"
           "      {\n"
           "      Var[0] = Table[0];\n"
           "      }\n"
           "    }\n\n";
}

class TableBlockInMainTest : public MacroTest {
protected:
    // One table holding the STATIC measurement "Waist"; a code point of the base style uses it while
    // usedByPoint is set.
    void Build(bool usedByPoint)
    {
        AddDefinitions();
        project().MacroName = "Shirt";
        AddMeasure("Waist", "70.25");
        auto* table = new lw::MeasurementTableType;
        table->Name = "Sizes";
        table->AddItem("Waist");
        project().Tables.AddAtTail(table);
        const char* code = usedByPoint ? "@Point[P].X = @Measure[Waist].Value;" : "@Point[P].X = 1;";
        AddCodePoint(baseStyle(), "P", code);
        project().RebuildPointNameTable();
    }

    static std::string TableBlock(const std::string& macro)
    {
        const std::size_t begin = macro.find("  if (measure_table(\"Sizes\")");
        const std::size_t end = macro.find("    }\n\n", macro.find("  else\n    {\n    ;\n", begin));
        if (begin == std::string::npos || end == std::string::npos) return {};
        return macro.substr(begin, end + 7 - begin);
    }
};

TEST_F(TableBlockInMainTest, UsedMeasurementIsAskedInItsTableBlockAndNowhereElse)
{
    Build(true);
    lw::MacroWriter writer;
    const std::string macro = writer.GenerateMacro(2, false, false);
    EXPECT_EQ(TableBlock(macro), std::string(kSizesTableOpening) + kAskWaist + TableReads(false));
    // The section of the measurements without table asks nothing more.
    EXPECT_EQ(macro.find("CheckToMetric(70.25)"), macro.rfind("CheckToMetric(70.25)"));
}

TEST_F(TableBlockInMainTest, EditMacroLeavesTheDialogOfAnUnusedMeasurementEmpty)
{
    Build(false);
    lw::MacroWriter writer;
    EXPECT_EQ(TableBlock(writer.GenerateMacro(2, false, false)),
              std::string(kSizesTableOpening) + TableReads(false));
}

TEST_F(TableBlockInMainTest, ProjectDrawingStillAsksAnUnusedMeasurement)
{
    Build(false);
    lw::MacroWriter writer;
    EXPECT_EQ(TableBlock(writer.GenerateMacro(0, false, false)),
              std::string(kSizesTableOpening) + kAskWaist + TableReads(true));
}

// The string literals of every call of the function, one list per call, in the order of the text. A
// literal runs as the scanner reads it: a backslash takes the character after it along.
std::vector<std::vector<std::string>> CallLiterals(const std::string& macro, const std::string& function)
{
    std::vector<std::vector<std::string>> calls;
    const std::string opening = function + "(";
    for (size_t at = macro.find(opening); at != std::string::npos; at = macro.find(opening, at + 1)) {
        std::vector<std::string>& literals = calls.emplace_back();
        size_t i = at + opening.size();
        while (i < macro.size() && macro.compare(i, 2, ");") != 0) {
            if (macro[i] != '"') {
                ++i;
                continue;
            }
            const size_t begin = i++;
            while (i < macro.size() && macro[i] != '"') i += macro[i] == '\\' ? 2 : 1;
            literals.push_back(macro.substr(begin, ++i - begin));
        }
    }
    return calls;
}

// The text that the evaluator makes of a string literal.
std::string Evaluated(const std::string& literal)
{
    lw::ProjectInterpreter interpreter("string s;\nmain()\n  {\n  s = " + literal + ";\n  }\n");
    interpreter.Run();
    while (interpreter.Step()) {
    }
    const lw::VarListItem* variable = interpreter.Macro().FindVariable("s");
    if (!variable || variable->elements.empty() || !variable->elements[0]) return "<no value>";
    return variable->elements[0]->AsText();
}

// Quotes and backslashes in every text the measurement input writes between double quotes.
class QuotedMeasureInputTest : public MacroTest {
protected:
    const std::string title = "Shirt \"Deluxe\" \\ v2";
    const std::string caption = "Base \"front\" \\ 1";
    const std::string table = "Sizes \"S\" \\ T";
    const std::string chest = "Chest \"full\" \\ A";
    const std::string waist = "Waist \\ \"w\"";
    const std::string hip = "Hip \"h\" \\";  // a final backslash cannot be read back, only kept closed
    const std::string picture = "chest \"x\" y";
    const std::string german = "Brust \"voll\" \\ B";
    const std::string germanTitle = "Hemd \"Luxus\" \\ v2";

    // Chest of no table, with a picture and a German name; Waist of the table; Hip asked by the style.
    // An outline uses Chest and Waist, so that a macro file asks them.
    void Build()
    {
        AddDefinitions();
        project().MacroName = title;
        baseStyle().Data.Caption = caption;
        AddMeasure(chest, "90")->StoreStringParam("Picture", "pics/" + picture);
        AddMeasure(waist, "70");
        AddMeasure(hip, "100");
        baseStyle().Data.SetDependantMeasure(hip, true);
        auto* sizes = new lw::MeasurementTableType;
        sizes->Name = table;
        sizes->AddItem(waist);
        project().Tables.AddAtTail(sizes);
        lw::ObjectType& outline = AddObject(baseStyle(), "Front", lw::kDrawObject, {"Start", "Start"});
        outline.ConnectionAt(0)->XOffset.Measure = chest;
        outline.ConnectionAt(1)->XOffset.Measure = waist;
        for (const std::string& word : {chest, title}) project().Languages.SetWord("Original", word, word);
        project().Languages.SetWord("German", chest, german);
        project().Languages.SetWord("German", title, germanTitle);
        project().RebuildPointNameTable();
    }

    // What language n makes of the text.
    std::string In(int n, const std::string& text) const
    {
        if (n == 3 && text == chest) return german;
        if (n == 3 && text == title) return germanTitle;
        return text;
    }
};

TEST_F(QuotedMeasureInputTest, LiteralsParseAndReadBackAsTheirTexts)
{
    Build();
    lw::MacroWriter writer;
    const std::string macro = writer.GenerateMacro(1, false, true);
    bool syntaxError = true;
    const std::unique_ptr<lw::Symbol> root = lw::ParseMacroText(macro, syntaxError);
    EXPECT_FALSE(syntaxError) << "the generated macro does not parse";

    // In order: the table's dialog, the dialog of the measurements without table, the style's dialog.
    std::vector<std::vector<std::string>> titles, inputs;
    for (int n = 0; n < 7; ++n) {
        titles.push_back({In(n, title)});
        inputs.push_back({In(n, waist), ""});
    }
    for (int n = 0; n < 7; ++n) {
        titles.push_back({In(n, title)});
        inputs.push_back({In(n, chest), picture});
    }
    for (int n = 0; n < 7; ++n) {
        titles.push_back({caption});
        inputs.push_back({hip, ""});
    }
    struct Case {
        const char* function;
        std::vector<std::vector<std::string>> texts;
    } const cases[] = {
        {"measure_table", {{table}}},
        {"start_picture_input", titles},
        {"add_picture_input", inputs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        const std::vector<std::vector<std::string>> calls = CallLiterals(macro, c.function);
        ASSERT_EQ(calls.size(), c.texts.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            ASSERT_EQ(calls[i].size(), c.texts[i].size()) << "call " << i;
            for (size_t k = 0; k < calls[i].size(); ++k) {
                if (c.texts[i][k] == hip) continue;
                EXPECT_EQ(Evaluated(calls[i][k]), c.texts[i][k]) << calls[i][k];
            }
        }
    }
}

}  // namespace
}  // namespace lwtest

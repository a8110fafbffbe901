// Where main() asks a table's measurements: the table block while a point uses the measurement, an
// empty dialog section for Edit Macro once nothing uses it, and the project's own drawing asking it still.
#include "macrowriter/macrofixtures.h"
#include "macrowriter/macrowriter.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

constexpr const char* kTableOpen =
    "  if (measure_table(\"Sizes\")==1)\n"
    "    {\n"
    "    read = 1;\n"
    "    }\n"
    "  else\n"
    "    {\n"
    "    read = 0;\n"
    "    }\n\n"
    "  if (read==0)\n"
    "    {\n"
    "    ;\n";

constexpr const char* kAskWaist =
    "    Var[0] = CheckToMetric(70.25);\n"
    "      start_picture_input(\"Shirt\");\n"
    "      add_picture_input(\"Waist\", Var[0], \"\");\n"
    "      run_picture_input();\n"
    "    Var[0]= CheckFromMetric(Var[0]);\n";

// The else branch: the project's own drawing is metric, an Edit Macro file here is not.
std::string TableReads(bool metric)
{
    return std::string("    }\n"
                       "  else\n"
                       "    {\n"
                       "    ;\n") +
           (metric ? "    if (metric==0)\n" : "    if (metric==1)\n") +
           "      {\n" + (metric ? "       Var[0] = Table[0]*2.54;\n" : "       Var[0] = Table[0]/2.54;\n") +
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
    EXPECT_EQ(TableBlock(macro), std::string(kTableOpen) + kAskWaist + TableReads(false));
    // The section of the measurements without table asks nothing more.
    EXPECT_EQ(macro.find("CheckToMetric(70.25)"), macro.rfind("CheckToMetric(70.25)"));
}

TEST_F(TableBlockInMainTest, EditMacroLeavesTheDialogOfAnUnusedMeasurementEmpty)
{
    Build(false);
    lw::MacroWriter writer;
    EXPECT_EQ(TableBlock(writer.GenerateMacro(2, false, false)), std::string(kTableOpen) + TableReads(false));
}

TEST_F(TableBlockInMainTest, ProjectDrawingStillAsksAnUnusedMeasurement)
{
    Build(false);
    lw::MacroWriter writer;
    EXPECT_EQ(TableBlock(writer.GenerateMacro(0, false, false)), std::string(kTableOpen) + kAskWaist + TableReads(true));
}

}  // namespace
}  // namespace lwtest

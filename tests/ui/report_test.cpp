// The item report without windows: the cells of points, measurements and chosen objects under each
// choice of columns, the parameter cells, the chosen objects, and the HTML table.
#include "reportfixture.h"

#include "ui/display/lwdisplayimp.h"

#include <gtest/gtest.h>

namespace {

using lwtest::ReportFixture;

// Checks the item report at three levels: the cells built for a type and a choice of columns, the
// walk over one item's parameters, and the HTML made from finished cells. The fixture supplies the
// project, and cells are compared as text, "[name|value]" each with a line break where a row ends.
// The facade is tried on the same data as the free functions. The HTML tests need no project and
// fill their cells by hand.
const char* const kLogicAndCodeRows =
    "[Name|Check][Type|If (no results)]\n"
    "[Name|Both][Type|If point]\n[|][Type|If true][Result|T1]\n"
    "[Type|If point]\n[|][Type|If false][Result|F1]\n"
    "[Name|Calc][Type|Code]\n";

// Adds to the fixture's project the step from a choice of columns to the text of the cells.
class ReportTest : public ReportFixture {
protected:
    // Each call starts with an empty report, so the cases of a table do not add to each other.
    std::string Report(int kind, const lw::ReportColumns& columns, const lw::ObjectListBox& objects)
    {
        lw::ReportCells report;
        lw::BuildReportCells(report, kind, columns, &objects);
        return Rows(report);
    }
};

// The points' cases end with the same rows for the logic and code points whatever the columns are:
// those rows show name, type and results even with every column off.
TEST_F(ReportTest, EachTypeListsTheCellsOfTheColumnsShown)
{
    struct Case {
        const char* name;
        int kind;
        lw::ReportColumns columns;
        std::string rows;
    };
    // The four flags are, in this order, values, types, details and notes.
    const lw::ReportColumns all{true, true, true, true};
    const lw::ReportColumns none{false, false, false, false};
    // In the full points' row the VarBox "X" gives three cells: the measurement Waist, the divisor
    // 4 and the offset 0.25. "From" is missing because its position 3 lies behind the gap at 2. In
    // the measures' row the label "Note" has no value of its own, and its cell repeats the 1 of
    // "Flag" before it. The vertex "Ghost" names no point of the style, so its X and Y stay empty
    // but are still listed.
    const Case cases[] = {
        {"points, every column", lw::kReportPoints, all,
         std::string(
             "[Name|Start][X|0][Y|0][Type|Start][Notes|]\n"
             "[Name|A][X|1.5][Y|-2][Type|Cord][Notes|front][Length|12.5][Across|Waist][/|4][+|0.25]\n") +
             kLogicAndCodeRows},
        {"points, no column", lw::kReportPoints, none,
         std::string("[Name|Start]\n[Name|A]\n") + kLogicAndCodeRows},
        {"points, values",
         lw::kReportPoints,
         {true, false, false, false},
         std::string("[Name|Start][X|0][Y|0]\n[Name|A][X|1.5][Y|-2]\n") + kLogicAndCodeRows},
        {"points, notes",
         lw::kReportPoints,
         {false, false, false, true},
         std::string("[Name|Start][Notes|]\n[Name|A][Notes|front]\n") + kLogicAndCodeRows},
        {"measures, every column", lw::kReportMeasures, all,
         "[Name|Waist][Value|30][Type|STATIC][Notes|around]\n"
         "[Name|Span][Value|12][Type|DIST][Notes|][From|A][Base|Waist][Label|Span & "
         "<width>][Flag|1][Note|1]\n"},
        {"measures, no column", lw::kReportMeasures, none, "[Name|Waist]\n[Name|Span]\n"},
        {"measures, types",
         lw::kReportMeasures,
         {false, true, false, false},
         "[Name|Waist][Type|STATIC]\n[Name|Span][Type|DIST]\n"},
        {"objects, every column", lw::kReportObjects, all,
         "[Name|Label][Text|FRONT]\n[Connection|Start][X|0][Y|0][Type|Line]\n"
         "[Name|Outline]\n[Connection|Start][X|0][Y|0][Type|Line]\n"
         "[Connection|A][X|1.5][Y|-2][Type|Open][Notch|Indent]\n[Connection|Ghost][X|][Y|][Type|Line]\n"},
        {"objects, no column", lw::kReportObjects, none,
         "[Name|Label][Text|FRONT]\n[Connection|Start]\n"
         "[Name|Outline]\n[Connection|Start]\n[Connection|A]\n[Connection|Ghost]\n"},
        {"objects, notes change nothing",
         lw::kReportObjects,
         {false, true, true, true},
         "[Name|Label][Text|FRONT]\n[Connection|Start][Type|Line]\n"
         "[Name|Outline]\n[Connection|Start][Type|Line]\n[Connection|A][Type|Open][Notch|Indent]\n"
         "[Connection|Ghost][Type|Line]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Report(c.kind, c.columns, BothObjects()), c.rows);
    }
}

// The lines of the list decide the order, not the style's own order of objects, and "outline"
// finds "Outline" in spite of its small letter.
TEST_F(ReportTest, ObjectsComeInTheOrderOfTheSelectedLinesAndNoSelectionGivesNoCells)
{
    EXPECT_EQ(
        Report(lw::kReportObjects, {false, false, false, false}, {{{"outline", true}, {"Label", false}}}),
        "[Name|Outline]\n[Connection|Start]\n[Connection|A]\n[Connection|Ghost]\n");
    // Both names exist, but neither line is selected, so not even a row end is written.
    EXPECT_EQ(Report(lw::kReportObjects, {}, {{{"Label", false}, {"Outline", false}}}), "");
}

// Points and objects belong to a style, while measurements belong to the project and are listed
// without one. The fixture's destructor clears the style name again.
TEST_F(ReportTest, WithoutACurrentStyleOnlyTheMeasuresAreListed)
{
    lw::CurrentStyleName = "Gone";
    EXPECT_EQ(Report(lw::kReportPoints, {}, BothObjects()), "");
    EXPECT_EQ(Report(lw::kReportObjects, {}, BothObjects()), "");
    EXPECT_EQ(lw::SelectedReportObject(0, nullptr), nullptr);
    EXPECT_EQ(Report(lw::kReportMeasures, {false, false, false, false}, {}), "[Name|Waist]\n[Name|Span]\n");
}

// The index counts selected lines only: "LABEL" is 0, the unselected "Label" is passed over,
// "outline" is 1, and 2 is past the last one.
TEST_F(ReportTest, SelectedObjectCountsSelectedLinesAndIgnoresLetterCase)
{
    const lw::ObjectListBox lines{{{"LABEL", true}, {"Label", false}, {"outline", true}, {"Nothing", false}}};
    EXPECT_EQ(lw::SelectedReportObject(0, &lines), label);
    EXPECT_EQ(lw::SelectedReportObject(1, &lines), outline);
    EXPECT_EQ(lw::SelectedReportObject(2, &lines), nullptr);
    EXPECT_EQ(lw::SelectedReportObject(0, nullptr), nullptr);
    // The first selected line names no object, and the search does not move on to "Label" in its
    // stead.
    const lw::ObjectListBox unknown{{{"Nothing", true}, {"Label", true}}};
    EXPECT_EQ(lw::SelectedReportObject(0, &unknown), nullptr);  // the walk of BuildReport ends there
}

// FormatReportParameter gives one cell per call and moves the index on itself. The VarBox at
// position 1 needs three calls, so the index stays at 1 until its offset has been given and only
// then becomes 2. The same caption, value and index are handed back on each call.
TEST_F(ReportTest, AVarBoxGivesThreeCellsAtOneIndexAndAGapEndsTheParameters)
{
    const lw::DefinitionClass* cord = lw::FindByName(lw::PointWidgetList, "Cord");
    const lw::pMacPointType a = baseStyle().FindPoint("A");
    struct Step {
        const char* caption;
        const char* value;
        int indexAfter;
    };
    const Step steps[] = {
        {"Length", "12.5", 1},
        {"Across", "Waist", 1},
        {"/", "4", 1},
        {"+", "0.25", 2},
    };
    int index = 0;
    // Text left from earlier use must not disturb the first call.
    std::string caption = "old";
    std::string value = "old";
    for (const Step& step : steps) {
        SCOPED_TRACE(step.caption);
        ASSERT_TRUE(lw::FormatReportParameter(caption, value, cord, a.get(), index));
        EXPECT_EQ(caption, step.caption);
        EXPECT_EQ(value, step.value);
        EXPECT_EQ(index, step.indexAfter);
    }
    // The point list sits at 3, so position 2 is empty: the call answers false and clears both
    // texts.
    EXPECT_FALSE(lw::FormatReportParameter(caption, value, cord, a.get(), index));  // nothing at 2
    EXPECT_EQ(caption, "");
    EXPECT_EQ(value, "");
    // The assignment yields the variable itself, so it can be passed where the index is taken by
    // reference. Even at 0 a null definition has no parameters.
    EXPECT_FALSE(lw::FormatReportParameter(caption, value, nullptr, a.get(), index = 0));
}

// With the VarBox at 0 the index is still 0 after its first two cells, the same value a new walk
// starts with. The walk must nevertheless give three cells and stop.
TEST_F(ReportTest, AVarBoxAtTheFirstPositionEndsItsWalk)
{
    // This definition stays out of the widget list and is passed directly; the values come from
    // the stored "X" of point A.
    const std::unique_ptr<lw::DefinitionClass> first = lwtest::CordDefinition({{"VarBox", "X", 0}});
    first->Components.PeekHead()->Text = "Across";
    // A Text2 that is set replaces the "+" shown for the offset when it is empty.
    first->Components.PeekHead()->Text2 = "plus";
    const lw::pMacPointType a = baseStyle().FindPoint("A");
    std::string cells;
    std::string caption;
    std::string value;
    int calls = 0;
    // The limit of 10 calls turns a walk that never ends into a failed comparison instead of a
    // hanging test.
    for (int index = 0; calls < 10 && lw::FormatReportParameter(caption, value, first.get(), a.get(), index);
         ++calls)
        cells += "[" + caption + "|" + value + "]";
    EXPECT_EQ(cells, "[Across|Waist][/|4][plus|0.25]");
}

// A row ends either by the last argument of AddReportItem or by EndReportRow, which marks the cell
// added last. Here X is ended afterwards, B at once, and Y not at all, so the text has no line
// break at its end.
TEST_F(ReportTest, TheFacadeAppendsCellsAndEndsRowsAtTheTail)
{
    lw::LwDisplayImp facade;
    lw::ReportCells report;
    facade.EndReportRow(&report);  // nothing to end
    facade.AddReportItem(&report, "Name", "A", false);
    facade.AddReportItem(&report, "X", "1", false);
    facade.EndReportRow(&report);
    facade.AddReportItem(&report, "Name", "B", true);
    facade.AddReportItem(&report, "Y", "2", false);
    EXPECT_EQ(Rows(report), "[Name|A][X|1]\n[Name|B]\n[Y|2]");
    int index = 0;
    std::string caption;
    std::string value;
    EXPECT_TRUE(facade.FormatParameter(caption, value, lw::FindByName(lw::PointWidgetList, "Cord"),
                                       baseStyle().FindPoint("A"), index));
    // "Length" at position 0 takes a single call, so the index is already 1.
    EXPECT_EQ(index, 1);
    lw::ObjectListBox objects = BothObjects();
    EXPECT_EQ(facade.SelectedObject(1, &objects), outline);
    lw::ReportCells built;
    // Measurements need no object list, so null is passed for it.
    facade.BuildReport(&built, lw::kReportMeasures, false, false, false, false, nullptr);
    EXPECT_EQ(Rows(built), "[Name|Waist]\n[Name|Span]\n");
}

// Three cells end a row, which makes three rows, and the second one gets the background colour.
// "Left" is not followed by a row end and does not appear.
TEST(ReportHtmlTest, RowsAlternateAndCellsAfterTheLastRowEndAreDropped)
{
    lw::ReportCells report;
    lw::AddReportCell(report, "Name", "A", false);
    lw::AddReportCell(report, "X", "1", true);
    lw::AddReportCell(report, "Name", "B", true);
    lw::AddReportCell(report, "Name", "C", true);
    lw::AddReportCell(report, "Left", "over", false);
    EXPECT_EQ(lw::ReportHtml(report),
              "<Table border=\"1\">\n"
              "  <tr>\n"
              "    <td align=\"center\"><b>Name</b><br>A</td>\n"
              "    <td align=\"center\"><b>X</b><br>1</td>\n"
              "  </tr>\n"
              "  <tr bgcolor=\"GhostWhite\">\n"
              "    <td align=\"center\"><b>Name</b><br>B</td>\n"
              "  </tr>\n"
              "  <tr>\n"
              "    <td align=\"center\"><b>Name</b><br>C</td>\n"
              "  </tr>\n"
              "</Table>\n");
}

// The table's own tags are written even when there is no complete row to put between them.
TEST(ReportHtmlTest, AnEmptyReportAndOneWithoutARowEndWriteNoRows)
{
    lw::ReportCells report;
    EXPECT_EQ(lw::ReportHtml(report), "<Table border=\"1\">\n</Table>\n");
    lw::AddReportCell(report, "Name", "A", false);
    EXPECT_EQ(lw::ReportHtml(report), "<Table border=\"1\">\n</Table>\n");
}

// Both name and value are escaped. The apostrophe and the byte E9 pass through unchanged.
TEST(ReportHtmlTest, MarkupCharactersOfNamesAndValuesAreEscaped)
{
    lw::ReportCells report;
    lw::AddReportCell(report, "\"Size\" <b>", "A & B > C \xE9'", true);
    EXPECT_EQ(lw::ReportHtml(report),
              "<Table border=\"1\">\n  <tr>\n"
              "    <td align=\"center\"><b>&quot;Size&quot; &lt;b&gt;</b><br>A &amp; B &gt; C \xE9'</td>\n"
              "  </tr>\n</Table>\n");
}

// Numbers outside the known kinds, such as -1 and 4 for a vertex or 6 for a notch, give an empty
// word. Notch kind 0 is empty too, which is why a vertex without a notch gets no notch cell.
TEST(ReportWordsTest, VertexAndNotchKindsHaveTheirWords)
{
    const char* const vertices[] = {"Line", "Xarc", "Corner", "Open", ""};
    for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(lw::VertexKindWord(kind), vertices[kind]) << kind;
    EXPECT_EQ(lw::VertexKindWord(-1), "");
    const char* const notches[] = {"", "Notch", "Indent", "Tab", "Double Tab", "Button", ""};
    for (int notch = 0; notch < 7; ++notch) EXPECT_EQ(lw::NotchKindWord(notch), notches[notch]) << notch;
}

}  // namespace

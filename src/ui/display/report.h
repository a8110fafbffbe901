// The item report without windows: its cells, the cells of an item's parameters, the rows of the
// current style's points, of the measurements and of the chosen objects, and the HTML table of them.
#pragma once

#include "foundation/lists.h"
#include "model/display.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lw {

// One cell of the report: a caption over a value; endOfRow closes the cell's table row.
struct ReportType {
    std::string name;
    std::string value;
    bool endOfRow = false;
};

// A report list that owns its cells.
class ReportCells : public ReportList {
public:
    ReportCells() = default;
    ~ReportCells() override { FreeAll(true); }
};

// The report dialog's object list as plain lines, in the order shown, each with its selection.
class ObjectListBox {
public:
    struct Line {
        std::string text;
        bool selected = false;
    };
    std::vector<Line> lines;
};

// What the report lists (the dialog's "Type" choice).
enum ReportKind : int { kReportPoints = 0, kReportMeasures = 1, kReportObjects = 2 };

// The optional columns of the report's rows.
struct ReportColumns {
    bool values = true;
    bool kinds = true;
    bool details = true;
    bool notes = true;
};

// "Line", "Xarc", "Corner", "Open" for the vertex kinds 0 to 3; empty for any other.
std::string VertexKindWord(int32_t kind);
// "Notch", "Indent", "Tab", "Double Tab", "Button" for the notch kinds 1 to 5; empty for any other.
std::string NotchKindWord(int32_t notch);

// A new cell after the last one.
void AddReportCell(ReportList& report, const std::string& name, const std::string& value, bool endOfRow);
// The last cell closes its row; nothing for an empty report.
void CloseReportRow(ReportList& report);

// The cell of the definition's component whose ReportPos is index, for the item; index moves on. A
// VarBox gives three cells in three calls at its index: the measurement under its Text, the divisor
// under "/" and the offset under its Text2 (or "+"); only the third moves on. False, with caption and
// value empty, when no component stands at index, or without a definition or an item. A component
// of another kind names the caption and leaves the value as it was.
bool FormatReportParameter(std::string& caption, std::string& value, const DefinitionClass* definition,
                           const LoomwiseRoot* item, int& index);

// The object of the current style named by the n-th (from 0) selected line; null when fewer lines are
// selected, or without a current style or a list.
ObjectType* SelectedReportObject(int n, const ObjectListBox* listBox);

// Appends the cells of the report of that kind: the points of the current style, the measurements
// after "(None)", or the objects that the list selects. Without a current style the points and
// objects give no cells.
void BuildReportCells(ReportList& report, int kind, const ReportColumns& columns,
                      const ObjectListBox* objectList);

// The text with "&", "<", ">" and the double quote written as HTML entities; every other byte stays.
std::string HtmlEscaped(const std::string& text);
// The report as an HTML table, one row per run of cells that a row end closes, every second row on a
// "GhostWhite" background; cells after the last row end are left out.
std::string ReportHtml(const ReportList& report);

}  // namespace lw

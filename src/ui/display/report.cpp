// The item report without windows: cells, parameter cells, the rows of points, measurements and
// objects, and the HTML table.
#include "ui/display/report.h"

#include "foundation/numbers.h"
#include "model/definitions.h"
#include "model/iterators.h"
#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

#include <memory>

namespace lw {

namespace {

// The VarBox being reported: the step of its next cell (0, 1 or 2) and where it stands. A call that
// does not continue it starts afresh, so that a VarBox at ReportPos 0 cannot begin again at every
// call of its own walk.
struct VarBoxProgress {
    // The cell the next call gives: 0 the measurement, 1 the divisor, 2 the offset. 0 also means
    // that no VarBox is half done.
    int step = 0;
    const DefinitionClass* definition = nullptr;
    const LoomwiseRoot* item = nullptr;
    // The index the last call came in with. The first two cells step the caller's index back to
    // it, which is how the next call is recognised.
    int index = -1;
};
// Shared by all calls of FormatReportParameter, so only one walk is remembered: a call for another
// definition, item or index between the cells of a VarBox makes that VarBox start again at its
// measurement.
VarBoxProgress varBoxStep;

// Definition and item are compared by address. Step 0 never continues, so a finished VarBox met
// again at the same index gives its first cell.
bool ContinuesVarBox(const DefinitionClass* definition, const LoomwiseRoot* item, int index)
{
    return varBoxStep.step != 0 && varBoxStep.definition == definition && varBoxStep.item == item &&
           varBoxStep.index == index;
}

// One of the three cells of a VarBox; index (already moved on) goes back for the first two.
void FormatVarBoxCell(std::string& caption, std::string& value, const Component& component,
                      const LoomwiseRoot& item, int& index)
{
    // For a VarBox at index 4 the caller's index is already 5 here. Steps 0 and 1 put it back to
    // 4, so the next call finds the same component; step 2 leaves 5, and the step wraps from 2 to
    // 0.
    switch (varBoxStep.step) {
        case 0:
            value = item.GetMeasureParam(component.Name + "_Meas");
            --index;
            break;
        case 1:
            value = FormatNumber(item.GetConstant(component.Name + "_Div", 0));
            caption = "/";
            --index;
            break;
        default:
            value = FormatNumber(item.GetConstant(component.Name + "_Off", 0));
            caption = component.Text2.empty() ? "+" : component.Text2;
            break;
    }
    varBoxStep.step = (varBoxStep.step + 1) % 3;
}

// The item's type is the key into the list for its family. The result may be null, which
// FormatReportParameter answers with false.
const DefinitionClass* DefinitionOf(const LoomwiseRoot& item)
{
    const DefinitionList& list = item.IsMeasure() ? MeasureWidgetList : PointWidgetList;
    return FindByName(list, item.GetType());
}

// The cells of the item's parameters, in ReportPos order up to the first gap; none without a definition.
void AddParameterCells(ReportList& report, const LoomwiseRoot& item)
{
    const DefinitionClass* definition = DefinitionOf(item);
    std::string caption;
    std::string value;
    // The loop has no increment of its own: the call moves index on, or holds it for a VarBox's
    // first two cells. Adding one here would skip components.
    for (int index = 0; FormatReportParameter(caption, value, definition, &item, index);)
        AddReportCell(report, caption, value, false);
}

// A row "Type" "If point", then one row per result: an empty cell, the word and the result's name.
void AddResultRows(ReportList& report, const LWList<LoomwiseRoot>& results, const char* word)
{
    // Without results there is no heading row either. AddPointRow relies on this to write its own
    // closing cell when both lists are empty.
    if (results.empty()) return;
    AddReportCell(report, "Type", "If point", true);
    for (const pLoomwiseRoot& result : results) {
        AddReportCell(report, "", "", false);
        AddReportCell(report, "Type", word, false);
        // A null result still gets its row, with an empty name, so the row is closed like the
        // others.
        AddReportCell(report, "Result", result ? result->Name : std::string(), true);
    }
}

void AddPointRow(ReportList& report, const MacPointType& point, const ReportColumns& columns)
{
    const std::string kind = point.GetType();
    AddReportCell(report, "Name", point.Name, false);
    // Points of this kind and code points return before the column choices are looked at, so their
    // rows are the same whichever boxes are ticked.
    if (kind == kIfKind) {
        AddResultRows(report, point.True, "If true");
        AddResultRows(report, point.False, "If false");
        // Neither call above added a cell, so the row holding the name is still open and this cell
        // has to close it.
        if (point.True.empty() && point.False.empty())
            AddReportCell(report, "Type", kind + " (no results)", true);
        return;
    }
    if (kind == kCodeKind) {
        AddReportCell(report, "Type", kind, true);
        return;
    }
    if (columns.values) {
        AddReportCell(report, "X", FormatNumber(point.X), false);
        AddReportCell(report, "Y", FormatNumber(point.Y), false);
    }
    if (columns.kinds) AddReportCell(report, "Type", kind, false);
    if (columns.notes) AddReportCell(report, "Notes", point.Memo, false);
    if (columns.details) AddParameterCells(report, point);
    // Which cell comes last depends on the columns and on the parameters, so the row end is set
    // afterwards on whatever cell is last. With all columns off that is the name.
    CloseReportRow(report);
}

void AddMeasureRow(ReportList& report, const MeasureType& measure, const ReportColumns& columns)
{
    AddReportCell(report, "Name", measure.Name, false);
    if (columns.values) AddReportCell(report, "Value", FormatNumber(measure.Value), false);
    if (columns.kinds) AddReportCell(report, "Type", measure.GetType(), false);
    if (columns.notes) AddReportCell(report, "Notes", measure.Memo, false);
    if (columns.details) AddParameterCells(report, measure);
    CloseReportRow(report);
}

// The object's row, then one row per vertex. A vertex whose point the style lacks has empty X and Y.
void AddObjectRows(ReportList& report, const ObjectType& object, const StyleTree& style,
                   const ReportColumns& columns)
{
    AddReportCell(report, "Name", object.Name, false);
    if (object.Kind == kTextObject) AddReportCell(report, "Text", object.Text, false);
    // The name, and the text of a text object, form a row of their own; the column choices affect
    // only the vertex rows below.
    CloseReportRow(report);
    for (const ConnectionType* vertex : object.Connections) {
        if (!vertex) continue;
        AddReportCell(report, "Connection", vertex->PointName, false);
        if (columns.values) {
            // A vertex knows its point by name only, so the coordinates are looked up in the style
            // for each vertex.
            const pMacPointType point = style.FindPoint(vertex->PointName);
            AddReportCell(report, "X", point ? FormatNumber(point->X) : std::string(), false);
            AddReportCell(report, "Y", point ? FormatNumber(point->Y) : std::string(), false);
        }
        if (columns.kinds) AddReportCell(report, "Type", VertexKindWord(vertex->Kind), false);
        // Other notch values get no cell at all rather than an empty one, so the rows of one
        // object can differ in length.
        if (columns.details && vertex->Notch >= 1 && vertex->Notch <= 5)
            AddReportCell(report, "Notch", NotchKindWord(vertex->Notch), false);
        CloseReportRow(report);
    }
}

StyleTree* CurrentStyleIfAny()
{
    const LoomwiseDataClass* project = ProjectIfAny();
    return project ? project->CurrentStyle() : nullptr;
}

}  // namespace

std::string VertexKindWord(int32_t kind)
{
    static const char* const words[] = {"Line", "Xarc", "Corner", "Open"};
    // The range is tested before the table is read, so a negative kind or a 4 gives the empty text
    // instead of reading outside it.
    return kind >= 0 && kind < 4 ? words[kind] : "";
}

std::string NotchKindWord(int32_t notch)
{
    static const char* const words[] = {"Notch", "Indent", "Tab", "Double Tab", "Button"};
    // Notch kinds count from 1 and the table from 0: notch 3 reads words[2], "Tab".
    return notch >= 1 && notch <= 5 ? words[notch - 1] : "";
}

void AddReportCell(ReportList& report, const std::string& name, const std::string& value, bool endOfRow)
{
    // The unique_ptr holds the cell until the list has taken it. Released before AddAtTail, the
    // cell would leak if that call threw.
    auto cell = std::make_unique<ReportType>(ReportType{name, value, endOfRow});
    report.AddAtTail(cell.get());
    cell.release();  // the list owns it now
}

void CloseReportRow(ReportList& report)
{
    // The node before null is the tail of the list. Marking a cell that already ends its row
    // changes nothing.
    if (auto* last = report.FindPrevious(nullptr); last && last->item) last->item->endOfRow = true;
}

bool FormatReportParameter(std::string& caption, std::string& value, const DefinitionClass* definition,
                           const LoomwiseRoot* item, int& index)
{
    // Must run before the fields below are overwritten, since it compares this call with the one
    // before.
    if (!ContinuesVarBox(definition, item, index)) varBoxStep.step = 0;
    const Component* component = definition && item ? definition->ComponentAtReportPos(index) : nullptr;
    if (!component) {
        caption.clear();
        value.clear();
        // Forgets the item and definition as well as the step, so no pointer to them outlives a
        // walk that ran to its end.
        varBoxStep = {};
        return false;
    }
    varBoxStep.definition = definition;
    varBoxStep.item = item;
    // Recorded before index moves on, because a VarBox's next call comes back with this value.
    varBoxStep.index = index;
    ++index;
    // The default caption; the second and third cells of a VarBox replace it.
    caption = component->Text;
    const std::string& type = component->Type;
    if (type == kCheckBoxComponent || type == kConstantComponent)
        value = FormatNumber(item->GetConstant(component->Name, 0));
    else if (type == kStringComponent)
        value = item->GetStringParam(component->Name);
    else if (type == kPointListComponent)
        value = item->GetPointParam(component->Name);
    else if (type == kMeasureListComponent)
        value = item->GetMeasureParam(component->Name);
    else if (type == kVarBoxComponent)
        FormatVarBoxCell(caption, value, *component, *item, index);
    return true;
}

// n counts selected lines, not all lines: with A and C selected and B not, n = 1 gives C. The text
// of the line is then looked up as an object name.
ObjectType* SelectedReportObject(int n, const ObjectListBox* listBox)
{
    const StyleTree* style = CurrentStyleIfAny();
    if (!style || !listBox || n < 0) return nullptr;
    int seen = 0;
    for (const ObjectListBox::Line& line : listBox->lines) {
        if (!line.selected) continue;
        if (seen++ == n) return style->FindObject(line.text);
    }
    return nullptr;
}

void BuildReportCells(ReportList& report, int kind, const ReportColumns& columns,
                      const ObjectListBox* objectList)
{
    // Measurements belong to the project and not to a style, so they are handled before the style
    // is asked for and are reported without one.
    if (kind == kReportMeasures) {
        EachMeasure measures;
        while (const pMeasureType measure = measures.Next()) AddMeasureRow(report, *measure, columns);
        return;
    }
    const StyleTree* style = CurrentStyleIfAny();
    if (!style) return;
    if (kind == kReportPoints) {
        for (const pMacPointType& point : style->Data.Points)
            if (point) AddPointRow(report, *point, columns);
    } else if (kind == kReportObjects) {
        // Asks for the selected objects by rising n until null comes back; each call scans the
        // lines again from the top.
        for (int n = 0; const ObjectType* object = SelectedReportObject(n, objectList); ++n)
            AddObjectRows(report, *object, *style, columns);
    }
}

// Reads the original text once, byte by byte, so the ampersand of an entity just added is not
// escaped again. Bytes of multi-byte UTF-8 characters never equal the four ASCII characters and
// pass through unchanged.
std::string HtmlEscaped(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string ReportHtml(const ReportList& report)
{
    std::string doc = "<Table border=\"1\">\n";
    std::string row;
    int rows = 0;
    // Starts true so that the first cell opens a row; after that each cell's endOfRow decides
    // whether the next one does.
    bool rowDue = true;
    for (const ReportType* cell : report) {
        if (!cell) continue;
        // Rows count from 0 and the odd ones are tinted: the first is plain, the second tinted,
        // the third plain. Assigning row also drops the text of the row before.
        if (rowDue) row = rows++ % 2 == 1 ? "  <tr bgcolor=\"GhostWhite\">\n" : "  <tr>\n";
        row += "    <td align=\"center\"><b>" + HtmlEscaped(cell->name) + "</b><br>" +
               HtmlEscaped(cell->value) + "</td>\n";
        rowDue = cell->endOfRow;
        // A row reaches the document only here, once it is closed, so the table never holds a
        // half-open row.
        if (rowDue) doc += row + "  </tr>\n";
    }
    return doc + "</Table>\n";
}

}  // namespace lw

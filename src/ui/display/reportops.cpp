// The facade's operations of the item report: the report dialog and the cells it asks for.
#include "ui/display/lwdisplayimp.h"
#include "ui/display/report.h"
#include "ui/display/reportpreviewform.h"
#include "ui/guarded.h"

#include <memory>

namespace lw {

// Carries the facade's report calls over to the plain report functions and runs the report dialog.
// The calls that fill or close a report do nothing for a null list. ShowReportPreview publishes
// the dialog in ReportPreviewForm while it is shown, and its answer stays kModalCancel unless exec
// returns another.
int LwDisplayImp::ShowReportPreview()
{
    int result = kModalCancel;
    Guarded([&result] {
        auto form = std::make_unique<TReportPreviewForm>();
        ReportPreviewForm = form.get();
        struct Clear {
            // Declared after form and so destroyed before it: the global is null by the time the
            // dialog is deleted, also when exec throws.
            ~Clear() { ReportPreviewForm = nullptr; }
        } clear;
        result = form->exec();
    });
    return result;
}

void LwDisplayImp::AddReportItem(ReportList* report, const std::string& name, const std::string& value,
                                 bool endOfRow)
{
    if (report) AddReportCell(*report, name, value, endOfRow);
}

void LwDisplayImp::BuildReport(ReportList* report, int type, bool values, bool kinds, bool details,
                               bool notes, ObjectListBox* objectList)
{
    if (report) BuildReportCells(*report, type, {values, kinds, details, notes}, objectList);
}

bool LwDisplayImp::FormatParameter(std::string& caption, std::string& value, DefinitionClass* definition,
                                   pLoomwiseRoot item, int& index)
{
    return FormatReportParameter(caption, value, definition, item.get(), index);
}

ObjectType* LwDisplayImp::SelectedObject(int n, ObjectListBox* listBox)
{
    return SelectedReportObject(n, listBox);
}

void LwDisplayImp::EndReportRow(ReportList* report)
{
    if (report) CloseReportRow(*report);
}

}  // namespace lw

// The report dialog: what to list and which columns to show, then "Report.html" written to the personal
// files folder and opened in the browser.
#pragma once

#include "ui/dialogs/geometrykeeper.h"
#include "ui/display/report.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace lw {

// "ReportPreviewForm" ("Report"): the group "TypeGroup" ("Type": "Points", "Measures", "Objects", the
// first chosen); "ObjectList" holds the current style's objects, every line selected, enabled with
// "ObjectLabel" and "No Objects" only for "Objects"; the ticked boxes "Show Values", "Show Type",
// "Show Details", "Show Notes" and "Close page after viewing report"; "HTML" writes and opens the
// report (and with the last box ticked ends the dialog with 1); "Close" answers 2.
class TReportPreviewForm : public QDialog {
    Q_OBJECT

public:
    explicit TReportPreviewForm(QWidget* parent = nullptr);

    int TypeIndex() const;
    void SetTypeIndex(int index);
    // The object list's lines and selections as the facade reads them.
    ObjectListBox ObjectLines() const;
    ReportColumns Columns() const;

    void TypeGroupClick();
    void NoneButtonClick();
    // Builds the cells through the display facade, writes "Report.html" and asks the shell to open it.
    // A failed write raises FileError, and nothing is opened.
    void HtmlReportClick();

    void reject() override;

private:
    void FillObjectList();

    QButtonGroup* m_type;
    QLabel* m_objectLabel;
    QListWidget* m_objectList;
    QCheckBox* m_values;
    QCheckBox* m_kinds;
    QCheckBox* m_details;
    QCheckBox* m_notes;
    QCheckBox* m_close;
    QPushButton* m_none;
    GeometryKeeper m_geometry;
};

// The report dialog while it is shown, else null.
extern TReportPreviewForm* ReportPreviewForm;

// The path of the report: "Report.html" in the personal files folder.
std::string ReportFilePath();

// Writes the report as HTML to the file at path, replacing it whole or not at all as every file is
// written; a failed write raises FileError with the reason and leaves the file as it was.
void WriteReportFile(const std::string& path, const ReportList& report);

}  // namespace lw

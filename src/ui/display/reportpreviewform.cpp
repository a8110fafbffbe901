// The report dialog: the report's type and columns, the chosen objects, and the HTML file it writes.
#include "ui/display/reportpreviewform.h"

#include "foundation/folders.h"
#include "foundation/textfiles.h"
#include "model/objects.h"
#include "model/project.h"
#include "model/styles.h"
#include "ui/dialogs/dialogparts.h"
#include "ui/guarded.h"
#include "ui/mainwindowservices.h"
#include "ui/qttext.h"
#include "ui/shownrows.h"
#include "ui/seams.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lw {

// Shows the choices of the report and turns them into an HTML file. The constructor selects all
// objects of the current style and enables the list to match the chosen type. A click on "HTML"
// gathers the choices as plain lines and flags, has the display facade build the cells, writes
// them and asks the shell to open the file. The pointer below is set and cleared by the code that
// runs the dialog, not by the form.
TReportPreviewForm* ReportPreviewForm = nullptr;

namespace {

// The dialog is the parent of the box and deletes it.
QCheckBox* TickedBox(QDialog* dialog, const QString& text, const char* name)
{
    auto* box = new QCheckBox(text, dialog);
    box->setObjectName(name);
    box->setChecked(true);
    return box;
}

}  // namespace

std::string ReportFilePath()
{
    return PersonalFilePath("Report.html");
}

void WriteReportFile(const std::string& path, const ReportList& report)
{
    WriteTextFile(path, ReportHtml(report));
}

TReportPreviewForm::TReportPreviewForm(QWidget* parent)
    : QDialog(parent),
      m_type(new QButtonGroup(this)),
      m_objectLabel(new QLabel(tr("Objects"), this)),
      m_objectList(new QListWidget(this)),
      m_values(TickedBox(this, tr("Show Values"), "ValuesCheckBox")),
      m_kinds(TickedBox(this, tr("Show Type"), "TypeCheckBox")),
      m_details(TickedBox(this, tr("Show Details"), "DeailtsCheckBox")),
      m_notes(TickedBox(this, tr("Show Notes"), "ShowNotes")),
      m_close(TickedBox(this, tr("Close page after viewing report"), "CloseCheckbox")),
      m_none(MakeButton(this, tr("No Objects"), "NoneButton")),
      m_geometry(this, {})
{
    setObjectName("ReportPreviewForm");
    setWindowTitle(tr("Report"));
    auto* group = new QGroupBox(tr("Type"), this);
    group->setObjectName("TypeGroup");
    auto* items = new QVBoxLayout(group);
    const QString texts[] = {tr("Points"), tr("Measures"), tr("Objects")};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(texts[i], group);
        // The button ids are the ReportKind values 0 to 2, so the order of the texts must follow
        // that enum; TypeIndex hands the id on as the report's kind.
        m_type->addButton(item, i);
        items->addWidget(item);
    }
    m_type->setExclusive(true);
    m_type->button(kReportPoints)->setChecked(true);
    m_objectLabel->setObjectName("ObjectLabel");
    m_objectList->setObjectName("ObjectList");
    // Must be set before FillObjectList runs: in the default single selection, selecting one line
    // would deselect the one before. A click here toggles one line and leaves the others.
    m_objectList->setSelectionMode(QAbstractItemView::MultiSelection);
    QPushButton* html = MakeButton(this, tr("HTML"), "HtmlReport");
    QPushButton* cancel = MakeButton(this, tr("Close"), "CancelButton");

    auto* left = new QVBoxLayout;
    left->addWidget(group);
    for (QCheckBox* box : {m_values, m_kinds, m_details, m_notes}) left->addWidget(box);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(m_objectLabel);
    right->addWidget(m_objectList);
    right->addWidget(m_none);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(m_close);
    layout->addLayout(ButtonRow({html, cancel}));
    html->setDefault(false);  // Enter writes no report: only a click or Space on "HTML" does
    resize(372, 298);

    // idClicked comes only from the user's clicks, not from setChecked, so the constructor calls
    // TypeGroupClick itself.
    connect(m_type, &QButtonGroup::idClicked, this, [this] { TypeGroupClick(); });
    connect(m_none, &QPushButton::clicked, this, [this] { NoneButtonClick(); });
    // Writing the file can raise FileError, so the click runs inside Guarded like the modal run of
    // the dialog.
    connect(html, &QPushButton::clicked, this, [this] { Guarded([this] { HtmlReportClick(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    FillObjectList();
    TypeGroupClick();
    m_geometry.RestorePositions();
}

void TReportPreviewForm::FillObjectList()
{
    const LoomwiseDataClass* project = ProjectIfAny();
    const StyleTree* style = project ? project->CurrentStyle() : nullptr;
    if (!style) return;
    for (const ObjectType* object : style->Data.Objects) {
        if (!object) continue;
        QListWidgetItem* line = NewShownRow(object->Name, m_objectList);
        line->setSelected(true);
    }
}

int TReportPreviewForm::TypeIndex() const
{
    // checkedId would be -1 with nothing chosen; the constructor checks "Points" and the group is
    // exclusive, so one button stays checked.
    return m_type->checkedId();
}

void TReportPreviewForm::SetTypeIndex(int index)
{
    CheckItem(m_type, index);
    TypeGroupClick();
}

ObjectListBox TReportPreviewForm::ObjectLines() const
{
    ObjectListBox lines;
    for (int i = 0; i < m_objectList->count(); ++i) {
        const QListWidgetItem* line = m_objectList->item(i);
        // SelectedReportObject looks this text up as an object name, so it has to be the whole
        // name.
        lines.lines.push_back({WholeText(*line), line->isSelected()});
    }
    return lines;
}

ReportColumns TReportPreviewForm::Columns() const
{
    // Filled by position: the order must be that of the fields of ReportColumns.
    return {m_values->isChecked(), m_kinds->isChecked(), m_details->isChecked(), m_notes->isChecked()};
}

void TReportPreviewForm::TypeGroupClick()
{
    // Disabling the list keeps its selection, so going to "Points" and back to "Objects" finds the
    // same lines selected.
    const bool objects = TypeIndex() == kReportObjects;
    for (QWidget* control : {static_cast<QWidget*>(m_objectLabel), static_cast<QWidget*>(m_objectList),
                             static_cast<QWidget*>(m_none)})
        control->setEnabled(objects);
}

void TReportPreviewForm::NoneButtonClick()
{
    m_objectList->clearSelection();
}

void TReportPreviewForm::HtmlReportClick()
{
    // Owns the cells and frees them when the click ends, also when the write raises.
    ReportCells report;
    ObjectListBox objects = ObjectLines();
    const ReportColumns columns = Columns();
    // Without a facade the report stays empty, and an empty table is still written.
    if (theDisplay)
        theDisplay->BuildReport(&report, TypeIndex(), columns.values, columns.kinds, columns.details,
                                columns.notes, &objects);
    const std::string path = ReportFilePath();
    // Must come before the shell is asked to open the path. If it raises, the rest is skipped and
    // the dialog stays open.
    WriteReportFile(path, report);
    // The report is written either way; without a program to show it the designer is told where it is.
    if (MainWindowServices* main = MainWindow(); main && !main->DesktopShell().OpenPath(path) && theDisplay)
        theDisplay->ShowMessage("No program to show the report was found: " + QuotePath(path), "Report");
    if (m_close->isChecked()) done(kModalOk);
}

// Escape and the window's close button end here too, so they answer kModalCancel like "Close" and
// not QDialog's own 0.
void TReportPreviewForm::reject()
{
    done(kModalCancel);
}

}  // namespace lw

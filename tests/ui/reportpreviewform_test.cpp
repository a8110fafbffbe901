// The report dialog: the type choice and the object controls, "No Objects", the HTML file in the
// personal files folder and the shell asked to open it, closing after the report, a failed write.
#include "modaldriver.h"
#include "recordingmainwindow.h"
#include "reportfixture.h"

#include "support/testsupport.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/display/report.h"
#include "ui/display/reportpreviewform.h"
#include "ui/qttext.h"
#include "ui/seams.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The scripted display with the report's cells built as the program builds them.
class ReportDisplay : public lwtest::ScriptedDisplay {
public:
    // The base class records the arguments and the second step fills in real cells, so a test can
    // check both what the dialog asked for and what it wrote.
    void BuildReport(lw::ReportList* report, int type, bool values, bool kinds, bool details, bool notes,
                     lw::ObjectListBox* objectList) override
    {
        ScriptedDisplay::BuildReport(report, type, values, kinds, details, notes, objectList);
        lw::BuildReportCells(*report, type, {values, kinds, details, notes}, objectList);
    }
};

// A main window whose shell keeps the paths it is asked to open.
class ShellWindow : public lwtest::RecordingMainWindow {
public:
    // Opens nothing. It answers with "found", which a test sets to false to play a desktop without
    // a suitable program.
    class Shell : public lw::Shell {
    public:
        bool OpenPath(const std::string& path) override
        {
            opened.push_back(path);
            return found;
        }
        std::vector<std::string> opened;
        bool found = true;  // whether a program to show the file was found
    };
    // The return type needs its namespace, because the nested class hides the name Shell here.
    lw::Shell& DesktopShell() override { return shell; }
    Shell shell;
};

// Each test gets its own personal files folder, a recording display and a recording main window
// around the fixture's project. The order of the members matters: the folder must exist before the
// variable that names it is set, and the display before it is installed. They are undone in
// reverse, so nothing installed outlives what it points to.
class ReportPreviewFormTest : public lwtest::ReportFixture {
protected:
    // Looks a widget up by its object name. A missing one is noted as a failure under that name,
    // but EXPECT does not end the test and null is returned.
    template <typename T>
    T* Find(QWidget& form, const char* name)
    {
        T* widget = form.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // The type buttons are found by their visible text; null means that no button carries it.
    static QRadioButton* TypeButton(QWidget& form, const char* text)
    {
        for (QRadioButton* button : form.findChildren<QRadioButton*>())
            if (button->text() == QLatin1String(text)) return button;
        return nullptr;
    }
    // Spelled out here and not taken from ReportFilePath, so that the program's own path can be
    // compared with it.
    fs::path ReportPath() const { return documents.path() / "Cutwright" / "Personal Files" / "Report.html"; }

    lwtest::TempDir documents;
    lwtest::ScopedEnv personal{"LOOMWISE_DOCUMENTS", documents.str()};
    ReportDisplay reportDisplay;
    lw::ScopedDisplay installed{&reportDisplay};
    ShellWindow main;
};

// The dialog opens on points with both objects selected and every box ticked. The object controls
// then follow the type choice in both directions.
TEST_F(ReportPreviewFormTest, ShowsTheCurrentStylesObjectsSelectedAndEnablesThemOnlyForObjects)
{
    lw::TReportPreviewForm form;
    EXPECT_EQ(form.windowTitle(), "Report");
    auto* list = Find<QListWidget>(form, "ObjectList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Label");
    EXPECT_EQ(list->item(1)->text(), "Outline");
    EXPECT_EQ(list->selectedItems().size(), 2);
    // The lookup matches these object names letter by letter, so they must stay spelled as the
    // form spells them.
    for (const char* box :
         {"ValuesCheckBox", "TypeCheckBox", "DeailtsCheckBox", "ShowNotes", "CloseCheckbox"})
        EXPECT_TRUE(Find<QCheckBox>(form, box)->isChecked()) << box;
    EXPECT_EQ(form.TypeIndex(), lw::kReportPoints);
    struct Case {
        const char* type;
        bool objectControls;
    };
    // Neighbouring cases differ in type, so each click really changes the choice. The last one
    // returns to Objects because the "NoneButton" click below needs an enabled button: Qt ignores
    // click() on a disabled one.
    const Case cases[] = {{"Objects", true}, {"Measures", false}, {"Points", false}, {"Objects", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_NE(TypeButton(form, c.type), nullptr);
        TypeButton(form, c.type)->click();
        EXPECT_EQ(list->isEnabled(), c.objectControls);
        EXPECT_EQ(Find<QLabel>(form, "ObjectLabel")->isEnabled(), c.objectControls);
        EXPECT_EQ(Find<QPushButton>(form, "NoneButton")->isEnabled(), c.objectControls);
    }
    Find<QPushButton>(form, "NoneButton")->click();
    EXPECT_TRUE(list->selectedItems().isEmpty());
    // Clearing the selection keeps the lines themselves.
    EXPECT_EQ(form.ObjectLines().lines.size(), 2U);
}

// An object's name of 60,000 characters read from a file: its line shows the quoted start (a list that
// laid the whole name out froze the dialog), and the report reads the name whole from the line, so that
// it still finds the object.
TEST_F(ReportPreviewFormTest, AHugeObjectNameIsListedByItsStartAndReportedByTheWholeName)
{
    const std::string huge = "Label" + std::string(60000, 'l');
    // Renamed before the form is made, since the list is already filled when the constructor
    // returns.
    label->Name = huge;
    lw::TReportPreviewForm form;
    auto* list = Find<QListWidget>(form, "ObjectList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), lw::ToQtShown(huge));
    // 80 characters of the name and the ellipsis.
    EXPECT_LE(list->item(0)->text().size(), 81);
    EXPECT_EQ(list->item(1)->text(), "Outline");
    const lw::ObjectListBox lines = form.ObjectLines();
    ASSERT_EQ(lines.lines.size(), 2u);
    // Compared inside EXPECT_TRUE, as a failing EXPECT_EQ would print both names of 60,005
    // characters.
    EXPECT_TRUE(lines.lines[0].text == huge);
    EXPECT_TRUE(lines.lines[0].selected);
    EXPECT_EQ(lines.lines[1].text, "Outline");
    EXPECT_EQ(lw::SelectedReportObject(0, &lines), label);  // the line still finds its object
}

// Follows one click from the boxes through the recorded call and the written bytes to the path
// given to the shell.
TEST_F(ReportPreviewFormTest, HtmlWritesTheReportAndAsksTheShellToOpenIt)
{
    lw::TReportPreviewForm form;
    form.SetTypeIndex(lw::kReportMeasures);
    // Only the type column stays ticked, so each row has just a name and a type cell.
    for (const char* box : {"ValuesCheckBox", "DeailtsCheckBox", "ShowNotes"})
        Find<QCheckBox>(form, box)->setChecked(false);
    Find<QPushButton>(form, "HtmlReport")->click();
    // Pointers are recorded as "ptr" and 1 is the measures' type. The flags follow as values,
    // types, details and notes. The object list is passed along for this type as well.
    EXPECT_EQ(reportDisplay.LastCall("BuildReport").args,
              (std::vector<std::string>{"ptr", "1", "false", "true", "false", "false", "ptr"}));
    EXPECT_EQ(lwtest::ReadBytes(ReportPath()),
              "<Table border=\"1\">\n"
              "  <tr>\n"
              "    <td align=\"center\"><b>Name</b><br>Waist</td>\n"
              "    <td align=\"center\"><b>Type</b><br>STATIC</td>\n"
              "  </tr>\n"
              "  <tr bgcolor=\"GhostWhite\">\n"
              "    <td align=\"center\"><b>Name</b><br>Span</td>\n"
              "    <td align=\"center\"><b>Type</b><br>DIST</td>\n"
              "  </tr>\n"
              "</Table>\n");
    EXPECT_EQ(main.shell.opened, std::vector<std::string>{lw::ReportFilePath()});
    // Shows that the path follows the folder set through the environment variable.
    EXPECT_EQ(fs::path(lw::ReportFilePath()), ReportPath());
    EXPECT_EQ(reportDisplay.CallCount("ShowError"), 0);
    EXPECT_EQ(reportDisplay.CallCount("ShowMessage"), 0);
}

// The shell is asked first, and its refusal leads to one message with the quoted path. The file
// has been written by then and stays.
TEST_F(ReportPreviewFormTest, WithoutAProgramToShowTheReportTheDesignerIsToldWhereItIs)
{
    main.shell.found = false;
    lw::TReportPreviewForm form;
    Find<QPushButton>(form, "HtmlReport")->click();
    EXPECT_TRUE(fs::exists(ReportPath()));
    EXPECT_EQ(main.shell.opened, std::vector<std::string>{lw::ReportFilePath()});
    ASSERT_EQ(reportDisplay.CallCount("ShowMessage"), 1);
    EXPECT_EQ(reportDisplay.LastCall("ShowMessage").args,
              (std::vector<std::string>{
                  "No program to show the report was found: " + lw::QuotePath(lw::ReportFilePath()).Text(),
                  "Report"}));
}

// The button's handler is called directly, so the test does not depend on the button being
// enabled.
TEST_F(ReportPreviewFormTest, TheObjectsReportWithNoLineSelectedIsAnEmptyTable)
{
    lw::TReportPreviewForm form;
    form.SetTypeIndex(lw::kReportObjects);
    form.NoneButtonClick();
    Find<QPushButton>(form, "HtmlReport")->click();
    EXPECT_EQ(lwtest::ReadBytes(ReportPath()), "<Table border=\"1\">\n</Table>\n");
}

// The name is cleared before the form is made, because the list is filled from the current style
// at that time. The dialog still writes a file, with no rows in it.
TEST_F(ReportPreviewFormTest, WithoutACurrentStyleTheListIsEmptyAndThePointsReportAnEmptyTable)
{
    lw::CurrentStyleName.clear();
    lw::TReportPreviewForm form;
    EXPECT_EQ(Find<QListWidget>(form, "ObjectList")->count(), 0);
    Find<QPushButton>(form, "HtmlReport")->click();
    EXPECT_EQ(lwtest::ReadBytes(ReportPath()), "<Table border=\"1\">\n</Table>\n");
}

TEST_F(ReportPreviewFormTest, AReportThatCannotBeWrittenIsShownAndNothingIsOpened)
{
    // A file cannot be opened for writing under the name of an existing folder, which makes the
    // write fail on any platform.
    fs::create_directories(ReportPath());  // a folder where the file should go
    lw::TReportPreviewForm form;
    Find<QPushButton>(form, "HtmlReport")->click();
    ASSERT_EQ(reportDisplay.CallCount("ShowError"), 1);
    // Only the quoted path is looked for, so the wording around it may change.
    EXPECT_NE(reportDisplay.LastCall("ShowError").args.at(0).find(lw::QuotePath(lw::ReportFilePath()).Text()),
              std::string::npos);
    EXPECT_TRUE(main.shell.opened.empty());
    EXPECT_TRUE(fs::is_directory(ReportPath()));
}

// ShowReportPreview returns only when the dialog has closed, so the clicks are handed to WhenModal
// beforehand and run while it is shown. The two cases differ in whether the report itself ends the
// dialog.
TEST_F(ReportPreviewFormTest, TheFacadeShowsTheDialogAndHtmlWithCloseTickedEndsItWithOk)
{
    lw::LwDisplayImp facade;
    struct Case {
        const char* name;
        bool close;
        int result;
        size_t opened;
    };
    // The last number is a running total: the same main window serves both cases, so the second
    // report brings the opened paths to 2.
    const Case cases[] = {{"HTML, close ticked", true, lw::kModalOk, 1},
                          {"HTML, then Close", false, lw::kModalCancel, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool globalWhileShown = false;
        lwtest::WhenModal([&](QWidget* dialog) {
            // The global pointer is compared while the dialog is up; after the return it must be
            // null again.
            globalWhileShown = lw::ReportPreviewForm == dialog;
            dialog->findChild<QCheckBox*>("CloseCheckbox")->setChecked(c.close);
            lwtest::Click(dialog, "HtmlReport");
            // With the box ticked the report has already closed the dialog with OK, and a further
            // click is left out. Otherwise it is still open, and this click ends it with Cancel.
            if (dialog->isVisible()) lwtest::Click(dialog, "CancelButton");
        });
        EXPECT_EQ(facade.ShowReportPreview(), c.result);
        EXPECT_TRUE(globalWhileShown);
        EXPECT_EQ(lw::ReportPreviewForm, nullptr);
        EXPECT_EQ(main.shell.opened.size(), c.opened);
    }
}

}  // namespace

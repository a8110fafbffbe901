// The dialogs as a keyboard user meets them: every button's text with its accelerator, the one button
// that Enter presses once the dialog is up, and what Escape does (cancel, nothing stored).
#include "mainwindowfixture.h"

#include "app/aboutform.h"
#include "app/translateform.h"
#include "app/viewoptionsform.h"
#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "ui/dialogs/dimpointform.h"
#include "ui/dialogs/displaytextform.h"
#include "ui/dialogs/editobjectwarningform.h"
#include "ui/dialogs/highlightform.h"
#include "ui/dialogs/listdialogform.h"
#include "ui/dialogs/pointform.h"
#include "ui/dialogs/pointoffsetform.h"
#include "ui/dialogs/polyoffsetform.h"
#include "ui/dialogs/renameform.h"
#include "ui/dialogs/textadvancedform.h"
#include "ui/display/messagelistform.h"
#include "ui/display/reportpreviewform.h"
#include "ui/editors/codeforms.h"
#include "ui/editors/gadgetform.h"
#include "ui/editors/ifadvancedchoiceform.h"
#include "ui/editors/ifconditionform.h"
#include "ui/editors/ifform.h"
#include "ui/editors/ifresultright.h"
#include "ui/editors/ifstepform.h"
#include "ui/modaldriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ButtonCase {
    // The Qt object name, by which findChild looks the button up; it need not resemble the text.
    const char* name;
    // The text as Qt stores it, accelerator mark included: "&None" is shown as None and answers to
    // N.
    const char* text;
    bool isDefault;
};

// What the Escape key does in a dialog.
enum class EscapeKey {
    Cancels,      // closes the dialog with a result other than OK
    PressesNone,  // the check list's "&None" takes it: every entry marked, the dialog stays open
};

struct DialogCase {
    const char* dialog;
    // An empty caption means that the window title is not checked.
    const char* caption;
    // Only the listed buttons have their text compared. A default button missing from the list
    // still fails the test, because the defaults found in the dialog must equal those marked here.
    std::vector<ButtonCase> buttons;
    EscapeKey escape;
};

class DialogButtonsTest : public lwtest::MainWindowFixture {
protected:
    DialogButtonsTest()
    {
        // Must come before any call of Make, which looks up the "Back" piece in the open project.
        // The check is an EXPECT because gtest's ASSERT macros return from the function and can't
        // be used in a constructor.
        EXPECT_TRUE(form.OpenProject(CopyFixture("app/viewform/twopieces.lw4", "twopieces.lw4")));
        point = lw::MakePoint(lw::kCodeKind);
        point->SetNameRaw("Dart");
        point->CodeData = "x = 1;";
        step = lw::MakePoint(lw::kIfKind);
        step->SetNameRaw("Step1");
        // Two points, so that the outline has a connection at index 0, which Make dereferences for
        // PointOffsetForm.
        for (const char* name : {"A", "B"}) outline.AddPoint(name);
        text.Kind = lw::kTextObject;
        // These two are globals and outlive the fixture, so the destructor has to put them back.
        lw::CurrentPieceIndex = 1;
        lw::CurrentStyleName = "Back";
    }
    ~DialogButtonsTest() override
    {
        // Without this reset, later tests in the same process would start with the "Back" style
        // and piece 1 as current.
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
    }
    // The dialog of that case, made as its command makes it.
    std::unique_ptr<QDialog> Make(const std::string& dialog)
    {
        // Runs on every call, whichever dialog is asked for, so the project must contain a piece
        // named "Back" even for dialogs that have no use for it.
        lw::StyleTree* back = lw::GetProject()->FindPiece("Back")->Root;
        // Pairs each name with a function and not with a dialog, so filling the table builds no
        // window; only the maker that is picked runs. The shared return type QDialog* lets forms
        // of different classes stand in one table.
        const std::vector<std::pair<std::string, std::function<QDialog*()>>> makers = {
            {"HighlightForm",
             [] {
                 auto* check = new lw::THighlightForm;
                 // The title is given here by the caller, and the caption expected in kCases has
                 // to match it.
                 check->setWindowTitle("Display Object");
                 check->AddEntry("Front", false);
                 check->AddEntry("Back", false);
                 return check;
             }},
            {"ListDialogForm", [] { return new lw::TListDialogForm; }},
            {"DimPointForm", [] { return new lw::TDimPointForm(nullptr); }},
            {"DisplayTextForm", [] { return new lw::TDisplayTextForm(nullptr, "text", "Notes"); }},
            {"EditObjectWarningForm", [] { return new lw::TEditObjectWarningForm; }},
            {"PointForm",
             [] {
                 auto* vertex = new lw::TPointForm(nullptr);
                 vertex->SetKinds({"Line", "Xarc"});
                 // Indexes count from 0, so 1 selects "Xarc". The test of the first focused box
                 // relies on this choice.
                 vertex->SetKindIndex(1);
                 return vertex;
             }},
            {"PointOffsetForm",
             [this] { return new lw::TPointOffsetForm(nullptr, *outline.ConnectionAt(0)); }},
            {"PolyOffsetForm", [this] { return new lw::TPolyOffsetForm(nullptr, outline); }},
            {"TextAdvancedForm", [this] { return new lw::TTextAdvancedForm(nullptr, text); }},
            {"ReportPreviewForm", [] { return new lw::TReportPreviewForm(nullptr); }},
            {"RenameForm", [] { return new lw::TRenameForm(nullptr, nullptr, "Front"); }},
            {"MessageListForm", [] { return new lw::TMessageListForm(nullptr, "Error on code: x", 0); }},
            {"CodePointForm", [this] { return new lw::TCodePointForm(nullptr, 0, point); }},
            {"StraightCodeForm",
             [this] { return new lw::TStraightCodeForm(nullptr, &lw::GetProject()->VarCode, point); }},
            {"IfForm", [this] { return new lw::TIfForm(nullptr, display, nullptr); }},
            {"IfPointForm", [this] { return new lw::TIfPointForm(nullptr, step); }},
            {"IfAdvancedForm", [] { return new lw::TIfAdvancedForm(nullptr, "Waist > 3\r\n"); }},
            {"IfAdvancedChoiceForm", [] { return new lw::TIfAdvancedChoiceForm(nullptr); }},
            {"IfResultRight",
             [] { return new lw::TIfResultRight(nullptr, lw::MakeMeasure("R", "0", "MATH")); }},
            {"GadgetForm", [] { return new lw::TGadgetForm(nullptr); }},
            {"AboutForm", [] { return new lw::TAboutForm(nullptr); }},
            {"ViewOptionsForm", [back] { return new lw::TViewOptionsForm(nullptr, *back); }},
            {"TranslateForm", [] { return new lw::TTranslateForm(nullptr); }},
        };
        // The maker returns a bare new pointer, and the unique_ptr takes it over at once, so the
        // dialog is deleted when the test's loop pass ends.
        for (const auto& [name, make] : makers)
            if (name == dialog) return std::unique_ptr<QDialog>(make());
        // A misspelt name is reported as a failure that shows the name, and the caller gets null.
        ADD_FAILURE() << "no maker for " << dialog;
        return nullptr;
    }

    // The names of the dialog's push buttons that Enter presses now.
    static std::vector<std::string> Defaults(const QWidget* dialog)
    {
        std::vector<std::string> names;
        // Only meaningful while the dialog is up: isVisible is false before it is shown and after
        // it closes, and Qt can move the default mark to an auto-default push button that takes
        // the focus.
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isDefault() && button->isVisible())
                names.push_back(button->objectName().toStdString());
        return names;
    }

    // point and step are the items the code and step dialogs edit; the last test reads them back
    // after Escape. Like outline and text, they are members so that they outlive every dialog
    // built on them.
    lw::pMacPointType point;
    lw::pMacPointType step;
    lw::ObjectType outline;
    lw::ObjectType text;
};

// Each name must be one that Make knows, and a dialog added to Make is covered by the button test
// only once it has a row here. At most one button per row is marked as default; ReportPreviewForm
// marks none, so there the test demands that Enter has no default button to press.
const DialogCase kCases[] = {
    {"HighlightForm",
     "Display Object",
     {{"NoneButton", "&None", false},
      {"AllButton", "&All", false},
      {"OkButton", "OK", true},
      {"CancelButton", "Cancel", false}},
     EscapeKey::PressesNone},
    {"ListDialogForm", "", {{"OkButton", "OK", true}, {"CancelButton", "Cancel", false}}, EscapeKey::Cancels},
    {"DimPointForm",
     "Point Type",
     {{"OkButton", "OK", true}, {"CancelButton", "Cancel", false}},
     EscapeKey::Cancels},
    {"DisplayTextForm", "Notes", {{"OkButton", "Ok", true}}, EscapeKey::Cancels},
    // Enter must not reset every child style: only the harmless answer is the default.
    {"EditObjectWarningForm",
     "Warning",
     {{"ChangeButton", "Change Children", false},
      {"KeepButton", "Keep Children", false},
      {"CancelButton", "Cancel", true}},
     EscapeKey::Cancels},
    {"PointForm",
     "Connection",
     {{"OkButton", "OK", true},
      {"CancelButton", "Cancel", false},
      {"InsertButton", "Insert", false},
      {"DeleteButton", "Delete", false}},
     EscapeKey::Cancels},
    {"PointOffsetForm",
     "Offset",
     {{"OkButton", "OK", true}, {"CancelButton", "Cancel", false}},
     EscapeKey::Cancels},
    {"PolyOffsetForm",
     "Advanced",
     {{"OkButton", "Ok", true}, {"CancelButton", "Cancel", false}},
     EscapeKey::Cancels},
    {"TextAdvancedForm",
     "Text Information",
     {{"OkButton", "Ok", true}, {"CancelButton", "Cancel", false}},
     EscapeKey::Cancels},
    {"ReportPreviewForm",
     "Report",
     {{"HtmlReport", "HTML", false}, {"NoneButton", "No Objects", false}, {"CancelButton", "Close", false}},
     EscapeKey::Cancels},
    {"RenameForm", "Name", {{"OkButton", "OK", true}, {"CancelButton", "Cancel", false}}, EscapeKey::Cancels},
    {"MessageListForm", "Error on code: x", {{"BitBtn1", "OK", true}}, EscapeKey::Cancels},
    {"CodePointForm",
     "Code",
     {{"SpeedButton1", "Paste", false},
      {"OkButton", "OK", true},
      {"CancelButton", "Cancel", false},
      {"ChangeButton", "Change", false}},
     EscapeKey::Cancels},
    {"StraightCodeForm",
     "Code",
     {{"SpeedButton1", "Paste", false}, {"OkButton", "OK", true}, {"CancelButton", "Cancel", false}},
     EscapeKey::Cancels},
    {"IfForm",
     "Logic",
     {{"AddIfButton", "<-- New Step", false},
      {"AddResultButton", "New Result... -->", false},
      {"AdvanceResultButton", "New Adv Result", false},
      {"OkButton", "OK", true},
      {"Cancel", "Cancel", false}},
     EscapeKey::Cancels},
    {"IfPointForm",
     "Step",
     {{"AdvancedButton", "Advanced   Step", false},
      {"OkButton", "Ok", true},
      {"CancelButton", "Cancel", false}},
     EscapeKey::Cancels},
    {"IfAdvancedForm",
     "Advanced",
     {{"AddToCodeButton", "Paste", false}, {"OkButton", "OK", true}, {"Cancel", "Cancel", false}},
     EscapeKey::Cancels},
    {"IfAdvancedChoiceForm",
     "Advanced Result",
     {{"BitBtn1", "Ok", true}, {"BitBtn2", "Cancel", false}},
     EscapeKey::Cancels},
    {"IfResultRight",
     "Recalcuate Cascade Measures",
     {{"OkButton", "Ok", true}, {"CancelButton", "Cancel", false}},
     EscapeKey::Cancels},
    {"GadgetForm",
     "Manage Widget",
     {{"Import", "Import", false}, {"DeleteButton", "Delete", false}, {"BitBtn1", "Ok", true}},
     EscapeKey::Cancels},
    {"AboutForm", "About", {{"OkButton", "OK", true}}, EscapeKey::Cancels},
    {"ViewOptionsForm",
     "Exclusion Rules",
     {{"AddButton", "Add", false},
      {"DeleteButton", "Delete", false},
      {"OkButton", "OK", true},
      {"CancelButton", "Cancel", false}},
     EscapeKey::Cancels},
    {"TranslateForm",
     "Language Translation",
     {{"CopyButton", "Copy", false},
      {"OkButton", "OK", true},
      {"BitBtn2", "Cancel", false},
      {"ExportButton", "Export...", false},
      {"ImportButton", "Import...", false}},
     EscapeKey::Cancels},
};

TEST_F(DialogButtonsTest, ButtonTextsTheDefaultButtonAndEscape)
{
    for (const DialogCase& c : kCases) {
        SCOPED_TRACE(c.dialog);
        std::unique_ptr<QDialog> dialog = Make(c.dialog);
        ASSERT_NE(dialog, nullptr);
        if (*c.caption) {
            EXPECT_EQ(dialog->windowTitle().toStdString(), c.caption);
        }
        // Filled by the callback while exec() is running and compared after it returns, hence
        // declared outside it.
        std::vector<std::string> defaults;
        bool openAfterEscape = false;
        // Has to be set up before exec(), which blocks until the dialog closes; the callback runs
        // inside that modal loop and sees the dialog as the user would.
        lwtest::WhenModal([&](QWidget* shown) {
            for (const ButtonCase& button : c.buttons) {
                auto* found = shown->findChild<QAbstractButton*>(button.name);
                ASSERT_NE(found, nullptr) << button.name;
                EXPECT_EQ(found->text().toStdString(), button.text) << button.name;
            }
            // Taken before Escape is sent, since a closed dialog has no visible buttons and the
            // list would come out empty.
            defaults = Defaults(shown);
            QWidget* focus = QApplication::focusWidget();
            // The key goes to the widget that has the focus, as a real key press would, so a box
            // that swallowed Escape would be noticed. With no focus, or with the focus outside
            // this dialog, the dialog itself gets the key.
            QTest::keyClick(focus && shown->isAncestorOf(focus) ? focus : shown, Qt::Key_Escape);
            openAfterEscape = shown->isVisible();
            // The check list is still open at this point, and exec() would not return until
            // something closed it. Cancel also gives it a result other than OK, so the last check
            // of the loop holds for it as well.
            if (openAfterEscape) lwtest::Click(shown, "CancelButton");
        });
        const int result = dialog->exec();
        std::vector<std::string> expected;
        // Builds the expected list in the form Defaults returns. For RenameForm it is just
        // "OkButton"; for ReportPreviewForm it is empty.
        for (const ButtonCase& button : c.buttons)
            if (button.isDefault) expected.push_back(button.name);
        EXPECT_EQ(defaults, expected);
        // Compared in both directions: a dialog marked Cancels must be gone after Escape, and the
        // one marked PressesNone must still be there.
        EXPECT_EQ(openAfterEscape, c.escape == EscapeKey::PressesNone);
        EXPECT_NE(result, lw::kModalOk);
    }
}

TEST_F(DialogButtonsTest, TheDialogOpensInItsFirstBox)
{
    // The second value is the object name of the widget that should have the focus. For PointForm
    // it is the text of a button that has no object name.
    const std::pair<const char*, const char*> cases[] = {
        {"HighlightForm", "SelectedEdit"},
        {"ListDialogForm", "ListBox"},
        {"RenameForm", "Edit"},
        {"PointOffsetForm", "TextOffsetMeasXEdit"},
        {"PolyOffsetForm", "Measure"},
        {"TextAdvancedForm", "TextHeightMeas"},
        {"CodePointForm", "NameEdit"},
        {"StraightCodeForm", "NameEdit"},
        {"IfPointForm", "MeasBox"},
        {"IfAdvancedForm", "IfMemo"},
        {"ViewOptionsForm", "PieceList"},
        {"PointForm", "Xarc"},
        {"TranslateForm", "LangGrid"},
    };
    for (const auto& [name, box] : cases) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> dialog = Make(name);
        // Stays empty when no widget has the focus, which then fails against every expected name.
        std::string focus;
        lwtest::WhenModal([&focus](QWidget* shown) {
            QWidget* widget = QApplication::focusWidget();
            // A button without an object name is known by its text instead. PointForm shows this:
            // Make selected kind 1, the focus is on that nameless button, and the result is
            // "Xarc". A button that has a name falls through to the branch below.
            if (auto* button = qobject_cast<QAbstractButton*>(widget);
                button && widget->objectName().isEmpty())
                focus = button->text().toStdString();
            else if (widget)
                focus = widget->objectName().toStdString();
            // Ends exec(). The focus has to be read before this, because a closing window gives it
            // up.
            shown->close();
        });
        dialog->exec();
        EXPECT_EQ(focus, box);
    }
}

TEST_F(DialogButtonsTest, EscapeLeavesTheEditedItemsAsTheyWere)
{
    struct Case {
        const char* dialog;
        const char* box;
        // A function and not a value, so that the same field can be read once before the dialog
        // opens and again after it has closed.
        std::function<std::string()> stored;
    };
    const Case cases[] = {
        {"CodePointForm", "CodeMemo", [this] { return point->CodeData; }},
        {"CodePointForm", "NameEdit", [this] { return point->Name; }},
        {"IfPointForm", "NameEdit", [this] { return step->Name; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.box);
        // Read before the dialog exists, so that a change made while building it would be noticed
        // too.
        const std::string before = c.stored();
        std::unique_ptr<QDialog> dialog = Make(c.dialog);
        lwtest::WhenModal([&](QWidget* shown) {
            QWidget* box = shown->findChild<QWidget*>(c.box);
            ASSERT_NE(box, nullptr);
            // The box must have the focus before the typing, as the keys stand for a user working
            // in it. The "Z" gives the dialog a real change to discard; without it an unchanged
            // item would prove nothing.
            box->setFocus();
            QTest::keyClicks(box, "Z");
            // Sent to the box being edited and not to the dialog, so the test also fails if the
            // box keeps Escape for itself and the dialog does not cancel.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        EXPECT_NE(dialog->exec(), lw::kModalOk);
        // For the first case the code must still read "x = 1;", with no "Z" in it. A dialog that
        // wrote to the item on each key press would fail here even though it was cancelled.
        EXPECT_EQ(c.stored(), before);
    }
}

}  // namespace

// The code point editor and the code block editor driven without exec(), and the facade operations
// that open them.
#include "modaldriver.h"
#include "model/modelfixture.h"
#include "recordingmainwindow.h"

#include "macrowriter/referencetables.h"
#include "model/points.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/editors/codeforms.h"
#include "ui/qttext.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Runs the two code editor forms on a project of two pieces, first by calling their handlers and
// later through the facade. Leaving the name box already renames the point and its references, in
// the open code and in the other piece; OK keeps that, while Cancel and Change undo it. The points
// a, aa and back are shared by the tests as the places where a rename must or must not show. A
// WhenModal callback has to be set before the call that opens the dialog, since that call does not
// return until the dialog closes.
class CodeFormsTest : public lwtest::ModelTest {
protected:
    CodeFormsTest()
    {
        lw::BuildReferenceTables();
        a = AddPoint(baseStyle(), "A", lw::kCodeKind);
        // The code names its own point twice and AA once, so a rename can be seen to change the
        // first two and leave AA alone.
        a->CodeData = "@Point[A].X = @Point[AA].X;\r\n@Point[A].Y = 1;";
        // Set so that OK has something to clear.
        a->UseParent = true;
        aa = AddPoint(baseStyle(), "AA");
        AddPoint(baseStyle(), "Test", lw::kIfKind);
        AddMeasure("Waist");
        back = AddPoint(*AddPiece("Back").Root, "P", lw::kCodeKind);
        // This code lies in another piece and refers to A, which shows whether a rename reaches
        // the whole project.
        back->CodeData = "@Point[P].X = @Point[A].X;";
        // The current piece and style are globals. NewCodePoint is given no style, and its point
        // is expected in the style named here.
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = baseStyle().Data.Caption;
    }
    ~CodeFormsTest() override
    {
        // The name would otherwise outlive the fixture's project and be seen by the next test.
        lw::CurrentStyleName.clear();
        lw::FreeReferenceTables();
    }
    // Finds by object name and type together, so a widget of another type counts as missing. The
    // check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    template <typename T>
    static T* Child(QWidget& form, const char* name)
    {
        T* child = form.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static bool OkEnabled(QWidget& form) { return Child<QPushButton>(form, "OkButton")->isEnabled(); }
    // setText replaces the whole text and emits textChanged when it differs, so the form reacts as
    // to typing, but the focus handlers do not run.
    static void Type(QWidget& form, const QString& text)
    {
        Child<QLineEdit>(form, "NameEdit")->setText(text);
    }
    static QStringList Entries(QWidget& form, const char* box)
    {
        QStringList entries;
        auto* combo = Child<QComboBox>(form, box);
        for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
        return entries;
    }

    lw::pMacPointType a;
    lw::pMacPointType aa;
    lw::pMacPointType back;
};

// The point's own name leads the list once, and Test, an If point, is absent. The chosen item is
// index 1, "@Point[A].Y".
TEST_F(CodeFormsTest, OpensWithTheCodeThePickerOnPointAndOkByTheName)
{
    lw::TCodePointForm form(nullptr, 0, a);
    EXPECT_EQ(form.objectName(), "CodePointForm");
    EXPECT_EQ(form.windowTitle(), "Code");
    EXPECT_EQ(Child<QPlainTextEdit>(form, "CodeMemo")->toPlainText(),
              "@Point[A].X = @Point[AA].X;\n@Point[A].Y = 1;");
    EXPECT_EQ(Entries(form, "ListCombo"), QStringList({"@Point[A]", "@Point[Start]", "@Point[AA]"}));
    EXPECT_EQ(Entries(form, "AccelCombo"), QStringList({"@Point[A]", "@Point[A].Y", "@Point[A].X"}));
    EXPECT_EQ(Child<QComboBox>(form, "AccelCombo")->currentIndex(), 1);
    EXPECT_TRUE(OkEnabled(form));
    EXPECT_TRUE(Child<QPushButton>(form, "ChangeButton")->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>(form, "NameEdit")->isEnabled());

    // "aa" clashes with AA because case is ignored; "A" is the point's own name; 81 characters are
    // one too many.
    struct Case {
        QString name;
        bool ok;
    } const cases[] = {{"aa", false}, {"", false}, {"A", true}, {"Fresh", true}, {QString(81, 'x'), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        Type(form, c.name);
        EXPECT_EQ(OkEnabled(form), c.ok);
    }
    // With an empty box there is no typed name to put first, so the list begins with the style's
    // first point.
    Type(form, "");
    EXPECT_EQ(Entries(form, "ListCombo").first(), "@Point[Start]");
}

// The second constructor argument holds the flags: 1 locks the name box, 2 the Change button.
TEST_F(CodeFormsTest, FlagsLockTheNameAndTheChangeButton)
{
    lw::TCodePointForm locked(nullptr, 1, a);
    EXPECT_FALSE(Child<QLineEdit>(locked, "NameEdit")->isEnabled());
    lw::TCodePointForm fixed(nullptr, 2, a);
    EXPECT_FALSE(Child<QPushButton>(fixed, "ChangeButton")->isEnabled());
}

// The name box is never entered or left here, so OK itself has to carry the rename into the other
// piece's code.
TEST_F(CodeFormsTest, OkStoresNameAndCodeAndClearsUseParent)
{
    lw::TCodePointForm form(nullptr, 0, a);
    Child<QPlainTextEdit>(form, "CodeMemo")->setPlainText("x = 1;\ny = 2;");
    Type(form, "B");
    form.OkButtonClick();
    EXPECT_EQ(form.result(), lw::kModalOk);
    EXPECT_EQ(a->Name, "B");
    EXPECT_EQ(a->CodeData, "x = 1;\r\ny = 2;");
    EXPECT_FALSE(a->UseParent);
    EXPECT_EQ(back->CodeData, "@Point[P].X = @Point[B].X;");
}

TEST_F(CodeFormsTest, LeavingTheNameBoxRenamesEverywhereAndCancelOrChangeRenameBack)
{
    // Both rounds use the same point, so the second one also depends on the first having put the
    // name A back.
    for (const int result : {lw::kModalCancel, lw::kModalChange}) {
        SCOPED_TRACE(result);
        lw::TCodePointForm form(nullptr, 0, a);
        form.NameEditEnter();
        Type(form, "B");
        form.NameEditExit();
        // The point is renamed while the form is still open, not only on OK.
        EXPECT_EQ(a->Name, "B");
        EXPECT_EQ(back->CodeData, "@Point[P].X = @Point[B].X;");
        EXPECT_EQ(Child<QPlainTextEdit>(form, "CodeMemo")->toPlainText(),
                  "@Point[B].X = @Point[AA].X;\n@Point[B].Y = 1;");
        form.NameEditEnter();
        // The text has not changed since the rename, so no signal would come; the handler is
        // called directly to repeat the check.
        form.NameEditChange();
        EXPECT_TRUE(OkEnabled(form));  // the new name is the point's own now
        form.done(result);
        EXPECT_EQ(a->Name, "A");
        EXPECT_EQ(back->CodeData, "@Point[P].X = @Point[A].X;");
    }
}

// While "B" is only typed, the point is still called A and both names are listed, four entries in
// all. After the box is left the point is B, and A disappears from the list.
TEST_F(CodeFormsTest, TheListFollowsTheNameTheBoxGaveThePoint)
{
    lw::TCodePointForm form(nullptr, 0, a);
    form.NameEditEnter();
    Type(form, "B");
    EXPECT_EQ(Entries(form, "ListCombo"),
              QStringList({"@Point[B]", "@Point[Start]", "@Point[A]", "@Point[AA]"}))
        << "typed, not yet given to the point";
    form.NameEditExit();
    EXPECT_EQ(Entries(form, "ListCombo"), QStringList({"@Point[B]", "@Point[Start]", "@Point[AA]"}));
    EXPECT_EQ(Entries(form, "AccelCombo"), QStringList({"@Point[B]", "@Point[B].Y", "@Point[B].X"}));
    form.done(lw::kModalCancel);
}

// A popup, such as the box's context menu, takes the focus only for a while, so focus changes with
// that reason must not count as leaving the box.
TEST_F(CodeFormsTest, TheNameBoxsFocusEventsRenameButAPopupDoesNot)
{
    lw::TCodePointForm form(nullptr, 0, a);
    auto* name = Child<QLineEdit>(form, "NameEdit");
    auto send = [name](QEvent::Type type, Qt::FocusReason reason) {
        // sendEvent delivers before it returns and does not take ownership, so the event can live
        // on the stack and the checks can follow at once.
        QFocusEvent event(type, reason);
        QApplication::sendEvent(name, &event);
    };
    send(QEvent::FocusIn, Qt::TabFocusReason);
    name->setText("B");
    send(QEvent::FocusOut, Qt::PopupFocusReason);
    send(QEvent::FocusIn, Qt::PopupFocusReason);
    EXPECT_EQ(a->Name, "A");
    send(QEvent::FocusOut, Qt::MouseFocusReason);
    EXPECT_EQ(a->Name, "B");
    // Rejecting the dialog must end in the same undo of the rename as the Cancel button.
    form.reject();
    EXPECT_EQ(form.result(), lw::kModalCancel);
    EXPECT_EQ(a->Name, "A");
}

// Uses exec() and real key presses, so the form's own focus order is tested instead of direct
// handler calls.
TEST_F(CodeFormsTest, OpensInTheNameBoxAndTabRenamesAsLeavingItDoes)
{
    lw::TCodePointForm form(nullptr, 0, a);
    std::string focusAtOpen;
    std::string focusAfterTab;
    std::string nameAfterTab;
    lwtest::WhenModal([&](QWidget* dialog) {
        QWidget* focus = QApplication::focusWidget();
        focusAtOpen = focus ? focus->objectName().toStdString() : "";
        // Without a focused widget the keys have no target; closing the dialog lets exec() return
        // and the checks below fail instead of the test hanging.
        if (!focus) {
            dialog->close();
            return;
        }
        // Ctrl+A selects the old name, so that the typed "B" replaces it instead of being added to
        // it.
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, "B");
        QTest::keyClick(focus, Qt::Key_Tab);
        // Read inside the callback, because Cancel has put the old name back by the time exec()
        // returns.
        nameAfterTab = a->Name;
        focusAfterTab =
            QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "";
        lwtest::Click(dialog, "CancelButton");
    });
    form.exec();
    EXPECT_EQ(focusAtOpen, "NameEdit");
    EXPECT_EQ(nameAfterTab, "B");
    EXPECT_EQ(focusAfterTab, "TypeCombo");
    EXPECT_EQ(a->Name, "A");  // Cancel renames back
}

// "aa" is refused and an empty name is no name, so leaving the box must change neither the point
// nor the references to it. AA is checked as well, since it is the point the refused name clashes
// with.
TEST_F(CodeFormsTest, RefusedOrEmptyNamesRenameNothingOnLeaving)
{
    for (const QString& name : {QString("aa"), QString("")}) {
        SCOPED_TRACE(name.toStdString());
        lw::TCodePointForm form(nullptr, 0, a);
        form.NameEditEnter();
        Type(form, name);
        form.NameEditExit();
        EXPECT_EQ(a->Name, "A");
        EXPECT_EQ(aa->Name, "AA");
        EXPECT_EQ(back->CodeData, "@Point[P].X = @Point[A].X;");
    }
}

TEST_F(CodeFormsTest, PasteInsertsTheChosenItemAtTheCaret)
{
    a->CodeData = "x = ;\r\n";
    lw::TCodePointForm form(nullptr, 0, a);
    auto* memo = Child<QPlainTextEdit>(form, "CodeMemo");
    QTextCursor cursor = memo->textCursor();
    // textCursor() answers a copy, so the move takes effect only after setTextCursor. Position 4
    // lies just before the semicolon.
    cursor.setPosition(4);
    memo->setTextCursor(cursor);
    form.SpeedButton1Click();
    // The end of the text is the empty second line left by the closing line break, so the second
    // paste stands there alone.
    cursor.movePosition(QTextCursor::End);
    memo->setTextCursor(cursor);
    form.SpeedButton1Click();
    EXPECT_EQ(memo->toPlainText(), "x = @Point[A].Y;\n@Point[A].Y");
    form.OkButtonClick();
    EXPECT_EQ(a->CodeData, "x = @Point[A].Y;\r\n@Point[A].Y");
}

// A point's name of 60,000 characters read from a file: the picker's lists show its references by
// their quoted start (a list that laid the whole name out froze the window), and the chosen item is
// pasted whole into the code.
TEST_F(CodeFormsTest, APickedReferenceToAHugeNameIsListedByItsStartAndPastedWhole)
{
    const std::string huge = "Peak" + std::string(60000, 'p');
    AddPoint(baseStyle(), huge);
    a->CodeData = "x = ;\r\n";
    lw::TCodePointForm form(nullptr, 0, a);
    auto* list = Child<QComboBox>(form, "ListCombo");
    // The list holds the shortened text, so the entry is looked up by that same shown form and not
    // by the full reference.
    const int entry = list->findText(lw::ToQtShown("@Point[" + huge + "]"));
    ASSERT_GE(entry, 0);
    list->setCurrentIndex(entry);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // signal is sent by hand.
    Q_EMIT list->activated(entry);  // the user's choice in the list
    auto* items = Child<QComboBox>(form, "AccelCombo");
    // The reference itself, ".Y" and ".X"; index 1, chosen below, is therefore ".Y".
    ASSERT_EQ(items->count(), 3);
    for (const char* box : {"ListCombo", "AccelCombo"})
        for (const QString& text : Entries(form, box)) EXPECT_LE(text.size(), 81) << box;
    auto* memo = Child<QPlainTextEdit>(form, "CodeMemo");
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(4);
    memo->setTextCursor(cursor);
    items->setCurrentIndex(1);
    form.SpeedButton1Click();
    // Compared inside EXPECT_TRUE, so that a failure does not print both texts of 60,000
    // characters.
    EXPECT_TRUE(lw::FromQt(memo->toPlainText()) == "x = @Point[" + huge + "].Y;\n");
    // The 14 is 4 for "x = ", 7 for "@Point[" and 3 for "].Y".
    EXPECT_EQ(memo->textCursor().positionInBlock(), static_cast<int>(huge.size()) + 14);  // after the item
}

// The new block is not in the list, so only "Decl" can clash. The comparison is exact: "decl" is
// accepted, unlike in the code point editor, where case is ignored.
TEST_F(CodeFormsTest, BlockEditorChecksTheNameInItsListAndStoresOnOk)
{
    lw::CodeList& list = project().VarCode;
    lw::pMacPointType other = lw::MakePoint(lw::kCodeKind);
    other->SetNameRaw("Decl");
    list.push_back(other);
    lw::pMacPointType block = lw::MakePoint(lw::kCodeKind);
    block->SetNameRaw("");
    lw::TStraightCodeForm form(nullptr, &list, block);
    EXPECT_EQ(form.objectName(), "StraightCodeForm");
    EXPECT_EQ(form.findChild<QPushButton*>("ChangeButton"), nullptr);
    EXPECT_FALSE(OkEnabled(form));
    Type(form, "Decl");
    EXPECT_FALSE(OkEnabled(form));
    Type(form, "decl");
    EXPECT_TRUE(OkEnabled(form));
    Child<QPlainTextEdit>(form, "CodeMemo")->setPlainText("var a;\nvar b;");
    // The block's name is no point: the List offers the style's points alone.
    EXPECT_EQ(Entries(form, "ListCombo"), QStringList({"@Point[Start]", "@Point[A]", "@Point[AA]"}));
    form.OkButtonClick();
    EXPECT_EQ(block->Name, "decl");
    EXPECT_EQ(block->CodeData, "var a;\r\nvar b;");
}

// Adds the facade that opens the forms and a main window whose trace shows which updates a facade
// call caused.
class CodeFacadeTest : public CodeFormsTest {
protected:
    lwtest::RecordingMainWindow main;
    lw::LwDisplayImp facade;
};

TEST_F(CodeFacadeTest, NewCodePointKeepsTheAcceptedPointAndDropsTheCancelledOne)
{
    lw::StyleTree* child = baseStyle().AddSubStyle("Child");
    // Both halves of the test are measured against this count: one more after OK, and still one
    // more after the cancelled second call.
    const size_t before = baseStyle().Data.Points.size();
    lwtest::WhenModal([](QWidget* dialog) {
        EXPECT_FALSE(dialog->findChild<QPushButton*>("ChangeButton")->isEnabled());
        EXPECT_EQ(dialog->findChild<QLineEdit*>("NameEdit")->text(), "New");
        static_cast<lw::TCodePointForm*>(dialog)->OkButtonClick();
    });
    facade.NewCodePoint(0);
    ASSERT_EQ(baseStyle().Data.Points.size(), before + 1);
    EXPECT_EQ(baseStyle().Data.Points.back()->Name, "New");
    // The new point must be found from the child style too, not only in the style it was added to.
    EXPECT_NE(child->FindPoint("New"), nullptr);
    EXPECT_EQ(main.Trace(), "RefreshAfterPointChange(New) UpdateCommandStates RepaintActiveStyleWindow");

    lwtest::WhenModal([](QWidget* dialog) {
        // "New" was taken by the point accepted above, so the next proposal carries a number.
        EXPECT_EQ(dialog->findChild<QLineEdit*>("NameEdit")->text(), "New(2)");
        static_cast<QDialog*>(dialog)->reject();
    });
    facade.NewCodePoint(0);
    EXPECT_EQ(baseStyle().Data.Points.size(), before + 1);
}

// The caption passed in becomes the window title. The answer tells OK from Cancel, and the
// accepted name is stored in the block itself.
TEST_F(CodeFacadeTest, EditStraightCodeTakesTheCaptionAndAnswersOk)
{
    lw::pMacPointType block = lw::MakePoint(lw::kCodeKind);
    block->SetNameRaw("");
    lwtest::WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "New Declaration");
        dialog->findChild<QLineEdit*>("NameEdit")->setText("D");
        static_cast<lw::TStraightCodeForm*>(dialog)->OkButtonClick();
    });
    EXPECT_TRUE(facade.EditStraightCode(block, &project().VarCode, "New Declaration"));
    EXPECT_EQ(block->Name, "D");
    lwtest::WhenModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    EXPECT_FALSE(facade.EditStraightCode(block, &project().VarCode, ""));
}

// OK answers true even when nothing was edited, so the result tells how the dialog was closed, not
// whether the point changed.
TEST_F(CodeFacadeTest, EditCodePointAnswersByTheResult)
{
    lwtest::WhenModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    EXPECT_FALSE(facade.EditCodePoint(a, 0, 0));
    lwtest::WhenModal([](QWidget* dialog) { static_cast<lw::TCodePointForm*>(dialog)->OkButtonClick(); });
    EXPECT_TRUE(facade.EditCodePoint(a, 0, 0));
}

// The rename to B has already reached the point and the other piece when Change is pressed.
// Cancelling the list of kinds must leave both with the name A.
TEST_F(CodeFacadeTest, ChangeOffersTheKindsAndKeepsTheNameOnA)
{
    QString secondDialog;
    lwtest::WhenModal([&secondDialog](QWidget* dialog) {
        auto* form = static_cast<lw::TCodePointForm*>(dialog);
        form->NameEditEnter();
        dialog->findChild<QLineEdit*>("NameEdit")->setText("B");
        form->NameEditExit();
        // The second callback is set inside the first, just before the click that opens the second
        // dialog; set any earlier, it could be taken for the first one.
        lwtest::WhenModal([&secondDialog](QWidget* list) {
            secondDialog = list->objectName();
            static_cast<QDialog*>(list)->reject();
        });
        dialog->findChild<QPushButton*>("ChangeButton")->click();
    });
    EXPECT_FALSE(facade.EditCodePoint(a, 0, 0));  // the kind list was cancelled
    EXPECT_EQ(secondDialog, "ListDialogForm");
    EXPECT_EQ(a->Name, "A");
    EXPECT_EQ(back->CodeData, "@Point[P].X = @Point[A].X;");
}

}  // namespace

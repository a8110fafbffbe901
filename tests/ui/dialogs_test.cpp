// The facade's message boxes, pick and check lists, text window, change-children warning and message
// list, answered as a user would through the real dialogs.
#include "modaldriver.h"
#include "ui/dialogs/editobjectwarningform.h"
#include "ui/dialogs/highlightform.h"
#include "ui/dialogs/listdialogform.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/display/messagelistform.h"
#include "ui/qttext.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using lwtest::Click;
using lwtest::ClickBox;
using lwtest::WhenModal;

// Runs the facade's real dialogs and answers them from inside. A test hands WhenModal an action
// and then makes the call that opens the dialog; the call blocks until the action has closed it,
// and its result is checked after that. The list dialogs keep state between calls: create, add,
// show, query, free. Tests that need no modal run build the form directly and work its widgets.
class DialogsTest : public ::testing::Test {
protected:
    lw::LwDisplayImp display;
    // Stands below display so that it is destroyed first, while the display it refers to still
    // exists.
    lw::ScopedDisplay installed{&display};
};

// --- Message boxes ---

TEST_F(DialogsTest, AskYesNoCancelAnswersByButtonKeyAndCloseBox)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> answer;
        int expected;
    };
    // The three answers are 1, 0 and -1. Leaving the box by Escape or by its close box has to
    // count as Cancel, so that no unsaved work is given up by accident.
    const Case cases[] = {
        {"Yes", [](QWidget* box) { ClickBox(box, QMessageBox::Yes); }, 1},
        {"No", [](QWidget* box) { ClickBox(box, QMessageBox::No); }, 0},
        {"Cancel", [](QWidget* box) { ClickBox(box, QMessageBox::Cancel); }, -1},
        {"Escape", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }, -1},
        {"close box", [](QWidget* box) { box->close(); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The action must be in place before the next call, which does not return until the box is
        // closed.
        WhenModal(c.answer);
        EXPECT_EQ(display.AskYesNoCancel("Do you want to save your work?", "Save"), c.expected);
    }
}

TEST_F(DialogsTest, AskYesNoIsTrueOnlyForYes)
{
    WhenModal([](QWidget* box) { ClickBox(box, QMessageBox::Yes); });
    EXPECT_TRUE(display.AskYesNo("Delete?", "Delete"));
    WhenModal([](QWidget* box) { ClickBox(box, QMessageBox::No); });
    EXPECT_FALSE(display.AskYesNo("Delete?", "Delete"));
    // With only two answers Escape has to fall on the side of No.
    WhenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_FALSE(display.AskYesNo("Delete?", "Delete"));
}

// The question before a step without undo: Return and Escape keep things as they are.
TEST_F(DialogsTest, AskYesNoDefaultNoAnswersNoToReturn)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> answer;
        bool expected;
    };
    const Case cases[] = {
        {"Return", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }, false},
        {"Escape", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
        {"Yes", [](QWidget* box) { ClickBox(box, QMessageBox::Yes); }, true},
        {"No", [](QWidget* box) { ClickBox(box, QMessageBox::No); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text;
        WhenModal([&](QWidget* box) {
            // The text is copied before the answer is given, because the answer closes the box.
            text = qobject_cast<QMessageBox*>(box)->text();
            c.answer(box);
        });
        EXPECT_EQ(display.AskYesNoDefaultNo("Purge everything?", "Purge"), c.expected);
        EXPECT_EQ(text.toStdString(), "Purge everything?");
    }
}

TEST_F(DialogsTest, BoxesShowCaptionAndEightBitTextAsTheyAreWithoutIcon)
{
    // Icon and format start with values the test does not expect, so a look that never took place
    // cannot pass for a good one.
    struct Seen {
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::Warning;
        Qt::TextFormat format = Qt::RichText;
    };
    // The returned action keeps a reference to seen, which therefore has to live until the dialog
    // has been answered.
    auto look = [](Seen& seen) {
        return [&seen](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            seen = {box->windowTitle(), box->text(), box->icon(), box->textFormat()};
            ClickBox(box, QMessageBox::Ok);
        };
    };
    Seen error, message;
    WhenModal(look(error));
    display.ShowError("Can not edit Start Point");
    EXPECT_EQ(error.caption, "Error");
    EXPECT_EQ(error.text, "Can not edit Start Point");
    EXPECT_EQ(error.icon, QMessageBox::NoIcon);
    WhenModal(look(message));
    // The text is split into two literals because a hex escape takes every hex digit that follows,
    // and the e after \xDF would be read as part of it.
    display.ShowMessage(
        "Gr\xF6\xDF"
        "e <b>x</b> \x80",
        "Ma\xDF");
    EXPECT_EQ(message.caption, QString::fromUtf8("Ma\u00DF"));
    // Byte 0x80 has to arrive as the euro sign, which tells the Windows-1252 code page from
    // Latin-1, where it would be a control character. The tags stay visible as typed.
    EXPECT_EQ(message.text, QString::fromUtf8("Gr\u00F6\u00DFe <b>x</b> \u20AC"));
    EXPECT_EQ(message.format, Qt::PlainText);  // a text is never taken as markup
}

// --- Check list ---

TEST_F(DialogsTest, CheckListSelectsTheEntriesAddedAsNotVisible)
{
    // A mark stands for an entry that is not visible. Back is added as not visible and starts
    // marked, while Front and Belt count as unchecked after OK.
    display.CheckListCreate("Display Point");
    display.CheckListAdd("Front", true);
    display.CheckListAdd("Back", false);
    display.CheckListAdd("Belt", true);
    EXPECT_EQ(display.CheckListDialog()->windowTitle(), "Display Point");
    WhenModal([](QWidget* dialog) { Click(dialog, "OkButton"); });
    EXPECT_TRUE(display.CheckListShow());
    ASSERT_EQ(display.CheckListCount(), 3);
    EXPECT_EQ(display.CheckListName(1), "Back");
    EXPECT_TRUE(display.CheckListIsUnchecked(0));
    EXPECT_FALSE(display.CheckListIsUnchecked(1));
    EXPECT_TRUE(display.CheckListIsUnchecked(2));
    EXPECT_FALSE(display.CheckListIsUnchecked(3));  // out of range
    display.CheckListFree();
    EXPECT_EQ(display.CheckListCount(), 0);  // no dialog: neutral answers
    EXPECT_EQ(display.CheckListName(0), "");
}

TEST_F(DialogsTest, CheckListCancelMarksEverythingAndAnswersFalse)
{
    display.CheckListCreate("Display Object");
    display.CheckListAdd("Front", true);
    display.CheckListAdd("Back", true);
    EXPECT_FALSE(display.CheckListDialog()->IsMarked(0));  // all visible: nothing marked at first
    WhenModal([](QWidget* dialog) { Click(dialog, "CancelButton"); });
    EXPECT_FALSE(display.CheckListShow());
    // Both entries started without a mark, so these answers come from Cancel marking everything. A
    // caller tells this from a real choice by the false that CheckListShow returned.
    EXPECT_FALSE(display.CheckListIsUnchecked(0));
    EXPECT_FALSE(display.CheckListIsUnchecked(1));
    display.CheckListFree();
}

TEST_F(DialogsTest, CheckListTypeAheadBackspaceAndEscape)
{
    // Built without the facade and shown without a modal run, so that the state can be checked
    // between one key and the next.
    lw::THighlightForm form;
    for (const char* entry : {"Front", "Back", "Belt"}) form.AddEntry(entry, false);
    form.show();
    auto* edit = form.findChild<QLineEdit*>("SelectedEdit");
    auto* list = form.findChild<QListWidget*>("NameList");
    ASSERT_TRUE(edit && list);
    // B completes to Back, the first entry that begins with it, and selects the added letters. The
    // E below replaces that selection, so the typed part becomes "Be" and only Belt fits, at row
    // 2.
    QTest::keyClick(edit, Qt::Key_B);
    EXPECT_EQ(edit->text(), "Back");
    EXPECT_EQ(edit->selectedText(), "ack");
    QTest::keyClick(edit, Qt::Key_E);
    EXPECT_EQ(edit->text(), "Belt");
    EXPECT_EQ(edit->selectedText(), "lt");
    EXPECT_EQ(list->currentRow(), 2);
    QTest::keyClick(edit, Qt::Key_X);  // no entry: beeps, the box stays
    EXPECT_EQ(edit->text(), "Belt");
    EXPECT_FALSE(form.IsMarked(2));  // type-ahead moves the focus, never the marks
    // Selects "elt", as if B were typed and the rest completed. Backspace takes the selection and
    // also the typed letter before it. Removing the selection alone would leave a B that completes
    // straight away again.
    edit->setSelection(1, 3);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "");
    QTest::keyClick(&form, Qt::Key_Escape);  // "&None" takes the key: every entry marked, still open
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.IsMarked(0) && form.IsMarked(1) && form.IsMarked(2));
    // The opposite of the key above: all entries visible means that no mark remains.
    form.AllClick();
    EXPECT_FALSE(form.IsMarked(0));
}

// --- Pick list ---

TEST_F(DialogsTest, PickListOkFollowsTheSelection)
{
    display.ListCreate("Edit Measure");
    for (const char* entry : {"Front", "Back", "Belt"}) display.ListAdd(entry);
    // Both flags start with the value the test does not expect, so they pass only if the action
    // really ran.
    bool okAtFirst = true;
    bool okAfterChoice = false;
    WhenModal([&](QWidget* dialog) {
        auto* ok = dialog->findChild<QPushButton*>("OkButton");
        okAtFirst = ok->isEnabled();
        auto* list = dialog->findChild<QListWidget*>("ListBox");
        // The choice has to come before the click, since Qt ignores a click on a disabled button
        // and the dialog would stay open.
        list->setCurrentRow(1);
        okAfterChoice = ok->isEnabled();
        ok->click();
    });
    EXPECT_TRUE(display.ListShow());
    EXPECT_FALSE(okAtFirst);
    EXPECT_TRUE(okAfterChoice);
    EXPECT_EQ(display.ListSelectedText(), "Back");
    EXPECT_EQ(display.ListSelectedIndex(), 1);
    display.ListFree();
}

TEST_F(DialogsTest, PickListDoubleClickOnTheEmptyPartGivesOkWithoutChoice)
{
    display.ListCreate("Delete Point");
    display.ListAdd("Front");
    WhenModal([](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>("ListBox");
        // Five pixels above the lower edge of the view lies well below the single row, so the
        // click meets no entry.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, list->viewport()->height() - 5));
    });
    EXPECT_TRUE(display.ListShow());
    // The dialog was accepted without a choice, so after a true from ListShow a caller still has
    // to look for index -1.
    EXPECT_EQ(display.ListSelectedIndex(), -1);
    EXPECT_EQ(display.ListSelectedText(), "");
    display.ListFree();
}

TEST_F(DialogsTest, PickListCancelSetIndexAndSecondCreate)
{
    display.ListCreate("First");
    display.ListAdd("Front");
    display.ListCreate("Second");  // the first dialog goes; nothing of it remains
    display.ListAdd("Back");
    display.ListAdd("Belt");
    EXPECT_EQ(display.PickListDialog()->Count(), 2);
    display.ListSetIndex(1);
    EXPECT_EQ(display.ListSelectedText(), "Belt");
    display.ListSetIndex(7);  // out of range: no choice
    EXPECT_EQ(display.ListSelectedIndex(), -1);
    // A choice is in place before Cancel is clicked, so the false below comes from the button and
    // not from a missing selection.
    display.ListSetIndex(0);
    WhenModal([](QWidget* dialog) { Click(dialog, "CancelButton"); });
    EXPECT_FALSE(display.ListShow());
    display.ListFree();
    EXPECT_FALSE(display.ListShow());  // without a dialog every query is neutral
    EXPECT_EQ(display.ListSelectedIndex(), -1);
    EXPECT_EQ(display.ListSelectedText(), "");
    // Without a dialog the calls that change something have to return quietly too.
    display.ListAdd("ignored");
    display.ListSetIndex(0);
}

// --- Names far past any legal one ---

// A name of 60,000 characters read from a file, in the check list and in the pick list: its row shows
// the quoted start (a list that laid the whole name out froze the dialog), and the answer read through
// the row is the name whole.
TEST_F(DialogsTest, AHugeNameIsListedByItsStartAndAnsweredWhole)
{
    const std::string huge = "Neck" + std::string(60000, 'n');
    struct Case {
        const char* list;
        std::function<QListWidget*()> fill;   // the dialog's list, the huge name its second entry
        std::function<std::string()> answer;  // the name the dialog gives back for that entry
    };
    // Each fill leaves its dialog open for queries without showing it, and the answer reads from
    // that same dialog. This is why both are freed only after the loop.
    const Case cases[] = {
        {"check list",
         [&] {
             display.CheckListCreate("Display Point");
             display.CheckListAdd("Front", true);
             display.CheckListAdd(huge, true);
             return display.CheckListDialog()->findChild<QListWidget*>("NameList");
         },
         [&] { return display.CheckListName(1); }},
        {"pick list",
         [&] {
             display.ListCreate("Edit Point");
             display.ListAdd("Front");
             display.ListAdd(huge);
             display.ListSetIndex(1);
             return display.PickListDialog()->findChild<QListWidget*>("ListBox");
         },
         [&] { return display.ListSelectedText(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        QListWidget* list = c.fill();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(1)->text(), lw::ToQtShown(huge));
        EXPECT_LE(list->item(1)->text().size(), 81);
        // The comparison stands inside EXPECT_TRUE so that a failure does not print the names in
        // full.
        EXPECT_TRUE(c.answer() == huge);
    }
    display.CheckListFree();
    display.ListFree();
}

// A click on a long entry of the check list puts the name whole into the box above (one that the box can
// hold), where type-ahead goes on from it.
TEST_F(DialogsTest, AClickOnALongCheckListEntryTypesTheWholeName)
{
    // With "Neck" the name has 30,004 characters, below the 32,767 that a QLineEdit holds by
    // default, so the box can take all of it.
    const std::string huge = "Neck" + std::string(30000, 'n');
    lw::THighlightForm form;
    form.AddEntry("Front", false);
    form.AddEntry(huge, false);
    form.show();
    auto* edit = form.findChild<QLineEdit*>("SelectedEdit");
    auto* list = form.findChild<QListWidget*>("NameList");
    ASSERT_TRUE(edit && list);
    // The form has to be shown by now, because the rectangle comes from the laid out list. It is
    // given in the coordinates of the viewport, which is therefore the widget to click.
    const QRect row = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_LE(list->item(1)->text().size(), 81);
    EXPECT_TRUE(lw::FromQt(edit->text()) == huge);
    // The shortened row must not have replaced the name that the form keeps for it.
    EXPECT_TRUE(form.Entries() == (std::vector<std::string>{"Front", huge}));
}

// --- Text window and warning ---

TEST_F(DialogsTest, TextWindowIsReadOnlyUnlessEditable)
{
    for (const bool editable : {false, true}) {
        SCOPED_TRACE(editable);
        bool readOnly = !editable;
        QString shown;
        WhenModal([&](QWidget* dialog) {
            // The memo belongs to the dialog, so its state is copied out while the window is open
            // and compared once the call has returned.
            auto* memo = dialog->findChild<QPlainTextEdit*>("Memo");
            readOnly = memo->isReadOnly();
            shown = memo->toPlainText();
            EXPECT_EQ(dialog->windowTitle(), "Import Report");
            Click(dialog, "OkButton");
        });
        display.ShowText("line 1\nline 2", "Import Report", editable);
        EXPECT_EQ(readOnly, !editable);
        EXPECT_EQ(shown, "line 1\nline 2");
    }
}

TEST_F(DialogsTest, WarningTextAndAnswers)
{
    // The text, transcribed apart from the dialog's own table.
    const char* const expected[] = {
        "Clicking the OK button in a parent style has consequences for this object in the children.",
        "",
        "These are your options:",
        "",
        "Change Children    - this object in all children is reset to the changed parent",
        "",
        "Keep Children        - this object in all children stays unchanged, ",
        "                                changes are made only to the parent ",
        "                                (you may also want to make the change in the children)",
        "",
        "Cancel                    - the change in the parent is cancelled",
        "",
        "NOTE: If you only want to rename an object,",
        "selecting \"Keep Children\" will rename the object in the children,",
        "but the object is otherwise unchanged.",
    };
    lw::TEditObjectWarningForm warning;
    const QStringList lines = warning.findChild<QPlainTextEdit*>("Memo")->toPlainText().split('\n');
    // An ASSERT, because the loop below reads fifteen lines by index.
    ASSERT_EQ(lines.size(), 15);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(lines[i].toStdString(), expected[i]) << "line " << i + 1;
    EXPECT_EQ(warning.windowTitle(), "Warning");

    // Until a warning dialog is set the answer is the one for Cancel, so a change in a parent
    // style does not go through unasked.
    EXPECT_EQ(display.AskChangeChildren(), -1);  // no warning dialog yet
    display.SetEditObjectWarningForm(&warning);
    // The empty caption stands for closing the window without a button, which has to count as
    // Cancel.
    const std::pair<const char*, int> answers[] = {
        {"Change Children", 1}, {"Keep Children", 0}, {"Cancel", -1}, {"", -1}};
    for (const auto& [button, answer] : answers) {
        SCOPED_TRACE(button);
        // The name from the structured binding is captured through an initializer, because C++17
        // does not allow capturing such a name directly. The action gets its own QString that way.
        WhenModal([button = QString(button)](QWidget* dialog) {
            if (button.isEmpty()) {
                dialog->close();
            } else {
                Click(dialog, button);
            }
        });
        EXPECT_EQ(display.AskChangeChildren(), answer);
    }
}

// --- Message list ---

TEST(MessageListLinesTest, NumbersEveryLineButTheFirst)
{
    using Lines = std::vector<std::string>;
    // A line feed, a carriage return and the pair of both each end one line, so the pair does not
    // add an empty one. The first line is a heading without a number, which makes the second line
    // number 1.
    EXPECT_EQ(lw::MessageListLines("a\nb\r\nc\rd", true), (Lines{"a", "1: b", "2: c", "3: d"}));
    EXPECT_EQ(lw::MessageListLines("a\nb", false), (Lines{"a", "b"}));
    EXPECT_EQ(lw::MessageListLines("", true), (Lines{""}));
    // A break at the end opens one more line, empty but numbered.
    EXPECT_EQ(lw::MessageListLines("a\n", true), (Lines{"a", "1: "}));
}

// The memo's selection as text (line breaks as '\n').
QString Selection(const QPlainTextEdit& memo)
{
    // In a selection Qt gives a line break as the paragraph separator U+2029, which would never
    // match the '\n' in the expected texts.
    return memo.textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n');
}

TEST(MessageListFormTest, SelectsTheLineWithItsNumberAndKeepsItWithoutNumbers)
{
    lw::TMessageListForm form(nullptr, "Error on code: x\nfirst\nsecond\nthird", 2);
    QPlainTextEdit& memo = *form.Memo();
    EXPECT_EQ(memo.toPlainText(), "Error on code: x\n1: first\n2: second\n3: third");
    // The selection covers the whole line with its number and the break after it.
    EXPECT_EQ(Selection(memo), "2: second\n");
    // The caption is the text on a single line, with blanks for the breaks and without the
    // numbers.
    EXPECT_EQ(form.windowTitle(), "Error on code: x first second third");
    // Taking the numbers away shifts every position in the text, so the selection has to be found
    // again from the line and cannot be kept by its old offsets.
    form.ShowLines()->click();
    EXPECT_EQ(memo.toPlainText(), "Error on code: x\nfirst\nsecond\nthird");
    EXPECT_EQ(Selection(memo), "second\n");
}

TEST(MessageListFormTest, ALineOutsideTheTextSelectsNothing)
{
    for (const int line : {-1, 4, 100}) {
        lw::TMessageListForm form(nullptr, "a\nb\nc", line);
        EXPECT_FALSE(form.Memo()->textCursor().hasSelection()) << line;
    }
    lw::TMessageListForm last(nullptr, "a\nb", 1);
    EXPECT_EQ(Selection(*last.Memo()), "1: b");  // the last line has no break to take
}

TEST_F(DialogsTest, ShowMessageListRunsTheWindowModally)
{
    QString caption;
    WhenModal([&](QWidget* dialog) {
        // Holds the object name of the window, read from inside the modal run. It stays empty if
        // no modal window ever reached the action.
        caption = dialog->objectName();
        Click(dialog, "BitBtn1");
    });
    display.ShowMessageList("Error on code: y\nmain() {", 1, "");
    EXPECT_EQ(caption, "MessageListForm");
}

}  // namespace

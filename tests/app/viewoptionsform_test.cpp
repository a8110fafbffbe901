// The Exclusion Rules dialog in the main window on the project of two pieces (Front with Long and Short,
// Back): opened by "Exclusion &Rules..." and by the Style Manager's "Exclusions", its lists, the ticks,
// Add and Delete, OK storing the rules with the warning, Cancel and the close box changing nothing, and
// the rules written with the project.
#include "mainwindowfixture.h"
#include "startdialoganswer.h"

#include "app/viewoptionsform.h"
#include "foundation/textfiles.h"
#include "app/viewoptionslogic.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/modaldriver.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using lwtest::MainWindowFixture;

// Each test starts with Back, the one style of the second piece, as the current style, with the
// project unmodified and no display calls recorded. The usual course is to work the dialog through
// RunDialog and then to compare the rules stored in the model through BackGroups.
class ViewOptionsFormTest : public MainWindowFixture {
protected:
    ViewOptionsFormTest()
    {
        // The project is opened and the style selected before the modified flag and the recorded
        // calls are cleared, so whatever those two steps cause is not counted in a test's results.
        EXPECT_TRUE(form.OpenProject(CopyFixture("app/viewform/twopieces.lw4", "twopieces.lw4")));
        SelectStyle(1, "Back");
        form.ClearModified();
        display.ClearCalls();
    }
    // The selection is kept in globals that outlive the fixture; they are reset so that the next
    // test does not start with a name from this one's project.
    ~ViewOptionsFormTest() override
    {
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
    }
    // The current style is the pair of piece index and caption, since two pieces may have a style
    // of the same caption. The commands are updated afterwards because RunDialog triggers the
    // ViewOptions action, and a disabled QAction ignores a trigger.
    void SelectStyle(int piece, const std::string& caption)
    {
        lw::CurrentPieceIndex = piece;
        lw::CurrentStyleName = caption;
        form.UpdateCommandStates();
    }
    // Looked up anew at each call: several tests open a project again, and a pointer kept from
    // before would belong to the old one.
    lw::StyleTree* Back() const { return lw::GetProject()->FindPiece("Back")->Root; }
    static QListWidget* List(QWidget* dialog, const char* name)
    {
        return dialog->findChild<QListWidget*>(name);
    }
    static std::vector<std::string> Lines(QListWidget* list)
    {
        std::vector<std::string> lines;
        for (int row = 0; row < list->count(); ++row) lines.push_back(list->item(row)->text().toStdString());
        return lines;
    }
    // One value for each row from the top, the piece row included; for Front, Long and Short,
    // {false, true, false} means that Long alone is ticked.
    static std::vector<bool> Ticks(QListWidget* list)
    {
        std::vector<bool> ticks;
        for (int row = 0; row < list->count(); ++row)
            ticks.push_back(list->item(row)->checkState() == Qt::Checked);
        return ticks;
    }
    // The user's tick (or its clearing) of a row.
    static void Tick(QListWidget* list, int row, bool on)
    {
        // Sets the state on the item, which makes the list emit its change signal without any
        // mouse event. The way from a real click to the tick has its own test below.
        list->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // Opens the dialog through the command; the action runs on it, then the button of that name.
    void RunDialog(const std::function<void(QWidget*)>& action, const char* button)
    {
        // Set up before the trigger, because the trigger does not return until the dialog is
        // closed; the references captured here are still valid while the dialog runs.
        lwtest::WhenModal([&, button](QWidget* dialog) {
            EXPECT_EQ(lw::ViewOptionsForm, dialog);
            action(dialog);
            // With an empty button name nothing is pressed, so the action has to close the dialog
            // itself.
            if (*button) lwtest::Click(dialog, button);
        });
        form.findChild<QAction*>("ViewOptions")->trigger();
        // The global must be null again once the dialog has closed, whichever way it was closed.
        EXPECT_EQ(lw::ViewOptionsForm, nullptr);
    }
    // Row 0 is the piece Front, so rows 1 and 2 are Long and Short. Ticking both before one press
    // of Add makes a single group, shown as "Long + Short": both must be chosen for it to apply.
    static void TickLongAndShortTogether(QWidget* dialog)
    {
        Tick(List(dialog, "PieceList"), 1, true);
        Tick(List(dialog, "PieceList"), 2, true);
        lwtest::Click(dialog, "AddButton");
    }
    // Reads the rules from the model, not from the dialog. The outer vector holds the alternatives
    // (OR), each inner one the pairs of piece and style that must hold together (AND).
    std::vector<lw::ExclusionGroup> BackGroups() const { return lw::StoredGroups(*Back()); }
};

TEST_F(ViewOptionsFormTest, ShowsTheStyleTheEarlierPiecesAndTheExplanation)
{
    RunDialog(
        [](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle().toStdString(), "Exclusion Rules");
            auto* name = dialog->findChild<QLabel*>("StyleName");
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text().toStdString(), "Back");
            EXPECT_TRUE(name->font().bold());
            // Only what comes before Back is offered: Front and, indented by four spaces, its two
            // styles. Back itself is not in the list.
            EXPECT_EQ(Lines(List(dialog, "PieceList")),
                      (std::vector<std::string>{"Front", "    Long", "    Short"}));
            EXPECT_TRUE(Lines(List(dialog, "SkipListBox")).empty());
            auto* memo = dialog->findChild<QPlainTextEdit*>("Memo1");
            ASSERT_NE(memo, nullptr);
            EXPECT_TRUE(memo->isReadOnly());
            // The text is compared whole, hard line breaks included, so a change of its wrapping
            // fails here too.
            EXPECT_EQ(
                memo->toPlainText().toStdString(),
                "Set an \"OR\" condition by \nclicking the \"Add\" button after \nhighlighting each "
                "style.\n\n"
                "(Example: \"...if EITHER Style 1 \nOR Style 2 is chosen\")\n\nSet an \"AND\" condition by \n"
                "highlighting more than one \nstyle and then clicking the \n\"Add\" button.\n\n"
                "(Example: \"...if BOTH Style 1 \nAND Style 2 are chosen\")");
        },
        "CancelButton");
}

// Captions of megabytes read from a file: the dialog's label and rows show their quoted start, and a
// ticked row still stores the style by its whole caption.
TEST_F(ViewOptionsFormTest, HugeCaptionsAreShownByTheirStartAndStoredWhole)
{
    const std::string back = "Back" + std::string(16 * 1024 * 1024, 'b');
    const std::string longer = "Long" + std::string(16 * 1024 * 1024, 'l');
    std::string project = lwtest::ReadBytes(lwtest::DataPath("app/viewform/twopieces.lw4"));
    // The captions are replaced in the file's text before it is opened, so the long names come in
    // through the reader as they would from a user's file.
    project = lw::ReplaceAll(project, "<Caption>Back</Caption>", "<Caption>" + back + "</Caption>");
    project = lw::ReplaceAll(project, "<Caption>Long</Caption>", "<Caption>" + longer + "</Caption>");
    const std::string path = (work.path() / "hugecaptions.lw4").string();
    lwtest::WriteBytes(path, project);
    ASSERT_TRUE(form.OpenProject(path));
    // The selection needs the whole caption; the shortened form exists only for display.
    SelectStyle(1, back);
    // Four letters and 76 more make 80 characters, followed by the ellipsis. The expected label
    // for Back is built in the same way.
    const std::string shownLong = "Long" + std::string(76, 'l') + "\u2026";
    RunDialog(
        [&](QWidget* dialog) {
            auto* name = dialog->findChild<QLabel*>("StyleName");
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text().toStdString(), "Back" + std::string(76, 'b') + "\u2026");
            EXPECT_EQ(Lines(List(dialog, "PieceList")),
                      (std::vector<std::string>{"Front", "    " + shownLong, "    Short"}));
            TickLongAndShortTogether(dialog);
            // In a rule's line each style is shortened by itself, so "Short" can still be read
            // after the long name.
            EXPECT_EQ(Lines(List(dialog, "SkipListBox")), std::vector<std::string>{shownLong + " + Short"});
        },
        "OkButton");
    const lw::PieceType* piece = lw::GetProject()->FindPiece(back);
    ASSERT_NE(piece, nullptr);
    // The stored pair holds the full caption of more than 16 million characters. Had the rule been
    // built from the row's text, it would end in the ellipsis and name no style.
    EXPECT_EQ(lw::StoredGroups(*piece->Root),
              (std::vector<lw::ExclusionGroup>{{{"Front", longer}, {"Front", "Short"}}}));
}

TEST_F(ViewOptionsFormTest, AStyleOfTheFirstPieceHasNoStylesToChooseFrom)
{
    // Long belongs to piece 0, which has no piece before it, so the list stays without rows.
    SelectStyle(0, "Long");
    RunDialog([](QWidget* dialog) { EXPECT_EQ(List(dialog, "PieceList")->count(), 0); }, "CancelButton");
}

TEST_F(ViewOptionsFormTest, TicksOfThePieceRowReachItsStylesAndComeBack)
{
    RunDialog(
        [](QWidget* dialog) {
            QListWidget* pieces = List(dialog, "PieceList");
            // Ticking Front ticks both of its styles. Clearing Short then clears Front's row as
            // well, since not all of its styles are ticked any more, but leaves Long: {true, true,
            // true} becomes {false, true, false}.
            Tick(pieces, 0, true);
            EXPECT_EQ(Ticks(pieces), (std::vector<bool>{true, true, true}));
            Tick(pieces, 2, false);
            EXPECT_EQ(Ticks(pieces), (std::vector<bool>{false, true, false}));
        },
        "CancelButton");
}

TEST_F(ViewOptionsFormTest, OkStoresOneAndGroupAndTwoOrGroupsWithTheWarning)
{
    RunDialog(
        [](QWidget* dialog) {
            QListWidget* pieces = List(dialog, "PieceList");
            TickLongAndShortTogether(dialog);
            // Add clears the ticks, so the next combination starts from nothing; without that, the
            // next two presses could not give "Long" and "Short" as lines of their own.
            EXPECT_EQ(Ticks(pieces), (std::vector<bool>{false, false, false}));
            Tick(pieces, 1, true);
            lwtest::Click(dialog, "AddButton");
            Tick(pieces, 2, true);
            lwtest::Click(dialog, "AddButton");
            // The same combination a second time adds no line: the list still has three. The ticks
            // are cleared here too, which is why the next press finds none.
            TickLongAndShortTogether(dialog);    // listed already
            lwtest::Click(dialog, "AddButton");  // nothing ticked: said so
            EXPECT_EQ(Lines(List(dialog, "SkipListBox")),
                      (std::vector<std::string>{"Long + Short", "Long", "Short"}));
        },
        "OkButton");
    // The groups are stored in the order of their lines: first the pair that must hold together,
    // then the two single styles as alternatives.
    EXPECT_EQ(BackGroups(),
              (std::vector<lw::ExclusionGroup>{
                  {{"Front", "Long"}, {"Front", "Short"}}, {{"Front", "Long"}}, {{"Front", "Short"}}}));
    // Back is the only style of its piece.
    EXPECT_EQ(display.CallCount("ShowMessage"), 2);
    // Of the two messages counted, the first comes from Add with nothing ticked and the second
    // from OK. The last one is compared, so it has to be OK's warning.
    EXPECT_EQ(display.LastCall("ShowMessage").args,
              (std::vector<std::string>{"You may have excluded every style in the piece", "Warning"}));
    EXPECT_TRUE(form.IsModified());  // everything refreshed
}

// Rules of a style that no popup offers (here Back, the root, once it has a child of its own) are
// stored all the same and said to be never asked. For Lined, alone below Back and the only leaf of its
// piece, the one box is the warning of a piece left without a style, as before.
TEST_F(ViewOptionsFormTest, OkSaysWhereNoPopupWillAskTheRules)
{
    // Created with new and handed to the tree by AppendChild; the test keeps the pointer to read
    // the rules at the end and does not delete it.
    auto* lined = new lw::StyleTree;
    lined->Data.Caption = "Lined";
    Back()->AppendChild(lined);
    struct Case {
        const char* style;
        const char* said;
    };
    const Case cases[] = {
        {"Back", "Style 'Back' is the root of its piece: its exclusion rules are never asked"},
        {"Lined", "You may have excluded every style in the piece"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Cleared in every round so that the count of one below belongs to this style alone.
        display.ClearCalls();
        SelectStyle(1, c.style);
        RunDialog(
            [](QWidget* dialog) {
                Tick(List(dialog, "PieceList"), 1, true);
                lwtest::Click(dialog, "AddButton");
            },
            "OkButton");
        // Exactly one box for either style: Lined must not get a second message besides the
        // warning.
        EXPECT_EQ(display.CallCount("ShowMessage"), 1);
        EXPECT_EQ(display.LastCall("ShowMessage").args, (std::vector<std::string>{c.said, "Warning"}));
    }
    EXPECT_EQ(lw::StoredGroups(*lined), (std::vector<lw::ExclusionGroup>{{{"Front", "Long"}}}));
}

// A click on a row's text ticks the row as its check box does, and a second click clears the tick; a
// click on the check box itself changes the tick once. Ticking the piece row ticks its styles.
TEST_F(ViewOptionsFormTest, AClickOnARowTicksItAsItsCheckBoxDoes)
{
    RunDialog(
        [](QWidget* dialog) {
            QListWidget* pieces = List(dialog, "PieceList");
            struct Case {
                const char* name;
                int row;
                bool onCheckBox;
                std::vector<bool> ticks;
            };
            // The cases build on one another, because the ticks stay from one click to the next.
            // Long goes on and off by its text, Short goes on by its box and off by its text, so
            // nothing is ticked when Front's text ticks all three rows. Changing the order changes
            // the expected values.
            const Case cases[] = {
                {"Long's text", 1, false, {false, true, false}},
                {"Long's text again", 1, false, {false, false, false}},
                {"Short's check box", 2, true, {false, false, true}},
                {"Short's text", 2, false, {false, false, false}},
                {"Front's text", 0, false, {true, true, true}},
            };
            for (const Case& c : cases) {
                SCOPED_TRACE(c.name);
                QListWidgetItem* item = pieces->item(c.row);
                // Rebuilds the option the style lays the row out from, to learn where the check
                // box is drawn. Without the HasCheckIndicator feature the style would reserve no
                // place for the box.
                QStyleOptionViewItem option;
                option.initFrom(pieces);
                option.rect = pieces->visualItemRect(item);
                option.features |= QStyleOptionViewItem::HasCheckIndicator;
                const QRect box =
                    pieces->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, pieces);
                // The box stands at the left of the row, so a point 8 pixels from the right edge
                // is on the row but clear of the box.
                const QPoint at =
                    c.onCheckBox ? box.center() : QPoint(option.rect.right() - 8, option.rect.center().y());
                // Makes sure before the click that the point is on the box or off it as the case
                // says; otherwise a case could pass by testing the other kind of click.
                ASSERT_EQ(box.contains(at), c.onCheckBox);
                QTest::mouseClick(pieces->viewport(), Qt::LeftButton, {}, at);
                EXPECT_EQ(Ticks(pieces), c.ticks);
            }
        },
        "CancelButton");
}

// Add with no style ticked adds no line and says that nothing is ticked.
TEST_F(ViewOptionsFormTest, AddWithNothingTickedSaysSo)
{
    RunDialog(
        [this](QWidget* dialog) {
            lwtest::Click(dialog, "AddButton");
            EXPECT_TRUE(Lines(List(dialog, "SkipListBox")).empty());
            EXPECT_EQ(display.CallCount("ShowMessage"), 1);
            EXPECT_EQ(display.LastCall("ShowMessage").args,
                      (std::vector<std::string>{
                          "No style is ticked: tick the styles of the combination, then press Add",
                          "Exclusion Rules"}));
            Tick(List(dialog, "PieceList"), 1, true);
            lwtest::Click(dialog, "AddButton");
            EXPECT_EQ(Lines(List(dialog, "SkipListBox")), std::vector<std::string>{"Long"});
            // Still one: the successful Add gave no message. The count is taken before OK is
            // pressed, so the warning that OK may show is not in it.
            EXPECT_EQ(display.CallCount("ShowMessage"), 1);
        },
        "OkButton");
    EXPECT_EQ(BackGroups(), (std::vector<lw::ExclusionGroup>{{{"Front", "Long"}}}));
}

TEST_F(ViewOptionsFormTest, DeleteRemovesTheHighlightedLineOnly)
{
    RunDialog(
        [](QWidget* dialog) {
            Tick(List(dialog, "PieceList"), 1, true);
            lwtest::Click(dialog, "AddButton");
            Tick(List(dialog, "PieceList"), 2, true);
            lwtest::Click(dialog, "AddButton");
            QListWidget* lines = List(dialog, "SkipListBox");
            // Whichever line the two presses of Add left highlighted, nothing is highlighted now,
            // so Delete has to leave both lines.
            lines->clearSelection();
            lwtest::Click(dialog, "DeleteButton");  // nothing highlighted
            EXPECT_EQ(lines->count(), 2);
            // Row 0 is "Long"; after Delete only "Short" is left, and OK stores just that group.
            lines->setCurrentRow(0);
            lwtest::Click(dialog, "DeleteButton");
            EXPECT_EQ(Lines(lines), (std::vector<std::string>{"Short"}));
        },
        "OkButton");
    EXPECT_EQ(BackGroups(), (std::vector<lw::ExclusionGroup>{{{"Front", "Short"}}}));
}

TEST_F(ViewOptionsFormTest, CancelAndTheCloseBoxChangeNothingAndRefreshNothing)
{
    // Stores a rule first, so that there is something an abandoned dialog could damage. OK marks
    // the project as modified, hence the ClearModified after it.
    RunDialog([](QWidget* dialog) { TickLongAndShortTogether(dialog); }, "OkButton");
    form.ClearModified();
    struct Case {
        const char* name;
        std::function<void(QWidget*)> close;
    };
    const Case cases[] = {
        {"Cancel", [](QWidget* dialog) { lwtest::Click(dialog, "CancelButton"); }},
        {"the close box", [](QWidget* dialog) { dialog->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunDialog(
            [&](QWidget* dialog) {
                QListWidget* lines = List(dialog, "SkipListBox");
                // In the second round this also shows that the deletion and the added line of the
                // first round were dropped with the dialog.
                ASSERT_EQ(Lines(lines), (std::vector<std::string>{"Long + Short"}));
                lines->setCurrentRow(0);
                lwtest::Click(dialog, "DeleteButton");
                Tick(List(dialog, "PieceList"), 1, true);
                lwtest::Click(dialog, "AddButton");
                // The case closes the dialog itself, so RunDialog is given an empty button name.
                c.close(dialog);
            },
            "");
        EXPECT_EQ(BackGroups(), (std::vector<lw::ExclusionGroup>{{{"Front", "Long"}, {"Front", "Short"}}}));
        EXPECT_FALSE(form.IsModified());
    }
}

TEST_F(ViewOptionsFormTest, F11OpensItOnTheShownMainWindow)
{
    ASSERT_TRUE(lwtest::ShowThroughStartDialog(form));  // answered with New
    // The New of the start dialog comes after the fixture opened its project, so the project is
    // opened once more and the selection is made again.
    ASSERT_TRUE(form.OpenProject(CopyFixture("app/viewform/twopieces.lw4", "again.lw4")));
    SelectStyle(1, "Back");
    form.activateWindow();
    // A shortcut works only in the active window, and activation is up to the window system and
    // may come later, so the test waits for it before sending the key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // RunDialog would open the dialog through the action; here the key has to do it, so the
    // handler is set up by hand.
    lwtest::WhenModal([](QWidget* dialog) {
        TickLongAndShortTogether(dialog);
        lwtest::Click(dialog, "OkButton");
    });
    QTest::keyClick(&form, Qt::Key_F11);
    EXPECT_EQ(BackGroups(), (std::vector<lw::ExclusionGroup>{{{"Front", "Long"}, {"Front", "Short"}}}));
}

TEST_F(ViewOptionsFormTest, TheStyleManagersExclusionsButtonOpensTheSameDialog)
{
    ASSERT_NE(lw::ViewForm, nullptr);
    auto* button = lw::ViewForm->findChild<QPushButton*>("AdvancedButton");
    ASSERT_NE(button, nullptr);
    // The main window is not shown in this test, so isVisible would be false in any case; isHidden
    // tells whether the button itself was hidden.
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->text().toStdString(), "Exclusions");
    lwtest::WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName().toStdString(), "ViewOptionsForm");
        TickLongAndShortTogether(dialog);
        lwtest::Click(dialog, "OkButton");
    });
    button->click();
    EXPECT_EQ(BackGroups(), (std::vector<lw::ExclusionGroup>{{{"Front", "Long"}, {"Front", "Short"}}}));
    EXPECT_TRUE(form.IsModified());
}

TEST_F(ViewOptionsFormTest, WithoutACurrentStyleNeitherWayOpensTheDialog)
{
    SelectStyle(0, "");
    // Should a dialog come up, its own event loop blocks the test but still runs the timer, which
    // reports the failure and closes the dialog after a second. When none comes up, no event loop
    // runs here, and the timer ends with the test without firing.
    QTimer guard;  // closes a dialog that should not have come up
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a dialog came up";
            dialog->close();
        }
    });
    guard.start(1000);
    lw::ViewForm->findChild<QPushButton*>("AdvancedButton")->click();  // no dialog comes up
    // Calls the function directly as well, so that the check for a current style is tested apart
    // from the button.
    lw::ShowExclusionRules();
    EXPECT_EQ(lw::ViewOptionsForm, nullptr);
    EXPECT_FALSE(form.IsModified());
}

TEST_F(ViewOptionsFormTest, AnOkWithoutChangeKeepsStoredPairsThatTheirTextCouldNotGiveBack)
{
    // Back gets a leaf "Long" as Front has one and a leaf whose caption holds a plus and outer blanks;
    // a third piece's rules name them.
    Back()->AddSubStyle("Long");
    Back()->AddSubStyle(" A+B ");
    // Appended after Front and Back, so its index is 2, the one selected below. The list takes the
    // piece over; the test does not delete it.
    auto* cuff = new lw::PieceType("Cuff");
    lw::GetProject()->Pieces.AddAtTail(cuff);
    const std::vector<lw::ExclusionGroup> stored = {{{"Back", "Long"}},
                                                    {{"Front", "Short"}, {"Back", " A+B "}}};
    // Stored directly in the model, so the pairs do not depend on the dialog that is tested next.
    lw::StoreGroups(*lw::GetProject(), *cuff->Root, stored);
    SelectStyle(2, "Cuff");
    RunDialog(
        [](QWidget* dialog) {
            // The lines do not carry enough to rebuild the pairs: "Long" could be Front's or
            // Back's, and in the second line the plus and blanks of " A+B " look like part of the
            // separator.
            EXPECT_EQ(Lines(List(dialog, "SkipListBox")),
                      (std::vector<std::string>{"Long", "Short +  A+B "}));
        },
        "OkButton");
    // Equal to the pairs stored at the start, so OK kept the pairs themselves and did not read
    // them back from the lines.
    EXPECT_EQ(lw::StoredGroups(*cuff->Root), stored);
}

TEST_F(ViewOptionsFormTest, TheRulesAreWrittenWithTheProjectAndReadBack)
{
    RunDialog(
        [](QWidget* dialog) {
            TickLongAndShortTogether(dialog);
            // After the pair, Short alone makes a second group, so the file has to keep a group of
            // two, a group of one and their order.
            Tick(List(dialog, "PieceList"), 2, true);
            lwtest::Click(dialog, "AddButton");
        },
        "OkButton");
    const std::string saved = (work.path() / "saved.lw4").string();
    ASSERT_TRUE(form.SaveProject(saved));
    // Opening the saved file replaces the project in memory, so BackGroups now reads what was
    // written and not what the dialog stored.
    ASSERT_TRUE(form.OpenProject(saved));
    EXPECT_EQ(BackGroups(), (std::vector<lw::ExclusionGroup>{{{"Front", "Long"}, {"Front", "Short"}},
                                                             {{"Front", "Short"}}}));
}

}  // namespace

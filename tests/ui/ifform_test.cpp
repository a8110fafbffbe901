// The logic point editor offscreen: what it shows, how its lists and buttons act on the model, and the
// facade's EditLogicPoint around it.
#include "logicfixture.h"
#include "modaldriver.h"
#include "recordingmainwindow.h"

#include "model/project.h"
#include "ui/display/itemeditflows.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/editors/ifform.h"
#include "ui/qttext.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A scripted facade whose step editor names the step it accepts.
class NamingDisplay : public lwtest::ScriptedDisplay {
public:
    // Leaves the answer to the scripted base and only then looks at the name, so a refused step
    // stays nameless and a step that already has a name keeps it. A test gets a step called "New"
    // by scripting true for EditLogicStep and adding a step in the form.
    bool EditLogicStep(lw::pLoomwiseRoot step) override
    {
        const bool accepted = ScriptedDisplay::EditLogicStep(step);
        if (accepted && step->Name.empty()) step->Name = "New";
        return accepted;
    }
};

class IfFormTest : public lwtest::LogicFixture {
protected:
    IfFormTest() : m_guard(&naming) {}

    // A missing widget is reported by its name and still comes back as null, because gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    template <typename T>
    static T* Child(QWidget& form, const char* name)
    {
        T* child = form.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static QStringList Rows(QWidget& form, const char* name)
    {
        QStringList rows;
        auto* list = Child<QListWidget>(form, name);
        for (int row = 0; row < list->count(); ++row) rows << list->item(row)->text();
        return rows;
    }
    static QStringList Jumps(QWidget& form)
    {
        QStringList texts;
        auto* combo = Child<QComboBox>(form, "DoCombo");
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        return texts;
    }
    // True only while the list, the add button and the radio group are all enabled; one disabled
    // control is enough to make it false.
    static bool ResultsEnabled(QWidget& form)
    {
        return Child<QListWidget>(form, "TrueListBox")->isEnabled() &&
               Child<QPushButton>(form, "AddResultButton")->isEnabled() &&
               Child<QGroupBox>(form, "LogicGroup")->isEnabled();
    }
    // The user's click on a row: the current row changes with signals.
    static void ClickRow(QWidget& form, const char* name, int row)
    {
        Child<QListWidget>(form, name)->setCurrentRow(row);
    }
    // visualItemRect answers in the viewport's coordinates, so the event goes to the viewport and
    // not to the list itself. sendEvent delivers at once: when this returns, the form has handled
    // the click and the call counts can be read.
    static void RightClick(QWidget& form, int row)
    {
        auto* list = Child<QListWidget>(form, "TrueListBox");
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
    }
    // A user's double click: press and release, then the double click.
    static void DoubleClick(QListWidget* list, const QPoint& at)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // Looks the widget up as a QAbstractButton so that one helper serves push buttons, tool
    // buttons and check boxes alike.
    void Click(QWidget& form, const char* name) { Child<QAbstractButton>(form, name)->click(); }

    NamingDisplay naming;

private:
    // Declared after naming, whose address it holds. Members are built in order and destroyed in
    // reverse, so the display outlives the guard; swapping the two declarations would break that.
    lw::ScopedDisplay m_guard;
};

TEST_F(IfFormTest, OpensOnTheLastStepWithItsResults)
{
    lw::TIfForm form(nullptr, naming, nullptr);
    EXPECT_EQ(form.objectName(), "IfForm");
    EXPECT_EQ(form.windowTitle(), "Logic");
    EXPECT_TRUE(lw::logicEditorOpen);
    // The style's order is Start S1 S2 P S3, but only the logic steps are listed until ShowPoints
    // is ticked. Row numbers depend on that: S2 is row 1 here and row 2 once all points are shown.
    EXPECT_EQ(Rows(form, "IfPointList"), QStringList({"S1", "S2"}));
    EXPECT_EQ(Child<QListWidget>(form, "IfPointList")->currentRow(), 1);
    EXPECT_EQ(Rows(form, "TrueListBox"), QStringList({"Half = Waist/2", "Code1"}));
    EXPECT_EQ(Child<QListWidget>(form, "TrueListBox")->currentRow(), 0);
    EXPECT_EQ(Jumps(form), QStringList({"None"}));
    EXPECT_TRUE(ResultsEnabled(form));
    EXPECT_TRUE(Child<QToolButton>(form, "LogicUp")->isEnabled());
    // The arrows go by the listed rows: S2 is the last of them, so down is off although P and S3
    // still follow it in the style.
    EXPECT_FALSE(Child<QToolButton>(form, "LogicDown")->isEnabled());
    EXPECT_EQ(Child<QToolButton>(form, "DeleteLogic")->toolTip(), "Delete this condition");
    EXPECT_EQ(Child<QPushButton>(form, "AddIfButton")->text(), "<-- New Step");

    auto radios = Child<QGroupBox>(form, "LogicGroup")->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    // The second radio swaps the contents of the same list box to the step's other result list,
    // which holds only Low.
    radios[1]->click();
    EXPECT_EQ(Rows(form, "TrueListBox"), QStringList({"Low"}));
}

TEST_F(IfFormTest, ATickFollowsTheParentAndDisablesTheResults)
{
    lw::TIfForm form(nullptr, naming, nullptr);
    form.show();
    // Moves the selection off S2 first, so that the tick on row 1 has to bring it back for the
    // current row to be 1 below.
    ClickRow(form, "IfPointList", 0);
    // Changing the state from code raises itemChanged just as a user's tick does, so the form
    // reacts without a mouse event on the small box.
    Child<QListWidget>(form, "IfPointList")->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(s2->UseParent);
    EXPECT_EQ(Child<QListWidget>(form, "IfPointList")->currentRow(), 1);
    EXPECT_EQ(Rows(form, "TrueListBox"), QStringList({"Check Parent Results"}));
    EXPECT_FALSE(ResultsEnabled(form));
    EXPECT_TRUE(form.Changed());
    auto* steps = Child<QListWidget>(form, "IfPointList");
    DoubleClick(steps, steps->visualItemRect(steps->item(1)).center());
    EXPECT_EQ(naming.CallCount("EditLogicStep"), 0) << "a step following its parent is not edited";
}

TEST_F(IfFormTest, ADoubleClickEditsTheStepUnlessItHitTheBox)
{
    lw::TIfForm form(nullptr, naming, nullptr);
    form.show();
    auto* list = Child<QListWidget>(form, "IfPointList");
    const QPoint s1Row = list->visualItemRect(list->item(0)).center();
    DoubleClick(list, s1Row);
    EXPECT_EQ(naming.CallCount("EditLogicStep"), 1);
    // The recorder writes a pointer as the text "ptr", so this shows that a step was passed but
    // not which one.
    EXPECT_EQ(naming.LastCall("EditLogicStep").args.at(0), "ptr");
    // A double click on the box toggles it twice and is no double click on the step.
    list->item(0)->setCheckState(Qt::Checked);
    list->item(0)->setCheckState(Qt::Unchecked);
    // The spot is the same as in the first double click. What sets this one apart is the pair of
    // check changes just before it, which is how a double click on the box reaches the form.
    DoubleClick(list, s1Row);
    // The count adds up over the whole test, so 1 means that the second double click added no
    // call.
    EXPECT_EQ(naming.CallCount("EditLogicStep"), 1);
    EXPECT_FALSE(s1->UseParent);
}

TEST_F(IfFormTest, AClickOnTheSelectedStepSelectsItsFirstResult)
{
    lw::TIfForm form(nullptr, naming, nullptr);
    form.show();
    auto* steps = Child<QListWidget>(form, "IfPointList");
    auto* results = Child<QListWidget>(form, "TrueListBox");
    ASSERT_EQ(steps->currentRow(), 1);
    // Puts the results on row 1, since they open on row 0 and a reset to 0 would otherwise not
    // show.
    ClickRow(form, "TrueListBox", 1);
    ASSERT_EQ(results->currentRow(), 1);
    const QRect row = steps->visualItemRect(steps->item(1));
    // Qt raises no current-row change for a click on the row that is already current, so the form
    // has to react to the click itself. Four pixels from the right edge keeps the click away from
    // the check box.
    QTest::mouseClick(steps->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 4, row.center().y()));
    EXPECT_EQ(steps->currentRow(), 1);
    EXPECT_EQ(results->currentRow(), 0);
    EXPECT_EQ(form.Rules().SelectedResult(), 0);
}

TEST_F(IfFormTest, ShowAllGreysOrdinaryPointsThatStaySelectable)
{
    lw::TIfForm form(nullptr, naming, nullptr);
    form.show();
    Child<QCheckBox>(form, "ShowPoints")->click();
    EXPECT_TRUE(lw::logicShowAllPoints);
    EXPECT_EQ(Rows(form, "IfPointList"), QStringList({"Start", "S1", "S2", "P", "S3"}));
    // Switching the list drops the selection. A test that ticks ShowPoints has to click a row
    // before it can rely on a current step.
    EXPECT_EQ(Child<QListWidget>(form, "IfPointList")->currentRow(), -1);
    auto* list = Child<QListWidget>(form, "IfPointList");
    QListWidgetItem* point = list->item(3);
    // P is an ordinary point: it has no box to tick and its results are disabled, yet it can still
    // be selected, for instance to place or delete something there.
    EXPECT_FALSE(point->flags() & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(point->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(point->flags() & Qt::ItemIsEnabled);
    ClickRow(form, "IfPointList", 3);
    EXPECT_FALSE(ResultsEnabled(form));
    DoubleClick(list, list->visualItemRect(point).center());
    EXPECT_EQ(naming.CallCount("EditLogicStep"), 0);
    ClickRow(form, "IfPointList", 4);
    // The box offers None and then the points that come before S3, without Start. Its index is
    // what activated() carries, so 1 means S1 and 3 means P.
    EXPECT_EQ(Jumps(form), QStringList({"None", "S1", "S2", "P"}));
}

TEST_F(IfFormTest, BackspaceDeletesAndALetterDoesNot)
{
    lw::TIfForm form(nullptr, naming, nullptr);
    auto* results = Child<QListWidget>(form, "TrueListBox");
    // Each list is tried with a letter first and must stay as it was, so that the deletion that
    // follows can only come from Backspace.
    QTest::keyClick(results, Qt::Key_A);
    EXPECT_EQ(Names(s2->True), "Half Code1");
    // The form opens with result row 0 current, so Half is the one that goes.
    QTest::keyClick(results, Qt::Key_Backspace);
    EXPECT_EQ(Names(s2->True), "Code1");
    EXPECT_EQ(Rows(form, "TrueListBox"), QStringList({"Code1"}));

    auto* steps = Child<QListWidget>(form, "IfPointList");
    QTest::keyClick(steps, Qt::Key_A);
    EXPECT_EQ(Order(baseStyle()), "Start S1 S2 P S3");
    // S2 is still the current step from the opening, so it leaves both the style and the list.
    QTest::keyClick(steps, Qt::Key_Backspace);
    EXPECT_EQ(Order(baseStyle()), "Start S1 P S3");
    EXPECT_EQ(Rows(form, "IfPointList"), QStringList({"S1"}));
}

TEST_F(IfFormTest, DeletingStartShowsTheRefusal)
{
    lw::TIfForm form(nullptr, naming, nullptr);
    // Start is not a logic step, so it is only within reach, as row 0, once all points are shown.
    Child<QCheckBox>(form, "ShowPoints")->click();
    ClickRow(form, "IfPointList", 0);
    Click(form, "DeleteLogic");
    EXPECT_EQ(naming.LastCall("ShowMessage").args.at(1), "Can not delete point");
    EXPECT_EQ(Rows(form, "IfPointList").size(), 5);
    // A refused deletion must not count as a change, or a later Cancel would refresh the project
    // for nothing.
    EXPECT_FALSE(form.Changed());
}

TEST_F(IfFormTest, RightClickOpensTheCascadeOnlyForAMeasurement)
{
    lw::TIfForm form(nullptr, naming, nullptr);
    // Row 1 is Code1, a point among the results. It goes first so that the count is still 0 when
    // row 0, the measurement Half, is tried.
    RightClick(form, 1);
    EXPECT_EQ(naming.CallCount("EditCascade"), 0);
    RightClick(form, 0);
    EXPECT_EQ(naming.CallCount("EditCascade"), 1);
}

TEST_F(IfFormTest, NewResultLandsAfterTheSelectedOne)
{
    lw::TIfForm form(nullptr, naming, nullptr);
    // Scripts the measurement that the display hands back when the add button asks for one, so no
    // picker opens.
    naming.AnswerMeasure("ModifyMeasureFromList", lw::MakeMeasure("Derived", "0", "MATH"));
    Click(form, "AddResultButton");
    EXPECT_EQ(Names(s2->True), "Half Derived Code1");
    EXPECT_EQ(Rows(form, "TrueListBox").at(1), "Derived = 0");
    Click(form, "TrueDownButton");
    // Half moved, not Derived: adding a result leaves the selection on the row it was placed
    // after. Half goes from row 0 to row 1 and the selection goes with it.
    EXPECT_EQ(Names(s2->True), "Derived Half Code1");
    EXPECT_EQ(Child<QListWidget>(form, "TrueListBox")->currentRow(), 1) << "the selection follows";
    ClickRow(form, "TrueListBox", 2);
    Click(form, "TrueDownButton");
    EXPECT_EQ(Names(s2->True), "Derived Half Code1");
    // Moving the last row down changes nothing in the model but does clear the selection, so a
    // further move would need a new click.
    EXPECT_EQ(Child<QListWidget>(form, "TrueListBox")->currentRow(), -1) << "the last result stays last";
}

TEST_F(IfFormTest, NewStepFromTheStepEditorIsPlacedAndSelected)
{
    lw::TIfForm form(nullptr, naming, nullptr);
    // Covers the first click only. The second click finds no scripted true and counts as a refused
    // step.
    naming.AnswerBool("EditLogicStep", true);
    Click(form, "AddIfButton");
    // The new step goes right after the selected S2 and ahead of P, not to the end of the style.
    EXPECT_EQ(Order(baseStyle()), "Start S1 S2 New P S3");
    EXPECT_EQ(Rows(form, "IfPointList"), QStringList({"S1", "S2", "New"}));
    EXPECT_EQ(Child<QListWidget>(form, "IfPointList")->currentRow(), 2);
    Click(form, "AddIfButton");  // refused: nothing added
    EXPECT_EQ(Order(baseStyle()), "Start S1 S2 New P S3");
}

TEST_F(IfFormTest, AdvancedChoicesReachTheFacade)
{
    lw::TIfForm form(nullptr, naming, nullptr);
    naming.AnswerBool("EditItem", true);
    // Armed before the button is clicked, because the click does not return until the dialog has
    // closed.
    lwtest::WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "IfAdvancedChoiceForm");
        dialog->findChildren<QRadioButton*>().at(1)->click();  // "Modify Point"
        lwtest::Click(dialog, "BitBtn1");
    });
    Click(form, "AdvanceResultButton");
    EXPECT_EQ(naming.LastCall("EditItem").args, (std::vector<std::string>{"true", "ptr", "1", "1"}));
    // The modified point goes to the end of the results although Half, row 0, was selected. A
    // result from the add button would have gone in after the selected one.
    EXPECT_EQ(Names(s2->True), "Half Code1 P");

    naming.AnswerBool("EditPoint", true);
    lwtest::WhenModal([](QWidget* dialog) {
        dialog->findChildren<QRadioButton*>().at(2)->click();  // "Add Code Point"
        lwtest::Click(dialog, "BitBtn1");
    });
    Click(form, "AdvanceResultButton");
    EXPECT_EQ(naming.LastCall("EditPoint").args, (std::vector<std::string>{"ptr", "1", "0"}));
    EXPECT_EQ(s2->True.back()->Type, lw::kCodeKind);

    // Empties the inherited style's copy, so that the comparison below can only hold if the
    // results are passed down again after the cancelled dialog.
    child->FindPoint("S2")->True.Clear();
    lwtest::WhenModal([](QWidget* dialog) { lwtest::Click(dialog, "BitBtn2"); });
    Click(form, "AdvanceResultButton");
    EXPECT_EQ(Names(child->FindPoint("S2")->True), Names(s2->True))
        << "a cancelled choice updates descendants";
}

TEST_F(IfFormTest, OnlyTheUsersChoiceStoresAJump)
{
    s3->SetPointParam("_Code", "S1");
    lw::TIfForm form(nullptr, naming, nullptr);
    Child<QCheckBox>(form, "ShowPoints")->click();
    ClickRow(form, "IfPointList", 4);
    auto* jumps = Child<QComboBox>(form, "DoCombo");
    // With the entries None, S1, S2 and P, the stored S1 is index 1.
    EXPECT_EQ(jumps->currentIndex(), 1);
    ClickRow(form, "IfPointList", 2);  // S2: its own jump box
    ClickRow(form, "IfPointList", 4);
    // Hides and shows all points again. S3 leaves the list and comes back, and the jump box is
    // refilled on the way; none of that may write to the model.
    Child<QCheckBox>(form, "ShowPoints")->click();
    Child<QCheckBox>(form, "ShowPoints")->click();
    ClickRow(form, "IfPointList", 4);
    EXPECT_EQ(s3->GetPointParam("_Code"), "S1");
    EXPECT_EQ(s2->GetPointParam("_Code"), "Start");
    EXPECT_FALSE(form.Changed());
    // Qt raises activated for a user's choice and not for setCurrentIndex, which is why the form
    // can refill the box without storing anything. Emitting the signal stands in for the user.
    Q_EMIT jumps->activated(3);  // "P"
    EXPECT_EQ(s3->GetPointParam("_Code"), "P");
    ClickRow(form, "IfPointList", 2);
    // S2 now jumps back to S1, which makes a loop of the two. That is why S3 may not jump to S1
    // below, although the test stored the same jump straight in the model at its start.
    Q_EMIT jumps->activated(1);
    EXPECT_EQ(s2->GetPointParam("_Code"), "S1");
    ClickRow(form, "IfPointList", 4);
    Q_EMIT jumps->activated(1);  // S1 lies in S2's loop
    EXPECT_EQ(naming.LastCall("ShowMessage").args,
              (std::vector<std::string>{"Can not place point", "Error"}));
    EXPECT_EQ(s3->GetPointParam("_Code"), "P");
    EXPECT_EQ(jumps->currentIndex(), 3) << "the box shows the stored jump again";
}

// A point's name of 60,000 characters read from a file: the step list and the jump box show it by its
// quoted start (a list that laid the whole name out froze the window), and the jump chosen in the box
// stores the name whole.
TEST_F(IfFormTest, AHugePointNameIsListedByItsStartAndJumpedToWhole)
{
    const std::string huge = "Peak" + std::string(60000, 'p');
    p->Name = huge;
    lw::TIfForm form(nullptr, naming, nullptr);
    Child<QCheckBox>(form, "ShowPoints")->click();
    const QString shown = lw::ToQtShown(huge);
    EXPECT_EQ(Rows(form, "IfPointList"), QStringList({"Start", "S1", "S2", shown, "S3"}));
    ClickRow(form, "IfPointList", 4);
    EXPECT_EQ(Jumps(form), QStringList({"None", "S1", "S2", shown}));
    EXPECT_LE(shown.size(), 81);
    Q_EMIT Child<QComboBox>(form, "DoCombo")->activated(3);  // the user's choice of the long name
    // Compared inside EXPECT_TRUE so that a failure does not print two names of 60,000 characters.
    EXPECT_TRUE(s3->GetPointParam("_Code") == huge);
}

TEST_F(IfFormTest, TheFlagIsClearAfterEveryWayOut)
{
    // Both dialog results have to clear the flag, and each turn checks first that a new form sets
    // it again.
    for (const int result : {lw::kModalOk, lw::kModalCancel}) {
        lw::TIfForm form(nullptr, naming, nullptr);
        EXPECT_TRUE(lw::logicEditorOpen);
        form.done(result);
        EXPECT_FALSE(lw::logicEditorOpen);
    }
    {
        lw::TIfForm form(nullptr, naming, nullptr);
        form.show();
        form.close();  // the close box
        EXPECT_FALSE(lw::logicEditorOpen);
    }
    {
        // Never shown and never closed, so here only the destructor can clear the flag.
        lw::TIfForm form(nullptr, naming, nullptr);
    }
    EXPECT_FALSE(lw::logicEditorOpen);
}

// --- The facade's EditLogicPoint ---

class EditLogicPointTest : public IfFormTest {
protected:
    lwtest::RecordingMainWindow main;
    lw::LwDisplayImp facade;
};

TEST_F(EditLogicPointTest, OkRefreshesAndRecordsTheSelectedStep)
{
    lwtest::WhenModal([this](QWidget* dialog) {
        facade.RefreshView();  // while the window is up: nothing
        lwtest::Click(dialog, "OkButton");
    });
    EXPECT_TRUE(facade.EditLogicPoint(0));
    // The trace lists the calls in order. RefreshAll stands there once, so the RefreshView made
    // while the dialog was up left nothing behind.
    EXPECT_EQ(main.Trace(), "RefreshAll UpdateCommandStates RepaintActiveStyleWindow");
    // Nothing was clicked in the list, so the recorded item is the step the editor opens on, the
    // last one.
    EXPECT_EQ(facade.Flows().StoreForMacroError().recordedItem, s2);
    EXPECT_FALSE(lw::logicEditorOpen);
}

TEST_F(EditLogicPointTest, CancelRefreshesOnlyAfterAChange)
{
    lwtest::WhenModal([](QWidget* dialog) { lwtest::Click(dialog, "Cancel"); });
    EXPECT_FALSE(facade.EditLogicPoint(0));
    // Cancel with nothing changed leaves the main window alone; the second half of the test makes
    // a change first and gets a refresh.
    EXPECT_EQ(main.Trace(), "");

    lwtest::WhenModal([](QWidget* dialog) {
        dialog->findChild<QListWidget*>("IfPointList")->item(0)->setCheckState(Qt::Checked);
        // Closing the window must end like the Cancel button: the facade answers false.
        dialog->close();
    });
    EXPECT_FALSE(facade.EditLogicPoint(0));
    EXPECT_TRUE(s1->UseParent) << "Cancel keeps the change";
    EXPECT_EQ(main.Trace(), "RefreshAll") << "so the project counts as modified";
    EXPECT_EQ(facade.Flows().StoreForMacroError().recordedItem, nullptr) << "and no undo record";
    EXPECT_FALSE(lw::logicEditorOpen);
}

}  // namespace

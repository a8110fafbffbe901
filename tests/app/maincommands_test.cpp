// The main window's menus, tool bar and commands: names, captions, shortcuts and hints; the items made
// for later commands stay hidden and deaf to their keys; units, Multiple Arrange, Auto Arrange, purging
// one point, help and the documents, End.
#include "mainwindowfixture.h"
#include "startdialoganswer.h"

#include "model/measures.h"
#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "ui/modaldriver.h"
#include "ui/qttext.h"
#include "ui/stylewindow/styleform.h"
#include "ui/stylewindow/stylewindows.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using lwtest::MainWindowFixture;

// Drives a real main window: a test finds an action by its object name, triggers it, and then
// reads the outcome from the project model, from the window's modified flag and from the calls
// that the scripted display, dialogs and shell have recorded. The current style is kept in two
// globals, CurrentPieceIndex and CurrentStyleName, which SelectBaseStyle sets and the destructor
// resets. A change of the model or of these globals reaches the menus through UpdateCommandStates,
// so tests call it, directly or through SelectBaseStyle, before they expect a command to be
// enabled.
class MainCommandsTest : public MainWindowFixture {
protected:
    // A missing name is recorded as a failure here, yet the null pointer is still returned:
    // gtest's fatal assertions can leave a void function but not this one. The caption and
    // visibility loops therefore assert on the result before they use it.
    QAction* Action(const char* name) const
    {
        auto* action = form.findChild<QAction*>(name);
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    QMenu* Menu(const char* name) const { return form.findChild<QMenu*>(name); }
    // Puts the points straight into the model, without a command or a dialog. Callers go on with
    // SelectBaseStyle, which also brings the enabled states up to date with the new points.
    void AddPoints(std::initializer_list<const char*> names)
    {
        lw::StyleTree* root = lw::GetProject()->FirstPiece()->Root;
        for (const char* name : names) {
            lw::pMacPointType point = lw::MakePoint("Cord");
            point->SetNameRaw(name);
            root->AppendPoint(point);
        }
    }
    // The first piece's root style becomes the current style, so that its commands are enabled.
    void SelectBaseStyle()
    {
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = lw::GetProject()->FirstPiece()->Root->Data.Caption;
        form.UpdateCommandStates();
    }
    // Runs before the base fixture's destructor and before the form is destroyed. The selection is
    // global and outlives the window, so without this reset the next test would begin with the
    // style name of a project that is gone.
    ~MainCommandsTest() override
    {
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
    }
    // Counts the points of the root style, with those it had before the test added its own. Tests
    // compare against a count taken earlier instead of a fixed number.
    int PointCount() const
    {
        return static_cast<int>(lw::GetProject()->FirstPiece()->Root->Data.Points.size());
    }
};

TEST_F(MainCommandsTest, ShownItemsHaveTheirCaptionsAndShortcuts)
{
    struct Case {
        const char* name;
        const char* menu;
        const char* caption;
        // An empty string demands that the item has no shortcut: an empty key sequence turns into
        // an empty string, so the same comparison covers both kinds of row.
        const char* shortcut;
    };
    const Case cases[] = {
        {"NewDrawingMenu", "File1", "&New", "Ctrl+N"},
        {"OpenFileMenu", "File1", "&Open...", "Ctrl+O"},
        {"SaveMenu", "File1", "&Save", "Ctrl+S"},
        {"SaveAsMenu", "File1", "Save &As...", ""},
        {"ExportMenu", "File1", "Export Project", ""},
        {"ImportMenu", "File1", "Import Project", ""},
        {"CalculatorMenu", "File1", "Calculator", ""},
        {"Report", "File1", "Report", ""},
        {"Purge1", "File1", "Purge Unused", ""},
        {"MacroMenu", "File1", "Create &Macro", "Ctrl+M"},
        {"TestMacroMenu", "File1", "&Test Macro in Cutwright", "Ctrl+T"},
        {"CutwrightMenu", "File1", "&Edit Macro in Cutwright", "Ctrl+E"},
        {"Exit", "File1", "E&xit", ""},
        {"AddMeasureMenu", "Measure1", "Add...", ""},
        {"EditMeasure", "Measure1", "&Edit...", ""},
        {"ChangeMeasure", "Measure1", "&Change...", ""},
        {"DeleteMeasure", "Measure1", "&Delete...", ""},
        {"AddPointMenu", "Point1", "Add...", ""},
        {"MeasurementTable1", "Measure1", "Measurement Table...", "F4"},
        {"NewIfPoint", "Point1", "Logic...", ""},
        {"EditPoint", "Point1", "&Edit...", ""},
        {"InsertPointAction", "Point1", "&Insert...", ""},
        {"DeletePoint", "Point1", "&Delete...", ""},
        {"PurgePoint", "Point1", "&Purge unused", ""},
        {"DisplayPointMenu", "Point1", "Display...", ""},
        {"NewObject", "Object1", "&New Object...", "F10"},
        {"EditObject", "Object1", "&Edit Object...", ""},
        {"NewTextObject", "Object1", "New &Text...", ""},
        {"NewDim", "Object1", "New Dimension...", ""},
        {"DisplayPointName", "Settings1", "Display Point Names", ""},
        {"Inches", "Settings1", "Inches", ""},
        {"Metric", "Settings1", "&Metric (cm)", ""},
        {"ViewOptions", "Settings1", "Exclusion &Rules...", "F11"},
        {"Translation", "Settings1", "Language &Translation...", ""},
        {"AutoArrange", "Settings1", "Auto Arrange", ""},
        {"MultipleArrangeObjectsInGroups", "Settings1", "Multiple Arrange", ""},
        {"ZoomAllMenu", "Zoom1", "&All", "Ctrl+A"},
        {"ZoomOutMenu", "Zoom1", "&Out", "F2"},
        {"ZoomInMenu", "Zoom1", "&In", "F3"},
        {"Help", "Help1", "&Help...", "F1"},
        {"TutorialsMenu", "Help1", "Tutorials...", ""},
        {"ManualMenu", "Help1", "Manual...", ""},
        {"OpenTutorial1", "Help1", "Open Examples...", ""},
        {"RefreshMenu", "Help1", "Refresh", ""},
        {"About1", "Help1", "&About...", ""},
        {"ManageGadget", "Customize1", "Manage Widget", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAction* action = Action(c.name);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isVisible());
        EXPECT_EQ(action->text().toStdString(), c.caption);
        // toString gives the portable form by default, so "Ctrl+N" is compared the same way
        // whatever the language or platform of the machine.
        EXPECT_EQ(action->shortcut().toString().toStdString(), c.shortcut);
        ASSERT_NE(Menu(c.menu), nullptr);
        EXPECT_TRUE(Menu(c.menu)->actions().contains(action));
    }
    // The recent files stand after HistoryBar, before Create Macro.
    const QList<QAction*> file = Menu("File1")->actions();
    // No recent file has been opened in the test's own folders, so nothing stands between the
    // marker and Create Macro. The three are direct neighbours: with Purge1 at index n, HistoryBar
    // is at n + 1 and MacroMenu at n + 2. A recent file listed there would break the first
    // equation.
    EXPECT_EQ(file.indexOf(Action("HistoryBar")) + 1, file.indexOf(Action("MacroMenu")));
    EXPECT_EQ(file.indexOf(Action("Purge1")) + 1, file.indexOf(Action("HistoryBar")));
}

TEST_F(MainCommandsTest, EveryMenuAndEveryItemOfItIsShown)
{
    for (const char* name :
         {"File1", "Measure1", "Point1", "Object1", "Settings1", "Customize1", "Zoom1", "Help1"}) {
        SCOPED_TRACE(name);
        QMenu* menu = Menu(name);
        ASSERT_NE(menu, nullptr);
        // The menu's own action stands for it in the menu bar. Hiding that action would hide the
        // whole menu while its items still report themselves visible, so both levels are checked.
        EXPECT_TRUE(menu->menuAction()->isVisible());
        for (QAction* action : menu->actions()) {
            // Separators are actions too, but they have no caption or command to check.
            if (!action->isSeparator()) {
                EXPECT_TRUE(action->isVisible()) << action->objectName().toStdString();
            }
        }
    }
}

TEST_F(MainCommandsTest, CodePointAndCustomCodeCommandsAreShown)
{
    for (const char* name :
         {"NewCodePoint", "NewVarCode", "EditVarCode", "DeleteVarCode", "NewFuncCode", "EditFuncCode",
          "DeleteFuncCode", "NewInitCode", "EditInitCode", "DeleteInitCode"}) {
        // These commands are looked up in the whole form, so the test holds whichever menu they
        // stand in.
        SCOPED_TRACE(name);
        QAction* action = Action(name);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isVisible());
    }
}

TEST_F(MainCommandsTest, ItemListCommandsFollowTheCommandStatesAndRunTheirFacadeOperations)
{
    struct Case {
        const char* item;
        const char* operation;
    };
    const Case cases[] = {
        {"EditMeasure", "EditMeasureFromList"},        {"ChangeMeasure", "ChangeMeasureFromList"},
        {"DeleteMeasure", "DeleteMeasureFromList"},    {"EditPoint", "EditPointFromList"},
        {"InsertPointAction", "InsertPointFromList"},  {"DeletePoint", "DeletePointFromList"},
        {"DisplayPointMenu", "ChooseDisplayedPoints"}, {"EditObject", "EditObjectFromList"},
    };
    // Nothing is current yet, so all eight commands must be off. This gives the later checks a
    // known start: what is enabled further down was enabled by the steps in between.
    form.UpdateCommandStates();  // no current style, no style window
    for (const Case& c : cases) EXPECT_FALSE(Action(c.item)->isEnabled()) << c.item;
    AddPoints({"A", "B"});
    lw::GetProject()->AddMeasure(lw::MakeMeasure("Waist", "30", "STATIC"));
    SelectBaseStyle();
    // These two are the exception among the eight: a current style with points and a measure is
    // not enough for them, and they stay off until a style window is open.
    for (const char* item : {"DisplayPointMenu", "EditObject"})
        EXPECT_FALSE(Action(item)->isEnabled()) << item << " needs a style window";
    ASSERT_TRUE(lwtest::ShowThroughStartDialog(form));
    ASSERT_NE(lw::OpenStyleWindow(lw::GetProject()->FirstPiece()->Root), nullptr);
    ASSERT_TRUE(form.HasActiveStyleWindow());
    // Opening the window is followed by an explicit refresh, so that the two commands held back
    // above are enabled before the loop triggers them.
    form.UpdateCommandStates();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(Action(c.item)->isEnabled());
        // The record is emptied for each row, so that the trace holds the calls of this one
        // command. Comparing the whole trace with a single name also fails when the command makes
        // a further call to the display.
        display.ClearCalls();
        Action(c.item)->trigger();
        EXPECT_EQ(display.Trace(), c.operation);
    }
}

TEST_F(MainCommandsTest, LogicOpensTheLogicEditorOnceTheStyleHasAPoint)
{
    const QList<QAction*> point = Menu("Point1")->actions();
    // Logic must come directly after the code point command. Comparing positions keeps the test
    // independent of what stands above the two.
    EXPECT_EQ(point.indexOf(Action("NewCodePoint")) + 1, point.indexOf(Action("NewIfPoint")));
    lw::CurrentStyleName.clear();
    form.UpdateCommandStates();
    EXPECT_FALSE(Action("NewIfPoint")->isEnabled());  // no current style: no usable point
    SelectBaseStyle();
    ASSERT_TRUE(Action("NewIfPoint")->isEnabled());  // "Start" is one
    display.ClearCalls();
    Action("NewIfPoint")->trigger();
    // CallCount looks at this one operation. ClearCalls ran just before the trigger, so the count
    // of 1 belongs to it and not to the setup.
    EXPECT_EQ(display.CallCount("EditLogicPoint"), 1);
    EXPECT_EQ(display.LastCall("EditLogicPoint").args, std::vector<std::string>{"0"});
}

TEST_F(MainCommandsTest, ToolButtonsCarryTheirNamesSizeIconsAndHints)
{
    struct Case {
        const char* name;
        const char* toolTip;
        const char* statusTip;
    };
    const Case cases[] = {
        {"NewDrawingButton", "New File [Ctrl+N]", "Begin a new project file"},
        {"OpenFileButton", "Open [Ctrl+O]", "Open an existing project file"},
        {"SaveButton", "Save [Ctrl+S]", "Save this project"},
        {"MacroButton", "Create Macro [Ctrl+M]", "Turn this project file into a macro"},
        {"TestMacroButton", "Test Macro [Ctrl+T]", "Launch Cutwright for testing"},
        {"CutwrightButton", "Edit Macro [Ctrl+E]", "Launch Cutwright for editing"},
        {"CalculatorButton", "Calculator", "Shows the calculator"},
        {"ZoomAllButton", "Zoom All [Ctrl+A]", "View all objects in this window"},
        {"ZoomInButton", "Zoom In [F3]", "Zoom in (enlarge)"},
        {"ZoomOutButton", "Zoom Out [F2]", "Zoom out (reduce)"},
        {"RefreshButton", "Refresh ", " Recalculate everything in case the drawing is wrong."},
    };
    // The window has to be shown first: the sizes and x positions read below are settled by the
    // tool bar's layout.
    ASSERT_TRUE(lwtest::ShowThroughStartDialog(form));
    auto* bar = form.findChild<QToolBar*>("ToolBarPanel");
    ASSERT_NE(bar, nullptr);
    // Starts left of any valid position, so that a first button at x = 0 still passes the strict
    // comparison in the loop.
    int previousX = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = bar->findChild<QToolButton*>(c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->size(), QSize(26, 26));
        ASSERT_NE(button->defaultAction(), nullptr);
        EXPECT_FALSE(button->defaultAction()->icon().isNull());
        // The texts are compared exactly, blanks included: the tool tip of RefreshButton ends with
        // a space and its status tip begins with one.
        EXPECT_EQ(button->defaultAction()->toolTip().toStdString(), c.toolTip);
        EXPECT_EQ(button->defaultAction()->statusTip().toStdString(), c.statusTip);
        EXPECT_GT(button->x(), previousX);  // in the listed order
        previousX = button->x();
    }
}

TEST_F(MainCommandsTest, EndZoomsWithoutAMenuItem)
{
    ASSERT_TRUE(lwtest::ShowThroughStartDialog(form));
    form.activateWindow();
    // Qt matches a window's shortcuts while that window is active, so the key is sent after the
    // activation has really happened. Without the wait the key could be lost and the count would
    // stay 0.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    int zoomAll = 0;
    // The counter sees the triggered signal and not a change of scale; the effect on a style
    // window is tested separately. It is a local captured by reference, so the action must not be
    // triggered after this body ends.
    QObject::connect(Action("ZoomAllKey"), &QAction::triggered, [&] { ++zoomAll; });
    EXPECT_FALSE(Menu("Object1")->actions().contains(Action("ZoomAllKey")));
    QTest::keyClick(&form, Qt::Key_End);
    EXPECT_EQ(zoomAll, 1);
}

TEST_F(MainCommandsTest, CommandStatesReachMenuItemsAndToolButtons)
{
    auto* bar = form.findChild<QToolBar*>("ToolBarPanel");
    ASSERT_NE(bar, nullptr);
    // Searches the tool bar and not the form, and returns null for an unknown name, which the
    // loops below use directly. The names listed there must therefore match the buttons exactly.
    auto button = [&](const char* name) { return bar->findChild<QToolButton*>(name); };
    form.UpdateCommandStates();  // no current style, no style window
    for (const char* name : {"ZoomAllMenu", "ZoomInMenu", "RefreshMenu", "PurgePoint", "TestMacroMenu"})
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    // Read from the buttons themselves, since a correct menu item does not prove that the state
    // also reached the tool bar.
    for (const char* name : {"ZoomAllButton", "ZoomOutButton", "RefreshButton", "TestMacroButton"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    // These five work on the project or start a program, and stay enabled with no current style.
    for (const char* name :
         {"NewDrawingButton", "OpenFileButton", "SaveButton", "MacroButton", "CutwrightButton"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    AddPoints({"A"});
    // A current style with a point is what the next group needs; the zoom commands additionally
    // need a window, so ZoomAllButton stays off after this refresh.
    SelectBaseStyle();
    for (const char* name : {"PurgePoint", "TestMacroMenu", "AutoArrange"})
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
    EXPECT_TRUE(button("TestMacroButton")->isEnabled());
    EXPECT_FALSE(button("ZoomAllButton")->isEnabled());  // still no style window
}

TEST_F(MainCommandsTest, ZoomCommandsWorkOnTheActiveStyleWindowAndEndFitsLikeCtrlA)
{
    ASSERT_TRUE(form.OpenProject(lwtest::DataPath("ui/stylewindow.lw4").string()));
    // The fitted scale depends on the space available, so the window gets a fixed size before the
    // style window opens and keeps it for the rest of the test.
    form.resize(900, 700);
    ASSERT_TRUE(lwtest::ShowThroughStartDialog(form));
    lw::PieceType* piece = lw::GetProject()->FindPiece("Back");
    ASSERT_NE(piece, nullptr);
    lw::TStyleForm* window = lw::OpenStyleWindow(piece->Root);
    ASSERT_NE(window, nullptr);
    // Waits until the style window has no layout pending and then handles the events left in the
    // queue. The scale is read after this, because a pending layout could still change it.
    auto settle = [&] {
        EXPECT_TRUE(lwtest::WaitUntil([window] { return !window->LayoutPending(); }));
        QCoreApplication::processEvents();
    };
    settle();
    ASSERT_EQ(form.ActiveStyleWindow(), window);
    // The scale right after opening is the reference for everything below; the expectations are
    // multiples of it, so its actual value does not matter.
    const double fitted = window->View().Scale;
    form.ZoomInButtonClick();
    settle();
    EXPECT_NEAR(window->View().Scale, fitted * lw::kZoomFactor, 1e-9);
    form.ZoomOutButtonClick();
    // Two steps out after one step in: fitted * f, then fitted, then fitted / f, where f is
    // kZoomFactor. Ending below the fitted scale shows that zooming out does not stop there, and
    // leaves End a real change to make.
    form.ZoomOutButtonClick();
    settle();
    EXPECT_NEAR(window->View().Scale, fitted / lw::kZoomFactor, 1e-9);
    Action("ZoomAllKey")->trigger();
    settle();
    EXPECT_NEAR(window->View().Scale, fitted, 1e-9);
    // Ctrl+A is enabled once the window's style is the current one with points.
    int index = 0;
    // CurrentPieceIndex wants the piece's position in Pieces, which FindPiece does not give, so it
    // is counted by comparing pointers. For the third piece the loop stops with index 2.
    // SelectBaseStyle would not do here, as it takes the first piece.
    for (lw::PieceType* each : lw::GetProject()->Pieces) {
        if (each == piece) break;
        ++index;
    }
    lw::CurrentPieceIndex = index;
    lw::CurrentStyleName = piece->Root->Data.Caption;
    form.UpdateCommandStates();
    ASSERT_TRUE(Action("ZoomAllMenu")->isEnabled());
    // Moves the scale away from the fitted one first; otherwise the check below would pass even if
    // Ctrl+A's command did nothing.
    form.ZoomInButtonClick();
    Action("ZoomAllMenu")->trigger();
    settle();
    EXPECT_NEAR(window->View().Scale, fitted, 1e-9);
}

TEST_F(MainCommandsTest, UnitsFollowTheChoiceWithoutMarkingTheProject)
{
    Action("Metric")->trigger();
    EXPECT_TRUE(Action("Metric")->isChecked());
    EXPECT_FALSE(Action("Inches")->isChecked());
    // The choice has to arrive in two places, the project's flag and the form's own answer,
    // besides the check marks of the two items.
    EXPECT_TRUE(lw::GetProject()->Metric);
    EXPECT_TRUE(form.IsMetric());
    Action("Inches")->trigger();
    EXPECT_FALSE(Action("Metric")->isChecked());
    EXPECT_TRUE(Action("Inches")->isChecked());
    EXPECT_FALSE(lw::GetProject()->Metric);
    // Both switches changed the project's Metric flag, yet neither may count as an unsaved change.
    EXPECT_FALSE(form.IsModified());
}

TEST_F(MainCommandsTest, MultipleArrangeAsksOnlyWhenTurnedOn)
{
    const std::string warning =
        "This allows grouping multiple arrange objects.  You must verify only one is visible at a time, "
        "otherwise Cutwright may lockup.  Do you want to do this?";
    struct Case {
        const char* name;
        bool checkedBefore;
        bool answer;
        // How often the question must appear. With 0 no answer is scripted, and the answer column
        // of that row is not used.
        int questions;
        bool checkedAfter;
    };
    const Case cases[] = {
        {"No leaves it off", false, false, 1, false},
        {"Yes turns it on", false, true, 1, true},
        {"on goes off without a question", true, false, 0, false},
    };
    QAction* item = Action("MultipleArrangeObjectsInGroups");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        item->setChecked(c.checkedBefore);
        // setChecked does not send the triggered signal, so it sets the mark without running the
        // command. The project's flag is set by hand to agree with it, as it would be after real
        // use.
        lw::GetProject()->MultipleArrangeObjectsInGroups = c.checkedBefore;
        display.ClearCalls();
        if (c.questions > 0) display.AnswerBool("AskYesNo", c.answer);
        // Triggering flips the mark of a checkable action before the signal is sent. After the
        // answer No the command therefore has to take it back: off, flipped to on, off again.
        item->trigger();
        EXPECT_EQ(display.CallCount("AskYesNo"), c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(display.LastCall("AskYesNo").args, (std::vector<std::string>{warning, "Warning"}));
        }
        EXPECT_EQ(item->isChecked(), c.checkedAfter);
        EXPECT_EQ(lw::GetProject()->MultipleArrangeObjectsInGroups, c.checkedAfter);
    }
}

TEST_F(MainCommandsTest, AutoArrangeTurnsTheProjectsFlagOver)
{
    SelectBaseStyle();
    ASSERT_TRUE(Action("AutoArrange")->isEnabled());
    // The test compares with the value found here, so it holds whether a new project starts with
    // the flag on or off. Two triggers must lead back to it.
    const bool before = lw::GetProject()->GetAutoArrange();
    Action("AutoArrange")->trigger();
    EXPECT_EQ(lw::GetProject()->GetAutoArrange(), !before);
    EXPECT_EQ(Action("AutoArrange")->isChecked(), !before);
    Action("AutoArrange")->trigger();
    EXPECT_EQ(lw::GetProject()->GetAutoArrange(), before);
}

// Only what the project file holds marks the project: Auto Arrange is written with the project and
// changes its macro; the units and Multiple Arrange are program settings carried into each project.
TEST_F(MainCommandsTest, CommandsMarkTheProjectExactlyWhenTheyChangeWhatItsFileHolds)
{
    struct Case {
        const char* item;
        bool asksAndYes;  // the command asks, and the answer is Yes
        bool marks;
    };
    // The rows share one window and build on each other: the first MultipleArrangeObjectsInGroups
    // row leaves the setting on, which is why the second turns it off without a question. Changing
    // their order changes what is asked.
    const Case cases[] = {
        {"AutoArrange", false, true},
        {"AutoArrange", false, true},  // and back again: still a change since the last save
        {"Metric", false, false},
        {"Inches", false, false},
        {"MultipleArrangeObjectsInGroups", true, false},   // turned on
        {"MultipleArrangeObjectsInGroups", false, false},  // turned off, without a question
    };
    SelectBaseStyle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The mark left by one row must not be taken for the next: without this, Metric would seem
        // to mark the project after AutoArrange had done so.
        form.ClearModified();
        if (c.asksAndYes) display.AnswerBool("AskYesNo", true);
        Action(c.item)->trigger();
        EXPECT_EQ(form.IsModified(), c.marks);
    }
}

TEST_F(MainCommandsTest, CalculatorSaysSoWhenNoCalculatorCanBeStarted)
{
    struct Case {
        bool started;
        int messages;
    };
    // The flag is what the display answers to StartCalculator. The attempt is made in both cases,
    // and a message follows only when it fails.
    for (const Case& c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.started);
        display.ClearCalls();
        display.AnswerBool("StartCalculator", c.started);
        Action("CalculatorMenu")->trigger();
        EXPECT_EQ(display.CallCount("StartCalculator"), 1);
        ASSERT_EQ(display.CallCount("ShowMessage"), c.messages);
        if (c.messages) {
            EXPECT_EQ(display.LastCall("ShowMessage").args,
                      (std::vector<std::string>{"No calculator program was found", "Calculator"}));
        }
    }
}

TEST_F(MainCommandsTest, PurgeUnusedOfThePointMenuRemovesOnePointPerUse)
{
    AddPoints({"A", "B", "C"});
    SelectBaseStyle();
    const int before = PointCount();
    // Nothing refers to the three new points, so each use finds one to remove: the count goes to
    // before - 1, before - 2 and before - 3.
    for (int use = 1; use <= 3; ++use) {
        SCOPED_TRACE(use);
        Action("PurgePoint")->trigger();
        EXPECT_EQ(PointCount(), before - use);
        EXPECT_TRUE(form.IsModified());
    }
    // The three removals marked the project. The mark is cleared so that the fourth use alone
    // decides the last check.
    form.ClearModified();
    Action("PurgePoint")->trigger();  // nothing left to purge: nothing changes
    EXPECT_EQ(PointCount(), before - 3);
    EXPECT_FALSE(form.IsModified());
}

TEST_F(MainCommandsTest, HelpReportsOnlyAShellFailure)
{
    struct Case {
        bool shellOpens;
        int messages;
    };
    for (const Case& c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.shellOpens);
        display.ClearCalls();
        shell->answer = c.shellOpens;
        Action("Help")->trigger();
        // The shell is asked in both cases, with the bare file name and no folder. The list of
        // opened paths grows from case to case, so the last entry is the one of this trigger.
        EXPECT_EQ(shell->opened.back(), "Loomwise4_5.chm");
        ASSERT_EQ(display.CallCount("ShowMessage"), c.messages);
        if (c.messages) {
            EXPECT_EQ(display.LastCall("ShowMessage").args,
                      (std::vector<std::string>{"Loomwise4_5.chm", "Loomwise Help not found"}));
        }
    }
}

TEST_F(MainCommandsTest, DocumentsAreWarnedAboutWhenMissingAndOpenedInEitherCase)
{
    const fs::path documentation = programFolder / "Documentation";
    // The fixture points LOOMWISE_PROGRAM_DIR at its own program folder before the form is made,
    // so the documents are looked for there and not in an installed copy.
    EXPECT_EQ(lw::DocumentationRootFolder(), programFolder.string());
    EXPECT_EQ(lw::DocumentationFile("x.pdf"), (documentation / "x.pdf").string());
    fs::create_directories(documentation);
    // One of the two documents is created, and the other stays missing for the second row. A few
    // bytes are enough, because the scripted shell just records the path.
    lwtest::WriteBytes(documentation / "Loomwise4_5_Tutorials.pdf", "%PDF");
    struct Case {
        const char* item;
        const char* file;
        bool present;
    };
    const Case cases[] = {
        {"TutorialsMenu", "Loomwise4_5_Tutorials.pdf", true},
        {"ManualMenu", "Loomwise4_5_Manual.pdf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        display.ClearCalls();
        shell->answer = false;  // a shell failure is not reported further
        Action(c.item)->trigger();
        const std::string path = (documentation / c.file).string();
        // Holds for the missing file too: the warning comes in addition to the attempt to open it,
        // not in its place.
        EXPECT_EQ(shell->opened.back(), path);
        if (c.present) {
            // The whole record must be empty, so a message of any kind about the failed shell
            // would be noticed.
            EXPECT_EQ(display.calls().size(), 0u) << display.Trace();
        } else {
            ASSERT_EQ(display.CallCount("ShowMessage"), 1);
            EXPECT_EQ(
                display.LastCall("ShowMessage").args,
                (std::vector<std::string>{"File Not Found: \n" + lw::QuotePath(path).Text(), "Warning"}));
        }
    }
}

// The dialog opens in the personal Documentation folder, made for it when missing (a dialog given a
// folder that does not exist would open wherever it was last).
TEST_F(MainCommandsTest, OpenExamplesAsksToSaveThenOpensTheChosenExample)
{
    const std::string example = CopyFixture("projectfiles/fresh.lw4", "Example.lw4");
    // The folder must be missing at the start; otherwise finding it below would not prove that the
    // command made it.
    ASSERT_FALSE(fs::exists(Personal("Documentation")));
    // The question about saving needs an unsaved change. Cancel leaves the project as it was, so
    // the second trigger asks again.
    form.MarkModified();
    display.AnswerInt("AskYesNoCancel", -1);  // Cancel: no dialog
    Action("OpenTutorial1")->trigger();
    EXPECT_TRUE(dialogs->requests.empty());
    display.AnswerInt("AskYesNoCancel", 0);  // No: go on without saving
    dialogs->answers.push_back(example);
    Action("OpenTutorial1")->trigger();
    // Fatal, because the next line takes the first request. A size of 1 also shows that the
    // cancelled use asked for no file.
    ASSERT_EQ(dialogs->requests.size(), 1u);
    const lw::FileDialogRequest& request = dialogs->requests.front();
    EXPECT_EQ(request.dialogName, "TutorialDialog");
    EXPECT_EQ(request.filters.toStdString(), "Loomwise File (*.lw4)");
    EXPECT_EQ(request.defaultSuffix.toStdString(), "lw4");
    EXPECT_EQ(request.folder, Personal("Documentation").string());
    EXPECT_TRUE(fs::is_directory(request.folder));
    EXPECT_EQ(form.windowTitle().toStdString(), "Example.lw4");
    // The mark set at the start belonged to the project that was replaced; the opened example
    // begins without one.
    EXPECT_FALSE(form.IsModified());
    EXPECT_TRUE(form.HasStyleManager());
}

}  // namespace

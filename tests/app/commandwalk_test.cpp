// Every command of the main window, of a style window, of the Style Manager and of their pop-up menus:
// each is shown where its window shows it and reaches a handler of the program; the named commands
// carry their exact texts, hints and shortcuts.
#include "mainwindowfixture.h"
#include "startdialoganswer.h"

#include "app/viewform.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/stylewindow/styleform.h"
#include "ui/stylewindow/stylewindows.h"

#include <QAction>
#include <QActionGroup>
#include <QDialogButtonBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lwtest::MainWindowFixture;

// The number of connections to a signal. QObject::receivers is protected; a pointer to it, named
// through a class derived from QObject, calls it on any object.
struct SignalProbe : QObject {
    static int Receivers(const QObject& object, const char* signal)
    {
        const auto receivers = &SignalProbe::receivers;
        return (object.*receivers)(signal);
    }
};

// The connections Qt itself makes to an action's signal where the action is shown: a probe action is
// put into the same menus, buttons and kind of group and counted. (A tool bar shows its actions through
// tool buttons, which are counted as such; the probe stays out of the tool bar itself.)
int FrameworkReceivers(QAction& action, const char* signal)
{
    QAction probe;
    std::vector<QWidget*> places;
    for (QObject* object : action.associatedObjects()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && !qobject_cast<QToolBar*>(widget)) places.push_back(widget);
    }
    for (QWidget* place : places) place->addAction(&probe);
    QActionGroup group(nullptr);
    if (action.actionGroup()) group.addAction(&probe);
    const int count = SignalProbe::Receivers(probe, signal);
    for (QWidget* place : places) place->removeAction(&probe);
    return count;
}

// Whether the action's command has a handler of the program's own.
bool ActionConnected(QAction& action)
{
    for (const char* signal : {SIGNAL(triggered(bool)), SIGNAL(toggled(bool))})
        if (SignalProbe::Receivers(action, signal) > FrameworkReceivers(action, signal)) return true;
    return false;
}

// Whether a button reaches a handler: one of its own signals is connected, or the action it shows is;
// a button of a button box reaches the box's handlers.
bool ButtonConnected(QAbstractButton& button)
{
    if (auto* tool = qobject_cast<QToolButton*>(&button); tool && tool->defaultAction())
        return ActionConnected(*tool->defaultAction());
    if (auto* box = qobject_cast<QDialogButtonBox*>(button.parentWidget())) {
        return SignalProbe::Receivers(*box, SIGNAL(accepted())) +
                   SignalProbe::Receivers(*box, SIGNAL(rejected())) +
                   SignalProbe::Receivers(*box, SIGNAL(clicked(QAbstractButton*))) >
               0;
    }
    for (const char* signal :
         {SIGNAL(clicked(bool)), SIGNAL(pressed()), SIGNAL(released()), SIGNAL(toggled(bool))})
        if (SignalProbe::Receivers(button, signal) > 0) return true;
    return false;
}

// Whether the widget shows in its window once its page is chosen: neither it nor a container up to
// the window is hidden (the pages of tab and stacked widgets are hidden while another page shows).
bool ShownInWindow(const QWidget& widget, const QWidget& window)
{
    for (const QWidget* at = &widget; at && at != &window; at = at->parentWidget())
        if (at->isHidden() && !qobject_cast<QStackedWidget*>(at->parentWidget())) return false;
    return true;
}

// Whether a user reaches the action: it is in a menu, a tool bar, on a button or on a widget whose
// shortcut it carries, and in a menu that is shown (or a pop-up menu).
bool ActionShown(const QAction& action)
{
    if (!action.isVisible()) return false;
    for (QObject* object : action.associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(object); menu && !menu->menuAction()->isVisible()) return false;
    return true;
}

// A window's commands: the actions a user can reach and its push and tool buttons, with the widgets
// that ask for a pop-up of their own. Qt's own parts (tab bar scroll buttons, a child window's system
// menu, the tool bar's view toggle) and the commands of child windows inside the window are left out:
// they are not the window's.
struct Commands {
    std::vector<QAction*> actions;
    std::vector<QAbstractButton*> buttons;
    std::vector<QWidget*> popups;
};

bool PartOfQtOrOfAChild(const QObject& object, const QWidget& window)
{
    const QString name = object.objectName();
    if (name.startsWith("qt_") || name.startsWith("_q_")) return true;
    for (const QObject* at = object.parent(); at && at != &window; at = at->parent())
        if (qobject_cast<const QTabBar*>(at) || qobject_cast<const QMdiSubWindow*>(at)) return true;
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(&window))
        if (auto* action = qobject_cast<const QAction*>(&object); action && sub->systemMenu())
            return sub->systemMenu()->actions().contains(const_cast<QAction*>(action));
    return false;
}

Commands CommandsOf(QWidget& window)
{
    Commands commands;
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->isSeparator() || action->menu() || action->associatedObjects().isEmpty()) continue;
        if (!PartOfQtOrOfAChild(*action, window)) commands.actions.push_back(action);
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button)) continue;
        if (!PartOfQtOrOfAChild(*button, window)) commands.buttons.push_back(button);
    }
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (widget->contextMenuPolicy() == Qt::CustomContextMenu && !PartOfQtOrOfAChild(*widget, window))
            commands.popups.push_back(widget);
    return commands;
}

std::string Describe(const QObject& object)
{
    std::string text = object.objectName().toStdString();
    if (auto* action = qobject_cast<const QAction*>(&object))
        text += " \"" + action->text().toStdString() + "\"";
    if (auto* button = qobject_cast<const QAbstractButton*>(&object))
        text += " \"" + button->text().toStdString() + "\"";
    return text;
}

// Walks the window's commands. The named actions carry their effect in their own check mark; the
// named buttons are hidden in the window's design.
void ExpectEveryCommandShownAndConnected(QWidget& window, const std::vector<std::string>& checkMarkOnly = {},
                                         const std::vector<std::string>& hiddenByDesign = {})
{
    const Commands commands = CommandsOf(window);
    EXPECT_FALSE(commands.actions.empty() && commands.buttons.empty()) << "no command found";
    auto listed = [](const std::vector<std::string>& names, const QObject& object) {
        return std::find(names.begin(), names.end(), object.objectName().toStdString()) != names.end();
    };
    for (QAction* action : commands.actions) {
        SCOPED_TRACE(Describe(*action));
        EXPECT_FALSE(action->objectName().isEmpty() && action->text().isEmpty()) << "an action without name";
        EXPECT_TRUE(ActionShown(*action));
        if (listed(checkMarkOnly, *action)) {
            ASSERT_TRUE(action->isCheckable());
            const bool before = action->isChecked();
            action->trigger();
            EXPECT_NE(action->isChecked(), before);
            action->trigger();
        } else {
            EXPECT_TRUE(ActionConnected(*action));
        }
    }
    for (QAbstractButton* button : commands.buttons) {
        SCOPED_TRACE(Describe(*button));
        EXPECT_FALSE(button->objectName().isEmpty()) << "a button without name";
        EXPECT_EQ(ShownInWindow(*button, window), !listed(hiddenByDesign, *button));
        EXPECT_TRUE(ButtonConnected(*button));
    }
    for (QWidget* widget : commands.popups) {
        SCOPED_TRACE(widget->objectName().toStdString());
        EXPECT_GT(SignalProbe::Receivers(*widget, SIGNAL(customContextMenuRequested(QPoint))), 0);
    }
}

class CommandWalkTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lwtest::ShowThroughStartDialog(form));
        ASSERT_NE(lw::ViewForm, nullptr);
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = lw::GetProject()->FirstPiece()->Root->Data.Caption;
        style = lw::OpenStyleWindow(lw::GetProject()->FirstPiece()->Root);
        ASSERT_NE(style, nullptr);
        form.UpdateCommandStates();
    }
    ~CommandWalkTest() override
    {
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
    }
    template <typename T>
    static T* Child(const QWidget& window, const char* name)
    {
        auto* child = window.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    lw::TStyleForm* style = nullptr;
};

// The walk's own checks tell a command without handler from one with, in a menu, a tool bar, an
// action group and on a button, and a hidden container from a page of a tab widget.
TEST(CommandWalk, TellsDeafAndHiddenCommandsFromWorkingOnes)
{
    QWidget window;
    auto* menu = new QMenu(&window);
    auto* bar = new QToolBar(&window);
    auto* group = new QActionGroup(&window);
    auto* deaf = menu->addAction("Deaf");
    auto* working = menu->addAction("Working");
    QObject::connect(working, &QAction::triggered, &window, [] {});
    auto* grouped = new QAction("Grouped", group);
    grouped->setCheckable(true);
    menu->addAction(grouped);
    bar->addAction(deaf);
    bar->addAction(working);
    EXPECT_FALSE(ActionConnected(*deaf));
    EXPECT_TRUE(ActionConnected(*working));
    EXPECT_FALSE(ActionConnected(*grouped));
    EXPECT_FALSE(ButtonConnected(*qobject_cast<QToolButton*>(bar->widgetForAction(deaf))));
    EXPECT_TRUE(ButtonConnected(*qobject_cast<QToolButton*>(bar->widgetForAction(working))));
    auto* tabs = new QTabWidget(&window);
    auto* first = new QWidget;
    auto* second = new QWidget;
    tabs->addTab(first, "First");
    tabs->addTab(second, "Second");
    auto* shown = new QPushButton("Shown", second);
    auto* panel = new QWidget(first);
    auto* hidden = new QPushButton("Hidden", panel);
    panel->hide();
    EXPECT_FALSE(ButtonConnected(*shown));
    QObject::connect(shown, &QPushButton::clicked, &window, [] {});
    EXPECT_TRUE(ButtonConnected(*shown));
    EXPECT_TRUE(ShownInWindow(*shown, window));
    EXPECT_FALSE(ShownInWindow(*hidden, window));
}

TEST_F(CommandWalkTest, EveryCommandOfTheMainWindowIsShownAndReachesAHandler)
{
    // "Display Point Names" only carries its check mark.
    ExpectEveryCommandShownAndConnected(form, {"DisplayPointName"});
}

TEST_F(CommandWalkTest, EveryCommandOfAStyleWindowAndOfItsPopUpMenusIsShownAndReachesAHandler)
{
    // The text's "Advanced" button is hidden in the window's design; a double click on the drawing
    // runs its command.
    ExpectEveryCommandShownAndConnected(*style, {}, {"AdvanceTextButton"});
    for (const char* menu : {"ObjectDisplayPointMenu", "DisplayPointMenu"}) {
        SCOPED_TRACE(menu);
        QMenu* popup = Child<QMenu>(*style, menu);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->actions().isEmpty());
    }
}

TEST_F(CommandWalkTest, EveryCommandOfTheStyleManagerIsShownAndReachesAHandler)
{
    lw::TViewForm& manager = *lw::ViewForm;
    QPushButton* more = Child<QPushButton>(manager, "ConditionalButton");
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(ShownInWindow(*Child<QPushButton>(manager, "AdvancedButton"), manager));
    more->click();  // the right panel with "Exclusions" shows
    ExpectEveryCommandShownAndConnected(manager);
}

// The code point item and the custom code items, in their menus with their captions (one of them
// spelt as the program has always spelt it).
TEST_F(CommandWalkTest, CodeItemsCarryTheirCaptionsInTheirMenus)
{
    struct Case {
        const char* name;
        const char* menu;
        const char* caption;
    };
    const Case cases[] = {
        {"NewCodePoint", "Point1", "Code..."},
        {"NewVarCode", "Customize1", "New Declaration..."},
        {"EditVarCode", "Customize1", "Edit Declaration..."},
        {"DeleteVarCode", "Customize1", "Delete Declaration..."},
        {"NewFuncCode", "Customize1", "New Function..."},
        {"EditFuncCode", "Customize1", "Edit Function..."},
        {"DeleteFuncCode", "Customize1", "Delete Function..."},
        {"NewInitCode", "Customize1", "New Initialization..."},
        {"EditInitCode", "Customize1", "Edit Initilization..."},
        {"DeleteInitCode", "Customize1", "Delete Initialization..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAction* action = Child<QAction>(form, c.name);
        QMenu* menu = Child<QMenu>(form, c.menu);
        ASSERT_NE(action, nullptr);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->actions().contains(action));
        EXPECT_EQ(action->text().toStdString(), c.caption);
        EXPECT_TRUE(action->shortcut().isEmpty());
    }
}

// The style window's pages, buttons and pop-up menu items with their texts, each on its page.
TEST_F(CommandWalkTest, StyleWindowCommandsCarryTheirTextsOnTheirPages)
{
    struct Case {
        const char* name;
        const char* text;
        const char* page;  // the page or panel that holds it
    };
    const Case buttons[] = {
        {"EditMeasureButton", "Edit", "EditMeasureTab"},
        {"DeleteMeasureButton", "Delete", "EditMeasureTab"},
        {"MeasureTableButton", "Table", "EditMeasureTab"},
        {"HideAllPointsButton", "Hide All", "EditPointTab"},
        {"HideNoPointsButton", "Hide None", "EditPointTab"},
        {"DeletePointButton", "Delete", "EditPointTab"},
        {"InsertPointButton", "Insert", "EditPointTab"},
        {"EditPointButton", "Edit", "EditPointTab"},
        {"NewObjectButton", "New", "AddObjectTab"},
        {"PolyAdvanceButton", "Advanced", "AddObjectTab"},
        {"TextNewButton", "New", "AddTextTab"},
        {"AdvanceTextButton", "Advanced", "AddTextTab"},
        {"NewDimButton", "New", "AddDimTab"},
        {"EditObjectButton", "Edit", "ObjDisplayTab"},
        {"DeleteObjButton", "Delete", "ObjDisplayTab"},
        {"HideAllObjButton", "All", "ObjDisplayTab"},
        {"HideNoObjButton", "None", "ObjDisplayTab"},
        {"OkButton", "Ok", "BottomPanel"},
        {"CancelButton", "Cancel", "BottomPanel"},
        {"CloseButton", "Close", "BottomPanel"},
    };
    for (const Case& c : buttons) {
        SCOPED_TRACE(c.name);
        auto* button = Child<QPushButton>(*style, c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().toStdString(), c.text);
        QWidget* page = Child<QWidget>(*style, c.page);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isAncestorOf(button));
    }
    const Case pages[] = {
        {"MeasureTab", "Measure", "MainTab"},         {"PointTab", "Point", "MainTab"},
        {"ObjectTab", "Object", "MainTab"},           {"AddMeasureTab", "Add", "MeasureControl"},
        {"EditMeasureTab", "Edit", "MeasureControl"}, {"AddPointTab", "Add", "PointControl"},
        {"EditPointTab", "Edit", "PointControl"},     {"AddObjectTab", "Add", "AddObjectPage"},
        {"ObjDisplayTab", " Edit", "AddObjectPage"},  {"AddDimTab", "Dim", "AddObjectPage"},
        {"AddTextTab", "Text", "AddObjectPage"},
    };
    for (const Case& c : pages) {
        SCOPED_TRACE(c.name);
        auto* tabs = Child<QTabWidget>(*style, c.page);
        QWidget* page = Child<QWidget>(*style, c.name);
        ASSERT_NE(tabs, nullptr);
        ASSERT_NE(page, nullptr);
        const int index = tabs->indexOf(page);
        ASSERT_GE(index, 0);
        EXPECT_EQ(tabs->tabText(index).toStdString(), c.text);
    }
    const Case items[] = {
        {"RenameObject1", "Rename Object", "ObjectDisplayPointMenu"},
        {"ShowPoints1", "Show Points", "ObjectDisplayPointMenu"},
        {"HidePoints1", "Hide Points", "ObjectDisplayPointMenu"},
        {"ShowAllPoints1", "Show All Points", "ObjectDisplayPointMenu"},
        {"HideAllPoints1", "Hide All Points", "ObjectDisplayPointMenu"},
        {"HidePoint1", "Hide Point", "DisplayPointMenu"},
    };
    for (const Case& c : items) {
        SCOPED_TRACE(c.name);
        auto* menu = Child<QMenu>(*style, c.page);
        ASSERT_NE(menu, nullptr);
        auto* action = menu->findChild<QAction*>(c.name);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(menu->actions().contains(action));
        EXPECT_EQ(action->text().toStdString(), c.text);
    }
}

// The Style Manager's buttons with their texts and hints.
TEST_F(CommandWalkTest, StyleManagerButtonsCarryTheirTextsAndHints)
{
    struct Case {
        const char* name;
        const char* text;
        const char* tip;
    };
    const Case cases[] = {
        {"FlowUpButton", "", ""},
        {"FlowDownButton", "", ""},
        {"DeleteFlowButton", "", "Delete this condition"},
        {"AddPieceButton", "Add Piece", ""},
        {"StyleButtonUp", "", ""},
        {"StyleButtonDown", "", ""},
        {"DeleteViewButton", "", "Delete this condition"},
        {"AddStyleButton", "Add Style", ""},
        {"ShowButton", "Show", ""},
        {"ConditionalButton", ">>", "Advanced"},
        {"AdvancedButton", "Exclusions", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = Child<QAbstractButton>(*lw::ViewForm, c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().toStdString(), c.text);
        EXPECT_EQ(button->toolTip().toStdString(), c.tip);
    }
    EXPECT_EQ(Child<QAbstractButton>(*lw::ViewForm, "ConditionalButton")->statusTip().toStdString(),
              "Advanced: Dependent Measures and Exclusions");
}

}  // namespace

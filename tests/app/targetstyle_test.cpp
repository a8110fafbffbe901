// The menu commands that add to the current style while the window in front shows another style: they
// name the style that gets the item and ask first; the other commands, and the same commands with the
// current style in front, ask nothing.
#include "mainwindowfixture.h"
#include "startdialoganswer.h"
#include "stylewindowhelpers.h"

#include "app/targetstylelogic.h"
#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>

namespace {

using lwtest::StyleCaptioned;

const char* const kBackOverFront =
    "The window in front shows the style 'Front', but the current style, chosen in the Style Manager, is "
    "'Back' of the piece 'Back'.\nDo you want to add to 'Back'?";

class TargetStyleTest : public lwtest::MainWindowFixture {
protected:
    TargetStyleTest()
    {
        form.resize(1000, 750);
        EXPECT_TRUE(lwtest::ShowThroughStartDialog(form));
        EXPECT_TRUE(form.OpenProject(lwtest::DataPath("app/viewform/twopieces.lw4").string()));
        form.ClearModified();
    }
    ~TargetStyleTest() override
    {
        lwtest::CloseStyleWindows(form);
        display.editAction = nullptr;
    }
    // The piece Back with its one style is current, as the Style Manager makes it.
    void MakeBackCurrent()
    {
        lw::CurrentPieceIndex = 1;
        lw::CurrentStyleName = "Back";
        ASSERT_EQ(lw::GetProject()->CurrentStyle(), StyleCaptioned("Back"));
        form.UpdateCommandStates();
    }
    // Opens the style's window and brings it to the front.
    void BringToFront(const char* caption)
    {
        auto* window = qobject_cast<lw::TStyleForm*>(form.FindStyleWindow(StyleCaptioned(caption)));
        if (!window) window = lwtest::OpenStyleCaptioned(caption);
        ASSERT_NE(window, nullptr);
        for (QMdiSubWindow* child : form.MdiArea()->subWindowList())
            if (child->widget() == window) form.MdiArea()->setActiveSubWindow(child);
        ASSERT_EQ(form.ActiveStyleWindow(), window);
        form.UpdateCommandStates();
    }
    QAction* Action(const char* name) const
    {
        if (QAction* action = form.findChild<QAction*>(name)) return action;
        return PointKind(name);
    }
    QAction* PointKind(const char* title) const
    {
        for (QAction* item : form.findChild<QMenu*>("AddPointMenu")->actions())
            if (item->text() == title) return item;
        return nullptr;
    }
};

TEST_F(TargetStyleTest, TheQuestionNamesTheCurrentStyleAndItsPieceOnlyWhenAnotherIsInFront)
{
    struct Case {
        const char* current;  // nullptr: none
        const char* front;    // nullptr: no style window in front
        const char* question;
    };
    const Case cases[] = {
        {"Back", "Front", kBackOverFront},
        {"Long", "Back",
         "The window in front shows the style 'Back', but the current style, chosen in the Style Manager, is "
         "'Long' of the piece 'Front'.\nDo you want to add to 'Long'?"},
        {"Long", "Long", ""},
        {nullptr, "Front", ""},
        {"Long", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current ? c.current : "-") + " over " + (c.front ? c.front : "-"));
        const lw::StyleTree* current = c.current ? StyleCaptioned(c.current) : nullptr;
        const lw::StyleTree* front = c.front ? StyleCaptioned(c.front) : nullptr;
        EXPECT_EQ(lw::TargetStyleQuestion(current, front), c.question);
    }
}

// Each command of the menus, triggered with Front's window in front while Back is current: those that
// add to the current style ask, and reach their facade operation only on Yes; the others go straight on.
// With Back's own window in front nothing asks.
TEST_F(TargetStyleTest, CommandsThatAddToTheCurrentStyleAskFirstWhenAnotherStyleIsInFront)
{
    struct Case {
        const char* action;  // an action's name, or a title of the "Add..." point menu
        const char* operation;
        bool adds;
    };
    const Case cases[] = {
        {"Coordinate", "EditItemWithDefinition", true},
        {"Midpoint", "EditItemWithDefinition", true},
        {"NewCodePoint", "NewCodePoint", true},
        {"NewIfPoint", "EditLogicPoint", true},
        {"InsertPointAction", "InsertPointFromList", true},
        {"EditPoint", "EditPointFromList", false},
        {"DeletePoint", "DeletePointFromList", false},
        {"DisplayPointMenu", "ChooseDisplayedPoints", false},
    };
    MakeBackCurrent();
    BringToFront("Back");
    BringToFront("Front");
    for (const Case& c : cases) {
        for (const char* front : {"Front", "Back"}) {
            for (const bool yes : {false, true}) {
                SCOPED_TRACE(std::string(c.action) + " with " + front + " in front, answered " +
                             (yes ? "Yes" : "No"));
                BringToFront(front);
                QAction* action = Action(c.action);
                ASSERT_NE(action, nullptr);
                ASSERT_TRUE(action->isEnabled());
                const bool asks = c.adds && std::string(front) == "Front";
                display.ClearCalls();
                if (asks) display.AnswerBool("AskYesNo", yes);
                action->trigger();
                ASSERT_EQ(display.CallCount("AskYesNo"), asks ? 1 : 0);
                if (asks) {
                    EXPECT_EQ(display.LastCall("AskYesNo").args.at(0), kBackOverFront);
                    EXPECT_EQ(display.LastCall("AskYesNo").args.at(1), "Current Style");
                }
                EXPECT_EQ(display.CallCount(c.operation), !asks || yes ? 1 : 0);
            }
        }
    }
}

// Point > Add... > Coordinate "Probe" with Front in front and Back current: No leaves every style as it
// was; Yes puts Probe into Back, which the question named, and not into Front.
TEST_F(TargetStyleTest, TheAddedPointGoesToTheStyleTheQuestionNamedOnlyOnYes)
{
    MakeBackCurrent();
    BringToFront("Front");
    display.editAction = [](lw::LoomwiseRoot& item) { item.SetNameRaw("Probe"); };
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        display.ClearCalls();
        display.AnswerBool("AskYesNo", yes);
        if (yes) display.AnswerBool("EditItemWithDefinition", true);  // the editor's OK
        PointKind("Coordinate")->trigger();
        EXPECT_EQ(display.CallCount("EditItemWithDefinition"), yes ? 1 : 0);
        EXPECT_EQ(StyleCaptioned("Back")->FindPoint("Probe") != nullptr, yes);
        EXPECT_EQ(StyleCaptioned("Front")->FindPoint("Probe"), nullptr);
    }
}

}  // namespace

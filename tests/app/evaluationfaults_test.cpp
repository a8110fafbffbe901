// The boxes of a code fault in the real main window with the program's facade and evaluator: the
// refreshes of one edit evaluate the style again and again, and the fault is shown once; the next
// action that meets it shows it again.
#include "boxcounter.h"
#include "mainwindowfixture.h"
#include "startdialoganswer.h"

#include "app/viewform.h"
#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "support/testsupport.h"
#include "ui/display/faultboxes.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/stylewindow/styleform.h"
#include "ui/stylewindow/stylewindows.h"

#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using lwtest::BoxCounter;

class EvaluationFaultsTest : public lwtest::MainWindowFixture {
protected:
    EvaluationFaultsTest()
    {
        form.resize(1000, 700);
        EXPECT_TRUE(lwtest::ShowThroughStartDialog(form));
        EXPECT_TRUE(form.OpenProject(lwtest::DataPath("app/viewform/twopieces.lw4").string()));
        style = lw::GetProject()->FindPiece("Front")->Root;
        broken = lw::MakePoint(lw::kCodeKind);
        broken->SetNameRaw("Broken");
        broken->CodeData = "@Point[Broken].X = ;";
        style->AppendPoint(broken);
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = style->Data.Caption;
        form.UpdateCommandStates();
        lw::FaultBoxes::Memory().Forget();
    }
    ~EvaluationFaultsTest() override
    {
        lw::FaultBoxes::Memory().Forget();
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
    }
    // One action's refreshes, as an edit of the point makes them: the point's own, then the list's.
    void EditRefreshes()
    {
        form.RefreshAfterPointChange(broken);
        form.UpdateCommandStates();
        form.RefreshAfterPointChange(broken);
    }
    // The action is over: the event loop that ran it is idle again.
    static void ActionEnds()
    {
        QTest::qSleep(120);
        QCoreApplication::processEvents();
        QTest::qSleep(120);
        QCoreApplication::processEvents();
    }

    lw::LwDisplayImp facade;
    lw::ScopedDisplay real{&facade};
    lw::StyleTree* style = nullptr;
    lw::pMacPointType broken;
};

TEST_F(EvaluationFaultsTest, TheRefreshesOfOneEditShowTheFaultOnceAndTheNextEditAgain)
{
    BoxCounter boxes;
    lw::TStyleForm* window = lw::OpenStyleWindow(style);
    ASSERT_NE(window, nullptr);
    ActionEnds();
    boxes.shown.clear();

    EditRefreshes();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown.front().rfind("Get Code Error: Error in Point Broken\n", 0), 0u)
        << boxes.shown.front();

    ActionEnds();
    EditRefreshes();
    EXPECT_EQ(boxes.shown.size(), 2u) << "a new action meets the fault again";

    ActionEnds();
    broken->CodeData = "@Point[Broken].X = 1;";
    EditRefreshes();
    // Mended, the style runs to its end and its own measurement's fault comes out, once for both.
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown.back(), lwtest::LongHemBox("Front"));
}

// Front draws HemDepth from Long's LongHem, which Front lacks: told when the window is drawn afresh. A
// click on a piece or a style in the Style Manager selects; it changes nothing and tells nothing again.
TEST_F(EvaluationFaultsTest, ASelectionInTheStyleManagerTellsNoFaultAgain)
{
    broken->CodeData = "@Point[Broken].X = 1;";
    lw::CreateStyleManager(form);
    ASSERT_NE(lw::ViewForm, nullptr);
    BoxCounter boxes;
    ASSERT_NE(lw::OpenStyleWindow(style), nullptr);
    ActionEnds();
    ASSERT_EQ(boxes.shown, std::vector<std::string>{lwtest::LongHemBox("Front")});
    boxes.shown.clear();
    auto* pieces = lw::ViewForm->findChild<QListWidget*>("PieceList");
    auto* tree = lw::ViewForm->findChild<QTreeWidget*>("StyleDisplayTree");
    ASSERT_TRUE(pieces && tree);
    const auto clickRow = [pieces](int row) {
        QListWidgetItem* item = pieces->item(row);
        QTest::mouseClick(pieces->viewport(), Qt::LeftButton, {}, pieces->visualItemRect(item).center());
    };
    const auto clickStyle = [tree](const char* caption) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->text(0) != caption) continue;
            tree->scrollToItem(*it);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
            return true;
        }
        return false;
    };
    struct Case {
        const char* name;
        std::function<bool()> click;
    };
    const Case cases[] = {
        {"the piece Back",
         [&] {
             clickRow(1);
             return pieces->currentRow() == 1;
         }},
        {"the piece Front",
         [&] {
             clickRow(0);
             return pieces->currentRow() == 0;
         }},
        {"the style Short", [&] { return clickStyle("Short"); }},
        {"the style Long", [&] { return clickStyle("Long"); }},
        {"the style Front", [&] { return clickStyle("Front"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.click());
        ActionEnds();
        EXPECT_EQ(boxes.shown, std::vector<std::string>{});
        boxes.shown.clear();
    }
    EditRefreshes();
    EXPECT_EQ(boxes.shown, std::vector<std::string>{lwtest::LongHemBox("Front")})
        << "a change tells it again";
    lw::CloseStyleManager();
}

// Each distinct message once per command, for a code point that sets a name nothing places: the redraws
// of an edit, Create Macro (which refuses, naming the point and the name) and Open.
TEST_F(EvaluationFaultsTest, EachCommandShowsEachDistinctMessageOnce)
{
    broken->CodeData = "@Point[Makr].X = 9;\r\n@Point[Makr].Y = -2;";
    const std::string missing =
        "Point Dependent on point error: Point Makr not found (Dependent point is Broken)";
    lwtest::TempDir scratch;
    const std::string saved = (scratch.path() / "slip.lw4").string();
    ASSERT_TRUE(form.SaveProject(saved));
    BoxCounter boxes;
    ASSERT_NE(lw::OpenStyleWindow(style), nullptr);
    ActionEnds();
    struct Case {
        const char* name;
        std::function<void()> command;
        const char* told;  // a box the command must show, once
    };
    const Case cases[] = {
        {"the redraws of an edit", [this] { EditRefreshes(); }, missing.c_str()},
        {"Create Macro", [this] { EXPECT_FALSE(form.CreateMacro(1)); },
         "Macro Not Created: The macro was not created: code names a point that nothing places.\n"
         "Style Front, point Broken: Point Makr not found\n"
         "Correct the name in the code, or add the point."},
        {"Open", [&] { EXPECT_TRUE(form.OpenProject(saved)); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        c.command();
        std::vector<std::string> distinct = boxes.shown;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        EXPECT_EQ(distinct.size(), boxes.shown.size()) << ::testing::PrintToString(boxes.shown);
        if (c.told) {
            EXPECT_EQ(std::count(boxes.shown.begin(), boxes.shown.end(), c.told), 1);
        }
        ActionEnds();
    }
    EXPECT_EQ(lw::GetProject()->FindPiece("Front")->Root->FindPoint("Start")->X, 0);
}

// A command starts afresh: Create Macro, and Open, run again before the event loop idled after the last
// one (a box closed and the command given again at once) tell what they meet again.
TEST_F(EvaluationFaultsTest, ACommandGivenAgainAtOnceTellsItsFaultsAgain)
{
    broken->CodeData = "@Point[Makr].X = 9;\r\n@Point[Makr].Y = -2;";
    const std::string refused =
        "Macro Not Created: The macro was not created: code names a point that nothing places.\n"
        "Style Front, point Broken: Point Makr not found\n"
        "Correct the name in the code, or add the point.";
    const std::string missing =
        "Point Dependent on point error: Point Makr not found (Dependent point is Broken)";
    lwtest::TempDir scratch;
    const std::string saved = (scratch.path() / "slip.lw4").string();
    ASSERT_TRUE(form.SaveProject(saved));
    ActionEnds();
    BoxCounter boxes;
    EXPECT_FALSE(form.CreateMacro(1));
    EXPECT_FALSE(form.CreateMacro(1));
    EXPECT_EQ(std::count(boxes.shown.begin(), boxes.shown.end(), refused), 2);
    ActionEnds();
    boxes.shown.clear();
    EXPECT_TRUE(form.OpenProject(saved));
    const auto once = std::count(boxes.shown.begin(), boxes.shown.end(), missing);
    EXPECT_TRUE(form.OpenProject(saved));
    EXPECT_GT(once, 0);
    EXPECT_EQ(std::count(boxes.shown.begin(), boxes.shown.end(), missing), 2 * once);
}

}  // namespace

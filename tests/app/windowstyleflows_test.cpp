// Flows started in a style window whose style is not the Style Manager's current style: a label click,
// the point list's Edit and Insert, Change in the point editor and New Object act on the window's style
// and its descendants, and the current style stays as the Style Manager chose it.
#include "mainwindowfixture.h"
#include "startdialoganswer.h"
#include "stylewindowhelpers.h"

#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/display/itemeditflows.h"
#include "ui/qttext.h"
#include "ui/stylewindow/styleform.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using lwtest::StyleCaptioned;

// The scripted display whose point flows are the program's own; the widget item editor is scripted:
// it runs editorAction on the item and answers editorResult.
class FlowsDisplay : public lwtest::ScriptedDisplay {
public:
    bool EditItemWithDefinition(bool existing, lw::pLoomwiseRoot item, lw::DefinitionClass* definition,
                                int keepChildren, int editorFlags) override
    {
        return flows.EditItemWithDefinition(existing, item, definition, keepChildren, editorFlags);
    }
    int EditWithWidgetForm(bool existing, lw::pLoomwiseRoot item, lw::DefinitionClass* definition,
                           int editorFlags) override
    {
        return flows.EditWithWidgetForm(existing, item, definition, editorFlags);
    }
    bool EditPoint(lw::pMacPointType point, int keepChildren, int editorFlags) override
    {
        return flows.EditPoint(point, keepChildren, editorFlags);
    }
    bool ChangePointMethod(lw::pMacPointType point, int keepChildren) override
    {
        return flows.ChangePointMethod(point, keepChildren);
    }
    bool ChoosePointMethod(std::string& kind, lw::pMacPointType point) override
    {
        return flows.ChoosePointMethod(kind, point);
    }
    // The entries of the last kind list, joined by "|".
    std::string KindListEntries() const
    {
        std::string entries;
        for (const Call& call : calls()) {
            if (call.name == "ListCreate") entries.clear();
            if (call.name == "ListAdd") entries += (entries.empty() ? "" : "|") + call.args.at(0);
        }
        return entries;
    }

    int editorResult = lw::kModalCancel;
    std::function<void(lw::LoomwiseRoot&)> editorAction;
    lw::ItemEditFlows flows{*this, [this](int, lw::DefinitionClass*, const lw::pLoomwiseRoot& item) {
                                if (editorAction && item) editorAction(*item);
                                return editorResult;
                            }};
};

class WindowStyleFlowsTest : public lwtest::MainWindowFixture {
protected:
    WindowStyleFlowsTest()
    {
        form.resize(1000, 750);
        EXPECT_TRUE(lwtest::ShowThroughStartDialog(form));
        EXPECT_TRUE(form.OpenProject(lwtest::DataPath("app/viewform/twopieces.lw4").string()));
        form.ClearModified();
    }
    ~WindowStyleFlowsTest() override { lwtest::CloseStyleWindows(form); }
    // The style of that caption becomes current, as the Style Manager makes it.
    static void MakeCurrent(const char* caption)
    {
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = caption;
        ASSERT_EQ(lw::GetProject()->CurrentStyle(), StyleCaptioned(caption));
    }
    static double HemX(const char* caption)
    {
        return StyleCaptioned(caption)->FindPoint("Hem")->GetConstant("X_Off", -1);
    }
    static void ShowPointList(lw::TStyleForm* window)
    {
        window->findChild<QTabWidget*>("MainTab")->setCurrentWidget(window->findChild<QWidget*>("PointTab"));
        window->findChild<QTabWidget*>("PointControl")
            ->setCurrentWidget(window->findChild<QWidget*>("EditPointTab"));
        QCoreApplication::processEvents();
    }
    static void SelectPointRow(lw::TStyleForm* window, const char* name)
    {
        auto* list = lwtest::ChildNamed<QListWidget>(window, "DisplayPointListBox");
        const QList<QListWidgetItem*> rows = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1) << name;
        list->setCurrentItem(rows.front());
    }

    FlowsDisplay flowsDisplay;
    lw::ScopedDisplay installed{&flowsDisplay};
};

// Hem's X offset set to 7 in the window of one style while another is current: the window's style and
// those of its descendants that follow their parent change, no other style does.
TEST_F(WindowStyleFlowsTest, AnEditReachesTheWindowsStyleAndItsFollowersNotTheCurrentStyles)
{
    struct Case {
        const char* title;
        const char* window;
        const char* current;
        bool byList;  // the point list's Edit button, else a click on the label
        double front, longHem, shortHem;
    };
    const double before = HemX("Front");
    const Case cases[] = {
        {"Long's label with Front current", "Long", "Front", false, before, 7, before},
        {"Long's list with Front current", "Long", "Front", true, before, 7, before},
        {"Front's label with Long current", "Front", "Long", false, 7, 7, 7},
        {"Short's list with Long current", "Short", "Long", true, before, before, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        for (const char* caption : {"Front", "Long", "Short"})
            StyleCaptioned(caption)->FindPoint("Hem")->SetConstant("X_Off", before);
        MakeCurrent(c.current);
        lw::TStyleForm* window = lwtest::OpenStyleCaptioned(c.window);
        ASSERT_NE(window, nullptr);
        flowsDisplay.editorResult = lw::kModalOk;
        flowsDisplay.editorAction = [](lw::LoomwiseRoot& item) { item.SetConstant("X_Off", 7); };
        if (c.byList) {
            ShowPointList(window);
            SelectPointRow(window, "Hem");
            lwtest::ChildNamed<QPushButton>(window, "EditPointButton")->click();
        } else {
            lwtest::ClickLabel(window, "Hem");
        }
        EXPECT_EQ(HemX("Front"), c.front);
        EXPECT_EQ(HemX("Long"), c.longHem);
        EXPECT_EQ(HemX("Short"), c.shortHem);
        EXPECT_EQ(lw::CurrentStyleName, c.current);
        lwtest::CloseStyleWindows(form);
    }
}

// The kind list of Insert and of Change counts positions in the window's style: a point that only Long
// has, and a point inserted after Hem in Long, are offered the same kinds as when Long is current.
TEST_F(WindowStyleFlowsTest, InsertAndChangeOfferTheKindsOfThePositionInTheWindowsStyle)
{
    struct Case {
        const char* title;
        std::function<void(lw::TStyleForm*)> start;
    };
    const Case cases[] = {
        {"Insert after Hem",
         [](lw::TStyleForm* window) {
             ShowPointList(window);
             SelectPointRow(window, "Hem");
             lwtest::ChildNamed<QPushButton>(window, "InsertPointButton")->click();
         }},
        {"Change in the editor of LongHem",
         [this](lw::TStyleForm* window) {
             flowsDisplay.editorResult = lw::kModalChange;
             lwtest::ClickLabel(window, "LongHem");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::string offered[2];
        for (int run = 0; run < 2; ++run) {
            MakeCurrent(run == 0 ? "Long" : "Front");
            lw::TStyleForm* window = lwtest::OpenStyleCaptioned("Long");
            ASSERT_NE(window, nullptr);
            flowsDisplay.ClearCalls();
            flowsDisplay.AnswerBool("ListShow", false);  // the kind list cancelled
            c.start(window);
            offered[run] = flowsDisplay.KindListEntries();
            EXPECT_EQ(flowsDisplay.LastCall("ListCreate").args.at(0), "Change Point Method");
            lwtest::CloseStyleWindows(form);
        }
        EXPECT_NE(offered[0], "Code|If");
        EXPECT_EQ(offered[1], offered[0]);
        EXPECT_EQ(StyleCaptioned("Long")->FindPoint("New"), nullptr);  // the cancelled insertion is gone
        EXPECT_EQ(StyleCaptioned("Long")->FindPoint("LongHem")->GetType(), "Cord");
    }
}

// Long's New Object starts an outline in Long's window while Front's window is the active one.
TEST_F(WindowStyleFlowsTest, NewObjectBuildsInItsOwnWindowWhicheverWindowIsActive)
{
    MakeCurrent("Front");
    lw::TStyleForm* longWindow = lwtest::OpenStyleCaptioned("Long");
    lw::TStyleForm* front = lwtest::OpenStyleCaptioned("Front");
    ASSERT_NE(longWindow, nullptr);
    ASSERT_NE(front, nullptr);
    for (QMdiSubWindow* child : form.MdiArea()->subWindowList())
        if (child->widget() == front) form.MdiArea()->setActiveSubWindow(child);
    ASSERT_EQ(form.ActiveStyleWindow(), front);
    for (const char* button : {"NewObjectButton", "TextNewButton", "NewDimButton"}) {
        SCOPED_TRACE(button);
        lwtest::ChildNamed<QPushButton>(longWindow, button)->click();
        EXPECT_TRUE(longWindow->IsBuildingObject());
        EXPECT_FALSE(front->IsBuildingObject());
        longWindow->CancelButtonClick();
    }
    // An outline clicked in Long lands in Long and not in Front.
    lwtest::ChildNamed<QPushButton>(longWindow, "NewObjectButton")->click();
    for (const char* point : {"Start", "Hem", "LongHem"}) lwtest::ClickLabel(longWindow, point);
    lwtest::ChildNamed<QLineEdit>(longWindow, "PolyName")->setText("Hemline");
    longWindow->OkButtonClick();
    EXPECT_EQ(lwtest::Vertices(StyleCaptioned("Long"), "Hemline"), "Start Hem LongHem");
    EXPECT_EQ(lwtest::Vertices(StyleCaptioned("Front"), "Hemline"), "(none)");
    EXPECT_EQ(lw::CurrentStyleName, "Front");
}

}  // namespace

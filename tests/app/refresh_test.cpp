// The main window's refresh services: flags, the status message, command states on the window's
// actions, orphan style windows, and evaluations that throw or do not run.
#include "app/mainwindow.h"
#include "drawing/drawingdata.h"
#include "model/lwsystem.h"
#include "model/project.h"
#include "model/selection.h"
#include "runtime/borlandhost.h"
#include "support/scripteddisplay.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/modaldriver.h"
#include "ui/stylewindowbase.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A style window that counts its recalculations and can claim to build an object.
class FakeStyleWindow : public lw::StyleWindowBase {
public:
    // The caption goes to the window title, not to the style. A test can therefore let the title
    // and the style's caption drift apart, as the orphan test does when it renames a style under
    // its open window.
    FakeStyleWindow(lw::StyleTree* style, const char* caption) : StyleWindowBase(style)
    {
        setObjectName("StyleForm");
        setWindowTitle(caption);
    }
    // Counts the request before passing it to the base class, so a test can tell how often the
    // main window asked this window to recalculate.
    void Recalculate() override
    {
        ++recalculations;
        StyleWindowBase::Recalculate();
    }
    // Reports whatever the test last put in building. The command states and the build checks then
    // see an object under construction without one being built.
    bool IsBuildingObject() const override { return building; }
    int recalculations = 0;
    bool building = false;
};

lw::StyleTree* AddStyle(lw::StyleTree* parent, const char* caption)
{
    auto* style = new lw::StyleTree;
    style->Data.Caption = caption;
    parent->AppendChild(style);
    return style;
}

// A widget closed with deferred deletion lives until its DeferredDelete event is delivered.
// Sending that event type to the null receiver delivers it for every object at once, without
// running other events or timers.
void DeleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class RefreshTest : public ::testing::Test {
protected:
    // The main window evaluates styles through this lambda, so no interpreter is needed. It
    // captures the fixture, which holds the form as a member and so stays in place as long as the
    // form lives.
    RefreshTest()
    {
        form.SetStyleEvaluator([this](lw::StyleTree& style, const auto&) { return Evaluate(style); });
    }
    // Suspension, the current style name and the piece index are globals that outlive the fixture.
    // Without this reset, a test that ends suspended, such as the throwing one, would make the
    // next test skip its evaluations.
    ~RefreshTest() override
    {
        lw::ResumeEvaluation();
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
    }
    // A fresh drawing, unless an answer is queued.
    lw::EvaluationEnd Evaluate(lw::StyleTree& style)
    {
        ++evaluations;
        if (answers.empty()) {
            style.Drawing = std::make_shared<lw::DrawingData>();
            return lw::EvaluationEnd::Evaluated;
        }
        // The answer is copied and taken out of the queue before it runs: erasing first keeps a
        // throwing answer from being served twice, and the copy stays alive during the call. With
        // two Busy answers queued, calls one and two return Busy and call three makes a fresh
        // drawing.
        const std::function<lw::EvaluationEnd()> answer = answers.front();
        answers.erase(answers.begin());
        return answer();
    }
    FakeStyleWindow* Open(lw::StyleTree* style, const char* caption)
    {
        auto* window = new FakeStyleWindow(style, caption);
        form.AddStyleWindow(window);
        return window;
    }

    // The display is declared and installed before the form, so the form is built with it in place
    // and is destroyed while it is still there.
    lwtest::ScriptedDisplay display;
    lw::ScopedDisplay installed{&display};
    lw::TForm1 form{""};
    int evaluations = 0;
    // A member rather than a local of the throwing answer, so its address stays valid after the
    // exception has unwound that answer.
    lw::DrawingData partial;
    std::vector<std::function<lw::EvaluationEnd()>> answers;
};

TEST_F(RefreshTest, MarkingIsSuspendedAndDataChangedIsTakenOnce)
{
    lw::LwDisplayImp facade;
    EXPECT_FALSE(form.IsModified());
    form.SuspendMarking();
    form.RefreshAll();
    EXPECT_FALSE(form.IsModified());
    // Suspending holds back the modified flag alone: the same RefreshAll still sets the
    // data-changed flag. Taking the flag clears it, hence true and then false.
    EXPECT_TRUE(facade.TakeDataChanged());
    EXPECT_FALSE(facade.TakeDataChanged());
    form.ResumeMarking();
    form.RefreshAll();
    EXPECT_TRUE(form.IsModified());
    form.ClearModified();
    EXPECT_FALSE(form.IsModified());
    EXPECT_FALSE(facade.TakeDataChanged());  // clearing the modified flag clears this one too
}

TEST_F(RefreshTest, StatusMessageGoesWhenTheFirstTimerRunsOut)
{
    form.MessageTimer()->setInterval(150);
    form.ShowStatusMessage("Macro Created");
    EXPECT_EQ(form.StatusText(1), "Macro Created");
    QTest::qWait(100);
    form.ShowStatusMessage("Saved");  // restarts nothing
    EXPECT_EQ(form.StatusText(1), "Saved");
    // The timer runs 150 ms and 100 ms have passed, so about 50 ms remain, with 10 ms of slack.
    // Had the second message restarted the timer, close to 150 ms would be left.
    EXPECT_LE(form.MessageTimer()->remainingTime(), 60);
    EXPECT_TRUE(lwtest::WaitUntil([&] { return !form.MessageTimer()->isActive(); }));
    EXPECT_EQ(form.StatusText(1), "");
    form.SetStatusText(0, "x: 1");
    EXPECT_EQ(form.StatusText(0), "x: 1");
}

// A point named "<b>P</b>" (from a project file or a trace) is shown as those characters, never as
// markup.
TEST_F(RefreshTest, StatusPanelsShowTheirTextAsItIsSpelt)
{
    const std::string name = "<b>P</b><img src=\"x.png\">";
    for (int panel : {0, 1}) {
        SCOPED_TRACE(panel);
        auto* label = form.findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(panel));
        ASSERT_NE(label, nullptr);
        form.SetStatusText(panel, " Name: " + name);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(form.StatusText(panel), " Name: " + name);
    }
    // The tip holds two parts split by a bar. Panel 1 is expected to show what follows the bar,
    // without the leading x.
    QStatusTipEvent tip(QString::fromStdString("x| Name: " + name));  // a point label's hint
    QApplication::sendEvent(&form, &tip);
    EXPECT_EQ(form.StatusText(1), " Name: " + name);
}

TEST_F(RefreshTest, CommandStatesReachTheWindowsActions)
{
    auto* newObject = new QAction(&form);
    newObject->setObjectName("NewObject");
    auto* newMenu = new QAction(&form);
    newMenu->setObjectName("NewDrawingMenu");
    lw::LoomwiseDataClass* project = lw::GetProject();
    lw::StyleTree* root = project->FirstPiece()->Root;
    for (const char* name : {"A", "B"}) {
        lw::pMacPointType point = lw::MakePoint("Cord");
        point->SetNameRaw(name);
        root->AppendPoint(point);
    }
    // No style has this caption, so there is nothing to add an object to and NewObject goes off,
    // while the drawing menu stays on.
    lw::CurrentStyleName = "Nothing";
    form.UpdateCommandStates();
    EXPECT_FALSE(newObject->isEnabled());
    EXPECT_TRUE(newMenu->isEnabled());
    lw::CurrentStyleName = root->Data.Caption;
    FakeStyleWindow* window = Open(root, root->Data.Caption.c_str());
    form.MdiArea()->setActiveSubWindow(form.MdiArea()->subWindowList().front());
    form.UpdateCommandStates();
    EXPECT_TRUE(newObject->isEnabled());
    window->building = true;
    form.UpdateCommandStates();
    EXPECT_FALSE(newObject->isEnabled());
    EXPECT_FALSE(newMenu->isEnabled());
    lw::SuspendEvaluation();
    form.UpdateCommandStates();
    EXPECT_FALSE(lw::IsEvaluationSuspended());  // the next redraw evaluates again
}

// A window stays open when its style node is still in the project and its title still names a
// style. Front loses the node, Old loses the name, and Kept meets both conditions.
TEST_F(RefreshTest, OrphanWindowsCloseByNodeAndByCaption)
{
    lw::LoomwiseDataClass* project = lw::GetProject();
    lw::StyleTree* base = project->FirstPiece()->Root;
    auto* back = new lw::PieceType("Back");
    project->Pieces.AddAtTail(back);
    lw::StyleTree* front = AddStyle(base, "Front");
    AddStyle(back->Root, "Front");  // another piece's style of the same caption
    lw::StyleTree* renamed = AddStyle(base, "Old");
    lw::StyleTree* kept = AddStyle(base, "Kept");
    Open(front, "Front");
    Open(renamed, "Old");
    Open(kept, "Kept");
    base->DeleteChild(front);       // gone, though "Front" still names a style
    renamed->Data.Caption = "New";  // the window's caption names no style
    form.CloseOrphanStyleWindows();
    DeleteClosedWindows();
    const std::vector<lw::StyleWindowBase*> left = form.StyleWindows();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front()->StyleNode(), kept);
    EXPECT_EQ(form.FindStyleWindow(kept), left.front());
    form.SetStyleWindowCaption(kept, "Kept 2");
    EXPECT_EQ(left.front()->windowTitle(), "Kept 2");
}

TEST_F(RefreshTest, AThrowingEvaluationIsShownAndSuspendsTheOthers)
{
    lw::StyleTree* root = lw::GetProject()->FirstPiece()->Root;
    FakeStyleWindow* window = Open(root, "Base");
    // The return type is spelt out because the body does nothing but throw. Deduced as void, the
    // lambda would not fit a function that returns an EvaluationEnd.
    answers.push_back([this]() -> lw::EvaluationEnd {
        lw::SetCurrentDrawing(&partial);  // thrown in the middle of an evaluation
        throw std::runtime_error("Drawing failed");
    });
    form.RebuildDrawing(window);
    EXPECT_EQ(display.CallCount("ShowError"), 1);
    EXPECT_EQ(display.LastCall("ShowError").args.at(0), "Drawing failed");
    EXPECT_TRUE(lw::IsEvaluationSuspended());
    EXPECT_EQ(&lw::CurrentDrawingData(), &lw::DefaultDrawing());  // no drawing left current
}

// With both Busy answers used up, the retry finds an empty queue and gets a fresh drawing, so the
// changed pointer shows that it ran. Were a retry queued for both calls, the count could reach 4.
TEST_F(RefreshTest, AnEvaluationThatDidNotRunKeepsTheDrawingAndTriesAgain)
{
    lw::StyleTree* root = lw::GetProject()->FirstPiece()->Root;
    FakeStyleWindow* window = Open(root, "Base");
    auto previous = std::make_shared<lw::DrawingData>();
    root->Drawing = previous;
    answers.push_back([] { return lw::EvaluationEnd::Busy; });
    answers.push_back([] { return lw::EvaluationEnd::Busy; });
    form.RebuildDrawing(window);
    form.RebuildDrawing(window);  // one retry waits at a time
    EXPECT_EQ(root->Drawing, previous);
    EXPECT_TRUE(lwtest::WaitUntil([&] { return root->Drawing != previous; }));
    EXPECT_EQ(evaluations, 3);  // two calls that met Busy, one retry that ran
    answers.push_back([] { return lw::EvaluationEnd::Skipped; });
    const auto evaluated = root->Drawing;
    form.RebuildDrawing(window);
    EXPECT_EQ(root->Drawing, evaluated);  // suspended: nothing replaced
}

TEST_F(RefreshTest, ARetryForAClosedWindowDoesNothing)
{
    lw::StyleTree* root = lw::GetProject()->FirstPiece()->Root;
    FakeStyleWindow* window = Open(root, "Base");
    answers.push_back([] { return lw::EvaluationEnd::Busy; });
    form.RebuildDrawing(window);
    // This deletes the windows at once, while the retry is still waiting. If the retry went ahead
    // it would meet the empty queue and raise the count to 2.
    qDeleteAll(form.MdiArea()->subWindowList());
    QTest::qWait(100);
    EXPECT_EQ(evaluations, 1);
}

TEST_F(RefreshTest, RefreshActiveWithoutActiveWindowRecalculatesEveryWindow)
{
    lw::StyleTree* root = lw::GetProject()->FirstPiece()->Root;
    FakeStyleWindow* first = Open(root, "Base");
    FakeStyleWindow* second = Open(AddStyle(root, "Front"), "Front");
    auto* manager = new QWidget;  // a child that is no style window, as the Style Manager
    // The active child is a plain widget, so there is no active style window and RefreshActive has
    // to fall back to recalculating both open style windows.
    form.MdiArea()->setActiveSubWindow(form.MdiArea()->addSubWindow(manager));
    manager->show();
    ASSERT_EQ(form.ActiveStyleWindow(), nullptr);
    lw::ObjectType object;
    object.ChangeMark = false;
    form.RefreshActive(&object);
    EXPECT_TRUE(object.ChangeMark);
    EXPECT_TRUE(form.IsModified());
    EXPECT_EQ(first->recalculations, 1);
    EXPECT_EQ(second->recalculations, 1);
}

TEST_F(RefreshTest, TheTraceImportRefreshesThroughTheMainWindow)
{
    ASSERT_EQ(lw::theTraceImportHost, &form);
    FakeStyleWindow* window = Open(lw::GetProject()->FirstPiece()->Root, "Base");
    lw::theTraceImportHost->RefreshAll();
    EXPECT_TRUE(form.IsModified());
    EXPECT_EQ(window->recalculations, 1);
}

// Deleting the project deletes its styles, and that makes the display look for orphan windows in
// the middle of the teardown. That search must not bring a new project into being, which the null
// ProjectIfAny shows.
TEST_F(RefreshTest, WindowsOfAProjectTakenDownCloseWithoutANewProject)
{
    lw::LwDisplayImp facade;  // a deleted style asks the facade to close orphan windows
    const lw::ScopedDisplay shown(&facade);
    Open(AddStyle(lw::GetProject()->FirstPiece()->Root, "Front"), "Front");
    lw::DeleteProject();
    EXPECT_EQ(lw::ProjectIfAny(), nullptr);
    DeleteClosedWindows();
    EXPECT_TRUE(form.StyleWindows().empty());
}

// Runs the program's own evaluator instead of the fixture's queue. While suspended it must return
// Skipped and leave the same drawing in place; once resumed, it puts a new drawing on the style
// even with nothing to run.
TEST(ProgramEvaluatorTest, SuspendedTheStyleKeepsItsDrawing)
{
    lw::LoomwiseDataClass* project = lw::NewProject();  // no interpreter is installed here
    lw::StyleTree* root = project->FirstPiece()->Root;
    auto previous = std::make_shared<lw::DrawingData>();
    root->Drawing = previous;
    auto graphics = std::make_shared<lw::BorlandGraphicsClass>(root);
    const lw::StyleEvaluator evaluate = lw::ProgramStyleEvaluator();
    lw::SuspendEvaluation();
    EXPECT_EQ(evaluate(*root, graphics), lw::EvaluationEnd::Skipped);
    lw::ResumeEvaluation();
    EXPECT_EQ(root->Drawing, previous);
    EXPECT_EQ(evaluate(*root, graphics), lw::EvaluationEnd::Evaluated);  // nothing to run: an empty drawing
    EXPECT_NE(root->Drawing, previous);
    ASSERT_NE(root->Drawing, nullptr);
    lw::DeleteProject();
}

}  // namespace

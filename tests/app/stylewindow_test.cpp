// The style window in the main window, on a project of two pieces evaluated with the shipped default
// widget packages: evaluation before the caption, the first fit, the painted drawing's colours, End, the
// wheel, the status panel, the tab rules, the Style Manager's deferred open and the saved geometry.
#include "app/mainwindow.h"
#include "drawing/drawingdata.h"
#include "foundation/numbers.h"
#include "foundation/settings.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/projectinterpreter.h"
#include "model/definitions.h"
#include "model/lwsystem.h"
#include "model/project.h"
#include "model/styles.h"
#include "programservices.h"
#include "runtime/builtintable.h"
#include "runtime/runtime.h"
#include "startdialoganswer.h"
#include "support/scripteddisplay.h"
#include "support/testsupport.h"
#include "ui/modaldriver.h"
#include "ui/qttext.h"
#include "ui/stylewindow/pointdisplay.h"
#include "ui/stylewindow/styleform.h"
#include "ui/stylewindow/stylewindows.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Drops the alpha byte, so a colour compares equal to a grabbed pixel masked the same way: Rgb(51,
// 153, 204) gives 0x3399CC.
QRgb Rgb(int r, int g, int b)
{
    return qRgb(r, g, b) & 0xFFFFFF;
}

// The program's services around a main window: writer, interpreters, built-ins and run time, the
// default packages read from the source tree as start-up reads them, and the fixture project opened.
class StyleWindowTest : public ::testing::Test {
protected:
    // Runs the loading steps before the window is shown, and forgets the display calls they
    // recorded, so that a test counts only calls made after them.
    StyleWindowTest()
    {
        lw::RunLoadingSteps(form.System(), {});
        display.ClearCalls();
        form.resize(900, 700);
        EXPECT_TRUE(lwtest::ShowThroughStartDialog(form));
    }
    // The body runs before the members are destroyed, so the style windows go while the form and
    // the services still exist. The deferred node and the colour of layer 0 live outside the
    // fixture and are put back, or the next test in the same process would start with them.
    ~StyleWindowTest() override
    {
        // subWindowList() returns a copy, so the area can drop each window from its own list while
        // this loop deletes them.
        qDeleteAll(form.MdiArea()->subWindowList());
        lw::SetDeferredStyleNode(nullptr);
        lw::DefaultDrawing().Layer(0).color = lw::ColorType{true, 0, 0, 0};
    }
    // A failed ASSERT_TRUE leaves only this helper and not the test that called it. The calls
    // recorded while opening are cleared, so later counts cover just the style window's own work.
    void OpenFixture()
    {
        ASSERT_TRUE(form.OpenProject(lwtest::DataPath("ui/stylewindow.lw4").string()));
        display.ClearCalls();
    }
    // The root style of the named piece; null when the project has no such piece.
    lw::StyleTree* Style(const char* piece)
    {
        lw::PieceType* found = lw::GetProject()->FindPiece(piece);
        return found ? found->Root : nullptr;
    }
    // Opens the style's window and waits until its layouts are done.
    lw::TStyleForm* Open(lw::StyleTree* style)
    {
        lw::TStyleForm* window = lw::OpenStyleWindow(style);
        Settle(window);
        return window;
    }
    // Waits for the pending layout first and then runs the event loop once more, so that events
    // queued by the layout are delivered before a test reads sizes, the scale or labels.
    static void Settle(lw::TStyleForm* window)
    {
        EXPECT_TRUE(lwtest::WaitUntil([window] { return !window->LayoutPending(); }));
        QCoreApplication::processEvents();
    }
    // World coordinates to a canvas pixel under the view's present scale. The casts cut the
    // fraction off, so the result is only valid until the next zoom or fit and may lie a fraction
    // of a pixel beside the point.
    static QPoint PixelOf(lw::TStyleForm& window, double x, double y)
    {
        return QPoint(static_cast<int>(window.WorldToPixelX(x)), static_cast<int>(window.WorldToPixelY(y)));
    }
    // The point labels share one objectName, so the text tells them apart. Answers null instead of
    // failing, which leaves the check to the test.
    static QLabel* LabelNamed(lw::TStyleForm& window, const char* name)
    {
        for (QLabel* label : window.findChildren<QLabel*>("PointLabel"))
            if (label->text() == name) return label;
        return nullptr;
    }

    // The order of these members matters: display refers into services and so must follow it, and
    // form comes last, so it is built when the services and the program directory are in place and
    // destroyed before they go.
    lwtest::ProgramServices services;
    lwtest::ScriptedDisplay& display = services.display;
    lwtest::ScopedEnv programDir{"LOOMWISE_PROGRAM_DIR", std::string(LW_SOURCE_DIR) + "/data"};
    lw::TForm1 form{""};
};

TEST_F(StyleWindowTest, TheWindowIsEvaluatedBeforeItsCaptionAndFitsAtItsFirstLayout)
{
    OpenFixture();
    std::vector<std::string> captionsWhileEvaluated;
    const lw::StyleEvaluator program = lw::ProgramStyleEvaluator();
    // Wraps the program's own evaluator: it notes the caption of the window that shows the style
    // at the moment of evaluation, then passes the call on, so the window is still filled with
    // real results.
    form.SetStyleEvaluator([&](lw::StyleTree& style, const auto& graphics) {
        // OpenStyleWindow has not returned yet at this point, so the window is looked up among all
        // widgets by its style node.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* window = qobject_cast<lw::TStyleForm*>(widget); window && window->StyleNode() == &style)
                captionsWhileEvaluated.push_back(window->windowTitle().toStdString());
        return program(style, graphics);
    });
    lw::TStyleForm* window = Open(Style("Back"));
    ASSERT_NE(window, nullptr);
    // A single entry shows three things at once: the window existed with its node set, it was
    // evaluated exactly once, and its final caption was not there yet.
    EXPECT_EQ(captionsWhileEvaluated, std::vector<std::string>{"Loading..."});
    EXPECT_EQ(window->windowTitle(), "Back");
    EXPECT_EQ(window->objectName(), "StyleForm");
    EXPECT_TRUE(window->parentWidget()->isMaximized());
    EXPECT_EQ(display.CallCount("ShowError") + display.CallCount("ShowMessage"), 0) << display.Trace();
    // Its own points, and the front's but its start.
    EXPECT_NE(LabelNamed(*window, "BackNeck"), nullptr);
    QLabel* neck = LabelNamed(*window, "Neck");
    ASSERT_NE(neck, nullptr);
    EXPECT_EQ(neck->palette().color(QPalette::WindowText), QColor(51, 153, 204));
    EXPECT_EQ(window->findChildren<QLabel*>("PointLabel").size(), 6);
    lw::StyleView& view = window->View();
    // The fit takes the label boxes into account, so the expected scale is computed from the same
    // boxes and not from the points alone.
    EXPECT_DOUBLE_EQ(view.Scale, view.FitScale(window->Labels().Boxes()));
    EXPECT_EQ(view.MaxX, 12);
    EXPECT_EQ(view.MaxY, 20);
    // The label of BackNeck (12, 18) is placed with a "W" centred on the point.
    const lw::pMacPointType backNeck = Style("Back")->FindPoint("BackNeck");
    QLabel* label = LabelNamed(*window, "BackNeck");
    const QFontMetrics metrics = label->fontMetrics();
    // Integer division: with a "W" 11 pixels wide the label starts 5 pixels left of the point.
    EXPECT_EQ(label->x(), backNeck->DeviceX - metrics.size(Qt::TextSingleLine, "W").width() / 2);
    EXPECT_EQ(label->toolTip(), "12 , 18");
    EXPECT_EQ(label->statusTip(), " Name: BackNeck  12 , 18");
    QStatusTipEvent tip(label->statusTip());  // as hovering the label sends it
    // The event is passed up from the label through its parents until the main window takes it.
    // sendEvent returns after that, so the panel can be read at once.
    QApplication::sendEvent(label, &tip);
    EXPECT_EQ(form.StatusText(1), " Name: BackNeck  12 , 18");
}

TEST_F(StyleWindowTest, TheCanvasShowsOwnObjectsInTheLayerColourAndEarlierPiecesInBlue)
{
    OpenFixture();
    lw::DefaultDrawing().Layer(0).color = lw::ColorFromName("RED");  // the layer colour when painted
    lw::TStyleForm* window = Open(Style("Back"));
    ASSERT_NE(window, nullptr);
    auto* canvas = window->findChild<QWidget*>("Drawing");
    ASSERT_NE(canvas, nullptr);
    const QImage image = canvas->grab().toImage();
    // Reads the grabbed image at a world position. The canvas is grabbed once, after the layout
    // has settled, so the pixels and the view's scale belong together.
    auto at = [&](double x, double y) { return image.pixel(PixelOf(*window, x, y)) & 0xFFFFFF; };
    const QRgb red = lw::RgbToColorRef(lw::ColorFromName("RED")).rgb() & 0xFFFFFF;
    EXPECT_EQ(at(12, 9), red);                // BackHem to BackNeck
    EXPECT_EQ(at(0, 10), Rgb(51, 153, 204));  // the front's Start to Neck
    // A place beside the lines keeps the window's background, so the two checks above cannot pass
    // on a canvas filled with one colour.
    EXPECT_EQ(at(4, 10), window->palette().color(QPalette::Window).rgb() & 0xFFFFFF);
}

TEST_F(StyleWindowTest, TheWheelZoomsAndEndFitsAgain)
{
    OpenFixture();
    lw::TStyleForm* window = Open(Style("Back"));
    ASSERT_NE(window, nullptr);
    const double fit = window->View().Scale;
    auto* box = window->findChild<QScrollArea*>("ScrollBox");
    QWidget* viewport = box->viewport();
    const QPointF middle(viewport->width() / 2.0, viewport->height() / 2.0);
    // An angle delta of 120 is one notch of a common wheel; the event is sent to the viewport, at
    // its middle.
    QWheelEvent wheel(middle, viewport->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    // Zooming needs a new layout; without waiting for it the scroll bar's range below could still
    // be the old one.
    Settle(window);
    EXPECT_DOUBLE_EQ(window->View().Scale, fit * 1.2);
    // A range above zero means that the enlarged drawing is wider than the viewport, so the zoom
    // reached the layout as well as the scale.
    EXPECT_GT(box->horizontalScrollBar()->maximum(), 0);
    QTest::keyClick(box, Qt::Key_End);
    Settle(window);
    EXPECT_DOUBLE_EQ(window->View().Scale, fit);
}

TEST_F(StyleWindowTest, TheMousePositionGoesToPanelZeroUntilTheWindowCloses)
{
    OpenFixture();
    lw::TStyleForm* window = Open(Style("Front"));
    ASSERT_NE(window, nullptr);
    QWidget* canvas = window->findChild<QWidget*>("Drawing");
    const QPoint start = PixelOf(*window, 0, 0);
    // The event is built and sent by hand, so the test does not depend on where the real pointer
    // is.
    QMouseEvent move(QEvent::MouseMove, start, canvas->mapToGlobal(start), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    // The start point's pixel, read back to hundredths: within half a pixel of (0, 0).
    const std::string status = form.StatusText(0);
    const size_t comma = status.find(" , ");
    ASSERT_NE(comma, std::string::npos) << status;
    // Half a pixel in world units plus the rounding to hundredths: at 20 pixels per unit the limit
    // is 0.5 / 20 + 0.01 = 0.035.
    const double limit = 0.5 / window->View().Scale + 0.01;
    EXPECT_NEAR(*lw::ParseDouble(status.substr(0, comma)), 0, limit);
    // Skips the three characters of the separator: in "0.02 , -0.01" it is found at 4 and the
    // second number starts at 7.
    EXPECT_NEAR(*lw::ParseDouble(status.substr(comma + 3)), 0, limit);
    window->CloseButtonClick();
    // No events are run in between, so closing must clear the panel before CloseButtonClick
    // returns.
    EXPECT_EQ(form.StatusText(0), "");
}

// Works on the project that is there after the start dialog, without the fixture file, because the
// file name is what the test varies. Each main tab is visited first without a name and then with
// one, and the page chosen in its inner tab control is compared.
TEST_F(StyleWindowTest, TabsOpenTheAddPageUntilTheProjectHasAName)
{
    lw::TStyleForm* window = Open(lw::GetProject()->FirstPiece()->Root);
    ASSERT_NE(window, nullptr);
    auto* mainTab = window->findChild<QTabWidget*>("MainTab");
    // Each main tab with the tab control inside it; added and edited below list the expected pages
    // in the same order.
    const char* pages[][2] = {
        {"PointTab", "PointControl"}, {"MeasureTab", "MeasureControl"}, {"ObjectTab", "AddObjectPage"}};
    const char* added[] = {"AddPointTab", "AddMeasureTab", "AddObjectTab"};
    const char* edited[] = {"EditPointTab", "EditMeasureTab", "ObjDisplayTab"};
    for (bool named : {false, true}) {
        // Only the name in memory is set; nothing is read from or written to that path.
        lw::GetProject()->FileName = named ? "/tmp/coat.lw4" : "";
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(pages[i][0]);
            // Every round passes through the same two tabs first, so the page left by the round
            // before does not decide where it starts.
            mainTab->setCurrentWidget(mainTab->findChild<QWidget*>("MeasureTab"));
            mainTab->setCurrentWidget(mainTab->findChild<QWidget*>("PointTab"));
            mainTab->setCurrentWidget(window->findChild<QWidget*>(pages[i][0]));
            // Called directly because setCurrentWidget signals no change when the tab is already
            // in front, as PointTab is in the first case.
            window->MainTabChange();
            auto* sub = window->findChild<QTabWidget*>(pages[i][1]);
            EXPECT_EQ(sub->currentWidget()->objectName(), named ? edited[i] : added[i]);
        }
    }
    EXPECT_FALSE(window->findChild<QWidget*>("OkButton")->isEnabled());
    EXPECT_FALSE(window->findChild<QWidget*>("CancelButton")->isEnabled());
    EXPECT_TRUE(window->findChild<QWidget*>("RightPanel")->isVisible());
}

// The Style Manager's way: every window asked to close, the next style opened once all are gone.
class DeferredOpenTest : public StyleWindowTest {
protected:
    // Replaces the evaluator by one that gives each style an empty drawing, so the bare styles
    // made here can be opened without a fixture file. They hang under the first piece's root;
    // styles[0] to styles[2] are the windows to close and styles[3], "Next", is the one to open
    // afterwards.
    DeferredOpenTest()
    {
        form.SetStyleEvaluator([](lw::StyleTree& style, const auto&) {
            style.Drawing = std::make_shared<lw::DrawingData>();
            return lw::EvaluationEnd::Evaluated;
        });
        lw::StyleTree* root = lw::GetProject()->FirstPiece()->Root;
        for (const char* caption : {"One", "Two", "Three", "Next"}) {
            auto* style = new lw::StyleTree;
            style->Data.Caption = caption;
            root->AppendChild(style);
            styles.push_back(style);
        }
    }
    // Compares node pointers and never reads through the argument. Subwindows that hold something
    // other than a style form are passed over by the cast.
    int WindowsOf(const lw::StyleTree* style) const
    {
        int count = 0;
        for (QMdiSubWindow* sub : form.MdiArea()->subWindowList())
            if (auto* window = qobject_cast<lw::TStyleForm*>(sub->widget());
                window && window->StyleNode() == style)
                ++count;
        return count;
    }
    std::vector<lw::StyleTree*> styles;
};

TEST_F(DeferredOpenTest, TheStyleOpensOnlyWhenTheLastAskedWindowIsDestroyed)
{
    for (int i = 0; i < 3; ++i) Open(styles[i]);
    // Taken before the loop, since the area's own list shrinks with each frame deleted.
    const QList<QMdiSubWindow*> frames = form.MdiArea()->subWindowList();
    ASSERT_EQ(frames.size(), 3);
    lw::ShowStyleAfterClosingWindows(styles[3]);
    EXPECT_EQ(lw::PendingStyleWindowCloses(), 3);
    EXPECT_EQ(lw::DeferredStyleNode(), styles[3]);
    for (int i = 0; i < 3; ++i) {
        // processEvents does not carry out deferred deletions, so the frames go one by one, here.
        // The pending count falls 2, 1, 0, and the next style must stay closed while it is above
        // zero.
        delete frames[i];
        QCoreApplication::processEvents();
        EXPECT_EQ(lw::PendingStyleWindowCloses(), 2 - i);
        if (i < 2) {
            EXPECT_EQ(WindowsOf(styles[3]), 0) << i;
        }
    }
    EXPECT_EQ(lw::DeferredStyleNode(), nullptr);
    // The node is already cleared when the last frame has gone, but the window may open only in a
    // later turn of the event loop, hence the wait.
    EXPECT_TRUE(lwtest::WaitUntil([&] { return WindowsOf(styles[3]) == 1; }));
}

TEST_F(DeferredOpenTest, AWindowTheUserClosesOpensNothing)
{
    lw::TStyleForm* window = Open(styles[0]);
    // The node is set without ShowStyleAfterClosingWindows, so no close is pending: a node alone
    // must not make an ordinary close open a window.
    lw::SetDeferredStyleNode(styles[3]);  // left from an earlier request
    window->CloseButtonClick();
    // Deferred deletions have to be sent explicitly; the processEvents after it then gives any
    // queued opening the chance to show itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.MdiArea()->subWindowList().empty());
    EXPECT_EQ(WindowsOf(styles[3]), 0);
    EXPECT_EQ(lw::PendingStyleWindowCloses(), 0);
}

TEST_F(DeferredOpenTest, ADeferredStyleDeletedMeanwhileIsNotOpened)
{
    Open(styles[0]);
    lw::ShowStyleAfterClosingWindows(styles[3]);
    // The style goes between the request and the closing of the window, while it is still the
    // deferred node.
    lw::GetProject()->FirstPiece()->Root->DeleteChild(styles[3]);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // A second turn runs whatever the first one queued, so an opening that comes late would still
    // be caught by the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.MdiArea()->subWindowList().empty());
    EXPECT_EQ(lw::PendingStyleWindowCloses(), 0);
}

TEST_F(DeferredOpenTest, TheGeometryIsWrittenWhenTheWindowGoes)
{
    lw::TStyleForm* window = Open(styles[0]);
    // Both widths are read while the window still exists; deleting its frame writes the settings
    // before delete returns.
    const int width = window->width();
    const int canvasWidth = window->findChild<QWidget*>("Drawing")->width();
    delete form.MdiArea()->subWindowList().front();
    // The default of -1 is no possible width, so a value that was never written fails the
    // comparison.
    EXPECT_EQ(lw::theSettings().ReadFloat("StyleFormStyleFormWidth", -1), width);
    EXPECT_EQ(lw::theSettings().ReadFloat("StyleFormDrawingWidth", -1), canvasWidth);
    EXPECT_EQ(lw::theSettings().ReadFloat("StyleFormRightPanelAlign", -1), 4);
}

// A window whose stored size is far too small (112 x 68) opens maximised and, restored, gets most of the
// work area; never less than its minimum, at which the drawing and the tabs stay readable.
TEST_F(DeferredOpenTest, ARestoredWindowGetsAUsableNormalSize)
{
    // Stored before the window is opened, so that opening it finds these sizes.
    lw::theSettings().WriteFloat("StyleFormStyleFormWidth", 112);
    lw::theSettings().WriteFloat("StyleFormStyleFormHeight", 68);
    lw::TStyleForm* window = Open(styles[0]);
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_GE(window->minimumWidth(), 480);
    EXPECT_GE(window->minimumHeight(), 320);
    frame->showNormal();
    QCoreApplication::processEvents();
    const QSize area = form.MdiArea()->viewport()->size();
    // Multiplying before dividing keeps the integer arithmetic meaningful: 880 * 3 / 4 is 660,
    // while 3 / 4 by itself would be 0.
    EXPECT_GE(frame->width(), area.width() * 3 / 4);
    EXPECT_GE(frame->height(), area.height() * 3 / 4);
    EXPECT_GE(window->width(), window->minimumWidth());
    EXPECT_GE(window->height(), window->minimumHeight());
}

// Restored, the window gives the drawing most of its width, whatever right-panel width an earlier run
// stored (once its full width squeezed the drawing to a strip); the panel can be dragged closed.
TEST_F(DeferredOpenTest, ARestoredWindowKeepsMostOfItsWidthForTheDrawing)
{
    // As wide as the main window is made in the fixture, so using this value unchanged would leave
    // no room for the drawing.
    lw::theSettings().WriteFloat("StyleFormRightPanelWidth", 900);
    lw::TStyleForm* window = Open(styles[0]);
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(frame, nullptr);
    auto* splitter = window->findChild<QSplitter*>("Splitter");
    auto* drawing = window->findChild<QWidget*>("ScrollBox");
    auto* panel = window->findChild<QWidget*>("RightPanel");
    ASSERT_TRUE(splitter && drawing && panel);
    // Maximised comes first because the window opens that way; the second round restores the same
    // window, so the split must hold through the change of size.
    for (const bool maximised : {true, false}) {
        SCOPED_TRACE(maximised ? "maximised" : "restored");
        if (!maximised) frame->showNormal();
        QCoreApplication::processEvents();
        EXPECT_EQ(frame->isMaximized(), maximised);
        EXPECT_GE(drawing->width(), window->width() / 2) << drawing->width() << " of " << window->width();
        EXPECT_GE(drawing->width(), 240);
        // The drawing's share must not be gained by squeezing the panel below the size its
        // controls need.
        EXPECT_GE(panel->width(), panel->minimumSizeHint().width());
    }
    // The restored frame has to lie wholly inside the visible area, not just be large enough.
    EXPECT_TRUE(form.MdiArea()->viewport()->rect().contains(frame->geometry()));
    EXPECT_TRUE(splitter->isCollapsible(1));
    EXPECT_FALSE(splitter->isCollapsible(0));
}

}  // namespace

// The start dialog and its loader thread in a program folder and a personal files folder of the test's
// own: the progress in order, the buttons locked while loading, each button's handler and result, the
// command line, missing default files, damaged user files, and Escape or close while loading. A watchdog
// ends the run should the window thread and the loader ever wait for each other.
#include "app/welcomeform.h"
#include "mainwindowfixture.h"

#include "app/loadthread.h"
#include "app/recentfiles.h"
#include "foundation/settings.h"
#include "model/display.h"
#include "model/lwsystem.h"
#include "support/scripteddisplay.h"
#include "support/testsupport.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace {

namespace fs = std::filesystem;
using lw::TWelcomeForm;
using lw::WelcomeOutcome;
using lwtest::ScopedEnv;
using lwtest::TempDir;

const char* const kButtons[] = {"NewButton",       "OpenLastbutton", "OpenButton",
                                "TutorialsButton", "ManualButton",   "CancelButton"};

// Ends the process when it is not released in time: a window thread blocked on its loader never comes
// back to fail a test by itself.
class Watchdog {
public:
    explicit Watchdog(int seconds)
        : m_thread([this, seconds] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (m_released.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; })) return;
              std::fprintf(stderr, "The start dialog is still running after %d s: deadlock?\n", seconds);
              std::abort();
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_released.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_done = false;
    std::thread m_thread;
};

// The main window as the dialog sees it: answers from fields and records the calls in order.
class ScriptedHost : public lw::WelcomeHost {
public:
    std::string CommandLine() const override { return commandLine; }
    std::size_t RecentCount() const override { return recent.size(); }
    std::string RecentPath(std::size_t index) const override { return recent.at(index); }
    bool OpenProject(const std::string& path) override
    {
        Record("OpenProject " + path);
        return true;
    }
    void OpenClick() override { Record("OpenClick"); }
    void OpenTutorialsDocument() override { Record("OpenTutorialsDocument"); }
    void OpenManualDocument() override { Record("OpenManualDocument"); }
    void CloseMainWindow() override { Record("CloseMainWindow"); }
    bool HasStyleManager() const override { return styleManager; }
    void MakeStyleManager() override
    {
        Record("MakeStyleManager");
        styleManager = true;
    }

    std::string commandLine;
    std::vector<std::string> recent;
    bool styleManager = false;
    std::string trace;

private:
    void Record(const std::string& call) { trace += (trace.empty() ? "" : ", ") + call; }
};

// What the dialog showed at one progress step.
struct Shown {
    std::string label;
    int bar = -1;
    bool anyButtonEnabled = false;
    bool operator==(const Shown& other) const
    {
        return label == other.label && bar == other.bar && anyButtonEnabled == other.anyButtonEnabled;
    }
};

std::ostream& operator<<(std::ostream& out, const Shown& shown)
{
    return out << "{" << shown.label << ", " << shown.bar << (shown.anyButtonEnabled ? ", enabled}" : "}");
}

bool AnyButtonEnabled(const TWelcomeForm& form)
{
    for (const char* name : kButtons) {
        const auto* button = form.findChild<QToolButton*>(name);
        if (button && button->isEnabled()) return true;
    }
    return false;
}

class WelcomeFormTest : public ::testing::Test {
protected:
    WelcomeFormTest()
    {
        lw::ReleaseSettings();  // the form base keeps its geometry in this test's folder
        fs::copy_file(lwtest::DataPath("lwd/measures.lwd"), program.path() / "DefaultMeasure.lwd");
        fs::copy_file(lwtest::DataPath("lwd/points.lwd"), program.path() / "DefaultPoint.lwd");
    }
    ~WelcomeFormTest() override { lw::ReleaseSettings(); }

    fs::path Config(const char* name) const
    {
        return documents.path() / "Cutwright" / "Personal Files" / "Config" / name;
    }

    // Runs the start dialog to its end. Each progress step is recorded as the dialog shows it; during the
    // first one, duringLoading runs; once loading has ended with the dialog still up, whenReady runs
    // from the event loop.
    WelcomeOutcome Run(const std::function<void(TWelcomeForm&)>& whenReady,
                       const std::function<void(TWelcomeForm&)>& duringLoading = {})
    {
        store.reset();  // one store at a time: it owns the global lists
        store = std::make_unique<lw::LwSystemClass>();
        Watchdog watchdog(60);
        const WelcomeOutcome outcome = lw::RunStartDialog(host, *store, nullptr, [&](TWelcomeForm& form) {
            QObject::connect(&form, &TWelcomeForm::progressShown, &form, [&, &form = form](int percent) {
                shown.push_back({form.findChild<QLabel*>("LoadingLabel")->text().toStdString(),
                                 form.findChild<QProgressBar*>("LoadingBar")->value(),
                                 AnyButtonEnabled(form)});
                EXPECT_EQ(shown.back().bar, percent);
                if (shown.size() == 1 && duringLoading) duringLoading(form);
            });
            QObject::connect(&form, &TWelcomeForm::loadingEnded, &form, [&, &form = form] {
                ASSERT_TRUE(form.isVisible() || !whenReady) << "the dialog closed by itself";
                if (!form.isVisible()) return;
                QTimer::singleShot(0, &form, [&] {
                    if (whenReady) whenReady(form);
                    if (form.isVisible()) {
                        ADD_FAILURE() << "the dialog stayed open";
                        form.findChild<QToolButton*>("CancelButton")->click();
                    }
                });
            });
            QObject::connect(&form, &QDialog::finished, &form, [&](int code) { result = code; });
        });
        EXPECT_EQ(lw::LoadThread::Living(), 0) << "the loader outlived its dialog";
        EXPECT_EQ(lw::WelcomeForm, nullptr);
        return outcome;
    }

    static std::vector<Shown> AllSteps()
    {
        std::vector<Shown> steps;
        for (int percent : {10, 20, 30, 40, 50, 60, 70, 100})
            steps.push_back({"Loading " + std::to_string(percent) + "%", percent, false});
        return steps;
    }

    TempDir documents;
    TempDir program;
    ScopedEnv personal{"LOOMWISE_DOCUMENTS", documents.str()};
    ScopedEnv programDir{"LOOMWISE_PROGRAM_DIR", program.str()};
    lwtest::ScriptedDisplay display;
    lw::ScopedDisplay scopedDisplay{&display};
    ScriptedHost host;
    std::unique_ptr<lw::LwSystemClass> store;
    std::vector<Shown> shown;
    int result = -1;
};

TEST_F(WelcomeFormTest, ProgressShowsEveryStepInOrderWithTheButtonsLocked)
{
    bool readyChecked = false;
    const WelcomeOutcome outcome = Run([&](TWelcomeForm& form) {
        EXPECT_EQ(form.windowTitle(), "Welcome to Loomwise");
        EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(form.size(), QSize(334, 264));
        for (const char* name : kButtons) {
            const auto* button = form.findChild<QToolButton*>(name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_TRUE(button->isEnabled()) << name;
            EXPECT_EQ(button->size(), QSize(45, 45)) << name;
        }
        EXPECT_FALSE(form.findChild<QProgressBar*>("LoadingBar")->isVisible());
        EXPECT_FALSE(form.findChild<QLabel*>("LoadingLabel")->isVisible());
        EXPECT_TRUE(lw::MeasureWidgetList.head() && lw::PointWidgetList.head());  // loaded by now
        readyChecked = true;
        form.findChild<QToolButton*>("NewButton")->click();
    });
    EXPECT_TRUE(readyChecked);
    EXPECT_EQ(shown, AllSteps());
    EXPECT_EQ(outcome, WelcomeOutcome::Proceed);
    EXPECT_EQ(result, lw::kModalOk);
    EXPECT_EQ(host.trace, "MakeStyleManager");
    EXPECT_EQ(display.calls().size(), 0u) << display.Trace();
}

// Each button runs its handler, then ends the dialog with its result; the dialog then makes the Style
// Manager unless one exists or the program is ending.
TEST_F(WelcomeFormTest, EachButtonRunsItsHandlerThenEndsTheDialog)
{
    struct Case {
        const char* name;
        const char* button;  // null: the Return key
        std::vector<std::string> recent;
        bool styleManager;
        const char* trace;
        int result;
        WelcomeOutcome outcome;
        bool returnOnButton = false;  // the button has the focus and gets the Return key
    };
    const std::vector<std::string> two = {"/p/first.lw4", "/p/second.lw4"};
    const Case cases[] = {
        {"new", "NewButton", {}, false, "MakeStyleManager", lw::kModalOk, WelcomeOutcome::Proceed},
        {"return is new", nullptr, {}, false, "MakeStyleManager", lw::kModalOk, WelcomeOutcome::Proceed},
        {"new beside a style manager", "NewButton", {}, true, "", lw::kModalOk, WelcomeOutcome::Proceed},
        {"last, empty list",
         "OpenLastbutton",
         {},
         false,
         "MakeStyleManager",
         lw::kModalYes,
         WelcomeOutcome::Proceed},
        {"last", "OpenLastbutton", two, false, "OpenProject /p/first.lw4, MakeStyleManager", lw::kModalYes,
         WelcomeOutcome::Proceed},
        {"open", "OpenButton", two, false, "OpenClick, MakeStyleManager", lw::kModalNo,
         WelcomeOutcome::Proceed},
        {"tutorials",
         "TutorialsButton",
         {},
         false,
         "OpenTutorialsDocument, MakeStyleManager",
         lw::kModalNo,
         WelcomeOutcome::Proceed},
        {"manual",
         "ManualButton",
         {},
         false,
         "OpenManualDocument, MakeStyleManager",
         lw::kModalNo,
         WelcomeOutcome::Proceed},
        {"cancel", "CancelButton", two, false, "CloseMainWindow", lw::kModalNo, WelcomeOutcome::Cancelled},
        {"return on the focused open button", "OpenButton", two, false, "OpenClick, MakeStyleManager",
         lw::kModalNo, WelcomeOutcome::Proceed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host = ScriptedHost();
        host.recent = c.recent;
        host.styleManager = c.styleManager;
        shown.clear();
        const WelcomeOutcome outcome = Run([&c](TWelcomeForm& form) {
            if (c.returnOnButton) {
                auto* button = form.findChild<QToolButton*>(c.button);
                button->setFocus();
                QTest::keyClick(button, Qt::Key_Return);
            } else if (c.button)
                form.findChild<QToolButton*>(c.button)->click();
            else
                QTest::keyClick(&form, Qt::Key_Return);
        });
        EXPECT_EQ(host.trace, c.trace);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(shown, AllSteps());
        store.reset();
    }
}

TEST_F(WelcomeFormTest, CommandLineClosesTheDialogOnceLoaded)
{
    host.commandLine = "\"/p/My Coat.lw4\"";
    host.recent = {"/p/first.lw4"};
    const WelcomeOutcome outcome = Run({});
    EXPECT_EQ(shown, AllSteps());
    EXPECT_EQ(outcome, WelcomeOutcome::Proceed);
    EXPECT_EQ(result, lw::kModalOk);
    // The project itself is opened by the main window once the dialog is gone.
    EXPECT_EQ(host.trace, "MakeStyleManager");
}

// A missing default file ends the program: the message names both files, the main window closes, and
// neither a Style Manager nor the command line's project follows.
TEST_F(WelcomeFormTest, MissingDefaultFileIsFatal)
{
    for (const char* missing : {"DefaultPoint.lwd", "DefaultMeasure.lwd"}) {
        SCOPED_TRACE(missing);
        fs::copy_file(lwtest::DataPath("lwd/measures.lwd"), program.path() / "DefaultMeasure.lwd",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(lwtest::DataPath("lwd/points.lwd"), program.path() / "DefaultPoint.lwd",
                      fs::copy_options::overwrite_existing);
        fs::remove(program.path() / missing);
        host = ScriptedHost();
        host.commandLine = "/p/x.lw4";
        display.ClearCalls();
        shown.clear();
        EXPECT_EQ(Run({}), WelcomeOutcome::LoadFailed);
        EXPECT_EQ(shown, AllSteps());
        EXPECT_EQ(host.trace, "CloseMainWindow");
        EXPECT_EQ(result, lw::kModalCancel);
        ASSERT_EQ(display.Trace(), "ShowMessage");
        const std::string text = (program.path() / "DefaultMeasure.lwd").string() + " not found\n and/or \n" +
                                 (program.path() / "DefaultPoint.lwd").string() +
                                 " not found,\nPlease consider reinstalling.";
        EXPECT_EQ(display.LastCall("ShowMessage").args, (std::vector<std::string>{text, "Fatal Error"}));
        store.reset();
    }
}

// A damaged user file leaves the defaults in use; the user hears of it once loading is over, and start-up
// goes on.
TEST_F(WelcomeFormTest, DamagedUserFileIsReportedAfterLoading)
{
    fs::create_directories(Config(""));
    fs::copy_file(lwtest::DataPath("lwd/user_points_damaged.lwd"), Config("UserPoint.lwd"));
    host.commandLine = "/p/x.lw4";
    const WelcomeOutcome outcome = Run({});
    EXPECT_EQ(outcome, WelcomeOutcome::Proceed);
    EXPECT_EQ(shown, AllSteps());
    ASSERT_EQ(display.Trace(), "ShowAlert");
    const auto& args = display.LastCall("ShowAlert").args;
    EXPECT_NE(args.at(0).find(Config("UserPoint.lwd").string()), std::string::npos) << args.at(0);
    EXPECT_EQ(args.at(1), "Warning");
    EXPECT_EQ(host.trace, "MakeStyleManager");
}

// While the loader runs, nothing ends the dialog: it would leave the loader handing its steps to a
// dialog that is gone. Escape stays ignored once loading is over.
TEST_F(WelcomeFormTest, EscapeAndCloseAreIgnored)
{
    bool visibleWhileLoading = false;
    bool visibleAfterEscape = false;
    const WelcomeOutcome outcome = Run(
        [&](TWelcomeForm& form) {
            QTest::keyClick(&form, Qt::Key_Escape);
            visibleAfterEscape = form.isVisible();
            form.findChild<QToolButton*>("CancelButton")->click();
        },
        [&](TWelcomeForm& form) {
            QTest::keyClick(&form, Qt::Key_Escape);
            form.close();
            form.reject();
            form.done(lw::kModalOk);
            QTest::keyClick(&form, Qt::Key_N, Qt::AltModifier);  // a locked button's mnemonic
            visibleWhileLoading = form.isVisible();
        });
    EXPECT_TRUE(visibleWhileLoading);
    EXPECT_TRUE(visibleAfterEscape);
    EXPECT_EQ(shown, AllSteps());
    EXPECT_EQ(outcome, WelcomeOutcome::Cancelled);
    EXPECT_EQ(host.trace, "CloseMainWindow");
}

// The dialog over a real main window: Last reopens the project used before, New gets a Style Manager,
// Cancel and a failed load close the main window through its closing steps and make none.
class WelcomeMainWindowTest : public lwtest::MainWindowFixture {
protected:
    // Runs the dialog over the main window; once loading has ended, ready runs with the dialog.
    WelcomeOutcome Run(const std::string& commandLine, const std::function<void(TWelcomeForm&)>& ready)
    {
        Watchdog watchdog(60);
        lw::MainWindowWelcomeHost host(form, commandLine);
        return lw::RunStartDialog(host, form.System(), &form, [&](TWelcomeForm& dialog) {
            QObject::connect(&dialog, &TWelcomeForm::loadingEnded, &dialog, [&] {
                if (!dialog.isVisible()) return;
                QTimer::singleShot(0, &dialog, [&] {
                    if (ready) ready(dialog);
                    if (dialog.isVisible()) {
                        ADD_FAILURE() << "the dialog stayed open";
                        dialog.findChild<QToolButton*>("CancelButton")->click();
                    }
                });
            });
        });
    }
    static std::function<void(TWelcomeForm&)> Click(const char* button)
    {
        return [button](TWelcomeForm& dialog) { dialog.findChild<QToolButton*>(button)->click(); };
    }
    std::string Title() const { return form.windowTitle().toStdString(); }
};

TEST_F(WelcomeMainWindowTest, LastReopensTheProjectUsedBefore)
{
    const std::string first = CopyFixture("projectfiles/fresh.lw4", "first.lw4");
    const std::string second = CopyFixture("projectfiles/fresh.lw4", "second.lw4");
    ASSERT_TRUE(form.OpenProject(first));
    ASSERT_TRUE(form.OpenProject(second));
    ASSERT_EQ(form.History()->Count(), 1);
    const int made = stylesManagersMade;
    EXPECT_EQ(Run("", Click("OpenLastbutton")), WelcomeOutcome::Proceed);
    EXPECT_EQ(Title(), "first.lw4");
    EXPECT_EQ(stylesManagersMade, made + 1);  // by the opening; the dialog finds it there
    EXPECT_EQ(ChildWindowCount(), 1);
    EXPECT_FALSE(form.IsClosing());
}

TEST_F(WelcomeMainWindowTest, NewLeavesTheEmptyProjectWithAStyleManager)
{
    EXPECT_EQ(Run("", Click("NewButton")), WelcomeOutcome::Proceed);
    EXPECT_EQ(Title(), "NoName");
    EXPECT_EQ(stylesManagersMade, 1);
    EXPECT_TRUE(form.HasStyleManager());
    EXPECT_FALSE(form.IsClosing());
}

// Making the Style Manager after the dialog takes no window that is already open.
TEST_F(WelcomeMainWindowTest, MakingTheStyleManagerClosesNoOtherWindow)
{
    auto* other = new QWidget;
    other->setObjectName("StyleForm");
    form.MdiArea()->addSubWindow(other)->show();
    const QPointer<QWidget> kept = other;
    EXPECT_EQ(Run("", Click("NewButton")), WelcomeOutcome::Proceed);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(form.HasStyleManager());
    EXPECT_EQ(ChildWindowCount(), 2);  // closed windows would be deleted by now
}

TEST_F(WelcomeMainWindowTest, CancelClosesTheMainWindow)
{
    EXPECT_EQ(Run("", Click("CancelButton")), WelcomeOutcome::Cancelled);
    EXPECT_TRUE(form.IsClosing());
    EXPECT_EQ(stylesManagersMade, 0);
    EXPECT_EQ(display.Trace(), "");
}

TEST_F(WelcomeMainWindowTest, AFailedLoadClosesTheMainWindowAndOpensNothing)
{
    fs::remove(programFolder / "DefaultPoint.lwd");
    EXPECT_EQ(Run("\"" + CopyFixture("projectfiles/fresh.lw4", "x.lw4") + "\"", {}),
              WelcomeOutcome::LoadFailed);
    EXPECT_TRUE(form.IsClosing());
    EXPECT_EQ(Title(), "NoName");
    EXPECT_EQ(stylesManagersMade, 0);
    EXPECT_EQ(display.Trace(), "ShowMessage");
    EXPECT_EQ(display.LastCall("ShowMessage").args.at(1), "Fatal Error");
}

}  // namespace

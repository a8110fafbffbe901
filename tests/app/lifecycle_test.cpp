// The program's life cycle in a personal files folder and a program folder of the test's own: the
// command line, missing default packages, geometry and units found again at the next start, and the
// user's definition files written at the end.
#include "app/mainwindow.h"
#include "app/recentfiles.h"
#include "app/startup.h"
#include "foundation/settings.h"
#include "model/project.h"
#include "startdialoganswer.h"
#include "support/largefiles.h"
#include "support/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using lwtest::ScopedEnv;
using lwtest::TempDir;

TEST(CommandLineTest, OnlyALeadingQuoteStripsTheFirstAndLastCharacter)
{
    struct Case {
        const char* line;
        const char* path;
    };
    const Case cases[] = {
        {"", ""},
        {"/home/a/My Coat.lw4", "/home/a/My Coat.lw4"},
        {"\"/home/a/My Coat.lw4\"", "/home/a/My Coat.lw4"},
        {"\"/home/a/x.lw4\" -v", "/home/a/x.lw4\" -"},
        {"\"", ""},
        {"\"\"", ""},
        {"a\"b\"", "a\"b\""},
    };
    for (const Case& c : cases) EXPECT_EQ(lw::CommandLinePath(c.line), c.path) << c.line;
}

// The arguments keep the file system's bytes: a UTF-8 name is not turned into the model's 8-bit text.
TEST(CommandLineTest, TheCommandLineTextKeepsTheArgumentsBytes)
{
    std::string program = "loomwise";
    std::string path = "/home/a/M\xC3\xA4ntel & co.lw4";
    std::string option = "-v";
    char* argv[] = {program.data(), path.data(), option.data(), nullptr};
    EXPECT_EQ(lw::CommandLineText(1, argv), "");
    EXPECT_EQ(lw::CommandLineText(2, argv), path);
    EXPECT_EQ(lw::CommandLineText(3, argv), path + " -v");
}

TEST(CommandLineTest, LongHintIsTheTextAfterTheBar)
{
    EXPECT_EQ(lw::LongHint("Save [Ctrl+S]|Save this project"), "Save this project");
    EXPECT_EQ(lw::LongHint("Calculator"), "Calculator");
    EXPECT_EQ(lw::LongHint("a|b|c"), "b|c");
}

// Message boxes seen during a run, closed as they come up (the start-up may report errors of code that
// is not built yet).
class BoxRecorder {
public:
    BoxRecorder()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            boxes.emplace_back(box->windowTitle().toStdString(), box->text().toStdString());
            box->close();
        });
        m_timer.start();
    }
    bool Saw(const std::string& caption) const
    {
        for (const auto& box : boxes)
            if (box.first == caption) return true;
        return false;
    }
    std::vector<std::pair<std::string, std::string>> boxes;

private:
    QTimer m_timer;
};

class LifeCycleTest : public ::testing::Test {
protected:
    LifeCycleTest()
    {
        lw::ReleaseSettings();  // a store left by an earlier test would read and write its own folder
        fs::copy_file(lwtest::DataPath("lwd/measures.lwd"), program.path() / "DefaultMeasure.lwd");
        fs::copy_file(lwtest::DataPath("lwd/points.lwd"), program.path() / "DefaultPoint.lwd");
    }
    fs::path Config(const char* name) const
    {
        return documents.path() / "Cutwright" / "Personal Files" / "Config" / name;
    }
    // One run of the program; during it, the hook has the main window, and the window closes itself once
    // its first showing is through.
    // The start dialog is answered with the button.
    int Run(const std::string& commandLine, const std::function<void(lw::TForm1&)>& hook = {},
            const char* button = "NewButton")
    {
        shown = false;
        return lw::RunLoomwise(*qApp, commandLine, [&](lw::TForm1& form) {
            lwtest::AnswerStartDialog(&form, button);
            if (hook) hook(form);
            QObject::connect(&form, &lw::TForm1::formShown, &form, [&] {
                shown = true;
                title = form.windowTitle().toStdString();
                QTimer::singleShot(0, &form, [&form] { form.close(); });
            });
        });
    }

    TempDir documents;
    TempDir program;
    ScopedEnv personal{"LOOMWISE_DOCUMENTS", documents.str()};
    ScopedEnv programDir{"LOOMWISE_PROGRAM_DIR", program.str()};
    BoxRecorder recorder;
    bool shown = false;
    std::string title;
};

TEST_F(LifeCycleTest, MissingDefaultPointsEndsTheProgramAfterTheClosingSteps)
{
    fs::remove(program.path() / "DefaultPoint.lwd");
    bool openedAnything = false;
    EXPECT_EQ(Run("/nowhere/x.lw4",
                  [&](lw::TForm1& form) {
                      QObject::connect(&form, &lw::TForm1::formShown, [&] { openedAnything = true; });
                  }),
              0);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(openedAnything);
    ASSERT_TRUE(recorder.Saw("Fatal Error"));
    for (const auto& [caption, text] : recorder.boxes)
        if (caption == "Fatal Error") {
            EXPECT_NE(text.find("DefaultPoint.lwd not found"), std::string::npos) << text;
            EXPECT_NE(text.find("Please consider reinstalling."), std::string::npos) << text;
        }
    EXPECT_TRUE(fs::exists(Config("LW.cfg")));  // the settings were still written
}

TEST_F(LifeCycleTest, CancelInTheStartDialogEndsTheProgramWithoutAStyleManager)
{
    bool managerMade = false;
    EXPECT_EQ(
        Run(
            "",
            [&](lw::TForm1& form) { form.SetStyleManagerMaker([&](lw::TForm1&) { managerMade = true; }); },
            "CancelButton"),
        0);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(managerMade);
    EXPECT_TRUE(fs::exists(Config("LW.cfg")));  // the closing steps still ran
}

TEST_F(LifeCycleTest, NewInTheStartDialogLeavesTheEmptyProjectUnderTheStyleManager)
{
    bool managerShown = false;
    Run("", [&](lw::TForm1& form) {
        QObject::connect(&form, &lw::TForm1::formShown, [&] { managerShown = form.HasStyleManager(); });
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(title, "NoName");
    EXPECT_TRUE(managerShown);
}

TEST_F(LifeCycleTest, GeometryAndUnitsAreFoundAgainAtTheNextStart)
{
    EXPECT_EQ(Run("",
                  [](lw::TForm1& form) {
                      form.resize(700, 500);
                      form.findChild<QAction*>("Metric")->setChecked(true);
                  }),
              0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(title, "NoName");
    ASSERT_LT(fs::file_size(Config("LW.cfg")), 1u << 20);
    const std::string settings = lwtest::ReadBytes(Config("LW.cfg"));
    EXPECT_NE(settings.find("Form1Form1Width: 700"), std::string::npos) << settings;
    QSize size;
    bool metric = false;
    Run("", [&](lw::TForm1& form) {
        QObject::connect(&form, &lw::TForm1::formShown, [&] {
            size = form.size();
            metric = form.IsMetric();
        });
    });
    EXPECT_EQ(size, QSize(700, 500));
    EXPECT_TRUE(metric);
}

TEST_F(LifeCycleTest, EmptyUserDefinitionFilesAreWritten)
{
    Run("");
    for (const char* name : {"UserMeasure.lwd", "UserPoint.lwd"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(Config(name)));
        EXPECT_EQ(lwtest::ReadBytes(Config(name)).find("MeasureDef"), std::string::npos);
    }
}

// A user widget file that cannot be written at shut-down is reported by name with the reason; the other
// is written.
TEST_F(LifeCycleTest, AUserDefinitionFileThatCannotBeWrittenIsReported)
{
    Run("", [this](lw::TForm1& form) {
        QObject::connect(&form, &lw::TForm1::formShown, &form, [this] {
            fs::remove(Config("UserPoint.lwd"));
            fs::create_directories(Config("UserPoint.lwd") / "inside");  // the rename over it fails
        });
    });
    const std::pair<std::string, std::string> report{
        "Error", "Could not save widget file " + lw::QuotePathUtf8(Config("UserPoint.lwd").string()).Text() +
                     ": " + std::strerror(EISDIR)};
    EXPECT_EQ(std::count(recorder.boxes.begin(), recorder.boxes.end(), report), 1);
    for (const auto& box : recorder.boxes) EXPECT_EQ(box.second.find("UserMeasure.lwd"), std::string::npos);
    EXPECT_TRUE(fs::exists(Config("UserMeasure.lwd")));
}

TEST_F(LifeCycleTest, TheCommandLineOpensAQuotedPathWithBlanks)
{
    const fs::path project = documents.path() / "My Coat.lw4";
    fs::copy_file(lwtest::DataPath("projectfiles/fresh.lw4"), project);
    Run("\"" + project.string() + "\"");
    EXPECT_EQ(title, "My Coat.lw4");
    Run(project.string() + "\" extra");  // not quoted at the start: taken as it is, and not found
    EXPECT_EQ(title, "NoName");
}

TEST_F(LifeCycleTest, AFirstRunWritesTheRecentFilesWithTheCurrentProjectFirst)
{
    const fs::path coat = documents.path() / "Coat.lw4";
    const fs::path skirt = documents.path() / "Skirt.lw4";
    fs::copy_file(lwtest::DataPath("projectfiles/fresh.lw4"), coat);
    fs::copy_file(lwtest::DataPath("projectfiles/fresh.lw4"), skirt);
    ASSERT_FALSE(fs::exists(Config("")));  // no Config folder yet
    Run(skirt.string(), [&](lw::TForm1& form) {
        QObject::connect(&form, &lw::TForm1::formShown, [&] { form.OpenProject(coat.string()); });
    });
    ASSERT_TRUE(shown);
    EXPECT_FALSE(recorder.Saw("Error"));
    EXPECT_EQ(lwtest::ReadBytes(Config("LoomwiseHistory.txt")),
              coat.string() + "\r\n" + skirt.string() + "\r\n");
    std::vector<std::string> entries;
    Run("", [&](lw::TForm1& form) {
        QObject::connect(&form, &lw::TForm1::formShown, [&] {
            for (int i = 0; i < form.History()->Count(); ++i) entries.push_back(form.History()->Path(i));
        });
    });
    EXPECT_EQ(entries, (std::vector<std::string>{coat.string(), skirt.string()}));
}

// The program started in another folder for the time of a test.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const fs::path& folder) : m_before(fs::current_path())
    {
        fs::current_path(folder);
    }
    ~ScopedCurrentFolder() { fs::current_path(m_before); }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    fs::path m_before;
};

// A project named on the command line relative to the folder the program starts in is known by its full
// path: it is not listed while it is open, and once another is opened it is listed once, fully, so that
// a start from another folder still finds it.
TEST_F(LifeCycleTest, AProjectOpenedByARelativePathIsOneFullRecentEntryAndNeverListedWhileOpen)
{
    const fs::path designers = documents.path() / "Cutwright" / "Personal Files" / "Designers";
    fs::create_directories(designers);
    const fs::path skirt = designers / "Test Skirt.lw4";
    const fs::path coat = designers / "Coat.lw4";
    fs::copy_file(lwtest::DataPath("projectfiles/fresh.lw4"), skirt);
    fs::copy_file(lwtest::DataPath("projectfiles/fresh.lw4"), coat);
    fs::create_directories(Config(""));
    lwtest::WriteBytes(Config("LoomwiseHistory.txt"), skirt.string() + "\r\n" + coat.string() + "\r\n");
    const fs::path relative = documents.path().filename() / skirt.lexically_relative(documents.path());
    const auto entries = [](const lw::TForm1& form) {
        std::vector<std::string> paths;
        for (int i = 0; i < form.History()->Count(); ++i) paths.push_back(form.History()->Path(i));
        return paths;
    };
    std::vector<std::string> whileOpen, afterAnother;
    std::string projectFile, openTitle;
    {
        const ScopedCurrentFolder above(documents.path().parent_path());
        Run("\"" + relative.string() + "\"", [&](lw::TForm1& form) {
            QObject::connect(&form, &lw::TForm1::formShown, [&] {
                openTitle = form.windowTitle().toStdString();
                projectFile = lw::GetProject()->FileName;
                whileOpen = entries(form);
                form.OpenProject(coat.string());
                afterAnother = entries(form);
            });
        });
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(openTitle, "Test Skirt.lw4");
    EXPECT_EQ(projectFile, skirt.string());
    EXPECT_EQ(whileOpen, (std::vector<std::string>{coat.string()}));
    EXPECT_EQ(afterAnother, (std::vector<std::string>{skirt.string()}));
    EXPECT_EQ(lwtest::ReadBytes(Config("LoomwiseHistory.txt")),
              coat.string() + "\r\n" + skirt.string() + "\r\n");

    // Started from elsewhere, both are still there.
    std::vector<std::string> elsewhere;
    {
        const ScopedCurrentFolder root("/");
        Run("", [&](lw::TForm1& form) {
            QObject::connect(&form, &lw::TForm1::formShown, [&] { elsewhere = entries(form); });
        });
    }
    EXPECT_EQ(elsewhere, (std::vector<std::string>{coat.string(), skirt.string()}));
    EXPECT_FALSE(recorder.Saw("Error"));
}

TEST_F(LifeCycleTest, UnderACommaLocaleTheSettingsKeepTheirPoint)
{
    const lwtest::CommaLocale comma;
    if (!comma.ok()) GTEST_SKIP() << "no de_DE locale";
    Run("", [](lw::TForm1& form) { form.resize(640, 480); });
    ASSERT_TRUE(shown);
    QSize size;
    Run("", [&](lw::TForm1& form) {
        QObject::connect(&form, &lw::TForm1::formShown, [&] { size = form.size(); });
    });
    EXPECT_EQ(size, QSize(640, 480));
}

// A settings file and a recent-files list larger than the machine can hold (a damaged disk, a file put
// there by mistake) are ones that cannot be opened: the program starts with every setting at its
// default and no recent files, says why on its standard error, and at the end keeps both files as they
// were, saying so once for each.
TEST_F(LifeCycleTest, FilesTooLargeToHoldStartWithTheDefaultsAndAreKept)
{
    fs::create_directories(Config("LW.cfg").parent_path());
    const std::uint64_t huge = lwtest::MoreThanTheMachineHolds();
    const std::string settingsStart = "---\nLOOMWISE: \n  Form1Form1Width: 613\n  Form1Form1Height: 411\n";
    lwtest::MakeSparseFile(Config("LW.cfg"), huge, settingsStart);
    const fs::path coat = documents.path() / "Coat.lw4";
    const fs::path skirt = documents.path() / "Skirt.lw4";
    fs::copy_file(lwtest::DataPath("projectfiles/fresh.lw4"), coat);
    fs::copy_file(lwtest::DataPath("projectfiles/fresh.lw4"), skirt);
    lwtest::MakeSparseFile(Config("LoomwiseHistory.txt"), huge, skirt.string() + "\r\n");
    QSize size;
    int entries = -1;
    testing::internal::CaptureStderr();
    const int code = Run(coat.string(), [&](lw::TForm1& form) {
        QObject::connect(&form, &lw::TForm1::formShown, [&] {
            size = form.size();
            entries = form.History()->Count();
        });
    });
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(title, "Coat.lw4");
    EXPECT_NE(size, QSize(613, 411));
    EXPECT_EQ(entries, 0);
    const std::string settings = Config("LW.cfg").string();
    const std::string history = Config("LoomwiseHistory.txt").string();
    for (const std::string& line :
         {"The settings could not be read: " + settings + ": the file is too large to read\n",
          "The settings were not saved: " + settings + ": it could not be read, so it is kept as it was\n",
          "The recent files could not be read: " + history + ": the file is too large to read\n",
          "The recent files were not saved: " + history +
              ": it could not be read, so it is kept as it was\n"}) {
        SCOPED_TRACE(line);
        size_t count = 0;
        for (size_t at = said.find(line); at != std::string::npos; at = said.find(line, at + 1)) ++count;
        EXPECT_EQ(count, 1u) << said;
    }
    EXPECT_FALSE(recorder.Saw("Error"));
    EXPECT_EQ(fs::file_size(Config("LW.cfg")), huge);
    EXPECT_EQ(fs::file_size(Config("LoomwiseHistory.txt")), huge);
    std::ifstream in(Config("LW.cfg"), std::ios::binary);
    std::string start(settingsStart.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    EXPECT_EQ(start, settingsStart);
}

}  // namespace

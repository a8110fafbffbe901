// Create Macro, Test Macro and Edit Macro from the real main window, with the stand-in program in
// Cutwright's place: its command line and working folder, the command list of an edit run, the import of
// the trace it wrote, and every way a run does not happen.
#include "app/hostprocess.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/projectinterpreter.h"
#include "model/lwsystem.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"
#include "programservices.h"
#include "runtime/builtintable.h"
#include "runtime/runtime.h"
#include "startdialoganswer.h"
#include "support/scripteddisplay.h"
#include "support/testsupport.h"
#include "ui/modaldriver.h"
#include "ui/seams.h"
#include "ui/stylewindow/styleform.h"
#include "ui/stylewindow/stylewindows.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using lwtest::ScopedEnv;
using lwtest::TempDir;
using Strings = std::vector<std::string>;

TEST(HostArgumentsTest, TheMacroComesFirstAndEveryPathStaysOneArgument)
{
    struct Case {
        const char* name;
        int mode;
        const char* trace;
        const char* runFile;
        const char* drawing;
        Strings expected;
    };
    const std::string mac = "/home/a/My Patterns/coat.mac";
    const Case cases[] = {
        {"test run: only the macro", 1, "", "", "", {mac}},
        {"edit run: -Loomwise, then the trace and the drawing",
         2,
         "/home/a/My Patterns/coat.trc",
         "",
         "/home/a/My Patterns/coat.out",
         {mac, "-Loomwise", "-TraceCommand=/home/a/My Patterns/coat.trc",
          "-SaveDrawing=/home/a/My Patterns/coat.out"}},
        {"a run file goes between them",
         2,
         "/t.trc",
         "/r un.txt",
         "/o.out",
         {mac, "-Loomwise", "-TraceCommand=/t.trc", "-RunFile=/r un.txt", "-SaveDrawing=/o.out"}},
        {"an edit run without paths", 2, "", "", "", {mac, "-Loomwise"}},
        {"options follow their paths in any mode", 1, "/t.trc", "", "", {mac, "-TraceCommand=/t.trc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::HostArguments(mac, c.mode, c.trace, c.runFile, c.drawing), c.expected);
    }
}

TEST(HostArgumentsTest, TheTestDrawingTakesTheLastDotOfTheFileName)
{
    struct Case {
        const char* project;
        const char* drawing;
    };
    const Case cases[] = {
        {"/home/a/coat.lw4", "/home/a/coat.mdt"},
        {"/home/a/v1.2/coat", "/home/a/v1.2/coat.mdt"},  // the dot of the folder stays
        {"/home/a/coat.old.lw4", "/home/a/coat.old.mdt"},
        {"/home/My Patterns.d/coat.LW4", "/home/My Patterns.d/coat.mdt"},
    };
    for (const Case& c : cases) EXPECT_EQ(lw::TestRunDrawingPath(c.project), c.drawing) << c.project;
}

// Answers the file dialogs from a queue; an empty queue cancels.
class ScriptedDialogs : public lw::FileDialogs {
public:
    std::optional<std::string> Choose(const lw::FileDialogRequest& request) override
    {
        requests.push_back(request.dialogName);
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::optional<std::string>> answers;
    Strings requests;
};

// One line "key=value" of the stand-in's log.
struct LogLine {
    std::string key;
    std::string value;
};

// A program folder "Loomwise 4_5" with the default packages, the stand-in as Cutwright in "Cutwright
// 7_5" beside it, a Documents folder, and the main window with the program's services. The fixture
// project is the trace import's, saved as "My Patterns/coat.lw4".
class HostCommandsTest : public ::testing::Test {
protected:
    HostCommandsTest()
    {
        fs::create_directories(programFolder);
        fs::create_directories(hostFolder);
        fs::create_directories(patterns);
        for (const char* name : {"DefaultMeasure.lwd", "DefaultPoint.lwd"})
            fs::copy_file(fs::path(LW_SOURCE_DIR) / "data" / name, programFolder / name);
        fs::copy_file(LW_STANDIN_PROGRAM, cutwright);
        fs::permissions(cutwright, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::copy_file(lwtest::DataPath("traceimport/traceproject.lw4"), project);
        form = std::make_unique<lw::TForm1>("");
        form->SetFileDialogs(dialogs);
        lw::RunLoadingSteps(form->System(), {});
        form->resize(900, 700);
        EXPECT_TRUE(lwtest::ShowThroughStartDialog(*form));
    }
    ~HostCommandsTest() override
    {
        qDeleteAll(form->MdiArea()->subWindowList());
        lw::SetDeferredStyleNode(nullptr);
        form.reset();
    }

    void OpenFixture()
    {
        ASSERT_TRUE(form->OpenProject(project.string()));
        form->ClearModified();
        display.ClearCalls();
    }
    fs::path RunFile(const char* extension) const { return patterns / ("coat" + std::string(extension)); }

    std::vector<LogLine> Log() const
    {
        std::vector<LogLine> lines;
        if (!fs::exists(logPath)) return lines;
        const std::string text = lwtest::ReadBytes(logPath);
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = text.substr(start, end - start);
            const size_t equals = line.find('=');
            lines.push_back({line.substr(0, equals), line.substr(equals + 1)});
        }
        return lines;
    }
    Strings Logged(const std::string& key) const
    {
        Strings values;
        for (const LogLine& line : Log())
            if (line.key == key) values.push_back(line.value);
        return values;
    }
    bool StandInRan() const { return fs::exists(logPath); }
    // The messages shown, by operation name, in order.
    std::string Messages() const
    {
        std::string names;
        for (const auto& call : display.calls())
            if (call.name.rfind("Show", 0) == 0) names += (names.empty() ? "" : " ") + call.name;
        return names;
    }

    // Whether a point of the name is in any style of the project.
    static bool ProjectHasPoint(const std::string& name)
    {
        for (lw::StyleTree* style : AllStyles())
            if (style->FindPoint(name)) return true;
        return false;
    }
    // Whether an object of any style has a vertex on the point.
    static bool SomeVertexOn(const std::string& pointName)
    {
        for (lw::StyleTree* style : AllStyles())
            for (const lw::ObjectType* object : style->Data.Objects)
                for (const lw::ConnectionType* vertex : object->Connections)
                    if (vertex->PointName == pointName) return true;
        return false;
    }
    static std::vector<lw::StyleTree*> AllStyles()
    {
        std::vector<lw::StyleTree*> styles;
        lw::LoomwiseDataClass* data = lw::GetProject();
        for (lw::PieceType* piece = data->FirstPiece(); piece; piece = data->NextPiece(piece))
            piece->Root->CollectSubtree(styles);
        return styles;
    }

    TempDir root;
    const fs::path programFolder = root.path() / "Loomwise 4_5";
    const fs::path hostFolder = root.path() / "Cutwright 7_5";
    const fs::path cutwright = hostFolder / "CutwrightVer7_5.exe";
    const fs::path documents = root.path() / "Documents";
    const fs::path commandList = documents / "Cutwright" / "Personal Files" / "LoomwiseCommands.txt";
    const fs::path patterns = root.path() / "My Patterns";
    const fs::path project = patterns / "coat.lw4";
    const fs::path logPath = root.path() / "standin.log";
    ScopedEnv programDir{"LOOMWISE_PROGRAM_DIR", programFolder.string()};
    ScopedEnv personal{"LOOMWISE_DOCUMENTS", documents.string()};
    ScopedEnv log{"STANDIN_LOG", logPath.string()};
    ScopedEnv commands{"STANDIN_COMMANDS", commandList.string()};
    ScopedEnv recordedTrace{"STANDIN_TRACE", lwtest::DataPath("traceimport/edit_vertex.trc").string()};
    ScopedEnv runMode{"STANDIN_MODE", ""};

    lwtest::ProgramServices services;
    lwtest::ScriptedDisplay& display = services.display;
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::unique_ptr<lw::TForm1> form;
};

TEST_F(HostCommandsTest, EditMacroRunsCutwrightAndImportsTheTraceItWrote)
{
    OpenFixture();
    lw::StyleTree* front = lw::GetProject()->FindPiece("Front")->Root;
    lw::TStyleForm* window = lw::OpenStyleWindow(front);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(lwtest::WaitUntil([window] { return !window->LayoutPending(); }));
    ASSERT_EQ(form->ActiveStyleWindow(), window);
    // The evaluations of the window's style, each noting whether the traced point was there.
    std::vector<bool> evaluationsSawTrace;
    const lw::StyleEvaluator program = lw::ProgramStyleEvaluator();
    form->SetStyleEvaluator([&](lw::StyleTree& style, const auto& graphics) {
        if (&style == front) evaluationsSawTrace.push_back(style.FindPoint("A(2)") != nullptr);
        return program(style, graphics);
    });
    ASSERT_FALSE(ProjectHasPoint("A(2)"));
    display.ClearCalls();

    form->CutwrightButtonClick();

    ASSERT_TRUE(StandInRan());
    EXPECT_EQ(Logged("arg"),
              (Strings{RunFile(".mac").string(), "-Loomwise", "-TraceCommand=" + RunFile(".trc").string(),
                       "-SaveDrawing=" + RunFile(".out").string()}));
    ASSERT_EQ(Logged("cwd").size(), 1u);
    EXPECT_TRUE(fs::equivalent(Logged("cwd").front(), hostFolder));
    EXPECT_EQ(Logged("macro"), Strings{"present"});     // written before the start
    EXPECT_EQ(Logged("commands"), Strings{"present"});  // there during the run...
    EXPECT_FALSE(fs::exists(commandList));              // ...and gone after it
    EXPECT_TRUE(fs::exists(RunFile(".out")));
    // The trace's points and the vertices moved onto them are in the project.
    EXPECT_TRUE(ProjectHasPoint("A(2)"));
    EXPECT_TRUE(ProjectHasPoint("MoveVertexStart"));
    EXPECT_TRUE(SomeVertexOn("A(2)"));
    ASSERT_EQ(display.CallCount("ShowText"), 1) << display.Trace();
    const auto& report = display.LastCall("ShowText");
    EXPECT_EQ(report.args[1], "Import Report");
    EXPECT_NE(report.args[0].find("Coordinate Point B(2) was created"), std::string::npos) << report.args[0];
    EXPECT_EQ(Messages(), "ShowText");  // the report only
    EXPECT_TRUE(form->IsModified());
    ASSERT_FALSE(evaluationsSawTrace.empty());
    EXPECT_TRUE(evaluationsSawTrace.back());  // the active window was rebuilt with the trace
    EXPECT_FALSE(form->isMinimized());
}

TEST_F(HostCommandsTest, TestMacroPassesOnlyTheMacroAndDeletesTheTestDrawing)
{
    OpenFixture();
    form->TestMacroExecute();
    ASSERT_TRUE(StandInRan());
    EXPECT_EQ(Logged("arg"), Strings{RunFile(".mac").string()});
    EXPECT_EQ(Logged("macro"), Strings{"present"});
    EXPECT_EQ(Logged("commands"), Strings{"missing"});  // no command list for a test run
    EXPECT_TRUE(fs::exists(RunFile(".mac")));
    EXPECT_EQ(Logged("mdt"), Strings{RunFile(".mdt").string()});  // the stand-in made it...
    EXPECT_FALSE(fs::exists(RunFile(".mdt")));                    // ...and the command deleted it
    EXPECT_FALSE(fs::exists(RunFile(".trc")));
    EXPECT_FALSE(form->IsModified());
    EXPECT_EQ(Messages(), "");
}

TEST_F(HostCommandsTest, WithoutCutwrightEditMacroNamesTheProgramAndImportsNoOldTrace)
{
    OpenFixture();
    fs::remove(cutwright);
    fs::copy_file(lwtest::DataPath("traceimport/edit_vertex.trc"), RunFile(".trc"));  // an earlier run's
    form->CutwrightButtonClick();
    EXPECT_FALSE(StandInRan());
    ASSERT_EQ(display.CallCount("ShowAlert"), 1) << display.Trace();
    EXPECT_EQ(display.LastCall("ShowAlert").args,
              (Strings{lw::QuotePath(cutwright.string()).Text(), "Can not Find File"}));
    EXPECT_FALSE(ProjectHasPoint("A(2)"));
    EXPECT_EQ(display.CallCount("ShowText"), 0);
    EXPECT_FALSE(fs::exists(commandList));
    EXPECT_FALSE(form->IsModified());
}

TEST_F(HostCommandsTest, ACutwrightThatWroteNoTraceLeavesTheOldOneAlone)
{
    OpenFixture();
    fs::copy_file(lwtest::DataPath("traceimport/edit_vertex.trc"), RunFile(".trc"));  // an earlier run's
    const ScopedEnv failing{"STANDIN_MODE", "fail"};
    form->CutwrightButtonClick();
    ASSERT_TRUE(StandInRan());
    EXPECT_EQ(Logged("commands"), Strings{"present"});
    EXPECT_FALSE(fs::exists(commandList));
    ASSERT_EQ(display.CallCount("ShowMessage"), 1) << display.Trace();
    EXPECT_EQ(display.LastCall("ShowMessage").args,
              (Strings{"Cutwright wrote no trace file:\n" + lw::QuotePath(RunFile(".trc").string()).Text(),
                       "Edit Macro"}));
    EXPECT_FALSE(ProjectHasPoint("A(2)"));
    EXPECT_EQ(display.CallCount("ShowText"), 0);
    EXPECT_FALSE(form->IsModified());
}

// A program that is there but cannot be started: the run is skipped without a message, and an old
// trace is not imported.
TEST_F(HostCommandsTest, AProgramThatCannotBeStartedSkipsTheRunSilently)
{
    OpenFixture();
    fs::copy_file(lwtest::DataPath("traceimport/edit_vertex.trc"), RunFile(".trc"));  // an earlier run's
    fs::permissions(cutwright, fs::perms::owner_read | fs::perms::owner_write);       // not executable
    form->CutwrightButtonClick();
    EXPECT_FALSE(StandInRan());
    EXPECT_EQ(Messages(), "");
    EXPECT_FALSE(fs::exists(commandList));
    EXPECT_FALSE(ProjectHasPoint("A(2)"));
    EXPECT_EQ(display.CallCount("ShowText"), 0);
}

// The three commands that write the macro first.
struct MacroCommand {
    const char* name;
    void (lw::TForm1::*command)();
};
const MacroCommand kMacroCommands[] = {
    {"Create Macro", &lw::TForm1::MacroButtonClick},
    {"Test Macro", &lw::TForm1::TestMacroExecute},
    {"Edit Macro", &lw::TForm1::CutwrightButtonClick},
};

TEST_F(HostCommandsTest, OnAnUnnamedProjectACancelledSaveAsStartsNothing)
{
    for (const MacroCommand& c : kMacroCommands) {
        SCOPED_TRACE(c.name);
        dialogs->requests.clear();
        ((*form).*c.command)();
        EXPECT_EQ(dialogs->requests, Strings{"SaveDialog"});  // asked once
        EXPECT_EQ(lw::GetProject()->FileName, "");
        EXPECT_FALSE(StandInRan());
        EXPECT_EQ(form->StatusText(1), "");
        EXPECT_FALSE(fs::exists(commandList));
    }
    EXPECT_EQ(Messages(), "");
}

TEST_F(HostCommandsTest, CreateMacroOnAnUnnamedProjectSavesItAndWritesTheMacroBesideIt)
{
    const fs::path chosen = patterns / "new coat.lw4";
    dialogs->answers.push_back(chosen.string());
    form->MacroButtonClick();
    EXPECT_EQ(lw::GetProject()->FileName, chosen.string());
    EXPECT_TRUE(fs::exists(chosen));
    EXPECT_TRUE(fs::exists(patterns / "new coat.mac"));
    EXPECT_EQ(form->StatusText(1), "Macro Created");
    EXPECT_FALSE(StandInRan());
}

// A declaration the parser refuses (the macro language has no "float"): each command writes the macro,
// names its line and the block the line came from, and neither says "Macro Created" nor starts Cutwright.
TEST_F(HostCommandsTest, AMacroThatDoesNotParseIsReportedWithItsLineAndBlockAndStartsNothing)
{
    OpenFixture();
    const lw::pMacPointType block = lw::MakePoint(lw::kCodeKind);
    block->SetNameRaw("SeamAllowance");
    block->CodeData = "float SeamAllowance = 0.625;";
    lw::GetProject()->VarCode.push_back(block);
    for (const MacroCommand& c : kMacroCommands) {
        SCOPED_TRACE(c.name);
        display.ClearCalls();
        form->SetStatusText(1, "");
        ((*form).*c.command)();
        ASSERT_TRUE(fs::exists(RunFile(".mac")));
        // The line of the macro that holds the declaration, counted from 1.
        const std::string macro = lwtest::ReadBytes(RunFile(".mac"));
        const size_t at = macro.find("float SeamAllowance");
        ASSERT_NE(at, std::string::npos);
        const long line = 1 + std::count(macro.begin(), macro.begin() + static_cast<long>(at), '\n');
        EXPECT_EQ(Messages(), "ShowMessage");
        EXPECT_EQ(display.LastCall("ShowMessage").args,
                  (Strings{"Syntax error in line " + std::to_string(line) + " of the macro " +
                               RunFile(".mac").string() +
                               ", in the code of Declaration SeamAllowance:\nfloat SeamAllowance = 0.625;",
                           "Macro Syntax Error"}));
        EXPECT_NE(form->StatusText(1), "Macro Created");
        EXPECT_FALSE(StandInRan());
        EXPECT_FALSE(fs::exists(commandList));
    }
    block->CodeData = "double SeamAllowance = 0.625;";  // as the README has it: made and run
    form->MacroButtonClick();
    EXPECT_EQ(form->StatusText(1), "Macro Created");
    form->TestMacroExecute();
    EXPECT_TRUE(StandInRan());
}

// The macro cannot be written: the box names the file and the system's reason, as Save does. Each
// case holds for any user: a folder stands where the macro file would go, or the project's folder has
// become a plain file since the project was opened.
TEST_F(HostCommandsTest, AMacroThatCannotBeWrittenIsShownWithTheReasonAndStartsNothing)
{
    struct Case {
        const char* name;
        std::function<void()> block;
        int error;
    };
    const Case cases[] = {
        {"a folder in the macro's place", [this] { fs::create_directory(RunFile(".mac")); }, EISDIR},
        {"the project's folder is a file",
         [this] {
             fs::rename(patterns, root.path() / "moved");
             lwtest::WriteBytes(patterns, "a file, not a folder");
         },
         ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFixture();
        c.block();
        for (const MacroCommand& command : kMacroCommands) {
            SCOPED_TRACE(command.name);
            display.ClearCalls();
            ((*form).*command.command)();
            EXPECT_EQ(Messages(), "ShowError");
            EXPECT_EQ(
                display.LastCall("ShowError").args,
                Strings{"The macro could not be written:\n" + lw::QuotePath(RunFile(".mac").string()).Text() +
                        ": " + std::strerror(c.error)});
            EXPECT_FALSE(StandInRan());
            EXPECT_EQ(form->StatusText(1), "");
            EXPECT_FALSE(fs::exists(commandList));
        }
        if (fs::exists(root.path() / "moved")) {
            fs::remove(patterns);
            fs::rename(root.path() / "moved", patterns);
        }
        fs::remove_all(RunFile(".mac"));
    }
}

// A folder the user may not write (where permissions bind: not for root), chosen as the project's.
TEST_F(HostCommandsTest, AReadOnlyProjectFolderGetsNoMacroAndNoRun)
{
    OpenFixture();
    fs::permissions(patterns, fs::perms::owner_read | fs::perms::owner_exec);
    const bool stillWritable = [this] {
        std::error_code refused;
        const bool made = fs::create_directory(patterns / "probe", refused);
        if (made) fs::remove(patterns / "probe");
        return made;
    }();
    if (!stillWritable) {
        form->CutwrightButtonClick();
        EXPECT_EQ(Messages(), "ShowError");
        EXPECT_EQ(display.LastCall("ShowError").args,
                  Strings{"The macro could not be written:\n" +
                          lw::QuotePath(RunFile(".mac").string()).Text() + ": " + std::strerror(EACCES)});
        EXPECT_FALSE(StandInRan());
    }
    fs::permissions(patterns, fs::perms::owner_all);
    if (stillWritable) GTEST_SKIP() << "permissions do not bind this user";
}

// A logic step left without a condition tests nothing Cutwright could answer: each command names the
// step in every style that holds it and makes no macro, so nothing is created or started; with a
// condition the macro is made again, and it tests no slot of the empty measurement.
TEST_F(HostCommandsTest, AStepWithoutAConditionIsReportedAndNoMacroIsMade)
{
    OpenFixture();
    lw::StyleTree* root = lw::GetProject()->FirstPiece()->Root;
    const lw::pMacPointType step = lw::MakePoint(lw::kIfKind);
    root->InsertPointAfter(step, root->Data.Points.front());
    step->SetNameRaw("New");
    for (const MacroCommand& c : kMacroCommands) {
        SCOPED_TRACE(c.name);
        display.ClearCalls();
        form->SetStatusText(1, "");
        ((*form).*c.command)();
        EXPECT_EQ(Messages(), "ShowMessage");
        EXPECT_EQ(display.LastCall("ShowMessage").args,
                  (Strings{"The macro was not created: a logic step has no condition.\nStyle " +
                               root->Data.Caption +
                               ", point New\nGive each step a condition in Point > Logic..., or delete it.",
                           "Macro Not Created"}));
        EXPECT_EQ(form->StatusText(1), "Macro Not Created");
        EXPECT_FALSE(fs::exists(RunFile(".mac")));
        EXPECT_FALSE(StandInRan());
        EXPECT_FALSE(fs::exists(commandList));
    }
    step->SetConstant("AlwaysTrue", 1);
    display.ClearCalls();
    form->MacroButtonClick();
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(form->StatusText(1), "Macro Created");
    const std::string macro = lwtest::ReadBytes(RunFile(".mac"));
    EXPECT_NE(macro.find("if( 1 == 1 )"), std::string::npos);
    EXPECT_EQ(macro.find("Var[-1]"), std::string::npos);
}

TEST_F(HostCommandsTest, TheMenuItemsAndToolButtonsRunTheCommands)
{
    OpenFixture();
    struct Case {
        const char* action;
        Strings arguments;  // none: Cutwright is not started
        const char* status;
    };
    const Case cases[] = {
        {"MacroMenu", {}, "Macro Created"},
        {"CutwrightMenu",
         {RunFile(".mac").string(), "-Loomwise", "-TraceCommand=" + RunFile(".trc").string(),
          "-SaveDrawing=" + RunFile(".out").string()},
         ""},
        {"CutwrightButton",
         {RunFile(".mac").string(), "-Loomwise", "-TraceCommand=" + RunFile(".trc").string(),
          "-SaveDrawing=" + RunFile(".out").string()},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        fs::remove(logPath);
        fs::remove(RunFile(".mac"));
        form->SetStatusText(1, "");
        QAction* action = form->findChild<QAction*>(c.action);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_TRUE(fs::exists(RunFile(".mac")));
        EXPECT_EQ(Logged("arg"), c.arguments);
        EXPECT_EQ(form->StatusText(1), c.status);
    }
}

}  // namespace

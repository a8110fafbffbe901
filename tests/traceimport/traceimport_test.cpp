// The import driver with recording steps: dispatch by command word, the undo pass, the report, the
// clean-up that runs whatever happens, errors that end the entries, and the trace path of a project.
#include "traceimport/tracebuilder.h"
#include "traceimport/traceproject.h"

#include "model/modelfixture.h"
#include "support/testsupport.h"
#include "traceimport/preparation.h"
#include "traceimport/traceimport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lwtest {
namespace {

// Counts the refreshes and notes how many display calls came before each.
class RecordingHost : public lw::TraceImportHost {
public:
    explicit RecordingHost(const ScriptedDisplay& display) : m_display(display) {}
    // Stores the number of display calls made so far: 0 means the refresh came before anything was
    // shown, 1 that one call preceded it. The length of the list is the number of refreshes.
    void RefreshAll() override { callsBeforeRefresh.push_back(m_display.calls().size()); }
    std::vector<std::size_t> callsBeforeRefresh;

private:
    const ScriptedDisplay& m_display;
};

class TraceImportTest : public ModelTest {
protected:
    // The display belongs to the base class, so it exists before host takes a reference to it.
    // m_host is declared last and so is destroyed first, while the host it points to is still
    // alive.
    TraceImportTest() : host(display), m_host(&host)
    {
        steps.importMacro = [this](lw::CommandType&) { log.push_back("macro"); };
        steps.prepare = [this](lw::CommandType& c) { log.push_back("prepare " + c.Trace.CommandName()); };
        steps.finish = [this](lw::CommandType& c) { log.push_back("finish " + c.Trace.CommandName()); };
        Handle("MOVE", [this](lw::CommandType&) { log.push_back("MOVE"); });
        Handle("COPY", [this](lw::CommandType&) { log.push_back("COPY"); });
        // A second handler for the same word, whose log line must not appear: the first one
        // registered is the one that runs.
        Handle("COPY", [this](lw::CommandType&) { log.push_back("second COPY"); });
    }

    // Handlers are kept in the order they are added, after the three from the constructor, and
    // each test adds its own before it imports.
    void Handle(const std::string& word, lw::TraceStep step)
    {
        steps.handlers.push_back({word, std::move(step)});
    }

    // Writes the trace and imports it with the recording steps.
    void Import(const TraceBuilder& trace, bool showReport = true)
    {
        // The name is the same for each call, so a second Import in one test replaces the first
        // trace.
        const std::string path = (dir.path() / "run.trc").string();
        trace.Write(path);
        lw::ImportTrace(path, showReport, steps);
    }

    std::vector<std::string> log;
    lw::TraceImportSteps steps;
    RecordingHost host;
    TempDir dir;

private:
    lw::ScopedTraceImportHost m_host;
};

TEST_F(TraceImportTest, CommandWordsAreTrimmedUpperCasedAndDispatched)
{
    TraceBuilder trace;
    for (const char* word : {"move", "Move", "MOVE ", "Macro", "QUIT", "", "copy", "move\xE9"})
        trace.Add(word);
    Import(trace);
    // Shows that "Macro" runs importMacro alone, without prepare or finish, while QUIT and the
    // empty word, which have no handler, still get both. The byte \xE9 is kept as it is, so that
    // word does not match MOVE.
    const std::vector<std::string> expected = {
        "prepare MOVE",   "MOVE",    "finish MOVE",  "prepare MOVE", "MOVE",         "finish MOVE",
        "prepare MOVE",   "MOVE",    "finish MOVE",  "macro",        "prepare QUIT", "finish QUIT",
        "prepare ",       "finish ", "prepare COPY", "COPY",         "finish COPY",  "prepare MOVE\xE9",
        "finish MOVE\xE9"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(display.calls().size(), 0u);
    EXPECT_EQ(host.callsBeforeRefresh, std::vector<std::size_t>{0});
}

TEST_F(TraceImportTest, UndoneEntriesAreNotImported)
{
    const std::string path = DataPath("traceimport/undo.trc").string();
    lw::ImportTrace(path, true, steps);
    // ERASE has no handler in this fixture, so prepare and finish are its only lines.
    EXPECT_EQ(log, (std::vector<std::string>{"macro", "prepare MOVE", "MOVE", "finish MOVE", "prepare ERASE",
                                             "finish ERASE"}));
}

TEST_F(TraceImportTest, NoEntriesImportNothingShowNothingAndRefreshOnce)
{
    std::filesystem::create_directory(dir.path() / "folder");
    WriteBytes(dir.path() / "empty.trc", "");
    // The four paths are a document whose root is a map, a missing file, an empty file and a
    // folder. The report is asked for each time, yet nothing is shown.
    for (const std::string& path :
         {DataPath("traceimport/map_root.trc").string(), (dir.path() / "none.trc").string(),
          (dir.path() / "empty.trc").string(), (dir.path() / "folder").string()}) {
        SCOPED_TRACE(path);
        host.callsBeforeRefresh.clear();
        lw::ImportTrace(path, true, steps);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(display.calls().size(), 0u);
        EXPECT_EQ(host.callsBeforeRefresh, std::vector<std::size_t>{0});
    }
}

TEST_F(TraceImportTest, TheReportListsTheLinesNewestFirstBeforeTheRefresh)
{
    // Entry counts from 0, so the first LINE adds "a" and the second "b"; with "c" from DOT the
    // newest-first text is "c\nb\na\n".
    Handle("LINE",
           [](lw::CommandType& c) { c.AddReport(c.Trace.Entry == 0 ? lw::Message("a") : lw::Message("b")); });
    Handle("DOT", [](lw::CommandType& c) { c.AddReport("c"); });
    TraceBuilder trace;
    trace.Add("LINE");
    trace.Add("LINE");
    trace.Add("DOT");
    Import(trace);
    ASSERT_EQ(display.CallCount("ShowText"), 1);
    EXPECT_EQ(display.LastCall("ShowText").args,
              (std::vector<std::string>{"c\nb\na\n", "Import Report", "true"}));
    // One display call came before the refresh, so the report is shown first. After an error the
    // order is the reverse.
    EXPECT_EQ(host.callsBeforeRefresh, std::vector<std::size_t>{1});

    display.ClearCalls();
    Import(trace, false);
    EXPECT_EQ(display.calls().size(), 0u);
}

// An error in the third entry: what the first two did stays, the failing entry's point and report
// line are taken back, the clean-up runs in full (handlers rebuilt, one refresh), then the error and
// the report so far are shown.
TEST_F(TraceImportTest, AnErrorEndsTheEntriesAfterACompleteCleanUp)
{
    lw::ObjectType* unhandled = nullptr;
    // The order of steps matters: the point and the report line are made before InputValueAt reads
    // the input, so when "abc" fails in entry 2 there is work to take back. Entry 0 reads 1 and
    // goes on to add the object without handlers, entry 1 has no input and returns early, and
    // entry 3 is not reached.
    Handle("TEXT", [&](lw::CommandType& c) {
        lw::pMacPointType point = lw::MakePoint("Cord");
        point->SetNameRaw("P" + std::to_string(c.Trace.Entry));
        lw::InsertPointIntoStyle(c, baseStyle(), point);
        c.AddReport("entry " + lw::Number(c.Trace.Entry));
        c.Trace.InputValueAt(1, true);
        if (unhandled) return;
        unhandled = new lw::ObjectType;  // vertices without handlers, as a copy may leave them
        unhandled->LinkConnection(new lw::ConnectionType(unhandled, nullptr, "P0"));
        baseStyle().Data.Objects.AddAtTail(unhandled);
    });
    TraceBuilder trace;
    trace.Add("TEXT").AddInput(Input(1, "Mouse", {{"Value", Text("1")}}));
    trace.Add("TEXT");
    trace.Add("TEXT").AddInput(Input(1, "Mouse", {{"Value", Text("abc")}}));
    trace.Add("TEXT");

    for (bool showReport : {true, false}) {
        SCOPED_TRACE(showReport);
        BuildTraceProject();
        // Reset along with the rebuilt project, or the handler would return early on the old
        // pointer and add no object in the second pass.
        unhandled = nullptr;
        display.ClearCalls();
        host.callsBeforeRefresh.clear();
        Import(trace, showReport);
        EXPECT_TRUE(project().FindPoint("P0"));
        EXPECT_TRUE(project().FindPoint("P1"));
        EXPECT_FALSE(project().FindPoint("P2"));  // the failing entry's work up to the error
        EXPECT_FALSE(project().FindPoint("P3"));
        ASSERT_TRUE(unhandled);
        // The object was added without a handler, so finding one here proves that the clean-up
        // rebuilt handlers although the import failed.
        EXPECT_TRUE(unhandled->ConnectionAt(0)->Handler());
        // The refresh belongs to the clean-up, which finishes before the error is shown, hence no
        // display calls before it.
        EXPECT_EQ(host.callsBeforeRefresh, std::vector<std::size_t>{0});
        // Turning the report off hides only the report; the error is shown either way.
        EXPECT_EQ(display.Trace(), showReport ? "ShowError ShowText" : "ShowError");
        EXPECT_EQ(display.LastCall("ShowError").args[0], "'abc' is not a valid floating point value");
        if (showReport) {
            EXPECT_EQ(display.LastCall("ShowText").args[0], "entry 1\nentry 0\n");
        }
    }
}

TEST_F(TraceImportTest, InputsWrittenAsAMapGiveATypeErrorThatIsShown)
{
    Handle("MIRROR", [](lw::CommandType& c) { c.Trace.InputHasSnap(0); });
    TraceBuilder trace;
    // Set puts a map where AddInput would have made a sequence, and the handler's InputHasSnap
    // call then raises the error. No report line was added, so ShowError stands alone although the
    // report was asked for.
    trace.Add("MIRROR").Set("Inputs", Map({{"Position", Number(1)}}));
    Import(trace);
    EXPECT_EQ(display.Trace(), "ShowError");
    EXPECT_EQ(display.LastCall("ShowError").args[0], "Type Error");
    EXPECT_EQ(host.callsBeforeRefresh, std::vector<std::size_t>{0});
}

TEST_F(TraceImportTest, WithoutDisplayOrHostAnErrorIsSwallowed)
{
    Handle("ROTATE", [](lw::CommandType& c) { c.Trace.SelectionPosition(0); });
    TraceBuilder trace;
    trace.Add("ROTATE").AddSelection(Map({{"Position", Text("")}}));
    trace.Add("MOVE");
    // These replace the fixture's display and host for the rest of the test, so the import has
    // nowhere to show the error and nothing to refresh.
    const lw::ScopedDisplay noDisplay(nullptr);
    const lw::ScopedTraceImportHost noHost(nullptr);
    Import(trace);
    // Neither "finish ROTATE" nor any MOVE line is logged: the error still ends the entries, and
    // it does not escape from Import.
    EXPECT_EQ(log, std::vector<std::string>{"prepare ROTATE"});
}

// The per-entry records end with each prepared entry; what a MACRO entry leaves stays for the next
// prepared entry; the piece lists, the label and the report stay for the whole import.
TEST_F(TraceImportTest, EntryRecordsEndWithTheEntryAndPieceListsWithTheImport)
{
    std::vector<std::string> seen;
    steps.importMacro = [&](lw::CommandType& c) {
        c.StyleObjectLists.emplace_back();
        c.RootStyles.push_back(firstPiece().Root);
        c.DrawnStyles.push_back(firstPiece().Root);
    };
    steps.prepare = [&](lw::CommandType& c) {
        // Each line holds, in order, the sizes of the style object lists, drawing objects, first
        // point selections and root styles, then the label. It is taken before this step adds its
        // own records, so it shows what earlier entries left.
        seen.push_back(std::to_string(c.StyleObjectLists.size()) + " " +
                       std::to_string(c.DrawingObjects.size()) + " " +
                       std::to_string(c.PointSelections[0].size()) + " " +
                       std::to_string(c.RootStyles.size()) + " " + c.Label);
        c.StyleObjectLists.emplace_back();
        c.DrawingObjects.Add(c.NewObjectRecord());
        c.PointSelections[0].AddNew();
        c.Label = "Line";
    };
    TraceBuilder trace;
    trace.Add("MACRO");
    trace.Add("MOVE");
    trace.Add("ERASE");
    Import(trace);
    // Three entries give two lines because MACRO is not prepared. MOVE sees the one list MACRO
    // left; ERASE sees none of the records MOVE added, but still the root style and the label
    // "Line".
    EXPECT_EQ(seen, (std::vector<std::string>{"1 0 0 1 ", "0 0 0 1 Line"}));
}

TEST_F(TraceImportTest, LengthsFollowTheProjectsUnit)
{
    std::vector<double> values;
    Handle("SCALE", [&](lw::CommandType& c) { values.push_back(c.Trace.InputValueAt(1, true)); });
    TraceBuilder trace;
    trace.Add("SCALE").AddInput(Input(1, "Mouse", {{"Value", Number(1.5)}}));
    // The unit has to be set before the import, which converts while it reads: 1.5 inches times
    // 2.54 gives 3.81 in a metric project, and the value stays 1.5 otherwise.
    project().Metric = true;
    Import(trace);
    project().Metric = false;
    Import(trace);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_DOUBLE_EQ(values[0], 3.81);
    EXPECT_DOUBLE_EQ(values[1], 1.5);
}

TEST(ProjectTracePath, TheExtensionOfTheNameIsReplaced)
{
    struct Case {
        const char* project;
        const char* trace;
    };
    // Only a dot in the last part of the path starts an extension, with slash and backslash both
    // ending a folder name, so the dots in "coat.v2" and "v1.0" stay. Of several extensions only
    // the last is replaced, a name without one gains ".trc", and ".lw4" counts as all extension,
    // unlike in std::filesystem.
    const Case cases[] = {
        {"/home/ann/Coat.lw4", "/home/ann/Coat.trc"},
        {"NoName", "NoName.trc"},
        {"/home/ann/coat.v2/Coat", "/home/ann/coat.v2/Coat.trc"},
        {"C:\\Patterns\\v1.0\\Coat", "C:\\Patterns\\v1.0\\Coat.trc"},
        {"C:Coat.lw4", "C:Coat.trc"},
        {"Coat.old.lw4", "Coat.old.trc"},
        {"/home/ann/.lw4", "/home/ann/.trc"},
        {"", ".trc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        EXPECT_EQ(lw::ProjectTracePath(c.project), c.trace);
    }
}

// The open project's trace, beside its file or, for a project without a file, "NoName.trc" in the
// working folder; a trace that fails shows the failure, so it shows which file was read.
TEST_F(TraceImportTest, TheProjectsTraceIsReadFromBesideItsFile)
{
    const std::string failing = ReadBytes(DataPath("traceimport/type_error.trc"));
    WriteBytes(dir.path() / "Coat.trc", failing);
    project().FileName = (dir.path() / "Coat.lw4").string();
    lw::ImportProjectTrace(true);
    // A missing trace shows nothing, so the error proves that the file beside the project was
    // found and read.
    EXPECT_EQ(display.Trace(), "ShowError");

    display.ClearCalls();
    // The working folder is shared by the whole process, so it is saved here and put back before
    // the temporary folder goes away and other tests run.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    WriteBytes(dir.path() / "NoName.trc", failing);
    // With no file name the trace path is relative, so "NoName.trc" is found only while the
    // working folder is the temporary one.
    project().FileName.clear();
    lw::ImportProjectTrace(true);
    std::filesystem::current_path(before);
    EXPECT_EQ(display.Trace(), "ShowError");
    // One refresh for each of the two imports, although both failed.
    EXPECT_EQ(host.callsBeforeRefresh.size(), 2u);
}

}  // namespace
}  // namespace lwtest

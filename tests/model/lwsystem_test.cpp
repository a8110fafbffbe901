// The definition store: its start and end, the seven loading steps over default and user files, the
// write-back of the user's files, failures reported to the caller, and loading on a worker thread.
#include "model/lwsystem.h"

#include "drawing/drawingdata.h"
#include "foundation/folders.h"
#include "foundation/settings.h"
#include "lwdsupport.h"
#include "model/objects.h"
#include "model/project.h"
#include "model/symbols.h"
#include "model/writerservices.h"
#include "support/largefiles.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace lwtest {
namespace {

// The texts of the messages, for comparing them with the expected ones.
std::vector<std::string> Texts(const std::vector<lw::Message>& messages)
{
    std::vector<std::string> texts;
    for (const lw::Message& message : messages) texts.push_back(message.Text());
    return texts;
}

namespace fs = std::filesystem;
using lw::DefinitionList;
using lw::LwSystemClass;

class CountingWriter : public lw::MacroWriterServices {
public:
    std::string GenerateMacro(int, bool, bool) override { return ""; }
    std::unique_ptr<lw::LWParseMacro> NewLWParseMacro(lw::StyleTree*) override { return nullptr; }
    void BuildReferenceTables() override { ++built; }
    void FreeReferenceTables() override { --built; }
    int built = 0;
};

// Types of the list from the head, with "*" after a user definition.
std::string Types(const DefinitionList& list)
{
    std::string types;
    for (const lw::DefinitionClass* definition : list)
        types += (types.empty() ? "" : " ") + definition->Type + (definition->UserDefinition ? "*" : "");
    return types;
}

const lw::DefinitionClass& Find(const DefinitionList& list, const std::string& type)
{
    const lw::DefinitionClass* found = lw::FindByName(list, type);
    EXPECT_NE(found, nullptr) << type;
    static const lw::DefinitionClass kNone;
    return found ? *found : kNone;
}

// A program folder and a "Config" folder below a temporary folder; the fixture files are copied in
// under the names the store looks for.
class DefinitionStoreTest : public ::testing::Test {
protected:
    DefinitionStoreTest()
    {
        lw::ReleaseSettings();  // the store reads the settings: from the temporary folder only
        fs::create_directories(m_dir.path() / "program");
        m_paths = {(m_dir.path() / "program" / "DefaultMeasure.lwd").string(),
                   (m_dir.path() / "program" / "DefaultPoint.lwd").string(),
                   (m_dir.path() / "Config" / "UserMeasure.lwd").string(),
                   (m_dir.path() / "Config" / "UserPoint.lwd").string()};
    }
    ~DefinitionStoreTest() override
    {
        lw::MeasureWidgetList.Flush(true);
        lw::PointWidgetList.Flush(true);
        lw::DeleteProject();
        lw::ReleaseSettings();
    }

    void Install(const std::string& fixture, const std::string& target)
    {
        fs::create_directories(fs::path(target).parent_path());
        fs::copy_file(DataPath("lwd/" + fixture), target, fs::copy_options::overwrite_existing);
    }
    void InstallDefaults()
    {
        Install("measures.lwd", m_paths.defaultMeasures);
        Install("points.lwd", m_paths.defaultPoints);
    }
    void InstallUserFiles()
    {
        Install("user_measures.lwd", m_paths.userMeasures);
        Install("user_points.lwd", m_paths.userPoints);
    }

    TempDir m_dir;
    ScopedEnv m_documents{"LOOMWISE_DOCUMENTS", m_dir.str()};
    CountingWriter m_writer;
    lw::ScopedMacroWriter m_writerGuard{&m_writer};
    lw::DefinitionPaths m_paths;
};

TEST_F(DefinitionStoreTest, StandardPathsLieBesideTheProgramAndInTheConfigFolder)
{
    ScopedEnv program("LOOMWISE_PROGRAM_DIR", "/opt/loomwise/bin/");
    ScopedEnv documents("LOOMWISE_DOCUMENTS", "/home/ann/Documents");
    const lw::DefinitionPaths paths = lw::StandardDefinitionPaths();
    EXPECT_EQ(paths.defaultMeasures, "/opt/loomwise/bin/DefaultMeasure.lwd");
    EXPECT_EQ(paths.defaultPoints, "/opt/loomwise/bin/DefaultPoint.lwd");
    EXPECT_EQ(paths.userMeasures, "/home/ann/Documents/Cutwright/Personal Files/Config/UserMeasure.lwd");
    EXPECT_EQ(paths.userPoints, "/home/ann/Documents/Cutwright/Personal Files/Config/UserPoint.lwd");
}

TEST_F(DefinitionStoreTest, ConstructionMakesTheProjectAndDestructionTakesEverythingDown)
{
    {
        LwSystemClass store(m_paths);
        EXPECT_EQ(m_writer.built, 1);
        ASSERT_NE(lw::ProjectIfAny(), nullptr);
        EXPECT_EQ(lw::ProjectIfAny()->Measurements.size(), 1u);
        EXPECT_FALSE(store.DefaultMeasuresLoaded || store.UserMeasuresLoaded || store.DefaultPointsLoaded ||
                     store.UserPointsLoaded);
        EXPECT_EQ(store.Version, "0.0.0.0");
        InstallDefaults();
        lw::RunLoadingSteps(store, nullptr);
        EXPECT_NE(lw::MeasureWidgetList.head(), nullptr);
    }
    EXPECT_EQ(m_writer.built, 0);
    EXPECT_EQ(lw::ProjectIfAny(), nullptr);
    EXPECT_EQ(lw::MeasureWidgetList.head(), nullptr);
    EXPECT_EQ(lw::PointWidgetList.head(), nullptr);
}

TEST_F(DefinitionStoreTest, ConstructionReadsTheProgramSettingsIntoTheProject)
{
    lw::theSettings().WriteFloat("Metric", 0);
    lw::theSettings().WriteFloat("MultipleArrangeObjectsInGroups", 1);
    lw::ReleaseSettings();  // written to the file, read again by the store
    LwSystemClass store(m_paths);
    ASSERT_NE(lw::ProjectIfAny(), nullptr);
    EXPECT_FALSE(lw::ProjectIfAny()->Metric);
    EXPECT_TRUE(lw::ProjectIfAny()->MultipleArrangeObjectsInGroups);
}

// The drawing module uses the store's default drawing while no style's drawing is current.
TEST_F(DefinitionStoreTest, DefaultDrawingServesWhenNoDrawingIsCurrent)
{
    LwSystemClass store(m_paths);
    EXPECT_EQ(&lw::CurrentDrawingData(), &lw::DefaultDrawing());
    lw::DrawingData own;
    {
        lw::ScopedCurrentDrawing current(own);
        EXPECT_EQ(&lw::CurrentDrawingData(), &own);
    }
    EXPECT_EQ(&lw::CurrentDrawingData(), &lw::DefaultDrawing());
}

// The symbol list owns its symbols and their objects; a reset project starts without symbols.
TEST_F(DefinitionStoreTest, SymbolListIsEmptiedWithItsObjects)
{
    EXPECT_EQ(lw::GlobalSymbols().head(), nullptr);
    for (const char* name : {"Button", "Arrow"}) {
        auto* symbol = new lw::LWSymbolType;
        symbol->Name = name;
        symbol->Objects.AddAtTail(new lw::ObjectType);
        symbol->Objects.AddAtTail(new lw::ObjectType);
        lw::GlobalSymbols().AddAtTail(symbol);
    }
    EXPECT_EQ(lw::ListCount(lw::GlobalSymbols()), 2);
    lw::ResetProject();  // the sanitizer build checks that every object goes exactly once
    EXPECT_EQ(lw::GlobalSymbols().head(), nullptr);
    lw::ClearSymbols();  // on an empty list: nothing
    EXPECT_EQ(lw::GlobalSymbols().head(), nullptr);
}

// The first run: no user files. A missing user file reads as empty and counts as read, so that the
// user's first own widgets are written at shut-down.
TEST_F(DefinitionStoreTest, FirstRunLoadsTheDefaultsInFileOrder)
{
    InstallDefaults();
    LwSystemClass store(m_paths);
    std::vector<int> progress;
    const lw::LoadReport report =
        lw::RunLoadingSteps(store, [&](int percent) { progress.push_back(percent); });
    EXPECT_EQ(progress, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 100}));
    EXPECT_TRUE(report.defaultsLoaded);
    EXPECT_TRUE(report.failures.empty());
    EXPECT_TRUE(store.DefaultMeasuresLoaded && store.DefaultPointsLoaded);
    EXPECT_TRUE(store.UserMeasuresLoaded && store.UserPointsLoaded);
    EXPECT_EQ(Types(lw::MeasureWidgetList), "HALF_OF PLAIN");
    EXPECT_EQ(Types(lw::PointWidgetList), "EVERY_CONTROL NAMED_ALREADY");
    EXPECT_EQ(DumpPairs(Find(lw::PointWidgetList, "EVERY_CONTROL").Points), "Name= Via= To= From=");
    EXPECT_EQ(DumpPairs(Find(lw::PointWidgetList, "NAMED_ALREADY").Points), "Name= Base=");
    EXPECT_EQ(DumpPairs(Find(lw::MeasureWidgetList, "HALF_OF").Points), "");
}

TEST_F(DefinitionStoreTest, UserDefinitionsFollowTheDefaultsAsCopies)
{
    InstallDefaults();
    InstallUserFiles();
    LwSystemClass store(m_paths);
    const lw::LoadReport report = lw::RunLoadingSteps(store, nullptr);
    EXPECT_TRUE(report.failures.empty());
    EXPECT_EQ(Types(lw::MeasureWidgetList), "HALF_OF PLAIN HALF_OF* THIRD_OF*");
    EXPECT_EQ(Types(lw::PointWidgetList), "EVERY_CONTROL NAMED_ALREADY USER_SPLIT* USER_NAMED*");
    EXPECT_EQ(store.head(), nullptr);                                     // the staging list is empty again
    EXPECT_FALSE(Find(lw::MeasureWidgetList, "HALF_OF").UserDefinition);  // look-ups find the default

    const lw::DefinitionClass& split = Find(lw::PointWidgetList, "USER_SPLIT");
    EXPECT_EQ(DumpPairs(split.Points), "Name= B= A=");
    EXPECT_EQ(DumpPairs(split.Strings), "Mode=Even Side=Left");
    const std::string dump = DumpDefinition(split);
    EXPECT_NE(dump.find("  StringListHash: Side(Left|Right) Mode(Even)\n"), std::string::npos) << dump;
    EXPECT_EQ(DumpPairs(Find(lw::PointWidgetList, "USER_NAMED").Points), "From= Name=");
}

TEST_F(DefinitionStoreTest, MissingDefaultFileIsReportedWithBothPaths)
{
    Install("measures.lwd", m_paths.defaultMeasures);
    LwSystemClass store(m_paths);
    const lw::LoadReport report = lw::RunLoadingSteps(store, nullptr);
    EXPECT_FALSE(report.defaultsLoaded);
    EXPECT_TRUE(store.DefaultMeasuresLoaded);
    EXPECT_FALSE(store.DefaultPointsLoaded);
    EXPECT_EQ(Types(lw::MeasureWidgetList), "HALF_OF PLAIN");
    EXPECT_STREQ(lw::kMissingDefaultsCaption, "Fatal Error");
    EXPECT_EQ(store.MissingDefaultsMessage(), m_paths.defaultMeasures + " not found\n and/or \n" +
                                                  m_paths.defaultPoints +
                                                  " not found,\nPlease consider reinstalling.");
}

TEST_F(DefinitionStoreTest, UnreadableFilesClearTheirFlags)
{
    fs::create_directories(m_dir.path() / "Config");
    // Socket paths must be short, so these live directly in the temporary folder.
    TempDir sockets;
    m_paths.defaultMeasures = (sockets.path() / "dm").string();
    m_paths.userPoints = (sockets.path() / "up").string();
    UnreadableFile defaults(m_paths.defaultMeasures), user(m_paths.userPoints);
    ASSERT_TRUE(defaults.ok() && user.ok());
    Install("points.lwd", m_paths.defaultPoints);
    LwSystemClass store(m_paths);
    const lw::LoadReport report = lw::RunLoadingSteps(store, nullptr);
    EXPECT_FALSE(store.DefaultMeasuresLoaded);
    EXPECT_TRUE(store.UserMeasuresLoaded);
    EXPECT_FALSE(store.UserPointsLoaded);
    EXPECT_EQ(Texts(report.failures),
              (std::vector<std::string>{m_paths.userPoints + ": " + std::strerror(ENXIO)}));  // a socket
    EXPECT_FALSE(store.WriteUserDefinitions().pointsWritten);
}

// A widget file that is there but too large to hold is named with the reason: a default one is not
// reported as missing, a user one says why it was not read and is never written back.
TEST_F(DefinitionStoreTest, AFileTooLargeToHoldIsNamedWithTheReason)
{
    struct Case {
        const char* name;
        std::string lw::DefinitionPaths::*file;
        bool defaultsLoaded;
        std::vector<std::string> failures;
        std::string message;  // the start-up's message when the defaults were not loaded
    };
    const std::string tooLarge = ": the file is too large to read";
    const Case cases[] = {
        {"the default measurements",
         &lw::DefinitionPaths::defaultMeasures,
         false,
         {},
         m_paths.defaultMeasures + tooLarge + "\nPlease consider reinstalling."},
        {"the default points",
         &lw::DefinitionPaths::defaultPoints,
         false,
         {},
         m_paths.defaultPoints + tooLarge + "\nPlease consider reinstalling."},
        {"the user's points", &lw::DefinitionPaths::userPoints, true, {m_paths.userPoints + tooLarge}, ""},
    };
    const std::uint64_t huge = MoreThanTheMachineHolds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallDefaults();
        InstallUserFiles();
        const std::string& path = m_paths.*c.file;
        MakeSparseFile(path, huge, "<");
        {
            LwSystemClass store(m_paths);
            const lw::LoadReport report = lw::RunLoadingSteps(store, nullptr);
            EXPECT_EQ(report.defaultsLoaded, c.defaultsLoaded);
            EXPECT_EQ(Texts(report.failures), c.failures);
            EXPECT_EQ(c.defaultsLoaded ? "" : store.MissingDefaultsMessage(), c.message);
            store.WriteUserDefinitions();  // the end of the run: a file that was not read is not written
        }
        EXPECT_EQ(fs::file_size(path), huge);
        lw::MeasureWidgetList.Flush(true);
        lw::PointWidgetList.Flush(true);
    }
}

// A missing default file beside one too large to hold: each is named for what it is.
TEST_F(DefinitionStoreTest, AMissingDefaultFileBesideOneTooLargeToHoldIsNamedForEach)
{
    MakeSparseFile(m_paths.defaultMeasures, MoreThanTheMachineHolds(), "<");
    LwSystemClass store(m_paths);
    EXPECT_FALSE(lw::RunLoadingSteps(store, nullptr).defaultsLoaded);
    EXPECT_EQ(store.MissingDefaultsMessage(), m_paths.defaultMeasures + ": the file is too large to read\n" +
                                                  m_paths.defaultPoints +
                                                  " not found\nPlease consider reinstalling.");
}

// A conversion failure ends its step with a report; the remaining steps run; the damaged file is not
// replaced at shut-down while the other user file is.
TEST_F(DefinitionStoreTest, DamagedUserFileIsReportedAndNeverOverwritten)
{
    InstallDefaults();
    Install("user_measures.lwd", m_paths.userMeasures);
    Install("user_points_damaged.lwd", m_paths.userPoints);
    const std::string damaged = ReadBytes(m_paths.userPoints);
    LwSystemClass store(m_paths);
    const lw::LoadReport report = lw::RunLoadingSteps(store, nullptr);
    EXPECT_TRUE(report.defaultsLoaded);
    EXPECT_EQ(Texts(report.failures),
              (std::vector<std::string>{m_paths.userPoints + ": '12.5' is not a valid integer value"}));
    EXPECT_TRUE(store.UserMeasuresLoaded);
    EXPECT_FALSE(store.UserPointsLoaded);
    EXPECT_EQ(Types(lw::PointWidgetList), "EVERY_CONTROL NAMED_ALREADY USER_GOOD* USER_BAD*");
    EXPECT_EQ(DumpPairs(Find(lw::PointWidgetList, "USER_BAD").Points), "Name=");  // the last step ran

    const lw::WriteBackResult written = store.WriteUserDefinitions();
    EXPECT_TRUE(written.measuresWritten);
    EXPECT_FALSE(written.pointsWritten);
    EXPECT_TRUE(written.failedFiles.empty());  // left alone on purpose: no failure
    EXPECT_EQ(ReadBytes(m_paths.userPoints), damaged);
}

// A user file whose elements do not nest (an end tag missing, a start tag lost, the file cut off) is
// reported with the file and the line, counts as not read and is never written back: it stays byte
// for byte.
TEST_F(DefinitionStoreTest, UserFileMissingAnEndTagOrCutOffIsReportedAndKept)
{
    const std::string whole = ReadBytes(DataPath("lwd/user_points.lwd"));
    const auto without = [&](const std::string& tag, int occurrence = 1) {
        size_t at = whole.find(tag);
        while (--occurrence > 0 && at != std::string::npos) at = whole.find(tag, at + 1);
        EXPECT_NE(at, std::string::npos);
        return whole.substr(0, at) + whole.substr(at + tag.size());
    };
    const auto lineOf = [&](const std::string& tag, int occurrence) {
        size_t at = whole.find(tag);
        while (--occurrence > 0) at = whole.find(tag, at + 1);
        return std::to_string(
            1 + std::count(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    };
    const size_t cut = whole.size() * 4 / 5;
    ASSERT_GT(cut, whole.rfind("<MeasureDef>"));
    struct Case {
        const char* name;
        std::string file;
        std::string reason;
    };
    const Case cases[] = {
        {"the end tag of its only component removed", without("</Component>"),
         "the file breaks off; the element Component is never closed (line " + lineOf("<Component>", 1) +
             ")"},
        {"a choice's end tag removed", without("</StringListItem>"),
         "the element StringListItem is never closed (line " + lineOf("<StringListItem>", 1) + ")"},
        {"the second definition's start tag removed", without("<MeasureDef>\r\n", 2),
         "the end tag of the element MeasureDef closes no open element (line " +
             std::to_string(std::stoi(lineOf("</MeasureDef>", 2)) - 1) + ")"},
        {"cut at four fifths", whole.substr(0, cut),
         "the file breaks off; the element MeasureDef is never closed (line " + lineOf("<MeasureDef>", 2) +
             ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallDefaults();
        Install("user_measures.lwd", m_paths.userMeasures);
        WriteBytes(m_paths.userPoints, c.file);
        LwSystemClass store(m_paths);
        const lw::LoadReport report = lw::RunLoadingSteps(store, nullptr);
        EXPECT_EQ(Texts(report.failures),
                  (std::vector<std::string>{m_paths.userPoints + ": the file is damaged: " + c.reason}));
        EXPECT_TRUE(store.UserMeasuresLoaded);
        EXPECT_FALSE(store.UserPointsLoaded);
        const lw::WriteBackResult written = store.WriteUserDefinitions();
        EXPECT_TRUE(written.measuresWritten);
        EXPECT_FALSE(written.pointsWritten);
        EXPECT_EQ(ReadBytes(m_paths.userPoints), c.file);
        lw::MeasureWidgetList.Flush(true);
        lw::PointWidgetList.Flush(true);
    }
}

TEST_F(DefinitionStoreTest, DamagedDefaultFileFailsItsStepOnly)
{
    Install("user_points_damaged.lwd", m_paths.defaultMeasures);
    Install("points.lwd", m_paths.defaultPoints);
    LwSystemClass store(m_paths);
    const lw::LoadReport report = lw::RunLoadingSteps(store, nullptr);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].Text().rfind(m_paths.defaultMeasures + ": ", 0), 0u);
    EXPECT_FALSE(store.DefaultMeasuresLoaded);
    EXPECT_TRUE(store.DefaultPointsLoaded);
    EXPECT_FALSE(report.defaultsLoaded);
    EXPECT_EQ(Types(lw::PointWidgetList), "EVERY_CONTROL NAMED_ALREADY");
}

// Only user definitions are written, without a header; the written files are golden, and the next
// run reads the same user definitions back.
TEST_F(DefinitionStoreTest, WriteBackKeepsTheUserDefinitionsFromRunToRun)
{
    InstallDefaults();
    InstallUserFiles();
    std::string firstRun;
    {
        LwSystemClass store(m_paths);
        lw::RunLoadingSteps(store, nullptr);
        firstRun = DumpDefinitions(lw::MeasureWidgetList);
        const lw::WriteBackResult written = store.WriteUserDefinitions();
        EXPECT_TRUE(written.measuresWritten && written.pointsWritten);
    }
    ExpectMatchesFile(ReadBytes(m_paths.userMeasures), "lwd/user_measures_written.lwd");
    ExpectMatchesFile(ReadBytes(m_paths.userPoints), "lwd/user_points_written.lwd");
    EXPECT_FALSE(fs::exists(m_paths.userMeasures + ".tmp"));

    LwSystemClass store(m_paths);
    lw::RunLoadingSteps(store, nullptr);
    EXPECT_EQ(DumpDefinitions(lw::MeasureWidgetList), firstRun);  // one key each: order cannot show
    EXPECT_EQ(Types(lw::PointWidgetList), "EVERY_CONTROL NAMED_ALREADY USER_SPLIT* USER_NAMED*");
    const std::string dump = DumpDefinition(Find(lw::PointWidgetList, "USER_SPLIT"));
    EXPECT_NE(dump.find("  StringListHash: Side(Left|Right) Mode(Even)\n"), std::string::npos) << dump;
}

TEST_F(DefinitionStoreTest, FirstOwnWidgetsAreWrittenIntoANewConfigFolder)
{
    InstallDefaults();
    LwSystemClass store(m_paths);
    lw::RunLoadingSteps(store, nullptr);
    lw::DefinitionClass* own = lw::CopyDefinition(Find(lw::PointWidgetList, "NAMED_ALREADY"));
    own->Type = "MINE";
    own->UserDefinition = true;
    lw::PointWidgetList.AddAtTail(own);
    ASSERT_FALSE(fs::exists(m_dir.path() / "Config"));
    const lw::WriteBackResult written = store.WriteUserDefinitions();
    EXPECT_TRUE(written.measuresWritten && written.pointsWritten);
    EXPECT_EQ(ReadBytes(m_paths.userMeasures), "");
    EXPECT_EQ(
        ReadBytes(m_paths.userPoints),
        "<MeasureDef>\r\n  <Type>MINE</Type>\r\n  <WidgetVersion>1.0</WidgetVersion>\r\n"
        "  <WidgetDescription>A point kind that lists Name itself</WidgetDescription>\r\n"
        "  <IsPointType>1</IsPointType>\r\n  <Points>\r\n    <Name>Name</Name>\r\n    <Name>Base</Name>\r\n"
        "  </Points>\r\n</MeasureDef>\r\n");
}

// A user file that was read but cannot be written back is named in the result; the other is written.
TEST_F(DefinitionStoreTest, WriteBackNamesTheFilesThatCouldNotBeWritten)
{
    InstallDefaults();
    InstallUserFiles();
    LwSystemClass store(m_paths);
    lw::RunLoadingSteps(store, nullptr);
    ASSERT_TRUE(store.UserMeasuresLoaded && store.UserPointsLoaded);
    fs::remove(m_paths.userPoints);
    fs::create_directories(fs::path(m_paths.userPoints) / "inside");
    const lw::WriteBackResult written = store.WriteUserDefinitions();
    EXPECT_TRUE(written.measuresWritten);
    EXPECT_FALSE(written.pointsWritten);
    EXPECT_EQ(written.failedFiles, (std::vector<std::string>{m_paths.userPoints}));
}

TEST_F(DefinitionStoreTest, FailedWriteLeavesTheTargetAndNoTemporaryFile)
{
    DefinitionList list;
    auto* definition = new lw::DefinitionClass;
    definition->UserDefinition = true;
    list.AddAtTail(definition);
    // A folder that is not empty stands where the file should go: the rename fails.
    const fs::path target = m_dir.path() / "taken.lwd";
    fs::create_directories(target / "inside");
    EXPECT_FALSE(lw::WriteUserDefinitionFile(list, target.string()));
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
    // A file stands where the folder should be: nothing can be created.
    WriteBytes(m_dir.path() / "plain", "x");
    EXPECT_FALSE(lw::WriteUserDefinitionFile(list, (m_dir.path() / "plain" / "u.lwd").string()));
    EXPECT_EQ(ReadBytes(m_dir.path() / "plain"), "x");
}

// The steps on a worker thread while the window thread keeps asking for paths: the same result as
// on one thread, and nothing for ThreadSanitizer to find.
TEST_F(DefinitionStoreTest, LoadingRunsOnAWorkerThread)
{
    ScopedEnv program("LOOMWISE_PROGRAM_DIR", (m_dir.path() / "program").string());
    m_paths = lw::StandardDefinitionPaths();
    InstallDefaults();
    InstallUserFiles();
    std::string expected;
    {
        LwSystemClass store;
        lw::RunLoadingSteps(store, nullptr);
        expected = DumpDefinitions(lw::MeasureWidgetList) + DumpDefinitions(lw::PointWidgetList);
    }
    LwSystemClass store;
    std::atomic<int> lastProgress{0};
    lw::LoadReport report;
    std::thread loader(
        [&] { report = lw::RunLoadingSteps(store, [&](int percent) { lastProgress = percent; }); });
    // The window thread keeps asking for paths while the steps run (at least once, however fast they are).
    do {
        const lw::DefinitionPaths paths = lw::StandardDefinitionPaths();
        EXPECT_EQ(paths.userPoints, store.Paths().userPoints);
        EXPECT_FALSE(lw::PersonalSubFolderFile(lw::kConfigFolder, "x").empty());
    } while (lastProgress.load() < 100);
    loader.join();
    EXPECT_TRUE(report.failures.empty());
    EXPECT_EQ(Types(lw::PointWidgetList), "EVERY_CONTROL NAMED_ALREADY USER_SPLIT* USER_NAMED*");
    EXPECT_EQ(DumpDefinitions(lw::MeasureWidgetList) + DumpDefinitions(lw::PointWidgetList), expected);
}

}  // namespace
}  // namespace lwtest

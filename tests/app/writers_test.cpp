// Every writer of the program against what a full disk, a file size limit or a file dialog may put in its
// way: a write that fails part way, a FIFO, a device and a symbolic link at the file it writes.
#include "app/recentfiles.h"
#include "app/translateform.h"
#include "foundation/errors.h"
#include "foundation/folders.h"
#include "foundation/settings.h"
#include "foundation/textfiles.h"
#include "mainwindowfixture.h"
#include "model/archive.h"
#include "model/definitions.h"
#include "model/lwsystem.h"
#include "model/measures.h"
#include "model/measuretables.h"
#include "model/project.h"
#include "programservices.h"
#include "support/testsupport.h"
#include "ui/display/reportpreviewform.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <cerrno>
#include <cstring>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace lwtest {
namespace {

namespace fs = std::filesystem;

// What each writer finds at its file before it writes: the user's earlier work.
const std::string kOldBytes = "the earlier file, which a failed write must leave byte for byte\n";
// The file size limit of the child that writes: below what every writer writes.
constexpr unsigned long kLimit = 100;

// Writes its file and answers the reason of a failure, or "" when the file was written.
using WriteAction = std::function<std::string()>;

// The reason a writer that raises gives.
std::string ReasonOf(const std::function<void()>& write)
{
    try {
        write();
    } catch (const lw::FileError& error) {
        return error.reason().Text();
    }
    return "";
}

struct Writer {
    const char* name;
    std::string (*file)();  // where it writes
    // Sets the writer up for its file while a regular file holds the earlier bytes; the action writes.
    WriteAction (*prepare)(const std::string& file);
};

lw::MeasurementTableType& WomenTable()
{
    return *lw::GetProject()->Tables.PeekHead();
}

const Writer kWriters[] = {
    {"Save Table", [] { return WomenTable().FilePath(); },
     [](const std::string&) -> WriteAction {
         return [] {
             lw::Message reason;
             lw::GetProject()->SaveTable(WomenTable(), &reason);
             return reason.Text();
         };
     }},
    {"the macro file", [] { return lw::PersonalFilePath("Coat.mac"); },
     [](const std::string&) -> WriteAction {
         return [] {
             return ReasonOf([] { lw::GetProject()->WriteMacroFile(lw::PersonalFilePath("Coat.lw4"), 1); });
         };
     }},
    {"translation export", [] { return lw::PersonalFilePath("Words.trf"); },
     [](const std::string& file) -> WriteAction {
         return [file] {
             lw::TranslationTable table;
             table.header = {"Base Language", "English", "Finnish"};
             table.rows = {
                 {"Next", "Next", "Seuraava"}, {"Back", "Back", "Takaisin"}, {"Done", "Done", "Valmis"}};
             return ReasonOf([&] { lw::ExportTranslationFile(file, table); });
         };
     }},
    {"the report", [] { return lw::ReportFilePath(); },
     [](const std::string& file) -> WriteAction {
         return [file] {
             lw::ReportCells report;
             for (const char* name : {"Bust", "Waist", "Hip", "Neck"})
                 lw::AddReportCell(report, name, "30", true);
             return ReasonOf([&] { lw::WriteReportFile(file, report); });
         };
     }},
    {"the recent-files list", [] { return lw::PersonalFilePath("LoomwiseHistory.txt"); },
     [](const std::string& file) -> WriteAction {
         return [file] {
             lw::RecentFileList list(9);
             for (const char* name :
                  {"First Coat.lw4", "Second Coat.lw4", "Third Coat.lw4", "Fourth Coat.lw4"})
                 list.SetCurrentFile(lw::PersonalFilePath(name));
             std::string reason;
             list.Save(file, &reason);
             return reason;
         };
     }},
    {"Export Project", [] { return lw::PersonalFilePath("Coat.zip"); },
     [](const std::string& file) -> WriteAction {
         return [file] {
             std::string reason;
             lw::ExportZip(*lw::GetProject(), file, &reason);
             return reason;
         };
     }},
    {"the widget file", [] { return lw::PersonalFilePath("UserPoint.lwd"); },
     [](const std::string& file) -> WriteAction {
         auto list = std::make_shared<lw::DefinitionList>();
         auto* definition = new lw::DefinitionClass;
         definition->Type = "MINE";
         definition->UserDefinition = true;
         list->AddAtTail(definition);
         return [file, list] {
             std::string reason;
             lw::WriteUserDefinitionFile(*list, file, &reason);
             return reason;
         };
     }},
    {"a copied picture", [] { return lw::PersonalFilePath("MeasurePictures/chest.jpg"); },
     [](const std::string& file) -> WriteAction {
         const std::string source = lw::PersonalFilePath("chosen.jpg");
         WriteBytes(source, std::string(4 * kLimit, 'J'));
         return [source, file] { return ReasonOf([&] { lw::CopyFileChecked(source, file, true); }); };
     }},
    {"the settings", [] { return lw::PersonalFilePath("LW.cfg"); },
     [](const std::string& file) -> WriteAction {
         // The store reads its file when it is made, as at the start of a run; it writes at the end.
         auto store = std::make_shared<lw::Sql>(lw::Sql::FilePath{file}, "LOOMWISE");
         store->WriteString("Key1", "a value long enough to pass the file size limit of the test");
         store->WriteString("Key2", "and a second one");
         return [store] { return ReasonOf([&] { store->Save(); }); };
     }},
};

// What stands in a writer's way at its file.
enum class Obstacle { sizeLimit, fifo, device, link };

struct Case {
    const char* name;
    Obstacle obstacle;
};

const Case kCases[] = {
    {"a file size limit", Obstacle::sizeLimit},
    {"a FIFO", Obstacle::fifo},
    {"a device", Obstacle::device},
    {"a symbolic link", Obstacle::link},
};

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

bool IsDevice(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

class WritersTest : public ::testing::Test {
protected:
    WritersTest()
    {
        lw::NewProject();
        lw::LoomwiseDataClass& project = *lw::GetProject();
        const char* const measures[] = {"Bust", "Waist", "Hip", "Neck", "Back Length", "Sleeve Length"};
        for (const char* name : measures) project.AddMeasure(lw::MakeMeasure(name, "30", "STATIC"));
        auto* table = new lw::MeasurementTableType;
        table->Name = "Women";
        table->Title = "Standard sizes";
        for (const char* name : measures) table->AddItem(name);
        project.Tables.AddAtTail(table);
        fs::create_directories(fs::path(WomenTable().FilePath()).parent_path());
        fs::create_directories(lw::PersonalFilePath("MeasurePictures"));
        project.FileName = lw::PersonalFilePath("Coat.lw4");
        WriteBytes(project.FileName, "<project/>");
    }
    ~WritersTest() override { lw::DeleteProject(); }

    // Puts the obstacle at the file: a regular file with the earlier bytes for the size limit, a link to
    // such a file in another folder, a FIFO or a device (a node of its own where the system lets the
    // test make one, else a link to the null device).
    void Place(Obstacle obstacle, const std::string& file)
    {
        fs::remove(file);
        switch (obstacle) {
            case Obstacle::sizeLimit:
                WriteBytes(file, kOldBytes);
                break;
            case Obstacle::fifo:
                ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
                break;
            case Obstacle::device:
                if (::mknod(file.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                    fs::create_symlink("/dev/null", file);
                break;
            case Obstacle::link:
                WriteBytes(Linked(), kOldBytes);
                fs::permissions(Linked(), static_cast<fs::perms>(0640));
                fs::create_symlink(Linked(), file);
                break;
        }
    }
    fs::path Linked() const { return elsewhere.path() / "linked file"; }

    TempDir documents;
    TempDir elsewhere;
    ScopedEnv documentsFolder{"LOOMWISE_DOCUMENTS", documents.str()};
    SettingsRelease settingsRelease;  // after the folder is set, gone before it is
    ProgramServices services;
};

// Each writer replaces its file whole or not at all: a write that fails part way gives the reason and
// leaves the earlier bytes; a FIFO or a device is refused with the reason and left as it was, without
// waiting; a link is followed, the file it names replaced (its permissions kept) and the link kept; and
// no temporary file is ever left. Each write runs in a child process set up as the program starts, so
// that a wait shows as the child's alarm and the file size limit as the system's signal.
TEST_F(WritersTest, EveryWriterReplacesItsFileWholeOrNotAtAll)
{
    for (const Writer& writer : kWriters) {
        const std::string file = writer.file();
        const fs::path folder = fs::path(file).parent_path();
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(writer.name) + " against " + c.name);
            WriteBytes(file, kOldBytes);
            WriteAction write = writer.prepare(file);
            Place(c.obstacle, file);
            const std::set<std::string> before = Names(folder);
            const ChildEnd end = RunInChild(
                [&write] {
                    lw::IgnoreFileSizeSignal();
                    return write();
                },
                c.obstacle == Obstacle::sizeLimit ? kLimit : 0);
            EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
            EXPECT_EQ(Names(folder), before);  // no temporary file
            switch (c.obstacle) {
                case Obstacle::sizeLimit:
                    EXPECT_EQ(end.text, std::strerror(EFBIG));  // in the user's language
                    EXPECT_EQ(ReadBytes(file), kOldBytes);
                    break;
                case Obstacle::fifo:
                    EXPECT_EQ(end.text, "the file is not a regular file");
                    EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::fifo);
                    break;
                case Obstacle::device:
                    EXPECT_EQ(end.text, "the file is not a regular file");
                    EXPECT_TRUE(IsDevice(file));
                    break;
                case Obstacle::link: {
                    EXPECT_EQ(end.text, "");
                    EXPECT_TRUE(fs::is_symlink(file) && fs::read_symlink(file) == Linked());
                    const std::string written = ReadBytes(Linked());
                    EXPECT_GT(written.size(), kLimit);  // what the size limit cuts
                    EXPECT_NE(written, kOldBytes);
                    EXPECT_EQ(fs::status(Linked()).permissions(), static_cast<fs::perms>(0640));
                    EXPECT_EQ(Names(elsewhere.path()), std::set<std::string>{"linked file"});
                    break;
                }
            }
            // The settings store writes once more when it goes: over a plain file, not the obstacle.
            fs::remove(file);
            write = nullptr;
            fs::remove(file);
            fs::remove(Linked());
        }
    }
}

}  // namespace
}  // namespace lwtest

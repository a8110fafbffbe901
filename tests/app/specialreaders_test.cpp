// Every reader of the program and its tools meets a FIFO at the path it reads: each refuses it at once
// with what it answers for a file that cannot be read, instead of waiting for a writer that never comes.
// Each meets a file larger than the machine can hold as well: each refuses it at once, saying that the
// file is too large to read where it gives a reason, instead of ending the process.
#include "model/modelfixture.h"

#include "app/recentfiles.h"
#include "app/translationfile.h"
#include "drawing/fontstroked.h"
#include "foundation/errors.h"
#include "foundation/settings.h"
#include "foundation/textfiles.h"
#include "foundation/yaml.h"
#include "foundation/zip.h"
#include "model/archive.h"
#include "model/lwdfiles.h"
#include "model/measuretables.h"
#include "model/project.h"
#include "projectfiles/projectio.h"
#include "support/largefiles.h"
#include "support/testsupport.h"
#include "traceimport/tracereader.h"
#include "ui/editors/gadgetlogic.h"
#include "ui/seams.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lwtest {
namespace {

namespace fs = std::filesystem;

// What a failing reader raised, or the text of its answer.
template <typename Read>
std::string Raised(Read read)
{
    try {
        return read();
    } catch (const std::exception& error) {
        return error.what();
    }
}

// A reader's door: the name of the file it is given, and its run, which answers how it ended. A call
// runs in a child process (a wait shows as the child's alarm); a program is run as the shell runs it.
// In the expected texts FIFO stands for the file's path and DIR for the folder that holds it: expected
// for a FIFO there (none: the door reads a FIFO to its end), tooLarge for a file too large to hold.
struct Reader {
    const char* door;
    const char* fifoName;
    std::string (*call)(const std::string& fifo, const fs::path& folder);
    std::vector<std::string> (*program)(const std::string& fifo, const fs::path& folder);
    const char* expected;
    const char* tooLarge;
    int exitCode = 0;
};

std::string Answer(bool refused)
{
    return refused ? "refused" : "read";
}

const Reader kReaders[] = {
    {"the one reader", "fifo.txt",
     [](const std::string& fifo, const fs::path&) {
         return Raised([&] { return lw::ReadNativeFile(fifo); });
     },
     nullptr, "read FIFO: the file is not a regular file", "read FIFO: the file is too large to read"},
    {"a stored path (notes, widget files)", "fifo.txt",
     [](const std::string& fifo, const fs::path&) { return Raised([&] { return lw::ReadTextFile(fifo); }); },
     nullptr, "read FIFO: the file is not a regular file", "read FIFO: the file is too large to read"},
    {"Open", "fifo.lw4",
     [](const std::string& fifo, const fs::path&) { return lw::ReadProjectFile(fifo).message.Text(); },
     nullptr, "The project FIFO could not be read: the file is not a regular file",
     "The project FIFO could not be read: the file is too large to read"},
    {"Open of an older project", "fifo.mpj",
     [](const std::string& fifo, const fs::path&) { return lw::ReadProjectFile(fifo).message.Text(); },
     nullptr, "The project FIFO could not be read: the file is not a regular file",
     "The project FIFO could not be read: the file is too large to read"},
    {"Translate > Import", "fifo.trf",
     [](const std::string& fifo, const fs::path&) {
         lw::TranslationTable table{{"Base Language", "German"}, {{"Next", ""}}};
         return Answer(!lw::ImportTranslationFile(fifo, table));
     },
     nullptr, "refused", "refused"},
    {"the trace command file after Edit Macro", "fifo.yaml",
     [](const std::string& fifo, const fs::path&) {
         lw::ReadCommandYaml trace(false);
         const bool loaded = trace.LoadFromFile(fifo);
         return Answer(!loaded) + ", " + std::to_string(trace.EntryCount()) + " entries";
     },
     nullptr, "refused, 0 entries", "refused, 0 entries"},
    {"a YAML document", "fifo.yaml",
     [](const std::string& fifo, const fs::path&) { return Answer(!lw::Yaml().LoadFromFile(fifo)); }, nullptr,
     "refused", "refused"},
    {"the settings file at start", "LW.cfg",
     [](const std::string& fifo, const fs::path&) {
         // Left undestroyed: the save at the end of a run is not reading.
         const auto* settings = new lw::Sql(lw::Sql::FilePath{fifo}, "LOOMWISE");
         return settings->ReadString("Key1", "default") +
                (lw::SettingsFileMissing ? ", file missing" : ", file there");
     },
     nullptr, "default, file there", "default, file there"},
    {"the recent-files list", "history.txt",
     [](const std::string& fifo, const fs::path&) { return Answer(!lw::RecentFileList(9).Load(fifo)); },
     nullptr, "refused", "refused"},
    {"Import Project", "fifo.zip",
     [](const std::string& fifo, const fs::path&) {
         lw::Message unreadable;
         const std::string project = lw::ImportZip(fifo, &unreadable);
         return "project '" + project + "', " + std::to_string(lw::ImportReplacements(fifo).size()) +
                " to replace, " + unreadable.Text();
     },
     nullptr, "project '', 0 to replace, the file is not a regular file",
     "project '', 0 to replace, the file is too large to read"},
    {"an archive", "fifo.zip",
     [](const std::string& fifo, const fs::path&) {
         const lw::ReadZip archive(fifo, "Loomwise Export File");
         return Answer(!archive.isOpen()) + ": " + archive.readFailure().Text();
     },
     nullptr, "refused: the file is not a regular file", "refused: the file is too large to read"},
    {"a companion file of Export Project", "fifo.jpg",
     [](const std::string& fifo, const fs::path& folder) {
         lw::WriteZip archive((folder / "out.zip").string(), "Loomwise Export File");
         return Answer(!archive.AddFile(fifo, folder.string()));
     },
     nullptr, "refused", "refused"},
    {"the table import", "fifo.mmt",
     [](const std::string& fifo, const fs::path&) {
         lw::MeasurementTableType table;
         return Answer(!lw::GetProject()->ImportTable(fifo, table, true));
     },
     nullptr, "refused", "refused"},
    {"the widget import", "fifo.lwd",
     [](const std::string& fifo, const fs::path&) {
         lw::DefinitionList read;
         return Raised([&] {
             lw::ReadPackageFile(fifo, read);
             return std::string("read");
         });
     },
     nullptr, "FIFO: the file cannot be read", "FIFO: the file is too large to read"},
    {"the widget definitions at start", "DefaultMeasure.lwd",
     [](const std::string& fifo, const fs::path&) {
         lw::DefinitionList read;
         return Answer(!lw::LoadDefinition(fifo, read).loaded());
     },
     nullptr, "refused", "refused"},
    {"the stroked font", "fifo.chr",
     [](const std::string& fifo, const fs::path&) {
         return std::to_string(lw::BorlandFont(fifo).count()) + " glyphs";
     },
     nullptr, "0 glyphs", "0 glyphs"},
    {"a measurement's or a style's picture", "fifo.jpg",
     [](const std::string& fifo, const fs::path&) { return Answer(lw::ReadJpegPicture(fifo).isNull()); },
     nullptr, "refused", "refused"},
    {"a picture chosen for a style or a measurement", "fifo.jpg",
     [](const std::string& fifo, const fs::path& folder) {
         return Raised([&] {
             lw::CopyFileChecked(fifo, (folder / "copy.jpg").string(), true);
             return std::string("copied");
         });
     },
     nullptr, "copy FIFO to DIR/copy.jpg: the file is not a regular file",
     "copy to DIR/copy.jpg: read FIFO: the file is too large to read"},
    {"lwdump --resave", "fifo.lw4", nullptr,
     [](const std::string& fifo, const fs::path& folder) {
         return std::vector<std::string>{LW_LWDUMP_PROGRAM, "--resave", fifo, (folder / "out.lw4").string()};
     },
     "lwdump: The project FIFO could not be read: the file is not a regular file\n",
     "lwdump: The project FIFO could not be read: the file is too large to read\n", 1},
    {"lwdump --import-trace", "trace.yaml", nullptr,
     [](const std::string& fifo, const fs::path& folder) {
         return std::vector<std::string>{LW_LWDUMP_PROGRAM, "--import-trace",
                                         DataPath("projectfiles/rich.lw4").string(), fifo,
                                         (folder / "out.lw4").string()};
     },
     "lwdump: cannot read FIFO\n", "lwdump: cannot read FIFO: the file is too large to read\n", 1},
    {"lwdump --macro --defs", "DefaultMeasure.lwd", nullptr,
     [](const std::string&, const fs::path& folder) {
         return std::vector<std::string>{LW_LWDUMP_PROGRAM,
                                         "--macro",
                                         DataPath("projectfiles/rich.lw4").string(),
                                         (folder / "out.mac").string(),
                                         "--defs",
                                         folder.string()};
     },
     "lwdump: cannot read DIR/DefaultMeasure.lwd\n",
     "lwdump: cannot read DIR/DefaultMeasure.lwd: the file is too large to read\n", 1},
    {"fontgen", "roman.jhf", nullptr,
     [](const std::string& fifo, const fs::path& folder) {
         return std::vector<std::string>{LW_FONTGEN_PROGRAM, fifo, fifo, (folder / "out.chr").string()};
     },
     "fontgen: cannot read FIFO\n", "fontgen: cannot read FIFO: the file is too large to read\n", 1},
    {"macrorun", "program.mac", nullptr,
     [](const std::string& fifo, const fs::path&) {
         return std::vector<std::string>{LW_MACRORUN_PROGRAM, fifo};
     },
     nullptr, "macrorun: cannot read FIFO: the file is too large to read\n", 2},
};

using SpecialReadersTest = ModelTest;

TEST_F(SpecialReadersTest, EveryReaderRefusesAFifoAtOnceWithItsAnswer)
{
    TempDir documents;
    const ScopedEnv personal("LOOMWISE_DOCUMENTS", documents.str());
    for (const Reader& reader : kReaders) {
        if (!reader.expected) continue;  // a FIFO is read to its end there
        SCOPED_TRACE(reader.door);
        TempDir dir;
        const std::string fifo = (dir.path() / reader.fifoName).string();
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        const ChildEnd end = reader.call ? RunInChild([&] { return reader.call(fifo, dir.path()); })
                                         : RunProgramInChild(reader.program(fifo, dir.path()));
        EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
        EXPECT_EQ(end.code, reader.exitCode);
        EXPECT_EQ(end.text, lw::ReplaceAll(lw::ReplaceAll(reader.expected, "FIFO", fifo), "DIR", dir.str()));
        struct stat info {};
        EXPECT_EQ(::lstat(fifo.c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced";
    }
}

// The file at the door is larger than the machine's memory and swap together (a hole on disk, never
// written): each reader answers at once, in a child process whose alarm would show a read of it, and no
// process ends by a signal or by memory running out.
TEST_F(SpecialReadersTest, EveryReaderRefusesAFileTooLargeToHoldWithItsAnswer)
{
    TempDir documents;
    const ScopedEnv personal("LOOMWISE_DOCUMENTS", documents.str());
    for (const Reader& reader : kReaders) {
        SCOPED_TRACE(reader.door);
        TempDir dir;
        const std::string huge = (dir.path() / reader.fifoName).string();
        MakeSparseFile(huge, MoreThanTheMachineHolds(), "PK");
        const ChildEnd end = reader.call ? RunInChild([&] { return reader.call(huge, dir.path()); })
                                         : RunProgramInChild(reader.program(huge, dir.path()));
        EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
        EXPECT_EQ(end.code, reader.exitCode);
        EXPECT_EQ(end.text, lw::ReplaceAll(lw::ReplaceAll(reader.tooLarge, "FIFO", huge), "DIR", dir.str()));
        EXPECT_EQ(fs::file_size(huge), MoreThanTheMachineHolds()) << "the file was replaced";
    }
}

}  // namespace
}  // namespace lwtest

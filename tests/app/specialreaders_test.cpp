// Every reader of the program and its tools meets a FIFO at the path it reads: each refuses it at once
// with what it answers for a file that cannot be read, instead of waiting for a writer that never comes.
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

// A reader's door: the name of the FIFO it is given, and its run, which answers how it ended. A call
// runs in a child process (a wait shows as the child's alarm); a program is run as the shell runs it.
// In the expected text FIFO stands for the FIFO's path and DIR for the folder that holds it.
struct Reader {
    const char* door;
    const char* fifoName;
    std::string (*call)(const std::string& fifo, const fs::path& folder);
    std::vector<std::string> (*program)(const std::string& fifo, const fs::path& folder);
    const char* expected;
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
     nullptr, "read FIFO: the file is not a regular file"},
    {"a stored path (notes, widget files)", "fifo.txt",
     [](const std::string& fifo, const fs::path&) { return Raised([&] { return lw::ReadTextFile(fifo); }); },
     nullptr, "read FIFO: the file is not a regular file"},
    {"Open", "fifo.lw4",
     [](const std::string& fifo, const fs::path&) { return lw::ReadProjectFile(fifo).message; }, nullptr,
     "The project FIFO could not be read: the file is not a regular file"},
    {"Translate > Import", "fifo.trf",
     [](const std::string& fifo, const fs::path&) {
         lw::TranslationTable table{{"Base Language", "German"}, {{"Next", ""}}};
         return Answer(!lw::ImportTranslationFile(fifo, table));
     },
     nullptr, "refused"},
    {"the trace command file after Edit Macro", "fifo.yaml",
     [](const std::string& fifo, const fs::path&) {
         lw::ReadCommandYaml trace(false);
         const bool loaded = trace.LoadFromFile(fifo);
         return Answer(!loaded) + ", " + std::to_string(trace.EntryCount()) + " entries";
     },
     nullptr, "refused, 0 entries"},
    {"a YAML document", "fifo.yaml",
     [](const std::string& fifo, const fs::path&) { return Answer(!lw::Yaml().LoadFromFile(fifo)); }, nullptr,
     "refused"},
    {"the settings file at start", "LW.cfg",
     [](const std::string& fifo, const fs::path&) {
         // Left undestroyed: the save at the end of a run is not reading.
         const auto* settings = new lw::Sql(lw::Sql::FilePath{fifo}, "LOOMWISE");
         return settings->ReadString("Key1", "default") +
                (lw::SettingsFileMissing ? ", file missing" : ", file there");
     },
     nullptr, "default, file there"},
    {"the recent-files list", "history.txt",
     [](const std::string& fifo, const fs::path&) { return Answer(!lw::RecentFileList(9).Load(fifo)); },
     nullptr, "refused"},
    {"Import Project", "fifo.zip",
     [](const std::string& fifo, const fs::path&) {
         return "project '" + lw::ImportZip(fifo) + "', " +
                std::to_string(lw::ImportReplacements(fifo).size()) + " to replace";
     },
     nullptr, "project '', 0 to replace"},
    {"an archive", "fifo.zip",
     [](const std::string& fifo, const fs::path&) {
         return Answer(!lw::ReadZip(fifo, "Loomwise Export File").isOpen());
     },
     nullptr, "refused"},
    {"a companion file of Export Project", "fifo.jpg",
     [](const std::string& fifo, const fs::path& folder) {
         lw::WriteZip archive((folder / "out.zip").string(), "Loomwise Export File");
         return Answer(!archive.AddFile(fifo, folder.string()));
     },
     nullptr, "refused"},
    {"the table import", "fifo.mmt",
     [](const std::string& fifo, const fs::path&) {
         lw::MeasurementTableType table;
         return Answer(!lw::GetProject()->ImportTable(fifo, table, true));
     },
     nullptr, "refused"},
    {"the widget import", "fifo.lwd",
     [](const std::string& fifo, const fs::path&) {
         lw::DefinitionList read;
         return Raised([&] {
             lw::ReadPackageFile(fifo, read);
             return std::string("read");
         });
     },
     nullptr, "FIFO: the file cannot be read"},
    {"the widget definitions at start", "DefaultMeasure.lwd",
     [](const std::string& fifo, const fs::path&) {
         lw::DefinitionList read;
         return Answer(!lw::LoadDefinition(fifo, read).loaded());
     },
     nullptr, "refused"},
    {"the stroked font", "fifo.chr",
     [](const std::string& fifo, const fs::path&) {
         return std::to_string(lw::BorlandFont(fifo).count()) + " glyphs";
     },
     nullptr, "0 glyphs"},
    {"a measurement's or a style's picture", "fifo.jpg",
     [](const std::string& fifo, const fs::path&) { return Answer(lw::ReadJpegPicture(fifo).isNull()); },
     nullptr, "refused"},
    {"a picture chosen for a style or a measurement", "fifo.jpg",
     [](const std::string& fifo, const fs::path& folder) {
         return Raised([&] {
             lw::CopyFileChecked(fifo, (folder / "copy.jpg").string(), true);
             return std::string("copied");
         });
     },
     nullptr, "copy FIFO to DIR/copy.jpg: the file is not a regular file"},
    {"lwdump --resave", "fifo.lw4", nullptr,
     [](const std::string& fifo, const fs::path& folder) {
         return std::vector<std::string>{LW_LWDUMP_PROGRAM, "--resave", fifo, (folder / "out.lw4").string()};
     },
     "lwdump: The project FIFO could not be read: the file is not a regular file\n", 1},
    {"lwdump --import-trace", "trace.yaml", nullptr,
     [](const std::string& fifo, const fs::path& folder) {
         return std::vector<std::string>{LW_LWDUMP_PROGRAM, "--import-trace",
                                         DataPath("projectfiles/rich.lw4").string(), fifo,
                                         (folder / "out.lw4").string()};
     },
     "lwdump: cannot read FIFO\n", 1},
    {"lwdump --macro --defs", "DefaultMeasure.lwd", nullptr,
     [](const std::string&, const fs::path& folder) {
         return std::vector<std::string>{LW_LWDUMP_PROGRAM,
                                         "--macro",
                                         DataPath("projectfiles/rich.lw4").string(),
                                         (folder / "out.mac").string(),
                                         "--defs",
                                         folder.string()};
     },
     "lwdump: cannot read DIR/DefaultMeasure.lwd\n", 1},
    {"fontgen", "roman.jhf", nullptr,
     [](const std::string& fifo, const fs::path& folder) {
         return std::vector<std::string>{LW_FONTGEN_PROGRAM, fifo, fifo, (folder / "out.chr").string()};
     },
     "fontgen: cannot read FIFO\n", 1},
};

using SpecialReadersTest = ModelTest;

TEST_F(SpecialReadersTest, EveryReaderRefusesAFifoAtOnceWithItsAnswer)
{
    TempDir documents;
    const ScopedEnv personal("LOOMWISE_DOCUMENTS", documents.str());
    for (const Reader& reader : kReaders) {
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

}  // namespace
}  // namespace lwtest

// Project archives: an exported project with its companion files unpacks into another personal files
// folder, and an archive without a project file gives no project.
#include "model/archive.h"
#include "foundation/errors.h"
#include "foundation/folders.h"
#include "foundation/letterforms.h"
#include "foundation/paths.h"
#include "foundation/text8.h"
#include "foundation/zip.h"
#include "model/measuretables.h"
#include "modelfixture.h"
#include "support/rawzip.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {
// A refused entry as the tables expect it: its name as a message shows it, why, and whether it is the
// project's.
struct Refused {
    std::string name;
    std::string reason;
    bool project = false;
    bool operator==(const Refused&) const = default;
};

// How a failed comparison shows a refused entry.
void PrintTo(const Refused& entry, std::ostream* out)
{
    *out << "{" << entry.name << ", " << entry.reason << (entry.project ? ", project}" : "}");
}

std::vector<Refused> Listed(const std::vector<lw::RefusedEntry>& refused)
{
    std::vector<Refused> listed;
    for (const lw::RefusedEntry& entry : refused)
        listed.push_back({entry.name.Text(), entry.reason.Text(), entry.project});
    return listed;
}
}  // namespace

namespace lwtest {
namespace {

namespace fs = std::filesystem;

class ArchiveTest : public ModelTest {
protected:
    ArchiveTest() : m_documents("LOOMWISE_DOCUMENTS", m_documentsDir.str()) {}

    static fs::path Personal(const std::string& relative) { return fs::path(lw::PersonalFilePath(relative)); }

    static void WriteFile(const std::string& relative, const std::string& bytes)
    {
        fs::create_directories(Personal(relative).parent_path());
        WriteBytes(Personal(relative), bytes);
    }

    // What a new file gets under the process's file mode mask.
    static fs::perms OrdinaryFilePermissions()
    {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<fs::perms>(0666 & ~mask);
    }

    // A file that travels beside the project, as an item of it names it.
    struct Companion {
        const char* kind;
        std::string folder;
        std::string text;  // the file's name as the model's text gives it
        std::function<std::string()> path;
    };

    // A measurement Bust whose picture text is picture, the base style's picture stylePicture and a
    // measurement table named table (model texts: Windows-1252): the four companions they name.
    std::vector<Companion> CompanionsNamed(const std::string& picture, const std::string& stylePicture,
                                           const std::string& tableName)
    {
        lw::pMeasureType bust = AddMeasure("Bust");
        bust->StoreStringParam("Picture", picture);
        baseStyle().Data.PictureFile = stylePicture;
        auto* table = new lw::MeasurementTableType;
        table->Name = tableName;
        project().Tables.AddAtTail(table);
        return {
            {"measurement picture", "MeasurePictures/", picture + ".jpg",
             [bust] { return bust->PicturePath(); }},
            {"measurement note", "MeasurePictures/", picture + ".txt", [bust] { return bust->TextPath(); }},
            {"style picture", "Designers/", stylePicture, [this] { return baseStyle().PictureFilePath(); }},
            {"measurement table", "MeasureTables/", tableName + ".mmt",
             [table] { return table->FilePath(); }},
        };
    }

    // Each companion is found under its converted name, holding what was written for it.
    static void ExpectCompanionsFound(const std::vector<Companion>& companions)
    {
        for (const Companion& c : companions) {
            SCOPED_TRACE(c.kind);
            EXPECT_EQ(c.path(), Personal(c.folder + lw::FileNameOfText(c.text)).string());
            EXPECT_EQ(ReadBytes(c.path()), c.kind);
        }
    }

    TempDir outside;

private:
    TempDir m_documentsDir;
    ScopedEnv m_documents;
};

TEST_F(ArchiveTest, ExportThenImportRestoresTheProjectAndItsCompanionFiles)
{
    WriteFile("Shirt.lw4", "<project/>");
    WriteFile("MeasurePictures/chest.jpg", "JPEG");
    WriteFile("MeasurePictures/chest.txt", "Around the chest");
    WriteFile("MeasurePictures/waist.txt", "At the waist");
    WriteFile("Designers/front.jpg", "FRONT");
    WriteFile("MeasureTables/Women.mmt", "Women\tStandard\t0\t\r\n");
    project().FileName = Personal("Shirt.lw4").string();
    AddMeasure("Chest")->StoreStringParam("Picture", "chest");
    AddMeasure("Waist")->StoreStringParam("Picture", "waist");  // a note without a picture
    AddMeasure("Hip")->StoreStringParam("Picture", "hip");      // neither file exists
    baseStyle().Data.PictureFile = "front.jpg";
    auto* table = new lw::MeasurementTableType;
    table->Name = "Women";
    project().Tables.AddAtTail(table);
    WriteFile("Config/unrelated.txt", "not part of the project");

    const std::string archive = (outside.path() / "Shirt.zip").string();
    ASSERT_TRUE(lw::ExportZip(project(), archive));
    fs::remove_all(lw::PersonalFilesFolder(false));

    EXPECT_EQ(lw::ImportZip(archive), Personal("Shirt.lw4").string());
    EXPECT_EQ(ReadBytes(Personal("Shirt.lw4")), "<project/>");
    EXPECT_EQ(ReadBytes(Personal("MeasurePictures/chest.jpg")), "JPEG");
    EXPECT_EQ(ReadBytes(Personal("MeasurePictures/chest.txt")), "Around the chest");
    EXPECT_EQ(ReadBytes(Personal("MeasurePictures/waist.txt")), "At the waist");
    EXPECT_EQ(ReadBytes(Personal("Designers/front.jpg")), "FRONT");
    EXPECT_EQ(ReadBytes(Personal("MeasureTables/Women.mmt")), "Women\tStandard\t0\t\r\n");
    EXPECT_FALSE(fs::exists(Personal("Config/unrelated.txt")));
    EXPECT_FALSE(fs::exists(Personal("MeasurePictures/hip.jpg")));
}

TEST_F(ArchiveTest, AnArchiveWithoutAProjectFileExtractsEverythingAndNamesNothing)
{
    const std::string archive = (outside.path() / "parts.zip").string();
    WriteFile("Config/a.txt", "a");
    WriteFile("Shirt.LW4", "upper-case extension");
    WriteFile("MeasurePictures/chest.jpg", "JPEG");
    {
        lw::WriteZip writer(archive, lw::kExportLabel);
        for (const char* name : {"Config/a.txt", "Shirt.LW4", "MeasurePictures/chest.jpg"})
            ASSERT_TRUE(writer.AddFile(Personal(name).string(), lw::PersonalFilesFolder(true)));
        ASSERT_TRUE(writer.Finish());
    }
    fs::remove_all(lw::PersonalFilesFolder(false));
    EXPECT_EQ(lw::ImportZip(archive), "");
    for (const char* name : {"Config/a.txt", "Shirt.LW4", "MeasurePictures/chest.jpg"})
        EXPECT_TRUE(fs::exists(Personal(name))) << name;
}

// An archive from another installation names its entries with backslashes, as one made here names
// them with slashes: either way the import answers the project file it wrote, with every entry in place.
TEST_F(ArchiveTest, TheImportedProjectIsTheFileItsEntryBecameWhicheverSeparatorTheArchiveUses)
{
    const std::string project = ReadBytes(DataPath("projectfiles/fresh.lw4"));
    for (const char* archive : {"model/skirt-backslash.zip", "model/skirt-slash.zip"}) {
        SCOPED_TRACE(archive);
        fs::remove_all(lw::PersonalFilesFolder(false));
        const std::string imported = lw::ImportZip(DataPath(archive).string());
        EXPECT_EQ(imported, Personal("Designers/Skirt.lw4").string());
        EXPECT_TRUE(fs::is_regular_file(imported));
        EXPECT_EQ(ReadBytes(imported), project);
        EXPECT_EQ(ReadBytes(Personal("Config/a.txt")), "a");
        EXPECT_EQ(ReadBytes(Personal("MeasurePictures/chest.jpg")), "\xff\xd8\xff\xd9");
    }
}

// Where the project file lies decides its entry; a project file that cannot be stored, or an archive
// that cannot be written, gives no archive and leaves an earlier file at the path as it was.
TEST_F(ArchiveTest, TheProjectFileTravelsWhereverItIsSavedOrTheExportFails)
{
    enum class Project { inside, outside, missing, unsaved };
    struct Case {
        const char* name;
        Project project;
        bool targetBlocked;    // a regular file stands where the archive's folder belongs
        bool earlierArchive;   // a file already stands at the archive's path
        const char* imported;  // the project's path in the personal files folder; nullptr: no export
    };
    const Case cases[] = {
        {"saved in the personal files folder", Project::inside, false, false, "Shirt.lw4"},
        {"saved outside it", Project::outside, false, true, "Designers/Shirt.lw4"},
        {"missing from where it was saved", Project::missing, false, true, nullptr},
        {"never saved", Project::unsaved, false, false, nullptr},
        {"archive folder cannot be made", Project::inside, true, false, nullptr},
    };
    AddMeasure("Chest")->StoreStringParam("Picture", "chest");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(lw::PersonalFilesFolder(false));
        WriteFile("MeasurePictures/chest.jpg", "JPEG");
        TempDir elsewhere;
        TempDir exports;
        switch (c.project) {
            case Project::inside:
                WriteFile("Shirt.lw4", "<project/>");
                project().FileName = Personal("Shirt.lw4").string();
                break;
            case Project::outside:
                WriteBytes(elsewhere.path() / "Shirt.lw4", "<project/>");
                project().FileName = (elsewhere.path() / "Shirt.lw4").string();
                break;
            case Project::missing:
                project().FileName = (elsewhere.path() / "Shirt.lw4").string();
                break;
            case Project::unsaved:
                project().FileName.clear();
                break;
        }
        if (c.targetBlocked) WriteBytes(exports.path() / "blocker", "not a folder");
        const fs::path folder = c.targetBlocked ? exports.path() / "blocker" : exports.path();
        const std::string archive = (folder / "Shirt.zip").string();
        if (c.earlierArchive) WriteBytes(archive, "an earlier archive");

        EXPECT_EQ(lw::ExportZip(project(), archive), c.imported != nullptr);
        std::vector<std::string> left, expected;  // no temporary file stays beside the archive
        for (const auto& entry : fs::directory_iterator(exports.path()))
            left.push_back(entry.path().filename().string());
        if (c.targetBlocked) expected.push_back("blocker");
        if (!c.targetBlocked && (c.imported || c.earlierArchive)) expected.push_back("Shirt.zip");
        EXPECT_EQ(left, expected);
        if (!c.imported) {
            EXPECT_EQ(fs::exists(archive), c.earlierArchive);
            if (c.earlierArchive) {
                EXPECT_EQ(ReadBytes(archive), "an earlier archive");
            }
            continue;
        }
        EXPECT_EQ(fs::status(archive).permissions(), OrdinaryFilePermissions());  // not the temporary's
        fs::remove_all(lw::PersonalFilesFolder(false));
        EXPECT_EQ(lw::ImportZip(archive), Personal(c.imported).string());
        EXPECT_EQ(ReadBytes(Personal(c.imported)), "<project/>");
        EXPECT_EQ(ReadBytes(Personal("MeasurePictures/chest.jpg")), "JPEG");
    }
}

// A table's file is named in the file system's encoding and its entry by the table's own name: the
// import writes the file the table reads, and asks before it replaces a different one.
TEST_F(ArchiveTest, ATableWithAnAccentedNameComesBackAsTheFileItReads)
{
    const std::string name = std::string("R\xF6") + "cke";              // Windows-1252, as the model holds it
    const std::string fileName = std::string("R\xC3\xB6") + "cke.mmt";  // UTF-8
    const std::string contents = name + "\tStandard\t0\t\r\n";
    WriteFile("Shirt.lw4", "<project/>");
    WriteFile("MeasureTables/" + fileName, contents);
    project().FileName = Personal("Shirt.lw4").string();
    auto* table = new lw::MeasurementTableType;
    table->Name = name;
    project().Tables.AddAtTail(table);
    ASSERT_EQ(fs::path(table->FilePath()), Personal("MeasureTables/" + fileName));
    const std::string archive = (outside.path() / "Shirt.zip").string();
    ASSERT_TRUE(lw::ExportZip(project(), archive));

    WriteBytes(table->FilePath(), "edited since");
    EXPECT_EQ(lw::ImportReplacements(archive), std::vector<std::string>{"MeasureTables/" + name + ".mmt"});
    fs::remove_all(lw::PersonalFilesFolder(false));
    EXPECT_EQ(lw::ImportZip(archive), Personal("Shirt.lw4").string());
    EXPECT_EQ(ReadBytes(table->FilePath()), contents);
    std::vector<std::string> tables;
    for (const auto& entry : fs::directory_iterator(Personal("MeasureTables")))
        tables.push_back(entry.path().filename().string());
    EXPECT_EQ(tables, std::vector<std::string>{fileName}) << "no file under the other encoding";
}

// What stands where an entry goes is no regular file: a FIFO or a device stops the import with the reason
// and stays as it was, without a temporary file beside it; a link is followed, as a save follows it, and
// the file it names takes the entry.
TEST_F(ArchiveTest, ImportRefusesAFifoOrADeviceWhereAnEntryGoesAndWritesThroughALink)
{
    WriteFile("Shirt.lw4", "<project/>");
    WriteFile("MeasurePictures/chest.jpg", "JPEG");
    project().FileName = Personal("Shirt.lw4").string();
    AddMeasure("Chest")->StoreStringParam("Picture", "chest");
    const std::string archive = (outside.path() / "Shirt.zip").string();
    ASSERT_TRUE(lw::ExportZip(project(), archive));
    enum class Obstacle { fifo, device, link };
    const struct {
        const char* name;
        Obstacle obstacle;
    } cases[] = {{"a FIFO", Obstacle::fifo}, {"a device", Obstacle::device}, {"a link", Obstacle::link}};
    const fs::path target = Personal("MeasurePictures/chest.jpg");
    const fs::path linked = outside.path() / "linked.jpg";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(target);
        switch (c.obstacle) {
            case Obstacle::fifo:
                ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0);
                break;
            case Obstacle::device:
                if (::mknod(target.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                    fs::create_symlink("/dev/null", target);
                break;
            case Obstacle::link:
                WriteBytes(linked, "an earlier picture");
                fs::create_symlink(linked, target);
                break;
        }
        WriteFile("Shirt.lw4", "<project changed/>");  // the archive's first entry, before the picture
        const fs::file_type type = fs::status(target).type();
        const ChildEnd end = RunInChild([&archive] {
            try {
                return lw::ImportZip(archive);
            } catch (const lw::FileError& error) {
                return std::string(error.what());
            }
        });
        EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
        std::vector<std::string> names;  // no temporary file beside the entry's file
        for (const auto& entry : fs::directory_iterator(target.parent_path()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"chest.jpg"});
        if (c.obstacle == Obstacle::link) {
            EXPECT_EQ(end.text, Personal("Shirt.lw4").string());
            EXPECT_TRUE(fs::is_symlink(target));
            EXPECT_EQ(ReadBytes(linked), "JPEG");
        } else {
            EXPECT_EQ(end.text, "extract to " + lw::QuotePath(target.string()).Text() +
                                    ": the file is not a regular file");
            EXPECT_EQ(fs::status(target).type(), type);
            // Refused before anything is written: no project half imported.
            EXPECT_EQ(ReadBytes(Personal("Shirt.lw4")), "<project changed/>");
        }
    }
}

TEST_F(ArchiveTest, WhatIsNoArchiveGivesNoProject)
{
    WriteBytes(outside.path() / "broken.zip", "PK\x03\x04 but nothing after");
    EXPECT_EQ(lw::ImportZip((outside.path() / "broken.zip").string()), "");
    EXPECT_EQ(lw::ImportZip((outside.path() / "missing.zip").string()), "");
}

// The files an import would write over: only those whose bytes differ from the archive's copies.
TEST_F(ArchiveTest, ImportReplacementsListsTheFilesThatDifferInArchiveOrder)
{
    WriteFile("Shirt.lw4", "<project/>");
    WriteFile("MeasurePictures/chest.jpg", "JPEG");
    WriteFile("MeasureTables/Women.mmt", "Women");
    const std::string archive = (outside.path() / "Shirt.zip").string();
    {
        lw::WriteZip writer(archive, lw::kExportLabel);
        for (const char* name : {"Shirt.lw4", "MeasurePictures/chest.jpg", "MeasureTables/Women.mmt"})
            ASSERT_TRUE(writer.AddFile(Personal(name).string(), lw::PersonalFilesFolder(true)));
        ASSERT_TRUE(writer.Finish());
    }
    EXPECT_TRUE(lw::ImportReplacements(archive).empty());  // every file as in the archive

    WriteFile("Shirt.lw4", "<project>saved later</project>");
    WriteFile("MeasureTables/Women.mmt", "Women, edited");
    fs::remove(Personal("MeasurePictures/chest.jpg"));
    EXPECT_EQ(lw::ImportReplacements(archive),
              (std::vector<std::string>{"Shirt.lw4", "MeasureTables/Women.mmt"}));
    EXPECT_EQ(ReadBytes(Personal("Shirt.lw4")), "<project>saved later</project>");
    EXPECT_FALSE(fs::exists(Personal("MeasurePictures/chest.jpg")));
    EXPECT_TRUE(lw::ImportReplacements((outside.path() / "missing.zip").string()).empty());
}

TEST_F(ArchiveTest, CompanionFilesChosenFromTheirOwnPlaceKeepTheirContent)
{
    WriteFile("MeasurePictures/chest.jpg", "JPEG");
    WriteFile("MeasurePictures/chest.txt", "Around the chest");
    WriteFile("Designers/front.jpg", "FRONT");
    lw::pMeasureType chest = AddMeasure("Chest");
    chest->SetPicture(lw::PersonalFilesFolder(true) + "MeasurePictures/../MeasurePictures/./chest.jpg");
    baseStyle().SetPictureFile(lw::PersonalFilesFolder(true) + "Designers/./front.jpg");
    EXPECT_EQ(ReadBytes(Personal("MeasurePictures/chest.jpg")), "JPEG");
    EXPECT_EQ(ReadBytes(Personal("MeasurePictures/chest.txt")), "Around the chest");
    EXPECT_EQ(ReadBytes(Personal("Designers/front.jpg")), "FRONT");
    EXPECT_TRUE(chest->HasPicture());
    EXPECT_TRUE(baseStyle().PictureFileExists());
}

// Every entry comes back under the name it had, in the file system's encoding (UTF-8), whatever the
// archive's encoding: names flagged as UTF-8, names in the DOS code page, and the names this program's
// earlier exports gave, which encoded a name that was UTF-8 already a second time (tables and 8-bit
// names were encoded once). A name that merely looks encoded twice is left alone in another's archive.
TEST_F(ArchiveTest, EveryEntryComesBackUnderTheNameItHad)
{
    const std::string roeck =
        "Designers/R\xc3\xb6"
        "ck Gr\xc3\xb6\xc3\x9f"
        "e Rock.lw4";  // UTF-8
    const std::string twice =
        "Designers/R\xc3\x83\xc2\xb6"
        "ck Gr\xc3\x83\xc2\xb6\xc3\x83\xc5\xb8"
        "e Rock.lw4";
    const std::string women = "MeasureTables/W\xc3\xb6men.mmt";
    struct Case {
        const char* name;
        std::string stored;
        zip_flags_t encoding;
        std::string comment;
        std::string file;  // the file the entry becomes, below the personal files folder
        bool project;      // whether the import answers it as the project
    };
    const Case cases[] = {
        {"another tool's, flagged as UTF-8",
         "Designers\\R\xc3\xb6"
         "ck Gr\xc3\xb6\xc3\x9f"
         "e Rock.lw4",
         ZIP_FL_ENC_UTF_8, "", roeck, true},
        {"another tool's, in the DOS code page",
         "Designers\\R\x94"
         "ck Gr\x94\xe1"
         "e Rock.lw4",
         ZIP_FL_ENC_RAW, "", roeck, true},
        {"an earlier export's project", twice, ZIP_FL_ENC_UTF_8, lw::kExportLabel, roeck, true},
        {"an earlier export's table", women, ZIP_FL_ENC_UTF_8, lw::kExportLabel, women, false},
        {"an earlier export's name with blanks", "Designers/My Coat.lw4", ZIP_FL_ENC_UTF_8, lw::kExportLabel,
         "Designers/My Coat.lw4", true},
        {"a name that looks encoded twice, in another's archive", twice, ZIP_FL_ENC_UTF_8, "", twice, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(lw::PersonalFilesFolder(false));
        const fs::path archive = outside.path() / "other.zip";
        WriteRawArchive(archive, {{c.stored, "<project/>", c.encoding}}, c.comment);
        EXPECT_EQ(lw::ImportZip(archive.string()), c.project ? Personal(c.file).string() : "");
        EXPECT_EQ(ReadBytes(Personal(c.file)), "<project/>");
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(lw::PersonalFilesFolder(false)))
            if (entry.is_regular_file())
                files.push_back(
                    entry.path().lexically_relative(lw::PersonalFilesFolder(false)).generic_string());
        EXPECT_EQ(files, std::vector<std::string>{c.file});
    }
}

// Export writes every entry once, in UTF-8 with its flag, the project's too, and Import gives each file
// back under the name it had: accented names and names with blanks, the project file, a style's
// picture and a table.
TEST_F(ArchiveTest, ExportThenImportKeepsAccentedAndBlankHoldingNames)
{
    const std::string projectName =
        "Designers/R\xc3\xb6"
        "ck Gr\xc3\xb6\xc3\x9f"
        "e Rock.lw4";
    const std::string pictureName = "Designers/V\xc3\xb6rne Ansicht.jpg";
    const std::string tableName =
        "MeasureTables/W\xc3\xb6men Gr\xc3\xb6\xc3\x9f"
        "e.mmt";
    WriteFile(projectName, "<project/>");
    WriteFile(pictureName, "FRONT");
    WriteFile(tableName, "table");
    project().FileName = Personal(projectName).string();
    // Windows-1252, as the model holds it. (Bytes that are UTF-8, as versions before the one name road
    // held a chosen picture's name, are another text's file name and find no file.)
    baseStyle().Data.PictureFile = "V\xf6rne Ansicht.jpg";
    auto* table = new lw::MeasurementTableType;
    table->Name =
        "W\xf6men Gr\xf6\xdf"
        "e";  // Windows-1252, as the model holds it
    project().Tables.AddAtTail(table);
    const std::string archive = (outside.path() /
                                 "R\xc3\xb6"
                                 "ck.zip")
                                    .string();
    ASSERT_TRUE(lw::ExportZip(project(), archive));
    EXPECT_EQ(StoredNames(ReadBytes(archive)),
              (std::vector<StoredName>{{projectName, true}, {pictureName, true}, {tableName, true}}));

    fs::remove_all(lw::PersonalFilesFolder(false));
    EXPECT_EQ(lw::ImportZip(archive), Personal(projectName).string());
    EXPECT_EQ(ReadBytes(Personal(projectName)), "<project/>");
    EXPECT_EQ(ReadBytes(Personal(pictureName)), "FRONT");
    EXPECT_EQ(ReadBytes(table->FilePath()), "table");
    EXPECT_EQ(fs::path(table->FilePath()), Personal(tableName));
}

// Every companion a project names by a model text (8-bit Windows-1252), accented and holding blanks, comes
// back usable: Export stores it under its UTF-8 name, Import writes it there, the project finds it and
// the next Export carries it again. Files an earlier version left under the raw 8-bit names are found
// and travel under their UTF-8 names; so do the companions of an archive an earlier version exported,
// whose project entry was encoded twice.
TEST_F(ArchiveTest, EveryCompanionWithAnAccentedNameIsFoundAfterImportAndExportedAgain)
{
    const std::string projectName =
        "Designers/R\xc3\xb6"
        "ck Gr\xc3\xb6\xc3\x9f"
        "e Rock.lw4";  // a file's name: UTF-8
    const std::vector<Companion> companions = CompanionsNamed("Br\xfcst W\xe9ite", "V\xf6rder Ansicht.jpg",
                                                              "Gr\xf6\xdf"
                                                              "en Damen");
    const lw::pMeasureType bust = project().FindMeasure("Bust");
    std::vector<StoredName> stored{{projectName, true}};
    std::vector<lwtest::RawEntry> earlier{
        {lw::Cp1252ToUtf8(projectName), "<project/>", ZIP_FL_ENC_UTF_8}};  // encoded twice
    for (const Companion& c : companions) {
        stored.push_back({c.folder + lw::FileNameOfText(c.text), true});
        earlier.push_back({c.folder + lw::FileNameOfText(c.text), c.kind, ZIP_FL_ENC_UTF_8});
    }
    enum class Source { utf8Files, rawFiles, earlierArchive };
    for (const Source source : {Source::utf8Files, Source::rawFiles, Source::earlierArchive}) {
        SCOPED_TRACE(static_cast<int>(source));
        fs::remove_all(lw::PersonalFilesFolder(false));
        const fs::path archive = outside.path() /
                                 "R\xc3\xb6"
                                 "ck.zip";
        if (source == Source::earlierArchive) {
            WriteRawArchive(archive, earlier, lw::kExportLabel);
        } else {
            WriteFile(projectName, "<project/>");
            project().FileName = Personal(projectName).string();
            for (const Companion& c : companions) {
                const std::string file =
                    c.folder + (source == Source::rawFiles ? c.text : lw::FileNameOfText(c.text));
                WriteFile(file, c.kind);
                EXPECT_EQ(c.path(), Personal(file).string()) << c.kind;
            }
            ASSERT_TRUE(lw::ExportZip(project(), archive.string()));
            EXPECT_EQ(StoredNames(ReadBytes(archive)), stored);
        }
        fs::remove_all(lw::PersonalFilesFolder(false));
        ASSERT_EQ(lw::ImportZip(archive.string()), Personal(projectName).string());
        project().FileName = Personal(projectName).string();
        ExpectCompanionsFound(companions);
        EXPECT_TRUE(bust->HasPicture());
        EXPECT_TRUE(bust->HasText());
        EXPECT_TRUE(baseStyle().PictureFileExists());
        const fs::path again = outside.path() / "again.zip";
        ASSERT_TRUE(lw::ExportZip(project(), again.string()));
        EXPECT_EQ(StoredNames(ReadBytes(again)), stored);
    }
}

// An archive refused whole says why, so that it is never taken for one without a project: two entries
// whose names are one in UTF-8 (the DOS code page's and the flagged one), a name flagged as UTF-8 that
// is no UTF-8 beside a plain ASCII project entry.
TEST_F(ArchiveTest, AnArchiveRefusedWholeSaysWhyItCouldNotBeRead)
{
    struct Case {
        const char* name;
        std::vector<lwtest::RawEntry> entries;
        std::string from, to;  // bytes of a stored name replaced afterwards
        std::string reason;
    };
    const Case cases[] = {
        {"two names that are one in UTF-8",
         {{"R\xc3\xb6"
           "ck.lw4",
           "<project/>", ZIP_FL_ENC_UTF_8},
          {"RQck.lw4", "<other/>"}},
         "RQck.lw4",
         "R\x94"
         "ck.lw4",
         "two of its entries have the same name: R\xf6"
         "ck.lw4"},
        {"a name flagged as UTF-8 that is none",
         {{"Skirt.lw4", "<project/>"}, {"Config/a\xc3\xb6.txt", "a", ZIP_FL_ENC_UTF_8}},
         "a\xc3\xb6.txt",
         "a\xff\xfe.txt",
         "the name of an entry is marked as UTF-8 but is not UTF-8: Config/a??.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(lw::PersonalFilesFolder(false));
        const fs::path archive = outside.path() / "refused.zip";
        WriteRawArchive(archive, c.entries);
        ReplaceArchiveBytes(archive, c.from, c.to);
        lw::Message reason;
        std::vector<lw::RefusedEntry> refused;
        EXPECT_EQ(lw::ImportZip(archive.string(), &reason, &refused), "");
        EXPECT_EQ(reason, c.reason);
        EXPECT_TRUE(refused.empty());
        EXPECT_FALSE(fs::exists(lw::PersonalFilesFolder(false)));
    }
    lw::Message reason = "left from before";
    lw::ImportZip((outside.path() / "missing.zip").string(), &reason);
    EXPECT_NE(reason, "");  // the system's reason
    WriteBytes(outside.path() / "garbage.zip", "not an archive");
    lw::ImportZip((outside.path() / "garbage.zip").string(), &reason);
    EXPECT_EQ(reason, "");  // no archive at all: it holds no project
}

// Within one import no entry replaces a file an earlier entry wrote: an earlier export's name encoded
// twice, repaired, may land on the file a name encoded once became; the later one is refused with why,
// whichever comes first.
TEST_F(ArchiveTest, AnEntryLandingOnAFileTheSameImportWroteIsRefused)
{
    const std::string once =
        "Designers/R\xc3\xb6"
        "ck.lw4";
    const std::string twice =
        "Designers/R\xc3\x83\xc2\xb6"
        "ck.lw4";
    const std::string reason = "names the file an earlier entry of the archive became";
    const std::string shown =
        "Designers/R\xf6"
        "ck.lw4";
    struct Case {
        const char* name;
        std::vector<lwtest::RawEntry> entries;
        std::string file;    // below the personal files folder
        std::string second;  // the refused entry as the list shows it
        bool project;
    };
    const Case cases[] = {
        {"the repaired name second",
         {{once, "first", ZIP_FL_ENC_UTF_8}, {twice, "second", ZIP_FL_ENC_UTF_8}},
         once,
         shown,
         true},
        {"the repaired name first",
         {{twice, "first", ZIP_FL_ENC_UTF_8}, {once, "second", ZIP_FL_ENC_UTF_8}},
         once,
         shown,
         true},
        {"one name written twice by separators",
         {{"Config/a.txt", "first"}, {"Config//a.txt", "second"}},
         "Config/a.txt",
         "Config//a.txt",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(lw::PersonalFilesFolder(false));
        const fs::path archive = outside.path() / "twice.zip";
        WriteRawArchive(archive, c.entries, lw::kExportLabel);
        std::vector<lw::RefusedEntry> refused;
        EXPECT_EQ(lw::ImportZip(archive.string(), nullptr, &refused),
                  c.project ? Personal(c.file).string() : "");
        EXPECT_EQ(ReadBytes(Personal(c.file)), "first");
        EXPECT_EQ(Listed(refused), (std::vector<Refused>{{c.second, reason, c.project}}));
    }
}

// The import writes nothing outside the personal files folder and names every entry it left out, with
// why, in the archive's order; a refused project entry is marked as the project's.
TEST_F(ArchiveTest, TheImportNamesEveryEntryItDidNotWriteAndWhy)
{
    const std::string outsideText = "names a place outside the personal files folder";
    struct Case {
        const char* name;
        std::vector<lwtest::RawEntry> entries;
        std::string project;  // below the personal files folder; empty: none
        std::vector<Refused> refused;
    };
    const std::string longName = std::string(200, 'a') + "/../b.txt";
    const Case cases[] = {
        {"an entry beside a good project",
         {{"Designers/Skirt.lw4", "<project/>"}, {"..\\..\\evil.txt", "evil"}},
         "Designers/Skirt.lw4",
         {{"..\\..\\evil.txt", outsideText, false}}},
        {"every kind of name",
         {{"/rooted.txt", "x"},
          {"C:\\drive.txt", "x"},
          {"\\\\server\\share\\unc.txt", "x"},
          {"a\x01"
           "b.txt",
           "x"},  // libzip reads a control character as the DOS code page's sign
          {"./", "x"},
          {longName, "x"},
          {"Config/kept.txt", "kept"}},
         "",
         {{"/rooted.txt", outsideText, false},
          {"C:\\drive.txt", outsideText, false},
          {"\\\\server\\share\\unc.txt", outsideText, false},
          {"./", "names no file", false},
          {lw::QuotePath(longName).Text(), outsideText, false}}},
        {"the project's own entry",
         {{"..\\Designers\\Skirt.lw4", "<project/>"}, {"Config/kept.txt", "kept"}},
         "",
         {{"..\\Designers\\Skirt.lw4", outsideText, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(lw::PersonalFilesFolder(false));
        const fs::path archive = outside.path() / "hostile.zip";
        WriteRawArchive(archive, c.entries);
        std::vector<lw::RefusedEntry> refused;
        EXPECT_EQ(lw::ImportZip(archive.string(), nullptr, &refused),
                  c.project.empty() ? "" : Personal(c.project).string());
        EXPECT_EQ(Listed(refused), c.refused);
        // Nothing lands outside the personal files folder: not in the documents folder above it, not
        // beside the archive.
        const fs::path personal = lw::PersonalFilesFolder(false);
        for (const auto& entry : fs::recursive_directory_iterator(personal.parent_path().parent_path())) {
            if (!entry.is_regular_file()) continue;
            const fs::path relative = entry.path().lexically_relative(personal);
            EXPECT_NE(*relative.begin(), "..") << entry.path();  // a name may begin with two dots
        }
        for (const auto& entry : fs::directory_iterator(outside.path()))
            EXPECT_EQ(entry.path().filename(), "hostile.zip");
    }
}

// One import meets every kind of entry it cannot write as the archive names it: each is refused alone,
// with why, or written under its own name; every other entry is extracted and the project is named. An
// archive cut short, or whose directory is damaged, says so and gives the entries that lie whole, read
// from their own headers; an entry whose data is damaged is refused alone.
TEST_F(ArchiveTest, AnEntryThatCannotBeWrittenIsRefusedAloneAndTheRestExtracted)
{
    const std::string project = "<project>" + std::string(400, 'p') + "</project>";
    const std::string picture(300, 'j');
    const std::vector<lwtest::RawEntry> exported = {{"Designers/Skirt.lw4", project},
                                                    {"MeasurePictures/chest.jpg", picture},
                                                    {"MeasurePictures/chest.txt", "Around the chest"}};
    const std::string cut = "it is cut short: only the entries before the cut could be extracted";
    const std::string damaged = "it is damaged: only its whole entries could be extracted";
    // An earlier export kept among the files, stored: its entries are no entries of the archive.
    WriteRawArchive(
        outside.path() / "earlier.zip",
        {{"Designers/Skirt.lw4", "<project>earlier</project>"}, {"Config/earlier.txt", "earlier"}},
        lw::kExportLabel);
    const std::string earlier = ReadBytes(outside.path() / "earlier.zip");
    // What is done to the archive's bytes after it is written.
    enum class Cut {
        none,
        half,
        last22,
        afterProject,
        directoryRecord,  // the signature of the directory's second record spoilt
        entryCount,       // the end record counts one entry more
        zip64InPicture,   // sizes in Zip64 fields, cut in the picture's data
        zip64Directory,   // sizes in Zip64 fields, the directory's offsets no longer fitting
        pictureData,      // a byte of the picture's data changed: its check sum no longer fits
        pictureHeader,    // the picture's own header gives a size past the end, the directory spoilt
        headerAndCut,     // the second entry's own header gives a size past the end, cut in the last entry
        garbage,          // bytes that are no entry before the last entry, cut after the entries
    };
    using Files = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        std::vector<lwtest::RawEntry> entries;
        Cut cut;
        std::string project;  // below the personal files folder; empty: none
        std::vector<Refused> refused;
        std::string reason;  // why the archive was read in part; empty: read whole
        Files files;         // below the personal files folder, with their bytes
    };
    const Case cases[] = {
        {"an entry inside a file the import wrote",
         {{"Designers/Good.lw4", project},
          {"Designers/Good.lw4/inner.txt", "inner"},
          {"MeasurePictures/chest.jpg", picture}},
         Cut::none,
         "Designers/Good.lw4",
         {{"Designers/Good.lw4/inner.txt", "needs a folder where a file stands", false}},
         "",
         {{"Designers/Good.lw4", project}, {"MeasurePictures/chest.jpg", picture}}},
        {"a file over a folder entry",
         {{"Designers/Sub/", ""}, {"Designers/Sub", "a file"}, {"Designers/Skirt.lw4", project}},
         Cut::none,
         "Designers/Skirt.lw4",
         {{"Designers/Sub", "is a file where a folder stands", false}},
         "",
         {{"Designers/Skirt.lw4", project}}},
        {"a project entry over a folder entry",
         {{"Designers/Sub.lw4/", ""}, {"Designers/Sub.lw4", project}, {"Config/a.txt", "a"}},
         Cut::none,
         "",
         {{"Designers/Sub.lw4", "is a file where a folder stands", true}},
         "",
         {{"Config/a.txt", "a"}}},
        {"cut in half",
         exported,
         Cut::half,
         "Designers/Skirt.lw4",
         {{"MeasurePictures/chest.jpg", "is cut short", false}},
         cut,
         {{"Designers/Skirt.lw4", project}}},
        {"its last 22 bytes gone",
         exported,
         Cut::last22,
         "Designers/Skirt.lw4",
         {},
         cut,
         {{"Designers/Skirt.lw4", project},
          {"MeasurePictures/chest.jpg", picture},
          {"MeasurePictures/chest.txt", "Around the chest"}}},
        {"cut right after the project's entry",
         exported,
         Cut::afterProject,
         "Designers/Skirt.lw4",
         {},
         cut,
         {{"Designers/Skirt.lw4", project}}},
        {"names outside the code page for two items",
         {{"Designers/Skirt.lw4", project},
          {"Designers/\xc5\x81\xc4\x85ka.jpg", "Front", ZIP_FL_ENC_UTF_8},
          {"Designers/\xc5\xbb\xc4\x85ka.jpg", "Back", ZIP_FL_ENC_UTF_8}},
         Cut::none,
         "Designers/Skirt.lw4",
         {},
         "",
         {{"Designers/Skirt.lw4", project},
          {"Designers/\xc5\x81\xc4\x85ka.jpg", "Front"},
          {"Designers/\xc5\xbb\xc4\x85ka.jpg", "Back"}}},
        {"a name too long for the file system",
         {{"Designers/Skirt.lw4", project},
          {"Config/" + std::string(300, 'a') + ".txt", "x"},
          {"Config/b.txt", "b"}},
         Cut::none,
         "Designers/Skirt.lw4",
         {{lw::QuotePath("Config/" + std::string(300, 'a') + ".txt").Text(),
           "cannot be written: File name too long", false}},
         "",
         {{"Designers/Skirt.lw4", project}, {"Config/b.txt", "b"}}},
        {"a directory record damaged",
         exported,
         Cut::directoryRecord,
         "Designers/Skirt.lw4",
         {},
         damaged,
         {{"Designers/Skirt.lw4", project},
          {"MeasurePictures/chest.jpg", picture},
          {"MeasurePictures/chest.txt", "Around the chest"}}},
        {"an entry count that is wrong",
         exported,
         Cut::entryCount,
         "Designers/Skirt.lw4",
         {},
         damaged,
         {{"Designers/Skirt.lw4", project},
          {"MeasurePictures/chest.jpg", picture},
          {"MeasurePictures/chest.txt", "Around the chest"}}},
        {"sizes in Zip64 fields, cut in the picture",
         exported,
         Cut::zip64InPicture,
         "Designers/Skirt.lw4",
         {{"MeasurePictures/chest.jpg", "is cut short", false}},
         cut,
         {{"Designers/Skirt.lw4", project}}},
        {"sizes in Zip64 fields, a directory that does not fit them",
         exported,
         Cut::zip64Directory,
         "Designers/Skirt.lw4",
         {},
         damaged,
         {{"Designers/Skirt.lw4", project},
          {"MeasurePictures/chest.jpg", picture},
          {"MeasurePictures/chest.txt", "Around the chest"}}},
        {"an entry whose data fails its check sum",
         exported,
         Cut::pictureData,
         "Designers/Skirt.lw4",
         {{"MeasurePictures/chest.jpg", "is damaged", false}},
         "",
         {{"Designers/Skirt.lw4", project}, {"MeasurePictures/chest.txt", "Around the chest"}}},
        {"a compressed entry whose stream is broken",
         {{"Designers/Skirt.lw4", project, ZIP_FL_ENC_RAW, ZIP_CM_DEFLATE},
          {"MeasurePictures/chest.jpg", picture, ZIP_FL_ENC_RAW, ZIP_CM_DEFLATE},
          {"MeasurePictures/chest.txt", "Around the chest", ZIP_FL_ENC_RAW, ZIP_CM_DEFLATE}},
         Cut::pictureData,
         "Designers/Skirt.lw4",
         {{"MeasurePictures/chest.jpg", "is damaged", false}},
         "",
         {{"Designers/Skirt.lw4", project}, {"MeasurePictures/chest.txt", "Around the chest"}}},
        {"a directory damaged and an entry's header past the end",
         exported,
         Cut::pictureHeader,
         "Designers/Skirt.lw4",
         {{"MeasurePictures/chest.jpg", "is damaged", false}},
         damaged,
         {{"Designers/Skirt.lw4", project}, {"MeasurePictures/chest.txt", "Around the chest"}}},
        {"its second entry's header damaged and cut in its last entry",
         {{"Designers/Skirt.lw4", project},
          {"MeasurePictures/waist.txt", "Around the waist"},
          {"MeasurePictures/chest.jpg", picture},
          {"MeasurePictures/chest.txt", "Around the chest"}},
         Cut::headerAndCut,
         "Designers/Skirt.lw4",
         {{"MeasurePictures/waist.txt", "is damaged", false},
          {"MeasurePictures/chest.txt", "is cut short", false}},
         cut,
         {{"Designers/Skirt.lw4", project}, {"MeasurePictures/chest.jpg", picture}}},
        {"an earlier export stored in a damaged entry, cut in the last entry",
         {{"Designers/Skirt.lw4", project},
          {"Config/earlier.zip", earlier},
          {"MeasurePictures/chest.jpg", picture},
          {"MeasurePictures/chest.txt", "Around the chest"}},
         Cut::headerAndCut,
         "Designers/Skirt.lw4",
         {{"Config/earlier.zip", "is damaged", false}, {"MeasurePictures/chest.txt", "is cut short", false}},
         cut,
         {{"Designers/Skirt.lw4", project}, {"MeasurePictures/chest.jpg", picture}}},
        {"garbage between entries, cut short",
         exported,
         Cut::garbage,
         "Designers/Skirt.lw4",
         {},
         cut,
         {{"Designers/Skirt.lw4", project},
          {"MeasurePictures/chest.jpg", picture},
          {"MeasurePictures/chest.txt", "Around the chest"}}},
        {"a project named in decomposed letters",
         {{"Designers/Ro\xcc\x88"
           "ck.lw4",
           project, ZIP_FL_ENC_UTF_8}},
         Cut::none,
         "Designers/R\xc3\xb6"
         "ck.lw4",
         {},
         "",
         {{"Designers/R\xc3\xb6"
           "ck.lw4",
           project}}},
    };
    // The bytes with the harm done to the picture's entry, its header or the directory.
    const auto spoilt = [](std::string bytes, Cut cut) {
        const std::size_t directory = bytes.find("PK\x01\x02");
        const std::size_t picture = bytes.find("PK\x03\x04", 4);  // its local header
        const std::size_t pictureData =
            picture + 30 + LittleEndianAt(bytes, picture + 26, 2) + LittleEndianAt(bytes, picture + 28, 2);
        switch (cut) {
            case Cut::directoryRecord:
                bytes[bytes.find("PK\x01\x02", directory + 4) + 1] = 'X';
                break;
            case Cut::entryCount:
                bytes[bytes.rfind("PK\x05\x06") + 8] += 1;
                bytes[bytes.rfind("PK\x05\x06") + 10] += 1;
                break;
            case Cut::zip64InPicture:
                // Two headers before the picture's data grew by their Zip64 fields.
                return Zip64LocalEntries(bytes, false).substr(0, pictureData + 2 * 20 + 100);
            case Cut::zip64Directory:
                return Zip64LocalEntries(bytes, false) + bytes.substr(directory);
            case Cut::pictureData:
                // Stored data fails its check sum; compressed data its stream: a block of a type there is
                // not.
                bytes[pictureData] = LittleEndianAt(bytes, picture + 8, 2) == ZIP_CM_STORE ? 'X' : '\x07';
                break;
            case Cut::headerAndCut:
                bytes.replace(picture + 18, 4, "\xFF\xFF\xFF\x7F");
                return bytes.substr(0, bytes.rfind("PK\x03\x04") + 60);  // the last entry's header
            case Cut::garbage:
                bytes.insert(bytes.rfind("PK\x03\x04", directory), "garbage!");
                return bytes.substr(0, directory + 8);
            case Cut::pictureHeader:
                bytes.replace(picture + 18, 4, "\xFF\xFF\xFF\x7F");
                bytes[bytes.find("PK\x01\x02", directory + 4) + 1] = 'X';
                break;
            default:
                break;
        }
        return bytes;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(lw::PersonalFilesFolder(false));
        const fs::path archive = outside.path() / "import.zip";
        WriteRawArchive(archive, c.entries, lw::kExportLabel);
        const std::string bytes = ReadBytes(archive);
        switch (c.cut) {
            case Cut::none:
                break;
            case Cut::half:
                WriteBytes(archive, bytes.substr(0, bytes.size() / 2));
                break;
            case Cut::last22:
                WriteBytes(archive, bytes.substr(0, bytes.size() - 22));
                break;
            case Cut::afterProject:
                WriteBytes(archive, bytes.substr(0, bytes.find(project) + project.size()));
                break;
            default:
                WriteBytes(archive, spoilt(bytes, c.cut));
                break;
        }
        lw::Message reason = "left from before";
        std::vector<lw::RefusedEntry> refused;
        EXPECT_EQ(lw::ImportZip(archive.string(), &reason, &refused),
                  c.project.empty() ? "" : Personal(c.project).string());
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(Listed(refused), c.refused);
        Files files;
        std::error_code none;  // no folder when nothing was written
        for (const auto& entry : fs::recursive_directory_iterator(lw::PersonalFilesFolder(false), none))
            if (entry.is_regular_file())
                files.emplace_back(
                    entry.path().lexically_relative(lw::PersonalFilesFolder(false)).generic_string(),
                    ReadBytes(entry.path()));
        std::sort(files.begin(), files.end());
        Files expected = c.files;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(files, expected);
    }
}

// Whatever field of an archive's directory records or end record is spoilt, its entries lie whole
// before them, so the import never takes it for an archive without a project, nor refuses an entry
// for what the directory alone says: the project comes back and every entry is written with its own
// bytes.
TEST_F(ArchiveTest, NoSpoiltFieldOfTheDirectoryHidesAnEntry)
{
    const std::string projectName = "Designers/Skirt.lw4";
    const std::vector<lwtest::RawEntry> entries = {
        {projectName, "<project>" + std::string(100, 'p') + "</project>"},
        {"Config/a.txt", std::string(50, 'a'), ZIP_FL_ENC_RAW, ZIP_CM_DEFLATE}};
    const fs::path archive = outside.path() / "spoilt.zip";
    WriteRawArchive(archive, entries, lw::kExportLabel);
    const std::string bytes = ReadBytes(archive);
    // Where each field starts in a directory record (the name last) and in the end record (the
    // comment last).
    const std::size_t recordFields[] = {0, 4, 6, 8, 10, 12, 14, 16, 20, 24, 28, 30, 32, 34, 36, 38, 42, 46};
    const std::size_t endFields[] = {0, 4, 6, 8, 10, 12, 16, 20, 22};
    std::vector<std::size_t> spoilt;  // the first byte of every field
    for (std::size_t record = bytes.find("PK\x01\x02"); record != std::string::npos;
         record = bytes.find("PK\x01\x02", record + 4))
        for (const std::size_t field : recordFields) spoilt.push_back(record + field);
    for (const std::size_t field : endFields) spoilt.push_back(bytes.rfind("PK\x05\x06") + field);
    ASSERT_EQ(spoilt.size(), 2 * std::size(recordFields) + std::size(endFields));
    for (const std::size_t at : spoilt) {
        SCOPED_TRACE("the byte at " + std::to_string(at) + " spoilt");
        std::string changed = bytes;
        changed[at] = static_cast<char>(~changed[at]);
        WriteBytes(archive, changed);
        fs::remove_all(lw::PersonalFilesFolder(false));
        lw::Message reason;
        std::vector<lw::RefusedEntry> refused;
        EXPECT_EQ(lw::ImportZip(archive.string(), &reason, &refused), Personal(projectName).string())
            << reason.Text();
        EXPECT_TRUE(refused.empty());
        for (const lwtest::RawEntry& entry : entries)
            EXPECT_EQ(ReadBytes(Personal(entry.name)), entry.bytes) << entry.name;
    }
}

// An archive made where names are written decomposed ("o" and a combining diaeresis): every companion
// comes back under the composed name the project's texts give, is found, and travels with the next
// export. A file left under the decomposed name in the personal files folder is found as well.
TEST_F(ArchiveTest, CompanionsNamedInDecomposedLettersAreFoundAndTravelAgain)
{
    const std::string projectName =
        "Designers/R\xc3\xb6"
        "ck.lw4";
    const std::vector<Companion> companions = CompanionsNamed("Br\xfcst", "V\xf6rder.jpg",
                                                              "Gr\xf6\xdf"
                                                              "en");
    auto decomposed = [](const std::string& text) { return lw::DecomposedLetters(lw::FileNameOfText(text)); };
    std::vector<lwtest::RawEntry> entries{
        {lw::DecomposedLetters(projectName), "<project/>", ZIP_FL_ENC_UTF_8}};
    for (const Companion& c : companions)
        entries.push_back({c.folder + decomposed(c.text), c.kind, ZIP_FL_ENC_UTF_8});
    const fs::path archive = outside.path() / "decomposed.zip";
    WriteRawArchive(archive, entries);
    ASSERT_EQ(lw::ImportZip(archive.string()), Personal(projectName).string());
    project().FileName = Personal(projectName).string();
    ExpectCompanionsFound(companions);
    const fs::path again = outside.path() / "again.zip";
    ASSERT_TRUE(lw::ExportZip(project(), again.string()));
    std::vector<StoredName> stored{{projectName, true}};
    for (const Companion& c : companions) stored.push_back({c.folder + lw::FileNameOfText(c.text), true});
    EXPECT_EQ(StoredNames(ReadBytes(again)), stored);

    // Files under the decomposed names, put there by hand: found, and exported.
    fs::remove_all(lw::PersonalFilesFolder(false));
    WriteFile(projectName, "<project/>");
    for (const Companion& c : companions) WriteFile(c.folder + decomposed(c.text), c.kind);
    for (const Companion& c : companions) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.path(), Personal(c.folder + decomposed(c.text)).string());
    }
    ASSERT_TRUE(lw::ExportZip(project(), again.string()));
    fs::remove_all(lw::PersonalFilesFolder(false));
    ASSERT_EQ(lw::ImportZip(again.string()), Personal(projectName).string());
    for (const Companion& c : companions) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(ReadBytes(c.path()), c.kind);
    }
}

// A measurement whose picture text is "\xC3\xB6" ("Ã¶" in the model's 8-bit text) has no file of its
// own: the file under those raw bytes is the picture of the measurement named by "\xF6" ("ö"), whose
// UTF-8 name they are. It finds none, before and after Export and Import.
TEST_F(ArchiveTest, ARawNameThatIsAnotherTextsFileNameFindsNoFile)
{
    WriteFile("Shirt.lw4", "<project/>");
    WriteFile("MeasurePictures/\xc3\xb6.jpg", "JPEG of o-umlaut");
    WriteFile("MeasurePictures/\xc3\xb6.txt", "Note of o-umlaut");
    project().FileName = Personal("Shirt.lw4").string();
    lw::pMeasureType own = AddMeasure("Own");
    own->StoreStringParam("Picture", "\xf6");
    lw::pMeasureType other = AddMeasure("Other");
    other->StoreStringParam("Picture", "\xc3\xb6");
    for (const char* when : {"before", "after Export and Import"}) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(own->HasPicture());
        EXPECT_TRUE(own->HasText());
        EXPECT_FALSE(other->HasPicture());
        EXPECT_FALSE(other->HasText());
        EXPECT_NE(other->PicturePath(), own->PicturePath());
        const fs::path archive = outside.path() / "Shirt.zip";
        ASSERT_TRUE(lw::ExportZip(project(), archive.string()));
        EXPECT_EQ(StoredNames(ReadBytes(archive)),
                  (std::vector<StoredName>{{"Shirt.lw4", false},
                                           {"MeasurePictures/\xc3\xb6.jpg", true},
                                           {"MeasurePictures/\xc3\xb6.txt", true}}));
        fs::remove_all(lw::PersonalFilesFolder(false));
        ASSERT_EQ(lw::ImportZip(archive.string()), Personal("Shirt.lw4").string());
    }
}

// Pictures chosen for two items whose names hold letters the model cannot hold ("\u0141\u0105ka.jpg",
// "\u017B\u0105ka.jpg") would both be known as "??ka.jpg", the second copy over the first: each choice is
// refused and changes nothing; a file another item names is never replaced.
TEST_F(ArchiveTest, APictureNameTheModelCannotHoldIsRefusedAndReplacesNoOthersFile)
{
    WriteFile("Designers/??ka.jpg", "an earlier picture of that name");
    WriteFile("MeasurePictures/??ka.jpg", "an earlier picture of that name");
    lw::StyleTree& front = baseStyle();
    front.Data.PictureFile = "front.jpg";
    lw::pMeasureType bust = AddMeasure("Bust");
    bust->StoreStringParam("Picture", "bust");
    for (const char* name : {"\xc5\x81\xc4\x85ka", "\xc5\xbb\xc4\x85ka"}) {
        SCOPED_TRACE(name);
        const fs::path picture = outside.path() / (std::string(name) + ".jpg");
        WriteBytes(picture, name);
        WriteBytes(outside.path() / (std::string(name) + ".txt"), name);
        EXPECT_FALSE(front.SetPictureFile(picture.string()));
        EXPECT_FALSE(bust->SetPicture(picture.string()));
        EXPECT_EQ(front.GetPictureFile(), "front.jpg");
        EXPECT_EQ(bust->GetStringParam("Picture"), "bust");
    }
    EXPECT_EQ(ReadBytes(Personal("Designers/??ka.jpg")), "an earlier picture of that name");
    EXPECT_EQ(ReadBytes(Personal("MeasurePictures/??ka.jpg")), "an earlier picture of that name");
    EXPECT_FALSE(fs::exists(Personal("MeasurePictures/??ka.txt")));
    // A name the model holds, decomposed or not, is taken.
    const fs::path held = outside.path() /
                          "Ro\xcc\x88"
                          "ck.jpg";
    WriteBytes(held, "held");
    EXPECT_TRUE(front.SetPictureFile(held.string()));
    EXPECT_EQ(front.GetPictureFile(),
              "R\xf6"
              "ck.jpg");
    EXPECT_EQ(ReadBytes(front.PictureFilePath()), "held");
}

}  // namespace
}  // namespace lwtest

// The program's folders, the Documents folder and the personal files folders, composed from the environment.
#include "foundation/folders.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Checks how lw composes folder and file paths from environment variables. The tests that depend
// on a variable set it through lwtest::ScopedEnv, call the lw functions while that object is alive
// and compare whole strings, so a separator or a trailing slash counts. Table rows build their
// ScopedEnv inside the loop body, so each row runs under its own values. Subfolders are made on
// disk just for the choice between Documents and the home folder; the other paths are composed as
// text.
TEST(Folders, ProgramFolderFromTheOverride)
{
    lwtest::TempDir dir;
    const std::string root = dir.str();
    const std::string program = root + "/Apps/Loomwise 4_5";
    struct Case {
        const char* name;
        std::string value;
    } cases[] = {
        {"plain", program},
        {"trailing slash", program + "/"},
        {"backslashes", root + "\\Apps\\Loomwise 4_5\\"},
        {"dot parts", root + "/Apps/./Other/../Loomwise 4_5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lwtest::ScopedEnv env("LOOMWISE_PROGRAM_DIR", c.value);
        EXPECT_EQ(lw::ProgramFolder(), program);
        EXPECT_EQ(lw::ProgramFilePath("DefaultPoint.lwd"), program + "/DefaultPoint.lwd");
        // The host folder is a sibling: the last part of the program folder is replaced, so
        // /Apps/Loomwise 4_5 leads to /Apps/Cutwright 7_5.
        EXPECT_EQ(lw::HostProgramFolder(), root + "/Apps/Cutwright 7_5");
        // Relative to the parent of the program folder, not to the program folder itself.
        EXPECT_EQ(lw::ProgramRelativePath(lw::kDocumentationFolder, "index.html"),
                  root + "/Apps/Documentation/index.html");
        EXPECT_EQ(lw::ProgramRelativePath("", ""), root + "/Apps/");
    }
    // The override is used without the folder having to exist, and asking for paths does not
    // create it.
    EXPECT_FALSE(fs::exists(program));
}

TEST(Folders, ProgramFolderIsTheExecutablesFolder)
{
    // An empty value counts as no override, so the folder comes from the running executable, whose
    // /proc link canonical() resolves.
    lwtest::ScopedEnv env("LOOMWISE_PROGRAM_DIR", "");
    EXPECT_EQ(lw::ProgramFolder(), fs::canonical("/proc/self/exe").parent_path().string());
}

TEST(Folders, DocumentsFolderSources)
{
    lwtest::TempDir dir;
    const std::string withDocuments = dir.str() + "/home1";
    const std::string withoutDocuments = dir.str() + "/home2";
    // Only home1 gets a Documents folder; that alone separates the third row of the table from the
    // fourth.
    fs::create_directories(withDocuments + "/Documents");
    fs::create_directories(withoutDocuments);
    struct Case {
        const char* name;
        std::string loomwise;
        std::string xdg;
        std::string home;
        std::string expected;
    } cases[] = {
        {"own variable wins", "/data/docs", "/xdg/docs", withDocuments, "/data/docs"},
        {"then the XDG folder", "", "/xdg/docs", withDocuments, "/xdg/docs"},
        {"then Documents in the home folder", "", "", withDocuments, withDocuments + "/Documents"},
        {"then the home folder itself", "", "", withoutDocuments, withoutDocuments},
        {"else the root", "", "", "", "/"},
    };
    // Each row empties the variables that rank above the source it is after, because an empty
    // value passes the choice on to the next source.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lwtest::ScopedEnv documents("LOOMWISE_DOCUMENTS", c.loomwise);
        lwtest::ScopedEnv xdg("XDG_DOCUMENTS_DIR", c.xdg);
        lwtest::ScopedEnv home("HOME", c.home);
        EXPECT_EQ(lw::DocumentsFolder(), c.expected);
    }
}

TEST(Folders, DocumentsFolderIsAskedAnewOnEveryCall)
{
    lwtest::ScopedEnv first("LOOMWISE_DOCUMENTS", "/first");
    EXPECT_EQ(lw::PersonalFilesFolder(false), "/first/Cutwright/Personal Files");
    // Set while the first value is still in scope: a result remembered from the first call would
    // still begin with /first.
    lwtest::ScopedEnv second("LOOMWISE_DOCUMENTS", "/second");
    EXPECT_EQ(lw::PersonalFilesFolder(false), "/second/Cutwright/Personal Files");
}

TEST(Folders, PersonalFilesFolders)
{
    lwtest::TempDir dir;
    const std::string documents = dir.str() + "/Users/user1/Documents";
    const std::string personal = documents + "/Cutwright/Personal Files";
    for (const std::string& setting :
         {documents, documents + "/", dir.str() + "\\Users\\user1\\Documents\\"}) {
        SCOPED_TRACE(setting);
        lwtest::ScopedEnv env("LOOMWISE_DOCUMENTS", setting);
        EXPECT_EQ(lw::PersonalFilesFolder(false), personal);
        // The argument true adds the trailing slash and changes nothing else.
        EXPECT_EQ(lw::PersonalFilesFolder(true), personal + "/");
        EXPECT_EQ(lw::PersonalFullPath(lw::kConfigFolder, "LW.cfg"), personal + "/Config/LW.cfg");
        EXPECT_EQ(lw::PersonalSubFolderFile(lw::kMeasurePicturesFolder, "chest.jpg"),
                  personal + "/MeasurePictures/chest.jpg");
        // Backslashes become slashes before the dots are resolved: Config/Sub/../LW.cfg shortens
        // to Config/LW.cfg.
        EXPECT_EQ(lw::PersonalFullPath("Config\\Sub", "..\\LW.cfg"), personal + "/Config/LW.cfg");
    }
    EXPECT_FALSE(fs::exists(documents));  // nothing is created
}

TEST(Folders, PersonalFilePathIsNotNormalised)
{
    lwtest::ScopedEnv env("LOOMWISE_DOCUMENTS", "/D");
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Config", "/D/Cutwright/Personal Files/Config"},
        {"MeasureTables\\", "/D/Cutwright/Personal Files/MeasureTables\\"},
        {"..\\x/./y", "/D/Cutwright/Personal Files/..\\x/./y"},
        {"", "/D/Cutwright/Personal Files/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is appended as it stands, so backslashes and dot parts survive, unlike in
        // PersonalFullPath; an empty name leaves the folder with its slash.
        EXPECT_EQ(lw::PersonalFilePath(c.name), c.expected);
    }
}

TEST(Folders, JoinPath)
{
    struct Case {
        const char* folder;
        const char* name;
        const char* expected;
    } cases[] = {
        {"", "a.jpg", "a.jpg"},
        {"", "rel\\..\\a.jpg", "rel\\..\\a.jpg"},  // no folder: the name unchanged, even relative
        {"", "../a.jpg", "../a.jpg"},
        {"/p/q", "a.jpg", "/p/q/a.jpg"},
        {"/p/q/", "a.jpg", "/p/q/a.jpg"},
        {"\\p\\q\\", "sub\\a.jpg", "/p/q/sub/a.jpg"},
        {"/p/q", "../a.jpg", "/p/a.jpg"},
        {"/p/q", "/abs/a.jpg", "/abs/a.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
        // With a folder the result is normalised: /p/q and ../a.jpg give /p/a.jpg, while an
        // absolute name replaces the folder altogether.
        EXPECT_EQ(lw::JoinPath(c.folder, c.name), c.expected);
    }
}

TEST(Folders, RegistryIsAlwaysEmpty)
{
    EXPECT_EQ(lw::ReadRegistrySetting("Software\\Cutwright\\Loomwise", "DefaultTextSize"), "");
    EXPECT_EQ(lw::ReadRegistrySetting("", ""), "");
}

TEST(Folders, FolderNameTexts)
{
    // Config and MeasurePictures become parts of the paths tested above, so a changed spelling
    // would lead to a different folder.
    EXPECT_STREQ(lw::kConfigFolder, "Config");
    EXPECT_STREQ(lw::kDefinitionsFolder, "Definitions");
    EXPECT_STREQ(lw::kDesignersFolder, "Designers");
    EXPECT_STREQ(lw::kMeasurePicturesFolder, "MeasurePictures");
    EXPECT_STREQ(lw::kMeasureTablesFolder, "MeasureTables");
    EXPECT_STREQ(lw::kTranslationsFolder, "Translations");
    EXPECT_STREQ(lw::kDocumentationFolder, "Documentation");
    EXPECT_STREQ(lw::kExportLabel, "Loomwise Export File");
}

}  // namespace

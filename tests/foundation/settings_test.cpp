// The settings store: its file's bytes, reading back, numbers under any locale and failed saves.
#include "foundation/settings.h"

#include "foundation/errors.h"
#include "foundation/folders.h"
#include "foundation/textfiles.h"
#include "support/largefiles.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Every test gets its own Documents folder; the real home is never touched.
class SettingsTest : public ::testing::Test {
protected:
    void TearDown() override { lw::ReleaseSettings(); }

    static fs::path SettingsPath() { return lw::PersonalFullPath(lw::kConfigFolder, "LW.cfg"); }

    static void WriteSettingsFile(const std::string& bytes)
    {
        fs::create_directories(SettingsPath().parent_path());
        lwtest::WriteBytes(SettingsPath(), bytes);
    }

    static std::string Golden()
    {
        return lwtest::ReadBytes(lwtest::DataPath("foundation/yaml/settings_first_run.cfg"));
    }

    lwtest::TempDir m_documents;
    lwtest::ScopedEnv m_env{"LOOMWISE_DOCUMENTS", m_documents.str()};
};

TEST_F(SettingsTest, FirstRunWritesTheFileAtTheEnd)
{
    ASSERT_FALSE(fs::exists(SettingsPath()));
    lw::Sql& settings = lw::theSettings();
    EXPECT_TRUE(lw::SettingsFileMissing);
    EXPECT_EQ(settings.ReadString("Key1", "d"), "d");
    settings.WriteString("Key1", "1");
    EXPECT_FALSE(fs::exists(SettingsPath()));  // nothing is written during the run

    lw::ReleaseSettings();
    EXPECT_EQ(lwtest::ReadBytes(SettingsPath()), Golden());
    EXPECT_FALSE(fs::exists(SettingsPath().string() + ".tmp"));
}

TEST_F(SettingsTest, SecondRunReadsTheFileBack)
{
    WriteSettingsFile(Golden());
    lw::Sql& settings = lw::theSettings();
    EXPECT_FALSE(lw::SettingsFileMissing);
    EXPECT_EQ(settings.ReadString("Key1", "d"), "1");
    EXPECT_EQ(settings.ReadString("Key2", "d"), "d");
}

TEST_F(SettingsTest, NumbersReadTheSameUnderACommaLocale)
{
    lwtest::CommaLocale comma;
    ASSERT_TRUE(comma.ok());
    {
        lw::Sql& settings = lw::theSettings();
        settings.WriteFloat("W", 0.5);
        settings.WriteFloat("Tiny", 0.00001);
        EXPECT_EQ(settings.ReadString("W", ""), "0.5");
        EXPECT_EQ(settings.ReadString("Tiny", ""), "1E-5");
        EXPECT_EQ(settings.ReadFloat("W", 7), 0.5);
        EXPECT_EQ(settings.ReadFloat("missing", 7), 7);
        lw::ReleaseSettings();
    }
    EXPECT_EQ(lwtest::ReadBytes(SettingsPath()), "---\nLOOMWISE: \n  Tiny: 1E-5\n  W: 0.5\n");
    EXPECT_EQ(lw::theSettings().ReadFloat("W", 7), 0.5);
    EXPECT_EQ(lw::theSettings().ReadFloat("Tiny", 7), 0.00001);
}

TEST_F(SettingsTest, TextThatIsNoNumberGivesTheDefault)
{
    const char* texts[] = {"abc", "1,5", "", "1.5x", "|", "0x10"};
    lw::Sql& settings = lw::theSettings();
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        settings.WriteString("W", text);
        EXPECT_EQ(settings.ReadFloat("W", 7), 7);
    }
    settings.WriteString("W", "  -2.25 ");
    EXPECT_EQ(settings.ReadFloat("W", 7), -2.25);
}

TEST_F(SettingsTest, KeysAreWrittenInOrderAndValuesReadBackTrimmed)
{
    {
        lw::Sql& settings = lw::theSettings();
        settings.WriteString("b", "2");
        settings.WriteString("a", "  x  ");
        settings.WriteString("bar", "|");
        settings.WriteString("b", "3");
        lw::ReleaseSettings();
    }
    EXPECT_EQ(lwtest::ReadBytes(SettingsPath()), "---\nLOOMWISE: \n  a:   x  \n  b: 3\n  bar: |\n");
    lw::Sql& settings = lw::theSettings();
    EXPECT_EQ(settings.ReadString("a", "d"), "x");
    EXPECT_EQ(settings.ReadString("b", "d"), "3");
    EXPECT_EQ(settings.ReadString("bar", "d"), "");
}

TEST_F(SettingsTest, MultiLineValueReadsBackWhole)
{
    lw::theSettings().WriteString("Recent", "one\ntwo\n  three");
    lw::ReleaseSettings();
    EXPECT_EQ(lwtest::ReadBytes(SettingsPath()),
              "---\nLOOMWISE: \n  Recent: |\n    one\n    two\n      three\n");
    EXPECT_EQ(lw::theSettings().ReadString("Recent", "d"), "one\ntwo\n  three");
}

TEST_F(SettingsTest, EmptySectionUsesTheName)
{
    {
        lw::Sql store("LW", "");
        EXPECT_EQ(store.Section(), "LW");
        store.WriteString("k", "v");
    }
    EXPECT_EQ(lwtest::ReadBytes(SettingsPath()), "---\nLW: \n  k: v\n");
}

TEST_F(SettingsTest, StoreOverAGivenPath)
{
    const fs::path file = m_documents.path() / "elsewhere" / "mine.cfg";
    {
        lw::Sql store(lw::Sql::FilePath{file.string()}, "S");
        EXPECT_TRUE(lw::SettingsFileMissing);
        store.WriteFloat("n", 2);
    }
    EXPECT_EQ(lwtest::ReadBytes(file), "---\nS: \n  n: 2\n");
    lw::Sql again(lw::Sql::FilePath{file.string()}, "S");
    EXPECT_FALSE(lw::SettingsFileMissing);
    EXPECT_EQ(again.ReadFloat("n", 0), 2);
}

TEST_F(SettingsTest, OtherTopLevelKeysAreKept)
{
    WriteSettingsFile("---\nOTHER: \n  x: 1\nLOOMWISE: \n  k: v\n");
    lw::Sql& settings = lw::theSettings();
    EXPECT_EQ(settings.ReadString("k", "d"), "v");
    EXPECT_EQ(settings.ReadString("x", "d"), "d");
    settings.WriteString("z", "1");
    lw::ReleaseSettings();
    EXPECT_EQ(lwtest::ReadBytes(SettingsPath()), "---\nLOOMWISE: \n  k: v\n  z: 1\nOTHER: \n  x: 1\n");
}

TEST_F(SettingsTest, HandEditedFileReadsDefaults)
{
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {
        {"section is a sequence", "---\nLOOMWISE: \n- k\n"},
        {"key below another key", "---\nLOOMWISE: \n  a: \n    k: deep\n"},
        {"top level is a sequence", "---\n- LOOMWISE\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettingsFile(c.file);
        lw::Sql store(lw::Sql::FilePath{SettingsPath().string()}, "LOOMWISE");
        EXPECT_EQ(store.ReadString("k", "d"), "d");
        EXPECT_EQ(store.ReadFloat("k", 7), 7);
    }
}

// What the reads took for defaults gives way to the written value; the rest of the file stays.
TEST_F(SettingsTest, WritingIntoAHandEditedFileReplacesWhatCouldNotHoldTheValue)
{
    struct Case {
        const char* name;
        const char* file;
        const char* written;
    } cases[] = {
        {"section is a sequence", "---\nOTHER: \n  x: 1\nLOOMWISE: \n- k\n",
         "---\nLOOMWISE: \n  k: v\nOTHER: \n  x: 1\n"},
        {"section is a text", "---\nLOOMWISE: old\n", "---\nLOOMWISE: \n  k: v\n"},
        {"key holds keys", "---\nLOOMWISE: \n  a: 1\n  k: \n    deep: 2\n",
         "---\nLOOMWISE: \n  a: 1\n  k: v\n"},
        {"key holds a sequence", "---\nLOOMWISE: \n  k: \n  - 1\n  - 2\n", "---\nLOOMWISE: \n  k: v\n"},
        {"top level is a sequence", "---\n- LOOMWISE\n", "---\nLOOMWISE: \n  k: v\n"},
        {"a key begins with a dash", "---\nLOOMWISE: \n  -a: 1\n", "---\nLOOMWISE: \n  -a: 1\n  k: v\n"},
        {"a key reads as an item", "---\nLOOMWISE: \n  a: 1\nOTHER: \n \x01- b: 2\n",
         "---\nLOOMWISE: \n  a: 1\n  k: v\nOTHER: \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettingsFile(c.file);
        {
            lw::Sql store(lw::Sql::FilePath{SettingsPath().string()}, "LOOMWISE");
            EXPECT_NO_THROW(store.WriteString("k", "v"));
            EXPECT_EQ(store.ReadString("k", "d"), "v");
        }
        EXPECT_EQ(lwtest::ReadBytes(SettingsPath()), c.written);
        lw::Sql again(lw::Sql::FilePath{SettingsPath().string()}, "LOOMWISE");
        EXPECT_EQ(again.ReadString("k", "d"), "v");
    }
}

// A settings file that cannot be held is one that cannot be opened: every setting answers its default,
// the file counts as there, and the store says why on the standard error. The file stays the user's:
// the end of the run keeps it byte for byte and says so, once. A file of the same bytes within the
// readers' limit reads and is saved as ever.
TEST_F(SettingsTest, AFileTooLargeToHoldGivesTheDefaultsAndIsKept)
{
    struct Case {
        const char* name;
        std::uint64_t limit;  // 0: the readers' own
        const char* key1;
        bool unread;
    };
    const Case cases[] = {
        {"larger than the set limit", 8, "d", true},
        {"within the readers' limit", 0, "1", false},
    };
    const std::string path = SettingsPath().string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettingsFile(Golden());
        std::string saidAtLoad, saidAtEnd;
        {
            const lwtest::ScopedReadLimit limit(c.limit);
            testing::internal::CaptureStderr();
            lw::Sql& settings = lw::theSettings();
            saidAtLoad = testing::internal::GetCapturedStderr();
            EXPECT_FALSE(lw::SettingsFileMissing);
            EXPECT_EQ(settings.FileUnread(), c.unread);
            EXPECT_EQ(settings.ReadString("Key1", "d"), c.key1);
            settings.WriteString("Key2", "2");
            testing::internal::CaptureStderr();
            lw::ReleaseSettings();
            saidAtEnd = testing::internal::GetCapturedStderr();
        }
        EXPECT_EQ(
            saidAtLoad,
            c.unread ? "The settings could not be read: " + path + ": the file is too large to read\n" : "");
        EXPECT_EQ(saidAtEnd, c.unread ? "The settings were not saved: " + path +
                                            ": it could not be read, so it is kept as it was\n"
                                      : "");
        if (c.unread) {
            EXPECT_EQ(lwtest::ReadBytes(SettingsPath()), Golden());
        } else {
            lw::Sql again(lw::Sql::FilePath{path}, "LOOMWISE");
            EXPECT_EQ(again.ReadString("Key2", "d"), "2");
        }
    }
}

// An explicit save over a file that could not be read writes nothing and says why.
TEST_F(SettingsTest, ASaveOverAFileThatCouldNotBeReadIsRefused)
{
    WriteSettingsFile(Golden());
    const lwtest::ScopedReadLimit limit(8);
    testing::internal::CaptureStderr();
    {
        lw::Sql store(lw::Sql::FilePath{SettingsPath().string()}, "LOOMWISE");
        store.WriteString("Key1", "2");
        try {
            store.Save();
            ADD_FAILURE() << "saved over the unread file";
        } catch (const lw::FileError& error) {
            EXPECT_EQ(error.reason(), lw::kUnreadFileKept);
        }
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(lwtest::ReadBytes(SettingsPath()), Golden());
}

// The settings file of a damaged disk, larger than the machine can hold: the store is made at once, with
// every setting at its default, and says why; the end of the run leaves the file as it was.
TEST_F(SettingsTest, AFileLargerThanTheMachineHoldsGivesTheDefaultsAndIsKept)
{
    fs::create_directories(SettingsPath().parent_path());
    const std::uint64_t size = lwtest::MoreThanTheMachineHolds();
    lwtest::MakeSparseFile(SettingsPath(), size, Golden());
    const lwtest::ChildEnd end = lwtest::RunInChild([] {
        testing::internal::CaptureStderr();
        const std::string key1 = lw::theSettings().ReadString("Key1", "d");
        lw::theSettings().WriteString("Key1", "2");
        const std::string missing = lw::SettingsFileMissing ? ", missing, " : ", there, ";
        lw::ReleaseSettings();
        return key1 + missing + testing::internal::GetCapturedStderr();
    });
    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.text, "d, there, The settings could not be read: " + SettingsPath().string() +
                            ": the file is too large to read\nThe settings were not saved: " +
                            SettingsPath().string() + ": it could not be read, so it is kept as it was\n");
    EXPECT_EQ(fs::file_size(SettingsPath()), size);
    std::ifstream in(SettingsPath(), std::ios::binary);
    std::string start(Golden().size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    EXPECT_EQ(start, Golden());
}

TEST_F(SettingsTest, UnwritableConfigFolderDoesNotCrash)
{
    // A regular file where the Config folder belongs: the folder cannot be made, even by root.
    const fs::path config = SettingsPath().parent_path();
    fs::create_directories(config.parent_path());
    lwtest::WriteBytes(config, "not a folder");
    {
        lw::Sql store("LW", "LOOMWISE");
        store.WriteString("k", "v");
        EXPECT_THROW(store.Save(), lw::FileError);
    }  // the save at destruction fails quietly
    lw::theSettings().WriteString("k", "v");
    lw::ReleaseSettings();
    EXPECT_TRUE(fs::is_regular_file(config));
    EXPECT_EQ(lwtest::ReadBytes(config), "not a folder");
}

// A save that fails part way (here the file size limit, which binds every user) leaves the previous file
// whole and no temporary file; what stands at a name beside the file is left alone.
TEST_F(SettingsTest, FailedSaveLeavesThePreviousFileWhole)
{
    WriteSettingsFile(Golden());
    const fs::path blocker = SettingsPath().string() + ".tmp";
    fs::create_directories(blocker);
    const lwtest::ChildEnd end = lwtest::RunInChild(
        [] {
            lw::IgnoreFileSizeSignal();
            lw::theSettings().WriteString("Key1", std::string(4096, '2'));
            try {
                lw::theSettings().Save();
            } catch (const lw::FileError& error) {
                return error.reason().Text();
            }
            return std::string("saved");
        },
        1024);
    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.text, "File too large");
    EXPECT_EQ(lwtest::ReadBytes(SettingsPath()), Golden());
    EXPECT_TRUE(fs::is_directory(blocker));  // what stood beside the file is left alone
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(SettingsPath().parent_path())) ++files;
    EXPECT_EQ(files, 2u);  // the file and the folder beside it: no temporary file
}

// A settings file that is a link is written through it, as a save writes through one, also when the
// link names no file yet: the file is made where it points and the link stays.
TEST_F(SettingsTest, ASaveWritesThroughALinkThatNamesNoFileYet)
{
    const lwtest::TempDir elsewhere;
    const fs::path linked = elsewhere.path() / "kept settings.cfg";
    fs::create_directories(SettingsPath().parent_path());
    fs::create_symlink(linked, SettingsPath());
    lw::theSettings().WriteString("Key1", "1");
    lw::ReleaseSettings();
    EXPECT_TRUE(fs::is_symlink(SettingsPath()));
    EXPECT_EQ(lwtest::ReadBytes(linked), Golden());
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(SettingsPath().parent_path())) ++files;
    EXPECT_EQ(files, 1u);  // the link alone: no temporary file
}

TEST_F(SettingsTest, FailedRenameRemovesTheTemporaryFile)
{
    fs::create_directories(SettingsPath());  // a folder where the file belongs
    lw::Sql store(lw::Sql::FilePath{SettingsPath().string()}, "LOOMWISE");
    store.WriteString("k", "v");
    EXPECT_THROW(store.Save(), lw::FileError);
    EXPECT_FALSE(fs::exists(SettingsPath().string() + ".tmp"));
    fs::remove(SettingsPath());  // lets the save at destruction succeed
}

}  // namespace

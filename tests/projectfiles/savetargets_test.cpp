// What a save writes to: a read-only file is refused whoever saves, a symbolic link is followed to the
// file it names and stays a link, the file keeps its permission bits, owner and group, the backup
// follows the same rules, and a failed save says why.
#include "foundation/textfiles.h"
#include "projectfixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>

namespace lwtest {
namespace {

namespace fs = std::filesystem;
using SaveTargetsTest = ProjectFilesTest;

int FilesIn(const fs::path& folder)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file() ? 1 : 0;
    return count;
}

mode_t ModeOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Writing through WriteProjectFile or SaveProjectFile, with the reason of a failure.
struct Writer {
    const char* name;
    bool (*write)(const std::string&, lw::Message*);
};
const Writer kWriters[] = {{"WriteProjectFile", lw::WriteProjectFile},
                           {"SaveProjectFile", lw::SaveProjectFile}};

// The permission bits decide, not whether this process could write the file anyway (root can).
TEST_F(SaveTargetsTest, AFileWhosePermissionBitsAllowNoWriteIsRefused)
{
    const fs::path path = dir.path() / "shirt.lw4";
    for (const Writer& writer : kWriters) {
        for (const mode_t mode : {0444, 0400, 0555, 0000}) {
            SCOPED_TRACE(std::string(writer.name) + " mode " + std::to_string(mode));
            WriteBytes(path, "old");
            ::chmod(path.c_str(), mode);
            lw::Message reason;
            EXPECT_FALSE(writer.write(path.string(), &reason));
            EXPECT_EQ(reason, "the file is read-only");
            ::chmod(path.c_str(), 0600);
            EXPECT_EQ(ReadBytes(path), "old");
            EXPECT_EQ(FilesIn(dir.path()), 1);  // no temporary file, no backup
            ::chmod(path.c_str(), mode);
            EXPECT_EQ(ModeOf(path), mode);
            ::chmod(path.c_str(), 0600);
        }
    }
}

TEST_F(SaveTargetsTest, ASymbolicLinkIsFollowedAndStaysALink)
{
    const fs::path real = dir.path() / "real";
    fs::create_directories(real);
    const fs::path target = real / "shirt.lw4";
    const fs::path link = dir.path() / "shirt.lw4";
    const fs::path second = dir.path() / "chain.lw4";
    project().MacroName = "through the link";
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        fs::remove_all(dir.path());
        fs::create_directories(real);
        WriteBytes(target, "old");
        ::chmod(target.c_str(), 0640);
        fs::create_symlink("real/shirt.lw4", link);  // relative to the link's folder
        fs::create_symlink(link, second);            // a chain of two links
        lw::Message reason;
        ASSERT_TRUE(writer.write(second.string(), &reason)) << reason.Text();
        EXPECT_TRUE(fs::is_symlink(second));
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), "real/shirt.lw4");
        EXPECT_NE(ReadBytes(target).find("<MacroName>through the link</MacroName>"), std::string::npos);
        EXPECT_EQ(ModeOf(target), 0640u);
        EXPECT_EQ(FilesIn(real), 1);  // no temporary file beside the target
    }
    // The backup is kept beside the name saved, from the file the link names.
    EXPECT_EQ(ReadBytes(dir.path() / "chain.bak"), "old");

    // A link to a read-only file is refused like the file; a link that names nothing yet makes the file.
    ::chmod(target.c_str(), 0444);
    lw::Message reason;
    EXPECT_FALSE(lw::WriteProjectFile(link.string(), &reason));
    EXPECT_EQ(reason, "the file is read-only");
    const fs::path dangling = dir.path() / "new.lw4";
    fs::create_symlink("real/new.lw4", dangling);
    ASSERT_TRUE(lw::WriteProjectFile(dangling.string()));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_NE(ReadBytes(real / "new.lw4").find("<MacroName>through the link</MacroName>"), std::string::npos);
}

// A file that two hard links name is replaced whole under the name saved, never written in place: the
// other name keeps the previous content, as the backup does.
TEST_F(SaveTargetsTest, AHardLinkedFileIsReplacedWholeUnderTheNameSaved)
{
    const fs::path path = dir.path() / "shirt.lw4";
    const fs::path other = dir.path() / "other.lw4";
    WriteBytes(path, "old");
    fs::create_hard_link(path, other);
    project().MacroName = "saved";
    ASSERT_TRUE(lw::SaveProjectFile(path.string()));
    EXPECT_NE(ReadBytes(path).find("<MacroName>saved</MacroName>"), std::string::npos);
    EXPECT_EQ(ReadBytes(other), "old");
    EXPECT_EQ(ReadBytes(dir.path() / "shirt.bak"), "old");
}

TEST_F(SaveTargetsTest, TheFileKeepsItsPermissionBitsOwnerAndGroup)
{
    const fs::path path = dir.path() / "shirt.lw4";
    for (const mode_t mode : {0600, 0640, 0664, 0755, 0660}) {
        SCOPED_TRACE(mode);
        fs::remove(dir.path() / "shirt.bak");
        WriteBytes(path, "old");
        ::chmod(path.c_str(), mode);
        ASSERT_TRUE(lw::SaveProjectFile(path.string()));
        EXPECT_EQ(ModeOf(path), mode);
        EXPECT_EQ(ModeOf(dir.path() / "shirt.bak"), mode);  // a first backup takes the project's bits
    }
    // A later backup keeps its own bits, as the file does.
    ::chmod((dir.path() / "shirt.bak").c_str(), 0604);
    ASSERT_TRUE(lw::SaveProjectFile(path.string()));
    EXPECT_EQ(ModeOf(dir.path() / "shirt.bak"), 0604u);

    // Only root may give a file away; the saver then keeps the owner and the group of the file.
    if (::geteuid() != 0) return;
    ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    ASSERT_TRUE(lw::SaveProjectFile(path.string()));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 8765u);
}

TEST_F(SaveTargetsTest, AFailedSaveSaysWhyAndLeavesTheFile)
{
    const fs::path path = dir.path() / "shirt.lw4";
    const fs::path backup = dir.path() / "shirt.bak";
    WriteBytes(dir.path() / "plain", "a file, not a folder");
    struct Case {
        const char* name;
        std::string file;
        void (*prepare)(const fs::path& folder);
        std::string reason;
    };
    const Case cases[] = {
        {"the backup is a folder", path.string(),
         [](const fs::path& folder) { fs::create_directories(folder / "shirt.bak" / "inside"); },
         "the backup " + backup.string() + " cannot be replaced: Is a directory"},
        {"the backup is read-only", path.string(),
         [](const fs::path& folder) {
             WriteBytes(folder / "shirt.bak", "older");
             ::chmod((folder / "shirt.bak").c_str(), 0444);
         },
         "the backup " + backup.string() + " cannot be replaced: the file is read-only"},
        {"the name is a folder", path.string(),
         [](const fs::path& folder) {
             fs::remove(folder / "shirt.lw4");
             fs::create_directories(folder / "shirt.lw4");
         },
         "Is a directory"},
        {"the folder is a file", (dir.path() / "plain" / "shirt.lw4").string(), nullptr, "Not a directory"},
        {"no such folder", (dir.path() / "none" / "shirt.lw4").string(), nullptr,
         "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path);
        fs::remove_all(backup);
        WriteBytes(path, "old");
        if (c.prepare) c.prepare(dir.path());
        lw::Message reason;
        EXPECT_FALSE(lw::SaveProjectFile(c.file, &reason));
        EXPECT_EQ(reason, c.reason);
        if (fs::is_regular_file(path)) {
            EXPECT_EQ(ReadBytes(path), "old");
        }
        if (fs::is_regular_file(backup)) {
            EXPECT_EQ(ReadBytes(backup), "older");
        }
        ::chmod(backup.c_str(), 0600);
    }
}

// A device that fills up while the project is written (a file size limit stands in for it) gives the
// system's text for the failed write.
TEST_F(SaveTargetsTest, AFullDeviceGivesTheSystemsReason)
{
    const std::string path = (dir.path() / "shirt.lw4").string();
    WriteBytes(path, "old");
    BuildRichProject();
    lw::Message reason;
    bool written = true;
    {
        const lwtest::FileSizeLimit full(2000);
        ASSERT_TRUE(full.set());
        written = lw::WriteProjectFile(path, &reason);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(ReadBytes(path), "old");
}

// The backup is written first: when it fails, the system's reason follows the backup's name.
TEST_F(SaveTargetsTest, AFailedBackupGivesTheSystemsReason)
{
    const fs::path path = dir.path() / "shirt.lw4";
    const std::string old(6000, 'x');
    WriteBytes(path, old);
    lw::Message reason;
    bool saved = true;
    {
        const lwtest::FileSizeLimit full(4000);
        ASSERT_TRUE(full.set());
        saved = lw::SaveProjectFile(path.string(), &reason);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(reason,
              "the backup " + (dir.path() / "shirt.bak").string() + " cannot be replaced: File too large");
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(FilesIn(dir.path()), 1);  // no temporary file, no half backup
}

// The program starts with the signal of a file too large at the system's default, which ends the
// process at the first write past the limit; with that signal ignored as the program's start ignores
// it, the save fails with the system's reason, the process goes on, and no temporary file stays.
TEST_F(SaveTargetsTest, ASaveUnderAFileSizeLimitFailsWithoutEndingTheProgram)
{
    const fs::path path = dir.path() / "shirt.lw4";
    WriteBytes(path, "old");
    BuildRichProject();
    const lwtest::ChildEnd end = lwtest::RunInChild(
        [&path] {
            lw::IgnoreFileSizeSignal();
            lw::Message reason;
            const bool saved = lw::SaveProjectFile(path.string(), &reason);
            return (saved ? "saved: " : "not saved: ") + reason.Text();
        },
        2000);
    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(end.text, "not saved: File too large");
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(ReadBytes(dir.path() / "shirt.bak"), "old");
    EXPECT_EQ(FilesIn(dir.path()), 2);  // the file and its backup, no temporary file
}

// Anything but a regular file (after links are followed) is refused as a target and left as it was:
// a FIFO or a device would otherwise be replaced by a regular file.
TEST_F(SaveTargetsTest, AFifoOrADeviceIsNeverReplaced)
{
    struct Case {
        const char* name;
        bool (*make)(const fs::path& at);
        bool (*isKept)(const fs::path& at);
    };
    const auto isFifo = [](const fs::path& at) { return fs::is_fifo(fs::symlink_status(at)); };
    const auto isDevice = [](const fs::path& at) { return fs::is_character_file(fs::symlink_status(at)); };
    const Case cases[] = {
        {"a FIFO", [](const fs::path& at) { return ::mkfifo(at.c_str(), 0644) == 0; }, isFifo},
        // Only root may make a device node: the null device's numbers, in the temporary folder.
        {"a device",
         [](const fs::path& at) { return ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         isDevice},
    };
    project().MacroName = "not written";
    for (const Case& c : cases) {
        for (const Writer& writer : kWriters) {
            for (const bool asBackup : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + " " + writer.name + (asBackup ? " as the backup" : ""));
                fs::remove_all(dir.path());
                fs::create_directories(dir.path());
                const fs::path path = dir.path() / "shirt.lw4";
                const fs::path special = dir.path() / (asBackup ? "shirt.bak" : "special");
                if (!c.make(special)) {
                    EXPECT_NE(::geteuid(), 0u) << "only root may make a device node";
                    continue;
                }
                if (asBackup) {
                    WriteBytes(path, "old");
                } else {
                    fs::create_symlink("special", path);  // followed to the special file
                }
                lw::Message reason;
                const bool written = writer.write(path.string(), &reason);
                EXPECT_TRUE(c.isKept(special));
                if (asBackup && writer.write == lw::WriteProjectFile) {
                    EXPECT_TRUE(written) << reason.Text();  // no backup is made
                    continue;
                }
                EXPECT_FALSE(written);
                EXPECT_EQ(reason, asBackup ? "the backup " + special.string() +
                                                 " cannot be replaced: the file is not a regular file"
                                           : std::string("the file is not a regular file"));
                if (asBackup) {
                    EXPECT_EQ(ReadBytes(path), "old");
                }
                EXPECT_EQ(FilesIn(dir.path()), asBackup ? 1 : 0);  // no temporary file
            }
        }
    }
}

// A name from a file dialog or the command line is the system's own path: a backslash in it is part
// of the file name, even where a folder of the name before it exists.
TEST_F(SaveTargetsTest, ABackslashIsPartOfTheFileName)
{
    fs::create_directories(dir.path() / "back");
    const fs::path path = dir.path() / "back\\slash.lw4";
    project().MacroName = "first";
    ASSERT_TRUE(lw::SaveProjectFile(path.string()));
    project().MacroName = "second";
    ASSERT_TRUE(lw::SaveProjectFile(path.string()));
    EXPECT_TRUE(fs::is_empty(dir.path() / "back"));
    EXPECT_NE(ReadBytes(path).find("<MacroName>second</MacroName>"), std::string::npos);
    EXPECT_NE(ReadBytes(dir.path() / "back\\slash.bak").find("<MacroName>first</MacroName>"),
              std::string::npos);

    // Opened from the same name, whatever lies at the name the backslash would make; an older project
    // too, whose name comes back with ".lw4".
    struct Case {
        std::string extension;
        std::string macroName;
    };
    const Case cases[] = {{".lw4", "second"}, {".mpj", "m::x"}};
    fs::copy_file(DataPath("projectfiles/older.MPJ"), dir.path() / "back\\slash.mpj");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        WriteBytes(dir.path() / "back" / ("slash" + c.extension), "not this file");
        std::string name = (dir.path() / "back\\slash").string() + c.extension;
        ASSERT_TRUE(lw::OpenProjectFile(name));
        EXPECT_EQ(name, path.string());
        EXPECT_EQ(project().MacroName, c.macroName);
    }
}

// A folder whose bits allow no write keeps out every process but root's.
TEST_F(SaveTargetsTest, AFolderThatCannotBeWrittenSaysSo)
{
    const fs::path folder = dir.path() / "locked";
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0555);
    lw::Message reason;
    const bool saved = lw::WriteProjectFile((folder / "shirt.lw4").string(), &reason);
    ::chmod(folder.c_str(), 0755);
    if (::geteuid() == 0) {
        EXPECT_TRUE(saved) << reason.Text();
    } else {
        EXPECT_FALSE(saved);
        EXPECT_EQ(reason, "Permission denied");
    }
}

}  // namespace
}  // namespace lwtest

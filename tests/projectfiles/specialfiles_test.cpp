// Files that are no regular files, and limits of the system: a FIFO or a device is refused for reading
// at once, by Open and by lwdump, and lwdump under a file size limit reports the failed write and goes
// on to its end instead of being ended by the signal of a file too large.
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
using SpecialFilesTest = ProjectFilesTest;

const char* const kLwdump = LW_LWDUMP_PROGRAM;

int FilesIn(const fs::path& folder)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file() ? 1 : 0;
    return count;
}

// The special files a project name may lead to, made below the folder; the names made, each with the
// name it is reached by (a link is followed).
std::vector<std::string> MakeSpecialFiles(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const char* name : {"fifo.lw4", "fifo.mpj"}) {
        EXPECT_EQ(::mkfifo((folder / name).c_str(), 0644), 0);
        names.push_back((folder / name).string());
    }
    fs::create_symlink("fifo.lw4", folder / "link.lw4");
    names.push_back((folder / "link.lw4").string());
    // Only root may make a device node: the null device's numbers.
    if (::mknod((folder / "device.lw4").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        names.push_back((folder / "device.lw4").string());
    return names;
}

// Reading a FIFO would wait for a writer that never comes; each read runs in a child process so that a
// wait shows as the child's alarm instead of stopping the tests, and the reads must come back with the
// reason.
TEST_F(SpecialFilesTest, AFifoOrADeviceIsRefusedForReadingWithoutWaiting)
{
    for (const std::string& name : MakeSpecialFiles(dir.path())) {
        SCOPED_TRACE(name);
        const ChildEnd end = RunInChild([&name] {
            const lw::ProjectReadOutcome outcome = lw::ReadProjectFile(name);
            return std::string(outcome.ok ? "read" : "refused") + ": " + outcome.message.Text();
        });
        EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
        EXPECT_EQ(end.text,
                  "refused: The project " + name + " could not be read: the file is not a regular file");
        EXPECT_FALSE(fs::is_regular_file(name));
    }
}

TEST_F(SpecialFilesTest, OpenRefusesAFifoWithoutWaitingAndSaysWhy)
{
    const fs::path fifo = dir.path() / "fifo.lw4";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const ChildEnd end = RunInChild([this, &fifo] {
        std::string name = fifo.string();
        const bool opened = lw::OpenProjectFile(name);
        return std::string(opened ? "opened" : "refused") + " (" +
               std::to_string(display.CallCount("ShowMessage")) +
               "): " + (display.CallCount("ShowMessage") ? display.LastCall("ShowMessage").args.at(0) : "");
    });
    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.text, "refused (1): The project " + fifo.string() +
                            " could not be read: the file is not a regular file");
}

// lwdump as it is run: a FIFO or a device as the project to read or as the file to write is refused with
// the reason and left as it was.
TEST_F(SpecialFilesTest, LwdumpRefusesSpecialFilesWithTheReason)
{
    const std::string rich = DataPath("projectfiles/rich.lw4").string();
    for (const std::string& name : MakeSpecialFiles(dir.path())) {
        SCOPED_TRACE(name);
        const std::string out = (dir.path() / "out.lw4").string();
        ChildEnd end = RunProgramInChild({kLwdump, "--resave", name, out});
        EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
        EXPECT_EQ(end.code, 1);
        EXPECT_EQ(end.text,
                  "lwdump: The project " + name + " could not be read: the file is not a regular file\n");
        EXPECT_FALSE(fs::exists(out));

        end = RunProgramInChild({kLwdump, "--resave", rich, name});
        EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
        EXPECT_EQ(end.code, 1);
        EXPECT_EQ(end.text, "lwdump: cannot write " + name + ": the file is not a regular file\n");
        EXPECT_FALSE(fs::is_regular_file(name));
        EXPECT_EQ(FilesIn(dir.path()), 0);  // no temporary file

        end = RunProgramInChild({kLwdump, "--macro", rich, name});  // the macro file says the same
        EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
        EXPECT_EQ(end.code, 1);
        EXPECT_EQ(end.text, "lwdump: cannot write " + name + ": the file is not a regular file\n");
        EXPECT_FALSE(fs::is_regular_file(name));
        EXPECT_EQ(FilesIn(dir.path()), 0);
    }
}

// A file size limit that the project passes: lwdump, started with the signal at its default as the
// shell starts it, reports the failed write with the system's reason and leaves no temporary file.
TEST_F(SpecialFilesTest, LwdumpUnderAFileSizeLimitSaysFileTooLarge)
{
    const std::string rich = DataPath("projectfiles/rich.lw4").string();
    ASSERT_GT(fs::file_size(rich), 10240u);
    const std::string out = (dir.path() / "out.lw4").string();
    ChildEnd end = RunProgramInChild({kLwdump, "--resave", rich, out}, 10240);
    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.code, 1);
    EXPECT_EQ(end.text, "lwdump: cannot write " + out + ": File too large\n");
    EXPECT_EQ(FilesIn(dir.path()), 0);

    // The macro file the same, and an earlier macro file is kept byte for byte.
    const std::string macro = (dir.path() / "out.mac").string();
    WriteBytes(macro, "an earlier macro");
    end = RunProgramInChild({kLwdump, "--macro", rich, macro}, 10240);
    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.code, 1);
    EXPECT_EQ(end.text, "lwdump: cannot write " + macro + ": File too large\n");
    EXPECT_EQ(ReadBytes(macro), "an earlier macro");
    EXPECT_EQ(FilesIn(dir.path()), 1);
}

}  // namespace
}  // namespace lwtest

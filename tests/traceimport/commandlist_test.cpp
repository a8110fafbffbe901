// The command list file of an edit run: its bytes, a file replaced, and files that cannot be written.
#include "traceimport/commandlist.h"
#include "foundation/textfiles.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdlib>
#include <filesystem>

namespace lwtest {
namespace {

// Compares the bytes with the golden file below tests/data, or rewrites it when LW_REGENERATE_GOLDEN
// is 1 (review the difference before committing it).
void ExpectMatchesGolden(const std::string& bytes, const std::string& relative)
{
    const char* regenerate = std::getenv("LW_REGENERATE_GOLDEN");
    if (regenerate && std::string(regenerate) == "1") WriteBytes(DataPath(relative), bytes);
    const std::string expected = ReadBytes(DataPath(relative));
    ASSERT_FALSE(expected.empty()) << relative << " is missing";
    EXPECT_EQ(bytes, expected);
}

TEST(TraceCommandList, WritesTheWordsWithCrLfLineEnds)
{
    const TempDir dir;
    const std::string path = (dir.path() / lw::kTraceCommandListName).string();
    lw::WriteTraceCommandList(path);
    ExpectMatchesGolden(ReadBytes(path), "traceimport/LoomwiseCommands.txt");
}

TEST(TraceCommandList, AnExistingFileIsReplaced)
{
    const TempDir dir;
    const std::string path = (dir.path() / lw::kTraceCommandListName).string();
    WriteBytes(path, std::string(4000, 'x'));
    lw::WriteTraceCommandList(path);
    EXPECT_EQ(ReadBytes(path), ReadBytes(DataPath("traceimport/LoomwiseCommands.txt")));
}

TEST(TraceCommandList, AFileThatCannotBeWrittenIsSkippedSilently)
{
    const TempDir dir;
    WriteBytes(dir.path() / "plain", "text");
    for (const std::string& path : {std::string(), (dir.path() / "plain" / "LoomwiseCommands.txt").string(),
                                    (dir.path() / "missing" / "LoomwiseCommands.txt").string(), dir.str()}) {
        SCOPED_TRACE(path);
        EXPECT_NO_THROW(lw::WriteTraceCommandList(path));
    }
    EXPECT_EQ(ReadBytes(dir.path() / "plain"), "text");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

// A FIFO or a device at the path is left as it was, without waiting for a reader; a write past the file
// size limit keeps the earlier file byte for byte; a link is followed. No temporary file stays.
TEST(TraceCommandList, ASpecialFileOrAFailedWriteLeavesTheFileAsItWas)
{
    const TempDir dir;
    const TempDir elsewhere;
    const std::string path = (dir.path() / lw::kTraceCommandListName).string();
    const std::string golden = ReadBytes(DataPath("traceimport/LoomwiseCommands.txt"));
    enum class Obstacle { fifo, device, sizeLimit, link };
    for (const Obstacle obstacle : {Obstacle::fifo, Obstacle::device, Obstacle::sizeLimit, Obstacle::link}) {
        SCOPED_TRACE(static_cast<int>(obstacle));
        std::filesystem::remove(path);
        const std::filesystem::path linked = elsewhere.path() / "linked.txt";
        switch (obstacle) {
            case Obstacle::fifo:
                ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
                break;
            case Obstacle::device:
                if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                    std::filesystem::create_symlink("/dev/null", path);
                break;
            case Obstacle::sizeLimit:
                WriteBytes(path, "earlier");
                break;
            case Obstacle::link:
                WriteBytes(linked, "earlier");
                std::filesystem::create_symlink(linked, path);
                break;
        }
        const std::filesystem::file_type type = std::filesystem::status(path).type();
        const ChildEnd end = RunInChild(
            [&path] {
                lw::IgnoreFileSizeSignal();
                lw::WriteTraceCommandList(path);
                return std::string("returned");
            },
            obstacle == Obstacle::sizeLimit ? 64 : 0);
        EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
        EXPECT_EQ(end.text, "returned");
        EXPECT_EQ(std::filesystem::status(path).type(), type);
        int files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
        EXPECT_EQ(files, 1);  // no temporary file
        if (obstacle == Obstacle::sizeLimit) {
            EXPECT_EQ(ReadBytes(path), "earlier");
        }
        if (obstacle == Obstacle::link) {
            EXPECT_TRUE(std::filesystem::is_symlink(path));
            EXPECT_EQ(ReadBytes(linked), golden);
        }
    }
}

}  // namespace
}  // namespace lwtest

// The command list file of an edit run: its bytes, a file replaced, and files that cannot be written.
#include "traceimport/commandlist.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lwtest

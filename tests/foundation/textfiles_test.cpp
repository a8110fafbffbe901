// Whole-file text input and output, line reading, copying and the small text helpers.
#include "foundation/textfiles.h"

#include "foundation/errors.h"
#include "foundation/regexp.h"
#include "support/addressspace.h"
#include "support/largefiles.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace fs = std::filesystem;

namespace {

// Every result of ReadLine until the stream is closed; the number of calls is bounded.
std::vector<std::string> ReadAllLines(const fs::path& path)
{
    EXPECT_TRUE(fs::exists(path)) << "missing fixture " << path;
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (int calls = 0; in.is_open() && calls < 100; ++calls) lines.push_back(lw::ReadLine(in));
    EXPECT_FALSE(in.is_open());
    return lines;
}

// Every result of ReadLine over a text already read, up to the line that meets its end.
std::vector<std::string> ReadAllLinesOfText(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (int calls = 0; !in.eof() && calls < 100; ++calls) lines.push_back(lw::ReadLine(in));
    EXPECT_TRUE(in.eof());
    return lines;
}

// Files in a folder, to see that no temporary file stays behind.
std::vector<std::string> Listing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

TEST(WriteTextFile, CreatesTheMissingFolderAndKeepsTheBytes)
{
    lwtest::TempDir dir;
    const std::string bytes("x\r\ny\n\x80\xe9\0z", 9);
    const std::string path = dir.str() + "/new/sub/f.txt";
    EXPECT_TRUE(lw::WriteTextFile(path, bytes));
    EXPECT_EQ(lwtest::ReadBytes(path), bytes);
    EXPECT_TRUE(lw::WriteTextFile(path, "short"));
    EXPECT_EQ(lwtest::ReadBytes(path), "short");
}

TEST(WriteTextFile, AcceptsBackslashSeparators)
{
    lwtest::TempDir dir;
    lw::WriteTextFile(dir.str() + "\\made\\f.txt", "abc");
    EXPECT_EQ(lwtest::ReadBytes(dir.path() / "made" / "f.txt"), "abc");
}

TEST(WriteTextFile, FailureRaisesFileErrorNamingThePath)
{
    lwtest::TempDir dir;
    fs::create_directory(dir.path() / "taken");
    const std::string path = dir.str() + "/taken";
    try {
        lw::WriteTextFile(path, "x");
        FAIL() << "no error";
    } catch (const lw::FileError& e) {
        EXPECT_EQ(e.path(), path);
    }
}

TEST(ReadTextFile, MissingFileOrFolderIsEmpty)
{
    lwtest::TempDir dir;
    EXPECT_EQ(lw::ReadTextFile(dir.str() + "/nothing.txt"), "");
    EXPECT_EQ(lw::ReadTextFile(dir.str()), "");
    EXPECT_EQ(lw::ReadTextFile(""), "");
}

TEST(SplitLines, CutsAtLineFeedsAndDropsTheCarriageReturnBeforeThem)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\rb\r\n", {"a\rb"}},
        {"\n", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lw::SplitLines(c.text), c.lines);
    }
}

TEST(ReadTextFile, ReadsTheBytesUnchanged)
{
    lwtest::TempDir dir;
    const std::string bytes(
        "\xef\xbb\xbf"
        "a\r\nb\0\xff",
        9);  // a byte-order mark is ordinary text
    lwtest::WriteBytes(dir.path() / "f.txt", bytes);
    EXPECT_EQ(lw::ReadTextFile(dir.str() + "/f.txt"), bytes);
    EXPECT_EQ(lw::ReadTextFile(dir.str() + "\\f.txt"), bytes);
}

TEST(ReadLine, LineEndsOfBothKindsReadAlike)
{
    const struct {
        const char* fixture;
        std::vector<std::string> lines;
    } cases[] = {
        {"lines_lf.txt", {"a", "b", "", ""}},
        {"lines_crlf.txt", {"a", "b", "", ""}},
        {"lines_nofinal.txt", {"a", "b", ""}},
        {"lines_loose_cr.txt", {"one\rtwo", "", "last\r", ""}},  // only CR before LF is dropped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        EXPECT_EQ(ReadAllLines(lwtest::DataPath(std::string("foundation/") + c.fixture)), c.lines);
    }
}

TEST(ReadLine, LongLinesComeIn1023CharacterPieces)
{
    const std::string full(1023, 'x');
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"exactly 1023", full + "\nb\n", {full, "b", "", ""}},
        {"exactly 1023 with CR LF", full + "\r\nb\r\n", {full, "b", "", ""}},
        {"1023 and a lone CR", full + "\rc\n", {full, "\rc", "", ""}},
        {"1500", std::string(1500, 'y') + "\n", {std::string(1023, 'y'), std::string(477, 'y'), "", ""}},
        {"2100 at the end",
         std::string(2100, 'z'),
         {std::string(1023, 'z'), std::string(1023, 'z'), std::string(54, 'z'), ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lwtest::TempDir dir;
        lwtest::WriteBytes(dir.path() / "long.txt", c.bytes);
        EXPECT_EQ(ReadAllLines(dir.path() / "long.txt"), c.lines);
        // A text already read gives the same lines; no call closes it, so the last empty one is not given.
        EXPECT_EQ(ReadAllLinesOfText(c.bytes), std::vector<std::string>(c.lines.begin(), c.lines.end() - 1));
    }
}

TEST(ReadLine, UnopenedStreamGivesEmptyText)
{
    std::ifstream in;
    EXPECT_EQ(lw::ReadLine(in), "");
    EXPECT_FALSE(in.is_open());
}

TEST(FileExists, FilesOnly)
{
    lwtest::TempDir dir;
    lwtest::WriteBytes(dir.path() / "f", "1");
    EXPECT_TRUE(lw::FileExists(dir.str() + "/f"));
    EXPECT_TRUE(lw::FileExists(dir.str() + "\\f"));
    EXPECT_FALSE(lw::FileExists(dir.str()));
    EXPECT_FALSE(lw::FileExists(dir.str() + "/g"));
    EXPECT_FALSE(lw::FileExists(""));
}

TEST(DeleteFileIfExists, ReportsWhetherAFileRemains)
{
    lwtest::TempDir dir;
    lwtest::WriteBytes(dir.path() / "f", "1");
    EXPECT_FALSE(lw::DeleteFileIfExists(dir.str() + "/f"));
    EXPECT_FALSE(fs::exists(dir.path() / "f"));
    EXPECT_FALSE(lw::DeleteFileIfExists(dir.str() + "/f"));
    fs::create_directory(dir.path() / "d");
    EXPECT_FALSE(lw::DeleteFileIfExists(dir.str() + "/d"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "d"));
}

TEST(EnsureDirectory, CreatesEveryMissingFolder)
{
    lwtest::TempDir dir;
    EXPECT_FALSE(lw::EnsureDirectory(""));
    EXPECT_TRUE(lw::EnsureDirectory(dir.str() + "\\a\\b/c"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "a" / "b" / "c"));
    EXPECT_TRUE(lw::EnsureDirectory(dir.str() + "/a"));
    lwtest::WriteBytes(dir.path() / "file", "keep");
    EXPECT_TRUE(lw::EnsureDirectory(dir.str() + "/file"));
    EXPECT_EQ(lwtest::ReadBytes(dir.path() / "file"), "keep");
}

class CopyFileChecked : public ::testing::Test {
protected:
    void SetUp() override
    {
        lwtest::WriteBytes(m_dir.path() / "src.txt", "source");
        lwtest::WriteBytes(m_dir.path() / "dst.txt", "old target");
    }
    std::string At(const std::string& name) const { return m_dir.str() + "/" + name; }
    std::string Bytes(const std::string& name) const { return lwtest::ReadBytes(m_dir.path() / name); }

    lwtest::TempDir m_dir;
};

TEST_F(CopyFileChecked, OverwriteFalseLeavesAnExistingTarget)
{
    lw::CopyFileChecked(At("src.txt"), At("dst.txt"), false);
    EXPECT_EQ(Bytes("dst.txt"), "old target");
    lw::CopyFileChecked(At("src.txt"), At("new.txt"), false);
    EXPECT_EQ(Bytes("new.txt"), "source");
}

TEST_F(CopyFileChecked, OverwriteTrueReplacesTheTarget)
{
    lw::CopyFileChecked(At("src.txt"), At("dst.txt"), true);
    EXPECT_EQ(Bytes("dst.txt"), "source");
    EXPECT_EQ(Bytes("src.txt"), "source");
    EXPECT_EQ(Listing(m_dir.path()).size(), 2u);
}

TEST_F(CopyFileChecked, MissingSourceDoesNothing)
{
    EXPECT_NO_THROW(lw::CopyFileChecked(At("none.txt"), At("dst.txt"), true));
    EXPECT_EQ(Bytes("dst.txt"), "old target");
}

TEST_F(CopyFileChecked, OneFileUnderTwoSpellingsKeepsItsContent)
{
    const std::string spellings[] = {m_dir.str() + "\\src.txt", m_dir.str() + "/./src.txt",
                                     m_dir.str() + "//src.txt", At("src.txt")};
    for (const auto& other : spellings) {
        SCOPED_TRACE(other);
        lw::CopyFileChecked(At("src.txt"), other, true);
        EXPECT_EQ(Bytes("src.txt"), "source");
    }
    fs::create_hard_link(m_dir.path() / "src.txt", m_dir.path() / "link.txt");
    lw::CopyFileChecked(At("link.txt"), At("src.txt"), true);
    EXPECT_EQ(Bytes("src.txt"), "source");
}

TEST_F(CopyFileChecked, IntoAMissingFolderRaisesFileError)
{
    const std::string target = At("nofolder/dst.txt");
    try {
        lw::CopyFileChecked(At("src.txt"), target, true);
        FAIL() << "no error";
    } catch (const lw::FileError& e) {
        EXPECT_EQ(e.path(), target);
    }
}

TEST_F(CopyFileChecked, OntoAFolderRaisesAndLeavesNoTemporaryFile)
{
    fs::create_directory(m_dir.path() / "folder");
    EXPECT_THROW(lw::CopyFileChecked(At("src.txt"), At("folder"), true), lw::FileError);
    EXPECT_TRUE(fs::is_directory(m_dir.path() / "folder"));
    EXPECT_EQ(Listing(m_dir.path()).size(), 3u);
}

// A copy that fails part way (here: the file size limit, which binds every user) keeps the old target.
TEST_F(CopyFileChecked, FailedCopyKeepsTheOldTarget)
{
    lwtest::WriteBytes(m_dir.path() / "big.txt", std::string(100000, 'b'));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool raised = false;
    try {
        lw::CopyFileChecked(At("big.txt"), At("dst.txt"), true);
    } catch (const lw::FileError& e) {
        raised = e.path() == At("dst.txt");
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(raised);
    EXPECT_EQ(Bytes("dst.txt"), "old target");
    EXPECT_EQ(Listing(m_dir.path()).size(), 3u);
}

TEST_F(CopyFileChecked, CopyToExtensionMakesASiblingCopy)
{
    lwtest::WriteBytes(m_dir.path() / "p.lw4", "project");
    lw::CopyToExtension(At("p.lw4"), "bak");
    EXPECT_EQ(Bytes("p.bak"), "project");
    // Already the extension, spelled with a backslash: the target names the same file.
    lw::CopyToExtension(m_dir.str() + "\\p.bak", "bak");
    EXPECT_EQ(Bytes("p.bak"), "project");
}

TEST(ReplaceAll, LeftToRightWithoutRescanning)
{
    const struct {
        const char *text, *oldText, *newText, *out;
    } cases[] = {
        {"aaa", "a", "b", "bbb"},  {"aaa", "aa", "b", "ba"},    {"abc", "b", "bb", "abbc"},
        {"abc", "", "x", "abc"},   {"aBc", "b", "x", "aBc"},    {"", "a", "b", ""},
        {"a.b.c", ".", "", "abc"}, {"xyx", "x", "xy", "xyyxy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + "|" + c.oldText + "|" + c.newText);
        EXPECT_EQ(lw::ReplaceAll(c.text, c.oldText, c.newText), c.out);
    }
}

TEST(QuoteIfBlank, QuotesTextWithASpace)
{
    const struct {
        const char *in, *out;
    } cases[] = {
        {"C:\\My Files\\x.mac", "\"C:\\My Files\\x.mac\""},
        {"C:\\x.mac", "C:\\x.mac"},
        {"a\tb", "a\tb"},
        {" ", "\" \""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(lw::QuoteIfBlank(c.in), c.out);
    }
}

TEST(DelimitedField, QuotesSwitchTheDelimiterOff)
{
    const struct {
        const char* line;
        char d;
        int n;
        const char* out;
    } cases[] = {
        {"a\t\"b c\"\td", '\t', 1, "a"},
        {"a\t\"b c\"\td", '\t', 2, "b c"},
        {"a\t\"b c\"\td", '\t', 3, "d"},
        {"a\t\"b c\"\td", '\t', 4, ""},
        {"a\t\"b c\"\td", '\t', 0, ""},
        {"a\t\"x\ty\"\tz", '\t', 2, "x\ty"},
        {"^a\tb^", '\t', 1, "^a"},
        {"^a\tb^", '\t', 2, "b^"},
        {"  abc  ", '\t', 1, "abc"},
        {"  abc  ", '\t', 2, ""},
        {" a \t b ", '\t', 1, " a "},  // only the last field is trimmed
        {" a \t b ", '\t', 2, "b"},
        {"a\t\" b \" ", '\t', 2, " b "},
        {"a\t\tc", '\t', 2, ""},
        {"a\t\tc", '\t', 3, "c"},
        {"a\t", '\t', 1, "a"},
        {"a\t", '\t', 2, ""},
        {"a\t\"b\tc", '\t', 2, "b\tc"},  // an open quote runs to the end
        {"\xa0x\xa0", '\t', 1, "\xa0x\xa0"},
        {"a,\"b,c\",d", ',', 2, "b,c"},
        {"a\tb\nc", '\t', 1, "a\tb\nc"},  // no split when a line feed follows the delimiter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " n=" + std::to_string(c.n));
        EXPECT_EQ(lw::DelimitedField(c.line, c.d, c.n), c.out);
    }
}

// Field n found the pattern way: the reference for the plain search of DelimitedField.
std::string FieldByPattern(const std::string& line, char d, int n)
{
    lw::RegularExp re(std::string("^([^") + d + "\"]*)([" + d + "\"])(.*)$", line);
    int field = 1;
    bool inQuotes = false;
    std::string accumulated;
    std::string rest = line;
    while (re.Matched()) {
        accumulated += re.Group(1);
        rest = re.Group(3);
        if (re.Group(2) == "\"") {
            inQuotes = !inQuotes;
        } else if (inQuotes) {
            accumulated += d;
        } else if (field == n) {
            return accumulated;
        } else {
            ++field;
            accumulated.clear();
        }
        re.Match(rest);
    }
    if (field != n) return "";
    size_t first = 0, last = rest.size();
    while (first < last && static_cast<unsigned char>(rest[first]) <= 32) ++first;
    while (last > first && static_cast<unsigned char>(rest[last - 1]) <= 32) --last;
    return accumulated + rest.substr(first, last - first);
}

TEST(DelimitedField, AgreesWithThePatternWay)
{
    std::vector<std::string> lines = {""};
    for (size_t from = 0; from < lines.size(); ++from)
        if (lines[from].size() < 6)
            for (char c : std::string("a \t\"\n,")) lines.push_back(lines[from] + c);
    for (const auto& line : lines)
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(line + " n=" + std::to_string(n));
            EXPECT_EQ(lw::DelimitedField(line, '\t', n), FieldByPattern(line, '\t', n));
        }
}

}  // namespace

// A temporary file is made beside its target and takes the target's permissions, or those of a new file.
TEST(TemporaryFileBeside, IsMadeBesideTheTargetAndTakesItsPermissions)
{
    lwtest::TempDir dir;
    const std::string target = dir.str() + "/project.lw4";
    const std::string temp = lw::TemporaryFileBeside(target, ".lwtest.");
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(fs::path(temp).parent_path(), dir.path());
    EXPECT_EQ(fs::path(temp).filename().string().rfind(".lwtest.", 0), 0u);
    EXPECT_TRUE(fs::is_regular_file(temp));
    EXPECT_EQ(fs::file_size(temp), 0u);

    const mode_t mask = ::umask(022);
    lw::TakePermissionsOf(target, temp);  // no target: an ordinary new file
    EXPECT_EQ(fs::status(temp).permissions(), static_cast<fs::perms>(0644));
    lwtest::WriteBytes(target, "old");
    fs::permissions(target, static_cast<fs::perms>(0640));
    lw::TakePermissionsOf(target, temp);
    EXPECT_EQ(fs::status(temp).permissions(), static_cast<fs::perms>(0640));
    ::umask(mask);

    EXPECT_EQ(lw::TemporaryFileBeside(dir.str() + "/missing/project.lw4", ".lwtest."), "");
}

// Anything but a regular file (after links are followed) is neither read nor replaced: reading a FIFO
// would wait for a writer, a device would be read or replaced. Each case runs in a child process, so
// that a wait shows as the child's alarm; the operations must come back with the reason.
TEST(SpecialFiles, AreRefusedForReadingAndWritingWithoutWaiting)
{
    lwtest::TempDir dir;
    lwtest::WriteBytes(dir.path() / "source.txt", "source");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0644), 0);
    fs::create_symlink("fifo", dir.path() / "link");
    std::vector<std::string> names = {"fifo", "link"};
    if (::mknod((dir.path() / "device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        names.push_back("device");
    struct Case {
        const char* operation;
        const char* action;  // how the failure begins
        void (*run)(const std::string& special, const std::string& source);
    };
    const Case cases[] = {
        {"ReadTextFile", "read",
         [](const std::string& special, const std::string&) { lw::ReadTextFile(special); }},
        {"ReadNativeFile", "read",
         [](const std::string& special, const std::string&) { lw::ReadNativeFile(special); }},
        {"WriteTextFile", "write",
         [](const std::string& special, const std::string&) { lw::WriteTextFile(special, "x"); }},
        {"CopyFileChecked", "copy to",
         [](const std::string& special, const std::string& source) {
             lw::CopyFileChecked(source, special, true);
         }},
    };
    for (const std::string& name : names) {
        const std::string special = (dir.path() / name).string();
        EXPECT_TRUE(lw::IsSpecialFile(special));
        for (const Case& c : cases) {
            SCOPED_TRACE(name + " " + c.operation);
            const lwtest::ChildEnd end = lwtest::RunInChild([&] {
                try {
                    c.run(special, (dir.path() / "source.txt").string());
                } catch (const lw::FileError& error) {
                    return std::string(error.what());
                }
                return std::string("done");
            });
            EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
            EXPECT_EQ(end.text, std::string(c.action) + " " + special + ": the file is not a regular file");
            EXPECT_FALSE(fs::is_regular_file(special));
        }
    }
    for (const char* plain : {"source.txt", "missing"})
        EXPECT_FALSE(lw::IsSpecialFile((dir.path() / plain).string()));
    EXPECT_FALSE(lw::IsSpecialFile(dir.str()));
}

// The program and its tools start with the signal of a file too large at the system's default, which
// ends the process at the first write past the limit; once ignored, the write fails with the reason.
TEST(IgnoreFileSizeSignal, AWritePastTheLimitFailsWithTheReason)
{
    lwtest::TempDir dir;
    const std::string path = dir.str() + "/big.txt";
    const lwtest::ChildEnd end = lwtest::RunInChild(
        [&path] {
            lw::IgnoreFileSizeSignal();
            try {
                lw::WriteTextFile(path, std::string(100000, 'b'));
            } catch (const lw::FileError& error) {
                return std::string(error.what());
            }
            return std::string("written");
        },
        4096);
    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.text, "write " + path + ": File too large");
}

// A path of the system's own is taken as it stands: a backslash is part of a file name.
TEST(ReadNativeFile, ABackslashIsPartOfTheName)
{
    lwtest::TempDir dir;
    fs::create_directory(dir.path() / "back");
    lwtest::WriteBytes(dir.path() / "back\\name.txt", "native");
    lwtest::WriteBytes(dir.path() / "back" / "name.txt", "mapped");
    const std::string path = dir.str() + "/back\\name.txt";
    EXPECT_EQ(lw::ReadNativeFile(path), "native");
    EXPECT_EQ(lw::ReadTextFile(path), "mapped");  // a stored path: the backslash separates folders
    EXPECT_TRUE(lw::NativeFileExists(path));
    fs::remove(dir.path() / "back\\name.txt");
    EXPECT_FALSE(lw::NativeFileExists(path));
    EXPECT_TRUE(lw::FileExists(path));
    EXPECT_THROW(lw::ReadNativeFile(path), lw::FileError);
}

// What a read answered: the bytes' count, or the failure's text.
template <typename Read>
std::string ReadAnswer(Read read)
{
    try {
        return std::to_string(read().size()) + " bytes";
    } catch (const lw::FileError& error) {
        return error.what();
    }
}

// A file larger than the readers take is refused with the reason, before anything is read; one of
// exactly that size is read. The copy of such a file refuses it the same way and leaves the target.
TEST(ReadNativeFile, AFileLargerThanTheLimitIsRefusedAsTooLargeToRead)
{
    lwtest::TempDir dir;
    const std::string fits = dir.str() + "/fits.txt";
    const std::string over = dir.str() + "/over.txt";
    lwtest::WriteBytes(fits, std::string(16, 'f'));
    lwtest::WriteBytes(over, std::string(17, 'o'));
    lwtest::WriteBytes(dir.path() / "target.txt", "target");
    const lwtest::ScopedReadLimit limit(16);
    EXPECT_EQ(lw::LargestReadableFile(), 16u);
    struct Case {
        const char* reader;
        std::string (*read)(const std::string& path);
    };
    const Case cases[] = {
        {"ReadNativeFile", [](const std::string& path) { return lw::ReadNativeFile(path); }},
        {"ReadTextFile", [](const std::string& path) { return lw::ReadTextFile(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        EXPECT_EQ(ReadAnswer([&] { return c.read(fits); }), "16 bytes");
        EXPECT_EQ(ReadAnswer([&] { return c.read(over); }),
                  "read " + over + ": the file is too large to read");
    }
    try {
        lw::CopyFileChecked(over, dir.str() + "/target.txt", true);
        ADD_FAILURE() << "copied";
    } catch (const lw::FileError& error) {
        EXPECT_EQ(error.reason(), "read " + over + ": the file is too large to read");
    }
    EXPECT_EQ(lwtest::ReadBytes(dir.path() / "target.txt"), "target");
}

// Without a set limit the readers take at most what the machine can hold: a file larger than its memory
// and swap is refused at once, without a byte of it read.
TEST(ReadNativeFile, AFileLargerThanTheMachineHoldsIsRefusedAtOnce)
{
    lwtest::TempDir dir;
    const std::string huge = dir.str() + "/huge.cfg";
    lwtest::MakeSparseFile(huge, lwtest::MoreThanTheMachineHolds(), "---\n");
    EXPECT_LT(lw::LargestReadableFile(), lwtest::MoreThanTheMachineHolds());
    const lwtest::ChildEnd end =
        lwtest::RunInChild([&] { return ReadAnswer([&] { return lw::ReadNativeFile(huge); }); });
    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.text, "read " + huge + ": the file is too large to read");
}

// A file that passes the size check and still cannot be held (the process's address space is limited
// below it) is refused with the same reason when memory runs out, never by ending the process.
TEST(ReadNativeFile, MemoryRunningOutDuringTheReadRefusesTheFileAsTooLarge)
{
#ifdef LW_SANITIZED
    GTEST_SKIP() << "a sanitizer's shadow memory needs more address space than the limit leaves";
#else
    lwtest::TempDir dir;
    const std::string big = dir.str() + "/big.lw4";
    constexpr std::uint64_t kGiB = 1ull << 30;
    lwtest::MakeSparseFile(big, 4 * kGiB, "<");
    const lwtest::ChildEnd end = lwtest::RunInChild([&] {
        lw::SetLargestReadableFile(std::numeric_limits<std::uint64_t>::max());  // no check before the read
        struct rlimit space {};
        getrlimit(RLIMIT_AS, &space);
        space.rlim_cur = 2 * kGiB;
        if (setrlimit(RLIMIT_AS, &space) != 0) return std::string("no limit");
        return ReadAnswer([&] { return lw::ReadNativeFile(big); });
    });
    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.text, "read " + big + ": the file is too large to read");
#endif
}

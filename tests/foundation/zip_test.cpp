// The export archive: round trips, entry names relative to a base folder, hostile and damaged archives.
#include "foundation/zip.h"
#include "foundation/errors.h"
#include "support/rawzip.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace lw {

// How a failed comparison shows an entry the reader could not keep.
void PrintTo(const LostEntry& lost, std::ostream* out)
{
    *out << ::testing::PrintToString(lost.name) << (lost.cut ? " cut" : " damaged") << " after "
         << lost.before;
}

}  // namespace lw

namespace {

// The writer stores this text as the archive's comment. Its 20 bytes count in
// MissingOrDamagedArchiveIsNotOpen, where the end record and comment together are taken as 42
// bytes, so a label of another length needs that number changed as well. A reader is given the
// label too, but comment() reports what the archive holds, as StoresEightBitTextsAsUtf8 shows with
// another text.
const char* const kLabel = "Loomwise Export File";

// Parent folders are made first, so a test can name a nested file below a folder that does not
// exist yet.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    lwtest::WriteBytes(path, bytes);
}

// Gives 260 bytes: the 256 values in order, then NUL, CR, LF and 0x1A. Code that stops at a NUL,
// translates line ends or takes 0x1A for the end of a text changes them, and the comparison shows
// it.
std::string AllBytes()
{
    std::string bytes;
    // The counter is an int because a char could not hold 256 and the loop would not end.
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // The length 4 is given because the literal begins with a NUL, at which the plain constructor
    // would stop and add nothing.
    return bytes + std::string("\0\r\n\x1a", 4);
}

// Lists the names with a reader of its own, so the archive must be written before the call. The
// function returns a value, which rules out ASSERT; an archive that does not open is recorded as a
// failure and gives an empty list.
std::vector<std::string> EntryNames(const std::string& archive)
{
    lw::ReadZip reader(archive, kLabel);
    EXPECT_TRUE(reader.isOpen()) << archive;
    std::vector<std::string> names;
    while (reader.NextEntry()) names.push_back(reader.entryName());
    return names;
}

using lwtest::RawEntry;
using lwtest::WriteRawArchive;

using lwtest::ArchiveOfBytes;
using lwtest::ExtractEveryEntry;
using lwtest::ReadBytesAsArchive;

// Lists regular files alone, so an empty folder does not show and has to be checked by itself. The
// iterator throws when the folder does not exist.
std::vector<std::string> FilesBelow(const fs::path& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).generic_string());
    // Directory iteration has no fixed order. The sort goes by bytes, so capitals come before
    // small letters and an expected list has "Plain.txt" before "pic.jpg".
    std::sort(files.begin(), files.end());
    return files;
}

// The files go through the writer and come back through the reader in the order they were added,
// which is why one loop can walk the table and the entries side by side.
TEST(Zip, RoundTripKeepsNamesBytesAndComment)
{
    lwtest::TempDir dir;
    fs::path base = dir.path() / "Personal Files";
    // The table covers a plain text with CRLF, all byte values, an empty file in a deeper folder,
    // a name beyond ASCII and 300260 bytes, more than small buffers hold.
    struct File {
        const char* name;
        std::string bytes;
    } files[] = {
        {"Shirt.lw4", "<Project>\r\n</Project>\r\n"},
        {"MeasurePictures/chest.jpg", AllBytes()},
        {"MeasurePictures/notes/empty.txt", ""},
        {"Designers/caf\xc3\xa9 \xe2\x82\xac.txt", "a name beyond ASCII"},
        {"MeasureTables/big.mmt", std::string(300000, 'x') + AllBytes()},
    };
    std::string archive = (dir.path() / "export.zip").string();
    {
        // The inner block ends the writer's life before the archive is opened. Finish is still
        // called by hand, as the destructor has no way to return a failure.
        lw::WriteZip writer(archive, kLabel);
        for (const auto& f : files) {
            SCOPED_TRACE(f.name);
            WriteFile(base / f.name, f.bytes);
            EXPECT_TRUE(writer.AddFile((base / f.name).string(), base.string() + "/"));
        }
        EXPECT_TRUE(writer.Finish()) << writer.error();
    }
    lw::ReadZip reader(archive, kLabel);
    ASSERT_TRUE(reader.isOpen());
    EXPECT_EQ(reader.comment(), kLabel);
    // No entry is current until the first NextEntry, and the name is empty then, as it is again
    // after the last entry.
    EXPECT_EQ(reader.entryName(), "");
    // This folder is not made here: ExtractEntry has to create it along with the folders inside
    // the entry names.
    fs::path target = dir.path() / "imported";
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(reader.NextEntry());
        EXPECT_EQ(reader.entryName(), f.name);
        EXPECT_TRUE(reader.ExtractEntry(target.string() + "/"));
        EXPECT_EQ(lwtest::ReadBytes(target / f.name), f.bytes);
    }
    EXPECT_FALSE(reader.NextEntry());
    EXPECT_EQ(reader.entryName(), "");
    // Past the end NextEntry keeps answering false, and ExtractEntry has nothing to extract, so a
    // caller may ask again without starting over.
    EXPECT_FALSE(reader.NextEntry());
    EXPECT_FALSE(reader.ExtractEntry(target.string()));
}

// Texts that are not UTF-8 are read as Windows-1252 and stored converted: 0xE9 becomes C3 A9 and
// 0x80, the euro sign, becomes E2 82 AC. On the way back comment() gives the 8-bit text again.
TEST(Zip, StoresEightBitTextsAsUtf8)
{
    lwtest::TempDir dir;
    WriteFile(dir.path() / "b" / "\xe9t\xe9.txt", "x");
    std::string archive = (dir.path() / "a.zip").string();
    lw::WriteZip writer(archive, "Label \xe9\x80");
    ASSERT_TRUE(writer.AddFile((dir.path() / "b" / "\xe9t\xe9.txt").string(), (dir.path() / "b").string()));
    ASSERT_TRUE(writer.Finish()) << writer.error();

    int code = 0;
    // libzip opens the archive directly, so the stored bytes are checked without ReadZip's own
    // conversion. ZIP_FL_ENC_RAW keeps libzip from converting them as well.
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &code);
    ASSERT_NE(za, nullptr);
    EXPECT_STREQ(zip_get_name(za, 0, ZIP_FL_ENC_RAW), "\xc3\xa9t\xc3\xa9.txt");
    EXPECT_STREQ(zip_get_archive_comment(za, nullptr, ZIP_FL_ENC_RAW), "Label \xc3\xa9\xe2\x82\xac");
    // The strings compared above belong to the archive handle, so it is discarded after the
    // comparisons. Discarding closes it without writing anything.
    zip_discard(za);
    EXPECT_EQ(lw::ReadZip(archive, kLabel).comment(), "Label \xe9\x80");
}

// Every entry is named once, in UTF-8, and flagged as such when it goes beyond ASCII, as other tools
// read it: a name the file system spells in UTF-8 as it stands, a name made straight from an 8-bit model
// text read as Windows-1252, a name given for a file from elsewhere the same way.
TEST(Zip, EntriesAreNamedOnceInUtf8WithTheFlagThatSaysSo)
{
    lwtest::TempDir dir;
    const fs::path base = dir.path() / "Personal Files";
    // The literal is split because a hex escape takes in as many hex digits as follow: "\xb6ck" in
    // one piece would read the c as part of the escape. The e after \x9f has the same effect.
    const std::string project =
        "Designers/R\xc3\xb6"
        "ck Gr\xc3\xb6\xc3\x9f"
        "e Rock.lw4";
    const std::string picture =
        "MeasurePictures/Br\xfc"
        "st.jpg";  // Windows-1252 bytes
    // The picture's file is really created under a name that is not valid UTF-8, so AddFile meets
    // both spellings on disk.
    for (const std::string& name : {project, picture, std::string("Config/a.txt")})
        WriteFile(base / name, "x");
    WriteFile(dir.path() / "elsewhere.mmt", "table");
    const std::string archive = (dir.path() / "export.zip").string();
    {
        lw::WriteZip writer(archive, kLabel);
        for (const std::string& name : {project, picture, std::string("Config/a.txt")})
            ASSERT_TRUE(writer.AddFile((base / name).string(), base.string()));
        // AddFileAs gets a name with a backslash and UTF-8 letters; the expected entry has a slash
        // and the letters as they were. Read as Windows-1252, the C3 B6 would have turned into
        // four bytes.
        ASSERT_TRUE(
            writer.AddFileAs((dir.path() / "elsewhere.mmt").string(), "MeasureTables\\W\xc3\xb6men.mmt"));
        ASSERT_TRUE(writer.Finish()) << writer.error();
    }
    // The names and flags are taken from the archive's bytes. FC in the picture's name has become
    // C3 BC, names already in UTF-8 are not converted a second time, and the pure ASCII name
    // carries no flag.
    EXPECT_EQ(lwtest::StoredNames(lwtest::ReadBytes(archive)),
              (std::vector<lwtest::StoredName>{{project, true},
                                               {"MeasurePictures/Br\xc3\xbc"
                                                "st.jpg",
                                                true},
                                               {"Config/a.txt", false},
                                               {"MeasureTables/W\xc3\xb6men.mmt", true}}));
}

// The reader names every entry in UTF-8, the file system's encoding, whatever encoding the archive
// used, and extracts it under that name.
TEST(Zip, EntryNamesReadInTheFileSystemsEncodingWhateverTheArchives)
{
    // The stored bytes and the flag they are stored with go in; the name the reader reports and
    // the one file that must appear come out. They differ where a backslash in the entry name
    // becomes a folder on disk.
    struct Case {
        const char* name;
        std::string stored;
        zip_flags_t encoding;
        std::string entry;  // UTF-8
        std::string file;   // below the target folder
    };
    const std::string roeck =
        "R\xc3\xb6"
        "ck G\xc3\xb6\xc3\x9f"
        "e.lw4";
    // In the DOS code page 0x94 is ö and 0xE1 is ß, so that row and the flagged one end in the
    // same name. The third row has UTF-8 bytes without the flag, which must not be read as DOS
    // letters.
    const Case cases[] = {
        {"flagged as UTF-8", "Designers\\" + roeck, ZIP_FL_ENC_UTF_8, "Designers\\" + roeck,
         "Designers/" + roeck},
        {"DOS code page",
         "Designers\\R\x94"
         "ck G\x94\xe1"
         "e.lw4",
         ZIP_FL_ENC_RAW, "Designers\\" + roeck, "Designers/" + roeck},
        {"UTF-8 without the flag", "Designers/" + roeck, ZIP_FL_ENC_RAW, "Designers/" + roeck,
         "Designers/" + roeck},
        {"blanks", "My Designs/My Coat.lw4", ZIP_FL_ENC_RAW, "My Designs/My Coat.lw4",
         "My Designs/My Coat.lw4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lwtest::TempDir dir;
        const fs::path archive = dir.path() / "other.zip";
        WriteRawArchive(archive, {{c.stored, "bytes", c.encoding}});
        lw::ReadZip reader(archive.string(), kLabel);
        ASSERT_TRUE(reader.NextEntry());
        EXPECT_EQ(reader.entryName(), c.entry);
        EXPECT_TRUE(reader.ExtractEntry((dir.path() / "t").string()));
        // Comparing the whole list shows that the entry landed under the expected name and that no
        // second spelling of it was written.
        EXPECT_EQ(FilesBelow(dir.path() / "t"), std::vector<std::string>{c.file});
    }
}

// Each row puts a file and a base folder under a fresh work folder and checks the entry name
// AddFile derives, or that it refuses. The base must match whole folders from the start of the
// path, and either slash separates folders.
TEST(Zip, EntryNameIsThePathAfterTheBaseFolder)
{
    lwtest::TempDir dir;
    // Both paths are appended to the work folder's path. For "/Pieces/x.lw4" with base "/P" a bare
    // prefix match would succeed and leave "ieces/x.lw4", so the row expects a refusal. The rows
    // with brackets, plus and caret need the base taken as literal text and not as a pattern.
    struct Case {
        const char* name;
        std::string file;
        std::string base;
        const char* entry;  // nullptr: refused
    } cases[] = {
        {"trailing slash", "/P/MeasurePictures/a.jpg", "/P/", "MeasurePictures/a.jpg"},
        {"no trailing separator", "/P/MeasurePictures/a.jpg", "/P", "MeasurePictures/a.jpg"},
        {"backslash base", "/P/MeasurePictures/a.jpg", "\\P\\", "MeasurePictures/a.jpg"},
        {"backslash path", "/P\\MeasurePictures\\a.jpg", "/P/", "MeasurePictures/a.jpg"},
        {"parenthesis in folder", "/My (old) files/x.lw4", "/My (old) files/", "x.lw4"},
        {"plus and dot in folder", "/C++ v1.0/x.lw4", "/C++ v1.0", "x.lw4"},
        {"brackets and caret", "/[a]^$|*?{1}/x.lw4", "/[a]^$|*?{1}/", "x.lw4"},
        {"outside the base folder", "/Other/x.lw4", "/P/", nullptr},
        {"sibling with longer name", "/Pieces/x.lw4", "/P", nullptr},
        {"base inside the path, not at its start", "/Q/P/x.lw4", "/P/", nullptr},
        {"escapes through ..", "/P/../x.lw4", "/P/", nullptr},
        {"the base folder itself", "/P/", "/P/", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lwtest::TempDir work;
        std::string file = work.str() + c.file;
        // On a POSIX file system a backslash is an ordinary letter of a name, so the file is
        // written under the path with slashes. AddFile still gets the path with backslashes and
        // has to find that same file.
        std::string plain = file;
        for (char& ch : plain)
            if (ch == '\\') ch = '/';
        // A path that ends in a slash names a folder, which the last row uses; there is no file to
        // write for it.
        if (plain.back() != '/') WriteFile(plain, "data");
        std::string archive = (dir.path() / "a.zip").string();
        lw::WriteZip writer(archive, kLabel);
        EXPECT_EQ(writer.AddFile(file, work.str() + c.base), c.entry != nullptr);
        // A refused file does not spoil the writer: Finish still succeeds and leaves an archive
        // that opens without entries.
        ASSERT_TRUE(writer.Finish()) << writer.error();
        std::vector<std::string> expected;
        if (c.entry) expected.push_back(c.entry);
        EXPECT_EQ(EntryNames(archive), expected);
    }
}

// With AddFileAs the entry name no longer depends on where the file lies, so the name and the file
// are checked apart: the rows refuse a bad name for a good file, and a good name for a file that
// is missing or is a folder.
TEST(Zip, AddFileAsStoresAFileFromAnywhereUnderTheGivenName)
{
    lwtest::TempDir dir;
    WriteFile(dir.path() / "Elsewhere" / "Shirt.lw4", "project");
    fs::create_directories(dir.path() / "Elsewhere" / "folder");
    struct Case {
        const char* name;
        const char* file;    // below the folder "Elsewhere"
        const char* entry;   // as given
        const char* stored;  // nullptr: refused
    } cases[] = {
        {"a file outside any base folder", "Shirt.lw4", "Designers/Shirt.lw4", "Designers/Shirt.lw4"},
        {"backslashes between folders", "Shirt.lw4", "Designers\\Shirt.lw4", "Designers/Shirt.lw4"},
        {"a name that escapes", "Shirt.lw4", "Designers/../../Shirt.lw4", nullptr},
        {"an absolute name", "Shirt.lw4", "/Shirt.lw4", nullptr},
        {"an empty name", "Shirt.lw4", "", nullptr},
        {"a missing file", "Gone.lw4", "Designers/Gone.lw4", nullptr},
        {"a folder", "folder", "Designers/folder", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string archive = (dir.path() / "a.zip").string();
        lw::WriteZip writer(archive, kLabel);
        EXPECT_EQ(writer.AddFileAs((dir.path() / "Elsewhere" / c.file).string(), c.entry),
                  c.stored != nullptr);
        ASSERT_TRUE(writer.Finish()) << writer.error();
        std::vector<std::string> expected;
        if (c.stored) expected.push_back(c.stored);
        EXPECT_EQ(EntryNames(archive), expected);
    }
}

// With an empty base the relative path itself is the entry name. An absolute path is refused,
// since nothing is cut from its front and the name would start at the root.
TEST(Zip, EmptyBaseFolderTakesARelativePathWhole)
{
    lwtest::TempDir dir;
    fs::path old = fs::current_path();
    // The current folder belongs to the whole process, so it is set back before the temporary
    // folder goes away. The archive's path is absolute and holds in both folders.
    fs::current_path(dir.path());
    WriteFile("Config/a.txt", "a");
    std::string archive = (dir.path() / "a.zip").string();
    {
        // The writer is destroyed while the current folder is still the temporary one, so
        // "Config/a.txt" can be found whether the file is read when added or when the archive is
        // written.
        lw::WriteZip writer(archive, kLabel);
        EXPECT_TRUE(writer.AddFile("Config/a.txt", ""));
        EXPECT_FALSE(writer.AddFile((dir.path() / "Config/a.txt").string(), ""));  // absolute
    }
    fs::current_path(old);
    EXPECT_EQ(EntryNames(archive), std::vector<std::string>{"Config/a.txt"});
}

// A missing file and a folder are refused when they are added and not when the archive is
// finished, and the writer remains usable afterwards.
TEST(Zip, AddFileRefusesWhatCannotBeRead)
{
    lwtest::TempDir dir;
    fs::create_directories(dir.path() / "P" / "folder");
    lw::WriteZip writer((dir.path() / "a.zip").string(), kLabel);
    EXPECT_FALSE(writer.AddFile((dir.path() / "P" / "missing.jpg").string(), (dir.path() / "P").string()));
    EXPECT_FALSE(writer.AddFile((dir.path() / "P" / "folder").string(), (dir.path() / "P").string()));
    ASSERT_TRUE(writer.Finish()) << writer.error();
    EXPECT_EQ(EntryNames((dir.path() / "a.zip").string()), std::vector<std::string>{});
}

// The base folder is given once without and once with a slash at its end. Both give the name
// "a.jpg", so the second call replaces the first entry instead of adding another of the same name.
TEST(Zip, SameNameTwiceKeepsOneEntryWithTheLastBytes)
{
    lwtest::TempDir dir;
    fs::path file = dir.path() / "P" / "a.jpg";
    std::string archive = (dir.path() / "a.zip").string();
    {
        lw::WriteZip writer(archive, kLabel);
        WriteFile(file, "first");
        EXPECT_TRUE(writer.AddFile(file.string(), (dir.path() / "P").string()));
        WriteFile(file, "second");
        EXPECT_TRUE(writer.AddFile(file.string(), (dir.path() / "P/").string()));
    }
    lw::ReadZip reader(archive, kLabel);
    ASSERT_TRUE(reader.NextEntry());
    ASSERT_TRUE(reader.ExtractEntry((dir.path() / "out").string()));
    EXPECT_EQ(lwtest::ReadBytes(dir.path() / "out" / "a.jpg"), "second");
    EXPECT_FALSE(reader.NextEntry());
}

// The file is dated 400 days back, so an entry stamped with the time of writing would miss by far
// more than the allowed 2 seconds.
TEST(Zip, EntryKeepsTheFilesModificationTime)
{
    lwtest::TempDir dir;
    fs::path file = dir.path() / "P" / "old.jpg";
    WriteFile(file, "old");
    const auto written = fs::last_write_time(file) - std::chrono::hours(24 * 400);
    fs::last_write_time(file, written);
    std::string archive = (dir.path() / "a.zip").string();
    {
        lw::WriteZip writer(archive, kLabel);
        ASSERT_TRUE(writer.AddFile(file.string(), (dir.path() / "P").string()));
    }
    int code = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &code);
    ASSERT_NE(za, nullptr);
    zip_stat_t stat;
    ASSERT_EQ(zip_stat_index(za, 0, 0, &stat), 0);
    zip_discard(za);
    // The file clock may count from another epoch than the system clock, so the time is converted
    // before it is compared with the seconds libzip reports.
    const auto expected = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    EXPECT_LE(std::abs(static_cast<long long>(stat.mtime - expected)), 2);  // DOS times count in 2 seconds
}

// Finish is not called here: leaving the block has to write the archive.
TEST(Zip, DestructorWritesTheArchive)
{
    lwtest::TempDir dir;
    WriteFile(dir.path() / "P" / "x.lw4", "x");
    std::string archive = (dir.path() / "a.zip").string();
    {
        lw::WriteZip writer(archive, kLabel);
        writer.AddFile((dir.path() / "P" / "x.lw4").string(), (dir.path() / "P").string());
    }
    EXPECT_EQ(EntryNames(archive), std::vector<std::string>{"x.lw4"});
}

// By default libzip leaves no file for an archive without entries, so merely closing it would not
// meet this test. The old file, which is no archive, must give way to an archive that opens and
// carries its comment.
TEST(Zip, ArchiveWithoutEntriesIsWrittenAndReads)
{
    lwtest::TempDir dir;
    std::string archive = (dir.path() / "empty.zip").string();
    lwtest::WriteBytes(archive, "not an archive, replaced");
    {
        lw::WriteZip writer(archive, kLabel);
        EXPECT_TRUE(writer.Finish()) << writer.error();
        // A second Finish repeats the first result instead of failing or writing again in a way
        // that reports an error.
        EXPECT_TRUE(writer.Finish());
    }
    lw::ReadZip reader(archive, kLabel);
    EXPECT_TRUE(reader.isOpen());
    EXPECT_EQ(reader.comment(), kLabel);
    EXPECT_FALSE(reader.NextEntry());
}

// The old file's 5000 bytes are more than the new archive needs, so writing over it in place would
// leave a tail of z behind the archive.
TEST(Zip, ExistingFileIsReplaced)
{
    lwtest::TempDir dir;
    WriteFile(dir.path() / "P" / "x.lw4", "x");
    std::string archive = (dir.path() / "a.zip").string();
    lwtest::WriteBytes(archive, std::string(5000, 'z'));
    lw::WriteZip writer(archive, kLabel);
    writer.AddFile((dir.path() / "P" / "x.lw4").string(), (dir.path() / "P").string());
    ASSERT_TRUE(writer.Finish()) << writer.error();
    EXPECT_EQ(EntryNames(archive), std::vector<std::string>{"x.lw4"});
}

// The constructor does not report a bad path; Finish does, with a text in error(). It is tried
// with and without an entry because an archive without entries must fail in the same way. After
// the failure, Finish and AddFile both go on answering false.
TEST(Zip, FinishReportsAFolderThatDoesNotExist)
{
    lwtest::TempDir dir;
    for (bool withEntry : {false, true}) {
        SCOPED_TRACE(withEntry);
        WriteFile(dir.path() / "P" / "x.lw4", "x");
        lw::WriteZip writer((dir.path() / "no such folder" / "a.zip").string(), kLabel);
        if (withEntry) writer.AddFile((dir.path() / "P" / "x.lw4").string(), (dir.path() / "P").string());
        EXPECT_FALSE(writer.Finish());
        EXPECT_FALSE(writer.error().empty());
        EXPECT_FALSE(writer.Finish());
        EXPECT_FALSE(writer.AddFile((dir.path() / "P" / "x.lw4").string(), (dir.path() / "P").string()));
    }
    // The writer must not make the missing folder by itself, neither in the constructor nor in
    // Finish.
    EXPECT_FALSE(fs::exists(dir.path() / "no such folder"));
}

// The reader still hands out such a name as it is stored, so a caller can show it, but extraction
// refuses it. IsSafeEntryName must give the same answer, so that asking beforehand and extracting
// do not disagree.
TEST(Zip, HostileNamesAreRefusedAndWriteNothing)
{
    const char* hostile[] = {"../x",         "/etc/x", "a/../../x", "..\\x", "\\x", "C:\\x", "C:/x",
                             "a\\..\\..\\x", "..",     "a/..",      "",      ".",   "./",    "a/./../../x"};
    for (const char* name : hostile) {
        SCOPED_TRACE(name);
        lwtest::TempDir dir;
        fs::path archive = dir.path() / "evil.zip";
        WriteRawArchive(archive, {{name, "evil"}});
        lw::ReadZip reader(archive.string(), kLabel);
        ASSERT_TRUE(reader.isOpen());
        ASSERT_TRUE(reader.NextEntry());
        EXPECT_EQ(reader.entryName(), name);
        // The target lies two folders below the temporary one, so a name that climbs, such as
        // "a/../../x", would land in "deep", where FilesBelow sees it. For absolute names the test
        // relies on the false result, as it lists nothing outside the temporary folder.
        fs::path target = dir.path() / "deep" / "target";
        fs::create_directories(target);
        EXPECT_FALSE(reader.ExtractEntry(target.string()));
        EXPECT_EQ(FilesBelow(dir.path()), std::vector<std::string>{"evil.zip"});
        EXPECT_FALSE(lw::IsSafeEntryName(name));
    }
}

// The refusals come from the name alone; no archive or folder is involved. Each row also ties the
// two functions together: IsSafeEntryName is true exactly when EntryNameRefusal gives none.
TEST(Zip, SafeEntryNames)
{
    using R = lw::EntryRefusal;
    // Two dots count only as a whole part of the path, so "a..b/..c" passes. One letter and a
    // colon at the start read as a drive, so "a:b" is outside while "ab:c" and "x/C:/y" pass.
    // "./a" still names something, but "./" leaves no name. The name is a std::string so that a
    // NUL inside it survives.
    struct Case {
        std::string name;
        R refusal;
    } cases[] = {
        {"a.txt", R::none},
        {"Config/a.txt", R::none},
        {"Config\\a.txt", R::none},
        {"dir/", R::none},
        {"a..b/..c", R::none},
        {"./a", R::none},
        {"ab:c", R::none},
        {"x/C:/y", R::none},
        {"../a", R::outside},
        {"a/..", R::outside},
        {"/a", R::outside},
        {"\\a", R::outside},
        {"C:a", R::outside},
        {"a:b", R::outside},
        {"\\\\server\\share\\a", R::outside},
        {"", R::noName},
        {"./", R::noName},
        {"a/b\x01", R::controlCharacter},
        {std::string("a\0b", 3), R::controlCharacter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::IsSafeEntryName(c.name), c.refusal == R::none);
        EXPECT_EQ(lw::EntryNameRefusal(c.name), c.refusal);
    }
}

// UTF-8 allows just the shortest form of a character, so C0 AE is no dot and C0 80 no NUL. Each
// such sequence becomes one question mark: two of them before "/x" give a folder with a harmless
// name, where decoding them loosely would give "../x".
TEST(Zip, OverlongUtf8CannotSmuggleDotsOrNul)
{
    // The expected names write the second question mark with a backslash because two question
    // marks and a slash form a trigraph, which older language rules replace by a backslash.
    struct Case {
        const char* stored;  // flagged as UTF-8 in the archive
        const char* name;
    } cases[] = {
        {"\xC0\xAE\xC0\xAE/x", "?\?/x"},  // overlong '.'
        {"..\xC0\x80/x", "..?/x"},        // overlong NUL
        {"\xE0\x80\xAE\xE0\x80\xAE/x", "?\?/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lwtest::TempDir dir;
        fs::path archive = dir.path() / "evil.zip";
        WriteRawArchive(archive, {{c.stored, "evil", ZIP_FL_ENC_UTF_8}});
        lw::ReadZip reader(archive.string(), kLabel);
        ASSERT_TRUE(reader.NextEntry());
        EXPECT_EQ(reader.entryName(), c.name);
        // The entry is not refused: after the replacement its name is an ordinary one below the
        // target, and the file is found under exactly the name the reader reports.
        EXPECT_TRUE(reader.ExtractEntry(dir.str()));
        EXPECT_EQ(lwtest::ReadBytes(dir.path() / c.name), "evil");
    }
}

// Names other tools write are put in order when extracted: a backslash separates folders, a
// leading "./" drops out, a doubled slash counts once and a trailing slash makes a folder. Dots
// inside a longer part, as in "c..d/..e", stay.
TEST(Zip, ForeignNamesExtractBelowTheTarget)
{
    lwtest::TempDir dir;
    fs::path archive = dir.path() / "foreign.zip";
    WriteRawArchive(
        archive,
        {{"Config\\a.txt", "a"}, {"dir/", ""}, {"./b.txt", "b"}, {"c..d/..e", "c"}, {"x//y.txt", "y"}});
    lw::ReadZip reader(archive.string(), kLabel);
    fs::path target = dir.path() / "t";
    while (reader.NextEntry()) {
        SCOPED_TRACE(reader.entryName());
        EXPECT_TRUE(lw::IsSafeEntryName(reader.entryName()));
        EXPECT_TRUE(reader.ExtractEntry(target.string()));
    }
    EXPECT_EQ(FilesBelow(target), (std::vector<std::string>{"Config/a.txt", "b.txt", "c..d/..e", "x/y.txt"}));
    // The folder entry needs its own check because FilesBelow lists files and leaves empty folders
    // out.
    EXPECT_TRUE(fs::is_directory(target / "dir"));
}

// None of these cases holds an entry's header, so there is nothing to recover and the reader stays
// closed. That sets them apart from the archives cut short further down, which do open. A closed
// reader answers each call with false or an empty text and does not throw.
TEST(Zip, MissingOrDamagedArchiveIsNotOpen)
{
    lwtest::TempDir dir;
    WriteFile(dir.path() / "P" / "x.lw4", std::string(2000, 'q'));
    fs::path good = dir.path() / "good.zip";
    {
        lw::WriteZip writer(good.string(), kLabel);
        writer.AddFile((dir.path() / "P" / "x.lw4").string(), (dir.path() / "P").string());
    }
    std::string bytes = lwtest::ReadBytes(good);
    // This keeps the subtraction of 42 below from wrapping around and makes sure that something
    // stood before the end record.
    ASSERT_GT(bytes.size(), 60u);
    // The last row keeps 42 bytes: the end record's 22 and the label's 20. The record itself is
    // whole, but the offset in it points to a directory that is no longer in the file.
    struct Case {
        const char* name;
        std::string bytes;  // written to the archive path unless the case names no file
        bool file;
    } cases[] = {
        {"missing", "", false},
        {"empty file", "", true},
        {"text", "Loomwise Export File", true},
        {"only an end record signature", "PK\x05\x06", true},
        {"an end record whose directory lies past the file", bytes.substr(bytes.size() - 42), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path archive = dir.path() / "bad.zip";
        // Without this the file of the case before would still be there for a case that wants
        // none.
        fs::remove(archive);
        if (c.file) lwtest::WriteBytes(archive, c.bytes);
        lw::ReadZip reader(archive.string(), kLabel);
        EXPECT_FALSE(reader.isOpen());
        EXPECT_FALSE(reader.NextEntry());
        EXPECT_FALSE(reader.ExtractEntry((dir.path() / "t").string()));
        EXPECT_EQ(reader.comment(), "");
    }
    EXPECT_FALSE(lw::ReadZip(dir.path().string(), kLabel).isOpen());  // a folder
}

// Three outcomes are set side by side: a good entry replaces the file there, a damaged one leaves
// the old file as it was, and a damaged one without an old file leaves nothing, not even a partly
// written file.
TEST(Zip, DamagedEntryDataLeavesTheOldFile)
{
    lwtest::TempDir dir;
    fs::path archive = dir.path() / "a.zip";
    const std::string content(64, 'A');
    WriteRawArchive(archive, {{"ok.txt", "fine"}, {"bad.txt", content}, {"new.txt", content}});
    std::string bytes = lwtest::ReadBytes(archive);
    // The entries are stored uncompressed, so their 64 letters can be found in the archive. After
    // the change 53 letters are left in a row, too few to match again, and the search goes on to
    // the next entry. Both damaged entries are changed, "ok.txt" is not.
    for (std::size_t at = bytes.find(content); at != std::string::npos; at = bytes.find(content, at + 1))
        bytes[at + 10] = 'B';  // the stored checksums no longer fit
    lwtest::WriteBytes(archive, bytes);
    fs::path target = dir.path() / "t";
    WriteFile(target / "ok.txt", "stale");
    WriteFile(target / "bad.txt", "old");

    lw::ReadZip reader(archive.string(), kLabel);
    ASSERT_TRUE(reader.isOpen());
    ASSERT_TRUE(reader.NextEntry());
    EXPECT_TRUE(reader.ExtractEntry(target.string()));
    ASSERT_TRUE(reader.NextEntry());
    EXPECT_FALSE(reader.ExtractEntry(target.string()));
    ASSERT_TRUE(reader.NextEntry());
    EXPECT_FALSE(reader.ExtractEntry(target.string()));
    // The list would also show a temporary file left in the target folder after a failed
    // extraction.
    EXPECT_EQ(FilesBelow(target), (std::vector<std::string>{"bad.txt", "ok.txt"}));
    EXPECT_EQ(lwtest::ReadBytes(target / "ok.txt"), "fine");
    EXPECT_EQ(lwtest::ReadBytes(target / "bad.txt"), "old");
}

// An open reader without a current entry extracts nothing, and the target folder is not created
// either.
TEST(Zip, ExtractBeforeTheFirstEntryDoesNothing)
{
    lwtest::TempDir dir;
    fs::path archive = dir.path() / "a.zip";
    WriteRawArchive(archive, {{"a.txt", "a"}});
    lw::ReadZip reader(archive.string(), kLabel);
    ASSERT_TRUE(reader.isOpen());
    EXPECT_FALSE(reader.ExtractEntry((dir.path() / "t").string()));
    EXPECT_FALSE(fs::exists(dir.path() / "t"));
}

// A file stands where the target folder itself is needed, so no entry could be extracted. That is
// thrown as FileError, while a clash of a single entry below the target is answered with false and
// a refusal, as the next test shows.
TEST(Zip, UnwritableTargetRaisesFileError)
{
    lwtest::TempDir dir;
    fs::path archive = dir.path() / "a.zip";
    WriteRawArchive(archive, {{"a/b.txt", "b"}});
    lwtest::WriteBytes(dir.path() / "blocker", "a file where the target folder is needed");
    lw::ReadZip reader(archive.string(), kLabel);
    ASSERT_TRUE(reader.NextEntry());
    EXPECT_THROW(reader.ExtractEntry((dir.path() / "blocker").string()), lw::FileError);
    EXPECT_EQ(FilesBelow(dir.path()), (std::vector<std::string>{"a.zip", "blocker"}));
}

// An entry whose place under the target folder is taken by what an earlier entry made, or what was
// there before, is refused with why and writes nothing; the entries after it are extracted.
TEST(Zip, AnEntryMeetingAFileOrAFolderIsRefusedAlone)
{
    lwtest::TempDir dir;
    const fs::path archive = dir.path() / "a.zip";
    using Refusal = lw::EntryRefusal;
    // One entry and what extracting it must report. The order of the rows matters, as later
    // entries collide with what earlier ones have just made.
    struct Row {
        RawEntry entry;
        Refusal refusal;
    };
    const Row rows[] = {
        {{"Good.lw4", "project"}, Refusal::none},
        {{"Good.lw4/inner.txt", "x"}, Refusal::insideFile},  // inside the file just written
        {{"Sub/", ""}, Refusal::none},
        {{"Sub", "a file over the folder just made"}, Refusal::fileOverFolder},
        {{"Good.lw4/", ""}, Refusal::folderOverFile},
        {{"Taken/a/b.txt", "x"}, Refusal::fileOverFolder},       // a folder there before
        {{"Plain.txt/deeper/c.txt", "x"}, Refusal::insideFile},  // a file there before
        {{"pic.jpg", "JPEG"}, Refusal::none},
    };
    std::vector<RawEntry> entries;
    for (const Row& row : rows) entries.push_back(row.entry);
    WriteRawArchive(archive, entries);
    const fs::path target = dir.path() / "t";
    // The folder is itself called "b.txt", so the file entry "Taken/a/b.txt" finds a folder in its
    // place.
    fs::create_directories(target / "Taken" / "a" / "b.txt");
    WriteFile(target / "Plain.txt", "there before");
    lw::ReadZip reader(archive.string(), kLabel);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entry.name);
        ASSERT_TRUE(reader.NextEntry());
        // These collisions concern one entry and not the target folder, so the check of the target
        // must let them pass. An exception here would end the import for the entries that follow.
        EXPECT_NO_THROW(reader.CheckTargetAs(target.string(), reader.entryName()));
        EXPECT_EQ(reader.ExtractEntry(target.string()), row.refusal == Refusal::none);
        // refusal() belongs to the last ExtractEntry: after a refused entry the next good one must
        // bring it back to none.
        EXPECT_EQ(reader.refusal(), row.refusal);
    }
    EXPECT_EQ(FilesBelow(target), (std::vector<std::string>{"Good.lw4", "Plain.txt", "pic.jpg"}));
    EXPECT_EQ(lwtest::ReadBytes(target / "Good.lw4"), "project");
    EXPECT_EQ(lwtest::ReadBytes(target / "pic.jpg"), "JPEG");
    EXPECT_TRUE(fs::is_directory(target / "Sub"));
}

namespace {

// An archive of a project, a picture and its note (stored or compressed as given), and its bytes.
struct SkirtArchive {
    std::string project = "<project>" + std::string(300, 'p') + "</project>";
    std::string picture = AllBytes();
    std::string note = "Around the chest";
    std::string bytes;
};

// Only the note takes the given method. The project and the picture stay uncompressed, so that
// tests can find their bytes in the archive and cut or change it at a known place. The label goes
// in as the comment and therefore makes up the last 20 bytes.
SkirtArchive WriteSkirtArchive(const fs::path& whole, zip_int32_t noteMethod)
{
    SkirtArchive made;
    WriteRawArchive(whole,
                    {{"Designers/Skirt.lw4", made.project},
                     {"MeasurePictures/chest.jpg", made.picture},
                     {"MeasurePictures/chest.txt", made.note, ZIP_FL_ENC_RAW, noteMethod}},
                    kLabel);
    made.bytes = lwtest::ReadBytes(whole);
    return made;
}

}  // namespace

// An archive whose end is missing opens with the entries that lie whole before the cut, read from their
// own headers, and names the entry the cut goes through when its name is left.
TEST(Zip, AnArchiveCutShortOpensWithTheEntriesBeforeTheCut)
{
    lwtest::TempDir dir;
    const fs::path whole = dir.path() / "whole.zip";
    const SkirtArchive made = WriteSkirtArchive(whole, ZIP_CM_STORE);
    const std::string& project = made.project;
    const std::string& picture = made.picture;
    const std::string& note = made.note;
    const std::string& bytes = made.bytes;
    // The project and the picture are stored as they are, so searching the archive gives their
    // offsets. The first directory signature is the directory's start, since no entry's data
    // contains it.
    const std::size_t pictureAt = bytes.find(picture);
    const std::size_t projectEnd = bytes.find(project) + project.size();
    const std::size_t directory = bytes.find("PK\x01\x02");
    ASSERT_NE(pictureAt, std::string::npos);
    ASSERT_NE(directory, std::string::npos);
    const std::vector<std::string> all = {"Designers/Skirt.lw4", "MeasurePictures/chest.jpg",
                                          "MeasurePictures/chest.txt"};
    // The size says how many bytes are kept from the front. The entries are those expected to come
    // back whole, and lost lists those the reader must name as missing.
    struct Case {
        const char* name;
        std::size_t size;                  // the bytes kept
        std::vector<std::string> entries;  // the whole ones, in order
        std::vector<lw::LostEntry> lost;
    };
    // The three values are the entry's name, whether the cut goes through it (false means
    // damaged), and how many entries kept by the reader stand before it.
    const lw::LostEntry cutPicture{"MeasurePictures/chest.jpg", true, 1};
    // Without its last 22 bytes the archive keeps 20 of the end record's 22, and without the
    // comment alone it still counts as cut. A cut exactly between two entries loses nothing that
    // can be named, as nothing tells of a next one. A cut 12 bytes into a header comes before the
    // name, so the lost entry has none.
    const Case cases[] = {
        {"the last 22 bytes gone", bytes.size() - 22, all, {}},
        {"only the comment gone", bytes.size() - std::string(kLabel).size(), all, {}},
        {"cut in the end record", bytes.size() - 30, all, {}},
        {"cut in the central directory", directory + 10, all, {}},
        {"cut right after the project's entry", projectEnd, {all[0]}, {}},
        {"cut in the picture's header", projectEnd + 12, {all[0]}, {{"", true, 1}}},
        {"cut in the picture's data", pictureAt + 100, {all[0]}, {cutPicture}},
        {"cut in half", bytes.size() / 2, {all[0]}, {cutPicture}},
        {"cut in the first header", 20, {}, {{"", true, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArchiveOfBytes read = ReadBytesAsArchive(dir.path(), bytes.substr(0, c.size));
        lw::ReadZip& reader = *read.reader;
        const fs::path& target = read.target;
        ASSERT_TRUE(reader.isOpen());
        EXPECT_TRUE(reader.cutShort());
        // The two states exclude each other: a missing end makes the archive cut short, and
        // damagedDirectory is kept for one whose end record is still there.
        EXPECT_FALSE(reader.directoryDamaged());
        EXPECT_EQ(reader.lostEntries(), c.lost);
        std::vector<std::string> names;
        while (reader.NextEntry()) {
            names.push_back(reader.entryName());
            EXPECT_TRUE(reader.ExtractEntry(target.string())) << reader.entryName();
        }
        EXPECT_EQ(names, c.entries);
        if (!c.entries.empty()) {
            EXPECT_EQ(lwtest::ReadBytes(target / "Designers/Skirt.lw4"), project);
        }
        if (c.entries.size() == 3) {
            EXPECT_EQ(lwtest::ReadBytes(target / "MeasurePictures/chest.jpg"), picture);
            EXPECT_EQ(lwtest::ReadBytes(target / "MeasurePictures/chest.txt"), note);
        }
    }
    // An undamaged archive must report neither state, or each normal import would look like a
    // rescue.
    EXPECT_FALSE(lw::ReadZip(whole.string(), kLabel).cutShort());
    EXPECT_FALSE(lw::ReadZip(whole.string(), kLabel).directoryDamaged());
}

// An archive whose end record is there but whose directory libzip cannot use (a damaged record, wrong
// offsets or counts) opens as one cut short: with the entries that lie whole from its start, read from
// their own headers, the comment kept, and the name of the entry the reading stops in.
TEST(Zip, AnArchiveWhoseDirectoryIsDamagedOpensWithItsWholeEntries)
{
    lwtest::TempDir dir;
    const fs::path whole = dir.path() / "whole.zip";
    // The note is compressed here, so the reading from the headers also meets a deflated entry
    // among stored ones.
    const SkirtArchive made = WriteSkirtArchive(whole, ZIP_CM_DEFLATE);
    const std::string& project = made.project;
    const std::string& picture = made.picture;
    const std::string& note = made.note;
    const std::string& bytes = made.bytes;
    const std::size_t directory = bytes.find("PK\x01\x02");
    const std::size_t secondRecord = bytes.find("PK\x01\x02", directory + 4);
    const std::size_t end = bytes.rfind("PK\x05\x06");
    // The first header stands at offset 0, so a search from offset 4 finds the second one, the
    // picture's.
    const std::size_t pictureHeader = bytes.find("PK\x03\x04", 4);
    ASSERT_NE(secondRecord, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // Overwrites bytes without changing the length, so the offsets found above hold for each
    // changed copy. Fields that contain NULs have to come as strings with an explicit length.
    auto withField = [&bytes](std::size_t at, const std::string& field) {
        std::string changed = bytes;
        changed.replace(at, field.size(), field);
        return changed;
    };
    const std::string directoryAndEnd = bytes.substr(directory);
    const std::vector<std::pair<std::string, std::string>> all = {{"Designers/Skirt.lw4", project},
                                                                  {"MeasurePictures/chest.jpg", picture},
                                                                  {"MeasurePictures/chest.txt", note}};
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::pair<std::string, std::string>> entries;  // the whole ones, in order
        std::vector<lw::LostEntry> lost;
    };
    const lw::LostEntry damagedPicture{"MeasurePictures/chest.jpg", false, 1};
    // Offsets from a directory record are 8 for the flags, 28 for the name's length and 42 for the
    // header's offset; from the end record, 8 for two counts of 2 bytes, 12 for the directory's
    // size and 16 for its offset. The archive has 3 entries, so counts of 4 and 1 are both wrong.
    // The Zip64 rows lengthen the entries, and the unchanged directory no longer points at them.
    const Case cases[] = {
        {"a directory record's signature damaged", withField(secondRecord, "PX"), all, {}},
        {"a directory record's offset wrong",
         withField(directory + 42, std::string("\x07\0\0\0", 4)),
         all,
         {}},
        {"a directory record flagging its entry as encrypted", withField(directory + 8, "\x01"), all, {}},
        {"a directory record's name length wrong", withField(directory + 28, "\xF4\x01"), all, {}},
        {"more entries counted than the directory holds",
         withField(end + 8, std::string("\x04\0\x04\0", 4)),
         all,
         {}},
        {"fewer entries counted than the directory holds",
         withField(end + 8, std::string("\x01\0\x01\0", 4)),
         all,
         {}},
        {"the directory's offset wrong", withField(end + 16, std::string("\x05\0\0\0", 4)), all, {}},
        {"the directory's size wrong", withField(end + 12, std::string("\x05\0\0\0", 4)), all, {}},
        {"the directory overwritten",
         bytes.substr(0, directory) + std::string(end - directory, '\0') + bytes.substr(end),
         all,
         {}},
        {"Zip64 sizes in the headers, the directory's offsets no longer fitting",
         lwtest::Zip64LocalEntries(bytes, false) + directoryAndEnd,
         all,
         {}},
        {"streamed with Zip64 sizes, the directory's offsets no longer fitting",
         lwtest::Zip64LocalEntries(bytes, true) + directoryAndEnd,
         all,
         {}},
        {"the picture's own header giving a size past the end",
         withField(pictureHeader + 18, "\xFF\xFF\xFF\x7F"),
         {all[0], all[2]},
         {damagedPicture}},
        {"the picture's own header damaged",
         withField(pictureHeader, "PX"),
         {all[0], all[2]},
         {damagedPicture}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArchiveOfBytes read = ReadBytesAsArchive(dir.path(), c.bytes);
        lw::ReadZip& reader = *read.reader;
        const fs::path& target = read.target;
        ASSERT_TRUE(reader.isOpen());
        EXPECT_TRUE(reader.directoryDamaged());
        EXPECT_FALSE(reader.cutShort());
        EXPECT_EQ(reader.archiveRefusal(), lw::ArchiveRefusal::none);
        EXPECT_EQ(reader.lostEntries(), c.lost);
        // The end record is intact in all of these cases, so the comment can still be read from
        // it.
        EXPECT_EQ(reader.comment(), kLabel);
        EXPECT_EQ(ExtractEveryEntry(reader, target), c.entries);
    }
}

// The writer's own archives compress their entries, and another tool's may put sizes after the data:
// the entries before the cut still come back whole.
TEST(Zip, ACutShortArchiveGivesBackCompressedAndStreamedEntries)
{
    lwtest::TempDir dir;
    const fs::path base = dir.path() / "P";
    const std::string first = std::string(5000, 'a') + AllBytes();
    WriteFile(base / "first.lw4", first);
    WriteFile(base / "second.txt", std::string(20000, 'b'));
    const fs::path written = dir.path() / "w.zip";
    {
        lw::WriteZip writer(written.string(), kLabel);
        ASSERT_TRUE(writer.AddFile((base / "first.lw4").string(), base.string()));
        ASSERT_TRUE(writer.AddFile((base / "second.txt").string(), base.string()));
        ASSERT_TRUE(writer.Finish());
    }
    const std::string compressed = lwtest::ReadBytes(written);
    // This archive is kept with the tests. Its single entry holds "hello" 100 times, and its sizes
    // follow the data.
    const std::string streamed = lwtest::ReadBytes(lwtest::DataPath("foundation/zip/streamed.zip"));
    std::string hello;
    for (int i = 0; i < 100; ++i) hello += "hello";
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    // The name "second.txt" has 10 bytes, so 12 bytes from its start leave 2 bytes after it. The
    // Zip64 row uses the offset from the plain archive: its first entry is longer, so the cut
    // falls earlier in the second entry but still after the first. Losing 4 bytes of the last
    // descriptor is enough to lose its entry.
    const Case cases[] = {
        {"compressed, cut in its directory",
         compressed.substr(0, compressed.find("PK\x01\x02") + 4),
         {{"first.lw4", first}, {"second.txt", std::string(20000, 'b')}}},
        {"compressed, cut in the second entry",
         compressed.substr(0, compressed.find("second.txt") + 12),
         {{"first.lw4", first}}},
        {"streamed, cut in its directory",
         streamed.substr(0, streamed.find("PK\x01\x02") + 4),
         {{"a/b.txt", hello}}},
        {"Zip64 sizes in the headers, cut after the entries",
         lwtest::Zip64LocalEntries(compressed, false),
         {{"first.lw4", first}, {"second.txt", std::string(20000, 'b')}}},
        {"Zip64 sizes in the headers, cut in the second entry",
         lwtest::Zip64LocalEntries(compressed, false).substr(0, compressed.find("second.txt") + 12),
         {{"first.lw4", first}}},
        {"streamed with Zip64 sizes, cut after the entries",
         lwtest::Zip64LocalEntries(compressed, true),
         {{"first.lw4", first}, {"second.txt", std::string(20000, 'b')}}},
        {"streamed with Zip64 sizes, cut in the last descriptor",
         lwtest::Zip64LocalEntries(compressed, true)
             .substr(0, lwtest::Zip64LocalEntries(compressed, true).size() - 4),
         {{"first.lw4", first}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArchiveOfBytes read = ReadBytesAsArchive(dir.path(), c.bytes);
        lw::ReadZip& reader = *read.reader;
        const fs::path& target = read.target;
        ASSERT_TRUE(reader.isOpen());
        EXPECT_TRUE(reader.cutShort());
        EXPECT_EQ(ExtractEveryEntry(reader, target), c.entries);
    }
}

// Bytes that begin as an archive and end before its end record, malformed in other ways as well: the
// reader opens what lies whole and checks it as any archive, refuses what is ambiguous, and never
// reads past the bytes.
TEST(Zip, MalformedArchivesCutShort)
{
    lwtest::TempDir dir;
    const fs::path whole = dir.path() / "whole.zip";
    WriteRawArchive(whole, {{"a.txt", "first entry"}, {"b.txt", "second entry"}});
    const std::string bytes = lwtest::ReadBytes(whole);
    // Without directory and end record each case counts as cut short, whatever else is wrong with
    // it.
    const std::string local = bytes.substr(0, bytes.find("PK\x01\x02"));
    auto withField = [&local](std::size_t at, const std::string& field) {
        std::string changed = local;
        changed.replace(at, field.size(), field);
        return changed;
    };
    // Changing one letter leaves the header and the sizes right, so the damage shows only in the
    // checksum.
    std::string damagedData = local;
    damagedData[damagedData.find("first entry")] = 'F';
    // Turns "b.txt" into "a.txt" in the header, which gives two whole entries of one name.
    std::string sameNames = local;
    sameNames[sameNames.find("b.txt")] = 'a';
    // Entries are the names the reader lists and extracted the result of ExtractEntry for each of
    // them, in the same order. An archive that must not open has both empty and gives its reason
    // in refusal.
    struct Case {
        const char* name;
        std::string bytes;
        bool open;
        std::vector<std::string> entries;
        std::vector<bool> extracted;
        lw::ArchiveRefusal refusal;
        std::vector<lw::LostEntry> lost;
    };
    using R = lw::ArchiveRefusal;
    const std::vector<lw::LostEntry> damagedFirst = {{"a.txt", false, 0}};
    // The offsets lie in the first header: 6 flags, 18 compressed size, 22 full size, 26 name
    // length, 28 extra length. With an extra length of 4 the data's "firs" is taken as a field:
    // "fi" its kind, "rs" a size of 29554, far beyond the 4 bytes. Data with a wrong checksum is
    // still listed and not lost; it fails when extracted. Two entries of one name close the whole
    // archive.
    const Case cases[] = {
        {"the signature alone", "PK\x03\x04", true, {}, {}, R::none, {{"", true, 0}}},
        {"a huge compressed size",
         withField(18, "\xFF\xFF\xFF\x7F"),
         true,
         {"b.txt"},
         {true},
         R::none,
         damagedFirst},
        {"Zip64 sizes",
         withField(18, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"),
         true,
         {"b.txt"},
         {true},
         R::none,
         damagedFirst},
        {"a huge name length", withField(26, "\xFF\xFF"), true, {"b.txt"}, {true}, R::none, {{"", false, 0}}},
        {"a descriptor announced but missing",
         withField(6, "\x08"),
         true,
         {"b.txt"},
         {true},
         R::none,
         damagedFirst},
        {"extra fields that overrun the header's extra bytes",
         withField(28, "\x04\x00"),
         true,
         {"b.txt"},
         {true},
         R::none,
         damagedFirst},
        {"data that fails its check sum", damagedData, true, {"a.txt", "b.txt"}, {false, true}, R::none, {}},
        {"two entries of one name", sameNames, false, {}, {}, R::sameName, {}},
        {"garbage after the entries", local + "garbage", true, {"a.txt", "b.txt"}, {true, true}, R::none, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArchiveOfBytes read = ReadBytesAsArchive(dir.path(), c.bytes);
        lw::ReadZip& reader = *read.reader;
        const fs::path& target = read.target;
        EXPECT_EQ(reader.isOpen(), c.open);
        EXPECT_TRUE(reader.cutShort());
        EXPECT_FALSE(reader.directoryDamaged());
        EXPECT_EQ(reader.archiveRefusal(), c.refusal);
        EXPECT_EQ(reader.lostEntries(), c.lost);
        std::vector<std::string> names;
        std::vector<bool> extracted;
        while (reader.NextEntry()) {
            names.push_back(reader.entryName());
            extracted.push_back(reader.ExtractEntry(target.string()));
        }
        EXPECT_EQ(names, c.entries);
        EXPECT_EQ(extracted, c.extracted);
    }
}

namespace {

// The entries up to the central directory of an archive of the entries, stored, without comment.
std::string LocalEntriesOf(const fs::path& whole, const std::vector<RawEntry>& entries)
{
    WriteRawArchive(whole, entries);
    const std::string bytes = lwtest::ReadBytes(whole);
    return bytes.substr(0, bytes.find("PK\x01\x02"));
}

}  // namespace

// After an entry that cannot be read whole the reader goes on at the next entry that reads whole, in an
// archive cut short and in one whose directory is damaged alike, and names each entry it loses: by its
// own header, by the directory record that points at it, or, with neither, as one without a name. A
// signature met by chance in an entry's data neither ends the entry nor counts as one.
TEST(Zip, AfterAnEntryThatIsNotWholeTheReadingGoesOnAtTheNextWholeOne)
{
    lwtest::TempDir dir;
    const fs::path whole = dir.path() / "whole.zip";
    // The first two entries hold a header signature inside their data. Taken for a real header, it
    // would split the entry or add a lost one that is not there.
    const std::vector<std::pair<std::string, std::string>> all = {
        {"a.txt", std::string("first, with PK\x03\x04 a false header inside") + AllBytes()},
        {"b.txt", std::string("second, with PK\x03\x04 is no header in its data")},
        {"c.txt", "third"},
        {"d.txt", std::string(200, 'd')}};
    std::vector<RawEntry> raw;
    for (const auto& [name, data] : all) raw.push_back({name, data});
    WriteRawArchive(whole, raw);
    const std::string bytes = lwtest::ReadBytes(whole);
    const std::size_t directory = bytes.find("PK\x01\x02");
    // A local header has 30 fixed bytes before the name, and a name's first place in the archive
    // is its own header. That gives the header's start.
    auto header = [&bytes](const char* name) { return bytes.find(name) - 30; };
    // Sets the compressed size to 0x7FFFFFFF, far past the end of the bytes. The length stays the
    // same, so damage to several entries can be stacked, as b and c below show.
    auto sizePastEnd = [&header](std::string changed, const char* name) {
        return changed.replace(header(name) + 18, 4, "\xFF\xFF\xFF\x7F");
    };
    const std::string bDamaged = sizePastEnd(bytes, "b.txt");
    const std::string bAndCDamaged = sizePastEnd(bDamaged, "c.txt");
    std::string bSignature = bytes;
    bSignature[header("b.txt") + 1] = 'X';
    // The 8 bytes inserted before c's header move all that follows. The directory's offsets no
    // longer fit, and the entries now end at directory + 8, the place where one of the cases cuts.
    std::string garbage = bytes;
    garbage.insert(header("c.txt"), "garbage!");
    std::string aSignature = bytes;
    aSignature[1] = 'X';
    // d's data starts after 30 header bytes and a name of 5. Cuts at dData + 20 keep 20 of its 200
    // bytes.
    const std::size_t dData = header("d.txt") + 30 + 5;
    struct Case {
        const char* name;
        std::string bytes;
        bool cut;                         // cut short; else its directory is damaged
        std::vector<std::size_t> kept;    // of all, in order
        std::vector<lw::LostEntry> lost;  // in order
    };
    const lw::LostEntry b{"b.txt", false, 1};
    // The last number of a lost entry counts kept entries, not positions: with b and c both
    // damaged each stands after 1, and with b damaged and d cut, d stands after 2. Garbage belongs
    // to no header and no directory record, so it is reported once without a name.
    const Case cases[] = {
        {"b's header damaged, the directory there", bDamaged, false, {0, 2, 3}, {b}},
        {"b's header damaged, cut in the directory",
         bDamaged.substr(0, directory + 10),
         true,
         {0, 2, 3},
         {b}},
        {"b's signature spoilt, the directory there", bSignature, false, {0, 2, 3}, {b}},
        {"b's signature spoilt, cut after the entries",
         bSignature.substr(0, directory),
         true,
         {0, 2, 3},
         {{"b.txt", false, 1}}},
        {"b and c damaged, the directory there", bAndCDamaged, false, {0, 3}, {b, {"c.txt", false, 1}}},
        {"b and c damaged, cut in the directory",
         bAndCDamaged.substr(0, directory + 4),
         true,
         {0, 3},
         {b, {"c.txt", false, 1}}},
        {"damage in the last entry", sizePastEnd(bytes, "d.txt"), false, {0, 1, 2}, {{"d.txt", false, 3}}},
        {"cut in the last entry", bytes.substr(0, dData + 20), true, {0, 1, 2}, {{"d.txt", true, 3}}},
        {"b damaged and cut in the last entry",
         bDamaged.substr(0, dData + 20),
         true,
         {0, 2},
         {b, {"d.txt", true, 2}}},
        {"c damaged after a false signature in b's data",
         sizePastEnd(bytes, "c.txt"),
         false,
         {0, 1, 3},
         {{"c.txt", false, 2}}},
        {"garbage between entries, the directory there", garbage, false, {0, 1, 2, 3}, {{"", false, 2}}},
        {"garbage between entries, cut after them",
         garbage.substr(0, directory + 8),
         true,
         {0, 1, 2, 3},
         {{"", false, 2}}},
        {"a's header damaged, the directory there",
         sizePastEnd(bytes, "a.txt"),
         false,
         {1, 2, 3},
         {{"a.txt", false, 0}}},
        {"a's signature spoilt, the directory there", aSignature, false, {1, 2, 3}, {{"a.txt", false, 0}}},
        {"a's signature spoilt, cut after the entries",
         aSignature.substr(0, directory),
         true,
         {1, 2, 3},
         {{"a.txt", false, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArchiveOfBytes read = ReadBytesAsArchive(dir.path(), c.bytes);
        lw::ReadZip& reader = *read.reader;
        const fs::path& target = read.target;
        ASSERT_TRUE(reader.isOpen());
        EXPECT_EQ(reader.cutShort(), c.cut);
        // Each case is one or the other, so the expected value for the directory follows from the
        // cut.
        EXPECT_EQ(reader.directoryDamaged(), !c.cut);
        EXPECT_EQ(reader.lostEntries(), c.lost);
        std::vector<std::pair<std::string, std::string>> kept;
        for (const std::size_t i : c.kept) kept.push_back(all[i]);
        EXPECT_EQ(ExtractEveryEntry(reader, target), kept);
    }
}

// A record of the archive's directory that gives a damaged header's offset names that damaged entry: an
// entry of its name that lies whole elsewhere, in an earlier export stored in it, is not taken for it.
// (The stored export's entry was kept as the archive's own, with the stored export's bytes.)
TEST(Zip, AnEntryNamedLikeADamagedOneInItsStoredArchiveIsNotTakenForIt)
{
    lwtest::TempDir dir;
    // The inner archive uses all three names of the outer one with other contents, so an entry
    // taken from the wrong place is seen by its bytes.
    WriteRawArchive(dir.path() / "inner.zip",
                    {{"a.txt", "the stored a"}, {"b.zip", "the stored b"}, {"c.txt", "the stored c"}});
    const std::vector<std::pair<std::string, std::string>> all = {
        {"a.txt", "first"}, {"b.zip", lwtest::ReadBytes(dir.path() / "inner.zip")}, {"c.txt", "third"}};
    WriteRawArchive(
        dir.path() / "outer.zip",
        {{all[0].first, all[0].second}, {all[1].first, all[1].second}, {all[2].first, all[2].second}});
    std::string bytes = lwtest::ReadBytes(dir.path() / "outer.zip");
    bytes.replace(bytes.find("b.zip") - 30 + 26, 2, "\xFF\xFF");  // b.zip's name's length
    // Nothing of the stored archive's directory reads: its records' signatures spoilt, its end record
    // overwritten.
    const std::size_t innerEnd = bytes.find("PK\x05\x06");
    // The loop ends at the inner end record, so the records of the outer directory, which come
    // later, stay whole and can still name the damaged entry.
    for (std::size_t record = bytes.find("PK\x01\x02"); record < innerEnd;
         record = bytes.find("PK\x01\x02", record + 1))
        bytes[record + 1] = 'X';
    // An end record without a comment has 22 bytes. The replacement has the same length, so the
    // outer offsets stay right.
    bytes.replace(innerEnd, 22, std::string(22, 'X'));
    const ArchiveOfBytes read = ReadBytesAsArchive(dir.path(), bytes);
    ASSERT_TRUE(read.reader->isOpen());
    EXPECT_FALSE(read.reader->cutShort());
    EXPECT_EQ(read.reader->lostEntries(), (std::vector<lw::LostEntry>{{"b.zip", false, 1}}));
    // "a.txt" and "c.txt" must come with "first" and "third"; "the stored a" would mean that the
    // inner archive had been read as part of the outer one.
    EXPECT_EQ(ExtractEveryEntry(*read.reader, read.target),
              (std::vector<std::pair<std::string, std::string>>{all[0], all[2]}));
}

// An entry the cut goes through, holding an earlier export that its deflated data stores in a block of
// bytes as they are, is the one entry lost: the headers of that export are its data. (Each was named as a
// lost entry of its own.)
TEST(Zip, AnExportDeflatedIntoAnEntryTheCutGoesThroughIsItsData)
{
    lwtest::TempDir dir;
    std::string noise;  // bytes that do not shrink
    // A simple generator with a fixed start, so each run gets the same bytes. The top byte of the
    // state is taken, as the low bits of such a generator repeat after short periods.
    for (std::uint32_t state = 7; noise.size() < 40000;) {
        state = state * 1103515245u + 12345u;
        noise += static_cast<char>(state >> 24);
    }
    WriteRawArchive(dir.path() / "inner.zip",
                    {{"x.bin", noise.substr(0, 20000)}, {"y.bin", noise.substr(20000)}});
    WriteRawArchive(dir.path() / "outer.zip",
                    {{"a.txt", "first"},
                     {"c.zip", lwtest::ReadBytes(dir.path() / "inner.zip"), ZIP_FL_ENC_RAW, ZIP_CM_DEFLATE},
                     {"d.txt", "fourth"}});
    const std::string bytes = lwtest::ReadBytes(dir.path() / "outer.zip");
    const std::size_t data = bytes.find("c.zip") + 5;
    // A stored block in deflated data begins with 5 bytes: the block type, filled up to a whole
    // byte, then the length and its complement in 2 bytes each. The inner archive's first header
    // must come right after them, or the test would not meet the case it is for.
    ASSERT_EQ(bytes.find("PK\x03\x04", data), data + 5) << "the export is not stored in a block as it is";
    // The first cut goes through the inner archive's first entry. The second leaves "x.bin" whole
    // before the cut, and it still must not be taken for an entry of the outer archive.
    for (const char* cutAfter : {"x.bin", "y.bin"}) {
        SCOPED_TRACE(cutAfter);
        const ArchiveOfBytes read =
            ReadBytesAsArchive(dir.path(), bytes.substr(0, bytes.find(cutAfter, data) + 100));
        ASSERT_TRUE(read.reader->isOpen());
        EXPECT_TRUE(read.reader->cutShort());
        EXPECT_EQ(read.reader->lostEntries(), (std::vector<lw::LostEntry>{{"c.zip", true, 1}}));
        EXPECT_EQ(ExtractEveryEntry(*read.reader, read.target),
                  (std::vector<std::pair<std::string, std::string>>{{"a.txt", "first"}}));
    }
}

// An archive stored uncompressed in an entry that is lost lends the reading none of its entries: one
// whose name a kept entry has is passed over, and its directory, placing its start inside the lost
// entry, is passed over with the entries read since that entry, so that the entries after it are read
// and none is kept twice; its directory damaged, its end record does the same. (The stored archive's
// entries were kept as the archive's own, its directory ended the reading, and a name kept twice refused
// the whole archive.)
TEST(Zip, AnArchiveStoredInALostEntryLendsItNoEntries)
{
    lwtest::TempDir dir;
    // "a.txt" and "c.txt" also exist in the outer archive, "x.txt" does not. So both a name that
    // clashes and one that would slip in unnoticed are covered.
    WriteRawArchive(
        dir.path() / "inner.zip",
        {{"a.txt", "the stored a"}, {"x.txt", "only in the stored archive"}, {"c.txt", "the stored c"}});
    const std::string inner = lwtest::ReadBytes(dir.path() / "inner.zip");
    const std::vector<std::pair<std::string, std::string>> all = {
        {"a.txt", "first"}, {"b.zip", inner}, {"c.txt", "third"}, {"d.txt", std::string(200, 'd')}};
    std::vector<RawEntry> raw;
    for (const auto& [name, data] : all) raw.push_back({name, data});
    WriteRawArchive(dir.path() / "outer.zip", raw);
    // Here the stored archive is the last entry, so no entry of the outer archive follows to show
    // where it ends.
    WriteRawArchive(dir.path() / "last.zip", {raw[0], raw[1]});
    const std::string bytes = lwtest::ReadBytes(dir.path() / "outer.zip");
    const std::string last = lwtest::ReadBytes(dir.path() / "last.zip");
    auto damaged = [](std::string changed) {  // b.zip's size past the end
        return changed.replace(changed.find("b.zip") - 30 + 18, 4, "\xFF\xFF\xFF\x7F");
    };
    std::string bSignature = bytes;
    bSignature[bytes.find("b.zip") - 30 + 1] = 'X';
    std::string bNameLength = bytes;
    bNameLength.replace(bytes.find("b.zip") - 30 + 26, 2, "\xFF\xFF");
    // The last "a.txt" in the bytes stands in the first record of the outer directory. Searching
    // backwards from it for a record's signature gives that directory's start and passes over the
    // stored archive's records.
    const std::size_t directory = bytes.rfind("PK\x01\x02", bytes.rfind("a.txt"));
    std::string innerDirectorySpoilt = damaged(bytes);
    innerDirectorySpoilt[bytes.find("PK\x01\x02") + 1] = 'X';  // the first record is the stored archive's
    std::string bothSizes = innerDirectorySpoilt;              // nothing in b.zip's header tells its end
    // For an uncompressed entry either size gives the end of the data, so both are damaged. The
    // copies below do the same where the header must not help.
    bothSizes.replace(bytes.find("b.zip") - 30 + 22, 4, "\xFF\xFF\xFF\x7F");
    std::string innerLastRecordSpoilt = damaged(bytes);  // the stored archive's directory read up to it
    // Finds the last directory record before the first end record, which is the stored archive's.
    // Its earlier records stay readable.
    innerLastRecordSpoilt[bytes.rfind("PK\x01\x02", bytes.find("PK\x05\x06")) + 1] = 'X';
    std::string bothSizesEndSpoilt = damaged(bytes);
    bothSizesEndSpoilt.replace(bytes.find("b.zip") - 30 + 22, 4, "\xFF\xFF\xFF\x7F");
    bothSizesEndSpoilt[bytes.find("PK\x05\x06") + 1] = 'X';
    std::string firstAndEndSpoilt = damaged(bytes);  // nothing of the stored archive's directory walks
    firstAndEndSpoilt.replace(bytes.find("b.zip") - 30 + 22, 4, "\xFF\xFF\xFF\x7F");
    firstAndEndSpoilt[bytes.find("PK\x01\x02") + 1] = 'X';
    firstAndEndSpoilt[bytes.find("PK\x05\x06") + 2] = 'X';
    // Combines a header whose name cannot be read with a stored directory that does not begin
    // properly.
    std::string nameLengthFirstSpoilt = bNameLength;
    nameLengthFirstSpoilt[bytes.find("PK\x01\x02")] = 'X';
    std::string bothSizesLastRecord = innerLastRecordSpoilt;
    bothSizesLastRecord.replace(bytes.find("b.zip") - 30 + 22, 4, "\xFF\xFF\xFF\x7F");
    struct Case {
        const char* name;
        std::string bytes;
        bool cut;
        std::vector<std::size_t> kept;  // of all, in order
        std::vector<lw::LostEntry> lost;
    };
    // Cuts in d.txt come 40 bytes after the start of its name, 35 bytes into its data. The entries
    // kept are those of the outer archive alone, never "x.txt". When b.zip is last, it counts as
    // damaged with the directory there, but as cut without it. When its name's length is damaged
    // and the directory is gone, it is reported without a name.
    const Case cases[] = {
        {"b.zip damaged, the directory there", damaged(bytes), false, {0, 2, 3}, {{"b.zip", false, 1}}},
        {"b.zip damaged, cut in the directory",
         damaged(bytes).substr(0, directory + 10),
         true,
         {0, 2, 3},
         {{"b.zip", false, 1}}},
        {"b.zip damaged, its own directory spoilt, the directory there",
         innerDirectorySpoilt,
         false,
         {0, 2, 3},
         {{"b.zip", false, 1}}},
        {"b.zip damaged, its own directory spoilt, cut in the directory",
         innerDirectorySpoilt.substr(0, directory + 10),
         true,
         {0, 2, 3},
         {{"b.zip", false, 1}}},
        {"b.zip damaged, its own directory spoilt, cut in d.txt",
         innerDirectorySpoilt.substr(0, bytes.rfind("d.txt", directory) + 40),
         true,
         {0, 2},
         {{"b.zip", false, 1}, {"d.txt", true, 2}}},
        {"b.zip's sizes damaged, its own directory spoilt, cut in the directory",
         bothSizes.substr(0, directory + 10),
         true,
         {0, 2, 3},
         {{"b.zip", false, 1}}},
        {"b.zip's sizes damaged, its own directory spoilt, cut in d.txt",
         bothSizes.substr(0, bytes.rfind("d.txt", directory) + 40),
         true,
         {0, 2},
         {{"b.zip", false, 1}, {"d.txt", true, 2}}},
        {"b.zip damaged, its own directory's last record spoilt, cut in d.txt",
         innerLastRecordSpoilt.substr(0, bytes.rfind("d.txt", directory) + 40),
         true,
         {0, 2},
         {{"b.zip", false, 1}, {"d.txt", true, 2}}},
        {"b.zip's sizes damaged, its own directory's last record spoilt, cut in the directory",
         bothSizesLastRecord.substr(0, directory + 10),
         true,
         {0, 2, 3},
         {{"b.zip", false, 1}}},
        {"b.zip's sizes damaged, its own end record spoilt, cut in the directory",
         bothSizesEndSpoilt.substr(0, directory + 10),
         true,
         {0, 2, 3},
         {{"b.zip", false, 1}}},
        {"b.zip's sizes damaged, its own first record and end record spoilt, cut in the directory",
         firstAndEndSpoilt.substr(0, directory + 10),
         true,
         {0, 2, 3},
         {{"b.zip", false, 1}}},
        {"b.zip's name's length damaged, its own first record spoilt, cut in its end record",
         nameLengthFirstSpoilt.substr(0, bytes.find("PK\x05\x06") + 20),  // past b.zip's size from its name
         true,
         {0},
         {{"", true, 1}}},
        {"b.zip's signature spoilt, cut in its stored archive",
         bSignature.substr(0, bytes.find("x.txt") + 10),
         true,
         {0},
         {{"b.zip", true, 1}}},
        {"b.zip's name's length damaged, cut in its stored archive",
         bNameLength.substr(0, bytes.find("x.txt") + 10),
         true,
         {0},
         {{"", true, 1}}},
        {"b.zip's signature spoilt, the directory there",
         bSignature,
         false,
         {0, 2, 3},
         {{"b.zip", false, 1}}},
        {"b.zip damaged and last, the directory there", damaged(last), false, {0}, {{"b.zip", false, 1}}},
        {"b.zip damaged and last, cut in the directory",
         damaged(last).substr(0, last.rfind("PK\x01\x02", last.rfind("a.txt")) + 10),
         true,
         {0},
         {{"b.zip", true, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArchiveOfBytes read = ReadBytesAsArchive(dir.path(), c.bytes);
        ASSERT_TRUE(read.reader->isOpen());
        EXPECT_EQ(read.reader->cutShort(), c.cut);
        EXPECT_EQ(read.reader->lostEntries(), c.lost);
        std::vector<std::pair<std::string, std::string>> kept;
        for (const std::size_t i : c.kept) kept.push_back(all[i]);
        // Comparing names with contents also catches a stored "a.txt" or "c.txt" that took the
        // place of the real one.
        EXPECT_EQ(ExtractEveryEntry(*read.reader, read.target), kept);
    }
}

// An empty entry whose sizes are damaged, in an archive cut short, holds no archive that the cut goes
// through: the entry after it, whose header its data would begin with, is kept. (Its size damaged as
// well, it was taken for one holding an archive to the cut, and every entry after it was lost.)
TEST(Zip, AnEmptyEntryWhoseSizesAreDamagedHoldsNoArchive)
{
    lwtest::TempDir dir;
    WriteRawArchive(
        dir.path() / "empty.zip",
        {{"a.txt", "first"}, {"e.txt", ""}, {"c.txt", "third"}, {"d.txt", std::string(200, 'd')}});
    std::string bytes = lwtest::ReadBytes(dir.path() / "empty.zip");
    // Overwrites the compressed and the full size in one go, 4 bytes each from offset 18. Nothing
    // in the header then tells that the entry is empty.
    bytes.replace(bytes.find("e.txt") - 30 + 18, 8, std::string("\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x7F", 8));
    // The cut comes 35 bytes into the data of d.txt, after c.txt has ended, so one entry is
    // damaged, one is whole and one is cut.
    const ArchiveOfBytes read = ReadBytesAsArchive(dir.path(), bytes.substr(0, bytes.find("d.txt") + 40));
    ASSERT_TRUE(read.reader->isOpen());
    EXPECT_TRUE(read.reader->cutShort());
    EXPECT_EQ(read.reader->lostEntries(),
              (std::vector<lw::LostEntry>{{"e.txt", false, 1}, {"d.txt", true, 2}}));
    EXPECT_EQ(ExtractEveryEntry(*read.reader, read.target),
              (std::vector<std::pair<std::string, std::string>>{{"a.txt", "first"}, {"c.txt", "third"}}));
}

// Bytes full of signatures, of headers that each want a data descriptor and of descriptors that close
// none, are read in one pass: the entry that lies whole after them is kept and each header that reads
// as one is named as lost. (Searching the bytes for a descriptor anew from each header took time of
// the square of their length.)
TEST(Zip, BytesFullOfSignaturesAreReadInOnePass)
{
    lwtest::TempDir dir;
    const std::string last = LocalEntriesOf(dir.path() / "last.zip", {{"last.txt", "the last entry"}});
    // A header flagging a descriptor (version 2.0, stored, a one-letter name), then a descriptor whose
    // compressed size (1) is not its distance from the data (0).
    std::string wanting("PK\x03\x04\x14\x00\x08\x00", 8);
    // The 18 zeros fill method, time, date, checksum and both sizes up to offset 26. Then come a
    // name length of 1, no extra bytes and the name "n". With the descriptor's 16 bytes one repeat
    // has 47 bytes, so 60000 of them make 2820000.
    wanting.append(18, '\0');
    wanting += std::string("\x01\x00\x00\x00n", 5);
    wanting += std::string("PK\x07\x08", 4) + std::string(4, '\0') + std::string("\x01\0\0\0\x01\0\0\0", 8);
    constexpr std::size_t kRepeats = 60000;
    std::string descriptors;
    for (std::size_t i = 0; i < kRepeats; ++i) descriptors += wanting;
    std::string signatures;
    // Gives 4000000 bytes in which a header signature begins at each fourth one.
    for (std::size_t i = 0; i < 1000000; ++i) signatures += "PK\x03\x04";
    // Unchanged, the two bytes at offset 26 would be 03 04, a name length of 1027. Set to 5, they
    // let a name be read from offset 30, which falls in the middle of a signature.
    signatures.replace(26, 2, std::string("\x05\x00", 2));  // the first header's name: "\x03\x04PK\x03"
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t lost;
        std::string firstLost;
    };
    const Case cases[] = {
        {"headers wanting descriptors that close none", descriptors + last, kRepeats, "n"},
        {"header signatures alone", signatures + last, 1, std::string("\x03\x04PK\x03", 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArchiveOfBytes read = ReadBytesAsArchive(dir.path(), c.bytes);
        lw::ReadZip& reader = *read.reader;
        ASSERT_TRUE(reader.isOpen());
        EXPECT_TRUE(reader.cutShort());
        // An ASSERT, since front() and back() below need at least one lost entry.
        ASSERT_EQ(reader.lostEntries().size(), c.lost);
        // No entry is kept before the damaged ones, so the count in front is 0 even after
        // thousands of lost headers.
        EXPECT_EQ(reader.lostEntries().front(), (lw::LostEntry{c.firstLost, false, 0}));
        EXPECT_EQ(reader.lostEntries().back().name, c.firstLost);
        ASSERT_TRUE(reader.NextEntry());
        EXPECT_EQ(reader.entryName(), "last.txt");
        EXPECT_TRUE(reader.ExtractEntry(dir.str()));
        EXPECT_EQ(lwtest::ReadBytes(dir.path() / "last.txt"), "the last entry");
        EXPECT_FALSE(reader.NextEntry());
    }
}

// More entries than a plain end record counts, and an entry of more than 4 GiB told by the Zip64 field
// of its header, are read from the headers of an archive cut short: its directory gets the Zip64
// records they need.
TEST(Zip, ACutShortArchiveKeepsEntriesThatNeedZip64)
{
    lwtest::TempDir dir;
    // 70000 entries of one byte, their names of one length.
    const std::string one = LocalEntriesOf(dir.path() / "one.zip", {{"e00000", "x"}});
    constexpr int kMany = 70000;
    std::string many;
    // Copies the sample entry and puts another name of 6 bytes over the old one at offset 30: 42
    // gives "e00042". The data is the same, so checksum and sizes stay right. The names must
    // differ, because two entries of one name would close the archive.
    for (int i = 0; i < kMany; ++i) {
        std::string name = std::to_string(i);
        name = "e" + std::string(5 - name.size(), '0') + name;
        many += one.substr(0, 30) + name + one.substr(36);
    }
    // More than 4 GiB of zeros, deflated: blocks of 1 MiB flushed whole, so that each stands alone.
    constexpr std::size_t kBlock = 1 << 20;
    // 4097 blocks of 1 MiB make 4296015872 bytes, one block more than 4 GiB.
    constexpr std::size_t kBlocks = 4097;
    const std::string zeros(kBlock, '\0');
    z_stream stream{};
    // Negative window bits make raw deflate data without the zlib header and checksum, which is
    // the form a zip entry holds.
    ASSERT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string block(kBlock, '\0');
    // Compresses one input into the shared buffer and returns the bytes produced. The buffer is
    // used anew in each call, so the result is a copy of it.
    auto deflated = [&stream, &block](const std::string& in, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        stream.avail_in = static_cast<uInt>(in.size());
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = static_cast<uInt>(block.size());
        EXPECT_NE(deflate(&stream, flush), Z_STREAM_ERROR);
        return block.substr(0, block.size() - stream.avail_out);
    };
    // A full flush ends on a whole byte and forgets earlier data. The compressed block therefore
    // refers to nothing before it and can be repeated 4097 times without compressing again.
    const std::string full = deflated(zeros, Z_FULL_FLUSH);
    // An empty last block closes the stream; without it the repeated blocks would have no end.
    const std::string finish = deflated("", Z_FINISH);
    deflateEnd(&stream);
    const uLong blockCrc = crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), kBlock);
    uLong crc = 0;
    std::string data;
    for (std::size_t i = 0; i < kBlocks; ++i) {
        data += full;
        // Joins the checksums by calculation from the block's checksum and length, so the 4 GiB
        // are never built in memory.
        crc = crc32_combine(crc, blockCrc, kBlock);
    }
    data += finish;
    std::string big("PK\x03\x04\x2D\x00\x00\x00\x08\x00\x00\x00\x21\x50", 14);  // Zip64's version, deflated
    lwtest::AppendLittleEndian(big, crc, 4);
    // Both sizes are set to all ones, which in a zip header says that the real values stand in the
    // Zip64 field.
    lwtest::AppendLittleEndian(big, 0xFFFFFFFF, 4);
    lwtest::AppendLittleEndian(big, 0xFFFFFFFF, 4);
    lwtest::AppendLittleEndian(big, 7, 2);
    // The 20 extra bytes are the field's kind and length, 2 bytes each, and two sizes of 8 bytes,
    // the full one first and the compressed one after it.
    lwtest::AppendLittleEndian(big, 20, 2);
    big += "big.bin";
    big += std::string("\x01\x00\x10\x00", 4);
    lwtest::AppendLittleEndian(big, kBlock * kBlocks, 8);
    lwtest::AppendLittleEndian(big, data.size(), 8);
    big += data;
    const std::string after = LocalEntriesOf(dir.path() / "after.zip", {{"after.txt", "after"}});
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t entries;
        std::vector<std::string> named;  // the first ones
    };
    const Case cases[] = {
        {"70000 entries", many, kMany, {"e00000", "e00001"}},
        {"an entry of more than 4 GiB", big + after, 2, {"big.bin", "after.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArchiveOfBytes read = ReadBytesAsArchive(dir.path(), c.bytes);
        lw::ReadZip& reader = *read.reader;
        ASSERT_TRUE(reader.isOpen());
        EXPECT_TRUE(reader.cutShort());
        EXPECT_EQ(reader.lostEntries(), std::vector<lw::LostEntry>{});
        std::vector<std::string> named;
        std::size_t count = 0;
        // Counts all entries but keeps only as many names as the case compares, so 70000 names
        // need not be listed.
        for (; reader.NextEntry(); ++count)
            if (named.size() < c.named.size()) named.push_back(reader.entryName());
        EXPECT_EQ(count, c.entries);
        EXPECT_EQ(named, c.named);
    }
    // Opens the file written for the last case once more, as the loop above has used up its
    // reader. Stepping past the first entry without extracting it avoids writing 4 GiB to disk.
    lw::ReadZip reader((dir.path() / "case.zip").string(), kLabel);  // the last case's
    ASSERT_TRUE(reader.NextEntry());
    ASSERT_TRUE(reader.NextEntry());
    EXPECT_TRUE(reader.ExtractEntry(dir.str()));  // the entry after the big one, not the big one
    EXPECT_EQ(lwtest::ReadBytes(dir.path() / "after.txt"), "after");
}

// With a mask of 022 a new file gets 0666 less the mask, that is 0644. A file left with the 0600
// usual for private temporary files would fail here.
TEST(Zip, ExtractedFileHasTheUsualPermissions)
{
    lwtest::TempDir dir;
    fs::path archive = dir.path() / "a.zip";
    WriteRawArchive(archive, {{"a.txt", "a"}});
    // The mask is set for the whole process so that the result does not depend on who runs the
    // tests, and the old value is kept to be put back.
    mode_t old = ::umask(022);
    lw::ReadZip reader(archive.string(), kLabel);
    ASSERT_TRUE(reader.NextEntry());
    EXPECT_TRUE(reader.ExtractEntry(dir.str()));
    ::umask(old);
    EXPECT_EQ(fs::status(dir.path() / "a.txt").permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                                  fs::perms::group_read |
                                                                  fs::perms::others_read);
}

// This archive is whole, so it is read through its directory;
// ACutShortArchiveGivesBackCompressedAndStreamedEntries reads the same file without one.
TEST(Zip, ReadsAnArchiveWrittenAsAStream)
{
    // Written to a pipe by another tool: sizes and checksum follow the data (general flag bit 3).
    lwtest::TempDir dir;
    lw::ReadZip reader(lwtest::DataPath("foundation/zip/streamed.zip").string(), kLabel);
    ASSERT_TRUE(reader.isOpen());
    ASSERT_TRUE(reader.NextEntry());
    EXPECT_EQ(reader.entryName(), "a/b.txt");
    EXPECT_TRUE(reader.ExtractEntry(dir.str()));
    std::string expected;
    for (int i = 0; i < 100; ++i) expected += "hello";
    EXPECT_EQ(lwtest::ReadBytes(dir.path() / "a" / "b.txt"), expected);
    EXPECT_FALSE(reader.NextEntry());
}

}  // namespace

namespace {

// What ReplacesDifferentFile says of each entry, against the files already under the target folder.
TEST(Zip, ReplacesDifferentFileOnlyWhenAFileThereHoldsOtherBytes)
{
    lwtest::TempDir dir;
    const fs::path archive = dir.path() / "a.zip";
    const std::string big = AllBytes() + std::string(200000, 'x');
    // The entries pair with the files on disk below: equal, different, a beginning of the other in
    // both directions, large, empty, missing, a folder, and a name that leaves the target.
    WriteRawArchive(archive, {{"same.txt", "same"},
                              {"other.txt", "archive"},
                              {"longer.txt", "abc"},
                              {"shorter.txt", "abcdef"},
                              {"big.bin", big},
                              {"bigchanged.bin", big},
                              {"empty.txt", ""},
                              {"missing.txt", "new"},
                              {"folder/", ""},
                              {"dir.txt", "a folder is there"},
                              {"../escape.txt", "x"}});
    const fs::path target = dir.path() / "target";
    std::string changed = big;
    // Changes one byte far inside the file and leaves its size at 200260, so neither the size nor
    // the first bytes tell the two apart.
    changed[150000] = 'y';
    const std::vector<std::pair<std::string, std::string>> onDisk = {
        {"same.txt", "same"},   {"other.txt", "on disk"},   {"longer.txt", "abcd"},
        {"shorter.txt", "abc"}, {"big.bin", big},           {"bigchanged.bin", changed},
        {"empty.txt", ""},      {"folder/inside.txt", "x"}, {"escape.txt", "x"}};
    for (const auto& [name, bytes] : onDisk) WriteFile(target / name, bytes);
    // A folder stands where the file entry "dir.txt" would go. No file would be replaced, so the
    // answer is false.
    fs::create_directories(target / "dir.txt");
    // In the order of the archive's entries. True means that a file is there and its bytes differ;
    // a missing file, a folder on either side and a refused name all give false.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"same.txt", false}, {"other.txt", true},      {"longer.txt", true},    {"shorter.txt", true},
        {"big.bin", false},  {"bigchanged.bin", true}, {"empty.txt", false},    {"missing.txt", false},
        {"folder/", false},  {"dir.txt", false},       {"../escape.txt", false}};
    lw::ReadZip reader(archive.string(), kLabel);
    ASSERT_TRUE(reader.isOpen());
    // Asked before the first NextEntry, there is no entry to compare and the answer is false.
    EXPECT_FALSE(reader.ReplacesDifferentFile(target.string()));  // no entry yet
    for (const auto& [name, differs] : expected) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(reader.NextEntry());
        ASSERT_EQ(reader.entryName(), name);
        EXPECT_EQ(reader.ReplacesDifferentFile(target.string() + "/"), differs);
    }
    EXPECT_EQ(lwtest::ReadBytes(target / "other.txt"), "on disk");  // asking changes nothing
}

}  // namespace

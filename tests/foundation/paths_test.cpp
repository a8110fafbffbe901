// Composition and splitting of paths written with "\" or "/".
#include "foundation/paths.h"

#include "foundation/regexp.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* in;
    const char* out;
};

// The current folder with "/" separators, to which relative paths are made absolute.
std::string Cwd()
{
    // The folder is read at the time of the call, so the expectations for relative paths hold
    // wherever the tests are started.
    return std::filesystem::current_path().string();
}

// The separator itself is dropped, so "\b" gives an empty text, just as a name without any
// separator does. Both kinds count equally, and the last of either one decides.
TEST(ExtractDirectory, TextBeforeTheLastSeparator)
{
    const Case cases[] = {
        {"C:\\a\\b.txt", "C:\\a"},
        {"C:/a/b.txt", "C:/a"},
        {"/a\\b/c.txt", "/a\\b"},
        {"/a/b\\c.txt", "/a/b"},
        {"b.txt", ""},
        {"a\\", "a"},
        {"\\b", ""},
        {"", ""},
        {"x\\y\nz\\w", "x"},  // a line feed ends the first line that holds a separator
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(lw::ExtractDirectory(c.in), c.out);
    }
}

// Without a separator the whole text is the name. After a trailing separator the name is empty.
TEST(ExtractName, TextAfterTheLastSeparator)
{
    const Case cases[] = {
        {"C:\\a\\b.txt", "b.txt"}, {"b.txt", "b.txt"}, {"a/b\\c", "c"},
        {"a\\b/c", "c"},           {"a\\", ""},        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(lw::ExtractName(c.in), c.out);
    }
}

// Folders are not set apart, so a dot in a folder counts when the name has none: "C:\old.2\readme"
// gives ".2\readme". Callers that need the extension of the name alone must split the name off
// first.
TEST(ExtractExtension, FromTheLastDotOfTheWholeText)
{
    const Case cases[] = {
        {"C:\\a\\b.txt", ".txt"},
        {"C:\\a\\b", ""},
        {"C:\\old.2\\readme", ".2\\readme"},
        {"/old.2/readme", ".2/readme"},
        {"a.tar.gz", ".gz"},
        {".profile", ".profile"},
        {"a.", "."},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(lw::ExtractExtension(c.in), c.out);
    }
}

// Only the last extension goes, so "b.c.d" gives "b.c". Here the folder is cut off first, so the
// dot in "/a.d/b" does no harm, and the colon of a drive ends the folder part as well: "C:b.lw4"
// gives "b".
TEST(FileNameWithoutExtension, NameOnly)
{
    const Case cases[] = {
        {"C:\\a\\b.lw4", "b"}, {"C:b.lw4", "b"}, {"/a/b.c.d", "b.c"}, {"/a.d/b", "b"},
        {"noext", "noext"},    {"a\\.bak", ""},  {"/a/b/", ""},       {"x.", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(lw::FileNameWithoutExtension(c.in, true), c.out);
    }
}

// Asked for the full path, the function also makes it absolute, turns backslashes into slashes and
// resolves "." and "..": "/a/./x/../b.lw4" becomes "/a/b".
TEST(FileNameWithoutExtension, FullPath)
{
    const std::string cwd = Cwd();
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"/a/b.lw4", "/a/b"},           {"\\a\\b.lw4", "/a/b"},
        {"/a.d/b", "/a.d/b"},  // the dot of a folder is no extension
        {"rel\\b.lw4", cwd + "/rel/b"}, {"/a/./x/../b.lw4", "/a/b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(lw::FileNameWithoutExtension(c.in, false), c.out);
    }
}

// The new extension is given without its dot. It replaces an existing one or is appended when
// there is none, and the result is always the full path, even for a bare name.
TEST(ChangeExtension, ReplacesTheExtensionOfTheFullPath)
{
    EXPECT_EQ(lw::ChangeExtension("/a/b.lw4", "bak"), "/a/b.bak");
    EXPECT_EQ(lw::ChangeExtension("\\a\\b.lw4", "bak"), "/a/b.bak");
    EXPECT_EQ(lw::ChangeExtension("/a/b", "mac"), "/a/b.mac");
    EXPECT_EQ(lw::ChangeExtension("b.lw4", "bak"), Cwd() + "/b.bak");
}

// Empty parts are skipped without leaving a doubled slash: a, b, empty, d gives "a/b/d". A rooted
// part discards all before it, so a, b, "/c", d gives "/c/d". A separator already at the end of a
// part is kept as it is, hence "a\b". Nothing is normalised here.
TEST(CombinePath, JoinsWithSlashUnlessRootedOrEmpty)
{
    const struct {
        const char *a, *b, *c, *d, *out;
    } cases[] = {
        {"", "b", "", "", "b"},       {"a", "", "", "", "a"},          {"a", "b", "", "", "a/b"},
        {"a\\", "b", "", "", "a\\b"}, {"a/", "b", "", "", "a/b"},      {"a", "\\b", "", "", "\\b"},
        {"a", "/b", "", "", "/b"},    {"a", "C:\\b", "", "", "C:\\b"}, {"a", "b", "", "d", "a/b/d"},
        {"a", "", "c", "", "a/c"},    {"a", "b", "c", "d", "a/b/c/d"}, {"a", "b", "/c", "d", "/c/d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "|" + c.b + "|" + c.c + "|" + c.d);
        EXPECT_EQ(lw::CombinePath(c.a, c.b, c.c, c.d), c.out);
    }
}

// A trailing slash in the input is kept, but resolving a final "." or ".." leaves none: "/a/b/"
// stays, while "/a/b/.." gives "/a". Going up from the root stays at the root. An empty text stays
// empty and does not turn into the current folder, as "." does.
TEST(FullPathName, AbsoluteAndNormalisedWithSlashes)
{
    const std::string cwd = Cwd();
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"/a/b/../c", "/a/c"},
        {"\\a\\.\\b", "/a/b"},
        {"/a\\b/c", "/a/b/c"},
        {"/a/b/", "/a/b/"},
        {"/a/b/..", "/a"},
        {"/a/b/.", "/a/b"},
        {"/a//b", "/a/b"},
        {"/..", "/"},
        {"/", "/"},
        {"rel", cwd + "/rel"},
        {"rel\\x\\..\\y", cwd + "/rel/y"},
        {".", cwd},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(lw::FullPathName(c.in), c.out);
    }
}

// The parts are joined first and resolved afterwards, so "/a", "..", "b" passes through "/a/../b"
// and ends as "/b".
TEST(CombineFullPath, CombinesThenNormalises)
{
    EXPECT_EQ(lw::CombineFullPath("/a", "..", "b"), "/b");
    EXPECT_EQ(lw::CombineFullPath("\\a", "b\\c"), "/a/b/c");
    EXPECT_EQ(lw::CombineFullPath("x", "y"), Cwd() + "/x/y");
}

// Without a folder the name comes back untouched, backslash included. With one it becomes a
// normalised full path, unless the name is rooted and so overrides the folder.
TEST(CombineIfDirectory, NameAloneWithoutFolder)
{
    EXPECT_EQ(lw::CombineIfDirectory("", "x\\y.jpg"), "x\\y.jpg");
    EXPECT_EQ(lw::CombineIfDirectory("/f", "x\\y.jpg"), "/f/x/y.jpg");
    EXPECT_EQ(lw::CombineIfDirectory("/f", "/g/y.jpg"), "/g/y.jpg");
}

// A pair that is already doubled is doubled again, two becoming four, so the function must be
// applied only once to a text.
TEST(DoubleBackslashes, DoublesEveryBackslash)
{
    EXPECT_EQ(lw::DoubleBackslashes("a\\b\\\\c"), "a\\\\b\\\\\\\\c");
    EXPECT_EQ(lw::DoubleBackslashes("a/b"), "a/b");
    EXPECT_EQ(lw::DoubleBackslashes(""), "");
}

TEST(NativePath, TurnsBackslashesIntoSlashes)
{
    EXPECT_EQ(lw::NativePath("C:\\a/b\\c"), "C:/a/b/c");
}

// Every text of up to six characters from a small alphabet.
std::vector<std::string> AllTexts(const std::string& alphabet, size_t maxLength)
{
    std::vector<std::string> texts = {""};
    // The vector grows while it is walked: each text shorter than the limit appends its
    // extensions, which are visited later in turn. An index is used because push_back may move the
    // elements and invalidate iterators.
    for (size_t from = 0; from < texts.size(); ++from)
        if (texts[from].size() < maxLength)
            for (char c : alphabet) texts.push_back(texts[from] + c);
    return texts;
}

TEST(PathSplitting, AgreesWithTheSplittingPatterns)
{
    // These patterns serve as the reference. The greedy first group runs up to the last separator,
    // or for the other pattern the last dot, within a line.
    lw::RegularExp folder("(.*)[\\\\/](.*)");
    lw::RegularExp extension("(.*)[.](.*)");
    // Five characters and up to six places give 19531 texts. The line feed is among them because
    // the dot of the patterns does not match it, which is where splitting by hand could easily
    // differ.
    for (const auto& text : AllTexts("a\\/.\n", 6)) {
        SCOPED_TRACE(text);
        folder.Match(text);
        extension.Match(text);
        EXPECT_EQ(lw::ExtractDirectory(text), folder.Matched() ? folder.Group(1) : "");
        // When no separator matched, the whole text counts as the name, while directory and
        // extension come out empty.
        EXPECT_EQ(lw::ExtractName(text), folder.Matched() ? folder.Group(2) : text);
        EXPECT_EQ(lw::ExtractExtension(text), extension.Matched() ? "." + extension.Group(2) : "");
    }
}

}  // namespace

// A model text names its file by its UTF-8 form; a file that only exists under the decomposed form of
// that name, or under the raw 8-bit name (made by earlier versions or other tools), is still found, and
// the converted name wins where several exist. Raw bytes that are UTF-8 name another text's file.
TEST(PathOfText, TheConvertedNameFirstThenTheRawOne)
{
    const std::string text = "Br\xFCst W\xE9ite.jpg";  // Windows-1252, as the model holds it
    const std::string converted = "Br\xC3\xBCst W\xC3\xA9ite.jpg";
    // Here the letters u and e are each followed by a combining accent, so the bytes differ from
    // the composed name although both read the same. TextOfFileName must bring both back to the
    // same 8-bit text.
    const std::string decomposed = "Bru\xCC\x88st We\xCC\x81ite.jpg";  // as some systems write names
    EXPECT_EQ(lw::FileNameOfText(text), converted);
    EXPECT_EQ(lw::TextOfFileName(converted), text);
    EXPECT_EQ(lw::TextOfFileName(decomposed), text);
    // The byte FC cannot occur in UTF-8, so the name is taken as 8-bit text and returned
    // unchanged.
    EXPECT_EQ(lw::TextOfFileName(text), text);  // no UTF-8: the model's text already
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::string text;
        std::string found;
    };
    // The order of preference is composed, decomposed, raw, and the composed name again when no
    // file exists. In the last case the file's bytes are UTF-8 for "ö" in two parts, so they
    // belong to that text. The 8-bit text with the same bytes gets its own converted name instead,
    // in which CC becomes C3 8C and 88 becomes CB 86.
    const Case cases[] = {
        {"neither: the converted name, where a new file goes", {}, text, converted},
        {"the converted one", {converted}, text, converted},
        {"only the raw one", {text}, text, text},
        {"both: the converted one", {text, converted}, text, converted},
        {"plain ASCII", {"chest.jpg"}, "chest.jpg", "chest.jpg"},
        {"only the decomposed one", {decomposed}, text, decomposed},
        {"both forms: the composed one", {decomposed, converted}, text, converted},
        // "\xC3\xB6" are the bytes of the text "Ã¶" and the UTF-8 name of the text "ö": that file is
        // the other text's, so "Ã¶" finds none of its own.
        {"raw bytes that are another text's name", {"\xC3\xB6.jpg"}, "\xC3\xB6.jpg", "\xC3\x83\xC2\xB6.jpg"},
        {"the other text finds its own", {"\xC3\xB6.jpg"}, "\xF6.jpg", "\xC3\xB6.jpg"},
        {"raw bytes that are another text's decomposed name",
         {"o\xCC\x88.jpg"},
         "o\xCC\x88.jpg",
         "o\xC3\x8C\xCB\x86.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for every case keeps the files of one case from being found in the
        // next.
        const lwtest::TempDir folder;
        for (const std::string& file : c.files) lwtest::WriteBytes(folder.path() / file, "x");
        EXPECT_EQ(lw::PathOfText(folder.path().string(), c.text), (folder.path() / c.found).string());
    }
}

// A chosen file whose name holds characters that the model's 8-bit text lacks is refused by them; any
// other name, composed or decomposed, is taken. Only the file's own name counts, not its folders.
TEST(ChosenFileNameRefusal, NamesTheCharactersTheModelCannotHold)
{
    struct Case {
        const char* name;
        std::string path;
        // Empty when the file is accepted, otherwise the whole message.
        std::string refusal;
    };
    const std::string rename = ".\n\nRename the file and choose it again.";
    const Case cases[] = {
        {"plain ASCII", "/pictures/front.jpg", ""},
        {"letters of the code page",
         "/pictures/R\xC3\xB6"
         "ck \xE2\x82\xAC.jpg",
         ""},
        {"decomposed letters of the code page",
         "/pictures/Ro\xCC\x88"
         "ck.jpg",
         ""},
        {"a folder beyond the code page", "/\xC5\x81\xC4\x85ka/front.jpg", ""},
        {"a raw 8-bit name",
         "/pictures/R\xF6"
         "ck.jpg",
         ""},
        {"Polish letters", "/pictures/\xC5\x81\xC4\x85ka.jpg",
         "The file name ??ka.jpg holds characters that a project cannot keep (shown as ?): U+0141, U+0105" +
             rename},
        {"another name that would read the same", "/pictures/\xC5\xBB\xC4\x85ka.jpg",
         "The file name ??ka.jpg holds characters that a project cannot keep (shown as ?): U+017B, U+0105" +
             rename},
        {"a long name is quoted whole, as every path within the bound",
         "/p/" + std::string(60, 'a') + "\xE4\xB8\xAD.jpg",
         "The file name " + std::string(60, 'a') +
             "?.jpg holds characters that a project cannot keep (shown as ?): U+4E2D" + rename},
        {"a name past the bound keeps its start and its end",
         "/p/" + std::string(300, 'a') + "\xE4\xB8\xAD.jpg",
         "The file name " + std::string(99, 'a') + "\x85" + std::string(155, 'a') +
             "?.jpg holds characters that a project cannot keep (shown as ?): U+4E2D" + rename},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::ChosenFileNameRefusal(c.path), c.refusal);
    }
}

// Texts enter messages only as quoted pieces: a readable start of at most 80 characters (the longest
// name an item may have), counted in characters (one byte each in Windows-1252, whole sequences in
// UTF-8), and messages built of fixed texts and such pieces; a box lists a bounded number of lines.
#include "foundation/quoted.h"

#include "foundation/errors.h"
#include "foundation/failuretext.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/xml.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

TEST(Quote, AWindows1252TextIsQuotedByItsFirst80Characters)
{
    const std::string start(80, 'w');
    struct Case {
        const char* name;
        std::string text;
        std::string quoted;
    } const cases[] = {
        {"empty", "", ""},
        {"a word", "Front", "Front"},
        {"40 characters", start.substr(0, 40), start.substr(0, 40)},
        {"80 characters", start, start},
        {"81 characters", start + "y", start + "\x85"},
        {"16 MB", start + std::string(16 * 1024 * 1024, 'x'), start + "\x85"},
        {"8-bit letters are one character each", std::string(81, '\xE9'), std::string(80, '\xE9') + "\x85"},
        {"line breaks and NULs kept", std::string("a\nb\0c", 5), std::string("a\nb\0c", 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::Quote(c.text).Text(), c.quoted);
    }
}

TEST(Quote, AUtf8TextIsQuotedByItsFirst80CharactersCutBetweenCharacters)
{
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string o = "\xC3\xB6";             // ö, two bytes
    const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E, four bytes
    const auto times = [](const std::string& text, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += text;
        return out;
    };
    struct Case {
        const char* name;
        std::string text;
        std::string quoted;
    } const cases[] = {
        {"empty", "", ""},
        {"80 two-byte characters, 160 bytes, whole", times(o, 80), times(o, 80)},
        {"81 two-byte characters", times(o, 81), times(o, 80) + ellipsis},
        {"four-byte characters", times(clef, 90), times(clef, 80) + ellipsis},
        {"a mix of 80 characters, whole", times("a", 79) + clef, times("a", 79) + clef},
        {"a mix of 81, cut before a character, never inside one", times("a", 79) + clef + o,
         times("a", 79) + clef + ellipsis},
        {"16 MB of two-byte characters", times(o, 8 * 1024 * 1024), times(o, 80) + ellipsis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::QuoteUtf8(c.text).Text(), c.quoted);
    }
}

// A path is quoted whole up to 260 characters; a longer one keeps its first 99 characters, the ellipsis
// and its last 160, so that the file's name at its end stays readable.
TEST(Quote, APathKeepsItsStartAndItsFileNameWithinItsBound)
{
    const auto path = [](size_t length) {
        std::string folders = "/home/designer/My Patterns/";
        folders += std::string(length - folders.size() - 6, 'f');
        return folders + "coat.m";
    };
    const std::string longest = path(260);
    const std::string over = path(261);
    const std::string huge = path(16 * 1024 * 1024);
    struct Case {
        const char* name;
        std::string path;
        std::string quoted;
    } const cases[] = {
        {"empty", "", ""},
        {"a short path", "/tmp/coat.mac", "/tmp/coat.mac"},
        {"260 characters, whole", longest, longest},
        {"261 characters: the start and the end", over, over.substr(0, 99) + "\x85" + over.substr(261 - 160)},
        {"16 MB: the start and the end", huge, huge.substr(0, 99) + "\x85" + huge.substr(huge.size() - 160)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string quoted = lw::QuotePath(c.path).Text();
        EXPECT_EQ(quoted, c.quoted);
        EXPECT_LE(quoted.size(), lw::kQuotedPathLength);
        if (c.path.ends_with("coat.m")) {
            EXPECT_TRUE(quoted.ends_with("coat.m"));  // the file's name
        }
    }
}

TEST(Quote, AUtf8PathIsCountedAndCutByWholeCharacters)
{
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string o = "\xC3\xB6";             // ö, two bytes
    const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E, four bytes
    const auto times = [](const std::string& text, size_t n) {
        std::string out;
        for (size_t i = 0; i < n; ++i) out += text;
        return out;
    };
    struct Case {
        const char* name;
        std::string path;
        std::string quoted;
    } const cases[] = {
        {"260 two-byte characters, 520 bytes, whole", times(o, 260), times(o, 260)},
        {"261 two-byte characters", times(o, 261), times(o, 99) + ellipsis + times(o, 160)},
        {"four-byte characters at both cuts", times(clef, 300),
         times(clef, 99) + ellipsis + times(clef, 160)},
        {"a mix: each end cut before a character, never inside one", "/" + times(o, 150) + times(clef, 150),
         "/" + times(o, 98) + ellipsis + times(o, 10) + times(clef, 150)},
        {"16 MB of two-byte characters", times(o, 8 * 1024 * 1024), times(o, 99) + ellipsis + times(o, 160)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::QuotePathUtf8(c.path).Text(), c.quoted);
    }
}

// A number the program counted is written by its decimal digits, whatever the locale.
TEST(Quote, ANumberIsItsDecimalDigits)
{
    EXPECT_EQ(lw::Number(0).Text(), "0");
    EXPECT_EQ(lw::Number(1234567).Text(), "1234567");
    EXPECT_EQ(lw::Number(-42).Text(), "-42");
    EXPECT_EQ(lw::Number(std::numeric_limits<long long>::min()).Text(), "-9223372036854775808");
    EXPECT_EQ(("line " + lw::Number(12) + ": syntax error").Text(), "line 12: syntax error");
}

TEST(Quote, MessagesJoinWithASeparator)
{
    EXPECT_TRUE(lw::Joined({}, "\n").Empty());
    EXPECT_EQ(lw::Joined({"a", lw::Quote("b"), "c"}, ", ").Text(), "a, b, c");
    const lw::Message same = "a" + lw::Quote("b");
    EXPECT_EQ(same, lw::Message("ab"));
    EXPECT_NE(same, lw::Message("a"));
}

// The messages of the program, made as the program makes them: a name of any length an item may have
// is quoted whole and only a longer text is cut; a path keeps its start and its end; joined messages
// keep every line, and a box lists the first 30 and then how many more there are.
TEST(Quote, AMessageQuotesEveryLegalNameWholeAndListsAReadableNumberOfLines)
{
    const auto name = [](size_t length) {
        std::string text = "FrontBodiceWaistDartLeftLegUpperMarkPoint_";
        while (text.size() < length) text += static_cast<char>('A' + text.size() % 26);
        return text.substr(0, length);
    };
    const auto refused = [](const std::string& point) {
        return "Point '" + lw::Quote(point) + "' is referenced by point 'Mark'";
    };
    const auto lines = [](size_t count, size_t from = 1) {
        std::vector<lw::Message> out;
        for (size_t i = from; i < from + count; ++i) out.push_back("P" + lw::Number(static_cast<long long>(i)));
        return out;
    };
    const auto text = [](size_t count, const std::string& separator) {
        std::string out;
        for (size_t i = 1; i <= count; ++i) out += (i > 1 ? separator : "") + "P" + std::to_string(i);
        return out;
    };
    const std::string path = "/home/designer/" + std::string(300, 'f') + "/coat.lw4";
    struct Case {
        const char* name;
        lw::Message message;
        std::string text;
    } const cases[] = {
        {"a name of 40 characters, whole", refused(name(40)), "Point '" + name(40) + "' is referenced by point 'Mark'"},
        {"a name of 79 characters, whole", refused(name(79)), "Point '" + name(79) + "' is referenced by point 'Mark'"},
        {"a name of 80 characters, the longest, whole", refused(name(80)),
         "Point '" + name(80) + "' is referenced by point 'Mark'"},
        {"a name of 81 characters, from a damaged file: its first 80", refused(name(81)),
         "Point '" + name(80) + "\x85' is referenced by point 'Mark'"},
        {"a name of 10 MB: its first 80", refused(name(10 * 1024 * 1024)),
         "Point '" + name(80) + "\x85' is referenced by point 'Mark'"},
        {"two names that differ past 40 characters stay apart", refused(name(42) + "_B"),
         "Point '" + name(42) + "_B' is referenced by point 'Mark'"},
        {"a long path: its start and its file name", "File Not Found: \n" + lw::QuotePath(path),
         "File Not Found: \n" + path.substr(0, 99) + "\x85" + path.substr(path.size() - 160)},
        {"2,000 lines joined: every one", lw::Joined(lines(2000), "\n"), text(2000, "\n")},
        {"a list on one line", lw::Joined(lines(25), ", "), text(25, ", ")},
        {"22 lines in a box: all", lw::BoxLines(lw::Joined(lines(22), "\n")), text(22, "\n")},
        {"23 lines in a box: 20, two more, the last", lw::BoxLines(lw::Joined(lines(23), "\n")),
         text(20, "\n") + "\nand 2 more\nP23"},
        {"2,000 lines in a box: 20, how many more, the last", lw::BoxLines(lw::Joined(lines(2000), "\n")),
         text(20, "\n") + "\nand 1979 more\nP2000"},
        {"a list and its question in a box: the question stays",
         lw::BoxLines("Entries:\n" + lw::Joined(lines(40), "\n") + "\nDo you want to go on?"),
         "Entries:\n" + text(19, "\n") + "\nand 21 more\nDo you want to go on?"},
        {"a long list on one line in a box: the line", lw::BoxLines(lw::Joined(lines(2000), ", ")),
         text(2000, ", ")},
        {"lines of long names in a box: each quoted, 20 of them and the last",
         lw::BoxLines(lw::Joined(std::vector<lw::Message>(40, refused(name(10 * 1024 * 1024))), "\n")),
         [&] {
             std::string out;
             const std::string line = "Point '" + name(80) + "\x85' is referenced by point 'Mark'";
             for (int i = 0; i < 20; ++i) out += line + "\n";
             return out + "and 19 more\n" + line;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.message.Text(), c.text);
    }
}

TEST(Quote, AMessageJoinsFixedTextsAndQuotedPieces)
{
    const std::string name(16 * 1024 * 1024, 'n');
    const lw::Message message = "Variable " + lw::Quote(name) + " not found";
    EXPECT_EQ(message.Text(), "Variable " + std::string(80, 'n') + "\x85 not found");
    const lw::Message joined = message + "; " + ("then " + lw::Quote("x"));
    EXPECT_EQ(joined.Text(), message.Text() + "; then x");
    const lw::Message fixed = lw::Fixed("Typing Error");
    EXPECT_EQ(fixed.Text(), "Typing Error");
}

// A message has no constructor from a text made at run time: a literal or a constant becomes one
// where one is wanted (the constructors are consteval), anything else only through Quote. Passing a
// std::string, or its c_str(), where a Message is wanted does not compile.
static_assert(!std::is_constructible_v<lw::Message, std::string>);
static_assert(!std::is_constructible_v<lw::Message, const std::string&>);
static_assert(!std::is_convertible_v<std::string, lw::Message>);
static_assert(!std::is_convertible_v<std::string_view, lw::Quoted>);

TEST(Quote, AMessageIsItsTextWithoutCopyingAndJoinsItself)
{
    const lw::Message fixed = "Typing Error";
    EXPECT_EQ(fixed.View(), "Typing Error");
    EXPECT_TRUE(lw::Message().Empty());
    EXPECT_FALSE(fixed.Empty());
    lw::Message twice = "a" + lw::Quote("b");
    twice += twice;
    EXPECT_EQ(twice.Text(), "abab");
}

// Every message maker of the foundation, fed a text of 16 MB: the message is short, never empty, and
// quotes the text's start.
TEST(Quote, TheFoundationsMessageMakersQuoteA16MBTextByItsStart)
{
    const std::string huge = std::string(80, 'h') + std::string(16 * 1024 * 1024, 'x');
    const std::string quoted = lw::Quote(huge).Text();
    const auto failure = [](const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& error) {
            return lw::FailureText(error);
        }
        return lw::Message();
    };
    const std::string path = lw::QuotePath(huge).Text();  // a path keeps its start and its end
    lw::XMLDamage damage{lw::XMLDamage::kNeverClosed, huge, 3, {}};
    struct Case {
        const char* name;
        lw::Message message;
        const std::string& piece;  // the quoted text it holds
    } const cases[] = {
        {"a file error's path", lw::FileError("write", huge, "No such file or directory").message(), path},
        {"a file error's system reason", lw::FileError("read", "a.txt", lw::Quote(huge)).message(), quoted},
        {"a value that is no number", failure([&] { lw::StrToFloat(huge); }), quoted},
        {"a value that is no integer", failure([&] { lw::StrToInt(huge); }), quoted},
        {"an exception of the library, its text", failure([&] { throw std::runtime_error(huge); }), quoted},
        {"an error of the program", failure([&] { throw lw::LWError("Name " + lw::Quote(huge) + " taken"); }),
         quoted},
        {"a chosen file whose name the model cannot hold",
         lw::ChosenFileNameRefusal("/p/" + huge + "\xE4\xB8\xAD.jpg"), path.substr(0, 99)},
        {"a file whose element is never closed", damage.FileMessage(), quoted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.message.Text();
        EXPECT_FALSE(text.empty());
        EXPECT_LE(text.size(), 400u);
        EXPECT_NE(text.find(c.piece), std::string::npos) << text;
    }
}

TEST(Quote, AFailureSaysItsOwnMessageOrOutOfMemory)
{
    EXPECT_EQ(lw::FailureText(std::bad_alloc()).Text(), "Out of memory");
    const std::string long_(60, 'l');  // a fixed text longer than a quoted piece stays whole
    EXPECT_EQ(lw::FailureText(lw::LWError("The project file nests its elements too deeply")).Text(),
              "The project file nests its elements too deeply");
    EXPECT_EQ(lw::FailureText(std::runtime_error(long_)).Text(), lw::Quote(long_).Text());
}

}  // namespace

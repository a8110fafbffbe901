// The regular-expression object: matching rules, groups, the walk through matches and replacement.
#include "foundation/regexp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the tables that Check runs: the pattern, the text, which of the two match calls to
// use, and what must come back. A row that expects no match leaves groups empty.
struct Case {
    const char* name;
    std::string pattern;
    std::string text;
    bool singleLine;
    bool matched;
    std::vector<std::string> groups;  // from group 0 on
};

// Runs one row on a fresh object, so no row sees the result of an earlier one. The singleLine flag
// picks MatchSingleLine, where a dot also takes a line feed, over Match, where it stops there.
void Check(const Case& c)
{
    SCOPED_TRACE(c.name);
    lw::RegularExp re(c.pattern);
    if (c.singleLine)
        re.MatchSingleLine(c.text);
    else
        re.Match(c.text);
    // A fatal failure here leaves only Check, so the calling test goes on with its next row.
    ASSERT_EQ(re.Matched(), c.matched);
    for (size_t k = 0; k < c.groups.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(re.Group(static_cast<int>(k)), c.groups[k]);
    }
    // For a row without a match this asks for group 0, which must then be empty too. For a match,
    // a pattern group that took text but was left out of the row fails here.
    EXPECT_EQ(re.Group(static_cast<int>(c.groups.size())), "");  // past the last group
}

// The anchors make the quotes the first and last characters of the whole text, so a line feed
// after the closing quote prevents a match in either mode.
const std::string kQuote = "^\"(.*)\"$";

// The first group is greedy and takes as much as it can, so the split falls at the last separator:
// "a.b.c" gives "a.b" and "c". The dot is sought in the whole path, which is why one in a folder
// name also splits it.
TEST(RegularExp, PathPatterns)
{
    const Case cases[] = {
        {"no backslash", "(.*)\\\\(.*)", "b.txt", false, false, {}},
        {"last backslash", "(.*)\\\\(.*)", "C:\\a\\b.txt", false, true, {"C:\\a\\b.txt", "C:\\a", "b.txt"}},
        {"dot in a folder",
         "(.*)[.](.*)",
         "C:\\old.2\\readme",
         false,
         true,
         {"C:\\old.2\\readme", "C:\\old", "2\\readme"}},
        {"last dot", "(.*)[.](.*)", "a.b.c", false, true, {"a.b.c", "a.b", "c"}},
    };
    for (const auto& c : cases) Check(c);
}

// Single-line mode changes the dot but not the anchors: "^" and "$" hold at the ends of the whole
// text only, never at an inner line end. With three lines, the greedy first group stops at the
// first line feed in the normal mode and reaches the last one in single-line mode.
TEST(RegularExp, LineEndsAndAnchors)
{
    const Case cases[] = {
        {"dot matches CR", "a.b", "xa\rb", false, true, {"a\rb"}},
        {"dot stops at LF", "a.b", "a\nb", false, false, {}},
        {"single-line dot takes LF", "a.b", "a\nb", true, true, {"a\nb"}},
        {"three lines", "(.*)\n(.*)", "one\ntwo\nthree", false, true, {"one\ntwo", "one", "two"}},
        {"three lines single-line",
         "(.*)\n(.*)",
         "one\ntwo\nthree",
         true,
         true,
         {"one\ntwo\nthree", "one\ntwo", "three"}},
        {"quote", kQuote, "\"abc\"", false, true, {"\"abc\"", "abc"}},
        {"quote then LF", kQuote, "\"abc\"\n", false, false, {}},
        {"quote then LF single-line", kQuote, "\"abc\"\n", true, false, {}},
        {"dollar at the very end", "b$", "ab", false, true, {"b"}},
        {"caret only at the start", "^b", "a\nb", false, false, {}},
        {"dollar not at a line end", "a$", "a\nb", true, false, {}},
        {"first line and the rest", "([^\n]*)\n(.*$)", "a\nb\nc\n", true, true, {"a\nb\nc\n", "a", "b\nc\n"}},
    };
    for (const auto& c : cases) Check(c);
}

// Case counts for 8-bit letters as well: in "caf\xc9\xe9\xe9" the upper-case \xc9 is passed over
// and the match starts at the first \xe9.
TEST(RegularExp, LiteralsAreCaseSensitive)
{
    const Case cases[] = {
        {"upper text", "abc", "xABC", false, false, {}},
        {"upper text single-line", "abc", "xABC", true, false, {}},
        {"upper pattern", "ABC", "abc", false, false, {}},
        {"same case", "bC", "abC", false, true, {"bC"}},
        {"8-bit letters", "\xe9+", "caf\xc9\xe9\xe9", false, true, {"\xe9\xe9"}},
        {"one byte a character", "^.(.)", "\x80\xff", false, true, {"\x80\xff", "\xff"}},
    };
    for (const auto& c : cases) Check(c);
}

TEST(RegularExp, StrayClosingParenthesisEndsThePattern)
{
    EXPECT_EQ(lw::TranslatePattern("@Measure\\[(.*?)])\\]"), "@Measure\\[(.*?)]");
    // The first ")" closes the group, the second has nothing to close, so the pattern is cut
    // before it and "c(d" goes too.
    EXPECT_EQ(lw::TranslatePattern("(a)b)c(d"), "(a)b");
    // An escaped parenthesis, or one inside a class as in the next line, closes nothing and so
    // cuts nothing.
    EXPECT_EQ(lw::TranslatePattern("\\)x"), "\\)x");
    EXPECT_EQ(lw::TranslatePattern("[)]x"), "[)]x");
    const Case cases[] = {
        {"measure reference",
         "@Measure\\[(.*?)])\\]",
         "x=@Measure[Len]+1",
         false,
         true,
         {"@Measure[Len]", "Len"}},
        {"rest ignored", "a)b", "xac", false, true, {"a"}},
        {"escaped is literal", "a\\)", "a)", false, true, {"a)"}},
    };
    for (const auto& c : cases) Check(c);
}

// Inside a class a backslash is an ordinary character: "[\\]" is a complete class, and "[\\d]"
// finds the "d" of "9d", not the digit. A group that took no part in the match, such as (a) in
// "(a)|(b)" on "b", reads as empty.
TEST(RegularExp, ClassesAndQuantifiers)
{
    const Case cases[] = {
        {"backslash class", "[\\]", "a\\b", false, true, {"\\"}},
        {"doubled backslash class", "[\\\\]", "a\\b", false, true, {"\\"}},
        {"escaped quote", "[\\\\][\"]", "a\\\"b", false, true, {"\\\""}},
        {"lone backslash then letter", "[\\d]", "9d", false, true, {"d"}},
        {"caret later in a class", "[a^]+", "x^a^", false, true, {"^a^"}},
        {"negated class crosses LF", "^([^:]*):", "a\nb:c", false, true, {"a\nb:", "a\nb"}},
        {"bracket inside a class", "[[]+", "x[[", false, true, {"[["}},
        {"lazy", "<(.*?)>", "<a><b>", false, true, {"<a>", "a"}},
        {"greedy", "<(.*)>", "<a><b>", false, true, {"<a><b>", "a><b"}},
        {"reference", "@Point\\[(.*?)]*\\]", "@Point[A]]", false, true, {"@Point[A]]", "A"}},
        {"group without part", "(a)|(b)", "b", false, true, {"b", "", "b"}},
        {"yaml list item", "^( *)- (.*)$", "  - item", false, true, {"  - item", "  ", "item"}},
        {"yaml key and value", "^([ ]*[^:]*): (.*)$", "  k: v: w", false, true, {"  k: v: w", "  k", "v: w"}},
        {"yaml key", "^([ ]*[^:]*):$", "key:", false, true, {"key:", "key"}},
        {"yaml block", "^([ ]*)[|]$", "  |", false, true, {"  |", "  "}},
        {"yaml block with CR", "^([ ]*)[|]$", "  |\r", false, false, {}},
    };
    for (const auto& c : cases) Check(c);
}

// A pattern that cannot be compiled raises no error: searches find nothing and Replace returns its
// text unchanged.
TEST(RegularExp, MalformedPatternMatchesNothing)
{
    lw::RegularExp open("(abc", "abc");
    EXPECT_FALSE(open.Matched());
    EXPECT_EQ(open.Group(0), "");
    EXPECT_EQ(open.Replace("abc", "x", false), "abc");
    lw::RegularExp unclosed("[abc", "abc");
    EXPECT_FALSE(unclosed.Matched());
}

TEST(RegularExp, Constructors)
{
    // With a pattern alone nothing has been searched yet, so there is no match to read.
    lw::RegularExp none("a");
    EXPECT_FALSE(none.Matched());
    EXPECT_EQ(none.Group(0), "");
    // A null text is searched as an empty one, which "^$" matches.
    lw::RegularExp null("^$", static_cast<const char*>(nullptr));
    EXPECT_TRUE(null.Matched());
    lw::RegularExp text("b(.)", "abc");
    EXPECT_TRUE(text.Matched());
    EXPECT_EQ(text.Group(1), "c");
    text.Match("xyz");
    EXPECT_FALSE(text.Matched());
    EXPECT_EQ(text.Group(1), "");
}

// NextMatch returns group 1 of the current match and then searches the rest of the text, so
// Matched must be asked before each call. A pattern without a group, such as "x*", yields empty
// strings: on "ab" one before each letter and one at the end, three in all.
TEST(RegularExp, NextMatchWalksEveryMatch)
{
    const struct {
        const char* pattern;
        const char* text;
        std::vector<std::string> found;
    } cases[] = {
        {"@Point\\[(.*?)]*\\]", "@Point[A]+@Point[B]", {"A", "B"}},
        {"@Point\\[(.*?)]*\\]", "x", {}},
        {"@Point\\[(.*?)]*\\]", "@Point[Neck Point]*2-@Point[X]].X", {"Neck Point", "X"}},
        {"^(a)", "aaa", {"a", "a", "a"}},  // each rest is a new text, so "^" matches again
        {"x*", "ab", {"", "", ""}},        // an empty match still moves on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern + std::string(" on ") + c.text);
        lw::RegularExp re(c.pattern, c.text);
        // The limit of 10 in the loop below turns a walk that never advances into a failed
        // comparison instead of an endless test.
        std::vector<std::string> found;
        while (re.Matched() && found.size() < 10) found.push_back(re.NextMatch());
        EXPECT_EQ(found, c.found);
        EXPECT_FALSE(re.Matched());
    }
}

// A search that gives up (the library bounds the work of one match) is told apart from one that finds
// nothing, and ends a walk: its caller must not read "no match". Nested repetition before a character
// that never follows tries every split of the run.
TEST(RegularExp, ASearchThatGivesUpIsToldApartFromNoMatch)
{
    // Forty characters can be split between the nested repetitions in a vast number of ways. The
    // "z" after the run keeps "y" from following it, so the search would have to try them all.
    const std::string run(40, 'x');
    const struct {
        const char* name;
        std::string text;
        bool matched;
        bool gaveUp;
    } cases[] = {
        {"found", run + "y", true, false},
        {"not there", "zzz", false, false},
        {"too much work to tell", run + "zy", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lw::RegularExp re("(x+x+)+y", c.text);
        EXPECT_EQ(re.Matched(), c.matched);
        EXPECT_EQ(re.GaveUp(), c.gaveUp);
        re.Match("xxy");  // the next search starts afresh
        EXPECT_TRUE(re.Matched());
        EXPECT_FALSE(re.GaveUp());
    }
    // The first "a" matches through group 1; the search of the rest then gives up inside the run
    // and never reaches the last "a". The list found would look the same after a finished walk
    // with one match, so only GaveUp tells the two apart.
    lw::RegularExp walk("(a)|(x+x+)+y", "a" + run + "zy" + "a");
    std::vector<std::string> found;
    while (walk.Matched()) found.push_back(walk.NextMatch());
    EXPECT_EQ(found, std::vector<std::string>{"a"});
    EXPECT_TRUE(walk.GaveUp()) << "the walk ended where the search gave up, not at the text's end";
}

// The replacement is inserted as it stands, so "$1" and "\\0" are not group references. Matches do
// not overlap: "aa" in "aaa" is replaced once and the last "a" stays, giving "ba".
TEST(RegularExp, ReplaceIsGlobalAndLiteral)
{
    const struct {
        const char *pattern, *text, *replacement;
        bool singleLine;
        const char* out;
    } cases[] = {
        {"[\\\\][\"]", "a\\\"b", "\"", false, "a\"b"},
        {"[\\\\][\"]", "a\"b", "\"", false, "a\"b"},
        {"[\\\\][\"]", "\\\"\\\"", "\"", false, "\"\""},
        {"a", "banana", "o", false, "bonono"},
        {"(b)", "abc", "$1x\\0", false, "a$1x\\0c"},
        {"a.c", "a\nc abc", "-", false, "a\nc -"},
        {"a.c", "a\nc abc", "-", true, "- -"},
        {"aa", "aaa", "b", false, "ba"},
        {"q", "", "z", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern + std::string(" on ") + c.text);
        EXPECT_EQ(lw::RegularExp(c.pattern).Replace(c.text, c.replacement, c.singleLine), c.out);
    }
}

TEST(RegularExp, ReplaceLeavesTheLastSearchAlone)
{
    lw::RegularExp re("(b+)", "abbc");
    EXPECT_EQ(re.Replace("xbx", "", false), "xx");
    EXPECT_TRUE(re.Matched());
    EXPECT_EQ(re.Group(1), "bb");
    // The walk still stands on the match in "abbc", not on the text given to Replace.
    EXPECT_EQ(re.NextMatch(), "bb");
}

// Each one-byte match becomes three bytes, so 1000 characters grow to 3000 and the result cannot
// fit in a buffer of the text's own size.
TEST(RegularExp, ReplaceGrowsPastTheFirstGuess)
{
    const std::string text(1000, 'a');
    EXPECT_EQ(lw::RegularExp("a").Replace(text, "bcd", false).size(), 3000u);
}

}  // namespace

// Scanner: tokens, values and line numbers of small texts, and independence of successive scans.
#include "macrolang/scanner.h"

#include "foundation/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The tokens of a text as "id:a", "num:1.5", "str:\"x\"" or the token's own name, separated by
// blanks; a token whose line differs from the one before carries "@line".
std::string Describe(const std::string& text)
{
    lw::MacroScanner scanner(text);
    std::string out;
    int line = 1;
    lw::MacroToken token;
    // NextToken answers 0 at the end of the text. Blanks, comments and stray characters give no
    // token, so they show only as a missing entry or a changed line.
    while (scanner.NextToken(token) != 0) {
        if (!out.empty()) out += ' ';
        const std::string name = lw::MacroTokenName(token.kind);
        if (name == "IDENTIFIER")
            out += "id:" + std::string(token.text);
        else if (name == "STRING_LITERAL")
            out += "str:" + std::string(token.text);
        else if (name == "NUMBER")
            out += "num:" + lw::FormatNumber(token.number);
        else
            out += name;
        if (token.line != line) out += "@" + std::to_string(token.line);
        line = token.line;
    }
    return out;
}

TEST(MacroScanner, TokenTable)
{
    struct Case {
        const char* name;
        // A std::string because one case holds a zero byte: converted from a plain literal, that
        // text would already end before it, so the case passes its length of 3.
        std::string text;
        const char* tokens;
    };
    // A line comment needs its newline: at the very end of a text "// note" scans as two slashes
    // and a word. A quote that is never closed is dropped and the word after it scans as usual.
    // The literal with \xe9 is split before the c because a hex escape would otherwise take the c
    // as a further digit.
    const Case cases[] = {
        {"longest operator first", "a+++b", "id:a ++ + id:b"},
        {"number forms", "1. .5 1.5 . 2e3 2.5E-1f 10UL 007",
         "num:1 num:0.5 num:1.5 . num:2000 num:0.25 num:10 num:7"},
        {"hex is a zero and a word", "0x1F", "num:0 id:x1F"},
        {"digits then word", "1abc", "num:1 id:abc"},
        {"exponent without digits", "1E", "num:1 id:E"},
        {"huge and tiny", "1e999 1e-999", "num:INF num:0"},
        {"character constants are zero", "x = 'a'; L'b' '\\''", "id:x = num:0 ; num:0 num:0"},
        {"L word and L string", "La L\"x\" L", "id:La str:L\"x\" id:L"},
        {"string keeps quotes and escapes", "\"a\\\"b\" \"\"", "str:\"a\\\"b\" str:\"\""},
        {"digraphs", "<% %> <: :>", "{ } [ ]"},
        {"keywords and longer words", "if iffy doubled If WHILE return",
         "if id:iffy id:doubled id:If id:WHILE return"},
        {"type words", "double object selection point string colortype linetype patterntype",
         "double object selection point string colortype linetype patterntype"},
        {"reserved words", "break case continue default goto struct switch union",
         "break case continue default goto struct switch union"},
        {"unused operators", "... >>= <<= &= ^= |= >> << -> : . & ~ ^ | ?",
         "... >>= <<= &= ^= |= >> << -> : . & ~ ^ | ?"},
        {"grammar operators", "<= >= == != && || *= /= %= += -= -- ! %",
         "<= >= == != && || *= /= %= += -= -- ! %"},
        {"line comment", "a // note\nb", "id:a id:b@2"},
        {"line comment at the very end", "a // note", "id:a / / id:note"},
        {"comments do not nest", "/* a /* b */ c */", "id:c * /"},
        {"unclosed block comment", "a /* b\nc", "id:a"},
        {"block comment counts lines", "/*\n\n*/x", "id:x@3"},
        {"two-line string", "\"a\nb\" c\nd", "str:\"a\nb\"@2 id:c id:d@3"},
        {"lone double quote", "\"ab", "id:ab"},
        {"lone single quote", "'ab", "id:ab"},
        {"text after a zero byte", std::string("a\0b", 3), "id:a"},
        {"carriage returns and strays",
         "a\r\nb # $ @ ` \\ \x7f\xe9"
         "c",
         "id:a id:b@2 id:c"},
        {"blanks", "a\t\v\fb", "id:a id:b"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(c.text), c.tokens);
    }
}

TEST(MacroScanner, NumberValues)
{
    struct Case {
        const char* text;
        double value;
    };
    // 123456789012345678 is above 2^53, so no double holds it exactly; the expected literal is
    // rounded by the compiler and the scanner has to arrive at the same double.
    const Case cases[] = {{"12", 12},  {"1.25", 1.25}, {".5e1", 5},
                          {"3.f", 3},  {"7L", 7},      {"'x'", 0},
                          {"L'x'", 0}, {"1e-2", 0.01}, {"123456789012345678", 123456789012345678.0}};
    // Compared exactly, without a tolerance: a value one rounding step off fails.
    for (const Case& c : cases) EXPECT_EQ(lw::MacroNumberValue(c.text), c.value) << c.text;
    EXPECT_TRUE(std::isinf(lw::MacroNumberValue("1e400")));
}

TEST(MacroScanner, EveryScanStartsAtLineOneInNormalMode)
{
    {
        lw::MacroScanner open("a\n/* never closed\n\n");
        lw::MacroToken token;
        while (open.NextToken(token) != 0) {
        }
        EXPECT_EQ(open.ScanLine(), 4);
    }
    EXPECT_EQ(Describe("x */ y"), "id:x * / id:y");
    // Asked before any token is taken, so the line is the starting value itself.
    lw::MacroScanner fresh("b");
    EXPECT_EQ(fresh.ScanLine(), 1);
}

TEST(MacroScanner, LongTokensNeedNoLimit)
{
    const std::string word(20000, 'w');
    const std::string literal = "\"" + std::string(20000, 's') + "\"";
    lw::MacroScanner scanner(word + " " + literal);
    lw::MacroToken token;
    ASSERT_NE(scanner.NextToken(token), 0);
    EXPECT_EQ(token.text, word);
    ASSERT_NE(scanner.NextToken(token), 0);
    // The quotes belong to the token's text, which is therefore 20002 characters long.
    EXPECT_EQ(token.text, literal);
    EXPECT_EQ(scanner.NextToken(token), 0);
}

}  // namespace

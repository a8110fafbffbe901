// The macro-language scanner: longest-match tokens with a normal and a block-comment mode.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lw {

// One token: its kind (a token code of the grammar; 0 at the end of input), the number of a
// NUMBER, the text of an IDENTIFIER or STRING_LITERAL (quotes and a leading "L" included), and
// the scanner line after it, and where in the text the token begins.
struct MacroToken {
    int kind = 0;
    double number = 0;
    std::string_view text;
    int line = 1;
    size_t offset = 0;
};

// One scan of one text, from construction (begin on a private copy, normal mode, line 1) to
// destruction (the copy and the scanner's work memory go). The text ends at its first zero
// byte. Token texts stay valid as long as the scanner lives. Each scanner is independent, so a
// scan never inherits the mode or the line of an earlier one. Memory running out, in the construction
// or in a scan, raises std::bad_alloc.
class MacroScanner {
public:
    explicit MacroScanner(std::string_view text);
    ~MacroScanner();
    MacroScanner(const MacroScanner&) = delete;
    MacroScanner& operator=(const MacroScanner&) = delete;

    // The next token, advancing past it; kind 0 at the end of the text, in either mode.
    int NextToken(MacroToken& token);
    // The current line number: 1 plus the newlines consumed so far.
    int ScanLine() const { return m_line; }
    // The byte column, from 1, of a place in the text (a token's offset) within its own line.
    int ColumnAt(size_t offset) const;

private:
    std::string m_buffer;  // the text followed by two zero bytes, as the automaton wants it
    void* m_scanner = nullptr;
    int m_line = 1;
};

// A readable name of a token kind: the word or operator itself ("if", "++", "{"), or
// "IDENTIFIER", "NUMBER", "STRING_LITERAL", "end of input".
std::string MacroTokenName(int kind);

// The value of a NUMBER text: its longest decimal prefix (digits, fraction, exponent) as a
// double; 0 when it begins with no number (a character constant). Too large gives infinity.
double MacroNumberValue(std::string_view text);

}  // namespace lw

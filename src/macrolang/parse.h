// Parsing a macro-language text into a symbol tree: the one entry point of the front end.
#pragma once

#include "foundation/quoted.h"
#include "macrolang/symtree.h"

#include <memory>
#include <string>
#include <string_view>

namespace lw {

// Parser result codes.
namespace ParseCode {
inline constexpr int Ok = 0;           // the text is a program
inline constexpr int SyntaxError = 1;  // a token the grammar does not allow; nothing after it was read
inline constexpr int Exhausted = 2;    // the parser's stacks reached their greatest depth (YYMAXDEPTH)
}  // namespace ParseCode

// What one parse gives: the root (never null; a "Decls" symbol holding the items that were complete
// before an error), the result code, and the line at which the parser stopped on an error, with the
// byte column (from 1) where the token it stopped at begins on that line (0 when not known).
struct ParseOutcome {
    std::unique_ptr<Symbol> root;
    int code = ParseCode::Ok;
    int errorLine = 0;
    int errorColumn = 0;
    Message reason;  // on an error: "syntax error, unexpected '='", or "memory exhausted" past the depth
    bool syntaxError() const { return code != ParseCode::Ok; }
};

// Scans and parses the text (it ends at its first zero byte) and converts it into a symbol tree.
// Every parse starts afresh: line 1, normal scanner mode, empty chain. Memory running out anywhere
// in the parse (the text's copy, the scanner, the parser's stacks, the nodes, the symbols) raises
// std::bad_alloc, never a syntax error; nothing of the parse is left behind. Only a nesting past the
// stacks' greatest depth, a fixed bound, ends the parse as exhausted (ParseCode::Exhausted).
ParseOutcome ParseMacroProgram(std::string_view text);

// The classic form: the root, with syntaxError set when the parser reported a syntax error or its
// stacks reached their greatest depth; raises std::bad_alloc as ParseMacroProgram does.
std::unique_ptr<Symbol> ParseMacroText(std::string_view text, bool& syntaxError);

}  // namespace lw

// The program's own parser run over a written macro, and over one custom code block: where the text
// stops it, and which code of the project the offending line came from.
#pragma once

#include "foundation/quoted.h"

#include <optional>
#include <string>

namespace lw {

class MacPointType;

// Where a text does not parse.
struct SyntaxFault {
    int line = 0;      // the line, from 1, at which the parser stopped
    std::string text;  // that line without its blanks at either end; the source's own line when known
    Message origin;    // the code it came from ("Declaration NAME", "Point NAME in STYLE", ...); empty
                       // when it is the writer's own
};

// The macro of the open project as written; nothing when it parses.
std::optional<SyntaxFault> CheckMacroSyntax(const std::string& macro);

// The kinds of custom code block, each parsed where the macro puts it.
enum class CodeBlockKind { Declaration, Function, Initialization };

// One custom code block as the macro will hold it; nothing when it parses. The line counts within the
// block's own code.
std::optional<SyntaxFault> CheckCodeBlockSyntax(CodeBlockKind kind, const MacPointType& block);

// The message for a fault: "line N" of what (the macro or the block), the origin and the line's text.
Message SyntaxFaultText(const SyntaxFault& fault, const Message& where);

}  // namespace lw

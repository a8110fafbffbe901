// ParseMacroText: scan, parse and convert one text; every call starts from a clean state.
#include "macrolang/parse.h"

#include "macrolang/convert.h"
#include "macrolang/parsetree.h"

namespace lw {

ParseOutcome ParseMacroProgram(std::string_view text)
{
    ParseOutcome out;
    ParseState state(text);  // a fresh scanner (line 1, normal mode), node arena and chain
    out.code = ParseProgram(state);
    if (out.code != ParseCode::Ok && !state.syntaxError()) state.ReportSyntaxError();
    if (state.syntaxError()) out.errorLine = state.errorLine();
    out.root.reset(NewSymbol(SymKind::Decls, "", 0, 0));
    // Only the complete items are in the chain; the nodes of an unfinished one go with the state.
    BuildSymbolTree(state.TopLevelHead(), out.root.get());
    return out;
}

std::unique_ptr<Symbol> ParseMacroText(std::string_view text, bool& syntaxError)
{
    ParseOutcome out = ParseMacroProgram(text);
    syntaxError = out.syntaxError();
    return std::move(out.root);
}

}  // namespace lw

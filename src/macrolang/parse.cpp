// ParseMacroText: scan, parse and convert one text; every call starts from a clean state.
#include "macrolang/parse.h"

#include "macrolang/convert.h"
#include "macrolang/parsetree.h"

namespace lw {

namespace {

// Converts each top-level item as soon as the parser completes it, into the "Decls" that the item
// before it left for it, so that the syntax nodes of only one item are alive at a time. The root thus
// holds exactly the items complete before an error.
class ItemConverter final : public TopLevelSink {
public:
    explicit ItemConverter(Symbol* root) : m_decls(root) {}

    void ItemComplete(const SyntaxNode* item) override
    {
        m_converter.Convert(item, m_decls);
        // The item is followed by the "Decls" that holds the rest of the program.
        if (const int count = m_decls->ChildCount(); count > 0) m_decls = m_decls->Child(count - 1);
    }

private:
    Symbol* m_decls;
    SymbolConverter m_converter;
};

}  // namespace

ParseOutcome ParseMacroProgram(std::string_view text)
{
    ParseOutcome out;
    out.root.reset(NewSymbol(SymKind::Decls, "", 0, 0));
    ItemConverter converter(out.root.get());
    ParseState state(text, &converter);  // a fresh scanner (line 1, normal mode) and node arena
    out.code = ParseProgram(state);  // memory running out raises std::bad_alloc out of here
    if (out.code != ParseCode::Ok && !state.syntaxError())
        state.ReportSyntaxError(out.code == ParseCode::Exhausted ? "memory exhausted" : "syntax error");
    if (state.syntaxError()) {
        out.errorLine = state.errorLine();
        out.errorColumn = state.errorColumn();
        out.reason = state.errorReason();
    }
    return out;
}

std::unique_ptr<Symbol> ParseMacroText(std::string_view text, bool& syntaxError)
{
    ParseOutcome out = ParseMacroProgram(text);
    syntaxError = out.syntaxError();
    return std::move(out.root);
}

}  // namespace lw

// Syntax node construction, the top-level chain and the error flag of one parse.
#include "macrolang/parsetree.h"

#include "foundation/quoted.h"

namespace lw {

namespace {

// ORDER SYNTAX KINDS: one name per kind number 0 to 60.
constexpr std::string_view kSyntaxNames[SynKind::Count] = {"Constant",
                                                           "String",
                                                           "Function Call",
                                                           "ID",
                                                           "Array",
                                                           "!",
                                                           "Unary -",
                                                           "Unary +",
                                                           "*",
                                                           "/",
                                                           "%",
                                                           "+",
                                                           "-",
                                                           "++",
                                                           "Post ++",
                                                           "Pre --",
                                                           "--",
                                                           "<",
                                                           ">",
                                                           "<=",
                                                           ">=",
                                                           "==",
                                                           "!=",
                                                           "&&",
                                                           "||",
                                                           "=",
                                                           "+=",
                                                           "-=",
                                                           "*=",
                                                           "/=",
                                                           "%=",
                                                           "Identifier",
                                                           "Function",
                                                           "Param Type",
                                                           "Param",
                                                           "Double",
                                                           "Var Double",
                                                           "Var Object",
                                                           "Var Selection",
                                                           "Var Point",
                                                           "Var String",
                                                           "Var Color",
                                                           "Var Line",
                                                           "Var Pattern",
                                                           "NULL",
                                                           "Return",
                                                           "Statement",
                                                           "Var ",
                                                           "Var List",
                                                           "Return Type",
                                                           "Op List",
                                                           "Do",
                                                           "If",
                                                           "While",
                                                           "For",
                                                           "Statement List",
                                                           "Global Function",
                                                           "Global Variable",
                                                           "Local Variable",
                                                           "",
                                                           ""};

}  // namespace

// An index outside the table gives the empty name, as do the last two kinds, 59 and 60, so an
// empty result does not tell a bad kind from an unnamed one. The view points at a string literal
// and stays valid for the whole run.
std::string_view SyntaxKindName(int kind)
{
    if (kind < 0 || kind >= SynKind::Count) return "";
    return kSyntaxNames[kind];
}

// Takes the next free slot of the current block and fills it. A slot may have served an earlier
// item, so a returned pointer is good only until the sink has taken the item it belongs to.
SyntaxNode* ParseState::NewSyntaxNode(int kind, SyntaxNode* c1, SyntaxNode* c2, SyntaxNode* c3,
                                      SyntaxNode* c4)
{
    // A new block is needed at the very first node and whenever the current one is full. Block 0
    // holds 64 nodes, block 1 holds 128, and from block 6 on each holds 4096, so the 65th node of
    // an item is slot 0 of block 1.
    if (m_blocks.empty() || m_used == BlockSize(m_block)) {
        if (!m_blocks.empty()) ++m_block;
        // After a rewind to block 0 the later blocks still exist. They are entered again without
        // allocating, and only stepping past the last one adds a block.
        if (m_block == m_blocks.size())
            m_blocks.push_back(std::make_unique<SyntaxNode[]>(BlockSize(m_block)));
        m_used = 0;
    }
    SyntaxNode& n = m_blocks[m_block][m_used++];
    // A reused slot still holds the text, number and links of an earlier item, so all fields are
    // cleared before the new ones are set.
    n = SyntaxNode{};
    n.kind = kind;
    n.c[0] = c1;
    n.c[1] = c2;
    n.c[2] = c3;
    n.c[3] = c4;
    // This is the line the scanner has reached when the node is made, which for a construct
    // spanning several lines can be later than its first line.
    n.line = scanner.ScanLine();
    return &n;
}

// Only the view is stored, so the characters must outlive the node; token texts do, as they lie in
// the scanner's own copy.
SyntaxNode* ParseState::NewTextNode(int kind, std::string_view text)
{
    SyntaxNode* n = NewSyntaxNode(kind);
    n->text = text;
    return n;
}

SyntaxNode* ParseState::NewNumberNode(double value)
{
    SyntaxNode* n = NewSyntaxNode(SynKind::Constant);
    n->number = value;
    return n;
}

// The children must be complete before this call, because a sink reads the whole item inside it.
// With a sink, the returned node's slot is the next to be overwritten or soon after, so its
// content must not be relied on. The fourth child stays null here, being the chain link.
SyntaxNode* ParseState::NewFunctionNode(SyntaxNode* c1, SyntaxNode* c2, SyntaxNode* c3)
{
    SyntaxNode* n = NewSyntaxNode(SynKind::Function, c1, c2, c3);
    AppendTopLevel(n);
    return n;
}

SyntaxNode* ParseState::NewGlobalVariableNode(SyntaxNode* declaration)
{
    SyntaxNode* n = NewSyntaxNode(SynKind::GlobalVariable, declaration);
    AppendTopLevel(n);
    return n;
}

// The size is rounded up to whole units of the most strictly aligned type, so the block suits any
// ordinary object. With a 16-byte unit, 17 bytes give (17 + 15) / 16 = 2 units. The content is
// left uninitialised.
void* ParseState::NewStackBlock(size_t bytes)
{
    const size_t units = (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    // Room for the owning entry is taken first, so that once the block itself has been allocated,
    // recording it cannot fail.
    m_stackBlocks.reserve(m_stackBlocks.size() + 1);
    m_stackBlocks.push_back(std::make_unique_for_overwrite<std::max_align_t[]>(units));
    return m_stackBlocks.back().get();
}

// Finds the block by its address; a pointer that is not in the list, null included, changes
// nothing. Erasing moves only the owning entries, so the addresses of the remaining blocks stay
// valid.
void ParseState::FreeStackBlock(void* block)
{
    std::erase_if(m_stackBlocks, [block](const auto& owned) { return owned.get() == block; });
}

// With a sink, the item is handed over and the node storage rewound, and the chain stays empty, so
// TopLevelHead remains null. Without one, items A, B and C are linked as A to B to C through their
// fourth child, and no node is reused.
void ParseState::AppendTopLevel(SyntaxNode* node)
{
    if (m_sink) {
        // The sink must finish with the item before it returns, since the rewind below lets the
        // next node overwrite it.
        m_sink->ItemComplete(node);
        // Nothing of this item or before it is read again: the parser's stack holds only finished items.
        m_block = 0;
        m_used = 0;
        return;
    }
    if (!m_head)
        m_head = node;
    else
        m_tail->c[3] = node;
    m_tail = node;
}

// Relies on NoteToken having recorded the last token, since the place and the reason both come
// from it. A later call replaces what an earlier one stored.
void ParseState::ReportSyntaxError(std::string_view message)
{
    m_syntaxError = true;
    m_errorLine = scanner.ScanLine();
    // A token that runs over lines (a literal) ends on the error line, so its start gives no column.
    const bool oneLine = m_lastText.find('\n') == std::string_view::npos;
    m_errorColumn = oneLine ? scanner.ColumnAt(m_lastOffset) : 0;
    // Any message other than the plain syntax error is stored without naming a token, because the
    // last token read did not cause it.
    if (message != "syntax error") {
        // The parser's own text: "memory exhausted" past the stacks' depth.
        m_errorReason = message == "memory exhausted" ? Message("memory exhausted") : Message(Quote(message));
        return;
    }
    m_errorReason = "syntax error, unexpected ";
    // Kind 0 is the end of the text, which has no characters to show, so its name is used without
    // the single quotes put around a token. It is also the initial value, so an error reported
    // before any token was noted reads the same way.
    if (m_lastKind == 0) {
        m_errorReason += Quote(MacroTokenName(0));  // "end of input"
        return;
    }
    // The token's text, a long literal or comment by its start; a token without text by its name.
    m_errorReason += "'" + Quote(m_lastText.empty() ? MacroTokenName(m_lastKind) : m_lastText) + "'";
}

}  // namespace lw

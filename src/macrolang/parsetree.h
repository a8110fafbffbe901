// The parser's syntax tree: node kinds, nodes, and the per-parse state (scanner, node arena, chain).
#pragma once

#include "foundation/quoted.h"
#include "macrolang/scanner.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace lw {

// Syntax node kinds. ORDER SYNTAX KINDS: the numbers, the names in parsetree.cpp and the
// actions of grammar.y stay in step. Kinds no rule makes are kept for the numbering.
namespace SynKind {
inline constexpr int Constant = 0;
inline constexpr int String = 1;
inline constexpr int FunctionCall = 2;
inline constexpr int ID = 3;  // never made
inline constexpr int Array = 4;
inline constexpr int Not = 5;
inline constexpr int UnaryMinus = 6;
inline constexpr int UnaryPlus = 7;
inline constexpr int Mul = 8;
inline constexpr int Div = 9;
inline constexpr int Mod = 10;
inline constexpr int Add = 11;
inline constexpr int Sub = 12;
inline constexpr int PreInc = 13;  // "++", never made
inline constexpr int PostInc = 14;
inline constexpr int PreDec = 15;   // never made
inline constexpr int PostDec = 16;  // "--"
inline constexpr int Less = 17;
inline constexpr int Greater = 18;
inline constexpr int LessEqual = 19;
inline constexpr int GreaterEqual = 20;
inline constexpr int Equal = 21;
inline constexpr int NotEqual = 22;
inline constexpr int And = 23;
inline constexpr int Or = 24;
inline constexpr int Assign = 25;
inline constexpr int AddAssign = 26;
inline constexpr int SubAssign = 27;
inline constexpr int MulAssign = 28;
inline constexpr int DivAssign = 29;
inline constexpr int ModAssign = 30;
inline constexpr int Identifier = 31;
inline constexpr int Function = 32;
inline constexpr int ParamType = 33;
inline constexpr int Param = 34;
inline constexpr int Double = 35;  // never made
inline constexpr int VarDouble = 36;
inline constexpr int VarObject = 37;
inline constexpr int VarSelection = 38;
inline constexpr int VarPoint = 39;
inline constexpr int VarString = 40;
inline constexpr int VarColor = 41;
inline constexpr int VarLine = 42;
inline constexpr int VarPattern = 43;
inline constexpr int Null = 44;
inline constexpr int Return = 45;
inline constexpr int Statement = 46;
inline constexpr int Var = 47;  // "Var " with a trailing blank
inline constexpr int VarList = 48;
inline constexpr int ReturnType = 49;
inline constexpr int OpList = 50;
inline constexpr int Do = 51;
inline constexpr int If = 52;
inline constexpr int While = 53;
inline constexpr int For = 54;
inline constexpr int StatementList = 55;   // never made
inline constexpr int GlobalFunction = 56;  // never made
inline constexpr int GlobalVariable = 57;
inline constexpr int LocalVariable = 58;  // never made
inline constexpr int ExprStatement = 59;
inline constexpr int ParenExpr = 60;
inline constexpr int Count = 61;
}  // namespace SynKind

// The name of a syntax kind ("Var " with its blank; "" for the two kinds without a name).
std::string_view SyntaxKindName(int kind);

// One node of the syntax tree; c[0] to c[3] are the children c1 to c4 (null when absent). In a
// "Function" and a "Global Variable" node c4 links to the next item of the top-level chain.
// The text of "String" and "Identifier" nodes points into the scanner's copy of the text.
struct SyntaxNode {
    int32_t kind = 0;
    SyntaxNode* c[4] = {nullptr, nullptr, nullptr, nullptr};
    std::string_view text;
    double number = 0;
    int32_t line = 0;
    int32_t column = 0;
};

// Takes each top-level item the moment the parser completes it. The item's syntax nodes (and every node
// made before it) are reused for the next item once the call returns.
class TopLevelSink {
public:
    virtual void ItemComplete(const SyntaxNode* item) = 0;

protected:
    ~TopLevelSink() = default;
};

// Everything one parse holds: the scanner on a private copy of the text, the syntax nodes of the item
// being parsed, the sink that takes each complete item, and the error flag. Nothing is shared between
// two parses. Without a sink the complete items form the top-level chain (c4 links) and all nodes live
// as long as the state.
class ParseState {
public:
    explicit ParseState(std::string_view text, TopLevelSink* sink = nullptr) : scanner(text), m_sink(sink) {}

    SyntaxNode* NewSyntaxNode(int kind, SyntaxNode* c1 = nullptr, SyntaxNode* c2 = nullptr,
                              SyntaxNode* c3 = nullptr, SyntaxNode* c4 = nullptr);
    SyntaxNode* NewTextNode(int kind, std::string_view text);
    SyntaxNode* NewNumberNode(double value);
    // These two hand the new node, a complete top-level item, on (AppendTopLevel).
    SyntaxNode* NewFunctionNode(SyntaxNode* c1, SyntaxNode* c2, SyntaxNode* c3);
    SyntaxNode* NewGlobalVariableNode(SyntaxNode* declaration);

    void AppendTopLevel(SyntaxNode* node);
    SyntaxNode* TopLevelHead() const { return m_head; }
    // Called by the parser on a syntax error and on exhaustion: sets the flag, keeps the line, the
    // column of the token read last and the reason (the parser's message, and for a syntax error the
    // token it did not expect).
    void ReportSyntaxError(std::string_view message = "syntax error");
    bool syntaxError() const { return m_syntaxError; }
    int errorLine() const { return m_errorLine; }
    int errorColumn() const { return m_errorColumn; }
    const Message& errorReason() const { return m_errorReason; }
    // The token the parser read last, kept for the reason and the place of an error.
    void NoteToken(int kind, std::string_view text, size_t offset)
    {
        m_lastKind = kind;
        m_lastText = text;
        m_lastOffset = offset;
    }

    // The parser's stacks, when they outgrow their first place, live in blocks the state owns, so that
    // memory running out anywhere in a parse (an exception out of the parser) leaves nothing behind.
    // A block that cannot be had raises std::bad_alloc.
    void* NewStackBlock(size_t bytes);
    void FreeStackBlock(void* block);

    MacroScanner scanner;

private:
    // Nodes live in blocks that never move, so node pointers stay valid; after an item has gone to the
    // sink the blocks are used again from the start. The first blocks are small, so that the many short
    // texts parsed one by one (a point's code) do not each take and clear a large block.
    static constexpr size_t kFirstBlockSize = 64;
    static constexpr size_t kBlockSize = 4096;
    static constexpr size_t BlockSize(size_t block)
    {
        return block >= 6 ? kBlockSize : kFirstBlockSize << block;
    }
    std::vector<std::unique_ptr<SyntaxNode[]>> m_blocks;
    std::vector<std::unique_ptr<std::max_align_t[]>> m_stackBlocks;  // at most two: the old and the new
    size_t m_block = 0;                                              // the block nodes are taken from
    size_t m_used = 0;                                               // nodes taken from it
    TopLevelSink* m_sink;
    SyntaxNode* m_head = nullptr;
    SyntaxNode* m_tail = nullptr;
    bool m_syntaxError = false;
    int m_errorLine = 0;
    int m_errorColumn = 0;
    Message m_errorReason;
    int m_lastKind = 0;
    std::string_view m_lastText;  // in the scanner's copy of the text
    size_t m_lastOffset = 0;
};

// Runs the parser over the tokens of the state's scanner: 0 for a program, 1 after a syntax
// error, 2 when the stacks reached their greatest depth. Memory running out raises std::bad_alloc.
int ParseProgram(ParseState& state);

}  // namespace lw

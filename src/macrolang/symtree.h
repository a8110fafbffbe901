// The symbol tree: the form in which every parsed macro text is held, walked and printed.
#pragma once

#include "macrolang/evalcache.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// Symbol kinds. ORDER SYMBOL KINDS: these numbers, the name table in symtree.cpp and the
// evaluator's dispatch stay in step. Kinds 0 to 52 are terminals (tokens with an image),
// 53 to 82 non-terminals. Kinds the parse never makes are kept for the numbering.
namespace SymKind {
// Terminals that are never made ("Error" is the kind of the evaluator's shared error symbol).
inline constexpr int Eof = 0;
inline constexpr int Error = 1;
inline constexpr int Whitespace = 2;
inline constexpr int CommentEnd = 3;
inline constexpr int CommentLine = 4;
inline constexpr int CommentStart = 5;
// Operators and punctuation. Minus and Plus serve as binary and prefix operators;
// MinusMinus and PlusPlus are the postfix decrement and increment.
inline constexpr int Minus = 6;          // "-"
inline constexpr int MinusMinus = 7;     // "--"
inline constexpr int Not = 8;            // "!"
inline constexpr int NotEqual = 9;       // "!="
inline constexpr int Percent = 10;       // "%"; with the image "%=" in an "Op Assign": remainder assignment
inline constexpr int AndAnd = 11;        // "&&"
inline constexpr int LParen = 12;        // "("
inline constexpr int RParen = 13;        // ")"
inline constexpr int Star = 14;          // "*"
inline constexpr int StarAssign = 15;    // "*="
inline constexpr int Comma = 16;         // ","
inline constexpr int Slash = 17;         // "/"
inline constexpr int SlashAssign = 18;   // "/="
inline constexpr int Semicolon = 19;     // ";"
inline constexpr int LBracket = 20;      // "["
inline constexpr int RBracket = 21;      // "]"
inline constexpr int LBrace = 22;        // "{"
inline constexpr int OrOr = 23;          // "||"
inline constexpr int RBrace = 24;        // "}"
inline constexpr int Plus = 25;          // "+"
inline constexpr int PlusPlus = 26;      // "++"
inline constexpr int PlusAssign = 27;    // "+="
inline constexpr int Less = 28;          // "<"
inline constexpr int LessEqual = 29;     // "<="
inline constexpr int Assign = 30;        // "="
inline constexpr int MinusAssign = 31;   // "-="
inline constexpr int EqualEqual = 32;    // "=="
inline constexpr int Greater = 33;       // ">"
inline constexpr int GreaterEqual = 34;  // ">="
// Words and literals. The eight type words double as the type codes of values.
inline constexpr int Colortype = 35;
inline constexpr int DecLiteral = 36;  // number literal; image in the general number format
inline constexpr int Do = 37;
inline constexpr int Double = 38;
inline constexpr int Else = 39;
inline constexpr int FloatLiteral = 40;  // never made
inline constexpr int For = 41;
inline constexpr int Id = 42;  // identifier
inline constexpr int If = 43;
inline constexpr int Linetype = 44;
inline constexpr int Object = 45;
inline constexpr int Patterntype = 46;
inline constexpr int Point = 47;
inline constexpr int Return = 48;
inline constexpr int Selection = 49;
inline constexpr int String = 50;
inline constexpr int StringLiteral = 51;  // image includes the double quotes (and a leading "L")
inline constexpr int While = 52;
// Non-terminals.
inline constexpr int Arg = 53;        // never made
inline constexpr int Array = 54;      // dimension part of a declared variable
inline constexpr int Block = 55;      // "{", statement list, "}"
inline constexpr int Decl = 56;       // never made
inline constexpr int Decls = 57;      // list of top-level items; the root of every parse
inline constexpr int Expr = 58;       // comma list of expressions
inline constexpr int FuncDecl = 59;   // function definition
inline constexpr int FuncId = 60;     // return type and name of a function
inline constexpr int NormalStm = 61;  // statement other than if, while and for
inline constexpr int OpAdd = 62;
inline constexpr int OpAnd = 63;
inline constexpr int OpArray = 64;   // indexing
inline constexpr int OpAssign = 65;  // plain or compound assignment
inline constexpr int OpCompare = 66;
inline constexpr int OpEquate = 67;
inline constexpr int OpMult = 68;
inline constexpr int OpOr = 69;
inline constexpr int OpUnary = 70;  // operator first (prefix) or last (postfix)
inline constexpr int Param = 71;    // one declared parameter
inline constexpr int Params = 72;   // two or more declared parameters (named "Param" too)
inline constexpr int Stm = 73;      // if, while or for statement
inline constexpr int StmList = 74;
inline constexpr int ThenStm = 75;  // never made
inline constexpr int Type = 76;
inline constexpr int Value = 77;    // literal, variable, call or parenthesised expression
inline constexpr int Var = 78;      // one declared variable
inline constexpr int VarDecl = 79;  // declaration statement
inline constexpr int VarList = 80;  // further variables of a declaration
inline constexpr int Unknown = 81;  // never made; has no name of its own
inline constexpr int Variant = 82;  // never made
inline constexpr int Count = 83;
}  // namespace SymKind

// The name of a kind ("Op Assign", "Id", ...); "Unknown" for 81 and for numbers outside 0 to 82.
std::string SymbolKindName(int kind);

// True for the kinds of the eight type words (35, 38, 44, 45, 46, 47, 49, 50).
bool IsTypeWordKind(int kind);

// One node of a symbol tree. Fields are public plain data: the evaluator, the built-ins and the
// style evaluation read them and move subtrees between trees (setting `parent` again themselves).
// A symbol owns its children; deleting a symbol deletes its whole subtree without recursion, but
// does not unlink it from its parent, so delete only roots or symbols taken out of their parent.
class Symbol {
public:
    explicit Symbol(bool isTerminal);
    ~Symbol();
    Symbol(const Symbol&) = delete;
    Symbol& operator=(const Symbol&) = delete;

    // Symbols come from a per-thread pool of equal slots: a freed tree leaves its slots for the
    // next parse, so repeated parses neither search the heap nor touch fresh pages. Sanitizer
    // builds use the ordinary heap, so that a symbol used after its deletion is still caught.
    static void* operator new(size_t size);
    static void operator delete(void* p) noexcept;

    // Made as by NewSymbol, with parent set, and appended as the last child of parent (not null).
    static Symbol* AddChild(Symbol* parent, int kind, std::string_view image, int line, int column);

    // The image of a terminal; empty for a non-terminal.
    const std::string& Image() const;
    // The number of children of a non-terminal; 0 for a terminal.
    int ChildCount() const;
    // Child i counted from 0, or null for a terminal and when i is negative or not below the count.
    Symbol* Child(int i) const;
    // This symbol when it has the kind, else the first descendant of that kind in depth-first
    // pre-order (children left to right); null when there is none.
    Symbol* Find(int kind);
    // The subtree as laid-out source text: words joined by one blank where two letters or digits
    // would touch, a line break after ";" and around braces, two blanks per open brace.
    std::string ToText() const;

    int32_t terminal = 0;      // 1 for a terminal, 0 for a non-terminal
    Symbol* parent = nullptr;  // not owning; null for a root
    std::string name;          // SymbolKindName(kind); dispatch on kind, never on the name
    int32_t kind = 0;
    int32_t line = 0;
    int32_t column = 0;
    std::string image;              // token text of a terminal; empty for a non-terminal
    std::vector<Symbol*> children;  // owned, left to right; empty for terminals
    mutable SymbolEvalCache evalCache;  // the evaluator's own; derived from kind, image and subtree
};

// A new symbol without parent: a terminal with that image when the image is not empty,
// otherwise a non-terminal with an empty image; the caller owns it.
Symbol* NewSymbol(int kind, std::string_view image, int line, int column);

}  // namespace lw

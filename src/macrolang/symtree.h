// The symbol tree: the form in which every parsed macro text is held, walked and printed.
#pragma once

#include "foundation/quoted.h"
#include "macrolang/evalcache.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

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

class SymbolStore;

// Every symbol lives in a page of its tree's storage. A page begins at a multiple of kSize with this
// header, which takes the place of its first symbol: the storage the page belongs to, the number of
// places in the page (a tree's first pages are smaller, so that small trees stay small), and the
// evaluator's records of the page's symbols, one per place, made together when a symbol of the page is
// first visited.
struct SymbolPage {
    static constexpr size_t kSize = 4096;
    SymbolStore* store;
    SymbolEvalCache* caches;  // null until a symbol of the page is visited
    uint32_t places;          // kSize / sizeof(Symbol) in a full page
    uint32_t unused[3];
};

// Images are held with their length before them: one byte, or 255 and, before it, four bytes. A
// constant image in that form: FixedImage<"text">.
template <size_t N>
struct FixedText {
    static_assert(N < 255, "a constant image is short");
    char bytes[N + 1] = {};
    constexpr FixedText(const char (&text)[N])
    {
        bytes[0] = static_cast<char>(N - 1);
        for (size_t i = 0; i + 1 < N; ++i) bytes[i + 1] = text[i];
    }
};
template <FixedText T>
inline constexpr const char* FixedImage = T.bytes + 1;

// One node of a symbol tree. The public fields are plain data that the evaluator, the built-ins and the
// style evaluation read; `parent` is set again by code that moves a subtree.
//
// Storage: a tree keeps its symbols, their images and its evaluator records in one storage of its own,
// owned by its root, the symbol made by NewSymbol or `new`; deleting the root frees the whole tree at once.
// The children of a symbol made by the parse lie side by side in that storage, so a child is found in
// constant time and no list of child pointers is kept. Grafting links symbols of one tree under a symbol
// of another (AppendChild, MoveChildrenFrom, ClearChildren); the tree whose symbols are grafted must live
// until the graft is taken away. Deleting a symbol other than a root frees nothing: its storage goes with
// its tree. Symbols are made only with `new`, NewSymbol and AddChild, never on the stack or in arrays.
class Symbol {
public:
    explicit Symbol(bool isTerminal) : terminal(isTerminal ? 1 : 0)
    {
        if (isTerminal) m_image = FixedImage<"">;
    }
    ~Symbol() = default;
    Symbol(const Symbol&) = delete;
    Symbol& operator=(const Symbol&) = delete;

    // `new` makes a symbol that is the root of a storage of its own; deleting it frees that storage with
    // every symbol made in it.
    static void* operator new(size_t size);
    static void operator delete(void* p) noexcept;
    static void* operator new[](size_t size) = delete;

    // Made as by NewSymbol, in the parent's storage, with parent set, and appended as the last child of
    // parent (not null).
    static Symbol* AddChild(Symbol* parent, int kind, std::string_view image, int line, int column);

    // The kind's name, as SymbolKindName gives it.
    const std::string& Name() const;
    // The image of a terminal; empty for a non-terminal.
    std::string_view Image() const
    {
        return terminal ? std::string_view(m_image, ImageLength()) : std::string_view();
    }
    // The number of children of a non-terminal; 0 for a terminal.
    int ChildCount() const { return static_cast<int>(m_size); }
    // Child i counted from 0, or null for a terminal and when i is negative or not below the count.
    Symbol* Child(int i) const
    {
        if (static_cast<uint32_t>(i) >= m_size) return nullptr;
        if (m_form & kSlots) [[unlikely]]
            return m_slots[i];
        return m_block + i;
    }
    // Child i of a symbol known to have more than i children (no check): for the evaluator's hot paths.
    Symbol* ChildAt(int i) const
    {
        if (m_form & kSlots) [[unlikely]]
            return m_slots[i];
        return m_block + i;
    }
    // This symbol when it has the kind, else the first descendant of that kind in depth-first
    // pre-order (children left to right); null when there is none.
    Symbol* Find(int kind);
    // The subtree as laid-out source text: words joined by one blank where two letters or digits
    // would touch, a line break after ";" and around braces, two blanks per open brace.
    std::string ToText() const;
    // That text as a message quotes it: whole when short, else its start and the ellipsis (Quote);
    // only the start is laid out.
    Quoted QuotedText() const;
    // The same text handed to `write` in pieces as it is laid out, for a text too large to hold whole.
    void WriteText(const std::function<void(std::string_view)>& write) const;

    // Grafting (a terminal takes no children). AppendChild links an existing symbol as the last child,
    // leaving its parent link as it is; ClearChildren unlinks every child, the children staying as they
    // are; MoveChildrenFrom takes every child of `other`, in order, to the end of this symbol's children.
    // A symbol that has once needed room for child links keeps it, so grafting again takes no memory.
    void AppendChild(Symbol* child);
    void ClearChildren();
    void MoveChildrenFrom(Symbol* other);

    // The evaluator's record of this symbol, made on its first visit and kept by the tree.
    SymbolEvalCache& EvalCache() const
    {
        const auto address = reinterpret_cast<uintptr_t>(this);
        const auto* page = reinterpret_cast<const SymbolPage*>(address & ~(SymbolPage::kSize - 1));
        if (SymbolEvalCache* caches = page->caches) [[likely]]  // the record at the symbol's offset
            return *reinterpret_cast<SymbolEvalCache*>(reinterpret_cast<char*>(caches) +
                                                       (address & (SymbolPage::kSize - 1)));
        return NewEvalCache();
    }

    // Fields in the order that packs a symbol into 32 bytes.
    Symbol* parent = nullptr;  // not owning; null for a root

private:
    union {
        const char* m_image =
            nullptr;       // a terminal's image, its length before it (kept by the tree, or fixed)
        Symbol* m_block;   // the children side by side
        Symbol** m_slots;  // links to the children, in room this symbol keeps
    };
    uint32_t m_size = 0;  // the number of children; 0 for a terminal

public:
    int32_t line = 0;
    int32_t column = 0;
    int16_t kind = 0;      // 0 to 82 (SymKind); dispatch on kind, never on the name
    uint8_t terminal = 0;  // 1 for a terminal, 0 for a non-terminal

private:
    friend class SymbolStore;
    friend class SymbolBuilder;
    static constexpr uint8_t kBlock = 1;  // children in m_block
    static constexpr uint8_t kSlots = 2;  // children linked from m_slots, room for 2^(m_form >> 2)

    SymbolEvalCache& NewEvalCache() const;
    void GrowRoom(uint32_t needed);
    size_t ImageLength() const
    {
        const auto length = static_cast<unsigned char>(m_image[-1]);
        if (length < 255) return length;
        uint32_t longer = 0;
        std::memcpy(&longer, m_image - 5, sizeof longer);
        return longer;
    }

    uint8_t m_form = 0;  // how the children are held: none, kBlock or kSlots, and the room's size
};

// A new symbol without parent, the root of a storage of its own: a terminal with that image when the
// image is not empty, otherwise a non-terminal with an empty image; the caller owns it.
Symbol* NewSymbol(int kind, std::string_view image, int line, int column);

}  // namespace lw

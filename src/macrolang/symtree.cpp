// The symbol tree: kind names, construction, child access, search, printing and iterative deletion.
#include "macrolang/symtree.h"

#include <utility>

namespace lw {

namespace {

// ORDER SYMBOL KINDS: one name per kind number 0 to 82.
constexpr const char* kKindNames[SymKind::Count] = {"EOF",
                                                    "Error",
                                                    "Whitespace",
                                                    "Comment End",
                                                    "Comment Line",
                                                    "Comment Start",
                                                    "-",
                                                    "--",
                                                    "!",
                                                    "!=",
                                                    "%",
                                                    "&&",
                                                    "(",
                                                    ")",
                                                    "*",
                                                    "*=",
                                                    ",",
                                                    "/",
                                                    "/=",
                                                    ";",
                                                    "[",
                                                    "]",
                                                    "{",
                                                    "||",
                                                    "}",
                                                    "+",
                                                    "++",
                                                    "+=",
                                                    "<",
                                                    "<=",
                                                    "=",
                                                    "-=",
                                                    "==",
                                                    ">",
                                                    ">=",
                                                    "colortype",
                                                    "DecLiteral",
                                                    "do",
                                                    "double",
                                                    "else",
                                                    "FloatLiteral",
                                                    "for",
                                                    "Id",
                                                    "if",
                                                    "linetype",
                                                    "object",
                                                    "patterntype",
                                                    "point",
                                                    "return",
                                                    "selection",
                                                    "string",
                                                    "StringLiteral",
                                                    "while",
                                                    "Arg",
                                                    "Array",
                                                    "Block",
                                                    "Decl",
                                                    "Decls",
                                                    "Expr",
                                                    "Func Decl",
                                                    "Func ID",
                                                    "Normal Stm",
                                                    "Op Add",
                                                    "Op And",
                                                    "Op Array",
                                                    "Op Assign",
                                                    "Op Compare",
                                                    "Op Equate",
                                                    "Op Mult",
                                                    "Op Or",
                                                    "Op Unary",
                                                    "Param",
                                                    "Param",
                                                    "Stm",
                                                    "Stm List",
                                                    "Then Stm",
                                                    "Type",
                                                    "Value",
                                                    "Var",
                                                    "Var Decl",
                                                    "Var List",
                                                    "Unknown",
                                                    "Variant"};

bool IsAlnum(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string_view StripControls(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
    return s;
}

// Appends a piece of text, with one blank first where two letters or digits would touch.
void Join(std::string& out, std::string_view piece)
{
    if (piece.empty()) return;
    if (!out.empty() && IsAlnum(out.back()) && IsAlnum(piece.front())) out += ' ';
    out += piece;
}

// The laid-out image of one symbol; braces move the indentation level.
void AppendImage(std::string& out, std::string_view image, int& level)
{
    const std::string_view s = StripControls(image);
    const auto blanks = [&level] { return std::string(level > 0 ? 2 * static_cast<size_t>(level) : 0, ' '); };
    if (s == ";") {
        Join(out, ";\n" + blanks());
    } else if (s == "{") {
        ++level;
        Join(out, "\n" + blanks() + "{\n" + blanks());
    } else if (s == "}") {
        std::string piece = "\n" + blanks() + "}\n";
        --level;
        Join(out, piece + blanks());
    } else {
        Join(out, s);
    }
}

#if defined(__SANITIZE_ADDRESS__)
#define LW_SYMBOL_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LW_SYMBOL_POOL 0
#endif
#endif
#ifndef LW_SYMBOL_POOL
#define LW_SYMBOL_POOL 1
#endif

// The pool: free slots linked through their first bytes, refilled a slab at a time. Slabs are
// kept for the life of the program; a slot freed on another thread joins that thread's list.
struct FreeSlot {
    FreeSlot* next;
};
thread_local FreeSlot* t_freeSlots = nullptr;
constexpr size_t kSlotsPerSlab = 2048;

void RefillSlots()
{
    auto* slab = static_cast<char*>(::operator new(sizeof(Symbol) * kSlotsPerSlab));
    for (size_t i = kSlotsPerSlab; i > 0; --i) {
        auto* slot = reinterpret_cast<FreeSlot*>(slab + (i - 1) * sizeof(Symbol));
        slot->next = t_freeSlots;
        t_freeSlots = slot;
    }
}

}  // namespace

void* Symbol::operator new(size_t size)
{
    if (!LW_SYMBOL_POOL || size != sizeof(Symbol)) return ::operator new(size);
    if (!t_freeSlots) RefillSlots();
    FreeSlot* slot = t_freeSlots;
    t_freeSlots = slot->next;
    return slot;
}

void Symbol::operator delete(void* p) noexcept
{
    if (!p) return;
    if (!LW_SYMBOL_POOL) {
        ::operator delete(p);
        return;
    }
    auto* slot = static_cast<FreeSlot*>(p);
    slot->next = t_freeSlots;
    t_freeSlots = slot;
}

std::string SymbolKindName(int kind)
{
    if (kind < 0 || kind >= SymKind::Count) return "Unknown";
    return kKindNames[kind];
}

bool IsTypeWordKind(int kind)
{
    switch (kind) {
        case SymKind::Colortype:
        case SymKind::Double:
        case SymKind::Linetype:
        case SymKind::Object:
        case SymKind::Patterntype:
        case SymKind::Point:
        case SymKind::Selection:
        case SymKind::String:
            return true;
        default:
            return false;
    }
}

Symbol::Symbol(bool isTerminal) : terminal(isTerminal ? 1 : 0) {}

Symbol::~Symbol()
{
    // Deep trees (long statement lists nest one level per statement) are freed without recursion,
    // in pre-order from left to right: the order in which a parse made them, which walks memory
    // forwards and hands the slots back so that the next tree is laid out in one sweep too.
    std::vector<Symbol*> work(children.rbegin(), children.rend());
    children.clear();
    while (!work.empty()) {
        Symbol* s = work.back();
        work.pop_back();
        work.insert(work.end(), s->children.rbegin(), s->children.rend());
        s->children.clear();
        delete s;
    }
}

Symbol* NewSymbol(int kind, std::string_view image, int line, int column)
{
    auto* s = new Symbol(!image.empty());
    s->kind = kind;
    s->line = line;
    s->column = column;
    s->image.assign(image);
    s->name.assign(kind >= 0 && kind < SymKind::Count ? kKindNames[kind] : "Unknown");
    return s;
}

Symbol* Symbol::AddChild(Symbol* parent, int kind, std::string_view image, int line, int column)
{
    Symbol* s = NewSymbol(kind, image, line, column);
    s->parent = parent;
    if (parent->children.empty()) parent->children.reserve(4);  // most symbols hold 1 to 4
    parent->children.push_back(s);
    return s;
}

const std::string& Symbol::Image() const
{
    static const std::string empty;
    return terminal ? image : empty;
}

int Symbol::ChildCount() const
{
    return terminal ? 0 : static_cast<int>(children.size());
}

Symbol* Symbol::Child(int i) const
{
    if (terminal || static_cast<unsigned>(i) >= children.size()) return nullptr;
    return children[static_cast<size_t>(i)];
}

Symbol* Symbol::Find(int wanted)
{
    std::vector<Symbol*> work{this};
    while (!work.empty()) {
        Symbol* s = work.back();
        work.pop_back();
        if (s->kind == wanted) return s;
        if (s->terminal) continue;
        for (auto it = s->children.rbegin(); it != s->children.rend(); ++it) work.push_back(*it);
    }
    return nullptr;
}

std::string Symbol::ToText() const
{
    // Children left to right, then the symbol's own image; walked with an explicit stack so that
    // deep trees print without recursion. The indentation level lives for this one call.
    std::string out;
    int level = 0;
    std::vector<std::pair<const Symbol*, size_t>> work{{this, 0}};
    while (!work.empty()) {
        auto& [s, next] = work.back();
        if (next < s->children.size()) {
            const Symbol* child = s->children[next++];
            work.emplace_back(child, 0);
            continue;
        }
        AppendImage(out, s->Image(), level);
        work.pop_back();
    }
    return out;
}

}  // namespace lw

// The symbol tree: kind names, construction, grafting links, search and printing.
#include "macrolang/symtree.h"

#include "foundation/quoted.h"
#include "macrolang/symstore.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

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

// Plain ASCII ranges, so the answer depends neither on the locale nor on whether char is signed;
// bytes of multi-byte characters answer false.
bool IsAlnum(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The cast to unsigned matters: where char is signed, bytes from 128 up would compare as negative
// and be stripped like blanks. The result is a view into the caller's text, not a copy.
std::string_view StripControls(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
    return s;
}

// Lays text out into a buffer; with a writer, hands the buffer on whenever it has grown past kPiece.
class Layout {
public:
    // A threshold, not a cap: the size is tested after a whole image is laid out, so a piece can
    // be longer by that image.
    static constexpr size_t kPiece = 64 * 1024;

    // Keeps bare pointers to the buffer and the writer; both must outlive the layout.
    explicit Layout(std::string* out, const std::function<void(std::string_view)>* write = nullptr)
        : m_out(out), m_write(write)
    {
    }

    // Lays out no further than `limit` characters (without a writer): the rest is left out.
    void Limit(size_t limit) { m_limit = limit; }
    // With the default limit this stays false, so an unlimited layout runs to the end of the tree.
    bool Full() const { return m_out->size() >= m_limit; }

    // The laid-out image of one symbol, with one blank first where two letters or digits would touch;
    // braces move the indentation level, which lives for one text.
    void Image(std::string_view image)
    {
        const std::string_view s = StripControls(image);
        // An image of nothing but blanks leaves m_last alone, so the words on either side of it
        // still get their separating blank.
        if (s.empty()) return;
        if (s.size() == 1) {
            switch (s.front()) {
                case ';':
                    Append(";\n");
                    Blanks();
                    return;
                case '{':
                    // The level rises before the brace is written, so the brace is indented like
                    // its contents. From level 0, the images { a ; } give "\n  {\n  a;\n  \n
                    // }\n".
                    ++m_level;
                    Append("\n");
                    Blanks();
                    Append("{\n");
                    Blanks();
                    return;
                case '}':
                    Append("\n");
                    Blanks();
                    Append("}\n");
                    // Lowered only after the brace is out, which puts it in the column of its
                    // opening brace. A closing brace without a partner takes the level below 0,
                    // which Blanks accepts.
                    --m_level;
                    Blanks();
                    return;
                default:
                    break;
            }
        }
        // "double" then "x" becomes "double x", while "x", "=", "1" becomes "x=1". The last
        // character comes from m_last and not from the buffer, because Flush may just have emptied
        // the buffer.
        if (m_last != 0 && IsAlnum(m_last) && IsAlnum(s.front())) Append(" ");
        Append(s);
    }

    // Hands the buffer on when it has grown enough (always at the end); without a writer, keeps it.
    void Flush(bool end)
    {
        // The writer is not called with an empty piece, so an empty text leads to no call at all.
        if (!m_write || m_out->empty() || (!end && m_out->size() < kPiece)) return;
        (*m_write)(*m_out);
        // Only the buffer is reset; m_last and m_level carry on, so spacing and indentation do not
        // depend on where the pieces were cut.
        m_out->clear();
    }

private:
    void Append(std::string_view s)
    {
        // Cuts to the room left: with limit 10 and 8 characters laid out, "while" goes in as "wh".
        // The inner min keeps the unsigned subtraction from wrapping.
        s = s.substr(0, m_limit - std::min(m_limit, m_out->size()));
        if (s.empty()) return;
        m_out->append(s);
        m_last = s.back();
    }
    // 2L blanks (none when L is 0 or less).
    void Blanks()
    {
        // Must come before the cast below, which would turn a negative level into a huge count.
        if (m_level <= 0) return;
        const size_t room = m_limit - std::min(m_limit, m_out->size());
        m_out->append(std::min(room, 2 * static_cast<size_t>(m_level)), ' ');
        m_last = ' ';
    }

    std::string* m_out;
    const std::function<void(std::string_view)>* m_write;
    char m_last = 0;  // 0 until something was laid out (the texts laid out hold no zero byte)
    // Can go negative when closing braces outnumber opening ones; each opening brace brings it up
    // again by one.
    int m_level = 0;
    size_t m_limit = SIZE_MAX;
};

// Lays out the images of a subtree: children left to right, then the symbol's own image; walked with an
// explicit stack so that deep trees print without recursion.
void LayOut(const Symbol* root, Layout& layout)
{
    // Each entry pairs a symbol with the index of its next child to visit; the entries from bottom
    // to top are the path from the root to the current symbol.
    std::vector<std::pair<const Symbol*, int>> work{{root, 0}};
    while (!work.empty()) {
        auto& [s, next] = work.back();
        if (next < s->ChildCount()) {
            // The index is advanced through the reference before the push: emplace_back may move
            // the vector's storage, after which s and next must not be used. The continue fetches
            // them afresh.
            const Symbol* child = s->Child(next++);
            work.emplace_back(child, 0);
            continue;
        }
        layout.Image(s->Image());
        // Ends the whole walk once the limit is reached, so a short quotation from a huge tree
        // costs little.
        if (layout.Full()) return;
        layout.Flush(false);
        work.pop_back();
    }
}

}  // namespace

// Each plain `new Symbol` starts a storage of its own and takes the first place in it, so the
// result is the root of a new tree. Symbols that join an existing tree are made by global
// placement new and do not come through here.
void* Symbol::operator new(size_t size)
{
    if (size != sizeof(Symbol)) throw std::bad_alloc();
    auto store = std::make_unique<SymbolStore>();
    // Held by a unique_ptr so that the storage is freed again if taking the place throws.
    void* place = store->TakePlaces(1);
    store->owner = static_cast<Symbol*>(place);
    store.release();  // owned from now on by the symbol made in `place`
    return place;
}

// Runs after the symbol's destructor, so the storage is found from the address alone, through the
// header of the page. For a symbol that is not the owner nothing is freed; its place lasts until
// the root is deleted.
void Symbol::operator delete(void* p) noexcept
{
    if (!p) return;
    // Only a root frees: its whole storage, with every symbol made in it, in one go.
    SymbolStore* store = SymbolStore::Of(static_cast<Symbol*>(p));
    if (store->owner == p) delete store;
}

std::string SymbolKindName(int kind)
{
    if (kind < 0 || kind >= SymKind::Count) return "Unknown";
    return kKindNames[kind];
}

// Returns a reference, so the strings are built once, on the first call, and live until the
// program ends. One more "Unknown" stands at index Count for kind numbers outside the table.
const std::string& Symbol::Name() const
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all(kKindNames, kKindNames + SymKind::Count);
        all.emplace_back("Unknown");
        return all;
    }();
    return names[kind >= 0 && kind < SymKind::Count ? static_cast<size_t>(kind) : SymKind::Count];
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

// The caller owns the result, and deleting it frees the whole tree grown from it. An empty image
// makes a non-terminal; any other is copied into the new storage, so the caller's text need not
// last.
Symbol* NewSymbol(int kind, std::string_view image, int line, int column)
{
    auto* s = new Symbol(!image.empty());
    s->kind = static_cast<int16_t>(kind);
    s->line = line;
    s->column = column;
    if (!image.empty()) SymbolBuilder::SetImage(s, SymbolStore::Of(s)->Keep(image));
    return s;
}

// The child is made in the parent's storage and lives until that tree's root is deleted; it must
// not be deleted separately. Under a terminal parent it is made with its parent set but is not
// linked, since AppendChild ignores terminals.
Symbol* Symbol::AddChild(Symbol* parent, int kind, std::string_view image, int line, int column)
{
    SymbolStore* store = SymbolStore::Of(parent);
    auto* s = ::new (store->TakePlaces(1)) Symbol(!image.empty());
    s->kind = static_cast<int16_t>(kind);
    s->line = line;
    s->column = column;
    if (!image.empty()) SymbolBuilder::SetImage(s, store->Keep(image));
    s->parent = parent;
    parent->AppendChild(s);
    return s;
}

// Changes to an array of links, or to a bigger one, with room for a power of two. For 5 links room
// goes 2, 4, 8 and log2 ends at 3. The old array is not given back; it stays in the tree's
// storage.
void Symbol::GrowRoom(uint32_t needed)
{
    uint32_t room = 2;
    uint8_t log2 = 1;
    while (room < needed) {
        room *= 2;
        ++log2;
    }
    Symbol** links = SymbolStore::Of(this)->TakeLinks(room);
    // Copies from whichever form the children have now, so m_slots and m_form may change only
    // after this loop.
    for (uint32_t i = 0; i < m_size; ++i) links[i] = (m_form & kSlots) ? m_slots[i] : m_block + i;
    m_slots = links;
    // The low two bits tell the form, the bits above them hold log2 of the room; AppendChild reads
    // the room back from there.
    m_form = static_cast<uint8_t>(kSlots | (log2 << 2));
}

// Children are kept as a block, addressed from the first one because they lie side by side, or as
// an array of links. The child's parent pointer is left alone: callers set it, and a grafted node
// can hang under two parents at once.
void Symbol::AppendChild(Symbol* child)
{
    if (terminal) return;
    if (m_form & kSlots) {
        // The array is full when the count equals its room: with log2 at 2, the fifth child makes
        // it grow from 4 to 8.
        if (m_size == (uint32_t{1} << (m_form >> 2))) GrowRoom(m_size + 1);
        m_slots[m_size++] = child;
        return;
    }
    if (m_size == 0) {
        m_block = child;
        m_form = kBlock;
        m_size = 1;
        return;
    }
    // Compares bare addresses without reading the child, which may be a place not yet made. A
    // block cannot run on into the next page, because a page header lies between them.
    if (reinterpret_cast<uintptr_t>(m_block + m_size) == reinterpret_cast<uintptr_t>(child)) {
        ++m_size;  // the next place after the block: still side by side
        return;
    }
    GrowRoom(m_size + 1);
    m_slots[m_size++] = child;
}

// Drops links only: the children are not freed and keep their parent pointers.
void Symbol::ClearChildren()
{
    if (terminal) return;
    m_size = 0;
    // An array of links is kept with its room for later children. A block is forgotten entirely,
    // so that the next child can start a new one.
    if (!(m_form & kSlots)) {
        m_block = nullptr;
        m_form = 0;
    }
}

// Appends the other's children after those already here, in order, and leaves their parent
// pointers unchanged. Moving to itself must do nothing, or the final clearing would lose the
// children. A terminal target returns before the other is touched.
void Symbol::MoveChildrenFrom(Symbol* other)
{
    if (terminal || other == this) return;
    const int count = other->ChildCount();
    for (int i = 0; i < count; ++i) AppendChild(other->Child(i));
    other->ClearChildren();
}

// Can be const because the record lies beside the page and not in the symbol. The first call for a
// page makes empty records for all its places.
SymbolEvalCache& Symbol::NewEvalCache() const
{
    return SymbolStore::Of(this)->NewCache(this);
}

// Finds the first match in reading order, a symbol before its children, starting with this one;
// null when there is none.
Symbol* Symbol::Find(int wanted)
{
    std::vector<Symbol*> work{this};
    while (!work.empty()) {
        Symbol* s = work.back();
        work.pop_back();
        if (s->kind == wanted) return s;
        // Pushed last to first, so that the leftmost child is popped next and its whole subtree is
        // searched before its siblings.
        for (int i = s->ChildCount() - 1; i >= 0; --i) work.push_back(s->Child(i));
    }
    return nullptr;
}

std::string Symbol::ToText() const
{
    // Written in one pass into one growing buffer: measuring the text first, to make room for exactly
    // that much, costs more time than the growing does.
    std::string out;
    // With no writer the Flush calls made during the walk do nothing, and the whole text gathers
    // in out.
    Layout write(&out);
    LayOut(this, write);
    return out;
}

Quoted Symbol::QuotedText() const
{
    // One character past the quoted length tells Quote that there is more; nothing further is laid
    // out, however long the text.
    std::string start;
    Layout write(&start);
    // Must be set before the walk, which checks it after each symbol.
    write.Limit(kQuotedLength + 1);
    LayOut(this, write);
    return Quote(start);
}

// The view handed to the writer is valid only during that call, as the buffer is cleared and
// refilled afterwards.
void Symbol::WriteText(const std::function<void(std::string_view)>& write) const
{
    std::string piece;
    // The margin above kPiece lets a usual last image overshoot the threshold without the buffer
    // growing again.
    piece.reserve(Layout::kPiece + 256);
    Layout layout(&piece, &write);
    LayOut(this, layout);
    // Hands on the remainder, which is normally shorter than kPiece; without this the end of the
    // text would be lost.
    layout.Flush(true);
}

}  // namespace lw

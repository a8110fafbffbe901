// The storage of one symbol tree: pages of symbols, image texts, room for child links and the evaluator's
// records, all freed at once with the tree. Used by the symbol tree and by the conversion of a parse.
#pragma once

#include "macrolang/symtree.h"

#include <forward_list>
#include <memory>
#include <string_view>
#include <vector>

namespace lw {

// Symbols are taken from pages that begin at multiples of SymbolPage::kSize with their SymbolPage header,
// so that a symbol finds its storage from its own address. A tree's first two pages are a quarter and a
// half of kSize long (most trees of style fragments are that small); later pages are full and come in
// runs (slabs) that grow with the tree. Texts, links and records come from plain chunks beside them.
class SymbolStore {
public:
    // The bytes of the first page.
    static constexpr size_t kFirstPage = SymbolPage::kSize / 4;
    // The most symbols one page holds side by side: a block of children never crosses a page.
    static constexpr uint32_t kMaxBlock = kFirstPage / sizeof(Symbol) - 1;

    SymbolStore() = default;
    ~SymbolStore();
    SymbolStore(const SymbolStore&) = delete;
    SymbolStore& operator=(const SymbolStore&) = delete;

    // The storage a symbol was made in.
    static SymbolStore* Of(const Symbol* s)
    {
        const auto address = reinterpret_cast<uintptr_t>(s) & ~(SymbolPage::kSize - 1);
        return reinterpret_cast<const SymbolPage*>(address)->store;
    }

    // Places for n symbols side by side (1 to kMaxBlock), not yet made.
    void* TakePlaces(uint32_t n);
    // A copy of the text as an image (its length before it), kept as long as the tree.
    const char* Keep(std::string_view text);
    // A text kept as long as the tree.
    const std::string& KeepString(std::string text) { return m_texts.emplace_front(std::move(text)); }
    // Room for n child links.
    Symbol** TakeLinks(uint32_t n);
    // The evaluator's record of a symbol of this storage: the records of its page, made empty together.
    SymbolEvalCache& NewCache(const Symbol* s);

    Symbol* owner = nullptr;  // the root: deleting it frees the storage

    // The bytes of the slabs mapped outside the heap for all trees of the process (full-sized slabs of
    // large trees), which the heap's own figures leave out.
    static size_t MappedBytes();

private:
    void StartPage();
    void* TakeBytes(size_t size, size_t alignment);

    struct Slab {
        void* at;
        size_t bytes;
    };
    std::vector<Slab> m_slabs;
    char* m_next = nullptr;               // the next free place in the current page
    char* m_pageEnd = nullptr;            // the end of the current page
    char* m_slabEnd = nullptr;            // the end of the current slab
    size_t m_pageBytes = kFirstPage / 2;  // bytes of the current slab's pages
    size_t m_slabPages = 1;               // pages of the next slab of full pages
    std::vector<std::unique_ptr<char[]>> m_chunks;
    char* m_bytesNext = nullptr;
    char* m_bytesEnd = nullptr;
    size_t m_chunkSize = 256;                // bytes of the next chunk
    std::forward_list<std::string> m_texts;  // allocates nothing until a text is kept
};

// Makes the symbols of a parse in the storage of the tree they join.
class SymbolBuilder {
public:
    // Places for n new children of parent, side by side after those it has (n from 1 to
    // SymbolStore::kMaxBlock); each must then be made with Make before the tree is used.
    static Symbol* TakeChildren(Symbol* parent, uint32_t n);
    // Makes the symbol in its place: a terminal with the image (as SetImage takes it) when there is one,
    // otherwise a non-terminal; column 0.
    static void Make(Symbol* place, Symbol* parent, int kind, int line, const char* image)
    {
        auto* s = ::new (static_cast<void*>(place)) Symbol(false);
        s->parent = parent;
        s->kind = static_cast<int16_t>(kind);
        s->line = line;
        if (image) SetImage(s, image);
    }
    // Makes s a terminal whose image is `image`, held with its length before it and living as long as
    // the tree (SymbolStore::Keep, or a FixedImage).
    static void SetImage(Symbol* s, const char* image)
    {
        s->terminal = 1;
        s->m_image = image;
    }
};

}  // namespace lw

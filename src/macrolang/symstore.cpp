// The storage of one symbol tree: pages of symbols in growing slabs, chunks of texts and links, and the
// evaluator's records; everything goes back to the heap at once when the tree's root is deleted.
#include "macrolang/symstore.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include <sys/mman.h>

namespace lw {

namespace {

static_assert(sizeof(Symbol) == 32, "a symbol fills one 32-byte place");
static_assert(sizeof(SymbolPage) == sizeof(Symbol), "a page header takes the place of one symbol");
static_assert(sizeof(SymbolEvalCache) == sizeof(Symbol), "a symbol's record lies at the symbol's offset");

// A slab of a tree larger than this is taken in runs of this many pages: 2 MB, one huge page.
constexpr size_t kMaxSlabPages = 512;
constexpr size_t kHugeBytes = kMaxSlabPages * SymbolPage::kSize;

// Under a sanitizer every slab comes from the ordinary heap, so that it sees every symbol of a freed
// tree as freed; otherwise full-sized slabs are mapped on their own.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapSlabsOnly = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kHeapSlabsOnly = true;
#else
constexpr bool kHeapSlabsOnly = false;
#endif
#else
constexpr bool kHeapSlabsOnly = false;
#endif

std::atomic<size_t> g_mappedBytes{0};

bool IsMapped(size_t bytes)
{
    return !kHeapSlabsOnly && bytes == kHugeBytes;
}

// A full-sized slab mapped at a 2 MB boundary and advised as one huge page: a large tree then touches
// its memory in one fault per slab instead of one per 4 KB page, which was most of a large parse's time.
void* MapHugeSlab()
{
    const size_t span = 2 * kHugeBytes;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + kHugeBytes - 1) & ~(kHugeBytes - 1);
    if (aligned > start) munmap(mapped, aligned - start);
    if (aligned + kHugeBytes < start + span)
        munmap(reinterpret_cast<void*>(aligned + kHugeBytes), start + span - aligned - kHugeBytes);
    void* slab = reinterpret_cast<void*>(aligned);
    madvise(slab, kHugeBytes, MADV_HUGEPAGE);  // advice only: no answer matters
    g_mappedBytes += kHugeBytes;
    return slab;
}

constexpr size_t kMaxChunk = 64 * 1024;

}  // namespace

static_assert(std::is_trivially_destructible_v<SymbolEvalCache>, "records go with their chunks");

SymbolStore::~SymbolStore()
{
    for (const Slab& slab : m_slabs) {
        if (!slab.at) continue;
        if (IsMapped(slab.bytes)) {
            munmap(slab.at, slab.bytes);
            g_mappedBytes -= slab.bytes;
        } else {
            std::free(slab.at);
        }
    }
}

size_t SymbolStore::MappedBytes()
{
    return g_mappedBytes;
}

void SymbolStore::StartPage()
{
    if (m_pageEnd == m_slabEnd) {
        // The first slabs are one small page each (a quarter, then half of a full page); then slabs of
        // full pages, twice as many each time up to kMaxSlabPages.
        size_t bytes = 0;
        if (m_pageBytes < SymbolPage::kSize) {
            m_pageBytes *= 2;
            bytes = m_pageBytes;
        } else {
            bytes = m_slabPages * SymbolPage::kSize;
            m_slabPages = std::min(2 * m_slabPages, kMaxSlabPages);
        }
        // Smaller slabs come from the ordinary heap (posix_memalign, unlike aligned_alloc, takes a size
        // that is not a multiple of the alignment).
        m_slabs.push_back({nullptr, bytes});  // room first, so that a slab is never lost
        void* slab = nullptr;
        if (IsMapped(bytes)) {
            slab = MapHugeSlab();
        } else if (posix_memalign(&slab, SymbolPage::kSize, bytes) != 0 || !slab) {
            throw std::bad_alloc();
        }
        m_slabs.back().at = slab;
        m_pageEnd = static_cast<char*>(slab);
        m_slabEnd = m_pageEnd + bytes;
    }
    auto* page = reinterpret_cast<SymbolPage*>(m_pageEnd);
    page->store = this;
    page->caches = nullptr;
    page->places = static_cast<uint32_t>(m_pageBytes / sizeof(Symbol));
    m_next = m_pageEnd + sizeof(SymbolPage);
    m_pageEnd += m_pageBytes;
}

void* SymbolStore::TakePlaces(uint32_t n)
{
    const size_t bytes = static_cast<size_t>(n) * sizeof(Symbol);
    if (static_cast<size_t>(m_pageEnd - m_next) < bytes) StartPage();
    void* places = m_next;
    m_next += bytes;
    return places;
}

void* SymbolStore::TakeBytes(size_t size, size_t alignment)
{
    const auto aligned = [alignment](char* p) {
        const auto address = reinterpret_cast<uintptr_t>(p);
        return p + ((alignment - address % alignment) % alignment);
    };
    if (m_bytesNext) {
        char* start = aligned(m_bytesNext);
        if (m_bytesEnd - start >= static_cast<std::ptrdiff_t>(size)) {
            m_bytesNext = start + size;
            return start;
        }
    }
    if (size + alignment > m_chunkSize / 4) {
        // A large text gets a chunk of its own; the current chunk stays open.
        m_chunks.push_back(std::make_unique_for_overwrite<char[]>(size + alignment));
        return aligned(m_chunks.back().get());
    }
    m_chunks.push_back(std::make_unique_for_overwrite<char[]>(m_chunkSize));
    char* base = m_chunks.back().get();
    char* start = aligned(base);
    m_bytesNext = start + size;
    m_bytesEnd = base + m_chunkSize;
    m_chunkSize = std::min(2 * m_chunkSize, kMaxChunk);
    return start;
}

const char* SymbolStore::Keep(std::string_view text)
{
    if (text.size() < 255) {
        auto* kept = static_cast<char*>(TakeBytes(text.size() + 1, 1));
        kept[0] = static_cast<char>(text.size());
        std::memcpy(kept + 1, text.data(), text.size());
        return kept + 1;
    }
    const auto length = static_cast<uint32_t>(text.size());
    auto* kept = static_cast<char*>(TakeBytes(text.size() + 5, 1));
    std::memcpy(kept, &length, sizeof length);
    kept[4] = static_cast<char>(255);
    std::memcpy(kept + 5, text.data(), text.size());
    return kept + 5;
}

Symbol** SymbolStore::TakeLinks(uint32_t n)
{
    return static_cast<Symbol**>(TakeBytes(n * sizeof(Symbol*), alignof(Symbol*)));
}

SymbolEvalCache& SymbolStore::NewCache(const Symbol* s)
{
    const auto address = reinterpret_cast<uintptr_t>(s);
    auto* page = reinterpret_cast<SymbolPage*>(address & ~(SymbolPage::kSize - 1));
    const size_t places = page->places;
    if (!page->caches) {
        auto* records = static_cast<SymbolEvalCache*>(
            TakeBytes(places * sizeof(SymbolEvalCache), alignof(SymbolEvalCache)));
        std::uninitialized_value_construct_n(records, places);
        page->caches = records;
    }
    return page->caches[(address & (SymbolPage::kSize - 1)) / sizeof(Symbol)];
}

Symbol* SymbolBuilder::TakeChildren(Symbol* parent, uint32_t n)
{
    auto* block = static_cast<Symbol*>(SymbolStore::Of(parent)->TakePlaces(n));
    if (parent->m_size == 0 && parent->m_form == 0) {
        parent->m_block = block;
        parent->m_size = n;
        parent->m_form = Symbol::kBlock;
    } else {  // a parent that has children, or room for them, links the new ones after
        for (uint32_t i = 0; i < n; ++i)
            parent->AppendChild(block + i);  // links only: the places are not read
    }
    return block;
}

}  // namespace lw

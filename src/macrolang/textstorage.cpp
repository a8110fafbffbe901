// The storage of long texts that values let go of, kept by the thread for the next long text a value takes.
#include "macrolang/textstorage.h"

#include <new>
#include <utility>
#include <vector>

namespace lw {

namespace {

// At most this many blocks are kept, room for which is taken at once: keeping a block never asks for
// memory (a value's destructor gives its storage).
constexpr size_t kMaxKeptBlocks = 8;

struct KeptBlocks {
    KeptBlocks() { blocks.reserve(kMaxKeptBlocks); }
    std::vector<std::string> blocks;  // oldest first
    size_t bytes = 0;
};

// The thread's kept blocks, made at the first need and let go of when the thread ends; a value dropped
// after that (by a thread-local or static owner) lets its storage go.
thread_local KeptBlocks* t_kept = nullptr;
thread_local bool t_threadEnding = false;

struct KeptBlocksOwner {
    ~KeptBlocksOwner()
    {
        t_threadEnding = true;
        delete std::exchange(t_kept, nullptr);
    }
};

KeptBlocks* Kept()
{
    if (t_threadEnding) return nullptr;
    if (!t_kept) {
        thread_local KeptBlocksOwner owner;
        try {
            t_kept = new KeptBlocks;
        } catch (const std::bad_alloc&) {
            return nullptr;  // nothing is kept then
        }
    }
    return t_kept;
}

}  // namespace

std::string TakeTextStorage(size_t bytes)
{
    KeptBlocks* kept = bytes >= kKeptStorageMin ? Kept() : nullptr;
    if (kept) {
        // The smallest block that holds the text without holding more than twice it.
        size_t best = kept->blocks.size();
        for (size_t i = 0; i < kept->blocks.size(); ++i) {
            const size_t capacity = kept->blocks[i].capacity();
            if (capacity >= bytes && capacity / 2 <= bytes &&
                (best == kept->blocks.size() || capacity < kept->blocks[best].capacity()))
                best = i;
        }
        if (best < kept->blocks.size()) {
            std::string text = std::move(kept->blocks[best]);
            kept->blocks.erase(kept->blocks.begin() + static_cast<std::ptrdiff_t>(best));
            kept->bytes -= text.capacity();
            return text;
        }
    }
    std::string text;
    text.reserve(bytes);
    return text;
}

void GiveTextStorage(std::string& text)
{
    const size_t capacity = text.capacity();
    KeptBlocks* kept = capacity >= kKeptStorageMin && capacity <= kKeptStorageMax ? Kept() : nullptr;
    if (!kept) {
        std::string().swap(text);
        return;
    }
    while (!kept->blocks.empty() &&
           (kept->bytes + capacity > kKeptStorageMax || kept->blocks.size() == kMaxKeptBlocks)) {
        kept->bytes -= kept->blocks.front().capacity();
        kept->blocks.erase(kept->blocks.begin());
    }
    text.clear();
    kept->bytes += capacity;
    kept->blocks.push_back(std::move(text));
    text = std::string();
}

void ReleaseTextStorage()
{
    if (!t_kept) return;
    t_kept->blocks.clear();
    t_kept->bytes = 0;
}

size_t KeptTextStorageBytes()
{
    return t_kept ? t_kept->bytes : 0;
}

}  // namespace lw

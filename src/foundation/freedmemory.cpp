// Giving freed pages back: jemalloc's purge where the program links it, the C library's trim elsewhere.
#include "foundation/freedmemory.h"

#if defined(LW_JEMALLOC_LINKED)
#include <jemalloc/jemalloc.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lw {

#if defined(LW_JEMALLOC_LINKED)
namespace {

// One of jemalloc's statistics in bytes, as of its last refresh; 0 when it does not tell.
size_t Statistic(const char* name)
{
    size_t value = 0;
    size_t size = sizeof value;
    return mallctl(name, &value, &size, nullptr, 0) == 0 ? value : 0;
}

// True when the pages the allocator holds resident without a live block on them outnumber the bytes of
// the live blocks.
bool MostlyFreed()
{
    uint64_t epoch = 1;
    size_t size = sizeof epoch;
    mallctl("epoch", &epoch, &size, &epoch, size);  // the statistics as they are now
    const size_t resident = Statistic("stats.resident");
    const size_t allocated = Statistic("stats.allocated");
    return resident > allocated && resident - allocated > allocated;
}

}  // namespace
#endif

void GiveBackFreedMemory()
{
#if defined(LW_JEMALLOC_LINKED)
    // The calling thread's cached blocks first, so that their pages count and can go too; then every
    // arena's unused pages (with retain:false their address space goes with them).
    mallctl("thread.tcache.flush", nullptr, nullptr, nullptr, 0);
    if (!MostlyFreed()) return;
    static const std::string purge = [] {
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, MALLCTL_ARENAS_ALL).ptr;
        return "arena." + std::string(digits, static_cast<size_t>(end - digits)) + ".purge";
    }();
    mallctl(purge.c_str(), nullptr, nullptr, nullptr, 0);
#elif defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace lw

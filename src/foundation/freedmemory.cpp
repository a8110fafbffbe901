// Giving freed pages back: jemalloc's purge where the program links it, the C library's trim elsewhere.
#include "foundation/freedmemory.h"

#if defined(LW_JEMALLOC_LINKED)
#include <jemalloc/jemalloc.h>

#include <string>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lw {

void GiveBackFreedMemory()
{
#if defined(LW_JEMALLOC_LINKED)
    // The calling thread's cached blocks first, so that their pages can go too; then every arena's
    // unused pages (with retain:false their address space goes with them).
    mallctl("thread.tcache.flush", nullptr, nullptr, nullptr, 0);
    static const std::string purge = "arena." + std::to_string(MALLCTL_ARENAS_ALL) + ".purge";
    mallctl(purge.c_str(), nullptr, nullptr, nullptr, 0);
#elif defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace lw

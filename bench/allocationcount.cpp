// Counts every heap allocation of a benchmark program that links it, for benchmarks that report how many
// allocations their work makes. Kept in its own file so that callers never see how memory is obtained.
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

namespace lwbench {

long long AllocationCount()
{
    return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace lwbench

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

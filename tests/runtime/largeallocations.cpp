// Counts the bytes of large heap allocations of the runtime tests, thread by thread.
#include "largeallocations.h"

#include "foundation/sanitizers.h"

#include <cstdlib>
#include <new>

#if LW_ADDRESS_SANITIZER || LW_THREAD_SANITIZER
#define LW_COUNT_ALLOCATIONS 0
#else
#define LW_COUNT_ALLOCATIONS 1
#endif

namespace {

thread_local int64_t t_largeBytes = 0;

}  // namespace

namespace lwtest {

bool LargeAllocationsCounted()
{
    return LW_COUNT_ALLOCATIONS != 0;
}

int64_t LargeAllocationBytes()
{
    return t_largeBytes;
}

}  // namespace lwtest

#if LW_COUNT_ALLOCATIONS

void* operator new(std::size_t size)
{
    if (size >= lwtest::kLargeAllocation) t_largeBytes += static_cast<int64_t>(size);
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

#endif

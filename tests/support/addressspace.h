// Tests of memory running out: a child's address space limited to a little more than it uses now.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

// A sanitizer's shadow memory needs more address space than such a limit leaves: the tests that set
// one are skipped under LW_SANITIZED.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LW_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define LW_SANITIZED 1
#endif
#endif

namespace lwtest {

namespace detail {

// Read without taking memory, as it is also asked when none is left.
inline std::uint64_t AddressSpaceInUse()
{
    char text[64] = {};
    const int file = open("/proc/self/statm", O_RDONLY);
    if (file < 0) return 0;
    const ssize_t got = read(file, text, sizeof text - 1);
    close(file);
    std::uint64_t pages = 0;
    for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i) pages = pages * 10 + (text[i] - '0');
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

inline bool SetAddressSpaceLimit(std::uint64_t bytes)
{
    struct rlimit space {};
    if (getrlimit(RLIMIT_AS, &space) != 0) return false;
    space.rlim_cur = bytes;
    return setrlimit(RLIMIT_AS, &space) == 0;
}

}  // namespace detail

// Limits the address space of this process (meant for a child of RunInChild, which never gives the
// memory back) to what it takes now and the given bytes more, so that the next work larger than that
// runs out of memory; false when the limit could not be set. The memory the process freed before and
// still holds is taken first, so that what ran earlier in the process does not add to the bytes.
inline bool LimitAddressSpaceTo(std::uint64_t moreBytes)
{
    auto* held = new std::vector<void*>;
    held->reserve(1 << 20);
    const std::uint64_t inUse = detail::AddressSpaceInUse();
    if (inUse == 0 || !detail::SetAddressSpaceLimit(inUse)) return false;
    for (std::size_t size = std::size_t{1} << 30; size >= 64 && held->size() < held->capacity();) {
        if (void* block = std::malloc(size))
            held->push_back(block);
        else
            size /= 2;
    }
    return detail::SetAddressSpaceLimit(detail::AddressSpaceInUse() + moreBytes);
}

}  // namespace lwtest

// The bytes of large heap allocations a thread makes, for the tests that check that the copies of long
// texts a run makes are charged to its step budget by the storage they take.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lwtest {

// Blocks of at least this many bytes are counted.
inline constexpr size_t kLargeAllocation = 16384;

// Whether allocations are counted in this build: the sanitizers keep their own allocator.
bool LargeAllocationsCounted();
// The bytes of the large blocks this thread has asked for so far; only ever grows.
int64_t LargeAllocationBytes();

}  // namespace lwtest

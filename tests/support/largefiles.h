// Files larger than a process can hold, made sparse so that they take no room on disk, and a set limit
// of the readers for the duration of a test.
#pragma once

#include "foundation/textfiles.h"

#include <sys/sysinfo.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace lwtest {

// More bytes than the machine's memory and swap together, by a gigabyte: no process here can hold a
// file of that size, whatever its limits.
inline std::uint64_t MoreThanTheMachineHolds()
{
    struct sysinfo machine {};
    sysinfo(&machine);
    const std::uint64_t unit = machine.mem_unit ? machine.mem_unit : 1;
    return (static_cast<std::uint64_t>(machine.totalram) + machine.totalswap) * unit + (1ull << 30);
}

// A file of that many bytes, beginning with the text given; the rest is a hole that is never written.
inline void MakeSparseFile(const std::filesystem::path& path, std::uint64_t size,
                           const std::string& start = "")
{
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << start;
    }
    std::filesystem::resize_file(path, size);
}

// The readers' limit set for the scope, the default again at its end.
class ScopedReadLimit {
public:
    explicit ScopedReadLimit(std::uint64_t bytes) { lw::SetLargestReadableFile(bytes); }
    ~ScopedReadLimit() { lw::SetLargestReadableFile(0); }
    ScopedReadLimit(const ScopedReadLimit&) = delete;
    ScopedReadLimit& operator=(const ScopedReadLimit&) = delete;
};

}  // namespace lwtest

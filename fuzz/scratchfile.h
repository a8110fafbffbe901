// The scratch files of the fuzz targets that hand their input to a reader as a file.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// "/tmp/lw-NAME-fuzz-PID" and the tail: a file of its own for every process and use.
inline std::string ScratchFile(const std::string& name, const std::string& tail = "")
{
    return "/tmp/lw-" + name + "-fuzz-" + std::to_string(getpid()) + tail;
}

// Writes the input to the file; aborts when it cannot.
inline void WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

// The peak resident memory of the benchmark's process so far, for the benchmarks that report it.
#pragma once

#include <fstream>
#include <string>

namespace lw::bench {

// VmHWM of the process, in MB; 0 when /proc does not say. A process's peak covers every benchmark it
// ran before: a row's own peak needs a process of its own (--benchmark_filter, bench/peakmemory_compare.sh).
inline double PeakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

}  // namespace lw::bench

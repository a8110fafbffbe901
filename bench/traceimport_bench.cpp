// Speed and memory of long trace imports, on generated traces over the fixture project of the import
// tests: a MACRO entry choosing "Front Long Lined", then N "MOVE" entries, each moving "Pocket" from an
// unsnapped pick to its first vertex (every entry makes a new start point and two new moved points, so
// the names "K(n)", "B(n)" and "MoveStart(n)" pile up), imported with the refresh of every style that
// the program runs after an import; and N "NOTCH" entries with the full drawings, whose peak memory is
// reported as a counter (VmHWM of the process, in MB).
#include "macrolang/builtins.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/projectinterpreter.h"
#include "macrowriter/referencetables.h"
#include "model/display.h"
#include "model/neutraldisplay.h"
#include "model/project.h"
#include "runtime/borlandhost.h"
#include "runtime/builtintable.h"
#include "runtime/runtime.h"
#include "runtime/styleevaluation.h"
#include "traceimport/traceimport.h"
#include "traceimport/traceproject.h"

#include "generatedtraces.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The trace of the MACRO entry and count copies of the entry, written to a scratch file once per kind
// and count; removed when the program ends.
class TraceFile {
public:
    TraceFile(const std::string& kind, const std::string& entry, int count)
        : m_path(std::filesystem::temp_directory_path() /
                 ("lw-traceimport-bench-" + std::to_string(getpid()) + "-" + kind + std::to_string(count) +
                  ".trc"))
    {
        std::ofstream file(m_path, std::ios::binary);
        file << lwbench::MacroEntry();
        for (int n = 0; n < count; ++n) file << entry;
    }
    ~TraceFile()
    {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;
    std::string path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

// The refresh after an import as the program makes it: every style rebuilt into a fresh drawing.
class RefreshHost : public lw::TraceImportHost {
public:
    void RefreshAll() override
    {
        for (const lw::PieceStyle& entry : lw::StylesInEvaluationOrder())
            lw::RebuildStyleDrawing(entry.style, std::make_shared<lw::BorlandGraphicsClass>(entry.style),
                                    true);
    }
};

// The services an import and its refresh use, as the program installs them.
class ImportServices {
public:
    ImportServices()
        : m_display(&display), m_writer(&writer), m_makers(&makers), m_runtime(&runtime), m_host(&host)
    {
        lw::InstallBuiltins();
        lw::BuildReferenceTables();
    }
    ~ImportServices() { lw::FreeReferenceTables(); }
    ImportServices(const ImportServices&) = delete;
    ImportServices& operator=(const ImportServices&) = delete;

private:
    lw::NeutralDisplay display;
    lw::MacroWriter writer;
    lw::ProjectInterpreters makers;
    lw::LoomwiseRuntime runtime;
    RefreshHost host;
    lw::ScopedDisplay m_display;
    lw::ScopedMacroWriter m_writer;
    lw::ScopedInterpreters m_makers;
    lw::ScopedRuntime m_runtime;
    lw::ScopedTraceImportHost m_host;
};

// The peak resident memory of the process so far, in MB; 0 when /proc does not say.
double PeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

void ImportGenerated(benchmark::State& state, const std::string& kind, const std::string& entry)
{
    const int count = static_cast<int>(state.range(0));
    const TraceFile trace(kind, entry, count);
    ImportServices services;
    for (auto _ : state) {
        state.PauseTiming();
        lwtest::BuildTraceProject();
        state.ResumeTiming();
        lw::ImportTrace(trace.path(), false);
    }
    state.counters["points"] = static_cast<double>(lw::GetProject()->PointArraySize());
    state.counters["peak_MB"] = PeakMegabytes();
    lw::NewProject();
}

void BM_ImportUnsnappedMoves(benchmark::State& state)
{
    ImportGenerated(state, "move", lwbench::MoveEntry());
}
BENCHMARK(BM_ImportUnsnappedMoves)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Run it alone (--benchmark_filter=Notch) for a peak that is its own.
void BM_ImportNotches(benchmark::State& state)
{
    ImportGenerated(state, "notch", lwbench::NotchEntry());
}
BENCHMARK(BM_ImportNotches)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

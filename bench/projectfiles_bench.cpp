// Open and save of a generated project file of about 5 MB: pieces with style trees, points with their
// parameter lists, outlines with vertices, measurements and code. Goals: reading <= 200 ms, save <=
// 150 ms; the whole open (reading as Open does, the project's macro and its parse) <= 150 ms.
// With LW_BENCH_PROJECT_FILE set, the project is written to that path and kept there (see
// bench/projectopen_compare.sh).
#include "macrowriter/macrowriter.h"
#include "macrowriter/projectinterpreter.h"
#include "macrowriter/referencetables.h"
#include "model/definitions.h"
#include "model/interpreter.h"
#include "model/objects.h"
#include "model/project.h"
#include "model/styles.h"
#include "model/writerservices.h"
#include "projectfiles/projectio.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void AddPoints(lw::StyleTree& root, int piece, int count)
{
    for (int i = 0; i < count; ++i) {
        lw::pMacPointType point = lw::MakePoint("Cord");
        point->SetNameRaw("P" + std::to_string(piece) + "_" + std::to_string(i));
        point->Memo = "point " + std::to_string(i) + "\r\nof piece " + std::to_string(piece);
        point->SetPointParam("From",
                             i == 0 ? "Start" : "P" + std::to_string(piece) + "_" + std::to_string(i - 1));
        point->SetMeasureParam("X_Meas", "M" + std::to_string(i % 40));
        point->SetConstant("X_Div", 2);
        point->SetConstant("X_Off", i * 0.125);
        point->SetConstant("Y_Off", -i / 3.0);
        point->SetStringParam("Note", "a note");
        root.AppendPoint(point);
    }
}

void AddObjects(lw::StyleTree& root, int piece, int count, int vertices)
{
    for (int i = 0; i < count; ++i) {
        auto* object = new lw::ObjectType;
        object->Name = "O" + std::to_string(piece) + "_" + std::to_string(i);
        for (int v = 0; v < vertices; ++v) {
            auto* vertex = new lw::ConnectionType(object, nullptr,
                                                  "P" + std::to_string(piece) + "_" + std::to_string(v));
            vertex->Kind = v % 3 == 1   ? lw::kArcStartVertex
                           : v % 3 == 2 ? lw::kArcCornerVertex
                                        : lw::kLineVertex;
            vertex->PointX = v * 0.5;
            object->LinkConnection(vertex);
        }
        object->RebuildHandlers();
        root.Data.Objects.AddAtTail(object);
    }
}

// Removes the generated file when the program ends, unless it was asked for at a path of its own.
struct GeneratedFile {
    std::string path;
    bool keep = false;
    ~GeneratedFile()
    {
        std::error_code ignored;
        if (!keep) std::filesystem::remove(path, ignored);
    }
};

// The path LW_BENCH_PROJECT_FILE names; empty when it is not set.
std::string KeptPath()
{
    const char* path = std::getenv("LW_BENCH_PROJECT_FILE");
    return path ? std::string(path) : std::string();
}

// Builds the project and writes it once; answers the file's path.
const std::string& GeneratedProject()
{
    static const GeneratedFile generated{
        [] {
            lw::NewProject();
            lw::LoomwiseDataClass& project = *lw::GetProject();
            for (int m = 0; m < 40; ++m)
                project.AddMeasure(
                    lw::MakeMeasure("M" + std::to_string(m), std::to_string(10 + m), "STATIC"));
            lw::PieceType* piece = project.FirstPiece();
            for (int p = 0; p < 6; ++p) {
                if (p > 0) {
                    piece = new lw::PieceType("Piece" + std::to_string(p));
                    project.Pieces.AddAtTail(piece);
                }
                AddPoints(*piece->Root, p, 150);
                AddObjects(*piece->Root, p, 20, 10);
                for (int s = 0; s < 4; ++s)
                    piece->Root->AddSubStyle("Style" + std::to_string(p) + "_" + std::to_string(s));
            }
            const std::string kept = KeptPath();
            const std::string file = !kept.empty() ? kept
                                                   : (std::filesystem::temp_directory_path() /
                                                      ("lw_bench_" + std::to_string(::getpid()) + ".lw4"))
                                                         .string();
            lw::WriteProjectFile(file);
            return file;
        }(),
        !KeptPath().empty()};
    return generated.path;
}

void BM_OpenProject(benchmark::State& state)
{
    const std::string& path = GeneratedProject();
    for (auto _ : state) {
        const lw::ProjectReadOutcome outcome = lw::ReadProjectFile(path);
        if (!outcome.ok) state.SkipWithError(outcome.message.Text().c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}

void BM_SaveProject(benchmark::State& state)
{
    const std::string& path = GeneratedProject();
    lw::ReadProjectFile(path);
    const std::string target = path + ".saved.lw4";
    for (auto _ : state)
        if (!lw::WriteProjectFile(target)) state.SkipWithError("the project could not be written");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(target)));
    std::filesystem::remove(target);
}

// The kinds of the generated project: a point kind whose template names its parameters, a static
// measurement kind.
struct Kinds {
    Kinds()
    {
        auto* cord = new lw::DefinitionClass;
        cord->Type = "Cord";
        cord->Code =
            "x[@Point[Name]] = @Point[From].X + @Measure[X_Meas].Value / X_Div + X_Off;\n"
            "  y[@Point[Name]] = @Point[From].Y + Y_Off;\n";
        cord->Points.AddAtTail(new lw::StringElement("Name", ""));
        cord->Points.AddAtTail(new lw::StringElement("From", ""));
        cord->Measure.AddAtTail(new lw::StringElement("X_Meas", ""));
        lw::PointWidgetList.AddAtTail(cord);
        auto* fixed = new lw::DefinitionClass;
        fixed->Type = "STATIC";
        lw::MeasureWidgetList.AddAtTail(fixed);
    }
    ~Kinds()
    {
        lw::PointWidgetList.Flush(true);
        lw::MeasureWidgetList.Flush(true);
    }
    Kinds(const Kinds&) = delete;
    Kinds& operator=(const Kinds&) = delete;
};

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Open as the program opens a project with the writer and the interpreter maker installed, then the
// project's macro generated and parsed into a project interpreter: the whole wait of opening. The
// counters give each step's mean wall time.
void BM_OpenProjectWhole(benchmark::State& state)
{
    const std::string& path = GeneratedProject();
    lw::BuildReferenceTables();
    {
        const Kinds kinds;
        lw::MacroWriter writer;
        const lw::ScopedMacroWriter installedWriter(&writer);
        lw::ProjectInterpreters interpreters;
        const lw::ScopedInterpreters installedInterpreters(&interpreters);
        double readMs = 0, macroMs = 0, parseMs = 0, macroBytes = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            std::string name = path;
            if (!lw::OpenProjectFile(name)) state.SkipWithError("the project could not be opened");
            readMs += MillisecondsSince(start);
            start = std::chrono::steady_clock::now();
            const std::string macro = writer.GenerateMacro(0, true, false);
            macroMs += MillisecondsSince(start);
            start = std::chrono::steady_clock::now();
            const lw::ProjectInterpreter parsed(macro);
            benchmark::DoNotOptimize(&parsed);
            parseMs += MillisecondsSince(start);
            macroBytes = static_cast<double>(macro.size());
        }
        const double n = static_cast<double>(state.iterations());
        state.counters["read_ms"] = readMs / n;
        state.counters["macro_ms"] = macroMs / n;
        state.counters["parse_ms"] = parseMs / n;
        state.counters["macro_MB"] = macroBytes / 1e6;
        lw::DeleteProject();
    }
    lw::FreeReferenceTables();
}

BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenProjectWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

}  // namespace

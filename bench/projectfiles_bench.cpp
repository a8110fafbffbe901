// Open and save of a generated project file of about 5 MB: pieces with style trees, points with their
// parameter lists, outlines with vertices, measurements and code. Goals: open <= 200 ms, save <= 150 ms.
#include "model/objects.h"
#include "model/project.h"
#include "model/styles.h"
#include "projectfiles/projectio.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void AddPoints(lw::StyleTree& root, int piece, int count)
{
    for (int i = 0; i < count; ++i) {
        lw::pMacPointType point = lw::MakePoint("Cord");
        point->SetNameRaw("P" + std::to_string(piece) + "_" + std::to_string(i));
        point->Memo = "point " + std::to_string(i) + "\r\nof piece " + std::to_string(piece);
        point->SetPointParam("From", i == 0 ? "Start" : "P" + std::to_string(piece) + "_" + std::to_string(i - 1));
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
            auto* vertex = new lw::ConnectionType(object, nullptr, "P" + std::to_string(piece) + "_" + std::to_string(v));
            vertex->Kind = v % 3 == 1 ? lw::kArcStartVertex : v % 3 == 2 ? lw::kArcCornerVertex : lw::kLineVertex;
            vertex->PointX = v * 0.5;
            object->LinkConnection(vertex);
        }
        object->RebuildHandlers();
        root.Data.Objects.AddAtTail(object);
    }
}

// Removes the generated file when the program ends.
struct GeneratedFile {
    std::string path;
    ~GeneratedFile()
    {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

// Builds the project and writes it once; answers the file's path.
const std::string& GeneratedProject()
{
    static const GeneratedFile generated{[] {
        lw::NewProject();
        lw::LoomwiseDataClass& project = *lw::GetProject();
        for (int m = 0; m < 40; ++m)
            project.AddMeasure(lw::MakeMeasure("M" + std::to_string(m), std::to_string(10 + m), "STATIC"));
        lw::PieceType* piece = project.FirstPiece();
        for (int p = 0; p < 6; ++p) {
            if (p > 0) {
                piece = new lw::PieceType("Piece" + std::to_string(p));
                project.Pieces.AddAtTail(piece);
            }
            AddPoints(*piece->Root, p, 150);
            AddObjects(*piece->Root, p, 20, 10);
            for (int s = 0; s < 4; ++s) piece->Root->AddSubStyle("Style" + std::to_string(p) + "_" + std::to_string(s));
        }
        const std::string file =
            (std::filesystem::temp_directory_path() / ("lw_bench_" + std::to_string(::getpid()) + ".lw4")).string();
        lw::WriteProjectFile(file);
        return file;
    }()};
    return generated.path;
}

void BM_OpenProject(benchmark::State& state)
{
    const std::string& path = GeneratedProject();
    for (auto _ : state) {
        const lw::ProjectReadOutcome outcome = lw::ReadProjectFile(path);
        if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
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

BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

}  // namespace

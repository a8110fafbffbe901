// How the redraw after an edit grows with the project: projects of the large project's make
// (bench/largeproject.h) with the pieces, the measurements, the points per style and the styles per piece
// as the benchmark's arguments. The last style of the last piece is shown in its style window; one
// point's constant is changed and the window redrawn (the style's dependency records, the modified flag,
// the chain's whole evaluation, the layout pass and the canvas painted into an image). The benchmark's
// CPU time is the redraw's; the counter eval_cpu_ms is the CPU of the evaluation alone within it.
// Goal: 8 times the pieces and measurements cost at most 10 times the time of the large project.
#include "largeproject.h"
#include "windowservices.h"

#include "app/mainwindow.h"
#include "app/styleevaluation.h"
#include "foundation/settings.h"
#include "macrowriter/referencetables.h"
#include "model/project.h"
#include "model/selection.h"
#include "runtime/styleevaluation.h"
#include "ui/stylewindow/styleform.h"
#include "ui/stylewindow/stylewindows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

constexpr const char* kEdited = "Edited";

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A kind that moves a point by a constant from another one.
void AddOffsetKind()
{
    auto* definition = new lw::DefinitionClass;
    definition->Type = "Offset";
    definition->Points.AddAtTail(new lw::StringElement("Name", ""));
    definition->Points.AddAtTail(new lw::StringElement("P1", ""));
    definition->Constants.AddAtTail(new lw::StringElement("Dist", ""));
    definition->Code =
        "x[@Point[Name]] = @Point[P1].X + @Constant[Dist];\n  y[@Point[Name]] = @Point[P1].Y;\n";
    lw::PointWidgetList.AddAtTail(definition);
}

// The loop ends test M0, whose value 0 ends each loop after one round (see redraw_bench.cpp).
void GiveLoopsACondition(lw::LoomwiseDataClass& project)
{
    project.EachStyle([](lw::StyleTree& style) {
        for (const lw::pMacPointType& point : style.Data.Points)
            if (point->Points.Find("_Code")) point->StoreMeasureParam("Meas", "M0");
    });
}

// The program's services, a main window (not shown) and a project of the given size with the last
// style's window open and laid out.
class Session {
public:
    explicit Session(const lw::bench::ProjectSize& size)
    {
        lw::BuildReferenceTables();
        lw::bench::AddKindDefinitions();
        AddOffsetKind();
        lw::LoomwiseDataClass& project = *lw::GetProject();  // the window's new project: one piece
        lw::bench::BuildProject(project, size);
        lw::bench::AddOutlines(project);
        GiveLoopsACondition(project);
        const std::string caption =
            "Style" + std::to_string(size.pieces - 1) + "_" + std::to_string(size.styles - 1);
        project.EachStyle([&](lw::StyleTree& each) {
            if (each.Data.Caption == caption) style = &each;
        });
        from = "S" + std::to_string(size.pieces - 1) + "_" + std::to_string(size.styles - 1) + "_P" +
               std::to_string(size.points - 1);
        edited = lw::MakePoint("Offset");
        edited->SetNameRaw(kEdited);
        edited->StorePointParam("P1", from);
        edited->StoreConstant("Dist", 1);
        style->AppendPoint(edited);
        project.RebuildPointNameTable();
        services.writer.ProjectDrawing().AnalyseDependencies();
        lw::CurrentStyleName = caption;
        lw::CurrentPieceIndex = size.pieces - 1;
        form.resize(1200, 900);
        form.SetStyleEvaluator(
            [this, program = lw::ProgramStyleEvaluator()](lw::StyleTree& shown, const auto& graphics) {
                const double start = ThreadCpuSeconds();
                const lw::EvaluationEnd end = program(shown, graphics);
                evaluationCpu += ThreadCpuSeconds() - start;
                return end;
            });
        window = lw::OpenStyleWindow(style);
        Settle();
    }
    ~Session()
    {
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        lw::NewProject();
        lw::bench::FreeKindDefinitions();
        lw::FreeReferenceTables();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The layout pass the refresh queued, then the canvas painted into the image.
    void Settle()
    {
        QCoreApplication::sendPostedEvents();
        QWidget* canvas = window->findChild<QWidget*>("Drawing");
        if (!canvas) return;
        if (image.size() != canvas->size())
            image = QImage(canvas->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        canvas->render(&painter);
    }

    lw::bench::WindowServices services;
    lw::TForm1 form{""};
    lw::StyleTree* style = nullptr;
    lw::pMacPointType edited;
    std::string from;
    lw::TStyleForm* window = nullptr;
    QImage image;
    double evaluationCpu = 0;
};

// Arguments: pieces, measurements, points per style, styles per piece.
lw::bench::ProjectSize SizeOf(const benchmark::State& state)
{
    return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
            static_cast<int>(state.range(3)), static_cast<int>(state.range(2))};
}

// The large project (10 pieces, 200 measurements, 50 points per style, 20 styles per piece), then 2, 4
// and 8 times its pieces and measurements.
void ProjectGrowth(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"pieces", "measurements", "points", "styles"});
    for (const int times : {1, 2, 4, 8}) benchmark->Args({10 * times, 200 * times, 50, 20});
    benchmark->Unit(benchmark::kMillisecond);
}

// One point's constant changed and the window redrawn, again and again; the counters as described above.
void RunEdits(benchmark::State& state, const lw::bench::ProjectSize& size)
{
    Session session(size);
    session.evaluationCpu = 0;
    double distance = 1;
    for (auto _ : state) {
        distance = distance == 1 ? 2 : 1;
        session.edited->StoreConstant("Dist", distance);
        session.form.RefreshAfterPointChange(session.edited);
        session.Settle();
    }
    if (!session.services.display.last.empty()) {
        state.SkipWithError(session.services.display.last.c_str());
        return;
    }
    if (session.edited->X - session.style->FindPoint(session.from)->X != distance) {
        state.SkipWithError("the edited point was not evaluated again");
        return;
    }
    state.counters["eval_cpu_ms"] =
        benchmark::Counter(session.evaluationCpu * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["points"] = static_cast<double>(size.pieces) * size.styles * size.points;
}

void BM_EditPointConstantGrowth(benchmark::State& state)
{
    RunEdits(state, SizeOf(state));
}

// The style's values drawn afresh, as when its window first draws it or another style was drawn last:
// the chain's whole evaluation with the checks of what the style and the chain's styles read that a
// wearer may lack, into a drawing of its own that replaces the style's, as the window's Show draws it
// (a run into the drawing of the one before would walk the objects of every run so far). Arguments as
// above.
void BM_DrawStyleAfreshGrowth(benchmark::State& state)
{
    const lw::bench::ProjectSize size = SizeOf(state);
    Session session(size);
    for (auto _ : state) {
        lw::RebuildStyleDrawing(session.style, session.window->Graphics(), true);
        session.Settle();
    }
    if (!session.services.display.last.empty()) state.SkipWithError(session.services.display.last.c_str());
}
BENCHMARK(BM_DrawStyleAfreshGrowth)->Apply(ProjectGrowth);

// The same growths; then 8 times the pieces alone and 8 times the measurements alone, which tell the two
// apart (the chain holds one style per piece; each measurement's code brings the measurements that depend
// on it, a cascade as deep as the chain of measurements reading one another); then 2, 4 and 8 times the
// large project's points per style and its styles per piece.
BENCHMARK(BM_EditPointConstantGrowth)
    ->Apply(ProjectGrowth)
    ->Args({80, 200, 50, 20})
    ->Args({10, 1600, 50, 20})
    ->Args({10, 200, 100, 20})
    ->Args({10, 200, 200, 20})
    ->Args({10, 200, 400, 20})
    ->Args({10, 200, 50, 40})
    ->Args({10, 200, 50, 80})
    ->Args({10, 200, 50, 160});

// The large project's redraw with its measurements in one chain, each computed from the one before it,
// 100, 200 and 400 of them. A whole evaluation grafts every measurement with the code of all that depend
// on it, as the macro writes them, so a chain runs at least n(n+1)/2 measurement lines where the tree of
// the rows above runs about n log2 n: the cost grows with the measurements times the depth of their
// dependencies.
void BM_EditPointConstantChainedMeasures(benchmark::State& state)
{
    lw::bench::ProjectSize size{10, static_cast<int>(state.range(0)), 20, 50};
    size.chained = true;
    RunEdits(state, size);
}
BENCHMARK(BM_EditPointConstantChainedMeasures)
    ->ArgName("measurements")
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Offscreen, with personal files in a folder of the run's own.
    const std::filesystem::path documents =
        std::filesystem::temp_directory_path() / ("lw_redrawgrowth_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(documents);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("LOOMWISE_DOCUMENTS", documents.c_str(), 1);
    {
        QApplication app(argc, argv);
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        lw::ReleaseSettings();
    }
    std::error_code ignored;
    std::filesystem::remove_all(documents, ignored);
    return 0;
}

// Edit to redraw in the main window, offscreen: a style of the large project (bench/largeproject.h) shown
// in its style window; one point's constant changed, a point added, a point renamed with every reference
// of the project. Each is timed from the model's change through the main window's refresh (the style's
// dependency records, the modified flag, the window's recalculation), the window's layout pass and the
// canvas painted into an image. Goals: the edit <= 16 ms, adding or renaming a point <= 50 ms.
// BM_DrawStyleAfresh draws the same style afresh (as a window's Show or a switch of styles does) beside the
// edit's redraw. `redraw_bench --compare=fresh|edit [N]` runs N (default 3) of one of the two alone, each in
// a function of its own for `valgrind --tool=callgrind --toggle-collect` (bench/freshdraw_compare.sh).
#include "largeproject.h"
#include "windowservices.h"

#include "app/mainwindow.h"
#include "app/styleevaluation.h"
#include "drawing/drawingdata.h"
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
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

// The style shown: a leaf of the last piece's tree, whose chain reaches back to the piece's root.
constexpr const char* kStyle = "Style9_19";
// The edited point: a kind with a constant, added to the shown style as its last point.
constexpr const char* kOffsetPoint = "Edited";
// The renamed point: the eleventh of the style, used by later points, the outline and its children.
constexpr const char* kRenamed = "S9_19_P10";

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

// The large project's loop ends (a point with a "_Code" jump) test no measurement, which evaluates as
// Var[-1] and stops every evaluation; here they test M0, whose value 0 ends each loop after one round.
void GiveLoopsACondition(lw::LoomwiseDataClass& project)
{
    project.EachStyle([](lw::StyleTree& style) {
        for (const lw::pMacPointType& point : style.Data.Points)
            if (point->Points.Find("_Code")) point->StoreMeasureParam("Meas", "M0");
    });
}

// The program's services, a main window (not shown: no start dialog) and the large project with the
// style's window open and laid out.
class Session {
public:
    Session()
    {
        lw::BuildReferenceTables();
        lw::bench::AddKindDefinitions();
        AddOffsetKind();
        lw::LoomwiseDataClass& project = *lw::GetProject();  // the window's new project: one piece
        lw::bench::BuildLargeProject(project);
        lw::bench::AddOutlines(project);
        GiveLoopsACondition(project);
        style = FindStyle();
        edited = NewOffsetPoint(kOffsetPoint, "S9_19_P49");
        style->AppendPoint(edited);
        project.RebuildPointNameTable();
        services.writer.ProjectDrawing().AnalyseDependencies();
        lw::CurrentStyleName = kStyle;
        lw::CurrentPieceIndex = 9;
        form.resize(1200, 900);
        form.SetStyleEvaluator(
            [this, program = lw::ProgramStyleEvaluator()](lw::StyleTree& shown, const auto& graphics) {
                ++evaluations;
                return program(shown, graphics);
            });
        window = lw::OpenStyleWindow(style);
        Settle();
    }
    ~Session()
    {
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        lw::bench::FreeKindDefinitions();
        lw::FreeReferenceTables();
    }

    static lw::pMacPointType NewOffsetPoint(const std::string& name, const std::string& from)
    {
        lw::pMacPointType point = lw::MakePoint("Offset");
        point->SetNameRaw(name);
        point->StorePointParam("P1", from);
        point->StoreConstant("Dist", 1);
        return point;
    }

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

    // The size of what was painted, and the drawing's objects and labels.
    void Report(benchmark::State& state) const
    {
        int objects = 0;
        for (const lw::ObjectClass* o = style->Drawing ? style->Drawing->Head() : nullptr; o; o = o->Next())
            ++objects;
        state.counters["image_px"] = static_cast<double>(image.width()) * image.height();
        state.counters["drawn_objects"] = objects;
        state.counters["labels"] = static_cast<double>(window->findChildren<QWidget*>("PointLabel").size());
        state.counters["evaluations"] = benchmark::Counter(evaluations, benchmark::Counter::kAvgIterations);
    }

    // Fails the benchmark when a message was shown.
    bool Failed(benchmark::State& state)
    {
        if (display.last.empty()) return false;
        state.SkipWithError(display.last.c_str());
        return true;
    }

    lw::StyleTree* FindStyle() const
    {
        lw::StyleTree* found = nullptr;
        lw::GetProject()->EachStyle([&](lw::StyleTree& each) {
            if (each.Data.Caption == kStyle) found = &each;
        });
        return found;
    }

    lw::bench::WindowServices services;
    lw::bench::MessageDisplay& display = services.display;
    lw::TForm1 form{""};
    lw::StyleTree* style = nullptr;
    lw::pMacPointType edited;
    lw::TStyleForm* window = nullptr;
    QImage image;
    double evaluations = 0;
};

// Made by the first benchmark, gone before the application.
std::unique_ptr<Session> g_session;

Session& TheSession()
{
    if (!g_session) g_session = std::make_unique<Session>();
    return *g_session;
}

void BM_EditPointConstant(benchmark::State& state)
{
    Session& session = TheSession();
    session.evaluations = 0;
    double distance = 1;
    for (auto _ : state) {
        distance = distance == 1 ? 2 : 1;
        session.edited->StoreConstant("Dist", distance);
        session.form.RefreshAfterPointChange(session.edited);
        session.Settle();
    }
    if (session.Failed(state)) return;
    session.Report(state);
    const double moved = session.edited->X - session.style->FindPoint("S9_19_P49")->X;
    if (moved != distance) state.SkipWithError("the edited point was not evaluated again");
}

// One edit's redraw: the edited point's constant changed, the window refreshed and painted.
[[gnu::noinline]] void EditRedrawOnce(Session& session, double distance)
{
    session.edited->StoreConstant("Dist", distance);
    session.form.RefreshAfterPointChange(session.edited);
    session.Settle();
}

// The style drawn afresh, with the checks of what its wearers lack, into a drawing of its own that
// replaces the style's, as the window's Show draws it; the window painted.
[[gnu::noinline]] void FreshDrawOnce(Session& session)
{
    lw::RebuildStyleDrawing(session.style, session.window->Graphics(), true);
    session.Settle();
}

void BM_DrawStyleAfresh(benchmark::State& state)
{
    Session& session = TheSession();
    session.evaluations = 0;  // the window's evaluator is not asked: the chain is evaluated directly
    for (auto _ : state) FreshDrawOnce(session);
    if (session.Failed(state)) return;
    session.Report(state);
}

void BM_AddPoint(benchmark::State& state)
{
    Session& session = TheSession();
    for (auto _ : state) {
        const lw::pMacPointType point = Session::NewOffsetPoint("Added", kOffsetPoint);
        session.style->AppendPoint(point);
        session.style->AddPointToSubtree(*point, nullptr, false);
        session.form.RefreshAfterPointChange(point);
        session.Settle();
        state.PauseTiming();
        if (point->X != session.edited->X + 1) state.SkipWithError("the added point was not evaluated");
        session.style->RemovePoint(point);
        session.form.RefreshAfterPointChange(nullptr);
        session.Settle();
        state.ResumeTiming();
    }
    session.Failed(state);
}

void BM_RenamePoint(benchmark::State& state)
{
    Session& session = TheSession();
    const lw::pMacPointType point = session.style->FindPoint(kRenamed);
    const std::string names[2] = {kRenamed, std::string(kRenamed) + "x"};
    int turn = 0;
    for (auto _ : state) {
        turn = 1 - turn;
        point->Rename(names[turn], true);
        session.form.RefreshAfterPointChange(point);
        session.Settle();
    }
    if (turn == 1) {
        point->Rename(names[0], true);
        session.form.RefreshAfterPointChange(point);
    }
    session.Failed(state);
}

BENCHMARK(BM_EditPointConstant)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawStyleAfresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddPoint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenamePoint)->Unit(benchmark::kMillisecond);

// `--compare=fresh|edit [N]`: N fresh draws or N edits' redraws (default 3), alone; 0 when each ran
// without a message and the edit moved its point.
int RunComparison(const char* which, int count)
{
    Session& session = TheSession();
    const bool fresh = std::strcmp(which, "fresh") == 0;
    if (!fresh && std::strcmp(which, "edit") != 0) {
        std::cerr << "--compare takes fresh or edit\n";
        return 2;
    }
    double distance = 1;
    for (int n = 0; n < count; ++n) {
        if (fresh) {
            FreshDrawOnce(session);
        } else {
            distance = distance == 1 ? 2 : 1;
            EditRedrawOnce(session, distance);
        }
    }
    if (!session.display.last.empty()) {
        std::cerr << session.display.last << "\n";
        return 1;
    }
    if (session.edited->X - session.style->FindPoint("S9_19_P49")->X != distance) {
        std::cerr << "the edited point was not evaluated again\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Offscreen, with personal files in a folder of the run's own.
    const std::filesystem::path documents =
        std::filesystem::temp_directory_path() / ("lw_redraw_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(documents);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("LOOMWISE_DOCUMENTS", documents.c_str(), 1);
    int result = 0;
    {
        QApplication app(argc, argv);
        if (argc >= 2 && std::strncmp(argv[1], "--compare=", 10) == 0) {
            result = RunComparison(argv[1] + 10, argc >= 3 ? std::atoi(argv[2]) : 3);
        } else {
            benchmark::Initialize(&argc, argv);
            if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
        }
        g_session.reset();
        lw::ReleaseSettings();
    }
    std::error_code ignored;
    std::filesystem::remove_all(documents, ignored);
    return result;
}

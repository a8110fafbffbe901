// The program's open through the main window, offscreen: File > Open with the file dialog answered,
// from the command to the Style Manager shown (reading, the custom code, the kinds applied, the
// dependency analysis, the Style Manager made, laid out and painted into an image). Generated projects
// of the large project's make (bench/largeproject.h) at 1x, 4x and 16x its size, and the large
// project with many measurements. Goal: 16x the project costs at most 20x the time of 1x.
#include "largeproject.h"
#include "peakmemory.h"
#include "windowservices.h"

#include "app/mainwindow.h"
#include "app/viewform.h"
#include "foundation/settings.h"
#include "macrowriter/referencetables.h"
#include "model/project.h"
#include "projectfiles/projectio.h"
#include "ui/seams.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <unistd.h>

namespace {

// The open dialog, answered with the path set before each Open.
class AnsweringDialogs : public lw::FileDialogs {
public:
    std::optional<std::string> Choose(const lw::FileDialogRequest&) override { return path; }
    std::string path;
};

// The folder of the run's own, where the personal files and the generated projects go.
std::filesystem::path& WorkFolder()
{
    static std::filesystem::path folder;
    return folder;
}

// The program's services, the main window with the program's Style Manager maker, and the kinds of
// the large project. The window is shown, so that its Style Manager fills itself as it is shown; its
// first showing's steps (the start dialog, queued by the showing) are taken back unrun.
class Session {
public:
    Session()
    {
        lw::BuildReferenceTables();
        lw::bench::AddKindDefinitions();
        form.SetFileDialogs(dialogs);
        form.SetStyleManagerMaker([](lw::TForm1& main) { lw::CreateStyleManager(main); });
        form.show();
        QCoreApplication::removePostedEvents(&form, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents();
    }
    ~Session()
    {
        lw::CloseStyleManager();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        lw::bench::FreeKindDefinitions();
        lw::FreeReferenceTables();
    }

    // A generated project: its file and how many measurements it holds (a new project's own with them).
    struct File {
        std::string path;
        size_t measurements = 0;
    };

    // The project of that make written once.
    const File& Generated(int pieces, int measurements)
    {
        const std::pair<int, int> key{pieces, measurements};
        auto found = files.find(key);
        if (found != files.end()) return found->second;
        lw::LoomwiseDataClass& project = *lw::NewProject();
        lw::bench::BuildLargeProject(project, pieces, measurements);
        lw::bench::AddOutlines(project);
        File file;
        file.path =
            (WorkFolder() / ("open_" + std::to_string(pieces) + "_" + std::to_string(measurements) + ".lw4"))
                .string();
        file.measurements = project.Measurements.size();
        if (!lw::WriteProjectFile(file.path)) display.last = "the project could not be written";
        lw::NewProject();
        return files.emplace(key, file).first->second;
    }

    // Open through the menu command, then the Style Manager's layout and painting.
    void Open(const std::string& path)
    {
        dialogs->path = path;
        form.OpenClick();
        QCoreApplication::sendPostedEvents();
        // The windows of the project before go now, as the event loop would take them; left to pile
        // up, every later open would pay for them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!lw::ViewForm) return;
        if (image.size() != lw::ViewForm->size())
            image = QImage(lw::ViewForm->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        lw::ViewForm->render(&painter);
    }

    lw::bench::WindowServices services;
    lw::bench::MessageDisplay& display = services.display;
    lw::TForm1 form{""};
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
    std::map<std::pair<int, int>, File> files;
    QImage image;
};

// Made by the first benchmark, gone before the application.
std::unique_ptr<Session> g_session;

Session& TheSession()
{
    if (!g_session) g_session = std::make_unique<Session>();
    return *g_session;
}

// Arguments: the pieces and the measurements of the generated project.
void BM_OpenProjectInMainWindow(benchmark::State& state)
{
    Session& session = TheSession();
    const int pieces = static_cast<int>(state.range(0));
    const int measurements = static_cast<int>(state.range(1));
    const Session::File& file = session.Generated(pieces, measurements);
    session.display.last.clear();
    for (auto _ : state) session.Open(file.path);
    if (!session.display.last.empty()) {
        state.SkipWithError(session.display.last.c_str());
        return;
    }
    const lw::LoomwiseDataClass& project = *lw::GetProject();
    if (!lw::ViewForm || !lw::ViewForm->isVisible()) {
        state.SkipWithError("the project was opened into no Style Manager shown");
        return;
    }
    if (project.Measurements.size() != file.measurements) {
        state.SkipWithError(
            ("the project opened holds " + std::to_string(project.Measurements.size()) + " measurements")
                .c_str());
        return;
    }
    auto* pieceList = lw::ViewForm->findChild<QListWidget*>("PieceList");
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file.path)) / 1e6;
    state.counters["points"] = static_cast<double>(pieces) * 20 * 50;
    state.counters["measurements"] = static_cast<double>(file.measurements);
    state.counters["pieces_listed"] = pieceList ? pieceList->count() : 0;
    state.counters["peak_MB"] = lw::bench::PeakResidentMegabytes();
}

// 1x, 4x and 16x the large project (pieces and measurements alike). Each size is opened again and
// again, each open replacing a project of its own size, as a designer's next open does; the median of
// three runs, as the machine's speed varies from one second to the next.
BENCHMARK(BM_OpenProjectInMainWindow)
    ->Args({10, 200})
    ->Args({40, 800})
    ->Args({160, 3200})
    ->ArgNames({"pieces", "measurements"})
    ->MinTime(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// The large project with many measurements, each 4x the one before.
BENCHMARK(BM_OpenProjectInMainWindow)
    ->Args({10, 25000})
    ->Args({10, 100000})
    ->Args({10, 400000})
    ->ArgNames({"pieces", "measurements"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // Offscreen, with personal files in a folder of the run's own.
    WorkFolder() =
        std::filesystem::temp_directory_path() / ("lw_mainopen_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(WorkFolder());
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("LOOMWISE_DOCUMENTS", WorkFolder().c_str(), 1);
    {
        QApplication app(argc, argv);
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        g_session.reset();
        lw::ReleaseSettings();
    }
    std::error_code ignored;
    std::filesystem::remove_all(WorkFolder(), ignored);
    return 0;
}

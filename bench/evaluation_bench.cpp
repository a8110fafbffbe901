// Speed of style evaluation on a project built in code: three pieces of 150 points each (points of
// three kinds whose code computes polar points, intersections and distances, in groups of a point and
// its five dependants, and one logic loop of ten points), 40 objects per piece (12 vertices, 3 curves,
// 2 notches each) and 80 measurements. A full evaluation of the third piece's style with the refresh on,
// and the evaluation after one point's edit with the refresh off; the memory in use after many of the
// latter is reported as a counter.
#include "drawing/drawingdata.h"
#include "macrolang/builtins.h"
#include "macrolang/interp.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/projectinterpreter.h"
#include "macrowriter/referencetables.h"
#include "model/definitions.h"
#include "model/display.h"
#include "model/neutraldisplay.h"
#include "model/objects.h"
#include "model/project.h"
#include "runtime/borlandhost.h"
#include "runtime/builtintable.h"
#include "runtime/runtime.h"
#include "runtime/styleevaluation.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>

namespace {

constexpr int kPieces = 3;
constexpr int kGroups = 25;  // of a point and its five dependants: 150 points a piece
constexpr int kObjects = 40;
constexpr int kMeasures = 80;

// --- The project ---

lw::DefinitionClass* Definition(const std::string& type, std::initializer_list<const char*> points,
                                std::initializer_list<const char*> measures,
                                std::initializer_list<const char*> constants, const std::string& code)
{
    auto* definition = new lw::DefinitionClass;
    definition->Type = type;
    for (const char* key : points) definition->Points.AddAtTail(new lw::StringElement(key, ""));
    for (const char* key : measures) definition->Measure.AddAtTail(new lw::StringElement(key, ""));
    for (const char* key : constants) definition->Constants.AddAtTail(new lw::StringElement(key, ""));
    definition->Code = code;
    return definition;
}

void AddDefinitions()
{
    lw::MeasureWidgetList.AddAtTail(Definition("STATIC", {}, {}, {"OrigValue"}, ""));
    lw::PointWidgetList.AddAtTail(
        Definition("POLAR", {"Name", "From"}, {"Dist"}, {"Angle"},
                   "polar(@Point[From].X, @Point[From].Y, @Constant[Angle], "
                   "@Measure[Dist].Value / 10);\n  x[@Point[Name]] = getresultx();\n"
                   "  y[@Point[Name]] = getresulty();\n"));
    lw::PointWidgetList.AddAtTail(
        Definition("INTER", {"Name", "A", "B", "C"}, {}, {},
                   "intersect(@Point[A].X, @Point[A].Y, @Point[B].X, @Point[B].Y, "
                   "@Point[A].X, @Point[B].Y, @Point[C].X, @Point[A].Y, 0);\n"
                   "  x[@Point[Name]] = getresultx();\n  y[@Point[Name]] = getresulty();\n"));
    lw::PointWidgetList.AddAtTail(
        Definition("DIST", {"Name", "From", "A", "B"}, {}, {},
                   "x[@Point[Name]] = @Point[From].X + distance(@Point[A].X, @Point[A].Y, "
                   "@Point[B].X, @Point[B].Y) / 10;\n  y[@Point[Name]] = @Point[From].Y;\n"));
}

lw::pMacPointType AddPoint(lw::StyleTree& style, const std::string& name, const std::string& kind)
{
    lw::pMacPointType point = lw::MakePoint(kind);
    point->SetNameRaw(name);
    style.Data.Points.push_back(point);
    return point;
}

std::string MeasureName(int n)
{
    return "M" + std::to_string(n % kMeasures);
}

// A group: a point from Start and five points that depend on it (and on each other) only.
void AddGroup(lw::StyleTree& style, const std::string& prefix, int group)
{
    const std::string root = prefix + "R" + std::to_string(group);
    lw::pMacPointType r = AddPoint(style, root, "POLAR");
    r->StorePointParam("From", "Start");
    r->StoreMeasureParam("Dist", MeasureName(group));
    r->StoreConstant("Angle", 0.1 * group);
    for (int k = 1; k <= 5; ++k) {
        const std::string name = root + "D" + std::to_string(k);
        const std::string kind = k % 3 == 1 ? "POLAR" : k % 3 == 2 ? "DIST" : "INTER";
        lw::pMacPointType d = AddPoint(style, name, kind);
        if (kind == "POLAR") {
            d->StorePointParam("From", root);
            d->StoreMeasureParam("Dist", MeasureName(group + k));
            d->StoreConstant("Angle", 0.2 * k);
        } else if (kind == "DIST") {
            d->StorePointParam("From", root);
            d->StorePointParam("A", "Start");
            d->StorePointParam("B", root);
        } else {
            d->StorePointParam("A", "Start");
            d->StorePointParam("B", root);
            d->StorePointParam("C", root + "D1");
        }
    }
}

// Ten points in a logic loop: a counter, eight points from it, and the logic point that closes it.
void AddLoop(lw::StyleTree& style)
{
    AddPoint(style, "LoopReset", lw::kCodeKind)->CodeData = "@Point[L0].X = 0;\n@Point[L0].Y = 1;";
    AddPoint(style, "L0", lw::kCodeKind)->CodeData = "@Point[L0].X = @Point[L0].X + 1;\n@Point[L0].Y = 1;";
    for (int k = 1; k <= 8; ++k) {
        lw::pMacPointType point = AddPoint(style, "L" + std::to_string(k), "POLAR");
        point->StorePointParam("From", "L" + std::to_string(k - 1));
        point->StoreMeasureParam("Dist", MeasureName(k));
        point->StoreConstant("Angle", 0.3);
    }
    lw::pMacPointType logic = AddPoint(style, "L9", lw::kIfKind);
    logic->CodeData = "10 > @Point[L0].X";
    logic->StorePointParam("_Code", "L0");
}

void AddObjects(lw::StyleTree& style, const std::string& prefix)
{
    for (int n = 0; n < kObjects; ++n) {
        auto* object = new lw::ObjectType;
        object->Name = prefix + "Object" + std::to_string(n);
        const int group = n % kGroups;
        for (int v = 0; v < 12; ++v) {
            const std::string root = prefix + "R" + std::to_string((group + v / 6) % kGroups);
            const std::string point = v % 6 == 0 ? root : root + "D" + std::to_string(v % 6);
            auto* vertex = new lw::ConnectionType(object, nullptr, point);
            if (v == 1 || v == 5 || v == 9) vertex->Kind = lw::kArcStartVertex;
            if (v == 2 || v == 6 || v == 10) vertex->Kind = lw::kArcCornerVertex;
            if (v == 3 || v == 7) vertex->Notch = 1;
            object->Connections.AddAtTail(vertex);
        }
        object->RebuildHandlers();
        style.Data.Objects.AddAtTail(object);
    }
}

// Keeps the last message, so that a benchmark whose evaluation fails says why.
class MessageDisplay : public lw::NeutralDisplay {
public:
    void ShowMessage(const lw::Message& text, const lw::Message& caption) override
    {
        last = caption.Text() + ": " + text.Text();
    }
    std::string last;
};

class Project {
public:
    Project() : m_display(&display), m_writer(&writer), m_makers(&makers), m_runtime(&runtime)
    {
        lw::InstallBuiltins();
        lw::BuildReferenceTables();
        AddDefinitions();
        lw::NewProject();
        display.last.clear();  // main's own run needs built-ins that may not be built yet
        lw::LoomwiseDataClass& project = *lw::GetProject();
        for (int n = 0; n < kMeasures; ++n)
            project.AddMeasure(lw::MakeMeasure(MeasureName(n), std::to_string(20 + n), "STATIC"));
        project.FirstPiece()->Root->Data.Caption = "Piece0";
        for (int p = 1; p < kPieces; ++p)
            project.Pieces.AddAtTail(new lw::PieceType("Piece" + std::to_string(p)));
        int p = 0;
        for (lw::PieceType* piece : project.Pieces) {
            const std::string prefix = "p" + std::to_string(p) + "_";
            for (int g = 0; g < kGroups; ++g) AddGroup(*piece->Root, prefix, g);
            if (p == kPieces - 1) AddLoop(*piece->Root);
            AddObjects(*piece->Root, prefix);
            style = piece->Root;  // the last piece's
            ++p;
        }
        project.RebuildPointNameTable();
        writer.ProjectDrawing().AnalyseDependencies();
        graphics = std::make_shared<lw::BorlandGraphicsClass>(style);
    }
    ~Project()
    {
        lw::DeleteProject();
        lw::MeasureWidgetList.Flush(true);
        lw::PointWidgetList.Flush(true);
        lw::FreeReferenceTables();
    }

    // As the point editor's OK: a group's first point moved by one and back again by the next edit.
    void EditPoint()
    {
        const lw::pMacPointType point = style->FindPoint("p2_R7");
        m_moved = !m_moved;
        point->SetMeasVarOffset("X", m_moved ? 1 : 0);
    }

    // Fails the benchmark when a message was shown since the last call.
    bool Failed(benchmark::State& state)
    {
        if (display.last.empty()) return false;
        state.SkipWithError(display.last.c_str());
        return true;
    }

    MessageDisplay display;
    lw::MacroWriter writer;
    lw::ProjectInterpreters makers;
    lw::LoomwiseRuntime runtime;
    lw::StyleTree* style = nullptr;
    std::shared_ptr<lw::BorlandGraphicsClass> graphics;

private:
    lw::ScopedDisplay m_display;
    lw::ScopedMacroWriter m_writer;
    lw::ScopedInterpreters m_makers;
    lw::ScopedRuntime m_runtime;
    bool m_moved = false;
};

void BM_FullEvaluation(benchmark::State& state)
{
    Project project;
    for (auto _ : state) {
        if (!lw::RebuildStyleDrawing(project.style, project.graphics, true))
            state.SkipWithError("not evaluated");
    }
    if (project.Failed(state)) return;
    int drawn = 0;
    for (const lw::ObjectClass* o = project.style->Drawing->Head(); o; o = o->Next()) ++drawn;
    state.counters["drawn_objects"] = drawn;
    state.counters["loop_rounds"] = project.style->FindPoint("L0")->X;
}

// The same with every object's code parsed again, as at the first evaluation after opening.
void BM_FullEvaluationParsingObjects(benchmark::State& state)
{
    Project project;
    for (auto _ : state) {
        state.PauseTiming();
        for (lw::PieceType* piece : lw::GetProject()->Pieces)
            for (lw::ObjectType* object : piece->Root->Data.Objects) object->ModifierCode.clear();
        state.ResumeTiming();
        if (!lw::RebuildStyleDrawing(project.style, project.graphics, true))
            state.SkipWithError("not evaluated");
    }
    project.Failed(state);
}

void BM_ReevaluationAfterPointEdit(benchmark::State& state)
{
    Project project;
    lw::RebuildStyleDrawing(project.style, project.graphics, true);
    for (auto _ : state) {
        state.PauseTiming();
        project.EditPoint();
        state.ResumeTiming();
        if (!lw::RebuildStyleDrawing(project.style, project.graphics, false))
            state.SkipWithError("not evaluated");
    }
    project.Failed(state);
}

// The heap in use after 50 re-evaluations (the warm-up) and after 500 more: flat when nothing grows.
void BM_MemoryOverReevaluations(benchmark::State& state)
{
    Project project;
    lw::RebuildStyleDrawing(project.style, project.graphics, true);
    const auto inUse = [] { return static_cast<double>(mallinfo2().uordblks); };
    const auto reevaluate = [&](int times) {
        for (int n = 0; n < times; ++n) {
            project.EditPoint();
            lw::RebuildStyleDrawing(project.style, project.graphics, false);
        }
    };
    double warm = 0;
    double after = 0;
    for (auto _ : state) {
        reevaluate(50);
        warm = inUse();
        reevaluate(500);
        after = inUse();
    }
    if (project.Failed(state)) return;
    state.counters["heap_after_warmup_kb"] = warm / 1024;
    state.counters["heap_after_500_kb"] = after / 1024;
    state.counters["growth_bytes"] = after - warm;
}

}  // namespace

BENCHMARK(BM_FullEvaluation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullEvaluationParsingObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReevaluationAfterPointEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryOverReevaluations)->Unit(benchmark::kMillisecond)->Iterations(1);

// Speed of the abstract renderer on a whole style drawing (outlines with curves and notches, dimensions,
// texts, node markers and names) through a renderer that only counts primitives, with the heap
// allocations a drawing makes; and of an outline whose every node is segment-selected, over its size.
#include "drawing/abstractgraphics.h"
#include "drawing/drawingdata.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace lwbench {
long long AllocationCount();  // allocationcount.cpp
}  // namespace lwbench

namespace {

// Counts the primitives it is given and draws nothing.
class CountingGraphics : public lw::AbstractGraphics {
public:
    long long primitives = 0;

    void DrawLine(double, double, double, double) override { ++primitives; }
    lw::ColorType SetPixel(double, double, const lw::ColorType& c) override { return c; }
    lw::ColorType GetPixel(double, double) override { return {}; }
    void DrawPolygon(std::span<const lw::PlanePoint> points) override
    {
        primitives += points.empty() ? 0 : 1;
    }
    void DrawNodeCircle(const lw::PointClass&) override { ++primitives; }
    double DrawFontCharacter(char, double, double, double, double, double, const lw::FontTypeClass&,
                             double) override
    {
        return 0.0;
    }
    void DrawCross(double, double, int) override { ++primitives; }
    lw::DevicePoint WorldToDevice(double, double) override { return {}; }
    lw::PlanePoint DeviceToWorld(int, int) override { return {}; }
    double PageWidth() override { return 0.0; }
    double PageHeight() override { return 0.0; }
    bool HasPrinter() override { return false; }
    void DrawPlus(double, double, int, int) override { ++primitives; }
};

// An outline of 12 nodes round (cx, cy): six line nodes and three curves (start and control), a notch
// and a double notch, every node named.
void AddOutline(lw::DrawingData& drawing, double cx, double cy, int n)
{
    lw::ObjectClass* o = drawing.NewObject('P');
    o->SetName("Piece" + std::to_string(n));
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * lw::pi * i / 12;
        const int kind = i % 4 == 0 ? 'X' : i % 4 == 1 ? 'C' : 'L';
        lw::PointClass* node = o->AddNode(cx + 4 * std::cos(a), cy + 5 * std::sin(a), kind);
        node->SetName("P" + std::to_string(i + 1));
        if (i == 2) node->SetNotchType(lw::Notch::Single);
        if (i == 6) node->SetNotchType(lw::Notch::Double);
    }
}

std::unique_ptr<lw::DrawingData> StyleDrawing()
{
    auto drawing = std::make_unique<lw::DrawingData>();
    const lw::ScopedCurrentDrawing current(*drawing);
    drawing->SetShowPoints(true);
    drawing->SetShowPointNames(true);
    for (int i = 0; i < 120; ++i) AddOutline(*drawing, (i % 12) * 10.0, (i / 12) * 12.0, i);
    for (int i = 0; i < 20; ++i) {
        lw::ObjectClass* d = drawing->NewObject('D');
        d->AddNode(i * 5.0, -10, 'L');
        d->AddNode(i * 5.0 + 4, -9, 'L');
        d->AddNode(i * 5.0 + 2, -7, 'L');
    }
    for (int i = 0; i < 20; ++i) {
        lw::ObjectClass* t = drawing->NewObject('T');
        t->SetText("Front bodice, cut 2 on fold " + std::to_string(10 + i));  // 30 characters
        t->AddNode(i * 6.0, -20, 'L');
    }
    return drawing;
}

void BM_DrawStyle(benchmark::State& state)
{
    const auto drawing = StyleDrawing();
    const lw::ScopedCurrentDrawing current(*drawing);
    CountingGraphics graphics;
    graphics.SetDrawing(drawing.get());
    const lw::ColorType layer = lw::ColorFromName("USELAYERCOLOR");
    const auto drawAll = [&] {
        for (lw::ObjectClass* o = drawing->Head(); o != nullptr; o = o->Next()) graphics.DrawObject(o, layer);
    };
    drawAll();  // the point buffer grows to its size once
    graphics.primitives = 0;
    const long long before = lwbench::AllocationCount();
    for (auto _ : state) drawAll();
    const double drawings = static_cast<double>(state.iterations());
    state.counters["primitives"] = static_cast<double>(graphics.primitives) / drawings;
    state.counters["allocations"] = static_cast<double>(lwbench::AllocationCount() - before) / drawings;
}
BENCHMARK(BM_DrawStyle)->Unit(benchmark::kMillisecond);

// One outline of N nodes (lines and curves) whose every node carries the segment-selection mark, so
// that its painting redraws the segments about each node: linear in N when each node's predecessor is
// found without a walk from the first node.
void BM_DrawSegmentMarkedOutline(benchmark::State& state)
{
    lw::DrawingData drawing;
    const lw::ScopedCurrentDrawing current(drawing);
    lw::ObjectClass* o = drawing.NewObject('P');
    const int64_t count = state.range(0);
    for (int64_t i = 0; i < count; ++i) {
        const double a = 2 * lw::pi * static_cast<double>(i) / static_cast<double>(count);
        const int kind = i % 3 == 0 ? 'X' : i % 3 == 1 ? 'C' : 'L';
        lw::PointClass* node = o->AddNode(100 * std::cos(a), 100 * std::sin(a), kind);
        node->SetSelectFlags(lw::DrawFlags::SegmentMark);
    }
    CountingGraphics graphics;
    graphics.SetDrawing(&drawing);
    const lw::ColorType layer = lw::ColorFromName("USELAYERCOLOR");
    for (auto _ : state) graphics.DrawObject(o, layer);
    state.counters["primitives"] =
        static_cast<double>(graphics.primitives) / static_cast<double>(state.iterations());
    state.SetComplexityN(count);
}
BENCHMARK(BM_DrawSegmentMarkedOutline)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

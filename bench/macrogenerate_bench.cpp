// Generating the whole macro of a large project: 10 pieces x 20 styles x 50 points, 200 measurements,
// with kind definitions whose templates expand and one outline per style.
#include "macrowriter/macrowriter.h"
#include "macrowriter/referencetables.h"
#include "model/definitions.h"
#include "model/objects.h"
#include "model/project.h"
#include "largeproject.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

lw::DefinitionClass* Definition(const std::string& type, const std::string& code)
{
    auto* definition = new lw::DefinitionClass;
    definition->Type = type;
    definition->Code = code;
    definition->Points.AddAtTail(new lw::StringElement("Name", ""));
    definition->Points.AddAtTail(new lw::StringElement("P1", ""));
    definition->Points.AddAtTail(new lw::StringElement("P2", ""));
    definition->Measure.AddAtTail(new lw::StringElement("M1", ""));
    return definition;
}

void AddDefinitions()
{
    lw::MeasureWidgetList.AddAtTail(Definition("STATIC", ""));
    lw::MeasureWidgetList.AddAtTail(Definition("MATH", "@Measure[M1].Value/2;"));
    lw::PointWidgetList.AddAtTail(Definition(
        "Dart", "x[@Point[Name]] = @Point[P1].X + @Measure[M1].Value;\n  y[@Point[Name]] = @Point[P2].Y;\n"));
}

// One outline over the first ten points of every style.
void AddOutlines(lw::LoomwiseDataClass& project)
{
    int count = 0;
    project.EachStyle([&](lw::StyleTree& style) {
        auto* object = new lw::ObjectType;
        object->Name = "O" + std::to_string(count++);
        int n = 0;
        for (const lw::pMacPointType& point : style.Data.Points)
            if (n++ < 10) object->Connections.AddAtTail(new lw::ConnectionType(object, nullptr, point->Name));
        style.Data.Objects.AddAtTail(object);
    });
}

void BM_GenerateMacro(benchmark::State& state)
{
    lw::BuildReferenceTables();
    AddDefinitions();
    lw::LoomwiseDataClass& project = *lw::NewProject();
    lw::bench::BuildLargeProject(project);
    AddOutlines(project);
    lw::MacroWriter writer;
    for (auto _ : state)
        benchmark::DoNotOptimize(writer.GenerateMacro(static_cast<int>(state.range(0)), true, false));
    lw::DeleteProject();
    lw::MeasureWidgetList.Flush(true);
    lw::PointWidgetList.Flush(true);
    lw::FreeReferenceTables();
}
BENCHMARK(BM_GenerateMacro)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

// The project of the prompted measurements tests: the measurements "(None)", Bust (STATIC), Hip
// (MATH), Waist (STATIC) and Neck (CONDITIONAL); the tables "Women" {Bust}, saved, and "Men" {Waist}.
#pragma once

#include "model/definitions.h"
#include "model/measures.h"
#include "model/measuretables.h"
#include "model/project.h"

#include <string>
#include <vector>

namespace lwtest {

inline void BuildMeasureTableProject(lw::LoomwiseDataClass& project)
{
    const struct {
        const char* name;
        const char* value;
        const std::string& kind;
    } measures[] = {{"Bust", "36", lw::kStaticKind},
                    {"Hip", "1", lw::kMathKind},
                    {"Waist", "28", lw::kStaticKind},
                    {"Neck", "14.5", lw::kConditionalKind}};
    for (const auto& m : measures) project.AddMeasure(lw::MakeMeasure(m.name, m.value, m.kind));
    auto* women = new lw::MeasurementTableType;
    women->Name = "Women";
    women->Title = "Standard";
    women->Saved = true;
    women->AddItem("Bust");
    project.Tables.AddAtTail(women);
    auto* men = new lw::MeasurementTableType;
    men->Name = "Men";
    men->Title = "Sizes";
    men->AddItem("Waist");
    project.Tables.AddAtTail(men);
}

// The project's measurement names in order, "(None)" first.
inline std::vector<std::string> MeasureNames(const lw::LoomwiseDataClass& project)
{
    std::vector<std::string> names;
    for (const lw::pMeasureType& measure : project.Measurements)
        names.push_back(measure ? measure->Name : "");
    return names;
}

}  // namespace lwtest

// Measurements: construction, display text, copies, the propagating rename and name acceptance.
#include "model/measures.h"

#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "model/definitions.h"
#include "model/display.h"
#include "model/measureuse.h"
#include "model/project.h"

#include <charconv>

namespace lw {

// Builds measurements from text, formats them for display and carries a new name to the places
// that refer to the old one. References are matched by name text, so Rename updates styles,
// measurement parameters and tables before it sets the measurement's own name. Display text has
// one format but two routes: a measurement asks the project about itself, while MeasureUse gathers
// the styles' names once and answers from that set.
MeasureType::MeasureType(const std::string& name, const std::string& valueText, const std::string& typeText)
{
    SetNameRaw(name);
    Type = typeText;
    SyncWithDefinition(Type);
    Value = StrToFloat(valueText);
    // SaveTable writes this constant, not Value, so a later change to Value alone does not reach
    // the table file.
    SetConstant("OrigValue", Value);
}

namespace {

// The value with three decimals, "." as separator (the C format "%.3lf").
std::string ThreeDecimals(double value)
{
    // The largest double needs 309 digits before the point; with sign, point and three decimals
    // that is 314, so the conversion cannot run out of room.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    return std::string(buffer, result.ptr);
}

// For example, "Waist" with 72.5 gives "Waist (72.500)", and "Waist (72.500) D" when a style uses
// it.
std::string MarkedText(const MeasureType& measure, bool usedByStyles)
{
    std::string text = measure.Name + " (" + ThreeDecimals(measure.Value) + ")";
    if (usedByStyles) text += " D";
    return text;
}

}  // namespace

std::string MeasureType::DisplayText() const
{
    return MarkedText(*this, GetProject()->IsMeasureUsedByStyles(*this));
}

// The set is a snapshot: after a rename or a change to a style, build a new one.
MeasureUse::MeasureUse(const LoomwiseDataClass& project)
{
    project.EachStyle([&](StyleTree& style) {
        m_names.insert(style.Data.DependantMeasures.begin(), style.Data.DependantMeasures.end());
    });
}

// As StyleData::DependsOnMeasure asks each style.
bool MeasureUse::UsedByStyles(const MeasureType& measure) const
{
    return !measure.HasType(kNoneName) && m_names.count(measure.Name) > 0;
}

std::string MeasureUse::DisplayText(const MeasureType& measure) const
{
    return MarkedText(measure, UsedByStyles(measure));
}

std::unique_ptr<LoomwiseRoot> MeasureType::Clone() const
{
    // The arguments are placeholders that CopyFrom overwrites, but "0" must parse or the
    // constructor would throw.
    auto copy = std::make_unique<MeasureType>("Start", "0", kNoneName);
    copy->CopyFrom(*this);
    return copy;
}

void MeasureType::Rename(const std::string& newName, bool propagate)
{
    const bool wasStart = Name == "Start";
    if (Name == newName) return;
    // A new measurement has no name yet: an empty reference (an offset without measurement) is none.
    if (wasStart || Name.empty() || !propagate) {
        SetNameRaw(newName);
        return;
    }
    const std::string oldName = Name;  // a logic point may hold this very measurement and rename it early
    LoomwiseDataClass* project = GetProject();
    project->RenameMeasureInStyles(oldName, newName);
    for (const pMeasureType& measure : project->Measurements)
        if (measure) RenameValues(measure->Measures, oldName, newName);
    for (MeasurementTableType* table : project->Tables)
        if (table) table->RenameMeasure(oldName, newName);
    SetNameRaw(newName);
    if (theDisplay) theDisplay->RefreshIfChanged(true);
}

// Rename does not ask this itself, so a caller must check before renaming.
bool MeasureType::IsNameAcceptable(const std::string& name) const
{
    return !GetProject()->IsMeasureNameTaken(name);
}

DefinitionList* MeasureType::GetDefinitionList() const
{
    return &MeasureWidgetList;
}

pMeasureType MakeMeasure(const std::string& name, const std::string& valueText, const std::string& typeText)
{
    return std::make_shared<MeasureType>(name, valueText, typeText);
}

pMeasureType TryMakeMeasure(const std::string& name, const std::string& valueText,
                            const std::string& typeText)
{
    try {
        return MakeMeasure(name, valueText, typeText);
    } catch (const ConversionError& error) {
        // Without a display the message is dropped, and null is the only sign of failure.
        if (theDisplay) theDisplay->ShowError(error.message());
        return nullptr;
    }
}

}  // namespace lw

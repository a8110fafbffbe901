// The logic step editor's rules: opening, storing the condition, the following name, enabling.
#include "ui/editors/steprules.h"

#include "foundation/numbers.h"
#include "model/definitions.h"
#include "model/measures.h"
#include "model/project.h"

#include <algorithm>
#include <cmath>

namespace lw {

namespace {

// Turns a logic step's stored keys into control texts and back, working on a clone so that the
// step itself changes only in Accept. Opening and OpeningName give the first display, Store writes
// the controls into the copy and works out the name that follows the condition, and Enabling
// judges the copy as it then stands. After each change Store therefore has to run before Enabling,
// and before Accept, which moves the copy's content into the step.
pMacPointType CloneOf(const MacPointType& point)
{
    return pMacPointType(static_cast<MacPointType*>(point.Clone().release()));
}

bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A stored number as a number box shows it; one that is not finite shows the default.
std::string ShownNumber(const MacPointType& step, const std::string& key, double defaultValue)
{
    const double value = step.GetConstant(key, defaultValue);
    return FormatNumber(std::isfinite(value) ? value : defaultValue);
}

// One bound's measurement, divisor and constant ("High" left, "Low" right) into the step.
void StoreBound(MacPointType& step, const std::string& side, const std::string& constFlag,
                const std::string& measure, const std::string& divisor, const std::string& constant)
{
    step.SetMeasureParam(side + "Meas", measure);
    step.SetConstant(side + "Div", StepNumber(divisor, 1.0));
    // The flag tells a missing constant from a zero: blank text sets it to 0, while "0" stores 0
    // and sets it to 1. Opening shows the constant only when the flag is set.
    const bool given = !TrimBlank(constant).empty();
    if (given) step.SetConstant(side + "End", StepNumber(constant, 0.0));
    step.SetConstant(constFlag, given ? 1.0 : 0.0);  // without a constant the old one stays stored
}

}  // namespace

std::vector<std::string> StepMeasureNames(const LoomwiseDataClass* project)
{
    std::vector<std::string> names;
    if (project)
        for (const pMeasureType& measure : project->Measurements)
            if (measure) names.push_back(measure->Name);
    // The result is never empty, even without a project, so a caller can rely on a first entry.
    if (names.empty() || names.front() != kNoneName) names.insert(names.begin(), kNoneName);
    return names;
}

double StepNumber(const std::string& text, double defaultValue)
{
    const std::optional<double> value = ParseDouble(text);
    return value && std::isfinite(*value) ? *value : defaultValue;
}

// The clone is made from the member, not from the moved-from argument; this relies on m_step being
// declared before m_copy. The step must not be null.
StepRules::StepRules(pMacPointType step) : m_step(std::move(step)), m_copy(CloneOf(*m_step)) {}

StepControls StepRules::Opening(const std::vector<std::string>& measureNames) const
{
    const MacPointType& step = *m_copy;
    auto measure = [&](const std::string& key) {
        const std::string name = step.GetMeasureParam(key);
        // The condition groups as (known or empty list): with no names offered the stored name is
        // kept, since there is no front entry to fall back on.
        return Contains(measureNames, name) || measureNames.empty() ? name : measureNames.front();
    };
    auto logic = [&](const std::string& key) {
        const std::string op = step.GetStringParam(key);
        return Contains(kStepOperators, op) ? op : kStepOperators.front();
    };
    auto constant = [&](const std::string& key, const std::string& flag) {
        return step.GetConstant(flag, 0.0) != 0 ? ShownNumber(step, key, 0.0) : std::string();
    };
    StepControls controls;
    controls.highMeas = measure("HighMeas");
    controls.highDiv = ShownNumber(step, "HighDiv", 1.0);
    controls.highEnd = constant("HighEnd", "LeftConstNotEmpty");
    controls.highLogic = logic("HighLogic");
    controls.meas = measure("Meas");
    controls.lowLogic = logic("LowLogic");
    controls.lowMeas = measure("LowMeas");
    controls.lowDiv = ShownNumber(step, "LowDiv", 1.0);
    controls.lowEnd = constant("LowEnd", "RightConstNotEmpty");
    controls.alwaysTrue = step.GetConstant("AlwaysTrue", 0.0) != 0;
    return controls;
}

std::string StepRules::OpeningName() const
{
    return m_copy->Name.empty() ? m_copy->ConditionText() : m_copy->Name;
}

std::optional<std::string> StepRules::Store(const StepControls& controls, const std::string& nameBox)
{
    const LoomwiseDataClass* project = GetProject();
    // Read before any key is written; afterwards the copy would already give the new condition.
    const std::string old = m_copy->ConditionText();
    const std::string name = TrimBlank(nameBox);
    // The name follows while the box is blank or still holds the old condition's text, plain or
    // made unique. Any other text is taken as the user's own and stays.
    const bool follows = name.empty() || name == old || name == project->UniquePointName(old);

    MacPointType& copy = *m_copy;
    copy.SetConstant("AlwaysTrue", controls.alwaysTrue ? 1.0 : 0.0);
    StoreBound(copy, "High", "LeftConstNotEmpty", controls.highMeas, controls.highDiv, controls.highEnd);
    copy.SetStringParam("HighLogic", controls.highLogic);
    copy.SetMeasureParam("Meas", controls.meas);
    StoreBound(copy, "Low", "RightConstNotEmpty", controls.lowMeas, controls.lowDiv, controls.lowEnd);
    copy.SetStringParam("LowLogic", controls.lowLogic);

    const std::string now = copy.ConditionText();
    // Without a condition text the box is emptied even if a name was typed, so the next call finds
    // it blank and the name follows again.
    if (now.empty()) return std::string();
    // No value means that the box keeps its text, unlike the empty string above, which clears it.
    if (!follows) return std::nullopt;
    // Back at the stored step's own condition the step may keep its own name.
    return now == m_step->ConditionText() ? now : project->UniquePointName(now);
}

StepEnabling StepRules::Enabling(bool alwaysTrueTicked, const std::string& nameBox) const
{
    // A step with advanced code locks both the condition controls and the "Always True" box,
    // whatever is ticked.
    const bool simple = TrimBlank(m_copy->CodeData).empty();
    StepEnabling enabling;
    enabling.condition = simple && !alwaysTrueTicked;
    enabling.alwaysTrue = simple;
    enabling.ok = !nameBox.empty() && !m_copy->ConditionText().empty() &&
                  (nameBox == m_copy->Name || m_copy->IsNameAcceptable(nameBox));
    return enabling;
}

void StepRules::SetAdvancedCondition(const std::string& lines)
{
    // "a" becomes "a" plus CR LF and text already ended stays as it is. Empty text stays empty, so
    // Enabling treats the step as a simple one again.
    const bool ended = lines.empty() || lines.ends_with("\r\n");
    m_copy->CodeData = ended ? lines : lines + "\r\n";
}

void StepRules::Accept(const std::string& nameBox)
{
    // Name and parent flag are set on the copy first, so that CopyFrom carries them into the step.
    m_copy->Rename(nameBox, true);
    m_copy->UseParent = false;
    m_step->CopyFrom(*m_copy);
    // Set after the copying, so that this kind is the one that stays.
    m_step->SetPointType(kIfKind);
}

}  // namespace lw

// What the logic step editor decides without widgets: the condition controls' values read from a
// step, stored into its working copy, the name that follows the condition, and the enabled states.
#pragma once

#include "model/points.h"

#include <optional>
#include <string>
#include <vector>

namespace lw {

class LoomwiseDataClass;

// The comparison operators, in the order of the operator boxes.
inline const std::vector<std::string> kStepOperators = {"<", "<=", "==", "!=", ">=", ">"};

// The values of the condition controls: the chosen texts of the drop-down lists, the texts of the
// number boxes and the "Always True" box.
struct StepControls {
    std::string highMeas;   // HighMeas: measurement of the left bound
    std::string highDiv;    // HighDiv
    std::string highEnd;    // HighEnd: the left constant, empty when not given
    std::string highLogic;  // Op2Box: between the left bound and the tested measurement
    std::string meas;       // MeasBox: the tested measurement
    std::string lowLogic;   // Op1Box: between the tested measurement and the right bound
    std::string lowMeas;    // LowMeas
    std::string lowDiv;     // LowDiv
    std::string lowEnd;     // LowEnd
    bool alwaysTrue = false;

    bool operator==(const StepControls&) const = default;
};

// Which controls are enabled.
struct StepEnabling {
    bool condition = false;  // the nine condition controls, the fraction bars and the "+" labels
    bool alwaysTrue = false;
    bool ok = false;
};

// The names the measurement boxes offer: every measurement of the project in list order, "(None)"
// first.
std::vector<std::string> StepMeasureNames(const LoomwiseDataClass* project);
// A number box's text as its number; a text that is not a finite number gives the default.
double StepNumber(const std::string& text, double defaultValue);

// The rules over one edited step and the working copy that every change goes into.
class StepRules {
public:
    explicit StepRules(pMacPointType step);

    const MacPointType& Copy() const { return *m_copy; }
    // The controls as the step's keys give them: an unknown measurement shows the first entry of
    // measureNames, an unknown operator "<", a constant only with its flag.
    StepControls Opening(const std::vector<std::string>& measureNames) const;
    // The Name box at opening: the step's name, or its condition's display text when it has none.
    std::string OpeningName() const;
    // Stores the controls into the working copy; answers the Name box's new text when it changes.
    std::optional<std::string> Store(const StepControls& controls, const std::string& nameBox);
    StepEnabling Enabling(bool alwaysTrueTicked, const std::string& nameBox) const;
    // The advanced condition: the box's lines joined by CR LF (FromQtLines), each then followed by CR LF.
    void SetAdvancedCondition(const std::string& lines);
    // OK once the controls are stored: the working copy takes the name, stops following the parent
    // and goes into the step, which becomes a logic step.
    void Accept(const std::string& nameBox);

private:
    pMacPointType m_step;
    pMacPointType m_copy;
};

}  // namespace lw

// The condition of a logic point: as macro code in at most two comparisons, and as display text.
#include "model/definitions.h"
#include "model/points.h"

#include "foundation/numbers.h"

namespace lw {

namespace {

// One bound of the condition ("High" left, "Low" right): measurement, divisor and number part.
// With plain names the measurement is written by name, otherwise as its macro value.
std::string Bound(const MacPointType& point, const std::string& side, const std::string& constFlag,
                  bool plainNames)
{
    std::string text;
    const std::string measure = point.GetMeasureParam(side + "Meas");
    if (measure != kNoneName) {
        text = plainNames ? measure : "@Measure[" + measure + "].Value";
        const double divisor = point.GetConstant(side + "Div", 0.0);
        if (divisor != 1.0) text += "/" + FormatNumber(divisor);
    }
    if (point.GetConstant(constFlag, 0.0) != 0) {
        if (!text.empty()) text += "+";
        text += FormatNumber(point.GetConstant(side + "End", 0.0));
    }
    return text;
}

std::string LeftPart(const MacPointType& point, bool plainNames)
{
    const std::string left = Bound(point, "High", "LeftConstNotEmpty", plainNames);
    return left.empty() ? left : left + " " + point.GetStringParam("HighLogic") + " ";
}

std::string RightPart(const MacPointType& point, bool plainNames)
{
    const std::string right = Bound(point, "Low", "RightConstNotEmpty", plainNames);
    return right.empty() ? right : " " + point.GetStringParam("LowLogic") + " " + right;
}

}  // namespace

std::string MacPointType::ConditionCode(bool first) const
{
    if (!TrimBlank(CodeData).empty()) return first ? CodeData : std::string();
    if (GetConstant("AlwaysTrue", 0.0) != 0) return first ? "1 == 1" : std::string();
    const std::string left = LeftPart(*this, false);
    const std::string right = RightPart(*this, false);
    const std::string measure = "@Measure[" + GetMeasureParam("Meas") + "].Value";
    if (first) return left.empty() ? measure + right : left + measure;
    return !left.empty() && !right.empty() ? measure + right : std::string();
}

bool MacPointType::HasCondition() const
{
    if (!TrimBlank(CodeData).empty() || GetConstant("AlwaysTrue", 0.0) != 0) return true;
    const std::string measure = GetMeasureParam("Meas");
    return !measure.empty() && measure != kNoneName;
}

std::string MacPointType::ConditionText() const
{
    if (GetConstant("AlwaysTrue", 0.0) != 0) return "true";
    const std::string typed = TrimBlank(CodeData);
    if (!typed.empty()) return typed;
    const std::string measure = GetMeasureParam("Meas");
    if (measure == kNoneName) return std::string();
    return "if " + LeftPart(*this, true) + measure + RightPart(*this, true);
}

}  // namespace lw

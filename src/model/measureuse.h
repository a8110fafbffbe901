// The dependent marks of many measurements at once: which of them some style depends on, gathered in
// one pass over the styles, for lists that show every measurement's display text.
#pragma once

#include "model/styles.h"

#include <set>
#include <string>

namespace lw {

class LoomwiseDataClass;
class MeasureType;

// What LoomwiseDataClass::IsMeasureUsedByStyles answers for each measurement, as the project's styles
// stand when it is made.
class MeasureUse {
public:
    explicit MeasureUse(const LoomwiseDataClass& project);
    bool UsedByStyles(const MeasureType& measure) const;
    // MeasureType::DisplayText, with the dependent mark from this answer.
    std::string DisplayText(const MeasureType& measure) const;

private:
    std::set<std::string, CollateOrder> m_names;  // those some style's dependent measurements name
};

}  // namespace lw

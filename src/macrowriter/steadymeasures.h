// While a style evaluation grafts its code the measurements do not change: the measurements computed from
// each one are then looked up in an index made once, as a generation of the macro does.
#pragma once

namespace lw {

// The measurement list and every measurement's parameters stay as they are while the scope lives.
class SteadyMeasures {
public:
    SteadyMeasures();
    ~SteadyMeasures();
    SteadyMeasures(const SteadyMeasures&) = delete;
    SteadyMeasures& operator=(const SteadyMeasures&) = delete;
};

}  // namespace lw

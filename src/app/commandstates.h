// Which commands of the main window are enabled: a plain function of the current style, the active
// style window and the project, applied by the main window to the actions it has.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace lw {

class LoomwiseDataClass;
class StyleTree;

struct CommandStateInput {
    bool hasCurrentStyle = false;
    bool hasActiveStyleWindow = false;
    bool building = false;                  // the active style window builds an object
    int usablePoints = 0;                   // of the current style (its own and those of earlier pieces)
    bool hasRealMeasure = false;            // a measurement whose type is not "(None)"
    std::vector<int> defButtonPointCounts;  // per "Add..." entry: the Points entries of its definition
};

struct CommandStates {
    std::map<std::string, bool> enabled;  // by action or control objectName
    std::vector<bool> defButtons;         // per "Add..." entry, in order
};

CommandStates ComputeCommandStates(const CommandStateInput& input);

// The style's own points and those it can use from the root styles of the earlier pieces.
int UsablePointCount(StyleTree* style);
bool HasRealMeasure(const LoomwiseDataClass& project);

}  // namespace lw

// Which commands of the main window are enabled: a plain function of the current style, the active
// style window and the project.
#include "app/commandstates.h"

#include "model/points.h"
#include "model/project.h"

#include <initializer_list>

namespace lw {

namespace {

// Turns a snapshot of the window into flags keyed by action name, plus a list for the "Add..."
// entries. Each group of names shares one condition, mostly a minimum number of usable points. A
// name set twice would keep the later value.
void Set(CommandStates& states, std::initializer_list<const char*> names, bool enabled)
{
    for (const char* name : names) states.enabled[name] = enabled;
}

}  // namespace

CommandStates ComputeCommandStates(const CommandStateInput& in)
{
    CommandStates states;
    const bool active = in.hasActiveStyleWindow;
    const bool building = active && in.building;
    // Tests the raw point count, not n below, so zooming and refreshing stay enabled while an
    // object is being built.
    Set(states,
        {"ZoomInButton", "ZoomOutButton", "ZoomAllButton", "RefreshButton", "ZoomInMenu", "ZoomOutMenu",
         "ZoomAllMenu", "RefreshMenu"},
        in.hasCurrentStyle && active && in.usablePoints >= 1);
    Set(states, {"NewDrawingButton", "NewDrawingMenu", "OpenFileButton", "OpenFileMenu"}, !building);
    const bool ready = in.hasCurrentStyle && !building;
    // Folds readiness into the count: 5 usable points during building give n = 0, which fails
    // every threshold below.
    const int n = ready ? in.usablePoints : 0;
    Set(states,
        {"ViewOptions", "NewVarCode", "EditVarCode", "DeleteVarCode", "EditFuncCode", "DeleteFuncCode",
         "NewInitCode", "EditInitCode", "DeleteInitCode", "AutoArrange"},
        ready);
    Set(states,
        {"NewCodePoint", "NewIfPoint", "InsertPointAction", "PurgePoint", "TestMacroButton", "TestMacroMenu"},
        n >= 1);
    Set(states, {"NewTextObject", "DisplayPointMenu"}, n >= 1 && active);
    Set(states, {"EditPoint", "DeletePoint", "Delete1"}, n >= 2);
    Set(states, {"NewObject", "EditObject"}, n >= 2 && active);
    Set(states, {"NewDim"}, n >= 3 && active);
    Set(states, {"EditMeasure", "ChangeMeasure", "DeleteMeasure"}, n >= 1 && in.hasRealMeasure);
    // A point widget's Points list carries one extra "Name" entry: k - 1 reference points are needed.
    for (const int k : in.defButtonPointCounts) states.defButtons.push_back(n >= 1 && n >= k - 1);
    return states;
}

int UsablePointCount(StyleTree* style)
{
    // No style counts as zero points.
    if (!style) return 0;
    int count = static_cast<int>(style->Data.Points.size());
    for (AllPointIter it(style, false); it.IsValid(); it.Next()) ++count;
    return count;
}

bool HasRealMeasure(const LoomwiseDataClass& project)
{
    // Null entries are skipped, and an empty list gives false.
    for (const pMeasureType& measure : project.Measurements)
        if (measure && !measure->HasType("(None)")) return true;
    return false;
}

}  // namespace lw

// The main window's way into style evaluation: one call that rebuilds a style's drawing.
#include "app/styleevaluation.h"

#include "runtime/borlandhost.h"
#include "runtime/styleevaluation.h"
#include "ui/display/faultboxes.h"

namespace lw {

StyleEvaluator ProgramStyleEvaluator()
{
    return [](StyleTree& style, const std::shared_ptr<BorlandGraphicsClass>& graphics) {
        if (IsStyleEvaluationRunning()) return EvaluationEnd::Busy;  // a message box of it is open
        if (IsEvaluationSuspended()) return EvaluationEnd::Skipped;
        // The style gets a fresh drawing, empty when there was nothing to evaluate with. A fault that
        // the action's earlier evaluations showed already is not shown again.
        const FaultBoxes::EvaluationScope faults;
        RebuildStyleDrawing(&style, graphics);
        return EvaluationEnd::Evaluated;
    };
}

}  // namespace lw

// The main window's way into style evaluation: one call that evaluates a style into a drawing.
#include "app/styleevaluation.h"

#include "runtime/borlandhost.h"

namespace lw {

StyleEvaluator ProgramStyleEvaluator()
{
    // Style evaluation is not part of the run time yet: nothing is drawn, the drawing stays empty.
    return [](StyleTree&, DrawingData&, const std::shared_ptr<BorlandGraphicsClass>&) {
        return IsEvaluationSuspended() ? EvaluationEnd::Skipped : EvaluationEnd::Evaluated;
    };
}

}  // namespace lw

// The main window's way into style evaluation: one call that evaluates a style into a drawing.
#include "app/styleevaluation.h"

#include "drawing/drawingdata.h"
#include "model/styles.h"
#include "runtime/borlandhost.h"

namespace lw {

StyleEvaluator ProgramStyleEvaluator()
{
    // Style evaluation is not part of the run time yet: the style gets an empty drawing.
    return [](StyleTree& style, const std::shared_ptr<BorlandGraphicsClass>&) {
        if (IsEvaluationSuspended()) return EvaluationEnd::Skipped;
        style.Drawing = std::make_shared<DrawingData>();
        return EvaluationEnd::Evaluated;
    };
}

}  // namespace lw

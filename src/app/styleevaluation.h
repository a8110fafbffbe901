// The main window's way into style evaluation: one call that evaluates a style into a drawing.
#pragma once

#include <functional>
#include <memory>

namespace lw {

class BorlandGraphicsClass;
class DrawingData;
class StyleTree;

// How one evaluation ended.
enum class EvaluationEnd {
    Evaluated,  // the drawing holds what the style drew (also after a reported error)
    Skipped,    // evaluation is suspended after an error; the drawing is untouched
    Busy,       // another evaluation is under way; the drawing is untouched
};

// Evaluates the style into the drawing, which is current for the call, with the style window's
// host-graphics service. May throw; the main window reports what it throws.
using StyleEvaluator = std::function<EvaluationEnd(StyleTree& style, DrawingData& drawing,
                                                   const std::shared_ptr<BorlandGraphicsClass>& graphics)>;

// The program's evaluator.
StyleEvaluator ProgramStyleEvaluator();

}  // namespace lw

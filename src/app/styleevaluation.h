// The main window's way into style evaluation: one call that rebuilds a style's drawing.
#pragma once

#include <functional>
#include <memory>

namespace lw {

class BorlandGraphicsClass;
class StyleTree;

// How one rebuild ended.
enum class EvaluationEnd {
    Evaluated,  // the style holds a fresh drawing of what it drew (also after a reported error)
    Skipped,    // evaluation is suspended after an error; the style keeps its drawing
    Busy,       // another evaluation is under way; the style keeps its drawing
};

// Makes a fresh drawing current, evaluates the style into it with the style window's host-graphics
// service and stores it with the style. May throw; the main window reports what it throws.
using StyleEvaluator =
    std::function<EvaluationEnd(StyleTree& style, const std::shared_ptr<BorlandGraphicsClass>& graphics)>;

// The program's evaluator.
StyleEvaluator ProgramStyleEvaluator();

}  // namespace lw

// Style evaluation: the current code of a style chain grafted into the project's interpreter, run, taken
// away again, and the point positions, measurement values and object visibility read back into the
// project; the drawing of a style rebuilt by it; the order in which every style is evaluated in turn.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace lw {

class BorlandGraphicsClass;
class ParseMacro;
class PieceType;
class StyleTree;

// The most steps one evaluation's run may take; code that never ends is stopped there and reported.
inline constexpr int64_t kEvaluationStepBudget = 20'000'000;

// Evaluates the style with the given graphics service installed in the project's interpreter (it stays
// installed until the next evaluation installs another). The refresh (the dependency records and
// marks of the whole chain made anew) is the display facade's data-changed flag, taken, unless it is
// given; the first evaluation through a graphics service (a window's Show) refreshes too. Answers false when
// nothing ran: evaluation is suspended, an evaluation is running already (a message box of it is open; the
// caller keeps its drawing and tries again later), or the project has no interpreter, writer or template to
// evaluate with. Failures of the style's code are shown through the display facade and answer true: what was
// computed before them is read back.
bool EvaluateStyle(StyleTree* style, const std::shared_ptr<BorlandGraphicsClass>& graphics,
                   std::optional<bool> refresh = std::nullopt);

// The evaluation proper, with the graphics service that the interpreter holds. Every run evaluates the
// style's whole chain from the globals a fresh Show starts from; the refresh (also taken for a style
// other than the one evaluated last) tells what the drawing reads and the chain does not place.
bool EvaluateStyleChain(StyleTree* style, bool refresh);

// Whether an evaluation is running (its grafts are in place).
bool IsStyleEvaluationRunning();

// A fresh drawing made current, the style evaluated into it, and the drawing stored with the style.
// While an evaluation is running nothing happens and the style keeps its drawing: false. Answers
// what EvaluateStyle answered otherwise. The texts runs kept in the old drawing stop counting against
// the text bound when the rebuild starts; those of the new one count while the style keeps it.
bool RebuildStyleDrawing(StyleTree* style, const std::shared_ptr<BorlandGraphicsClass>& graphics,
                         std::optional<bool> refresh = std::nullopt);

// X and Y of the style's own points (their change marks cleared), then of the points it uses from
// earlier pieces, from the interpreter's "x" and "y"; null means the project's interpreter.
void ReadPointPositions(StyleTree* style, ParseMacro* interpreter);

// Every style of the project once: pieces in project order, each piece's tree in pre-order (a style,
// then its children, the first child first).
struct PieceStyle {
    PieceType* piece = nullptr;
    StyleTree* style = nullptr;
};
std::vector<PieceStyle> StylesInEvaluationOrder();

}  // namespace lw

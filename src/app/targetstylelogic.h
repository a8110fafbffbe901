// Which style the main window's commands that add to the current style reach, and the question they
// ask first when the window in front shows another style.
#pragma once

#include "foundation/quoted.h"

namespace lw {

class StyleTree;

// The caption of that question.
inline constexpr const char* kTargetStyleCaption = "Current Style";

// The current style, chosen in the Style Manager, gets what such a command adds, while the designer
// looks at the window in front. When that window shows another style, the question naming the style
// that gets the item (Yes adds it there); the empty message when there is nothing to ask: no current
// style, no style window in front, or the window in front shows the current style.
Message TargetStyleQuestion(const StyleTree* current, const StyleTree* front);

}  // namespace lw

// The vertex dialog as the style window uses it: filled from what the vertex's handler allows, and read
// back into the designer's choice. Only the modal run lies between the two.
#pragma once

#include "ui/stylewindow/objectbuild.h"

namespace lw {

class TPointForm;

// Kinds (enabled when the kind may change), the chosen kind, the notch and its direction (enabled when
// the vertex may carry one), Insert and Delete, and the window's pick mode.
void FillVertexDialog(TPointForm& form, const VertexDialogState& state, int pickMode);
// The dialog's result with its kind, notch and direction; a kind or notch left unchosen keeps the
// vertex's own.
VertexDialogChoice ReadVertexDialog(const TPointForm& form, int result, const VertexDialogState& state);

}  // namespace lw

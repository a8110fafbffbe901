// The vertex dialog as the style window uses it: filled from the vertex's handler and read back.
#include "ui/stylewindow/vertexdialog.h"

#include "ui/dialogs/pointform.h"

namespace lw {

void FillVertexDialog(TPointForm& form, const VertexDialogState& state, int pickMode)
{
    form.SetKinds(state.kinds);
    form.SetKindsEnabled(state.kindEnabled);
    form.SetKindIndex(state.kindIndex);
    form.SetDeleteEnabled(state.canDelete);
    form.SetInsertEnabled(state.canInsert);
    form.SetNotch(state.notch);
    form.SetNotchDir(state.notchDir);
    form.SetNotchEnabled(state.canNotch);
    form.SetPickMode(pickMode);
}

VertexDialogChoice ReadVertexDialog(const TPointForm& form, int result, const VertexDialogState& state)
{
    VertexDialogChoice choice;
    choice.result = result;
    choice.kindIndex = form.KindIndex() < 0 ? state.kindIndex : form.KindIndex();
    choice.notch = form.Notch() < 0 ? state.notch : form.Notch();
    choice.notchDir = form.NotchDir();
    return choice;
}

}  // namespace lw

// The facade's operations that open the logic editor and the cascade options of a logic result.
#include "model/points.h"
#include "ui/display/listcommands.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/editors/ifform.h"
#include "ui/editors/ifresultright.h"
#include "ui/guarded.h"
#include "ui/mainwindowservices.h"

#include <memory>

namespace lw {

namespace {

// The function that makes the logic editor's "Modify Measure" results.
constexpr DeriveMeasureFn kDeriveMeasure = &DeriveMeasure;

}  // namespace

bool LwDisplayImp::EditLogicPoint(int editorFlags)
{
    return EditLogicPointOn(nullptr, editorFlags);
}

bool LwDisplayImp::EditLogicPointOn(pMacPointType openOn, int /*editorFlags*/)
{
    int result = kModalCancel;
    bool changed = false;
    pMacPointType step;
    Guarded([&] {
        auto form = std::make_unique<TIfForm>(nullptr, *this, kDeriveMeasure, openOn);
        result = form->exec();
        changed = form->Changed();
        step = form->SelectedStep();
    });
    MainWindowServices* main = MainWindow();
    if (result == kModalCancel) {
        // Cancel keeps what the commands changed: the project counts as modified and the windows follow.
        if (changed && main) Guarded([main] { main->RefreshAll(); });
        return false;
    }
    if (main) Guarded([main] { main->RefreshAll(); });
    RefreshView();
    if (step) SaveUndo(true, step);
    return true;
}

void LwDisplayImp::EditCascade(pLoomwiseRoot result)
{
    if (!result || !result->IsMeasure()) return;
    Guarded([&result] {
        auto form = std::make_unique<TIfResultRight>(nullptr, result);
        form->exec();
    });
}

}  // namespace lw

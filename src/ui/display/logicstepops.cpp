// The facade's operation that opens the logic step editor.
#include "model/points.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/editors/ifstepform.h"
#include "ui/guarded.h"

#include <memory>

namespace lw {

bool LwDisplayImp::EditLogicStep(pLoomwiseRoot step)
{
    const pMacPointType point = std::dynamic_pointer_cast<MacPointType>(step);
    if (!point) return false;
    bool accepted = false;
    Guarded([&] {
        auto form = std::make_unique<TIfPointForm>(nullptr, point);
        accepted = form->exec() == kModalOk;
    });
    return accepted;
}

}  // namespace lw

// The cascade options of a logic result: whether the measurements that depend on a measurement result
// are recalculated after it, for this result and as the project's default.
#pragma once

#include "model/display.h"
#include "ui/dialogs/geometrykeeper.h"

#include <QDialog>

#include <string>

class QCheckBox;

namespace lw {

// The override box's state for a "WaterFall" value (truncated toward zero): 0 grey (follow the
// project's default), 1 ticked (cascade), 2 unticked (do not); any other value reads as grey.
Qt::CheckState CascadeState(double waterfall);
// The "WaterFall" value of a state: grey 0, ticked 1, unticked 2.
double CascadeValue(Qt::CheckState state);

// The explanation shown above the boxes, one text with its lines.
std::string CascadeExplanation();

// "IfResultRight": answers 1 (OK: the result's "WaterFall" and the project's WaterfallIf stored)
// or 2 (Cancel: nothing stored).
class TIfResultRight : public QDialog {
    Q_OBJECT

public:
    TIfResultRight(QWidget* parent, pLoomwiseRoot result);

    void OkButtonClick();
    void reject() override { done(kModalCancel); }

private:
    pLoomwiseRoot m_result;
    QCheckBox* m_global;
    QCheckBox* m_override;
    GeometryKeeper m_geometry;
};

}  // namespace lw

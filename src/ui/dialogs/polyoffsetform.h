// The outline offset dialog: an outline's "Offset" value (measurement / divisor + offset) and whether
// it is arranged.
#pragma once

#include "ui/dialogs/dialogparts.h"
#include "ui/dialogs/geometrykeeper.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QPushButton;

namespace lw {

class ObjectType;

// "PolyOffsetForm" ("Advanced"): the list "Measure", the divisor "OffsetScale", the offset "Offset" and
// the check box "MarkerRadio" ("Arrange"). A measurement other than "(None)" or an offset other than 0
// ticks "Arrange"; a tick that the object's group does not allow is refused with a message and
// cleared. "Ok" (1) is enabled while both numbers read and stores all four values; Cancel (2; also
// Escape and the close box) stores nothing.
class TPolyOffsetForm : public QDialog {
    Q_OBJECT

public:
    TPolyOffsetForm(QWidget* parent, ObjectType& object);

    void MeasureChange();
    void OffsetChange();
    void MarkerRadioClick();
    void OkButtonClick();
    void reject() override;

private:
    void Fill();
    void ArrangeRule();
    void CheckOk();

    ObjectType& m_object;
    std::vector<std::string> m_measures;
    MeasVarBoxes m_boxes;
    QCheckBox* m_arrange;
    QPushButton* m_ok;
    GeometryKeeper m_geometry;
};

}  // namespace lw

// The text size and angle dialog: a text object's "Height" and "Angle" values, each a measurement /
// divisor + offset.
#pragma once

#include "ui/dialogs/dialogparts.h"
#include "ui/dialogs/geometrykeeper.h"

#include <QDialog>

#include <string>
#include <vector>

class QPushButton;

namespace lw {

class ObjectType;

// "TextAdvancedForm" ("Text Information"): for the height the box "TextHeightMeas" (a list into which
// a name may also be typed), the divisor "TextHeightScale" and the offset "TextHeightOff"; the same for
// the angle ("TextAngleMeas", "TextAngleScale", "TextAngleOff"). A divisor box follows its measurement
// box's text. "Ok" (1) is enabled while all four numbers read and stores both values; Cancel (2; also
// Escape and the close box) stores nothing.
class TTextAdvancedForm : public QDialog {
    Q_OBJECT

public:
    TTextAdvancedForm(QWidget* parent, ObjectType& object);

    void TextAngleMeasChange();
    void TextHeightMeasChange();
    void OkButtonClick();
    void reject() override;

private:
    void Fill(const MeasVarBoxes& boxes, const MeasVarType& variable);
    void FollowMeasure(const MeasVarBoxes& boxes);
    void CheckOk();

    ObjectType& m_object;
    std::vector<std::string> m_measures;
    MeasVarBoxes m_height;
    MeasVarBoxes m_angle;
    QPushButton* m_ok;
    GeometryKeeper m_geometry;
};

}  // namespace lw

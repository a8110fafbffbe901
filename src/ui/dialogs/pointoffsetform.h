// The vertex offset dialog: a vertex's X and Y offsets, each a measurement / divisor + offset.
#pragma once

#include "ui/dialogs/dialogparts.h"
#include "ui/dialogs/geometrykeeper.h"

#include <QDialog>

#include <string>
#include <vector>

namespace lw {

class ConnectionType;

// "PointOffsetForm" ("Offset"): for X the list "TextOffsetMeasXEdit", the divisor "TextOffsetScaleXEdit"
// and the offset "TextOffsetXEdit", the same for Y; OK (1) stores them into the vertex, Cancel (2; also
// Escape and the close box) changes nothing. An offset that does not read stores 0; a divisor that does
// not read keeps its value.
class TPointOffsetForm : public QDialog {
    Q_OBJECT

public:
    TPointOffsetForm(QWidget* parent, ConnectionType& vertex);

    void TextOffsetMeasXEditChange();
    void TextOffsetMeasYEditChange();
    void OkButtonClick();
    void reject() override;

private:
    void Fill(const MeasVarBoxes& boxes, const MeasVarType& variable);

    ConnectionType& m_vertex;
    std::vector<std::string> m_measures;
    MeasVarBoxes m_x;
    MeasVarBoxes m_y;
    GeometryKeeper m_geometry;
};

}  // namespace lw

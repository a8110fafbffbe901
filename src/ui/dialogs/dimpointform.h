// The dimension position dialog: which point of a dimension a picked point becomes.
#pragma once

#include "ui/dialogs/geometrykeeper.h"

#include <QDialog>

class QButtonGroup;

namespace lw {

// "DimPointForm" ("Point Type"): the group "Radio" ("Dim Position") with "Start Point", "End Point"
// and "Text Point", none chosen at first; OK answers 1, Cancel (or Escape, or the close box) 2.
class TDimPointForm : public QDialog {
    Q_OBJECT

public:
    explicit TDimPointForm(QWidget* parent = nullptr);

    // The chosen item's position, -1 while none is chosen.
    int ItemIndex() const;
    void SetItemIndex(int index);  // out of range: none chosen

    void reject() override;

private:
    QButtonGroup* m_choices;
    GeometryKeeper m_geometry;
};

}  // namespace lw

// The vertex offset dialog: a vertex's X and Y offsets, each a measurement / divisor + offset.
#include "ui/dialogs/pointoffsetform.h"

#include "model/display.h"
#include "model/objects.h"
#include "ui/guarded.h"
#include "ui/qttext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lw {

// Edits the X and Y offsets of a vertex through two sets of boxes, one for each axis. The vertex
// is held by reference and must outlive the dialog. The constructor fills the boxes before it
// connects the lists, so filling runs no change handler and Fill sets the state of the divisor
// itself. Later list changes only enable or disable a divisor; the vertex is written in
// OkButtonClick alone.
TPointOffsetForm::TPointOffsetForm(QWidget* parent, ConnectionType& vertex)
    : QDialog(parent), m_vertex(vertex), m_measures(ProjectMeasureNames()), m_geometry(this, {})
{
    setObjectName("PointOffsetForm");
    setWindowTitle(tr("Offset"));
    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(3, 16);
    m_x = AddMeasVarBoxes(this, grid, 0, {tr("X Offset"), {}, tr("Fixed Distance")},
                          {"TextOffsetMeasXEdit", "TextOffsetScaleXEdit", "TextOffsetXEdit"}, m_measures,
                          false);
    m_y = AddMeasVarBoxes(this, grid, 5, {tr("Y Offset"), {}, tr("Fixed Distance")},
                          {"TextOffsetMeasYEdit", "TextOffsetScaleYEdit", "TextOffsetYEdit"}, m_measures,
                          false);
    // Row 5 is the row given to the Y boxes; the extra height sets them apart from the X boxes.
    grid->setRowMinimumHeight(5, 28);
    Fill(m_x, vertex.XOffset);
    Fill(m_y, vertex.YOffset);
    QPushButton* ok = MakeButton(this, tr("OK"), "OkButton");
    QPushButton* cancel = MakeButton(this, tr("Cancel"), "CancelButton");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(ButtonRow({ok, cancel}));
    connect(m_x.measure, &QComboBox::currentIndexChanged, this, [this] { TextOffsetMeasXEditChange(); });
    connect(m_y.measure, &QComboBox::currentIndexChanged, this, [this] { TextOffsetMeasYEditChange(); });
    connect(ok, &QPushButton::clicked, this, [this] { Guarded([this] { OkButtonClick(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    adjustSize();
    m_geometry.RestorePositions();
}

// The list chooses the variable's measurement, or the first entry when it has none of the list.
void TPointOffsetForm::Fill(const MeasVarBoxes& boxes, const MeasVarType& variable)
{
    const int entry = EntryOfText(m_measures, variable.Measure);
    boxes.measure->setCurrentIndex(entry >= 0 ? entry : 0);
    ShowNumbers(boxes, TextsOf(variable));
    // Must come after the list has its entry, since the chosen row decides whether the divisor can
    // be used.
    boxes.divisor->setEnabled(DivisorEnabled(boxes.measure->currentIndex()));
}

// Switches the divisor box only; a number already in it stays.
void TPointOffsetForm::TextOffsetMeasXEditChange()
{
    m_x.divisor->setEnabled(DivisorEnabled(m_x.measure->currentIndex()));
}

void TPointOffsetForm::TextOffsetMeasYEditChange()
{
    m_y.divisor->setEnabled(DivisorEnabled(m_y.measure->currentIndex()));
}

void TPointOffsetForm::OkButtonClick()
{
    // Stores before closing: if this throws, done() is not reached and the dialog does not end
    // with OK.
    StoreVertexOffset(TextsOf(m_x), TextsOf(m_y), m_vertex);
    done(kModalOk);
}

// Leaves without reading the boxes, so whatever was typed is dropped.
void TPointOffsetForm::reject()
{
    done(kModalCancel);
}

}  // namespace lw

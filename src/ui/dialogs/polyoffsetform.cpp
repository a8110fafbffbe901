// The outline offset dialog: an outline's "Offset" value (measurement / divisor + offset) and whether
// it is arranged.
#include "ui/dialogs/polyoffsetform.h"

#include "model/display.h"
#include "model/objects.h"
#include "model/project.h"
#include "ui/guarded.h"
#include "ui/qttext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace lw {

TPolyOffsetForm::TPolyOffsetForm(QWidget* parent, ObjectType& object)
    : QDialog(parent),
      m_object(object),
      m_measures(ProjectMeasureNames()),
      m_arrange(new QCheckBox(tr("Arrange"), this)),
      m_ok(MakeButton(this, tr("Ok"), "OkButton")),
      m_geometry(this, {})
{
    setObjectName("PolyOffsetForm");
    setWindowTitle(tr("Advanced"));
    auto* grid = new QGridLayout;
    m_boxes = AddMeasVarBoxes(this, grid, 0, {tr("Offset"), tr("Measure"), tr("Value")},
                              {"Measure", "OffsetScale", "Offset"}, m_measures, false);
    m_arrange->setObjectName("MarkerRadio");
    grid->setRowMinimumHeight(5, 12);
    grid->addWidget(m_arrange, 6, 0);
    QPushButton* cancel = MakeButton(this, tr("Cancel"), "CancelButton");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(ButtonRow({m_ok, cancel}));
    // Tab goes from the boxes to the tick and the buttons; the dialog opens in the measurement list.
    setTabOrder(m_boxes.offset, m_arrange);
    setTabOrder(m_arrange, m_ok);
    Fill();
    connect(m_boxes.measure, &QComboBox::currentIndexChanged, this,
            [this] { Guarded([this] { MeasureChange(); }); });
    connect(m_boxes.offset, &QLineEdit::textChanged, this, [this] { Guarded([this] { OffsetChange(); }); });
    connect(m_boxes.divisor, &QLineEdit::textChanged, this, [this] { CheckOk(); });
    connect(m_arrange, &QCheckBox::toggled, this, [this](bool ticked) {
        if (ticked) Guarded([this] { MarkerRadioClick(); });
    });
    connect(m_ok, &QPushButton::clicked, this, [this] { Guarded([this] { OkButtonClick(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    adjustSize();
    m_geometry.RestorePositions();
    // Filling ran no rule; an outline already arranged is checked against its group once.
    if (m_arrange->isChecked()) Guarded([this] { MarkerRadioClick(); });
}

// The boxes show the object's values as they are: no rule runs while they are set, and the divisor
// box starts enabled whatever the measurement.
void TPolyOffsetForm::Fill()
{
    const QSignalBlocker blockMeasure(m_boxes.measure);
    const QSignalBlocker blockOffset(m_boxes.offset);
    const QSignalBlocker blockArrange(m_arrange);
    const MeasVarType& variable = m_object.Variable(kOffsetVariable);
    ShowNumbers(m_boxes, TextsOf(variable));
    m_arrange->setChecked(m_object.IsArranged());
    m_boxes.measure->setCurrentIndex(EntryOfText(m_measures, variable.Measure));
    CheckOk();
}

void TPolyOffsetForm::MeasureChange()
{
    m_boxes.divisor->setEnabled(DivisorEnabled(m_boxes.measure->currentIndex()));
    ArrangeRule();
}

void TPolyOffsetForm::OffsetChange()
{
    CheckOk();
    ArrangeRule();
}

void TPolyOffsetForm::ArrangeRule()
{
    if (ArrangeRuleTicks(m_boxes.measure->currentIndex(), FromQt(m_boxes.offset->text())))
        m_arrange->setChecked(true);  // runs MarkerRadioClick when it was not ticked
}

void TPolyOffsetForm::MarkerRadioClick()
{
    if (!m_arrange->isChecked()) return;
    const std::optional<Message> refusal =
        ArrangeRefusal(m_object, GetProject()->MultipleArrangeObjectsInGroups);
    if (!refusal) return;
    if (theDisplay) theDisplay->ShowMessage(*refusal, "Error");
    m_arrange->setChecked(false);
}

void TPolyOffsetForm::CheckOk()
{
    m_ok->setEnabled(NumbersRead(TextsOf(m_boxes)));
}

void TPolyOffsetForm::OkButtonClick()
{
    if (StorePolyOffset(TextsOf(m_boxes), m_arrange->isChecked(), m_object)) done(kModalOk);
}

void TPolyOffsetForm::reject()
{
    done(kModalCancel);
}

}  // namespace lw

// The text size and angle dialog: a text object's "Height" and "Angle" values, each a measurement /
// divisor + offset.
#include "ui/dialogs/textadvancedform.h"

#include "model/display.h"
#include "model/objects.h"
#include "ui/guarded.h"
#include "ui/qttext.h"
#include "ui/shownrows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lw {

// Edits two values of one object, its height and its angle, through two sets of boxes that share
// one list of measurement names. A changed measurement box sets only its own divisor box, while a
// changed number box runs CheckOk over both sets. The object is written to only from
// OkButtonClick, so leaving by reject() keeps its values. The boxes are filled before their
// signals are connected, which is why the constructor calls CheckOk itself.
TTextAdvancedForm::TTextAdvancedForm(QWidget* parent, ObjectType& object)
    : QDialog(parent),
      m_object(object),
      m_measures(ProjectMeasureNames()),
      m_ok(MakeButton(this, tr("Ok"), "OkButton")),
      m_geometry(this, {})
{
    setObjectName("TextAdvancedForm");
    setWindowTitle(tr("Text Information"));
    auto* grid = new QGridLayout;
    m_height = AddMeasVarBoxes(this, grid, 0, {tr("Height"), {}, {}},
                               {"TextHeightMeas", "TextHeightScale", "TextHeightOff"}, m_measures, true);
    m_angle = AddMeasVarBoxes(this, grid, 5, {tr("Angle"), {}, {}},
                              {"TextAngleMeas", "TextAngleScale", "TextAngleOff"}, m_measures, true);
    grid->setRowMinimumHeight(5, 28);
    auto* notUsed = new QLabel(tr("ADV. TEXT FORM IS NOW NOT USED!"), this);
    QPushButton* cancel = MakeButton(this, tr("Cancel"), "CancelButton");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(notUsed);
    layout->addStretch();
    layout->addLayout(ButtonRow({m_ok, cancel}));
    // Ok is created in the initialiser list, before the boxes, and would otherwise come ahead of
    // them in the tab order.
    setTabOrder(m_angle.offset, m_ok);  // the boxes first: the dialog opens in the height's list
    Fill(m_angle, object.Variable(kAngleVariable));
    Fill(m_height, object.Variable(kHeightVariable));
    CheckOk();
    connect(m_angle.measure, &QComboBox::editTextChanged, this, [this] { TextAngleMeasChange(); });
    connect(m_height.measure, &QComboBox::editTextChanged, this, [this] { TextHeightMeasChange(); });
    for (QLineEdit* box : {m_height.divisor, m_height.offset, m_angle.divisor, m_angle.offset})
        connect(box, &QLineEdit::textChanged, this, [this] { CheckOk(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Guarded([this] { OkButtonClick(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    adjustSize();
    m_geometry.RestorePositions();
}

// The box chooses the variable's measurement; a name the list lacks is shown as typed text.
void TTextAdvancedForm::Fill(const MeasVarBoxes& boxes, const MeasVarType& variable)
{
    const int entry = EntryOfText(m_measures, variable.Measure);
    // Choosing an entry also sets the box's text, so a name that is not in the list has to be
    // written after this call.
    boxes.measure->setCurrentIndex(entry);
    if (entry < 0) boxes.measure->setEditText(ToQt(variable.Measure));
    ShowNumbers(boxes, TextsOf(variable));
    FollowMeasure(boxes);
}

void TTextAdvancedForm::FollowMeasure(const MeasVarBoxes& boxes)
{
    // The entry is looked up from the box's text at each change, so a listed name counts as its
    // entry even when it was typed.
    boxes.divisor->setEnabled(DivisorEnabled(EntryOfText(m_measures, ChosenText(*boxes.measure))));
}

void TTextAdvancedForm::TextAngleMeasChange()
{
    FollowMeasure(m_angle);
}

void TTextAdvancedForm::TextHeightMeasChange()
{
    FollowMeasure(m_height);
}

void TTextAdvancedForm::CheckOk()
{
    m_ok->setEnabled(NumbersRead(TextsOf(m_height)) && NumbersRead(TextsOf(m_angle)));
}

void TTextAdvancedForm::OkButtonClick()
{
    // When the store answers false the dialog stays open with the texts as they were entered.
    if (StoreTextAdvanced(TextsOf(m_height), TextsOf(m_angle), m_object)) done(kModalOk);
}

void TTextAdvancedForm::reject()
{
    done(kModalCancel);
}

}  // namespace lw

// Parts the small dialogs share: their button row and the boxes of a measurement / divisor + offset.
#include "ui/dialogs/dialogparts.h"

#include "ui/qttext.h"
#include "ui/shownrows.h"
#include "ui/textfilters.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace lw {

// Inside a QDialog a push button is auto-default at first and would take Return whenever it has
// the focus. Turning that off leaves Return to the button that ButtonRow makes the default.
QPushButton* MakeButton(QDialog* dialog, const QString& text, const char* objectName)
{
    auto* button = new QPushButton(text, dialog);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

void PickerRow(QGridLayout* grid, QWidget* parent,
               std::initializer_list<std::pair<const char*, QWidget*>> row, QWidget* paste)
{
    int column = 0;
    for (const auto& [label, control] : row) {
        grid->addWidget(new QLabel(QObject::tr(label), parent), 0, column);
        grid->addWidget(control, 1, column);
        // The column moves on only here, after the label and control have used it, so after the
        // loop it is one past the last pair. Two pairs fill columns 0 and 1, and the paste button
        // lands in column 2 without a stretch.
        grid->setColumnStretch(column++, 1);
    }
    grid->addWidget(paste, 1, column);
}

void SetUpCodeBox(QPlainTextEdit* box)
{
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// The row comes back without a parent; the caller has to add it to a layout, which then owns it,
// as TDimPointForm does with addLayout.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons) row->addWidget(button);
    // The order of the list matters, as its first button answers Return. An empty list has no
    // first element to read, hence the size test.
    if (buttons.size() > 0) (*buttons.begin())->setDefault(true);
    return row;
}

// An id the group does not know finds no button, and the second half then clears the present
// choice. For items 0 to 2, an id of 5 or -1 leaves checkedId() at -1.
void CheckItem(QButtonGroup* group, int id)
{
    if (QAbstractButton* item = group->button(id)) {
        item->setChecked(true);
        return;
    }
    if (QAbstractButton* checked = group->checkedButton()) {
        // The flag is saved and put back instead of being set to true, so a group that was not
        // exclusive stays that way.
        const bool exclusive = group->exclusive();
        group->setExclusive(false);  // an exclusive group keeps one item checked
        checked->setChecked(false);
        group->setExclusive(exclusive);
    }
}

MeasVarBoxes AddMeasVarBoxes(QDialog* dialog, QGridLayout* grid, int row, const MeasVarLabels& labels,
                             const MeasVarNames& names, const std::vector<std::string>& measures,
                             bool editable)
{
    MeasVarBoxes boxes{new QComboBox(dialog), new QLineEdit(dialog), new QLineEdit(dialog)};
    boxes.measure->setObjectName(names.measure);
    boxes.measure->setEditable(editable);
    // Without this, pressing Return on a typed name would add that name to the list of an editable
    // box.
    boxes.measure->setInsertPolicy(QComboBox::NoInsert);
    boxes.measure->setMinimumContentsLength(14);
    for (const std::string& measure : measures) AddShownEntry(*boxes.measure, measure);
    boxes.divisor->setObjectName(names.divisor);
    boxes.offset->setObjectName(names.offset);
    boxes.offset->setMinimumWidth(90);
    // The casts give the braced list one element type; the three pointers differ in type and would
    // not deduce one by themselves.
    for (QWidget* box : {static_cast<QWidget*>(boxes.measure), static_cast<QWidget*>(boxes.divisor),
                         static_cast<QWidget*>(boxes.offset)})
        KeepToFileCharacters(box);
    // A missing title or label leaves its grid row empty but does not move the others. With row 5
    // the list is always in row 7, the bar in 8 and the divisor in 9, so the next free row is 10.
    if (!labels.title.isEmpty()) {
        auto* title = new QLabel(labels.title, dialog);
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
        grid->addWidget(title, row, 0, 1, 3);
    }
    if (!labels.measure.isEmpty()) grid->addWidget(new QLabel(labels.measure, dialog), row + 1, 0);
    // Bottom alignment puts the label directly over the offset box, which is one row further down
    // in the same column.
    if (!labels.offset.isEmpty())
        grid->addWidget(new QLabel(labels.offset, dialog), row + 2, 2, Qt::AlignBottom);
    auto* bar = new QFrame(dialog);
    bar->setFrameShape(QFrame::HLine);
    bar->setFrameShadow(QFrame::Plain);
    bar->setLineWidth(2);
    grid->addWidget(boxes.measure, row + 2, 0);
    grid->addWidget(bar, row + 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("+"), dialog), row + 3, 1, Qt::AlignCenter);
    grid->addWidget(boxes.offset, row + 3, 2);
    grid->addWidget(boxes.divisor, row + 4, 0);
    return boxes;
}

MeasVarTexts TextsOf(const MeasVarBoxes& boxes)
{
    return {ChosenText(*boxes.measure), FromQt(boxes.divisor->text()), FromQt(boxes.offset->text())};
}

// The measure text is not used. setText emits textChanged when the text differs, so slots
// connected to that signal also run for values shown from here; textEdited stays silent.
void ShowNumbers(const MeasVarBoxes& boxes, const MeasVarTexts& texts)
{
    boxes.divisor->setText(ToQt(texts.divisor));
    boxes.offset->setText(ToQt(texts.offset));
}

}  // namespace lw

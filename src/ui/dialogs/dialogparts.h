// Parts the small dialogs share: their button row and the boxes of a measurement / divisor + offset.
#pragma once

#include "ui/dialogs/dialogrules.h"

#include <QString>

#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace lw {

// A push button of that text and objectName, not taking Return unless made the default.
QPushButton* MakeButton(QDialog* dialog, const QString& text, const char* objectName);
// The buttons right-aligned in a row, the first one the default.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);

// The code editors' picker row: each label over its control in the grid's first two rows, every
// column stretching, then the paste button beside the last control.
void PickerRow(QGridLayout* grid, QWidget* parent,
               std::initializer_list<std::pair<const char*, QWidget*>> row, QWidget* paste);
// A box of code: lines never wrap and both scroll bars are always shown.
void SetUpCodeBox(QPlainTextEdit* box);

// Checks the group's item of that id; out of range, no item stays checked.
void CheckItem(QButtonGroup* group, int id);

// The three boxes of a measure-variable.
struct MeasVarBoxes {
    QComboBox* measure = nullptr;
    QLineEdit* divisor = nullptr;
    QLineEdit* offset = nullptr;
};

// What stands beside the boxes: a title above them, a label above the measurement list and one above
// the offset box (empty: none).
struct MeasVarLabels {
    QString title;
    QString measure;
    QString offset;
};

// The objectNames of the three boxes.
struct MeasVarNames {
    const char* measure;
    const char* divisor;
    const char* offset;
};

// Lays the boxes out in five rows of the grid from row on: the title, the measurement's label, the
// measurement list (the offset's label beside it) above a bar, "+" and the offset beside the bar, the
// divisor below it. The list holds the names;
// editable lets a name be typed into it.
MeasVarBoxes AddMeasVarBoxes(QDialog* dialog, QGridLayout* grid, int row, const MeasVarLabels& labels,
                             const MeasVarNames& names, const std::vector<std::string>& measures,
                             bool editable);

// The boxes' texts: measure is the list's text (empty when no entry is chosen and none is typed).
MeasVarTexts TextsOf(const MeasVarBoxes& boxes);
// Shows the divisor and offset texts; the list keeps its choice.
void ShowNumbers(const MeasVarBoxes& boxes, const MeasVarTexts& texts);

}  // namespace lw

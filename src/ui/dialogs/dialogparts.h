// Parts the small dialogs share: their button row and the boxes of a measurement / divisor + offset.
#pragma once

#include "ui/dialogs/dialogrules.h"

#include <QString>

#include <initializer_list>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace lw {

// A push button of that text and objectName, not taking Return unless made the default.
QPushButton* MakeButton(QDialog* dialog, const QString& text, const char* objectName);
// The buttons right-aligned in a row, the first one the default.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);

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

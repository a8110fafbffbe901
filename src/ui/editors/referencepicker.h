// The reference picker of the code editors: Type, List and Item boxes whose chosen Item is pasted into
// a code box at the caret.
#pragma once

#include "ui/editors/codeeditorlogic.h"

#include <string>

class QComboBox;
class QPlainTextEdit;
class QWidget;

namespace lw {

// A drop-down list that offers a choice and takes no typing.
QComboBox* MakePickerBox(QWidget* parent, const char* name);

// Works on boxes that its window owns; the window calls it from its handlers.
class ReferencePicker {
public:
    ReferencePicker(const PickerOptions& options, QComboBox* type, QComboBox* list, QComboBox* items,
                    QPlainTextEdit* code);

    // Fills the Type box with the kinds and chooses "Point"; the List box follows.
    void Start(const std::string& typedName);
    // The List box by the chosen kind, then the Item box.
    void TypeChange(const std::string& typedName);
    // The Item box by the chosen List entry; empty while none is chosen.
    void ListChange();
    // The chosen Item text into the code box's caret line at the caret; nothing without a choice.
    void Paste();

private:
    PickerOptions m_options;
    QComboBox* m_type;
    QComboBox* m_list;
    QComboBox* m_items;
    QPlainTextEdit* m_code;
};

}  // namespace lw

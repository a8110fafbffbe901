// The code point editor and the code block editor: a name, a code box and a reference picker that
// pastes references to points, measurements and objects into the code.
#pragma once

#include "model/display.h"
#include "ui/dialogs/geometrykeeper.h"
#include "ui/editors/referencepicker.h"

#include <QDialog>

#include <string>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace lw {

// What both editors share: the controls, the picker on the Type, List and Item boxes, and "Paste".
class CodeFormBase : public QDialog {
    Q_OBJECT

public:
    void TypeComboChange();
    void ListComboChange();
    void SpeedButton1Click();
    // Esc and the close box answer Cancel.
    void reject() override { done(kModalCancel); }

protected:
    CodeFormBase(QWidget* parent, const char* name, bool withChange, const PickerOptions& picker);
    // Fills the picker with "Point" chosen; call once the boxes hold their texts.
    void StartPicker();
    std::string NameText() const;
    std::string CodeText() const;

    QLineEdit* m_nameEdit = nullptr;
    QComboBox* m_typeCombo = nullptr;
    QComboBox* m_listCombo = nullptr;
    QComboBox* m_accelCombo = nullptr;
    QToolButton* m_paste = nullptr;
    QPlainTextEdit* m_codeMemo = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_change = nullptr;
    GeometryKeeper m_geometry;
    ReferencePicker m_picker;
};

// "CodePointForm": answers 1 (OK: the point took the name and code), 2 (Cancel) or 4 (Change: the
// caller offers another kind). Leaving the Name box with an accepted new name renames the point and
// its references at once; Cancel and Change rename them back.
class TCodePointForm : public CodeFormBase {
    Q_OBJECT

public:
    // flags: 1 locks the name, 2 disables the Change button.
    TCodePointForm(QWidget* parent, int flags, pMacPointType point);
    ~TCodePointForm() override;

    void NameEditChange();
    void NameEditEnter();
    void NameEditExit();
    void CodeMemoChange();
    void OkButtonClick();
    bool NameAccepted() const { return m_nameAccepted; }
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    pMacPointType m_point;
    pMacPointType m_copy;
    std::string m_entryName;
    std::string m_openName;  // the point's name when the editor opened
    bool m_nameAccepted = false;
    bool m_closing = false;
};

// "StraightCodeForm": one block of a custom code list; answers 1 (OK: the block took the name and
// code) or 2 (Cancel).
class TStraightCodeForm : public CodeFormBase {
    Q_OBJECT

public:
    TStraightCodeForm(QWidget* parent, CodeList* list, pMacPointType block);
    ~TStraightCodeForm() override;

    void NameEditChange();
    void OkButtonClick();

private:
    CodeList* m_list;
    pMacPointType m_block;
    pMacPointType m_copy;
};

}  // namespace lw

// The advanced condition editor of a logic step: a macro-language expression typed with the help of
// the reference picker.
#pragma once

#include "model/display.h"
#include "ui/dialogs/geometrykeeper.h"
#include "ui/editors/referencepicker.h"

#include <QDialog>

#include <string>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace lw {

// "IfAdvancedForm": answers 1 (OK: the caller takes ConditionLines) or 2 (Cancel). The text stays
// in the window until the caller takes it, so Cancel leaves the step's condition as it was.
class TIfAdvancedForm : public QDialog {
    Q_OBJECT

public:
    TIfAdvancedForm(QWidget* parent, const std::string& condition);
    ~TIfAdvancedForm() override;

    void TypeComboChange();
    void ListComboChange();
    void AddToCodeButtonClick();
    // OK while the condition is not blank.
    void IfMemoChange();
    // The box's lines joined by CR LF.
    std::string ConditionLines() const;
    void reject() override { done(kModalCancel); }

private:
    QComboBox* m_typeCombo;
    QComboBox* m_listCombo;
    QComboBox* m_accelCombo;
    QPlainTextEdit* m_memo;
    QPushButton* m_paste = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    GeometryKeeper m_geometry;
    ReferencePicker m_picker;
};

}  // namespace lw

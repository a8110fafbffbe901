// The text window: a text shown in a memo with an "Ok" button; keeps no geometry.
#pragma once

#include <QDialog>

#include <string>

class QPlainTextEdit;

namespace lw {

// "DisplayTextForm": the memo "Memo" (scroll bars both ways) and "Ok". The memo is read-only unless
// the caller makes it editable; what is typed into it is never read back.
class TDisplayTextForm : public QDialog {
    Q_OBJECT

public:
    TDisplayTextForm(QWidget* parent, const std::string& text, const std::string& caption);
    void SetEditable(bool editable);
    QPlainTextEdit* Memo() const { return m_memo; }

private:
    QPlainTextEdit* m_memo;
};

}  // namespace lw

// The message list window: the text of a macro run-time error with numbered lines and the line of the
// error selected.
#pragma once

#include "ui/dialogs/geometrykeeper.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QPlainTextEdit;

namespace lw {

// The text's lines (split at CR LF, LF or CR); with numbers, every line but the first starts with its
// index and ": ".
std::vector<std::string> MessageListLines(const std::string& text, bool showNumbers);

// "MessageListForm" (caption: the message text): the memo "Memo" over the panel "Panel1" with "OK"
// ("BitBtn1") and the check box "ShowLines" ("Show Line Numbers", ticked at first). The memo line whose
// index is the line number is selected, with its line break, and stays visible without the focus; a
// line number outside the text selects nothing.
class TMessageListForm : public QDialog {
    Q_OBJECT

public:
    TMessageListForm(QWidget* parent, const std::string& text, int lineNumber);

    void FormShow();
    void ShowLinesClick();
    QPlainTextEdit* Memo() const { return m_memo; }
    QCheckBox* ShowLines() const { return m_showLines; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SelectLine();

    std::string m_message;
    std::string m_suffix;  // always empty
    int m_line;
    QPlainTextEdit* m_memo;
    QCheckBox* m_showLines;
    GeometryKeeper m_geometry;
};

}  // namespace lw

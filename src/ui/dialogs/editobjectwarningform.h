// The change-children warning: asks what an object edit in a parent style does to the child styles.
#pragma once

#include <QDialog>

#include <string>

namespace lw {

// The memo's fixed text, line by line.
const char* const* EditObjectWarningLines();
int EditObjectWarningLineCount();

// "EditObjectWarningForm", caption "Warning": the memo "Memo" with the fixed text and the buttons
// "Change Children" (6), "Keep Children" (7) and "Cancel" (2); closing it any other way answers 2.
// Made once at start-up and kept for the whole run; keeps no geometry.
class TEditObjectWarningForm : public QDialog {
    Q_OBJECT

public:
    explicit TEditObjectWarningForm(QWidget* parent = nullptr);
    void reject() override;
};

}  // namespace lw

// The check-list dialog: several entries of a list marked at once, with type-ahead in an edit box.
#pragma once

#include "ui/dialogs/geometrykeeper.h"

#include <QDialog>

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace lw {

// "HighlightForm": the edit box "SelectedEdit" above the list "NameList", in which a click toggles the
// mark of an entry; "&None" marks every entry (and takes the Escape key), "&All" clears every mark;
// OK answers 1, Cancel (or closing the window) first marks every entry and answers 2.
class THighlightForm : public QDialog {
    Q_OBJECT

public:
    explicit THighlightForm(QWidget* parent = nullptr);

    void AddEntry(const std::string& text, bool marked);
    int Count() const;
    std::string EntryText(int index) const;  // empty out of range
    bool IsMarked(int index) const;          // false out of range
    std::vector<std::string> Entries() const;

    void NoneClick();
    void AllClick();
    void NameListClick();
    // One key typed into the edit box; true when it was used up.
    bool SelectedEditKeyPress(char key);

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_edit;
    QListWidget* m_list;
    GeometryKeeper m_geometry;
};

}  // namespace lw

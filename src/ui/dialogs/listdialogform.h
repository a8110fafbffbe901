// The pick-list dialog: one entry of a list chosen.
#pragma once

#include "ui/dialogs/geometrykeeper.h"

#include <QDialog>

#include <string>

class QListWidget;
class QPushButton;

namespace lw {

// "ListDialogForm": the list "ListBox" (single choice), "OK" (default, enabled exactly while an entry
// is selected) and "Cancel". A double click anywhere on the list, also on its empty part, closes the
// dialog with OK. Answers 1 for OK, 2 otherwise.
class TListDialogForm : public QDialog {
    Q_OBJECT

public:
    explicit TListDialogForm(QWidget* parent = nullptr);

    void AddEntry(const std::string& text);
    void SetIndex(int index);          // out of range: no entry selected
    int SelectedIndex() const;         // -1 when none
    std::string SelectedText() const;  // empty when none
    int Count() const;

    void CheckGray();
    void ListBoxDblClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* m_list;
    QPushButton* m_ok;
    GeometryKeeper m_geometry;
};

}  // namespace lw

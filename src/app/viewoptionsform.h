// The Exclusion Rules dialog: the styles of the earlier pieces whose choice withholds the current style.
#pragma once

#include "app/viewoptionslogic.h"
#include "ui/dialogs/geometrykeeper.h"

#include <QDialog>

#include <vector>

class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace lw {

class StyleTree;

// "ViewOptionsForm" ("Exclusion Rules"): edits the rules of one style. The lists change nothing in the
// project until OK (1); Cancel and the close box (2) leave the rules as they were.
class TViewOptionsForm : public QDialog {
    Q_OBJECT

public:
    TViewOptionsForm(QWidget* parent, StyleTree& style);
    ~TViewOptionsForm() override;

    // --- Handlers (public for the tests) ---
    void PieceListClickCheck(QListWidgetItem* item);
    // A click on a row that did not change its tick (one on the row's text): the row's tick toggled.
    void PieceListRowClick(QListWidgetItem* item);
    void AddButtonClick();
    void DeleteButtonClick();
    void OkButtonClick();
    void reject() override;

    const std::vector<ExclusionGroup>& Groups() const { return m_groups; }

private:
    void FillPieceList();
    void FillSkipList();
    std::vector<bool> Ticks() const;
    void ShowTicks(const std::vector<bool>& ticks);

    StyleTree& m_style;
    std::vector<ExclusionRow> m_rows;
    std::vector<ExclusionGroup> m_groups;  // one per line of SkipListBox
    QListWidget* m_pieceList;
    int m_pressedRow = -1;  // the row of PieceList the mouse went down on, and its tick then
    bool m_pressedTick = false;
    QListWidget* m_skipList;
    QPlainTextEdit* m_memo;
    GeometryKeeper m_geometry;
};

// The dialog while it is shown.
extern TViewOptionsForm* ViewOptionsForm;

// The Exclusion Rules command: the dialog for the current style, shown modally; everything refreshed
// unless it was cancelled. Nothing without a current style.
void ShowExclusionRules();

}  // namespace lw

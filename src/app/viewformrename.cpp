// The Style Manager's renames: a context-menu request on the style tree or the piece list renames a
// style, one on the dependent measurements renames a measurement; and the main window's way to have
// the Style Manager read the renamed names again.
#include "app/mainwindow.h"
#include "app/viewform.h"
#include "model/display.h"
#include "model/project.h"
#include "model/styles.h"
#include "ui/guarded.h"
#include "ui/qttext.h"

#include <QListWidget>
#include <QTreeWidget>

namespace lw {

void TViewForm::ConnectContextPopups()
{
    // Qt's item views select the node or row under a right press first, with their selection
    // handlers; the request that follows acts on what was clicked.
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pieceList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_measList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this,
            [this] { Guarded([this] { StyleDisplayTreeContextPopup(); }); });
    connect(m_pieceList, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        Guarded([&] { StyleDisplayTreeContextPopup(m_pieceList->row(m_pieceList->itemAt(position))); });
    });
    connect(m_measList, &QWidget::customContextMenuRequested, this,
            [this] { Guarded([this] { MeasListContextPopup(); }); });
}

void TViewForm::StyleDisplayTreeContextPopup(int pieceRow)
{
    LoomwiseDataClass* project = GetProject();
    StyleTree* style = project->CurrentStyle();
    // A piece row names its piece: the piece's name is its root style's caption.
    int row = 0;
    for (PieceType* piece : project->Pieces)
        if (piece && row++ == pieceRow) style = piece->Root;
    if (!style) return;  // no current style (right after an Open)
    theDisplay->RenameStyle(style);
}

void TViewForm::MeasListContextPopup()
{
    const QListWidgetItem* item = m_measList->currentItem();
    if (!item || !item->isSelected()) return;
    // The entry's text may be stale (the values changed since the list was filled): then it names
    // no measurement and nothing is renamed.
    pMeasureType measure = GetProject()->FindMeasureByDisplayText(EntryText(*item));
    if (!measure) return;
    theDisplay->RenameMeasure(measure);
    // The list was filled again with the new name: its entry stays highlighted.
    const QString name = ToQt(measure->Name);
    for (int row = 0; row < m_measList->count(); ++row)
        if (m_measList->item(row)->data(Qt::UserRole).toString() == name) m_measList->setCurrentRow(row);
}

void TForm1::RefreshStyleManager()
{
    if (ViewForm) ViewForm->RefreshStyleManager();
}

}  // namespace lw

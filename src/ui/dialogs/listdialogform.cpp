// The pick-list dialog: one entry of a list chosen.
#include "ui/dialogs/listdialogform.h"

#include "model/display.h"
#include "ui/qttext.h"
#include "ui/shownrows.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lw {

// Lets the user choose one entry and keeps OK in step with the selection. A caller adds the
// entries, may preselect one with SetIndex, and reads SelectedIndex or SelectedText after the
// dialog ends. Selection changes, SetIndex and showing the dialog lead to CheckGray, which enables
// or disables OK. A double click takes another path, through eventFilter to ListBoxDblClick, and
// does not look at the button, so a caller must expect SelectedIndex to be -1 even after an OK
// result.
TListDialogForm::TListDialogForm(QWidget* parent)
    : QDialog(parent),
      m_list(new QListWidget(this)),
      m_ok(new QPushButton(tr("OK"), this)),
      m_geometry(this, {})
{
    setObjectName("ListDialogForm");
    m_list->setObjectName("ListBox");
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ok->setObjectName("OkButton");
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("CancelButton");
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(300, 360);
    connect(m_ok, &QPushButton::clicked, this, [this] { done(kModalOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The button is the context object, so the connection ends when the button that CheckGray
    // touches is destroyed.
    connect(m_list, &QListWidget::itemSelectionChanged, m_ok, [this] { CheckGray(); });
    // Mouse events of a list reach its viewport, not the list widget, so the filter has to sit
    // there.
    m_list->viewport()->installEventFilter(this);
    CheckGray();
    m_geometry.RestorePositions();
}

void TListDialogForm::AddEntry(const std::string& text)
{
    NewShownRow(text, m_list);
}

void TListDialogForm::SetIndex(int index)
{
    if (index >= 0 && index < m_list->count()) {
        m_list->setCurrentRow(index);
    } else {
        // Clears the selection but may leave a current row, which is why SelectedIndex asks for
        // selected items. With 3 entries, SetIndex(3) comes here and SelectedIndex gives -1.
        m_list->clearSelection();
    }
    CheckGray();
}

int TListDialogForm::SelectedIndex() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.front());
}

// An entry whose text is empty looks the same as no selection; SelectedIndex tells them apart.
std::string TListDialogForm::SelectedText() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? std::string() : WholeText(*selected.front());
}

int TListDialogForm::Count() const
{
    return m_list->count();
}

void TListDialogForm::CheckGray()
{
    m_ok->setEnabled(SelectedIndex() >= 0);
}

void TListDialogForm::ListBoxDblClick()
{
    done(kModalOk);
}

void TListDialogForm::reject()
{
    done(kModalCancel);
}

void TListDialogForm::showEvent(QShowEvent* event)
{
    CheckGray();
    QDialog::showEvent(event);
}

bool TListDialogForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        ListBoxDblClick();
        // Uses the event up, so the list does not handle the double click after the dialog has
        // ended.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace lw

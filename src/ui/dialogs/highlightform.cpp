// The check-list dialog: several entries of a list marked at once, with type-ahead in an edit box.
#include "ui/dialogs/highlightform.h"

#include "model/display.h"
#include "ui/dialogs/typeahead.h"
#include "ui/qttext.h"
#include "ui/shownrows.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lw {

// Shows a list in which several entries can be marked, and finds entries as the user types. The
// marks are the list's own selection: AddEntry sets them, clicks toggle them and IsMarked reads
// them, with no second copy to keep in step. A key meant for the edit box passes first through
// eventFilter to SelectedEditKeyPress, which completes the text from Entries and moves the current
// row; a key it does not use up goes on to the box. Stored geometry is applied last in the
// constructor, so it wins over the built-in size.
THighlightForm::THighlightForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_edit(new QLineEdit(this)),
      m_list(new QListWidget(this)),
      m_geometry(this, {})
{
    setObjectName("HighlightForm");
    m_edit->setObjectName("SelectedEdit");
    m_list->setObjectName("NameList");
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* none = new QPushButton(tr("&None"), this);
    none->setObjectName("NoneButton");
    auto* all = new QPushButton(tr("&All"), this);
    all->setObjectName("AllButton");
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName("OkButton");
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("CancelButton");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {none, all, ok, cancel}) {
        // With auto-default off, a focused button does not take Enter for itself; the key goes to
        // the default button, OK.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(320, 360);
    connect(none, &QPushButton::clicked, this, [this] { NoneClick(); });
    connect(all, &QPushButton::clicked, this, [this] { AllClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { done(kModalOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_list, &QListWidget::itemClicked, this, [this] { NameListClick(); });
    m_edit->installEventFilter(this);
    // Needs the object name set above, since the keys are built from it: the width is read under
    // "HighlightFormHighlightFormWidth".
    m_geometry.RestorePositions();
}

void THighlightForm::AddEntry(const std::string& text, bool marked)
{
    QListWidgetItem* item = NewShownRow(text, m_list);
    // setSelected() works only on an item that already belongs to a list, so the row is made with
    // m_list first.
    item->setSelected(marked);
}

int THighlightForm::Count() const
{
    return m_list->count();
}

std::string THighlightForm::EntryText(int index) const
{
    const QListWidgetItem* item = m_list->item(index);
    return item ? WholeText(*item) : std::string();
}

bool THighlightForm::IsMarked(int index) const
{
    const QListWidgetItem* item = m_list->item(index);
    return item && item->isSelected();
}

// The texts stand in row order, so an index into this vector is also a row; SelectedEditKeyPress
// relies on that when it uses result.entry as a row.
std::vector<std::string> THighlightForm::Entries() const
{
    std::vector<std::string> entries;
    for (int i = 0; i < m_list->count(); ++i) entries.push_back(EntryText(i));
    return entries;
}

void THighlightForm::NoneClick()
{
    m_list->selectAll();
}

void THighlightForm::AllClick()
{
    m_list->clearSelection();
}

// Shows the clicked entry in the edit box whether the click set or cleared its mark, because it
// reads the current item and not the selection.
void THighlightForm::NameListClick()
{
    if (const QListWidgetItem* item = m_list->currentItem()) m_edit->setText(ToQt(WholeText(*item)));
}

void THighlightForm::reject()
{
    NoneClick();
    done(kModalCancel);
}

bool THighlightForm::SelectedEditKeyPress(char key)
{
    // After a completion the cursor stands behind the selected tail, so the start of the selection
    // is taken instead. After setSelection(1, 4) the next key sees caret 1 and selected 4, not
    // caret 5.
    const int caret = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
    const int selected = m_edit->hasSelectedText() ? static_cast<int>(m_edit->selectedText().size()) : 0;
    const TypeAheadResult result = CompleteTyped(FromQt(m_edit->text()), caret, selected, key, Entries());
    if (!result.consumed) return false;
    if (result.beep) {
        QApplication::beep();
        return true;
    }
    if (result.entry < 0) {
        m_edit->clear();
        return true;
    }
    m_edit->setText(ToQt(result.text));
    // Must follow setText(), which drops any selection.
    m_edit->setSelection(result.selectionStart, result.selectionLength);
    // NoUpdate moves the current row without changing a mark, so typing finds an entry but never
    // marks it.
    m_list->setCurrentRow(result.entry, QItemSelectionModel::NoUpdate);
    return true;
}

void THighlightForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        NoneClick();  // "&None" is the dialog's cancel button: it takes the key, the dialog stays
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool THighlightForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace) return SelectedEditKeyPress(kBackspaceKey);
    const QString text = key->text();
    // Keys without a single printable character, such as arrows, Tab and Enter, keep their normal
    // handling in the box or the dialog.
    if (text.size() != 1 || text.at(0) < QChar(' ')) return false;
    return SelectedEditKeyPress(FromQt(text).front());
}

}  // namespace lw

// The reference picker of the code editors.
#include "ui/editors/referencepicker.h"

#include "model/project.h"
#include "ui/qttext.h"
#include "ui/shownrows.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>

namespace lw {

// Runs three linked drop-down boxes that narrow a choice down to one item text and put it into a
// code box. Control flows one way: Start calls TypeChange, which refills the list box and calls
// ListChange, which refills the item box that Paste reads. A box's signals are blocked while it is
// refilled, so the next stage runs once, by the direct call. The boxes are held as plain pointers
// and must stay alive while the picker is used.
QComboBox* MakePickerBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(false);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    return box;
}

ReferencePicker::ReferencePicker(const PickerOptions& options, QComboBox* type, QComboBox* list,
                                 QComboBox* items, QPlainTextEdit* code)
    : m_options(options), m_type(type), m_list(list), m_items(items), m_code(code)
{
}

void ReferencePicker::Start(const std::string& typedName)
{
    {
        const QSignalBlocker blocker(m_type);
        // The kinds are added once; a later Start only goes back to the first.
        if (m_type->count() == 0)
            for (const std::string& kind : kPickerKinds) m_type->addItem(ToQt(kind));
        m_type->setCurrentIndex(0);
    }
    TypeChange(typedName);
}

void ReferencePicker::TypeChange(const std::string& typedName)
{
    const LoomwiseDataClass* project = ProjectIfAny();
    StyleTree* style = project ? project->CurrentStyle() : nullptr;
    const std::vector<std::string> references =
        PickerReferences(FromQt(m_type->currentText()), project, style, typedName, m_options);
    {
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        for (const std::string& reference : references) AddShownEntry(*m_list, reference);
        // The index is set explicitly because Qt makes the first entry added to an empty box
        // current by itself.
        m_list->setCurrentIndex(m_options.choosesByItself && !references.empty() ? 0 : -1);
    }
    ListChange();
}

void ReferencePicker::ListChange()
{
    const std::string reference = ChosenText(*m_list);
    const std::vector<std::string> items = PickerItems(reference);
    const QSignalBlocker blocker(m_items);
    m_items->clear();
    for (const std::string& item : items) AddShownEntry(*m_items, item);
    m_items->setCurrentIndex(PickerItemChoice(items, m_options));
}

void ReferencePicker::Paste()
{
    m_code->setFocus();
    if (m_items->currentIndex() < 0) return;
    QTextCursor cursor = m_code->textCursor();
    const QString line = cursor.block().text();
    const int column = cursor.positionInBlock();
    const QString item = ToQt(ChosenText(*m_items));
    const QString changed = ToQt(PasteIntoLine(FromQt(line), column, FromQt(item)));
    // Selecting the whole line makes insertText replace it in one undo step, without touching the
    // line break.
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(changed);
    // The caret ends behind the pasted text: from column 4, an item of 6 characters leaves it at
    // column 10.
    cursor.setPosition(cursor.block().position() + column + static_cast<int>(item.size()));
    m_code->setTextCursor(cursor);
}

}  // namespace lw

// Text boxes that keep out what their texts may not hold.
#include "ui/textfilters.h"

#include "foundation/text8.h"
#include "model/project.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>
#include <memory>

namespace lw {

namespace {

using Refused = bool (*)(QChar);

// Drops refused characters from what the user brings into a line box: the part of the new text that
// differs from the box's text before the change. A text that the program sets (the box is then not
// modified) passes whole, and so does the rest of the box's text.
class IncomingTextValidator : public QValidator {
public:
    IncomingTextValidator(QLineEdit* box, Refused refused)
        : QValidator(box), m_box(box), m_refused(refused), m_accepted(box->text())
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_accepted = text; });
    }

    State validate(QString& input, int& position) const override
    {
        if (!m_box->isModified()) return Acceptable;
        const qsizetype limit = std::min(input.size(), m_accepted.size());
        qsizetype prefix = 0;
        while (prefix < limit && input[prefix] == m_accepted[prefix]) ++prefix;
        qsizetype suffix = 0;
        while (suffix < limit - prefix &&
               input[input.size() - 1 - suffix] == m_accepted[m_accepted.size() - 1 - suffix])
            ++suffix;
        QString kept = input.left(prefix);
        for (qsizetype i = prefix; i < input.size() - suffix; ++i) {
            if (m_refused(input[i])) {
                if (i < position) --position;
                continue;
            }
            kept += input[i];
        }
        kept += input.right(suffix);
        input = kept;
        return Acceptable;
    }

private:
    QLineEdit* m_box;
    Refused m_refused;
    QString m_accepted;  // the box's text after its last change
};

// Removes from a multi-line box's document, right after each change, the characters that came in and
// that the file cannot hold.
void FilterDocument(QPlainTextEdit* box)
{
    QTextDocument* document = box->document();
    auto busy = std::make_shared<bool>(false);
    QObject::connect(document, &QTextDocument::contentsChange, box, [document, busy](int at, int, int added) {
        if (*busy || added <= 0) return;
        *busy = true;
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        for (int i = at + added - 1; i >= at; --i) {
            const QChar c = document->characterAt(i);
            if (IsFileCharacter(c) || c == QChar::ParagraphSeparator || c == QChar::LineSeparator) continue;
            cursor.setPosition(i);
            cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        cursor.endEditBlock();
        *busy = false;
    });
}

bool IsRefusedInText(QChar c)
{
    return !IsFileCharacter(c);
}

void KeepLineToFileCharacters(QLineEdit* box)
{
    if (!box->validator()) box->setValidator(new IncomingTextValidator(box, IsRefusedInText));
}

void KeepMemoToFileCharacters(QPlainTextEdit* box)
{
    static const char* const kMark = "lwFileCharacters";
    if (box->property(kMark).toBool()) return;
    box->setProperty(kMark, true);
    FilterDocument(box);
}

// Cells are edited in boxes that keep to the file's characters.
class FileTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        KeepToFileCharacters(editor);
        return editor;
    }
};

}  // namespace

bool IsFileCharacter(QChar c)
{
    const char32_t code = c.unicode();
    return code == U'?' || UnicodeToCp1252(code) != '?';
}

bool IsRefusedInName(QChar c)
{
    if (!IsFileCharacter(c)) return true;
    if (c.unicode() >= 0x80) return false;
    char key = static_cast<char>(c.unicode());
    NameKeyFilter(key);
    return key != static_cast<char>(c.unicode());
}

void KeepToNameCharacters(QLineEdit* box)
{
    const QValidator* before = box->validator();
    box->setValidator(new IncomingTextValidator(box, IsRefusedInName));
    if (dynamic_cast<const IncomingTextValidator*>(before)) delete before;  // the file's filter
}

void KeepToNameCharacters(QComboBox* box)
{
    if (QLineEdit* edit = box->lineEdit()) KeepToNameCharacters(edit);
}

void KeepEditorsToFileCharacters(QAbstractItemView* view)
{
    view->setItemDelegate(new FileTextDelegate(view));
}

void KeepToFileCharacters(QWidget* widget)
{
    if (!widget) return;
    if (auto* box = qobject_cast<QLineEdit*>(widget)) KeepLineToFileCharacters(box);
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) KeepMemoToFileCharacters(box);
    for (QLineEdit* box : widget->findChildren<QLineEdit*>()) KeepLineToFileCharacters(box);
    for (QPlainTextEdit* box : widget->findChildren<QPlainTextEdit*>()) KeepMemoToFileCharacters(box);
}

}  // namespace lw

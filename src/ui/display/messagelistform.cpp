// The message list window: the text of a macro run-time error with numbered lines and the line of the
// error selected.
#include "ui/display/messagelistform.h"

#include "foundation/numbers.h"
#include "model/display.h"
#include "ui/qttext.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace lw {

// Shows a message as numbered lines in a read-only memo with one line selected. The text is split
// into lines, optionally numbered, joined again with plain line feeds and put into the memo, so
// that a line's index is also its block number there. Every refill goes through FormShow, which
// reads the check box and ends by selecting the line again, because replacing the text drops the
// selection. The constructor, the show event and a click on the check box all take that path.
std::vector<std::string> MessageListLines(const std::string& text, bool showNumbers)
{
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // CR LF counts as one break; without the skip it would add an empty line and shift
            // every later index.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    if (showNumbers)
        for (size_t n = 1; n < lines.size(); ++n)
            lines[n] = IntToText(static_cast<long long>(n)) + ": " + lines[n];
    return lines;
}

TMessageListForm::TMessageListForm(QWidget* parent, const std::string& text, int lineNumber)
    : QDialog(parent),
      m_message(text),
      m_line(lineNumber),
      m_memo(new QPlainTextEdit(this)),
      m_showLines(new QCheckBox(tr("Show Line Numbers"), this)),
      m_geometry(this, {{"Panel1", 2}})
{
    setObjectName("MessageListForm");
    setWindowTitle(tr("Error"));
    m_memo->setObjectName("Memo");
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The selection keeps its colours while the memo has no focus.
    QPalette palette = m_memo->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    m_memo->setPalette(palette);
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    panel->setFixedHeight(58);
    auto* ok = new QPushButton(tr("OK"), panel);
    ok->setObjectName("BitBtn1");
    ok->setDefault(true);
    m_showLines->setObjectName("ShowLines");
    m_showLines->setChecked(true);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(m_showLines);
    panelLayout->addStretch();
    panelLayout->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_memo);
    layout->addWidget(panel);
    resize(680, 442);
    connect(ok, &QPushButton::clicked, this, [this] { done(kModalOk); });
    connect(m_showLines, &QCheckBox::clicked, this, [this] { ShowLinesClick(); });
    m_geometry.RestorePositions();
    // Needs the memo and the check box in place; it also replaces the title set above with the
    // message.
    FormShow();
}

void TMessageListForm::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TMessageListForm::FormShow()
{
    QString caption = ToQt(m_message);
    // The pair is replaced first, so that "a\r\nb" becomes "a b" with one space instead of two.
    caption.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace('\n', ' ').replace('\r', ' ');
    setWindowTitle(caption);
    QStringList lines;
    for (const std::string& line : MessageListLines(m_message + m_suffix, m_showLines->isChecked()))
        lines << ToQt(line);
    m_memo->setPlainText(lines.join('\n'));
    SelectLine();
}

void TMessageListForm::ShowLinesClick()
{
    FormShow();
}

void TMessageListForm::SelectLine()
{
    const QTextBlock block = m_memo->document()->findBlockByNumber(m_line);
    // A new cursor stands at the start with no selection, which is what remains when the line
    // number matches no block.
    QTextCursor cursor(m_memo->document());
    if (m_line >= 0 && block.isValid()) {
        // The last block's length counts a separator beyond the last cursor position. For "a\nb",
        // block 1 starts at 2 with length 2, and the end 4 is cut to 3.
        const int end = std::min(block.position() + block.length(), m_memo->document()->characterCount() - 1);
        cursor.setPosition(block.position());
        cursor.setPosition(end, QTextCursor::KeepAnchor);
    }
    m_memo->setTextCursor(cursor);
    m_memo->ensureCursorVisible();
}

}  // namespace lw

// The text window: a text shown in a memo with an "Ok" button; keeps no geometry.
#include "ui/dialogs/displaytextform.h"

#include "model/display.h"
#include "ui/qttext.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lw {

// The text is fixed when the window is built and starts read-only; SetEditable can lift that later
// without touching the contents.
TDisplayTextForm::TDisplayTextForm(QWidget* parent, const std::string& text, const std::string& caption)
    : QDialog(parent), m_memo(new QPlainTextEdit(this))
{
    setObjectName("DisplayTextForm");
    setWindowTitle(ToQt(caption));
    m_memo->setObjectName("Memo");
    // Long lines keep their length and scroll sideways, so the line breaks seen are those of the
    // text itself.
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setPlainText(ToQt(text));
    m_memo->setReadOnly(true);
    auto* ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName("OkButton");
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memo);
    layout->addLayout(buttons);
    resize(560, 420);
    // Only the button ends with kModalOk. Escape and the close box take QDialog's own reject(),
    // unless the class overrides it.
    connect(ok, &QPushButton::clicked, this, [this] { done(kModalOk); });
}

void TDisplayTextForm::SetEditable(bool editable)
{
    m_memo->setReadOnly(!editable);
}

}  // namespace lw

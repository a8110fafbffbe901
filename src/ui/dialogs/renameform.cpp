// The rename dialog: a new name, checked while it is typed.
#include "ui/dialogs/renameform.h"

#include "model/display.h"
#include "ui/dialogs/dialogparts.h"
#include "ui/guarded.h"
#include "ui/qttext.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace lw {

namespace {

// Keeps the refused name characters out of what is typed or pasted into a box. Only the characters
// that come in are filtered: the rest of the text, such as a name it was opened with, stays as it is.
class NameValidator : public QValidator {
public:
    NameValidator(QObject* parent, const QString& accepted) : QValidator(parent), m_accepted(accepted) {}

    State validate(QString& input, int& position) const override
    {
        // The part of input that differs from the text accepted last is what came in.
        const qsizetype limit = std::min(input.size(), m_accepted.size());
        qsizetype prefix = 0;
        while (prefix < limit && input[prefix] == m_accepted[prefix]) ++prefix;
        qsizetype suffix = 0;
        while (suffix < limit - prefix &&
               input[input.size() - 1 - suffix] == m_accepted[m_accepted.size() - 1 - suffix])
            ++suffix;
        QString kept = input.left(prefix);
        for (qsizetype i = prefix; i < input.size() - suffix; ++i) {
            const QChar c = input[i];
            if (c.unicode() < 0x80 && IsRefusedNameCharacter(static_cast<char>(c.unicode()))) {
                if (i < position) --position;
                continue;
            }
            kept += c;
        }
        kept += input.right(suffix);
        input = kept;
        m_accepted = kept;
        return Acceptable;
    }

private:
    mutable QString m_accepted;
};

}  // namespace

TRenameForm::TRenameForm(QWidget* parent, NameCheck check, const std::string& currentName)
    : QDialog(parent),
      m_check(std::move(check)),
      m_currentName(currentName),
      m_edit(new QLineEdit(this)),
      m_ok(MakeButton(this, tr("OK"), "OkButton")),
      m_geometry(this, {})
{
    setObjectName("RenameForm");
    setWindowTitle(tr("Name"));
    auto* label = new QLabel(tr("New Name:"), this);
    label->setBuddy(m_edit);
    m_edit->setObjectName("Edit");
    m_edit->setText(ToQt(currentName));
    m_edit->setValidator(new NameValidator(m_edit, m_edit->text()));
    m_edit->setMinimumWidth(260);
    m_edit->selectAll();  // typing replaces the old name
    m_edit->setFocus();
    QPushButton* cancel = MakeButton(this, tr("Cancel"), "CancelButton");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addStretch();
    layout->addLayout(ButtonRow({m_ok, cancel}));
    connect(m_edit, &QLineEdit::textChanged, this, [this] { Guarded([this] { EditChange(); }); });
    connect(m_ok, &QPushButton::clicked, this, [this] { done(kModalOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    EditChange();
    adjustSize();
    m_geometry.RestorePositions();
}

std::string TRenameForm::Text() const
{
    return FromQt(m_edit->text());
}

void TRenameForm::EditChange()
{
    m_ok->setEnabled(RenameAcceptable(m_check, m_currentName, Text()));
}

void TRenameForm::reject()
{
    done(kModalCancel);
}

}  // namespace lw

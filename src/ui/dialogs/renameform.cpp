// The rename dialog: a new name, checked while it is typed.
#include "ui/dialogs/renameform.h"

#include "model/display.h"
#include "ui/dialogs/dialogparts.h"
#include "ui/guarded.h"
#include "ui/qttext.h"
#include "ui/shownrows.h"
#include "ui/textfilters.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lw {

// Asks for one name and lets OK answer only while that name is acceptable. The constructor fills
// and connects the box; from then on a change of its text runs EditChange, which sets the OK
// button through RenameAcceptable. The dialog renames nothing itself: once it has ended with
// kModalOk, the new name is there to be read with Text().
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
    SetHeldText(*m_edit, currentName);
    KeepToNameCharacters(m_edit);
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
    // The box was filled before textChanged was connected, so OK gets its first state from this
    // direct call.
    EditChange();
    adjustSize();
    m_geometry.RestorePositions();
}

std::string TRenameForm::Text() const
{
    return HeldText(*m_edit);
}

void TRenameForm::EditChange()
{
    m_ok->setEnabled(RenameAcceptable(m_check, m_currentName, Text()));
}

void TRenameForm::reject()
{
    // QDialog's own reject() would end the dialog with 0; this one answers kModalCancel.
    done(kModalCancel);
}

}  // namespace lw

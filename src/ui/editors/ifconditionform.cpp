// The advanced condition editor of a logic step.
#include "ui/editors/ifconditionform.h"

#include "model/points.h"
#include "ui/dialogs/dialogparts.h"
#include "ui/guarded.h"
#include "ui/qttext.h"
#include "ui/textfilters.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lw {

// Edits the condition of a logic step as free text, with three combo boxes and a Paste button that
// help to insert references. The picker is handed the boxes and the text box when it is built, and
// the combo and Paste handlers only pass the event on to it. It is the last member of the class,
// so the controls exist before it. Each change of the text runs IfMemoChange, which decides
// whether OK can be pressed.
TIfAdvancedForm::TIfAdvancedForm(QWidget* parent, const std::string& condition)
    : QDialog(parent),
      m_typeCombo(MakePickerBox(this, "TypeCombo")),
      m_listCombo(MakePickerBox(this, "ListCombo")),
      m_accelCombo(MakePickerBox(this, "AccelCombo")),
      m_memo(new QPlainTextEdit(this)),
      m_geometry(this, {}),
      m_picker(kConditionPicker, m_typeCombo, m_listCombo, m_accelCombo, m_memo)
{
    setObjectName("IfAdvancedForm");
    setWindowTitle(tr("Advanced"));
    m_paste = new QPushButton(tr("Paste"), this);
    m_paste->setObjectName("AddToCodeButton");
    // As an auto-default button it would take the Enter key from OK while it has the focus.
    m_paste->setAutoDefault(false);
    auto* grid = new QGridLayout;
    PickerRow(grid, this, {{"Type", m_typeCombo}, {"List", m_listCombo}, {"Item", m_accelCombo}}, m_paste);
    m_memo->setObjectName("IfMemo");
    SetUpCodeBox(m_memo);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName("OkButton");
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName("Cancel");
    m_cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_memo, 1);
    layout->addLayout(buttons);
    resize(520, 300);
    m_geometry.RestorePositions();

    // The picker and the text are set up before the signals are connected, so none of this runs a
    // handler; that is why IfMemoChange is called directly to give OK its first state.
    m_picker.Start("");
    m_memo->setPlainText(ToQtLines(condition));
    m_memo->setFocus();
    IfMemoChange();
    // activated comes from the user's choice only, so changing the boxes in code does not call
    // back into these handlers.
    connect(m_typeCombo, &QComboBox::activated, this, [this] { Guarded([this] { TypeComboChange(); }); });
    connect(m_listCombo, &QComboBox::activated, this, [this] { Guarded([this] { ListComboChange(); }); });
    connect(m_paste, &QPushButton::clicked, this, [this] { Guarded([this] { AddToCodeButtonClick(); }); });
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] { Guarded([this] { IfMemoChange(); }); });
    KeepToFileCharacters(this);
    connect(m_ok, &QPushButton::clicked, this, [this] { done(kModalOk); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(kModalCancel); });
}

TIfAdvancedForm::~TIfAdvancedForm() = default;

void TIfAdvancedForm::TypeComboChange()
{
    m_picker.TypeChange("");
}

void TIfAdvancedForm::ListComboChange()
{
    m_picker.ListChange();
}

void TIfAdvancedForm::AddToCodeButtonClick()
{
    m_picker.Paste();
}

void TIfAdvancedForm::IfMemoChange()
{
    m_ok->setEnabled(!TrimBlank(FromQt(m_memo->toPlainText())).empty());
}

std::string TIfAdvancedForm::ConditionLines() const
{
    // toPlainText separates the lines by LF alone, so the text is converted on its way out, as
    // ToQtLines converts it on its way in.
    return FromQtLines(m_memo->toPlainText());
}

}  // namespace lw

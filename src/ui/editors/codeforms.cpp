// The code point editor and the code block editor.
#include "ui/editors/codeforms.h"

#include "model/placedreferences.h"
#include "model/points.h"
#include "model/project.h"
#include "ui/dialogs/dialogparts.h"
#include "ui/editors/codeeditorlogic.h"
#include "ui/guarded.h"
#include "ui/qttext.h"
#include "ui/shownrows.h"
#include "ui/textfilters.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace lw {

namespace {

pMacPointType CloneOf(const MacPointType& point)
{
    return pMacPointType(static_cast<MacPointType*>(point.Clone().release()));
}

}  // namespace

CodeFormBase::CodeFormBase(QWidget* parent, const char* name, bool withChange, const PickerOptions& picker)
    : QDialog(parent),
      m_typeCombo(MakePickerBox(this, "TypeCombo")),
      m_listCombo(MakePickerBox(this, "ListCombo")),
      m_accelCombo(MakePickerBox(this, "AccelCombo")),
      m_codeMemo(new QPlainTextEdit(this)),
      m_geometry(this, {}),
      m_picker(picker, m_typeCombo, m_listCombo, m_accelCombo, m_codeMemo)
{
    setObjectName(name);
    setWindowTitle(tr("Code"));
    auto* grid = new QGridLayout;
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName("NameEdit");
    m_nameEdit->setMinimumWidth(120);
    for (const std::string& kind : kPickerKinds) m_typeCombo->addItem(ToQt(kind));
    m_paste = new QToolButton(this);
    m_paste->setObjectName("SpeedButton1");
    m_paste->setText(tr("Paste"));
    PickerRow(grid, this,
              {{"Name", m_nameEdit}, {"Type", m_typeCombo}, {"List", m_listCombo}, {"Item", m_accelCombo}},
              m_paste);
    m_codeMemo->setObjectName("CodeMemo");
    SetUpCodeBox(m_codeMemo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = MakeButton(this, tr("OK"), "OkButton");
    m_ok->setDefault(true);
    m_cancel = MakeButton(this, tr("Cancel"), "CancelButton");
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    if (withChange) {
        m_change = MakeButton(this, tr("Change"), "ChangeButton");
        buttons->addWidget(m_change);
        connect(m_change, &QPushButton::clicked, this, [this] { done(kModalChange); });
    }
    // Tab walks the controls as they stand: the top row from Name, the code, then the buttons.
    QWidget* order[] = {m_nameEdit, m_typeCombo, m_listCombo, m_accelCombo,
                        m_paste,    m_codeMemo,  m_ok,        m_cancel};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_codeMemo, 1);
    layout->addLayout(buttons);
    resize(560, 400);
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(kModalCancel); });
    connect(m_typeCombo, &QComboBox::activated, this, [this] { Guarded([this] { TypeComboChange(); }); });
    connect(m_listCombo, &QComboBox::activated, this, [this] { Guarded([this] { ListComboChange(); }); });
    connect(m_paste, &QToolButton::clicked, this, [this] { Guarded([this] { SpeedButton1Click(); }); });
    KeepToFileCharacters(this);
}

void CodeFormBase::StartPicker()
{
    m_picker.Start(NameText());
}

std::string CodeFormBase::NameText() const
{
    return HeldText(*m_nameEdit);
}

std::string CodeFormBase::CodeText() const
{
    return FromQtLines(m_codeMemo->toPlainText());
}

void CodeFormBase::TypeComboChange()
{
    m_picker.TypeChange(NameText());
}

void CodeFormBase::ListComboChange()
{
    m_picker.ListChange();
}

void CodeFormBase::SpeedButton1Click()
{
    m_picker.Paste();
}

// --- The code point editor ---

TCodePointForm::TCodePointForm(QWidget* parent, int flags, pMacPointType point)
    : CodeFormBase(parent, "CodePointForm", true, kCodePicker), m_point(std::move(point))
{
    m_geometry.RestorePositions();
    m_copy = CloneOf(*m_point);
    m_openName = m_point->Name;
    KeepToNameCharacters(m_nameEdit);
    m_codeMemo->setPlainText(ToQtLines(m_copy->CodeData));
    SetHeldText(*m_nameEdit, m_copy->Name);
    NameEditChange();
    StartPicker();
    CodeMemoChange();
    m_change->setEnabled(!(flags & 2));
    m_nameEdit->setEnabled(!(flags & 1));
    m_nameEdit->installEventFilter(this);
    connect(m_nameEdit, &QLineEdit::textChanged, this, [this] { Guarded([this] { NameEditChange(); }); });
    connect(m_codeMemo, &QPlainTextEdit::textChanged, this,
            [this] { Guarded([this] { CodeMemoChange(); }); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Guarded([this] { OkButtonClick(); }); });
}

TCodePointForm::~TCodePointForm() = default;

bool TCodePointForm::eventFilter(QObject* watched, QEvent* event)
{
    // A popup or another window taking the focus for a while does not leave the box.
    const auto* focus = dynamic_cast<const QFocusEvent*>(event);
    const bool leaves =
        focus && focus->reason() != Qt::PopupFocusReason && focus->reason() != Qt::ActiveWindowFocusReason;
    // The box that has the focus as the window opens is entered then: its text is the name to follow.
    if (watched == m_nameEdit && (leaves || m_entryName.empty()) && event->type() == QEvent::FocusIn)
        Guarded([this] { NameEditEnter(); });
    if (watched == m_nameEdit && leaves && event->type() == QEvent::FocusOut)
        Guarded([this] { NameEditExit(); });
    return CodeFormBase::eventFilter(watched, event);
}

void TCodePointForm::NameEditChange()
{
    m_nameAccepted = IsCodePointNameAccepted(NameText(), *m_copy);
    TypeComboChange();
    CodeMemoChange();
}

void TCodePointForm::NameEditEnter()
{
    m_entryName = NameText();
}

void TCodePointForm::NameEditExit()
{
    // The point's own name, not the box's text on entering: after a refused name the box held a text
    // that names no point, and the rename still starts from the point's name.
    const std::string oldName = m_copy->Name;
    const std::string newName = NameText();
    // A refused name would make an empty or a doubled point name, and a point without a name yet has
    // no references: both rename nothing.
    if (m_closing || newName == oldName || oldName.empty() || !m_nameAccepted) return;
    RenamePointReferences(*GetProject(), oldName, newName);
    m_copy->Name = newName;
    m_codeMemo->setPlainText(ToQtLines(ReplacePointReference(CodeText(), oldName, newName)));
    m_entryName = newName;
    TypeComboChange();  // the List offers the point under its new name
}

void TCodePointForm::CodeMemoChange()
{
    m_copy->CodeData = CodeText();
    m_ok->setEnabled(m_nameAccepted);
}

void TCodePointForm::OkButtonClick()
{
    // A name confirmed without leaving the box (Enter, a click that takes no focus) renames the
    // point's own references as leaving the box does; the rename below reaches every other one.
    const std::string newName = NameText();
    if (!m_copy->Name.empty() && newName != m_copy->Name)
        m_codeMemo->setPlainText(ToQtLines(ReplacePointReference(CodeText(), m_copy->Name, newName)));
    m_copy->CodeData = CodeText();
    m_copy->Rename(newName, true);
    m_copy->UseParent = false;
    m_point->CopyFrom(*m_copy);
    done(kModalOk);
}

void TCodePointForm::done(int result)
{
    // The rename made on leaving the Name box stands only with OK: otherwise the references follow
    // the point back to the name it had.
    m_closing = true;
    if (result != kModalOk && m_point->Name != m_openName && !m_openName.empty() && ProjectIfAny())
        Guarded([this] { RenamePointReferences(*GetProject(), m_point->Name, m_openName); });
    CodeFormBase::done(result);
}

// --- The code block editor ---

TStraightCodeForm::TStraightCodeForm(QWidget* parent, CodeList* list, pMacPointType block)
    : CodeFormBase(parent, "StraightCodeForm", false, kCodeBlockPicker),
      m_list(list),
      m_block(std::move(block))
{
    m_geometry.RestorePositions();
    m_copy = CloneOf(*m_block);
    SetHeldText(*m_nameEdit, m_copy->Name);
    NameEditChange();
    m_codeMemo->setPlainText(ToQtLines(m_copy->CodeData));
    StartPicker();
    connect(m_nameEdit, &QLineEdit::textChanged, this, [this] { Guarded([this] { NameEditChange(); }); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Guarded([this] { OkButtonClick(); }); });
}

TStraightCodeForm::~TStraightCodeForm() = default;

void TStraightCodeForm::NameEditChange()
{
    m_ok->setEnabled(IsBlockNameAccepted(NameText(), *m_block, m_list));
    TypeComboChange();
}

void TStraightCodeForm::OkButtonClick()
{
    m_copy->SetNameRaw(NameText());
    m_copy->CodeData = CodeText();
    m_block->CopyFrom(*m_copy);
    done(kModalOk);
}

}  // namespace lw

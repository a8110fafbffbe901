// The widget item editor: the fixed frame, the controls made from the definition, the checks on
// every change and the write-back on OK.
#include "ui/editors/custommeasureform.h"

#include "foundation/folders.h"
#include "foundation/textfiles.h"
#include "ui/dialogs/typeahead.h"
#include "ui/guarded.h"
#include "ui/mainwindowservices.h"
#include "ui/qttext.h"
#include "ui/shownrows.h"
#include "ui/textfilters.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace lw {

namespace {

constexpr int kDefaultWidth = 420;  // the fixed frame when no "Form" component sizes it
// The name label lies above this, from y 2 with a height of kNameTop - 4, so it ends at y 18 and
// the name box starts two pixels below it.
constexpr int kNameTop = 20;
constexpr int kNameWidth = 200;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;

// The heights Qt's controls take in the dialog's font.
ControlMetrics QtControlMetrics()
{
    // The sizes come from throwaway widgets that are never shown. They are needed before the form
    // has controls of its own, because the plan takes these metrics in its constructor. A
    // QApplication must already exist.
    ControlMetrics metrics;
    metrics.labelHeight = QLabel(QStringLiteral("Ag")).sizeHint().height();
    metrics.checkBoxHeight = QCheckBox(QStringLiteral("Ag")).sizeHint().height();
    QComboBox combo;
    // Measured editable because MakeComboBox makes its boxes editable, and the size hint can
    // differ between the two forms.
    combo.setEditable(true);
    metrics.comboBoxHeight = combo.sizeHint().height();
    metrics.editBoxHeight = QLineEdit().sizeHint().height();
    return metrics;
}

// Plain text format keeps a caption that contains markup characters from being rendered as rich
// text. The font is changed on a copy of the label's own, so bold alters the weight and nothing
// else.
QLabel* MakeLabel(QWidget* parent, const PlacedControl& placed)
{
    auto* label = new QLabel(ToQt(placed.caption), parent);
    label->setTextFormat(Qt::PlainText);
    if (placed.bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    if (placed.centred) label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

QComboBox* MakeComboBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    // Enter must not add the typed text as a new entry: the entries come from the plan's choice,
    // and their positions are used as indexes.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);  // completion is ComboBoxKeyPress's
    return box;
}

std::string ComboText(const QWidget* control)
{
    const auto* box = qobject_cast<const QComboBox*>(control);
    return box ? ChosenText(*box) : std::string();
}

}  // namespace

// The plan is built first, in the initializer list, because the panel size, the locks and the
// controls are all read from it. The frame comes next, since BuildEditors fills the name and notes
// boxes that BuildFrame creates.
TCustomMeasureForm::TCustomMeasureForm(QWidget* parent, int flags, DefinitionClass* definition,
                                       pLoomwiseRoot item)
    : QDialog(parent), m_plan(flags, definition, std::move(item), QtControlMetrics()), m_geometry(this, {})
{
    setObjectName("CustomMeasureForm");
    EnsureDirectory(PersonalSubFolderPath("MeasurePictures"));
    // A panel size that is not positive falls back to the fixed frame: 420 wide, and high enough
    // for the name box area (20 + 40) above the button panel.
    const int width = m_plan.PanelWidth() > 0 ? m_plan.PanelWidth() : kDefaultWidth;
    const int height = m_plan.PanelHeight() > 0 ? m_plan.PanelHeight() : kNameTop + 40 + kButtonPanelHeight;
    BuildFrame(width, height);
    // These two states stand only while Use Parent is not available. When it is, BuildEditors
    // calls UseParentClick, which sets both again, so this has to come before BuildEditors.
    m_change->setEnabled(m_plan.ChangeAllowed());
    m_nameEdit->setEnabled(!m_plan.NameLocked());
    BuildEditors();
    KeepToNameCharacters(m_nameEdit);
    KeepToFileCharacters(this);
    m_geometry.RestorePositions();  // the position; the size is the content's
    setFixedSize(width, height);
    m_nameEdit->setFocus();
}

TCustomMeasureForm::~TCustomMeasureForm() = default;

// Everything is placed by absolute coordinates without layouts, which is why the constructor fixes
// the window to the same width and height. The button panel is a child of the edit panel and is
// pinned to its bottom edge.
void TCustomMeasureForm::BuildFrame(int width, int height)
{
    m_editPanel = new QWidget(this);
    m_editPanel->setObjectName("EditPanel");
    m_editPanel->setGeometry(0, 0, width, height);
    auto* nameLabel = new QLabel(tr("Name"), m_editPanel);
    nameLabel->setObjectName("NameLabel");
    nameLabel->setAlignment(Qt::AlignHCenter);
    nameLabel->setGeometry(0, 2, width, kNameTop - 4);
    m_nameEdit = new QLineEdit(m_editPanel);
    m_nameEdit->setObjectName("NameEdit");
    m_nameEdit->setGeometry((width - kNameWidth) / 2, kNameTop, kNameWidth, m_nameEdit->sizeHint().height());

    m_buttonPanel = new QWidget(m_editPanel);
    m_buttonPanel->setObjectName("ButtonPanel");
    m_buttonPanel->setGeometry(0, height - kButtonPanelHeight, width, kButtonPanelHeight);
    auto* notes = new QLabel(tr("Notes"), m_buttonPanel);
    notes->setObjectName("Label1");
    notes->setGeometry(8, 2, 100, 16);
    m_memo = new QPlainTextEdit(m_buttonPanel);
    m_memo->setObjectName("Memo");
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without this, Tab would type a tab character into the notes and the focus could not move on
    // along the chain SetTabOrder builds.
    m_memo->setTabChangesFocus(true);
    m_memo->setGeometry(8, 18, width - 16, 56);
    const int row = kButtonPanelHeight - kButtonHeight - 10;
    m_useParent = new QCheckBox(tr("Use Parent"), m_buttonPanel);
    m_useParent->setObjectName("UseParent");
    m_useParent->setGeometry(8, row, 110, kButtonHeight);
    m_ok = new QPushButton(tr("OK"), m_buttonPanel);
    m_ok->setObjectName("OkButton");
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"), m_buttonPanel);
    m_cancel->setObjectName("CancelButton");
    // A button with autoDefault would take over Enter when it has the focus. With it off here and
    // on Change, Enter on either button still goes to OK, the default; Space presses the focused
    // one.
    m_cancel->setAutoDefault(false);
    m_change = new QPushButton(tr("Change"), m_buttonPanel);
    m_change->setObjectName("ChangeButton");
    m_change->setAutoDefault(false);
    // Right-aligned with a gap of 8 after each button: at width 420 the buttons start at 156, 244
    // and 332, and the last one ends at 412.
    int x = width - 3 * (kButtonWidth + 8);
    for (QPushButton* button : {m_ok, m_cancel, m_change}) {
        button->setGeometry(x, row, kButtonWidth, kButtonHeight);
        x += kButtonWidth + 8;
    }
    connect(m_ok, &QPushButton::clicked, this, [this] { Guarded([this] { OkButtonClick(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(kModalCancel); });
    connect(m_change, &QPushButton::clicked, this, [this] { done(kModalChange); });
    // Connected before BuildEditors fills the name, so CheckValues can run while m_controls is
    // still empty. Values then falls back on the plan's initial values for everything the controls
    // would supply.
    connect(m_nameEdit, &QLineEdit::textChanged, this, [this] { CheckValues(); });
    // Uses clicked, which setChecked does not emit. Code that checks the box itself must therefore
    // call UseParentClick, as BuildEditors does.
    connect(m_useParent, &QCheckBox::clicked, this, [this] { UseParentClick(); });
}

void TCustomMeasureForm::BuildEditors()
{
    const EditorValues& initial = m_plan.Initial();
    m_memo->setPlainText(ToQt(initial.memo));
    SetHeldText(*m_nameEdit, initial.name);
    setWindowTitle(ToQtShown(m_plan.Caption()));
    const auto& components = m_plan.Components();
    // One row per component, left empty for pictures, so that the same index i fits the
    // components, m_controls and the texts and checked flags of EditorValues.
    m_controls.resize(components.size());
    for (size_t i = 0; i < components.size(); ++i) {
        const Component& component = *components[i];
        if (component.Type == kPictureComponent) continue;  // not shown here
        for (size_t n = 0; n < component.Controls.size(); ++n)
            m_controls[i].push_back(MakeControl(component, static_cast<int>(i), component.Controls[n]));
    }
    // Filling waits until all the controls exist. Combo boxes take their text from the plan's
    // choice, not from the initial texts; the checked flag is held per component, not per control;
    // labels match no branch and keep their caption.
    for (size_t i = 0; i < components.size(); ++i) {
        for (size_t n = 0; n < m_controls[i].size(); ++n) {
            QWidget* control = m_controls[i][n];
            const std::string& text = initial.texts[i][n];
            if (auto* box = qobject_cast<QComboBox*>(control)) {
                FillChoice(box, m_plan.Choice(static_cast<int>(i)));
            } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                edit->setText(ToQt(text));
            } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
                check->setChecked(initial.checked[i]);
            }
        }
    }
    SetTabOrder();
    m_useParent->setVisible(m_plan.UseParentShown());
    m_useParent->setEnabled(m_plan.UseParentEnabled());
    if (m_plan.UseParentEnabled()) {
        m_useParent->setChecked(initial.useParent);
        UseParentClick();
    }
    // The signals during filling saw half-filled controls, and FillChoice sends none, so the state
    // of OK is settled here once everything is in place.
    CheckValues();
}

QWidget* TCustomMeasureForm::MakeControl(const Component& component, int index, const PlacedControl& placed)
{
    QWidget* control = nullptr;
    // The number of controls already made for this component is the index the new one will get.
    // This holds only because the caller appends each result before asking for the next.
    const int n = static_cast<int>(m_controls[static_cast<size_t>(index)].size());
    switch (placed.kind) {
        case ControlKind::Label:
            control = MakeLabel(m_editPanel, placed);
            break;
        case ControlKind::CheckBox: {
            auto* check = new QCheckBox(ToQt(placed.caption), m_editPanel);
            connect(check, &QCheckBox::toggled, this, [this] { CheckValues(); });
            control = check;
            break;
        }
        case ControlKind::ComboBox: {
            QComboBox* box = MakeComboBox(m_editPanel);
            connect(box, &QComboBox::editTextChanged, this, [this] { CheckValues(); });
            // The keys typed into an editable combo box arrive at its inner line edit, so the
            // filter sits there and eventFilter finds the box through the parent.
            box->lineEdit()->installEventFilter(this);
            control = box;
            break;
        }
        case ControlKind::EditBox: {
            auto* edit = new QLineEdit(m_editPanel);
            connect(edit, &QLineEdit::textChanged, this, [this] { CheckValues(); });
            if (WidgetEditorPlan::IsNumberEdit(component, n)) edit->installEventFilter(this);
            control = edit;
            break;
        }
    }
    control->setGeometry(placed.left, placed.top, placed.width, placed.height);
    // A VarBox has its values at positions 1, 3 and 6, and UseParentClick enables the same three,
    // so the two places must change together. For other components only the first control is
    // named, unless it is a label.
    if (component.Type == kVarBoxComponent) {
        if (n == 1) control->setObjectName(ToQt(component.Name + "_Meas"));
        if (n == 3) control->setObjectName(ToQt(component.Name + "_Div"));
        if (n == 6) control->setObjectName(ToQt(component.Name + "_Off"));
    } else if (n == 0 && placed.kind != ControlKind::Label) {
        control->setObjectName(ToQt(component.Name));
    }
    return control;
}

void TCustomMeasureForm::FillChoice(QComboBox* box, const EditorChoice& choice)
{
    // Blocking the signals keeps CheckValues from running on each step, so the caller has to run
    // it afterwards.
    const QSignalBlocker quiet(box);
    box->clear();
    for (const std::string& entry : choice.entries) AddShownEntry(*box, entry);
    box->setCurrentIndex(choice.selection);
    // Set last, because choosing an index replaces the edit text; this also lets the box show a
    // text that is no entry when the selection is -1.
    box->setEditText(ToQt(choice.SelectedText()));
}

void TCustomMeasureForm::SetTabOrder()
{
    QWidget* previous = m_nameEdit;
    auto chain = [&previous](QWidget* next) {
        // A stop without a control is skipped and previous stays where it was, so the chain closes
        // over the gap.
        if (!next) return;
        setTabOrder(previous, next);
        previous = next;
    };
    for (const TabStop& stop : m_plan.TabOrder()) chain(Control(stop.component, stop.control));
    for (QWidget* fixed : std::initializer_list<QWidget*>{m_memo, m_useParent, m_ok, m_cancel, m_change})
        chain(fixed);
}

QWidget* TCustomMeasureForm::Control(int component, int control) const
{
    if (component < 0 || component >= static_cast<int>(m_controls.size())) return nullptr;
    const std::vector<QWidget*>& controls = m_controls[static_cast<size_t>(component)];
    if (control < 0 || control >= static_cast<int>(controls.size())) return nullptr;
    return controls[static_cast<size_t>(control)];
}

EditorValues TCustomMeasureForm::Values() const
{
    // Starting from the initial values gives the arrays their shape, so texts[i][n] exists for
    // each control, and whatever has no editable control, such as labels and pictures, keeps its
    // initial value.
    EditorValues values = m_plan.Initial();
    values.name = HeldText(*m_nameEdit);
    values.memo = FromQt(m_memo->toPlainText());
    values.useParent = m_useParent->isChecked();
    for (size_t i = 0; i < m_controls.size(); ++i) {
        for (size_t n = 0; n < m_controls[i].size(); ++n) {
            const QWidget* control = m_controls[i][n];
            if (qobject_cast<const QComboBox*>(control))
                values.texts[i][n] = ComboText(control);
            else if (const auto* edit = qobject_cast<const QLineEdit*>(control))
                values.texts[i][n] = FromQt(edit->text());
            else if (const auto* check = qobject_cast<const QCheckBox*>(control))
                values.checked[i] = check->isChecked();
        }
    }
    return values;
}

void TCustomMeasureForm::CheckValues()
{
    if (m_ok) m_ok->setEnabled(m_plan.CheckValues(Values()));
}

void TCustomMeasureForm::UseParentClick()
{
    const EditorEnabling states = m_plan.EnablingFor(m_useParent->isChecked());
    m_nameEdit->setEnabled(states.name);
    m_memo->setEnabled(states.memo);
    m_change->setEnabled(states.changeButton);
    const auto& components = m_plan.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        const Component& component = *components[i];
        const bool varBox = component.Type == kVarBoxComponent;
        for (size_t n = 0; n < m_controls[i].size(); ++n) {
            QWidget* control = m_controls[i][n];
            // Labels are left alone, so captions are not greyed when the values are locked.
            if (qobject_cast<QLabel*>(control)) continue;
            if (varBox ? (n == 1 || n == 3 || n == 6) : n == 0) control->setEnabled(states.values);
        }
    }
}

void TCustomMeasureForm::OkButtonClick()
{
    const EditorValues values = Values();
    // Checked again because this method is public and can be called while the OK button is
    // disabled. Nothing is written and the form stays open if the check fails.
    if (!m_plan.CheckValues(values)) return;
    // The values are in the item before the main window refreshes, and the refresh runs only after
    // a rename. If writing throws, done is not reached and no OK is answered.
    const bool renamed = m_plan.WriteBack(values);
    if (renamed)
        if (MainWindowServices* main = MainWindow()) main->RefreshAll();
    done(kModalOk);
}

bool TCustomMeasureForm::ComboBoxKeyPress(QComboBox* box, char key)
{
    QLineEdit* edit = box->lineEdit();
    // With a selection the typed key replaces it, so the position that counts is its start: in
    // "Waist" with "st" selected, caret is 3 and selected is 2.
    const int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int selected = edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
    std::vector<std::string> entries;
    // Collected in box order, so the entry index in the result can be used directly as the box's
    // index.
    for (int i = 0; i < box->count(); ++i) entries.push_back(WholeEntryText(*box, i));
    const TypeAheadResult result = CompleteTyped(FromQt(edit->text()), caret, selected, key, entries);
    if (!result.consumed) return false;
    if (result.beep) {
        QApplication::beep();
    } else if (result.entry < 0) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    } else {
        box->setCurrentIndex(result.entry);
        box->setEditText(ToQt(result.text));
        // Must follow setEditText, which drops any selection. The selected part is what the next
        // typed key replaces.
        edit->setSelection(result.selectionStart, result.selectionLength);
    }
    CheckValues();
    return true;
}

bool TCustomMeasureForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Two kinds of line edit are watched: number boxes, and the inner edits of combo boxes. The
    // parent tells them apart.
    if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && !qobject_cast<QComboBox*>(edit->parent())) {
        if (key->text() != QStringLiteral(",")) return false;  // DecimalKeyPress: "," becomes "."
        // Inserting replaces a selection just as typing would, and its textChanged signal runs the
        // checks.
        edit->insert(QStringLiteral("."));
        return true;
    }
    auto* box = qobject_cast<QComboBox*>(watched->parent());
    if (!box) return false;
    if (key->key() == Qt::Key_Backspace) return ComboBoxKeyPress(box, kBackspaceKey);
    const QString text = key->text();
    // Keys without exactly one printable character, such as the arrows, Tab or Enter, are left to
    // Qt.
    if (text.size() != 1 || text.at(0) < QChar(' ')) return false;
    return ComboBoxKeyPress(box, FromQt(text).front());
}

int RunWidgetEditor(int editorFlags, DefinitionClass* definition, const pLoomwiseRoot& item)
{
    if (!item) return kModalCancel;
    TCustomMeasureForm form(nullptr, editorFlags, definition, item);
    const int result = form.exec();
    // Esc and the close box end the dialog with Qt's own rejected result, 0, which becomes Cancel
    // here so that callers meet only 1, 2 or 4.
    return result == kModalOk || result == kModalChange ? result : kModalCancel;
}

}  // namespace lw

// The logic step editor.
#include "ui/editors/ifstepform.h"

#include "model/project.h"
#include "ui/editors/ifconditionform.h"
#include "ui/guarded.h"
#include "ui/qttext.h"
#include "ui/shownrows.h"
#include "ui/textfilters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace lw {

namespace {

// Builds the step dialog and passes its input to StepRules, which keeps a working copy of the
// step. Load fills the controls from that copy; from then on each change of a condition control
// goes through TrueCheckBoxClick, which stores all controls at once, takes over a name that
// follows the condition and updates the enabled states. The advanced dialog changes the same
// working copy. Only OkButtonClick calls Accept, so closing in another way leaves the step alone.
// The helpers here create controls with fixed object names.
QComboBox* MakeChoice(QWidget* parent, const char* name, const std::vector<std::string>& entries)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(false);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const std::string& entry : entries) AddShownEntry(*box, entry);
    return box;
}

QLineEdit* MakeNumberBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaximumWidth(80);
    return box;
}

QLabel* MakeTitle(QWidget* parent, const QString& text)
{
    auto* title = new QLabel(text, parent);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return title;
}

// Returns the plain QWidget pointer so that a label can be created, named and put into the control
// tables in one expression.
QWidget* MakeNamed(QWidget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

// The line of a fraction: the bound's measurement above it, the divisor below.
QFrame* MakeFractionBar(QWidget* parent, const char* name)
{
    auto* bar = new QFrame(parent);
    bar->setObjectName(name);
    bar->setFrameShape(QFrame::HLine);
    bar->setFrameShadow(QFrame::Plain);
    bar->setLineWidth(2);
    return bar;
}

// Qt makes push buttons in a dialog auto-default, so Enter could press whichever button has the
// focus. Turning this off leaves Enter to the one default button, Ok.
QPushButton* MakeButton(QWidget* parent, const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// A negative search result is raised to 0, so a text that is not in the box selects the first
// entry instead of leaving the box blank.
void Choose(QComboBox* box, const std::string& text)
{
    box->setCurrentIndex(std::max(0, FindWholeText(*box, text)));
}

}  // namespace

// The order matters: the controls must exist before Load fills them, and the signals are connected
// only after Load, so that filling them does not store a half-loaded condition.
TIfPointForm::TIfPointForm(QWidget* parent, pMacPointType step)
    : QDialog(parent), m_rules(std::move(step)), m_geometry(this, {})
{
    setObjectName("IfPointForm");
    setWindowTitle(tr("Step"));
    BuildControls();
    KeepToFileCharacters(this);  // a step's name holds its condition ("if Waist < Hip")
    m_geometry.RestorePositions();
    Load();
    // One handler serves every condition control, because the rules take the whole set of values
    // and not a single changed field.
    for (QComboBox* box : {m_highMeas, m_op2, m_meas, m_op1, m_lowMeas})
        connect(box, &QComboBox::currentIndexChanged, this,
                [this] { Guarded([this] { TrueCheckBoxClick(); }); });
    // textChanged fires on each keystroke, so StepRules also receives half-typed numbers such as
    // "1." and must cope with them.
    for (QLineEdit* box : {m_highDiv, m_highEnd, m_lowDiv, m_lowEnd})
        connect(box, &QLineEdit::textChanged, this, [this] { Guarded([this] { TrueCheckBoxClick(); }); });
    connect(m_trueBox, &QCheckBox::toggled, this, [this] { Guarded([this] { TrueCheckBoxClick(); }); });
    // Separate from the condition handler: typing a name only updates the enabled states and
    // stores no condition. The signal also fires for names set by the program, which is harmless
    // because NameEditChange writes no text back.
    connect(m_nameEdit, &QLineEdit::textChanged, this, [this] { Guarded([this] { NameEditChange(); }); });
    connect(m_advanced, &QPushButton::clicked, this, [this] { Guarded([this] { AdvancedButtonClick(); }); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Guarded([this] { OkButtonClick(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(kModalCancel); });
}

TIfPointForm::~TIfPointForm() = default;

void TIfPointForm::BuildControls()
{
    // Read once and kept, so that the three measurement boxes and the opening values in Load are
    // based on the same list.
    m_measureNames = StepMeasureNames(ProjectIfAny());
    m_highMeas = MakeChoice(this, "HighMeas", m_measureNames);
    m_highDiv = MakeNumberBox(this, "HighDiv");
    m_highEnd = MakeNumberBox(this, "HighEnd");
    m_op2 = MakeChoice(this, "Op2Box", kStepOperators);
    m_meas = MakeChoice(this, "MeasBox", m_measureNames);
    m_op1 = MakeChoice(this, "Op1Box", kStepOperators);
    m_lowMeas = MakeChoice(this, "LowMeas", m_measureNames);
    m_lowDiv = MakeNumberBox(this, "LowDiv");
    m_lowEnd = MakeNumberBox(this, "LowEnd");
    QPalette aqua = m_meas->palette();
    aqua.setColor(QPalette::Button, Qt::cyan);
    aqua.setColor(QPalette::Base, Qt::cyan);
    m_meas->setPalette(aqua);
    QLabel* tested = MakeTitle(this, tr("Measure"));
    QFont bold = tested->font();
    bold.setBold(true);
    tested->setFont(bold);
    QWidget* highBar = MakeFractionBar(this, "HighBar");
    QWidget* lowBar = MakeFractionBar(this, "LowBar");
    QWidget* highPlus = MakeNamed(new QLabel(QStringLiteral("+"), this), "HighPlus");
    QWidget* lowPlus = MakeNamed(new QLabel(QStringLiteral("+"), this), "LowPlus");
    // What RunEnabling switches on and off as one group. The bars and plus signs belong to it so
    // that the whole formula greys together; a new condition control has to be added here too.
    m_conditionControls = {m_highMeas, m_highDiv, m_highEnd, m_op2,  m_meas,   m_op1,  m_lowMeas,
                           m_lowDiv,   m_lowEnd,  highBar,   lowBar, highPlus, lowPlus};

    // Left to right: left bound (measurement over divisor, "+", constant), operator, the tested
    // measurement, operator, right bound.
    auto* grid = new QGridLayout;
    // Columns 1 and 7 hold the plus signs and get no title; column 4 gets its bold title
    // separately below.
    const std::pair<int, QString> titles[] = {{0, tr("Measure")}, {2, tr("Constant")}, {3, tr("< == >")},
                                              {5, tr("< == >")},  {6, tr("Measure")},  {8, tr("Constant")}};
    for (const auto& [column, text] : titles) grid->addWidget(MakeTitle(this, text), 0, column);
    grid->addWidget(tested, 0, 4);
    const std::pair<int, QWidget*> row[] = {{0, m_highMeas}, {1, highPlus}, {2, m_highEnd},
                                            {3, m_op2},      {4, m_meas},   {5, m_op1},
                                            {6, m_lowMeas},  {7, lowPlus},  {8, m_lowEnd}};
    for (const auto& [column, control] : row) grid->addWidget(control, 1, column);
    // Row 2 holds the bars and row 3 the divisors, in the same columns as their measurements (0
    // and 6), so each bound reads as a fraction.
    grid->addWidget(highBar, 2, 0);
    grid->addWidget(lowBar, 2, 6);
    grid->addWidget(m_highDiv, 3, 0, Qt::AlignHCenter);
    grid->addWidget(m_lowDiv, 3, 6, Qt::AlignHCenter);

    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName("NameEdit");
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Name"), this));
    nameRow->addWidget(m_nameEdit, 1);
    m_trueBox = new QCheckBox(tr("Always True"), this);
    m_trueBox->setObjectName("TrueCheckBox");
    m_advanced = MakeButton(this, tr("Advanced   Step"), "AdvancedButton");
    m_ok = MakeButton(this, tr("Ok"), "OkButton");
    m_ok->setDefault(true);
    m_cancel = MakeButton(this, tr("Cancel"), "CancelButton");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_trueBox);
    buttons->addWidget(m_advanced);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(nameRow);
    layout->addLayout(buttons);
}

// Copies the opening values into the controls, falling back to the first entry for a choice that
// is not offered. The enabled states are computed before the focus is set, because the focus
// depends on them.
void TIfPointForm::Load()
{
    const StepControls controls = m_rules.Opening(m_measureNames);
    Choose(m_highMeas, controls.highMeas);
    m_highDiv->setText(ToQt(controls.highDiv));
    m_highEnd->setText(ToQt(controls.highEnd));
    Choose(m_op2, controls.highLogic);
    Choose(m_meas, controls.meas);
    Choose(m_op1, controls.lowLogic);
    Choose(m_lowMeas, controls.lowMeas);
    m_lowDiv->setText(ToQt(controls.lowDiv));
    m_lowEnd->setText(ToQt(controls.lowEnd));
    m_trueBox->setChecked(controls.alwaysTrue);
    SetHeldText(*m_nameEdit, m_rules.OpeningName());
    RunEnabling();
    // Typing goes to the tested measurement, or to the name when the condition is not the simple one.
    (m_meas->isEnabled() ? static_cast<QWidget*>(m_meas) : m_nameEdit)->setFocus();
    // Set last: until then TrueCheckBoxClick returns at once, so no store can run on partly filled
    // controls.
    m_loaded = true;
}

// Mind the crossed numbering: m_op2 is the left operator and goes to highLogic, m_op1 is the right
// one and goes to lowLogic. Load uses the same pairing, so both must change together.
StepControls TIfPointForm::Controls() const
{
    StepControls controls;
    controls.highMeas = ChosenText(*m_highMeas);
    controls.highDiv = FromQt(m_highDiv->text());
    controls.highEnd = FromQt(m_highEnd->text());
    controls.highLogic = FromQt(m_op2->currentText());
    controls.meas = ChosenText(*m_meas);
    controls.lowLogic = FromQt(m_op1->currentText());
    controls.lowMeas = ChosenText(*m_lowMeas);
    controls.lowDiv = FromQt(m_lowDiv->text());
    controls.lowEnd = FromQt(m_lowEnd->text());
    controls.alwaysTrue = m_trueBox->isChecked();
    return controls;
}

std::string TIfPointForm::NameText() const
{
    return HeldText(*m_nameEdit);
}

// Asks the rules afresh each time, as the answer depends on the working copy, the box and the
// name. It must therefore run after any change to one of them.
void TIfPointForm::RunEnabling()
{
    const StepEnabling enabling = m_rules.Enabling(m_trueBox->isChecked(), NameText());
    for (QWidget* control : m_conditionControls) control->setEnabled(enabling.condition);
    m_trueBox->setEnabled(enabling.alwaysTrue);
    m_ok->setEnabled(enabling.ok);
}

void TIfPointForm::TrueCheckBoxClick()
{
    if (!m_loaded) return;
    const std::optional<std::string> name = m_rules.Store(Controls(), NameText());
    // No name from Store means the one in the box stays. An equal name is not written again, since
    // setting the text would move the cursor and could signal another change.
    if (name && *name != HeldText(*m_nameEdit)) SetHeldText(*m_nameEdit, *name);
    RunEnabling();
}

void TIfPointForm::NameEditChange()
{
    RunEnabling();
}

// The advanced dialog starts from the working copy's CodeData, and its lines are taken only on OK.
// The enabled states are updated either way.
void TIfPointForm::AdvancedButtonClick()
{
    auto form = std::make_unique<TIfAdvancedForm>(this, m_rules.Copy().CodeData);
    if (form->exec() == kModalOk) m_rules.SetAdvancedCondition(form->ConditionLines());
    form.reset();
    RunEnabling();
}

void TIfPointForm::OkButtonClick()
{
    // Stores once more so that the working copy matches the controls before the Ok state is
    // checked again and the step accepts it.
    TrueCheckBoxClick();
    if (!m_ok->isEnabled()) return;  // the stored condition left nothing to confirm
    m_rules.Accept(NameText());
    done(kModalOk);
}

}  // namespace lw

// The logic point editor.
#include "ui/editors/ifform.h"

#include "model/points.h"
#include "ui/buttonglyphs.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/editors/ifadvancedchoiceform.h"
#include "ui/guarded.h"
#include "ui/qttext.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace lw {

namespace {

// An arrow pointing up or down: the move buttons' glyph.
QIcon ArrowIcon(bool up)
{
    QPixmap pixmap(16, 16);
    // A new pixmap starts with undefined content, so it needs the fill to have a clear background.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    // y grows downwards. The up arrow has its tip at y 2 and its base at y 9, where the stem goes
    // on to y 14; the down arrow is the same shape mirrored about y 8, with tip 14, base 7 and the
    // stem from 2 to 7.
    const QPolygonF head = up ? QPolygonF({{8, 2}, {14, 9}, {2, 9}}) : QPolygonF({{8, 14}, {14, 7}, {2, 7}});
    painter.drawPolygon(head);
    painter.drawRect(up ? QRectF(6, 9, 4, 5) : QRectF(6, 2, 4, 5));
    return QIcon(pixmap);
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, const QIcon& icon, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setToolTip(hint);
    return button;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Otherwise the button with the focus would answer the Enter key in place of OK, which
    // BuildControls makes the default.
    button->setAutoDefault(false);
    return button;
}

// Draws the entries whose box the user cannot click (points that are no logic step) grey, while
// they stay selectable.
class GreyUncheckableDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the style option loses the enabled state; the flags of the item, set in FillSteps,
        // stay as they are.
        if (!(index.flags() & Qt::ItemIsUserCheckable)) option->state &= ~QStyle::State_Enabled;
    }
};

// The type is tested first because the cast is valid for key events only.
bool IsBackspace(QEvent* event)
{
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace;
}

// Puts the texts into the list; rows that stay are changed in place, so that a refill never deletes
// the row whose signal is being handled.
void SetRowTexts(QListWidget& list, int count, const std::function<QString(int)>& text)
{
    while (list.count() > count) delete list.takeItem(list.count() - 1);
    while (list.count() < count) list.addItem(QString());
    // The list has exactly count rows by now, so item(row) is not null. Equal texts are left
    // alone, which spares needless change signals and repaints.
    for (int row = 0; row < count; ++row)
        if (list.item(row)->text() != text(row)) list.item(row)->setText(text(row));
}

}  // namespace

// Sets up the window around m_rules, which holds the selection and does the changes; the controls
// only mirror it. The step is selected first, then clicked, then shown by Refresh, the same order
// the list handlers use.
TIfForm::TIfForm(QWidget* parent, LWDisplay& display, DeriveMeasureFn derive, pMacPointType openOn)
    : QDialog(parent), m_rules(display, derive), m_geometry(this, {})
{
    logicEditorOpen = true;
    setObjectName("IfForm");
    setWindowTitle(tr("Logic"));
    BuildControls();
    Connect();
    // The last step is also the fallback when OpenOn does not accept the given point. The size is
    // cast before 1 is taken off, so an empty list gives -1 and not a huge unsigned number.
    if (!openOn || !m_rules.OpenOn(*openOn))
        m_rules.SelectEntry(static_cast<int>(m_rules.Steps().size()) - 1);  // the last step
    m_rules.ClickStep();
    Refresh();
    m_geometry.RestorePositions();
}

TIfForm::~TIfForm()
{
    // Covers a form that is destroyed without done having run.
    logicEditorOpen = false;
}

void TIfForm::done(int result)
{
    // Cleared before the base class call, which emits finished, so whoever handles that signal
    // already sees the editor as closed.
    logicEditorOpen = false;
    QDialog::done(result);
}

void TIfForm::BuildControls()
{
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("Splitter1");
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(BuildStepPanel());
    auto* right = new QWidget(splitter);
    auto* rightLayout = new QHBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(BuildMiddlePanel());
    rightLayout->addWidget(BuildResultPanel(), 1);
    splitter->addWidget(right);
    // When the window grows, the right side takes two thirds of the added width and the steps one
    // third.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    m_ok = MakeButton(this, tr("OK"), "OkButton");
    m_ok->setDefault(true);
    m_cancel = MakeButton(this, tr("Cancel"), "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(720, 420);
}

QWidget* TIfForm::BuildStepPanel()
{
    auto* panel = new QWidget(this);
    auto* titles = new QHBoxLayout;
    auto* use = new QLabel(tr("Use\nParent"), panel);
    use->setObjectName("UseLabel");
    titles->addWidget(use);
    titles->addWidget(new QLabel(tr("Step(s)"), panel), 1);
    m_steps = new QListWidget(panel);
    m_steps->setObjectName("IfPointList");
    // The list does not take ownership of a delegate, so it is given the list as its parent to be
    // deleted with it.
    m_steps->setItemDelegate(new GreyUncheckableDelegate(m_steps));
    // Lets eventFilter catch Backspace in the list; the result list gets the same filter.
    m_steps->installEventFilter(this);
    m_stepUp = MakeToolButton(panel, "LogicUp", ArrowIcon(true), tr("Move to higher priority in list"));
    m_deleteStep = MakeToolButton(panel, "DeleteLogic", DeleteIcon(), tr("Delete this condition"));
    m_stepDown = MakeToolButton(panel, "LogicDown", ArrowIcon(false), tr("Move to lower priority in list"));
    auto* moves = new QHBoxLayout;
    moves->addStretch();
    for (QToolButton* button : {m_stepUp, m_deleteStep, m_stepDown}) moves->addWidget(button);
    moves->addStretch();
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(titles);
    layout->addWidget(m_steps, 1);
    layout->addLayout(moves);
    return panel;
}

QWidget* TIfForm::BuildMiddlePanel()
{
    auto* panel = new QWidget(this);
    m_addStep = MakeButton(panel, tr("<-- New Step"), "AddIfButton");
    m_addResult = MakeButton(panel, tr("New Result... -->"), "AddResultButton");
    m_advancedResult = MakeButton(panel, tr("New Adv Result"), "AdvanceResultButton");
    m_logicGroup = new QGroupBox(panel);
    m_logicGroup->setObjectName("LogicGroup");
    m_lists = new QButtonGroup(m_logicGroup);
    auto* groupLayout = new QVBoxLayout(m_logicGroup);
    // Id 0 is True and id 1 is False; Connect and FillResults both rely on this numbering.
    for (int id = 0; id < 2; ++id) {
        auto* button = new QRadioButton(id == 0 ? tr("True") : tr("False"), m_logicGroup);
        m_lists->addButton(button, id);
        groupLayout->addWidget(button);
    }
    m_lists->button(0)->setChecked(true);
    m_showPoints = new QCheckBox(tr("Show All Points"), panel);
    m_showPoints->setObjectName("ShowPoints");
    m_jumps = new QComboBox(panel);
    m_jumps->setObjectName("DoCombo");
    // With this policy the width follows the ten characters set below and not the longest step
    // text, so long names do not widen the middle panel.
    m_jumps->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_jumps->setMinimumContentsLength(10);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_addStep);
    layout->addWidget(m_addResult);
    layout->addWidget(m_advancedResult);
    layout->addWidget(m_logicGroup);
    layout->addWidget(m_showPoints);
    layout->addWidget(new QLabel(tr("Jump to step"), panel));
    layout->addWidget(m_jumps);
    layout->addStretch();
    return panel;
}

QWidget* TIfForm::BuildResultPanel()
{
    auto* panel = new QWidget(this);
    m_results = new QListWidget(panel);
    m_results->setObjectName("TrueListBox");
    // Makes a right click emit customContextMenuRequested. No menu opens: ResultContextMenu acts
    // on the result at once.
    m_results->setContextMenuPolicy(Qt::CustomContextMenu);
    m_results->installEventFilter(this);
    m_resultUp =
        MakeToolButton(panel, "TrueUpButton", ArrowIcon(true), tr("Move to higher priority in list"));
    m_deleteResult = MakeToolButton(panel, "DeleteTrue", DeleteIcon(), tr("Delete this result"));
    m_resultDown =
        MakeToolButton(panel, "TrueDownButton", ArrowIcon(false), tr("Move to lower priority in list"));
    auto* moves = new QHBoxLayout;
    moves->addStretch();
    for (QToolButton* button : {m_resultUp, m_deleteResult, m_resultDown}) moves->addWidget(button);
    moves->addStretch();
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(tr("Result(s)"), panel));
    layout->addWidget(m_results, 1);
    layout->addLayout(moves);
    return panel;
}

// The common path of the handlers that change something: the action works on m_rules, then the
// whole window is filled from it again. The refresh has a guard of its own instead of sharing the
// action's, so it is not skipped as a mere later part of a failed action.
template <typename Action>
void TIfForm::Run(Action&& action)
{
    Guarded(action);
    Guarded([this] { Refresh(); });
}

void TIfForm::Connect()
{
    connect(m_ok, &QPushButton::clicked, this, [this] { done(kModalOk); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(kModalCancel); });
    // itemChanged reports any change of an item, text and flags included. FillSteps blocks the
    // list's signals during a refill, so what arrives here is the user's tick.
    connect(m_steps, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { StepChecked(item); });
    // Covers the arrow keys as well as the mouse. SelectEntry must come first because ClickStep
    // works on the entry selected.
    connect(m_steps, &QListWidget::currentRowChanged, this, [this](int row) {
        Run([this, row] {
            m_rules.SelectEntry(row);
            m_rules.ClickStep();
        });
    });
    // A click on the step already selected changes no row and still shows its results from the first;
    // a click on a step's box is no click on the step.
    connect(m_steps, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // A click on another step reaches both this handler and the one above, so selecting and
        // clicking the same row twice must have the same effect as once.
        const int row = m_steps->row(item);
        Run([this, row] {
            m_rules.SelectEntry(row);
            m_rules.ClickStep();
        });
    });
    connect(m_steps, &QListWidget::itemDoubleClicked, this, [this] { StepDoubleClicked(); });
    connect(m_results, &QListWidget::currentRowChanged, this,
            [this](int row) { Run([this, row] { m_rules.SelectResult(row); }); });
    connect(m_results, &QListWidget::itemDoubleClicked, this,
            [this] { Run([this] { m_rules.EditResult(); }); });
    connect(m_results, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { ResultContextMenu(position); });
    // -1 moves towards the top of the list, 1 towards its end; the result buttons use the same
    // signs.
    connect(m_stepUp, &QToolButton::clicked, this, [this] { Run([this] { m_rules.MoveStep(-1); }); });
    connect(m_stepDown, &QToolButton::clicked, this, [this] { Run([this] { m_rules.MoveStep(1); }); });
    connect(m_deleteStep, &QToolButton::clicked, this, [this] { Run([this] { m_rules.DeleteStep(); }); });
    connect(m_resultUp, &QToolButton::clicked, this,
            [this] { Run([this] { m_rules.MoveSelectedResult(-1); }); });
    connect(m_resultDown, &QToolButton::clicked, this,
            [this] { Run([this] { m_rules.MoveSelectedResult(1); }); });
    connect(m_deleteResult, &QToolButton::clicked, this, [this] { Run([this] { m_rules.DeleteResult(); }); });
    connect(m_lists, &QButtonGroup::idClicked, this,
            [this](int id) { Run([this, id] { m_rules.ChooseList(id == 0); }); });
    connect(m_addStep, &QPushButton::clicked, this, [this] { Run([this] { m_rules.NewStep(); }); });
    connect(m_addResult, &QPushButton::clicked, this, [this] { Run([this] { m_rules.NewResult(); }); });
    connect(m_advancedResult, &QPushButton::clicked, this, [this] { AdvanceResultButtonClick(); });
    connect(m_showPoints, &QCheckBox::toggled, this,
            [this](bool checked) { Run([this, checked] { m_rules.SetShowAll(checked); }); });
    // Only the user's choice stores a jump: refills change the box under a blocker.
    connect(m_jumps, &QComboBox::activated, this,
            [this](int index) { Run([this, index] { m_rules.Jump(index); }); });
}

// Filling sets rows, ticks and texts, which would emit the very signals that lead back to Run and
// from there to here. The fill methods therefore block them, and a new one must do the same for
// each control whose signals are connected to Run.
void TIfForm::Refresh()
{
    FillSteps();
    FillResults();
    FillJumps();
    SetStates();
}

void TIfForm::FillSteps()
{
    const QSignalBlocker blocker(m_steps);
    const std::vector<StepEntry> steps = m_rules.Steps();
    SetRowTexts(*m_steps, static_cast<int>(steps.size()),
                [&steps](int row) { return ToQtShown(steps[row].text); });
    for (size_t row = 0; row < steps.size(); ++row) {
        QListWidgetItem* item = m_steps->item(static_cast<int>(row));
        const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled |
                                    (steps[row].checkable ? Qt::ItemIsUserCheckable : Qt::NoItemFlags);
        // Flags and ticks are written only where they differ, so an unchanged row is left
        // untouched.
        if (item->flags() != flags) item->setFlags(flags);
        const Qt::CheckState state = steps[row].ticked ? Qt::Checked : Qt::Unchecked;
        // A new row has no check state at all, yet checkState reports it as unchecked. Without the
        // null test an unticked new row would never get a state, and no box would be drawn for it.
        if (item->data(Qt::CheckStateRole).isNull() || item->checkState() != state)
            item->setCheckState(state);
    }
    m_steps->setCurrentRow(m_rules.SelectedEntry());
    // The box has its own blocker because the one above covers only the list, and toggled would
    // call SetShowAll from within a refresh. Its state is read from the shared flag
    // logicShowAllPoints, not from m_rules.
    const QSignalBlocker showBlocker(m_showPoints);
    m_showPoints->setChecked(logicShowAllPoints);
}

void TIfForm::FillResults()
{
    const QSignalBlocker blocker(m_results);
    const std::vector<std::string> results = m_rules.Results();
    SetRowTexts(*m_results, static_cast<int>(results.size()),
                [&results](int row) { return ToQt(results[row]); });
    m_results->setCurrentRow(m_rules.SelectedResult());
    // Checking a button in code does not emit idClicked, the signal Connect uses, so no blocker is
    // needed here.
    m_lists->button(m_rules.TrueChosen() ? 0 : 1)->setChecked(true);
}

void TIfForm::FillJumps()
{
    const QSignalBlocker blocker(m_jumps);
    const JumpEntries jumps = m_rules.Jumps();
    QStringList texts;
    for (const std::string& text : jumps.texts) texts << ToQtShown(text);
    QStringList shown;
    for (int i = 0; i < m_jumps->count(); ++i) shown << m_jumps->itemText(i);
    // The box is emptied and refilled only when a text differs, so a mere change of selection
    // leaves its entries alone.
    if (shown != texts) {
        m_jumps->clear();
        m_jumps->addItems(texts);
    }
    // Set on every refresh, since another entry can be the chosen one while the texts are the
    // same.
    m_jumps->setCurrentIndex(jumps.chosen);
}

// Takes every state from one answer of m_rules. The result controls go on and off together, and
// disabling the group box also disables the True and False buttons in it.
void TIfForm::SetStates()
{
    const LogicStates states = m_rules.States();
    m_deleteStep->setEnabled(states.deleteStep);
    m_stepUp->setEnabled(states.stepUp);
    m_stepDown->setEnabled(states.stepDown);
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_addResult, m_advancedResult, m_logicGroup, m_results, m_resultUp,
                                         m_deleteResult, m_resultDown})
        control->setEnabled(states.results);
}

void TIfForm::StepChecked(QListWidgetItem* item)
{
    // Starts the clock by which StepDoubleClicked recognises quick clicks on a box.
    m_checkClicked.start();
    // Row and tick are read before Run, because the refresh at its end writes the ticks of the
    // items anew.
    const int row = m_steps->row(item);
    const bool ticked = item->checkState() != Qt::Unchecked;  // a grey box counts as ticked
    Run([this, row, ticked] { m_rules.SetUseParent(row, ticked); });
}

// Two quick clicks on a box also arrive as a double click on the step, which must not open its
// editor. With an interval of 400 ms, a tick made 150 ms ago swallows the double click, while one
// made 600 ms ago lets EditStep run.
void TIfForm::StepDoubleClicked()
{
    if (m_checkClicked.isValid() && m_checkClicked.elapsed() <= QApplication::doubleClickInterval()) {
        // The tick is used up, so the next double click is judged afresh and is not swallowed
        // because of it.
        m_checkClicked.invalidate();
        return;
    }
    Run([this] { m_rules.EditStep(); });
}

void TIfForm::ResultContextMenu(const QPoint& position)
{
    QListWidgetItem* item = m_results->itemAt(position);
    // A right click below the last result hits no item and does nothing.
    if (!item) return;
    // Takes the row under the mouse, which need not be the selected one.
    const int row = m_results->row(item);
    Run([this, row] { m_rules.CascadeResult(row); });
}

// Asks first and changes afterwards. The answer is passed on even after Cancel, with accepted
// false, so that NewAdvancedResult decides what follows.
void TIfForm::AdvanceResultButtonClick()
{
    // The same condition by which SetStates enables the button; without a result list there is
    // nothing to ask about.
    if (!m_rules.States().results) return;
    // These values describe a cancelled choice and stand if the window fails before it has
    // answered.
    bool accepted = false;
    int choice = 0;
    int chosen = -1;
    std::string text;
    Guarded([&] {
        // The answers are copied out while the form exists; it is destroyed at the end of this
        // block, before Run changes anything.
        auto form = std::make_unique<TIfAdvancedChoiceForm>(this);
        accepted = form->exec() == kModalOk;
        choice = form->Choice();
        chosen = form->Position();
        text = form->Text();
    });
    Run([&] { m_rules.NewAdvancedResult(accepted, choice, chosen, text); });
}

bool TIfForm::eventFilter(QObject* watched, QEvent* event)
{
    // Backspace does the same as the delete button below the list that has the focus. Returning
    // true keeps the key from the list itself; all other events take their normal way.
    if ((watched == m_steps || watched == m_results) && IsBackspace(event)) {
        if (watched == m_steps)
            Run([this] { m_rules.DeleteStep(); });
        else
            Run([this] { m_rules.DeleteResult(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace lw

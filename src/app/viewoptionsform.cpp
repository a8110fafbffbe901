// The Exclusion Rules dialog: the styles of the earlier pieces whose choice withholds the current style.
#include "app/viewoptionsform.h"

#include "model/display.h"
#include "model/popups.h"
#include "model/project.h"
#include "model/styles.h"
#include "ui/dialogs/dialogparts.h"
#include "ui/guarded.h"
#include "ui/mainwindowservices.h"
#include "ui/qttext.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace lw {

// Edits the exclusion rules of one style on working copies. The constructor fills m_rows and
// m_groups from the project, the tick and button handlers change only the copies and the two
// lists, and OK writes m_groups back with StoreGroups. Row n of the piece list stands for
// m_rows[n] and line n of the skip list for m_groups[n], so a change to one side must be made to
// the other too. ShowExclusionRules runs the dialog modally and owns it.
TViewOptionsForm* ViewOptionsForm = nullptr;

namespace {

QLabel* Heading(const char* text, QWidget* parent)
{
    return new QLabel(QObject::tr(text), parent);
}

QString ExplanationText()
{
    QStringList lines;
    for (const std::string& line : ExclusionExplanation()) lines << ToQt(line);
    return lines.join('\n');
}

}  // namespace

// The dialog keeps a reference to the style, not a copy, so the style must outlive it.
TViewOptionsForm::TViewOptionsForm(QWidget* parent, StyleTree& style)
    : QDialog(parent),
      m_style(style),
      m_pieceList(new QListWidget(this)),
      m_skipList(new QListWidget(this)),
      m_memo(new QPlainTextEdit(this)),
      m_geometry(this, {})
{
    setObjectName("ViewOptionsForm");
    setWindowTitle(tr("Exclusion Rules"));
    auto* label1 = Heading("The current style", this);
    label1->setObjectName("Label1");
    auto* styleName = new QLabel(ToQtShown(style.Data.Caption), this);
    styleName->setObjectName("StyleName");
    QFont bold = styleName->font();
    bold.setBold(true);
    styleName->setFont(bold);
    auto* label2 = Heading("will not be available when these styles have been selected:", this);
    label2->setObjectName("Label2");
    m_pieceList->setObjectName("PieceList");
    m_skipList->setObjectName("SkipListBox");
    m_memo->setObjectName("Memo1");
    m_memo->setReadOnly(true);
    m_memo->setPlainText(ExplanationText());
    // The explanation comes already broken into short lines, so the memo must not wrap them again.
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPushButton* add = MakeButton(this, tr("Add"), "AddButton");
    QPushButton* remove = MakeButton(this, tr("Delete"), "DeleteButton");
    QPushButton* ok = MakeButton(this, tr("OK"), "OkButton");
    QPushButton* cancel = MakeButton(this, tr("Cancel"), "CancelButton");

    auto* grid = new QGridLayout;
    grid->addWidget(Heading("Style List", this), 0, 0);
    grid->addWidget(Heading("Exclusion Combinations", this), 0, 1);
    grid->addWidget(Heading("Explanation", this), 0, 2);
    grid->addWidget(m_pieceList, 1, 0);
    grid->addWidget(m_skipList, 1, 1);
    grid->addWidget(m_memo, 1, 2);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(add);
    listButtons->addWidget(remove);
    listButtons->addStretch();
    grid->addLayout(listButtons, 2, 1);
    grid->setColumnMinimumWidth(0, 180);
    grid->setColumnMinimumWidth(1, 220);
    m_memo->setMinimumWidth(230);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout;
    heading->addWidget(label1);
    heading->addWidget(styleName);
    heading->addStretch();
    layout->addLayout(heading);
    layout->addWidget(label2);
    layout->addLayout(grid, 1);
    layout->addLayout(ButtonRow({ok, cancel}));

    FillPieceList();
    FillSkipList();
    connect(m_pieceList, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { Guarded([&] { PieceListClickCheck(item); }); });
    // A click on a row's text ticks it as a click on its check box does; the check box's own click
    // has changed the tick by the time the click is reported.
    connect(m_pieceList, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
        // The press is reported before a check box changes on release, so this is the tick from
        // before the click, which PieceListRowClick compares with the one after it.
        m_pressedRow = m_pieceList->row(item);
        m_pressedTick = item && item->checkState() == Qt::Checked;
    });
    connect(m_pieceList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Guarded([&] { PieceListRowClick(item); }); });
    connect(add, &QPushButton::clicked, this, [this] { Guarded([this] { AddButtonClick(); }); });
    connect(remove, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteButtonClick(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { Guarded([this] { OkButtonClick(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    resize(720, 360);
    // Restoring comes after resize, so that the default size cannot overwrite a restored one.
    m_geometry.RestorePositions();
}

TViewOptionsForm::~TViewOptionsForm()
{
    // The pointer is cleared only when it means this dialog; another one shown since then keeps
    // its entry.
    if (ViewOptionsForm == this) ViewOptionsForm = nullptr;
}

void TViewOptionsForm::FillPieceList()
{
    // Setting flags and check states emits itemChanged, which must not be taken for the user's
    // ticks. The rows are appended without clearing the list, so a second call would leave the
    // list longer than m_rows.
    const QSignalBlocker blocker(m_pieceList);
    m_rows = ExclusionRows(*GetProject(), m_style);
    for (const ExclusionRow& row : m_rows) {
        auto* item = new QListWidgetItem(ToQt(row.text), m_pieceList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TViewOptionsForm::FillSkipList()
{
    m_groups = StoredGroups(m_style);
    for (const ExclusionGroup& group : m_groups) m_skipList->addItem(ToQt(GroupText(group)));
}

std::vector<bool> TViewOptionsForm::Ticks() const
{
    std::vector<bool> ticks;
    for (int row = 0; row < m_pieceList->count(); ++row)
        ticks.push_back(m_pieceList->item(row)->checkState() == Qt::Checked);
    return ticks;
}

// If these changes were reported, clearing a piece row because one of its styles was cleared would
// come back through PieceListClickCheck and clear the piece's other styles as well.
void TViewOptionsForm::ShowTicks(const std::vector<bool>& ticks)
{
    const QSignalBlocker blocker(m_pieceList);  // the ticks set here are no user's
    for (int row = 0; row < m_pieceList->count() && row < static_cast<int>(ticks.size()); ++row)
        m_pieceList->item(row)->setCheckState(ticks[row] ? Qt::Checked : Qt::Unchecked);
}

// The item already holds its new tick when itemChanged arrives, so Ticks reads the state after the
// change, and PropagateTick only has to adjust the related rows.
void TViewOptionsForm::PieceListClickCheck(QListWidgetItem* item)
{
    if (!item) return;
    std::vector<bool> ticks = Ticks();
    PropagateTick(m_rows, ticks, m_pieceList->row(item));
    ShowTicks(ticks);
}

void TViewOptionsForm::PieceListRowClick(QListWidgetItem* item)
{
    // Each press serves one click: the row is reset to -1 here, and a click that does not match
    // the pressed row is ignored.
    const int row = std::exchange(m_pressedRow, -1);
    if (!item || row != m_pieceList->row(item)) return;
    const bool ticked = item->checkState() == Qt::Checked;
    // An unticked row clicked on its text is still unticked here, equal to m_pressedTick, and gets
    // ticked. Clicked on its check box it is already ticked, differs, and is left alone. The
    // signal is not blocked, so the toggle runs through PieceListClickCheck and spreads to the
    // related rows.
    if (ticked == m_pressedTick)
        item->setCheckState(ticked ? Qt::Unchecked : Qt::Checked);  // as the user's tick
}

void TViewOptionsForm::AddButtonClick()
{
    std::vector<bool> ticks = Ticks();
    if (!AnyStyleTicked(m_rows, ticks)) {
        theDisplay->ShowMessage(kNothingTickedText, kNothingTickedCaption);
        return;
    }
    // The ticks are cleared even when the group was refused as a duplicate, so they are shown
    // again in both cases. A new group is the last of m_groups, as its line is the last of the
    // list.
    const bool added = AddTickedGroup(m_rows, ticks, m_groups);
    ShowTicks(ticks);
    if (added) m_skipList->addItem(ToQt(GroupText(m_groups.back())));
}

void TViewOptionsForm::DeleteButtonClick()
{
    const int row = m_skipList->currentRow();
    // An item can be current without being selected, so only a highlighted line is deleted. The
    // range test comes first because currentItem is null when there is no current row.
    if (row < 0 || row >= static_cast<int>(m_groups.size()) || !m_skipList->currentItem()->isSelected())
        return;
    m_groups.erase(m_groups.begin() + row);
    // takeItem hands the item over to the caller, which must delete it.
    delete m_skipList->takeItem(row);
}

void TViewOptionsForm::OkButtonClick()
{
    // The rules are stored before the checks because MayExcludeEveryStyle reads them from the
    // style. The warnings only inform: the dialog closes with OK after either of them.
    StoreGroups(*GetProject(), m_style, m_groups);
    const PieceType* piece = PieceOfNode(&m_style);
    // Rules that no popup asks are stored all the same (a sibling added later makes them count), and said
    // where the warning of a piece left without a style does not come already; Create Macro says it too.
    const Message unasked = RulesNeverAsked(*GetProject(), m_style);
    if (piece && MayExcludeEveryStyle(*piece, m_style))
        theDisplay->ShowMessage("You may have excluded every style in the piece", "Warning");
    else if (!unasked.Empty())
        theDisplay->ShowMessage(unasked, "Warning");
    done(kModalOk);
}

// QDialog's own reject would end with 0, which ShowExclusionRules would not recognise as a cancel
// and would answer with a refresh.
void TViewOptionsForm::reject()
{
    done(kModalCancel);
}

void ShowExclusionRules()
{
    StyleTree* style = GetProject()->CurrentStyle();
    if (!style) return;
    auto* form = new TViewOptionsForm(nullptr, *style);
    ViewOptionsForm = form;
    const int result = form->exec();
    // The dialog has no parent to delete it; its destructor also resets ViewOptionsForm.
    delete form;
    if (result != kModalCancel)
        if (MainWindowServices* main = MainWindow()) main->RefreshAll();
}

}  // namespace lw

// The prompted measurements window: the list of prompted measurements with their edit fields and
// pictures, their order, and the master measurement tables.
#include "ui/editors/measuretableform.h"

#include "foundation/errors.h"
#include "foundation/folders.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/textfiles.h"
#include "model/definitions.h"
#include "model/display.h"
#include "model/measures.h"
#include "model/measuretables.h"
#include "model/project.h"
#include "ui/buttonglyphs.h"
#include "ui/guarded.h"
#include "ui/mainwindowservices.h"
#include "ui/qttext.h"
#include "ui/seams.h"
#include "ui/shownrows.h"
#include "ui/textfilters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace lw {

namespace {

// Side in pixels of the square frame that holds the picture label. The label starts 2 pixels
// inside it, and ShowPicture moves and sizes the label within the frame for each picture.
constexpr int kPanelSize = 145;
constexpr const char* kPictureFilter = "JPEG Image File (*.jpg)";
constexpr const char* kTableFilter = "Master Measurement Table (*.mmt);;All Files (*)";
// Serves twice: as the title a new table starts with, and as the text eventFilter compares with to
// tell an offered title from one the designer typed.
constexpr const char* kNewTableTitle = "Type your name here";
// Asked by LockTableClick when the lock is taken off a table whose Saved flag is set; a table
// without that flag is unlocked without a question.
constexpr const char* kUnlockWarning =
    "You have saved this table.\nModifying it will cause problems with files created with it.\nDo you "
    "want to continue?";
constexpr const char* kSavedText =
    "When you save a mmt file the mmt is automatically locked\n to prevent you from accidently changing it";

// The name box's refusal of a name that cannot be the table's file name.
Message TableNameMessage(const std::string& fault)
{
    return "Table name cannot be a file name: " + Quote(fault);
}

// A bold label has to stand outside the two group boxes, because BuildControls later sets the
// plain font on every widget inside them and would undo the bold.
QLabel* Label(const char* name, const char* text, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(QObject::tr(text), parent);
    label->setObjectName(name);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QPushButton* Button(const char* name, const char* text, QWidget* parent)
{
    auto* button = new QPushButton(QObject::tr(text), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);  // Enter in a field makes no measurement and no table
    return button;
}

// A speed button with its "short|long" hint: the tool tip and the status bar's text.
QToolButton* SpeedButton(const char* name, const char* hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    // The text is split at the first bar: "Move Up | Move Up" gives the tool tip "Move Up " and
    // the status text " Move Up", with the spaces beside the bar kept. Without a bar indexOf
    // answers -1, so left(-1) and mid(0) both give the whole text.
    const QString text = QString::fromLatin1(hint);
    const qsizetype bar = text.indexOf('|');
    button->setToolTip(text.left(bar));
    button->setStatusTip(text.mid(bar + 1));
    return button;
}

QLineEdit* Edit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QPlainTextEdit* Memo(const char* name, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    // Tab moves on to the next control instead of being typed into the text.
    memo->setTabChangesFocus(true);
    return memo;
}

void SetEnabled(QWidget* control, bool enabled)
{
    if (control->isEnabled() != enabled) control->setEnabled(enabled);
}

// The pointer is used without a test, so a project must be open whenever code of this window runs.
LoomwiseDataClass& Project()
{
    return *GetProject();
}

// Decides which measures get a row in the list. Measures of other kinds stay out of the window, so
// a row number is no position in the project's measurements.
bool IsPrompted(const MeasureType& measure)
{
    return measure.HasType(kStaticKind) || measure.HasType(kConditionalKind);
}

// The dependency belongs to the current style, not to the measure: the same measure can answer
// differently under another style, and without a current style the answer is false.
bool StyleDepends(const MeasureType& measure)
{
    const StyleTree* style = Project().CurrentStyle();
    return style && style->DependsOnMeasure(measure);
}

// The description file's text, without carriage returns; empty when it cannot be read.
std::string ReadDescription(const std::string& path)
{
    try {
        std::string text = ReadTextFile(path);  // held once: the returns go in place
        std::erase(text, '\r');
        return text;
    } catch (const FileError&) {
        return "";
    }
}

// May be null, and the callers test for it: without a main window the refreshes are left out and
// Dialogs falls back to the window's own file dialogs.
MainWindowServices* Main()
{
    return MainWindow();
}

}  // namespace

// The controls are filled before ConnectControls runs, so the filling starts none of the handlers
// connected there. The order of the filling matters too: the list needs its rows before ShowTable
// can tick them, and the ticks must stand before ShowSelected, which writes them back into the
// current table. With ShowSelected first, an unlocked table would be stored with no items.
TMeasureTableForm::TMeasureTableForm(QWidget* parent, const std::string& measurementName)
    : QDialog(parent), m_geometry(this, {})
{
    setObjectName("MeasureTableForm");
    setWindowTitle(tr("Prompted Measurements"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    BuildControls();
    m_geometry.RestorePositions();
    EnsureDirectory(PersonalSubFolderPath(kMeasurePicturesFolder));
    EnsureDirectory(PersonalSubFolderPath(kMeasureTablesFolder));
    FillMeasurementList(measurementName);
    FillTableCombo();
    // Index 0 is used even when the project has no tables: CurrentTable then finds nothing at that
    // position and answers null, and ShowTable leaves the name box empty.
    SelectTable(0);
    ShowTable(CurrentTable());
    UpdateControls();
    m_newPictureFile.clear();
    ShowSelected();
    ConnectControls();
}

TMeasureTableForm::~TMeasureTableForm() = default;

// Creates and lays out the controls and installs the event filters. Apart from the two menu
// actions, the signals are left to ConnectControls, so values set here start no handler.
void TMeasureTableForm::BuildControls()
{
    m_measurementLabel = Label("MeasurementLabel", "Measurements", this, true);
    m_inTableLabel = Label("InTableLabel", "In Table", this);
    m_list = new QListWidget(this);
    m_list->setObjectName("MeasurementList");
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_options = new QMenu(this);
    m_options->setObjectName("MeasurementOptions");
    m_options->addAction(tr("Change Name"), this, [this] { Guarded([this] { ChangeName1Click(); }); })
        ->setObjectName("ChangeName1");
    m_options->addAction(tr("Change Type"), this, [this] { Guarded([this] { ChangeType1Click(); }); })
        ->setObjectName("ChangeType1");
    m_up = SpeedButton("MeasurementUpButton", "Move Up | Move Up", this);
    m_up->setArrowType(Qt::UpArrow);
    m_down = SpeedButton("MeasurementDownButton", "Move Down | Move Down", this);
    m_down->setArrowType(Qt::DownArrow);
    m_deleteMeasure = SpeedButton("DeleteMeasureButton", "Delete Measure | Move Measure", this);
    m_deleteMeasure->setIcon(DeleteIcon());
    // The casts give the braced list a single element type; with the mixed button pointers of
    // other such lists the loop could not deduce one.
    for (QWidget* button :
         {static_cast<QWidget*>(m_up), static_cast<QWidget*>(m_down), static_cast<QWidget*>(m_deleteMeasure)})
        button->setEnabled(false);

    auto* measureGroup = new QGroupBox(tr("Prompted Measurement"), this);
    measureGroup->setObjectName("PromptedMeasurementGroup");
    QFont bold = measureGroup->font();
    bold.setBold(true);
    measureGroup->setFont(bold);
    QFont plain = font();
    plain.setBold(false);  // set, not inherited: the controls inside do not take the group's bold
    m_nameLabel = Label("NameLabel", "Name", measureGroup);
    m_name = Edit("NameEdit", measureGroup);
    m_valueLabel = Label("DefaultValueLabel", "Value   (Save after each change)", measureGroup);
    m_value = Edit("Value", measureGroup);
    m_value->setText("0");
    m_dependent = new QCheckBox(tr("Style Dependent"), measureGroup);
    m_dependent->setObjectName("DependentCheckBox");
    m_pictureLabel = Label("PictureLabel", "Picture (.jpg)", measureGroup);
    m_picture = Edit("PictureEdit", measureGroup);
    m_picture->installEventFilter(this);
    m_deletePicture = SpeedButton("DeletePictureButton", "Delete Picture |  Delete Picture", measureGroup);
    m_deletePicture->setIcon(DeleteIcon());
    m_panel = new QFrame(measureGroup);
    m_panel->setObjectName("Panel1");
    m_panel->setFrameShape(QFrame::StyledPanel);
    m_panel->setFixedSize(kPanelSize, kPanelSize);
    m_panel->installEventFilter(this);
    m_pictureBox = new QLabel(m_panel);
    m_pictureBox->setObjectName("PictureBox");
    m_pictureBox->setGeometry(2, 2, kMeasurePictureArea, kMeasurePictureArea);
    // The label stretches its pixmap to its own size, so the geometry set by ShowPicture alone
    // decides how large a picture appears and whether it keeps its proportions.
    m_pictureBox->setScaledContents(true);
    m_pictureBox->setToolTip(tr("max 400 x 400"));
    m_pictureBox->installEventFilter(this);
    m_pictMemoLabel = Label("PictureDescriptionLabel", "Picture Description", measureGroup);
    m_pictMemo = Memo("PictMemo", measureGroup);
    m_notesLabel = Label("NotesLabel", "Notes", measureGroup);
    m_notes = Memo("NotesMemo", measureGroup);
    m_newMeasure = Button("NewMeasureButton", "New", measureGroup);
    m_save = Button("SaveButton", "Save", measureGroup);
    m_change = Button("ChangePromptedButton", "Change", measureGroup);
    m_change->setToolTip(tr("Change Measure Type"));
    // Must come after the group's last widget has been made: a widget added later would inherit
    // the group's bold. The search is recursive, so it also reaches the picture label, which lies
    // in the panel and not directly in the group.
    for (QWidget* child : measureGroup->findChildren<QWidget*>()) child->setFont(plain);

    auto* measureGrid = new QGridLayout(measureGroup);
    measureGrid->addWidget(m_nameLabel, 0, 0);
    measureGrid->addWidget(m_name, 1, 0, 1, 2);
    measureGrid->addWidget(m_valueLabel, 2, 0, 1, 2);
    measureGrid->addWidget(m_value, 3, 0);
    measureGrid->addWidget(m_dependent, 3, 1);
    measureGrid->addWidget(m_pictureLabel, 4, 0);
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(m_picture);
    pictureRow->addWidget(m_deletePicture);
    measureGrid->addLayout(pictureRow, 5, 0);
    measureGrid->addWidget(m_panel, 6, 0, Qt::AlignLeft | Qt::AlignTop);
    auto* descriptionColumn = new QVBoxLayout;
    descriptionColumn->addWidget(m_pictMemoLabel);
    descriptionColumn->addWidget(m_pictMemo);
    measureGrid->addLayout(descriptionColumn, 4, 1, 3, 1);
    measureGrid->addWidget(m_notesLabel, 7, 0);
    measureGrid->addWidget(m_notes, 8, 0, 1, 2);
    auto* measureButtons = new QHBoxLayout;
    measureButtons->addWidget(m_newMeasure);
    measureButtons->addWidget(m_save);
    measureButtons->addWidget(m_change);
    measureButtons->addStretch();
    measureGrid->addLayout(measureButtons, 9, 0, 1, 2);

    auto* tableGroup = new QGroupBox(tr("Measurement Table"), this);
    tableGroup->setObjectName("MeasurementTableGroup");
    tableGroup->setFont(bold);
    m_tableLabel = Label("TableLabel", "Table Name", tableGroup);
    m_tableCombo = new QComboBox(tableGroup);
    m_tableCombo->setObjectName("TableCombo");
    m_tableCombo->setEditable(true);
    // Enter must add no entry. Entry positions are used as table positions by SelectTable and
    // CurrentTable, and an extra entry would belong to no table.
    m_tableCombo->setInsertPolicy(QComboBox::NoInsert);
    // The box names the current table as it is typed: another table's name is never filled in after
    // the letters typed, and Enter never moves to a table that already has the typed name.
    m_tableCombo->setCompleter(nullptr);
    m_tableCombo->setDuplicatesEnabled(true);
    m_tableCombo->installEventFilter(this);
    m_lock = new QCheckBox(tr("Lock"), tableGroup);
    m_lock->setObjectName("LockTable");
    // A click on the lock leaves the focus where it is, so it does not count as leaving the name
    // box and does not start the check in TableComboExit.
    m_lock->setFocusPolicy(Qt::NoFocus);
    m_deleteTable =
        SpeedButton("DeleteTableButton", "Delete Table |  Delete Master Measurement Table", tableGroup);
    m_deleteTable->setIcon(DeleteIcon());
    m_tableForLabel = Label("TableForLabel", "Table for:", tableGroup);
    m_tableTitle = Edit("TableTitle", tableGroup);
    m_tableTitle->setText(tr(kNewTableTitle));
    m_tableTitle->installEventFilter(this);
    m_newTable = Button("NewTableButton1", "New", tableGroup);
    m_saveTable = Button("SaveTableButton", "Save", tableGroup);
    m_importTable = Button("ImportTableButton", "Import", tableGroup);
    for (QWidget* child : tableGroup->findChildren<QWidget*>()) child->setFont(plain);
    auto* tableGrid = new QGridLayout(tableGroup);
    tableGrid->addWidget(m_tableLabel, 0, 0);
    tableGrid->addWidget(m_tableCombo, 1, 0);
    tableGrid->addWidget(m_lock, 1, 1);
    tableGrid->addWidget(m_deleteTable, 1, 2);
    tableGrid->addWidget(m_tableForLabel, 2, 0);
    tableGrid->addWidget(m_tableTitle, 3, 0, 1, 3);
    auto* tableButtons = new QHBoxLayout;
    tableButtons->addWidget(m_newTable);
    tableButtons->addWidget(m_saveTable);
    tableButtons->addWidget(m_importTable);
    tableButtons->addStretch();
    tableGrid->addLayout(tableButtons, 4, 0, 1, 3);

    m_close = Button("CloseButton", "Ok", this);

    auto* listHeader = new QHBoxLayout;
    listHeader->addWidget(m_inTableLabel);
    listHeader->addWidget(m_measurementLabel);
    listHeader->addStretch();
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_up);
    listButtons->addWidget(m_down);
    listButtons->addWidget(m_deleteMeasure);
    listButtons->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(listHeader);
    left->addWidget(m_list, 1);
    left->addLayout(listButtons);
    auto* right = new QVBoxLayout;
    right->addWidget(measureGroup);
    right->addWidget(tableGroup);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 2);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(closeRow);
    resize(620, 640);
}

void TMeasureTableForm::ConnectControls()
{
    // Makes a slot from a handler and runs it through Guarded. The slot takes no arguments, so Qt
    // drops what the signal carries, such as the new text or the checked state; the handlers read
    // the controls instead.
    auto on = [this](void (TMeasureTableForm::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    // A press that moves the selection runs the click at once; the release then runs nothing more.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] {
        m_rowChangedByPress = true;
        Guarded([this] { MeasurementListClick(); });
    });
    // Reads the flag and clears it in one step. With row 1 current, a press on row 3 runs the
    // click through currentRowChanged and sets the flag, and the release finds it set and only
    // clears it. A second click on row 3 changes no row, finds the flag clear and runs the click
    // from here.
    connect(m_list, &QListWidget::itemClicked, this, [this] {
        if (!std::exchange(m_rowChangedByPress, false)) Guarded([this] { MeasurementListClick(); });
    });
    // The signal comes for a changed text, colour or flag as well as for a tick. Code that changes
    // rows itself therefore blocks the list's signals first; otherwise each change would come back
    // here as if the user had clicked a box. The blocker does not stop the list's model, so the
    // rows are still redrawn.
    connect(m_list, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { Guarded([this, item] { MeasurementListClickCheck(item); }); });
    connect(m_list, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_options->popup(m_list->viewport()->mapToGlobal(at)); });
    connect(m_up, &QToolButton::clicked, this, on(&TMeasureTableForm::MeasurementUpButtonClick));
    connect(m_down, &QToolButton::clicked, this, on(&TMeasureTableForm::MeasurementDownButtonClick));
    connect(m_deleteMeasure, &QToolButton::clicked, this, on(&TMeasureTableForm::DeleteMeasureButtonClick));
    for (QLineEdit* edit : {m_name, m_value, m_picture})
        connect(edit, &QLineEdit::textChanged, this, on(&TMeasureTableForm::CheckGray));
    connect(m_dependent, &QCheckBox::toggled, this, on(&TMeasureTableForm::CheckGray));
    connect(m_notes, &QPlainTextEdit::textChanged, this, on(&TMeasureTableForm::CheckGray));
    connect(m_pictMemo, &QPlainTextEdit::textChanged, this, on(&TMeasureTableForm::PictMemoChange));
    connect(m_deletePicture, &QToolButton::clicked, this, on(&TMeasureTableForm::DeletePictureButtonClick));
    connect(m_newMeasure, &QPushButton::clicked, this, on(&TMeasureTableForm::NewMeasureButton1Click));
    connect(m_save, &QPushButton::clicked, this, on(&TMeasureTableForm::SaveButtonClick));
    connect(m_change, &QPushButton::clicked, this, on(&TMeasureTableForm::ChangeType1Click));
    // The signal comes only for a choice made by the user. The setCurrentIndex call in SelectTable
    // does not send it, so selecting a table from code does not run TableComboClick.
    connect(m_tableCombo, &QComboBox::activated, this,
            [this](int index) { Guarded([this, index] { TableComboClick(index); }); });
    // Unlike the combo's signal, this one also comes when code changes the box, so SelectTable,
    // SaveTableButtonClick and ImportTableButtonClick run LockTableClick whenever their setChecked
    // alters the state.
    connect(m_lock, &QCheckBox::toggled, this, on(&TMeasureTableForm::LockTableClick));
    connect(m_deleteTable, &QToolButton::clicked, this, on(&TMeasureTableForm::DeleteTableButtonClick));
    connect(m_newTable, &QPushButton::clicked, this, on(&TMeasureTableForm::NewTableButtonClick));
    connect(m_saveTable, &QPushButton::clicked, this, on(&TMeasureTableForm::SaveTableButtonClick));
    connect(m_importTable, &QPushButton::clicked, this, on(&TMeasureTableForm::ImportTableButtonClick));
    connect(m_close, &QPushButton::clicked, this, on(&TMeasureTableForm::CloseButtonClick));
    KeepToNameCharacters(m_name);
    KeepToNameCharacters(m_tableCombo);
    KeepToFileCharacters(this);
}

// The handlers run before the watched control sees the event, and every event then goes on to the
// base class, so the controls still behave as usual. The name box is read on the key's release
// because the press has already changed the text by then.
bool TMeasureTableForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_tableCombo && type == QEvent::KeyRelease) {
        Guarded([this] { TableComboKeyUp(); });
    } else if (watched == m_tableCombo && type == QEvent::FocusOut) {
        // Focus that goes to a message box or the combo's own list is no exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Guarded([this] { TableComboExit(); });
    } else if (watched == m_tableTitle && type == QEvent::MouseButtonRelease) {
        // A click into the offered title selects it whole, so typing replaces it; a title of the
        // designer's own, or a part dragged over, keeps the place clicked.
        if (m_tableTitle->text() == tr(kNewTableTitle) && !m_tableTitle->hasSelectedText())
            m_tableTitle->selectAll();
    } else if ((watched == m_picture || watched == m_panel || watched == m_pictureBox) &&
               type == QEvent::MouseButtonRelease) {
        Guarded([this] { PictureEditClick(); });
    }
    return QDialog::eventFilter(watched, event);
}

// Escape leaves as "Ok" does: the window has nothing to cancel, and the other windows show its changes.
void TMeasureTableForm::keyPressEvent(QKeyEvent* event)
{
    // Left to QDialog, a plain Escape would reject the dialog: done would still run FormClose, but
    // the main window would not be refreshed as CloseButtonClick does it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Guarded([this] { CloseButtonClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- The measurement list ---

void TMeasureTableForm::FillMeasurementList(const std::string& name)
{
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    int selected = -1;
    for (const pMeasureType& measure : Project().Measurements) {
        if (!measure || !IsPrompted(*measure)) continue;
        QListWidgetItem* item = NewShownRow(measure->Name, m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        if (selected < 0 && (measure->Name == name || measure->DisplayText() == name))
            selected = m_list->count() - 1;
    }
    if (selected < 0 && m_list->count() > 0) selected = 0;
    m_list->setCurrentRow(selected);
}

// Moves the selection without running MeasurementListClick, so nothing is asked or shown. The
// caller does what has to follow, as NewMeasureButton1Click does by calling the click itself.
void TMeasureTableForm::SelectRow(int row)
{
    const QSignalBlocker blocker(m_list);
    m_list->setCurrentRow(row);
}

// A negative entry stands for the current row. That can itself be -1 in an empty list, for which
// QListWidget::item gives null.
int TMeasureTableForm::Entry(int entry) const
{
    return entry < 0 ? m_list->currentRow() : entry;
}

// The row's whole text is the key into the project's measures, so a rename has to change the row
// and the measure together. Null when there is no such row or no measure of that name.
std::shared_ptr<MeasureType> TMeasureTableForm::MeasureOfEntry(int entry) const
{
    const QListWidgetItem* item = m_list->item(Entry(entry));
    return item ? Project().FindMeasure(WholeText(*item)) : nullptr;
}

// m_previousIndex is the row whose values the fields hold. With row 2 shown and row 5 clicked, the
// edits of row 2 are offered for saving before ShowSelected fills the fields from row 5. When they
// are to be saved but cannot be, AskSaveMeasurement has already put the selection back on row 2
// and nothing else may change.
void TMeasureTableForm::MeasurementListClick()
{
    const int row = m_list->currentRow();
    if (row != m_previousIndex) {
        if (m_previousIndex >= 0 && !AskSaveMeasurement(m_previousIndex)) return;
        ShowSelected();
        return;
    }
    // A click on the shown entry keeps what is being typed.
    StoreTableMembership(CurrentTable());
    UpdateControls();
}

void TMeasureTableForm::MeasurementListClickCheck(QListWidgetItem* item)
{
    if (!item) return;
    // Without a table, or under its lock, a new tick has nowhere to go and is taken back. The
    // signals are blocked because the change would otherwise enter this method again.
    if (Locked()) {
        const QSignalBlocker blocker(m_list);
        item->setCheckState(Qt::Unchecked);
        return;
    }
    // While the name box is empty all ticks are removed, so the store below leaves the table
    // without items.
    if (m_tableCombo->currentText().isEmpty()) {
        const QSignalBlocker blocker(m_list);
        for (int row = 0; row < m_list->count(); ++row) m_list->item(row)->setCheckState(Qt::Unchecked);
    }
    StoreTableMembership(CurrentTable());
}

// Sets every tick from the model, not from what the rows show, so a tick that has not been stored
// is lost here: StoreTableMembership has to run first where ticks may be newer than the table. The
// lock box is read too and must already have its final state. Rows that cannot be ticked lose
// their checkable flag and take the disabled text colour.
void TMeasureTableForm::RefreshChecks()
{
    const QSignalBlocker blocker(m_list);
    const MeasurementTableType* table = CurrentTable();
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        const EntryCheck check = CheckOfEntry(Project(), table, m_lock->isChecked(), WholeText(*item));
        item->setCheckState(check.ticked ? Qt::Checked : Qt::Unchecked);
        item->setFlags(check.enabled ? item->flags() | Qt::ItemIsUserCheckable
                                     : item->flags() & ~Qt::ItemIsUserCheckable);
        item->setForeground(check.enabled ? palette().text()
                                          : palette().brush(QPalette::Disabled, QPalette::Text));
    }
}

// From the first line on, m_previousIndex names the row the fields are about to show. The chosen
// picture file belonged to the measurement shown before; if it were kept, the next save would copy
// it over the picture of this one.
void TMeasureTableForm::ShowSelected()
{
    m_previousIndex = m_list->currentRow();
    m_newPictureFile.clear();
    ShowMeasurement();
    StoreTableMembership(CurrentTable());
    UpdateControls();
}

void TMeasureTableForm::ShowMeasurement()
{
    const pMeasureType measure = MeasureOfEntry(-1);
    // Without a measurement the fields keep their last contents; UpdateControls decides whether
    // they can still be used.
    if (!measure) return;
    ShowName(measure->Name);
    m_value->setText(ToQt(FormatNumber(measure->GetConstant("OrigValue", 0.0))));
    m_notes->setPlainText(ToQt(measure->Memo));
    m_dependent->setChecked(StyleDepends(*measure));
    m_picture->setText(ToQt(measure->GetStringParam("Picture")));
    ShowPicture(measure->PicturePath());
    m_pictMemo->setPlainText(FileExists(measure->TextPath()) ? ToQt(ReadDescription(measure->TextPath()))
                                                             : QString());
    // Taken back from the field and not from the file, so the two memo texts that Edits hands on
    // went through the same control and conversion, and a difference comes from editing.
    m_shownPictureMemo = FromQt(m_pictMemo->toPlainText());
}

// A picture that cannot be read gives a null pixmap and therefore no placement, and a refused
// placement ends the same way: the box is cleared, so the picture of the former measurement does
// not stay.
void TMeasureTableForm::ShowPicture(const std::string& path)
{
    const QPixmap picture = QPixmap::fromImage(ReadJpegPicture(path));
    std::optional<PicturePlacement> place;
    if (!picture.isNull()) place = PlacePicture(picture.width(), picture.height(), kMeasurePictureArea);
    if (!place) {
        m_pictureBox->clear();
        return;
    }
    m_pictureBox->setPixmap(picture);
    m_pictureBox->setGeometry(place->left, place->top, place->width, place->height);
}

// The field cuts a text to its maximum length, so the whole name is kept beside it for NameEdited.
// It is set first because setText sends textChanged at once, and a handler must not meet the new
// text with the old name.
void TMeasureTableForm::ShowName(const std::string& name)
{
    m_shownName = name;
    m_name->setText(ToQt(name));
}

std::string TMeasureTableForm::NameEdited() const
{
    return HeldText(m_name->text(), m_name->maxLength(), m_shownName);
}

// Collects what the fields hold at this moment. The test for changes and the test for validity
// both start from it, so they judge the same values.
MeasureEdits TMeasureTableForm::Edits() const
{
    MeasureEdits edits;
    edits.name = NameEdited();
    edits.value = FromQt(m_value->text());
    edits.dependent = m_dependent->isChecked();
    edits.notes = FromQt(m_notes->toPlainText());
    edits.picture = FromQt(m_picture->text());
    edits.pictureChosen = !m_newPictureFile.empty();
    edits.pictureMemo = FromQt(m_pictMemo->toPlainText());
    edits.shownPictureMemo = m_shownPictureMemo;
    return edits;
}

// The edits come from the fields whichever entry is given, so the entry must be the row the fields
// were filled from: m_previousIndex, or -1 while the shown row is still current. Another row would
// be compared with values that are not its own. Without a measurement nothing counts as changed.
bool TMeasureTableForm::MeasurementChanged(int entry) const
{
    const pMeasureType measure = MeasureOfEntry(entry);
    if (!measure) return false;
    // The lw:: is needed: inside the class the plain name finds this method and hides the free
    // function. The same holds for MeasurementValid, ApplyListOrder and UpdateControls.
    return lw::MeasurementChanged(Edits(), WholeText(*m_list->item(Entry(entry))), *measure,
                                  StyleDepends(*measure));
}

bool TMeasureTableForm::MeasurementValid(int entry) const
{
    const pMeasureType measure = MeasureOfEntry(entry);
    return measure && lw::MeasurementValid(Project(), Edits(), *measure);
}

// True means the caller may go on: nothing was changed, the user declined, or the edits were
// saved. False comes only when the user wanted to save and the values do not allow it; the
// selection then returns to the row whose edits are still in the fields. After a "no" the edits
// stay in the fields until they are filled again.
bool TMeasureTableForm::AskSaveMeasurement(int entry)
{
    if (!MeasurementChanged(entry)) return true;
    if (!theDisplay->AskYesNo("Do you want to save your changes to the Measurement?", "Save")) return true;
    if (CanSave(entry)) {
        SaveMeasurement(entry);
        return true;
    }
    theDisplay->ShowMessage("Problem with a measurement value", "Error saving measure");
    SelectRow(m_previousIndex);
    return false;
}

void TMeasureTableForm::SaveMeasurement(int entry)
{
    // Looked up before the row is renamed, since the row's text is what finds the measure.
    const pMeasureType measure = MeasureOfEntry(entry);
    if (!measure) return;
    const std::string name = NameEdited();
    {
        const QSignalBlocker blocker(m_list);
        SetShownRow(*m_list->item(Entry(entry)), name);
    }
    // Renamed before the style is told of the dependency, which is recorded under measure->Name:
    // in the other order it would be stored for the old name.
    measure->Rename(name);
    measure->SetConstant("OrigValue", ValueOfText(FromQt(m_value->text())));
    if (StyleTree* style = Project().CurrentStyle())
        style->Data.SetDependantMeasure(measure->Name, m_dependent->isChecked());
    measure->Memo = FromQt(m_notes->toPlainText());
    measure->SetPicture(FromQt(m_picture->text()));
    SavePictureAndNotes(*measure);
    // The saved description becomes the one to compare with, so it no longer counts as an edit.
    m_shownPictureMemo = FromQt(m_pictMemo->toPlainText());
}

// The counterpart of AskSaveMeasurement without a question, for commands that go on from the
// stored values: a new measurement and the saving of a table. On false the message has been shown,
// the fields are untouched and the caller has to stop.
bool TMeasureTableForm::StoreChangedMeasurement()
{
    if (!MeasurementChanged(-1)) return true;
    if (!MeasurementValid(-1)) {
        theDisplay->ShowMessage("Problem with a measurement value", "Error saving measure");
        return false;
    }
    SaveMeasurement(-1);
    return true;
}

void TMeasureTableForm::SavePictureAndNotes(MeasureType& measure)
{
    const std::string picture = FromQt(m_picture->text());
    // The description file goes with the picture, so without a picture name neither of them is
    // written.
    if (picture.empty()) return;
    if (picture != measure.GetStringParam("Picture") && m_newPictureFile.empty()) {
        const std::string jpg = PathOfText(PersonalSubFolderPath(kMeasurePicturesFolder), picture + ".jpg");
        const std::string txt = PathOfText(PersonalSubFolderPath(kMeasurePicturesFolder), picture + ".txt");
        if (FileExists(measure.PicturePath())) CopyFileChecked(measure.PicturePath(), jpg, true);
        if (FileExists(measure.TextPath())) CopyFileChecked(measure.TextPath(), txt, true);
    }
    // The file chosen in the dialog is copied only now, on saving. Choosing a picture and then
    // declining to save leaves the picture folder as it was.
    if (!m_newPictureFile.empty() && FileExists(m_newPictureFile))
        CopyFileChecked(m_newPictureFile, measure.PicturePath(), true);
    const QString description = m_pictMemo->toPlainText();
    if (!description.trimmed().isEmpty()) {
        std::string text;
        for (const QString& line : description.split('\n')) text += FromQt(line) + "\n";
        WriteTextFile(measure.TextPath(), text);
    }
    measure.SetPicture(picture);
    m_newPictureFile.clear();
}

void TMeasureTableForm::SaveButtonClick()
{
    if (!CanSave(-1)) return;  // as the button's state says
    SaveMeasurement(-1);
    UpdateControls();
}

// --- Pictures ---

void TMeasureTableForm::PictureEditClick()
{
    // The test is needed because clicks on the panel lead here too, and the panel is not among the
    // controls UpdateControls disables.
    if (!m_picture->isEnabled()) return;
    FileDialogRequest request = OpenFileRequest("PictureDialog", tr(kPictureFilter),
                                                PersonalSubFolderPath(kMeasurePicturesFolder), QString());
    request.file = FromQt(m_picture->text()) + ".jpg";
    const std::optional<std::string> chosen = Dialogs().Choose(request);
    if (!chosen) return;
    // A name the project cannot keep would come back as another measurement's picture: refused.
    if (const Message refusal = ChosenFileNameRefusal(*chosen); !refusal.Empty()) {
        theDisplay->ShowError(refusal);
        return;
    }
    // Only remembered here; SavePictureAndNotes copies the file when the measurement is saved.
    // Until then the preview is read from where the file lies.
    m_newPictureFile = *chosen;
    m_picture->setText(ToQt(TextOfFileName(FileNameWithoutExtension(*chosen, true))));
    ShowPicture(*chosen);
    UpdateControls();
}

// Clears the fields and nothing else: the measure gives up its picture name when it is saved, and
// no file is deleted here.
void TMeasureTableForm::DeletePictureButtonClick()
{
    m_newPictureFile.clear();  // a chosen picture goes with the name
    m_picture->clear();
    m_pictureBox->clear();
    UpdateControls();
}

// --- Measurements ---

void TMeasureTableForm::NewMeasureButton1Click()
{
    // Pending edits are stored first, because the fields are about to show the new measurement;
    // when they are not valid, none is made.
    if (!StoreChangedMeasurement()) return;
    LoomwiseDataClass& project = Project();
    const pMeasureType measure = MakeMeasure(project.UniqueMeasureName("New"), "0", kStaticKind);
    if (MainWindowServices* main = Main()) main->RefreshAfterMeasureChange(measure);
    project.AddMeasure(measure);
    // Remembered so that FormClose can hand the measurements made in this window to
    // DeleteUnusedNewMeasures.
    m_made.push_back(measure);
    QListWidgetItem* item = NewShownRow(measure->Name);
    // The item is prepared before it is in the list, so setting its flags and tick sends no
    // itemChanged.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    {
        const QSignalBlocker blocker(m_list);
        m_list->addItem(item);
    }
    SelectRow(m_list->count() - 1);
    // SelectRow sent no signal, so the click is run by hand. It sees a row other than
    // m_previousIndex and goes on to fill the fields from the new measurement.
    MeasurementListClick();
    SavePictureAndNotes(*measure);
    UpdateControls();
    m_name->setFocus();
}

void TMeasureTableForm::DeleteMeasureButtonClick()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item) return;
    const std::string name = WholeText(*item);
    LoomwiseDataClass& project = Project();
    // The question is asked only for a measure nothing refers to. For one in use it is left out
    // and DeleteMeasure is called directly; if that refuses, its reason is shown and the row
    // stays.
    if (!project.IsMeasureReferenced(name, nullptr) &&
        !theDisplay->AskYesNo("Delete Measure " + Quote(name), "Delete Measure"))
        return;
    Message reason;
    if (!project.DeleteMeasure(name, &reason)) {
        theDisplay->ShowMessage(reason, "Can not delete measure");
        return;
    }
    const int row = m_list->currentRow();
    {
        const QSignalBlocker blocker(m_list);
        // takeItem hands the item to the caller, who must delete it. Signals are blocked because
        // taking the current row selects another one, which would run the click while the fields
        // still hold the deleted measurement.
        delete m_list->takeItem(row);
    }
    // The selection stays at the same place or moves to the new last row. With five rows, deleting
    // row 1 leaves row 1, the former row 2, selected; deleting row 4 gives min(4, 3), so row 3.
    SelectRow(m_list->count() == 0 ? -1 : std::min(row, m_list->count() - 1));
    if (m_list->currentItem()) ShowName(WholeText(*m_list->currentItem()));
    // Called directly instead of through MeasurementListClick, which would see an unchanged row
    // number after most deletions and leave the deleted values in the fields, or else offer them
    // for saving.
    ShowSelected();
    ApplyListOrder();
    m_previousIndex = m_list->currentRow();
}

void TMeasureTableForm::ChangeName1Click()
{
    const pMeasureType measure = MeasureOfEntry(-1);
    if (!measure) return;
    theDisplay->RenameMeasure(measure);
    // The list is filled again because its row still has the old name, by which the measure could
    // no longer be found.
    FillMeasurementList(measure->Name);
    ShowName(measure->Name);
    // Has to come before ShowSelected, which stores the ticks: the rows were just made unticked,
    // and an unlocked table would lose its items.
    RefreshChecks();
    ShowSelected();  // the list was filled again: the fields show its selection
}

void TMeasureTableForm::ChangeType1Click()
{
    const pMeasureType measure = MeasureOfEntry(-1);
    if (!measure || !theDisplay->ChangeMeasureType(measure)) return;
    LoomwiseDataClass& project = Project();
    // Without a static measurement left the window closes; close also ends in done, so FormClose
    // runs as usual. The test also makes sure that FirstStaticMeasure has one to give. The list
    // then opens on that one, since the changed measurement may have no row any more.
    if (!project.HasStaticMeasure()) {
        close();
        return;
    }
    FillMeasurementList(project.FirstStaticMeasure()->Name);
    RefreshChecks();
    ShowSelected();
}

// Carries the order of the rows into the project, then into the current table, whose items are
// stored in row order, and finally sets the ticks from the stored table. The store must precede
// RefreshChecks, which would otherwise show the table's former items.
void TMeasureTableForm::ApplyListOrder()
{
    std::vector<std::string> names;
    for (int row = 0; row < m_list->count(); ++row) names.push_back(WholeText(*m_list->item(row)));
    lw::ApplyListOrder(Project(), names);
    StoreTableMembership(CurrentTable());
    RefreshChecks();
}

// The target counts in the list as it will be after the move, so one insertion serves both
// directions: moving A down in A, B, C takes it out, leaving B, C, and inserts it at 1, giving B,
// A, C. A step past either end does nothing. The same item is put back, so its name and tick
// travel with it.
void TMeasureTableForm::MoveSelected(int step)
{
    const int row = m_list->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= m_list->count()) return;
    {
        const QSignalBlocker blocker(m_list);
        QListWidgetItem* item = m_list->takeItem(row);
        m_list->insertItem(target, item);
    }
    ApplyListOrder();
    SelectRow(target);
    m_previousIndex = target;  // the shown measurement moved with its entry
    UpdateControls();
}

// --- Tables ---

MeasurementTableType* TMeasureTableForm::CurrentTable() const
{
    if (m_currentTableIndex < 0) return nullptr;
    int position = 0;
    for (MeasurementTableType* table : Project().Tables)
        if (position++ == m_currentTableIndex) return table;
    return nullptr;
}

// Having no table counts as locked, since a tick would have nothing to be stored in.
bool TMeasureTableForm::Locked() const
{
    return !CurrentTable() || m_lock->isChecked();
}

void TMeasureTableForm::FillTableCombo()
{
    const QSignalBlocker blocker(m_tableCombo);
    m_tableCombo->clear();
    for (const MeasurementTableType* table : Project().Tables)
        if (table) AddShownEntry(*m_tableCombo, table->Name);
}

// The index is set before the lock box because changing the box runs LockTableClick, which asks
// CurrentTable. Going from a saved table to an unsaved one unticks the lock; if the saved one were
// still current, the user would be asked whether to unlock it.
void TMeasureTableForm::SelectTable(int index)
{
    m_currentTableIndex = index;
    const MeasurementTableType* table = CurrentTable();
    {
        // The entry shows a long name by its start; the box's text is the name to edit, whole.
        const QSignalBlocker blocker(m_tableCombo);
        m_tableCombo->setCurrentIndex(index);
        if (table) m_tableCombo->setEditText(ToQt(table->Name));
    }
    m_lock->setChecked(table && table->Saved);  // a change runs LockTableClick
}

void TMeasureTableForm::ShowTable(MeasurementTableType* table)
{
    if (!table) {
        m_tableCombo->setEditText(QString());
        const QSignalBlocker blocker(m_list);
        for (int row = 0; row < m_list->count(); ++row) m_list->item(row)->setCheckState(Qt::Unchecked);
        return;
    }
    // While this is set, StoreTableMembership does nothing, so the new title together with the old
    // name or old ticks cannot be written into a table halfway through the filling.
    m_fillingTable = true;
    m_tableTitle->setText(ToQt(table->Title));
    m_tableCombo->setEditText(ToQt(table->Name));
    RefreshChecks();
    m_fillingTable = false;
}

// Reads the name, title and ticks of the controls into the table, so they must be showing this
// very table. The items are emptied and built again in row order: rows B, A, C with B and C ticked
// give B, C. A name that occurs twice is added once, and an item without a row is dropped.
void TMeasureTableForm::StoreTableMembership(MeasurementTableType* table)
{
    if (!table || m_fillingTable) return;
    table->Name = HeldText(m_tableCombo->currentText(), m_tableCombo->lineEdit()->maxLength(), table->Name);
    table->Title = FromQt(m_tableTitle->text());
    // A locked table keeps its items and their order, which its saved file follows.
    if (m_lock->isChecked()) return;
    table->Items.Flush(true);
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem* item = m_list->item(row);
        const std::string name = WholeText(*item);
        if (item->checkState() == Qt::Checked && !table->HasMeasure(name)) table->AddItem(name);
    }
}

// Nothing may be stored here before SelectTable: the box already holds the chosen entry's text,
// which would become the name of the table being left.
void TMeasureTableForm::TableComboClick(int index)
{
    SelectTable(index);
    ShowTable(CurrentTable());
    UpdateControls();
}

// Each released key stores the typed name in the table and then brings the combo's entry in line
// with it. When the entry already has the name, as after an arrow key, the method ends before
// touching the box.
void TMeasureTableForm::TableComboKeyUp()
{
    StoreTableMembership(CurrentTable());
    const MeasurementTableType* table = CurrentTable();
    if (!table || m_currentTableIndex >= m_tableCombo->count()) return;
    if (WholeEntryText(*m_tableCombo, m_currentTableIndex) == table->Name) return;
    const QString text = m_tableCombo->currentText();
    // Setting the text moves the cursor to the end. It is put back so that typing in the middle of
    // a name goes on where it was.
    const int cursor = m_tableCombo->lineEdit()->cursorPosition();
    // The entry takes the name by its start, and the box's text, which took the entry's, its own again.
    SetShownEntry(*m_tableCombo, m_currentTableIndex, table->Name);
    if (m_tableCombo->currentText() != text) m_tableCombo->setEditText(text);
    m_tableCombo->lineEdit()->setCursorPosition(cursor);
}

void TMeasureTableForm::TableComboExit()
{
    // Disabling the box while it has the focus makes it lose the focus as well; that is no exit by
    // the user and brings no message.
    if (!m_tableCombo->isEnabled()) return;
    const MeasurementTableType* table = CurrentTable();
    const QString text = m_tableCombo->currentText();
    const std::string name =
        table ? HeldText(text, m_tableCombo->lineEdit()->maxLength(), table->Name) : FromQt(text);
    int holders = 0;
    // The table's own name was stored while it was typed, so the current table counts as one
    // holder and a clash begins at two. Each comparison adds 0 or 1. The checks below only report
    // and bring the focus back; they do not undo the name.
    for (const MeasurementTableType* table : Project().Tables) holders += table && table->Name == name;
    const std::string fault = TableNameFault(name);
    if (name.empty())
        theDisplay->ShowMessage("Table must have a name", "Error");
    else if (holders >= 2)
        theDisplay->ShowMessage("Table must have a unique name", "Error");
    else if (!fault.empty())
        theDisplay->ShowMessage(TableNameMessage(fault), "Error");
    else
        return;
    // The focus goes back once the change of focus that left the combo is over.
    QTimer::singleShot(0, m_tableCombo, [combo = m_tableCombo] { combo->setFocus(); });
}

void TMeasureTableForm::LockTableClick()
{
    const MeasurementTableType* table = CurrentTable();
    if (!m_lock->isChecked() && table && table->Saved && !theDisplay->AskYesNo(kUnlockWarning, "Warning")) {
        // The tick returns without a signal, which would otherwise run this method again. Since
        // the lock is back where it was, rows and controls need no refresh.
        const QSignalBlocker blocker(m_lock);
        m_lock->setChecked(true);
        return;
    }
    RefreshChecks();
    UpdateControls();
}

void TMeasureTableForm::NewTableButtonClick()
{
    LoomwiseDataClass& project = Project();
    auto* table = new MeasurementTableType;
    table->Name = NextTableName(project);
    table->Title = kNewTableTitle;
    project.Tables.AddAtTail(table);
    {
        const QSignalBlocker blocker(m_tableCombo);
        AddShownEntry(*m_tableCombo, table->Name);
    }
    // The table went to the tail of the project's list and its entry to the end of the combo, so
    // both have the same position: with two tables before, the new one is 2 in each.
    SelectTable(m_tableCombo->count() - 1);
    ShowTable(CurrentTable());
    RefreshChecks();
    // The box may still be disabled from the time before this table, and a disabled control takes
    // no focus, so it is enabled before UpdateControls gets to it.
    m_tableCombo->setEnabled(true);
    m_tableCombo->setFocus();
    UpdateControls();
    m_tableCombo->lineEdit()->selectAll();  // typing replaces the offered name
}

void TMeasureTableForm::SaveTableButtonClick()
{
    MeasurementTableType* table = CurrentTable();
    // Pending edits of the measurement are stored first; if they are not valid the table is not
    // saved either.
    if (!table || !StoreChangedMeasurement()) return;
    StoreTableMembership(table);
    if (const std::string fault = TableNameFault(table->Name); !fault.empty()) {
        theDisplay->ShowMessage(TableNameMessage(fault), "Error");  // its file would lie elsewhere
        return;
    }
    // Written before anything says so: a table that could not be written stays as it was.
    Message reason;
    if (!Project().SaveTable(*table, &reason)) {
        theDisplay->ShowError("The table could not be saved:\n" + QuotePath(table->FilePath()) + ": " +
                              reason);
        return;
    }
    theDisplay->ShowText(kSavedText, Quote(table->Name) + " Saved", false);
    m_lock->setChecked(true);
    // Needed although LockTableClick does the same: if the lock was already ticked, setChecked
    // changes nothing and sends no signal.
    UpdateControls();
    RefreshChecks();
}

void TMeasureTableForm::ImportTableButtonClick()
{
    const std::optional<std::string> file = Dialogs().Choose(OpenFileRequest(
        "ImportMeasureDialog", tr(kTableFilter), PersonalSubFolderPath(kMeasureTablesFolder), QString()));
    if (!file) return;
    LoomwiseDataClass& project = Project();
    std::string name;
    {
        // The first reading goes into a table that is thrown away and serves to learn the name, so
        // the user can be asked about replacing before anything is replaced.
        MeasurementTableType scratch;
        try {
            if (!project.ImportTable(*file, scratch, false)) return;  // the file cannot be read
        } catch (const TableImportError& error) {
            theDisplay->ShowError(error.message());  // a name that cannot be a file name
            return;
        }
        name = scratch.Name;
    }
    MeasurementTableType* old = project.FindTable(name);
    if (old && !theDisplay->AskYesNo("Replace", "Replace table " + Quote(name) + "?")) return;
    // The new table is read first; the old one goes only when the import went through.
    auto table = std::make_unique<MeasurementTableType>();
    try {
        if (!project.ImportTable(*file, *table, true)) return;
    } catch (const TableImportError& error) {
        theDisplay->ShowError(error.message());
        return;
    }
    if (old) project.Tables.Detach(old, true);
    FillMeasurementList("");
    ShowTable(table.get());
    project.Tables.AddAtTail(table.release());
    FillTableCombo();
    // The imported table was added at the tail, so it is the last entry.
    SelectTable(m_tableCombo->count() - 1);
    // The imported table starts locked, whatever SelectTable has just made of its Saved flag.
    m_lock->setChecked(true);
    RefreshChecks();
    UpdateControls();
    ShowSelected();  // the list was filled again: the fields show its selection
}

void TMeasureTableForm::DeleteTableButtonClick()
{
    MeasurementTableType* table = CurrentTable();
    if (!table) return;
    // The pointer is not used after this line. The tables behind it move up by one place, so the
    // combo is filled again and a table is selected anew: the first, or -1 for none, for which
    // ShowTable clears the name and the ticks.
    Project().Tables.Detach(table, true);
    FillTableCombo();
    SelectTable(m_tableCombo->count() > 0 ? 0 : -1);
    ShowTable(CurrentTable());
    RefreshChecks();
    UpdateControls();
}

// --- State of the controls and closing ---

void TMeasureTableForm::UpdateControls()
{
    MeasureTableState state;
    for (const MeasurementTableType* table : Project().Tables) state.tableCount += table ? 1 : 0;
    const MeasurementTableType* table = CurrentTable();
    state.hasCurrentTable = table != nullptr;
    state.lockTicked = m_lock->isChecked();
    state.selectedRow = m_list->currentRow();
    state.rowCount = m_list->count();
    const pMeasureType measure = MeasureOfEntry(-1);
    if (measure) {
        state.inSomeTable = !Project().TableOfMeasure(measure->Name).empty();
        state.inCurrentTable = table && table->HasMeasure(measure->Name);
    }
    state.canSave = CanSave(-1);
    // A new measurement can be made when none is selected, or when the selected one has no pending
    // edits and is not still called "New". After typing "Waist" over "New" the button waits until
    // that is saved, because measure->Name is the stored name.
    state.canMakeNew = !measure || (!MeasurementChanged(-1) && measure->Name != "New");
    state.pictureNamed = !m_picture->text().isEmpty();
    const MeasureTableControls controls = lw::UpdateControls(state);
    for (QWidget* control : {static_cast<QWidget*>(m_tableLabel), static_cast<QWidget*>(m_tableForLabel),
                             static_cast<QWidget*>(m_tableTitle)})
        SetEnabled(control, controls.tableFields);
    SetEnabled(m_save, controls.save);
    SetEnabled(m_newMeasure, controls.newMeasure);
    for (QWidget* control : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_dependent),
                             static_cast<QWidget*>(m_notes), static_cast<QWidget*>(m_picture),
                             static_cast<QWidget*>(m_pictureBox), static_cast<QWidget*>(m_pictureLabel),
                             static_cast<QWidget*>(m_nameLabel), static_cast<QWidget*>(m_notesLabel),
                             static_cast<QWidget*>(m_change), static_cast<QWidget*>(m_deleteMeasure)})
        SetEnabled(control, controls.editable);
    SetEnabled(m_pictMemoLabel, controls.pictureDescription);
    SetEnabled(m_pictMemo, controls.pictureDescription);
    SetEnabled(m_saveTable, controls.saveTable);
    SetEnabled(m_tableCombo, controls.tableCombo);
    SetEnabled(m_lock, controls.tableCombo);
    SetEnabled(m_deleteTable, controls.deleteTable);
    for (QWidget* control :
         {static_cast<QWidget*>(m_inTableLabel), static_cast<QWidget*>(m_measurementLabel),
          static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_valueLabel), static_cast<QWidget*>(m_value)})
        SetEnabled(control, controls.selection);
    SetEnabled(m_up, controls.up);
    SetEnabled(m_down, controls.down);
}

void TMeasureTableForm::CloseButtonClick()
{
    if (MainWindowServices* main = Main()) main->FillDependentMeasures();
    done(kModalOk);
    // Comes after done, in which FormClose can still save edits and remove unused new
    // measurements, so the main window shows the final state.
    if (MainWindowServices* main = Main()) main->RefreshAll();
}

// Closing by "Ok", by Escape or by the window's own close button all passes through here. The flag
// is set before FormClose runs, so a second call, even one made while its question is open, does
// not start the closing work again.
void TMeasureTableForm::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        Guarded([this] { FormClose(); });
    }
    QDialog::done(result);
}

void TMeasureTableForm::FormClose()
{
    // Asked before the unused measurements are removed, since the save can still give a new
    // measurement its own name and values.
    AskSaveMeasurement(-1);  // the answer does not keep the window open
    DeleteUnusedNewMeasures(Project(), m_made);
}

// The main window is asked at each call and goes first. The window's own dialogs are made at the
// first need without it and kept, so the reference returned stays valid as long as the form.
FileDialogs& TMeasureTableForm::Dialogs()
{
    if (MainWindowServices* main = Main()) return main->Dialogs();
    if (!m_ownDialogs) m_ownDialogs = std::make_unique<QtFileDialogs>(this);
    return *m_ownDialogs;
}

}  // namespace lw

// The Style Manager's window: its controls, their events, filling on show and the piece and style
// commands. The rules that need no widgets are in viewformlogic.cpp.
#include "app/viewform.h"

#include "app/mainwindow.h"
#include "app/viewformlogic.h"
#include "app/viewoptionsform.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/textfiles.h"
#include "model/display.h"
#include "model/iterators.h"
#include "model/measureuse.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/buttonglyphs.h"
#include "ui/display/faultboxes.h"
#include "ui/guarded.h"
#include "ui/mainwindowservices.h"
#include "ui/qttext.h"
#include "ui/seams.h"
#include "ui/stylewindow/styleform.h"
#include "ui/stylewindow/stylewindows.h"
#include "ui/textfilters.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace lw {

TViewForm* ViewForm = nullptr;

namespace {

constexpr int kMinimumWidth = 535;
constexpr int kMinimumHeight = 250;
constexpr int kRightPanelWidth = 200;
constexpr int kPicturePanelSide = 104;  // the 100 x 100 picture area and its margins
constexpr const char* kStaticType = "STATIC";

// Raises the main window's mark suspension for its lifetime.
class MarkSuspension {
public:
    MarkSuspension() : m_window(MainWindow())
    {
        if (m_window) m_window->SuspendMarking();
    }
    ~MarkSuspension()
    {
        if (m_window) m_window->ResumeMarking();
    }
    MarkSuspension(const MarkSuspension&) = delete;
    MarkSuspension& operator=(const MarkSuspension&) = delete;

private:
    MainWindowServices* m_window;
};

void RefreshAllWindows()
{
    if (MainWindowServices* main = MainWindow()) main->RefreshAll();
}

void CloseOrphans()
{
    if (MainWindowServices* main = MainWindow()) main->CloseOrphanStyleWindows();
}

PieceType* CurrentPiece()
{
    return GetProject()->CurrentPiece();
}

QLabel* Caption(const char* text, QWidget* parent)
{
    return new QLabel(QObject::tr(text), parent);
}

QToolButton* ArrowButton(const char* name, Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    return button;
}

QToolButton* DeleteButton(const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(DeleteIcon());
    button->setToolTip(QObject::tr("Delete this condition"));
    return button;
}

QPushButton* Button(const char* name, const char* text, QWidget* parent)
{
    auto* button = new QPushButton(QObject::tr(text), parent);
    button->setObjectName(name);
    return button;
}

// The shown-style mark as an icon: a small filled eye-like dot.
QIcon MarkIcon()
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(30, 110, 200));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon(pixmap);
}

// The style windows of the main window that are not closing.
std::vector<TStyleForm*> OpenStyleForms()
{
    std::vector<TStyleForm*> windows;
    if (!Form1) return windows;
    for (StyleWindowBase* window : Form1->StyleWindows())
        if (auto* form = qobject_cast<TStyleForm*>(window); form && !form->Closing()) windows.push_back(form);
    return windows;
}

bool IsShown(const StyleTree& style)
{
    const std::vector<TStyleForm*> windows = OpenStyleForms();
    return std::any_of(windows.begin(), windows.end(),
                       [&](TStyleForm* w) { return w->StyleNode() == &style; });
}

}  // namespace

// --- Construction ---

TViewForm::TViewForm(QWidget* parent)
    : QMdiSubWindow(parent), m_geometry(this, {{"PicturePanel", 0}, {"RightPanel", 4}})
{
    setObjectName("ViewForm");
    setWindowTitle(tr("Style Manager"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_client = new QWidget(this);
    m_client->setObjectName("ViewFormClient");
    auto* row = new QHBoxLayout(m_client);
    row->addWidget(BuildLeftColumn(), 3);
    row->addWidget(BuildTreeColumn(), 3);
    row->addWidget(BuildPictureColumn(), 0);
    row->addWidget(BuildRightPanel(), 0);
    setWidget(m_client);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    resize(kMinimumWidth + kRightPanelWidth, 360);
    KeepToFileCharacters(m_client);
    ConnectHandlers();
    ConnectContextPopups();
    qApp->installEventFilter(this);
    // 1. The form base.
    m_geometry.RestorePositions();
    // 2. The pictures' folder.
    m_pictureFolder = PersonalSubFolderPath(kDesignersFolder);
    EnsureDirectory(m_pictureFolder);
    // 3. The right panel hidden, the window narrowed by its width.
    m_rightPanelWidth = m_rightPanel->width();
    m_rightPanel->hide();
    resize(std::max(kMinimumWidth, width() - m_rightPanelWidth), height());
    // 4.
    FillDependentMeasures();
}

TViewForm::~TViewForm()
{
    qApp->removeEventFilter(this);
    if (ViewForm == this) ViewForm = nullptr;
}

QWidget* TViewForm::BuildLeftColumn()
{
    auto* column = new QWidget(m_client);
    auto* grid = new QGridLayout(column);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Caption("Macro Title", column), 0, 0, 1, 2);
    m_macroName = new QLineEdit(column);
    m_macroName->setObjectName("MacroName");
    grid->addWidget(m_macroName, 1, 0, 1, 2);
    grid->addWidget(Caption("Name", column), 2, 0, 1, 2);
    m_nameEdit = new QLineEdit(column);
    m_nameEdit->setObjectName("NameEdit");
    grid->addWidget(m_nameEdit, 3, 0, 1, 2);
    // Typed keys pass NameKeyFilter (FilterNameKey); a title that comes in otherwise (pasted, dropped)
    // loses the same characters here, while a name is held to the rule when it is added.
    KeepToNameCharacters(m_macroName);
    grid->addWidget(Caption("Piece List", column), 4, 0, 1, 2);
    m_pieceList = new QListWidget(column);
    m_pieceList->setObjectName("PieceList");
    grid->addWidget(m_pieceList, 5, 0, 4, 1);
    m_flowUp = ArrowButton("FlowUpButton", Qt::UpArrow, column);
    m_flowDown = ArrowButton("FlowDownButton", Qt::DownArrow, column);
    m_deleteFlow = DeleteButton("DeleteFlowButton", column);
    grid->addWidget(m_flowUp, 5, 1);
    grid->addWidget(m_flowDown, 6, 1);
    grid->addWidget(m_deleteFlow, 7, 1);
    grid->setRowStretch(8, 1);
    m_addPiece = Button("AddPieceButton", "Add Piece", column);
    grid->addWidget(m_addPiece, 9, 0, 1, 2);
    return column;
}

QWidget* TViewForm::BuildTreeColumn()
{
    auto* column = new QWidget(m_client);
    auto* grid = new QGridLayout(column);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Caption("Style Tree", column), 0, 0, 1, 2);
    m_tree = new QTreeWidget(column);
    m_tree->setObjectName("StyleDisplayTree");
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setExpandsOnDoubleClick(false);  // the double click shows the style
    grid->addWidget(m_tree, 1, 0, 4, 1);
    m_styleUp = ArrowButton("StyleButtonUp", Qt::UpArrow, column);
    m_styleDown = ArrowButton("StyleButtonDown", Qt::DownArrow, column);
    m_deleteView = DeleteButton("DeleteViewButton", column);
    grid->addWidget(m_styleUp, 1, 1);
    grid->addWidget(m_styleDown, 2, 1);
    grid->addWidget(m_deleteView, 3, 1);
    grid->setRowStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    m_addStyle = Button("AddStyleButton", "Add Style", column);
    m_show = Button("ShowButton", "Show", column);
    buttons->addWidget(m_addStyle);
    buttons->addWidget(m_show);
    grid->addLayout(buttons, 5, 0, 1, 2);
    return column;
}

QWidget* TViewForm::BuildPictureColumn()
{
    auto* column = new QWidget(m_client);
    auto* box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(Caption("Active Style", column));
    m_activeStyles = new QComboBox(column);
    m_activeStyles->setObjectName("ActiveStyleList");
    box->addWidget(m_activeStyles);
    box->addWidget(Caption("Display Name", column));
    m_displayName = new QLineEdit(column);
    m_displayName->setObjectName("DisplayNameEdit");
    box->addWidget(m_displayName);
    box->addWidget(Caption("Picture", column));
    auto* panel = new QFrame(column);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setBackgroundRole(QPalette::Base);
    m_picturePanel = panel;
    m_picturePanel->setObjectName("PicturePanel");
    m_picturePanel->setFixedSize(kPicturePanelSide, kPicturePanelSide);
    m_picturePanel->setAutoFillBackground(true);
    m_picturePanel->setCursor(Qt::PointingHandCursor);
    m_styleImage = new QLabel(m_picturePanel);
    m_styleImage->setObjectName("StyleImage");
    m_styleImage->setToolTip(tr("max 400 x 400"));
    m_styleImage->setScaledContents(true);
    m_styleImage->hide();
    box->addWidget(m_picturePanel, 0, Qt::AlignHCenter);
    box->addStretch(1);
    m_conditional = Button("ConditionalButton", ">>", column);
    m_conditional->setToolTip(tr("Advanced"));
    m_conditional->setStatusTip(tr("Advanced: Dependent Measures and Exclusions"));
    box->addWidget(m_conditional);
    column->setFixedWidth(140);
    return column;
}

QWidget* TViewForm::BuildRightPanel()
{
    m_rightPanel = new QWidget(m_client);
    m_rightPanel->setObjectName("RightPanel");
    m_rightPanel->setFixedWidth(kRightPanelWidth);
    auto* box = new QVBoxLayout(m_rightPanel);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(Caption("Dependent Measures", m_rightPanel));
    m_measList = new QListWidget(m_rightPanel);
    m_measList->setObjectName("MeasList");
    box->addWidget(m_measList, 1);
    m_advanced = Button("AdvancedButton", "Exclusions", m_rightPanel);
    box->addWidget(m_advanced);
    m_rightPanel->resize(kRightPanelWidth, m_rightPanel->height());
    return m_rightPanel;
}

void TViewForm::ConnectHandlers()
{
    auto on = [this](auto handler) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(m_macroName, &QLineEdit::textChanged, this, on(&TViewForm::MacroNameChange));
    connect(m_nameEdit, &QLineEdit::textChanged, this, on(&TViewForm::CheckChange));
    // A click on the row already selected is a click too; a click that changes the row runs once.
    connect(m_pieceList, &QListWidget::currentRowChanged, this, [this] {
        m_rowChangedByPress = true;
        Guarded([this] { PieceListClick(); });
    });
    connect(m_pieceList, &QListWidget::itemClicked, this, [this] {
        if (!std::exchange(m_rowChangedByPress, false)) Guarded([this] { PieceListClick(); });
    });
    connect(m_addPiece, &QPushButton::clicked, this, on(&TViewForm::AddPieceButtonClick));
    connect(m_deleteFlow, &QToolButton::clicked, this, on(&TViewForm::DeleteFlowButtonClick));
    connect(m_flowUp, &QToolButton::clicked, this, on(&TViewForm::FlowUpButtonClick));
    connect(m_flowDown, &QToolButton::clicked, this, on(&TViewForm::FlowDownButtonClick));
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, on(&TViewForm::StyleDisplayTreeChange));
    connect(m_tree, &QTreeWidget::itemClicked, this, on(&TViewForm::CheckChange));
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, on(&TViewForm::ShowButtonClick));
    connect(m_styleUp, &QToolButton::clicked, this, on(&TViewForm::StyleButtonUpClick));
    connect(m_styleDown, &QToolButton::clicked, this, on(&TViewForm::StyleButtonDownClick));
    connect(m_deleteView, &QToolButton::clicked, this, on(&TViewForm::DeleteViewButtonClick));
    connect(m_addStyle, &QPushButton::clicked, this, on(&TViewForm::AddStyleButtonClick));
    connect(m_show, &QPushButton::clicked, this, on(&TViewForm::ShowButtonClick));
    connect(m_activeStyles, &QComboBox::activated, this,
            [this](int index) { Guarded([&] { ActiveStyleListChange(index); }); });
    connect(m_displayName, &QLineEdit::textChanged, this, on(&TViewForm::DisplayNameEditChange));
    connect(m_conditional, &QPushButton::clicked, this, on(&TViewForm::ToggleRightPanel));
    connect(m_measList, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { Guarded([&] { MeasListClickCheck(item); }); });
    connect(m_measList, &QListWidget::itemDoubleClicked, this, on(&TViewForm::MeasListDblClick));
    connect(m_advanced, &QPushButton::clicked, this, [] { Guarded([] { ShowExclusionRules(); }); });
}

// --- Closing ---

void TViewForm::CloseByMainWindow()
{
    m_closeAllowed = true;
    close();
}

void TViewForm::closeEvent(QCloseEvent* event)
{
    if (!m_closeAllowed) {
        event->ignore();  // nothing but the main window could open it again
        return;
    }
    if (ViewForm == this) ViewForm = nullptr;
    // The frame maximises the Style Manager along with the style windows when it comes forward; its
    // own size is the one to keep for the next time, not the frame's.
    if (isMaximized() || isMinimized()) showNormal();
    // Made again, the window is narrowed by the right panel it hides: kept with the panel shown, it comes
    // back at the width it had instead of a panel narrower each time.
    if (m_rightPanel->isHidden()) ToggleRightPanel();
    QMdiSubWindow::closeEvent(event);
}

void TViewForm::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    // Filled when first shown; later showings (another child window un-maximised) keep the state.
    if (!event->spontaneous() && !std::exchange(m_shown, true)) {
        Guarded([this] { FormShow(); });
        KeepWithinWorkArea();  // a place kept from a larger screen
    }
}

void TViewForm::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    // The window has no buttons to come back from a maximised state: it keeps its own size and place
    // whatever the style windows do. Put back once the frame has finished the change.
    if (event->type() == QEvent::WindowStateChange && isMaximized())
        QTimer::singleShot(0, this, [this] {
            if (!isMaximized()) return;
            showNormal();
            KeepWithinWorkArea();
        });
}

void TViewForm::KeepWithinWorkArea()
{
    const QMdiArea* area = mdiArea();
    if (!area || isMaximized() || isMinimized()) return;
    const QRect work = area->viewport()->rect();
    QRect frame = geometry();
    frame.setWidth(std::max(minimumWidth(), std::min(frame.width(), work.width())));
    frame.setHeight(std::max(minimumHeight(), std::min(frame.height(), work.height())));
    if (frame.right() > work.right()) frame.moveRight(work.right());
    if (frame.bottom() > work.bottom()) frame.moveBottom(work.bottom());
    if (frame.left() < work.left()) frame.moveLeft(work.left());
    if (frame.top() < work.top()) frame.moveTop(work.top());
    if (frame != geometry()) setGeometry(frame);
}

// --- Events of the controls ---

bool TViewForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Close) {
        if (auto* window = qobject_cast<TStyleForm*>(watched)) {
            const StyleTree* style = window->StyleNode();
            ClearStyleShownMark(style ? style->Data.Caption : FromQt(window->windowTitle()));
        }
        return QMdiSubWindow::eventFilter(watched, event);
    }
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backspace && (watched == m_pieceList || watched == m_tree)) {
            if (watched == m_pieceList)
                Guarded([this] { DeleteFlowButtonClick(); });
            else
                Guarded([this] { DeleteViewButtonClick(); });
            return true;
        }
        if (watched == m_macroName || watched == m_nameEdit) return FilterNameKey(watched, event);
    }
    if (type == QEvent::MouseButtonPress && watched == m_pieceList->viewport()) m_rowChangedByPress = false;
    if (type == QEvent::MouseButtonPress && (watched == m_picturePanel || watched == m_styleImage))
        m_pressedOnPicture = true;
    if (type == QEvent::MouseButtonRelease && (watched == m_picturePanel || watched == m_styleImage) &&
        std::exchange(m_pressedOnPicture, false)) {
        Guarded([this] { StyleImageClick(); });
        return true;
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

// NameKeyFilter on a typed character; in MacroName a character that passes marks the project modified.
// Text that comes without a key (pasted, dropped) loses the refused characters in MacroName's own filter
// and marks through MacroNameChange; Add Piece and Add Style refuse a name that holds one.
bool TViewForm::FilterNameKey(QObject* watched, QEvent* event)
{
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text.size() != 1) return false;
    std::string typed = FromQt(text);
    char key = typed.empty() ? '\0' : typed[0];
    NameKeyFilter(key);
    if (key == '\0') return true;
    if (watched == m_macroName && MainWindow()) MainWindow()->MarkModified();
    return false;
}

void TViewForm::MacroNameChange()
{
    LoomwiseDataClass* project = GetProject();
    const std::string text = FromQt(m_macroName->text());
    if (text == project->MacroName) return;
    project->MacroName = text;
    // However the text came (typed, pasted, dropped) it is a change of the project, unless the window
    // is filling itself.
    if (!m_filling && MainWindow()) MainWindow()->MarkModified();
}

// --- Filling ---

void TViewForm::FormShow()
{
    m_filling = true;
    RefreshStyleManager();
    {
        const QSignalBlocker blocker(m_macroName);
        m_macroName->setText(ToQt(GetProject()->MacroName));
    }
    {
        const QSignalBlocker blocker(m_pieceList);
        m_pieceList->clear();
        for (PieceType* piece : GetProject()->Pieces)
            if (piece) m_pieceList->addItem(ToQtShown(piece->GetName()));
    }
    SelectRow(CurrentPieceIndex);
    PieceListClick();
    CheckChange();
    m_filling = false;
    m_pieceList->setFocus();  // the designer starts with the pieces, not typing into the title
}

void TViewForm::RefreshStyleManager()
{
    LoomwiseDataClass* project = GetProject();
    int row = 0;
    for (PieceType* piece : project->Pieces) {
        if (!piece) continue;
        if (row >= m_pieceList->count()) break;
        m_pieceList->item(row++)->setText(ToQtShown(piece->GetName()));
    }
    if (m_pieceList->count() == 0) return;
    PieceType* current = CurrentPiece();
    if (!current) return;
    {
        const QSignalBlocker blocker(m_tree);
        if (m_tree->topLevelItemCount() == 0)
            m_tree->addTopLevelItem(new QTreeWidgetItem(QStringList("Blank")));
        SyncStyleTree(*current->Root, *m_tree->topLevelItem(0));
    }
    // Selecting the first node is a change of the tree's selection, with its handler: the main window's
    // commands follow the style that is current now.
    if (!SelectedNode()) m_tree->setCurrentItem(m_tree->topLevelItem(0));
    {
        const QSignalBlocker blocker(m_nameEdit);
        m_nameEdit->clear();
    }
    FillActiveStyleList();
    StyleSelectionChanged();
}

void TViewForm::SyncStyleTree(StyleTree& style, QTreeWidgetItem& node)
{
    SetNodeCaption(node, style.Data.Caption);
    // A style waiting for the closing windows to go counts as shown.
    SetMark(node, IsShown(style) || DeferredStyleNode() == &style ? 1 : -1);
    int index = 0;
    for (StyleTree* child = style.FirstChild; child; child = child->NextSibling, ++index) {
        if (index >= node.childCount()) node.addChild(new QTreeWidgetItem);
        SyncStyleTree(*child, *node.child(index));
    }
    while (node.childCount() > index) delete node.takeChild(node.childCount() - 1);
}

void TViewForm::FillActiveStyleList()
{
    const QSignalBlocker blocker(m_activeStyles);
    m_activeStyles->clear();
    PieceType* piece = CurrentPiece();
    if (!piece) return;
    for (int n = 0; StyleTree* style = piece->StyleAt(n, false); ++n)
        m_activeStyles->addItem(ToQtShown(style->Data.Caption));
    m_activeStyles->setCurrentIndex(piece->SelectedStyleNumber);
}

void TViewForm::StyleSelectionChanged()
{
    const MarkSuspension suspended;
    bool deletable = false;
    if (QTreeWidgetItem* node = SelectedNode()) {
        m_show->setEnabled(true);
        CurrentStyleName = NodeCaption(*node);
        StyleTree* style = SelectedStyle();
        m_displayName->setText(style ? ToQt(StyleDisplayName(*style)) : QString());
        deletable = style && node->parent() != nullptr;
    } else {
        PieceType* piece = CurrentPiece();
        CurrentStyleName = piece ? piece->GetName() : std::string();
        m_show->setEnabled(false);
    }
    m_deleteView->setEnabled(deletable);
    CheckChange();
    StyleTree* style = SelectedNode() ? SelectedStyle() : nullptr;
    StyleTree* parent = style ? StyleTree::FindParent(style) : nullptr;
    m_styleUp->setEnabled(parent && parent->FirstChild != style);
    m_styleDown->setEnabled(style && style->NextSibling);
    ShowStylePicture();
    FillDependentMeasures();
}

void TViewForm::CheckChange()
{
    ViewFormState state;
    state.name = FromQt(m_nameEdit->text());
    state.pieceRows = m_pieceList->count();
    state.selectedRow = m_pieceList->currentRow();
    state.styleSelected = SelectedNode() != nullptr;
    FillNameState(*GetProject(), state);
    const ViewFormButtons buttons = lw::CheckChange(state);
    m_addPiece->setEnabled(buttons.addPiece);
    m_nameEdit->setEnabled(buttons.nameEdit);
    m_addStyle->setEnabled(buttons.addStyle);
    m_deleteFlow->setEnabled(buttons.deleteFlow);
    m_flowUp->setEnabled(buttons.flowUp);
    m_flowDown->setEnabled(buttons.flowDown);
}

// --- Pieces ---

void TViewForm::PieceListClick()
{
    const MarkSuspension suspended;
    CurrentPieceIndex = m_pieceList->currentRow();
    {
        const QSignalBlocker blocker(m_tree);
        m_tree->setCurrentItem(nullptr);
        m_tree->clearSelection();
    }
    RefreshStyleManager();
    m_tree->expandAll();
    StyleSelectionChanged();
}

void TViewForm::RefillPieceList(std::string name)
{
    PieceType* current = CurrentPiece();
    if (name.empty() && current) name = current->GetName();
    {
        const QSignalBlocker blocker(m_pieceList);
        m_pieceList->clear();
        CurrentPieceIndex = 0;
        int row = 0;
        for (PieceType* piece : GetProject()->Pieces) {
            if (!piece) continue;
            m_pieceList->addItem(ToQtShown(piece->GetName()));
            if (piece->GetName() == name) CurrentPieceIndex = row;
            ++row;
        }
    }
    SelectRow(CurrentPieceIndex);
    PieceListClick();
}

void TViewForm::AddPieceButtonClick()
{
    ViewFormState state;
    state.name = FromQt(m_nameEdit->text());
    FillNameState(*GetProject(), state);
    if (!lw::CheckChange(state).addPiece) return;  // as the button's state says
    const std::string& name = state.name;
    auto* piece = new PieceType(name);
    RefreshAllWindows();
    LoomwiseDataClass* project = GetProject();
    if (m_pieceList->currentRow() < 0) {
        project->Pieces.AddAtTail(piece);
    } else {
        CurrentPieceIndex = m_pieceList->currentRow();
        project->Pieces.AddAfter(CurrentPiece(), piece);  // at the end when there is no current piece
    }
    RefillPieceList(name);
    m_nameEdit->clear();
}

void TViewForm::DeleteFlowButtonClick()
{
    LoomwiseDataClass* project = GetProject();
    if (ListCount(project->Pieces) < 2) return;  // a project keeps at least one piece
    const WaitCursor wait;
    PieceType* piece = CurrentPiece();
    if (!piece) return;
    if (!theDisplay->AskYesNo(DeletePieceQuestion(*piece), kDeletePieceCaption)) return;
    if (const auto refusal = CheckDeletePiece(*project, *piece)) {
        theDisplay->ShowAlert(refusal->text, refusal->caption);
        return;
    }
    // The piece's windows go first, so that no refresh evaluates a style that is no longer in the
    // project and no window keeps a node that is freed.
    std::vector<StyleTree*> styles;
    piece->Root->CollectSubtree(styles);
    CloseWindowsOf(styles);
    project->Pieces.Detach(piece, false);
    RefreshAllWindows();
    delete piece;
    {
        const QSignalBlocker blocker(m_pieceList);
        delete m_pieceList->takeItem(CurrentPieceIndex);
        if (CurrentPieceIndex >= m_pieceList->count()) CurrentPieceIndex = m_pieceList->count() - 1;
    }
    // Selecting the row is no click: the tree takes the next piece's styles into its nodes, and a
    // selected node that is still there stays selected.
    SelectRow(CurrentPieceIndex);
    RefreshStyleManager();
    CloseOrphans();
}

void TViewForm::FlowUpButtonClick()
{
    const WaitCursor wait;
    const int row = m_pieceList->currentRow();
    if (row < 1 || !MovePieceAbove(*GetProject(), row)) return;
    RefreshAllWindows();  // the order is the macro's: the project is changed
    SelectRow(row - 1);
    PieceListClick();
}

void TViewForm::FlowDownButtonClick()
{
    const WaitCursor wait;
    const int row = m_pieceList->currentRow();
    if (row < 0 || row + 1 >= m_pieceList->count() || !MovePieceAbove(*GetProject(), row + 1)) return;
    RefreshAllWindows();
    SelectRow(row + 1);
    PieceListClick();
}

// --- Styles ---

void TViewForm::StyleDisplayTreeChange()
{
    StyleSelectionChanged();
    if (Form1) Form1->UpdateCommandStates();
}

void TViewForm::AddStyleButtonClick()
{
    QTreeWidgetItem* node = SelectedNode();
    StyleTree* parent = node ? SelectedStyle() : nullptr;
    if (!parent) return;
    ViewFormState state;
    state.name = FromQt(m_nameEdit->text());
    FillNameState(*GetProject(), state);
    if (state.name.empty() || state.nameIsStyle || state.nameRefused) return;  // as the button says
    const std::string& name = state.name;
    parent->AddSubStyle(name);
    {
        const QSignalBlocker blocker(m_tree);
        auto* child = new QTreeWidgetItem;
        SetNodeCaption(*child, name);
        node->addChild(child);
        SetMark(*child, -1);
        node->setExpanded(true);
    }
    FillActiveStyleList();
    m_nameEdit->clear();
    m_displayName->clear();
    CheckChange();
    RefreshAllWindows();
}

void TViewForm::DeleteViewButtonClick()
{
    const WaitCursor wait;
    StyleTree* style = SelectedNode() ? SelectedStyle() : nullptr;
    if (!style) return;
    if (!theDisplay->AskYesNo(DeleteStyleQuestion(*style), kDeleteStyleCaption)) return;
    if (const auto refusal = CheckDeleteStyle(*GetProject(), *style)) {
        theDisplay->ShowAlert(refusal->text, refusal->caption);
        return;
    }
    StyleTree* parent = StyleTree::FindParent(style);
    if (!parent) return;
    std::vector<StyleTree*> styles{style};
    for (StyleTree* child = style->FirstChild; child; child = child->NextSibling)
        child->CollectSubtree(styles);
    CloseWindowsOf(styles);
    parent->DeleteChild(style);  // unlinked and freed by the model, which keeps the piece's choice valid
    RefreshAllWindows();
    RefreshStyleManager();
    CloseOrphans();
}

void TViewForm::StyleButtonUpClick()
{
    StyleTree* style = SelectedNode() ? SelectedStyle() : nullptr;
    PieceType* piece = CurrentPiece();
    if (!style || !piece) return;
    piece->MoveStyleUp(style);
    RefreshAllWindows();  // the order of the styles is the macro's
    RefreshStyleManager();
    SelectNodeByText(style->Data.Caption);
}

void TViewForm::StyleButtonDownClick()
{
    const WaitCursor wait;
    StyleTree* style = SelectedNode() ? SelectedStyle() : nullptr;
    PieceType* piece = CurrentPiece();
    if (!style || !style->NextSibling || !piece) return;
    piece->MoveStyleUp(style->NextSibling);
    RefreshAllWindows();
    RefreshStyleManager();
    SelectNodeByText(style->Data.Caption);
}

void TViewForm::ShowButtonClick()
{
    const WaitCursor wait;
    FaultBoxes::BeginCommand();
    if (QTreeWidgetItem* node = SelectedNode()) {
        SetMark(*node, Mark(*node) == 1 ? -1 : 1);
        node->setExpanded(true);  // showing or hiding a style never hides its child styles
    }
    ShowMarkedStyles();
    if (Form1)
        if (auto* active = qobject_cast<TStyleForm*>(Form1->ActiveStyleWindow());
            active && !active->Closing())
            active->ZoomToFit(false);
}

void TViewForm::ShowMarkedStyles()
{
    // A style chosen by an earlier Show and not opened yet is not to be opened any more.
    SetDeferredStyleNode(nullptr);
    for (TStyleForm* window : OpenStyleForms()) RequestStyleWindowClose(*window);
    PieceType* piece = CurrentPiece();
    if (!piece) return;
    std::vector<QTreeWidgetItem*> marked;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (Mark(**it) == 1) marked.push_back(*it);
    for (QTreeWidgetItem* node : marked) {
        const std::string caption = NodeCaption(*node);
        const QString title = ToQtShown(caption);
        const std::vector<TStyleForm*> present = OpenStyleForms();
        const bool shown = std::any_of(present.begin(), present.end(), [&](TStyleForm* w) {
            return w->windowTitle() == title && piece->HasStyle(w->StyleNode());
        });
        StyleTree* style = piece->FindStyle(caption);
        if (shown || !style) continue;
        if (PendingStyleWindowCloses() != 0)
            SetDeferredStyleNode(style);
        else
            OpenStyleWindow(style);
    }
}

void TViewForm::ActiveStyleListChange(int index)
{
    PieceType* piece = CurrentPiece();
    if (!piece || index < 0) return;
    piece->SetSelectedStyle(index);
    RefreshAllWindows();  // sets the data-changed flag and marks the project modified
    if (Form1) Form1->update();
}

void TViewForm::DisplayNameEditChange()
{
    if (m_filling || m_displayName->text().isEmpty() || !SelectedNode()) return;
    StyleTree* style = SelectedStyle();
    if (!style) return;
    const std::string name = FromQt(m_displayName->text());
    // A selection puts the name the style shows into the box: stored, it changes no drawing, and a
    // selection is no change that redraws (and tells a window's faults again).
    const bool shownAlready = name == StyleDisplayName(*style);
    style->Data.DisplayName = name;
    if (!shownAlready) RefreshAllWindows();
}

void TViewForm::ClearStyleShownMark(const std::string& caption)
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (NodeCaption(**it) == caption) SetMark(**it, -1);
}

// --- Pictures ---

void TViewForm::StyleImageClick()
{
    StyleTree* style = GetProject()->CurrentStyle();
    if (!style || !Form1) return;  // no style to give a picture
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.dialogName = "OpenPicture";
    request.filters = "JPEG (*.jpg)";
    request.folder = m_pictureFolder;
    const std::string known = style->PictureFilePath();
    if (!style->GetPictureFile().empty() && FileExists(known)) request.file = known;
    const std::optional<std::string> chosen = Form1->Dialogs().Choose(request);
    if (!chosen || chosen->empty()) return;
    // A name the project cannot keep would come back as another picture's: refused, naming why.
    if (const Message refusal = ChosenFileNameRefusal(*chosen); !refusal.Empty()) {
        theDisplay->ShowError(refusal);
        return;
    }
    style->SetPictureFile(*chosen);
    if (MainWindow()) MainWindow()->MarkModified();  // the picture's name is saved with the style
    CopyFileChecked(*chosen, style->PictureFilePath(), true);
    ShowStylePicture();
}

void TViewForm::ShowStylePicture()
{
    StyleTree* style = GetProject()->CurrentStyle();
    QPixmap picture;
    if (style && !style->GetPictureFile().empty())
        picture = QPixmap::fromImage(ReadJpegPicture(style->PictureFilePath()));
    if (picture.isNull()) {
        ClearShownPicture();
        return;
    }
    const std::optional<PicturePlacement> place =
        PlacePicture(picture.width(), picture.height(), kStylePictureArea);
    if (!place) {
        ClearShownPicture();
        return;
    }
    m_styleImage->setPixmap(
        picture.scaled(place->width, place->height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_styleImage->setGeometry(place->left, place->top, place->width, place->height);
    m_styleImage->show();
}

void TViewForm::ClearShownPicture()
{
    m_styleImage->clear();
    m_styleImage->hide();
}

// --- Dependent measurements ---

void TViewForm::FillDependentMeasures()
{
    const QSignalBlocker blocker(m_measList);
    // The highlighted entry's measurement, by name: its text may change with the tick (" D").
    const QListWidgetItem* highlighted = m_measList->currentItem();
    const QString remembered = highlighted ? highlighted->data(Qt::UserRole).toString() : QString();
    const LoomwiseDataClass* project = ProjectIfAny();
    m_measList->clear();
    // Without a current style (e.g. right after an Open) nothing is ticked.
    const StyleTree* style = project ? project->CurrentStyle() : nullptr;
    // The dependent marks gathered once, not asked of every style for each measurement.
    const std::optional<MeasureUse> use =
        project ? std::optional<MeasureUse>(std::in_place, *project) : std::nullopt;
    EachMeasure measures;
    while (pMeasureType measure = measures.Next()) {
        if (!measure->HasType(kStaticType)) continue;
        // Made whole before it joins the list: an item's change inside the list looks for its row.
        const std::string text = use ? use->DisplayText(*measure) : measure->DisplayText();
        auto* item = new QListWidgetItem(ToQtShown(text));
        item->setData(kEntryTextRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(style && style->DependsOnMeasure(*measure) ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, ToQt(measure->Name));
        m_measList->addItem(item);
        if (!remembered.isEmpty() && ToQt(measure->Name) == remembered) m_measList->setCurrentItem(item);
    }
}

void TViewForm::MeasListClickCheck(QListWidgetItem* item)
{
    if (!item) return;
    m_measList->setCurrentItem(item);  // the toggled entry is the highlighted one
    StyleTree* style = GetProject()->CurrentStyle();
    pMeasureType measure = GetProject()->FindMeasureByDisplayText(EntryText(*item));
    if (style && measure) style->Data.SetDependantMeasure(measure->Name, item->checkState() == Qt::Checked);
    // The list is refilled from the event loop: the toggled entry is still inside its own change here.
    QMetaObject::invokeMethod(
        this, [this] { Guarded([this] { FillDependentMeasures(); }); }, Qt::QueuedConnection);
    if (style && measure) RefreshAllWindows();
}

void TViewForm::MeasListDblClick()
{
    const QListWidgetItem* item = m_measList->currentItem();
    if (!item || !item->isSelected()) return;
    if (pMeasureType measure = GetProject()->FindMeasureByDisplayText(EntryText(*item)))
        theDisplay->EditItemAndRefresh(measure);
}

void TViewForm::ToggleRightPanel()
{
    if (m_rightPanel->isVisible()) {
        m_rightPanel->hide();
        resize(std::max(kMinimumWidth, width() - m_rightPanelWidth), height());
        m_conditional->setText(">>");
    } else {
        m_rightPanel->show();
        resize(width() + m_rightPanelWidth, height());
        m_conditional->setText("<<");
        KeepWithinWorkArea();  // widened towards the frame's edge: moved back in
    }
}

// --- Helpers ---

int TViewForm::Mark(const QTreeWidgetItem& node)
{
    const QVariant mark = node.data(0, kMarkRole);
    return mark.isValid() ? mark.toInt() : -1;
}

void TViewForm::SetMark(QTreeWidgetItem& node, int mark)
{
    if (Mark(node) == mark && node.data(0, kMarkRole).isValid()) return;
    node.setData(0, kMarkRole, mark);
    node.setIcon(0, mark == 1 ? MarkIcon() : QIcon());
}

std::string TViewForm::NodeCaption(const QTreeWidgetItem& node)
{
    return node.data(0, kCaptionRole).toByteArray().toStdString();
}

void TViewForm::SetNodeCaption(QTreeWidgetItem& node, const std::string& caption)
{
    // The caption's own bytes: a copy, not a conversion, however long the caption is.
    const QByteArray whole(caption.data(), static_cast<qsizetype>(caption.size()));
    if (node.data(0, kCaptionRole).toByteArray() == whole) return;
    node.setData(0, kCaptionRole, whole);
    node.setText(0, ToQtShown(caption));
}

std::string TViewForm::EntryText(const QListWidgetItem& item)
{
    return item.data(kEntryTextRole).toByteArray().toStdString();
}

QTreeWidgetItem* TViewForm::SelectedNode() const
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

StyleTree* TViewForm::SelectedStyle() const
{
    QTreeWidgetItem* node = SelectedNode();
    PieceType* piece = CurrentPiece();
    return node && piece ? piece->FindStyle(NodeCaption(*node)) : nullptr;
}

void TViewForm::SelectRow(int row)
{
    const QSignalBlocker blocker(m_pieceList);
    m_pieceList->setCurrentRow(row);
}

void TViewForm::SelectNodeByText(const std::string& text)
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (NodeCaption(**it) != text) continue;
        m_tree->setCurrentItem(*it);  // the selection change runs StyleDisplayTreeChange
        return;
    }
}

void TViewForm::CloseWindowsOf(const std::vector<StyleTree*>& styles)
{
    auto listed = [&](const StyleTree* node) {
        return std::find(styles.begin(), styles.end(), node) != styles.end();
    };
    if (listed(DeferredStyleNode())) SetDeferredStyleNode(nullptr);
    if (!Form1) return;
    for (StyleWindowBase* window : Form1->StyleWindows()) {
        if (!listed(window->StyleNode())) continue;
        const std::string caption = window->StyleNode()->Data.Caption;
        window->ClearStyleNode();
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            frame->close();
        else
            window->close();
        ClearStyleShownMark(caption);
    }
}

// --- The main window's ways ---

void CreateStyleManager(TForm1& form)
{
    // One that the frame has let go of (closing every child window) is on its way out.
    if (ViewForm && !form.MdiArea()->subWindowList().contains(ViewForm)) ViewForm = nullptr;
    if (ViewForm) {
        form.MdiArea()->setActiveSubWindow(ViewForm);
        return;
    }
    auto* window = new TViewForm;
    ViewForm = window;
    form.MdiArea()->addSubWindow(window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->show();
}

void CloseStyleManager()
{
    if (ViewForm) ViewForm->CloseByMainWindow();
}

}  // namespace lw

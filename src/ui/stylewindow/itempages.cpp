// The item lists of the style window and their controls, buttons and pop-up menus.
#include "ui/stylewindow/itempages.h"

#include "model/definitions.h"
#include "model/display.h"
#include "model/measures.h"
#include "model/measureuse.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"
#include "ui/definitionicons.h"
#include "ui/guarded.h"
#include "ui/mainwindowservices.h"
#include "ui/qttext.h"
#include "ui/stylewindow/itemcommands.h"
#include "ui/stylewindowbase.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace lw {

namespace {

// paint and sizeHint both use these two distances and must agree. With a picture 16 wide, the text
// starts 2 + 16 + 4 = 22 from the row's left edge.
constexpr int kPictureMargin = 2;
constexpr int kTextGap = 4;

// The page becomes the list's parent and so its owner. One row at most is selected, which the
// handlers rely on when they act on the current row.
QListWidget* MakeList(QWidget* page, const char* name)
{
    auto* list = new QListWidget(page);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// An item row's text, whole (its bytes): the row shows it quoted, and a row is looked up by this.
constexpr int kRowTextRole = Qt::UserRole + 1;

// A row that was never given a text through SetRowText, such as a measurement row just added,
// yields the empty string.
std::string RowText(const QListWidgetItem& item)
{
    return item.data(kRowTextRole).toByteArray().toStdString();
}

void SetRowText(QListWidgetItem* item, const std::string& text)
{
    const QByteArray whole(text.data(), static_cast<qsizetype>(text.size()));
    // Compares the whole bytes and not the shown text: two long texts may look the same in the row
    // and still be different. A row that already has the text is left untouched.
    if (item->data(kRowTextRole).toByteArray() == whole) return;
    item->setData(kRowTextRole, whole);
    item->setText(ToQtShown(text));
}

// The row belongs to no list yet, and the caller has to insert it into one, which then owns it.
// Text and tick are set before that, so making a row sends no itemChanged.
QListWidgetItem* MakeCheckRow(const std::string& text)
{
    auto* item = new QListWidgetItem;
    SetRowText(item, text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

// Writes only on a difference, so a refill leaves the rows that are already right alone.
void SetTick(QListWidgetItem* item, bool ticked)
{
    const Qt::CheckState state = ticked ? Qt::Checked : Qt::Unchecked;
    if (item->checkState() != state) item->setCheckState(state);
}

// The remembered row again, else the last one when no row is selected.
void RestoreSelection(QListWidget* list, int row)
{
    // The row is remembered by number, not by text. If row 3 was current and three rows are left,
    // 3 is out of range, and the last row is taken should the list have no current one.
    if (row >= 0 && row < list->count()) list->setCurrentRow(row);
    if (list->currentRow() < 0 && list->count() > 0) list->setCurrentRow(list->count() - 1);
}

// The n-th definition after the first; null past the end.
DefinitionClass* DefinitionAfterFirst(const DefinitionList& list, int n)
{
    // Must count as KindOfRow does in the item commands: the row filled from a definition here is
    // the number handed over there when the user picks it.
    int index = n + 1;
    for (DefinitionClass* definition : list)
        if (index-- == 0) return definition;
    return nullptr;
}

// Glyph 0 is the picture of a kind that may be added, glyph 1 that of a disabled one.
QPixmap KindPicture(DefinitionClass& definition, bool enabled)
{
    return DefinitionGlyph(definition, enabled ? 0 : 1);
}

}  // namespace

// --- The kind lists' rows ---

KindListDelegate::KindListDelegate(std::function<bool()> closing, const int& itemHeight, QObject* parent)
    : QStyledItemDelegate(parent), m_closing(std::move(closing)), m_itemHeight(itemHeight)
{
}

void KindListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    // While the closing test answers true the row is left unpainted. The function object itself is
    // tested first, because calling an empty one would throw.
    if (m_closing && m_closing()) return;
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    int x = option.rect.left() + kPictureMargin;
    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    // A row without a picture starts its text directly at the margin, and sizeHint leaves out the
    // same width for it.
    if (!picture.isNull()) {
        painter->drawPixmap(x, option.rect.top(), picture);
        x += picture.width() + kTextGap;
    }
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                             : option.palette.color(QPalette::Text));
    // In a row narrower than the picture x lies beyond the right edge, and the difference would be
    // negative: an edge at 10 with x at 22 gives 0 and not -12.
    const QRect textArea(x, option.rect.top(), std::max(0, option.rect.right() - x), option.rect.height());
    painter->drawText(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
}

QSize KindListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    const int text = option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
    // Adds up what paint lays out from left to right, with a closing margin: a picture 16 wide and
    // a text of 50 give 2 + 20 + 50 + 2 = 74.
    const int width =
        kPictureMargin + (picture.isNull() ? 0 : picture.width() + kTextGap) + text + kPictureMargin;
    // The height does not depend on the row's own picture; the rows of a kind list share one
    // height.
    return {width, m_itemHeight};
}

// --- Construction ---

ItemPages::ItemPages(StyleWindowBase& window, const ItemPageWidgets& pages, std::function<bool()> closing)
    : QObject(&window), m_window(window), m_closing(std::move(closing))
{
    // The order matters: the pages create the lists and boxes that the filling below and
    // RefreshLists use without testing for null. The window is the parent of this object and so
    // destroys it.
    BuildMeasurePages(pages);
    BuildPointPages(pages);
    BuildObjectPage(pages.objects);
    BuildMenus();
    FillMeasureTypeList();
    FillPointTypeList();
    // The kind lists keep this state and start without a current row. The item lists get theirs
    // from RefreshLists, which makes the last row current when there are rows.
    for (QListWidget* list : {m_points, m_measures, m_objects, m_measureKinds, m_pointKinds})
        list->setCurrentRow(-1);
    RefreshLists();
}

ItemPages::~ItemPages() = default;

QListWidget* ItemPages::MakeKindList(QWidget* page, const char* name)
{
    QListWidget* list = MakeList(page, name);
    list->setUniformItemSizes(false);
    list->setItemDelegate(new KindListDelegate(m_closing, m_itemHeight, list));
    // The filter is needed on both objects: mouse presses arrive at the list's viewport, key
    // presses at the list itself. eventFilter tells them apart by the watched object.
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);
    return list;
}

void ItemPages::BuildMeasurePages(const ItemPageWidgets& pages)
{
    m_measureKinds = MakeKindList(pages.addMeasure, "MeasureListBox");
    (new QVBoxLayout(pages.addMeasure))->addWidget(m_measureKinds);

    auto* column = new QVBoxLayout(pages.editMeasure);
    m_measures = MakeList(pages.editMeasure, "EditMeasureListBox");
    // With this policy Qt opens no menu itself but emits customContextMenuRequested, which is
    // connected at the end of this function.
    m_measures->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(m_measures, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* edit = MakeButton(pages.editMeasure, "EditMeasureButton", tr("Edit"));
    QPushButton* remove = MakeButton(pages.editMeasure, "DeleteMeasureButton", tr("Delete"));
    QPushButton* table = MakeButton(pages.editMeasure, "MeasureTableButton", tr("Table"));
    for (QPushButton* button : {edit, remove, table}) buttons->addWidget(button);
    column->addLayout(buttons);
    connect(edit, &QPushButton::clicked, this, [this] { Guarded([this] { EditMeasureClick(); }); });
    // A double click takes the same path as the Edit button. The handler reads the selected row
    // itself, so the item that comes with the signal is not needed.
    connect(m_measures, &QListWidget::itemDoubleClicked, this,
            [this] { Guarded([this] { EditMeasureClick(); }); });
    connect(remove, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteMeasureButtonClick(); }); });
    connect(table, &QPushButton::clicked, this, [this] { Guarded([this] { MeasureTableButtonClick(); }); });
    connect(m_measures, &QWidget::customContextMenuRequested, this,
            [this] { Guarded([this] { EditMeasureListBoxContextPopup(); }); });
}

void ItemPages::BuildPointPages(const ItemPageWidgets& pages)
{
    auto* addColumn = new QVBoxLayout(pages.addPoint);
    auto* kindLabel = new QLabel(tr("Point Type"), pages.addPoint);
    kindLabel->setObjectName("PointTypeLabel");
    addColumn->addWidget(kindLabel);
    m_pointKinds = MakeKindList(pages.addPoint, "PointListBox");
    addColumn->addWidget(m_pointKinds, 1);

    auto* column = new QVBoxLayout(pages.editPoint);
    auto* heads = new QHBoxLayout;
    auto* hide = new QLabel(tr("Hide"), pages.editPoint);
    hide->setObjectName("HideLabel");
    auto* edit = new QLabel(tr("Edit"), pages.editPoint);
    edit->setObjectName("EditLabel");
    heads->addWidget(hide);
    heads->addWidget(edit, 1);
    column->addLayout(heads);
    m_points = MakeList(pages.editPoint, "DisplayPointListBox");
    m_points->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(m_points, 1);
    struct ButtonSpec {
        const char* name;
        const char* caption;
        void (ItemPages::*handler)();
    };
    // The order of the entries is the order of the buttons within their row. An entry also needs
    // its handler considered in the loop below, which picks the row by it.
    const ButtonSpec specs[] = {
        {"HideAllPointsButton", "Hide All", &ItemPages::HideAllPointsButtonClick},
        {"HideNoPointsButton", "Hide None", &ItemPages::HideNoPointsButtonClick},
        {"DeletePointButton", "Delete", &ItemPages::DeletePointButtonClick},
        {"InsertPointButton", "Insert", &ItemPages::InsertPointButtonClick},
        {"EditPointButton", "Edit", &ItemPages::EditPointButtonClick},
    };
    auto* top = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    for (const ButtonSpec& spec : specs) {
        // The two Hide buttons go to the upper row, and Delete, Insert and Edit to the lower one.
        QPushButton* button = MakeButton(pages.editPoint, spec.name, tr(spec.caption));
        (spec.handler == &ItemPages::HideAllPointsButtonClick ||
                 spec.handler == &ItemPages::HideNoPointsButtonClick
             ? top
             : bottom)
            ->addWidget(button);
        // Copied out of the table because the table is a local of this function: the click comes
        // long after it is gone, so the lambda must not hold a reference to the entry.
        const auto handler = spec.handler;
        connect(button, &QPushButton::clicked, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    }
    column->addLayout(top);
    column->addLayout(bottom);
    // The signal tells of changes made by code as well as by the user's tick. Code that fills or
    // ticks this list must therefore block its signals, or the handler writes back to the points.
    connect(m_points, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        Guarded([this, item] { DisplayPointListBoxItemChanged(item); });
    });
    connect(m_points, &QListWidget::itemDoubleClicked, this,
            [this] { Guarded([this] { EditPointButtonClick(); }); });
    connect(m_points, &QWidget::customContextMenuRequested, this,
            [this] { Guarded([this] { DisplayPointListBoxContextPopup(); }); });
}

void ItemPages::BuildObjectPage(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    m_objects = MakeList(page, "ObjectListBox");
    m_objects->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(m_objects, 1);
    auto* listGroup = new QGroupBox(tr("Hide in List"), page);
    listGroup->setObjectName("HideInListGroup");
    auto* listRow = new QHBoxLayout(listGroup);
    m_hideOutlines = new QCheckBox(tr("Object"), listGroup);
    m_hideOutlines->setObjectName("ObjectCheckBox");
    m_hideTexts = new QCheckBox(tr("Text"), listGroup);
    m_hideTexts->setObjectName("TextCheckBox");
    m_hideDims = new QCheckBox(tr("Dim"), listGroup);
    m_hideDims->setObjectName("DimCheckBox");
    for (QCheckBox* box : {m_hideOutlines, m_hideTexts, m_hideDims}) {
        listRow->addWidget(box);
        // Connected to clicked and not to toggled, so a box set by code does not refill the list
        // by itself.
        connect(box, &QCheckBox::clicked, this, [this] { Guarded([this] { RefreshObjectList(); }); });
    }
    auto* drawGroup = new QGroupBox(tr("Hide in Draw"), page);
    drawGroup->setObjectName("HideInDrawGroup");
    auto* drawRow = new QHBoxLayout(drawGroup);
    QPushButton* all = MakeButton(drawGroup, "HideAllObjButton", tr("All"));
    QPushButton* none = MakeButton(drawGroup, "HideNoObjButton", tr("None"));
    drawRow->addWidget(all);
    drawRow->addWidget(none);
    auto* groups = new QHBoxLayout;
    groups->addWidget(listGroup);
    groups->addWidget(drawGroup);
    column->addLayout(groups);
    auto* buttons = new QHBoxLayout;
    // Edit and Delete are also kept in members, because ObjectPageControls hands them out later.
    QPushButton* edit = m_editObjectButton = MakeButton(page, "EditObjectButton", tr("Edit"));
    QPushButton* remove = m_deleteObjectButton = MakeButton(page, "DeleteObjButton", tr("Delete"));
    buttons->addWidget(edit);
    buttons->addWidget(remove);
    column->addLayout(buttons);
    connect(all, &QPushButton::clicked, this, [this] { Guarded([this] { HideAllObjButtonClick(); }); });
    connect(none, &QPushButton::clicked, this, [this] { Guarded([this] { HideNoObjButtonClick(); }); });
    connect(edit, &QPushButton::clicked, this, [this] { Guarded([this] { EditObjectButtonClick(); }); });
    connect(m_objects, &QListWidget::itemDoubleClicked, this,
            [this] { Guarded([this] { EditObjectButtonClick(); }); });
    connect(remove, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteObjButtonClick(); }); });
    // As with the points, a change made by code would arrive here too, which is why
    // RefreshObjectList blocks the list's signals.
    connect(m_objects, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { Guarded([this, item] { ObjectListBoxItemChanged(item); }); });
    connect(m_objects, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // No menu without a current object, since most of its entries work on that object. For a
        // scrolling widget such as a list the position is relative to the viewport, so the
        // viewport maps it to the screen.
        if (m_objects->currentRow() >= 0) m_objectMenu->popup(m_objects->viewport()->mapToGlobal(at));
    });
}

void ItemPages::BuildMenus()
{
    // The window is the parent of both menus and owns them; the members here merely point to them.
    m_objectMenu = new QMenu(&m_window);
    m_objectMenu->setObjectName("ObjectDisplayPointMenu");
    struct MenuSpec {
        const char* name;
        const char* caption;
        void (ItemPages::*handler)();
    };
    const MenuSpec specs[] = {
        {"RenameObject1", "Rename Object", &ItemPages::RenameObject1Click},
        {"ShowPoints1", "Show Points", &ItemPages::ShowPoints1Click},
        {"HidePoints1", "Hide Points", &ItemPages::HidePoints1Click},
        {"ShowAllPoints1", "Show All Points", &ItemPages::ShowAllPoints1Click},
        {"HideAllPoints1", "Hide All Points", &ItemPages::HideAllPoints1Click},
    };
    for (const MenuSpec& spec : specs) {
        QAction* action = m_objectMenu->addAction(tr(spec.caption));
        action->setObjectName(spec.name);
        // As with the point buttons, the handler is copied, since the table ends with this
        // function while the action lives on.
        const auto handler = spec.handler;
        connect(action, &QAction::triggered, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
        // The separator follows the renaming entry and sets it apart from those that show or hide
        // points.
        if (spec.handler == &ItemPages::RenameObject1Click) m_objectMenu->addSeparator();
    }
    m_labelMenu = new QMenu(&m_window);
    m_labelMenu->setObjectName("DisplayPointMenu");
    QAction* hide = m_labelMenu->addAction(tr("Hide Point"));
    hide->setObjectName("HidePoint1");
    // The point is locked when the entry is chosen, not when the menu opens. If it was deleted in
    // between, the lock gives null and HidePoint1Click does nothing.
    connect(hide, &QAction::triggered, this,
            [this] { Guarded([this] { HidePoint1Click(m_clickedPoint.lock()); }); });
}

// --- Kind lists ---

void ItemPages::FillKindList(QListWidget* list, bool points)
{
    const DefinitionList& definitions = points ? PointWidgetList : MeasureWidgetList;
    list->clear();
    // The loop ends when no definition is left for the row, so the list has one row fewer than its
    // definitions: the first of them is never shown.
    for (int row = 0; DefinitionClass* definition = DefinitionAfterFirst(definitions, row); ++row) {
        const QPixmap picture = KindPicture(*definition, IsKindEnabled(definition->Type));
        // The height only grows here, and both kind lists share it: a picture 30 high raises it to
        // 34 unless it is already that much.
        if (!picture.isNull() && picture.height() + 4 > m_itemHeight) m_itemHeight = picture.height() + 4;
        auto* item = new QListWidgetItem(ToQt(definition->Title));
        // The picture is stored under the role that KindListDelegate reads; the delegate paints it
        // and measures the row's width by it.
        item->setData(Qt::DecorationRole, picture);
        list->insertItem(row, item);
    }
    // The rows are laid out afresh because the item height may have grown while they were being
    // added.
    list->doItemsLayout();
}

// Changes the pictures of the existing rows and leaves rows and selection alone, so it can run at
// each refresh.
void ItemPages::UpdateKindIcons(QListWidget* list, bool points)
{
    const DefinitionList& definitions = points ? PointWidgetList : MeasureWidgetList;
    for (int row = 0; row < list->count(); ++row) {
        DefinitionClass* definition = DefinitionAfterFirst(definitions, row);
        if (!definition) break;
        // A kind looks enabled only if it may be added and the list as a whole is enabled.
        // Disabling the list greys its rows at the next update.
        const bool enabled = IsKindEnabled(definition->Type) && list->isEnabled();
        list->item(row)->setData(Qt::DecorationRole, KindPicture(*definition, enabled));
    }
}

void ItemPages::FillMeasureTypeList()
{
    FillKindList(m_measureKinds, false);
}

void ItemPages::FillPointTypeList()
{
    FillKindList(m_pointKinds, true);
}

void ItemPages::UpdateMeasureTypeIcons()
{
    UpdateKindIcons(m_measureKinds, false);
}

void ItemPages::UpdatePointTypeIcons()
{
    UpdateKindIcons(m_pointKinds, true);
}

bool ItemPages::eventFilter(QObject* watched, QEvent* event)
{
    for (QListWidget* list : {m_measureKinds, m_pointKinds}) {
        if (event->type() == QEvent::MouseButtonPress && watched == list->viewport()) {
            // A press on the empty area below the rows gives row -1, for which nothing is queued.
            const int row = list->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).row();
            const bool points = list == m_pointKinds;
            // After the press has selected the row; the editor opens from the event loop.
            if (row >= 0)
                QMetaObject::invokeMethod(
                    this,
                    [this, row, points] {
                        // Runs later from the event loop, so row and points are held by value.
                        // With this object as the context, Qt drops the call if the object is
                        // destroyed first.
                        Guarded([&] { points ? PointListBoxMouseDown(row) : MeasureListBoxMouseDown(row); });
                    },
                    Qt::QueuedConnection);
        } else if (event->type() == QEvent::KeyPress && watched == list) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Both the main Return key and the keypad's Enter count, and with no current row the
            // key goes on to the list as usual.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list->currentRow() >= 0) {
                const int row = list->currentRow();
                Guarded([&] {
                    list == m_pointKinds ? PointListBoxMouseDown(row) : MeasureListBoxMouseDown(row);
                });
                // Tells Qt that the key is dealt with, so the list does not act on it too. The
                // mouse press above is not held back, because the list still has to select the
                // row.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void ItemPages::PointListBoxMouseDown(int row)
{
    // AddPointOfKind makes the style current by itself, so unlike MeasureListBoxMouseDown this
    // needs no scope. It also answers for disabled kinds, which simply add nothing.
    if (StyleTree* style = m_window.StyleNode()) AddPointOfKind(*style, row);
    RefreshPointList();
    Repaint();
}

void ItemPages::MeasureListBoxMouseDown(int row)
{
    // AddMeasureOfKind has no style parameter; this scope is what makes the window's own style
    // current while the measurement is added.
    const WindowStyleScope scope(m_window.StyleNode());
    AddMeasureOfKind(row);
    Repaint();
}

// --- Refills of the item lists ---

void ItemPages::RefreshLists()
{
    RefreshPointList();
    RefreshMeasureList();
    RefreshObjectList();
    m_pointKinds->viewport()->update();
}

void ItemPages::RefreshMeasureList()
{
    const LoomwiseDataClass* project = ProjectIfAny();
    if (!project) return;
    // A copy in a vector, so that the rows below can reach the measurements by index.
    std::vector<pMeasureType> measures(project->Measurements.begin(), project->Measurements.end());
    // The first measurement gets no row: five measurements give rows 0 to 3 showing entries 1 to
    // 4. Without max, a project with no measurement would give -1.
    const int n = std::max(0, static_cast<int>(measures.size()) - 1);
    const MeasureUse use(*project);  // the dependent marks, from one pass over the styles
    while (m_measures->count() > n) delete m_measures->takeItem(m_measures->count() - 1);
    while (m_measures->count() < n) m_measures->addItem(QString());
    for (int row = 0; row < n; ++row)
        SetRowText(m_measures->item(row), use.DisplayText(*measures[static_cast<size_t>(row) + 1]));
    // Rows are reused from the top, so a current row that is still there keeps its number. The
    // last one is taken only when none is current.
    if (m_measures->currentRow() < 0 && n > 0) m_measures->setCurrentRow(n - 1);
    if (MainWindowServices* main = MainWindow()) main->FillDependentMeasures();
}

void ItemPages::RefreshPointList()
{
    // Stands before the test for a style, so the kinds' pictures are brought up to date even for a
    // window without one.
    UpdatePointTypeIcons();
    StyleTree* style = m_window.StyleNode();
    if (!style) return;
    // Without the blocker, each tick set below would reach DisplayPointListBoxItemChanged, which
    // writes the row's tick to a point while the rows are still being rearranged.
    const QSignalBlocker blocker(m_points);
    const int selected = m_points->currentRow();
    std::vector<std::string> rows;
    for (int row = 0; row < m_points->count(); ++row) rows.push_back(RowText(*m_points->item(row)));
    // The plan compares whole texts. Working in steps instead of clearing the list keeps the rows
    // that are still right.
    const PointRowPlan plan = PlanPointRows(std::move(rows), *style);
    // The steps must be carried out in this order: each row number is valid only after the steps
    // before it.
    for (const PointRowStep& step : plan.steps) {
        switch (step.kind) {
            case PointRowStep::Kind::Remove:
                // takeItem hands the row's ownership back, so it has to be deleted here.
                delete m_points->takeItem(step.row);
                break;
            case PointRowStep::Kind::Insert:
                m_points->insertItem(step.row, MakeCheckRow(step.text));
                break;
            case PointRowStep::Kind::Exchange: {
                QListWidgetItem* first = m_points->item(step.row);
                QListWidgetItem* second = m_points->item(step.other);
                // Text and tick are exchanged while the two items stay where they are. The first
                // row's values are saved before they are overwritten with those of the second.
                const std::string text = RowText(*first);
                const Qt::CheckState state = first->checkState();
                SetRowText(first, RowText(*second));
                first->setCheckState(second->checkState());
                SetRowText(second, text);
                second->setCheckState(state);
                break;
            }
        }
    }
    // The ticks come last, when the rows have their final places; each is set from its point's
    // flag, whatever the steps left there. Both lengths bound the loop.
    for (int row = 0; row < m_points->count() && row < static_cast<int>(plan.ticks.size()); ++row)
        SetTick(m_points->item(row), plan.ticks[static_cast<size_t>(row)]);
    RestoreSelection(m_points, selected);
}

// The values fill the struct's fields by position, so their order here must stay that of
// ObjectListFilter: outlines, texts, dimensions.
ObjectListFilter ItemPages::Filter() const
{
    return {m_hideOutlines->isChecked(), m_hideTexts->isChecked(), m_hideDims->isChecked()};
}

void ItemPages::RefreshObjectList()
{
    StyleTree* style = m_window.StyleNode();
    if (!style) return;
    // Ticking a row below would otherwise call ObjectListBoxItemChanged, which looks up the object
    // by row in a list that is only partly refilled.
    const QSignalBlocker blocker(m_objects);
    const int selected = m_objects->currentRow();
    const std::vector<ObjectType*> listed = ListedObjects(*style, Filter());
    const int count = static_cast<int>(listed.size());
    for (int row = 0; row < count; ++row) {
        const ObjectType& object = *listed[static_cast<size_t>(row)];
        // Existing rows are overwritten in place and only missing ones added. From three rows to
        // five, rows 0 to 2 are reused, 3 and 4 are new; surplus rows are removed at the end.
        if (row < m_objects->count())
            SetRowText(m_objects->item(row), object.Name);
        else
            m_objects->insertItem(row, MakeCheckRow(object.Name));
        // A tick means hidden, so it is set when the object's Vis is 0.
        SetTick(m_objects->item(row), object.Vis == 0);
    }
    while (m_objects->count() > count) delete m_objects->takeItem(m_objects->count() - 1);
    RestoreSelection(m_objects, selected);
}

// Finds the object by counting, not by name, so the list must show the style's objects under the
// filter of the moment. Clicking a filter box refills the list at once to keep that true.
ObjectType* ItemPages::SelectedObject() const
{
    const StyleTree* style = m_window.StyleNode();
    return style ? ListedObject(*style, Filter(), m_objects->currentRow()) : nullptr;
}

// The callers take the empty name as "nothing selected", so an object without a name is treated
// the same way.
std::string ItemPages::SelectedObjectName() const
{
    const ObjectType* object = SelectedObject();
    return object ? object->Name : std::string();
}

std::string ItemPages::SelectedText(const QListWidget* list) const
{
    const QListWidgetItem* item = list->currentItem();
    // An item can be current without being selected, for instance after its selection was cleared.
    // It then counts as no choice, and the buttons do nothing.
    return item && item->isSelected() ? RowText(*item) : std::string();
}

void ItemPages::Repaint()
{
    m_window.Invalidate();
}

// --- Measurements ---

void ItemPages::EditMeasureClick()
{
    // Taken as a copy before the editor runs, since the refresh after an accepted change may
    // rewrite the row.
    const std::string text = SelectedText(m_measures);
    const WindowStyleScope scope(m_window.StyleNode());  // the window's style is redrawn and analysed
    if (!text.empty() && theDisplay) EditMeasureOfRow(*theDisplay, text);
    Repaint();
}

void ItemPages::DeleteMeasureButtonClick()
{
    const std::string text = SelectedText(m_measures);
    if (text.empty() || !theDisplay) return;
    // A refused or declined deletion ends here, with list and window as they were.
    if (!DeleteMeasureOfRow(*theDisplay, text)) return;
    RefreshMeasureList();
    Repaint();
}

void ItemPages::MeasureTableButtonClick()
{
    if (theDisplay) theDisplay->EditMeasureTables("");
}

// A right click opens no menu on this list: it goes straight to renaming the selected measurement.
void ItemPages::EditMeasureListBoxContextPopup()
{
    const std::string text = SelectedText(m_measures);
    const LoomwiseDataClass* project = ProjectIfAny();
    if (text.empty() || !project || !theDisplay) return;
    const WindowStyleScope scope(m_window.StyleNode());  // the window's style is redrawn and analysed
    if (const pMeasureType measure = project->FindMeasureByDisplayText(text))
        theDisplay->RenameMeasure(measure);
}

// --- Points ---

void ItemPages::DisplayPointListBoxItemChanged(QListWidgetItem* item)
{
    StyleTree* style = m_window.StyleNode();
    if (!item || !style) return;
    // An unticked row means a shown point. If the signal came for something other than the tick,
    // the point already has this visibility and the project is not marked modified.
    SetPointsVisible(*style, {RowText(*item)}, item->checkState() == Qt::Unchecked);
    Repaint();
}

void ItemPages::HideAllPointsButtonClick()
{
    StyleTree* style = m_window.StyleNode();
    if (!style) return;
    std::vector<std::string> texts;
    {
        // The rows are ticked with signals blocked, or each would change its point and repaint the
        // window separately. The block ends with these braces, before the points are changed.
        const QSignalBlocker blocker(m_points);
        for (int row = 0; row < m_points->count(); ++row) {
            SetTick(m_points->item(row), true);
            texts.push_back(RowText(*m_points->item(row)));
        }
    }
    // One call for all the rows, so a long list marks the project modified once at most and the
    // window is repainted once.
    SetPointsVisible(*style, texts, false);
    Repaint();
}

void ItemPages::HideNoPointsButtonClick()
{
    StyleTree* style = m_window.StyleNode();
    if (!style) return;
    std::vector<std::string> texts;
    {
        const QSignalBlocker blocker(m_points);
        for (int row = 0; row < m_points->count(); ++row) {
            SetTick(m_points->item(row), false);
            texts.push_back(RowText(*m_points->item(row)));
        }
    }
    // The same steps as in HideAllPointsButtonClick with tick and visibility reversed: the ticks
    // are cleared first, then the points are shown together.
    SetPointsVisible(*style, texts, true);
    Repaint();
}

void ItemPages::InsertPointButtonClick()
{
    StyleTree* style = m_window.StyleNode();
    const std::string text = SelectedText(m_points);
    if (!style || text.empty() || !theDisplay) return;
    InsertPointAfterRow(*theDisplay, *style, text);
    // Refilled whatever the answer was. PlanPointRows finds no steps if the points are unchanged,
    // so this costs little when the user gave up.
    RefreshPointList();
}

void ItemPages::EditPointButtonClick()
{
    StyleTree* style = m_window.StyleNode();
    const std::string text = SelectedText(m_points);
    if (!style || text.empty() || !theDisplay) return;
    // The row's text may no longer name the point after an edit. The refill that follows removes
    // such a row and inserts one with the new text.
    EditPointOfRow(*theDisplay, *style, text);
    RefreshPointList();
}

void ItemPages::DeletePointButtonClick()
{
    StyleTree* style = m_window.StyleNode();
    const std::string text = SelectedText(m_points);
    if (!style || text.empty() || !theDisplay) return;
    DeletePointOfRow(*theDisplay, *style, text);
    // A refused deletion leaves the point in the style, so the refill keeps its row.
    RefreshPointList();
    Repaint();
}

void ItemPages::DisplayPointListBoxContextPopup()
{
    StyleTree* style = m_window.StyleNode();
    const std::string text = SelectedText(m_points);
    if (!style || text.empty() || !theDisplay) return;
    // Renames on the right click itself, without a menu. A row whose text no longer finds a point
    // is passed over.
    if (const pMacPointType point = style->FindPointByText(text)) theDisplay->RenamePoint(point);
}

void ItemPages::AttachLabelMenu(QLabel* label, const std::shared_ptr<MacPointType>& point)
{
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    // The connection lives as long as the label, so it holds the point weakly: a shared pointer
    // here would keep a deleted point alive.
    const std::weak_ptr<MacPointType> weak = point;
    connect(label, &QWidget::customContextMenuRequested, this, [this, label, weak](const QPoint& at) {
        // One menu serves the labels of all points, so the point clicked has to be noted before
        // the menu opens. popup returns at once, and the entry reads the note later.
        m_clickedPoint = weak;
        m_labelMenu->popup(label->mapToGlobal(at));
    });
}

void ItemPages::HidePoint1Click(const std::shared_ptr<MacPointType>& point)
{
    StyleTree* style = m_window.StyleNode();
    // The lookup has to give this very point. One that has left the style, even if another now
    // bears its name, is not acted on.
    if (!point || !style || style->FindPoint(point->Name) != point) return;
    SetPointsVisible(*style, {point->DisplayText()}, false);
    Repaint();
}

// --- Objects ---

void ItemPages::ObjectListBoxItemChanged(QListWidgetItem* item)
{
    const StyleTree* style = m_window.StyleNode();
    if (!item || !style) return;
    // The row number is turned back into an object under the present filter, so the signal must
    // not arrive while the rows are out of step with the style.
    ObjectType* object = ListedObject(*style, Filter(), m_objects->row(item));
    if (object) SetObjectsVisible({object}, item->checkState() == Qt::Unchecked);
    Repaint();
}

// Works on the listed objects alone: with the "Text" box ticked, texts keep their visibility. The
// refill afterwards sets the ticks from the objects' flags.
void ItemPages::HideAllObjButtonClick()
{
    if (const StyleTree* style = m_window.StyleNode())
        SetObjectsVisible(ListedObjects(*style, Filter()), false);
    RefreshObjectList();
    Repaint();
}

// The counterpart of HideAllObjButtonClick with the same reach: objects kept out of the list by
// the filter are not shown by it.
void ItemPages::HideNoObjButtonClick()
{
    if (const StyleTree* style = m_window.StyleNode())
        SetObjectsVisible(ListedObjects(*style, Filter()), true);
    RefreshObjectList();
    Repaint();
}

void ItemPages::EditObjectButtonClick()
{
    const std::string name = SelectedObjectName();
    if (name.empty()) return;
    // A handler set in m_editObject takes the place of the window's own editing; the two are never
    // both called.
    if (m_editObject)
        m_editObject(name);
    else
        m_window.EditObjectByName(name);
}

// The pointers are handed out without ownership: the widgets belong to the object page and go with
// it.
std::vector<QWidget*> ItemPages::ObjectPageControls() const
{
    return {m_editObjectButton, m_deleteObjectButton, m_hideOutlines, m_hideTexts, m_hideDims};
}

void ItemPages::DeleteObjButtonClick()
{
    StyleTree* style = m_window.StyleNode();
    const std::string name = SelectedObjectName();
    if (!style || name.empty() || !theDisplay) return;
    DeleteObjectOfStyle(*theDisplay, *style, name);
    // Runs after a refusal as well, where it finds the same objects and leaves the rows as they
    // are.
    RefreshObjectList();
    Repaint();
}

void ItemPages::RenameObject1Click()
{
    if (ObjectType* object = SelectedObject(); object && theDisplay) theDisplay->RenameObject(object);
}

// The object is only read. What changes is the visibility of the points its vertices name, looked
// up in the window's own style.
void ItemPages::SetObjectPointsShown(bool shown)
{
    StyleTree* style = m_window.StyleNode();
    const ObjectType* object = SelectedObject();
    if (!style || !object) return;
    SetObjectPointsVisible(*style, *object, shown);
    Repaint();
}

void ItemPages::ShowPoints1Click()
{
    SetObjectPointsShown(true);
}

void ItemPages::HidePoints1Click()
{
    SetObjectPointsShown(false);
}

void ItemPages::ShowAllPoints1Click()
{
    StyleTree* style = m_window.StyleNode();
    const LoomwiseDataClass* project = ProjectIfAny();
    // The objects come from the project's current style, while the points shown are those of this
    // window's style. The two may be different styles, so both are needed.
    const StyleTree* current = project ? project->CurrentStyle() : nullptr;
    if (!style || !current) return;
    SetAllObjectPointsVisible(*style, *current, true);
    Repaint();
}

void ItemPages::HideAllPoints1Click()
{
    const LoomwiseDataClass* project = ProjectIfAny();
    // Takes the path of the Hide All button, so it reaches each point with a row in the point
    // list, whether an object uses it or not. The current style serves only as a condition.
    if (project && project->CurrentStyle()) HideAllPointsButtonClick();
}

}  // namespace lw

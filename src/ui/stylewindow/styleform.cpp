// The style window: construction, closing and destruction, the tab rules, the layout pass and the
// painting of the stored drawing, and the view handlers (keys, wheel, clicks, mouse moves).
#include "ui/stylewindow/styleform.h"

#include "drawing/drawingdata.h"
#include "foundation/addressset.h"
#include "foundation/failuretext.h"
#include "foundation/lists.h"
#include "foundation/numbers.h"
#include "model/display.h"
#include "model/objects.h"
#include "model/project.h"
#include "model/styles.h"
#include "ui/guarded.h"
#include "ui/mainwindowservices.h"
#include "ui/qttext.h"
#include "ui/stylewindow/itempages.h"
#include "ui/stylewindow/pointdisplay.h"
#include "ui/stylewindow/stylewindows.h"
#include "ui/textfilters.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace lw {

namespace {

// The right panel's starting width and its part of the smallest window: 271 + 240 = 511 pixels.
constexpr int kRightPanelWidth = 271;
// The narrowest drawing; the right panel gives way (and can be dragged closed) before the drawing does.
constexpr int kMinimumDrawingWidth = 240;
// The smallest window in which the drawing and the tabs of the right panel stay readable.
constexpr int kMinimumWidth = kRightPanelWidth + kMinimumDrawingWidth;
// The largest share of the window's width, in fifths, that the right panel takes.
constexpr int kRightPanelFifths = 2;
constexpr int kMinimumHeight = 340;
// SizeScrolledArea makes this the horizontal bar's single step, and FormKeyDown reads it back from
// the bar for the arrow keys. The vertical bar is given no step of its own here.
constexpr int kHorizontalIncrement = 10;
constexpr int kTimer1Milliseconds = 10;
// The largest size Qt gives a widget.
constexpr int kLargestSize = QWIDGETSIZE_MAX;

// A key of the view, if the key is one.
bool ViewKeyOf(int key, ViewKey& viewKey)
{
    // For any other key viewKey is left unset, so a caller must test the result before reading it.
    switch (key) {
        case Qt::Key_End:
            viewKey = ViewKey::End;
            return true;
        case Qt::Key_Left:
            viewKey = ViewKey::Left;
            return true;
        case Qt::Key_Right:
            viewKey = ViewKey::Right;
            return true;
        case Qt::Key_Up:
            viewKey = ViewKey::Up;
            return true;
        case Qt::Key_Down:
            viewKey = ViewKey::Down;
            return true;
        default:
            return false;
    }
}

const ColorType& LayerColour()
{
    // Looked up on the first call and kept, so the name is not resolved again for every object
    // drawn.
    static const ColorType colour = ColorFromName("USELAYERCOLOR");
    return colour;
}

// Sets the painter of one paint into the renderer and takes it away again on every way out.
class PaintScope {
public:
    // Holds plain pointers only: the painter and the drawing must both outlive this scope.
    PaintScope(MyFormGraphics& renderer, QPainter& painter, const DrawingData* drawing) : m_renderer(renderer)
    {
        m_renderer.SetPainter(&painter);
        m_renderer.SetDrawing(drawing);
    }
    ~PaintScope()
    {
        // The painter is a local of paintEvent, so the renderer may not keep it past the paint,
        // even when an exception ends the drawing early.
        m_renderer.SetDrawing(nullptr);
        m_renderer.SetPainter(nullptr);
    }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

private:
    MyFormGraphics& m_renderer;
};

}  // namespace

// --- Canvas ---

StyleCanvas::StyleCanvas(TStyleForm& form, QWidget* parent) : QWidget(parent), m_form(form)
{
    setObjectName("Drawing");
    // Qt no longer clears the background for an opaque widget, so PaintDrawing has to fill the
    // exposed area itself before anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held and the status text would
    // not follow the pointer.
    setMouseTracking(true);
}

void StyleCanvas::paintEvent(QPaintEvent* event)
{
    // Made outside the try block, so it is still alive while an exception unwinds the PaintScope
    // inside PaintDrawing.
    QPainter painter(this);
    try {
        m_form.PaintDrawing(painter, event->rect());
    } catch (const std::exception& error) {
        // No message box inside a paint: the report waits for the event loop.
        const Message text = FailureText(error);
        // The text is captured by value because the exception is gone by the time the timer fires.
        // With the form as context, the report is dropped if the form is destroyed first.
        QTimer::singleShot(0, &m_form, [text] {
            if (theDisplay) theDisplay->ShowError(text);
        });
    }
}

void StyleCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    Guarded([&] { m_form.DrawingMouseMove(at.x(), at.y()); });
}

void StyleCanvas::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void StyleCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the canvas before letting go cancels the click, as does a release of another
    // button.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click) Guarded([this] { m_form.DrawingClick(); });
}

// Qt sends press, release, double-click, release. The second press arrives here and not in
// mousePressEvent, so m_pressed stays false and the last release is no second click: DrawingClick
// runs once, then AdvanceTextButtonClick.
void StyleCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) Guarded([this] { m_form.AdvanceTextButtonClick(); });
}

// --- Construction and destruction ---

TStyleForm::TStyleForm(StyleTree* style, QWidget* parent)
    : StyleWindowBase(style, parent),
      m_renderer(m_view),
      m_labels(m_view, [this](const std::string& text) { return MeasureText(text); }),
      m_build(style),
      m_previewDrawing(std::make_unique<DrawingData>()),
      m_geometry(this, {{"DrawingPanel", 5}, {"Drawing", 5}, {"RightPanel", 4}, {"BottomPanel", 2}})
{
    // Comes first because the steps below work on the controls it makes.
    BuildForm();
    if (style) style->Drawing = std::make_shared<DrawingData>();
    m_view.FitRequested = true;
    m_view.SkipListRefresh = false;
    // Used up by the first layout pass that has a style, which then fits the drawing; the scale of
    // 10 set below holds until then.
    m_view.FitOnFirstPaint = true;
    if (MainWindowServices* main = MainWindow()) main->RedrawStyleWindows(this);  // evaluated before shown
    m_view.Scale = 10.0;
    if (style) setWindowTitle(ToQtShown(style->Data.Caption));
    if (MainWindowServices* main = MainWindow()) main->UpdateCommandStates();
    SetBuildKind(kBuildNothing);
    MainTabChange();
    m_okButton->setEnabled(false);
    m_cancelButton->setEnabled(false);
    ResetObjectControls();
    ShowPrompt("Click New");
    // Only queues the pass, so the layout runs from the event loop and not inside the constructor.
    Invalidate();
}

// The controls, the repaint timer and the geometry kept from the last run.
void TStyleForm::BuildForm()
{
    setObjectName("StyleForm");
    setWindowTitle(tr("Loading..."));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("Splitter");
    layout->addWidget(splitter);
    // The drawing goes in before the panel: splitter index 0 is the drawing and 1 the panel, which
    // setCollapsible below and the sizes in LimitRightPanel rely on.
    BuildLeftPart(splitter);
    BuildRightPanel(splitter);
    m_splitter = splitter;
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, true);  // dragged to the edge, the panel closes and the drawing has all
    // Raises the minimum set above when the panel's contents need more room. With a panel hint of
    // 300 and a handle of 5, it is 300 + 240 + 5 = 545 instead of 511.
    setMinimumWidth(std::max(kMinimumWidth, m_rightPanel->minimumSizeHint().width() + kMinimumDrawingWidth +
                                                splitter->handleWidth()));
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName("Timer1");
    // One start gives one Timer1Timer. Starting it again while it runs begins the interval anew,
    // so a quick series of starts ends in a single timeout.
    m_timer1->setSingleShot(true);
    m_timer1->setInterval(kTimer1Milliseconds);
    connect(m_timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // Has to precede the two moves: the panel and the canvas are among the names given to
    // m_geometry, and both must end up at the origin whatever was restored.
    m_geometry.RestorePositions();
    m_drawingPanel->move(0, 0);  // the scroll box places the scrolled panel itself
    m_drawing->move(0, 0);
}

TStyleForm::~TStyleForm()
{
    // Each entry deletes its own label, which is also a child of the drawing panel. Cleared while
    // the panel still lives, a label takes itself off the panel and is not deleted again with it.
    m_labelWidgets.clear();
    if (m_closeRequested) PendingStyleWindowDestroyed();
}

void TStyleForm::BuildLeftPart(QSplitter* splitter)
{
    m_scrollBox = new QScrollArea(splitter);
    m_scrollBox->setObjectName("ScrollBox");
    // SizeScrolledArea sets the panel's size; a resizable scroll area would stretch the panel to
    // the viewport and override it.
    m_scrollBox->setWidgetResizable(false);
    m_scrollBox->setFrameShape(QFrame::NoFrame);
    m_scrollBox->setMinimumWidth(kMinimumDrawingWidth);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    m_drawingPanel = new QWidget;
    m_drawingPanel->setObjectName("DrawingPanel");
    // The canvas is a sibling of the point labels on this panel, not their parent, which is why
    // MakeInactive can lower it beneath them.
    m_drawing = new StyleCanvas(*this, m_drawingPanel);
    m_scrollBox->setWidget(m_drawingPanel);
    // Both objects are watched because keys go to the scroll area while wheel events arrive at its
    // viewport.
    m_scrollBox->installEventFilter(this);
    m_scrollBox->viewport()->installEventFilter(this);
    splitter->addWidget(m_scrollBox);
    splitter->setStretchFactor(0, 1);
}

QWidget* TStyleForm::AddPage(QTabWidget* tabs, const char* name, const QString& caption)
{
    auto* page = new QWidget(tabs);
    // The name is more than a label: MainTabChange compares it to choose the rule for a page, so
    // renaming a page changes the tab behaviour.
    page->setObjectName(name);
    tabs->addTab(page, caption);
    return page;
}

// The pages of the right panel; the lists of the measurement, point and object pages are filled by the
// item lists.
void TStyleForm::BuildRightPanel(QSplitter* splitter)
{
    m_rightPanel = new QWidget(splitter);
    m_rightPanel->setObjectName("RightPanel");
    m_rightPanel->resize(kRightPanelWidth, m_rightPanel->height());
    auto* column = new QVBoxLayout(m_rightPanel);
    m_mainTab = new QTabWidget(m_rightPanel);
    m_mainTab->setObjectName("MainTab");
    column->addWidget(m_mainTab, 1);
    auto subTabs = [](QWidget* page, const char* name) {
        auto* tabs = new QTabWidget(page);
        tabs->setObjectName(name);
        (new QVBoxLayout(page))->addWidget(tabs);
        return tabs;
    };
    ItemPageWidgets itemPages;
    // The order of the AddPage calls fixes the page numbers. In all three inner tab sets 0 is the
    // Add page and 1 the Edit page, and MainTabChange, PointControlChange and MeasureControlChange
    // go by these numbers.
    m_measureControl = subTabs(AddPage(m_mainTab, "MeasureTab", tr("Measure")), "MeasureControl");
    itemPages.addMeasure = AddPage(m_measureControl, "AddMeasureTab", tr("Add"));
    itemPages.editMeasure = AddPage(m_measureControl, "EditMeasureTab", tr("Edit"));
    m_pointControl = subTabs(AddPage(m_mainTab, "PointTab", tr("Point")), "PointControl");
    itemPages.addPoint = AddPage(m_pointControl, "AddPointTab", tr("Add"));
    itemPages.editPoint = AddPage(m_pointControl, "EditPointTab", tr("Edit"));
    m_addObjectPage = subTabs(AddPage(m_mainTab, "ObjectTab", tr("Object")), "AddObjectPage");
    BuildAddObjectTab(AddPage(m_addObjectPage, "AddObjectTab", tr("Add")));
    itemPages.objects = AddPage(m_addObjectPage, "ObjDisplayTab", tr(" Edit"));
    BuildAddDimTab(AddPage(m_addObjectPage, "AddDimTab", tr("Dim")));
    BuildAddTextTab(AddPage(m_addObjectPage, "AddTextTab", tr("Text")));
    auto* bottom = new QWidget(m_rightPanel);
    bottom->setObjectName("BottomPanel");
    auto* buttons = new QHBoxLayout(bottom);
    m_okButton = new QPushButton(tr("Ok"), bottom);
    m_okButton->setObjectName("OkButton");
    m_cancelButton = new QPushButton(tr("Cancel"), bottom);
    m_cancelButton->setObjectName("CancelButton");
    auto* close = new QPushButton(tr("Close"), bottom);
    close->setObjectName("CloseButton");
    for (QPushButton* button : {m_okButton, m_cancelButton, close}) buttons->addWidget(button);
    column->addWidget(bottom);
    connect(close, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
    connect(m_okButton, &QPushButton::clicked, this, [this] { Guarded([this] { OkButtonClick(); }); });
    connect(m_cancelButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { CancelButtonClick(); }); });
    // The tab signals are connected only after all pages exist. Adding the first page to a tab
    // widget already changes its current page, and the handlers would then meet a half-built
    // panel.
    connect(m_mainTab, &QTabWidget::currentChanged, this, [this] { Guarded([this] { MainTabChange(); }); });
    connect(m_measureControl, &QTabWidget::currentChanged, this, [this] { MeasureControlChange(); });
    connect(m_pointControl, &QTabWidget::currentChanged, this, [this] { PointControlChange(); });
    connect(m_addObjectPage, &QTabWidget::currentChanged, this,
            [this] { Guarded([this] { AddObjectPageChange(); }); });
    splitter->addWidget(m_rightPanel);
    splitter->setStretchFactor(1, 0);
    // Passed as a function, so the item pages see the value of m_closing at the time they ask and
    // not the one at construction.
    m_items = new ItemPages(*this, itemPages, [this] { return m_closing; });
    m_items->SetEditObjectHandler([this](const std::string&) { EditObjectButtonClick(); });
    ObjectControlSet objectList;
    objectList.page = itemPages.objects;
    objectList.enabledOnReset = m_items->ObjectPageControls();
    m_objectControls.push_back(std::move(objectList));
    KeepToFileCharacters(m_rightPanel);
}

// --- Closing ---

void TStyleForm::CloseWindow()
{
    // Inside an MDI area the frame is the visible window, and closing it closes this widget too.
    // Closing only the widget is right when there is no such frame.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void TStyleForm::CloseButtonClick()
{
    CloseWindow();
}

void TStyleForm::closeEvent(QCloseEvent* event)
{
    if (IsBuildingObject()) Guarded([this] { AbandonOnClose(); });
    // From here on resizeEvent no longer fits the drawing, and the item pages can see the closing
    // through their callback.
    m_closing = true;
    m_timer1->stop();
    if (MainWindowServices* main = MainWindow()) main->SetStatusText(0, "");
    // Closing is never refused here: an object still being built is abandoned above rather than
    // holding the window open.
    event->accept();
}

// --- Item lists ---

void TStyleForm::RefreshPointList()
{
    m_items->RefreshPointList();
}

void TStyleForm::RefreshObjectList()
{
    m_items->RefreshObjectList();
}

void TStyleForm::FillTypeLists()
{
    m_items->FillMeasureTypeList();
    m_items->FillPointTypeList();
}

// --- Recalculation and the layout pass ---

void TStyleForm::Recalculate()
{
    StyleWindowBase::Recalculate();
    m_view.FitRequested = false;
    // Makes the next pass refresh the lists even if a zoom has asked to skip them, for otherwise
    // they would go on showing values from before the evaluation.
    m_listsStale = true;
}

void TStyleForm::Invalidate()
{
    // Several calls before the event loop runs share one pass. RunLayout clears the flag as its
    // first step, so a call made during a pass queues another one.
    if (m_layoutQueued) return;
    m_layoutQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { Guarded([this] { RunLayout(); }); }, Qt::QueuedConnection);
}

LabelSize TStyleForm::MeasureText(const std::string& text) const
{
    // The canvas font stands in for that of the labels, which are children of the same panel.
    // PointDisplayType gives them no margin or indent, so the bare text size is enough.
    const QSize size = m_drawing->fontMetrics().size(Qt::TextSingleLine, ToQt(text));
    return {size.width(), size.height()};
}

void TStyleForm::RunLayout()
{
    m_layoutQueued = false;
    StyleTree* style = StyleNode();
    if (!style) {
        m_drawing->update();
        return;
    }
    // The steps build on each other: the labels are laid out before their widgets are matched to
    // them, and the area is sized before the scroll positions are applied, because a scroll bar
    // cuts a value to its present range.
    SetClientSize();
    m_labels.Layout(*style);
    SizeScrolledArea();
    SyncLabelWidgets();
    ApplyScrollPositions();
    // A zoom skips the list refresh of its pass; the values of a new evaluation are always shown.
    const bool refreshLists = !m_view.SkipListRefresh || m_listsStale;
    m_view.SkipListRefresh = false;
    m_listsStale = false;
    if (refreshLists) m_items->RefreshLists();
    if (m_labels.UpdateOwnPointLabels(*style)) {
        // New own labels get their widgets now but stay hidden, as Apply returns before showing a
        // record that is not placed yet.
        SyncLabelWidgets();
        Invalidate();  // the new labels are placed by the next pass
    }
    if (m_view.FitOnFirstPaint) {
        // Cleared before the fit so that it happens once. It waits until after the layout because
        // ZoomToFit without labels sets only flags.
        m_view.FitOnFirstPaint = false;
        ZoomToFit(true);
    }
    m_drawing->update();
}

// The client area that fitting fills: the scroll box's inside without scroll bars, as a fitted drawing
// needs none.
void TStyleForm::SetClientSize()
{
    const QSize client = m_scrollBox->maximumViewportSize();
    m_view.ClientWidth = client.width();
    m_view.ClientHeight = client.height();
}

// The panel and its canvas cover the scroll ranges, and at least the visible part.
void TStyleForm::SizeScrolledArea()
{
    const ScrollPositions ranges = m_view.ScrollRanges();
    const QSize visible = m_scrollBox->viewport()->size();
    // With a visible width of 640, a range of 900 gives 900 and a range of 300 gives 640, so the
    // canvas leaves no bare strip in the scroll box.
    const QSize size(std::clamp(ranges.x, visible.width(), kLargestSize),
                     std::clamp(ranges.y, visible.height(), kLargestSize));
    if (m_drawingPanel->size() != size) m_drawingPanel->resize(size);
    if (m_drawing->geometry() != QRect(QPoint(0, 0), size)) m_drawing->setGeometry(QRect(QPoint(0, 0), size));
    m_scrollBox->horizontalScrollBar()->setSingleStep(kHorizontalIncrement);
}

void TStyleForm::SyncLabelWidgets()
{
    // Widgets are kept from pass to pass under the address of their point. The set gathers the
    // addresses in use now, and what is in the map but not in the set is removed at the end.
    AddressSet alive(m_labels.Labels().size());
    for (const PointLabel& record : m_labels.Labels()) {
        alive.Insert(record.point.get());
        std::unique_ptr<PointDisplayType>& widget = m_labelWidgets[record.point.get()];
        // Whether a widget is inherited is fixed when it is made, so one of the wrong kind must be
        // replaced and cannot be updated. Only labels of own points get the context menu.
        if (!widget || widget->Inherited() != record.inherited) {  // a new point where a removed one was
            widget = std::make_unique<PointDisplayType>(m_drawingPanel, m_drawing, record.inherited, this);
            if (!record.inherited) m_items->AttachLabelMenu(widget->Label(), record.point);
        }
        widget->Apply(record);
    }
    // The loop gave every current point an entry, so the map holds at least those. Equal sizes
    // therefore mean there is nothing extra; 5 widgets against 4 points mean one to erase.
    if (m_labelWidgets.size() == alive.size()) return;  // two labels never share a point: none is stale
    std::erase_if(m_labelWidgets, [&](const auto& entry) { return !alive.Contains(entry.first); });
}

void TStyleForm::ApplyScrollPositions()
{
    // Positions are applied only when the view asks for it, and once. Other passes leave the bars
    // where the user has put them.
    if (!m_view.ApplyScroll) return;
    QScrollBar* h = m_scrollBox->horizontalScrollBar();
    QScrollBar* v = m_scrollBox->verticalScrollBar();
    if (h->maximum() > 0) h->setValue(TruncToInt32(m_view.ScrollX));
    if (v->maximum() > 0) v->setValue(TruncToInt32(m_view.ScrollY));
    m_view.ApplyScroll = false;
}

// --- Painting ---

void TStyleForm::WriteViewRecord()
{
    // The two offsets have opposite signs. With Scale 10, MinX 2 and XOffset 5, xOffset is 2 * 10
    // - 5 = 15; with MinY 3 and YOffset 4, yOffset is 4 + 3 * 10 = 34.
    GraphicsTabData& record = m_renderer.views[m_renderer.currentView];
    record.scale = m_view.Scale;
    record.xOffset = m_view.MinX * m_view.Scale - m_view.XOffset;
    record.yOffset = m_view.YOffset + m_view.MinY * m_view.Scale;
}

// Maps the name of each shown object to whether it belongs to this style itself (true) or comes
// from elsewhere in the iteration (false). The style must not be null, which PaintDrawing checks
// first.
std::unordered_map<std::string, bool> TStyleForm::ShownObjectOwners()
{
    std::unordered_map<std::string, bool> owners;
    StyleTree* style = StyleNode();
    std::unordered_set<const ObjectType*> own;
    for (InternalList<ObjectType>* node = style->Data.Objects.head(); node; node = node->next)
        own.insert(node->item);
    for (AllObjIter it(style); it.IsValid(); it.Next()) {
        const ObjectType* object = it.Get();
        // Hidden objects are passed over before the name is taken, so a hidden own "A" does not
        // block a shown inherited "A", which is then entered as false.
        if (object->Vis != 0) owners.emplace(object->Name, own.count(object) > 0);  // the first one counts
    }
    return owners;
}

void TStyleForm::DrawDrawingObject(ObjectClass& object, const std::unordered_map<std::string, bool>& owners)
{
    const auto found = owners.find(object.GetName());
    if (found == owners.end()) return;  // no shown object of that name
    // Own objects take the layer colour; the others take the same blue-grey as the labels of
    // inherited points.
    if (found->second)
        m_renderer.DrawObject(&object, LayerColour());
    else
        m_renderer.DrawObject(&object, ColorType{false, kInheritedRed, kInheritedGreen, kInheritedBlue});
}

void TStyleForm::PaintDrawing(QPainter& painter, const QRect& area)
{
    // Done before the early return, so the canvas is cleared even when there is no style or
    // drawing to show.
    painter.fillRect(area, palette().color(QPalette::Window));
    StyleTree* style = StyleNode();
    if (!style || !style->Drawing) return;
    WriteViewRecord();
    const std::shared_ptr<DrawingData> drawing = style->Drawing;  // kept while it is drawn
    // Declared after the shared pointer and so destroyed before it: the renderer lets go of the
    // drawing before the last reference can.
    const PaintScope scope(m_renderer, painter, drawing.get());
    const std::unordered_map<std::string, bool> owners = ShownObjectOwners();
    // While an object is built its preview stands for the edited object's evaluated one.
    const bool preview = IsBuildingObject() && m_preview;
    const std::string& edited = m_build.EditedName;
    // A new object has an empty EditedName, so nothing is left out and the preview is added. For
    // an edited "Line1", the evaluated "Line1" is skipped and the preview drawn in its place, on
    // top of the rest.
    for (ObjectClass* object = drawing->Head(); object; object = object->Next())
        if (!preview || edited.empty() || object->GetName() != edited) DrawDrawingObject(*object, owners);
    if (preview) m_renderer.DrawObject(m_preview, LayerColour());
}

// --- View handlers ---

void TStyleForm::ZoomToFit(bool skipListRefresh)
{
    StyleTree* style = StyleNode();
    if (!style || m_labels.Labels().empty()) {
        m_view.ZoomToFit({}, skipListRefresh);  // the flags only
        return;
    }
    if (m_labels.UpdateOwnPointLabels(*style)) SyncLabelWidgets();
    // Taken again here because resizeEvent calls this outside a layout pass, when the stored
    // client size is still the old one.
    SetClientSize();
    if (m_view.ZoomToFit(m_labels.Boxes(), skipListRefresh)) Invalidate();
}

void TStyleForm::ZoomIn()
{
    m_view.ZoomIn();
    Invalidate();
}

void TStyleForm::ZoomOut()
{
    m_view.ZoomOut();
    Invalidate();
}

void TStyleForm::resizeEvent(QResizeEvent* event)
{
    StyleWindowBase::resizeEvent(event);
    // Comes before the fit, since moving the splitter changes the width of the scroll box that
    // ZoomToFit measures.
    LimitRightPanel();
    if (!m_closing) Guarded([this] { ZoomToFit(true); });
}

void TStyleForm::LimitRightPanel()
{
    if (!m_splitter) return;
    const QList<int> sizes = m_splitter->sizes();
    if (sizes.size() != 2 || sizes[1] == 0) return;  // closed by the designer: left so
    const int total = sizes[0] + sizes[1];
    // In a total of 1000 the panel may take 1000 * 2 / 5 = 400, so a panel of 450 is cut to 400
    // and the drawing gets 600. In a total of 600 the share is 240, but a panel hint of 271 wins.
    // A narrower panel is left as it is.
    const int most = std::max(m_rightPanel->minimumSizeHint().width(), total * kRightPanelFifths / 5);
    if (sizes[1] > most) m_splitter->setSizes({total - most, most});
}

bool TStyleForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_scrollBox && watched != m_scrollBox->viewport())
        return StyleWindowBase::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        ViewKey key;
        // Other keys pass on to the scroll box. A view key is consumed, or the box would scroll by
        // it a second time.
        if (!ViewKeyOf(static_cast<QKeyEvent*>(event)->key(), key)) return false;
        Guarded([&] { FormKeyDown(key); });
        return true;
    }
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->angleDelta();
        // The event's position is relative to the watched widget, an ancestor of the canvas as
        // mapFrom requires. With the drawing scrolled 200 to the right, 50 in the viewport becomes
        // 250 on the canvas.
        const QPoint at = m_drawing->mapFrom(static_cast<QWidget*>(watched), wheel->position().toPoint());
        // Vertical movement wins; the horizontal part counts only when there is no vertical one.
        if (delta.y() != 0 || delta.x() != 0)
            Guarded([&] { FormMouseWheel(delta.y() != 0 ? delta.y() : delta.x(), at); });
        return true;
    }
    return false;
}

// Keys that reach the window itself (the scroll box hands its own to the filter).
void TStyleForm::keyPressEvent(QKeyEvent* event)
{
    ViewKey key;
    if (!ViewKeyOf(event->key(), key)) {
        StyleWindowBase::keyPressEvent(event);
        return;
    }
    Guarded([&] { FormKeyDown(key); });
}

void TStyleForm::FormKeyDown(ViewKey key)
{
    if (key == ViewKey::End) {
        ZoomToFit(true);
        return;
    }
    QScrollBar* h = m_scrollBox->horizontalScrollBar();
    QScrollBar* v = m_scrollBox->verticalScrollBar();
    // The target holds both axes, but only the bar of the pressed key's direction is moved.
    // setValue keeps it within the bar's range.
    const ScrollPositions target = m_view.KeyStep(key, h->singleStep(), v->singleStep());
    if (key == ViewKey::Left || key == ViewKey::Right)
        h->setValue(target.x);
    else
        v->setValue(target.y);
}

void TStyleForm::FormMouseWheel(int delta, QPoint canvasPosition)
{
    m_view.MouseX = canvasPosition.x();
    m_view.MouseY = canvasPosition.y();
    // The scroll values are read from the bars because the user may have dragged them since the
    // last pass.
    m_view.Wheel(delta, m_scrollBox->horizontalScrollBar()->value(),
                 m_scrollBox->verticalScrollBar()->value(), m_labels.Boxes());
    Invalidate();
}

void TStyleForm::DrawingClick()
{
    QScrollBar* h = m_scrollBox->horizontalScrollBar();
    QScrollBar* v = m_scrollBox->verticalScrollBar();
    const ScrollPositions target =
        m_view.ClickTarget(h->value(), v->value(), m_scrollBox->width(), m_scrollBox->height());
    h->setValue(target.x);
    v->setValue(target.y);
    // Read back from the bars, not copied from the target: if 900 is asked for and the bar ends at
    // 700, ScrollX must be 700.
    m_view.ScrollX = h->value();
    m_view.ScrollY = v->value();
}

void TStyleForm::DrawingMouseMove(int x, int y)
{
    m_view.MouseX = x;
    m_view.MouseY = y;
    if (MainWindowServices* main = MainWindow()) main->SetStatusText(0, m_view.StatusText(x, y));
}

void TStyleForm::Timer1Timer()
{
    m_timer1->stop();
    m_drawing->update();
    Invalidate();
}

// --- Tab rules ---

bool TStyleForm::IsNoName() const
{
    const LoomwiseDataClass* project = ProjectIfAny();
    // Having no project counts as unnamed too, so MainTabChange then leads to the Add pages.
    return !project || project->ProjectFileName() == "NoName";
}

void TStyleForm::MainTabChange()
{
    QWidget* page = m_mainTab->currentWidget();
    const bool building = IsBuildingObject();
    // This only warns: the chosen page stays open and the building goes on.
    if (building && page->objectName() != QLatin1String("ObjectTab") && theDisplay)
        theDisplay->ShowMessage("Press Ok or Cancel to finish the opened Object", "Warning");
    const bool add = IsNoName();
    if (!page->isEnabled()) return;
    const QString name = page->objectName();
    // While an object is being built the inner page is left alone, so coming back to this tab does
    // not leave the page in use.
    if (name == QLatin1String("ObjectTab") && !building) {
        m_addObjectPage->setCurrentIndex(add ? 0 : 1);  // AddObjectTab / ObjDisplayTab
    } else if (name == QLatin1String("PointTab")) {
        // Called directly because setCurrentIndex sends no signal when the page is already
        // current. On page 0 staying at 0, this call alone gives the list the focus.
        PointControlChange();
        m_pointControl->setCurrentIndex(add ? 0 : 1);  // AddPointTab / EditPointTab
    } else if (name == QLatin1String("MeasureTab")) {
        MeasureControlChange();
        m_measureControl->setCurrentIndex(add ? 0 : 1);  // AddMeasureTab / EditMeasureTab
    }
}

void TStyleForm::PointControlChange()
{
    // Only the Add page moves the focus to its list. The search may find no list, and the focus
    // then stays where it was.
    if (m_pointControl->currentIndex() != 0) return;
    if (auto* list = m_pointControl->currentWidget()->findChild<QWidget*>("PointListBox")) list->setFocus();
}

void TStyleForm::MeasureControlChange()
{
    if (m_measureControl->currentIndex() != 0) return;
    if (auto* list = m_measureControl->currentWidget()->findChild<QWidget*>("MeasureListBox"))
        list->setFocus();
}

void TStyleForm::AddObjectPageChange()
{
    if (IsBuildingObject() && theDisplay)
        theDisplay->ShowMessage("Press Ok or Cancel to finish the Object", "Warning");
}

}  // namespace lw

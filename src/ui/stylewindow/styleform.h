// The style window: one style of one piece, its drawing with a label per point on the left, and the
// tabs of measurements, points and objects on the right.
#pragma once

#include "ui/dialogs/geometrykeeper.h"
#include "ui/stylewindow/labellayout.h"
#include "ui/stylewindow/myformgraphics.h"
#include "ui/stylewindow/styleview.h"
#include "ui/stylewindowbase.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

class QPushButton;
class QScrollArea;
class QScrollBar;
class QSplitter;
class QTabWidget;
class QTimer;

namespace lw {

class ItemPages;
class ObjectClass;
class MacPointType;
class PointDisplayType;
class TStyleForm;

// "Drawing": the canvas, as large as the whole scrolled area. Its paint draws the stored drawing and
// nothing else; mouse moves and clicks go to the window.
class StyleCanvas : public QWidget {
    Q_OBJECT

public:
    StyleCanvas(TStyleForm& form, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TStyleForm& m_form;
    bool m_pressed = false;
};

// "StyleForm". Invalidating the window schedules one layout pass from the event loop (labels, extents,
// scroll ranges, refit, scroll), which then repaints the canvas; the canvas's paint only draws. The
// right panel's pages are built and follow the tab rules; their lists and object controls come with
// the object building, and until then the panel stays hidden.
class TStyleForm : public StyleWindowBase {
    Q_OBJECT

public:
    // Evaluates the style before the caption is set; the first layout fits the drawing to the window.
    explicit TStyleForm(StyleTree* style, QWidget* parent = nullptr);
    ~TStyleForm() override;

    // --- Recalculation and repainting ---
    void Recalculate() override;
    void Invalidate() override;
    bool IsBuildingObject() const override { return false; }
    bool LayoutPending() const { return m_layoutQueued; }
    // The layout pass, run now (the scheduled one does this).
    void RunLayout();

    // --- Item lists ---
    ItemPages& Items() { return *m_items; }
    void RefreshPointList() override;
    void RefreshObjectList() override;
    void FillTypeLists() override;

    // --- View ---
    StyleView& View() { return m_view; }
    const LabelLayout& Labels() const { return m_labels; }
    MyFormGraphics& Renderer() { return m_renderer; }
    double PixelToWorldX(int px) const { return m_view.PixelToWorldX(px); }
    double PixelToWorldY(int py) const { return m_view.PixelToWorldY(py); }
    double WorldToPixelX(double x) const { return m_view.WorldToPixelX(x); }
    double WorldToPixelY(double y) const { return m_view.WorldToPixelY(y); }
    void ZoomToFit(bool skipListRefresh);
    void ZoomIn();
    void ZoomOut();
    bool Closing() const { return m_closing; }

    // --- Handlers ---
    void FormKeyDown(ViewKey key);
    // A wheel turn at a position of the canvas.
    void FormMouseWheel(int delta, QPoint canvasPosition);
    void DrawingClick();
    void DrawingMouseMove(int x, int y);
    void MainTabChange();
    void PointControlChange();
    void MeasureControlChange();
    void AddObjectPageChange();
    void CloseButtonClick();
    void Timer1Timer();
    // Closes the window, or its frame in the main window.
    void CloseWindow();

    // --- Painting (the canvas's paint) ---
    void PaintDrawing(QPainter& painter, const QRect& area);

    // The Style Manager asked this window to close (it counts as pending until destroyed).
    bool CloseRequested() const { return m_closeRequested; }
    void SetCloseRequested() { m_closeRequested = true; }
    void ForgetCloseRequest() { m_closeRequested = false; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildForm();
    void BuildLeftPart(QSplitter* splitter);
    void BuildRightPanel(QSplitter* splitter);
    QWidget* AddPage(QTabWidget* tabs, const char* name, const QString& caption);
    LabelSize MeasureText(const std::string& text) const;
    void SetClientSize();
    void SizeScrolledArea();
    void SyncLabelWidgets();
    void ApplyScrollPositions();
    void WriteViewRecord();
    // The first shown object of each name that the style can use, and whether it is the style's own.
    std::unordered_map<std::string, bool> ShownObjectOwners();
    void DrawDrawingObject(ObjectClass& object, const std::unordered_map<std::string, bool>& owners);
    bool IsNoName() const;

    StyleView m_view;
    MyFormGraphics m_renderer;
    LabelLayout m_labels;
    std::map<const MacPointType*, std::unique_ptr<PointDisplayType>> m_labelWidgets;
    QScrollArea* m_scrollBox = nullptr;
    QWidget* m_drawingPanel = nullptr;
    StyleCanvas* m_drawing = nullptr;
    QWidget* m_rightPanel = nullptr;
    QTabWidget* m_mainTab = nullptr;
    QTabWidget* m_measureControl = nullptr;
    QTabWidget* m_pointControl = nullptr;
    QTabWidget* m_addObjectPage = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QTimer* m_timer1 = nullptr;
    ItemPages* m_items = nullptr;  // a child of the window
    bool m_listsStale = false;     // evaluated since the item lists were last refreshed
    bool m_layoutQueued = false;
    bool m_closing = false;
    bool m_closeRequested = false;
    GeometryKeeper m_geometry;
};

}  // namespace lw

// The style window: one style of one piece, its drawing with a label per point on the left, and the
// tabs of measurements, points and objects on the right.
#pragma once

#include "ui/dialogs/geometrykeeper.h"
#include "ui/stylewindow/labellayout.h"
#include "ui/stylewindow/myformgraphics.h"
#include "ui/stylewindow/objectbuild.h"
#include "ui/stylewindow/pointdisplay.h"
#include "ui/stylewindow/styleview.h"
#include "ui/stylewindowbase.h"

#include <QPointer>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QSplitter;
class QTabWidget;
class QTimer;

namespace lw {

class DrawingData;
class ItemPages;
class ObjectClass;
class MacPointType;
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
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TStyleForm& m_form;
    bool m_pressed = false;
};

// The controls of one sub-page of the object tab as building treats them. ApplyBuildKind, the New
// buttons and ResetObjectControls walk these sets, one per sub-page.
struct ObjectControlSet {
    QWidget* page = nullptr;                // the sub-page
    int buildKind = kBuildNothing;          // the kind built on the sub-page; none for a page of lists
    QLabel* prompt = nullptr;               // the sub-page's prompt line
    QComboBox* groupList = nullptr;         // refilled with the project's groups when building starts
    QPushButton* newButton = nullptr;       // enabled exactly while its kind is not built
    std::vector<QWidget*> builtControls;    // enabled exactly while its kind is built
    std::vector<QWidget*> emptiedOnApply;   // emptied whenever a build kind is applied
    std::vector<QWidget*> clearedOnReset;   // emptied and disabled after OK and Cancel
    std::vector<QWidget*> disabledOnReset;  // disabled after OK and Cancel
    std::vector<QWidget*> enabledOnReset;   // enabled after OK and Cancel, disabled by every New click
};

// "StyleForm". Invalidating the window schedules one layout pass from the event loop (labels, extents,
// scroll ranges, refit, scroll), which then repaints the canvas; the canvas's paint only draws. The
// right panel's pages follow the tab rules; on the Object tab outlines are built by clicking point
// labels, with their preview drawn over the style.
class TStyleForm : public StyleWindowBase, public PointLabelListener {
    Q_OBJECT

public:
    // Evaluates the style before the caption is set; the first layout fits the drawing to the window.
    explicit TStyleForm(StyleTree* style, QWidget* parent = nullptr);
    ~TStyleForm() override;

    // --- Recalculation and repainting ---
    void Recalculate() override;
    void Invalidate() override;
    bool IsBuildingObject() const override { return m_build.IsBuilding(); }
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

    // --- Object building (styleformobjects.cpp) ---
    ObjectBuildSession& Build() { return m_build; }
    // The preview of the outline being built, in a drawing of its own; null while nothing is built.
    const ObjectClass* PreviewObject() const { return m_preview; }
    void SetBuildKind(int kind);
    void ApplyBuildKind();
    // Writes every prompt line; each is visible exactly while it is enabled.
    void ShowPrompt(const std::string& text);
    void ResetObjectEditors();
    void ResetObjectControls();
    // The facade's new outline: an object being built is abandoned first, as Cancel does.
    void StartNewOutline();
    void EditPolyObject(ObjectType& object);
    // Starts editing the style's object of the name (letter case ignored); false when there is none.
    bool EditObjectByName(const std::string& name) override;
    // The object list's Edit button and double click: the selected object.
    void EditObjectButtonClick();
    void AbandonObjectEdit(const std::string& name) override;
    void AbandonObjectEditNaming(const std::string& name) override;
    void RefreshObjectPoints();
    void CheckOk();
    bool IsValidObjectName(const std::string& name) const { return m_build.IsValidObjectName(name); }
    // --- Texts and dimensions (styleformtextdim.cpp) ---
    // The facade's new text with the default height, and new dimension; an object being built is
    // abandoned first, as Cancel does.
    void StartNewText(double height);
    void StartNewDimension();
    // The height of a new text: the settings' text "DefaultTextSize", 1 when it is missing or no number.
    static double DefaultTextHeight();
    void EditTextObject(ObjectType& object);
    void EditDimension(ObjectType& object);
    void SetTextPoint(const std::string& pointName);
    void PickDimensionPoint(const std::string& pointName);
    void TextChange();
    void CheckDim();
    void UpdateTextOffsetHints();
    void TextPointListDblClick();
    void TextPointListKeyDown(int key);
    void DimPointListDblClick();
    void TextHeightMeasChange();
    void TextAngleMeasChange();
    // Also the drawing's double click; only while a text is built.
    void AdvanceTextButtonClick();
    void TextNewButtonClick();
    void NewDimButtonClick();
    // Another sub-page's controls (text, dimension, the object list) join the walks.
    void AddObjectControlSet(ObjectControlSet set) { m_objectControls.push_back(std::move(set)); }
    void EnableSubPages(bool enabled);
    static void EnableChildren(QWidget* container, bool enabled);

    // --- Object building handlers ---
    void TextClick(QLabel* label) override;
    void TextMouseMove(QLabel* label) override;
    bool TextRightClick(QLabel* label) override;
    void EditClickedVertex();
    bool EditVertexIfPresent(const MacPointType& point);
    void ClosedClick();
    void DisplayPolyPointsDblClick();
    void PolyAdvanceButtonClick();
    void NewObjectButtonClick();
    void OkButtonClick();
    void CancelButtonClick();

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
    // The drawing keeps most of the width: the right panel is narrowed to at most two fifths of the
    // window, or what its controls need.
    void LimitRightPanel();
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
    // styleformobjects.cpp
    void BuildAddObjectTab(QWidget* page);
    void CommitOutline();
    // The change-children question of a commit; -1 (Cancel) without a display.
    static int AskChangeChildren();
    // After a commit: a cancelled change-children question (nothing stored) abandons the edit through
    // `abandon` as Cancel does; otherwise the preview goes and the stored object is shown. True when stored.
    bool FinishCommit(ObjectType* stored, void (TStyleForm::*abandon)());
    void AbandonOutline();
    // Closing abandons the object being built; a window whose style is gone leaves the model alone.
    void AbandonOnClose();
    void DropPreview();
    void ShowSubPage(const char* name);
    pMacPointType PointOfLabel(const QLabel* label) const;
    // styleformtextdim.cpp
    void BuildAddTextTab(QWidget* page);
    void BuildAddDimTab(QWidget* page);
    TextFields ReadTextFields() const;
    void CommitText();
    void CommitDimension();
    void AbandonText();
    void AbandonDimension();
    // The preview of the kind, made when there is none; its nodes are deleted.
    ObjectClass& EmptyPreview(int kind);

    StyleView m_view;
    MyFormGraphics m_renderer;
    LabelLayout m_labels;
    std::map<const MacPointType*, std::unique_ptr<PointDisplayType>> m_labelWidgets;
    QScrollArea* m_scrollBox = nullptr;
    QWidget* m_drawingPanel = nullptr;
    StyleCanvas* m_drawing = nullptr;
    QWidget* m_rightPanel = nullptr;
    QSplitter* m_splitter = nullptr;
    QTabWidget* m_mainTab = nullptr;
    QTabWidget* m_measureControl = nullptr;
    QTabWidget* m_pointControl = nullptr;
    QTabWidget* m_addObjectPage = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QTimer* m_timer1 = nullptr;
    ItemPages* m_items = nullptr;  // a child of the window
    bool m_listsStale = false;     // evaluated since the item lists were last refreshed
    // The outline sub-page.
    QLabel* m_objectMessage = nullptr;
    QPushButton* m_newObjectButton = nullptr;
    QPushButton* m_polyAdvanceButton = nullptr;
    QLineEdit* m_polyName = nullptr;
    QComboBox* m_polyGroup = nullptr;
    QCheckBox* m_polyGroupCheckbox = nullptr;
    QCheckBox* m_closed = nullptr;
    QListWidget* m_displayPolyPoints = nullptr;
    // The text sub-page.
    QLineEdit* m_textName = nullptr;
    QComboBox* m_textGroup = nullptr;
    QCheckBox* m_textGroupCheckbox = nullptr;
    QLineEdit* m_textWords = nullptr;
    QLineEdit* m_textHeightOff = nullptr;
    QComboBox* m_textHeightMeas = nullptr;
    QLineEdit* m_textHeightScale = nullptr;
    QLineEdit* m_textAngleOff = nullptr;
    QComboBox* m_textAngleMeas = nullptr;
    QLineEdit* m_textAngleScale = nullptr;
    QListWidget* m_textPointList = nullptr;
    // Code fills the text page: its change signals check nothing meanwhile.
    bool m_textChangeSuppressed = false;
    // The dimension sub-page.
    QLineEdit* m_dimName = nullptr;
    QComboBox* m_dimGroup = nullptr;
    QCheckBox* m_dimGroupCheckbox = nullptr;
    QListWidget* m_dimPointList = nullptr;
    std::vector<ObjectControlSet> m_objectControls;
    ObjectBuildSession m_build;
    // The preview lives in a drawing of its own, which no evaluation replaces.
    std::unique_ptr<DrawingData> m_previewDrawing;
    ObjectClass* m_preview = nullptr;
    QPointer<QLabel> m_clickedLabel;
    bool m_layoutQueued = false;
    bool m_closing = false;
    bool m_closeRequested = false;
    GeometryKeeper m_geometry;
};

}  // namespace lw

// The Style Manager: the macro title, the pieces and their order, the style tree of the current piece,
// its active style, and a style's display name, picture and dependent measurements.
#pragma once

#include "ui/dialogs/geometrykeeper.h"

#include <QMdiSubWindow>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace lw {

class PieceType;
class StyleTree;
class TForm1;

// "ViewForm": a child window of the main window's frame without title-bar buttons. It closes only when
// the main window asks (CloseByMainWindow); other close requests are refused, as nothing else could
// open it again.
class TViewForm : public QMdiSubWindow {
    Q_OBJECT

public:
    explicit TViewForm(QWidget* parent = nullptr);
    ~TViewForm() override;

    // --- Used by other windows ---
    void RefreshStyleManager();
    void FillDependentMeasures();
    // Clears the mark of every tree node of that caption (a style window of it closes).
    void ClearStyleShownMark(const std::string& caption);
    void CloseByMainWindow();

    // --- Inside the window (public for the tests) ---
    void FormShow();
    void StyleSelectionChanged();
    void RefillPieceList(std::string name);
    void FillActiveStyleList();
    void SyncStyleTree(StyleTree& style, QTreeWidgetItem& node);
    void ShowMarkedStyles();
    void ShowStylePicture();
    void ToggleRightPanel();
    // Moves the window, and narrows it when it must, so that the whole of it lies in the frame's work
    // area.
    void KeepWithinWorkArea();

    // --- Handlers ---
    void MacroNameChange();
    void CheckChange();
    void PieceListClick();
    void AddPieceButtonClick();
    void DeleteFlowButtonClick();
    void FlowUpButtonClick();
    void FlowDownButtonClick();
    void StyleDisplayTreeChange();
    void AddStyleButtonClick();
    void DeleteViewButtonClick();
    void StyleButtonUpClick();
    void StyleButtonDownClick();
    void ShowButtonClick();
    void ActiveStyleListChange(int index);
    void DisplayNameEditChange();
    void StyleImageClick();
    void MeasListClickCheck(QListWidgetItem* item);
    // Edits the measurement of the highlighted entry.
    void MeasListDblClick();
    // Renames the current style; from the piece list, the root of the piece at pieceRow when there is
    // one (viewformrename.cpp).
    void StyleDisplayTreeContextPopup(int pieceRow = -1);
    // Renames the measurement of the highlighted entry.
    void MeasListContextPopup();

    // The mark of a tree node: 1 while a style window shows its style, -1 otherwise.
    static int Mark(const QTreeWidgetItem& node);
    static constexpr int kMarkRole = Qt::UserRole + 1;
    // The caption of the style a tree node stands for, whole (its bytes); the node shows it quoted.
    static constexpr int kCaptionRole = Qt::UserRole + 2;
    static std::string NodeCaption(const QTreeWidgetItem& node);
    // The text of a measurement's entry, whole (its bytes); the entry shows it quoted.
    static constexpr int kEntryTextRole = Qt::UserRole + 3;
    static std::string EntryText(const QListWidgetItem& item);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildLeftColumn();
    QWidget* BuildTreeColumn();
    QWidget* BuildPictureColumn();
    QWidget* BuildRightPanel();
    void ConnectHandlers();
    void ConnectContextPopups();
    bool FilterNameKey(QObject* watched, QEvent* event);
    void SetMark(QTreeWidgetItem& node, int mark);
    static void SetNodeCaption(QTreeWidgetItem& node, const std::string& caption);
    QTreeWidgetItem* SelectedNode() const;
    // The current piece's style that the selected node names; null when none.
    StyleTree* SelectedStyle() const;
    void SelectRow(int row);
    void SelectNodeByText(const std::string& text);
    // Closes the style windows that show one of the styles (they let go of their nodes first) and
    // forgets a deferred open of one of them.
    void CloseWindowsOf(const std::vector<StyleTree*>& styles);
    void ClearShownPicture();

    GeometryKeeper m_geometry;
    QWidget* m_client = nullptr;
    QLineEdit* m_macroName = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QListWidget* m_pieceList = nullptr;
    QToolButton* m_flowUp = nullptr;
    QToolButton* m_flowDown = nullptr;
    QToolButton* m_deleteFlow = nullptr;
    QPushButton* m_addPiece = nullptr;
    QTreeWidget* m_tree = nullptr;
    QToolButton* m_styleUp = nullptr;
    QToolButton* m_styleDown = nullptr;
    QToolButton* m_deleteView = nullptr;
    QPushButton* m_addStyle = nullptr;
    QPushButton* m_show = nullptr;
    QComboBox* m_activeStyles = nullptr;
    QLineEdit* m_displayName = nullptr;
    QWidget* m_picturePanel = nullptr;
    QLabel* m_styleImage = nullptr;
    QPushButton* m_conditional = nullptr;
    QWidget* m_rightPanel = nullptr;
    QListWidget* m_measList = nullptr;
    QPushButton* m_advanced = nullptr;
    std::string m_pictureFolder;
    int m_rightPanelWidth = 0;
    bool m_filling = false;
    bool m_closeAllowed = false;
    bool m_shown = false;
    bool m_pressedOnPicture = false;
    bool m_rowChangedByPress = false;  // the press of the click under way changed the piece row
};

// The Style Manager while it exists.
extern TViewForm* ViewForm;

// Makes the Style Manager in the form's frame and sets ViewForm; brings it forward when it exists.
void CreateStyleManager(TForm1& form);
// Closes the Style Manager, if there is one (the main window's way, before New, Open and at the end).
void CloseStyleManager();

}  // namespace lw

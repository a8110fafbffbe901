// The item lists of the style window and their controls: the measurement and point kind lists (a
// picture and a title per row), the project's measurements, the style's points and objects with a tick
// per row that hides the item, their buttons and pop-up menus, and the point labels' "Hide Point".
#pragma once

#include "ui/stylewindow/itemlists.h"

#include <QObject>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

namespace lw {

class MacPointType;
class ObjectType;
class StyleWindowBase;

// Draws a kind list's rows: the row's picture at the left (its pure red already transparent), then
// its title; every row ItemHeight high; nothing while the window is closing.
class KindListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    KindListDelegate(std::function<bool()> closing, const int& itemHeight, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<bool()> m_closing;
    const int& m_itemHeight;
};

// The five pages the lists live on.
struct ItemPageWidgets {
    QWidget* addMeasure = nullptr;   // AddMeasureTab
    QWidget* editMeasure = nullptr;  // EditMeasureTab
    QWidget* addPoint = nullptr;     // AddPointTab
    QWidget* editPoint = nullptr;    // EditPointTab
    QWidget* objects = nullptr;      // ObjDisplayTab
};

class ItemPages : public QObject {
    Q_OBJECT

public:
    static constexpr int kInitialItemHeight = 14;

    // Builds the controls on the pages and fills every list.
    ItemPages(StyleWindowBase& window, const ItemPageWidgets& pages, std::function<bool()> closing);
    ~ItemPages() override;

    // --- Refills ---
    void FillMeasureTypeList();
    void FillPointTypeList();
    void UpdateMeasureTypeIcons();
    void UpdatePointTypeIcons();
    void RefreshMeasureList();
    void RefreshPointList();
    void RefreshObjectList();
    void RefreshLists();
    int ItemHeight() const { return m_itemHeight; }

    // --- The object list ---
    ObjectListFilter Filter() const;
    ObjectType* SelectedObject() const;
    std::string SelectedObjectName() const;

    // --- Handlers ---
    void PointListBoxMouseDown(int row);
    void MeasureListBoxMouseDown(int row);
    void EditMeasureClick();
    void DeleteMeasureButtonClick();
    void MeasureTableButtonClick();
    void EditMeasureListBoxContextPopup();
    void DisplayPointListBoxItemChanged(QListWidgetItem* item);
    void HideAllPointsButtonClick();
    void HideNoPointsButtonClick();
    void InsertPointButtonClick();
    void EditPointButtonClick();
    void DeletePointButtonClick();
    void DisplayPointListBoxContextPopup();
    void ObjectListBoxItemChanged(QListWidgetItem* item);
    void HideAllObjButtonClick();
    void HideNoObjButtonClick();
    void EditObjectButtonClick();
    void DeleteObjButtonClick();
    void RenameObject1Click();
    void ShowPoints1Click();
    void HidePoints1Click();
    void ShowAllPoints1Click();
    void HideAllPoints1Click();
    // "Hide Point" of a point label's pop-up menu.
    void HidePoint1Click(const std::shared_ptr<MacPointType>& point);
    // Gives a label of the style's own point the pop-up menu "Hide Point".
    void AttachLabelMenu(QLabel* label, const std::shared_ptr<MacPointType>& point);
    QMenu* LabelMenu() const { return m_labelMenu; }
    QMenu* ObjectMenu() const { return m_objectMenu; }
    // The window's own way to start editing the selected object (instead of EditObjectByName).
    void SetEditObjectHandler(std::function<void(const std::string&)> handler)
    {
        m_editObject = std::move(handler);
    }
    // The controls of the object page that building disables and OK and Cancel enable again.
    std::vector<QWidget*> ObjectPageControls() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMeasurePages(const ItemPageWidgets& pages);
    void BuildPointPages(const ItemPageWidgets& pages);
    void BuildObjectPage(QWidget* page);
    void BuildMenus();
    QListWidget* MakeKindList(QWidget* page, const char* name);
    void FillKindList(QListWidget* list, bool points);
    void UpdateKindIcons(QListWidget* list, bool points);
    std::string SelectedText(const QListWidget* list) const;
    void SetObjectPointsShown(bool shown);
    void Repaint();

    StyleWindowBase& m_window;
    std::function<bool()> m_closing;
    int m_itemHeight = kInitialItemHeight;
    QListWidget* m_measureKinds = nullptr;
    QListWidget* m_pointKinds = nullptr;
    QListWidget* m_measures = nullptr;
    QListWidget* m_points = nullptr;
    QListWidget* m_objects = nullptr;
    QCheckBox* m_hideOutlines = nullptr;
    QCheckBox* m_hideTexts = nullptr;
    QCheckBox* m_hideDims = nullptr;
    QPushButton* m_editObjectButton = nullptr;
    QPushButton* m_deleteObjectButton = nullptr;
    std::function<void(const std::string&)> m_editObject;
    QMenu* m_objectMenu = nullptr;
    QMenu* m_labelMenu = nullptr;
    std::weak_ptr<MacPointType> m_clickedPoint;
};

}  // namespace lw

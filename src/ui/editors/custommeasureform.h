// The widget item editor: one measurement or point edited in controls made from its kind's widget
// definition, around a fixed frame of name, notes, Use Parent and the OK, Cancel and Change buttons.
#pragma once

#include "ui/dialogs/geometrykeeper.h"
#include "ui/editors/widgeteditorplan.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace lw {

// "CustomMeasureForm". Answers 1 (OK: the values were written into the item), 2 (Cancel) or 4 (Change:
// the caller changes the item's kind). A value control is named by the parameter it edits: the
// component's Name, or for a VarBox its Name + "_Meas", "_Div" and "_Off".
class TCustomMeasureForm : public QDialog {
    Q_OBJECT

public:
    // flags: 1 locks the name, 2 disables the Change button. definition null: the fixed frame only.
    TCustomMeasureForm(QWidget* parent, int flags, DefinitionClass* definition, pLoomwiseRoot item);
    ~TCustomMeasureForm() override;

    const WidgetEditorPlan& Plan() const { return m_plan; }
    // What the controls show now.
    EditorValues Values() const;
    // The control made for a component of the sorted list; null when there is none.
    QWidget* Control(int component, int control) const;

    void OkButtonClick();
    void CheckValues();
    void UseParentClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildFrame(int width, int height);
    void BuildEditors();
    QWidget* MakeControl(const Component& component, int index, const PlacedControl& placed);
    void FillChoice(QComboBox* box, const EditorChoice& choice);
    void SetTabOrder();
    // Completion from the combo box's entries; whether the key was taken.
    bool ComboBoxKeyPress(QComboBox* box, char key);

    WidgetEditorPlan m_plan;
    QWidget* m_editPanel = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QWidget* m_buttonPanel = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QCheckBox* m_useParent = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_change = nullptr;
    std::vector<std::vector<QWidget*>> m_controls;  // per component of the sorted list
    GeometryKeeper m_geometry;
};

// The program's widget editor seam: one modal run for (flags, definition, item); its modal result.
int RunWidgetEditor(int editorFlags, DefinitionClass* definition, const pLoomwiseRoot& item);

}  // namespace lw

// What the widget item editor shows and does, without widgets: the components of a definition in
// ReportPos order with their planned controls, the choices of the lists, the tab order, the check that
// enables OK, the Use Parent states and the write-back into the item.
#pragma once

#include "model/definitions.h"
#include "model/display.h"

#include <memory>
#include <string>
#include <vector>

namespace lw {

// The height of the editor's button panel, which a "Form" component adds to its own height.
inline constexpr int kButtonPanelHeight = 120;

// Entries of a combo box and the selected one (-1: none).
struct EditorChoice {
    std::vector<std::string> entries;
    int selection = -1;
    std::string SelectedText() const;
};

// What the user sees and can change: per component of the sorted list, the text of each control
// (value controls only) and the check state of a check box.
struct EditorValues {
    std::string name;
    std::string memo;
    bool useParent = false;
    std::vector<std::vector<std::string>> texts;
    std::vector<bool> checked;
};

// One value control in the tab order: the component's index in the sorted list and its control.
struct TabStop {
    int component = 0;
    int control = 0;
};

// The enabled states that Use Parent gives.
struct EditorEnabling {
    bool name = true;
    bool memo = true;
    bool changeButton = true;
    bool values = true;  // every value control
};

class WidgetEditorPlan {
public:
    // flags: 1 locks the name, 2 disables the Change button. definition may be null (the fixed frame).
    // A "Form" component's ReportPos becomes -1 in the definition itself.
    WidgetEditorPlan(int flags, DefinitionClass* definition, pLoomwiseRoot item,
                     const ControlMetrics& metrics = {});

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_sorted; }
    const pLoomwiseRoot& Item() const { return m_item; }
    bool IsPoint() const { return m_isPoint; }
    bool NameLocked() const { return m_flags & 1; }
    bool ChangeAllowed() const { return !(m_flags & 2); }
    // The window caption: the definition's title, else the item's kind.
    std::string Caption() const;
    // The editing area that the "Form" component asks for; -1 without one.
    int PanelWidth() const { return m_panelWidth; }
    int PanelHeight() const { return m_panelHeight; }

    // The choices of a component's value control (the combo box of a list, control 1 of a VarBox).
    const EditorChoice& Choice(int component) const { return m_choices[static_cast<size_t>(component)]; }
    // The starting values: the item's, with the choices' selections.
    const EditorValues& Initial() const { return m_initial; }
    const std::vector<TabStop>& TabOrder() const { return m_tabOrder; }
    // Whether the value control of a component is one of the VarBox number edits (3 and 6).
    static bool IsNumberEdit(const Component& component, int control);

    // Use Parent: shown for a point only; enabled when the parent style has a point of the item's
    // name; its starting state.
    bool UseParentShown() const { return m_isPoint; }
    bool UseParentEnabled() const { return m_useParentEnabled; }
    EditorEnabling EnablingFor(bool useParentTicked) const;

    // Whether OK may be pressed with these values.
    bool CheckValues(const EditorValues& values) const;
    // Writes the values into the item (the name through its rename); whether the name changed.
    bool WriteBack(const EditorValues& values) const;

private:
    void SortComponents(DefinitionClass& definition, const ControlMetrics& metrics);
    void PrepareComponent(int index);
    EditorChoice PointChoices(const Component& component);
    EditorChoice MeasureChoices(const std::string& key) const;
    EditorChoice StringChoices(const Component& component) const;
    std::vector<std::string> OfferedPoints() const;
    void BuildTabOrder();
    void FindUseParent();

    int m_flags;
    DefinitionClass* m_definition;
    pLoomwiseRoot m_item;
    bool m_isPoint;
    std::vector<std::unique_ptr<Component>> m_sorted;
    std::vector<EditorChoice> m_choices;
    EditorValues m_initial;
    std::vector<TabStop> m_tabOrder;
    int m_pointListsFilled = 0;
    int m_panelWidth = -1;
    int m_panelHeight = -1;
    bool m_useParentEnabled = false;
};

}  // namespace lw

// How a measurement or a point is edited: which editor its kind needs, what is backed up and restored,
// how a change of kind runs, when a change reaches the descendant styles and which refreshes follow;
// with the one undo record that the flows fill. No widgets: the widget item editor is a seam.
#pragma once

#include "model/display.h"

#include <functional>
#include <memory>
#include <string>

namespace lw {

// The last item handed to an editor, with a clone taken when it was recorded, and the last code block
// given to the code block editor.
struct UndoRecord {
    bool existing = false;
    pLoomwiseRoot copy;
    pLoomwiseRoot recordedItem;
    pMacPointType insertedPoint;
    CodeList* codeList = nullptr;
};

class ItemEditFlows {
public:
    // One modal run of the widget item editor for (flags, definition, item); answers its modal result.
    using WidgetEditor =
        std::function<int(int editorFlags, DefinitionClass* definition, const pLoomwiseRoot& item)>;

    // Lists, messages, the measurement tables, RefreshView and the code and logic editors go through
    // display; the main window's refreshes through MainWindow().
    ItemEditFlows(LWDisplay& display, WidgetEditor editor);

    bool EditItemWithDefinition(bool existing, const pLoomwiseRoot& item, DefinitionClass* definition,
                                int keepChildren, int editorFlags);
    bool EditItem(bool existing, const pLoomwiseRoot& item, int keepChildren, int editorFlags);
    int EditWithWidgetForm(bool existing, const pLoomwiseRoot& item, DefinitionClass* definition,
                           int editorFlags);
    bool EditPoint(const pMacPointType& point, int keepChildren, int editorFlags);
    bool ChangePointMethod(const pMacPointType& point, int keepChildren);
    // True with the kind of the chosen entry; false (kind untouched) when the list was cancelled or
    // closed without a choice.
    bool ChoosePointMethod(std::string& kind, const pMacPointType& point);
    bool EditItemAndRefresh(const pLoomwiseRoot& item);
    bool ChangeMeasureType(const pMeasureType& measurement);

    void SaveUndo(bool existing, const pLoomwiseRoot& item);
    void SaveUndoInsert(const pMacPointType& point, CodeList* codeList);
    void Undo();
    const UndoRecord& StoreForMacroError() const { return m_record; }

private:
    // The kind editor of a point that is neither "Start", "If" nor "Code"; whether the edit stands.
    // kindChanged tells whether Change gave the point another kind on the way.
    bool EditPointWithWidget(const pMacPointType& point, int keepChildren, int editorFlags,
                             bool& kindChanged);
    // Gives the point the chosen kind and opens that kind's editor with the Change button disabled.
    // The code and logic editors' answers decide; a widget editor's kind stays whatever it answers.
    bool EditPointOfNewKind(const pMacPointType& point, const std::string& kind, int keepChildren,
                            int editorFlags);
    void RefreshAfterPoint(const pMacPointType& point);

    LWDisplay& m_display;
    WidgetEditor m_editor;
    UndoRecord m_record;
};

}  // namespace lw

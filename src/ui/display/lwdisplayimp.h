// The display facade of the program: every operation of the facade, each with its window, dialog or
// main-window service; the item editing flows, the list commands, the report and the font services.
#pragma once

#include "model/display.h"
#include "ui/display/fontservices.h"

#include <memory>

class QDialog;
class QString;

namespace lw {

class ItemEditFlows;
class THighlightForm;
class TListDialogForm;

// Set while the logic editor's window exists; the facade's RefreshView then does nothing.
extern bool logicEditorOpen;

// The least width of a message box whose title bar shows the caption whole.
int MessageBoxCaptionWidth(const QString& caption);

// The program's calculators, looked for in this order.
inline constexpr const char* kCalculators[] = {"gnome-calculator", "kcalc", "galculator", "xcalc"};

class LwDisplayImp final : public LWDisplay {
public:
    LwDisplayImp();
    ~LwDisplayImp() override;

    // The change-children warning, made once at start-up; AskChangeChildren answers -1 without one.
    void SetEditObjectWarningForm(QDialog* form) { m_warning = form; }
    TrueTypeFontTable& Fonts() { return m_fonts; }
    // The dialogs between their create and free operations; null otherwise.
    THighlightForm* CheckListDialog() const { return m_checkList.get(); }
    TListDialogForm* PickListDialog() const { return m_pickList.get(); }
    ItemEditFlows& Flows() { return *m_flows; }

    // --- Item editing flows and the undo record ---
    bool EditItemWithDefinition(bool existing, pLoomwiseRoot item, DefinitionClass* definition,
                                int keepChildren, int editorFlags) override;
    bool EditItem(bool existing, pLoomwiseRoot item, int keepChildren, int editorFlags) override;
    int EditWithWidgetForm(bool existing, pLoomwiseRoot item, DefinitionClass* definition,
                           int editorFlags) override;
    bool EditPoint(pMacPointType point, int keepChildren, int editorFlags) override;
    bool ChangePointMethod(pMacPointType point, int keepChildren) override;
    bool ChoosePointMethod(std::string& kind, pMacPointType point) override;
    bool EditItemAndRefresh(pLoomwiseRoot item) override;
    bool ChangeMeasureType(pMeasureType measurement) override;
    void SaveUndo(bool existing, pLoomwiseRoot item) override;
    void SaveUndoInsert(pMacPointType point, CodeList* codeList) override;
    void Undo() override;

    // --- List-driven item commands (listcommands.cpp) ---
    bool EditMeasureFromList() override;
    void ChangeMeasureFromList() override;
    void DeleteMeasureFromList() override;
    void EditPointFromList() override;
    void ChangePointFromList() override;
    void DeletePointFromList() override;
    void DeleteObjectFromList() override;
    void EditObjectFromList() override;
    void ChooseDisplayedObjects() override;
    void ChooseDisplayedPoints() override;
    void InsertPointFromList() override;
    pMeasureType ModifyMeasureFromList() override;

    // --- The code editors (codeeditops.cpp) ---
    bool EditCodePoint(pMacPointType point, int keepChildren, int editorFlags) override;
    void NewCodePoint(int editorFlags) override;
    bool EditStraightCode(pMacPointType point, CodeList* codeList, const std::string& caption) override;

    // --- The logic editor and the cascade options of its results (logiceditops.cpp) ---
    bool EditLogicPoint(int editorFlags) override;
    bool EditLogicPointOn(pMacPointType step, int editorFlags) override;
    void EditCascade(pLoomwiseRoot result) override;

    // --- Pick and check lists ---
    void CheckListCreate(const std::string& caption) override;
    void CheckListAdd(const std::string& text, bool visible) override;
    bool CheckListShow() override;
    void CheckListFree() override;
    int CheckListCount() override;
    std::string CheckListName(int index) override;
    bool CheckListIsUnchecked(int index) override;
    void ListCreate(const std::string& caption) override;
    void ListAdd(const std::string& text) override;
    bool ListShow() override;
    std::string ListSelectedText() override;
    int ListSelectedIndex() override;
    void ListFree() override;
    void ListSetIndex(int index) override;

    // --- Renames ---
    void RenameMeasure(pMeasureType measurement) override;
    void RenamePoint(pMacPointType point) override;
    void RenameStyle(StyleTree* style) override;
    void RenameObject(ObjectType* object) override;

    // --- Message boxes and text windows ---
    int IndexOfText(const std::vector<std::string>& texts, const std::string& text) override;
    void ShowError(const Message& text) override;
    void ShowAlert(const Message& text, const Message& caption) override;
    void ShowMessage(const Message& text, const Message& caption) override;
    bool AskYesNo(const Message& text, const Message& caption) override;
    int AskYesNoCancel(const Message& text, const Message& caption) override;
    bool AskYesNoDefaultNo(const Message& text, const Message& caption) override;
    void ShowText(const Message& text, const Message& caption, bool editable) override;
    int AskChangeChildren() override;
    void ShowMessageList(const Message& text, int lineNumber, const Message& unused) override;

    // --- The main window's services ---
    void RefreshView() override;
    bool IsMetric() override;
    bool TakeDataChanged() override;
    void CloseOrphanStyleWindows() override;
    bool StartCalculator() override;
    void SetStyleWindowCaption(StyleTree* style, const std::string& caption) override;
    void SetAutoArrangeChecked(bool flag) override;
    void RefreshIfChanged(bool flag) override;

    // --- Object building in the active style window ---
    void NewObject() override;
    void NewTextObject() override;
    void NewDimension() override;

    // --- Dialogs made for one call ---
    int ChooseDimPosition() override;
    bool EditPointOffset(ConnectionType* vertex) override;
    void EditPolyOffset(ObjectType* object) override;
    bool EditTextAdvanced(ObjectType* object) override;
    void EditMeasureTables(const std::string& measurementName) override;
    bool EditLogicStep(pLoomwiseRoot step) override;  // logicstepops.cpp

    // --- The item report (reportops.cpp) ---
    int ShowReportPreview() override;
    void AddReportItem(ReportList* report, const std::string& name, const std::string& value,
                       bool endOfRow) override;
    void BuildReport(ReportList* report, int type, bool values, bool kinds, bool details, bool notes,
                     ObjectListBox* objectList) override;
    bool FormatParameter(std::string& caption, std::string& value, DefinitionClass* definition,
                         pLoomwiseRoot item, int& index) override;
    ObjectType* SelectedObject(int n, ObjectListBox* listBox) override;
    void EndReportRow(ReportList* report) override;

    // --- Fonts ---
    std::string ExtractFontResource() override;
    double DrawCharacter(AbstractGraphics* graphics, int character, double x, double y, double angle,
                         double size, FontTypeClass* font) override;
    void LoadFont(FontTypeClass* font, const std::string& fontName) override;
    double CharacterAdvance(int character, double size, FontTypeClass* font) override;

private:
    std::unique_ptr<THighlightForm> m_checkList;
    std::unique_ptr<TListDialogForm> m_pickList;
    std::unique_ptr<ItemEditFlows> m_flows;
    QDialog* m_warning = nullptr;
    TrueTypeFontTable m_fonts;
};

}  // namespace lw

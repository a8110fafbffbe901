// A display facade that shows nothing and answers every question neutrally: false, Cancel (-1 for the
// three-way questions), -1 for choices and indexes, 0, the empty text, null; IndexOfText finds the text.
// Tools, benchmarks and tests use it or derive from it and override what they can show; the program's
// own facade, with its windows, is LwDisplayImp.
#pragma once

#include "model/display.h"

namespace lw {

// Lets code that talks to an LWDisplay run with no window: a call made through the base reaches
// the overrides here, which answer at once and wait for no user. The class adds no fields, so an
// instance carries nothing from one call to the next. A derived class that wants a real answer
// overrides that method and holds whatever state it needs. Because each declaration is marked
// override, the compiler rejects one whose signature no longer matches the base, so a change there
// has to be repeated here and in the definitions.
class NeutralDisplay : public LWDisplay {
public:
    // None of the declarations in this class gives a default argument, so a call made through a
    // NeutralDisplay, and not through its base, must pass each argument.
    bool EditItemWithDefinition(bool existing, pLoomwiseRoot item, DefinitionClass* definition,
                                int keepChildren, int editorFlags) override;
    bool EditItem(bool existing, pLoomwiseRoot item, int keepChildren, int editorFlags) override;
    int EditWithWidgetForm(bool existing, pLoomwiseRoot item, DefinitionClass* definition,
                           int editorFlags) override;
    bool EditLogicPoint(int editorFlags) override;
    void NewCodePoint(int editorFlags) override;
    bool EditCodePoint(pMacPointType point, int keepChildren, int editorFlags) override;
    bool EditPoint(pMacPointType point, int keepChildren, int editorFlags) override;
    bool ChangePointMethod(pMacPointType point, int keepChildren) override;
    // kind is the way back for the choice: an override that returns true should have written it
    // first.
    bool ChoosePointMethod(std::string& kind, pMacPointType point) override;
    bool EditItemAndRefresh(pLoomwiseRoot item) override;
    bool EditMeasureFromList() override;
    void ChangeMeasureFromList() override;
    bool ChangeMeasureType(pMeasureType measurement) override;
    void RenameMeasure(pMeasureType measurement) override;
    void RenamePoint(pMacPointType point) override;
    void DeleteMeasureFromList() override;
    void EditPointFromList() override;
    void ChangePointFromList() override;
    void DeletePointFromList() override;
    void RefreshView() override;
    void DeleteObjectFromList() override;
    void EditObjectFromList() override;
    bool EditStraightCode(pMacPointType point, CodeList* codeList, const std::string& caption) override;
    void RenameStyle(StyleTree* style) override;
    void ChooseDisplayedObjects() override;
    void ChooseDisplayedPoints() override;
    // The check list methods work as a set: fill, show, then read back by index. An override of
    // CheckListShow that returns true needs CheckListCount, CheckListName and CheckListIsUnchecked
    // overridden with it, or the reader finds a list of no entries.
    void CheckListCreate(const std::string& caption) override;
    void CheckListAdd(const std::string& text, bool visible) override;
    bool CheckListShow() override;
    void CheckListFree() override;
    int CheckListCount() override;
    std::string CheckListName(int index) override;
    bool CheckListIsUnchecked(int index) override;
    // The same holds for this list: a ListShow that returns true while ListSelectedIndex still
    // gives -1 would report an accepted choice with nothing selected.
    void ListCreate(const std::string& caption) override;
    void ListAdd(const std::string& text) override;
    bool ListShow() override;
    std::string ListSelectedText() override;
    int ListSelectedIndex() override;
    void ListFree() override;
    void ListSetIndex(int index) override;
    void InsertPointFromList() override;
    // SaveUndo, SaveUndoInsert and Undo belong together: overriding Undo alone gives it no saved
    // state to work from.
    void SaveUndo(bool existing, pLoomwiseRoot item) override;
    void SaveUndoInsert(pMacPointType point, CodeList* codeList) override;
    void Undo() override;
    bool EditPointOffset(ConnectionType* vertex) override;
    void NewTextObject() override;
    void NewObject() override;
    void NewDimension() override;
    bool IsMetric() override;
    int ChooseDimPosition() override;
    int ShowReportPreview() override;
    void ShowMessageList(const Message& text, int lineNumber, const Message& unused) override;
    bool TakeDataChanged() override;
    void CloseOrphanStyleWindows() override;
    bool StartCalculator() override;
    void EditMeasureTables(const std::string& measurementName) override;
    bool EditLogicStep(pLoomwiseRoot step) override;
    void RenameObject(ObjectType* object) override;
    pMeasureType ModifyMeasureFromList() override;
    void EditPolyOffset(ObjectType* object) override;
    bool EditTextAdvanced(ObjectType* object) override;
    // Takes the texts by const reference and changes nothing, so a derived class can rely on it as
    // it stands for lists of its own.
    int IndexOfText(const std::vector<std::string>& texts, const std::string& text) override;
    void ShowError(const Message& text) override;
    void ShowAlert(const Message& text, const Message& caption) override;
    void ShowMessage(const Message& text, const Message& caption) override;
    // Three question forms with two result types: AskYesNo and AskYesNoDefaultNo give a bool,
    // while AskYesNoCancel needs an int for its third answer. Here the two bool forms answer
    // alike.
    bool AskYesNo(const Message& text, const Message& caption) override;
    int AskYesNoCancel(const Message& text, const Message& caption) override;
    bool AskYesNoDefaultNo(const Message& text, const Message& caption) override;
    void EditCascade(pLoomwiseRoot result) override;
    void ShowText(const Message& text, const Message& caption, bool editable) override;
    int AskChangeChildren() override;
    void AddReportItem(ReportList* report, const std::string& name, const std::string& value,
                       bool endOfRow) override;
    void BuildReport(ReportList* report, int type, bool values, bool kinds, bool details, bool notes,
                     ObjectListBox* objectList) override;
    bool FormatParameter(std::string& caption, std::string& value, DefinitionClass* definition,
                         pLoomwiseRoot item, int& index) override;
    ObjectType* SelectedObject(int n, ObjectListBox* listBox) override;
    void EndReportRow(ReportList* report) override;
    void SetStyleWindowCaption(StyleTree* style, const std::string& caption) override;
    void SetAutoArrangeChecked(bool flag) override;
    void RefreshIfChanged(bool flag) override;
    std::string ExtractFontResource() override;
    // Returns a double, as CharacterAdvance does. An override that gives characters a width should
    // keep both in step, so that measured and drawn text agree.
    double DrawCharacter(AbstractGraphics* graphics, int character, double x, double y, double angle,
                         double size, FontTypeClass* font) override;
    void LoadFont(FontTypeClass* font, const std::string& fontName) override;
    double CharacterAdvance(int character, double size, FontTypeClass* font) override;
};

}  // namespace lw

// The display facade: the one way in which code that owns no window reaches the user.
#pragma once

#include "foundation/quoted.h"

#include <memory>
#include <string>
#include <vector>

namespace lw {

class LoomwiseRoot;
class MacPointType;
class MeasureType;
class ObjectType;
class ConnectionType;
class StyleTree;
class DefinitionClass;
class AbstractGraphics;
struct FontTypeClass;
struct ReportType;
template <typename T>
class TIDoubleListImp;
template <typename T>
class LWList;
class ObjectListBox;  // the report window's object list; defined by the windows

using pLoomwiseRoot = std::shared_ptr<LoomwiseRoot>;
using pMacPointType = std::shared_ptr<MacPointType>;
using pMeasureType = std::shared_ptr<MeasureType>;
using ReportList = TIDoubleListImp<ReportType>;
// A list of code blocks of the project (declarations, functions, initialisation): code points.
using CodeList = LWList<MacPointType>;

// Modal results used across the facade.
enum ModalResult : int { kModalOk = 1, kModalCancel = 2, kModalChange = 4, kModalYes = 6, kModalNo = 7 };

// The operations, in the order of the facade (ORDER DISPLAY: the scripted test double follows it). Every text
// that an operation shows as a message, a question or a caption is a Message, built of fixed texts and
// quoted pieces: a designer's text reaches the user only by its quoted start.
class LWDisplay {
public:
    virtual ~LWDisplay() = default;

    virtual bool EditItemWithDefinition(bool existing, pLoomwiseRoot item, DefinitionClass* definition,
                                        int keepChildren, int editorFlags) = 0;
    virtual bool EditItem(bool existing, pLoomwiseRoot item, int keepChildren, int editorFlags) = 0;
    virtual int EditWithWidgetForm(bool existing, pLoomwiseRoot item, DefinitionClass* definition,
                                   int editorFlags) = 0;
    virtual bool EditLogicPoint(int editorFlags) = 0;
    // The logic editor opened on the step, which it shows selected; without a step as EditLogicPoint.
    virtual bool EditLogicPointOn(pMacPointType /*step*/, int editorFlags)
    {
        return EditLogicPoint(editorFlags);
    }
    virtual void NewCodePoint(int editorFlags) = 0;
    virtual bool EditCodePoint(pMacPointType point, int keepChildren, int editorFlags) = 0;
    virtual bool EditPoint(pMacPointType point, int keepChildren, int editorFlags) = 0;
    virtual bool ChangePointMethod(pMacPointType point, int keepChildren) = 0;
    virtual bool ChoosePointMethod(std::string& kind, pMacPointType point) = 0;
    virtual bool EditItemAndRefresh(pLoomwiseRoot item) = 0;
    virtual bool EditMeasureFromList() = 0;
    virtual void ChangeMeasureFromList() = 0;
    virtual bool ChangeMeasureType(pMeasureType measurement) = 0;
    virtual void RenameMeasure(pMeasureType measurement) = 0;
    virtual void RenamePoint(pMacPointType point) = 0;
    virtual void DeleteMeasureFromList() = 0;
    virtual void EditPointFromList() = 0;
    virtual void ChangePointFromList() = 0;
    virtual void DeletePointFromList() = 0;
    virtual void RefreshView() = 0;
    virtual void DeleteObjectFromList() = 0;
    virtual void EditObjectFromList() = 0;
    virtual bool EditStraightCode(pMacPointType point, CodeList* codeList, const std::string& caption) = 0;
    virtual void RenameStyle(StyleTree* style) = 0;
    virtual void ChooseDisplayedObjects() = 0;
    virtual void ChooseDisplayedPoints() = 0;
    virtual void CheckListCreate(const std::string& caption) = 0;
    virtual void CheckListAdd(const std::string& text, bool visible) = 0;
    virtual bool CheckListShow() = 0;
    virtual void CheckListFree() = 0;
    virtual int CheckListCount() = 0;
    virtual std::string CheckListName(int index) = 0;
    virtual bool CheckListIsUnchecked(int index) = 0;
    virtual void ListCreate(const std::string& caption) = 0;
    virtual void ListAdd(const std::string& text) = 0;
    virtual bool ListShow() = 0;
    virtual std::string ListSelectedText() = 0;
    virtual int ListSelectedIndex() = 0;
    virtual void ListFree() = 0;
    virtual void ListSetIndex(int index) = 0;
    virtual void InsertPointFromList() = 0;
    virtual void SaveUndo(bool existing, pLoomwiseRoot item) = 0;
    virtual void SaveUndoInsert(pMacPointType point, CodeList* codeList) = 0;
    virtual void Undo() = 0;
    virtual bool EditPointOffset(ConnectionType* vertex) = 0;
    virtual void NewTextObject() = 0;
    virtual void NewObject() = 0;
    virtual void NewDimension() = 0;
    virtual bool IsMetric() = 0;
    virtual int ChooseDimPosition() = 0;
    virtual int ShowReportPreview() = 0;
    virtual void ShowMessageList(const Message& text, int lineNumber, const Message& unused) = 0;
    virtual bool TakeDataChanged() = 0;
    virtual void CloseOrphanStyleWindows() = 0;
    virtual bool StartCalculator() = 0;
    virtual void EditMeasureTables(const std::string& measurementName) = 0;
    virtual bool EditLogicStep(pLoomwiseRoot step) = 0;
    virtual void RenameObject(ObjectType* object) = 0;
    virtual pMeasureType ModifyMeasureFromList() = 0;
    virtual void EditPolyOffset(ObjectType* object) = 0;
    virtual bool EditTextAdvanced(ObjectType* object) = 0;
    virtual int IndexOfText(const std::vector<std::string>& texts, const std::string& text) = 0;
    virtual void ShowError(const Message& text) = 0;
    virtual void ShowAlert(const Message& text, const Message& caption) = 0;
    virtual void ShowMessage(const Message& text, const Message& caption) = 0;
    virtual bool AskYesNo(const Message& text, const Message& caption) = 0;
    virtual int AskYesNoCancel(const Message& text, const Message& caption) = 0;
    // A Yes/No question before a step that cannot be undone: No is the default button, so Return
    // keeps things as they are. True for Yes.
    virtual bool AskYesNoDefaultNo(const Message& text, const Message& caption) = 0;
    virtual void EditCascade(pLoomwiseRoot result) = 0;
    virtual void ShowText(const Message& text, const Message& caption, bool editable) = 0;
    virtual int AskChangeChildren() = 0;
    virtual void AddReportItem(ReportList* report, const std::string& name, const std::string& value,
                               bool endOfRow) = 0;
    virtual void BuildReport(ReportList* report, int type, bool values, bool kinds, bool details, bool notes,
                             ObjectListBox* objectList) = 0;
    // One report cell of the item's parameter at index, which moves on to the next parameter (a
    // VarBox's three cells take three calls at one index); false past the last.
    virtual bool FormatParameter(std::string& caption, std::string& value, DefinitionClass* definition,
                                 pLoomwiseRoot item, int& index) = 0;
    virtual ObjectType* SelectedObject(int n, ObjectListBox* listBox) = 0;
    virtual void EndReportRow(ReportList* report) = 0;
    virtual void SetStyleWindowCaption(StyleTree* style, const std::string& caption) = 0;
    virtual void SetAutoArrangeChecked(bool flag) = 0;
    virtual void RefreshIfChanged(bool flag) = 0;
    virtual std::string ExtractFontResource() = 0;
    virtual double DrawCharacter(AbstractGraphics* graphics, int character, double x, double y, double angle,
                                 double size, FontTypeClass* font) = 0;
    virtual void LoadFont(FontTypeClass* font, const std::string& fontName) = 0;
    virtual double CharacterAdvance(int character, double size, FontTypeClass* font) = 0;
};

// The one facade of the process; the application installs it at start-up.
extern LWDisplay* theDisplay;

// Installs another facade for its lifetime (tests) and puts the previous one back afterwards.
class ScopedDisplay {
public:
    explicit ScopedDisplay(LWDisplay* display) : m_previous(theDisplay) { theDisplay = display; }
    ~ScopedDisplay() { theDisplay = m_previous; }
    ScopedDisplay(const ScopedDisplay&) = delete;
    ScopedDisplay& operator=(const ScopedDisplay&) = delete;

private:
    LWDisplay* m_previous;
};

}  // namespace lw

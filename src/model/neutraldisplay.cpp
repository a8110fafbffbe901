// Neutral answers of every display operation.
#include "model/neutraldisplay.h"

namespace lw {

// Answers display calls with no window behind them: a body returns a fixed value, does nothing or,
// in IndexOfText alone, works from its arguments. No method stores anything or calls another, so
// no order of calls matters here, and a Create, Add, Show sequence leaves the later answers as
// they were. Parameters a body ignores have their names commented out, which keeps them readable
// without unused-parameter warnings. An edit answered with false leaves the item and its reference
// arguments as the caller passed them.
bool NeutralDisplay::EditItemWithDefinition(bool /*existing*/, pLoomwiseRoot /*item*/,
                                            DefinitionClass* /*definition*/, int /*keepChildren*/,
                                            int /*editorFlags*/)
{
    return false;
}
bool NeutralDisplay::EditItem(bool /*existing*/, pLoomwiseRoot /*item*/, int /*keepChildren*/,
                              int /*editorFlags*/)
{
    return false;
}
// The result is a modal code and not a yes or no, so a form not accepted is told by kModalCancel
// where EditItem tells it by false.
int NeutralDisplay::EditWithWidgetForm(bool /*existing*/, pLoomwiseRoot /*item*/,
                                       DefinitionClass* /*definition*/, int /*editorFlags*/)
{
    return kModalCancel;
}
bool NeutralDisplay::EditLogicPoint(int /*editorFlags*/)
{
    return false;
}
void NeutralDisplay::NewCodePoint(int /*editorFlags*/) {}
bool NeutralDisplay::EditCodePoint(pMacPointType /*point*/, int /*keepChildren*/, int /*editorFlags*/)
{
    return false;
}
bool NeutralDisplay::EditPoint(pMacPointType /*point*/, int /*keepChildren*/, int /*editorFlags*/)
{
    return false;
}
bool NeutralDisplay::ChangePointMethod(pMacPointType /*point*/, int /*keepChildren*/)
{
    return false;
}
// kind is passed by reference but not written: after the call it still holds what the caller put
// there, and only the false result tells that nothing was chosen.
bool NeutralDisplay::ChoosePointMethod(std::string& /*kind*/, pMacPointType /*point*/)
{
    return false;
}
bool NeutralDisplay::EditItemAndRefresh(pLoomwiseRoot /*item*/)
{
    return false;
}
bool NeutralDisplay::EditMeasureFromList()
{
    return false;
}
void NeutralDisplay::ChangeMeasureFromList() {}
bool NeutralDisplay::ChangeMeasureType(pMeasureType /*measurement*/)
{
    return false;
}
void NeutralDisplay::RenameMeasure(pMeasureType /*measurement*/) {}
void NeutralDisplay::RenamePoint(pMacPointType /*point*/) {}
void NeutralDisplay::DeleteMeasureFromList() {}
void NeutralDisplay::EditPointFromList() {}
void NeutralDisplay::ChangePointFromList() {}
void NeutralDisplay::DeletePointFromList() {}
void NeutralDisplay::RefreshView() {}
void NeutralDisplay::DeleteObjectFromList() {}
void NeutralDisplay::EditObjectFromList() {}
bool NeutralDisplay::EditStraightCode(pMacPointType /*point*/, CodeList* /*codeList*/,
                                      const std::string& /*caption*/)
{
    return false;
}
void NeutralDisplay::RenameStyle(StyleTree* /*style*/) {}
void NeutralDisplay::ChooseDisplayedObjects() {}
void NeutralDisplay::ChooseDisplayedPoints() {}
// The caption is dropped and no list comes into being, so CheckListFree has nothing to release and
// may be called at any time, or not at all.
void NeutralDisplay::CheckListCreate(const std::string& /*caption*/) {}
void NeutralDisplay::CheckListAdd(const std::string& /*text*/, bool /*visible*/) {}
bool NeutralDisplay::CheckListShow()
{
    return false;
}
void NeutralDisplay::CheckListFree() {}
// The count ignores CheckListAdd: after three entries are added it is still 0. A loop from 0 up to
// the count therefore runs no pass and never reaches CheckListName or CheckListIsUnchecked.
int NeutralDisplay::CheckListCount()
{
    return 0;
}
std::string NeutralDisplay::CheckListName(int /*index*/)
{
    return {};
}
// Any index gets false, even one outside the list, so no entry is ever reported as unchecked.
bool NeutralDisplay::CheckListIsUnchecked(int /*index*/)
{
    return false;
}
void NeutralDisplay::ListCreate(const std::string& /*caption*/) {}
void NeutralDisplay::ListAdd(const std::string& /*text*/) {}
bool NeutralDisplay::ListShow()
{
    return false;
}
std::string NeutralDisplay::ListSelectedText()
{
    return {};
}
// Agrees with the false of ListShow and the empty ListSelectedText. ListSetIndex(2) does not
// change it: the answer stays -1, which must be tested before it is used as a subscript.
int NeutralDisplay::ListSelectedIndex()
{
    return -1;
}
void NeutralDisplay::ListFree() {}
void NeutralDisplay::ListSetIndex(int /*index*/) {}
void NeutralDisplay::InsertPointFromList() {}
// Nothing is recorded here or in SaveUndoInsert, so Undo has nothing to bring back: a change made
// to the item after this call stays.
void NeutralDisplay::SaveUndo(bool /*existing*/, pLoomwiseRoot /*item*/) {}
void NeutralDisplay::SaveUndoInsert(pMacPointType /*point*/, CodeList* /*codeList*/) {}
void NeutralDisplay::Undo() {}
bool NeutralDisplay::EditPointOffset(ConnectionType* /*vertex*/)
{
    return false;
}
void NeutralDisplay::NewTextObject() {}
void NeutralDisplay::NewObject() {}
void NeutralDisplay::NewDimension() {}
// A fixed answer, read from no setting.
bool NeutralDisplay::IsMetric()
{
    return false;
}
// The cancelled choice is 0 here, unlike the -1 of ListSelectedIndex, so the two results cannot
// share one test.
int NeutralDisplay::ChooseDimPosition()
{
    return 0;  // as a cancelled choice
}
int NeutralDisplay::ShowReportPreview()
{
    return kModalCancel;
}
void NeutralDisplay::ShowMessageList(const Message& /*text*/, int /*lineNumber*/, const Message& /*unused*/)
{
}
// No change is ever remembered, so the answer is false on the first call and on each later one.
bool NeutralDisplay::TakeDataChanged()
{
    return false;
}
void NeutralDisplay::CloseOrphanStyleWindows() {}
bool NeutralDisplay::StartCalculator()
{
    return false;
}
void NeutralDisplay::EditMeasureTables(const std::string& /*measurementName*/) {}
bool NeutralDisplay::EditLogicStep(pLoomwiseRoot /*step*/)
{
    return false;
}
void NeutralDisplay::RenameObject(ObjectType* /*object*/) {}
// Null stands for no measurement picked, so the result must be checked before it is used.
pMeasureType NeutralDisplay::ModifyMeasureFromList()
{
    return nullptr;
}
void NeutralDisplay::EditPolyOffset(ObjectType* /*object*/) {}
bool NeutralDisplay::EditTextAdvanced(ObjectType* /*object*/)
{
    return false;
}
// Compares whole texts exactly, letter case included, and returns the first match: in "A", "B",
// "B" the text "B" gives 1, while "b" gives -1. An empty list skips the loop and gives -1 too. The
// cast fits the int result and holds for indexes up to the largest int.
int NeutralDisplay::IndexOfText(const std::vector<std::string>& texts, const std::string& text)
{
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == text) return static_cast<int>(i);
    return -1;
}
// The text is dropped without a trace, so a caller learns of an error only through its own
// results.
void NeutralDisplay::ShowError(const Message& /*text*/) {}
void NeutralDisplay::ShowAlert(const Message& /*text*/, const Message& /*caption*/) {}
void NeutralDisplay::ShowMessage(const Message& /*text*/, const Message& /*caption*/) {}
bool NeutralDisplay::AskYesNo(const Message& /*text*/, const Message& /*caption*/)
{
    return false;
}
// In a plain condition -1 counts as true, so the result has to be compared with a value and not
// tested like the bool of AskYesNo.
int NeutralDisplay::AskYesNoCancel(const Message& /*text*/, const Message& /*caption*/)
{
    return -1;
}
bool NeutralDisplay::AskYesNoDefaultNo(const Message& /*text*/, const Message& /*caption*/)
{
    return false;
}
void NeutralDisplay::EditCascade(pLoomwiseRoot /*result*/) {}
void NeutralDisplay::ShowText(const Message& /*text*/, const Message& /*caption*/, bool /*editable*/) {}
int NeutralDisplay::AskChangeChildren()
{
    return -1;
}
void NeutralDisplay::AddReportItem(ReportList* /*report*/, const std::string& /*name*/,
                                   const std::string& /*value*/, bool /*endOfRow*/)
{
}
void NeutralDisplay::BuildReport(ReportList* /*report*/, int /*type*/, bool /*values*/, bool /*kinds*/,
                                 bool /*details*/, bool /*notes*/, ObjectListBox* /*objectList*/)
{
}
// caption, value and index are references left untouched; with false the caller goes on with the
// values it passed in.
bool NeutralDisplay::FormatParameter(std::string& /*caption*/, std::string& /*value*/,
                                     DefinitionClass* /*definition*/, pLoomwiseRoot /*item*/, int& /*index*/)
{
    return false;
}
// Null for any n, the first included, so a walk that asks for n = 0, 1, 2 until it meets null ends
// at once.
ObjectType* NeutralDisplay::SelectedObject(int /*n*/, ObjectListBox* /*listBox*/)
{
    return nullptr;
}
void NeutralDisplay::EndReportRow(ReportList* /*report*/) {}
void NeutralDisplay::SetStyleWindowCaption(StyleTree* /*style*/, const std::string& /*caption*/) {}
void NeutralDisplay::SetAutoArrangeChecked(bool /*flag*/) {}
void NeutralDisplay::RefreshIfChanged(bool /*flag*/) {}
std::string NeutralDisplay::ExtractFontResource()
{
    return {};
}
double NeutralDisplay::DrawCharacter(AbstractGraphics* /*graphics*/, int /*character*/, double /*x*/,
                                     double /*y*/, double /*angle*/, double /*size*/, FontTypeClass* /*font*/)
{
    return 0;
}
void NeutralDisplay::LoadFont(FontTypeClass* /*font*/, const std::string& /*fontName*/) {}
// Each character has no width: the advances of a five-letter text add up to 0, whatever the size
// or font. Code that divides by a text width must allow for that.
double NeutralDisplay::CharacterAdvance(int /*character*/, double /*size*/, FontTypeClass* /*font*/)
{
    return 0;
}

}  // namespace lw

// A scripted stand-in for the display facade: records every call and answers from queues.
#pragma once

#include "model/display.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lwtest {

// Every call is recorded with its arguments as texts. Answers are taken in order from the queue of the
// operation; an operation with an empty queue answers neutrally: false, Cancel, -1 for choices and
// indexes, 0, the empty text, null. IndexOfText answers the real index unless scripted.
class ScriptedDisplay : public lw::LWDisplay {
public:
    // One entry of the log. Tests get it from calls() or LastCall and compare its texts, which
    // keeps the comparison the same for arguments of different types.
    struct Call {
        std::string name;
        // In the order the override lists them, which follows its parameters: EditItem with true,
        // a null item, 1 and 0 gives "true", "null", "1", "0".
        std::vector<std::string> args;
    };

    // Answers are matched by the exact method name, and nothing checks that the name exists: a
    // misspelled one simply stays queued while the call falls back to its default. Queuing true
    // and then false makes the first call return true, the second false, and later ones the
    // default false.
    void AnswerBool(const std::string& op, bool value) { m_bools[op].push_back(value); }
    // The type must fit the result of the operation. A number queued for an operation that returns
    // bool sits in another map and is never looked at.
    void AnswerInt(const std::string& op, int value) { m_ints[op].push_back(value); }
    void AnswerDouble(const std::string& op, double value) { m_doubles[op].push_back(value); }
    // Also scripts texts that an operation hands back through a reference parameter, as
    // ChoosePointMethod and FormatParameter do.
    void AnswerText(const std::string& op, const std::string& value) { m_texts[op].push_back(value); }
    void AnswerMeasure(const std::string& op, lw::pMeasureType value) { m_measures[op].push_back(value); }
    // Holds the bare pointer and never deletes it, so the object has to live until the code under
    // test has finished with it.
    void AnswerObject(const std::string& op, lw::ObjectType* value) { m_objects[op].push_back(value); }

    // Runs on the item of every EditItemWithDefinition before it answers, as a user's edits before OK.
    std::function<void(lw::LoomwiseRoot&)> editAction;
    // Runs on the point of every ChangePointMethod that answers true, as the editors of the chosen kind.
    std::function<void(lw::MacPointType&)> methodAction;

    // A view of the live log, not a snapshot; it grows with further calls and empties with
    // ClearCalls.
    const std::vector<Call>& calls() const { return m_calls; }
    // Useful to show that something did not happen, since asking for no calls raises no failure,
    // unlike LastCall.
    int CallCount(const std::string& op) const;
    // The last call of the operation; fails the test when there was none.
    const Call& LastCall(const std::string& op) const;
    // The names of all calls in order, joined by blanks.
    std::string Trace() const;
    // Empties the log only. Queued answers and both actions stay in force, so a test can drop the
    // calls of its setup and go on with its script.
    void ClearCalls() { m_calls.clear(); }

    // A test can change the item here through editAction; the other item editors, such as
    // EditItem, only log and answer.
    bool EditItemWithDefinition(bool existing, lw::pLoomwiseRoot item, lw::DefinitionClass* definition,
                                int keepChildren, int editorFlags) override;
    bool EditItem(bool existing, lw::pLoomwiseRoot item, int keepChildren, int editorFlags) override;
    // Returns a modal result code rather than a bool, so it is scripted with AnswerInt.
    int EditWithWidgetForm(bool existing, lw::pLoomwiseRoot item, lw::DefinitionClass* definition,
                           int editorFlags) override;
    bool EditLogicPoint(int editorFlags) override;
    void NewCodePoint(int editorFlags) override;
    bool EditCodePoint(lw::pMacPointType point, int keepChildren, int editorFlags) override;
    bool EditPoint(lw::pMacPointType point, int keepChildren, int editorFlags) override;
    // Runs methodAction on the point, but only after a true answer and with a point that is not
    // null.
    bool ChangePointMethod(lw::pMacPointType point, int keepChildren) override;
    // The kind goes in and out: the old value is logged, and a queued text replaces it whatever
    // the bool answer is.
    bool ChoosePointMethod(std::string& kind, lw::pMacPointType point) override;
    bool EditItemAndRefresh(lw::pLoomwiseRoot item) override;
    bool EditMeasureFromList() override;
    void ChangeMeasureFromList() override;
    bool ChangeMeasureType(lw::pMeasureType measurement) override;
    void RenameMeasure(lw::pMeasureType measurement) override;
    void RenamePoint(lw::pMacPointType point) override;
    void DeleteMeasureFromList() override;
    void EditPointFromList() override;
    void ChangePointFromList() override;
    void DeletePointFromList() override;
    void RefreshView() override;
    void DeleteObjectFromList() override;
    void EditObjectFromList() override;
    bool EditStraightCode(lw::pMacPointType point, lw::CodeList* codeList,
                          const std::string& caption) override;
    void RenameStyle(lw::StyleTree* style) override;
    void ChooseDisplayedObjects() override;
    void ChooseDisplayedPoints() override;
    void CheckListCreate(const std::string& caption) override;
    void CheckListAdd(const std::string& text, bool visible) override;
    bool CheckListShow() override;
    void CheckListFree() override;
    // Scripted on its own; adding entries does not raise it.
    int CheckListCount() override;
    std::string CheckListName(int index) override;
    bool CheckListIsUnchecked(int index) override;
    void ListCreate(const std::string& caption) override;
    void ListAdd(const std::string& text) override;
    bool ListShow() override;
    std::string ListSelectedText() override;
    // Scripted with AnswerInt, separately from the text of ListSelectedText.
    int ListSelectedIndex() override;
    void ListFree() override;
    void ListSetIndex(int index) override;
    void InsertPointFromList() override;
    void SaveUndo(bool existing, lw::pLoomwiseRoot item) override;
    void SaveUndoInsert(lw::pMacPointType point, lw::CodeList* codeList) override;
    void Undo() override;
    bool EditPointOffset(lw::ConnectionType* vertex) override;
    void NewTextObject() override;
    void NewObject() override;
    void NewDimension() override;
    bool IsMetric() override;
    int ChooseDimPosition() override;
    int ShowReportPreview() override;
    void ShowMessageList(const lw::Message& text, int lineNumber, const lw::Message& unused) override;
    bool TakeDataChanged() override;
    void CloseOrphanStyleWindows() override;
    bool StartCalculator() override;
    void EditMeasureTables(const std::string& measurementName) override;
    bool EditLogicStep(lw::pLoomwiseRoot step) override;
    void RenameObject(lw::ObjectType* object) override;
    lw::pMeasureType ModifyMeasureFromList() override;
    void EditPolyOffset(lw::ObjectType* object) override;
    bool EditTextAdvanced(lw::ObjectType* object) override;
    // Works without a script, as it searches the given texts itself.
    int IndexOfText(const std::vector<std::string>& texts, const std::string& text) override;
    void ShowError(const lw::Message& text) override;
    void ShowAlert(const lw::Message& text, const lw::Message& caption) override;
    void ShowMessage(const lw::Message& text, const lw::Message& caption) override;
    bool AskYesNo(const lw::Message& text, const lw::Message& caption) override;
    int AskYesNoCancel(const lw::Message& text, const lw::Message& caption) override;
    bool AskYesNoDefaultNo(const lw::Message& text, const lw::Message& caption) override;
    void EditCascade(lw::pLoomwiseRoot result) override;
    void ShowText(const lw::Message& text, const lw::Message& caption, bool editable) override;
    int AskChangeChildren() override;
    void AddReportItem(lw::ReportList* report, const std::string& name, const std::string& value,
                       bool endOfRow) override;
    void BuildReport(lw::ReportList* report, int type, bool values, bool kinds, bool details, bool notes,
                     lw::ObjectListBox* objectList) override;
    // Takes up to two texts and one bool from the queues in a single call.
    bool FormatParameter(std::string& caption, std::string& value, lw::DefinitionClass* definition,
                         lw::pLoomwiseRoot item, int& index) override;
    lw::ObjectType* SelectedObject(int n, lw::ObjectListBox* listBox) override;
    void EndReportRow(lw::ReportList* report) override;
    void SetStyleWindowCaption(lw::StyleTree* style, const std::string& caption) override;
    void SetAutoArrangeChecked(bool flag) override;
    void RefreshIfChanged(bool flag) override;
    std::string ExtractFontResource() override;
    double DrawCharacter(lw::AbstractGraphics* graphics, int character, double x, double y, double angle,
                         double size, lw::FontTypeClass* font) override;
    void LoadFont(lw::FontTypeClass* font, const std::string& fontName) override;
    double CharacterAdvance(int character, double size, lw::FontTypeClass* font) override;

private:
    // Has to come first in an override, so that in-out arguments are logged with the values the
    // caller passed and nested calls follow in order.
    void Record(const std::string& op, std::vector<std::string> args);
    // Removes an answer each time it is called, so an override may ask only once per call and must
    // keep the result if it needs it twice.
    bool NextBool(const std::string& op);
    int NextInt(const std::string& op, int fallback);
    double NextDouble(const std::string& op);
    // The fallback may be the very variable the result is assigned to, because the text is
    // returned by value.
    std::string NextText(const std::string& op, const std::string& fallback);
    lw::pMeasureType NextMeasure(const std::string& op);
    lw::ObjectType* NextObject(const std::string& op);
    static std::string Flag(bool value) { return value ? "true" : "false"; }
    // Writes no address, as addresses differ from run to run and could not be compared with a
    // fixed text.
    static std::string Ptr(const void* value) { return value ? "ptr" : "null"; }
    // A shared_ptr does not convert to const void* by itself, so it needs this overload to be
    // logged in the same two words.
    template <typename T>
    static std::string Ptr(const std::shared_ptr<T>& value)
    {
        return value ? "ptr" : "null";
    }
    static std::string Joined(const std::vector<std::string>& texts);

    // Grows in call order; Trace and the backward search of LastCall rely on that.
    std::vector<Call> m_calls;
    // One map per answer type lets the same operation name own several queues at once, for example
    // a text and a bool for ChoosePointMethod. Within a queue answers enter at the back and leave
    // at the front.
    std::map<std::string, std::deque<bool>> m_bools;
    std::map<std::string, std::deque<int>> m_ints;
    std::map<std::string, std::deque<double>> m_doubles;
    std::map<std::string, std::deque<std::string>> m_texts;
    std::map<std::string, std::deque<lw::pMeasureType>> m_measures;
    // Pointers not owned by this class; a queued null is a real answer and uses up a place in the
    // queue.
    std::map<std::string, std::deque<lw::ObjectType*>> m_objects;
};

}  // namespace lwtest

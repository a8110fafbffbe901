// A scripted stand-in for the display facade: records every call and answers from queues.
#include "support/scripteddisplay.h"

#include "foundation/numbers.h"
#include "model/items.h"

#include <gtest/gtest.h>

namespace lwtest {

namespace {

// Each override logs its name and arguments as texts through Record, then takes any result from a
// Next helper under that same name. The helpers come down to this template, which removes the
// oldest queued answer or returns the fallback, so the type of the fallback fixes the type of the
// result. Nothing links the log to the queues: arguments never influence which answer comes out,
// only the order of calls does. A test therefore queues its answers first, runs the code under
// test, and reads the log afterwards. Actions set by the test can change an item or point along
// the way.
template <typename T, typename Map>
T Take(Map& queues, const std::string& op, T fallback)
{
    // Looking up with find instead of the index operator keeps an operation that was never
    // scripted from gaining an empty queue.
    auto it = queues.find(op);
    // A queue stays in the map after its last answer is taken, so a used-up operation must be
    // treated like one never scripted.
    if (it == queues.end() || it->second.empty()) return fallback;
    // The answer is copied out before the pop, because front() refers to an element that pop_front
    // destroys.
    T value = it->second.front();
    it->second.pop_front();
    return value;
}

}  // namespace

// Counts exact name matches in the calls logged since the start or the last ClearCalls; a
// misspelled name gives 0, not a failure.
int ScriptedDisplay::CallCount(const std::string& op) const
{
    int count = 0;
    for (const auto& call : m_calls)
        if (call.name == op) ++count;
    return count;
}

// The reference points into the log, so it holds only until the next recorded call or ClearCalls.
// Copy the entry if the test goes on to call the display.
const ScriptedDisplay::Call& ScriptedDisplay::LastCall(const std::string& op) const
{
    // Walking backwards makes the first match the latest call.
    for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
        if (it->name == op) return *it;
    // This failure does not stop the test, so the method still has to return something.
    ADD_FAILURE() << "no call of " << op;
    // Static, because the returned reference must outlive this function. Its name and argument
    // list are empty, so indexing its args is out of range.
    static const Call none;
    return none;
}

// Leaves the arguments out: creating a list, adding one text and showing it gives "ListCreate
// ListAdd ListShow".
std::string ScriptedDisplay::Trace() const
{
    std::string trace;
    // The blank goes in front of a name only once the trace holds something, so there is none at
    // either end.
    for (const auto& call : m_calls) trace += (trace.empty() ? "" : " ") + call.name;
    return trace;
}

// Adding an entry may move the whole log in memory, which ends the life of references handed out
// by LastCall.
void ScriptedDisplay::Record(const std::string& op, std::vector<std::string> args)
{
    m_calls.push_back({op, std::move(args)});
}

bool ScriptedDisplay::NextBool(const std::string& op)
{
    return Take(m_bools, op, false);
}
// The caller passes the fallback because the neutral number differs: a cancel result for forms, -1
// for choices, 0 for counts.
int ScriptedDisplay::NextInt(const std::string& op, int fallback)
{
    return Take(m_ints, op, fallback);
}
double ScriptedDisplay::NextDouble(const std::string& op)
{
    // The fallback has to be written 0.0; a plain 0 would make the template return an int and cut
    // the fraction off a queued answer.
    return Take(m_doubles, op, 0.0);
}
// Callers that change a text in place pass its present value as fallback, so an unscripted call
// leaves it alone.
std::string ScriptedDisplay::NextText(const std::string& op, const std::string& fallback)
{
    return Take(m_texts, op, fallback);
}
lw::pMeasureType ScriptedDisplay::NextMeasure(const std::string& op)
{
    return Take(m_measures, op, lw::pMeasureType());
}
lw::ObjectType* ScriptedDisplay::NextObject(const std::string& op)
{
    // The cast is needed because a bare nullptr would make the template deduce the type of nullptr
    // instead of an object pointer.
    return Take(m_objects, op, static_cast<lw::ObjectType*>(nullptr));
}

// Packs a list into one argument text: "a" and "b" become "a|b", and an empty list becomes the
// empty text.
std::string ScriptedDisplay::Joined(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const auto& text : texts) joined += (joined.empty() ? "" : "|") + text;
    return joined;
}

bool ScriptedDisplay::EditItemWithDefinition(bool existing, lw::pLoomwiseRoot item,
                                             lw::DefinitionClass* definition, int keepChildren,
                                             int editorFlags)
{
    // Logged before the action runs, so calls the action itself makes on the display appear after
    // this one.
    Record("EditItemWithDefinition", {Flag(existing), Ptr(item), Ptr(definition), lw::IntToText(keepChildren),
                                      lw::IntToText(editorFlags)});
    // The action does not depend on the answer: its changes stay in the item even when the call
    // then returns false. The check of editAction matters because calling an empty std::function
    // throws.
    if (editAction && item) editAction(*item);
    return NextBool("EditItemWithDefinition");
}

bool ScriptedDisplay::EditItem(bool existing, lw::pLoomwiseRoot item, int keepChildren, int editorFlags)
{
    Record("EditItem", {Flag(existing), Ptr(item), lw::IntToText(keepChildren), lw::IntToText(editorFlags)});
    return NextBool("EditItem");
}

int ScriptedDisplay::EditWithWidgetForm(bool existing, lw::pLoomwiseRoot item,
                                        lw::DefinitionClass* definition, int editorFlags)
{
    Record("EditWithWidgetForm", {Flag(existing), Ptr(item), Ptr(definition), lw::IntToText(editorFlags)});
    // Without a scripted answer the form behaves as if it had been cancelled.
    return NextInt("EditWithWidgetForm", lw::kModalCancel);
}

bool ScriptedDisplay::EditLogicPoint(int editorFlags)
{
    Record("EditLogicPoint", {lw::IntToText(editorFlags)});
    return NextBool("EditLogicPoint");
}

void ScriptedDisplay::NewCodePoint(int editorFlags)
{
    Record("NewCodePoint", {lw::IntToText(editorFlags)});
}

bool ScriptedDisplay::EditCodePoint(lw::pMacPointType point, int keepChildren, int editorFlags)
{
    Record("EditCodePoint", {Ptr(point), lw::IntToText(keepChildren), lw::IntToText(editorFlags)});
    return NextBool("EditCodePoint");
}

bool ScriptedDisplay::EditPoint(lw::pMacPointType point, int keepChildren, int editorFlags)
{
    Record("EditPoint", {Ptr(point), lw::IntToText(keepChildren), lw::IntToText(editorFlags)});
    return NextBool("EditPoint");
}

// Unlike EditItemWithDefinition, the answer is taken first here and decides whether the action
// runs.
bool ScriptedDisplay::ChangePointMethod(lw::pMacPointType point, int keepChildren)
{
    Record("ChangePointMethod", {Ptr(point), lw::IntToText(keepChildren)});
    // Kept in a variable because asking again would use up the answer meant for the next call.
    const bool chosen = NextBool("ChangePointMethod");
    // A false answer, a null point or an unset action leaves the point untouched; the scripted
    // answer is returned in any of these cases.
    if (chosen && point && methodAction) methodAction(*point);
    return chosen;
}

// Uses two queues of the same name, a text for the kind and a bool for the result. With kind "a",
// a queued text "b" and no queued bool, the log shows "a", kind becomes "b" and the call returns
// false.
bool ScriptedDisplay::ChoosePointMethod(std::string& kind, lw::pMacPointType point)
{
    // Must come before the assignment below, so that the log keeps the kind the caller passed in.
    Record("ChoosePointMethod", {kind, Ptr(point)});
    kind = NextText("ChoosePointMethod", kind);
    return NextBool("ChoosePointMethod");
}

bool ScriptedDisplay::EditItemAndRefresh(lw::pLoomwiseRoot item)
{
    Record("EditItemAndRefresh", {Ptr(item)});
    return NextBool("EditItemAndRefresh");
}

bool ScriptedDisplay::EditMeasureFromList()
{
    Record("EditMeasureFromList", {});
    return NextBool("EditMeasureFromList");
}

void ScriptedDisplay::ChangeMeasureFromList()
{
    Record("ChangeMeasureFromList", {});
}

bool ScriptedDisplay::ChangeMeasureType(lw::pMeasureType measurement)
{
    Record("ChangeMeasureType", {Ptr(measurement)});
    return NextBool("ChangeMeasureType");
}

// Without a result there is nothing to script; a test can check only that the call was made and
// whether its argument was null.
void ScriptedDisplay::RenameMeasure(lw::pMeasureType measurement)
{
    Record("RenameMeasure", {Ptr(measurement)});
}

void ScriptedDisplay::RenamePoint(lw::pMacPointType point)
{
    Record("RenamePoint", {Ptr(point)});
}

void ScriptedDisplay::DeleteMeasureFromList()
{
    Record("DeleteMeasureFromList", {});
}

void ScriptedDisplay::EditPointFromList()
{
    Record("EditPointFromList", {});
}

void ScriptedDisplay::ChangePointFromList()
{
    Record("ChangePointFromList", {});
}

void ScriptedDisplay::DeletePointFromList()
{
    Record("DeletePointFromList", {});
}

void ScriptedDisplay::RefreshView()
{
    Record("RefreshView", {});
}

void ScriptedDisplay::DeleteObjectFromList()
{
    Record("DeleteObjectFromList", {});
}

void ScriptedDisplay::EditObjectFromList()
{
    Record("EditObjectFromList", {});
}

bool ScriptedDisplay::EditStraightCode(lw::pMacPointType point, lw::CodeList* codeList,
                                       const std::string& caption)
{
    // Only the caption can be compared in a test, as the two pointers are reduced to whether they
    // are null.
    Record("EditStraightCode", {Ptr(point), Ptr(codeList), caption});
    return NextBool("EditStraightCode");
}

void ScriptedDisplay::RenameStyle(lw::StyleTree* style)
{
    Record("RenameStyle", {Ptr(style)});
}

void ScriptedDisplay::ChooseDisplayedObjects()
{
    Record("ChooseDisplayedObjects", {});
}

void ScriptedDisplay::ChooseDisplayedPoints()
{
    Record("ChooseDisplayedPoints", {});
}

void ScriptedDisplay::CheckListCreate(const std::string& caption)
{
    Record("CheckListCreate", {caption});
}

void ScriptedDisplay::CheckListAdd(const std::string& text, bool visible)
{
    Record("CheckListAdd", {text, Flag(visible)});
}

bool ScriptedDisplay::CheckListShow()
{
    Record("CheckListShow", {});
    return NextBool("CheckListShow");
}

void ScriptedDisplay::CheckListFree()
{
    Record("CheckListFree", {});
}

// The number comes from the queue and not from earlier CheckListAdd calls. A loop that asks for
// the count on every pass needs one queued answer per pass, since the fallback 0 would end it
// early.
int ScriptedDisplay::CheckListCount()
{
    Record("CheckListCount", {});
    return NextInt("CheckListCount", 0);
}

// The index is logged but does not pick the answer. Names must be queued in the order the code
// asks for them: with "x" and "y" queued, asking for index 1 and then 0 gives "x" and then "y".
std::string ScriptedDisplay::CheckListName(int index)
{
    Record("CheckListName", {lw::IntToText(index)});
    return NextText("CheckListName", "");
}

// Unscripted entries count as checked, because the fallback false denies that they are unchecked.
bool ScriptedDisplay::CheckListIsUnchecked(int index)
{
    Record("CheckListIsUnchecked", {lw::IntToText(index)});
    return NextBool("CheckListIsUnchecked");
}

void ScriptedDisplay::ListCreate(const std::string& caption)
{
    Record("ListCreate", {caption});
}

void ScriptedDisplay::ListAdd(const std::string& text)
{
    Record("ListAdd", {text});
}

bool ScriptedDisplay::ListShow()
{
    Record("ListShow", {});
    return NextBool("ListShow");
}

// Not tied to ListSelectedIndex or to the texts added; a test that needs a matching text and index
// has to script both.
std::string ScriptedDisplay::ListSelectedText()
{
    Record("ListSelectedText", {});
    return NextText("ListSelectedText", "");
}

int ScriptedDisplay::ListSelectedIndex()
{
    Record("ListSelectedIndex", {});
    // The fallback -1 is no valid position, so it reads as nothing selected.
    return NextInt("ListSelectedIndex", -1);
}

void ScriptedDisplay::ListFree()
{
    Record("ListFree", {});
}

// Only logged: a later ListSelectedIndex does not return this index unless it is queued.
void ScriptedDisplay::ListSetIndex(int index)
{
    Record("ListSetIndex", {lw::IntToText(index)});
}

void ScriptedDisplay::InsertPointFromList()
{
    Record("InsertPointFromList", {});
}

void ScriptedDisplay::SaveUndo(bool existing, lw::pLoomwiseRoot item)
{
    Record("SaveUndo", {Flag(existing), Ptr(item)});
}

void ScriptedDisplay::SaveUndoInsert(lw::pMacPointType point, lw::CodeList* codeList)
{
    Record("SaveUndoInsert", {Ptr(point), Ptr(codeList)});
}

// Restores nothing; changes made since SaveUndo remain in the model.
void ScriptedDisplay::Undo()
{
    Record("Undo", {});
}

bool ScriptedDisplay::EditPointOffset(lw::ConnectionType* vertex)
{
    Record("EditPointOffset", {Ptr(vertex)});
    return NextBool("EditPointOffset");
}

void ScriptedDisplay::NewTextObject()
{
    Record("NewTextObject", {});
}

void ScriptedDisplay::NewObject()
{
    Record("NewObject", {});
}

void ScriptedDisplay::NewDimension()
{
    Record("NewDimension", {});
}

// Even this plain query is logged, so it shows up in Trace, and each query uses up one answer.
// Code that asks twice needs two queued values to see true both times.
bool ScriptedDisplay::IsMetric()
{
    Record("IsMetric", {});
    return NextBool("IsMetric");
}

int ScriptedDisplay::ChooseDimPosition()
{
    Record("ChooseDimPosition", {});
    return NextInt("ChooseDimPosition", 0);
}

int ScriptedDisplay::ShowReportPreview()
{
    Record("ShowReportPreview", {});
    return NextInt("ShowReportPreview", lw::kModalCancel);
}

void ScriptedDisplay::ShowMessageList(const lw::Message& text, int lineNumber, const lw::Message& unused)
{
    // Messages are logged as the plain text that Text() gives, so tests compare them with ordinary
    // strings.
    Record("ShowMessageList", {text.Text(), lw::IntToText(lineNumber), unused.Text()});
}

// There is no flag behind this: the call returns true once for each queued true and false once the
// queue is used up.
bool ScriptedDisplay::TakeDataChanged()
{
    Record("TakeDataChanged", {});
    return NextBool("TakeDataChanged");
}

void ScriptedDisplay::CloseOrphanStyleWindows()
{
    Record("CloseOrphanStyleWindows", {});
}

bool ScriptedDisplay::StartCalculator()
{
    Record("StartCalculator", {});
    return NextBool("StartCalculator");
}

void ScriptedDisplay::EditMeasureTables(const std::string& measurementName)
{
    Record("EditMeasureTables", {measurementName});
}

bool ScriptedDisplay::EditLogicStep(lw::pLoomwiseRoot step)
{
    Record("EditLogicStep", {Ptr(step)});
    return NextBool("EditLogicStep");
}

void ScriptedDisplay::RenameObject(lw::ObjectType* object)
{
    Record("RenameObject", {Ptr(object)});
}

lw::pMeasureType ScriptedDisplay::ModifyMeasureFromList()
{
    Record("ModifyMeasureFromList", {});
    // An unscripted call gives a default pMeasureType, so the calling code is tested on its path
    // for no measure.
    return NextMeasure("ModifyMeasureFromList");
}

void ScriptedDisplay::EditPolyOffset(lw::ObjectType* object)
{
    Record("EditPolyOffset", {Ptr(object)});
}

bool ScriptedDisplay::EditTextAdvanced(lw::ObjectType* object)
{
    Record("EditTextAdvanced", {Ptr(object)});
    return NextBool("EditTextAdvanced");
}

// The one operation with a computed default: the position of the first equal text, unless a queued
// number overrides it. In "a", "b", "a" the text "a" gives 0 and "b" gives 1.
int ScriptedDisplay::IndexOfText(const std::vector<std::string>& texts, const std::string& text)
{
    // The list is logged as a single joined text, so args holds two entries however long the list
    // is.
    Record("IndexOfText", {Joined(texts), text});
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == text) return NextInt("IndexOfText", static_cast<int>(i));
    // Reached when no text is equal; a queued number still takes precedence over -1.
    return NextInt("IndexOfText", -1);
}

void ScriptedDisplay::ShowError(const lw::Message& text)
{
    Record("ShowError", {text.Text()});
}

void ScriptedDisplay::ShowAlert(const lw::Message& text, const lw::Message& caption)
{
    Record("ShowAlert", {text.Text(), caption.Text()});
}

void ScriptedDisplay::ShowMessage(const lw::Message& text, const lw::Message& caption)
{
    Record("ShowMessage", {text.Text(), caption.Text()});
}

bool ScriptedDisplay::AskYesNo(const lw::Message& text, const lw::Message& caption)
{
    Record("AskYesNo", {text.Text(), caption.Text()});
    return NextBool("AskYesNo");
}

int ScriptedDisplay::AskYesNoCancel(const lw::Message& text, const lw::Message& caption)
{
    Record("AskYesNoCancel", {text.Text(), caption.Text()});
    // Falls back to -1 rather than to one of the scripted choices, so a test that depends on the
    // reply should queue it.
    return NextInt("AskYesNoCancel", -1);
}

bool ScriptedDisplay::AskYesNoDefaultNo(const lw::Message& text, const lw::Message& caption)
{
    Record("AskYesNoDefaultNo", {text.Text(), caption.Text()});
    return NextBool("AskYesNoDefaultNo");
}

void ScriptedDisplay::EditCascade(lw::pLoomwiseRoot result)
{
    Record("EditCascade", {Ptr(result)});
}

void ScriptedDisplay::ShowText(const lw::Message& text, const lw::Message& caption, bool editable)
{
    Record("ShowText", {text.Text(), caption.Text(), Flag(editable)});
}

int ScriptedDisplay::AskChangeChildren()
{
    Record("AskChangeChildren", {});
    return NextInt("AskChangeChildren", -1);
}

// The report itself stays unchanged; the row content exists only in the log, as arguments 1 to 3.
void ScriptedDisplay::AddReportItem(lw::ReportList* report, const std::string& name, const std::string& value,
                                    bool endOfRow)
{
    Record("AddReportItem", {Ptr(report), name, value, Flag(endOfRow)});
}

void ScriptedDisplay::BuildReport(lw::ReportList* report, int type, bool values, bool kinds, bool details,
                                  bool notes, lw::ObjectListBox* objectList)
{
    Record("BuildReport", {Ptr(report), lw::IntToText(type), Flag(values), Flag(kinds), Flag(details),
                           Flag(notes), Ptr(objectList)});
}

// The index is passed by reference but is only read here, so the caller gets it back unchanged.
bool ScriptedDisplay::FormatParameter(std::string& caption, std::string& value,
                                      lw::DefinitionClass* definition, lw::pLoomwiseRoot item, int& index)
{
    Record("FormatParameter", {caption, value, Ptr(definition), Ptr(item), lw::IntToText(index)});
    // Caption and value draw from the same text queue, caption first. Queued "A" and "1" set both;
    // a single queued "A" changes the caption and leaves the value as it was. To script only the
    // value, queue the old caption before it.
    caption = NextText("FormatParameter", caption);
    value = NextText("FormatParameter", value);
    return NextBool("FormatParameter");
}

// The number n does not select anything; successive calls return the queued objects in order, then
// null.
lw::ObjectType* ScriptedDisplay::SelectedObject(int n, lw::ObjectListBox* listBox)
{
    Record("SelectedObject", {lw::IntToText(n), Ptr(listBox)});
    return NextObject("SelectedObject");
}

void ScriptedDisplay::EndReportRow(lw::ReportList* report)
{
    Record("EndReportRow", {Ptr(report)});
}

void ScriptedDisplay::SetStyleWindowCaption(lw::StyleTree* style, const std::string& caption)
{
    Record("SetStyleWindowCaption", {Ptr(style), caption});
}

void ScriptedDisplay::SetAutoArrangeChecked(bool flag)
{
    Record("SetAutoArrangeChecked", {Flag(flag)});
}

void ScriptedDisplay::RefreshIfChanged(bool flag)
{
    Record("RefreshIfChanged", {Flag(flag)});
}

std::string ScriptedDisplay::ExtractFontResource()
{
    Record("ExtractFontResource", {});
    return NextText("ExtractFontResource", "");
}

double ScriptedDisplay::DrawCharacter(lw::AbstractGraphics* graphics, int character, double x, double y,
                                      double angle, double size, lw::FontTypeClass* font)
{
    // Numbers are logged in the form FormatNumber gives them, so an expected text in a test must
    // be written in that form.
    Record("DrawCharacter",
           {Ptr(graphics), lw::IntToText(character), lw::FormatNumber(x), lw::FormatNumber(y),
            lw::FormatNumber(angle), lw::FormatNumber(size), Ptr(font)});
    return NextDouble("DrawCharacter");
}

void ScriptedDisplay::LoadFont(lw::FontTypeClass* font, const std::string& fontName)
{
    Record("LoadFont", {Ptr(font), fontName});
}

// Has its own queue, apart from that of DrawCharacter; scripting one leaves the other at 0.0.
double ScriptedDisplay::CharacterAdvance(int character, double size, lw::FontTypeClass* font)
{
    Record("CharacterAdvance", {lw::IntToText(character), lw::FormatNumber(size), Ptr(font)});
    return NextDouble("CharacterAdvance");
}

}  // namespace lwtest

// The logic point editor without widgets.
#include "ui/editors/logicrules.h"

#include "foundation/quoted.h"
#include "model/definitions.h"
#include "model/measures.h"
#include "model/namescopes.h"
#include "model/placedreferences.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"
#include "ui/mainwindowservices.h"

#include <iterator>

namespace lw {

// Keeps the logic editor's selection and carries out its commands on the current style's live
// point list. The free functions work out entries, jumps and enabled states from a list passed to
// them; LogicEditorRules applies them to the selected step. A selection is an index into Steps(),
// not into the point list, and StepEntry::position leads from one to the other. The flag below
// decides which points Steps() lists, so it also decides what an index means. Commands that change
// a step's content usually carry it to the styles below, and Settle brings the selection back into
// range.
bool logicShowAllPoints = false;

namespace {

const std::string kJumpKey = "_Code";
const std::string kNoJump = "None";
const std::string kParentResults = "Check Parent Results";

// Gives null outside the list, and also where the list itself holds a null entry, so callers test
// the result. The walk is linear.
template <typename T>
std::shared_ptr<T> EntryAt(const LWList<T>& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return *std::next(list.begin(), index);
}

// Null entries are counted, so the result can be handed to EntryAt. With equal names the first one
// wins.
int PositionOfName(const LWList<MacPointType>& points, const std::string& name)
{
    int position = 0;
    for (const pMacPointType& point : points) {
        if (point && point->Name == name) return position;
        ++position;
    }
    return -1;
}

bool IsStep(const pMacPointType& point)
{
    return point && point->IsIf();
}

// Whether any point from position first through last is step or target.
bool RangeHolds(const LWList<MacPointType>& points, int first, int last, const MacPointType& step,
                const MacPointType& target)
{
    for (int position = first; position <= last; ++position) {
        const MacPointType* point = EntryAt(points, position).get();
        if (point == &step || point == &target) return true;
    }
    return false;
}

}  // namespace

// For the points P0, If A, If B, Waist, If C, showing all gives five entries at positions 0 to 4.
// Otherwise only A and B are listed, at positions 1 and 2: position 0 is left out and Waist ends
// the run. Null points are skipped but still counted in position.
std::vector<StepEntry> StepEntries(const LWList<MacPointType>& points, bool showAll)
{
    std::vector<StepEntry> entries;
    int position = -1;
    for (const pMacPointType& point : points) {
        ++position;
        if (!point) continue;
        const bool step = point->IsIf();
        if (showAll) {
            entries.push_back({point->Name, step && point->UseParent, step, position});
        } else if (position > 0) {
            if (!step) break;  // steps after another point are shown only with every point
            entries.push_back({point->Name, point->UseParent, true, position});
        }
    }
    return entries;
}

// A step that follows its parent shows one fixed line instead of its own results; ChosenList
// refuses such a step, so that line cannot be edited.
std::vector<std::string> ResultEntries(const MacPointType* step, bool trueList)
{
    if (!step) return {};
    if (step->UseParent) return {kParentResults};
    std::vector<std::string> texts;
    for (const pLoomwiseRoot& item : trueList ? step->True : step->False)
        if (item) texts.push_back(LoomwiseRoot::ResultListText(*item));
    return texts;
}

// Offers the points between the first one and the step itself, so jumps only lead backwards. For
// P0, P1, P2, step the texts are None, P1, P2, and a stored target P2 gives chosen 2. None stands
// for position 0, which is how Jump reads it.
JumpEntries JumpList(const LWList<MacPointType>& points, bool showAll, const MacPointType* step)
{
    JumpEntries jumps;
    jumps.texts.push_back(kNoJump);
    if (!showAll || !step) return jumps;
    const std::string target = step->GetPointParam(kJumpKey);
    int position = -1;
    for (const pMacPointType& point : points) {
        if (point.get() == step) break;
        // The counter must advance even for a null point. Position 0 gets no entry of its own
        // because None already covers it.
        if (++position == 0 || !point) continue;
        jumps.texts.push_back(point->Name);
        if (jumps.chosen == 0 && point->Name == target)
            jumps.chosen = static_cast<int>(jumps.texts.size()) - 1;
    }
    return jumps;
}

// Treats each other point's backward jump as a span from its target to the point itself, both
// included, and refuses when the step or its new target lies inside one. If point 5 jumps to 2, a
// step at 3 is refused, and so is a step at 6 aiming at 4; a step at 6 aiming at 1 is allowed,
// since it encloses the span.
bool JumpAllowed(const LWList<MacPointType>& points, const MacPointType& step, const MacPointType& target)
{
    int last = -1;
    for (const pMacPointType& point : points) {
        ++last;
        if (!point || point.get() == &step) continue;
        const std::string jump = point->GetPointParam(kJumpKey);
        // Jumps to the start are left out, as their span would reach from the first point and
        // block everything before the jumping point.
        if (jump == kStartKind) continue;
        const int first = PositionOfName(points, jump);
        // A name that is not in the list gives -1 and blocks nothing; neither does a target that
        // stands after the jumping point.
        if (first >= 0 && first <= last && RangeHolds(points, first, last, step, target)) return false;
    }
    return true;
}

// Up, the neighbour goes just after the mover; down, the mover just after the neighbour (SwapAdjacentPoints).
Message MoveRefusal(const std::string& mover, const std::string& neighbour, bool up)
{
    const MovedRead read =
        up ? ReadMovedPast(*GetProject(), neighbour, mover) : ReadMovedPast(*GetProject(), mover, neighbour);
    // An empty message is the permission to move; MoveStep tests for exactly that.
    if (read.name.empty()) return {};
    const Message kind = read.measure ? Message("Measure '") : Message("Point '");
    return kind + Quote(read.name) + "' used by point '" + Quote(read.reader) + "'";
}

// Gives the position after which a new step is inserted. Without the other points entry 0 sits at
// position 1, hence the offset: with P0, If A, If B and B selected (1), the result is 2. With no
// selection it is 0, so the new step comes right after the first point.
int NewStepReference(const LWList<MacPointType>& points, bool showAll, int selected)
{
    int position = -1;
    for (const pMacPointType& point : points) {
        ++position;
        if (showAll) {
            if (position == selected) return position;
        } else {
            if (position > 0 && !IsStep(point)) return position - 1;  // just before the first other point
            if (position == selected + 1) return position;
        }
    }
    return 0;
}

// With all points shown, entry 0 is the first point, which must stay first. Entry 1 therefore
// cannot move up, and entry 0 cannot move down. Otherwise the list starts with a real step, and
// entry 1 may already move up.
LogicStates EnabledStates(int selected, int count, bool showAll, const MacPointType* step)
{
    LogicStates states;
    states.deleteStep = selected >= 0;
    states.stepUp = selected >= (showAll ? 2 : 1);
    states.stepDown = selected >= 0 && selected < count - 1 && !(showAll && selected == 0);
    states.results = step && !step->UseParent;
    return states;
}

// Returns the item's new index, or -1 with the list untouched if either place is outside it.
// Moving index 2 by -1 swaps entries 1 and 2 and returns 1.
int MoveResult(LWList<LoomwiseRoot>& list, int index, int delta)
{
    const int other = index + delta;
    if (index < 0 || index >= static_cast<int>(list.size()) || other < 0 ||
        other >= static_cast<int>(list.size()))
        return -1;
    std::swap(*std::next(list.begin(), index), *std::next(list.begin(), other));
    return other;
}

// --- The editor's state and commands ---

LogicEditorRules::LogicEditorRules(LWDisplay& display, DeriveMeasureFn derive)
    : m_display(display), m_derive(derive)
{
}

StyleTree* LogicEditorRules::Style() const
{
    const LoomwiseDataClass* project = ProjectIfAny();
    return project ? project->CurrentStyle() : nullptr;
}

// Points into the style's own data and is null without a project or a style, so changes through it
// take effect at once.
LWList<MacPointType>* LogicEditorRules::Points() const
{
    StyleTree* style = Style();
    return style ? &style->Data.Points : nullptr;
}

std::vector<StepEntry> LogicEditorRules::Steps() const
{
    const LWList<MacPointType>* points = Points();
    return points ? StepEntries(*points, logicShowAllPoints) : std::vector<StepEntry>();
}

// Worked out from the current list on every call, so it cannot hold on to a deleted step. It is
// null when the selected entry is an ordinary point, which is possible while all points are shown.
pMacPointType LogicEditorRules::SelectedStep() const
{
    const std::vector<StepEntry> steps = Steps();
    if (m_selected < 0 || m_selected >= static_cast<int>(steps.size())) return nullptr;
    pMacPointType point = EntryAt(*Points(), steps[m_selected].position);
    return IsStep(point) ? point : nullptr;
}

std::vector<std::string> LogicEditorRules::Results() const
{
    return ResultEntries(SelectedStep().get(), m_trueChosen);
}

JumpEntries LogicEditorRules::Jumps() const
{
    const LWList<MacPointType>* points = Points();
    if (!points) return JumpList(LWList<MacPointType>(), false, nullptr);
    return JumpList(*points, logicShowAllPoints, SelectedStep().get());
}

LogicStates LogicEditorRules::States() const
{
    return EnabledStates(m_selected, static_cast<int>(Steps().size()), logicShowAllPoints,
                         SelectedStep().get());
}

// Gate for the result commands: null without a step, and null while the step follows its parent,
// whose results are not edited from here.
LWList<LoomwiseRoot>* LogicEditorRules::ChosenList() const
{
    const pMacPointType step = SelectedStep();
    if (!step || step->UseParent) return nullptr;
    return m_trueChosen ? &step->True : &step->False;
}

pLoomwiseRoot LogicEditorRules::ResultAt(int index) const
{
    const LWList<LoomwiseRoot>* list = ChosenList();
    return list ? EntryAt(*list, index) : nullptr;
}

// A step selection past the end is dropped, while a result selection moves to the last result.
// After deleting the third of three results m_result goes from 2 to 1; with an empty list it
// becomes -1.
void LogicEditorRules::Settle()
{
    if (m_selected >= static_cast<int>(Steps().size())) m_selected = -1;
    const int results = static_cast<int>(Results().size());
    if (m_result >= results) m_result = results - 1;
}

void LogicEditorRules::SelectEntry(int entry)
{
    m_selected = entry;
    Settle();
}

// The selection is cleared because the same index can mean another point in the other mode.
void LogicEditorRules::SetShowAll(bool showAll)
{
    logicShowAllPoints = showAll;
    m_selected = -1;
    Settle();
}

bool LogicEditorRules::OpenOn(const MacPointType& step)
{
    const LWList<MacPointType>* points = Points();
    const int position = points && step.IsIf() ? PositionOfName(*points, step.Name) : -1;
    // Comparing the address as well as the name makes sure that this very step is in the current
    // style, and not just one with the same name.
    if (position < 0 || EntryAt(*points, position).get() != &step) return false;
    // The present mode is tried first. Only a step it does not list, such as one behind an
    // ordinary point, switches the editor to showing all points.
    for (const bool showAll : {logicShowAllPoints, true}) {
        const std::vector<StepEntry> entries = StepEntries(*points, showAll);
        for (size_t entry = 0; entry < entries.size(); ++entry) {
            if (entries[entry].position != position) continue;
            if (showAll != logicShowAllPoints) SetShowAll(showAll);
            SelectEntry(static_cast<int>(entry));
            return true;
        }
    }
    return false;
}

void LogicEditorRules::UpdateDescendants() const
{
    CarryDown(SelectedStep());
}

void LogicEditorRules::CarryDown(const pMacPointType& step) const
{
    if (StyleTree* style = Style(); style && step) style->UpdateInheritedPoint(*step, false);
}

// Leaves the step as it is when there is no parent style or its point of that name is not a step.
void LogicEditorRules::TakeParentValues(MacPointType& step) const
{
    const StyleTree* parent = StyleTree::FindParent(Style());
    const pMacPointType own = parent ? parent->FindPoint(step.Name) : nullptr;
    if (!own || !own->IsIf()) return;
    step.CopyFrom(*own);
    // Set after the copy, so that the step follows its parent whatever the copied values said.
    step.UseParent = true;
}

// --- Step commands ---

void LogicEditorRules::SetUseParent(int entry, bool useParent)
{
    // The entry is that of the ticked box and need not be the selected one. Ordinary points are
    // not checkable and are turned away here.
    const std::vector<StepEntry> steps = Steps();
    if (entry < 0 || entry >= static_cast<int>(steps.size()) || !steps[entry].checkable) return;
    const pMacPointType step = EntryAt(*Points(), steps[entry].position);
    // Its own results that alone place a name another item reads are not thrown away.
    if (Message reason; useParent && IsUseParentReferenced(*GetProject(), *Style(), *step, reason)) {
        // The refusal comes before any change to the step; it only selects the entry concerned.
        m_display.ShowMessage(reason, "Can not delete point");
        m_selected = entry;
        Settle();
        return;
    }
    if (step->UseParent != useParent) {
        step->UseParent = useParent;
        m_changed = true;
    }
    // A step that follows its parent again takes the parent's step as it stands, and the styles below
    // that follow this step take it too.
    if (useParent) TakeParentValues(*step);
    CarryDown(step);
    m_selected = entry;
    Settle();
}

void LogicEditorRules::EditStep()
{
    const pMacPointType step = SelectedStep();
    if (!step || step->UseParent) return;
    if (m_display.EditLogicStep(step)) {
        m_changed = true;
        CarryDown(step);
    }
    Settle();
}

void LogicEditorRules::NewStep()
{
    if (!Style()) return;
    // The step stays outside the style until the editor accepts it, so cancelling leaves the model
    // untouched.
    const pMacPointType step = MakePoint(kIfKind);
    step->Name.clear();  // the step editor names it
    if (!m_display.EditLogicStep(step)) return;
    PlaceNewStep(step);
    m_changed = true;
}

// Needs a current style, which NewStep has checked. The styles below get the step after the same
// reference point, which is null if the list is empty.
void LogicEditorRules::PlaceNewStep(const pMacPointType& step)
{
    StyleTree* style = Style();
    const int reference = NewStepReference(style->Data.Points, logicShowAllPoints, m_selected);
    const pMacPointType after = EntryAt(style->Data.Points, reference);
    style->InsertPointAfter(step, after);
    style->AddPointToSubtree(*step, after.get(), false);
    // The new step is looked up by identity, because its entry index depends on the display mode.
    // If the mode does not list it, nothing stays selected.
    m_selected = -1;
    const std::vector<StepEntry> steps = Steps();
    for (size_t entry = 0; entry < steps.size(); ++entry)
        if (EntryAt(style->Data.Points, steps[entry].position) == step) m_selected = static_cast<int>(entry);
    Settle();
}

void LogicEditorRules::DeleteStep()
{
    const std::vector<StepEntry> steps = Steps();
    if (m_selected < 0 || m_selected >= static_cast<int>(steps.size())) return;
    const std::string name = steps[m_selected].text;
    GetProject()->DeletePoint(name);
    // The deletion may not have happened, so the style is asked whether the name is gone before
    // the change is recorded.
    if (!Style()->FindPoint(name)) m_changed = true;
    Settle();
}

void LogicEditorRules::MoveStep(int delta)
{
    const LogicStates states = States();
    // These states also guarantee that the neighbouring entry exists, so the two indexed reads
    // below stay in range.
    if (!(delta < 0 ? states.stepUp : states.stepDown)) return;
    const std::vector<StepEntry> steps = Steps();
    const std::string mover = steps[m_selected].text;
    const std::string neighbour = steps[m_selected + delta].text;
    const Message refusal = MoveRefusal(mover, neighbour, delta < 0);
    if (!refusal.Empty()) {
        m_display.ShowMessage(refusal, "Can not move point");
        return;
    }
    // The point that now stands first is passed first: moving entry 3 up passes entry 2 and then
    // 3, moving it down passes 3 and then 4.
    if (delta < 0)
        GetProject()->SwapAdjacentPoints(neighbour, mover);
    else
        GetProject()->SwapAdjacentPoints(mover, neighbour);
    m_selected += delta;
    m_changed = true;
    Settle();
    // Both directions bring the dependency records up to the new order.
    if (MainWindowServices* main = MainWindow()) main->RefreshAfterPointChange(SelectedStep());
}

void LogicEditorRules::Jump(int jumpEntry)
{
    const pMacPointType step = SelectedStep();
    LWList<MacPointType>* points = Points();
    // The entry index of the jump box serves directly as a point position, with entry 0 for the
    // first point.
    const pMacPointType target = step ? EntryAt(*points, jumpEntry) : nullptr;
    if (!target) return;
    if (!JumpAllowed(*points, *step, *target)) {
        m_display.ShowMessage("Can not place point", "Error");
        return;
    }
    // The first point is stored as kStartKind and not by its name, which is the value JumpAllowed
    // skips.
    const std::string name = jumpEntry == 0 ? kStartKind : target->Name;
    if (step->GetPointParam(kJumpKey) == name) return;
    step->SetPointParam(kJumpKey, name);
    m_changed = true;
    CarryDown(step);
}

// --- Result commands ---

void LogicEditorRules::InsertResult(const pLoomwiseRoot& item, bool afterSelected)
{
    LWList<LoomwiseRoot>* list = ChosenList();
    if (!list || !item) return;
    // With result 1 of four selected, the new item goes to index 2. Without a usable selection it
    // goes to the end.
    const bool atEnd = !afterSelected || m_result < 0 || m_result >= static_cast<int>(list->size());
    list->insert(atEnd ? list->end() : std::next(list->begin(), m_result + 1), item);
    m_changed = true;
}

void LogicEditorRules::NewResult()
{
    if (!ChosenList()) return;
    // A null measurement is ignored by InsertResult, so it records no change.
    InsertResult(m_display.ModifyMeasureFromList(), true);
    UpdateDescendants();
    Settle();
}

void LogicEditorRules::NewAdvancedResult(bool accepted, int choice, int position, const std::string& text)
{
    if (!ChosenList()) return;
    if (accepted && choice == 0 && position >= 0 && m_derive) {
        // The position counts only the measurements that pass this filter, so it must not be used
        // on the project's full list.
        LWList<MeasureType> offered;
        for (const pMeasureType& measure : GetProject()->Measurements)
            if (measure && measure->Type != kNoneName) offered.push_back(measure);
        if (const pMeasureType source = EntryAt(offered, position))
            InsertResult(m_derive(m_display, source), false);
    } else if (accepted && choice == 1) {
        if (const pMacPointType point = Style()->FindPoint(text)) {
            // The result is a clone, so editing it does not touch the style's own point, and a
            // refused edit simply drops it.
            pLoomwiseRoot copy(point->Clone().release());
            if (m_display.EditItem(true, copy, 1, 1)) InsertResult(copy, false);
        }
    } else if (accepted && choice == 2) {
        const pMacPointType code = MakePoint(kCodeKind);
        code->Name.clear();  // the code point editor names it
        if (m_display.EditPoint(code, 1, 0)) InsertResult(code, false);
    }
    UpdateDescendants();  // also after a cancelled choice
    Settle();
}

void LogicEditorRules::MoveSelectedResult(int delta)
{
    LWList<LoomwiseRoot>* list = ChosenList();
    if (!list) return;
    // A move past either end leaves the list alone and clears the result selection.
    m_result = MoveResult(*list, m_result, delta);
    if (m_result >= 0) m_changed = true;
    UpdateDescendants();
    Settle();
}

// A result that alone places a name another item reads stays, as a read point does.
void LogicEditorRules::DeleteResult()
{
    const pLoomwiseRoot item = ResultAt(m_result);
    const pMacPointType step = SelectedStep();
    if (!item || !step) return;
    if (Message reason; IsResultReferenced(*GetProject(), *Style(), *step, *item, reason)) {
        m_display.ShowMessage(reason, "Can not delete point");
        return;
    }
    // The local shared pointer keeps the item alive through its removal from the list.
    ChosenList()->Remove(item);
    m_changed = true;
    UpdateDescendants();
    Settle();
}

void LogicEditorRules::EditResult()
{
    const pLoomwiseRoot item = ResultAt(m_result);
    if (!item) return;
    bool accepted = false;
    // Measurements and points have separate editors; a result of another kind is left alone and
    // counts as not accepted.
    if (item->IsMeasure())
        accepted = m_display.EditItem(true, item, 0, 1);
    else if (const auto point = std::dynamic_pointer_cast<MacPointType>(item))
        accepted = m_display.EditPoint(point, 1, 0);
    if (accepted) m_changed = true;
    Settle();
}

void LogicEditorRules::CascadeResult(int index)
{
    const pLoomwiseRoot item = ResultAt(index);
    if (!item || !item->IsMeasure()) return;
    LoomwiseDataClass* project = GetProject();
    const double waterfall = item->GetConstant("WaterFall", 0.0);
    // Needed beside the value: a missing constant reads as 0.0, so an explicit 0 added by the
    // dialog would not show in the number alone.
    const bool hadWaterfall = item->HasConstant("WaterFall");
    const bool waterfallIf = project->WaterfallIf;
    m_display.EditCascade(item);
    // The change is found by comparing before and after, covering both the result's own setting
    // and the project's default.
    if (item->GetConstant("WaterFall", 0.0) != waterfall || item->HasConstant("WaterFall") != hadWaterfall ||
        project->WaterfallIf != waterfallIf)
        m_changed = true;
    Settle();
}

}  // namespace lw

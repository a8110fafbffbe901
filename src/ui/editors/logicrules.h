// The logic point editor without widgets: the entries of its step, result and jump lists, the enabled
// states, and its commands over the current style, which change the model at once.
#pragma once

#include "model/display.h"

#include <string>
#include <vector>

namespace lw {

class StyleTree;

// "Show All Points" of the logic editor: one setting for the whole run, off at start, never saved.
extern bool logicShowAllPoints;

// Makes the measurement of a "Modify Measure" result from its source: a copy edited as a new item,
// or null when the edit was refused.
using DeriveMeasureFn = pMeasureType (*)(LWDisplay& display, const pMeasureType& source);

// One entry of the step list.
struct StepEntry {
    std::string text;
    bool ticked = false;     // the step follows its parent (UseParent)
    bool checkable = false;  // a logic step; other points show a grey box that cannot be clicked
    int position = 0;        // the point's position in the style's point list
};

// The steps of the list: with showAll every point; else the logic steps right after "Start".
std::vector<StepEntry> StepEntries(const LWList<MacPointType>& points, bool showAll);

// The texts of the result list of a step: none without a step, "Check Parent Results" for a step
// that follows its parent, else its True or False items.
std::vector<std::string> ResultEntries(const MacPointType* step, bool trueList);

// The jump box: "None", then (only with showAll and a step) the points after "Start" before the step.
struct JumpEntries {
    std::vector<std::string> texts;
    int chosen = 0;  // the entry named by the step's "_Code"; 0 ("None") when none is
};
JumpEntries JumpList(const LWList<MacPointType>& points, bool showAll, const MacPointType* step);

// Whether a jump of step to target keeps every loop apart: neither lies in the loop range (its
// "_Code" point through itself) of another point.
bool JumpAllowed(const LWList<MacPointType>& points, const MacPointType& step, const MacPointType& target);

// The refusal of moving the step named mover past its neighbour; empty when the move may go.
// up: the neighbour is the entry above it; down: the entry below. Refused when, in a style holding both,
// the order changes what a read binds to (ReadMovedPast): a point's own name or a name its results place,
// read by the other, or placed by both and read after them. The refusal names the name read and its reader.
Message MoveRefusal(const std::string& mover, const std::string& neighbour, bool up);

// Where a new step goes: after the point at reference (a position in the style's point list).
int NewStepReference(const LWList<MacPointType>& points, bool showAll, int selected);

// Which controls can be used.
struct LogicStates {
    bool deleteStep = false;
    bool stepUp = false;
    bool stepDown = false;
    bool results = false;  // the result list, its buttons, "True"/"False" and the two new-result buttons
};
LogicStates EnabledStates(int selected, int count, bool showAll, const MacPointType* step);

// Moves the entry at index one place toward the front (delta -1) or the end (+1); answers the
// entry's new index, or -1 (order unchanged) when it is already first or last or index is out of
// range.
int MoveResult(LWList<LoomwiseRoot>& list, int index, int delta);

// The editor's state and commands over the current style. Every command changes the model at once;
// Changed() tells whether anything did.
class LogicEditorRules {
public:
    LogicEditorRules(LWDisplay& display, DeriveMeasureFn derive);

    // --- What the window shows ---
    std::vector<StepEntry> Steps() const;
    int SelectedEntry() const { return m_selected; }
    // The logic step of the selected entry; null for another point or no entry.
    pMacPointType SelectedStep() const;
    bool TrueChosen() const { return m_trueChosen; }
    std::vector<std::string> Results() const;
    int SelectedResult() const { return m_result; }
    JumpEntries Jumps() const;
    LogicStates States() const;
    bool Changed() const { return m_changed; }

    // --- Selections: each settles the selected indexes to the entries there are ---
    void SelectEntry(int entry);
    void SelectResult(int index)
    {
        m_result = index;
        Settle();
    }
    void ChooseList(bool trueList)
    {
        m_trueChosen = trueList;
        Settle();
    }
    void SetShowAll(bool showAll);
    // Selects the entry of the step; a step that follows another kind of point is shown by turning
    // "Show All Points" on. False when the step is no logic step of the current style.
    bool OpenOn(const MacPointType& step);
    // The click on a step: its results from the first.
    void ClickStep()
    {
        m_result = 0;
        Settle();
    }

    // --- Step commands ---
    // The box of an entry: the step follows its parent (and takes the parent's step) or not; the
    // entry becomes the selected one. The step reaches the styles below that follow it.
    void SetUseParent(int entry, bool useParent);
    // A double click: the step editor on the selected step unless it follows its parent; an accepted
    // edit reaches the styles below that follow the step.
    void EditStep();
    // "<-- New Step": a new step from the step editor, placed by NewStepReference.
    void NewStep();
    void DeleteStep();
    void MoveStep(int delta);
    // The jump of the selected step to the jump entry; refused with "Can not place point". A stored
    // jump reaches the styles below that follow the step.
    void Jump(int jumpEntry);

    // --- Result commands, on the chosen list of the selected step ---
    void NewResult();
    // After the advanced-result choice window: the choice (0 "Modify Measure", 1 "Modify Point",
    // 2 "Add Code Point") with the chosen entry's position and text; accepted false for a cancel.
    void NewAdvancedResult(bool accepted, int choice, int position, const std::string& text);
    void MoveSelectedResult(int delta);
    void DeleteResult();
    void EditResult();
    // The right click on the result at index: the cascade options of a measurement result.
    void CascadeResult(int index);

private:
    StyleTree* Style() const;
    LWList<MacPointType>* Points() const;
    LWList<LoomwiseRoot>* ChosenList() const;
    pLoomwiseRoot ResultAt(int index) const;
    // The selected entries within the lists there are: a step entry past the end is none, a result
    // past the end the last one.
    void Settle();
    // The changed result list reaches the descendant styles that follow their parent.
    void UpdateDescendants() const;
    // The changed step reaches the same-named steps of the descendant styles that follow it.
    void CarryDown(const pMacPointType& step) const;
    // The step takes the values of the parent style's step of its name, when there is one.
    void TakeParentValues(MacPointType& step) const;
    void InsertResult(const pLoomwiseRoot& item, bool afterSelected);
    void PlaceNewStep(const pMacPointType& step);

    LWDisplay& m_display;
    DeriveMeasureFn m_derive;
    int m_selected = -1;
    int m_result = -1;
    bool m_trueChosen = true;
    bool m_changed = false;
};

}  // namespace lw

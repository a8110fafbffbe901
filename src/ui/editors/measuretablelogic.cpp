// The prompted measurements window's rules that need no widgets.
#include "ui/editors/measuretablelogic.h"

#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "model/measures.h"
#include "model/measuretables.h"
#include "model/project.h"

#include <algorithm>
#include <set>

namespace lw {

namespace {

// Answers the window's questions from plain values and the project model: which controls are
// enabled, whether an edit counts as a change and can be stored, and how tables and measurements
// are named, ordered and removed. The functions keep no state between calls; a caller fills
// MeasureTableState or MeasureEdits and reads the result. ApplyListOrder and
// DeleteUnusedNewMeasures are the two that alter the project.
constexpr const char* kNewName = "New";

}  // namespace

bool IsLocked(const MeasureTableState& state)
{
    return !state.hasCurrentTable || state.lockTicked;
}

MeasureTableControls UpdateControls(const MeasureTableState& state)
{
    const bool selected = state.selectedRow >= 0;
    MeasureTableControls controls;
    controls.tableFields = state.tableCount > 0;
    controls.save = state.canSave;
    controls.newMeasure = state.canMakeNew;
    // A measurement of some table is edited only in its own table, unlocked.
    if (selected)
        controls.editable =
            !state.inSomeTable || (state.inCurrentTable && state.hasCurrentTable && !state.lockTicked);
    controls.pictureDescription = controls.editable && state.pictureNamed;
    controls.saveTable = !IsLocked(state);
    controls.tableCombo = state.hasCurrentTable;
    controls.deleteTable = state.hasCurrentTable && !state.lockTicked;
    controls.selection = selected;
    // With three rows, row 0 enables only Down, row 2 only Up and row 1 both; a selection of -1
    // enables neither.
    controls.up = selected && state.selectedRow > 0;
    controls.down = selected && state.selectedRow < state.rowCount - 1;
    return controls;
}

EntryCheck CheckOfEntry(const LoomwiseDataClass& project, const MeasurementTableType* current,
                        bool lockTicked, const std::string& name)
{
    if (!current) return {false, true};
    if (current->HasMeasure(name)) return {true, !lockTicked};
    return {false, project.TableOfMeasure(name).empty()};
}

double ValueOfText(const std::string& text)
{
    return ParseDouble(text).value_or(0.0);
}

bool MeasurementChanged(const MeasureEdits& edits, const std::string& entryText, const MeasureType& measure,
                        bool styleDepends)
{
    if (edits.name.empty()) return false;
    // Text that does not read counts as 0 here, so against a stored 0 it is no change by itself;
    // MeasurementValid is what refuses it.
    return edits.name != entryText || measure.GetConstant("OrigValue", 0.0) != ValueOfText(edits.value) ||
           edits.dependent != styleDepends || edits.notes != measure.Memo ||
           edits.picture != measure.GetStringParam("Picture") || edits.pictureChosen ||
           edits.pictureMemo != edits.shownPictureMemo;
}

bool MeasurementValid(const LoomwiseDataClass& project, const MeasureEdits& edits, const MeasureType& measure)
{
    return project.IsValidMeasureName(edits.name, measure.Name) && ParseDouble(edits.value).has_value();
}

std::string NextTableName(const LoomwiseDataClass& project)
{
    std::string name = kNewName;
    // Counting starts at 2 because the bare name is the first: with "New" and "New2" taken the
    // loop stops at "New3".
    for (int number = 2; project.FindTable(name); ++number) name = kNewName + IntToText(number);
    return name;
}

void ApplyListOrder(LoomwiseDataClass& project, const std::vector<std::string>& listed)
{
    if (project.Measurements.empty()) return;
    // The first entry is kept out of the search so that it stays in front; std::next needs the
    // early return for an empty list.
    std::vector<pMeasureType> rest(std::next(project.Measurements.begin()), project.Measurements.end());
    std::vector<pMeasureType> ordered{project.Measurements.front()};
    for (const std::string& name : listed) {
        const auto found = std::find_if(rest.begin(), rest.end(),
                                        [&](const pMeasureType& m) { return m && m->Name == name; });
        if (found == rest.end()) continue;  // an entry that names no measurement
        ordered.push_back(*found);
        // Taking the found one out keeps a name listed twice from adding the same measurement
        // twice.
        rest.erase(found);
    }
    ordered.insert(ordered.end(), rest.begin(), rest.end());
    // The ordered vector holds its own pointers, so the measurements outlive the clearing.
    project.Measurements.Clear();
    for (pMeasureType& measure : ordered) project.Measurements.push_back(std::move(measure));
}

bool IsNewMeasureName(const std::string& name)
{
    // A search from position 0 tests the prefix only: "New(3)" matches, "New2" and "Newer" do not.
    return name == kNewName || name.rfind("New(", 0) == 0;
}

void DeleteUnusedNewMeasures(LoomwiseDataClass& project,
                             const std::vector<std::shared_ptr<MeasureType>>& made)
{
    for (const pMeasureType& measure : made) {
        if (!measure || !IsNewMeasureName(measure->Name)) continue;
        // The value typed in the window is the constant; Value follows it only at the next run.
        if (!IsEqual(measure->Value, 0) || !IsEqual(measure->GetConstant("OrigValue", 0.0), 0)) continue;
        // Deletion goes by name, so the object itself is compared first; another measurement that
        // now has this name must stay.
        if (project.FindMeasure(measure->Name) != measure) continue;  // no longer the project's
        project.DeleteMeasure(measure->Name, nullptr);
    }
}

}  // namespace lw

// The prompted measurements window's rules that need no widgets: the enabled states of its controls,
// the ticks of the measurement list, whether an edited measurement changed and can be stored, the
// next free table name, the project's measurement order after the list's, and the window's own new
// measurements that go again when it closes.
#pragma once

#include "ui/pictureplacement.h"

#include <memory>
#include <string>
#include <vector>

namespace lw {

class LoomwiseDataClass;
class MeasureType;
class MeasurementTableType;

// The picture panel's area: 141 x 141 pixels, 2 from the panel's edge.
inline constexpr int kMeasurePictureArea = 141;

// What the enabled states depend on.
struct MeasureTableState {
    int tableCount = 0;            // tables of the project
    bool hasCurrentTable = false;  // the combo's entry names a table
    bool lockTicked = false;       // LockTable
    int selectedRow = -1;          // -1: no entry selected
    int rowCount = 0;              // entries of MeasurementList
    bool inSomeTable = false;      // the selected measurement belongs to a table
    bool inCurrentTable = false;   // ... to the current one
    bool canSave = false;          // valid and changed
    bool canMakeNew = false;       // no selection, or an unchanged measurement not named "New"
    bool pictureNamed = false;     // PictureEdit is not empty
};

// Locked: no current table, or LockTable ticked.
bool IsLocked(const MeasureTableState& state);

struct MeasureTableControls {
    bool tableFields = false;         // TableLabel, TableForLabel, TableTitle
    bool save = false;                // SaveButton
    bool newMeasure = false;          // NewMeasureButton
    bool editable = false;            // the measurement's own fields and buttons
    bool pictureDescription = false;  // PictureDescriptionLabel, PictMemo
    bool saveTable = false;           // SaveTableButton
    bool tableCombo = false;          // TableCombo, LockTable
    bool deleteTable = false;         // DeleteTableButton
    bool selection = false;           // InTableLabel, MeasurementLabel, MeasurementList, the value
    bool up = false;                  // MeasurementUpButton
    bool down = false;                // MeasurementDownButton
};

MeasureTableControls UpdateControls(const MeasureTableState& state);

// An entry's tick (membership of the current table) and whether it can be ticked.
struct EntryCheck {
    bool ticked = false;
    bool enabled = false;
};

// With a current table its own measurements are ticked, enabled unless LockTable is ticked; any other
// is unticked and enabled only when no table holds it. Without a table all are unticked and enabled.
EntryCheck CheckOfEntry(const LoomwiseDataClass& project, const MeasurementTableType* current,
                        bool lockTicked, const std::string& name);

// The edit fields of the window as they stand.
struct MeasureEdits {
    std::string name;              // NameEdit
    std::string value;             // Value
    bool dependent = false;        // DependentCheckBox
    std::string notes;             // NotesMemo
    std::string picture;           // PictureEdit
    bool pictureChosen = false;    // a picture file was chosen and is not stored yet
    std::string pictureMemo;       // PictMemo
    std::string shownPictureMemo;  // what PictMemo got when the measurement was shown
};

// The Value text read locale-free; 0 when it does not read.
double ValueOfText(const std::string& text);

// False for an empty name; else whether any field differs from the measurement as the entry shows
// it (the entry's text, "OrigValue", the style's dependence, Memo, "Picture"), a picture file was
// chosen, or the picture description was edited.
bool MeasurementChanged(const MeasureEdits& edits, const std::string& entryText, const MeasureType& measure,
                        bool styleDepends);

// The name is a valid measurement name (its own excepted) and the value reads as a number.
bool MeasurementValid(const LoomwiseDataClass& project, const MeasureEdits& edits,
                      const MeasureType& measure);

// "New", else "New2", "New3", ... : the first no table of the project has.
std::string NextTableName(const LoomwiseDataClass& project);

// The project's measurements in the window's order: its first entry ("(None)"), the listed
// measurements in the list's order, then the others in their previous order. An entry that names no
// measurement is passed over.
void ApplyListOrder(LoomwiseDataClass& project, const std::vector<std::string>& listed);

// Whether a name is one New gives: "New" or "New(" followed by anything.
bool IsNewMeasureName(const std::string& name);

// Deletes those of the measurements the window made that still carry a New name, are valued 0 (both
// Value and the "OrigValue" typed in the window) and are not referenced (DeleteMeasure keeps those).
void DeleteUnusedNewMeasures(LoomwiseDataClass& project,
                             const std::vector<std::shared_ptr<MeasureType>>& made);

}  // namespace lw

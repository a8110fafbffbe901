// The root of the open project: its measurements and pieces, the point-name table, the project-wide
// flags, and the look-ups and renames that reach across the whole project.
#pragma once

#include "foundation/lists.h"
#include "model/interpreter.h"
#include "model/measures.h"
#include "model/measuretables.h"
#include "model/nameindex.h"
#include "model/namenumbers.h"
#include "model/points.h"
#include "model/styles.h"
#include "model/translations.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lw {

class PopupData;

class LoomwiseDataClass {
public:
    // A project with the "(None)" measurement and one piece "Base".
    LoomwiseDataClass();
    LoomwiseDataClass(const LoomwiseDataClass&) = delete;
    LoomwiseDataClass& operator=(const LoomwiseDataClass&) = delete;
    ~LoomwiseDataClass();

    bool WaterfallIf = false;                     // project default of the cascade of logic results
    bool MultipleArrangeObjectsInGroups = false;  // a group may hold more than one arranged outline
    StringList PointNames;                        // every point name but "Start", once, newest first
    TIDoubleListImp<PieceType> Pieces;            // in flow order; owned
    LWList<MeasureType> Measurements;             // the first entry is "(None)"

    // --- The root's own state and its run time (projectroot.cpp, projectruntime.cpp) ---
    bool AutoArrange = true;                       // the macro's main function arranges the objects
    std::string FileName;                          // the project file; empty until saved or opened
    TIDoubleListImp<PopupData> Popups;             // filled and emptied by each macro generation
    pMacroInterpreter Interpreter;                 // the project's own; null until InitMacroRuntime
    LanguageVector Languages;                      // translations and the "Original" texts
    TIDoubleListImp<MeasurementTableType> Tables;  // owned
    bool Metric = false;                           // a program setting carried into each new project
    LWList<MacPointType> VarCode;                  // code blocks of global declarations
    LWList<MacPointType> FuncCode;                 // code blocks holding one macro function each
    LWList<MacPointType> InitCode;                 // code blocks run once at the macro's start
    std::string MacroName;                         // the macro's title; offered for translation

    bool GetAutoArrange() const { return AutoArrange; }
    void SetAutoArrange(bool flag);
    std::string ProjectFileName() const { return FileName.empty() ? "NoName" : FileName; }
    void AddMeasure(const pMeasureType& measure) { Measurements.push_back(measure); }
    void InitMacroRuntime();
    void InitDef();
    std::string VarCodeText() const;
    std::string InitCodeText() const;
    // The FuncCode blocks, their references translated by the translator given, else by one made
    // through the installed writer.
    std::string FuncCodeText(LWParseMacro* translator = nullptr) const;
    // Writes the macro beside the project file, with the extension ".mac"; answers the text written.
    std::string WriteMacroFile(const std::string& projectPath, int mode) const;
    void ReportMacroError(MacroInterpreter& interpreter) const;
    // Every measurement's Value from the interpreter's "Var"; null means the project's interpreter.
    void ReadMeasureValues(MacroInterpreter* interpreter);
    void SaveSettings() const;
    void LoadSettings();

    // --- Editing rules (editrules.cpp, purge.cpp) ---
    // 1 to 80 characters and no other object (every object, except those named exceptName) of exactly
    // that name.
    bool IsValidObjectName(const std::string& name, const std::optional<std::string>& exceptName) const;
    // Whether an entry of the measurement list ("(None)" included) has the name, or a measurement among a
    // step's results writes it (ResultWritesMeasure): the one question of a measurement name taken.
    bool IsMeasureNameTaken(const std::string& name) const;
    // 1 to 80 characters and not taken (IsMeasureNameTaken), exceptName's own entry and the results that
    // write exceptName aside.
    bool IsValidMeasureName(const std::string& name, const std::optional<std::string>& exceptName) const;
    // The wanted name when free, else the first free of "name(2)", "name(3)" and so on.
    std::string UniqueObjectName(const std::string& wanted) const;
    std::string UniquePointName(const std::string& wanted) const;
    std::string UniqueMeasureName(const std::string& wanted) const;
    pMacPointType FindPointUsingMeasure(const std::string& name) const;
    ObjectType* FindObjectUsingMeasure(const std::string& name) const;
    // Whether a point, an object or a measurement uses it; the holder, when given, then says by what.
    bool IsMeasureReferenced(const std::string& name, Message* holder) const;
    bool IsPointReferenced(const std::string& name, Message& holder) const;
    // Refuses a referenced measurement (the holder says why) and never deletes a "(None)" entry.
    bool DeleteMeasure(const std::string& name, Message* holder);
    // Refusals are shown under the caption "Can not delete point".
    void DeletePoint(const std::string& name);
    // Removes the point of that name from every style that has one, unchecked; answers the points.
    std::vector<pMacPointType> DeletePointEverywhere(const std::string& name);
    // Removes unused measurements and points until none is left; the lists get the names, newest first.
    bool PurgeUnused(StringList* pointNames, StringList* measureNames);
    bool PurgeUnusedMeasures(StringList* measureNames);
    bool PurgeUnusedPoints(StringList* pointNames);
    // Moves every reference to one point onto another; the points keep their names.
    void RenamePointInPiecesAndMeasures(const std::string& oldName, const std::string& newName);

    // --- Translations (translations.cpp) ---
    static std::string LanguageName(int index);
    std::string Translate(const std::string& language, const std::string& word) const;
    // Every text of the project that the macro shows, in a fixed order, duplicates kept.
    std::vector<std::string> CollectWords() const;
    // The display names of the node's subtree and of its later siblings, in pre-order.
    static void CollectStyleNames(const StyleTree* node, std::vector<std::string>& words);

    // --- Measurement tables (measuretables.cpp) ---
    MeasurementTableType* FindTable(const std::string& name) const;
    // The first table holding the measurement; empty when none does.
    std::string TableOfMeasure(const std::string& measureName) const;
    int MaxTableSize() const;
    // "Table[i]" within the named table, or "Var[i]" (the first real measurement is 0); empty when the
    // measurement list has no such name.
    std::string MeasureExpression(const std::string& measureName, const std::string& tableName) const;
    // Writes the table's ".mmt" file so that ImportTable reads the same table back: a title holding a
    // tab is written between double quotes. False, changing nothing and writing nothing, with the reason
    // when one is asked for, when the name cannot be a file name, the title holds what no field of the
    // file keeps (a line break, a double quote), a line would be longer than the 1023 characters a line
    // of the file holds, or the file cannot be written.
    bool SaveTable(MeasurementTableType& table, Message* reason = nullptr);
    // Reads a ".mmt" file into the table, with createMeasurements also making its measurements.
    // False, changing nothing, when the file cannot be opened (or is no regular file). A line longer
    // than 1023 characters raises TableImportError. With createMeasurements every line is checked
    // first: a bad name or value raises TableImportError and nothing is imported.
    bool ImportTable(const std::string& path, MeasurementTableType& table, bool createMeasurements);

    // Pieces and styles.
    PieceType* FirstPiece() const { return Pieces.PeekHead(); }
    PieceType* NextPiece(const PieceType* piece) const;
    // Every style of every piece: pieces in list order, each tree in pre-order.
    void EachStyle(const std::function<void(StyleTree&)>& visit) const;

    // Measurements.
    pMeasureType FindMeasure(const std::string& name) const;
    pMeasureType FindMeasureByDisplayText(const std::string& text) const;
    pMeasureType FindMeasureByListText(const std::string& text) const;
    int MeasureIndex(const std::string& name) const;
    bool IsMeasureUsedByStyles(const MeasureType& measure) const;
    bool HasPromptedMeasure() const { return FirstPromptedMeasure() != nullptr; }
    pMeasureType FirstPromptedMeasure() const;
    bool HasStaticMeasure() const { return FirstStaticMeasure() != nullptr; }
    pMeasureType FirstStaticMeasure() const;

    // Renames across the styles.
    void RenamePointEverywhere(const std::string& oldName, const std::string& newName);
    void RenameMeasureInStyles(const std::string& oldName, const std::string& newName);

    // --- Queries over pieces, styles and objects (queries.cpp) ---
    // The size of the macro arrays x[] and y[]: the point-name table's entries + 1.
    int PointArraySize() const;
    // An object's slot in the macro arrays Obj[], HideObj[] and Mrk[]: names that differ only in
    // letter case share a slot; 0 when no object has the name.
    int ObjectIndex(const std::string& name) const;
    // The number of those slots.
    int CountDistinctObjects() const;
    // Piece index and pre-order style index of the first style of the caption; unchanged when none.
    void FindStylePosition(const std::string& styleName, int& pieceIndex, int& styleIndex) const;
    pMacPointType FindPoint(const std::string& name) const;
    bool ObjectExists(const std::string& name) const;
    PieceType* FindPieceOfObject(const std::string& name) const;
    // One style per piece: the given style for a piece that holds its caption, else what a wearer who
    // makes the selected choice gets (PieceType::DrawnChoice).
    std::vector<StyleTree*> StylePerPiece(const StyleTree* style) const;
    std::string CanonicalGroupName(const std::string& group) const;
    void SetObjectGroup(ObjectType& object, const std::string& group);
    void CheckDuplicateConnections() const;
    void RebuildConnectionHandlers();
    // Whether a point of any piece uses the object; reason then names that point.
    bool IsObjectReferenced(const std::string& name, Message& reason) const;
    void RenameObjectEverywhere(const std::string& oldName, const std::string& newName);
    // The style's pairs in every rule, and the piece's when the style is a piece's root.
    void RenameStyleInExclusionRules(const std::string& oldName, const std::string& newName);

    // --- Current selection, piece order and the point-name table (selection.cpp, pointnames.cpp) ---
    PieceType* CurrentPiece() const;
    StyleTree* CurrentStyle() const;
    LWList<MacPointType>* CurrentPoints() const;
    TIDoubleListImp<ObjectType>* CurrentObjects() const;
    std::string PieceNameOfStyle(const std::string& styleName) const;
    PieceType* FindPiece(const std::string& pieceName) const;
    void MovePieceAfter(const std::string& pieceName, const std::string& referenceName);
    bool PieceDependsOn(const std::string& pieceName, const std::string& otherName) const;
    void SwapAdjacentPoints(const std::string& movedName, const std::string& referenceName);
    void PropagateObject(StyleTree* firstNode, const ObjectType& object);
    bool PointExists(const std::string& name) const;
    // Change the point-name table only through these three, which keep its index current.
    void AddPointName(const std::string& name);
    void RemovePointName(const std::string& name);
    void RebuildPointNameTable();
    // The name's index in x[] and y[]: 0 for "Start" and absent names, else counted from the tail.
    int PointNameIndex(const std::string& name) const;
    // The same, trying first the name's number that `hint` holds (any value: it is checked against the
    // name, so a stale one only costs the usual look-up) and leaving the name's number there, or -1.
    // A caller that keeps the hint beside the name it asks finds it again without a search of the table.
    int PointNameIndex(const std::string& name, int& hint) const;

    // --- The index of the names of the points in the styles (styleindex.cpp) ---
    // PointExists and UniquePointName answer from an index of the point names of every style, made on
    // first need. The operations that change a style's point list (AppendPoint, InsertPointAfter,
    // RemovePoint, DeletePointEverywhere) or a point's name (SetNameRaw, CopyFrom) tell it here, after
    // the change, and it follows them; a style added or dropped, or a list whose length changed by other
    // means, is seen by the next query, which then makes it again. Whoever assigns Name directly to a
    // point in a style tells NotePointRenamed.
    void NotePointAdded(const StyleTree& style, const MacPointType& point);
    void NotePointRemoved(const StyleTree& style, const MacPointType& point);
    void NotePointRenamed(const MacPointType& point, const std::string& oldName);
    // The lowest n from on (from at least 2) for which no style has a point "base(n)".
    long long FirstFreePointNumber(const std::string& base, long long from) const;

    // While one lives, the object slots are checked against the objects once, when the first such
    // scope opens, and then taken as they are: for a reader that asks once per object and changes no
    // object meanwhile (the macro writer). Without one every query checks the slots first, in one walk
    // over the objects.
    class SteadyObjects {
    public:
        explicit SteadyObjects(const LoomwiseDataClass& project) : m_project(project)
        {
            if (project.m_steadyObjects == 0) project.CurrentObjectSlots();
            ++project.m_steadyObjects;
        }
        ~SteadyObjects() { --m_project.m_steadyObjects; }
        SteadyObjects(const SteadyObjects&) = delete;
        SteadyObjects& operator=(const SteadyObjects&) = delete;

    private:
        const LoomwiseDataClass& m_project;
    };

    // While one lives, the positions of the measurements are taken from an index made on first need,
    // without checking it against the list: for a reader that asks many times and changes no
    // measurement meanwhile (the macro writer). Without one every query walks the list.
    class SteadyMeasures {
    public:
        explicit SteadyMeasures(const LoomwiseDataClass& project) : m_project(project)
        {
            ++project.m_steadyMeasures;
        }
        ~SteadyMeasures()
        {
            if (--m_project.m_steadyMeasures == 0) m_project.m_measurePositions.reset();
        }
        SteadyMeasures(const SteadyMeasures&) = delete;
        SteadyMeasures& operator=(const SteadyMeasures&) = delete;

    private:
        const LoomwiseDataClass& m_project;
    };

    // While one lives, StyleTree::FindPiece answers from an index of the captions, made on first need,
    // without walking the style trees: for a reader that asks once per style and changes no style tree
    // meanwhile (the macro writer, the grafting of an evaluation). With a checker, every answer is
    // also worked out by the walk; a difference is passed to the checker and the walk's answer used.
    class SteadyStyles {
    public:
        using Checker = std::function<void(const std::string& fault)>;
        explicit SteadyStyles(const LoomwiseDataClass& project, Checker checker = nullptr);
        ~SteadyStyles();
        SteadyStyles(const SteadyStyles&) = delete;
        SteadyStyles& operator=(const SteadyStyles&) = delete;

    private:
        const LoomwiseDataClass& m_project;
        Checker m_before;
    };
    // The first piece whose tree holds a style of the caption, from the index while styles are steady;
    // answered false when they are not.
    bool SteadyPieceOfCaption(const std::string& caption, PieceType*& piece) const;
    // The checker of the innermost steady scope that has one; null when none.
    const SteadyStyles::Checker& StyleChecker() const { return m_styleChecker; }

private:
    // The position in the measurement list, "(None)" at 0, of the first measurement of the name; -1
    // when there is none.
    int MeasurePosition(const std::string& name) const;
    mutable std::unique_ptr<FirstByName<int>> m_measurePositions;  // while steady
    mutable int m_steadyMeasures = 0;

    // The first entry of the name that is not of type "(None)" leaves the list and every style's
    // dependent measurements; false when there is none.
    bool RemoveMeasureEntry(const std::string& name);
    void CollectObjectWords(std::vector<std::string>& words) const;
    // Replaces the measurement of the same name where it stands, or appends the measurement.
    void PutMeasureInPlace(const pMeasureType& measure);
    static void FreeAll(TIDoubleListImp<PieceType>& pieces);

    // The slots of the object names, rebuilt when the objects differ from those it was built from.
    struct ObjectSlots {
        std::vector<std::pair<const ObjectType*, std::string>> objects;  // in EachObject order
        std::unordered_map<std::string, int> slots;                      // upper-cased name -> slot
    };
    const ObjectSlots& CurrentObjectSlots() const;
    mutable std::unique_ptr<ObjectSlots> m_objectSlots;
    mutable int m_steadyObjects = 0;

    // The first piece of each caption, while styles are steady.
    mutable std::unique_ptr<std::unordered_map<std::string, PieceType*>> m_captionPieces;
    mutable int m_steadyStyles = 0;
    mutable SteadyStyles::Checker m_styleChecker;

    // The point-name table's indexes, valid while the table's head is the one they were built from.
    struct PointIndexes {
        const void* head = nullptr;
        NameNumbers names;
        std::vector<int> index;  // by the name's number: its index in the table
        int count = 0;           // the table's entries, counted as the indexes were made
    };
    mutable std::unique_ptr<PointIndexes> m_pointIndexes;
    bool PointNamesInWalkOrder() const;
    // The names of the point-name table, valid while the table's head is the one recorded.
    struct PointNameSetData {
        const void* head = nullptr;
        NameNumbers names;  // one flat table: a project of many thousand points reads and frees it fast
    };
    NameNumbers& PointNameSet() const;
    mutable std::unique_ptr<PointNameSetData> m_pointNameSet;

    // The point names of the styles as the index last followed them.
    struct StylePointNames {
        std::vector<std::pair<uint64_t, size_t>> styles;  // each style's serial and list length
        NameIndex names;
        std::unordered_map<const MacPointType*, int> holders;  // how many of the lists hold each point
    };
    StylePointNames& CurrentStylePointNames() const;
    // The index while it follows the style, with the style's entry; null otherwise.
    StylePointNames* FollowedStyle(const StyleTree& style, size_t*& length) const;
    mutable std::unique_ptr<StylePointNames> m_stylePointNames;
};

// The position of the name in the project's point-name table counted from the tail; see
// LoomwiseDataClass::PointNameIndex.
int PointNameIndex(const LoomwiseDataClass& project, const std::string& name);

// The project; made on first use. Never null.
LoomwiseDataClass* GetProject();
// The project when one exists, else null; for code that runs while a project is torn down.
LoomwiseDataClass* ProjectIfAny();
// Replaces the project by a fresh one.
LoomwiseDataClass* NewProject();
// Deletes the project; it stops being current before its parts are destroyed.
void DeleteProject();
// A fresh project in place of the current one, keeping its settings.
void ResetProject();
// Refuses a typed character that names may not hold: it becomes the empty key.
void NameKeyFilter(char& key);
// Whether the name holds a character that NameKeyFilter refuses (text that came without a typed key:
// pasted or dropped).
bool HasRefusedNameCharacter(const std::string& name);
// Empties a piece list; with deletePieces each piece goes with its whole style tree.
void ClearPieceList(TIDoubleListImp<PieceType>& pieces, bool deletePieces);

// The two program settings in the settings store; on the first run (no settings file yet) from the
// registry stand-in, falling back to the default.
bool ReadBoolSetting(const std::string& key, bool defaultValue);
void WriteBoolSetting(const std::string& key, bool value);
// The text of a value under the program's registry key; empty when absent.
std::string ReadRegistrySetting(const std::string& key);
// A setting's text as a flag: a number other than 0 is true, 0 false; no number gives the default.
bool BoolFromSettingText(const std::string& text, bool defaultValue);

}  // namespace lw

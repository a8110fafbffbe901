// The root of the open project: its measurements and pieces, the point-name table, the project-wide
// flags, and the look-ups and renames that reach across the whole project.
#pragma once

#include "foundation/lists.h"
#include "model/measures.h"
#include "model/points.h"
#include "model/styles.h"

#include <functional>
#include <string>

namespace lw {

class LoomwiseDataClass {
public:
    // A project with the "(None)" measurement and one piece "Base".
    LoomwiseDataClass();
    LoomwiseDataClass(const LoomwiseDataClass&) = delete;
    LoomwiseDataClass& operator=(const LoomwiseDataClass&) = delete;
    ~LoomwiseDataClass();

    bool WaterfallIf = false;           // project default of the cascade of logic results
    StringList PointNames;              // every point name but "Start", once, newest first
    TIDoubleListImp<PieceType> Pieces;  // in flow order; owned
    LWList<MeasureType> Measurements;   // the first entry is "(None)"

    // Pieces and styles.
    PieceType* FirstPiece() const { return Pieces.PeekHead(); }
    PieceType* NextPiece(const PieceType* piece) const;
    // Every style of every piece: pieces in list order, each tree in pre-order.
    void EachStyle(const std::function<void(StyleTree&)>& visit) const;
    void AddPointName(const std::string& name);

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

private:
    static void FreeAll(TIDoubleListImp<PieceType>& pieces);
};

// The project; made on first use. Never null.
LoomwiseDataClass* GetProject();
// The project when one exists, else null; for code that runs while a project is torn down.
LoomwiseDataClass* ProjectIfAny();
// Replaces the project by a fresh one.
LoomwiseDataClass* NewProject();
// Deletes the project; it stops being current before its parts are destroyed.
void DeleteProject();

}  // namespace lw

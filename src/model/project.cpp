// The project root: its life cycle, the measurement look-ups and the renames across its styles.
#include "model/project.h"

#include "model/definitions.h"
#include "model/popups.h"

#include <vector>

namespace lw {

namespace {

// Holds the one current project behind a file-local pointer and answers its look-ups and renames
// by walking the measurement list or every style tree. GetProject makes a project on demand, while
// ProjectIfAny only reports what exists. Within a steady scope, two look-ups use an index that the
// first query builds and the end of the last such scope drops, so the data indexed must not change
// meanwhile.
LoomwiseDataClass* theProject = nullptr;

}  // namespace

LoomwiseDataClass::LoomwiseDataClass()
{
    // This entry must stay at the head of the list: FindMeasureByDisplayText skips the first
    // position unseen, and MeasureIndex subtracts one for it.
    pMeasureType none = MakeMeasure("Start", "0", kNoneName);
    none->SetNameRaw(kNoneName);
    none->SetType(kNoneName, false);
    Measurements.push_back(none);
    Pieces.AddAtTail(new PieceType("Base"));
}

LoomwiseDataClass::~LoomwiseDataClass()
{
    FreeAll(Pieces);
    Measurements.Clear();
    VarCode.Clear();
    FuncCode.Clear();
    InitCode.Clear();
    PointNames.Flush(true);
    Tables.Flush(true);
    Popups.Flush(true);  // normally empty: each macro generation empties it
}

void LoomwiseDataClass::FreeAll(TIDoubleListImp<PieceType>& pieces)
{
    ClearPieceList(pieces, true);
}

void ClearPieceList(TIDoubleListImp<PieceType>& pieces, bool deletePieces)
{
    // The pointers are copied and the list emptied before any piece is deleted, so code that runs
    // during a deletion and walks the list finds it empty instead of meeting freed pieces.
    std::vector<PieceType*> owned(pieces.begin(), pieces.end());
    pieces.Flush(false);
    if (deletePieces)
        for (PieceType* piece : owned) delete piece;
}

PieceType* LoomwiseDataClass::NextPiece(const PieceType* piece) const
{
    auto* node = Pieces.FindNode(piece);
    return node && node->next ? node->next->item : nullptr;
}

void LoomwiseDataClass::EachStyle(const std::function<void(StyleTree&)>& visit) const
{
    for (PieceType* piece : Pieces) {
        if (!piece) continue;
        // Each piece's styles are gathered before the first visit, so a visitor must not delete a
        // style of that piece that is still to come.
        std::vector<StyleTree*> styles;
        piece->Root->CollectSubtree(styles);
        for (StyleTree* style : styles) visit(*style);
    }
}

pMeasureType LoomwiseDataClass::FindMeasure(const std::string& name) const
{
    for (const pMeasureType& measure : Measurements)
        if (measure && measure->Name == name) return measure;
    return nullptr;
}

pMeasureType LoomwiseDataClass::FindMeasureByDisplayText(const std::string& text) const
{
    bool first = true;
    for (const pMeasureType& measure : Measurements) {
        // The exchange stands first in the test so that the flag drops on the first entry even
        // when that entry is null.
        if (std::exchange(first, false) || !measure) continue;  // the "(None)" entry
        if (measure->DisplayText() == text) return measure;
    }
    return nullptr;
}

pMeasureType LoomwiseDataClass::FindMeasureByListText(const std::string& text) const
{
    for (const pMeasureType& measure : Measurements)
        if (measure && !measure->HasType(kNoneName) && measure->DisplayText() == text) return measure;
    return nullptr;
}

int LoomwiseDataClass::MeasurePosition(const std::string& name) const
{
    if (m_steadyMeasures > 0) {
        if (!m_measurePositions) {
            m_measurePositions = std::make_unique<FirstByName<int>>();
            m_measurePositions->Reserve(Measurements.size());
            int position = 0;
            for (const pMeasureType& measure : Measurements) {
                if (measure) m_measurePositions->Add(measure->Name, position);
                // Null entries count as positions here and in the walk below, so both ways number
                // the list alike.
                ++position;
            }
        }
        const int* found = m_measurePositions->Find(name);
        return found ? *found : -1;
    }
    int position = 0;
    for (const pMeasureType& measure : Measurements) {
        if (measure && measure->Name == name) return position;
        ++position;
    }
    return -1;
}

int LoomwiseDataClass::MeasureIndex(const std::string& name) const
{
    const int position = MeasurePosition(name);
    // The first real measurement, at position 1, gives 0, and "(None)" at 0 gives -1. An absent
    // name also gives 0, so callers cannot tell it from the first measurement by this result.
    return position < 0 ? 0 : position - 1;
}

bool LoomwiseDataClass::IsMeasureUsedByStyles(const MeasureType& measure) const
{
    bool used = false;
    EachStyle([&](StyleTree& style) { used = used || style.Data.DependsOnMeasure(measure); });
    return used;
}

pMeasureType LoomwiseDataClass::FirstPromptedMeasure() const
{
    for (const pMeasureType& measure : Measurements)
        if (measure && (measure->HasType(kStaticKind) || measure->HasType(kConditionalKind))) return measure;
    return nullptr;
}

pMeasureType LoomwiseDataClass::FirstStaticMeasure() const
{
    for (const pMeasureType& measure : Measurements)
        if (measure && measure->HasType(kStaticKind)) return measure;
    return nullptr;
}

void LoomwiseDataClass::RenameMeasureInStyles(const std::string& oldName, const std::string& newName)
{
    EachStyle([&](StyleTree& style) { RenameMeasureInStyle(style, oldName, newName); });
}

LoomwiseDataClass::SteadyStyles::SteadyStyles(const LoomwiseDataClass& project, Checker checker)
    : m_project(project), m_before(project.m_styleChecker)
{
    if (project.m_steadyStyles++ == 0) project.m_captionPieces.reset();
    // A scope opened without a checker leaves the outer scope's checker in force.
    if (checker) project.m_styleChecker = std::move(checker);
}

LoomwiseDataClass::SteadyStyles::~SteadyStyles()
{
    // Puts back the checker found at opening, so nested scopes must end in the reverse order of
    // their opening.
    m_project.m_styleChecker = std::move(m_before);
    if (--m_project.m_steadyStyles == 0) m_project.m_captionPieces.reset();
}

bool LoomwiseDataClass::SteadyPieceOfCaption(const std::string& caption, PieceType*& piece) const
{
    if (m_steadyStyles == 0) return false;
    if (!m_captionPieces) {
        m_captionPieces = std::make_unique<std::unordered_map<std::string, PieceType*>>();
        std::vector<StyleTree*> styles;
        for (PieceType* each : Pieces) {
            if (!each || !each->Root) continue;
            styles.clear();
            each->Root->CollectSubtree(styles);
            // emplace keeps an existing key, so a caption found in pieces 0 and 2 stays with piece
            // 0.
            for (const StyleTree* style : styles) m_captionPieces->emplace(style->Data.Caption, each);
        }
    }
    const auto found = m_captionPieces->find(caption);
    // Null with a true result means that no style has the caption; a false result leaves piece
    // untouched.
    piece = found == m_captionPieces->end() ? nullptr : found->second;
    return true;
}

LoomwiseDataClass* GetProject()
{
    if (!theProject) NewProject();
    return theProject;
}

LoomwiseDataClass* ProjectIfAny()
{
    return theProject;
}

LoomwiseDataClass* NewProject()
{
    // Both settings are read before DeleteProject, which destroys their holder; without a project
    // they start false.
    const bool metric = theProject && theProject->Metric;
    const bool multiple = theProject && theProject->MultipleArrangeObjectsInGroups;
    DeleteProject();
    // The current pointer is still null while the constructor runs, so nothing it calls may use
    // GetProject, which would start another project.
    auto* project = new LoomwiseDataClass;
    theProject = project;
    project->Metric = metric;
    project->MultipleArrangeObjectsInGroups = multiple;
    project->InitMacroRuntime();  // the macro writer and the interpreter reach it as the current project
    return project;
}

void DeleteProject()
{
    // With the pointer cleared first, ProjectIfAny answers null during the destructor. Calling
    // this without a project does nothing.
    LoomwiseDataClass* project = std::exchange(theProject, nullptr);
    delete project;
}

}  // namespace lw

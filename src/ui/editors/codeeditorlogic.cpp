// The code editors' reference picker, name checks and reference renaming.
#include "ui/editors/codeeditorlogic.h"

#include "macrowriter/referencetables.h"
#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

#include <algorithm>
#include <utility>

namespace lw {

namespace {

// Works on reference texts such as "@Point[A]": it lists the ones a code editor can offer, pastes
// a text into a line, checks names and rewrites references after a rename. PickerReferences gives
// the references of one kind, PickerItems extends a chosen one with its members, and
// PickerItemChoice tells which of those items starts chosen. The functions keep no state between
// calls and return new values, so applying a result is up to the caller.
const std::string kNoneMeasureKind = "(None)";

std::vector<std::string> PointReferences(StyleTree* style, const std::string& typedName,
                                         const PickerOptions& options)
{
    std::vector<std::string> references;
    if (options.typedNameEntry && !typedName.empty()) references.push_back("@Point[" + typedName + "]");
    if (!style) return references;
    // The point being edited is in the style already, under the name typed: listed once, first.
    const std::string typed = references.empty() ? std::string() : references.front();
    for (const pMacPointType& point : style->Data.Points) {
        if (!point || (!options.logicPoints && point->HasType(kIfKind))) continue;
        std::string reference = "@Point[" + point->Name + "]";
        // With no typed name, typed is empty and equals no reference, so no point is dropped.
        if (reference != typed) references.push_back(std::move(reference));
    }
    return references;
}

std::vector<std::string> MeasureReferences(const LoomwiseDataClass* project)
{
    std::vector<std::string> references;
    if (!project) return references;
    // The "(None)" entry is left out by its kind, not its name.
    for (const pMeasureType& measure : project->Measurements)
        if (measure && !measure->HasType(kNoneMeasureKind))
            references.push_back("@Measure[" + measure->Name + "]");
    return references;
}

std::vector<std::string> ObjectReferences(StyleTree* style)
{
    std::vector<std::string> references;
    if (!style) return references;
    for (AllObjIter it(style); it.IsValid(); it.Next())
        references.push_back("@Object[" + it.Get()->Name + "]");
    return references;
}

// Pieces are walked forward to the end to find the last one. Null without a project or pieces.
StyleTree* LastPieceRootStyle(const LoomwiseDataClass* project)
{
    if (!project) return nullptr;
    PieceType* last = nullptr;
    for (PieceType* piece = project->FirstPiece(); piece; piece = project->NextPiece(piece)) last = piece;
    return last ? last->Root : nullptr;
}

// The opening bracket is part of the test, so only a full reference prefix matches. For other
// texts PickerItems offers just the text itself.
const StringHashList* MembersOf(const std::string& reference)
{
    if (reference.starts_with("@Point[")) return PointMembers;
    if (reference.starts_with("@Measure[")) return MeasureMembers;
    if (reference.starts_with("@Object[")) return ObjectMembers;
    return nullptr;
}

}  // namespace

std::vector<std::string> PickerReferences(const std::string& kind, const LoomwiseDataClass* project,
                                          StyleTree* style, const std::string& typedName,
                                          const PickerOptions& options)
{
    if (kind == "Point") return PointReferences(style, typedName, options);
    if (kind == "Measure") return MeasureReferences(project);
    // With lastPieceObjects set, the style passed in is ignored.
    if (kind == "Object")
        return ObjectReferences(options.lastPieceObjects ? LastPieceRootStyle(project) : style);
    return {};
}

std::vector<std::string> PickerItems(const std::string& reference)
{
    if (reference.empty()) return {};
    std::vector<std::string> items{reference};
    // Each key is joined directly to the reference, with nothing put between them.
    if (const StringHashList* members = MembersOf(reference))
        for (const StringElement* member : *members) items.push_back(reference + member->key);
    return items;
}

int PickerItemChoice(const std::vector<std::string>& items, const PickerOptions& options)
{
    if (!options.choosesByItself || items.empty()) return -1;
    // Item 0 is the bare reference, so 1 is its first member; a reference without members leaves
    // only 0.
    return items.size() > 1 ? 1 : 0;
}

std::string PasteIntoLine(const std::string& line, int column, const std::string& text)
{
    // The column is clamped to the line: -2 pastes at the start, and 10 in "abc" at the end. The
    // negative case is removed before the cast, which would turn it into a huge position.
    const size_t at = std::min(line.size(), static_cast<size_t>(std::max(column, 0)));
    return line.substr(0, at) + text + line.substr(at);
}

bool IsCodePointNameAccepted(const std::string& name, const MacPointType& copy)
{
    // The unchanged name passes without asking IsNameAcceptable.
    return !name.empty() && (name == copy.Name || copy.IsNameAcceptable(name));
}

bool IsBlockNameAccepted(const std::string& name, const MacPointType& block, const CodeList* list)
{
    if (name.empty()) return false;
    // A block may keep its own name, and without a list there is nothing to clash with.
    if (name == block.Name || !list) return true;
    return std::none_of(list->begin(), list->end(),
                        [&](const pMacPointType& other) { return other && other->Name == name; });
}

std::string ReplacePointReference(const std::string& code, const std::string& oldName,
                                  const std::string& newName)
{
    // The closing bracket belongs to the search text, so renaming A leaves "@Point[AB]" alone.
    const std::string from = "@Point[" + oldName + "]";
    const std::string to = "@Point[" + newName + "]";
    std::string result;
    size_t start = 0;
    // The search goes on in the original text behind the last match, so a new name is never
    // searched itself and the loop ends even when both names are equal.
    for (size_t at = code.find(from); at != std::string::npos; at = code.find(from, start)) {
        result += code.substr(start, at - start) + to;
        start = at + from.size();
    }
    return result + code.substr(start);
}

}  // namespace lw

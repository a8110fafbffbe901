// The exclusion rules of a style as the Exclusion Rules dialog edits them, without widgets.
#include "app/viewoptionslogic.h"

#include "foundation/quoted.h"
#include "model/project.h"
#include "model/styles.h"

#include <algorithm>

namespace lw {

namespace {

// Turns the stored rules of a style (PopupSkip) into plain vectors for editing and back again.
// ExclusionRows makes a flat list in which each piece row is followed by its leaf rows; the ticks
// run parallel to it by index, and PropagateTick relies on that layout to find a style's piece.
// StoredGroups copies the rules out, AddTickedGroup extends the copy, and StoreGroups replaces the
// rules with it.
const char* const kIndent = "    ";

bool PieceHoldsLeaf(const PieceType& piece, const std::string& caption)
{
    for (int n = 0; const StyleTree* leaf = piece.StyleAt(n, true); ++n)
        if (leaf->Data.Caption == caption) return true;
    return false;
}

// The pair's piece when it still holds a leaf of the caption; otherwise the first piece that does.
ExclusionPair CheckedPair(const LoomwiseDataClass& project, const ExclusionPair& pair)
{
    // The piece name in a pair may no longer fit. If "Back" has no leaf "Round" but "Front" has
    // one, the pair {Back, Round} becomes {Front, Round}. A caption found in several pieces keeps
    // its own piece as long as that one still holds it.
    const PieceType* piece = project.FindPiece(pair.piece);
    if (piece && PieceHoldsLeaf(*piece, pair.style)) return pair;
    return {project.PieceNameOfStyle(pair.style), pair.style};
}

}  // namespace

std::vector<ExclusionRow> ExclusionRows(const LoomwiseDataClass& project, const StyleTree& style)
{
    std::vector<ExclusionRow> rows;
    const PieceType* own = PieceOfNode(&style);
    // Without an own piece the loop below would never meet its end and would list the whole
    // project.
    if (!own) return rows;
    for (const PieceType* piece : project.Pieces) {
        if (!piece) continue;
        if (piece == own) break;
        rows.push_back({Quote(piece->GetName()).Text(), true, piece->GetName(), {}});
        for (int n = 0; const StyleTree* leaf = piece->StyleAt(n, true); ++n)
            rows.push_back(
                {kIndent + Quote(leaf->Data.Caption).Text(), false, piece->GetName(), leaf->Data.Caption});
    }
    return rows;
}

// With rows Front, A, B, ticking Front ticks A and B; clearing B then clears Front and leaves A
// ticked. Rows beyond the shorter vector are ignored.
void PropagateTick(const std::vector<ExclusionRow>& rows, std::vector<bool>& ticks, int row)
{
    const int count = static_cast<int>(std::min(rows.size(), ticks.size()));
    if (row < 0 || row >= count) return;
    if (rows[row].isPiece) {
        for (int next = row + 1; next < count && !rows[next].isPiece; ++next) ticks[next] = ticks[row];
        return;
    }
    for (int above = row - 1; above >= 0; --above) {
        if (!rows[above].isPiece) continue;
        // This happens whichever way the style row changed, so ticking the last style by hand does
        // not tick its piece.
        ticks[above] = false;
        return;
    }
}

std::string GroupText(const ExclusionGroup& group)
{
    std::string text;
    for (const ExclusionPair& pair : group) {
        // Addresses are compared, not values, so a later pair equal to the first still gets its
        // separator.
        if (&pair != &group.front()) text += " + ";
        text += Quote(pair.style).Text();
    }
    return text;
}

std::vector<ExclusionGroup> StoredGroups(const StyleTree& style)
{
    std::vector<ExclusionGroup> groups;
    for (const ExclusionItem* item : style.Data.PopupSkip) {
        if (!item) continue;
        ExclusionGroup& group = groups.emplace_back();
        for (const PieceStyleType* pair : *item)
            if (pair) group.push_back({pair->PieceName, pair->StyleName});
    }
    return groups;
}

bool AnyStyleTicked(const std::vector<ExclusionRow>& rows, const std::vector<bool>& ticks)
{
    for (size_t n = 0; n < rows.size() && n < ticks.size(); ++n)
        if (ticks[n] && !rows[n].isPiece) return true;
    return false;
}

bool AddTickedGroup(const std::vector<ExclusionRow>& rows, std::vector<bool>& ticks,
                    std::vector<ExclusionGroup>& groups)
{
    ExclusionGroup group;
    // Piece rows add no pair of their own. Ticks on A under Front and C under Back give the one
    // group {Front, A}, {Back, C}. Since pairs follow row order, the same ticks give an equal
    // group each time, which the duplicate test below needs.
    for (size_t n = 0; n < rows.size() && n < ticks.size(); ++n)
        if (ticks[n] && !rows[n].isPiece) group.push_back({rows[n].piece, rows[n].style});
    std::fill(ticks.begin(), ticks.end(), false);
    // A line without a style would be a rule that nothing can match.
    if (group.empty() || std::find(groups.begin(), groups.end(), group) != groups.end()) return false;
    groups.push_back(std::move(group));
    return true;
}

void StoreGroups(const LoomwiseDataClass& project, StyleTree& style,
                 const std::vector<ExclusionGroup>& groups)
{
    // The old rules go before the new ones are built, so the groups must be copies that do not
    // point into them, as StoredGroups makes them.
    style.Data.PopupSkip.Flush(true);
    for (const ExclusionGroup& group : groups) {
        auto* item = new ExclusionItem;
        for (const ExclusionPair& pair : group) {
            const ExclusionPair checked = CheckedPair(project, pair);
            item->AddAtTail(new PieceStyleType(checked.piece, checked.style));
        }
        style.Data.PopupSkip.AddAtTail(item);
    }
}

bool MayExcludeEveryStyle(const PieceType& piece, const StyleTree& style)
{
    // A style without rules is withheld by none, whatever the other leaves have.
    if (!style.Data.PopupSkip.PeekHead()) return false;
    // One other leaf with different rules is enough for false. A piece whose only leaf is this
    // style gives true as soon as the style has a rule.
    for (int n = 0; const StyleTree* leaf = piece.StyleAt(n, true); ++n)
        if (leaf != &style && !SameExclusionRules(*leaf, style)) return false;
    return true;
}

const std::vector<std::string>& ExclusionExplanation()
{
    static const std::vector<std::string> lines = {
        "Set an \"OR\" condition by ",
        "clicking the \"Add\" button after ",
        "highlighting each style.",
        "",
        "(Example: \"...if EITHER Style 1 ",
        "OR Style 2 is chosen\")",
        "",
        "Set an \"AND\" condition by ",
        "highlighting more than one ",
        "style and then clicking the ",
        "\"Add\" button.",
        "",
        "(Example: \"...if BOTH Style 1 ",
        "AND Style 2 are chosen\")",
    };
    return lines;
}

}  // namespace lw

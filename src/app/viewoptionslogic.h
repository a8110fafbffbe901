// The exclusion rules of a style as the Exclusion Rules dialog edits them, without widgets: the rows of
// the earlier pieces and their leaf styles, the tick propagation, adding and storing groups.
#pragma once

#include <string>
#include <vector>

namespace lw {

class LoomwiseDataClass;
class PieceType;
class StyleTree;

// One row of the style list: a piece, or a leaf style of the piece row above it (shown indented).
struct ExclusionRow {
    std::string text;  // as shown: the piece's name, or four blanks and the style's caption, each quoted
    bool isPiece = false;
    std::string piece;  // the piece's name (of the row itself or of the piece row above)
    std::string style;  // the leaf's caption; empty on a piece row
};

// One pair of a group: the style chosen for the piece.
struct ExclusionPair {
    std::string piece;
    std::string style;
    bool operator==(const ExclusionPair&) const = default;
};

// One group: its pairs must all hold. The dialog shows it as one line.
using ExclusionGroup = std::vector<ExclusionPair>;

// Every piece before the style's own piece, in flow order, each followed by its leaf styles in
// pre-order. Empty for a style of the first piece, or one that no piece holds.
std::vector<ExclusionRow> ExclusionRows(const LoomwiseDataClass& project, const StyleTree& style);

// After the user toggled the tick of a row: a piece row gives its tick to its style rows; a cleared
// style row clears the tick of the piece row above it.
void PropagateTick(const std::vector<ExclusionRow>& rows, std::vector<bool>& ticks, int row);

// Whether any style row is ticked. Add with none ticked adds nothing and says so, with this text under
// this caption.
bool AnyStyleTicked(const std::vector<ExclusionRow>& rows, const std::vector<bool>& ticks);
inline constexpr const char* kNothingTickedText =
    "No style is ticked: tick the styles of the combination, then press Add";
inline constexpr const char* kNothingTickedCaption = "Exclusion Rules";

// The line of a group: its style names, each quoted as a message quotes it, joined by " + ".
std::string GroupText(const ExclusionGroup& group);

// The style's groups as they are stored.
std::vector<ExclusionGroup> StoredGroups(const StyleTree& style);

// Add: the ticked style rows in list order make one group, appended unless an equal group is listed
// (the same pairs in the same order) or no style row is ticked. Every tick is cleared. Whether a
// group was appended.
bool AddTickedGroup(const std::vector<ExclusionRow>& rows, std::vector<bool>& ticks,
                    std::vector<ExclusionGroup>& groups);

// OK: the groups replace the style's rules. A pair whose piece holds no leaf of its caption takes the
// first piece that does (empty when none).
void StoreGroups(const LoomwiseDataClass& project, StyleTree& style,
                 const std::vector<ExclusionGroup>& groups);

// Whether the rules now stored may leave the piece without a style to offer: the style has a group and
// every other leaf of the piece has the same rules.
bool MayExcludeEveryStyle(const PieceType& piece, const StyleTree& style);

// The text of the dialog's explanation, line by line.
const std::vector<std::string>& ExclusionExplanation();

}  // namespace lw

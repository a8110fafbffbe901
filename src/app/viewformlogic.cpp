// The Style Manager's rules that need no widgets: the button states, where a style's picture goes in
// its panel, the checks that refuse deleting a piece or a style, with their texts, and the arrows' move of a
// piece.
#include "app/viewformlogic.h"

#include "model/definitions.h"
#include "model/namescopes.h"
#include "model/project.h"
#include "model/stylereferences.h"
#include "model/styles.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lw {

namespace {

constexpr const char* kCannotDeletePoint = "Can not delete point";
constexpr const char* kCannotDeleteStyle = "Can not delete style";
constexpr const char* kCannotDeletePiece = "Can not delete piece";

Refusal ReferencedBy(const std::string& point, Fixed kind, const std::string& holder, Fixed caption)
{
    return {"Point '" + Quote(point) + "' is referenced by " + kind + " '" + Quote(holder) + "'", caption};
}

// The first measurement whose "Points" parameters name the point.
const MeasureType* MeasureUsingPoint(const LoomwiseDataClass& project, const std::string& point)
{
    for (const pMeasureType& measure : project.Measurements)
        if (measure && measure->Name != kNoneName && ReadsName(*measure, point)) return measure.get();
    return nullptr;
}

// The leaves of the node's own subtree (the node itself when it has no children), in pre-order.
void CollectLeaves(const StyleTree& node, std::vector<const StyleTree*>& leaves)
{
    if (node.IsLeaf()) {
        leaves.push_back(&node);
        return;
    }
    for (const StyleTree* child = node.FirstChild; child; child = child->NextSibling)
        CollectLeaves(*child, leaves);
}

// The node and every node below it, in pre-order.
std::vector<const StyleTree*> Subtree(const StyleTree& node)
{
    std::vector<StyleTree*> below;
    if (node.FirstChild) node.FirstChild->CollectSubtree(below);
    std::vector<const StyleTree*> styles{&node};
    styles.insert(styles.end(), below.begin(), below.end());
    return styles;
}

// The piece's first reader of the name (the one scan), else the first measurement that reads it.
std::optional<Refusal> CheckPointAgainstPiece(const LoomwiseDataClass& project, const PieceType& other,
                                              const std::string& name)
{
    if (const ReaderText reader = PieceReaderOf(other, name); !reader.Empty())
        return Refusal{"Point '" + Quote(name) + "' is referenced by " + reader, kCannotDeletePoint};
    if (const MeasureType* user = MeasureUsingPoint(project, name))
        return ReferencedBy(name, "Measure", user->Name, kCannotDeletePoint);
    return std::nullopt;
}

}  // namespace

ViewFormButtons CheckChange(const ViewFormState& state)
{
    ViewFormButtons buttons;
    const bool named = !state.name.empty();
    // A name pasted or dropped into the box is held to the rule of typed names.
    const bool usable = named && !state.nameRefused;
    buttons.addPiece = usable && !state.nameIsPiece;
    buttons.nameEdit = state.pieceRows > 0 && state.styleSelected;
    buttons.addStyle = usable && state.pieceRows > 0 && state.styleSelected && !state.nameIsStyle;
    buttons.deleteFlow = state.pieceCount > 1 && !named;
    buttons.flowUp = state.selectedRow > 0;
    buttons.flowDown = state.selectedRow >= 0 && state.selectedRow < state.pieceRows - 1;
    return buttons;
}

void FillNameState(const LoomwiseDataClass& project, ViewFormState& state)
{
    state.pieceCount = ListCount(project.Pieces);
    state.nameIsPiece = project.FindPiece(state.name) != nullptr;
    bool isStyle = false;
    if (!state.name.empty())
        project.EachStyle([&](StyleTree& style) { isStyle = isStyle || style.Data.Caption == state.name; });
    state.nameIsStyle = isStyle;
    state.nameRefused = HasRefusedNameCharacter(state.name);
}

Message DeletePieceQuestion(const PieceType& piece)
{
    return "Do you want to delete the piece " + Quote(piece.GetName()) + "?";
}

Message DeleteStyleQuestion(const StyleTree& style)
{
    return "Do you want to delete the style " + Quote(style.Data.Caption) + "?";
}

std::optional<Refusal> CheckDeletePiece(const LoomwiseDataClass& project, const PieceType& piece)
{
    for (PieceType* other : project.Pieces) {
        if (!other || other == &piece) continue;
        for (int n = 0; const StyleTree* leaf = piece.StyleAt(n, true); ++n) {
            for (const std::string& name : NamesStylePlaces(*leaf)) {
                if (name == kStartKind) continue;
                if (auto refusal = CheckPointAgainstPiece(project, *other, name)) return refusal;
            }
        }
    }
    if (auto left = StyleReferenceLeft(project, Subtree(*piece.Root)))
        return Refusal{*left, kCannotDeletePiece};
    return std::nullopt;
}

// A style left with one child offers no choice, so the macro never asks that child's exclusion rules:
// the wearers they kept from it would get it. Deleting the other child of a style is refused then.
static std::optional<Message> RulesLeftUnasked(const StyleTree& style)
{
    const StyleTree* parent = StyleTree::FindParent(&style);
    if (!parent) return std::nullopt;
    const StyleTree* only = nullptr;
    for (const StyleTree* child = parent->FirstChild; child; child = child->NextSibling) {
        if (child == &style) continue;
        if (only) return std::nullopt;  // two or more stay
        only = child;
    }
    if (!only || !only->Data.PopupSkip.PeekHead()) return std::nullopt;
    return "Style '" + Quote(only->Data.Caption) + "' would be the only style below '" +
           Quote(parent->Data.Caption) + "', and its exclusion rules would no longer be asked";
}

std::optional<Refusal> CheckDeleteStyle(const LoomwiseDataClass& project, const StyleTree& style)
{
    const PieceType* piece = PieceOfNode(&style);
    if (piece && piece->Root == &style)
        return Refusal{"You have to delete the Piece\nCan not delete style", "Error"};
    const StyleTree* parent = StyleTree::FindParent(&style);
    if (auto left = RulesLeftUnasked(style)) return Refusal{*left, kCannotDeleteStyle};
    std::vector<const StyleTree*> leaves;
    CollectLeaves(style, leaves);
    for (const StyleTree* leaf : leaves) {
        for (const std::string& name : NamesStylePlaces(*leaf)) {
            if (parent && StylePlaces(*parent, name)) continue;
            if (const MeasureType* user = MeasureUsingPoint(project, name))
                return ReferencedBy(name, "Measure", user->Name, kCannotDeleteStyle);
        }
    }
    // Every other reader of a name the styles that go place, in any piece, asked as a deletion of a
    // point or a step asks it: one left seeing no placing of it, or reading another in silence.
    const std::vector<const StyleTree*> going = Subtree(style);
    std::vector<std::string> names;
    for (const StyleTree* each : going)
        for (std::string& name : NamesStylePlaces(*each))
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    if (const Message left = ReferenceLeft(project, names, ItemsOf(going), going); !left.Empty())
        return Refusal{left, kCannotDeleteStyle};
    if (auto left = StyleReferenceLeft(project, going)) return Refusal{*left, kCannotDeleteStyle};
    return std::nullopt;
}

bool MovePieceAbove(LoomwiseDataClass& project, int lowerRow)
{
    PieceType* lower = nullptr;
    PieceType* upper = nullptr;
    int row = 0;
    for (PieceType* piece : project.Pieces) {
        if (!piece) continue;
        if (row == lowerRow - 1) upper = piece;
        if (row == lowerRow) lower = piece;
        ++row;
    }
    if (!lower || !upper || project.PieceDependsOn(lower->GetName(), upper->GetName())) return false;
    if (StyleReferenceRebound(project, *lower, *upper)) return false;
    project.MovePieceAfter(upper->GetName(), lower->GetName());
    return true;
}

}  // namespace lw

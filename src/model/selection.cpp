// The current piece and style, the order of the pieces and of a style's points, and copying a changed
// object into the styles below its own.
#include "model/selection.h"

#include "model/namescopes.h"
#include "model/project.h"
#include "model/stylereferences.h"

namespace lw {

int CurrentPieceIndex = 0;
std::string CurrentStyleName;

namespace {

// The later siblings first, then the children, then the node itself.
void PropagateFrom(StyleTree* node, const ObjectType& object)
{
    if (!node) return;
    PropagateFrom(node->NextSibling, object);
    PropagateFrom(node->FirstChild, object);
    if (ObjectType* same = node->FindObject(object.Name)) same->Assign(object);
}

// Whether an exclusion rule of a style of the piece names a style of the other. The macro finds a pair's
// style by its caption alone (the first style of that caption) and tests that style's piece's choice,
// which its popup holds only once it has been asked: the other piece's popup must come first.
bool RuleNamesStyleOf(const LoomwiseDataClass& project, const PieceType& piece, const PieceType& other)
{
    for (int n = 0; const StyleTree* style = piece.StyleAt(n, false); ++n)
        for (const ExclusionItem* rule : style->Data.PopupSkip) {
            if (!rule) continue;
            for (const PieceStyleType* pair : *rule)
                if (pair && other.HoldsNode(StyleNamed(project, pair->StyleName))) return true;
        }
    return false;
}

}  // namespace

PieceType* LoomwiseDataClass::CurrentPiece() const
{
    PieceType* last = nullptr;
    int position = 0;
    for (PieceType* piece : Pieces) {
        if (!piece) continue;
        if (position++ == CurrentPieceIndex) return piece;
        last = piece;
    }
    return last;
}

StyleTree* LoomwiseDataClass::CurrentStyle() const
{
    PieceType* piece = CurrentPiece();
    return piece ? piece->FindStyle(CurrentStyleName) : nullptr;
}

LWList<MacPointType>* LoomwiseDataClass::CurrentPoints() const
{
    StyleTree* style = CurrentStyle();
    return style ? &style->Data.Points : nullptr;
}

TIDoubleListImp<ObjectType>* LoomwiseDataClass::CurrentObjects() const
{
    StyleTree* style = CurrentStyle();
    return style ? &style->Data.Objects : nullptr;
}

std::string LoomwiseDataClass::PieceNameOfStyle(const std::string& styleName) const
{
    for (PieceType* piece : Pieces) {
        if (!piece) continue;
        for (int n = 0; StyleTree* leaf = piece->StyleAt(n, true); ++n)
            if (leaf->Data.Caption == styleName) return piece->GetName();
    }
    return {};
}

PieceType* LoomwiseDataClass::FindPiece(const std::string& pieceName) const
{
    for (PieceType* piece : Pieces)
        if (piece && piece->GetName() == pieceName) return piece;
    return nullptr;
}

// A piece moved after itself stays where it is.
void LoomwiseDataClass::MovePieceAfter(const std::string& pieceName, const std::string& referenceName)
{
    PieceType* piece = FindPiece(pieceName);
    PieceType* reference = FindPiece(referenceName);
    if (!piece || !reference || piece == reference) return;
    Pieces.Detach(piece, false);
    Pieces.AddAfter(reference, piece);
}

// The names the other piece's root holds are its points and the names its steps' results place (the one
// table); an item of the piece that reads one of them (the one scan) depends on it. So does an exclusion
// rule of the piece's styles that names a style of the other. (@Piece and @Style in items' code read
// choices, which the macro's popups all make before any piece is drawn: the order plays no part there.)
bool LoomwiseDataClass::PieceDependsOn(const std::string& pieceName, const std::string& otherName) const
{
    const PieceType* piece = FindPiece(pieceName);
    const PieceType* other = FindPiece(otherName);
    if (!piece || !other) return false;
    if (piece != other && RuleNamesStyleOf(*this, *piece, *other)) return true;
    for (const std::string& name : NamesRootPlaces(*other))
        if (!PieceReaderOf(*piece, name).Empty() || !PieceMeasureReaderOf(*this, *piece, name).Empty())
            return true;
    return false;
}

void LoomwiseDataClass::SwapAdjacentPoints(const std::string& movedName, const std::string& referenceName)
{
    for (PieceType* piece : Pieces)
        if (piece) piece->Root->MovePointAfterInSubtree(movedName, referenceName);
}

void LoomwiseDataClass::PropagateObject(StyleTree* firstNode, const ObjectType& object)
{
    PropagateFrom(firstNode, object);
}

}  // namespace lw

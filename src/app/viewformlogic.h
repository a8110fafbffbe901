// The Style Manager's rules that need no widgets: the button states, where a style's picture goes in
// its panel, the checks that refuse deleting a piece or a style, with their texts, and the arrows' move of a
// piece.
#pragma once

#include "foundation/quoted.h"
#include "ui/pictureplacement.h"

#include <optional>
#include <string>

namespace lw {

class LoomwiseDataClass;
class PieceType;
class StyleTree;

// What the button states depend on.
struct ViewFormState {
    std::string name;            // the text of NameEdit
    int pieceRows = 0;           // rows of PieceList
    int selectedRow = -1;        // -1: none
    bool styleSelected = false;  // a node of the style tree is selected
    int pieceCount = 0;          // pieces of the project
    bool nameIsPiece = false;    // a piece has the name
    bool nameIsStyle = false;    // a style of any piece has the name as its caption
    bool nameRefused = false;    // the name holds a character that no typed name may hold
};

struct ViewFormButtons {
    bool addPiece = false;
    bool nameEdit = false;
    bool addStyle = false;
    bool deleteFlow = false;
    bool flowUp = false;
    bool flowDown = false;
};

ViewFormButtons CheckChange(const ViewFormState& state);
// The state as the project answers it for the name (rows and selections come from the window).
void FillNameState(const LoomwiseDataClass& project, ViewFormState& state);

// The style's picture area is 100 x 100 pixels (PlacePicture, ui/pictureplacement.h).
inline constexpr int kStylePictureArea = 100;

// A refused deletion: the message and its caption.
struct Refusal {
    Message text;
    Message caption;
};

Message DeletePieceQuestion(const PieceType& piece);
Message DeleteStyleQuestion(const StyleTree& style);
inline constexpr const char* kDeletePieceCaption = "Delete Piece";
inline constexpr const char* kDeleteStyleCaption = "Delete Style";

// Why the piece may not go: a name one of its leaves places (other than "Start"; its points and the names
// its steps' results place, NamesStylePlaces) that another piece's point or object, or a measurement,
// uses; checked piece by piece, leaf by leaf, name by name. Then an exclusion rule, @Style or @Piece
// reference of another piece that names the piece or one of its styles (StyleReferenceLeft), under the
// caption "Can not delete piece".
std::optional<Refusal> CheckDeletePiece(const LoomwiseDataClass& project, const PieceType& piece);
// Why the style may not go: it is a piece's root, or a measurement uses a name that a leaf of its
// subtree places and its parent does not; or an exclusion rule, @Style or @Piece reference outside the
// subtree names one of its styles (StyleReferenceLeft).
std::optional<Refusal> CheckDeleteStyle(const LoomwiseDataClass& project, const StyleTree& style);

// The arrows' move: the piece of the row (counted over the project's pieces) goes above the one before it,
// unless it depends on that one (LoomwiseDataClass::PieceDependsOn: it reads a name that piece's root
// places, or an exclusion rule of it names one of that piece's styles), or the swap would bind a rule's
// pair or an @Style reference to another style of its caption (StyleReferenceRebound). False when nothing
// moved.
bool MovePieceAbove(LoomwiseDataClass& project, int lowerRow);

}  // namespace lw

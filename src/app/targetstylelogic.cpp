// The question a command that adds to the current style asks when the window in front shows another.
#include "app/targetstylelogic.h"

#include "model/styles.h"

namespace lw {

Message TargetStyleQuestion(const StyleTree* current, const StyleTree* front)
{
    if (!current || !front || current == front) return {};
    Message question = "The window in front shows the style '" + Quote(front->Data.Caption) +
                       "', but the current style, chosen in the Style Manager, is '" +
                       Quote(current->Data.Caption) + "'";
    if (const PieceType* piece = PieceOfNode(current))
        question += " of the piece '" + Quote(piece->GetName()) + "'";
    return question + ".\nDo you want to add to '" + Quote(current->Data.Caption) + "'?";
}

}  // namespace lw

// The bodies of Forward() and Backward(): which style a popup's choice stands for, which popup comes
// next, and which earlier choice leads back to a popup.
#include "foundation/numbers.h"
#include "macrowriter/sections.h"
#include "model/popups.h"
#include "model/project.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lw {

namespace {

// The number of the popup that follows the choice of each offered style, as the Forward cases wrote
// it last; read by the Backward cases of the same generation.
std::unordered_map<const StyleTree*, int>& NextPopupNumbers()
{
    static std::unordered_map<const StyleTree*, int> numbers;
    return numbers;
}

std::vector<PopupData*> PopupsOf(const BufferedDrawing& drawing)
{
    std::vector<PopupData*> popups;
    for (PopupData* popup : drawing.project().Popups) popups.push_back(popup);
    return popups;
}

std::vector<StyleTree*> Offered(const PopupData& popup)
{
    std::vector<StyleTree*> styles;
    for (StyleTree* style : popup.Styles) styles.push_back(style);
    return styles;
}

// Whether the popup's first and last offered styles are the same node (one offered style, or none).
bool SingleChoice(const PopupData& popup)
{
    const std::vector<StyleTree*> styles = Offered(popup);
    return styles.empty() || styles.front() == styles.back();
}

// "index = k", then the popups that stand in for popup k when exclusion rules leave children out:
// they follow it directly, each with its condition. The next popup without a condition belongs to
// another style.
std::string IndexCode(const std::vector<PopupData*>& popups, size_t k)
{
    std::string text = "      index = " + IntToText(static_cast<long long>(k)) + ";\n";
    for (size_t j = k + 1;
         j < popups.size() && popups[j]->PieceIndex == popups[k]->PieceIndex && !popups[j]->Condition.empty();
         ++j)
        text += "      if ( " + popups[j]->Condition +
                ")\n        { index = " + IntToText(static_cast<long long>(j)) + "; }\n";
    return text;
}

// The popup that follows one offering no child at all, whose wearer gets the piece's root: the first
// popup of the next piece with popups, with the popups that stand in for it; none when no piece follows.
std::optional<size_t> AfterEmptyPopup(const BufferedDrawing& drawing, const std::vector<PopupData*>& popups,
                                      const PopupData& popup)
{
    const int next = NextPopupPiece(drawing, popup.PieceIndex);
    for (size_t k = 0; k < popups.size(); ++k)
        if (next != -1 && popups[k]->PieceIndex == next) return k;
    return std::nullopt;
}

int NextPopupNumber(const StyleTree* style)
{
    const auto found = NextPopupNumbers().find(style);
    return found == NextPopupNumbers().end() ? -1 : found->second;
}

}  // namespace

int NextPopupPiece(const BufferedDrawing& drawing, int pieceIndex)
{
    int next = -1;
    for (const PopupData* popup : drawing.project().Popups)  // read in place: no copy for each ask
        if (popup->PieceIndex > pieceIndex && (next == -1 || popup->PieceIndex < next))
            next = popup->PieceIndex;
    return next;
}

std::string NextPopupCode(BufferedDrawing& drawing, StyleTree& style)
{
    const std::vector<PopupData*> popups = PopupsOf(drawing);
    // The wearer who chooses the style gets the end of its chain of only children.
    const std::string& caption = style.OnlyChildEnd()->Data.Caption;
    int target = -1;
    for (size_t k = 0; k < popups.size(); ++k) {
        const PopupData& popup = *popups[k];
        // The first popup of the next piece with popups, or the popup of the chosen children.
        if (popup.PieceIndex == target || popup.Caption == caption) {
            NextPopupNumbers()[&style] = static_cast<int>(k);
            return IndexCode(popups, k);
        }
        if (popup.Styles.FindNode(&style)) target = NextPopupPiece(drawing, popup.PieceIndex);
    }
    NextPopupNumbers()[&style] = static_cast<int>(popups.size());
    return "      done = 1;\n";
}

std::string ForwardChoiceCase(BufferedDrawing& drawing, int i, const PopupData& popup)
{
    const std::vector<StyleTree*> styles = Offered(popup);
    if (i < 0 || static_cast<size_t>(i) >= styles.size() || !styles[static_cast<size_t>(i)]) return "";
    StyleTree& style = *styles[static_cast<size_t>(i)];
    const std::string flow = "Flow[" + IntToText(popup.PieceIndex) + "]";
    std::string text = "    if (" + flow + " == " + IntToText(i) + ")\n      {\n";
    // A style with one child is no choice of its own: the wearer goes on down to the chain's end, as
    // the root's chain is fixed at its end. The end's number is at least the style's.
    const int32_t number = style.OnlyChildEnd()->Data.StyleNumber;
    if (number != i) text += "      " + flow + "=" + IntToText(number) + ";\n";
    return text + NextPopupCode(drawing, style) + "      }\n";
}

std::string ForwardPopupCase(BufferedDrawing& drawing, int n)
{
    const std::vector<PopupData*> popups = PopupsOf(drawing);
    if (n < 0 || static_cast<size_t>(n) >= popups.size()) return "    done=1;\n";
    const PopupData& popup = *popups[static_cast<size_t>(n)];
    std::string text;
    for (int i = ListCount(popup.Styles) - 1; i >= 0; --i) text += ForwardChoiceCase(drawing, i, popup);
    if (!text.empty()) return text;
    // The rules left out every child: the wearer has the root and goes on to the next piece's choice.
    const std::optional<size_t> next = AfterEmptyPopup(drawing, popups, popup);
    return next ? IndexCode(popups, *next) : "    done=1;\n";
}

// Every Backward case in one pass over the popups: each line goes to the case of the popup it leads
// back from, so that each case holds its lines in the order of the popups and of their offered styles.
std::vector<std::string> BackwardPopupCases(const BufferedDrawing& drawing)
{
    const std::vector<PopupData*> popups = PopupsOf(drawing);
    std::vector<std::string> cases(popups.size() + 1);  // a choice may lead past the last popup
    const auto caseOf = [&cases](long long n) -> std::string* {
        return n >= 0 && static_cast<size_t>(n) < cases.size() ? &cases[static_cast<size_t>(n)] : nullptr;
    };
    for (size_t k = 0; k < popups.size(); ++k) {
        const PopupData& popup = *popups[k];
        // A wearer who came here from a popup that offered no child goes back through it.
        if (!popup.Styles.PeekHead() && !popup.Condition.empty())
            if (const std::optional<size_t> next = AfterEmptyPopup(drawing, popups, popup))
                if (std::string* text = caseOf(static_cast<long long>(*next)))
                    *text += "    if ((Flow[" + IntToText(popup.PieceIndex) + "] == 0) && (" +
                             popup.Condition +
                             ") )\n      {    index = " + IntToText(static_cast<long long>(k)) +
                             ";\n    Backward();      }";
        for (const StyleTree* style : popup.Styles) {
            std::string* text = caseOf(NextPopupNumber(style));
            if (!text) continue;
            const std::string c = "Flow[" + IntToText(popup.PieceIndex) +
                                  "] == " + IntToText(style->OnlyChildEnd()->Data.StyleNumber);
            *text += popup.Condition.empty() ? "    if (" + c + ")"
                                             : "    if ((" + c + ") && (" + popup.Condition + ") )";
            const std::string index = IntToText(static_cast<long long>(k));
            *text += SingleChoice(popup) ? "\n      {    index = " + index + ";\n    Backward();      }"
                                         : " { index = " + index + "; } \n";
        }
    }
    return cases;
}

std::string BackwardPopupCase(const BufferedDrawing& drawing, int n)
{
    std::vector<std::string> cases = BackwardPopupCases(drawing);
    return n >= 0 && static_cast<size_t>(n) < cases.size() ? std::move(cases[static_cast<size_t>(n)])
                                                           : std::string();
}

int BackwardStandIn(const BufferedDrawing& drawing, int n)
{
    const std::vector<PopupData*> popups = PopupsOf(drawing);
    if (n < 0 || static_cast<size_t>(n) >= popups.size()) return -1;
    const PopupData& popup = *popups[static_cast<size_t>(n)];
    if (popup.Condition.empty()) return -1;
    // A popup with a condition stands in for the popup it follows: the nearest earlier one of its piece
    // without a condition. Going back from it goes back from that popup.
    for (size_t k = static_cast<size_t>(n); k-- > 0;)
        if (popups[k]->PieceIndex == popup.PieceIndex && popups[k]->Condition.empty())
            return static_cast<int>(k);
    return -1;
}

std::string BackwardConditionalCase(const BufferedDrawing& drawing, int n)
{
    const int k = BackwardStandIn(drawing, n);
    return k < 0 ? std::string() : BackwardPopupCase(drawing, k);
}

}  // namespace lw

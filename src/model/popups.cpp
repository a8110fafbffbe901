// Popups: the choices of child styles that the macro offers, one per combination of excluded children,
// and the macro conditions built from the exclusion rules.
#include "model/popups.h"

#include "foundation/numbers.h"
#include "model/iterators.h"
#include "model/project.h"

namespace lw {

namespace {

// "(" + left + ") " + joiner + " (" + right + ")", or right alone when left is empty.
void Join(std::string& left, const std::string& joiner, const std::string& right)
{
    left = left.empty() ? right : "(" + left + ") " + joiner + " (" + right + ")";
}

// The condition of one pair: the piece's "Flow" entry holds a number of the span, the one number alone
// as "Flow[piece] == number".
std::string PairText(const ChosenStyleSpan& span)
{
    const std::string flow = "Flow[" + IntToText(span.piece) + "]";
    if (span.first == span.last) return flow + " == " + IntToText(span.first);
    std::string text = flow + " >= " + IntToText(span.first);
    Join(text, "&&", flow + " <= " + IntToText(span.last));
    return text;
}

// The condition of one rule: every pair's condition, for the numbers a wearer's choice of the named style
// leaves; empty when a pair names a style that no longer exists, or when there is no pair: such a rule can
// never hold.
std::string RuleText(const LoomwiseDataClass& project, const ExclusionItem& rule)
{
    std::string text;
    for (const PieceStyleType* pair : rule) {
        if (!pair) continue;
        const ChosenStyleSpan span = FindChosenStyleSpan(project, pair->StyleName);
        if (span.piece < 0 || span.first < 0) return "";
        Join(text, "&&", PairText(span));
    }
    return text;
}

bool HasRuleThatCanHold(const LoomwiseDataClass& project, const StyleTree& style)
{
    for (const ExclusionItem* rule : style.Data.PopupSkip)
        if (rule && !RuleText(project, *rule).empty()) return true;
    return false;
}

bool IsExcluded(const PopupData& popup, const StyleTree& style)
{
    for (const ExclusionData* exclusion : popup.Exclusions)
        if (exclusion && !exclusion->Offered && exclusion->Caption == style.Data.Caption) return true;
    return false;
}

// Visits every rule that can hold of every style with the caption, with its condition.
template <typename Visit>
void EachRuleOfCaption(const LoomwiseDataClass& project, const std::string& caption, const Visit& visit)
{
    lw::EachStyle styles;
    while (const StyleTree* style = styles.Next()) {
        if (style->Data.Caption != caption) continue;
        for (const ExclusionItem* rule : style->Data.PopupSkip) {
            const std::string text = rule ? RuleText(project, *rule) : "";
            if (!text.empty()) visit(*rule, text);
        }
    }
}

}  // namespace

void FindChosenStylePosition(const LoomwiseDataClass& project, const std::string& styleName, int& pieceIndex,
                             int& styleIndex)
{
    pieceIndex = -1;
    styleIndex = -1;
    project.FindStylePosition(styleName, pieceIndex, styleIndex);
    // The root is no choice of the wearer's: a rule naming it tests its own number, as it always has.
    if (pieceIndex < 0 || styleIndex <= 0) return;
    const StyleTree* named = nullptr;
    int n = 0;
    for (const PieceType* piece : project.Pieces)
        if (piece && n++ == pieceIndex) named = piece->StyleAt(styleIndex, false);
    // An only child directly follows its parent in pre-order: each step down the chain is one further.
    const StyleTree* end = named ? named->OnlyChildEnd() : nullptr;
    for (const StyleTree* style = named; style && style != end; style = style->FirstChild) ++styleIndex;
}

ChosenStyleSpan FindChosenStyleSpan(const LoomwiseDataClass& project, const std::string& styleName)
{
    ChosenStyleSpan span;
    FindChosenStylePosition(project, styleName, span.piece, span.first);
    span.last = span.first;
    // The root tests its own number alone; a chain's end is followed in pre-order by the styles below it.
    if (span.piece < 0 || span.first <= 0) return span;
    const PieceType* piece = nullptr;
    int n = 0;
    for (const PieceType* each : project.Pieces)
        if (each && n++ == span.piece) piece = each;
    const StyleTree* end = piece ? piece->StyleAt(span.first, false) : nullptr;
    if (end && end->FirstChild) {
        std::vector<StyleTree*> below;
        end->FirstChild->CollectSubtree(below);
        span.last += static_cast<int>(below.size());
    }
    return span;
}

std::string ExclusionRuleText(const StyleTree& /*node*/, const std::string& styleCaption)
{
    std::string result;
    EachRuleOfCaption(*GetProject(), styleCaption,
                      [&](const ExclusionItem&, const std::string& text) { Join(result, "||", text); });
    return result;
}

std::vector<const ExclusionItem*> ExclusionRulesOf(const StyleTree& style)
{
    const LoomwiseDataClass& project = *GetProject();
    std::vector<const ExclusionItem*> rules;
    // The style's own rules first: most styles have none, and finding the parent walks the pieces.
    if (!HasRuleThatCanHold(project, style)) return rules;
    const StyleTree* parent = StyleTree::FindParent(&style);
    if (!parent || !parent->FirstChild || !parent->FirstChild->NextSibling) return rules;
    EachRuleOfCaption(project, style.Data.Caption,
                      [&](const ExclusionItem& rule, const std::string&) { rules.push_back(&rule); });
    return rules;
}

Message RulesNeverAsked(const LoomwiseDataClass& project, const StyleTree& style)
{
    if (!HasRuleThatCanHold(project, style)) return {};
    const StyleTree* parent = StyleTree::FindParent(&style);
    if (!parent)
        return "Style '" + Quote(style.Data.Caption) + "' is the root of its piece: its exclusion rules are never asked";
    if (parent->FirstChild && parent->FirstChild->NextSibling) return {};
    return "Style '" + Quote(style.Data.Caption) + "' is the only style below '" + Quote(parent->Data.Caption) +
           "': its exclusion rules are never asked";
}

bool NextExclusionCombination(StyleTree& /*node*/, PopupData& popup)
{
    for (ExclusionData* exclusion : popup.Exclusions) {
        if (!exclusion) continue;
        exclusion->Offered = !exclusion->Offered;
        if (!exclusion->Offered) break;  // no carry
    }
    for (const ExclusionData* exclusion : popup.Exclusions)
        if (exclusion && !exclusion->Offered) return true;
    return false;
}

void AddPopupForCombination(StyleTree& node, PopupData& popup)
{
    auto* combination = new PopupData;
    combination->Caption = popup.Caption;
    combination->PieceIndex = popup.PieceIndex;
    std::string condition;
    for (StyleTree* style : popup.Styles) {
        if (!style) continue;
        if (IsExcluded(popup, *style))
            Join(condition, "&&", ExclusionRuleText(node, style->Data.Caption));
        else
            combination->Styles.AddAtTail(style);
    }
    combination->Condition = condition;
    GetProject()->Popups.AddAtTail(combination);
}

void BuildPopups(StyleTree& node, int pieceIndex)
{
    LoomwiseDataClass& project = *GetProject();
    auto* popup = new PopupData;
    popup->Caption = StyleDisplayName(node);
    popup->PieceIndex = pieceIndex;
    node.Data.StyleNumber = -1;
    int children = 0;
    for (StyleTree* child = node.FirstChild; child; child = child->NextSibling) {
        popup->Styles.AddAtTail(child);
        ++children;
        if (HasRuleThatCanHold(project, *child))
            popup->Exclusions.Add(new ExclusionData(child->Data.Caption));
    }
    if (children < 2) {
        delete popup;
    } else {
        project.Popups.AddAtTail(popup);
        while (NextExclusionCombination(node, *popup)) AddPopupForCombination(node, *popup);
    }
    for (StyleTree* child = node.FirstChild; child; child = child->NextSibling)
        BuildPopups(*child, pieceIndex);
}

void RebuildPopups(PieceType& piece)
{
    BuildPopups(*piece.Root, piece.Index());
    piece.RenumberStyles();
}

}  // namespace lw

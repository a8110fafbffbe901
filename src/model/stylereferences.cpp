// The references to styles and pieces by name (exclusion rules, @Style[..] and @Piece[..] in points'
// code): which of them a deletion would leave naming what is gone, and their renaming.
#include "model/stylereferences.h"

#include "foundation/quoted.h"

#include "model/iterators.h"
#include "model/namescopes.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

#include <algorithm>
#include <memory>

namespace lw {

namespace {

// The words stand without the bracket: ReaderOf adds it for its search, while RenameReference
// takes the bare word.
constexpr const char* kStyleWord = "@Style";
constexpr const char* kPieceWord = "@Piece";

// The point, or the innermost point among its steps' results, whose code holds a reference of the kind
// word that answers true; null when none.
template <typename Designates>
const MacPointType* ReaderOf(const MacPointType& point, const std::string& kindWord, Designates designates,
                             std::string& name)
{
    // The point's own code is read before its steps' results, True before False, and the first hit
    // ends the search. The name is set just when a reader is found.
    for (const std::string& each : ReferencedNames(point.CodeData, kindWord + "[")) {
        if (!designates(each)) continue;
        name = each;
        return &point;
    }
    for (const LWList<LoomwiseRoot>* items : {&point.True, &point.False}) {
        for (const pLoomwiseRoot& item : *items) {
            const auto* inner = dynamic_cast<const MacPointType*>(item.get());
            // Results that are no points, and null entries, fail the cast and are passed over.
            if (!inner) continue;
            if (const MacPointType* reader = ReaderOf(*inner, kindWord, designates, name)) return reader;
        }
    }
    return nullptr;
}

// Answers whether a name in a reference means something that a deletion takes away. It keeps
// references to the project and the list, so both must outlive it.
class GoingStyles {
public:
    GoingStyles(const LoomwiseDataClass& project, const std::vector<const StyleTree*>& going)
        : m_project(project), m_going(going)
    {
    }
    bool Holds(const StyleTree* style) const
    {
        // Compares nodes by address. The list must hold no null, or a name that no style bears
        // would count as going.
        return std::find(m_going.begin(), m_going.end(), style) != m_going.end();
    }
    // The first style of the caption decides. If two styles are called 'A' and just the second
    // goes, a reference to 'A' still finds the first and does not count.
    bool StyleGoes(const std::string& name) const { return Holds(StyleNamed(m_project, name)); }
    bool PieceGoes(const std::string& name) const
    {
        const PieceType* piece = m_project.FindPiece(name);
        // A piece goes when its root style does; a name no piece has does not count.
        return piece && Holds(piece->Root);
    }

private:
    const LoomwiseDataClass& m_project;
    const std::vector<const StyleTree*>& m_going;
};

// Gives for example: Style 'Back' is referenced by Point 'P1'.
Message Referenced(Fixed kind, const std::string& name, const Message& reader)
{
    return kind + " '" + Quote(name) + "' is referenced by " + reader;
}

std::optional<Message> PointReferenceLeft(const StyleTree& style, const GoingStyles& going)
{
    std::string name;
    for (const pMacPointType& point : style.Data.Points) {
        if (!point) continue;
        const auto styleGoes = [&](const std::string& each) { return going.StyleGoes(each); };
        // The reader may be a point deep in a step's results, so the message names it and not the
        // outer point of the list.
        if (const MacPointType* reader = ReaderOf(*point, kStyleWord, styleGoes, name))
            return Referenced("Style", name, "Point '" + Quote(reader->Name) + "'");
        const auto pieceGoes = [&](const std::string& each) { return going.PieceGoes(each); };
        if (const MacPointType* reader = ReaderOf(*point, kPieceWord, pieceGoes, name))
            return Referenced("Piece", name, "Point '" + Quote(reader->Name) + "'");
    }
    return std::nullopt;
}

std::optional<Message> RuleReferenceLeft(const StyleTree& style, const GoingStyles& going)
{
    // Names the style that owns the rules, since the message has to lead the designer to them.
    const Message reader = "an exclusion rule of Style '" + Quote(style.Data.Caption) + "'";
    for (const ExclusionItem* rule : style.Data.PopupSkip) {
        if (!rule) continue;
        for (const PieceStyleType* pair : *rule) {
            if (!pair) continue;
            if (going.StyleGoes(pair->StyleName)) return Referenced("Style", pair->StyleName, reader);
            if (going.PieceGoes(pair->PieceName)) return Referenced("Piece", pair->PieceName, reader);
        }
    }
    return std::nullopt;
}

// Every caption an exclusion rule's pair or an @Style reference in points' code (their steps' results
// too) names, as often as it is named.
template <typename Visit>
void EachNamedStyle(const LoomwiseDataClass& project, const Visit& visit)
{
    // Needed just for the call: named answers false each time, so ReaderOf visits every reference
    // and never sets the name.
    std::string name;
    const auto named = [&](const std::string& each) {
        visit(each);
        return false;  // on to the next
    };
    project.EachStyle([&](StyleTree& style) {
        for (const ExclusionItem* rule : style.Data.PopupSkip)
            if (rule)
                for (const PieceStyleType* pair : *rule)
                    if (pair) visit(pair->StyleName);
        for (const pMacPointType& point : style.Data.Points)
            if (point) ReaderOf(*point, kStyleWord, named, name);
    });
}

}  // namespace

// Captions need not be unique: the first match in piece order, then in the order of StylesOfPiece,
// is what a reference means. Null when no style has the caption.
const StyleTree* StyleNamed(const LoomwiseDataClass& project, const std::string& name)
{
    for (PieceType* piece : project.Pieces) {
        if (!piece) continue;
        const auto styles = StylesOfPiece(piece);  // held: the loop must not outlive the vector
        for (const StyleTree* style : *styles)
            if (style->Data.Caption == name) return style;
    }
    return nullptr;
}

// Whether the order of the two pieces decides which style some reference means. If both have a
// style 'A' and a reference to 'A' finds the one in the first of them, exchanging the pieces would
// make it find the other.
bool StyleReferenceRebound(const LoomwiseDataClass& project, const PieceType& one, const PieceType& other)
{
    bool rebound = false;
    EachNamedStyle(project, [&](const std::string& caption) {
        // The walk cannot be stopped from here, so after a hit the remaining captions are just
        // passed over.
        if (rebound) return;
        const StyleTree* named = StyleNamed(project, caption);
        // When the caption is found in a third piece, the order of these two does not matter to
        // the reference.
        if (!one.HoldsNode(named) && !other.HoldsNode(named)) return;
        rebound = one.FindStyle(caption) && other.FindStyle(caption);
    });
    return rebound;
}

std::optional<Message> StyleReferenceLeft(const LoomwiseDataClass& project,
                                          const std::vector<const StyleTree*>& going)
{
    // Reports the first reference from a style that stays to one that goes; nullopt means the
    // deletion leaves none behind. Nothing is changed here.
    const GoingStyles goes(project, going);
    EachStyle styles;
    while (const StyleTree* style = styles.Next()) {
        if (goes.Holds(style)) continue;  // its readers go with it
        if (auto left = PointReferenceLeft(*style, goes)) return left;
        if (auto left = RuleReferenceLeft(*style, goes)) return left;
    }
    return std::nullopt;
}

void RenameStyleReferences(LoomwiseDataClass& project, const StyleTree& style, const std::string& newName)
{
    const std::string oldName = style.Data.Caption;  // the style is renamed after this
    if (oldName == newName) return;
    // References mean the first style of a caption. Renaming a later style of the same caption
    // must leave them alone, since they never meant it.
    if (StyleNamed(project, oldName) == &style) {
        project.RenameStyleInExclusionRules(oldName, newName);
        EachPoint points;
        while (pMacPointType point = points.Next()) point->RenameReference(kStyleWord, oldName, newName);
    }
    const PieceType* piece = PieceOfNode(&style);
    // Just a root style goes on: its caption serves as the name of the piece, so the references to
    // the piece must follow. This holds even when the style references above were left alone.
    if (!piece || piece->Root != &style) return;
    EachPoint points;
    while (pMacPointType point = points.Next()) point->RenameReference(kPieceWord, oldName, newName);
    // The piece names in the exclusion rules of all styles change too, so that the pairs go on
    // naming this piece.
    EachStyle styles;
    while (StyleTree* each = styles.Next())
        for (ExclusionItem* rule : each->Data.PopupSkip)
            for (PieceStyleType* pair : *rule)
                if (pair && pair->PieceName == oldName) pair->PieceName = newName;
}

}  // namespace lw

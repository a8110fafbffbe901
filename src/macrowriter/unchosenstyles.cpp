// A window drawn with a style no wearer chooses for an earlier piece: the choices below that style a
// wearer can make in its place, and the items the window draws of its own style with what each reads,
// so that what it draws is compared with what those wearers get.
#include "macrowriter/sections.h"
#include "model/measures.h"
#include "model/namescopes.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

#include <algorithm>

namespace lw {

namespace {

bool IsBelow(const StyleTree* style, const StyleTree* above)
{
    for (; style; style = StyleTree::FindParent(style))
        if (style == above) return true;
    return false;
}

void AddOnce(std::vector<std::string>& names, std::string name)
{
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(std::move(name));
}

// The measurements of the project (the "(None)" entry aside) that the test holds for.
template <typename Test>
std::vector<std::string> MeasuresWhere(const LoomwiseDataClass& project, const Test& test)
{
    std::vector<std::string> names;
    for (const pMeasureType& measure : project.Measurements)
        if (measure && project.MeasureIndex(measure->Name) != -1 && test(measure->Name))
            names.push_back(measure->Name);
    return names;
}

WindowItem PointItem(const LoomwiseDataClass& project, const MacPointType& point)
{
    WindowItem item{PointLabel(point), &point, {point.Name}, {}, {}};
    if (point.IsIf())
        for (std::string& name : NamesStepPlaces(point)) AddOnce(item.places, std::move(name));
    // What it reads besides what it places (a step reads the names its results place as well).
    for (std::string& name : NamesRead(point))
        if (std::find(item.places.begin(), item.places.end(), name) == item.places.end())
            AddOnce(item.points, std::move(name));
    item.measures = MeasuresWhere(project, [&](const std::string& name) { return point.UsesMeasure(name); });
    return item;
}

WindowItem ObjectItem(const LoomwiseDataClass& project, const ObjectType& object)
{
    WindowItem item{"Object " + Quote(object.Name), nullptr, {}, {}, {}};
    item.object = &object;
    for (std::string& name : NamesRead(object)) AddOnce(item.points, std::move(name));
    item.measures = MeasuresWhere(project, [&](const std::string& name) { return object.UsesMeasure(name); });
    return item;
}

}  // namespace

std::vector<WindowItem> WindowItems(const LoomwiseDataClass& project, const StyleTree& style)
{
    std::vector<WindowItem> items;
    for (const pMacPointType& point : style.Data.Points)
        if (point) items.push_back(PointItem(project, *point));
    for (const ObjectType* object : style.Data.Objects)
        if (object) items.push_back(ObjectItem(project, *object));
    const std::vector<WindowItem> readers = items;
    for (const pMeasureType& measure : project.Measurements) {
        if (!measure || project.MeasureIndex(measure->Name) == -1) continue;
        const bool read = std::any_of(readers.begin(), readers.end(), [&](const WindowItem& reader) {
            return std::find(reader.measures.begin(), reader.measures.end(), measure->Name) !=
                   reader.measures.end();
        });
        if (!read) continue;
        WindowItem item{"Measurement " + Quote(measure->Name), measure.get(), {}, {}, {}};
        for (std::string& name : NamesRead(*measure)) AddOnce(item.points, std::move(name));
        item.measures = MeasuresWhere(project, [&](const std::string& name) {
            return name != measure->Name && measure->UsesMeasure(name);
        });
        items.push_back(std::move(item));
    }
    return items;
}

// The pieces' "Flow" entries hold what a run of the window sets for the styles drawn: the number of the
// end of each one's chain of only children; a piece drawn with its root keeps what its entry holds, which
// names no choice. Such a root is a wearer's only where the rules leave the piece's popup nothing to offer,
// if they can (else it is the piece's own drawing, which every window may draw).
bool UnreachedPoints::RulesLetThrough(const std::vector<const StyleTree*>& styles) const
{
    std::vector<int> flows(m_wearerNumbers.size(), -1);
    for (const StyleTree* style : styles) {
        if (!style) continue;
        const int piece = PieceNumberOf(*style);
        const auto number = m_styleNumbers.find(style->OnlyChildEnd());
        if (piece >= 0 && StyleTree::FindParent(style) && number != m_styleNumbers.end())
            flows[static_cast<size_t>(piece)] = number->second;
    }
    const auto keptOut = [&](const StyleTree* style) {
        if (!style) return false;
        const PieceType* piece = style->FindPiece();
        if (piece && style == piece->Root && !style->IsLeaf()) {
            const auto choices = m_choices.find(piece);
            if (choices != m_choices.end() &&
                std::find(choices->second.begin(), choices->second.end(), style) != choices->second.end() &&
                !RootReached(*piece, flows))
                return true;
        }
        return RulesWithhold(*style, flows);
    };
    return std::none_of(styles.begin(), styles.end(), keptOut);
}

std::vector<UnchosenDrawn> UnreachedPoints::UnchosenInChain(const StyleTree& style,
                                                            const std::vector<StyleTree*>& drawn) const
{
    std::vector<UnchosenDrawn> found;
    // The wearer drawn in the window's place: every piece's style as drawn, the window's style last.
    std::vector<const StyleTree*> wearer(drawn.begin(), drawn.end());
    wearer.push_back(&style);
    for (size_t n = 0; n < drawn.size(); ++n) {
        const StyleTree* unchosen = drawn[n];
        if (!unchosen || !NoWearerChooses(*unchosen)) continue;
        // A choice the exclusion rules keep from the style is none a wearer of it makes; nor, where the
        // style is a root a wearer gets only by the rules, one with which the rules never leave it so; nor
        // one the rules of a style the window draws for a piece keep from it, the other pieces as drawn.
        const PieceType& piece = *unchosen->FindPiece();
        UnchosenDrawn each{n, unchosen, {}};
        for (const StyleTree* choice : m_choices.at(&piece)) {
            wearer[n] = choice;
            if (IsBelow(choice, unchosen) && !Withheld(style, piece, *choice) &&
                !KeptFromRoot(style, piece, *choice) && RulesLetThrough(wearer))
                each.wearers.push_back(choice);
        }
        wearer[n] = unchosen;
        if (!each.wearers.empty()) found.push_back(std::move(each));
    }
    return found;
}

}  // namespace lw

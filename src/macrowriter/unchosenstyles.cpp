// What a window drawn with a style no wearer chooses for an earlier piece draws otherwise than every
// wearer who chooses below that style: the names the style places otherwise than the wearer's choice
// does, followed through the chain's later styles to the evaluated style's points.
#include "macrowriter/sections.h"
#include "model/pointnames.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

#include <algorithm>
#include <unordered_set>

namespace lw {

namespace {

bool SameTexts(const StringHashList& a, const StringHashList& b)
{
    std::vector<std::pair<std::string, std::string>> left;
    std::vector<std::pair<std::string, std::string>> right;
    for (const StringElement* each : a)
        if (each) left.emplace_back(each->key, each->value);
    for (const StringElement* each : b)
        if (each) right.emplace_back(each->key, each->value);
    return left == right;
}

bool SameNumbers(const TIDoubleListImp<DoubleElement>& a, const TIDoubleListImp<DoubleElement>& b)
{
    std::vector<std::pair<std::string, double>> left;
    std::vector<std::pair<std::string, double>> right;
    for (const DoubleElement* each : a)
        if (each) left.emplace_back(each->Name, each->Value);
    for (const DoubleElement* each : b)
        if (each) right.emplace_back(each->Name, each->Value);
    return left == right;
}

bool SameItem(const LoomwiseRoot& a, const LoomwiseRoot& b);

bool SameItems(const LWList<LoomwiseRoot>& a, const LWList<LoomwiseRoot>& b)
{
    auto left = a.begin();
    auto right = b.begin();
    for (; left != a.end() && right != b.end(); ++left, ++right)
        if (!*left || !*right ? *left != *right : !SameItem(**left, **right)) return false;
    return left == a.end() && right == b.end();
}

// Whether the two items are written alike: kind, parameters, code and, for a logic step, its results.
bool SameItem(const LoomwiseRoot& a, const LoomwiseRoot& b)
{
    if (&a == &b) return true;
    if (a.Name != b.Name || a.GetType() != b.GetType() || !SameTexts(a.Points, b.Points) ||
        !SameTexts(a.Measures, b.Measures) || !SameTexts(a.Strings, b.Strings) ||
        !SameNumbers(a.Constants, b.Constants))
        return false;
    const auto* left = dynamic_cast<const MacPointType*>(&a);
    const auto* right = dynamic_cast<const MacPointType*>(&b);
    if (!left || !right) return !left && !right;
    return left->CodeData == right->CodeData && SameItems(left->True, right->True) &&
           SameItems(left->False, right->False);
}

// The item of the style that places the name: its point of the name, else its first step whose results
// place it; up the style tree while that item takes its parent's (as the writer follows it).
const MacPointType* Placer(const StyleTree& style, const std::string& name)
{
    const pMacPointType point = style.FindPoint(name);
    const MacPointType* placer = point ? point.get() : StepPlacing(style, name);
    for (const StyleTree* at = &style; placer && placer->UseParent;) {
        at = StyleTree::FindParent(at);
        const pMacPointType defining = at ? at->FindPoint(placer->Name) : nullptr;
        if (!defining) break;
        placer = defining.get();
    }
    return placer;
}

// The names the point places: its own, and for a step those its results place.
std::vector<std::string> NamesPointPlaces(const MacPointType& point)
{
    std::vector<std::string> names{point.Name};
    if (point.IsIf())
        for (std::string& name : NamesStepPlaces(point)) names.push_back(std::move(name));
    return names;
}

bool IsBelow(const StyleTree* style, const StyleTree* above)
{
    for (; style; style = StyleTree::FindParent(style))
        if (style == above) return true;
    return false;
}

}  // namespace

// The names the drawn style places otherwise than the wearer's choice, and then every name a point of
// the given styles (the drawn one and those after it) places from one of them, or from a measurement
// taken over one.
UnreachedPoints::Otherwise UnreachedPoints::PlacedOtherwise(const StyleTree& drawn, const StyleTree& wearer,
                                                            const std::vector<StyleTree*>& later) const
{
    Otherwise otherwise;
    for (const std::string& name : Places(drawn)) {
        const MacPointType* mine = Placer(drawn, name);
        const MacPointType* theirs = Placer(wearer, name);
        if (!mine || !theirs || !SameItem(*mine, *theirs)) otherwise.names.insert(name);
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (const pMeasureType& measure : m_project.Measurements)
            if (measure && !otherwise.measures.count(measure->Name) &&
                std::any_of(measure->Points.begin(), measure->Points.end(),
                            [&](const StringElement* entry) { return entry && otherwise.names.count(entry->value); }))
                grew = otherwise.measures.insert(measure->Name).second || grew;
        for (const StyleTree* style : later)
            for (const pMacPointType& point : style->Data.Points)
                if (point && !otherwise.names.count(point->Name) && !OtherwiseRead(*point, otherwise).empty())
                    for (std::string& name : NamesPointPlaces(*point))
                        grew = otherwise.names.insert(std::move(name)).second || grew;
    }
    return otherwise;
}

// The names and measurements of `otherwise` the point reads, its results' reads among them.
std::vector<std::string> UnreachedPoints::OtherwiseRead(const MacPointType& point, const Otherwise& otherwise) const
{
    std::vector<std::string> read;
    std::vector<std::string> names = PointsRead(point);
    if (point.IsIf()) ResultsRead(point, names);
    for (std::string& name : names)
        if (name != point.Name && otherwise.names.count(name) &&
            std::find(read.begin(), read.end(), name) == read.end())
            read.push_back(std::move(name));
    for (const std::string& measure : otherwise.measures)
        if (point.UsesMeasure(measure) && std::find(read.begin(), read.end(), measure) == read.end())
            read.push_back(measure);
    return read;
}

std::vector<NoWearerStyleTest> UnreachedPoints::DrawnOtherwise(const StyleTree& style,
                                                               const std::vector<StyleTree*>& drawn) const
{
    std::vector<NoWearerStyleTest> found;
    for (size_t n = 0; n < drawn.size(); ++n) {
        const StyleTree* unchosen = drawn[n];
        if (!unchosen || !NoWearerChooses(*unchosen)) continue;
        // The style itself first: its points that read a name it places otherwise place theirs otherwise.
        std::vector<StyleTree*> later(drawn.begin() + static_cast<std::ptrdiff_t>(n), drawn.end());
        later.push_back(const_cast<StyleTree*>(&style));
        // A wearer below the style who gets what the window draws: nothing to tell.
        // (One the exclusion rules keep from the style is none.)
        const PieceType& piece = *unchosen->FindPiece();
        std::vector<std::pair<const StyleTree*, Otherwise>> wearers;
        for (const StyleTree* choice : m_choices.at(&piece))
            if (IsBelow(choice, unchosen) && !Withheld(style, piece, *choice))
                wearers.emplace_back(choice, PlacedOtherwise(*unchosen, *choice, later));
        const auto reads = [&](const Otherwise& otherwise) {
            return std::any_of(style.Data.Points.begin(), style.Data.Points.end(), [&](const pMacPointType& point) {
                return point && !OtherwiseRead(*point, otherwise).empty();
            });
        };
        if (wearers.empty() || std::any_of(wearers.begin(), wearers.end(),
                                           [&](const auto& wearer) { return !reads(wearer.second); }))
            continue;
        const auto& [first, otherwise] = wearers.front();
        for (const pMacPointType& point : style.Data.Points) {
            if (!point) continue;
            for (const std::string& name : OtherwiseRead(*point, otherwise))
                if (!StylePlaces(style, name))
                    found.push_back({PointLabel(*point) + " uses " + name + ", which the window draws from style " +
                                         unchosen->Data.Caption + " otherwise than a wearer of " +
                                         first->Data.Caption + " gets it",
                                     point.get(), unchosen->Data.Caption});
        }
    }
    return found;
}

}  // namespace lw

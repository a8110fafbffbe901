// What a style's functions can rely on: the points a wearer of the style has computed by the time its
// points function runs, and the measurements the style's points and objects read.
#include "foundation/quoted.h"
#include "macrowriter/sections.h"
#include "macrowriter/translation.h"
#include "model/namescopes.h"
#include "model/objects.h"
#include "model/popups.h"
#include "model/project.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace lw {

namespace {

const std::string kNoneMeasure = "(None)";

// Whether one of the styles has a point of the name or places it by a result of one of its steps.
bool AnyPlaces(const std::vector<StyleTree*>& styles, const std::string& name)
{
    return std::any_of(styles.begin(), styles.end(),
                       [&](const StyleTree* s) { return StylePlaces(*s, name); });
}

bool StyleReadsMeasure(const StyleTree& style, const std::string& name)
{
    for (const pMacPointType& point : style.Data.Points)
        if (point && point->UsesMeasure(name)) return true;
    for (const ObjectType* object : style.Data.Objects)
        if (object && object->UsesMeasure(name)) return true;
    return false;
}

// Whether the measurement waits for a point the style computes, its start point aside (which every
// style has), or for a name a result of one of its logic steps places: such a measurement is written
// into the style's function after its own points and steps. `places` is what the style places
// (NamesStylePlaces).
bool WaitsIn(const StyleTree& style, const MeasureType& measure,
             const std::unordered_set<std::string>& places)
{
    if (measure.Name == kNoneMeasure) return false;
    for (const StringElement* entry : measure.Points) {
        if (!entry || !places.count(entry->value)) continue;
        const pMacPointType point = style.FindPoint(entry->value);
        if (!point || point->GetType() != kStartKind) return true;  // a point, or a result's name
    }
    return false;
}

// The points the measurement waits for that the style does not compute or place itself.
std::vector<std::string> PointsFromElsewhere(const MeasureType& measure,
                                             const std::unordered_set<std::string>& places)
{
    std::vector<std::string> names;
    for (const StringElement* entry : measure.Points)
        if (entry && !entry->value.empty() && !places.count(entry->value)) names.push_back(entry->value);
    return names;
}

// Whether the style's function computes the measurement, as the writer places it (PointThereFor): it
// waits there, and every other point it waits for reaches the style, or has no record at all (a name only
// a step's non-code results place, read where the start leaves it where the style lacks it).
bool ComputedIn(const LoomwiseDataClass& project, const StyleTree& style, const MeasureType& measure,
                const std::unordered_set<std::string>& places)
{
    if (!WaitsIn(style, measure, places)) return false;
    const std::vector<std::string> names = PointsFromElsewhere(measure, places);
    return std::all_of(names.begin(), names.end(), [&](const std::string& name) {
        return PointReachesStyle(project, style, name) || !RecordedOnceAnalysed(project, name);
    });
}

void AddOnce(std::vector<UnreachedPoint>& found, UnreachedPoint each)
{
    for (const UnreachedPoint& other : found)
        if (other.text.View() == each.text.View()) return;
    found.push_back(std::move(each));
}

Message UnreachedText(const Message& label, const std::string& point, const StyleTree& lacking)
{
    return label + " uses point " + Quote(point) + ", which style " + Quote(lacking.Data.Caption) +
           " does not have";
}

// A point that reads a name its own style's steps place only below it reads what the name held before:
// where the start leaves it.
Message PlacedAfterText(const Message& label, const std::string& point, const StyleTree& style)
{
    return label + " uses point " + Quote(point) + ", which style " + Quote(style.Data.Caption) +
           " places only after it";
}

// The measurements that read the name, in list order, "(None)" left out, each given to `each`.
using ReadersOfName = std::function<void(const std::string&, const std::function<void(const MeasureType&)>&)>;

// Visits the measurement and every measurement computed from it, directly or through others, until
// visit returns true; whether it did. Breadth first, each level's measurements in list order, a name
// visited once.
bool AnyComputedFrom(const ReadersOfName& readersOf, const MeasureType& measure,
                     const std::function<bool(const std::string&)>& visit)
{
    std::vector<std::string> users{measure.Name};
    NameNumbers seen;
    seen.Add(measure.Name);
    for (size_t next = 0; next < users.size(); ++next) {
        if (visit(users[next])) return true;
        readersOf(users[next], [&](const MeasureType& other) {
            bool added = false;
            seen.Add(other.Name, &added);
            if (added) users.push_back(other.Name);
        });
    }
    return false;
}

// A rule as the numbers each of its pairs lets its piece's "Flow" entry hold.
using RuleSpans = std::vector<ChosenStyleSpan>;

// The rules under which a popup leaves the style out, each over pieces numbered below `own`. A pair naming
// the style's own piece or a later one is not chosen yet when the popup is shown: with `unknownHolds` it is
// taken to hold (the pair is left out of its rule), else its rule is taken never to hold (left out).
std::vector<RuleSpans> RulesOver(const LoomwiseDataClass& project, const StyleTree& style, int own,
                                 bool unknownHolds)
{
    std::vector<RuleSpans> rules;
    for (const ExclusionItem* rule : ExclusionRulesOf(style)) {
        RuleSpans spans;
        bool kept = true;
        for (const PieceStyleType* pair : *rule) {
            if (!pair) continue;
            const ChosenStyleSpan span = FindChosenStyleSpan(project, pair->StyleName);
            if (span.piece >= 0 && span.piece < own)
                spans.push_back(span);
            else
                kept = kept && unknownHolds && span.piece >= 0;
        }
        if (kept && (unknownHolds || !spans.empty())) rules.push_back(std::move(spans));
    }
    return rules;
}

// The rules under which a popup leaves out the style or a style above it, each of whose pairs names a
// piece numbered below `own`: a pair naming the style's own piece or a later one is not chosen yet when
// the popup is shown, so such a rule is left out (the choice may reach the style).
std::vector<RuleSpans> WithholdingRules(const LoomwiseDataClass& project, const StyleTree& style, int own)
{
    std::vector<RuleSpans> rules;
    for (const StyleTree* node = &style; node; node = StyleTree::FindParent(node))
        for (RuleSpans& rule : RulesOver(project, *node, own, false)) rules.push_back(std::move(rule));
    return rules;
}

bool AnyRuleHolds(const std::vector<RuleSpans>& rules, const std::vector<int>& flows)
{
    return std::any_of(rules.begin(), rules.end(), [&](const RuleSpans& rule) {
        return std::all_of(rule.begin(), rule.end(), [&](const ChosenStyleSpan& span) {
            return span.Holds(flows[static_cast<size_t>(span.piece)]);
        });
    });
}

void AddNamedPieces(const std::vector<RuleSpans>& rules, std::set<int>& pieces)
{
    for (const RuleSpans& rule : rules)
        for (const ChosenStyleSpan& span : rule) pieces.insert(span.piece);
}

// Whether `holds` is true for every combination of the choices a wearer can make (`wearerNumbers`, by
// piece) for the given pieces, the piece `fixed` (if not -1) holding `number`; a piece not varied holds
// -1. Past kMostCombinations the answer is no.
bool EveryCombination(const std::set<int>& pieces, const std::vector<std::vector<int>>& wearerNumbers,
                      int fixed, int number, const std::function<bool(const std::vector<int>&)>& holds)
{
    static constexpr size_t kMostCombinations = 4096;
    std::vector<std::vector<int>> options(wearerNumbers.size());
    if (fixed >= 0) options[static_cast<size_t>(fixed)] = {number};
    size_t combinations = 1;
    for (const int piece : pieces) {
        std::vector<int>& each = options[static_cast<size_t>(piece)];
        if (!each.empty()) continue;
        each = wearerNumbers[static_cast<size_t>(piece)];
        combinations *= std::max<size_t>(each.size(), 1);
        if (combinations > kMostCombinations) return false;
    }
    // Each piece's place among its options, counted up like a number whose digits are the pieces.
    std::vector<size_t> at(options.size(), 0);
    std::vector<int> flows(options.size(), -1);
    while (true) {
        for (size_t p = 0; p < options.size(); ++p) flows[p] = options[p].empty() ? -1 : options[p][at[p]];
        if (!holds(flows)) return false;
        size_t p = 0;
        while (p < options.size() && (options[p].empty() || ++at[p] == options[p].size())) {
            at[p] = 0;
            ++p;
        }
        if (p == options.size()) return true;
    }
}

}  // namespace

Message PointLabel(const MacPointType& point)
{
    return (point.IsIf() ? Message("Logic point ") : Message("Point ")) + Quote(point.Name);
}

// A way a wearer comes to a piece's root though its root has children: the popup of a style's children
// offers none, as the rules leave every child out, and the macro then draws the piece with its root. The
// styles offered on the way there must each be left in.
struct RootRoute {
    std::vector<std::vector<RuleSpans>> offered;   // each style on the way: none of its rules holds
    std::vector<std::vector<RuleSpans>> withheld;  // each child: one of its rules holds
    bool Reached(const std::vector<int>& flows) const
    {
        return std::none_of(
                   offered.begin(), offered.end(),
                   [&](const std::vector<RuleSpans>& rules) { return AnyRuleHolds(rules, flows); }) &&
               std::all_of(withheld.begin(), withheld.end(),
                           [&](const std::vector<RuleSpans>& rules) { return AnyRuleHolds(rules, flows); });
    }
};

namespace {

// Below the offered style (the root, asked), as the popups follow a choice: every style whose popup can
// offer no child at all, with the rules of the styles offered on the way to it.
void CollectBareRoutes(const LoomwiseDataClass& project, const StyleTree& offered, bool asked, int own,
                       std::vector<std::vector<RuleSpans>>& path, std::vector<RootRoute>& routes)
{
    const StyleTree& end = *offered.OnlyChildEnd();
    if (end.IsLeaf() || (!asked && StyleDisplayName(end) != end.Data.Caption)) return;
    RootRoute route{path, {}};
    for (const StyleTree* child = end.FirstChild; child; child = child->NextSibling)
        route.withheld.push_back(RulesOver(project, *child, own, true));
    if (std::none_of(route.withheld.begin(), route.withheld.end(),
                     [](const std::vector<RuleSpans>& rules) { return rules.empty(); }))
        routes.push_back(std::move(route));
    for (const StyleTree* child = end.FirstChild; child; child = child->NextSibling) {
        path.push_back(RulesOver(project, *child, own, false));
        CollectBareRoutes(project, *child, false, own, path, routes);
        path.pop_back();
    }
}

}  // namespace

bool PointReachesStyle(const LoomwiseDataClass& project, const StyleTree& style, const std::string& name)
{
    if (StylePlaces(style, name)) return true;
    // A point of an earlier piece is computed before the style when a wearer's choice for that piece
    // computes it; the style's code runs for the other choices too, from where the start leaves it.
    for (const PieceType* piece : project.Pieces) {
        if (!piece) continue;
        if (piece->HasStyle(&style)) return false;
        if (AnyPlaces(piece->WearerStyles(), name)) return true;
    }
    return false;
}

bool RecordedOnceAnalysed(const LoomwiseDataClass& project, const std::string& name)
{
    bool recorded = false;
    project.EachStyle([&](StyleTree& style) {
        for (const pMacPointType& point : style.Data.Points) {
            if (!point || recorded) continue;
            recorded = point->Name == name;
            if (!point->IsIf()) continue;
            for (const LWList<LoomwiseRoot>* results : {&point->True, &point->False})
                for (const pLoomwiseRoot& result : *results)
                    recorded = recorded || (result && !result->IsMeasure() &&
                                            result->GetType() == kCodeKind && result->Name == name);
        }
    });
    return recorded;
}

bool StyleUsesMeasure(const LoomwiseDataClass& project, const StyleTree& style, const MeasureType& measure)
{
    // Asked once per style and measurement while a macro is written: the list is scanned for each name.
    const ReadersOfName scan = [&project](const std::string& name, const auto& each) {
        for (const pMeasureType& other : project.Measurements)
            if (other && other->Name != kNoneMeasure && other->UsesMeasure(name)) each(*other);
    };
    return AnyComputedFrom(scan, measure,
                           [&](const std::string& name) { return StyleReadsMeasure(style, name); });
}

MeasureReaders::MeasureReaders(const LoomwiseDataClass& project)
{
    for (const pMeasureType& other : project.Measurements) {
        if (!other || other->Name == kNoneMeasure) continue;
        for (const StringElement* element : other->Measures) {
            if (!element) continue;
            std::vector<const MeasureType*>& readers = m_readers[element->value];
            if (readers.empty() || readers.back() != other.get()) readers.push_back(other.get());
        }
    }
}

const std::vector<const MeasureType*>& MeasureReaders::Of(const std::string& name) const
{
    static const std::vector<const MeasureType*> none;
    const std::vector<const MeasureType*>* found = m_readers.Find(name);
    return found ? *found : none;
}

// An item of a style that reads points, with the points it reads (its own name aside).
struct UnreachedPoints::Reader {
    Message label;                       // "Point Waist", "Logic point Flare", "Object Outline", ...
    std::string name;                    // the item's own name
    const LoomwiseRoot* user = nullptr;  // null for an object
    std::vector<std::string> names;
    bool waiting = false;  // a measurement that waits for a point of the style
};

UnreachedPoints::UnreachedPoints(const LoomwiseDataClass& project)
    : m_project(project), m_measureReaders(project)
{
    for (const pMeasureType& measure : project.Measurements) {
        if (!measure || measure->Name == kNoneMeasure) continue;
        m_measuresNamed[measure->Name].push_back(measure.get());
        m_bracketNames = m_bracketNames || measure->Name.find(']') != std::string::npos;
        if (std::any_of(measure->Points.begin(), measure->Points.end(),
                        [](const StringElement* entry) { return entry != nullptr; }))
            m_pointReaders.push_back(measure.get());
    }
    std::vector<std::pair<int, Placer>> placed;  // each name's number with a style that places it
    size_t points = 0;
    project.EachStyle([&](const StyleTree& style) { points += style.Data.Points.size(); });
    placed.reserve(points);
    m_placedNames.Reserve(points);
    for (const PieceType* piece : project.Pieces) {
        if (!piece) continue;
        const int own = static_cast<int>(m_wearerNumbers.size());
        m_pieceNumbers[piece] = own;
        for (int n = 0; const StyleTree* style = piece->StyleAt(n, false); ++n) {
            m_styleNumbers[style] = n;
            m_stylePieces[style] = piece;
            const auto place = [&](const std::string& name) {
                placed.emplace_back(m_placedNames.Add(name), Placer{style, own});
            };
            for (const pMacPointType& point : style->Data.Points)
                if (point) place(point->Name);
            for (const pMacPointType& step : style->Data.Points)
                if (step && step->IsIf())
                    for (const std::string& name : NamesStepPlaces(*step)) place(name);
        }
        NoteParents(*piece->Root);
        std::vector<std::vector<RuleSpans>> path;
        CollectBareRoutes(project, *piece->Root, true, own, path, m_rootRoutes[piece]);
        std::vector<int>& numbers = m_wearerNumbers.emplace_back();
        const std::vector<const StyleTree*>& choices = m_choices[piece] = Choices(*piece);
        for (const StyleTree* choice : choices) numbers.push_back(m_styleNumbers[choice]);
    }
    IndexPlacers(std::move(placed));
}

// The parent of each style below the root: asked of a chain's every style, a search of the project's
// trees each time would cost the styles of the project for each.
void UnreachedPoints::NoteParents(const StyleTree& root)
{
    m_parents[&root] = nullptr;
    std::vector<const StyleTree*> work{&root};
    while (!work.empty()) {
        const StyleTree* node = work.back();
        work.pop_back();
        for (const StyleTree* child = node->FirstChild; child; child = child->NextSibling) {
            m_parents[child] = node;
            work.push_back(child);
        }
    }
}

// The placers grouped by name, each name's in the order they came (the project's), a style once.
void UnreachedPoints::IndexPlacers(std::vector<std::pair<int, Placer>> placed)
{
    m_placerStarts.assign(m_placedNames.size() + 1, 0);
    for (const auto& [number, placer] : placed) ++m_placerStarts[static_cast<size_t>(number) + 1];
    for (size_t n = 1; n < m_placerStarts.size(); ++n) m_placerStarts[n] += m_placerStarts[n - 1];
    std::vector<uint32_t> next(m_placerStarts.begin(), m_placerStarts.end() - 1);
    m_placers.resize(placed.size());
    for (const auto& [number, placer] : placed) m_placers[next[static_cast<size_t>(number)]++] = placer;
    // A style that places a name twice (a point and a step's result) comes twice in a row: kept once.
    size_t kept = 0;
    for (size_t number = 0; number + 1 < m_placerStarts.size(); ++number) {
        const uint32_t begin = m_placerStarts[number];
        const uint32_t end = m_placerStarts[number + 1];
        m_placerStarts[number] = static_cast<uint32_t>(kept);
        for (uint32_t at = begin; at < end; ++at)
            if (at == begin || m_placers[at].style != m_placers[at - 1].style)
                m_placers[kept++] = m_placers[at];
    }
    m_placerStarts.back() = static_cast<uint32_t>(kept);
    m_placers.resize(kept);
}

std::span<const UnreachedPoints::Placer> UnreachedPoints::PlacersOf(const std::string& name) const
{
    const int number = m_placedNames.Find(name);
    if (number == NameNumbers::kNone) return {};
    const auto at = static_cast<size_t>(number);
    return {m_placers.data() + m_placerStarts[at], m_placers.data() + m_placerStarts[at + 1]};
}

// Whether a style of the piece of that number places the name.
bool UnreachedPoints::PiecePlaces(int piece, const std::string& name) const
{
    const std::span<const Placer> placers = PlacersOf(name);
    return std::any_of(placers.begin(), placers.end(),
                       [&](const Placer& each) { return each.piece == piece; });
}

// Whether every choice a wearer can make for the piece places the name (none when it has no choice).
bool UnreachedPoints::EveryChoicePlaces(const PieceType& piece, std::span<const Placer> placers) const
{
    const std::vector<const StyleTree*>& choices = m_choices.at(&piece);
    return !choices.empty() && std::all_of(choices.begin(), choices.end(), [&](const StyleTree* choice) {
        return std::any_of(placers.begin(), placers.end(),
                           [&](const Placer& each) { return each.style == choice; });
    });
}

// The number of the style's piece, as the rules number the pieces; -1 for a style of no piece.
int UnreachedPoints::PieceNumberOf(const StyleTree& style) const
{
    const auto known = m_stylePieces.find(&style);
    const auto number = m_pieceNumbers.find(known != m_stylePieces.end() ? known->second : style.FindPiece());
    return number == m_pieceNumbers.end() ? -1 : number->second;
}

// The first pieces that hold the name, found once for each name asked: a walk over the pieces for each
// name of each reader of every style of a chain would cost the pieces for each.
const UnreachedPoints::FirstPieces& UnreachedPoints::FirstPiecesOf(const std::string& name) const
{
    const auto [entry, made] = m_firstPieces.try_emplace(name);
    if (!made) return entry->second;
    FirstPieces& first = entry->second;
    const std::span<const Placer> placers = PlacersOf(name);
    for (size_t n = 0; n < placers.size() && !first.every; ++n) {
        const Placer& each = placers[n];
        if (n > 0 && placers[n - 1].piece == each.piece) continue;  // a piece asked once
        if (!first.placing) first.placing = each.piece;
        if (EveryChoicePlaces(*m_stylePieces.at(each.style), placers)) first.every = each.piece;
    }
    return first;
}

UnreachedPoints::~UnreachedPoints() = default;

// What the style places, as every check of a name asks it.
const std::unordered_set<std::string>& UnreachedPoints::Places(const StyleTree& style) const
{
    const auto [entry, made] = m_places.try_emplace(&style);
    if (made)
        for (std::string& name : NamesStylePlaces(style)) entry->second.insert(std::move(name));
    return entry->second;
}

const std::unordered_set<std::string>& UnreachedPoints::OnlyResultsPlace(const StyleTree& style) const
{
    const auto [entry, made] = m_resultsPlace.try_emplace(&style);
    if (made) {
        entry->second = Places(style);
        for (const pMacPointType& point : style.Data.Points)
            if (point) entry->second.erase(point->Name);
    }
    return entry->second;
}

bool UnreachedPoints::Has(const StyleTree& style, const std::string& name) const
{
    return Places(style).count(name) > 0;
}

// The styles a wearer can end with for the piece: the ends of the popups' choices, and the root when the
// rules can leave a popup with no child to offer (the piece's earlier pieces already numbered).
std::vector<const StyleTree*> UnreachedPoints::Choices(const PieceType& piece) const
{
    std::vector<const StyleTree*> choices;
    for (const StyleTree* end : piece.WearerStyles()) choices.push_back(end);
    if (RootReachable(piece)) choices.insert(choices.begin(), piece.Root);
    return choices;
}

// Whether some wearer's choices of the earlier pieces leave a popup of the piece with no child to offer.
bool UnreachedPoints::RootReachable(const PieceType& piece) const
{
    const auto routes = m_rootRoutes.find(&piece);
    if (routes == m_rootRoutes.end() || routes->second.empty()) return false;
    return !EveryCombination(RootRoutePieces(piece), m_wearerNumbers, -1, 0,
                             [&](const std::vector<int>& flows) { return !RootReached(piece, flows); });
}

bool UnreachedPoints::RootReached(const PieceType& piece, const std::vector<int>& flows) const
{
    const auto routes = m_rootRoutes.find(&piece);
    return routes != m_rootRoutes.end() &&
           std::any_of(routes->second.begin(), routes->second.end(),
                       [&](const RootRoute& route) { return route.Reached(flows); });
}

// The pieces the rules on the ways to the piece's root name.
std::set<int> UnreachedPoints::RootRoutePieces(const PieceType& piece) const
{
    std::set<int> pieces;
    const auto routes = m_rootRoutes.find(&piece);
    if (routes != m_rootRoutes.end())
        for (const RootRoute& route : routes->second) {
            for (const std::vector<RuleSpans>& rules : route.offered) AddNamedPieces(rules, pieces);
            for (const std::vector<RuleSpans>& rules : route.withheld) AddNamedPieces(rules, pieces);
        }
    return pieces;
}

// Whether every wearer who makes the choice for an earlier piece is kept from the style by exclusion
// rules, whatever the same wearer chooses for the other earlier pieces the rules name: the style's rules
// (or those of a style above it) hold, or the choice's own do, so that no wearer makes it there. The root
// of a piece whose root has children, where a wearer can get it, is the choice of the wearers whose rules
// leave a popup of it with nothing to offer, and of no others.
bool UnreachedPoints::Withheld(const StyleTree& style, const PieceType& earlier,
                               const StyleTree& choice) const
{
    const auto known = m_withheld.find({&style, &choice});
    if (known != m_withheld.end()) return known->second;
    const PieceType* piece = style.FindPiece();
    const auto own = m_pieceNumbers.find(piece);
    const auto chosen = m_pieceNumbers.find(&earlier);
    const auto number = m_styleNumbers.find(&choice);
    bool withheld = false;
    if (own != m_pieceNumbers.end() && chosen != m_pieceNumbers.end() && number != m_styleNumbers.end()) {
        const std::vector<RuleSpans> rules = WithholdingRules(m_project, style, own->second);
        const std::vector<RuleSpans> unmade = WithholdingRules(m_project, choice, chosen->second);
        // A root no wearer gets is told as the window draws it, as before.
        const std::vector<const StyleTree*>& choices = m_choices.at(&earlier);
        const bool bare = &choice == earlier.Root && !choice.IsLeaf() &&
                          std::find(choices.begin(), choices.end(), &choice) != choices.end();
        std::set<int> pieces = bare ? RootRoutePieces(earlier) : std::set<int>{};
        AddNamedPieces(rules, pieces);
        AddNamedPieces(unmade, pieces);
        withheld = (bare || !rules.empty() || !unmade.empty()) &&
                   EveryCombination(pieces, m_wearerNumbers, chosen->second, number->second,
                                    [&](const std::vector<int>& flows) {
                                        return (bare && !RootReached(earlier, flows)) ||
                                               AnyRuleHolds(rules, flows) || AnyRuleHolds(unmade, flows);
                                    });
    }
    m_withheld[{&style, &choice}] = withheld;
    return withheld;
}

bool UnreachedPoints::RulesWithhold(const StyleTree& style, const std::vector<int>& flows) const
{
    return AnyRuleHolds(WithholdingRules(m_project, style, PieceNumberOf(style)), flows);
}

// Whether the style is its piece's root with children, which a wearer gets only where the rules leave the
// piece's popup nothing to offer, and no choices of the other pieces the rules name, with the choice for
// the earlier piece, leave it so.
bool UnreachedPoints::KeptFromRoot(const StyleTree& style, const PieceType& earlier,
                                   const StyleTree& choice) const
{
    const PieceType* piece = style.FindPiece();
    if (!piece || &style != piece->Root || style.IsLeaf()) return false;
    const auto chosen = m_pieceNumbers.find(&earlier);
    const auto number = m_styleNumbers.find(&choice);
    if (chosen == m_pieceNumbers.end() || number == m_styleNumbers.end()) return false;
    return EveryCombination(RootRoutePieces(*piece), m_wearerNumbers, chosen->second, number->second,
                            [&](const std::vector<int>& flows) { return !RootReached(*piece, flows); });
}

// Every item of the style that reads points: its points in their order (a logic point with the results
// it runs), its objects' vertices, then in the project's order the measurements that wait for a point of
// the style and those the style reads that wait for a point of an earlier piece it may lack (with
// `elsewhere`, any point of an earlier piece: a window's chain may draw a style that lacks it).
std::vector<UnreachedPoints::Reader> UnreachedPoints::Readers(const StyleTree& style, bool elsewhere) const
{
    std::vector<Reader> readers;
    for (const pMacPointType& point : style.Data.Points) {
        if (!point) continue;
        Reader reader{PointLabel(*point), point->Name, point.get(), {}, false};
        reader.names = NamesRead(*point);
        readers.push_back(std::move(reader));
    }
    for (const ObjectType* object : style.Data.Objects) {
        if (!object) continue;
        Reader reader{"Object " + Quote(object->Name), object->Name, nullptr, {}, false};
        reader.names = NamesRead(*object);
        readers.push_back(std::move(reader));
    }
    // Asked for each style of a chain: what the style places is looked up. A measurement without a point
    // parameter neither waits here nor reads a point from elsewhere.
    const std::unordered_set<std::string>& places = Places(style);
    for (const MeasureType* measure : m_pointReaders) {
        const bool waiting = WaitsIn(style, *measure, places);
        if (!waiting) {
            const std::vector<std::string> names = PointsFromElsewhere(*measure, places);
            if (std::none_of(names.begin(), names.end(),
                             [&](const std::string& name) {
                                 return elsewhere || EarlierPieceMayLack(style, name) ||
                                        OwnPiecePlaces(style, name) || OnlyLaterPiecesPlace(style, name);
                             }) ||
                !Reads(style, *measure))
                continue;
        }
        Reader reader{"Measurement " + Quote(measure->Name), measure->Name, measure, {}, waiting};
        reader.names = NamesRead(*measure);
        readers.push_back(std::move(reader));
    }
    return readers;
}

// Whether a wearer of the style may lack a point of an earlier piece: a style of an earlier piece places
// it, and no earlier piece's every choice has it. Where only styles no wearer chooses place it (a step of
// a style above the end of its chain of only children), every wearer lacks it.
bool UnreachedPoints::EarlierPieceMayLack(const StyleTree& style, const std::string& name) const
{
    const int number = PieceNumberOf(style);
    const int own = number < 0 ? std::numeric_limits<int>::max() : number;  // of no piece: all are before it
    const FirstPieces& first = FirstPiecesOf(name);
    return !(first.every && *first.every < own) && first.placing && *first.placing < own;
}

// Whether the style reads the measurement or one computed from it: a measurement is in the closure of
// what the style reads exactly when one computed from it (itself included) is read, bracket names aside.
bool UnreachedPoints::Reads(const StyleTree& style, const MeasureType& measure) const
{
    if (ReadClosure(style).count(measure.Name)) return true;
    if (!m_bracketNames) return false;
    const auto [entry, made] = m_computedFrom.try_emplace(&measure);
    std::vector<std::string>& bracketed = entry->second;
    if (made) {
        const ReadersOfName indexed = [this](const std::string& name, const auto& each) {
            for (const MeasureType* other : m_measureReaders.Of(name)) each(*other);
        };
        AnyComputedFrom(indexed, measure, [&bracketed](const std::string& name) {
            if (name.find(']') != std::string::npos) bracketed.push_back(name);
            return false;
        });
    }
    return std::any_of(bracketed.begin(), bracketed.end(),
                       [&](const std::string& name) { return StyleReadsMeasure(style, name); });
}

// From the names the style's items read, back along the measure parameters: each measurement of a name
// held brings the names its parameters read.
const std::unordered_set<std::string>& UnreachedPoints::ReadClosure(const StyleTree& style) const
{
    const auto [entry, made] = m_readClosure.try_emplace(&style);
    std::unordered_set<std::string>& closure = entry->second;
    if (!made) return closure;
    std::vector<std::string> work;
    for (const std::string& name : MeasuresRead(style))
        if (name.find(']') == std::string::npos && closure.insert(name).second) work.push_back(name);
    while (!work.empty()) {
        const std::string name = std::move(work.back());
        work.pop_back();
        const std::vector<const MeasureType*>* named = m_measuresNamed.Find(name);
        if (!named) continue;
        for (const MeasureType* measure : *named) {
            std::unordered_set<std::string> reads;
            measure->AddMeasureNamesRead(reads);
            for (const std::string& read : reads)
                if (closure.insert(read).second) work.push_back(read);
        }
    }
    return closure;
}

// The names of the measurements the style's points and objects read (as StyleReadsMeasure finds them,
// bracket names aside), gathered once: a scan of the style's items for each measurement asked would cost
// the styles times the measurements times the items.
const std::unordered_set<std::string>& UnreachedPoints::MeasuresRead(const StyleTree& style) const
{
    const auto [entry, made] = m_measuresRead.try_emplace(&style);
    if (made) {
        for (const pMacPointType& point : style.Data.Points)
            if (point) point->AddMeasureNamesRead(entry->second);
        for (const ObjectType* object : style.Data.Objects)
            if (object) object->AddMeasureNamesRead(entry->second);
    }
    return entry->second;
}

bool UnreachedPoints::OwnPiecePlaces(const StyleTree& style, const std::string& name) const
{
    const auto piece = m_pieceNumbers.find(style.FindPiece());
    return piece != m_pieceNumbers.end() && PiecePlaces(piece->second, name);
}

bool UnreachedPoints::OnlyLaterPiecesPlace(const StyleTree& style, const std::string& name) const
{
    const std::optional<int> first = FirstPiecesOf(name).placing;
    const int own = PieceNumberOf(style);
    return first && own >= 0 && *first > own;
}

void UnreachedPoints::Check(const StyleTree& style, const Message& label, const LoomwiseRoot* user,
                            const std::string& name, bool later, std::vector<UnreachedPoint>& found) const
{
    // A name only a step's result places in the style, read by a point above that step: the reader sees
    // what the name held before, where the start leaves it (PlacedInSight). Objects and measurements come
    // after the style's points. A point of the style read from above is left to the designer: a code
    // point may write it (a loop's counter), and a loop reads it again after it.
    if (name.empty()) return;
    if (Has(style, name)) {
        const auto* point = user && !user->IsMeasure() ? dynamic_cast<const MacPointType*>(user) : nullptr;
        if (point && OnlyResultsPlace(style).count(name) && !PlacedInSight(style, *point, name))
            AddOnce(found, {PlacedAfterText(label, name, style), user, name, &style, user->Name});
        return;
    }
    // A point of another style of the same piece: the style's functions never set it. A point only a
    // later piece places is set after the style's functions have run.
    if (!OwnPiecePlaces(style, name) && !(later && OnlyLaterPiecesPlace(style, name))) return;
    AddOnce(found, {UnreachedText(label, name, style), user, name, &style, user ? user->Name : ""});
}

std::vector<UnreachedPoint> UnreachedPoints::Find(const StyleTree& style) const
{
    std::vector<UnreachedPoint> found;
    for (const Reader& reader : Readers(style)) {
        // A measurement the style reads but does not compute is computed before the style's functions
        // run: told where it reads a name another style of the piece places, or one only a later piece
        // places. One that waits here for a name only a later piece places is computed there: told only
        // where the style reads it.
        const auto* measure =
            reader.user && reader.user->IsMeasure() ? static_cast<const MeasureType*>(reader.user) : nullptr;
        const bool later = !measure || !reader.waiting || Reads(style, *measure);
        for (const std::string& name : reader.names)
            Check(style, reader.label, reader.user, name, later, found);
    }
    return found;
}

std::vector<UnreachedPoint> UnreachedPoints::FindInEarlierPieces(const StyleTree& style,
                                                                 const std::vector<StyleTree*>& drawn,
                                                                 bool unchosenOnly) const
{
    std::vector<UnreachedPoint> found;
    // Only a drawn style no wearer chooses is named then: with none drawn, the items are not asked.
    if (unchosenOnly && std::none_of(drawn.begin(), drawn.end(),
                                     [&](const StyleTree* each) { return each && NoWearerChooses(*each); }))
        return found;
    std::vector<const PieceType*> earlier;
    for (const PieceType* piece : m_project.Pieces) {
        if (!piece) continue;
        if (piece->HasStyle(&style)) break;
        earlier.push_back(piece);
    }
    for (const Reader& reader : Readers(style, !drawn.empty())) {
        // A measurement that waits here but is not written into the style's function is told as such.
        if (reader.waiting &&
            !ComputedIn(m_project, style, *static_cast<const MeasureType*>(reader.user), Places(style)))
            continue;
        for (const std::string& name : reader.names) {
            if (name.empty() || Has(style, name)) continue;
            // A window's chain may also hold a style no wearer chooses (NoWearerChooses): it is named
            // where it lacks a name its piece's other styles place, though every wearer's choice places it.
            const bool mayLack = EarlierPieceMayLack(style, name) && !unchosenOnly;
            if (!mayLack && (drawn.empty() || DrawnPlaces(drawn, earlier, name))) continue;
            for (size_t p = 0; p < earlier.size(); ++p) {
                if (!PiecePlaces(m_pieceNumbers.at(earlier[p]), name)) continue;
                std::vector<const StyleTree*> named = m_choices.at(earlier[p]);
                if (!drawn.empty()) {
                    named.clear();
                    for (const StyleTree* each : drawn)
                        if (each && earlier[p]->HoldsNode(each) && (mayLack || NoWearerChooses(*each)))
                            named.push_back(each);
                }
                for (const StyleTree* lacking : named)
                    if (!Has(*lacking, name) && !Withheld(style, *earlier[p], *lacking))
                        AddOnce(found, {UnreachedText(reader.label, name, *lacking), reader.user, name,
                                        lacking, reader.name});
            }
        }
    }
    return found;
}

// Whether a style the window draws for one of the earlier pieces places the name.
bool UnreachedPoints::DrawnPlaces(const std::vector<StyleTree*>& drawn,
                                  const std::vector<const PieceType*>& earlier, const std::string& name) const
{
    for (const StyleTree* each : drawn)
        if (each && Has(*each, name) &&
            std::any_of(earlier.begin(), earlier.end(),
                        [&](const PieceType* piece) { return piece->HoldsNode(each); }))
            return true;
    return false;
}

// What a wearer of the style that lacks the point gets from the macro: a measurement that neither the
// style's own function nor a style of an earlier or a later piece computes is not computed for that
// wearer; anything else reads the point where the start leaves it.
Message UnreachedPoints::WearerOutcome(const UnreachedPoint& each) const
{
    const auto* measure =
        each.user && each.user->IsMeasure() ? static_cast<const MeasureType*>(each.user) : nullptr;
    if (measure && !ComputedIn(m_project, *each.lacking, *measure, Places(*each.lacking)) &&
        !ComputedBefore(*each.lacking, *measure) && !ComputedAfter(*each.lacking, *measure))
        return "the macro does not compute " + Quote(each.item) + " in " + Quote(each.lacking->Data.Caption);
    return "a wearer of " + Quote(each.lacking->Data.Caption) + " gets " + Quote(each.item) + " with " +
           Quote(each.point) + " at 0, 0";
}

bool UnreachedPoints::ComputedBefore(const StyleTree& style, const MeasureType& measure) const
{
    for (const PieceType* piece : m_project.Pieces) {
        if (!piece) continue;
        if (piece->HoldsNode(&style)) return false;
        for (int n = 0; const StyleTree* other = piece->StyleAt(n, false); ++n)
            if (ComputedIn(m_project, *other, measure, Places(*other))) return true;
    }
    return false;
}

bool UnreachedPoints::ComputedAfter(const StyleTree& style, const MeasureType& measure) const
{
    bool after = false;
    for (const PieceType* piece : m_project.Pieces) {
        if (!piece) continue;
        if (after)
            for (int n = 0; const StyleTree* other = piece->StyleAt(n, false); ++n)
                if (ComputedIn(m_project, *other, measure, Places(*other))) return true;
        after = after || piece->HoldsNode(&style);
    }
    return false;
}

namespace {

// Each name the point's code or its results' (nested too) yields, once, in order.
void AddCodeNames(const MacPointType& point,
                  const std::function<std::vector<std::string>(const std::string&)>& of,
                  std::vector<std::string>& names)
{
    for (std::string& name : of(point.CodeData))
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    for (const LWList<LoomwiseRoot>* results : {&point.True, &point.False})
        for (const pLoomwiseRoot& item : *results)
            if (const auto* result = dynamic_cast<const MacPointType*>(item.get()))
                AddCodeNames(*result, of, names);
}

// The caption of the piece that holds the style of the name; empty when none does.
std::string PieceOfStyle(const LoomwiseDataClass& project, const std::string& styleName)
{
    const ChosenStyleSpan span = FindChosenStyleSpan(project, styleName);
    int n = 0;
    for (const PieceType* piece : project.Pieces)
        if (piece && n++ == span.piece) return piece->GetName();
    return {};
}

}  // namespace

std::vector<NoWearerStyleTest> StyleTestsForNoWearer(const LoomwiseDataClass& project, const StyleTree& style)
{
    std::vector<NoWearerStyleTest> found;
    const auto left = [&project](const std::string& code) { return StylesTestedForNoWearer(code, project); };
    for (const pMacPointType& point : style.Data.Points) {
        if (!point) continue;
        std::vector<std::string> names;
        AddCodeNames(*point, left, names);
        for (const std::string& name : names) {
            const Quoted quoted = Quote(name);
            const Message test =
                "@Piece[" + Quote(PieceOfStyle(project, name)) + "].Value == @Style[" + quoted + "]";
            found.push_back({PointLabel(*point) + " uses @Style[" + quoted + "] outside a test " + test +
                                 ": style " + quoted +
                                 " has choices below it, so no wearer's choice equals it",
                             point.get(), name});
        }
    }
    return found;
}

bool UnreachedPoints::NoWearerChooses(const StyleTree& style) const
{
    // A piece's root is its own drawing, the Style Manager's choice before any other: not counted.
    const auto parent = m_parents.find(&style);
    if (parent == m_parents.end() ? !StyleTree::FindParent(&style) : !parent->second) return false;
    const PieceType* piece = style.FindPiece();
    const auto choices = m_choices.find(piece);
    return choices != m_choices.end() &&
           std::find(choices->second.begin(), choices->second.end(), &style) == choices->second.end();
}

// The drawn style no wearer chooses that the style of the name lies below (past the end of its chain of
// only children), if any.
const StyleTree* UnreachedPoints::DrawnAbove(const std::string& name,
                                             const std::vector<StyleTree*>& drawn) const
{
    const ChosenStyleSpan named = FindChosenStyleSpan(m_project, name);
    if (named.first <= 0) return nullptr;
    for (const StyleTree* each : drawn) {
        if (!each || !NoWearerChooses(*each)) continue;
        const auto piece = m_pieceNumbers.find(each->FindPiece());
        if (piece == m_pieceNumbers.end() || piece->second != named.piece) continue;
        const ChosenStyleSpan span = FindChosenStyleSpan(m_project, each->Data.Caption);
        if (span.first < named.first && named.first <= span.last) return each;
    }
    return nullptr;
}

std::vector<NoWearerStyleTest> UnreachedPoints::DrawnStyleTests(const StyleTree& style,
                                                                const std::vector<StyleTree*>& drawn,
                                                                bool laterInChain) const
{
    std::vector<NoWearerStyleTest> found;
    const auto named = [](const std::string& code) { return ReferencedNames(code, "@Style["); };
    for (const pMacPointType& point : style.Data.Points) {
        if (!point) continue;
        std::vector<std::string> names;
        AddCodeNames(*point, named, names);
        for (const std::string& name : names)
            if (const StyleTree* above = DrawnAbove(name, drawn))
                found.push_back({PointLabel(*point) + " tests @Style[" + Quote(name) +
                                     "], a choice below style " + Quote(above->Data.Caption) +
                                     ": the window draws " + Quote(PieceOfStyle(m_project, name)) + " as " +
                                     Quote(above->Data.Caption) + ", which no wearer's choice equals",
                                 point.get(), name});
    }
    if (!laterInChain) return found;
    // A test no wearer meets holds in the window where a drawn style's chain ends where its style's does.
    for (NoWearerStyleTest& each : StyleTestsForNoWearer(m_project, style)) {
        const ChosenStyleSpan tested = FindChosenStyleSpan(m_project, each.style);
        const bool held = std::any_of(drawn.begin(), drawn.end(), [&](const StyleTree* one) {
            if (!one) return false;
            const ChosenStyleSpan span = FindChosenStyleSpan(m_project, one->Data.Caption);
            return span.piece == tested.piece && span.first == tested.first;
        });
        if (held) found.push_back(std::move(each));
    }
    return found;
}

std::vector<Message> UnreachedPoints::MacroLines() const
{
    std::vector<Message> lines;
    const auto add = [&lines](Message line) {
        if (std::none_of(lines.begin(), lines.end(),
                         [&](const Message& other) { return other.View() == line.View(); }))
            lines.push_back(std::move(line));
    };
    m_project.EachStyle([&](StyleTree& style) {
        for (const UnreachedPoint& each : Find(style)) {
            const bool measure = each.user && each.user->IsMeasure();
            if (!measure)
                add(each.text);
            else if (const auto& read = *static_cast<const MeasureType*>(each.user);
                     WaitsIn(style, read, Places(style)) && !ComputedIn(m_project, style, read, Places(style)))
                add(each.text + ": the macro does not compute " + Quote(each.item) + " in " +
                    Quote(style.Data.Caption));
            else  // computed in the style's function, or before it runs
                add(each.text + ": a wearer of " + Quote(style.Data.Caption) + " gets " + Quote(each.item) +
                    " with " + Quote(each.point) + " at 0, 0");
        }
        for (const UnreachedPoint& each : FindInEarlierPieces(style, {}))
            add(each.text + ": " + WearerOutcome(each));
        for (const NoWearerStyleTest& each : StyleTestsForNoWearer(m_project, style)) add(each.text);
        if (Message unasked = RulesNeverAsked(m_project, style); !unasked.Empty()) add(std::move(unasked));
    });
    return lines;
}

}  // namespace lw

// The one table of the names a scope holds and the one scan of the names an item reads.
#include "model/namescopes.h"

#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>

namespace lw {

namespace {

const std::string kNameKey = "Name";  // a point parameter that holds the item's own name

bool Kept(const LeftOut& leftOut, const LoomwiseRoot& item)
{
    return !leftOut || !leftOut(item);
}

// The names that the step's results place, results of a step within them after that step's name, the
// True results before the False ones; a result left out takes those within it along. Stops, and answers
// true, once visit does.
template <typename Visit>
bool AnyResultName(const MacPointType& step, const Visit& visit, const LeftOut& leftOut)
{
    for (const LWList<LoomwiseRoot>* results : {&step.True, &step.False})
        for (const pLoomwiseRoot& item : *results) {
            if (!item || item->IsMeasure() || !Kept(leftOut, *item)) continue;
            const auto& point = static_cast<const MacPointType&>(*item);
            if (visit(point.Name)) return true;
            if (point.IsIf() && AnyResultName(point, visit, leftOut)) return true;
        }
    return false;
}

// Whether the style holds a name for which holds is true.
template <typename Holds>
bool AnyHeld(const StyleTree& style, const Holds& holds, const LeftOut& leftOut)
{
    for (const pMacPointType& point : style.Data.Points) {
        if (!point || !Kept(leftOut, *point)) continue;
        if (holds(point->Name)) return true;
        if (point->IsIf() && AnyResultName(*point, holds, leftOut)) return true;
    }
    return false;
}

template <typename Visit>
bool AnyStyle(const LoomwiseDataClass& project, const Visit& visit)
{
    for (PieceType* piece : project.Pieces) {
        if (!piece || !piece->Root) continue;
        std::vector<StyleTree*> styles;
        piece->Root->CollectSubtree(styles);
        for (const StyleTree* style : styles)
            if (visit(*style)) return true;
    }
    return false;
}

// Each name the item reads (see the header), until visit answers true; whether it did. The item's own
// name is skipped by the caller, which knows which name is its own.
using NameVisit = std::function<bool(const std::string&)>;

bool AnyRead(const LoomwiseRoot& item, const NameVisit& visit, const LeftOut& leftOut)
{
    if (item.IsMeasure()) {
        for (const StringElement* entry : item.Points)
            if (entry && visit(entry->value)) return true;
        return false;
    }
    const auto* point = dynamic_cast<const MacPointType*>(&item);
    if (point) {
        for (const std::string& name : ReferencedNames(point->CodeData, "@Point["))
            if (visit(name)) return true;
        for (const LWList<LoomwiseRoot>* results : {&point->True, &point->False})
            for (const pLoomwiseRoot& result : *results) {
                if (!result || !Kept(leftOut, *result)) continue;
                if (result->IsMeasure()) {
                    if (AnyRead(*result, visit, leftOut)) return true;
                    continue;
                }
                // The result's name, then what the result reads besides its own name.
                if (visit(result->Name)) return true;
                const auto others = [&](const std::string& name) {
                    return name != result->Name && visit(name);
                };
                if (AnyRead(*result, others, leftOut)) return true;
            }
    }
    for (const StringElement* entry : item.Points)
        if (entry && entry->key != kNameKey && visit(entry->value)) return true;
    return false;
}

// The item's own name, which it never reads: a point's; a measurement reads point names only.
const std::string& OwnName(const LoomwiseRoot& item)
{
    static const std::string none;
    return item.IsMeasure() ? none : item.Name;
}

// Whether the item, or an item within it, is one that leftOut names.
bool Touched(const LoomwiseRoot& item, const LeftOut& leftOut)
{
    if (!Kept(leftOut, item)) return true;
    if (item.IsMeasure()) return false;
    const auto& point = static_cast<const MacPointType&>(item);
    for (const LWList<LoomwiseRoot>* results : {&point.True, &point.False})
        for (const pLoomwiseRoot& result : *results)
            if (result && Touched(*result, leftOut)) return true;
    return false;
}

// The placings of the name at or within the item that stay when what leftOut names goes, added to staying.
void CollectStaying(const LoomwiseRoot& item, const std::string& name, const LeftOut& leftOut,
                    std::unordered_set<const LoomwiseRoot*>& staying)
{
    if (item.IsMeasure() || !Kept(leftOut, item)) return;
    if (item.Name == name) staying.insert(&item);
    const auto& point = static_cast<const MacPointType&>(item);
    for (const LWList<LoomwiseRoot>* results : {&point.True, &point.False})
        for (const pLoomwiseRoot& result : *results)
            if (result) CollectStaying(*result, name, leftOut, staying);
}

// The results within the item, at any depth.
void CollectWithin(const LoomwiseRoot& item, std::unordered_set<const LoomwiseRoot*>& within)
{
    if (item.IsMeasure()) return;
    const auto& point = static_cast<const MacPointType&>(item);
    for (const LWList<LoomwiseRoot>* results : {&point.True, &point.False})
        for (const pLoomwiseRoot& result : *results)
            if (result && within.insert(result.get()).second) CollectWithin(*result, within);
}

// Whether the code reads a part of the point named name before writing it: "@Point[N].X" read in a
// statement before one that assigns "@Point[N].X" has ended (".Y" the same; the point as a whole before
// both are assigned). Such a code reads what the name held before its point.
bool CodeReadsBeforeWriting(std::string_view code, const std::string& name)
{
    const std::string opening = "@Point[" + name + "]";
    bool written[2] = {false, false};  // X, Y, by statements ended
    bool pending[2] = {false, false};  // assigned in the statement running
    size_t from = 0;
    for (size_t at = code.find(opening); at != std::string_view::npos; at = code.find(opening, at)) {
        for (; from < at; ++from)
            if (code[from] == ';') {
                written[0] = written[0] || pending[0];
                written[1] = written[1] || pending[1];
                pending[0] = pending[1] = false;
            }
        at += opening.size();
        int part = -1;  // the point as a whole
        if (code.substr(at, 2) == ".X" || code.substr(at, 2) == ".x") part = 0;
        if (code.substr(at, 2) == ".Y" || code.substr(at, 2) == ".y") part = 1;
        size_t next = part < 0 ? at : at + 2;
        while (next < code.size() && (code[next] == ' ' || code[next] == '\t')) ++next;
        const bool assigned = next < code.size() && code[next] == '=' && code.substr(next, 2) != "==";
        if (assigned && part >= 0) {
            pending[part] = true;
            continue;
        }
        if (part >= 0 ? !written[part] : !(written[0] && written[1])) return true;
    }
    return false;
}

// Whether a result of the name reads what the name held before it: a parameter naming it, or its code
// reading it before writing it.
bool ResultReadsItsFormerSelf(const LoomwiseRoot& result, const std::string& name)
{
    if (result.IsMeasure() || result.Name != name) return false;
    for (const StringElement* entry : result.Points)
        if (entry && entry->key != kNameKey && entry->value == name) return true;
    return CodeReadsBeforeWriting(static_cast<const MacPointType&>(result).CodeData, name);
}

// Whether the point reads the name as a reader of what the name held before it. A point whose own results
// place the name reads it so only in its condition, its parameters, what a result reads or a result of
// the name that reads what it held (ResultReadsItsFormerSelf): where its
// condition fails the name keeps what it held for the items after it, which read it themselves.
bool ReadsWhatCameBefore(const MacPointType& point, const std::string& name, const LeftOut& leftOut)
{
    if (!ReadsName(point, name, leftOut)) return false;
    const auto same = [&](const std::string& each) { return each == name; };
    if (!point.IsIf() || !AnyResultName(point, same, leftOut)) return true;
    const auto names = ReferencedNames(point.CodeData, "@Point[");
    if (std::find(names.begin(), names.end(), name) != names.end()) return true;
    for (const StringElement* entry : point.Points)
        if (entry && entry->key != kNameKey && entry->value == name) return true;
    for (const LWList<LoomwiseRoot>* results : {&point.True, &point.False})
        for (const pLoomwiseRoot& result : *results)
            if (result && Kept(leftOut, *result) &&
                (ReadsName(*result, name, leftOut) || ResultReadsItsFormerSelf(*result, name)))
                return true;
    return false;
}

// The style and the styles down its chain of only children: what a wearer of the style computes of its
// piece, in the order ChainPlaces asks them.
template <typename Visit>
void EachOfChain(const StyleTree& style, const Visit& visit)
{
    for (const StyleTree* at = &style; at;
         at = at->FirstChild && !at->FirstChild->NextSibling ? at->FirstChild : nullptr)
        visit(*at);
}

// The point's own results that are out of its sight when it reads the name: in each of its lists, the
// results from the last one that reads the name on (with the results within them). Its condition, and a
// name where its condition fails, read what the name held before the point; a result reads the results
// before it in its list.
void CollectOwnOutOfSight(const MacPointType& point, const std::string& name,
                          std::unordered_set<const LoomwiseRoot*>& out)
{
    for (const LWList<LoomwiseRoot>* results : {&point.True, &point.False}) {
        size_t inSight = 0;  // the results before the last one that reads the name
        size_t n = 0;
        for (const pLoomwiseRoot& result : *results) {
            ++n;
            if (result && ReadsName(*result, name)) inSight = n - 1;
        }
        n = 0;
        for (const pLoomwiseRoot& result : *results)
            if (result && n++ >= inSight && out.insert(result.get()).second) CollectWithin(*result, out);
    }
}

// Whether the style's point is the reader, or its copy in a style of the reader's chain.
bool IsReader(const MacPointType& point, const MacPointType& reader)
{
    return &point == &reader || point.Name == reader.Name;
}

// What a point of the style reads of a name is what the name held before it: in the style, and in each
// style down its chain where the point is computed at its place in the list, the points after it (with
// their results) and its own results from the last that reads the name on (CollectOwnOutOfSight) are out
// of its sight, besides what leftOut names.
LeftOut OutOfSight(const StyleTree& style, const MacPointType& reader, const std::string& name,
                   LeftOut leftOut)
{
    auto out = std::make_shared<std::unordered_set<const LoomwiseRoot*>>();
    EachOfChain(style, [&](const StyleTree& each) {
        bool past = false;
        for (const pMacPointType& point : each.Data.Points) {
            if (!point) continue;
            if (past && out->insert(point.get()).second) CollectWithin(*point, *out);
            if (!past && IsReader(*point, reader)) {
                CollectOwnOutOfSight(*point, name, *out);
                past = true;
            }
        }
    });
    return [out, leftOut = std::move(leftOut)](const LoomwiseRoot& item) {
        return out->count(&item) != 0 || !Kept(leftOut, item);
    };
}

// Whether the point places the name: its own name, or a name its results (at any depth) place.
bool PointPlaces(const MacPointType& point, const std::string& name, const LeftOut& leftOut)
{
    if (!Kept(leftOut, point)) return false;
    if (point.Name == name) return true;
    return point.IsIf() && AnyResultName(
                               point, [&](const std::string& each) { return each == name; }, leftOut);
}

}  // namespace

// --- The table ---

std::vector<std::string> NamesStylePlaces(const StyleTree& style)
{
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    const auto add = [&](const std::string& name) {
        if (seen.insert(name).second) names.push_back(name);
        return false;
    };
    for (const pMacPointType& point : style.Data.Points)
        if (point) add(point->Name);
    for (const pMacPointType& step : style.Data.Points)
        if (step && step->IsIf()) AnyResultName(*step, add, {});
    return names;
}

std::vector<std::string> NamesStepPlaces(const MacPointType& step)
{
    std::vector<std::string> names;
    AnyResultName(step,
                  [&](const std::string& name) {
                      names.push_back(name);
                      return false;
                  },
                  {});
    return names;
}

const MacPointType* StepPlacing(const StyleTree& style, const std::string& name)
{
    for (const pMacPointType& step : style.Data.Points)
        if (step && step->IsIf() &&
            AnyResultName(*step, [&](const std::string& each) { return each == name; }, {}))
            return step.get();
    return nullptr;
}

bool ResultPlacesPoint(const LoomwiseDataClass& project, const std::string& name)
{
    return AnyStyle(project, [&](const StyleTree& style) {
        for (const pMacPointType& step : style.Data.Points)
            if (step && step->IsIf() &&
                AnyResultName(*step, [&](const std::string& each) { return each == name; }, {}))
                return true;
        return false;
    });
}

bool StylePlaces(const StyleTree& style, const std::string& name, const LeftOut& leftOut)
{
    return AnyHeld(
        style, [&](const std::string& each) { return each == name; }, leftOut);
}

bool ChainPlaces(const StyleTree& style, const std::string& name, const LeftOut& leftOut)
{
    for (const StyleTree* at = &style; at;
         at = at->FirstChild && !at->FirstChild->NextSibling ? at->FirstChild : nullptr)
        if (StylePlaces(*at, name, leftOut)) return true;
    return false;
}

bool PiecePlaces(const PieceType& piece, const std::string& name, const LeftOut& leftOut)
{
    if (!piece.Root) return false;
    std::vector<StyleTree*> styles;
    piece.Root->CollectSubtree(styles);
    for (const StyleTree* style : styles)
        if (StylePlaces(*style, name, leftOut)) return true;
    return false;
}

std::vector<std::string> NamesRootPlaces(const PieceType& piece)
{
    std::vector<std::string> names;
    if (piece.Root)
        for (std::string& name : NamesStylePlaces(*piece.Root))
            if (name != kStartKind) names.push_back(std::move(name));
    return names;
}

bool ReaderSees(const LoomwiseDataClass& project, const PieceType* piece, const StyleTree* style,
                const std::string& name, const LeftOut& leftOut)
{
    if (style && ChainPlaces(*style, name, leftOut)) return true;
    for (PieceType* earlier : project.Pieces) {
        if (piece && earlier == piece) break;
        if (earlier && PiecePlaces(*earlier, name, leftOut)) return true;
    }
    return false;
}

bool PlacedInSight(const StyleTree& style, const MacPointType& reader, const std::string& name)
{
    // What OutOfSight keeps in the reader's sight in its own style: the points above it. A step whose own
    // results place the name is its placer there, whatever it reads of what came before.
    for (const pMacPointType& point : style.Data.Points) {
        if (!point) continue;
        if (PointPlaces(*point, name, {})) return true;
        if (IsReader(*point, reader)) return false;
    }
    return StylePlaces(style, name);  // the reader is no point of the style: the style as a whole
}

bool NameTakenIgnoringCase(const LoomwiseDataClass& project, const std::string& name)
{
    const auto same = [&](const std::string& each) { return SameIgnoringCase(each, name); };
    return AnyStyle(project, [&](const StyleTree& style) { return AnyHeld(style, same, {}); });
}

bool NameHeld(const LoomwiseDataClass& project, const std::string& name)
{
    return AnyStyle(project, [&](const StyleTree& style) { return StylePlaces(style, name); });
}

std::vector<std::string> NamesPointHolds(const MacPointType& point)
{
    std::vector<std::string> names{point.Name};
    if (point.IsIf())
        for (std::string& name : NamesStepPlaces(point)) names.push_back(std::move(name));
    return names;
}

// --- Measurement names results write ---

namespace {

// The names of the measurements among the step's results, and among those of a step within them, until
// visit answers true; whether it did.
template <typename Visit>
bool AnyMeasureResult(const MacPointType& step, const Visit& visit)
{
    for (const LWList<LoomwiseRoot>* results : {&step.True, &step.False})
        for (const pLoomwiseRoot& item : *results) {
            if (!item) continue;
            if (item->IsMeasure()) {
                if (visit(item->Name)) return true;
                continue;
            }
            const auto& point = static_cast<const MacPointType&>(*item);
            if (point.IsIf() && AnyMeasureResult(point, visit)) return true;
        }
    return false;
}

template <typename Visit>
bool AnyWritten(const LoomwiseDataClass& project, const Visit& visit)
{
    return AnyStyle(project, [&](const StyleTree& style) {
        for (const pMacPointType& step : style.Data.Points)
            if (step && step->IsIf() && AnyMeasureResult(*step, visit)) return true;
        return false;
    });
}

}  // namespace

bool ResultWritesMeasure(const LoomwiseDataClass& project, const std::string& name)
{
    return AnyWritten(project, [&](const std::string& each) { return each == name; });
}

std::vector<std::string> NamesResultsWrite(const LoomwiseDataClass& project)
{
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    AnyWritten(project, [&](const std::string& name) {
        if (seen.insert(name).second) names.push_back(name);
        return false;
    });
    return names;
}

// --- The scan ---

std::vector<std::string> NamesRead(const LoomwiseRoot& item, const LeftOut& leftOut)
{
    std::vector<std::string> names;
    if (!Kept(leftOut, item)) return names;
    const std::string& own = OwnName(item);
    AnyRead(
        item,
        [&](const std::string& name) {
            if (!name.empty() && name != own) names.push_back(name);
            return false;
        },
        leftOut);
    return names;
}

std::vector<std::string> NamesRead(const ObjectType& object)
{
    std::vector<std::string> names;
    for (const ConnectionType* vertex : object.Connections)
        if (vertex && !vertex->PointName.empty()) names.push_back(vertex->PointName);
    return names;
}

bool ReadsName(const LoomwiseRoot& item, const std::string& name, const LeftOut& leftOut)
{
    if (name.empty() || name == OwnName(item) || !Kept(leftOut, item)) return false;
    return AnyRead(
        item, [&](const std::string& each) { return each == name; }, leftOut);
}

bool ReadsName(const ObjectType& object, const std::string& name)
{
    return !name.empty() && object.FindConnection(name) != nullptr;
}

std::vector<std::string> ReferencedNames(std::string_view code, std::string_view opening)
{
    std::vector<std::string> names;
    for (size_t at = code.find(opening); at != std::string_view::npos; at = code.find(opening, at)) {
        at += opening.size();
        const size_t end = code.find(']', at);
        if (end == std::string_view::npos) break;
        names.emplace_back(code.substr(at, end - at));
        at = end;
    }
    return names;
}

// --- Readers over the project ---

ReaderText PieceReaderOf(const PieceType& piece, const std::string& name)
{
    if (!piece.Root) return {};
    std::vector<StyleTree*> styles;
    piece.Root->CollectSubtree(styles);
    for (const StyleTree* style : styles)
        for (const pMacPointType& point : style->Data.Points)
            if (point && ReadsName(*point, name)) return "Point \'" + Quote(point->Name) + "\'";
    for (const StyleTree* style : styles)
        for (const ObjectType* object : style->Data.Objects)
            if (object && ReadsName(*object, name)) return "Object \'" + Quote(object->Name) + "\'";
    return {};
}

namespace {

// The measurements of the project that read the point name, and those over them.
std::vector<std::string> MeasuresOver(const LoomwiseDataClass& project, const std::string& name)
{
    std::vector<std::string> over;
    for (bool grew = true; grew;) {
        grew = false;
        for (const pMeasureType& measure : project.Measurements) {
            if (!measure || std::find(over.begin(), over.end(), measure->Name) != over.end()) continue;
            const bool reads = ReadsName(*measure, name) ||
                               std::any_of(over.begin(), over.end(), [&](const std::string& each) {
                                   return measure->UsesMeasure(each);
                               });
            if (reads) {
                over.push_back(measure->Name);
                grew = true;
            }
        }
    }
    return over;
}

}  // namespace

ReaderText PieceMeasureReaderOf(const LoomwiseDataClass& project, const PieceType& piece,
                                const std::string& name)
{
    if (!piece.Root) return {};
    const std::vector<std::string> over = MeasuresOver(project, name);
    if (over.empty()) return {};
    const auto uses = [&](const auto& item) {
        return std::any_of(over.begin(), over.end(),
                           [&](const std::string& each) { return item.UsesMeasure(each); });
    };
    std::vector<StyleTree*> styles;
    piece.Root->CollectSubtree(styles);
    for (const StyleTree* style : styles)
        for (const pMacPointType& point : style->Data.Points)
            if (point && uses(*point)) return "Point \'" + Quote(point->Name) + "\'";
    for (const StyleTree* style : styles)
        for (const ObjectType* object : style->Data.Objects)
            if (object && uses(*object)) return "Object \'" + Quote(object->Name) + "\'";
    return {};
}

namespace {

// Whether a point that reads the name reads otherwise once the change is made.
using PointReadsOtherwise =
    std::function<bool(const PieceType* piece, const StyleTree* style, const MacPointType& point)>;
// Whether an object of the style (a measurement: no piece, no style) reads otherwise once the change is made.
using ItemReadsOtherwise = std::function<bool(const PieceType* piece, const StyleTree* style)>;

// The one walk of the readers of the name: piece by piece its points and then its objects (not those of
// the styles going), then the measurements; the first whose reading the test finds changed.
ReaderText FirstReaderOf(const LoomwiseDataClass& project, const std::string& name, const LeftOut& leftOut,
                         const StylesTakenAway& going, const PointReadsOtherwise& pointChanged,
                         const ItemReadsOtherwise& itemChanged)
{
    const auto goes = [&](const StyleTree* style) {
        return std::find(going.begin(), going.end(), style) != going.end();
    };
    for (PieceType* piece : project.Pieces) {
        if (!piece || !piece->Root) continue;
        std::vector<StyleTree*> styles;
        piece->Root->CollectSubtree(styles);
        for (const StyleTree* style : styles)
            for (const pMacPointType& point : style->Data.Points)
                if (point && ReadsWhatCameBefore(*point, name, leftOut) && pointChanged(piece, style, *point))
                    return "Point '" + Quote(point->Name) + "'";
        for (const StyleTree* style : styles)
            for (const ObjectType* object : style->Data.Objects)
                if (object && !goes(style) && ReadsName(*object, name) && itemChanged(piece, style))
                    return "Object '" + Quote(object->Name) + "'";
    }
    for (const pMeasureType& measure : project.Measurements)
        if (measure && ReadsName(*measure, name, leftOut) && itemChanged(nullptr, nullptr))
            return "Measure '" + Quote(measure->Name) + "'";
    return {};
}

}  // namespace

ReaderText UnseeingReaderOf(const LoomwiseDataClass& project, const std::string& name, const LeftOut& leftOut,
                            const StylesTakenAway& going)
{
    // A reader that saw a holder of the name and sees none once what leftOut names goes; one that saw
    // none reads the same as before.
    const auto madeUnseeing = [&](const PieceType* piece, const StyleTree* style, const LeftOut& before,
                                  const LeftOut& after) {
        return ReaderSees(project, piece, style, name, before) &&
               !ReaderSees(project, piece, style, name, after);
    };
    return FirstReaderOf(
        project, name, leftOut, going,
        [&](const PieceType* piece, const StyleTree* style, const MacPointType& point) {
            return madeUnseeing(piece, style, OutOfSight(*style, point, name, {}),
                                OutOfSight(*style, point, name, leftOut));
        },
        [&](const PieceType* piece, const StyleTree* style) {
            return madeUnseeing(piece, style, {}, leftOut);
        });
}

ReaderText ReplacedReaderOf(const LoomwiseDataClass& project, const std::string& name, const LeftOut& leftOut,
                            const StylesTakenAway& going)
{
    // What stays of the name's own placings is left out: a reader then sees only what goes.
    // A step of another style holding the name of one that loses a placing is that step's own version
    // there, which takes its place rather than placing the name again.
    // Only a placing in the style that loses one, or in a style below it, takes the place of the one
    // that goes; another style's placing is a wearer's other choice, which the reach check tells.
    std::unordered_set<std::string> touched;
    std::unordered_set<const StyleTree*> losing;
    AnyStyle(project, [&](const StyleTree& style) {
        for (const pMacPointType& point : style.Data.Points)
            if (point && Touched(*point, leftOut)) {
                touched.insert(point->Name);
                losing.insert(&style);
            }
        return false;
    });
    const auto belowLosing = [&](const StyleTree& style) {
        for (const StyleTree* at = &style; at; at = StyleTree::FindParent(at))
            if (losing.count(at)) return true;
        return false;
    };
    std::unordered_set<const LoomwiseRoot*> staying;
    AnyStyle(project, [&](const StyleTree& style) {
        if (!belowLosing(style)) return false;
        for (const pMacPointType& point : style.Data.Points)
            if (point && !(point->IsIf() && touched.count(point->Name)))
                CollectStaying(*point, name, leftOut, staying);
        return false;
    });
    if (staying.empty()) return {};
    const LeftOut others = [&](const LoomwiseRoot& item) { return staying.count(&item) != 0; };
    const LeftOut goneOnes = [&](const LoomwiseRoot& item) {
        return !item.IsMeasure() && item.Name == name && staying.count(&item) == 0;
    };
    // A point's own placings are out of its sight (OutOfSight): a step that places the name again reads the
    // placing before it, which may be the one that goes.
    return FirstReaderOf(
        project, name, leftOut, going,
        [&](const PieceType* piece, const StyleTree* style, const MacPointType& point) {
            return ReaderSees(project, piece, style, name, OutOfSight(*style, point, name, others)) &&
                   ReaderSees(project, piece, style, name, OutOfSight(*style, point, name, goneOnes));
        },
        [&](const PieceType* piece, const StyleTree* style) {
            return ReaderSees(project, piece, style, name, others) &&
                   ReaderSees(project, piece, style, name, goneOnes);
        });
}

ReaderText ReferenceLeft(const LoomwiseDataClass& project, const std::vector<std::string>& names,
                         const LeftOut& leftOut, const StylesTakenAway& going)
{
    for (const std::string& name : names) {
        if (name == kStartKind) continue;
        ReaderText reader = ReplacedReaderOf(project, name, leftOut, going);
        if (reader.Empty()) reader = UnseeingReaderOf(project, name, leftOut, going);
        if (!reader.Empty()) return "Point '" + Quote(name) + "' is referenced by " + reader;
    }
    return {};
}

LeftOut ItemsOf(const std::vector<const StyleTree*>& styles)
{
    auto items = std::make_shared<std::unordered_set<const LoomwiseRoot*>>();
    for (const StyleTree* style : styles)
        for (const pMacPointType& point : style->Data.Points)
            if (point && items->insert(point.get()).second) CollectWithin(*point, *items);
    return [items](const LoomwiseRoot& item) { return items->count(&item) != 0; };
}

// --- Order ---

namespace {

// A name a point holds, as the move check asks it: a point's name (its own or one its results place) or
// the name of a measurement its results write.
struct Held {
    std::string name;
    bool measure = false;
};

std::vector<Held> HeldBy(const MacPointType& point)
{
    std::vector<Held> held;
    for (std::string& name : NamesPointHolds(point)) held.push_back({std::move(name), false});
    if (point.IsIf())
        AnyMeasureResult(point, [&](const std::string& name) {
            held.push_back({name, true});
            return false;
        });
    return held;
}

// Whether the point reads what the held name holds where it stands: a point's name directly or through a
// measurement over it, a measurement's name as a measurement.
bool ReadsHeld(const LoomwiseDataClass& project, const MacPointType& reader, const Held& held)
{
    if (held.measure) return reader.UsesMeasure(held.name);
    if (ReadsName(reader, held.name)) return true;
    const std::vector<std::string> over = MeasuresOver(project, held.name);
    return std::any_of(over.begin(), over.end(),
                       [&](const std::string& each) { return reader.UsesMeasure(each); });
}

// The first name the holder holds that the reader reads; none when none.
std::optional<Held> HeldReadOf(const LoomwiseDataClass& project, const MacPointType& reader,
                               const MacPointType& holder)
{
    for (const Held& held : HeldBy(holder))
        if (ReadsHeld(project, reader, held)) return held;
    return std::nullopt;
}

// The first of the points from index from on that reads the held name; empty when none.
std::string ReaderFrom(const LoomwiseDataClass& project, const std::vector<const MacPointType*>& points,
                       size_t from, const Held& held)
{
    for (size_t at = from; at < points.size(); ++at)
        if (ReadsHeld(project, *points[at], held)) return points[at]->Name;
    return {};
}

// The read that upper and lower (upper above lower before the move) changing places binds otherwise;
// the points from index later on come after both, before the move and after it.
MovedRead PassingChanges(const LoomwiseDataClass& project, const std::vector<const MacPointType*>& points,
                         const MacPointType& upper, const MacPointType& lower, size_t later)
{
    const std::vector<Held> lowerHolds = HeldBy(lower);
    for (const Held& held : HeldBy(upper)) {
        const bool both = std::any_of(lowerHolds.begin(), lowerHolds.end(), [&](const Held& each) {
            return each.name == held.name && each.measure == held.measure;
        });
        if (!both) continue;
        if (std::string reader = ReaderFrom(project, points, later, held); !reader.empty())
            return {held.name, reader, held.measure};
    }
    if (const auto held = HeldReadOf(project, lower, upper)) return {held->name, lower.Name, held->measure};
    if (const auto held = HeldReadOf(project, upper, lower)) return {held->name, upper.Name, held->measure};
    return {};
}

}  // namespace

MovedRead ReadMovedPast(const LoomwiseDataClass& project, const std::string& moved,
                        const std::string& reference)
{
    MovedRead found;
    if (moved == reference) return found;
    AnyStyle(project, [&](const StyleTree& style) {
        std::vector<const MacPointType*> points;
        for (const pMacPointType& point : style.Data.Points)
            if (point) points.push_back(point.get());
        const auto indexOf = [&](const std::string& name) {
            return static_cast<size_t>(
                std::find_if(points.begin(), points.end(),
                             [&](const MacPointType* point) { return point->Name == name; }) -
                points.begin());
        };
        const size_t from = indexOf(moved);
        const size_t to = indexOf(reference);
        if (from == points.size() || to == points.size()) return false;
        // The moved point goes just after the reference: from above it passes the points after it through
        // the reference; from below, those after the reference up to itself.
        const bool down = from < to;
        const size_t later = std::max(from, to) + 1;
        for (size_t at = down ? from + 1 : to + 1; at < (down ? to + 1 : from); ++at) {
            found = down ? PassingChanges(project, points, *points[from], *points[at], later)
                         : PassingChanges(project, points, *points[at], *points[from], later);
            if (!found.name.empty()) return true;
        }
        return false;
    });
    return found;
}

}  // namespace lw

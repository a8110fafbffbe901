// What a style's functions can rely on: the points a wearer of the style has computed by the time its
// points function runs, and the measurements the style's points and objects read.
#include "macrowriter/sections.h"
#include "model/objects.h"
#include "model/project.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

namespace lw {

namespace {

const std::string kNoneMeasure = "(None)";

bool AnyHasPoint(const std::vector<StyleTree*>& styles, const std::string& name)
{
    return std::any_of(styles.begin(), styles.end(), [&](const StyleTree* s) { return s->FindPoint(name); });
}

bool EveryHasPoint(const std::vector<StyleTree*>& styles, const std::string& name)
{
    return !styles.empty() &&
           std::all_of(styles.begin(), styles.end(), [&](const StyleTree* s) { return s->FindPoint(name); });
}

bool StyleReadsMeasure(const StyleTree& style, const std::string& name)
{
    for (const pMacPointType& point : style.Data.Points)
        if (point && point->UsesMeasure(name)) return true;
    for (const ObjectType* object : style.Data.Objects)
        if (object && object->UsesMeasure(name)) return true;
    return false;
}

// The names between "@Point[" and the next "]" in the code, in order.
std::vector<std::string> PointReferences(std::string_view code)
{
    static constexpr std::string_view kOpen = "@Point[";
    std::vector<std::string> names;
    for (size_t at = code.find(kOpen); at != std::string_view::npos; at = code.find(kOpen, at)) {
        at += kOpen.size();
        const size_t end = code.find(']', at);
        if (end == std::string_view::npos) break;
        names.emplace_back(code.substr(at, end - at));
        at = end;
    }
    return names;
}

// The points the item names in its parameters and, for a point, in its code.
std::vector<std::string> PointsRead(const LoomwiseRoot& item)
{
    std::vector<std::string> names;
    for (const StringElement* entry : item.Points)
        if (entry) names.push_back(entry->value);
    if (const auto* point = dynamic_cast<const MacPointType*>(&item))
        for (std::string& name : PointReferences(point->CodeData)) names.push_back(std::move(name));
    return names;
}

// The measurements that wait for a point the style computes, its start point aside (which every style
// has): those are written into the style's function after its own points.
std::vector<const MeasureType*> MeasuresWaitingIn(const LoomwiseDataClass& project, const StyleTree& style)
{
    std::vector<const MeasureType*> waiting;
    for (const pMeasureType& measure : project.Measurements) {
        if (!measure || measure->Name == kNoneMeasure) continue;
        for (const StringElement* entry : measure->Points) {
            const pMacPointType point = entry ? style.FindPoint(entry->value) : nullptr;
            if (point && point->GetType() != kStartKind) {
                waiting.push_back(measure.get());
                break;
            }
        }
    }
    return waiting;
}

void AddOnce(std::vector<UnreachedPoint>& found, UnreachedPoint each)
{
    for (const UnreachedPoint& other : found)
        if (other.text == each.text) return;
    found.push_back(std::move(each));
}

}  // namespace

bool PointReachesStyle(const LoomwiseDataClass& project, const StyleTree& style, const std::string& name)
{
    if (style.FindPoint(name)) return true;
    // A point of an earlier piece is computed before the style when a wearer's choice for that piece
    // computes it; the style's code runs for the other choices too, from where the start leaves it.
    for (const PieceType* piece : project.Pieces) {
        if (!piece) continue;
        if (piece->HasStyle(&style)) return false;
        if (AnyHasPoint(piece->WearerStyles(), name)) return true;
    }
    return false;
}

bool StyleUsesMeasure(const LoomwiseDataClass& project, const StyleTree& style, const MeasureType& measure)
{
    // The measurement itself and every measurement computed from it, directly or through others.
    std::vector<std::string> users{measure.Name};
    std::set<std::string> seen{measure.Name};
    for (size_t next = 0; next < users.size(); ++next) {
        if (StyleReadsMeasure(style, users[next])) return true;
        for (const pMeasureType& other : project.Measurements) {
            if (!other || other->Name == kNoneMeasure || seen.count(other->Name)) continue;
            if (other->UsesMeasure(users[next]) && seen.insert(other->Name).second)
                users.push_back(other->Name);
        }
    }
    return false;
}

UnreachedPoints::UnreachedPoints(const LoomwiseDataClass& project) : m_project(project)
{
    for (const PieceType* piece : project.Pieces) {
        if (!piece) continue;
        std::unordered_set<std::string>& names = m_pointNames[piece];
        for (int n = 0; const StyleTree* style = piece->StyleAt(n, false); ++n)
            for (const pMacPointType& point : style->Data.Points)
                if (point) names.insert(point->Name);
    }
}

void UnreachedPoints::Check(const StyleTree& style, const std::string& label, const LoomwiseRoot* user,
                            const std::string& name, std::vector<UnreachedPoint>& found) const
{
    // A point of another style of the same piece: the style's functions never set it.
    const PieceType* piece = style.FindPiece();
    const auto names = m_pointNames.find(piece);
    if (name.empty() || (user && name == user->Name) || names == m_pointNames.end() ||
        !names->second.count(name) || style.FindPoint(name))
        return;
    AddOnce(found, {label + " uses point " + name + ", which style " + style.Data.Caption + " does not have",
                    user, name, &style});
}

// The results a logic step runs, a logic step among them with its own, each named by the step.
void UnreachedPoints::CheckResults(const StyleTree& style, const MacPointType& step,
                                   const MacPointType& results, std::vector<UnreachedPoint>& found) const
{
    for (const LWList<LoomwiseRoot>* items : {&results.True, &results.False})
        for (const pLoomwiseRoot& item : *items) {
            if (!item) continue;
            for (const std::string& name : PointsRead(*item))
                if (name != item->Name) Check(style, "Logic point " + step.Name, &step, name, found);
            if (const auto* inner = dynamic_cast<const MacPointType*>(item.get()); inner && inner->IsIf())
                CheckResults(style, step, *inner, found);
        }
}

std::vector<UnreachedPoint> UnreachedPoints::Find(const StyleTree& style) const
{
    std::vector<UnreachedPoint> found;
    for (const pMacPointType& point : style.Data.Points) {
        if (!point) continue;
        const std::string label = (point->IsIf() ? "Logic point " : "Point ") + point->Name;
        for (const std::string& name : PointsRead(*point)) Check(style, label, point.get(), name, found);
        if (point->IsIf()) CheckResults(style, *point, *point, found);
    }
    // An outline drawn through a point the style never sets draws it where the macro's start leaves it.
    for (const ObjectType* object : style.Data.Objects) {
        if (!object) continue;
        for (const ConnectionType* vertex : object->Connections)
            if (vertex) Check(style, "Object " + object->Name, nullptr, vertex->PointName, found);
    }
    // A waiting measurement is written into the style's function only when it has every point it waits
    // for.
    for (const MeasureType* measure : MeasuresWaitingIn(m_project, style))
        for (const StringElement* entry : measure->Points)
            if (entry) Check(style, "Measurement " + measure->Name, measure, entry->value, found);
    return found;
}

std::vector<UnreachedPoint> UnreachedPoints::FindInEarlierPieces(const StyleTree& style,
                                                                 const std::vector<StyleTree*>& drawn) const
{
    std::vector<UnreachedPoint> found;
    std::vector<const PieceType*> earlier;
    for (const PieceType* piece : m_project.Pieces) {
        if (!piece) continue;
        if (piece->HasStyle(&style)) break;
        earlier.push_back(piece);
    }
    std::vector<std::vector<StyleTree*>> choices;  // each earlier piece's, made once for every name
    for (const PieceType* piece : earlier) choices.push_back(piece->WearerStyles());
    for (const MeasureType* measure : MeasuresWaitingIn(m_project, style)) {
        std::vector<std::string> names;
        for (const StringElement* entry : measure->Points)
            if (entry && !style.FindPoint(entry->value)) names.push_back(entry->value);
        // Written into the style only when every point it waits for reaches it.
        const bool written = std::all_of(names.begin(), names.end(), [&](const std::string& name) {
            return PointReachesStyle(m_project, style, name);
        });
        if (!written) continue;
        for (const std::string& name : names) {
            if (std::any_of(choices.begin(), choices.end(),
                            [&](const std::vector<StyleTree*>& each) { return EveryHasPoint(each, name); }))
                continue;  // every wearer has it from some earlier piece
            for (size_t p = 0; p < earlier.size(); ++p) {
                if (!AnyHasPoint(choices[p], name)) continue;
                std::vector<StyleTree*> named = choices[p];
                if (!drawn.empty()) {
                    named.clear();
                    for (StyleTree* each : drawn)
                        if (each && earlier[p]->HoldsNode(each)) named.push_back(each);
                }
                for (const StyleTree* lacking : named)
                    if (!lacking->FindPoint(name))
                        AddOnce(found, {"Measurement " + measure->Name + " uses point " + name +
                                            ", which style " + lacking->Data.Caption + " does not have",
                                        measure, name, lacking});
            }
        }
    }
    return found;
}

}  // namespace lw

// What a style's functions can rely on: the points a wearer of the style has computed by the time its
// points function runs, and the measurements the style's points and objects read.
#include "macrowriter/sections.h"
#include "model/objects.h"
#include "model/project.h"

#include <set>
#include <string_view>
#include <vector>

namespace lw {

namespace {

const std::string kNoneMeasure = "(None)";

// Every style a wearer can end with: the ends of the branches of the piece's tree.
bool EveryLeafHasPoint(const PieceType& piece, const std::string& name)
{
    bool any = false;
    for (int n = 0; const StyleTree* style = piece.StyleAt(n, false); ++n) {
        if (!style->IsLeaf()) continue;
        if (!style->FindPoint(name)) return false;
        any = true;
    }
    return any;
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

}  // namespace

bool PointReachesStyle(const LoomwiseDataClass& project, const StyleTree& style, const std::string& name)
{
    if (style.FindPoint(name)) return true;
    // A point of an earlier piece is computed before the style only when every style a wearer can
    // choose for that piece computes it.
    for (const PieceType* piece : project.Pieces) {
        if (!piece) continue;
        if (piece->HasStyle(&style)) return false;
        if (EveryLeafHasPoint(*piece, name)) return true;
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

void UnreachedPoints::Check(const StyleTree& style, const LoomwiseRoot& user, const std::string& name,
                            std::vector<UnreachedPoint>& found) const
{
    // A point of another style of the same piece: the style's functions never set it.
    const PieceType* piece = style.FindPiece();
    const auto names = m_pointNames.find(piece);
    if (name.empty() || name == user.Name || names == m_pointNames.end() || !names->second.count(name) ||
        style.FindPoint(name))
        return;
    std::string text = (user.IsMeasure() ? "Measurement " : "Point ") + user.Name + " uses point " + name +
                       ", which style " + style.Data.Caption + " does not have";
    for (const UnreachedPoint& each : found)
        if (each.text == text) return;
    found.push_back({std::move(text), &user});
}

std::vector<UnreachedPoint> UnreachedPoints::Find(const StyleTree& style) const
{
    std::vector<UnreachedPoint> found;
    for (const pMacPointType& point : style.Data.Points) {
        if (!point) continue;
        for (const StringElement* entry : point->Points)
            if (entry) Check(style, *point, entry->value, found);
        for (const std::string& name : PointReferences(point->CodeData)) Check(style, *point, name, found);
    }
    // A measurement that waits for a point the style computes (its start point aside, which every style
    // has) is written into the style's function only when it has every point it waits for.
    for (const pMeasureType& measure : m_project.Measurements) {
        if (!measure || measure->Name == kNoneMeasure) continue;
        bool waitsHere = false;
        for (const StringElement* entry : measure->Points) {
            const pMacPointType point = entry ? style.FindPoint(entry->value) : nullptr;
            waitsHere = waitsHere || (point && point->GetType() != kStartKind);
        }
        if (!waitsHere) continue;
        for (const StringElement* entry : measure->Points)
            if (entry) Check(style, *measure, entry->value, found);
    }
    return found;
}

}  // namespace lw

// The index of the point names of every style: made on first need, kept in step by the operations that
// change a style's point list or a point's name, and made again when the styles or their lists are not
// those it followed.
#include "model/project.h"

namespace lw {

namespace {

// Calls visit for every style of the project in EachStyle order; stops when visit answers false.
template <typename Visit>
bool VisitNodes(const StyleTree* node, Visit& visit)
{
    // The loop goes over siblings and the recursion over children, so a style comes before its
    // sub-styles and these before its next sibling. A false answer ends the walk at every level.
    for (; node; node = node->NextSibling)
        if (!visit(*node) || !VisitNodes(node->FirstChild, visit)) return false;
    return true;
}

template <typename Visit>
bool VisitEveryStyle(const LoomwiseDataClass& project, Visit visit)
{
    for (const PieceType* piece : project.Pieces)
        if (piece && !VisitNodes(piece->Root, visit)) return false;
    return true;
}

}  // namespace

LoomwiseDataClass::StylePointNames& LoomwiseDataClass::CurrentStylePointNames() const
{
    // The index is good while the same styles, by serial, stand in the same order with the same
    // list lengths. Replacing one point by another keeps the length and passes unseen, so such
    // changes must be reported through the Note operations.
    if (m_stylePointNames) {
        const auto& known = m_stylePointNames->styles;
        size_t at = 0;
        const bool same = VisitEveryStyle(*this, [&](const StyleTree& style) {
            // The end test comes first, so known is not read past its end when a style was added.
            if (at == known.size() || known[at].first != style.Data.Serial ||
                known[at].second != style.Data.Points.size())
                return false;
            ++at;
            return true;
        });
        // Catches styles gone from the end: with five known and four walked, same is still true
        // but at is 4.
        if (same && at == known.size()) return *m_stylePointNames;
    }
    auto index = std::make_unique<StylePointNames>();
    VisitEveryStyle(*this, [&](const StyleTree& style) {
        index->styles.emplace_back(style.Data.Serial, style.Data.Points.size());
        for (const pMacPointType& point : style.Data.Points) {
            if (!point) continue;
            // Counted per list entry: a point shared by three styles counts three times, both in
            // names and in holders.
            index->names.Add(point->Name);
            ++index->holders[point.get()];
        }
        return true;
    });
    m_stylePointNames = std::move(index);
    return *m_stylePointNames;
}

LoomwiseDataClass::StylePointNames* LoomwiseDataClass::FollowedStyle(const StyleTree& style,
                                                                     size_t*& length) const
{
    // Null means there is nothing to update: no index yet, or a style it does not know, which the
    // next check in CurrentStylePointNames discovers. Otherwise length points into the index, so
    // the caller changes the recorded length in place.
    if (!m_stylePointNames) return nullptr;
    for (auto& [serial, size] : m_stylePointNames->styles)
        if (serial == style.Data.Serial) {
            length = &size;
            return m_stylePointNames.get();
        }
    return nullptr;
}

void LoomwiseDataClass::NotePointAdded(const StyleTree& style, const MacPointType& point)
{
    size_t* length = nullptr;
    StylePointNames* index = FollowedStyle(style, length);
    if (!index) return;
    if (*length + 1 != style.Data.Points.size()) {  // changed meanwhile by other means
        m_stylePointNames.reset();
        return;
    }
    ++*length;
    index->names.Add(point.Name);
    ++index->holders[&point];
}

void LoomwiseDataClass::NotePointRemoved(const StyleTree& style, const MacPointType& point)
{
    size_t* length = nullptr;
    StylePointNames* index = FollowedStyle(style, length);
    if (!index) return;
    const auto held = index->holders.find(&point);
    // The entry must already be gone: a recorded 5 fits a list of 4. Any other length, or an
    // unknown point, drops the index, to be made again on the next question.
    if (*length != style.Data.Points.size() + 1 || held == index->holders.end()) {
        m_stylePointNames.reset();
        return;
    }
    --*length;
    index->names.Remove(point.Name);
    if (--held->second == 0) index->holders.erase(held);
}

void LoomwiseDataClass::NotePointRenamed(const MacPointType& point, const std::string& oldName)
{
    if (!m_stylePointNames || oldName == point.Name) return;
    const auto held = m_stylePointNames->holders.find(&point);
    if (held == m_stylePointNames->holders.end()) return;  // in no style
    // Called once the point bears its new name. Each entry that holds it moves one count from the
    // old name to the new.
    for (int n = 0; n < held->second; ++n) {
        m_stylePointNames->names.Remove(oldName);
        m_stylePointNames->names.Add(point.Name);
    }
}

bool LoomwiseDataClass::PointExists(const std::string& name) const
{
    // Even with a good index, each question walks all styles to check it.
    return CurrentStylePointNames().names.Contains(name);
}

long long LoomwiseDataClass::FirstFreePointNumber(const std::string& base, long long from) const
{
    return CurrentStylePointNames().names.FirstFreeNumber(base, from);
}

}  // namespace lw

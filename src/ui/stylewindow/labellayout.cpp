// The point labels of a style window as records, and their layout: which points have labels, where the
// labels go, and the extents, scroll ranges and refits of the view that follow from them.
#include "ui/stylewindow/labellayout.h"

#include "foundation/numbers.h"
#include "model/points.h"
#include "model/styles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace lw {

namespace {

bool HasFinitePosition(const MacPointType& point)
{
    return std::isfinite(point.X) && std::isfinite(point.Y);
}

// A code point gets its place from its code: without code yet (a new one in its editor) it has none,
// and its label would cover the point at the origin.
bool HasOwnPlace(const MacPointType& point)
{
    return !point.HasType(kCodeKind) || point.CodeData.find_first_not_of(" \t\r\n") != std::string::npos;
}

// A logic step has no place of its own: it gets no label, so nothing draws, fits or picks it. A step
// made as another kind of point first (Insert, then "If") loses the label it had then.
bool HasLabel(const MacPointType& point)
{
    return !point.IsIf();
}

// The points of earlier pieces that the style can use (their selected styles), logic points included.
std::vector<pMacPointType> EarlierPoints(StyleTree& style)
{
    std::vector<pMacPointType> points;
    for (AllPointIter it(&style, true); it.IsValid(); it.Next())
        if (pMacPointType point = it.Get()) points.push_back(std::move(point));
    return points;
}

// Label places stay within the largest size a window can have, so that a point far out (its display
// position saturated) gives a label that is merely out of sight.
constexpr int64_t kPlaceLimit = 16777215;

int Clamped(int64_t value)
{
    return static_cast<int>(std::clamp(value, -kPlaceLimit, kPlaceLimit));
}

}  // namespace

LabelLayout::LabelLayout(StyleView& view, Measure measure) : m_view(view), m_measure(std::move(measure)) {}

std::vector<LabelBox> LabelLayout::Boxes() const
{
    std::vector<LabelBox> boxes;
    boxes.reserve(m_labels.size());
    for (const PointLabel& label : m_labels)
        if (HasFinitePosition(*label.point))
            boxes.push_back({label.point->X, label.point->Y, label.size.width, label.size.height});
    return boxes;
}

std::unordered_set<const MacPointType*> LabelLayout::LabelledPoints() const
{
    std::unordered_set<const MacPointType*> points;
    points.reserve(m_labels.size());
    for (const PointLabel& label : m_labels) points.insert(label.point.get());
    return points;
}

PointLabel LabelLayout::MakeLabel(const pMacPointType& point, bool inherited) const
{
    PointLabel label;
    label.point = point;
    label.inherited = inherited;
    label.caption = point->Name;
    label.size = m_measure(label.caption);
    label.hint = LabelHint(point->Name, point->X, point->Y);
    return label;
}

bool LabelLayout::UpdateOwnPointLabels(StyleTree& style)
{
    const size_t before = m_labels.size();
    std::erase_if(m_labels, [](const PointLabel& label) { return !HasLabel(*label.point); });
    bool changed = m_labels.size() != before;
    std::unordered_set<const MacPointType*> labelled = LabelledPoints();
    for (const pMacPointType& point : style.Data.Points) {
        if (!point || !HasLabel(*point) || !labelled.insert(point.get()).second) continue;
        m_labels.push_back(MakeLabel(point, false));
        changed = true;
    }
    return changed;
}

void LabelLayout::RemoveStale(StyleTree& style, const std::vector<pMacPointType>& earlier)
{
    std::unordered_set<const MacPointType*> alive;
    for (const pMacPointType& point : style.Data.Points) alive.insert(point.get());
    for (const pMacPointType& point : earlier) alive.insert(point.get());
    std::erase_if(m_labels, [&](const PointLabel& label) {
        return alive.count(label.point.get()) == 0 || !HasLabel(*label.point);
    });
}

void LabelLayout::AddEarlier(const std::vector<pMacPointType>& earlier)
{
    std::unordered_set<const MacPointType*> labelled = LabelledPoints();
    for (const pMacPointType& point : earlier) {
        if (HasLabel(*point) && labelled.insert(point.get()).second)
            m_labels.push_back(MakeLabel(point, true));
    }
}

// Display positions of the points, then captions, visibility and places of the labels.
void LabelLayout::Place()
{
    const LabelSize w = m_measure("W");
    for (PointLabel& label : m_labels) {
        MacPointType& point = *label.point;
        point.DeviceX = TruncToInt32(m_view.WorldToPixelX(point.X));
        point.DeviceY = TruncToInt32(m_view.WorldToPixelY(point.Y));
        if (label.caption != point.Name) {
            label.caption = point.Name;
            label.size = m_measure(label.caption);
        }
        label.hint = LabelHint(point.Name, point.X, point.Y);  // the position the label is drawn at
        label.shown = point.Vis && HasFinitePosition(point) && HasOwnPlace(point);
        label.left = Clamped(int64_t{point.DeviceX} - w.width / 2);
        label.top = Clamped(int64_t{point.DeviceY} - w.height / 2);
        label.placed = true;
    }
}

void LabelLayout::Layout(StyleTree& style)
{
    for (int pass = 1;; ++pass) {
        const std::vector<pMacPointType> earlier = EarlierPoints(style);
        RemoveStale(style, earlier);
        AddEarlier(earlier);
        const std::vector<LabelBox> boxes = Boxes();
        m_view.ComputeExtents(boxes);
        m_view.SetOffsetsFromMargins();
        Place();
        if (pass >= kMaxRefitPasses || !m_view.NeedsRefit(boxes)) return;
        m_view.Scale = m_view.FitScale(boxes);
    }
}

}  // namespace lw

// The point labels of a style window as records, and their layout: which points have labels, where the
// labels go, and the extents, scroll ranges and refits of the view that follow from them.
#pragma once

#include "ui/stylewindow/styleview.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace lw {

class MacPointType;
class StyleTree;
using pMacPointType = std::shared_ptr<MacPointType>;

// The size of a text in the labels' font, in pixels.
struct LabelSize {
    int width = 0;
    int height = 0;
};

// One point label. Two labels never share a point.
struct PointLabel {
    pMacPointType point;
    bool inherited = false;  // a point of an earlier piece
    std::string caption;     // the point's name at the last layout
    std::string hint;        // the hint of LabelHint, of the position the label was placed at
    LabelSize size;          // of the caption
    int left = 0;            // placed with the middle of a "W" on the point
    int top = 0;
    bool shown = false;   // the point is shown and its position finite
    bool placed = false;  // set by the first layout that placed the label
};

// A layout refits at most this many times: the fit is reached after one refit, and a position that
// would keep the loop going ends it here.
inline constexpr int kMaxRefitPasses = 4;

class LabelLayout {
public:
    using Measure = std::function<LabelSize(const std::string& text)>;

    LabelLayout(StyleView& view, Measure measure);

    const std::vector<PointLabel>& Labels() const { return m_labels; }
    // The boxes of the labels whose points have finite positions: what the view's extents are made of.
    std::vector<LabelBox> Boxes() const;

    // A label for every own point of the style that has none, in list order; logic steps have none (a
    // label a step had as another kind of point is dropped). True when a label was added or dropped.
    bool UpdateOwnPointLabels(StyleTree& style);
    // The layout of a paint: stale labels removed, labels for the points of earlier pieces, then the
    // extents, offsets and label places, refitting while the view needs it. Writes each point's
    // display position, and renews each label's hint from the position it is placed at.
    void Layout(StyleTree& style);
    void Clear() { m_labels.clear(); }

private:
    void RemoveStale(StyleTree& style, const std::vector<pMacPointType>& earlier);
    void AddEarlier(const std::vector<pMacPointType>& earlier);
    void Place();
    PointLabel MakeLabel(const pMacPointType& point, bool inherited) const;
    // The points that have a label already.
    std::unordered_set<const MacPointType*> LabelledPoints() const;

    StyleView& m_view;
    Measure m_measure;
    std::vector<PointLabel> m_labels;
};

}  // namespace lw

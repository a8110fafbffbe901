// The widget of a point label: a small text at the point's place in the style window's drawing.
#pragma once

#include <memory>

class QLabel;
class QWidget;

namespace lw {

struct PointLabel;

// Font colour of the labels of earlier pieces' points (and of their objects in the drawing).
inline constexpr int kInheritedRed = 51;
inline constexpr int kInheritedGreen = 153;
inline constexpr int kInheritedBlue = 204;

// Owns its label, made on the drawing panel: not transparent, the point's name as caption. A label of
// an earlier piece's point is inactive: blue-grey text, behind the other labels (still above the canvas).
class PointDisplayType {
public:
    PointDisplayType(QWidget* panel, QWidget* canvas, bool inherited);
    ~PointDisplayType();
    PointDisplayType(const PointDisplayType&) = delete;
    PointDisplayType& operator=(const PointDisplayType&) = delete;

    void MakeActive();
    void MakeInactive(QWidget* canvas);
    // Caption, hint (tool tip before the "|", status tip after it), place and visibility of the record.
    void Apply(const PointLabel& record);
    QLabel* Label() const { return m_label; }
    bool Inherited() const { return m_inherited; }

private:
    QLabel* m_label;
    bool m_inherited;  // the label's Tag
};

}  // namespace lw

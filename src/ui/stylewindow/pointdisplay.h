// The widget of a point label: a small text at the point's place in the style window's drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class QLabel;
class QObject;
class QWidget;

namespace lw {

struct PointLabel;

// Font colour of the labels of earlier pieces' points (and of their objects in the drawing).
inline constexpr int kInheritedRed = 51;
inline constexpr int kInheritedGreen = 153;
inline constexpr int kInheritedBlue = 204;

// What an active label reports to its window: a press and release on it (from the event loop, after
// the mouse event is over), the mouse moving over it and a request for its context menu. TextRightClick
// answers whether the request was handled (the label's own menu does not open then); what it opens
// waits for the event loop as well.
class PointLabelListener {
public:
    virtual void TextClick(QLabel* label) = 0;
    virtual void TextMouseMove(QLabel* label) = 0;
    virtual bool TextRightClick(QLabel* label) = 0;

protected:
    ~PointLabelListener() = default;
};

// Owns its label, made on the drawing panel: not transparent, the point's name as caption (quoted, as a
// list shows it). A label of an earlier piece's point is inactive: blue-grey text, behind the other
// labels (still above the canvas), default cursor, reporting nothing. An active label has the
// pointing-hand cursor and reports to the listener.
class PointDisplayType {
public:
    PointDisplayType(QWidget* panel, QWidget* canvas, bool inherited, PointLabelListener* listener = nullptr);
    ~PointDisplayType();
    PointDisplayType(const PointDisplayType&) = delete;
    PointDisplayType& operator=(const PointDisplayType&) = delete;

    void MakeActive();
    void MakeInactive(QWidget* canvas);
    bool IsActive() const { return m_events != nullptr; }
    // Caption, hint (tool tip before the "|", status tip after it), place and visibility of the record.
    void Apply(const PointLabel& record);
    QLabel* Label() const { return m_label; }
    // The point's name the label stands for, whole; the label shows it quoted.
    const std::string& Caption() const { return m_caption; }
    bool Inherited() const { return m_inherited; }

private:
    QLabel* m_label;
    bool m_inherited;  // the label's Tag
    PointLabelListener* m_listener;
    QObject* m_events = nullptr;  // the filter that reports an active label's events; owned by the label
    // The stamp of the caption and hint last given to the label (PointLabel::texts): a record with the
    // same stamp holds the label's texts already.
    uint64_t m_texts = 0;
    std::string m_caption;
};

}  // namespace lw

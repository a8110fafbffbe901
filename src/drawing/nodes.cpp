// Nodes of drawing objects and their grading arrows, with the name and selection-word bases of drawing items.
#include "drawing/nodes.h"

#include <iterator>

namespace lw {

void DrawFlags::MarkSelected(int32_t mode)
{
    // Cleared first because the lines below only set bits. Mode bits and flags sit at different
    // places: mode 0x11 gives Marked, SecondLink and ModeBit10, together 0x29. Exactly one link
    // flag is set for any mode.
    ClearSelection();
    if ((mode & 0x20) == 0) m_selectFlags |= Marked;
    if ((mode & 0x03) == 0) m_selectFlags |= FirstLink;
    if ((mode & 0x03) == 0x01) m_selectFlags |= SecondLink;
    if ((mode & 0x02) != 0) m_selectFlags |= ThirdLink;
    if ((mode & 0x10) != 0) m_selectFlags |= ModeBit10;
    if ((mode & 0x20) != 0) m_selectFlags |= SegmentMark;
}

namespace {

int32_t ArrowKey(int32_t key)
{
    return key == -1 ? 0 : key;
}

}  // namespace

void ArrowPointClass::SetBreak(int32_t key, double x, double y)
{
    // The key is stored as given; mapping -1 to 0 is left to SetX and SetY.
    m_breaks.insert_or_assign(key, Offsets{x, y});
}

const ArrowPointClass::Offsets* ArrowPointClass::InForce(int32_t key) const
{
    // The entry before the first larger key is the one in force: with breaks at 0 and 5, key 3
    // reads 0 and key 7 reads 5.
    auto above = m_breaks.upper_bound(key);
    return above != m_breaks.begin() ? &std::prev(above)->second : nullptr;
}

double ArrowPointClass::X(int32_t key) const
{
    const Offsets* b = InForce(ArrowKey(key));
    return b != nullptr ? b->x : 0.0;
}

double ArrowPointClass::Y(int32_t key) const
{
    const Offsets* b = InForce(ArrowKey(key));
    return b != nullptr ? b->y : 0.0;
}

void ArrowPointClass::SetX(double x, int32_t key)
{
    key = ArrowKey(key);
    // A new key takes over the y in force from the break below it, so adding it changes only x.
    SetBreak(key, x, Y(key));
}

void ArrowPointClass::SetY(double y, int32_t key)
{
    key = ArrowKey(key);
    SetBreak(key, X(key), y);
}

bool ArrowPointClass::HasBreak(int32_t key) const
{
    // Key 0 counts even when nothing is stored for it; X and Y may then answer 0.
    return key == 0 || m_breaks.contains(key);
}

std::vector<ArrowBreakPoint> ArrowPointClass::Breaks() const
{
    std::vector<ArrowBreakPoint> breaks;
    breaks.reserve(m_breaks.size());
    for (const auto& [key, offsets] : m_breaks) breaks.push_back({key, offsets.x, offsets.y});
    return breaks;
}

void ArrowPointClass::CopyFrom(const ArrowPointClass& source)
{
    // Breaks of this arrow at keys the source lacks stay, so CopyAttributes starts from a fresh
    // arrow.
    SetX(source.X(-1), -1);
    SetY(source.Y(-1), -1);
    SetName(source.GetName());
    constexpr int32_t kLastSizeKey = 23;
    for (int32_t key = 1; key <= kLastSizeKey; ++key) {
        if (!source.HasBreak(key)) continue;
        SetX(source.X(key), key);
        SetY(source.Y(key), key);
    }
}

void PointClass::SetNotchType(int32_t code)
{
    if (m_kind != NodeKind::CurveControl) m_notchType = code;
}

void PointClass::SetArrow(double x, double y, std::string_view name)
{
    m_arrow = std::make_unique<ArrowPointClass>();
    m_arrow->SetName(name);
    m_arrow->SetX(x, -1);
    m_arrow->SetY(y, -1);
}

void PointClass::CopyFrom(const PointClass& source)
{
    m_x = source.m_x;
    m_y = source.m_y;
    m_kind = source.m_kind;
    CopyAttributes(source);
}

void PointClass::CopyAttributes(const PointClass& source)
{
    // The kind comes first, because SetNotchType and NotchType depend on it.
    m_kind = source.m_kind;
    SetNotchType(source.NotchType());
    m_notchDir = source.m_notchDir;
    SetName(source.GetName());
    // A source without an arrow leaves this node's arrow alone. Copying a node onto itself must
    // stop here, since SetArrow would destroy the arrow being read.
    if (source.m_arrow == nullptr || source.m_arrow.get() == m_arrow.get()) return;
    const ArrowPointClass& from = *source.m_arrow;
    SetArrow(from.X(-1), from.Y(-1), from.GetName());
    m_arrow->CopyFrom(from);
}

}  // namespace lw

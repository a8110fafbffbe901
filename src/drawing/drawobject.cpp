// A drawing object: its kind letter, attributes, node list in drawing order and plaid points.
#include "drawing/drawobject.h"

#include "drawing/drawingdata.h"
#include "foundation/geometry.h"

#include <algorithm>

namespace lw {

// Keeps an outline as a chain in which a node owns its successor through m_next, while m_tail is a
// plain pointer to the last node. Inserting, linking, removing and copying must keep the chain,
// m_tail (null for an empty list) and the node's m_owner in step, because HoldsNode judges
// membership by the owner without walking the list. Plaid points live in a separate vector; they
// have the same owner but carry a plaid flag, so the list methods refuse them. Attributes start
// from the given set, here the current drawing's, and can later be copied from another object.
ObjectClass::ObjectClass(int kind) : ObjectClass(kind, CurrentDrawingData().NewObjectAttributes()) {}

ObjectClass::ObjectClass(int kind, const ObjectAttributes& attributes)
    : m_kind(kind),
      m_color(attributes.color),
      m_pattern(attributes.pattern),
      m_layer(attributes.layer),
      m_lineStyle(attributes.lineStyle),
      m_lineWidth(attributes.lineWidth),
      m_font(attributes.font)
{
    // Just the name is taken over; the flags and numbers of the picture keep their defaults.
    m_picture.pictureName = attributes.pictureName;
}

ObjectClass::~ObjectClass()
{
    // One node or object at a time, so that a long list never deletes itself recursively.
    while (m_head != nullptr) m_head = std::move(m_head->m_next);
    while (m_next != nullptr) m_next = std::move(m_next->m_next);
    m_group = 0;
}

int ObjectClass::NodeCount() const
{
    int count = 0;
    for (const PointClass* n = Head(); n != nullptr; n = n->Next()) ++count;
    return count;
}

// The list is treated as a ring, so a single node is its own successor.
PointClass* ObjectClass::NextNode(const PointClass* node) const
{
    if (!HoldsNode(node)) return nullptr;
    return node->Next() != nullptr ? node->Next() : Head();
}

PointClass* ObjectClass::PrevNode(const PointClass* node) const
{
    if (!HoldsNode(node)) return nullptr;
    if (node == Head()) return m_tail;
    // The links run forward only, so this walks from the head and costs time in proportion to the
    // node's position. The loop needs no null test because the node is known to be in the list and
    // not the head.
    PointClass* prev = Head();
    while (prev->Next() != node) prev = prev->Next();
    return prev;
}

PointClass* ObjectClass::NextPoint(const PointClass* node) const
{
    PointClass* next = NextNode(node);
    // One control is stepped over, not a run of them: with two controls in a row the second one is
    // returned.
    if (next != nullptr && next->Kind() == NodeKind::CurveControl) next = NextNode(next);
    return next;
}

PointClass* ObjectClass::PrevPoint(const PointClass* node) const
{
    PointClass* prev = PrevNode(node);
    if (prev != nullptr && prev->Kind() == NodeKind::CurveControl) prev = PrevNode(prev);
    return prev;
}

PointClass* ObjectClass::InsertNodeAfter(PointClass* after)
{
    if (m_head != nullptr && after != nullptr && !HoldsNode(after)) return nullptr;
    // In an empty list m_tail is null, so any given position is ignored and the new node becomes
    // the head.
    if (m_head == nullptr || after == nullptr) after = m_tail;
    auto node = std::make_unique<PointClass>();
    PointClass* added = node.get();
    Adopt(*added);
    if (after == nullptr) {
        m_head = std::move(node);
    } else {
        node->m_next = std::move(after->m_next);
        after->m_next = std::move(node);
    }
    if (added->Next() == nullptr) m_tail = added;
    return added;
}

PointClass* ObjectClass::AddNode(double x, double y, int kind, PointClass* after)
{
    PointClass* node = InsertNodeAfter(after);
    if (node == nullptr) return nullptr;
    node->SetPosition(x, y);
    node->SetKind(kind);
    return node;
}

// The raw pointer is kept because the unique_ptr is empty once the node is linked, yet the tail
// test at the end still needs the node. A null position in a filled list fails both tests and
// appends, which AppendNode relies on.
void ObjectClass::LinkNodeBefore(std::unique_ptr<PointClass> node, PointClass* before)
{
    if (node == nullptr || node->m_owner != nullptr) return;
    PointClass* linked = node.get();
    Adopt(*linked);
    if (before == Head() || m_head == nullptr) {
        node->m_next = std::move(m_head);
        m_head = std::move(node);
    } else if (HoldsNode(before)) {
        PointClass* prev = PrevNode(before);
        node->m_next = std::move(prev->m_next);
        prev->m_next = std::move(node);
    } else {
        m_tail->m_next = std::move(node);
    }
    if (linked->Next() == nullptr) m_tail = linked;
}

std::unique_ptr<PointClass> ObjectClass::UnlinkNode(PointClass* node)
{
    if (!HoldsNode(node)) return nullptr;
    std::unique_ptr<PointClass> taken;
    PointClass* prev = nullptr;
    if (node == Head()) {
        taken = std::move(m_head);
        m_head = std::move(taken->m_next);
    } else {
        prev = PrevNode(node);
        taken = std::move(prev->m_next);
        prev->m_next = std::move(taken->m_next);
    }
    // When the only node goes, prev is still null, so the tail becomes null together with the
    // head.
    if (m_tail == node) m_tail = prev;
    // Without an owner the node can be passed to LinkNodeBefore again, which ignores nodes that
    // still have one.
    taken->m_owner = nullptr;
    return taken;
}

void ObjectClass::DeleteNodes(const std::unordered_set<const PointClass*>& doomed)
{
    if (doomed.empty()) return;
    PointClass* prev = nullptr;
    // Points at the owning pointer under inspection, m_head or the m_next of the last kept node,
    // so removing the head needs no special case. After a removal it stays put and already holds
    // the successor. With nodes A, B, C and doomed B and C, prev ends at A, which becomes the
    // tail.
    std::unique_ptr<PointClass>* link = &m_head;
    while (*link != nullptr) {
        if (doomed.contains(link->get())) {
            std::unique_ptr<PointClass> taken = std::move(*link);
            *link = std::move(taken->m_next);
            taken->m_owner = nullptr;
            continue;
        }
        prev = link->get();
        link = &prev->m_next;
    }
    m_tail = prev;
}

PointClass* ObjectClass::AppendPlaidPoint(std::unique_ptr<PointClass> point)
{
    point->m_owner = this;
    // The flag makes HoldsNode false for this point although its owner is this object.
    point->m_plaid = true;
    m_plaidPoints.push_back(std::move(point));
    return m_plaidPoints.back().get();
}

PointClass* ObjectClass::AddPlaidPoint(double x, double y)
{
    PointClass* plaid = AppendPlaidPoint(std::make_unique<PointClass>());
    plaid->SetPosition(x, y);
    return plaid;
}

void ObjectClass::SetCurrentPlaidPoint(const PointClass* node)
{
    m_currentPlaid = nullptr;
    for (const auto& plaid : m_plaidPoints)
        if (plaid.get() == node) m_currentPlaid = node;
}

PointClass* ObjectClass::CurrentPlaidPoint() const
{
    if (m_plaidPoints.empty()) return nullptr;
    // The mark is compared with the owned points and not returned directly, so the result is
    // always a point in the vector.
    for (const auto& plaid : m_plaidPoints)
        if (plaid.get() == m_currentPlaid) return plaid.get();
    return m_plaidPoints.front().get();
}

bool ObjectClass::DeletePlaidPoint(const PointClass* plaid)
{
    const auto found = std::find_if(m_plaidPoints.begin(), m_plaidPoints.end(),
                                    [plaid](const auto& p) { return p.get() == plaid; });
    if (found == m_plaidPoints.end()) return false;
    // Must precede the erase, which destroys the point; afterwards CurrentPlaidPoint falls back to
    // the first one left.
    if (m_currentPlaid == plaid) m_currentPlaid = nullptr;
    m_plaidPoints.erase(found);
    return true;
}

void ObjectClass::SetAngle(double angle)
{
    m_angle = NormalizeAngle(angle);
}

FontTypeClass ObjectClass::SetFont(const std::string& name)
{
    m_font = FontTypeClass::FontTypeClassByName(name);
    return m_font;
}

void ObjectClass::CopyAttributes(const ObjectClass& source)
{
    m_kind = source.m_kind;
    m_color = source.m_color;
    m_pattern = source.m_pattern;
    m_lineStyle = source.m_lineStyle;
    m_lineWidth = source.m_lineWidth;
    m_layer = source.m_layer;
    m_flags = source.m_flags;
    m_dimMode = source.m_dimMode;
    m_bundle = source.m_bundle;
    SetName(source.GetName());
    m_text = source.m_text;
    m_font = source.m_font;
    m_angle = source.m_angle;
    m_height = source.m_height;
    m_width = source.m_width;
    m_symbolName = source.m_symbolName;
}

void ObjectClass::CopyFrom(const ObjectClass& source)
{
    // Copying onto itself would delete the very nodes that are to be read.
    if (&source == this) return;
    CopyAttributes(source);
    // Without a marked point this is the source's first one, so the copy of that gets an explicit
    // mark. Own plaid points stay in front: two own and three copied make five.
    const PointClass* sourceCurrent = source.CurrentPlaidPoint();
    for (const auto& plaid : source.m_plaidPoints) {
        PointClass* copy = AppendPlaidPoint(std::make_unique<PointClass>());
        copy->CopyFrom(*plaid);
        if (plaid.get() == sourceCurrent) m_currentPlaid = copy;
    }
    while (m_head != nullptr) m_head = std::move(m_head->m_next);
    // An empty source appends nothing that would reset the tail, which would then point at a
    // deleted node.
    m_tail = nullptr;
    for (const PointClass* n = source.Head(); n != nullptr; n = n->Next()) {
        auto copy = std::make_unique<PointClass>();
        copy->CopyFrom(*n);
        AppendNode(std::move(copy));
    }
    m_symbolName = source.m_symbolName;
}

void ObjectClass::MarkAsTemporary()
{
    m_flags |= TemporaryFlag;
    m_lineStyle = 0;
    m_lineWidth = 1;
    m_layer = -1;
    m_color = ColorFromName("CYAN");
}

}  // namespace lw

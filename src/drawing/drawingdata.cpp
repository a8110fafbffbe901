// The drawing of one style: layers, attributes, the object list, groups; and the current drawing.
#include "drawing/drawingdata.h"

#include "drawing/objectextents.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <vector>

namespace lw {

namespace {

// Keeps a drawing's objects in a doubly linked list in which each object owns the next one and
// points back without owning. Linking and removal also maintain the tail and the object's drawing
// pointer, and that pointer alone decides whether an object counts as listed. Layer locks spread
// through groups, which objects join by number only. Each drawing counts the bytes of text handed
// to it and mirrors every change of that count in a process-wide total. Module-wide pointers hold
// the current drawing, the host and the end hook, none of them owned.
DrawingData* g_current = nullptr;
DrawingHost* g_host = nullptr;
DrawingEndHook g_endHook = nullptr;
// The kept-text shares of all drawings; drawings may be made and freed on any thread.
std::atomic<int64_t> g_keptText{0};

// The layer record of a layer number in the table: -1 is 0.
size_t LayerIndex(int32_t number)
{
    // Callers check IsLayerNumber first: any other negative number would turn into a huge index in
    // the cast.
    return number == -1 ? 0 : static_cast<size_t>(number);
}

}  // namespace

DrawingData::DrawingData()
{
    for (size_t i = 0; i < m_layers.size(); ++i) m_layers[i].number = static_cast<int32_t>(i);
    Reset();
}

DrawingData::~DrawingData()
{
    // Whatever share is still held leaves the process-wide total here, so that the total covers
    // existing drawings only.
    g_keptText.fetch_sub(KeptText(), std::memory_order_relaxed);
    if (g_endHook != nullptr) g_endHook(*this);
    // Later calls of CurrentDrawingData then fall back to the default drawing instead of answering
    // a reference to a destroyed one.
    if (g_current == this) g_current = nullptr;
    ClearSymbols();
    // One object at a time, so that a long list never deletes itself recursively.
    while (m_head != nullptr) RemoveObject(m_head.get());
}

void DrawingData::Reset()
{
    m_notchSize = 1.0;
    m_color = ColorFromName("USELAYERCOLOR");
    m_pattern = PatternType(0);
    m_lineStyle = 0;
    m_lineWidth = 1;
    m_currentLayer = 0;
    m_showPointNames = false;
    m_showPlaidPoints = true;
    m_showPoints = false;
}

layerlist& DrawingData::Layer(int32_t number)
{
    if (IsLayerNumber(number)) return m_layers[LayerIndex(number)];
    // The scratch record is renewed on each such call, so a reference from an earlier call sees
    // its values replaced. Only the number is carried over from the request.
    m_outsideLayer = layerlist{};
    m_outsideLayer.number = number;
    return m_outsideLayer;
}

const layerlist& DrawingData::Layer(int32_t number) const
{
    static const layerlist outside{};
    return IsLayerNumber(number) ? m_layers[LayerIndex(number)] : outside;
}

void DrawingData::LockLayer(int32_t number, bool locked)
{
    if (!IsLayerNumber(number)) return;
    // A group links the layers that its members lie on. From the layer, every linked layer whose
    // lock differs is set and followed in turn; a layer that already has the lock is not followed.
    // This is the recursion over groups and members done with one pass over the objects.
    const std::vector<LayerSet> links = GroupLayerLinks();
    // Example: one group has members on layers 1 and 2, another on 2 and 5. Locking layer 1 locks
    // 2 through the first group, and following 2 then locks 5. The starting layer is followed even
    // if it already had the requested lock.
    std::vector<size_t> pending{LayerIndex(number)};
    m_layers[pending.back()].locked = locked;
    while (!pending.empty()) {
        const size_t layer = pending.back();
        pending.pop_back();
        for (const LayerSet& group : links) {
            if (!group.test(layer)) continue;
            for (size_t other = 0; other < m_layers.size(); ++other) {
                if (!group.test(other) || m_layers[other].locked == locked) continue;
                // Setting the lock before queueing keeps a layer from being queued twice, so
                // groups that link layers in a circle still come to an end.
                m_layers[other].locked = locked;
                pending.push_back(other);
            }
        }
    }
}

// For every group that exists, the layers of the table that its members lie on.
std::vector<DrawingData::LayerSet> DrawingData::GroupLayerLinks() const
{
    std::map<int32_t, LayerSet> byGroup;
    // Creates an empty set for each existing group, so that the lookup below skips objects whose
    // group number has no group record.
    for (const auto& group : m_groups) byGroup[group->number];
    for (const ObjectClass* o = Head(); o != nullptr; o = o->Next()) {
        if (o->Group() == 0 || !IsLayerNumber(o->Layer())) continue;
        const auto found = byGroup.find(o->Group());
        if (found != byGroup.end()) found->second.set(LayerIndex(o->Layer()));
    }
    std::vector<LayerSet> links;
    // A group whose members share one layer, or that has none on a table layer, links nothing and
    // is left out.
    for (const auto& [number, layers] : byGroup)
        if (layers.count() > 1) links.push_back(layers);
    return links;
}

ObjectAttributes DrawingData::NewObjectAttributes() const
{
    ObjectAttributes attributes;
    attributes.color = m_color;
    attributes.pattern = m_pattern;
    attributes.layer = m_currentLayer;
    attributes.lineStyle = m_lineStyle;
    attributes.lineWidth = m_lineWidth;
    attributes.pictureName = m_pictureName;
    attributes.font = m_font;
    return attributes;
}

ObjectClass* DrawingData::NewObject(int kind)
{
    return LinkObjectBefore(std::make_unique<ObjectClass>(kind), nullptr);
}

ObjectClass* DrawingData::LinkObjectBefore(std::unique_ptr<ObjectClass> object, ObjectClass* before)
{
    if (object == nullptr || object->m_drawing != nullptr) return nullptr;
    // Handles the two cases in which the new object becomes the head, since there is no
    // predecessor whose next link could own it.
    if (m_head == nullptr || (before != nullptr && before == Head())) {
        ObjectClass* linked = object.get();
        if (m_head != nullptr) m_head->m_prev = linked;
        object->m_next = std::move(m_head);
        object->m_prev = nullptr;
        m_head = std::move(object);
        linked->m_drawing = this;
        // No successor means that the list was empty, so the new head is the tail as well.
        if (linked->Next() == nullptr) m_tail = linked;
        return linked;
    }
    // The head case is done, so a listed `before` has a predecessor here, and a list with a head
    // has a tail. LinkObjectAfter therefore gets a listed object and does not hand the call back.
    if (HoldsObject(before)) return LinkObjectAfter(std::move(object), before->m_prev);
    return LinkObjectAfter(std::move(object), m_tail);
}

ObjectClass* DrawingData::LinkObjectAfter(std::unique_ptr<ObjectClass> object, ObjectClass* after)
{
    if (!HoldsObject(after)) return LinkObjectBefore(std::move(object), nullptr);
    if (object == nullptr || object->m_drawing != nullptr) return nullptr;
    ObjectClass* linked = object.get();
    // The successor's back link is set while `after` still owns it; the next line moves that
    // ownership to the new object.
    if (after->m_next != nullptr) after->m_next->m_prev = linked;
    object->m_next = std::move(after->m_next);
    object->m_prev = after;
    after->m_next = std::move(object);
    linked->m_drawing = this;
    if (linked->Next() == nullptr) m_tail = linked;
    return linked;
}

// Unlinks through the object's own back link: no walk, whatever its place in the list.
std::unique_ptr<ObjectClass> DrawingData::RemoveObject(ObjectClass* object)
{
    if (!HoldsObject(object)) return nullptr;
    ObjectClass* prev = object->m_prev;
    // The owning pointer is the predecessor's next link or, for the first object, the head.
    // Through this reference both cases unlink in the same way.
    std::unique_ptr<ObjectClass>& owner = prev != nullptr ? prev->m_next : m_head;
    std::unique_ptr<ObjectClass> taken = std::move(owner);
    // The object is already held by `taken`, so this assignment deletes nothing. It also empties
    // the object's own next link; otherwise deleting the object would delete the rest of the list
    // with it.
    owner = std::move(taken->m_next);
    if (owner != nullptr) owner->m_prev = prev;
    if (m_tail == object) m_tail = prev;
    taken->m_prev = nullptr;
    // From here HoldsObject is false for the object, and the link methods accept it again.
    taken->m_drawing = nullptr;
    return taken;
}

bool DrawingData::NormalizeObject(ObjectClass* object, bool finish)
{
    if (!HoldsObject(object)) return false;
    if (object->Normalize(finish) == ObjectFate::Kept) return true;
    // The object is destroyed here, so after an answer of false the caller must not use its
    // pointer.
    DeleteObject(object);
    return false;
}

void DrawingData::MoveObject(ObjectClass* object, ObjectClass* before)
{
    // The removal is complete before linking starts. An object named as its own `before` is thus
    // no longer listed and goes to the tail, and an unlisted object arrives as null, which links
    // nothing.
    LinkObjectBefore(RemoveObject(object), before);
}

void DrawingData::ComputeExtents()
{
    for (const auto& symbol : m_symbols)
        for (const auto& member : symbol->Members()) ObjectExtents(member->Extents(), *member);
    for (ObjectClass* o = Head(); o != nullptr; o = o->Next()) ObjectExtents(o->Extents(), *o);
}

int32_t DrawingData::NewGroup()
{
    // One pass marks the numbers in use; of 1 .. count + 1 at least one is free, so larger numbers
    // need no mark.
    std::vector<bool> taken(m_groups.size() + 2, false);
    // Example: groups 1, 2 and 4 give five marks, indexes 0 to 4, and the search stops at 3.
    // Groups 1, 2 and 3 leave 4 free, the last index, so the search stays inside the marks.
    for (const auto& group : m_groups)
        if (group->number > 0 && static_cast<size_t>(group->number) < taken.size())
            taken[static_cast<size_t>(group->number)] = true;
    int32_t number = 1;
    while (taken[static_cast<size_t>(number)]) ++number;
    m_groups.insert(m_groups.begin(), std::make_shared<GroupClass>(number, ""));
    return number;
}

void DrawingData::SetGroupName(int32_t number, std::string_view name)
{
    for (const auto& group : m_groups) {
        if (group->number != number) continue;
        group->SetName(name);
        return;
    }
}

std::string DrawingData::GroupName(int32_t number) const
{
    for (const auto& group : m_groups)
        if (group->number == number) return group->GetName();
    return {};
}

ObjectClass* DrawingData::GroupMember(int32_t number, int32_t n) const
{
    if (n < 1) return nullptr;
    bool exists = false;
    for (const auto& group : m_groups) exists = exists || group->number == number;
    if (!exists) return nullptr;
    // The count falls only for members, because the group test comes first: with n = 2 the first
    // member brings it to 1 and the second to 0, which is the answer.
    for (ObjectClass* o = Head(); o != nullptr; o = o->Next())
        if (o->Group() == number && --n == 0) return o;
    return nullptr;
}

// --- Texts kept for runs ---

void DrawingData::AddKeptText(int64_t bytes)
{
    if (bytes <= 0) return;
    // Relaxed order is enough because the counters are plain sums and no other data is published
    // through them.
    m_keptText.fetch_add(bytes, std::memory_order_relaxed);
    g_keptText.fetch_add(bytes, std::memory_order_relaxed);
}

void DrawingData::GiveBackKeptText(int64_t bytes)
{
    if (bytes <= 0) return;
    int64_t held = KeptText();
    int64_t given = 0;
    // A failed exchange reloads `held`, so the limit is worked out again from the latest share.
    // Giving back 150 of a share of 100 takes 100, and concurrent calls cannot push the share
    // below zero.
    do {
        given = std::min(bytes, held);
    } while (!m_keptText.compare_exchange_weak(held, held - given, std::memory_order_relaxed));
    // Takes off the amount really given, not the amount asked for, so that the total stays in step
    // with the shares.
    g_keptText.fetch_sub(given, std::memory_order_relaxed);
}

void DrawingData::SettleKeptText()
{
    if (KeptText() == 0) return;  // nothing to settle, and no walk over a large drawing
    // With 500 bytes counted and 320 held, 180 are given back. When the drawing holds more than
    // was counted, the difference is negative and GiveBackKeptText ignores it, so settling does
    // not raise a share.
    GiveBackKeptText(KeptText() - HeldTextBytes());
}

int64_t DrawingData::HeldTextBytes() const
{
    const auto size = [](const std::string& text) { return static_cast<int64_t>(text.size()); };
    int64_t bytes = size(m_outsideLayer.name) + size(m_pictureName) + size(m_font.name) +
                    size(m_markerArea.styleName) + size(m_markerArea.fabricName);
    for (const std::string& note : m_markerArea.notes) bytes += size(note);
    for (const layerlist& layer : m_layers) bytes += size(layer.name);
    for (const auto& group : m_groups) bytes += size(group->GetName());
    for (const auto& symbol : m_symbols) bytes += SymbolTextBytes(*symbol);
    for (const ObjectClass* o = Head(); o != nullptr; o = o->Next()) bytes += ObjectTextBytes(*o);
    return bytes;
}

int64_t ObjectTextBytes(const ObjectClass& object)
{
    const auto size = [](const std::string& text) { return static_cast<int64_t>(text.size()); };
    int64_t bytes = size(object.Text()) + size(object.GetName()) + size(object.SymbolName()) +
                    size(object.Picture().pictureName) + size(object.Font().name);
    for (const PointClass* p = object.Head(); p != nullptr; p = p->Next()) bytes += size(p->GetName());
    return bytes;
}

int64_t SymbolTextBytes(const SymbolClass& symbol)
{
    int64_t bytes = static_cast<int64_t>(symbol.GetName().size());
    for (const auto& member : symbol.Members()) bytes += ObjectTextBytes(*member);
    return bytes;
}

int64_t KeptTextOfDrawings()
{
    return g_keptText.load(std::memory_order_relaxed);
}

// --- The current drawing ---

DrawingData& CurrentDrawingData()
{
    return g_current != nullptr ? *g_current : DefaultDrawingData();
}

void SetCurrentDrawing(DrawingData* drawing)
{
    g_current = drawing;
}

void ClearCurrentDrawing()
{
    // Leads back to the default drawing, not to the one that was current before; a
    // ScopedCurrentDrawing inside another therefore leaves the default current for the rest of the
    // outer scope.
    g_current = nullptr;
}

DrawingEndHook SetDrawingEndHook(DrawingEndHook hook)
{
    const DrawingEndHook previous = g_endHook;
    g_endHook = hook;
    return previous;
}

void SetDrawingHost(DrawingHost* host)
{
    g_host = host;
}

DrawingData& DefaultDrawingData()
{
    // The host is asked on each call, so installing or removing one takes effect at once. The
    // module's own drawing is built at the first call made without a host.
    if (g_host != nullptr) return g_host->DefaultDrawing();
    static DrawingData drawing;
    return drawing;
}

}  // namespace lw

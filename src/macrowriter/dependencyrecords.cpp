// Dependency records: name lists, point and measurement records, logic loops.
#include "macrowriter/dependencyrecords.h"

#include "foundation/text8.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace lw {

void NameTable::NoteTrackedAdd(int owner, int id)
{
    const size_t needed = std::max(owner, id) + size_t{1};
    if (m_holders.size() < needed) m_holders.resize(std::max(needed, m_numbers.size()), 0);
    if (m_holders[static_cast<size_t>(owner)] > 0) ++m_shape;
    ++m_holders[static_cast<size_t>(id)];
}

void NameTable::NoteTrackedClear(const std::vector<int>& ids)
{
    ++m_shape;
    for (const int id : ids) --m_holders[static_cast<size_t>(id)];
}

bool NameList::Contains(const std::string& name) const
{
    if (m_ids.empty()) return false;
    if (m_ids.size() <= kCompareLimit) {  // each name has one number: comparing names compares numbers
        for (const int held : m_ids)
            if (m_table->Name(held) == name) return true;
        return false;
    }
    const int id = m_table->Find(name);
    return id >= 0 && ContainsId(id);
}

// The slot that holds the number or, when it is not held, the free slot where it goes.
size_t NameList::SlotOf(int id) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t at = (static_cast<size_t>(id) * 0x9E3779B1u) & mask;; at = (at + 1) & mask)
        if (m_slots[at] == id || m_slots[at] < 0) return at;
}

void NameList::Rehash(size_t capacity) const
{
    m_slots.assign(capacity, -1);
    for (const int held : m_ids) m_slots[SlotOf(held)] = held;
    m_slotted = m_ids.size();
}

// The table takes the numbers added since it was last asked: a list that is only walked and added to
// never makes one.
void NameList::SyncSlots() const
{
    if (m_slots.size() < 2 * m_ids.size()) {  // at most half full, so that probes stay short
        Rehash(std::bit_ceil(std::max<size_t>(64, 4 * m_ids.size())));
        return;
    }
    for (; m_slotted < m_ids.size(); ++m_slotted) m_slots[SlotOf(m_ids[m_slotted])] = m_ids[m_slotted];
}

bool NameList::ContainsId(int id) const
{
    if (m_ids.size() > kLinearLimit) {
        if (m_slotted != m_ids.size()) SyncSlots();
        return m_slots[SlotOf(id)] == id;
    }
    for (const int held : m_ids)
        if (held == id) return true;
    return false;
}

bool NameList::AddId(int id)
{
    if (ContainsId(id)) return false;
    AddNewId(id);
    return true;
}

void NameList::AddNewId(int id)
{
    m_table->NoteListChange();
    if (m_owner >= 0) m_table->NoteTrackedAdd(m_owner, id);
    m_ids.push_back(id);
}

void NameList::Clear()
{
    if (!m_ids.empty()) m_table->NoteListChange();
    if (!m_ids.empty() && m_owner >= 0) m_table->NoteTrackedClear(m_ids);
    m_ids.clear();
    m_slots.clear();  // keeps its storage for the next time the list grows long
    m_slotted = 0;
}

std::vector<std::string> NameList::Names() const
{
    std::vector<std::string> names;
    names.reserve(m_ids.size());
    for (size_t n = 0; n < m_ids.size(); ++n) names.push_back(m_table->Name(IdAt(n)));
    return names;
}

void NameMarks::Reset(size_t names)
{
    if (m_stamps.size() < names) m_stamps.resize(names, 0);
    if (++m_epoch == 0) {  // the stamps wrapped round: none may look current
        std::fill(m_stamps.begin(), m_stamps.end(), 0);
        m_epoch = 1;
    }
}

const NameList& BufferedPoint::points() const
{
    if (pending && m_owner) m_owner->MakePending(const_cast<BufferedPoint&>(*this));
    return m_points;
}

void BufferedPoint::Reset(pMacPointType definingPoint)
{
    code.clear();
    written = false;
    measures.Clear();
    point = std::move(definingPoint);
}

BufferedPoint* BufferedPointList::Find(const std::string& name) const
{
    return FindId(m_table->Find(name));
}

BufferedPoint* BufferedPointList::FindPoint(const LoomwiseRoot& point) const
{
    return FindId(m_table->Find(point.Name, point.NameNumberHint));
}

BufferedPoint& BufferedPointList::FindOrAddPoint(const LoomwiseRoot& point)
{
    if (BufferedPoint* found = FindPoint(point)) return *found;
    return Add(point.Name);
}

BufferedPoint* BufferedPointList::FindId(int id) const
{
    return id >= 0 && static_cast<size_t>(id) < m_byId.size() ? m_byId[static_cast<size_t>(id)] : nullptr;
}

BufferedPointList::~BufferedPointList()
{
    for (BufferedPoint* record : m_records) std::destroy_at(record);
    std::allocator<BufferedPoint> blocks;
    for (BufferedPoint* block : m_blocks) blocks.deallocate(block, kBlock);
}

BufferedPoint& BufferedPointList::FindOrAdd(const std::string& name)
{
    if (BufferedPoint* found = Find(name)) return *found;
    return Add(name);
}

BufferedPoint& BufferedPointList::Add(const std::string& name)
{
    // Room first, so that a record once made is always listed (and so destroyed).
    if (m_records.size() == m_records.capacity()) m_records.reserve(std::max(kBlock, 2 * m_records.size()));
    const size_t at = m_records.size() % kBlock;
    if (at == 0) {
        m_blocks.push_back(nullptr);
        m_blocks.back() = std::allocator<BufferedPoint>().allocate(kBlock);
    }
    BufferedPoint* record = std::construct_at(m_blocks.back() + at, *m_table, name, this);
    m_records.push_back(record);
    if (m_byId.size() <= static_cast<size_t>(record->id))
        m_byId.resize(static_cast<size_t>(record->id) + 1, nullptr);
    m_byId[static_cast<size_t>(record->id)] = record;
    return *record;
}

bool BufferedJump::Holds(const std::string& name) const
{
    const std::string upper = ToUpper8(name);
    return std::any_of(names.begin(), names.end(),
                       [&upper](const std::string& held) { return ToUpper8(held) == upper; });
}

void BufferedJumpList::AddJump(const std::string& name)
{
    m_jumps.push_back(std::make_shared<BufferedJump>());
    AddToOpenJumps(name);
}

// Each call gives the name to every open jump that lacks it, so that the open jumps made before the
// name's last call hold it already (jumps are closed in a run from the front, and never opened again):
// only the jumps made since take it.
void BufferedJumpList::AddToOpenJumps(const std::string& name)
{
    if (m_firstOpen == m_jumps.size()) return;  // every jump is closed
    bool added = false;
    const auto number = static_cast<size_t>(m_upperNumbers.Add(ToUpper8(name), &added));
    if (added) {
        m_firstHolder.push_back(kNoHolder);
        m_heldUpTo.push_back(0);
    }
    for (size_t n = std::max(m_firstOpen, m_heldUpTo[number]); n < m_jumps.size(); ++n) {
        BufferedJump& jump = *m_jumps[n];
        if (!jump.open) continue;
        jump.names.push_back(name);
        m_firstHolder[number] = std::min(m_firstHolder[number], n);
    }
    m_heldUpTo[number] = m_jumps.size();
}

const std::shared_ptr<BufferedJump>* BufferedJumpList::FirstHolder(const std::string& name) const
{
    if (m_upperNumbers.empty()) return nullptr;
    const int number = m_upperNumbers.Find(ToUpper8(name));
    if (number == NameNumbers::kNone) return nullptr;
    const size_t first = m_firstHolder[static_cast<size_t>(number)];
    return first == kNoHolder ? nullptr : &m_jumps[first];
}

std::shared_ptr<const BufferedJump> BufferedJumpList::FindJumpWith(const std::string& name) const
{
    const std::shared_ptr<BufferedJump>* holder = FirstHolder(name);
    return holder ? *holder : nullptr;
}

bool BufferedJumpList::IsLoopStart(const std::string& name) const
{
    for (const auto& jump : m_jumps)
        if (!jump->names.empty() && jump->names.front() == name) return true;
    return false;
}

bool BufferedJumpList::IsLoopEnd(const std::string& name) const
{
    for (const auto& jump : m_jumps)
        if (!jump->names.empty() && jump->names.back() == name) return true;
    return false;
}

bool BufferedJumpList::IsOneStepLoop(const std::string& name) const
{
    return std::any_of(m_jumps.begin(), m_jumps.end(),
                       [&](const auto& jump) { return jump->names.size() == 1 && jump->names.front() == name; });
}

bool BufferedJumpList::StartsLongerLoop(const std::string& name) const
{
    return std::any_of(m_jumps.begin(), m_jumps.end(),
                       [&](const auto& jump) { return jump->names.size() > 1 && jump->names.front() == name; });
}

void BufferedJumpList::CloseOpenJumps()
{
    for (size_t n = m_firstOpen; n < m_jumps.size(); ++n) m_jumps[n]->open = false;
    m_firstOpen = m_jumps.size();
}

}  // namespace lw

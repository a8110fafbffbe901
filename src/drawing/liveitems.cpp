// Serial numbers of drawing items and the registry of the items that exist.
#include "drawing/liveitems.h"

#include "drawing/drawingdata.h"

#include <atomic>
#include <bit>
#include <mutex>
#include <thread>
#include <vector>

namespace lw {

namespace {

struct Entry {
    ItemSerial serial;  // kNoSerial: a free slot
    const void* address;
    const DrawingData* owner;
};

// The registered items by serial: an open-addressing table probed linearly, at most half full, so
// that registering and unregistering allocate nothing but an occasional doubling.
class ItemTable {
public:
    Entry* Find(ItemSerial serial)
    {
        if (m_size == 0) return nullptr;
        for (size_t i = Home(serial);; i = Next(i)) {
            if (m_slots[i].serial == serial) return &m_slots[i];
            if (m_slots[i].serial == kNoSerial) return nullptr;
        }
    }

    void Insert(const Entry& entry)
    {
        if (Entry* found = Find(entry.serial)) {
            *found = entry;
            return;
        }
        if (2 * (m_size + 1) > m_slots.size()) Grow();
        Place(entry);
        ++m_size;
    }

    // Empties the slot, then moves each entry of the run after it that its home allows into the gap,
    // so that no lookup stops short at the freed slot.
    void Erase(ItemSerial serial)
    {
        Entry* found = Find(serial);
        if (found == nullptr) return;
        size_t gap = static_cast<size_t>(found - m_slots.data());
        for (size_t i = Next(gap); m_slots[i].serial != kNoSerial; i = Next(i)) {
            const size_t home = Home(m_slots[i].serial);
            const bool homeInRun = gap <= i ? (gap < home && home <= i) : (gap < home || home <= i);
            if (homeInRun) continue;
            m_slots[gap] = m_slots[i];
            gap = i;
        }
        m_slots[gap].serial = kNoSerial;
        --m_size;
    }

    size_t Size() const { return m_size; }

private:
    // Fibonacci hashing spreads the consecutive serials over the whole table.
    size_t Home(ItemSerial serial) const
    {
        return static_cast<size_t>((serial * 0x9E3779B97F4A7C15ull) >> m_shift) & (m_slots.size() - 1);
    }
    size_t Next(size_t i) const { return (i + 1) & (m_slots.size() - 1); }

    void Place(const Entry& entry)
    {
        size_t i = Home(entry.serial);
        while (m_slots[i].serial != kNoSerial) i = Next(i);
        m_slots[i] = entry;
    }

    void Grow()
    {
        std::vector<Entry> old(m_slots.empty() ? kFirstCapacity : 2 * m_slots.size(), Entry{});
        old.swap(m_slots);
        m_shift = 64 - std::countr_zero(m_slots.size());
        for (const Entry& entry : old)
            if (entry.serial != kNoSerial) Place(entry);
    }

    static constexpr size_t kFirstCapacity = 1024;
    std::vector<Entry> m_slots;
    int m_shift = 64;  // 64 less the number of bits of a slot index, set by Grow
    size_t m_size = 0;
};

// The lock of the registry: held for a few instructions and almost never contended, where a mutex
// would cost two atomic exchanges per use and a spin lock costs one.
class SpinLock {
public:
    void lock()
    {
        while (m_held.exchange(true, std::memory_order_acquire))
            while (m_held.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
    void unlock() { m_held.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_held{false};
};

struct Registry {
    SpinLock mutex;
    ItemSerial lastSerial = kNoSerial;
    ItemTable items;
};

// Made on first use and never destroyed, so that items that outlive static destruction (the
// default drawing's objects) can still unregister.
Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

}  // namespace

ItemSerial NewItemSerial()
{
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    return ++r.lastSerial;
}

ItemSerial RegisterNewItem(const void* address, const DrawingData* owner)
{
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    const ItemSerial serial = ++r.lastSerial;
    r.items.Insert(Entry{serial, address, owner});
    return serial;
}

void RegisterItem(ItemSerial serial, const void* address, const DrawingData* owner)
{
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    r.items.Insert(Entry{serial, address, owner});
}

void SetItemOwner(ItemSerial serial, const DrawingData* owner)
{
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    if (Entry* found = r.items.Find(serial)) found->owner = owner;
}

void UnregisterItem(ItemSerial serial)
{
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    r.items.Erase(serial);
}

bool ItemExists(ItemSerial serial, const void* address)
{
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    const Entry* found = r.items.Find(serial);
    return found != nullptr && found->address == address;
}

bool ItemExistsIn(ItemSerial serial, const void* address, const DrawingData* owner)
{
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    const Entry* found = r.items.Find(serial);
    return found != nullptr && found->address == address && found->owner == owner;
}

size_t RegisteredItemCount()
{
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    return r.items.Size();
}

ObjectClass* LiveIn(ObjectClass* object, ItemSerial serial, const DrawingData& drawing)
{
    if (!ItemExists(serial, object)) return nullptr;
    return object->Drawing() == &drawing ? object : nullptr;
}

PointClass* LiveIn(PointClass* point, ItemSerial serial, const DrawingData& drawing)
{
    if (!ItemExists(serial, point)) return nullptr;
    const ObjectClass* object = point->Object();
    return object != nullptr && object->Drawing() == &drawing ? point : nullptr;
}

}  // namespace lw

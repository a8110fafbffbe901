// Serial numbers of drawing items and the registry of the items that exist.
#include "drawing/liveitems.h"

#include "drawing/drawingdata.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace lw {

namespace {

struct Entry {
    const void* address;
    const DrawingData* owner;
};

struct Registry {
    std::mutex mutex;
    std::unordered_map<ItemSerial, Entry> items;
};

// Made on first use and never destroyed, so that items that outlive static destruction (the
// default drawing's objects) can still unregister.
Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

std::atomic<ItemSerial> g_lastSerial{kNoSerial};

}  // namespace

ItemSerial NewItemSerial()
{
    return g_lastSerial.fetch_add(1, std::memory_order_relaxed) + 1;
}

void RegisterItem(ItemSerial serial, const void* address, const DrawingData* owner)
{
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    r.items.insert_or_assign(serial, Entry{address, owner});
}

void SetItemOwner(ItemSerial serial, const DrawingData* owner)
{
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    const auto found = r.items.find(serial);
    if (found != r.items.end()) found->second.owner = owner;
}

void UnregisterItem(ItemSerial serial)
{
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    r.items.erase(serial);
}

bool ItemExists(ItemSerial serial, const void* address)
{
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    const auto found = r.items.find(serial);
    return found != r.items.end() && found->second.address == address;
}

bool ItemExistsIn(ItemSerial serial, const void* address, const DrawingData* owner)
{
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    const auto found = r.items.find(serial);
    return found != r.items.end() && found->second.address == address && found->second.owner == owner;
}

size_t RegisteredItemCount()
{
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    return r.items.size();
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

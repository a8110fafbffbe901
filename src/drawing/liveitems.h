// Serial numbers of drawing items and the registry of the items that exist, so that a pointer kept
// beside its item's serial can be checked before it is followed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lw {

class DrawingData;
class ObjectClass;
class PointClass;

// A number that names one item for the whole run. Every serial comes from one process-wide counter:
// never 0, never given twice, so a serial whose item is gone is never taken by another item, even
// one made at the same address.
using ItemSerial = uint64_t;
inline constexpr ItemSerial kNoSerial = 0;

ItemSerial NewItemSerial();

// --- The registry of live items ---
// An item registers its serial with its own address while it exists and unregisters it before it is
// freed. An item that cannot tell which drawing it belongs to registers that drawing as its owner
// (and changes it with SetItemOwner); objects and nodes know theirs and register none. The calls
// may come from any thread.
void RegisterItem(ItemSerial serial, const void* address, const DrawingData* owner = nullptr);
// NewItemSerial and RegisterItem in one step; answers the serial.
ItemSerial RegisterNewItem(const void* address, const DrawingData* owner = nullptr);
void SetItemOwner(ItemSerial serial, const DrawingData* owner);
void UnregisterItem(ItemSerial serial);
// Whether the serial is registered, for that address.
bool ItemExists(ItemSerial serial, const void* address);
// Whether the serial is registered, for that address and with that owner drawing.
bool ItemExistsIn(ItemSerial serial, const void* address, const DrawingData* owner);
// The number of registered items.
size_t RegisteredItemCount();

// A member that gives its holder a new serial and keeps the holder registered while it exists.
// Declare it as a member initialised with `this` (the address that pointers to the holder carry).
class ItemRegistration {
public:
    explicit ItemRegistration(const void* holder, const DrawingData* owner = nullptr)
        : m_serial(RegisterNewItem(holder, owner))
    {
    }
    ~ItemRegistration() { UnregisterItem(m_serial); }
    ItemRegistration(const ItemRegistration&) = delete;
    ItemRegistration& operator=(const ItemRegistration&) = delete;

    ItemSerial Serial() const { return m_serial; }
    void SetOwner(const DrawingData* owner) const { SetItemOwner(m_serial, owner); }

private:
    ItemSerial m_serial;
};

// --- Checked pointers ---
// The item, while it exists and belongs to the drawing; else null. An object belongs to the drawing
// whose object list holds it; a node or plaid point belongs where its object does. Any other
// registered item belongs to the owner it registered.
ObjectClass* LiveIn(ObjectClass* object, ItemSerial serial, const DrawingData& drawing);
PointClass* LiveIn(PointClass* point, ItemSerial serial, const DrawingData& drawing);
template <class T>
T* LiveIn(T* item, ItemSerial serial, const DrawingData& drawing)
{
    return ItemExistsIn(serial, item, &drawing) ? item : nullptr;
}

// A pointer kept with the serial of its item. It is followed only through In, which gives the item
// while it exists and belongs to the drawing asked about, and null otherwise: a reference whose item
// was deleted, or whose drawing is not the one asked about, reads as no item at all.
template <class T>
class ItemRef {
public:
    ItemRef() = default;
    ItemRef(T* item, ItemSerial serial) : m_item(item), m_serial(item != nullptr ? serial : kNoSerial) {}

    T* In(const DrawingData& drawing) const
    {
        return m_item != nullptr ? LiveIn(m_item, m_serial, drawing) : nullptr;
    }
    ItemSerial Serial() const { return m_serial; }

private:
    T* m_item = nullptr;
    ItemSerial m_serial = kNoSerial;
};

// A reference to the item (none for null); the item's type must give its Serial().
template <class T>
ItemRef<T> RefTo(T* item)
{
    return item != nullptr ? ItemRef<T>(item, item->Serial()) : ItemRef<T>();
}

}  // namespace lw

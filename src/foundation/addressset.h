// A set of addresses in one flat table: for the passes that ask, of thousands of items, which they have
// met, without a node made for each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lw {

// Each address is kept once; null is never held. A look-up reads the slots from the address's hash
// on until it meets the address or an empty slot; the table is a power of two long, at most half full.
class AddressSet {
public:
    AddressSet() = default;
    explicit AddressSet(size_t count) { Reserve(count); }

    // Adds the address; whether it was new. Null is not added (false).
    bool Insert(const void* address)
    {
        if (!address) return false;
        if (2 * (m_count + 1) > m_slots.size()) Grow(2 * (m_count + 1));
        const void*& slot = m_slots[Probe(address)];
        if (slot) return false;
        slot = address;
        ++m_count;
        return true;
    }
    bool Contains(const void* address) const
    {
        return address && !m_slots.empty() && m_slots[Probe(address)] == address;
    }
    size_t size() const { return m_count; }
    // Makes room for that many addresses in all.
    void Reserve(size_t count)
    {
        if (2 * count > m_slots.size()) Grow(2 * count);
    }

private:
    size_t Probe(const void* address) const
    {
        const size_t mask = m_slots.size() - 1;
        // Fibonacci hashing of the address: neighbouring allocations spread over the table.
        size_t at =
            static_cast<size_t>((reinterpret_cast<uintptr_t>(address) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (m_slots[at] && m_slots[at] != address) at = (at + 1) & mask;
        return at;
    }
    void Grow(size_t slots)
    {
        size_t length = 16;
        while (length < slots) length *= 2;
        std::vector<const void*> old(length, nullptr);
        old.swap(m_slots);
        for (const void* address : old)
            if (address) m_slots[Probe(address)] = address;
    }

    std::vector<const void*> m_slots;
    size_t m_count = 0;
};

}  // namespace lw

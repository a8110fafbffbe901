// Names numbered in the order first added: a flat table of hashes with linear probing.
#include "model/namenumbers.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace lw {

uint64_t NameNumbers::Hash(std::string_view name)
{
    return std::hash<std::string_view>{}(name);
}

// Needs at least one free slot, as only that ends the search for an absent name, and a
// power-of-two length for the mask.
size_t NameNumbers::Probe(std::string_view name, uint64_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    // The low bits pick the slot, so the tag comes from the high 32.
    const auto tag = static_cast<uint32_t>(hash >> 32);
    for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.number == kNone) return at;
        if (slot.hash == tag && m_names[static_cast<size_t>(slot.number)] == name) return at;
    }
}

void NameNumbers::Grow(size_t slots)
{
    m_slots.assign(slots, Slot{});
    const size_t mask = slots - 1;
    for (size_t number = 0; number < m_names.size(); ++number) {
        const uint64_t hash = Hash(m_names[number]);
        // The names are distinct, so the first free slot will do without comparing any.
        size_t at = static_cast<size_t>(hash) & mask;
        while (m_slots[at].number != kNone) at = (at + 1) & mask;
        m_slots[at] = Slot{static_cast<uint32_t>(hash >> 32), static_cast<int32_t>(number)};
    }
}

void NameNumbers::Reserve(size_t count)
{
    m_names.reserve(count);
    // For 12 names, 12 + 4 + 2 = 18 rounds up to 32 slots.
    const size_t slots = std::bit_ceil(count + count / 3 + 2);  // at most three quarters full
    if (slots > m_slots.size()) Grow(slots);
}

int NameNumbers::Add(std::string_view name, bool* added)
{
    // Growing must come before Probe, as it would leave the slot reference dangling. With 16 slots
    // the 13th name triggers it: 52 > 48.
    if ((m_names.size() + 1) * 4 > m_slots.size() * 3) Grow(std::max<size_t>(16, m_slots.size() * 2));
    const uint64_t hash = Hash(name);
    Slot& slot = m_slots[Probe(name, hash)];
    const bool isNew = slot.number == kNone;
    if (isNew) {
        slot = Slot{static_cast<uint32_t>(hash >> 32), static_cast<int32_t>(m_names.size())};
        m_names.emplace_back(name);
    }
    if (added) *added = isNew;
    return slot.number;
}

int NameNumbers::Find(std::string_view name) const
{
    // With no slots the mask would wrap round and Probe would read outside the array.
    if (m_slots.empty()) return kNone;
    return m_slots[Probe(name, Hash(name))].number;
}

}  // namespace lw

// Names numbered 0, 1, 2, ... in the order first added, found through one flat table of hashes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lw {

// Each name is kept once; a look-up reads one slot of a flat array (the name's hash and number) and
// compares the name itself only when the hashes agree, so large tables stay cheap to search.
class NameNumbers {
public:
    static constexpr int kNone = -1;

    // The number of the name, adding it under the next number when new; `added` tells which.
    int Add(std::string_view name, bool* added = nullptr);
    // kNone when the name was never added.
    int Find(std::string_view name) const;
    // The same, trying first the number that `hint` holds (any value: it is checked against the name,
    // as each name is kept once) and leaving the answer there. A caller that keeps the hint beside the
    // name it looks up again and again finds it without a search of the table, which in a large table
    // costs a miss of the processor's caches.
    int Find(std::string_view name, int& hint) const
    {
        const auto at = static_cast<size_t>(hint);
        if (hint < 0 || at >= m_names.size() || m_names[at] != name) hint = Find(name);
        return hint;
    }
    const std::string& Name(int number) const { return m_names[static_cast<size_t>(number)]; }
    size_t size() const { return m_names.size(); }
    bool empty() const { return m_names.empty(); }
    // Makes room for that many names in all.
    void Reserve(size_t count);

private:
    struct Slot {
        uint32_t hash = 0;
        int32_t number = kNone;
    };
    static uint64_t Hash(std::string_view name);
    // The slot holding the name, or the empty slot where it would go.
    size_t Probe(std::string_view name, uint64_t hash) const;
    void Grow(size_t slots);

    std::vector<std::string> m_names;  // by number
    // A power of two long, at most three quarters full: dense, so that a large table's look-ups meet
    // few cache lines, and with probes still short.
    std::vector<Slot> m_slots;
};

// A value under each name, the first one given for it: one flat table of names and one array of
// values, so that making and dropping it costs a few blocks however many names it holds.
template <class T>
class FirstByName {
public:
    // Keeps the value unless the name has one already.
    void Add(std::string_view name, T value)
    {
        bool added = false;
        m_names.Add(name, &added);
        if (added) m_values.push_back(std::move(value));
    }
    // Null when the name has none.
    const T* Find(std::string_view name) const
    {
        const int number = m_names.Find(name);
        return number == NameNumbers::kNone ? nullptr : &m_values[static_cast<size_t>(number)];
    }
    // The same with a hint kept beside the name (NameNumbers::Find).
    const T* Find(std::string_view name, int& hint) const
    {
        const int number = m_names.Find(name, hint);
        return number == NameNumbers::kNone ? nullptr : &m_values[static_cast<size_t>(number)];
    }
    T* Find(std::string_view name)
    {
        const int number = m_names.Find(name);
        return number == NameNumbers::kNone ? nullptr : &m_values[static_cast<size_t>(number)];
    }
    // The value under the name, made empty when it has none.
    T& operator[](std::string_view name)
    {
        bool added = false;
        const int number = m_names.Add(name, &added);
        if (added) m_values.emplace_back();
        return m_values[static_cast<size_t>(number)];
    }
    void Reserve(size_t count)
    {
        m_names.Reserve(count);
        m_values.reserve(count);
    }

private:
    NameNumbers m_names;
    std::vector<T> m_values;  // by name number
};

}  // namespace lw

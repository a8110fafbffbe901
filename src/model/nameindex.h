// A count of the names taken, with the lowest number past which "base(n)" may still be free for each
// base asked about, so that the first free numbered name is found without trying every number again.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace lw {

// "base(n)" as names are numbered.
std::string NumberedName(const std::string& base, long long number);

class NameIndex {
public:
    void Clear();
    // Each name is counted as often as it is added.
    void Add(const std::string& name);
    void Remove(const std::string& name);
    bool Contains(const std::string& name) const { return m_counts.count(name) != 0; }
    size_t Count(const std::string& name) const;
    // The number of distinct names held.
    size_t size() const { return m_counts.size(); }
    // The lowest n from on (from at least 2) for which "base(n)" is not held.
    long long FirstFreeNumber(const std::string& base, long long from);

private:
    std::unordered_map<std::string, size_t> m_counts;
    // For each base asked about: every "base(n)" with 2 <= n < the value is held.
    std::unordered_map<std::string, long long> m_takenBelow;
};

}  // namespace lw

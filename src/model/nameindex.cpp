// A count of the names taken and, per base, how far "base(2)", "base(3)" ... are known to be taken.
#include "model/nameindex.h"

#include "foundation/numbers.h"

namespace lw {

namespace {

// The base and number of a name written as NumberedName writes it with a number of at least 2.
bool SplitNumbered(const std::string& name, std::string& base, long long& number)
{
    if (name.size() < 4 || name.back() != ')') return false;
    const size_t open = name.rfind('(');
    if (open == std::string::npos || open + 2 >= name.size()) return false;
    const std::string digits = name.substr(open + 1, name.size() - open - 2);
    if (digits.size() > 18 || digits[0] < '1' || digits[0] > '9') return false;  // no sign, no leading 0
    long long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < 2) return false;
    base = name.substr(0, open);
    number = value;
    return true;
}

}  // namespace

std::string NumberedName(const std::string& base, long long number)
{
    return base + "(" + IntToText(number) + ")";
}

void NameIndex::Clear()
{
    m_counts.clear();
    m_takenBelow.clear();
}

void NameIndex::Add(const std::string& name)
{
    ++m_counts[name];
}

void NameIndex::Remove(const std::string& name)
{
    const auto found = m_counts.find(name);
    if (found == m_counts.end()) return;
    if (--found->second > 0) return;
    m_counts.erase(found);
    std::string base;
    long long number = 0;
    if (!SplitNumbered(name, base, number)) return;
    const auto below = m_takenBelow.find(base);
    if (below != m_takenBelow.end() && number < below->second) below->second = number;
}

size_t NameIndex::Count(const std::string& name) const
{
    const auto found = m_counts.find(name);
    return found == m_counts.end() ? 0 : found->second;
}

long long NameIndex::FirstFreeNumber(const std::string& base, long long from)
{
    long long& takenBelow = m_takenBelow.try_emplace(base, 2).first->second;
    const bool fromKnown = from <= takenBelow;  // every number from 2 up to here is taken
    long long number = fromKnown ? takenBelow : from;
    while (Contains(NumberedName(base, number))) ++number;
    if (fromKnown) takenBelow = number;
    return number;
}

}  // namespace lw

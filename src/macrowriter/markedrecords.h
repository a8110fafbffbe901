// The records whose marks were set since they were last cleared, so that clearing them visits those
// records alone instead of every record of a large project.
#pragma once

#include <cstddef>
#include <vector>

namespace lw {

// A log of records noted as their marks are set. It holds at most about twice as many notes as there
// are records (a record cleared elsewhere and marked again is noted again); past that it gives up, and
// the next clearing has to visit every record.
template <typename Record>
class MarkedRecords {
public:
    void Note(Record& record, size_t records)
    {
        if (m_overflowed) return;
        if (m_noted.size() > 2 * records + 16) {
            m_overflowed = true;
            m_noted.clear();
            return;
        }
        m_noted.push_back(&record);
    }
    // Calls clear on every record noted and forgets them. False, calling nothing, when the log gave up:
    // the caller clears every record.
    template <typename Clear>
    bool ClearNoted(Clear&& clear)
    {
        const bool whole = !m_overflowed;
        if (whole)
            for (Record* record : m_noted) clear(*record);
        m_noted.clear();
        m_overflowed = false;
        return whole;
    }

private:
    std::vector<Record*> m_noted;
    bool m_overflowed = false;
};

}  // namespace lw

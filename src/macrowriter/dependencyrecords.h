// The dependency records of the macro build buffer: one record per point name and per measurement,
// and the logic loops (jumps) of the styles analysed.
#pragma once

#include "model/items.h"
#include "model/measures.h"
#include "model/points.h"
#include "model/styles.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lw {

// Names without repetition in a fixed order, with a quick membership test (case-sensitive).
class NameList {
public:
    using const_iterator = std::deque<std::string>::const_iterator;

    bool Contains(const std::string& name) const { return m_members.count(name) > 0; }
    // False when the name is held already.
    bool AddAtHead(const std::string& name);
    bool AddAtTail(const std::string& name);
    void Clear();
    size_t size() const { return m_names.size(); }
    bool empty() const { return m_names.empty(); }
    const_iterator begin() const { return m_names.begin(); }
    const_iterator end() const { return m_names.end(); }
    std::vector<std::string> Names() const { return {m_names.begin(), m_names.end()}; }

private:
    std::deque<std::string> m_names;
    std::unordered_set<std::string> m_members;
};

// What one point depends on, with its generated code.
class StylePoint {
public:
    std::string code;      // the point's macro code, stored by the point writer
    bool written = false;  // set by the point writer once the code is written
    NameList points;       // points depended on; the name added last stands first
    NameList measures;     // measurements depended on, in order of adding
    pMacPointType point;   // the defining point: the style's own, or an ancestor's for an inherited one
};

// The record of one point name.
class BufferedPoint : public StylePoint {
public:
    explicit BufferedPoint(std::string aName) : name(std::move(aName)) {}
    std::string name;
    // Empties the code and both lists, clears written and refers to the point.
    void Reset(pMacPointType definingPoint);
};

// The point records of one build buffer, in order of making; one per name, never removed.
class BufferedPointList {
public:
    BufferedPoint* Find(const std::string& name) const;
    BufferedPoint& FindOrAdd(const std::string& name);
    size_t size() const { return m_records.size(); }
    BufferedPoint& at(size_t n) const { return *m_records[n]; }

private:
    std::vector<std::unique_ptr<BufferedPoint>> m_records;
    std::unordered_map<std::string, BufferedPoint*> m_byName;
};

// The record of one measurement.
class BufferedMeasure {
public:
    explicit BufferedMeasure(pMeasureType aMeasurement) : measurement(std::move(aMeasurement)) {}
    pMeasureType measurement;
    std::string code;      // stored by the measurement writer
    bool written = false;  // cleared when a generation starts
    NameList points;       // points the measurement depends on, in order of adding
    NameList measures;     // measurements it depends on, in order of adding
};

// The measurement records keyed by the name a measurement had when its record was made, in the
// user's text order; inserting an existing key keeps the record there.
using BufferedMeasureList = std::map<std::string, std::unique_ptr<BufferedMeasure>, CollateOrder>;

// The points of one logic loop in point order: its start first, the logic point that closes it last.
class BufferedJump {
public:
    std::vector<std::string> names;
    bool open = true;
    bool Holds(const std::string& name) const;  // ignoring case
};

// The jumps made since the list was last emptied, in order of making.
class BufferedJumpList {
public:
    // A new open jump whose first entry is the name.
    void AddJump(const std::string& name);
    // The name appended to every open jump that does not hold it (ignoring case).
    void AddToOpenJumps(const std::string& name);
    // The first jump holding the name, ignoring case; null when none.
    const BufferedJump* FindJumpWith(const std::string& name) const;
    bool Contains(const std::string& name) const { return FindJumpWith(name) != nullptr; }
    // Whether some jump starts (ends) at the name, case-sensitive.
    bool IsLoopStart(const std::string& name) const;
    bool IsLoopEnd(const std::string& name) const;
    // Closes every jump that is still open.
    void CloseOpenJumps();
    void Clear() { m_jumps.clear(); }
    size_t size() const { return m_jumps.size(); }
    const BufferedJump& at(size_t n) const { return *m_jumps[n]; }

private:
    std::vector<std::shared_ptr<BufferedJump>> m_jumps;
};

}  // namespace lw

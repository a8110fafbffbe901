// The dependency records of the macro build buffer: one record per point name and per measurement,
// and the logic loops (jumps) of the styles analysed.
#pragma once

#include "model/items.h"
#include "model/measures.h"
#include "model/namenumbers.h"
#include "model/points.h"
#include "model/styles.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lw {

// The names that the records of one build buffer mention, each under a number of its own.
class NameTable {
public:
    int Id(const std::string& name) { return m_numbers.Add(name); }
    // -1 when the name has no number.
    int Find(const std::string& name) const { return m_numbers.Find(name); }
    // The same with a hint kept beside the name (NameNumbers::Find).
    int Find(const std::string& name, int& hint) const { return m_numbers.Find(name, hint); }
    const std::string& Name(int id) const { return m_numbers.Name(id); }
    size_t size() const { return m_numbers.size(); }
    // Counts the changes of the name lists over this table, for readers that keep an index of them.
    uint64_t ListChanges() const { return m_listChanges; }
    void NoteListChange() { ++m_listChanges; }

    // The shape of the tracked lists (see NameList::Track) stays while this stays: it moves on when a
    // tracked list is emptied, or grows while some tracked list holds its owner's name. What was worked
    // out from the tracked lists holds as long as the shape does.
    uint64_t Shape() const { return m_shape; }
    void NoteTrackedAdd(int owner, int id);
    void NoteTrackedClear(const std::vector<int>& ids);

private:
    NameNumbers m_numbers;
    uint64_t m_listChanges = 0;
    uint64_t m_shape = 1;
    std::vector<uint32_t> m_holders;  // by number: how many tracked lists hold the name
};

// Names without repetition in a fixed order, with a quick membership test (case-sensitive). A list
// grows at its head or at its tail, as its owner says at construction.
class NameList {
public:
    enum Growth { kAtHead, kAtTail };
    NameList(NameTable& table, Growth growth) : m_table(&table), m_growth(growth) {}

    bool Contains(const std::string& name) const;
    bool ContainsId(int id) const;
    // Adds at the list's growing end; false when the name is held already.
    bool Add(const std::string& name) { return AddId(m_table->Id(name)); }
    bool AddId(int id);
    // Adds a number that the caller knows the list does not hold.
    void AddNewId(int id);
    // Makes room for more numbers at once.
    void Reserve(size_t more) { m_ids.reserve(m_ids.size() + more); }
    void Clear();
    size_t size() const { return m_ids.size(); }
    bool empty() const { return m_ids.empty(); }
    // The number of the n-th name from the front.
    int IdAt(size_t n) const { return m_growth == kAtTail ? m_ids[n] : m_ids[m_ids.size() - 1 - n]; }
    std::vector<std::string> Names() const;
    // The numbers in order of adding; when the list grows at its head, its front is the last of them.
    const std::vector<int>& IdsAdded() const { return m_ids; }
    bool GrowsAtHead() const { return m_growth == kAtHead; }
    // The list of the record of the name with that number: its changes count in the table's shape.
    void Track(int owner) { m_owner = owner; }

private:
    static constexpr size_t kCompareLimit = 4;  // shorter lists compare names without hashing them
    static constexpr size_t kLinearLimit = 24;  // longer lists keep a membership table

    size_t SlotOf(int id) const;
    void Rehash(size_t capacity) const;
    void SyncSlots() const;

    NameTable* m_table;
    Growth m_growth;
    std::vector<int> m_ids;  // in order of adding
    // Open addressing by number, -1 free; made when a long list is first asked, kept up on asking.
    mutable std::vector<int> m_slots;
    mutable size_t m_slotted = 0;  // how many of the numbers, from the first, it holds
    int m_owner = -1;              // tracked for the owner of that number; -1 when not tracked
};

// A set of name numbers for one walk at a time, emptied in constant time.
class NameMarks {
public:
    // Empties the set, which then takes numbers below names.
    void Reset(size_t names);
    bool Holds(int id) const { return m_stamps[static_cast<size_t>(id)] == m_epoch; }
    // False when the number is held already.
    bool Insert(int id)
    {
        uint32_t& stamp = m_stamps[static_cast<size_t>(id)];
        if (stamp == m_epoch) return false;
        stamp = m_epoch;
        return true;
    }

private:
    std::vector<uint32_t> m_stamps;  // a number is held when its stamp is the current epoch
    uint32_t m_epoch = 0;
};

// The steps of one analysis of a style that left its point lists to be made when first asked: each
// (record, dependency) pair is one AddPointDependency, a dependency of -1 empties the record's list.
// Every list the analysis read was one that it had emptied itself or an empty one, so that the steps
// alone, taken again from empty lists, make the same lists.
struct PendingAnalysis {
    std::vector<std::pair<int, int>> steps;
    uint64_t listedIn = 0;  // the listing of waiting analyses that holds it (see BufferedDrawing)
};

class BufferedPointList;

// The record of one point name: what the point depends on, with its generated code.
class BufferedPoint {
public:
    BufferedPoint(NameTable& table, std::string aName, BufferedPointList* owner)
        : measures(table, NameList::kAtTail),
          id(table.Id(aName)),
          name(std::move(aName)),
          m_points(table, NameList::kAtHead),
          m_owner(owner)
    {
        m_points.Track(id);
    }
    std::string code;      // the point's macro code, stored by the point writer
    bool written = false;  // set by the point writer once the code is written
    NameList measures;     // measurements depended on, in order of adding
    pMacPointType point;   // the defining point: the style's own, or an ancestor's for an inherited one
    int id;                // the name's number in the buffer's name table
    std::string name;
    // The style among whose points the writer wrote it last.
    const StyleTree* writtenFor = nullptr;

    // Points depended on; the name added last stands first. A list that an analysis left to be made
    // is made first (with every other list of that analysis).
    const NameList& points() const;
    // The list as it stands, for the analysis itself.
    NameList& listAsItStands() { return m_points; }
    const NameList& listAsItStands() const { return m_points; }

    // The shape (NameTable::Shape) in which the points list was known closed: the list of every name
    // it holds lies within it and this name. 0: not known.
    uint64_t closedIn = 0;
    // The names a walk over the points list adds, in order, when the walk holds only this name as it
    // starts; made in shape expansionIn for the list's first expansionOf names.
    std::vector<int> expansion;
    uint64_t expansionIn = 0;
    size_t expansionOf = 0;
    // The analysis whose steps make the points list, while it is not made (the list as it stands is
    // empty then); with pendingAdds when one of its steps adds to it.
    std::shared_ptr<PendingAnalysis> pending;
    bool pendingAdds = false;
    // Empties the code and the measurements list, clears written and refers to the point.
    void Reset(pMacPointType definingPoint);

private:
    NameList m_points;
    BufferedPointList* m_owner;
};

// The point records of one build buffer, in order of making; one per name, never removed. The records
// are made in blocks of many, so that making and dropping a large project's records takes few blocks of
// memory, and records made one after another lie side by side.
class BufferedPointList {
public:
    explicit BufferedPointList(NameTable& table) : m_table(&table) {}
    ~BufferedPointList();
    BufferedPointList(const BufferedPointList&) = delete;
    BufferedPointList& operator=(const BufferedPointList&) = delete;
    BufferedPoint* Find(const std::string& name) const;
    BufferedPoint* FindId(int id) const;
    BufferedPoint& FindOrAdd(const std::string& name);
    // The record of the point, its name looked up with the hint the point keeps for this table.
    BufferedPoint* FindPoint(const LoomwiseRoot& point) const;
    BufferedPoint& FindOrAddPoint(const LoomwiseRoot& point);
    size_t size() const { return m_records.size(); }
    BufferedPoint& at(size_t n) const { return *m_records[n]; }
    // What makes a record's pending points list (BufferedPoint::points).
    void OnPendingList(std::function<void(BufferedPoint&)> make) { m_makePending = std::move(make); }
    void MakePending(BufferedPoint& record) const
    {
        if (m_makePending) m_makePending(record);
    }

private:
    static constexpr size_t kBlock = 64;  // records per block
    // A record made for a name that has none.
    BufferedPoint& Add(const std::string& name);

    NameTable* m_table;
    std::vector<BufferedPoint*> m_records;  // in order of making, each in a block
    std::vector<BufferedPoint*> m_blocks;   // storage for kBlock records each
    std::vector<BufferedPoint*> m_byId;     // indexed by name number
    std::function<void(BufferedPoint&)> m_makePending;
};

// The record of one measurement.
class BufferedMeasure {
public:
    BufferedMeasure(NameTable& table, pMeasureType aMeasurement)
        : measurement(std::move(aMeasurement)),
          points(table, NameList::kAtTail),
          measures(table, NameList::kAtTail)
    {
    }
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
    // The first jump holding the name, ignoring case; empty when none. Its holder keeps it after the
    // list is emptied.
    std::shared_ptr<const BufferedJump> FindJumpWith(const std::string& name) const;
    bool Contains(const std::string& name) const { return FirstHolder(name) != nullptr; }
    // Whether some jump starts (ends) at the name, case-sensitive.
    bool IsLoopStart(const std::string& name) const;
    bool IsLoopEnd(const std::string& name) const;
    // Whether a jump of the name alone starts and ends there (a logic step whose loop starts at itself),
    // and whether a jump of more names starts there.
    bool IsOneStepLoop(const std::string& name) const;
    bool StartsLongerLoop(const std::string& name) const;
    // Closes every jump that is still open.
    void CloseOpenJumps();
    void Clear()
    {
        m_jumps.clear();
        // Fresh tables: clearing would keep the room of the largest list ever held.
        m_upperNumbers = NameNumbers();
        m_firstHolder = std::vector<size_t>();
        m_heldUpTo = std::vector<size_t>();
        m_firstOpen = 0;
    }
    size_t size() const { return m_jumps.size(); }
    const BufferedJump& at(size_t n) const { return *m_jumps[n]; }

private:
    const std::shared_ptr<BufferedJump>* FirstHolder(const std::string& name) const;

    std::vector<std::shared_ptr<BufferedJump>> m_jumps;
    static constexpr size_t kNoHolder = SIZE_MAX;

    // The upper-cased names given to the open jumps, numbered in one flat table, and by that number the
    // first jump holding the name (kNoHolder: none), so that a look-up reads a slot or two however many
    // jumps the list holds; and how many jumps there were when the name was last given, every open jump
    // among them holding it since.
    NameNumbers m_upperNumbers;
    std::vector<size_t> m_firstHolder;
    std::vector<size_t> m_heldUpTo;
    size_t m_firstOpen = 0;  // the jumps before it are closed, so that adding names passes them over
};

}  // namespace lw

// Measurement tables: named, titled lists of measurement names whose values the macro can take from a
// ".mmt" file, and the reading and writing of that file.
#pragma once

#include "foundation/errors.h"
#include "foundation/lists.h"

#include <string>

namespace lw {

// One entry of a table: the name of a measurement (which the project may no longer have).
struct MeasTableItem {
    explicit MeasTableItem(std::string name) : Name(std::move(name)) {}
    std::string Name;
};

// A measurement table. Owns its items.
class MeasurementTableType {
public:
    MeasurementTableType() = default;
    MeasurementTableType(const MeasurementTableType&) = delete;
    MeasurementTableType& operator=(const MeasurementTableType&) = delete;
    ~MeasurementTableType() { Items.Flush(true); }

    bool Saved = false;  // saved to or imported from a file
    std::string Name;    // also the file name without ".mmt"
    std::string Title;
    TIDoubleListImp<MeasTableItem> Items;  // in order

    void AddItem(const std::string& name) { Items.AddAtTail(new MeasTableItem(name)); }
    int Count() const;
    bool HasMeasure(const std::string& name) const { return IndexOf(name) >= 0; }
    // Position from 0 of the first item of that name; -1 when none.
    int IndexOf(const std::string& name) const;
    // Every item equal to oldName becomes newName.
    void RenameMeasure(const std::string& oldName, const std::string& newName);
    // The table's file in the "MeasureTables" folder of the personal files folder.
    std::string FilePath() const;
};

// A table file whose lines cannot all be imported; nothing of it was imported. what() names the file,
// the line and the reason.
class TableImportError : public LWError {
public:
    using LWError::LWError;
};

}  // namespace lw

// Measurement tables: named, titled lists of measurement names whose values the macro can take from a
// ".mmt" file, and the reading and writing of that file.
#pragma once

#include "foundation/errors.h"
#include "foundation/lists.h"

#include <string>
#include <vector>

namespace lw {

class LoomwiseDataClass;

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
    // The table's file in the "MeasureTables" folder of the personal files folder, named by the name in
    // the file system's encoding (UTF-8). A name that cannot be a file name there (TableNameFault) gives
    // the empty text.
    std::string FilePath() const;
};

// Why a table name cannot be the name of a file in the tables' folder: it is empty or blank, holds "/"
// or "\\", begins with ".", holds "..", holds a character that file systems refuse (a control character
// or one of : * ? " < > |), or names a device of the platform the tables travel to (CON, PRN, AUX,
// NUL, COM1 to COM9, LPT1 to LPT9, in any case, also before a dot). The empty text for a name that can.
std::string TableNameFault(const std::string& name);
// The name with every refused character, a leading "." and the dots of each ".." replaced by "_"; a
// blank name's blanks become "_" (an empty name "_"), and a device's name is preceded by "_".
std::string SafeTableName(const std::string& name);

// A table whose name could not be a file name, and the name it has been given instead.
struct RenamedTable {
    std::string oldName;
    std::string newName;
};
// Gives every table of the project whose name could not be a file name a safe name that no other
// table has; the tables renamed, in order.
std::vector<RenamedTable> MakeTableNamesSafe(LoomwiseDataClass& project);
// The report of the renamed tables for the designer; empty when there is none.
Message RenamedTablesMessage(const std::vector<RenamedTable>& renamed);

// A table file whose lines cannot all be imported; nothing of it was imported. what() names the file,
// the line and the reason.
class TableImportError : public LWError {
public:
    using LWError::LWError;
};

}  // namespace lw

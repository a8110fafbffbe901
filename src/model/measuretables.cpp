// Measurement tables: look-ups over the items, the ".mmt" file written and imported, and the macro
// expression through which the macro reads a measurement.
#include "model/measuretables.h"

#include "foundation/folders.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/textfiles.h"
#include "model/definitions.h"
#include "model/project.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace lw {

namespace {

// Values in ".mmt" files are inches.
constexpr double kInchesPerCentimetre = 0.39370078740157477;
constexpr double kCentimetresPerInch = 2.54;
// Table files keep the line end of the program's original platform, so they stay exchangeable.
constexpr const char* kTableLineEnd = "\r\n";

// One data line of a table file, as read.
struct TableLine {
    int number = 0;  // from 1
    std::string name;
    std::string value;
    std::string picture;
    std::string valueText;  // the measurement's value in the project's unit, once validated
};

// A character that may not be typed into a name; the parentheses excepted, as the program's own free
// names carry a number in them ("New(2)").
bool IsRefusedCharacter(char c)
{
    char key = c;
    NameKeyFilter(key);
    return key != c && c != '(' && c != ')';
}

// A name a measurement can carry: references to it can be written, and it reads back from the file.
bool IsImportableName(const std::string& name)
{
    return !name.empty() && name.size() <= kMaxItemNameLength && name != kNoneName &&
           std::none_of(name.begin(), name.end(), IsRefusedCharacter);
}

std::string LineError(const std::string& path, const TableLine& line, const std::string& reason)
{
    return path + ", line " + IntToText(line.number) + ": " + reason;
}

// The value text a measurement is made from: the field in inches, in centimetres for a metric
// project. Nothing when the field is no number or its value, so written, would not read back as a
// finite number (a measurement could not be made from it).
std::optional<std::string> MeasureValueText(const std::string& field, bool metric)
{
    std::optional<double> value = ParseDouble(field);
    if (!value) return std::nullopt;
    if (metric) *value *= kCentimetresPerInch;
    std::string text = FormatNumber(*value);
    const std::optional<double> back = ParseDouble(text);
    if (!back || !std::isfinite(*back)) return std::nullopt;
    return text;
}

// Checks every data line before anything is imported and gives each its value text.
void ValidateLines(const std::string& path, std::vector<TableLine>& lines, bool metric)
{
    for (TableLine& line : lines) {
        if (!IsImportableName(line.name))
            throw TableImportError(
                LineError(path, line, "'" + line.name + "' is not a valid measurement name"));
        std::optional<std::string> valueText = MeasureValueText(line.value, metric);
        if (!valueText)
            throw TableImportError(
                LineError(path, line, "'" + line.value + "' is not a valid floating point value"));
        line.valueText = std::move(*valueText);
    }
}

}  // namespace

int MeasurementTableType::Count() const
{
    int count = 0;
    for (const MeasTableItem* item : Items) count += item ? 1 : 0;
    return count;
}

int MeasurementTableType::IndexOf(const std::string& name) const
{
    int position = 0;
    for (const MeasTableItem* item : Items) {
        if (item && item->Name == name) return position;
        ++position;
    }
    return -1;
}

void MeasurementTableType::RenameMeasure(const std::string& oldName, const std::string& newName)
{
    for (MeasTableItem* item : Items)
        if (item && item->Name == oldName) item->Name = newName;
}

std::string MeasurementTableType::FilePath() const
{
    if (!TableNameFault(Name).empty()) return "";  // never a file outside the tables' folder
    return PersonalFullPath(kMeasureTablesFolder, Name + ".mmt");
}

namespace {

constexpr const char* kRefusedInFileNames = "/\\:*?\"<>|";

bool IsRefusedInFileName(char c)
{
    return static_cast<unsigned char>(c) < ' ' || c == '\x7F' || std::strchr(kRefusedInFileNames, c);
}

}  // namespace

std::string TableNameFault(const std::string& name)
{
    const auto refused = std::find_if(name.begin(), name.end(), IsRefusedInFileName);
    if (refused != name.end()) {
        if (static_cast<unsigned char>(*refused) < ' ' || *refused == '\x7F')
            return "it holds a control character";
        return std::string("it holds the character '") + *refused + "'";
    }
    if (!name.empty() && name.front() == '.') return "it begins with '.'";
    if (name.find("..") != std::string::npos) return "it holds '..'";
    return "";
}

std::string SafeTableName(const std::string& name)
{
    std::string safe = name;
    std::replace_if(safe.begin(), safe.end(), IsRefusedInFileName, '_');
    for (size_t dots = safe.find(".."); dots != std::string::npos; dots = safe.find("..", dots))
        safe.replace(dots, 2, "__");
    if (!safe.empty() && safe.front() == '.') safe.front() = '_';
    return safe;
}

std::vector<RenamedTable> MakeTableNamesSafe(LoomwiseDataClass& project)
{
    std::vector<RenamedTable> renamed;
    for (MeasurementTableType* table : project.Tables) {
        if (!table || TableNameFault(table->Name).empty()) continue;
        const std::string base = SafeTableName(table->Name);
        std::string name = base;
        for (int number = 2; project.FindTable(name); ++number) name = base + "(" + IntToText(number) + ")";
        renamed.push_back({table->Name, name});
        table->Name = name;
    }
    return renamed;
}

std::string RenamedTablesMessage(const std::vector<RenamedTable>& renamed)
{
    if (renamed.empty()) return "";
    std::string text =
        "These measurement tables had names that cannot be file names; they keep their "
        "measurements under new names:";
    for (const RenamedTable& table : renamed)
        text += "\n'" + table.oldName + "' (" + TableNameFault(table.oldName) + ") is now '" + table.newName +
                "'";
    return text;
}

MeasurementTableType* LoomwiseDataClass::FindTable(const std::string& name) const
{
    for (MeasurementTableType* table : Tables)
        if (table && table->Name == name) return table;
    return nullptr;
}

std::string LoomwiseDataClass::TableOfMeasure(const std::string& measureName) const
{
    for (const MeasurementTableType* table : Tables)
        if (table && table->HasMeasure(measureName)) return table->Name;
    return "";
}

int LoomwiseDataClass::MaxTableSize() const
{
    int largest = 0;
    for (const MeasurementTableType* table : Tables)
        if (table) largest = std::max(largest, table->Count());
    return largest;
}

std::string LoomwiseDataClass::MeasureExpression(const std::string& measureName,
                                                 const std::string& tableName) const
{
    if (!tableName.empty()) {
        const MeasurementTableType* table = FindTable(tableName);
        return "Table[" + IntToText(table ? table->IndexOf(measureName) : -1) + "]";
    }
    const int position = MeasurePosition(measureName);  // the "(None)" entry at 0
    return position < 0 ? "" : "Var[" + IntToText(position - 1) + "]";
}

bool LoomwiseDataClass::SaveTable(MeasurementTableType& table)
{
    const std::string path = table.FilePath();
    if (path.empty()) return false;  // a name that is no file name of the tables' folder
    std::string text = table.Name + "\t" + table.Title + "\t0\t" + kTableLineEnd;
    for (const MeasTableItem* item : table.Items) {
        if (!item) continue;
        pMeasureType measure = FindMeasure(item->Name);
        if (!measure) continue;
        double value = measure->GetConstant("OrigValue", 0.0);
        if (Metric) value *= kInchesPerCentimetre;
        text += measure->Name + "\t" + FormatNumber(value) + "\tTable[" +
                IntToText(table.IndexOf(item->Name)) + "]\t" + measure->GetStringParam("Picture") +
                kTableLineEnd;
    }
    try {
        WriteTextFile(path, text);
    } catch (const FileError&) {
        return false;  // a file that cannot be written leaves the table as it was
    }
    table.Saved = true;
    return true;
}

namespace {

// The lines of a table file: the header's fields and the data lines with a value field.
struct TableFile {
    std::string name;
    std::string title;
    std::vector<TableLine> lines;
};

bool ReadTableFile(const std::string& path, TableFile& file)
{
    if (!FileExists(path)) return false;  // a folder opens as a stream, but it is no table file
    std::ifstream stream(NativePath(path), std::ios::binary);
    if (!stream.is_open()) return false;
    int number = 0;
    while (stream.is_open()) {
        const std::string line = ReadLine(stream);
        if (!stream.is_open() && line.empty()) break;  // the end of the file
        if (++number == 1) {
            file.name = DelimitedField(line, '\t', 1);
            file.title = DelimitedField(line, '\t', 2);
            continue;
        }
        TableLine data{number, DelimitedField(line, '\t', 1), DelimitedField(line, '\t', 2),
                       DelimitedField(line, '\t', 4), {}};
        if (!data.value.empty()) file.lines.push_back(std::move(data));
    }
    return true;
}

}  // namespace

void LoomwiseDataClass::PutMeasureInPlace(const pMeasureType& measure)
{
    for (auto it = Measurements.begin(); it != Measurements.end(); ++it) {
        if (*it && (*it)->Name == measure->Name) {
            it = Measurements.erase(it);
            Measurements.insert(it, measure);
            return;
        }
    }
    AddMeasure(measure);
}

bool LoomwiseDataClass::ImportTable(const std::string& path, MeasurementTableType& table,
                                    bool createMeasurements)
{
    TableFile file;
    if (!ReadTableFile(path, file)) return false;
    const std::string fault = TableNameFault(file.name);
    if (!fault.empty())
        throw TableImportError(path + ": the table name '" + file.name + "' cannot be a file name: " + fault);
    if (createMeasurements) ValidateLines(path, file.lines, Metric);
    table.Name = file.name;
    table.Title = file.title;
    for (const TableLine& line : file.lines) {
        if (createMeasurements) {
            pMeasureType measure = MakeMeasure(line.name, line.valueText, kStaticKind);
            measure->StoreStringParam("Picture", line.picture);
            PutMeasureInPlace(measure);
        }
        table.AddItem(line.name);
    }
    table.Saved = true;
    return true;
}

}  // namespace lw

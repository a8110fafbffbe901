// Measurement tables: look-ups over the items, the ".mmt" file written and imported, and the macro
// expression through which the macro reads a measurement.
#include "model/measuretables.h"

#include "foundation/folders.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/quoted.h"
#include "foundation/text8.h"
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
// The longest line of a table file that is read whole, its line end not counted.
constexpr size_t kMaxTableLine = 1023;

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

Message LineError(const std::string& path, const TableLine& line, const Message& reason)
{
    return QuotePath(path) + ", line " + Number(line.number) + ": " + reason;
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
                LineError(path, line, "'" + Quote(line.name) + "' is not a valid measurement name"));
        std::optional<std::string> valueText = MeasureValueText(line.value, metric);
        if (!valueText)
            throw TableImportError(
                LineError(path, line, "'" + Quote(line.value) + "' is not a valid floating point value"));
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
    return PathOfText(PersonalSubFolderPath(kMeasureTablesFolder), Name + ".mmt");
}

namespace {

constexpr const char* kRefusedInFileNames = "/\\:*?\"<>|";

bool IsRefusedInFileName(char c)
{
    return static_cast<unsigned char>(c) < ' ' || c == '\x7F' || std::strchr(kRefusedInFileNames, c);
}

// Whether the name is one that Windows keeps for a device (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to
// LPT9, in any case), alone or before a dot or blanks, so that no file of that name can be made there.
bool IsDeviceName(const std::string& name)
{
    std::string base = ToUpper8(name.substr(0, name.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
    if (base.size() != 4 || (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0)) return false;
    const char digit = base[3];
    return (digit >= '0' && digit <= '9') || digit == '\xB9' || digit == '\xB2' || digit == '\xB3';
}

bool IsBlankName(const std::string& name)
{
    return name.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

std::string TableNameFault(const std::string& name)
{
    if (name.empty()) return "it is empty";
    if (IsBlankName(name)) return "it is blank";
    const auto refused = std::find_if(name.begin(), name.end(), IsRefusedInFileName);
    if (refused != name.end()) {
        if (static_cast<unsigned char>(*refused) < ' ' || *refused == '\x7F')
            return "it holds a control character";
        return std::string("it holds the character '") + *refused + "'";
    }
    if (!name.empty() && name.front() == '.') return "it begins with '.'";
    if (name.find("..") != std::string::npos) return "it holds '..'";
    if (IsDeviceName(name)) return "it names a device";
    return "";
}

std::string SafeTableName(const std::string& name)
{
    std::string safe = name;
    std::replace_if(safe.begin(), safe.end(), IsRefusedInFileName, '_');
    for (size_t dots = safe.find(".."); dots != std::string::npos; dots = safe.find("..", dots))
        safe.replace(dots, 2, "__");
    if (!safe.empty() && safe.front() == '.') safe.front() = '_';
    if (IsBlankName(safe)) {
        std::replace(safe.begin(), safe.end(), ' ', '_');
        if (safe.empty()) safe = "_";
    }
    if (IsDeviceName(safe)) safe.insert(0, "_");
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

Message RenamedTablesMessage(const std::vector<RenamedTable>& renamed)
{
    if (renamed.empty()) return "";
    Message text =
        "These measurement tables had names that cannot be file names; they keep their "
        "measurements under new names:";
    for (const RenamedTable& table : renamed)
        text += "\n'" + Quote(table.oldName) + "' (" + Quote(TableNameFault(table.oldName)) + ") is now '" +
                Quote(table.newName) + "'";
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

namespace {

// The title as the header line's second field, so that the import gives it back whole: a tab is kept
// between double quotes. A title that no field can give back (a line break ends the line, the import
// drops every double quote) is refused: nothing, with the reason.
std::optional<std::string> TitleField(const std::string& title, Message& reason)
{
    if (title.find_first_of("\r\n") != std::string::npos) {
        reason = "the title holds a line break, which a line of the table file cannot hold";
        return std::nullopt;
    }
    if (title.find('"') != std::string::npos) {
        reason = "the title holds the character '\"', which the table file drops on reading";
        return std::nullopt;
    }
    if (title.find('\t') != std::string::npos) return "\"" + title + "\"";
    return title;
}

// Whether a line of the table file (its line end not counted) is read whole; the reason when not.
bool FitsOneLine(const std::string& line, const Message& what, Message& reason)
{
    if (line.size() <= kMaxTableLine) return true;
    reason = what + " is too long: a line of the table file holds at most " + Number(kMaxTableLine) +
             " characters, and this one would hold " + Quote(IntToText(static_cast<int>(line.size())));
    return false;
}

// The whole text of the table's file; nothing, with the reason, when it could not be read back whole.
std::optional<std::string> TableText(const LoomwiseDataClass& project, const MeasurementTableType& table,
                                     Message& reason)
{
    const std::optional<std::string> title = TitleField(table.Title, reason);
    if (!title) return std::nullopt;
    const std::string header = table.Name + "\t" + *title + "\t0\t";
    if (!FitsOneLine(header, "the line of the table's name and title", reason)) return std::nullopt;
    std::string text = header + kTableLineEnd;
    for (const MeasTableItem* item : table.Items) {
        if (!item) continue;
        pMeasureType measure = project.FindMeasure(item->Name);
        if (!measure) continue;
        double value = measure->GetConstant("OrigValue", 0.0);
        if (project.Metric) value *= kInchesPerCentimetre;
        const std::string line = measure->Name + "\t" + FormatNumber(value) + "\tTable[" +
                                 IntToText(table.IndexOf(item->Name)) + "]\t" +
                                 measure->GetStringParam("Picture");
        if (!FitsOneLine(line, "the line of " + Quote(measure->Name), reason)) return std::nullopt;
        text += line + kTableLineEnd;
    }
    return text;
}

}  // namespace

bool LoomwiseDataClass::SaveTable(MeasurementTableType& table, Message* reason)
{
    Message why = "";
    const std::string path = table.FilePath();
    std::optional<std::string> text;
    if (path.empty()) {
        why = "the table name '" + Quote(table.Name) +
              "' cannot be a file name: " + Quote(TableNameFault(table.Name));
    } else {
        text = TableText(*this, table, why);
    }
    if (text) {
        try {
            WriteTextFile(path, *text);
        } catch (const FileError& error) {
            why = error.reason();  // a file that cannot be written leaves the table as it was
            text.reset();
        }
    }
    if (reason) *reason = why;
    if (!text) return false;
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

// Reads the file at the path (the system's own, as a file dialog gives it). False when there is no
// file or it cannot be read (a folder, a FIFO or a device among them). A line longer than a line of the
// file may be would be cut, its rest read as a line of its own: such a file raises TableImportError.
bool ReadTableFile(const std::string& path, TableFile& file)
{
    if (!NativeFileExists(path)) return false;  // a folder opens as a stream, but it is no table file
    std::string text;
    try {
        text = ReadNativeFile(path);
    } catch (const FileError&) {
        return false;
    }
    int number = 0;
    LineWalker lines(text);  // the text is held once, its lines are not copied all together
    for (std::string_view view; lines.Next(view);) {
        ++number;
        if (view.size() > kMaxTableLine)
            throw TableImportError(QuotePath(path) + ", line " + Number(number) +
                                   ": the line is longer than " + Number(kMaxTableLine) + " characters");
        const std::string line(view);
        if (number == 1) {
            file.name = DelimitedField(line, '\t', 1);
            file.title = DelimitedField(line, '\t', 2);
            continue;
        }
        TableLine data{number,
                       DelimitedField(line, '\t', 1),
                       DelimitedField(line, '\t', 2),
                       DelimitedField(line, '\t', 4),
                       {}};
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
        throw TableImportError(QuotePath(path) + ": the table name '" + Quote(file.name) +
                               "' cannot be a file name: " + Quote(fault));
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

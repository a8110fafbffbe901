// The translation table's ".trf" text: writing the grid's cells and reading them back by header.
#include "app/translationfile.h"

#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/textfiles.h"
#include "model/points.h"
#include "model/translations.h"

#include <algorithm>
#include <iterator>

namespace lw {

namespace {

// The last column headed by the name, never column 0; 0 when none is.
size_t ColumnOf(const std::vector<std::string>& header, const std::string& name)
{
    size_t found = 0;
    for (size_t column = 1; column < header.size(); ++column)
        if (header[column] == name) found = column;
    return found;
}

bool IsBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

// The fields of a row as written: the base text, then the cells in the fixed language order.
std::vector<std::string> WrittenFields(const TranslationTable& table, const std::vector<std::string>& row)
{
    std::vector<std::string> fields{row.empty() ? std::string() : row.front()};
    for (int language = 0; language < kLanguageCount; ++language) {
        const size_t column = ColumnOf(table.header, LanguageVector::LanguageName(language));
        fields.push_back(column > 0 && column < row.size() ? row[column] : std::string());
    }
    return fields;
}

// Whether a plain file would give the row's fields back: no field holds a tab or a line end, and the
// last, which the reading trims, has nothing to trim.
bool PlainReadsBack(const std::vector<std::string>& fields)
{
    for (const std::string& field : fields)
        if (field.find_first_of("\t\r\n") != std::string::npos) return false;
    const std::string& last = fields.back();
    return last.empty() || (!IsBlankOrControl(last.front()) && !IsBlankOrControl(last.back()));
}

std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\n':
                escaped += "\\n";
                break;
            default:
                escaped.push_back(c);
        }
    }
    return escaped;
}

// The character an escape letter stands for; '\0' for a letter that begins no escape.
char EscapedCharacter(char letter)
{
    switch (letter) {
        case '\\':
            return '\\';
        case 't':
            return '\t';
        case 'r':
            return '\r';
        case 'n':
            return '\n';
        default:
            return '\0';
    }
}

// The text of an escaped field; a backslash before any other character, or at the end, stands as it is.
std::string Unescaped(const std::string& field)
{
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        const char stands = field[i] == '\\' && i + 1 < field.size() ? EscapedCharacter(field[i + 1]) : '\0';
        if (stands != '\0') {
            text.push_back(stands);
            ++i;
        } else {
            text.push_back(field[i]);
        }
    }
    return text;
}

// The fields of a line of an escaped file: cut at each tab, each unescaped, none trimmed.
std::vector<std::string> EscapedFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(Unescaped(line.substr(start, tab - start)));
        start = tab + 1;
    }
    fields.push_back(Unescaped(line.substr(start)));
    return fields;
}

bool HoldsWord(const TranslationTable& table, const std::string& word)
{
    return std::any_of(table.rows.begin(), table.rows.end(), [&](const std::vector<std::string>& row) {
        return !row.empty() && row.front() == word;
    });
}

}  // namespace

std::string TranslationFileText(const TranslationTable& table)
{
    std::vector<std::vector<std::string>> rows;
    bool plain = true;
    for (const std::vector<std::string>& row : table.rows) {
        rows.push_back(WrittenFields(table, row));
        plain = plain && PlainReadsBack(rows.back());
    }
    std::string text = plain ? "" : kEscapedFileMark;
    for (int language = 0; language < kLanguageCount; ++language)
        text += "\t" + LanguageVector::LanguageName(language);
    text += "\n";
    for (const std::vector<std::string>& fields : rows) {
        for (size_t k = 0; k < fields.size(); ++k)
            text += (k > 0 ? "\t" : "") + (plain ? fields[k] : Escaped(fields[k]));
        text += "\n";
    }
    return text;
}

void SetGridTranslation(TranslationTable& table, const std::string& language, const std::string& word,
                        const std::string& text)
{
    const size_t column = ColumnOf(table.header, language);
    if (column == 0) return;
    for (std::vector<std::string>& row : table.rows) {
        if (row.empty() || row.front() != word) continue;
        if (row.size() <= column) row.resize(column + 1);
        row[column] = text;
    }
}

std::vector<std::string> TranslationFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(TrimBlank(line.substr(start)));
    return fields;
}

int ReadTranslationText(const std::string& text, TranslationTable& table)
{
    // Line by line over the text, which is held once.
    LineWalker lines(text);
    std::string_view first;
    if (!lines.Next(first) || first.empty()) return 0;
    const std::vector<std::string> header = TranslationFields(std::string(first));
    // In an escaped file no text holds a line end, so an empty line can only end the rows.
    const bool escaped = header.front() == kEscapedFileMark;
    int unmatched = 0;
    for (std::string_view view; lines.Next(view) && !view.empty();) {
        const std::string line(view);
        const std::vector<std::string> fields = escaped ? EscapedFields(line) : TranslationFields(line);
        if (!HoldsWord(table, fields.front())) {
            ++unmatched;
            continue;
        }
        for (size_t k = 1; k < fields.size() && k < header.size(); ++k)
            SetGridTranslation(table, header[k], fields.front(), fields[k]);
    }
    return unmatched;
}

std::optional<int> ImportTranslationFile(const std::string& path, TranslationTable& table)
{
    if (!FileExists(path)) return std::nullopt;  // a folder is no translation file
    std::string text;
    try {
        text = ReadNativeFile(NativePath(path));  // a FIFO or a device is refused without waiting
    } catch (const FileError&) {
        return std::nullopt;
    }
    return ReadTranslationText(text, table);
}

Message UnmatchedRowsMessage(int unmatched)
{
    if (unmatched <= 0) return {};
    if (unmatched == 1)
        return "1 line of the file names a text that the project does not have; its translations were "
               "not imported.";
    return Number(unmatched) +
           " lines of the file name texts that the project does not have; their translations were not "
           "imported.";
}

}  // namespace lw

// The translation table's ".trf" text: writing the grid's cells and reading them back by header.
#include "app/translationfile.h"

#include "foundation/paths.h"
#include "foundation/textfiles.h"
#include "model/points.h"
#include "model/translations.h"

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

}  // namespace

std::string TranslationFileText(const TranslationTable& table)
{
    std::string text;
    for (int language = 0; language < kLanguageCount; ++language)
        text += "\t" + LanguageVector::LanguageName(language);
    text += "\n";
    for (const std::vector<std::string>& row : table.rows) {
        text += row.empty() ? std::string() : row.front();
        for (int language = 0; language < kLanguageCount; ++language) {
            const size_t column = ColumnOf(table.header, LanguageVector::LanguageName(language));
            text += "\t" + (column > 0 && column < row.size() ? row[column] : std::string());
        }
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

void ReadTranslations(std::ifstream& stream, TranslationTable& table)
{
    const std::string headerLine = ReadLine(stream);
    if (headerLine.empty()) return;
    const std::vector<std::string> header = TranslationFields(headerLine);
    for (std::string line = ReadLine(stream); !line.empty(); line = ReadLine(stream)) {
        const std::vector<std::string> fields = TranslationFields(line);
        for (size_t k = 1; k < fields.size() && k < header.size(); ++k)
            SetGridTranslation(table, header[k], fields.front(), fields[k]);
    }
}

bool ImportTranslationFile(const std::string& path, TranslationTable& table)
{
    if (!FileExists(path)) return false;  // a folder opens as a stream, but it is no translation file
    std::ifstream stream(NativePath(path), std::ios::binary);
    if (!stream.is_open()) return false;
    ReadTranslations(stream, table);
    return true;
}

}  // namespace lw

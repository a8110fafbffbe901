// The translation table as plain texts and its ".trf" files: tab-separated lines, the first naming the
// languages of the columns.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace lw {

// The translation window's grid as texts: the column headers (column 0 the base texts', then the
// language names) and the rows below them, each starting with its base text.
struct TranslationTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// The file's text: the header line (an empty field, then a tab before each of the seven language
// names in their fixed order), then one line per row: its base text and, for each language in that
// order, a tab and the row's cell in the column headed by that language (empty when there is none).
// Every line ends with "\n".
std::string TranslationFileText(const TranslationTable& table);

// Puts the text into the last column headed exactly by the language (column 0 never counts), in every
// row whose base text is the word (exact, case-sensitive). Nothing without such a column or row.
void SetGridTranslation(TranslationTable& table, const std::string& language, const std::string& word,
                        const std::string& text);

// A line cut at each tab; only the last field is trimmed of blanks and control characters.
std::vector<std::string> TranslationFields(const std::string& line);

// Reads the lines of an open file: the first is the header, naming the language of each field; every
// further line is a word and its translations, by position. An empty line or the end of the file ends
// the reading; fields beyond the header's, and lines without a tab, change nothing.
void ReadTranslations(std::ifstream& stream, TranslationTable& table);
// The same from a file; false, changing nothing, when no file can be read at the path.
bool ImportTranslationFile(const std::string& path, TranslationTable& table);

}  // namespace lw

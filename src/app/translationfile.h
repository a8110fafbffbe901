// The translation table as plain texts and its ".trf" files: tab-separated lines, the first naming the
// languages of the columns.
#pragma once

#include "foundation/quoted.h"

#include <optional>
#include <string>
#include <vector>

namespace lw {

// The translation window's grid as texts: the column headers (column 0 the base texts', then the
// language names) and the rows below them, each starting with its base text.
struct TranslationTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// The first field of the header line of a file whose texts are escaped: "\t", "\r", "\n" and "\\"
// stand for a tab, a carriage return, a line feed and a backslash, and no field is trimmed. Files of
// plain texts leave that field empty and hold every text as it stands.
inline constexpr const char* kEscapedFileMark = "Escaped";

// The file's text: the header line (an empty field, then a tab before each of the seven language
// names in their fixed order), then one line per row: its base text and, for each language in that
// order, a tab and the row's cell in the column headed by that language (empty when there is none).
// Every line ends with "\n". When a text could not be read back as it stands (it holds a tab, a line
// end, or the last field of its line begins or ends with a blank or control character), the header's
// first field is kEscapedFileMark and every text is written escaped.
std::string TranslationFileText(const TranslationTable& table);

// Puts the text into the last column headed exactly by the language (column 0 never counts), in every
// row whose base text is the word (exact, case-sensitive). Nothing without such a column or row.
void SetGridTranslation(TranslationTable& table, const std::string& language, const std::string& word,
                        const std::string& text);

// A line cut at each tab; only the last field is trimmed of blanks and control characters.
std::vector<std::string> TranslationFields(const std::string& line);

// Reads a file's text: the first line is the header, naming the language of each field; every further
// line is a word and its translations, by position. Lines may be of any length. An empty line or the
// end of the text ends the reading; fields beyond the header's, and lines without a tab, change
// nothing. The number of lines whose word no row holds.
int ReadTranslationText(const std::string& text, TranslationTable& table);
// The same from a file; nothing, changing nothing, when no file can be read at the path.
std::optional<int> ImportTranslationFile(const std::string& path, TranslationTable& table);

// The report of lines whose word no row holds: empty when there is none.
Message UnmatchedRowsMessage(int unmatched);

}  // namespace lw

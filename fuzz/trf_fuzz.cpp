// Fuzz target of the translation file: any text reads into a grid without changing its shape or base
// texts, and a grid of any texts, written as a file, reads back cell for cell.
#include "app/translationfile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kHeader = {"Base Language", "English", "Finnish", "Dutch",
                                          "German",        "Spanish", "French",  "Italian"};

// The input cut at each zero byte.
std::vector<std::string> Pieces(const std::string& input)
{
    std::vector<std::string> pieces(1);
    for (char c : input) {
        if (c == '\0')
            pieces.emplace_back();
        else
            pieces.back().push_back(c);
    }
    return pieces;
}

// A grid of the pieces, eight cells a row; a base text that an earlier row has is left out, as the
// window's base word list holds every text once.
lw::TranslationTable GridOf(const std::vector<std::string>& pieces)
{
    lw::TranslationTable table{kHeader, {}};
    std::set<std::string> words;
    for (size_t first = 0; first < pieces.size(); first += kHeader.size()) {
        if (!words.insert(pieces[first]).second) continue;
        std::vector<std::string> row(kHeader.size());
        for (size_t k = 0; k < row.size() && first + k < pieces.size(); ++k) row[k] = pieces[first + k];
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The grid with its base texts and every language cell empty.
lw::TranslationTable Emptied(const lw::TranslationTable& table)
{
    lw::TranslationTable empty{table.header, {}};
    for (const std::vector<std::string>& row : table.rows) {
        empty.rows.emplace_back(row.size());
        empty.rows.back().front() = row.front();
    }
    return empty;
}

// A grid whose base texts are the first fields of every other line of the input, so that some lines
// find their row and others do not.
lw::TranslationTable GridOfLines(const std::string& input)
{
    lw::TranslationTable table{kHeader, {}};
    std::set<std::string> words;
    size_t start = 0;
    for (size_t line = 0; start < input.size(); ++line) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const std::string word = input.substr(start, std::min(input.find('\t', start), end) - start);
        if (line % 2 == 1 && words.insert(word).second) {
            table.rows.emplace_back(kHeader.size());
            table.rows.back().front() = word;
        }
        start = end + 1;
    }
    return table;
}

// Reading changes no base text and no row's length, and counts at most one unmatched row a line.
void CheckReading(const std::string& input)
{
    const lw::TranslationTable grid = GridOfLines(input);
    lw::TranslationTable read = grid;
    const int unmatched = lw::ReadTranslationText(input, read);
    size_t lines = 0;
    for (char c : input) lines += c == '\n';
    if (unmatched < 0 || static_cast<size_t>(unmatched) > lines + 1) std::abort();
    if (read.rows.size() != grid.rows.size()) std::abort();
    for (size_t row = 0; row < read.rows.size(); ++row)
        if (read.rows[row].size() != kHeader.size() || read.rows[row].front() != grid.rows[row].front())
            std::abort();
}

void CheckRoundTrip(const lw::TranslationTable& grid)
{
    const std::string text = lw::TranslationFileText(grid);
    lw::TranslationTable read = Emptied(grid);
    if (lw::ReadTranslationText(text, read) != 0) std::abort();
    if (read.rows != grid.rows) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    CheckReading(input);
    CheckRoundTrip(GridOf(Pieces(input)));
    return 0;
}

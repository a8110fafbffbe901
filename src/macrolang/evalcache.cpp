// Interned names, case folding of names and the literal values the evaluator reads once per symbol.
#include "macrolang/evalcache.h"

#include "foundation/numbers.h"
#include "foundation/text8.h"
#include "macrolang/evalconts.h"
#include "macrolang/symstore.h"

#include <cmath>
#include <deque>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace lw {

namespace {

// Hashes a name given as any kind of text, so that a lookup needs no copy of it.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct NameTable {
    std::mutex mutex;
    std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> ids;
    std::deque<std::string> names;  // by id; a deque keeps the texts in place
};

NameTable& Names()
{
    static NameTable table;
    return table;
}

// Lower case of one Windows-1252 byte: the inverse of the upper-casing table for letters.
char ToLower8(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
    switch (u) {
        case 0x8A:
            return static_cast<char>(0x9A);
        case 0x8C:
            return static_cast<char>(0x9C);
        case 0x8E:
            return static_cast<char>(0x9E);
        case 0x9F:
            return static_cast<char>(0xFF);
        default:
            return c;
    }
}

// A number image as the front end writes it: the general number format, which writes the
// infinities and NaN as words.
double NumberOfImage(std::string_view image)
{
    if (auto value = ParseDouble(image)) return *value;
    if (image == "INF") return std::numeric_limits<double>::infinity();
    if (image == "-INF") return -std::numeric_limits<double>::infinity();
    if (image == "NAN") return std::numeric_limits<double>::quiet_NaN();
    return StrToFloat(image);  // raises the conversion error naming the text
}

// The text between the outer double quotes (when the image is quoted on one line), with every
// backslash-quote pair turned into a lone quote; other escapes stay as they are.
std::string UnquotedText(std::string_view image)
{
    std::string_view text = image;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"' &&
        text.find('\n', 1) >= text.size() - 1)
        text = text.substr(1, text.size() - 2);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
            out += '"';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

int32_t InternName(std::string_view text)
{
    NameTable& table = Names();
    std::lock_guard lock(table.mutex);
    auto [it, added] = table.ids.try_emplace(std::string(text), static_cast<int32_t>(table.names.size()));
    if (added) table.names.emplace_back(text);
    return it->second;
}

int32_t InternedId(std::string_view text)
{
    NameTable& table = Names();
    std::lock_guard lock(table.mutex);
    auto it = table.ids.find(text);
    return it == table.ids.end() ? -1 : it->second;
}

const std::string& InternedName(int32_t id)
{
    NameTable& table = Names();
    std::lock_guard lock(table.mutex);
    return table.names.at(static_cast<size_t>(id));
}

std::string LowerCaseText(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = ToLower8(c);
    return out;
}

double LiteralNumberSlow(const Symbol* literal)
{
    SymbolEvalCache& cache = literal->EvalCache();
    if (!(cache.flags & SymbolEvalCache::NumberReady)) {
        const double number = NumberOfImage(literal->Image());
        if (cache.flags & SymbolEvalCache::VarFound) cache.literal = {0.0, nullptr};
        cache.flags &= static_cast<uint8_t>(~SymbolEvalCache::VarFound);
        cache.literal.number = number;
        cache.flags |= SymbolEvalCache::NumberReady;
    }
    return cache.literal.number;
}

const std::string& LiteralText(const Symbol* literal)
{
    SymbolEvalCache& cache = literal->EvalCache();
    if (!(cache.flags & SymbolEvalCache::TextReady)) {
        const std::string& text = SymbolStore::Of(literal)->KeepString(UnquotedText(literal->Image()));
        if (cache.flags & SymbolEvalCache::VarFound) cache.literal = {0.0, nullptr};
        cache.flags &= static_cast<uint8_t>(~SymbolEvalCache::VarFound);
        cache.literal.text = &text;
        cache.flags |= SymbolEvalCache::TextReady;
    }
    return *cache.literal.text;
}

int32_t VariableNameIdSlow(const Symbol* id)
{
    SymbolEvalCache& cache = id->EvalCache();
    if (!(cache.flags & SymbolEvalCache::VarNameReady)) {
        cache.varName = InternName(ToUpper8(id->Image()));
        cache.flags |= SymbolEvalCache::VarNameReady;
    }
    return cache.varName;
}

}  // namespace lw

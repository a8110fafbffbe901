// The regular-expression object over PCRE2 (8-bit, no UTF), with a small per-thread cache of patterns.
#include "foundation/regexp.h"

// Must come before the include: it makes the generic names, such as pcre2_compile, stand for the
// functions over 8-bit units.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <unordered_map>
#include <utility>

namespace lw {

namespace {

// Copies a bracket expression starting at pattern[i] == '[' into out; returns the index after it.
// Inside, "\\" stands for one backslash and a lone backslash for itself; "[" is always literal.
size_t TranslateClass(const std::string& pattern, size_t i, std::string& out)
{
    // The caller's index moves past the whole class, so a parenthesis inside brackets never
    // reaches the group count of TranslatePattern.
    out.push_back('[');
    ++i;
    if (i < pattern.size() && pattern[i] == '^') out.push_back(pattern[i++]);
    if (i < pattern.size() && pattern[i] == ']') out.push_back(pattern[i++]);  // a first "]" is literal
    while (i < pattern.size()) {
        const char c = pattern[i++];
        if (c == ']') {
            out.push_back(c);
            return i;
        }
        // PCRE2 would read a lone backslash here as an escape. Both "[\/]" and "[\\/]" come out as
        // "[\\/]", and in "[\]" the bracket still closes the class.
        if (c == '\\') {
            out += "\\\\";
            if (i < pattern.size() && pattern[i] == '\\') ++i;
        } else if (c == '[') {
            // Escaped so that PCRE2 does not take "[:" inside a class for the start of a POSIX
            // class name.
            out += "\\[";
        } else {
            out.push_back(c);
        }
    }
    return i;  // an unclosed class: PCRE2 refuses it and the pattern matches nothing
}

// Owns the compiled code and the match data made for it, so it cannot be copied: two owners would
// free them twice. When the pattern did not compile both pointers stay null, which the PCRE2 free
// functions accept.
struct Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_data* data = nullptr;
    uint32_t groups = 0;

    Compiled() = default;
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;
    ~Compiled()
    {
        pcre2_match_data_free(data);
        pcre2_code_free(code);
    }
};

std::unique_ptr<Compiled> Compile(const std::string& pattern, bool singleLine)
{
    auto compiled = std::make_unique<Compiled>();
    const std::string translated = TranslatePattern(pattern);
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(context, PCRE2_NEWLINE_LF);
    // "$" matches only at the very end, not before a final line feed, and a pattern cannot switch
    // itself to UTF mode.
    uint32_t options = PCRE2_DOLLAR_ENDONLY | PCRE2_NEVER_UTF;
    if (singleLine) options |= PCRE2_DOTALL;
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(),
                                   options, &error, &errorOffset, context);
    pcre2_compile_context_free(context);
    if (compiled->code) {
        pcre2_pattern_info(compiled->code, PCRE2_INFO_CAPTURECOUNT, &compiled->groups);
        // Sized from the pattern, so there is room for the offsets of every group.
        compiled->data = pcre2_match_data_create_from_pattern(compiled->code, nullptr);
    }
    return compiled;
}

// The compiled form of a pattern in a mode; compiled patterns are kept per thread, a few dozen at most.
const Compiled& CompiledPattern(const std::string& pattern, bool singleLine)
{
    constexpr size_t kCacheLimit = 64;
    thread_local std::unordered_map<std::string, std::unique_ptr<Compiled>> cache;
    // One character of mode before the pattern keeps the two compiled forms of the same pattern
    // apart.
    std::string key = (singleLine ? "s" : "d") + pattern;
    auto found = cache.find(key);
    if (found != cache.end()) return *found->second;
    if (cache.size() >= kCacheLimit) cache.clear();
    auto& slot = cache[std::move(key)];
    // A pattern that failed to compile is kept as well, so it is not compiled again on each use.
    slot = Compile(pattern, singleLine);
    return *slot;
}

int RunMatch(const Compiled& compiled, const std::string& text)
{
    // A pattern that did not compile counts as an ordinary miss, so Search does not set m_gaveUp
    // for it.
    if (!compiled.code) return PCRE2_ERROR_NOMATCH;
    return pcre2_match(compiled.code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0,
                       compiled.data, nullptr);
}

}  // namespace

std::string TranslatePattern(const std::string& pattern)
{
    std::string out;
    out.reserve(pattern.size() + 8);
    int depth = 0;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\\') {
            out.push_back(c);
            // The escaped character is copied along with its backslash, so "\(" and "\)" leave the
            // depth alone and "\[" opens no class.
            out.push_back(i + 1 < pattern.size() ? pattern[i + 1] : '\\');  // a final "\" is literal
            i += 2;
        } else if (c == '[') {
            i = TranslateClass(pattern, i, out);
        } else if (c == ')' && depth == 0) {
            // "(a)b)c" is cut to "(a)b": the first ")" brings the depth back to 0 and the second
            // finds no open group.
            break;  // closes no group: the rest of the pattern is ignored
        } else {
            if (c == '(') ++depth;
            if (c == ')') --depth;
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

RegularExp::RegularExp(std::string pattern) : m_pattern(std::move(pattern)) {}

RegularExp::RegularExp(std::string pattern, const std::string& text) : m_pattern(std::move(pattern))
{
    Match(text);
}

RegularExp::RegularExp(std::string pattern, const char* text)
    : RegularExp(std::move(pattern), std::string(text ? text : ""))
{
}

void RegularExp::Match(const std::string& text)
{
    Search(text, false);
}

void RegularExp::MatchSingleLine(const std::string& text)
{
    Search(text, true);
}

void RegularExp::Search(const std::string& text, bool singleLine)
{
    m_groups.clear();
    // NextMatch passes m_target itself as the text, so it must not be cleared before this
    // assignment.
    m_target = text;
    m_matchEnd = 0;
    const Compiled& compiled = CompiledPattern(m_pattern, singleLine);
    const int rc = RunMatch(compiled, m_target);
    m_matched = rc >= 0;
    // Any other negative result, such as a match limit reached, means the search was abandoned,
    // which is not the same as finding nothing.
    m_gaveUp = rc < 0 && rc != PCRE2_ERROR_NOMATCH;
    if (!m_matched) return;
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(compiled.data);
    for (uint32_t k = 0; k <= compiled.groups; ++k) {
        const PCRE2_SIZE start = offsets[2 * k];
        const PCRE2_SIZE end = offsets[2 * k + 1];
        // A group that took no part in the match is stored as empty text, so the numbering holds:
        // "(a)|b" on "b" gives "b" and "".
        m_groups.push_back(start == PCRE2_UNSET ? std::string() : m_target.substr(start, end - start));
    }
    m_matchEnd = offsets[1];
}

const std::string& RegularExp::Group(int i) const
{
    static const std::string empty;
    if (i < 0 || static_cast<size_t>(i) >= m_groups.size()) return empty;
    return m_groups[static_cast<size_t>(i)];
}

// Returns group 1 of the current match, then cuts the target behind that match and searches the
// rest, so the object already stands on the following match. With "(\d+),?" on "12,7" the first
// call returns "12" and leaves "7" as the target. Each remainder is searched as a text of its own,
// so "^" matches at its start.
std::string RegularExp::NextMatch()
{
    Match(m_target);
    if (!m_matched) return "";
    // A copy, since the search below refills m_groups.
    std::string result = Group(1);
    size_t next = m_matchEnd;
    if (m_groups[0].empty()) {
        // An empty match would never shrink the target: step over one character, or end the walk.
        if (next >= m_target.size()) {
            m_groups.clear();
            m_matched = false;
            m_target.clear();
            return result;
        }
        ++next;
    }
    Match(m_target.substr(next));
    return result;
}

std::string RegularExp::Replace(const std::string& text, const std::string& replacement,
                                bool singleLine) const
{
    const Compiled& compiled = CompiledPattern(m_pattern, singleLine);
    if (!compiled.code) return text;
    // Replaces every match and inserts the replacement as it is, so "$1" in it stays "$1". With
    // the overflow option a buffer that is too small yields the length needed.
    const uint32_t options =
        PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_LITERAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    std::string out(text.size() + replacement.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Goes in as the room in the buffer and comes back as the length of the result without its
        // terminating zero, or as the length needed.
        PCRE2_SIZE length = out.size();
        int rc = pcre2_substitute(compiled.code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                                  options, compiled.data, nullptr,
                                  reinterpret_cast<PCRE2_SPTR>(replacement.data()), replacement.size(),
                                  reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
        if (rc >= 0) {
            out.resize(length);
            return out;
        }
        // Only a lack of room is worth the second attempt; after any other error the text comes
        // back unchanged.
        if (rc != PCRE2_ERROR_NOMEMORY) return text;
        out.assign(length, '\0');  // the length needed, the terminating zero included
    }
    return text;
}

}  // namespace lw

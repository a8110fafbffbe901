// The regular-expression object: match, single-line match, groups, a walk through all matches, replace.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lw {

// Perl-style patterns over 8-bit text, always case-sensitive. "^" and "$" match only at the start and
// the very end of the text; "." matches any character but the line feed (a carriage return too), and in
// single-line mode the line feed as well. Inside brackets a backslash stands for itself, and two
// backslashes for one. A ")" that closes no group ends the pattern. A pattern that does not compile
// matches nothing.
class RegularExp {
public:
    explicit RegularExp(std::string pattern);
    RegularExp(std::string pattern, const std::string& text);  // runs Match(text)
    RegularExp(std::string pattern, const char* text);         // a null text counts as empty

    void Match(const std::string& text);
    void MatchSingleLine(const std::string& text);
    bool Matched() const { return m_matched; }
    // Whether the last search gave up before it could tell (the library's limit on the work of one
    // match was reached): matched is then false, yet the text may hold a match. A caller reading
    // designer text with a pattern says so rather than take it for "no match".
    bool GaveUp() const { return m_gaveUp; }

    // Group 0 is the whole match; a group that took no part, or i out of range, gives the empty text.
    const std::string& Group(int i) const;

    // Group 1 of the current match; then the search moves on to the text after that match. A search
    // that gives up ends the walk, with GaveUp true.
    std::string NextMatch();

    // The text with every match replaced by the replacement, taken literally ("$" is no reference).
    std::string Replace(const std::string& text, const std::string& replacement, bool singleLine) const;

private:
    void Search(const std::string& text, bool singleLine);

    std::vector<std::string> m_groups;
    bool m_matched = false;
    bool m_gaveUp = false;
    std::string m_pattern;
    std::string m_target;
    size_t m_matchEnd = 0;  // offset in the target just after the whole match
};

// The pattern as PCRE2 reads it: cut at a ")" that closes no group, backslashes in brackets literal.
std::string TranslatePattern(const std::string& pattern);

}  // namespace lw

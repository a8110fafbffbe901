// The references of designer code: the names the dependency analysis reads, as the reference patterns
// give them, found however long the code.
#include "macrowriter/codereferences.h"

#include "foundation/regexp.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The lazy group ends at the first "]", and "]*" then takes the rest of a run of them, giving one
// back for the final "\\]". In "@Point[A]]]" the whole text is matched, yet the name is "A".
const char* const kPointPattern = "@Point\\[(.*?)]*\\]";
// Without the "]*", a match ends at the first "]". Further brackets stay in the text but cannot
// start an opening, so "@Measure[A]]@Measure[B]" still gives "A" and "B".
const char* const kMeasurePattern = "@Measure\\[(.*?)\\]";

// Group 1 of every match of the pattern, walked as the analysis walked it.
Names PatternNames(const std::string& pattern, const std::string& code)
{
    Names names;
    lw::RegularExp re(pattern, code);
    while (re.Matched()) names.push_back(re.NextMatch());
    // A search that gives up also ends the loop, so its short list would pass for a complete one.
    // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
    EXPECT_FALSE(re.GaveUp()) << "a case too long for the pattern proves nothing";
    return names;
}

TEST(CodeReferences, GiveTheNamesThePatternsGive)
{
    struct Case {
        const char* name;
        // A std::string, so that the zero byte case can state its length: 7 characters of
        // "@Point[" and 4 of "A\0B]" make 11.
        std::string code;
        Names points;
        Names measures;
    } cases[] = {
        {"none", "x[0] = 1;", {}, {}},
        {"one each", "x[0] = @Point[A].X + @Measure[Waist].Value;", {"A"}, {"Waist"}},
        {"at the very end", "@Point[A]+@Point[B]", {"A", "B"}, {}},
        {"empty name", "@Point[]@Measure[]", {""}, {""}},
        {"a run of closing brackets", "@Point[A]]]+@Point[B]", {"A", "B"}, {}},
        {"closing brackets alone", "@Point[]]]", {""}, {}},
        {"nested opening", "@Point[@Point[A]].X", {"@Point[A"}, {}},
        {"bracket inside a name", "@Point[a[1]].X", {"a[1"}, {}},
        {"unclosed at the end", "@Point[A].X + @Point[B", {"A"}, {}},
        {"unclosed only", "@Point[", {}, {}},
        {"unclosed on its line", "@Point[A\n@Point[B].X", {"B"}, {}},
        {"two unclosed on one line", "@Point[A @Point[B\n]@Point[C]", {"C"}, {}},
        {"closed on the next line only", "@Point[A\n]", {}, {}},
        {"carriage return is part of a name", "@Point[A\r]", {"A\r"}, {}},
        {"zero byte is part of a name", std::string("@Point[A\0B]", 11), {std::string("A\0B", 3)}, {}},
        {"case-sensitive opening", "@point[A] @POINT[B] @measure[C]", {}, {}},
        {"openings inside each other", "@Measure[@Point[A]]", {"A"}, {"@Point[A"}},
        {"bracket right after a name", "@Measure[A]]@Measure[B]", {}, {"A", "B"}},
        {"spaces kept", "@Point[ A ]", {" A "}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::CodeReferences(c.code, "@Point["), c.points);
        EXPECT_EQ(lw::CodeReferences(c.code, "@Measure["), c.measures);
        // The patterns must meet the same hand-written lists, so an error shared by both searches
        // shows too.
        EXPECT_EQ(PatternNames(kPointPattern, c.code), c.points);
        EXPECT_EQ(PatternNames(kMeasurePattern, c.code), c.measures);
    }
}

// Short codes made of the pieces that matter, compared with the patterns: the table above cannot think
// of every order.
TEST(CodeReferences, AgreeWithThePatternsOnMixedPieces)
{
    const std::string pieces[] = {"@Point[", "@Measure[", "]", "]]", "\n", "a", "[", "@", "\r"};
    // The fixed seed repeats the same codes on each run with one standard library; the
    // distributions may draw differently in another.
    std::mt19937 random(118);
    // Both bounds are inclusive, hence the - 1.
    std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
    // 0 gives the empty code; 12 times the longest piece, "@Measure[", gives 108 characters at
    // most.
    std::uniform_int_distribution<int> length(0, 12);
    for (int n = 0; n < 3000; ++n) {
        std::string code;
        for (int k = length(random); k > 0; --k) code += pieces[piece(random)];
        SCOPED_TRACE(code);
        // ASSERT ends the test at the first difference, with the code that caused it in the trace.
        ASSERT_EQ(lw::CodeReferences(code, "@Point["), PatternNames(kPointPattern, code));
        ASSERT_EQ(lw::CodeReferences(code, "@Measure["), PatternNames(kMeasurePattern, code));
    }
}

}  // namespace

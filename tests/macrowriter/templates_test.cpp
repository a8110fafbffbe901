// Definition templates: parameter values, conditional sections, modifiers, malformed templates.
#include "macrowriter/templates.h"
#include "macrowriter/codecaches.h"
#include "macrowriter/translation.h"

#include "writerfixture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace lwtest {
namespace {

// Expands definition templates against an item and compares the text that comes out. The fixture
// holds one definition, which lists the parameter names a template may use, and one point, which
// holds their values; Expand puts a template into the definition and runs it on the point.
// References become indexes and constants, and @Test sections keep the branch that their condition
// chooses. Both objects are changed in place, so an expansion sees the values that earlier lines
// of the same test left there. The later tests compare kept expansions with fresh ones and look up
// which measurements an item's parameters name.
class TemplatesTest : public WriterTest {
protected:
    // A point named Own (index 7) whose P1 names a point of index 3, M1 a measurement of index 2,
    // and whose constant Off is 0.5.
    TemplatesTest() : definition(MakeDefinition("Dart", {"Name", "P1"}, {"M1"}, {"Off"}, {"Label"}))
    {
        // Point indexes count from 1 in this order, which is why Third gives 3 and Own 7; the N
        // names only fill the places between.
        RegisterPointNames({"N1", "N2", "Third", "N4", "N5", "N6", "Own"});
        // Measurement indexes count from 0 in the order of adding, so Waist has to come third to
        // give Var[2].
        AddMeasure("Hip");
        AddMeasure("Chest");
        AddMeasure("Waist");
        point = AddPoint(baseStyle(), "Own");
        point->StorePointParam("Name", "Own");
        point->StorePointParam("P1", "Third");
        point->StoreMeasureParam("M1", "Waist");
        point->StoreConstant("Off", 0.5);
        point->StoreStringParam("Label", "Front edge");
    }

    // Makes a new translator for each call, so what passes from one call to the next lives in the
    // definition, the point and the project, not in the translator.
    std::string Expand(const std::string& code)
    {
        definition->Code = code;
        return lw::NewLWParseMacro(&baseStyle())->ExpandTemplate(*definition, *point);
    }

    std::unique_ptr<lw::DefinitionClass> definition;
    lw::pMacPointType point;
};

TEST_F(TemplatesTest, FillsInParameters)
{
    // Name holds Own, so 7; P1 holds Third, so 3; M1 holds Waist, so Var[2]; Off is written as its
    // number.
    EXPECT_EQ(Expand("x[@Point[Name]] = @Point[P1].X + @Measure[M1].Value * @Constant[Off];"),
              "x[7] = x[3] + Var[2] * 0.5;");
    // Without a member a point or measurement leaves its bare index. The .Value of a constant or a
    // string vanishes, and the string goes in without quotes, so a template has to write its own.
    EXPECT_EQ(Expand("@Point[P1].Y @Point[P1] @Measure[M1] @Constant[Off].Value @String[Label].Value"),
              "y[3] 3 2 0.5 Front edge");
    // Other is no point parameter of the definition, so the name stays as written while its member
    // is still translated.
    EXPECT_EQ(Expand("@Point[Other].X"), "x[Other]");
    // The definition's lists keep the values of the item expanded last.
    EXPECT_EQ(Pairs(definition->Points), "Name=7 P1=3");
    // The lists hold the translated value, the index 2, and not the name Waist.
    EXPECT_EQ(Pairs(definition->Measure), "M1=2");
    EXPECT_EQ(Pairs(definition->Constants), "Off=0.5");
    EXPECT_EQ(Pairs(definition->Strings), "Label=Front edge");
}

TEST_F(TemplatesTest, MissingParametersTakeTheirDefaults)
{
    // Nothing is stored on Bare, so each reference falls back: the point to 0, the constant to 0,
    // the string to nothing. The measurement gives the text (None), which is no index; a template
    // has to guard such a reference with a condition.
    lw::pMacPointType bare = AddPoint(baseStyle(), "Bare");
    definition->Code = "@Point[P1].X @Measure[M1].Value @Constant[Off] [@String[Label]]";
    EXPECT_EQ(lw::NewLWParseMacro(&baseStyle())->ExpandTemplate(*definition, *bare), "x[0] Var[(None)] 0 []");
}

// An item that lacks a measurement parameter of its kind (a project made before the kind gained it)
// has the parameter "(None)": a condition on it is false, as for a parameter set to "(None)", so the
// section that guards @Measure[M1] never writes Var[(None)]. A name of no list stays true.
TEST_F(TemplatesTest, MissingMeasurementParameterTestsAsNone)
{
    lw::pMacPointType bare = AddPoint(baseStyle(), "Bare");
    // zz is in no list and therefore true, which leaves the result to M1: true and false gives B,
    // not (true and false) gives A. The constant Off is missing too, yet its test is true; the
    // false default belongs to measurement parameters.
    struct Case {
        const char* name;
        const char* code;
        const char* expected;
    } cases[] = {
        {"guarded reference", "@Test[M1]@Measure[M1].Value@Else[]0@EndTest[]", "0"},
        {"and modifier", "@Test[zz]@And[M1]A@Else[]B@EndTest[]", "B"},
        {"nand modifier", "@Test[zz]@Nand[M1]A@Else[]B@EndTest[]", "A"},
        {"name of no list", "@Test[zz]A@Else[]B@EndTest[]", "A"},
        {"absent constant of the kind", "@Test[Off]A@Else[]B@EndTest[]", "A"},
    };
    // One translator serves all the cases, so a new Code in the definition must take effect
    // without a new translator.
    auto translator = lw::NewLWParseMacro(&baseStyle());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        definition->Code = c.code;
        EXPECT_EQ(translator->ExpandTemplate(*definition, *bare), c.expected);
    }
}

// Expansion resolves points, measurements, constants and strings. References of other kinds and
// word operators pass through unchanged, for TranslateCode to turn into macro code.
TEST_F(TemplatesTest, ReferencesOfOtherKindsAndWordsStay)
{
    EXPECT_EQ(Expand("@Object[o].Hide AND @Style[s] @Piece[p].Value"),
              "@Object[o].Hide AND @Style[s] @Piece[p].Value");
}

TEST_F(TemplatesTest, StaticMeasurementAppendsItsValue)
{
    lw::pMeasureType measure = AddMeasure("Neck", "12.5", "STATIC");
    measure->StoreConstant("OrigValue", 12.5);
    // No Code is set here, so the whole result is the value that the STATIC type appends, closed
    // by a semicolon.
    std::unique_ptr<lw::DefinitionClass> statics(MakeDefinition("STATIC", {}, {}, {}, {}));
    auto translator = lw::NewLWParseMacro(nullptr);
    EXPECT_EQ(translator->ExpandTemplate(*statics, *measure), "12.5;");
    // The same definition and translator go on with another type: the type is read at each
    // expansion, and MATH appends nothing.
    statics->Type = "MATH";
    EXPECT_EQ(translator->ExpandTemplate(*statics, *measure), "");
    statics->Type = "STATIC";
    EXPECT_EQ(translator->ExpandTemplate(*statics, *point), "") << "only measurements get the value";
}

// One template with the values of the point's constants a, b and c, where 0 is false and 1 is
// true.
struct SectionCase {
    const char* name;
    const char* code;
    double a, b, c;
    const char* expected;
};

TEST_F(TemplatesTest, ConditionalSections)
{
    // Modifiers apply from left to right: @Test[a]@And[b]@Or[c] is (a and b) or c. They have to
    // follow the bracket directly, and a second @Or is already text. With several @Else markers
    // the last one divides the section: A@Else[]B@Else[]C gives AB when true and C when false. A
    // comparison takes an absent constant as 0, although the bare name tests true; so "a " with
    // its blank is an unknown name, is 0 and fails against 1.
    const SectionCase cases[] = {
        {"nested, both true", "@Test[a]1@Test[b]2@EndTest[]3@EndTest[]", 1, 1, 0, "123"},
        {"nested, inner false", "@Test[a]1@Test[b]2@EndTest[]3@EndTest[]", 1, 0, 0, "13"},
        {"nested, outer false", "@Test[a]1@Test[b]2@EndTest[]3@EndTest[]", 0, 1, 0, ""},
        {"else", "<@Test[a]T@Else[]F@EndTest[]>", 0, 0, 0, "<F>"},
        {"else text ignored", "@Test[a]T@Else[anything]F@EndTest[x]!", 1, 0, 0, "T!"},
        {"nested else", "@Test[a]@Test[b]1@Else[]2@EndTest[]@Else[]3@EndTest[]", 1, 0, 0, "2"},
        {"second else, true", "@Test[a]A@Else[]B@Else[]C@EndTest[]", 1, 0, 0, "AB"},
        {"second else, false", "@Test[a]A@Else[]B@Else[]C@EndTest[]", 0, 0, 0, "C"},
        {"second else, nested", "@Test[a]@Test[b]1@Else[]2@Else[]3@EndTest[]@EndTest[]", 1, 0, 0, "3"},
        {"and, both", "@Test[a]@And[b]X@EndTest[]", 1, 1, 0, "X"},
        {"and, one", "@Test[a]@And[b]X@EndTest[]", 1, 0, 0, ""},
        {"modifier after blank is text", "@Test[a] @And[b]X@EndTest[]", 1, 0, 0, " @And[b]X"},
        {"second or is text", "@Test[a]@Or[b]@Or[c]X@EndTest[]", 0, 1, 0, "@Or[c]X"},
        {"or false", "@Test[a]@Or[b]@Or[c]X@EndTest[]", 0, 0, 1, ""},
        {"and then or", "@Test[a]@And[b]@Or[c]X@EndTest[]", 0, 0, 1, "X"},
        {"and then or, false", "@Test[a]@And[b]@Or[c]X@EndTest[]", 1, 0, 0, ""},
        {"nand", "@Test[a]@Nand[b]X@EndTest[]", 1, 0, 0, "X"},
        {"nand, b true", "@Test[a]@Nand[b]X@EndTest[]", 1, 1, 0, ""},
        {"nor", "@Test[a]@Nor[b]X@EndTest[]", 0, 0, 0, "X"},
        {"and, and", "@Test[a]@And[b]@And[c]X@EndTest[]", 1, 1, 1, "X"},
        {"and, and false", "@Test[a]@And[b]@And[c]X@EndTest[]", 1, 1, 0, ""},
        {"unknown name is true", "@Test[zz]X@EndTest[]", 0, 0, 0, "X"},
        {"empty condition is true", "@Test[]X@EndTest[]", 0, 0, 0, "X"},
        {"point parameter is not tested", "@Test[P1]X@EndTest[]", 0, 0, 0, "X"},
        {"two sections", "@Test[a]A@EndTest[]-@Test[b]B@EndTest[]", 1, 0, 0, "A-"},
        {"constant equals", "@Test[Off,0.5]yes@EndTest[]", 0, 0, 0, "yes"},
        {"constant differs", "@Test[Off,0.50000001]yes@EndTest[]", 0, 0, 0, ""},
        {"constant test", "@Test[Off]yes@EndTest[]", 0, 0, 0, "yes"},
        {"absent constant equals 0", "@Test[zz,0]yes@EndTest[]", 0, 0, 0, "yes"},
        {"not a number is 0", "@Test[a,x]yes@EndTest[]", 0, 0, 0, "yes"},
        {"name keeps its blanks", "@Test[a ,1]yes@EndTest[]", 1, 0, 0, ""},
    };
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All three are set for every case, zeros included: a value left out would carry over from
        // the case before, and a constant that was never set would test true as an unknown name.
        point->SetConstant("a", c.a);
        point->SetConstant("b", c.b);
        point->SetConstant("c", c.c);
        EXPECT_EQ(Expand(c.code), c.expected);
    }
}

TEST_F(TemplatesTest, MeasurementConditions)
{
    EXPECT_EQ(Expand("@Test[M1]A@Else[]B@EndTest[]"), "A");
    // The parameter is still there but names no measurement, and this alone turns the condition
    // false.
    point->SetMeasureParam("M1", "(None)");
    EXPECT_EQ(Expand("@Test[M1]A@Else[]B@EndTest[]"), "B");
    point->SetConstant("tiny", 1e-14);
    EXPECT_EQ(Expand("@Test[tiny]A@Else[]B@EndTest[]"), "B") << "magnitude below 1e-13 counts as 0";
}

TEST_F(TemplatesTest, MalformedTemplatesEnd)
{
    // A missing end marker lets the section run to the end of the text, where its @Else still
    // counts. A marker without brackets is plain text and opens no level: in @Test[a]1@Test
    // 2@EndTest[]3 the end marker closes the outer section, and 3 follows it as ordinary text.
    const SectionCase cases[] = {
        {"no end marker: runs to the end", "<@Test[a]T@Else[]F", 1, 0, 0, "<T"},
        {"no end marker, false", "<@Test[a]T@Else[]F", 0, 0, 0, "<F"},
        {"else without brackets is text", "@Test[a]T@Else F@EndTest[]", 1, 0, 0, "T@Else F"},
        {"test without brackets is text", "@Test a@EndTest[]", 1, 0, 0, "@Test a@EndTest[]"},
        {"test without closing bracket", "@Test[a X", 1, 0, 0, "@Test[a X"},
        {"nested test without brackets", "@Test[a]1@Test 2@EndTest[]3", 1, 0, 0, "1@Test 23"},
        {"stray end marker", "x@EndTest[]y", 1, 0, 0, "x@EndTest[]y"},
        {"modifier without bracket", "@Test[a]@And X@EndTest[]", 1, 0, 0, "@And X"},
    };
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only a is set, since no template here tests b or c.
        point->SetConstant("a", c.a);
        // Calls the section step directly, so the expected texts show what it leaves, with no
        // reference translated afterwards.
        EXPECT_EQ(lw::ExpandTestSections(*point, c.code), c.expected);
    }
}

TEST_F(TemplatesTest, MarkerSoupEndsAndNeverGrows)
{
    // Random soups of markers, brackets and text: each expansion ends, and resolving sections never
    // makes a text longer (under ASan this also checks every read stays inside the text).
    const char* const pieces[] = {"@Test", "@Else", "@EndTest", "@And", "@Or", "@Nand", "@Nor", "[",  "]",
                                  "a",     "b",     ",",        "0.5",  "@",   "Test",  " ",    "[]", "[a]"};
    // A fixed seed repeats the same soups on every run of a build, so a failure can be reproduced.
    std::mt19937 random(12345);
    // Both bounds are inclusive, hence the size less one.
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    point->SetConstant("a", 1);
    for (int round = 0; round < 2000; ++round) {
        std::string soup;
        // Gives 1 to 200 pieces; a soup is never empty.
        const size_t length = 1 + random() % 200;
        for (size_t n = 0; n < length; ++n) soup += pieces[pick(random)];
        const std::string expanded = lw::ExpandTestSections(*point, soup);
        ASSERT_LE(expanded.size(), soup.size()) << soup;
    }
}

// Seeded random edits of everything an expansion is made of, the item's values and the kind's template
// and lists alike: after each, the expansion with the kept codes is the one made afresh, and checking
// every kept code finds no fault.
TEST_F(TemplatesTest, AKeptExpansionIsWhatAFreshExpansionMakesAfterEveryEdit)
{
    // The templates together read every value edited below. P2 is a parameter that the definition
    // does not list, and the empty template leaves nothing but an appended value.
    const char* const codes[] = {
        "x[@Point[Name]] = @Point[P1].X + @Measure[M1].Value * @Constant[Off];",
        "@Test[Off,0.5]half@Else[]@Constant[Off]@EndTest[] @String[Label].Value",
        "@Test[M1]@Measure[M1].Value@Else[]none@EndTest[]@Test[a]@And[b]ab@EndTest[]",
        "@Point[P1].Y @Point[P2].X",
        "",
    };
    // Nowhere and the empty text are names that no registered point has.
    const char* const names[] = {"Third", "N1", "Own", "Nowhere", "Start", ""};
    const char* const measures[] = {"Waist", "Hip", "Chest", "(None)", "Absent"};
    // Seat is expanded with the same definition as the point; while the type is STATIC its
    // expansion gets a value appended, so edits of OrigValue matter to it.
    lw::pMeasureType measure = AddMeasure("Seat", "2");
    measure->SetConstant("OrigValue", 3);
    std::mt19937 random(20261215);
    // Gives 0 to count - 1, fit as an array index; count must not be 0.
    const auto pick = [&random](size_t count) { return static_cast<size_t>(random() % count); };
    // Holds for the whole test, except in the two inner blocks, which set their own mode for one
    // expansion each.
    const lw::ScopedCodeCaches checked(lw::CodeCacheMode::Checked);
    // Drops faults gathered earlier, so that the last check sees those of this test alone.
    lw::TakeCodeCacheFaults();
    const unsigned long long before = lw::CodeCacheUse().reused;
    for (int round = 0; round < 400; ++round) {
        switch (pick(9)) {
            case 0:
                // Gives 0, 0.5 or 1; only 0.5 takes the first branch of the template that tests
                // Off,0.5.
                point->SetConstant("Off", static_cast<double>(pick(3)) / 2);
                break;
            case 1:
                point->SetConstant(pick(2) ? "a" : "b", static_cast<double>(pick(2)));
                break;
            case 2:
                point->SetMeasureParam("M1", measures[pick(std::size(measures))]);
                break;
            case 3:
                point->StorePointParam(pick(2) ? "P1" : "P2", names[pick(std::size(names))]);
                break;
            case 4:
                point->SetStringParam("Label", pick(2) ? "Front edge" : "Back");
                break;
            case 5:
                definition->Code = codes[pick(std::size(codes))];
                break;
            case 6:
                definition->Type = pick(2) ? "STATIC" : "Dart";
                break;
            case 7: {  // the last measurement moves to the second place: the indexes move
                // Neither item is touched here, but the numbers in its code go stale: Hip, Chest,
                // Waist, Seat becomes Hip, Seat, Chest, Waist, and Waist moves from index 2 to 3.
                // A kept expansion that watched only its item and template would miss this.
                lw::LWList<lw::MeasureType>& list = project().Measurements;
                const lw::pMeasureType last = list.back();
                list.Remove(last);
                list.insert(std::next(list.begin()), last);
                break;
            }
            default:
                measure->SetConstant("OrigValue", static_cast<double>(pick(4)));
                break;
        }
        // Both items go through one definition, whose lists hold the values of the item expanded
        // last, so a kept code must not depend on what the other item left there. The casts give
        // the list a single element type.
        for (const lw::LoomwiseRoot* item :
             {static_cast<lw::LoomwiseRoot*>(point.get()), static_cast<lw::LoomwiseRoot*>(measure.get())}) {
            SCOPED_TRACE("round " + std::to_string(round) + ", " + item->Name);
            std::string fresh;
            {
                // The reference result is made with kept codes switched off, and the block ends
                // that mode before the next expansion.
                const lw::ScopedCodeCaches off(lw::CodeCacheMode::Off);
                fresh = lw::NewLWParseMacro(&baseStyle())->ExpandTemplate(*definition, *item);
            }
            {
                const lw::ScopedCodeCaches on(lw::CodeCacheMode::On);
                ASSERT_EQ(lw::NewLWParseMacro(&baseStyle())->ExpandTemplate(*definition, *item), fresh);
            }
            // Runs in the Checked mode of the whole test, where a kept code that differs is
            // recorded as a fault.
            ASSERT_EQ(lw::NewLWParseMacro(&baseStyle())->ExpandTemplate(*definition, *item), fresh);
        }
    }
    // Without one reuse the comparisons above would only have set fresh expansions against each
    // other.
    EXPECT_GT(lw::CodeCacheUse().reused, before) << "no kept expansion served";
    EXPECT_EQ(lw::TakeCodeCacheFaults(), std::vector<std::string>{});
}

// A kept expansion that no longer matches what it was made from is found by the check, and the fresh
// expansion serves.
TEST_F(TemplatesTest, AKeptExpansionThatDiffersIsAFault)
{
    // This first expansion leaves the kept code that the test then alters by hand, from x[3] to
    // x[4].
    const std::string code = Expand("x[@Point[Name]] = @Point[P1].X;");
    EXPECT_EQ(code, "x[7] = x[3];");
    std::string* kept = lw::KeptExpansionCode(*point);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(*kept, code);
    *kept = "x[7] = x[4];";
    const lw::ScopedCodeCaches checked(lw::CodeCacheMode::Checked);
    lw::TakeCodeCacheFaults();
    // Template and item are as before, so the altered code is the one up for reuse; the result
    // must still be x[3].
    EXPECT_EQ(Expand("x[@Point[Name]] = @Point[P1].X;"), code);
    EXPECT_EQ(
        lw::TakeCodeCacheFaults(),
        std::vector<std::string>{"the kept expansion of the template of Own differs from its expansion"});
}

TEST(DependsOnMeasureTest, ByMeasureParameterKeysOfTheDefinition)
{
    lw::pMeasureType item = lw::MakeMeasure("Sum", "0", "MATH");
    lw::pMeasureType waist = lw::MakeMeasure("Waist", "0", "STATIC");
    item->StoreMeasureParam("M2", "Waist");
    // Holds parameter keys, not measurement names; the values stay empty because the measurement's
    // name is read from the item.
    lw::StringHashList keys;
    EXPECT_FALSE(lw::ParseMacroClass::DependsOnMeasure(*item, keys, waist.get())) << "empty list";
    keys.AddAtTail(new lw::StringElement("M1", ""));
    // The item has no parameter M1, so this key cannot lead to Waist.
    EXPECT_FALSE(lw::ParseMacroClass::DependsOnMeasure(*item, keys, waist.get()));
    keys.AddAtTail(new lw::StringElement("M2", ""));
    // M2 is now listed and the item's M2 names Waist. Both are needed: a parameter outside the
    // list does not count.
    EXPECT_TRUE(lw::ParseMacroClass::DependsOnMeasure(*item, keys, waist.get()));
    EXPECT_FALSE(lw::ParseMacroClass::DependsOnMeasure(*item, keys, nullptr));
}

}  // namespace
}  // namespace lwtest

// The small dialogs' rules without widgets: divisor boxes, the vertex offset's lenient store, the arrange
// rule and refusal, the all-or-nothing stores of the outline and text dialogs, and the rename checks.
#include "ui/dialogs/dialogrules.h"
#include "dialogfixture.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

using lw::MeasVarTexts;

// Checks the rules behind the small dialogs on plain texts and model objects, with no widget
// involved. Box contents go in as MeasVarTexts, and what was stored is read back as one line of
// measure, divisor and offset. Two ways of storing are told apart: the vertex offset takes what it
// can read part by part, while the outline and text stores change nothing unless every number
// reads. The rename rules need no project and run without the fixture.
class DialogRulesTest : public DialogFixture {};

TEST_F(DialogRulesTest, MeasurementListIsTheProjectsNamesNoneFirst)
{
    // The place of the none entry matters to the other rules: entry 0 is the one that disables the
    // divisor and does not tick the arrange box by itself.
    EXPECT_EQ(lw::ProjectMeasureNames(), (std::vector<std::string>{"(None)", "Length", "Width"}));
}

TEST_F(DialogRulesTest, OnlyTheNoneEntryDisablesTheDivisor)
{
    const std::vector<std::string> names = lw::ProjectMeasureNames();
    struct Case {
        const char* text;
        int entry;
        bool enabled;
    };
    // A text that matches no entry gives -1, and the divisor stays enabled for it, so a typed name
    // outside the list still keeps its divisor.
    const Case cases[] = {
        {"(None)", 0, false}, {"Length", 1, true},  {"Width", 2, true},
        {"", -1, true},       {"Lenght", -1, true}, {"length", -1, true},  // names compare exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lw::EntryOfText(names, c.text), c.entry);
        EXPECT_EQ(lw::DivisorEnabled(lw::EntryOfText(names, c.text)), c.enabled);
    }
}

TEST_F(DialogRulesTest, TextsOfAVariableUseTheGeneralNumberFormat)
{
    const MeasVarTexts texts = lw::TextsOf(vertex->XOffset);
    EXPECT_EQ(texts.measure, "Width");
    EXPECT_EQ(texts.divisor, "4");
    EXPECT_EQ(texts.offset, "0.25");
}

TEST_F(DialogRulesTest, VertexOffsetStoresZeroForAnOffsetAndKeepsADivisorThatDoNotRead)
{
    struct Case {
        const char* name;
        MeasVarTexts x, y;
        const char* storedX;
        const char* storedY;
    };
    // Both offsets are judged separately. An offset that does not read becomes 0, which includes
    // "1,5" with its comma. A divisor that does not read keeps the value from before, 4 for x and
    // 2 for y. Blanks around a number, a leading plus and exponents do read, so " 1e1" is stored
    // as 10.
    const Case cases[] = {
        {"numbers", {"Length", "2", "0.5"}, {"Width", "3", "-1"}, "Length / 2 + 0.5", "Width / 3 + -1"},
        {"letters in the offsets",
         {"Length", "2", "abc"},
         {"(None)", "3", "1,5"},
         "Length / 2 + 0",
         "(None) / 3 + 0"},
        {"letters in the divisors",
         {"Length", "x", "1"},
         {"Width", "", "2"},
         "Length / 4 + 1",
         "Width / 2 + 2"},
        {"blanks and plus",
         {"(None)", " +8 ", " 1e1"},
         {"Width", "0.125", "+.5"},
         "(None) / 8 + 10",
         "Width / 0.125 + 0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, because a kept divisor shows what was there before and the
        // previous case has overwritten it.
        SetVariable(vertex->XOffset, "Width", 4, 0.25);
        SetVariable(vertex->YOffset, "(None)", 2, -1.5);
        lw::StoreVertexOffset(c.x, c.y, *vertex);
        EXPECT_EQ(Text(vertex->XOffset), c.storedX);
        EXPECT_EQ(Text(vertex->YOffset), c.storedY);
    }
}

TEST_F(DialogRulesTest, ArrangeRuleTicksForAMeasurementOrAnOffsetOtherThanZero)
{
    struct Case {
        int entry;
        const char* offset;
        bool ticks;
    };
    // Any entry other than 0 ticks the box whatever the offset says. With entry 0 the offset
    // decides, and one that is empty or does not read counts as zero.
    const Case cases[] = {
        {0, "0.5", true},  {0, "0", false},  {0, "-0", false}, {0, "1e-14", false},  // within the tolerance
        {0, "-2", true},   {1, "0", true},   {2, "", true},    {-1, "0", true},  // no entry: not the first
        {0, "abc", false}, {1, "abc", true}, {0, "", false},   {0, "0,5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entry) + " " + c.offset);
        EXPECT_EQ(lw::ArrangeRuleTicks(c.entry, c.offset), c.ticks);
    }
}

TEST_F(DialogRulesTest, ArrangeRefusalNamesTheOtherArrangedOutlineOfTheGroup)
{
    EXPECT_EQ(lw::ArrangeRefusal(*grouped[0], false),
              "This object is grouped with Back so it can not be arranged");
    EXPECT_EQ(lw::ArrangeRefusal(*grouped[1], false),
              "This object is grouped with Front so it can not be arranged");
    // Front and Back are both arranged here, and the refusal names the first of them.
    EXPECT_EQ(lw::ArrangeRefusal(*grouped[2], false),
              "This object is grouped with Front so it can not be arranged");
    EXPECT_EQ(lw::ArrangeRefusal(*outline, false), std::nullopt);  // no group
    // With true as the second argument there is no refusal, even for the three outlines that were
    // refused above.
    for (lw::ObjectType* object : grouped) EXPECT_EQ(lw::ArrangeRefusal(*object, true), std::nullopt);
    grouped[1]->Marker = false;
    EXPECT_EQ(lw::ArrangeRefusal(*grouped[0], false), std::nullopt);  // the only arranged one
}

TEST_F(DialogRulesTest, OutlineOffsetStoresAllOrNothing)
{
    lw::MeasVarType& offset = outline->Variable(lw::kOffsetVariable);
    SetVariable(offset, "Length", 2, 0.25);
    struct Case {
        const char* name;
        MeasVarTexts texts;
        bool arrange;
        bool stored;
        const char* variable;
    };
    // All cases work on one outline, so the refused ones come first: they expect the variable as
    // it was set before the loop. The last case shows that an empty measurement name is no reason
    // to refuse, and it also takes the arranged mark off again.
    const Case cases[] = {
        {"letters in the divisor", {"Width", "abc", "0.75"}, true, false, "Length / 2 + 0.25"},
        {"letters in the offset", {"Width", "3", "x"}, true, false, "Length / 2 + 0.25"},
        {"empty divisor", {"Width", "", "1"}, true, false, "Length / 2 + 0.25"},
        {"numbers", {"Width", "3", "0.75"}, true, true, "Width / 3 + 0.75"},
        {"no measurement chosen", {"", "1", "0"}, false, true, " / 1 + 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool before = outline->Marker;
        EXPECT_EQ(lw::NumbersRead(c.texts), c.stored);
        EXPECT_EQ(lw::StorePolyOffset(c.texts, c.arrange, *outline), c.stored);
        EXPECT_EQ(Text(outline->Variable(lw::kOffsetVariable)), c.variable);
        // A refused store must leave the arranged mark alone as well, not just the variable.
        EXPECT_EQ(outline->Marker, c.stored ? c.arrange : before);
    }
}

TEST_F(DialogRulesTest, TextAdvancedStoresBothVariablesOrNothing)
{
    const MeasVarTexts height{"Width", "4", "0.75"};
    const MeasVarTexts angle{"My Angle", "2", "45"};  // a typed name is stored as typed
    // Each round spoils exactly one of the four numbers. "1.5x" begins like a number, so a reader
    // that stopped at the first letter would accept it. Both variables are checked each time,
    // since storing one before checking the other would leave half a change.
    for (int field = 0; field < 4; ++field) {
        SCOPED_TRACE(field);
        MeasVarTexts badHeight = height;
        MeasVarTexts badAngle = angle;
        std::string* texts[] = {&badAngle.offset, &badAngle.divisor, &badHeight.offset, &badHeight.divisor};
        *texts[field] = "1.5x";
        EXPECT_FALSE(lw::StoreTextAdvanced(badHeight, badAngle, *text));
        EXPECT_EQ(Text(text->Variable(lw::kHeightVariable)), "Length / 40 + 0.5");
        EXPECT_EQ(Text(text->Variable(lw::kAngleVariable)), "(None) / 1 + 90");
    }
    EXPECT_TRUE(lw::StoreTextAdvanced(height, angle, *text));
    EXPECT_EQ(Text(text->Variable(lw::kHeightVariable)), "Width / 4 + 0.75");
    EXPECT_EQ(Text(text->Variable(lw::kAngleVariable)), "My Angle / 2 + 45");
}

TEST(RenameRulesTest, OkFollowsTheCheckButKeepsTheCurrentName)
{
    // The checks are called through pointers in the table, so that null can stand for no check at
    // all.
    const lw::NameCheck refuseAll = [](const std::string&) { return false; };
    const lw::NameCheck acceptLong = [](const std::string& name) { return name.size() > 3; };
    struct Case {
        const char* name;
        const lw::NameCheck* check;
        const char* text;
        bool acceptable;
    };
    // The current name passes even where the check refuses it, so an unchanged name can be
    // confirmed. Without a check even an empty text passes. acceptLong wants more than three
    // characters: "Backs" has five, "Bac" just three.
    const Case cases[] = {
        {"no check", nullptr, "", true},
        {"current name refused by the check", &refuseAll, "Front", true},
        {"other name refused", &refuseAll, "Back", false},
        {"accepted", &acceptLong, "Backs", true},
        {"refused", &acceptLong, "Bac", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::RenameAcceptable(c.check ? *c.check : lw::NameCheck(), "Front", c.text), c.acceptable);
    }
}

TEST(RenameRulesTest, NamesLoseEveryRefusedCharacter)
{
    // Written out here rather than taken from the code under test, and it ends with a tab. Each
    // character is tried alone between two letters, then all of them together, which leaves
    // nothing.
    const std::string refused = ";!,+\"<>'/*%^=()[]\t";
    for (const char c : refused) {
        SCOPED_TRACE(std::string(1, c));
        EXPECT_TRUE(lw::IsRefusedNameCharacter(c));
        EXPECT_EQ(lw::DropRefusedNameCharacters(std::string("a") + c + "b"), "ab");
    }
    EXPECT_EQ(lw::DropRefusedNameCharacters(refused), "");
    // Blanks, hyphens, dots, underscores and a byte above ASCII have to survive. Where char is
    // signed that byte is negative, so it also tries the check with such a value.
    EXPECT_EQ(lw::DropRefusedNameCharacters("Front Neck-2 \xE4.x_y#&@$"), "Front Neck-2 \xE4.x_y#&@$");
}

}  // namespace
}  // namespace lwtest

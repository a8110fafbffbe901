// The logic step editor's rules: controls from the stored keys, the keys and the following name from
// the controls, the enabled states and what OK leaves in the step.
#include "ui/editors/steprules.h"

#include "logicstepfixture.h"

#include "model/measures.h"
#include "model/project.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

namespace lw {

// GoogleTest finds this function by the namespace of its argument, so it has to stand in lw beside
// StepControls. The fields print in the order the condition reads, for example "Hip / 2 + 1.5 <=
// Waist < (None) / 1 + ", so a failed comparison can be read as a sentence.
void PrintTo(const StepControls& c, std::ostream* out)
{
    *out << c.highMeas << " / " << c.highDiv << " + " << c.highEnd << " " << c.highLogic << " " << c.meas
         << " " << c.lowLogic << " " << c.lowMeas << " / " << c.lowDiv << " + " << c.lowEnd
         << (c.alwaysTrue ? " always" : "");
}

}  // namespace lw

namespace {

using lw::StepControls;

// The inherited step is the one already in the style, named "if Waist < Hip". Tests that need that
// name to be taken rely on it, while NewStep() gives a step without a name or keys.
class StepRulesTest : public lwtest::LogicStepFixture {
protected:
    std::vector<std::string> Names() const { return lw::StepMeasureNames(lw::GetProject()); }
    // The controls of a new step whose tested measurement is the waist.
    StepControls WaistOnly() const
    {
        // Starting from what Opening gives for a new step means all other controls hold their
        // defaults, so a test changes just the controls it is about.
        StepControls controls = lw::StepRules(NewStep()).Opening(Names());
        controls.meas = "Waist";
        return controls;
    }
};

TEST_F(StepRulesTest, MeasureBoxesOfferEveryMeasurementNoneFirst)
{
    // "(None)" has to come first because it is the entry shown for a measurement that is absent or
    // not in the list.
    EXPECT_EQ(Names(), (std::vector<std::string>{"(None)", "Waist", "Hip", "Bust"}));
}

TEST_F(StepRulesTest, OpeningReadsTheKeysOrTheirDefaults)
{
    struct Case {
        const char* name;
        std::function<void(lw::MacPointType&)> keys;
        StepControls expected;
        std::string nameBox;
    };
    // The fields are, in order: the high bound's measurement, divisor, constant and operator, the
    // tested measurement, then the low bound's operator, measurement, divisor and constant, and
    // Always True. A divisor defaults to "1" and an operator to "<", while a constant is empty and
    // not "0".
    const StepControls none{"(None)", "1", "", "<", "(None)", "<", "(None)", "1", "", false};
    const Case cases[] = {
        {"a new step: every key absent", [](lw::MacPointType&) {}, none, ""},
        {"every key given",
         [](lw::MacPointType& s) {
             s.SetNameRaw("Range");
             s.SetMeasureParam("HighMeas", "Hip");
             s.SetConstant("HighDiv", 2);
             s.SetConstant("HighEnd", 1.5);
             // This flag belongs to HighEnd, the bound left of the tested measurement;
             // RightConstNotEmpty goes with LowEnd in the same way. An absent constant and a
             // constant of 0 are told apart by it.
             s.SetConstant("LeftConstNotEmpty", 1);
             s.SetStringParam("HighLogic", "<=");
             s.SetMeasureParam("Meas", "Waist");
             s.SetStringParam("LowLogic", "!=");
             s.SetMeasureParam("LowMeas", "Bust");
             s.SetConstant("LowDiv", 0.25);
             s.SetConstant("LowEnd", -3);
             s.SetConstant("RightConstNotEmpty", 1);
             s.SetConstant("AlwaysTrue", 1);
         },
         {"Hip", "2", "1.5", "<=", "Waist", "!=", "Bust", "0.25", "-3", true},
         "Range"},
        {"a constant shows only with its flag; an unknown operator or measurement shows the first entry",
         [](lw::MacPointType& s) {
             // HighEnd has no flag at all and LowEnd has one set to 0: in both cases the box stays
             // empty although a value is stored.
             s.SetConstant("HighEnd", 1.5);
             s.SetConstant("LowEnd", 2);
             s.SetConstant("RightConstNotEmpty", 0);
             s.SetStringParam("HighLogic", "=<");
             // No measurement is called Neck, so the list shows "(None)". The name box takes its
             // text from the stored key and still says "if Neck".
             s.SetMeasureParam("Meas", "Neck");
         },
         none, "if Neck"},
        {"a step without a name shows its display text",
         [](lw::MacPointType& s) {
             s.SetMeasureParam("Meas", "Waist");
             s.SetMeasureParam("LowMeas", "Hip");
             s.SetConstant("LowDiv", 2);
             s.SetStringParam("LowLogic", ">");
         },
         {"(None)", "1", "", "<", "Waist", ">", "Hip", "2", "", false},
         "if Waist > Hip/2"},
        {"an infinite divisor read from a file shows the default",
         [](lw::MacPointType& s) { s.SetConstant("HighDiv", std::numeric_limits<double>::infinity()); }, none,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::pMacPointType fresh = NewStep();
        c.keys(*fresh);
        // The rules are built after the keys are in place, so that they start from a filled step
        // as they do for one read from a file.
        const lw::StepRules rules(fresh);
        EXPECT_EQ(rules.Opening(Names()), c.expected);
        EXPECT_EQ(rules.OpeningName(), c.nameBox);
    }
}

TEST_F(StepRulesTest, StoringGivesTheDisplayTextAndTheNameBox)
{
    // nameBox is what the name box holds before storing. newNameBox is what Store answers: no
    // value leaves the box alone, while an empty string empties it.
    struct Case {
        const char* name;
        std::function<void(StepControls&)> change;
        std::string nameBox;
        std::optional<std::string> newNameBox;
        std::string text;
    };
    // The name follows the condition as long as it is blank or equal to the former condition text,
    // here "if Waist"; "Mine" is neither and stays. Input that does not read has a default for
    // each kind of box: a divisor counts as 1, which is not shown, and a constant as 0, so "1,5"
    // gives "if Waist < 0".
    const Case cases[] = {
        {"choosing a measurement names a new step", [](StepControls&) {}, "", "if Waist", "if Waist"},
        {"the left bound of the example",
         [](StepControls& c) {
             c.highMeas = "Hip";
             c.highDiv = "2";
             c.highEnd = "1.5";
             c.highLogic = "<=";
         },
         "", "if Hip/2+1.5 <= Waist", "if Hip/2+1.5 <= Waist"},
        {"a divisor of 1 is not shown", [](StepControls& c) { c.highMeas = "Hip"; }, "", "if Hip < Waist",
         "if Hip < Waist"},
        {"a divisor that does not read counts as 1",
         [](StepControls& c) {
             c.highMeas = "Hip";
             c.highDiv = "abc";
         },
         "", "if Hip < Waist", "if Hip < Waist"},
        {"an infinite divisor counts as unreadable",
         [](StepControls& c) {
             // 1e999 is too large for a double. It counts as unreadable, like "abc", and so as 1.
             c.highMeas = "Hip";
             c.highDiv = "1e999";
         },
         "", "if Hip < Waist", "if Hip < Waist"},
        {"a constant that does not read counts as 0", [](StepControls& c) { c.lowEnd = "1,5"; }, "",
         "if Waist < 0", "if Waist < 0"},
        {"the right bound",
         [](StepControls& c) {
             c.lowLogic = ">=";
             c.lowMeas = "Bust";
             // Blanks around a number are allowed, so " 4 " reads as 4. A negative constant keeps
             // its sign after the plus, which gives "+-0.5".
             c.lowDiv = " 4 ";
             c.lowEnd = "-0.5";
         },
         "", "if Waist >= Bust/4+-0.5", "if Waist >= Bust/4+-0.5"},
        {"a bound of a constant alone",
         [](StepControls& c) {
             // Without a measurement the constant is the whole bound, and neither "(None)" nor the
             // divisor of 1 appears in the text.
             c.highEnd = "3";
             c.highLogic = "!=";
         },
         "", "if 3 != Waist", "if 3 != Waist"},
        {"Always True", [](StepControls& c) { c.alwaysTrue = true; }, "", "true", "true"},
        {"a typed name stays", [](StepControls& c) { c.highMeas = "Hip"; }, "Mine", std::nullopt,
         "if Hip < Waist"},
        {"a name equal to the condition text follows it", [](StepControls& c) { c.highMeas = "Hip"; },
         "if Waist", "if Hip < Waist", "if Hip < Waist"},
        {"a blank name follows", [](StepControls&) {}, "   ", "if Waist", "if Waist"},
        {"no tested measurement empties even a typed name", [](StepControls& c) { c.meas = "(None)"; },
         "Mine", "", ""},
        {"a name taken by another point is made unique", [](StepControls& c) { c.lowMeas = "Hip"; }, "",
         "if Waist < Hip(2)", "if Waist < Hip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::StepRules rules(NewStep());
        rules.Store(WaistOnly(), "");  // the step's condition before the change: "if Waist"
        StepControls controls = WaistOnly();
        c.change(controls);
        // The name and the condition can differ: "if Waist < Hip" is already the name of the
        // fixture's step, so the new step's name gets "(2)" while its condition text stays as it
        // is.
        EXPECT_EQ(rules.Store(controls, c.nameBox), c.newNameBox);
        EXPECT_EQ(rules.Copy().ConditionText(), c.text);
    }
}

TEST_F(StepRulesTest, AlwaysTrueTakesAFreeName)
{
    // The text of Always True is "true", and this point takes that name first, so the step has to
    // get another.
    AddPoint(baseStyle(), "true", lw::kIfKind);
    lw::StepRules rules(NewStep());
    StepControls controls = WaistOnly();
    controls.alwaysTrue = true;
    EXPECT_EQ(rules.Store(controls, ""), "true(2)");
}

TEST_F(StepRulesTest, BackAtItsOwnConditionAStepKeepsItsName)
{
    // This is the step called "if Waist < Hip" itself. Changing Hip to Bust and back has to give
    // the old name without "(2)", because the name is held by the very step being edited and
    // counts as free for it.
    lw::StepRules rules(step);
    StepControls controls = rules.Opening(Names());
    controls.lowMeas = "Bust";
    EXPECT_EQ(rules.Store(controls, "if Waist < Hip"), "if Waist < Bust");
    controls.lowMeas = "Hip";
    EXPECT_EQ(rules.Store(controls, "if Waist < Bust"), "if Waist < Hip");
}

TEST_F(StepRulesTest, StoringWritesEveryKey)
{
    lw::StepRules rules(NewStep());
    // The low divisor "x" does not read and the low constant is blank, so one call covers good,
    // unreadable and empty boxes. Always True is ticked too, and the bounds have to be stored all
    // the same.
    StepControls controls{"Hip", "2", "1.5", "<=", "Waist", "<", "Bust", "x", " ", true};
    rules.Store(controls, "");
    const lw::MacPointType& copy = rules.Copy();
    EXPECT_EQ(lwtest::Pairs(copy.Measures), "HighMeas=Hip Meas=Waist LowMeas=Bust");
    EXPECT_EQ(lwtest::Pairs(copy.Strings), "HighLogic=<= LowLogic=<");
    struct Key {
        const char* name;
        double value;
    } const keys[] = {{"AlwaysTrue", 1}, {"HighDiv", 2}, {"HighEnd", 1.5},         {"LeftConstNotEmpty", 1},
                      {"LowDiv", 1},     {"LowEnd", -1}, {"RightConstNotEmpty", 0}};
    for (const Key& key : keys) {
        SCOPED_TRACE(key.name);
        // -1 is the answer for a key that is absent. LowEnd gives it because a blank box stores
        // just its flag, 0, and no value; LowDiv gives 1 because "x" falls back to that.
        EXPECT_EQ(copy.GetConstant(key.name, -1), key.value);
    }
    // Always True overrides the bounds in the text, although their keys are kept.
    EXPECT_EQ(copy.ConditionText(), "true");
}

TEST_F(StepRulesTest, AnEmptiedConstantDropsFromTheTextAndKeepsItsValue)
{
    lw::StepRules rules(NewStep());
    StepControls controls = WaistOnly();
    controls.lowEnd = "2.5";
    rules.Store(controls, "");
    EXPECT_EQ(rules.Copy().ConditionText(), "if Waist < 2.5");
    // Emptying the box sets the flag to 0 and leaves LowEnd at 2.5. The text goes by the flag, so
    // the constant disappears from the condition.
    controls.lowEnd = "";
    rules.Store(controls, "if Waist < 2.5");
    EXPECT_EQ(rules.Copy().ConditionText(), "if Waist");
    EXPECT_EQ(rules.Copy().GetConstant("LowEnd", 0), 2.5);
    EXPECT_EQ(rules.Copy().GetConstant("RightConstNotEmpty", -1), 0);
}

TEST_F(StepRulesTest, EnablingFollowsAlwaysTrueTheAdvancedConditionAndTheName)
{
    struct Case {
        const char* name;
        bool waist;
        std::string advanced;
        bool ticked;
        std::string nameBox;
        bool condition, alwaysTrue, ok;
    };
    // OK needs a usable name and something to test. "POCKET" is refused because names are compared
    // without regard to case, and 81 characters are too many. Always True or an advanced condition
    // takes the place of the tested measurement, so OK is enabled without one. Always True
    // disables the condition boxes; an advanced condition disables the Always True box too, but
    // one made of blanks counts as none.
    const Case cases[] = {
        {"a new step", false, "", false, "", true, true, false},
        {"a tested measurement and its name", true, "", false, "if Waist", true, true, true},
        {"no name", true, "", false, "", true, true, false},
        {"a blank name", true, "", false, "  ", true, true, false},
        {"a name of another point in other case", true, "", false, "POCKET", true, true, false},
        {"a name too long", true, "", false, std::string(81, 'x'), true, true, false},
        {"a name without a condition", false, "", false, "Mine", true, true, false},
        {"Always True", false, "", true, "true", false, true, true},
        {"an advanced condition", false, "Waist > 3", false, "Big", false, false, true},
        {"an advanced condition of blanks", true, " \r\n ", false, "if Waist", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::StepRules rules(NewStep());
        StepControls controls = WaistOnly();
        if (!c.waist) controls.meas = "(None)";
        controls.alwaysTrue = c.ticked;
        // The name Store answers is not used: the table gives the name box itself, so names that
        // storing would not produce can be tried.
        rules.Store(controls, "");
        rules.SetAdvancedCondition(c.advanced);
        const lw::StepEnabling enabling = rules.Enabling(c.ticked, c.nameBox);
        EXPECT_EQ(enabling.condition, c.condition);
        EXPECT_EQ(enabling.alwaysTrue, c.alwaysTrue);
        EXPECT_EQ(enabling.ok, c.ok);
    }
}

TEST_F(StepRulesTest, AStepKeepsItsOwnNameButNotInOtherCase)
{
    lw::StepRules rules(step);
    EXPECT_TRUE(rules.Enabling(false, "if Waist < Hip").ok);
    EXPECT_FALSE(rules.Enabling(false, "IF WAIST < HIP").ok);  // its own name, but not as it stands
}

TEST_F(StepRulesTest, TheAdvancedConditionEndsEachLineWithCrLf)
{
    // An ending is added only where the text lacks one: "Waist > 3" gets it, "a\r\n" stays as it
    // is, and the blank line at the end of "a\r\n\r\n" is kept.
    const std::pair<std::string, std::string> cases[] = {
        {"Waist > 3", "Waist > 3\r\n"},
        {"a\r\nb", "a\r\nb\r\n"},
        {"a\r\n", "a\r\n"},
        {"a\r\n\r\n", "a\r\n\r\n"},
    };
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed);
        lw::StepRules rules(NewStep());
        rules.SetAdvancedCondition(typed);
        EXPECT_EQ(rules.Copy().CodeData, stored);
    }
}

TEST_F(StepRulesTest, AcceptRenamesClearsUseParentAndMakesALogicStep)
{
    // Set beforehand, so that Accept has something to clear.
    step->UseParent = true;
    lw::StepRules rules(step);
    StepControls controls = rules.Opening(Names());
    controls.lowMeas = "Bust";
    const std::optional<std::string> name = rules.Store(controls, "if Waist < Hip");
    // ASSERT stops the test if Store gave no name, because *name is read below.
    ASSERT_EQ(name, "if Waist < Bust");
    EXPECT_EQ(step->GetMeasureParam("LowMeas"), "Hip");  // nothing reaches the step before OK
    // Until now the changes were in the rules' own copy. Accept writes them into the step together
    // with the new name.
    rules.Accept(*name);
    EXPECT_EQ(step->Name, "if Waist < Bust");
    EXPECT_EQ(step->GetMeasureParam("LowMeas"), "Bust");
    EXPECT_FALSE(step->UseParent);
    EXPECT_EQ(step->GetType(), "If");
    // Other points refer to the step by its name in their code, so renaming it has to rewrite "if
    // Waist < Hip" there too, or the reference would lead nowhere.
    EXPECT_EQ(pocket->CodeData, "@Point[Pocket].X = @Point[if Waist < Bust].X;");
    // The style finds the same object under the new name: the step is changed in place and not
    // replaced.
    EXPECT_EQ(baseStyle().FindPoint("if Waist < Bust"), step);
}

TEST_F(StepRulesTest, ANewStepIsNamedWithoutTouchingEmptyPointReferences)
{
    lw::pMeasureType along = AddMeasure("Along", "1", "MATH");
    // The new step has no name yet, and this reference is empty as well. A rename that replaced
    // the old name everywhere would match the two and turn the empty reference into "if Waist".
    along->SetPointParam("From", "");
    lw::pMacPointType fresh = NewStep();
    fresh->SetPointType("Code");  // the kind is made "If" on OK
    lw::StepRules rules(fresh);
    const std::optional<std::string> name = rules.Store(WaistOnly(), "");
    ASSERT_EQ(name, "if Waist");
    rules.Accept(*name);
    EXPECT_EQ(fresh->Name, "if Waist");
    EXPECT_EQ(fresh->GetType(), "If");
    EXPECT_EQ(along->GetPointParam("From"), "");
}

TEST(StepNumbers, OnlyFiniteNumbersReadAndNeverByTheLocale)
{
    // The guard has to live as long as the loop: a comma is the decimal sign while it exists, and
    // still "1.5" has to read and "1,5" must not.
    const lwtest::CommaLocale comma;
    // 7 is the fallback passed below and not the value of any text that reads, so a 7 means
    // refused. Text that overflows, such as 1e999, is refused like the words "inf" and "nan".
    const std::pair<const char*, double> cases[] = {{"1.5", 1.5}, {" 2 ", 2},    {"1,5", 7},    {"abc", 7},
                                                    {"", 7},      {"1e999", 7},  {"-1e999", 7}, {"inf", 7},
                                                    {"nan", 7},   {"1e-2", 0.01}};
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(lw::StepNumber(text, 7), value);
    }
}

}  // namespace

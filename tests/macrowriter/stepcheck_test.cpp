// The logic steps a macro can not test: every step without a condition is named by its style and
// point, in project order, also when it sits in another step's results; the message lists them.
#include "macrowriter/stepcheck.h"
#include "macrowriter/macrofixtures.h"
#include "model/points.h"
#include "model/styles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lwtest {
namespace {

using Names = std::vector<std::string>;

Names Texts(const std::vector<lw::Message>& messages)
{
    Names texts;
    for (const lw::Message& message : messages) texts.push_back(message.Text());
    return texts;
}

class StepCheckTest : public MacroTest {
protected:
    // An empty `measure` stores no "Meas" parameter at all, whereas "(None)" is stored as a name.
    // The cases below expect both to count as having no condition.
    lw::pMacPointType AddStep(lw::StyleTree& style, const std::string& name, const std::string& measure)
    {
        lw::pMacPointType step = AddPoint(style, name, lw::kIfKind);
        if (!measure.empty()) step->StoreMeasureParam("Meas", measure);
        return step;
    }
};

TEST_F(StepCheckTest, NamesEveryStepWithoutAConditionInProjectOrder)
{
    AddMeasure("Waist");
    lw::StyleTree* longStyle = baseStyle().AddSubStyle("Long");
    lw::PieceType& back = AddPiece("Back");
    // The cases build on one another: nothing resets the project between them, so each `expected`
    // also holds the names that earlier cases left behind. Moving or removing a case changes the
    // lists after it.
    struct Case {
        const char* name;
        std::function<void()> add;
        Names expected;
    };
    const Case cases[] = {
        {"no steps", [] {}, {}},
        {"a step with a condition", [&] { AddStep(baseStyle(), "Tested", "Waist"); }, {}},
        {"a bare step and its inherited copy",
         [&] {
             AddStep(baseStyle(), "New", "");
             // The same point name in a child style gives a second line, because a step is told
             // apart by its style as well as its name.
             AddStep(*longStyle, "New", "");
         },
         {"Style Base, point New", "Style Long, point New"}},
        {"the empty measurement in the next piece",
         [&] { AddStep(*back.Root, "Empty", "(None)"); },
         {"Style Base, point New", "Style Long, point New", "Style Back, point Empty"}},
        {"a bare step among another step's results",
         [&] {
             // Inner has no condition, but the expected line names Tested, the point whose False
             // list holds it. Tested has the condition Waist, so only Inner can bring it into the
             // list, and it comes first because it was added to Base before New.
             lw::pMacPointType inner = lw::MakePoint(lw::kIfKind);
             inner->SetNameRaw("Inner");
             baseStyle().FindPoint("Tested")->False.push_back(inner);
         },
         {"Style Base, point Tested", "Style Base, point New", "Style Long, point New",
          "Style Back, point Empty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The step is added here, not when the table is built, so `FindPoint("Tested")` finds the
        // point from the second case.
        c.add();
        EXPECT_EQ(Texts(lw::StepsWithoutCondition(project())), c.expected);
    }
}

TEST_F(StepCheckTest, TheMessageListsTheStepsAndSaysWhatToDo)
{
    // With no names the text is empty, without the heading or the advice.
    EXPECT_EQ(lw::StepsWithoutConditionText({}), "");
    EXPECT_EQ(lw::StepsWithoutConditionText({"Style Front, point New", "Style Long, point New"}),
              "The macro was not created: a logic step has no condition.\n"
              "Style Front, point New\nStyle Long, point New\n"
              "Give each step a condition in Point > Logic..., or delete it.");
}

}  // namespace
}  // namespace lwtest

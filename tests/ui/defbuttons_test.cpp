// The list that ties the "Add..." menu items to widget definitions: finding an entry by its definition's
// name, and taking a definition's entries out before the definition goes.
#include "ui/defbuttons.h"
#include "model/definitions.h"

#include <gtest/gtest.h>

namespace {

// Checks lookup and removal on the global list of menu entries. The fixture fills it with pointers
// to its own definitions, one of them twice, and empties it again at the end because the list
// outlives them.
class DefButtonsTest : public ::testing::Test {
protected:
    DefButtonsTest()
    {
        line.Type = "Line";
        lowerLine.Type = "line";
        curve.Type = "Curve";
        // The definition of type Line stands at index 0 and again at 3, so lookup has to choose
        // the first and removal has to find both.
        lw::DefButtonList() = {{&line}, {&lowerLine}, {&curve}, {&line}};
    }
    ~DefButtonsTest() override { lw::DefButtonList().clear(); }

    lw::DefinitionClass line;
    lw::DefinitionClass lowerLine;
    lw::DefinitionClass curve;
};

TEST_F(DefButtonsTest, FindsTheFirstEntryWhoseDefinitionHasTheNameExactly)
{
    struct Case {
        const char* name;
        const lw::DefComponentType* expected;
    };
    // The expected values are addresses inside the vector, valid only while no entry is added or
    // removed.
    std::vector<lw::DefComponentType>& list = lw::DefButtonList();
    const Case cases[] = {
        {"Line", &list[0]}, {"line", &list[1]}, {"Curve", &list[2]},
        {"LINE", nullptr},  {"Arc", nullptr},   {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::FindByDefinitionName(c.name), c.expected);
    }
}

TEST_F(DefButtonsTest, RemovingADefinitionLeavesNoEntryOfIt)
{
    EXPECT_EQ(lw::RemoveDefButtons(&line), 2);
    ASSERT_EQ(lw::DefButtonList().size(), 2u);
    EXPECT_EQ(lw::DefButtonList()[0].Definition, &lowerLine);
    EXPECT_EQ(lw::DefButtonList()[1].Definition, &curve);
    EXPECT_EQ(lw::FindByDefinitionName("Line"), nullptr);
    // A second removal, or one of null, finds nothing, answers 0 and leaves the other entries
    // alone.
    EXPECT_EQ(lw::RemoveDefButtons(&line), 0);
    EXPECT_EQ(lw::RemoveDefButtons(nullptr), 0);
    EXPECT_EQ(lw::DefButtonList().size(), 2u);
}

}  // namespace

// Names numbered in the order first added: repeated adds keep the first number, look-ups of absent
// names miss, and the numbers hold while the table grows past many names; the first value kept
// under each name.
#include "model/namenumbers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(NameNumbersTest, NumbersFollowTheOrderOfFirstAdding)
{
    struct Case {
        const char* name;
        int number;
        bool added;
    };
    const Case cases[] = {
        {"A1", 0, true},  {"a1", 1, true},  // case counts
        {"A1", 0, false}, {"", 2, true},    // the empty name is a name
        {"A10", 3, true}, {"", 2, false},
    };
    lw::NameNumbers numbers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool added = !c.added;
        EXPECT_EQ(numbers.Add(c.name, &added), c.number);
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(numbers.Find(c.name), c.number);
        EXPECT_EQ(numbers.Name(c.number), c.name);
    }
    EXPECT_EQ(numbers.size(), 4u);
    EXPECT_EQ(numbers.Find("A"), lw::NameNumbers::kNone);
    EXPECT_EQ(numbers.Find("A1 "), lw::NameNumbers::kNone);
}

TEST(NameNumbersTest, EmptyTableFindsNothing)
{
    const lw::NameNumbers numbers;
    EXPECT_TRUE(numbers.empty());
    EXPECT_EQ(numbers.Find(""), lw::NameNumbers::kNone);
    EXPECT_EQ(numbers.Find("P1"), lw::NameNumbers::kNone);
}

// Growing the slots, by adding or by reserving on the way, keeps every number found.
TEST(NameNumbersTest, NumbersHoldWhileTheTableGrows)
{
    for (const bool reserve : {false, true}) {
        SCOPED_TRACE(reserve ? "reserved" : "grown");
        lw::NameNumbers numbers;
        constexpr int kCount = 5000;
        for (int n = 0; n < kCount; ++n) {
            if (reserve && n == kCount / 2) numbers.Reserve(kCount);
            ASSERT_EQ(numbers.Add("P" + std::to_string(n)), n);
        }
        for (int n = 0; n < kCount; ++n) {
            ASSERT_EQ(numbers.Find("P" + std::to_string(n)), n);
            ASSERT_EQ(numbers.Add("P" + std::to_string(n)), n);
        }
        EXPECT_EQ(numbers.size(), static_cast<size_t>(kCount));
        EXPECT_EQ(numbers.Find("P" + std::to_string(kCount)), lw::NameNumbers::kNone);
    }
}

// A hint is a guess only: whatever number it holds, the look-up answers as one without it and leaves the
// name's number there (kNone for an absent name).
TEST(NameNumbersTest, AHintIsCheckedBeforeItIsTrusted)
{
    lw::NameNumbers numbers;
    for (const char* name : {"P0", "P1", "P2", "p1"}) numbers.Add(name);
    lw::FirstByName<int> values;
    for (const char* name : {"P0", "P1", "P2", "p1"}) values.Add(name, 10 * numbers.Find(name));
    struct Case {
        const char* name;
        int hint;
    };
    const Case cases[] = {
        {"P1", 1},  {"P1", 2},  {"P1", 3},         // right, another name's, the same name in another case
        {"P1", -1}, {"P1", -7}, {"P1", 4},         // none, negative, one past the end
        {"P1", 1 << 30},                           // far past the end
        {"P3", 1},  {"P3", -1}, {"", 0}, {"P", 0}  // absent names, with a hint that holds another name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " hinted " + std::to_string(c.hint));
        int hint = c.hint;
        EXPECT_EQ(numbers.Find(c.name, hint), numbers.Find(c.name));
        EXPECT_EQ(hint, numbers.Find(c.name));
        hint = c.hint;
        const int* value = values.Find(c.name, hint);
        EXPECT_EQ(value, values.Find(c.name));
        if (value) {
            EXPECT_EQ(*value, 10 * numbers.Find(c.name));
        }
    }
}

// A value under each name: the first one given stays, operator[] makes an empty one for a new name,
// and an absent name finds none.
TEST(FirstByNameTest, TheFirstValueGivenForANameStays)
{
    lw::FirstByName<int> positions;
    positions.Reserve(2);
    const std::pair<const char*, int> given[] = {{"M1", 0}, {"m1", 1}, {"M1", 2}, {"", 3}, {"M2", 4}};
    for (const auto& [name, value] : given) positions.Add(name, value);
    const std::pair<const char*, int> found[] = {{"M1", 0}, {"m1", 1}, {"", 3}, {"M2", 4}};
    for (const auto& [name, value] : found) {
        SCOPED_TRACE(name);
        ASSERT_NE(positions.Find(name), nullptr);
        EXPECT_EQ(*positions.Find(name), value);
    }
    EXPECT_EQ(positions.Find("M3"), nullptr);
    lw::FirstByName<std::vector<std::string>> lists;
    lists["A"].push_back("x");
    lists["B"].push_back("y");
    lists["A"].push_back("z");
    ASSERT_NE(lists.Find("A"), nullptr);
    EXPECT_EQ(*lists.Find("A"), (std::vector<std::string>{"x", "z"}));
    EXPECT_EQ(*lists.Find("B"), (std::vector<std::string>{"y"}));
    EXPECT_EQ(lists.Find("C"), nullptr);
}

}  // namespace

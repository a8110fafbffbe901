// The flat set of addresses: each address held once, null never, and every address found again after the
// table has grown many times, whatever the spacing of the addresses.
#include "foundation/addressset.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace lwtest {
namespace {

TEST(AddressSetTest, HoldsEachAddressOnceAndNeverNull)
{
    int a = 0;
    int b = 0;
    lw::AddressSet set;
    EXPECT_FALSE(set.Contains(&a));  // an empty set has no table yet
    EXPECT_FALSE(set.Insert(nullptr));
    EXPECT_FALSE(set.Contains(nullptr));
    EXPECT_TRUE(set.Insert(&a));
    EXPECT_FALSE(set.Insert(&a));
    EXPECT_TRUE(set.Contains(&a));
    EXPECT_FALSE(set.Contains(&b));
    EXPECT_TRUE(set.Insert(&b));
    EXPECT_EQ(set.size(), 2u);
}

// Addresses of one block at several spacings, so that many share their low bits; the set reserved
// beforehand or grown from empty. Every address inserted is found, none of the others is.
TEST(AddressSetTest, FindsEveryAddressAfterGrowing)
{
    struct Case {
        const char* name;
        size_t stride;
        size_t reserved;
    };
    const Case cases[] = {
        {"adjacent bytes", 1, 0},
        {"eight bytes apart", 8, 0},
        {"a kilobyte apart", 1024, 0},
        {"a kilobyte apart, reserved", 1024, 5000},
        {"sixty-four bytes apart, reserved too few", 64, 10},
    };
    constexpr size_t kCount = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> block(c.stride * 2 * kCount);
        lw::AddressSet set(c.reserved);
        for (size_t n = 0; n < kCount; ++n) EXPECT_TRUE(set.Insert(&block[2 * n * c.stride]));
        EXPECT_EQ(set.size(), kCount);
        size_t found = 0;
        size_t strays = 0;
        for (size_t n = 0; n < kCount; ++n) {
            found += set.Contains(&block[2 * n * c.stride]) ? 1 : 0;
            strays += set.Contains(&block[(2 * n + 1) * c.stride]) ? 1 : 0;
        }
        EXPECT_EQ(found, kCount);
        EXPECT_EQ(strays, 0u);
        EXPECT_FALSE(set.Insert(&block[0]));
    }
}

}  // namespace
}  // namespace lwtest

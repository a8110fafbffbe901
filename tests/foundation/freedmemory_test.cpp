// Giving freed pages back: the pages of a large set of freed blocks leave the resident set.
#include "foundation/freedmemory.h"
#include "foundation/sanitizers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The process's resident memory now, in bytes (VmRSS); 0 when /proc does not say.
size_t ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
    return 0;
}

// Small blocks (in runs of one size), blocks of their own pages and blocks of many pages: each kind
// the allocator keeps in its own way, each to be given back.
TEST(FreedMemory, PagesOfFreedBlocksLeaveTheResidentSet)
{
    if (LW_ADDRESS_SANITIZER || LW_THREAD_SANITIZER) {
        lw::GiveBackFreedMemory();  // runs there too; the sanitizer keeps freed blocks on purpose
        GTEST_SKIP() << "the sanitizer's allocator holds freed blocks in quarantine";
    }
    constexpr size_t kTotal = size_t{64} << 20;
    struct Case {
        const char* name;
        size_t block;
    } cases[] = {{"1 KB blocks", size_t{1} << 10},
                 {"64 KB blocks", size_t{64} << 10},
                 {"2 MB blocks", size_t{2} << 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::GiveBackFreedMemory();
        std::vector<std::unique_ptr<char[]>> blocks(kTotal / c.block);
        for (auto& block : blocks) {
            block.reset(new char[c.block]);
            std::memset(block.get(), 1, c.block);  // every page resident
        }
        const size_t held = ResidentBytes();
        blocks.clear();
        blocks.shrink_to_fit();
        lw::GiveBackFreedMemory();
        const size_t after = ResidentBytes();
        ASSERT_GT(held, kTotal);
        EXPECT_LT(after, held - kTotal / 2)
            << "resident " << held / 1024 << " KB before the freeing, " << after / 1024 << " KB after it";
    }
}

}  // namespace

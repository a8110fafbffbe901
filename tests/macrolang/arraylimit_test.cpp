// The limit on the elements a run's variables hold in all, elements that cost a pointer until they
// are written, and the few words a written element costs.
#include "foundation/sanitizers.h"
#include "macrolang/hostservicesheadless.h"
#include "macrolang/interp.h"
#include "macrolang/variables.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <memory>
#include <string>

namespace lw {
namespace {

std::unique_ptr<ParseMacro> RunText(const std::string& text, bool direct)
{
    auto pm = std::make_unique<ParseMacro>(kSteppedOption, text, std::make_shared<HeadlessGraphics>(),
                                           std::make_shared<HeadlessSystem>(),
                                           std::make_shared<HeadlessRunCommand>());
    pm->SetDirectEvaluation(direct);
    pm->Run();
    return pm;
}

size_t Written(const VarListItem& v)
{
    return static_cast<size_t>(std::count_if(v.elements.begin(), v.elements.end(),
                                             [](const ValueRef& e) { return static_cast<bool>(e); }));
}

std::string Limit()
{
    return std::to_string(kMaxRunElements);
}

TEST(ArrayLimit, ArraysPastTheRunsLimitStopTheRunWithAnError)
{
    struct Case {
        const char* name;
        std::string text;
        bool fails;
    } cases[] = {
        {"three huge arrays",
         "double a[1], b[1], c[1]; main() { a[16777215] = 1; b[16777215] = 1; c[16777215] = 1; }", true},
        // a, b and c hold the limit exactly; one more element is too many.
        {"up to the limit",
         "double a[1], b[1], c[1]; main() { a[" + std::to_string(kMaxRunElements / 2 - 1) + "] = 1; b[" +
             std::to_string(kMaxRunElements / 2 - 2) + "] = 2; }",
         false},
        {"one past the limit",
         "double a[1], b[1], c[1]; main() { a[" + std::to_string(kMaxRunElements / 2 - 1) + "] = 1; b[" +
             std::to_string(kMaxRunElements / 2 - 2) + "] = 2; c[1] = 3; }",
         true},
        {"by reading", "double a[1], x; main() { x = a[" + Limit() + "]; }", true},
        {"by a compound assignment", "double a[1]; main() { a[" + Limit() + "] += 1; }", true},
        {"a global declaration", "double a[" + Limit() + "], b[2]; main() { }", true},
        {"a local declaration", "double n; main() { double a[n + 3]; n = 1; }\n", false},
        {"a local declaration past the limit",
         "double n; main() { n = " + Limit() + "; if (1) { double a[n]; } n = 1; }", true},
    };
    for (const Case& c : cases) {
        for (bool direct : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (direct ? " direct" : " stepped"));
            auto pm = RunText(c.text, direct);
            ASSERT_EQ(pm->Stopped(), c.fails) << pm->ErrorText();
            if (c.fails) {
                EXPECT_NE(pm->ErrorText().find("Too many array elements: at most " + Limit() + " in all"),
                          std::string::npos)
                    << pm->ErrorText();
            }
            EXPECT_LE(pm->Variables().ElementCount(), kMaxRunElements);
        }
    }
}

TEST(ArrayLimit, ElementsCostAPointerUntilWritten)
{
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "direct" : "stepped");
        auto pm = RunText(
            "double a[1], x; string s[2]; main() { a[2999999] = 7; x = a[1000] + a[2000000]; "
            "s[1] = \"one\"; s[5] = \"five\"; }",
            direct);
        ASSERT_FALSE(pm->Stopped()) << pm->ErrorText();
        const VarListItem& a = *pm->FindVariable("a");
        ASSERT_EQ(a.elements.size(), 3000000u);
        EXPECT_EQ(Written(a), 2u);  // element 0 and the one assigned; reading made none
        EXPECT_EQ(a.Read(1000).Type(), TypeCode::Double);
        EXPECT_EQ(a.Read(1000).Number(), 0);
        EXPECT_EQ(a.Read(2999999).Number(), 7);
        const VarListItem& s = *pm->FindVariable("s");
        EXPECT_EQ(Written(s), 3u);
        EXPECT_EQ(s.Read(3).Type(), TypeCode::String);
        EXPECT_EQ(s.Read(5).Text(), "five");
        EXPECT_EQ(pm->Variables().ElementCount(), 3000000 + 1 + 6);
    }
}

// A local array gives its elements back when its block ends, so a loop can declare it again and again.
TEST(ArrayLimit, ElementsOfDroppedVariablesNoLongerCount)
{
    const std::string text = "double i, last; double f() { double t[" +
                             std::to_string(kMaxRunElements - 100) +
                             "]; t[5] = i; return t[5]; }\n"
                             "main() { for (i = 0; i < 5; i = i + 1) { last = f(); } }";
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "direct" : "stepped");
        auto pm = RunText(text, direct);
        ASSERT_FALSE(pm->Stopped()) << pm->ErrorText();
        EXPECT_EQ(pm->FindVariable("last")->Read(0).Number(), 4);
        EXPECT_EQ(pm->Variables().ElementCount(), 2);
    }
}

// Heap bytes in use: the main arena's and those mapped on their own.
size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Four million elements, each written, must fit in a designer's memory beside 256 MB of text: a
// written element costs its pointer, a small value and its text's own block, not a value with room
// for every kind of content.
TEST(ArrayLimit, AWrittenElementCostsAFewWordsBesideItsText)
{
#if LW_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer's heap is not the one measured";
#endif
    constexpr int kCount = 200000;
    const std::string count = std::to_string(kCount);
    const std::string text95(95, 'x');
    struct Case {
        const char* name;
        std::string program;
        size_t textBytes;  // the bytes of each element's text that the heap holds apart from the value
    } cases[] = {
        {"numbers",
         "double a[" + count + "]; double n; main() { }\nfill() { for (n = 0; n < " + count +
             "; n++) { a[n] = n; } }",
         0},
        {"short texts",
         "string a[" + count + "]; double n; main() { }\nfill() { for (n = 0; n < " + count +
             "; n++) { a[n] = \"abcdefgh\"; } }",
         0},
        {"texts of 95 bytes",
         "string a[" + count + "], s; double n; main() { s = \"" + text95 +
             "\"; }\nfill() { for (n = 0; n < " + count + "; n++) { a[n] = s; } }",
         96},  // the text and its ending zero
    };
    for (const Case& c : cases) {
        for (bool direct : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (direct ? " direct" : " stepped"));
            auto pm = RunText(c.program, direct);
            ASSERT_FALSE(pm->Stopped()) << pm->ErrorText();
            const size_t before = HeapInUse();
            pm->CallFunction("fill");
            while (pm->Step()) {
            }
            ASSERT_FALSE(pm->Stopped()) << pm->ErrorText();
            const VarListItem& a = *pm->FindVariable("a");
            ASSERT_EQ(Written(a), static_cast<size_t>(kCount));
            const double perElement = static_cast<double>(HeapInUse() - before) / kCount;
            // A pointer, a value of 56 bytes and the heap's own word for each block.
            EXPECT_LE(perElement, 80.0 + 1.25 * static_cast<double>(c.textBytes));
        }
    }
}

}  // namespace
}  // namespace lw

// Work on long texts handed to built-ins costs the step budget by their bytes: a loop that hands a long
// text to a built-in again and again ends at the budget after a number of rounds the budget bounds, and
// an on/off argument is read where it stands, without a copy or a walk over the text.
#include "largeallocations.h"
#include "macrolang/genericvar.h"
#include "macrolang/interp.h"
#include "macrolang/textstorage.h"
#include "runtime/arguments.h"
#include "runtimesupport.h"
#include "support/textloop.h"

#include <gtest/gtest.h>

#include <string>

namespace lwtest {
namespace {

// The rounds of `statement` made on a text of kLoopTextBytes digits before a budget of `budget` steps ran
// out; -1 (a failure) when the run ended otherwise.
int64_t RoundsWithinBudget(const std::string& statement, int64_t budget)
{
    ScopedBuiltins builtins;
    return RoundsKept(
        lw::RunProgramWithServices(TextLoopProgram(statement), budget, true, lw::ProgramHostServices()));
}

TEST(BuiltinTextWork, LoopsHandingALongTextToABuiltinEndAtTheBudget)
{
    struct Case {
        const char* what;
        const char* statement;
    } const cases[] = {
        {"loomwise_write", "loomwise_write(s);"},
        {"prompt", "prompt(s);"},
        {"dialog_box with a title", "dialog_box(s);"},
        {"dialog_box with a prompt", "dialog_box(\"T\", s, x);"},
        {"debug", "debug(s);"},
        {"run_command", "run_command(s);"},
        {"measure_table", "measure_table(s);"},
        {"pop_up", "r = pop_up(s, s);"},
        {"set_layer's switch", "set_layer(1, s, \"L\", \"RED\");"},
        {"set_layer's name", "set_layer(1, \"ON\", s, \"RED\");"},
        {"prompt_point", "prompt_point(s);"},
        {"a text read as a number", "r = sqrt(s);"},
    };
    constexpr int64_t kBudget = 400'000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t rounds = RoundsWithinBudget(c.statement, kBudget);
        EXPECT_GE(rounds, 0);
        // Every round passes over the text at least once.
        EXPECT_LE(rounds * (kLoopTextBytes / lw::kTextBytesPerStep), kBudget);
    }
}

// A symbol of one selected object (given the selection in the first round) named by the long text.
constexpr const char* kSymbolOfAnObject =
    "if (n == 0) { q = newselection(\"OBJECT\"); select(q, newobject(\"poly\")); } symbol(q, s, 0, 0);";

// A loop of `statement` on the long text within a budget: the rounds it made, the bytes of the large
// blocks (the long texts' storage) that each round took, and the steps the making of the text took.
struct LoopCost {
    int64_t rounds = -1;
    int64_t bytesPerRound = 0;
    int64_t makingSteps = 0;
};

LoopCost CostWithinBudget(const std::string& statement, int64_t budget, bool direct,
                          int doublings = kLoopTextDoublings)
{
    ScopedBuiltins builtins;
    int64_t steps = 0;
    const auto largeBytesOf = [&](const std::string& program, int64_t& rounds) {
        const int64_t before = LargeAllocationBytes();
        const lw::ProgramRun run =
            lw::RunProgramWithServices(program, budget, direct, lw::ProgramHostServices());
        if (run.end == lw::RunEnd::BudgetExhausted) rounds = RoundsKept(run);
        steps = run.steps;
        return LargeAllocationBytes() - before;
    };
    // The same program leaving its loop at once: the making of the text and the listing of the globals.
    int64_t none = 0;
    const int64_t making = largeBytesOf(TextLoopProgram("n = 20000;", doublings), none);
    LoopCost cost;
    cost.makingSteps = steps;
    const int64_t all = largeBytesOf(TextLoopProgram(statement, doublings), cost.rounds);
    if (cost.rounds > 0) cost.bytesPerRound = (all - making) / cost.rounds;
    return cost;
}

// A call handed a long text makes only the copies its arguments need, the copy of each text argument's
// value, and the step budget is charged for every byte of the storage those copies take (a text that
// outgrows its storage by the storage it grows into): a loop of such calls ends at the budget after
// the rounds that the storage it takes allows, never after more (storage not charged) and never after
// far fewer (a copy made again). The texts here are shorter than a kept block (kKeptStorageMin), so
// every block a round takes is new.
TEST(BuiltinTextWork, ACallChargesTheBudgetForEveryCopyOfALongTextItMakes)
{
    if (!LargeAllocationsCounted()) GTEST_SKIP() << "allocations are not counted under the sanitizers";
    struct Case {
        const char* what;
        const char* statement;
        int64_t copies;       // the storage a round takes, in lengths of the text
        int64_t reads = 0;    // the lengths of the text compared where it stands, a round
        int64_t written = 0;  // the lengths of the text copied into storage held already, a round
    } const cases[] = {
        {"a user function", "r = f(s);", 1},
        {"a user function taking the text twice", "r = g(s, s);", 2},
        // v = v + "1": the parameter, the sum, the storage of twice the length it grows into, and the
        // parameter's new text, one byte longer than its storage.
        {"a user function appending to its parameter", "r = h(s);", 5},
        {"loomwise_write", "loomwise_write(s);", 1},
        {"dialog_box", "dialog_box(s);", 1},
        {"dialog_box with the text as a prompt, which the host is handed", "dialog_box(\"T\", s, x);", 1},
        {"dialog_box with the text as a value, which the host is given a copy of",
         "dialog_box(\"T\", \"P\", s);", 2, 1},
        {"symbol, which keeps the name and reads it against the one it replaces",
         "q = newselection(\"OBJECT\"); symbol(q, s, 0, 0);", 1, 2},
        {"symbol of a selected object, whose member's name is written in the replaced member's storage",
         kSymbolOfAnObject, 1, 2, 1},
        {"line", "line(s);", 1},
        {"start_pict_dialog", "start_pict_dialog(s);", 1},
        {"prompt", "prompt(s);", 1},
        {"run_command", "run_command(s);", 1},
        {"measure_table", "measure_table(s);", 1},
        {"prompt_point", "prompt_point(s);", 1},
        {"set_layer's name, which the layer keeps", "set_layer(1, \"ON\", s, \"RED\");", 1},
        {"debug, which shows the text", "debug(s);", 2},
        {"is_function, a name longer than any built-in's", "r = is_function(s);", 1},
        {"pop_up, whose items the host is handed", "r = pop_up(s, s);", 2},
    };
    constexpr int64_t kBudget = 2'000'000;
    // The steps of a round beside its copies: the loop's own and the call's.
    constexpr int64_t kRoundSteps = 64;
    constexpr int64_t kCopySteps = kLoopTextBytes * lw::kNewCopyWorkPerByte / lw::kTextBytesPerStep;
    // A comparison is weighed as a copy into storage held.
    const int64_t readSteps = [] {
        const int64_t before = lw::TextWorkDone();
        lw::CountCompareWork(kLoopTextBytes);
        return (lw::TextWorkDone() - before) / lw::kTextBytesPerStep;
    }();
    for (const Case& c : cases) {
        for (const bool direct : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (direct ? ", whole expressions" : ", stepped"));
            const LoopCost cost = CostWithinBudget(c.statement, kBudget, direct);
            ASSERT_GT(cost.rounds, 0);
            // The copies a round makes, each a block of the text's bytes (and its terminating zero).
            EXPECT_GT(cost.bytesPerRound, c.copies * kLoopTextBytes - kLoopTextBytes / 2);
            EXPECT_LT(cost.bytesPerRound, c.copies * kLoopTextBytes + kLoopTextBytes / 2);
            // Every byte of them charged; nothing charged that was not done (the round the budget
            // stopped was begun).
            EXPECT_LE(cost.rounds * (cost.bytesPerRound * lw::kNewCopyWorkPerByte / lw::kTextBytesPerStep),
                      kBudget);
            EXPECT_GE(
                (cost.rounds + 1) * ((c.copies + c.written) * kCopySteps + c.reads * readSteps + kRoundSteps),
                kBudget);
            if (c.written > 0) {
                EXPECT_LE(cost.rounds * ((c.copies + c.written) * kCopySteps + c.reads * readSteps), kBudget);
            }
        }
    }
}

// The storage of long texts that a round lets go of is kept for the next round: a loop handing a text
// longer than kKeptStorageMin to a call takes the storage of its copies once, not every round (whose
// first touch costs more than the copies, the busier the machine the more), and still ends at the
// budget after the rounds its copies' bytes allow.
TEST(BuiltinTextWork, ALoopHandingALongTextToACallKeepsTheStorageOfItsCopies)
{
    if (!LargeAllocationsCounted()) GTEST_SKIP() << "allocations are not counted under the sanitizers";
    constexpr int kDoublings = 20;
    constexpr int64_t kTextBytes = int64_t{1} << kDoublings;
    static_assert(kTextBytes >= static_cast<int64_t>(lw::kKeptStorageMin));
    struct Case {
        const char* what;
        const char* statement;
        int64_t copies;         // lengths of the text a round copies (as in the test above)
        int64_t reads = 0;      // lengths of the text a round compares where it stands
        int64_t newBlocks = 0;  // blocks of the text's length a round takes anew
    } const cases[] = {
        {"a user function", "r = f(s);", 1},
        {"a user function taking the text twice", "r = g(s, s);", 2},
        {"a user function appending to its parameter", "r = h(s);", 5},
        {"dialog_box with the text as a prompt", "dialog_box(\"T\", s, x);", 1},
        {"dialog_box with the text as a value", "dialog_box(\"T\", \"P\", s);", 2, 1},
        {"is_function", "r = is_function(s);", 1},
        {"pop_up", "r = pop_up(s, s);", 2},
        {"debug", "debug(s);", 2},
        // The symbol keeps the name, and the storage of the one it replaces is kept for the next round.
        {"symbol", "q = newselection(\"OBJECT\"); symbol(q, s, 0, 0);", 1, 2},
        // The member's name is a second copy, written in the storage of the name of the member it replaces.
        {"symbol of a selected object", kSymbolOfAnObject, 2, 2},
    };
    constexpr int64_t kBudget = 6'000'000;
    constexpr int64_t kCopySteps = kTextBytes * lw::kNewCopyWorkPerByte / lw::kTextBytesPerStep;
    const int64_t readSteps = [] {
        const int64_t before = lw::TextWorkDone();
        lw::CountCompareWork(kTextBytes);
        return (lw::TextWorkDone() - before) / lw::kTextBytesPerStep;
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LoopCost cost = CostWithinBudget(c.statement, kBudget, false, kDoublings);
        ASSERT_GT(cost.rounds, 8);
        // The blocks taken anew in the first rounds, spread over all of them; none more.
        EXPECT_LT(cost.bytesPerRound, c.newBlocks * kTextBytes + kTextBytes / 4);
        EXPECT_GT(cost.bytesPerRound, c.newBlocks * kTextBytes - kTextBytes / 4);
        // Every copy charged as a copy into new storage, whether or not its block was kept.
        EXPECT_LE(cost.rounds * (c.copies * kCopySteps + c.reads * readSteps), kBudget);
        EXPECT_GE((cost.rounds + 1) * (c.copies * kCopySteps + c.reads * readSteps + 64),
                  kBudget - cost.makingSteps);
    }
}

TEST(BuiltinTextWork, AnOnOffArgumentIsReadWithoutCopyingIt)
{
    struct Case {
        std::string text;
        bool on;
    } const cases[] = {
        {"ON", true}, {"on", true}, {"oN", true},   {"OFF", false},
        {"", false},  {"O", false}, {"ONE", false}, {"ON" + std::string(1 << 20, ' '), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 8));
        lw::ParamRef args = lw::NewParamType();
        args->AddArgument(lw::TypeCode::String)->SetString(c.text);
        const int64_t before = lw::TextWorkDone();
        EXPECT_EQ(lw::ArgumentIsOn(args, 0), c.on);
        EXPECT_EQ(lw::TextWorkDone(), before);
    }
    // Other values are read by their text.
    lw::ParamRef args = lw::NewParamType();
    args->AddArgument(lw::TypeCode::Double)->SetNumber(1);
    EXPECT_FALSE(lw::ArgumentIsOn(args, 0));
    EXPECT_FALSE(lw::ArgumentIsOn(args, 1));  // a missing argument
}

}  // namespace
}  // namespace lwtest

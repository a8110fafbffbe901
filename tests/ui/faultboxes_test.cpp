// The boxes of style evaluations: outside an evaluation every message is shown; during evaluations a
// fault is shown once per action, and again once the action's event loop is idle.
#include "ui/display/faultboxes.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Checks which fault messages are admitted, first on a FaultMemory driven by hand, then on the
// shared memory behind FaultBoxes. Admit answers whether a message is to be shown, and an
// evaluation is open between a begin and its end. The shared memory outlives a test, so the second
// test calls Forget at both its ends.
TEST(FaultMemoryTest, AFaultIsShownOncePerActionAndEveryOtherMessageAlways)
{
    lw::FaultMemory memory;
    struct Case {
        const char* name;
        bool evaluating;
        const char* text;
        const char* caption;
        bool shown;
    };
    const Case cases[] = {
        {"outside an evaluation", false, "Error in Point Dart", "Get Code Error", true},
        {"the same outside again", false, "Error in Point Dart", "Get Code Error", true},
        {"the first fault of an evaluation", true, "Error in Point Dart", "Get Code Error", true},
        {"the same fault met again", true, "Error in Point Dart", "Get Code Error", false},
        {"another text", true, "Error in Point Side", "Get Code Error", true},
        {"the same text under another caption", true, "Error in Point Dart", "Error", true},
        {"a message of no evaluation meanwhile", false, "Error in Point Dart", "Get Code Error", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The evaluation is opened and closed for each row, but what was shown carries over, so
        // row order matters: row four is refused because row three was admitted.
        if (c.evaluating) memory.BeginEvaluation();
        EXPECT_EQ(memory.Admit(c.text, c.caption), c.shown);
        if (c.evaluating) memory.EndEvaluation();
    }
    memory.Forget();
    memory.BeginEvaluation();
    EXPECT_TRUE(memory.Admit("Error in Point Dart", "Get Code Error")) << "a new action shows it again";
    memory.EndEvaluation();
    memory.EndEvaluation();
    EXPECT_FALSE(memory.IsEvaluating()) << "more ends than beginnings do not count below none";
}

// The scope object lives until the return value is computed, so Admit runs inside the evaluation,
// which is over when the caller goes on.
bool AdmitDuringEvaluation(const char* text)
{
    const lw::FaultBoxes::EvaluationScope scope;
    return lw::FaultBoxes::Admit(text, "Error");
}

TEST(FaultBoxesTest, TheMemoryIsClearedOnlyWhenTheActionsEventLoopIsIdleAgain)
{
    lw::FaultBoxes::Memory().Forget();
    EXPECT_TRUE(AdmitDuringEvaluation("Style Front, point New:\nfault"));
    EXPECT_FALSE(AdmitDuringEvaluation("Style Front, point New:\nfault"));
    // A nested loop, as a box of the action runs one: the fault stays remembered meanwhile.
    QEventLoop nested;
    bool keptInside = false;
    // The memory is read before quit, while the nested loop still runs.
    QTimer::singleShot(200, &nested, [&] {
        keptInside = !lw::FaultBoxes::Memory().IsEmpty();
        nested.quit();
    });
    nested.exec();
    EXPECT_TRUE(keptInside);
    QCoreApplication::processEvents();
    // The sleep handles no events itself; a timer that falls due meanwhile is delivered by the
    // second processEvents.
    QTest::qSleep(120);
    QCoreApplication::processEvents();
    EXPECT_TRUE(lw::FaultBoxes::Memory().IsEmpty()) << "the action's own level is idle";
    EXPECT_TRUE(AdmitDuringEvaluation("Style Front, point New:\nfault"));
    lw::FaultBoxes::Memory().Forget();
}

}  // namespace

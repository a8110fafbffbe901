// Style evaluation of the fixture projects: the chain of a style and the order in which its code runs,
// the batches of loop points, object visibility over pieces, every failure path, suspension and
// refused nesting, and the faults of the evaluation that are mended here.
#include "evaluationfixture.h"

#include "macrolang/genericvar.h"
#include "model/display.h"
#include "model/project.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lwtest {
namespace {

using Strings = std::vector<std::string>;

TEST_F(EvaluationTest, ChainRunsMeasurementsThenPointsThenObjectsInPieceOrder)
{
    Open("chain.lw4");
    lw::StyleTree& three = Style("Three", "Three");
    const std::string templateText = TemplateText();
    ASSERT_TRUE(Evaluate(three, true));
    EXPECT_EQ(Notes(), (Strings{"P1", "P2", "P3", "O1", "O2", "O3"}));
    EXPECT_EQ(TakeMessages(), Strings{});
    // Each value is built on the one before it, so they hold only if the code ran in chain order.
    EXPECT_EQ(Point(Style("One", "One"), "P1")->X, 9);
    EXPECT_EQ(Point(Style("One", "One"), "P1")->Y, 1);
    EXPECT_EQ(Point(Style("Two", "Two"), "P2")->X, 92);
    EXPECT_EQ(Point(Style("Two", "Two"), "P2")->Y, 45);  // Half of Chest, a measurement computed first
    EXPECT_EQ(Point(three, "P3")->X, 923);
    EXPECT_EQ(project().FindMeasure("Half")->Value, 45);
    EXPECT_EQ(DrawingCount(three), 3);
    EXPECT_EQ(TemplateText(), templateText);
    // Marks: everything grafted is up to date; "(None)" is never grafted and keeps its mark.
    EXPECT_EQ(project().Measurements.front()->ChangeMark, 1u);
    EXPECT_EQ(project().FindMeasure("Chest")->ChangeMark, 0u);
    EXPECT_EQ(Point(three, "P3")->ChangeMark, 0u);
    EXPECT_FALSE(Object(three, "O3").ChangeMark);

    // A redraw with nothing edited runs the whole chain again, and draws the same.
    Notes().clear();
    ASSERT_TRUE(Evaluate(three, false));
    EXPECT_EQ(Notes(), (Strings{"P1", "P2", "P3", "O1", "O2", "O3"}));
    EXPECT_EQ(Point(three, "P3")->X, 923);
    EXPECT_EQ(DrawingCount(three), 3);
}

TEST_F(EvaluationTest, EveryEvaluationOfAStyleRunsItsWholeChain)
{
    Open("chain.lw4");
    lw::StyleTree& one = Style("One", "One");
    lw::StyleTree& three = Style("Three", "Three");
    ASSERT_TRUE(Evaluate(three, true));
    struct Case {
        lw::StyleTree* style;
        Strings notes;
    } const cases[] = {
        // One's point ran in Three's chain, yet the arrays hold Three's values.
        {&one, {"P1", "O1"}},
        {&one, {"P1", "O1"}},  // the same style again
        {&three, {"P1", "P2", "P3", "O1", "O2", "O3"}},
        {&three, {"P1", "P2", "P3", "O1", "O2", "O3"}},
    };
    int step = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(++step);
        Notes().clear();
        ASSERT_TRUE(Evaluate(*c.style, false));
        EXPECT_EQ(Notes(), c.notes);
        EXPECT_EQ(TakeMessages(), Strings{});
    }
    EXPECT_EQ(Point(three, "P3")->X, 923);
}

TEST_F(EvaluationTest, TheChainEndsAtTheEvaluatedStyle)
{
    Open("chain.lw4");
    struct Case {
        const char* piece;
        const char* style;
        Strings notes;
    } const cases[] = {
        {"One", "One", {"P1", "O1"}},  // a style of the first piece: the style alone
        {"Two", "Two", {"P1", "P2", "O1", "O2"}},
        // The first piece holds a style of the same caption: the evaluated style stands in its place
        // and the chain ends there, without the first piece's own styles.
        {"Two", "Long", {"P4", "O4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.piece) + "/" + c.style);
        Notes().clear();
        ASSERT_TRUE(Evaluate(Style(c.piece, c.style), true));
        EXPECT_EQ(Notes(), c.notes);
        EXPECT_EQ(TakeMessages(), Strings{});
    }
    EXPECT_EQ(Point(Style("Two", "Long"), "P4")->X, 44);
}

TEST_F(EvaluationTest, LoopPointsRunAsOneBatch)
{
    Open("loops.lw4");
    lw::StyleTree& loops = Style("Loops", "Loops");
    const std::string templateText = TemplateText();
    // T, B and L as one batch with the loop's code, P3 alone after it.
    ASSERT_TRUE(Evaluate(loops, true));
    EXPECT_EQ(Point(loops, "T")->X, 5);
    EXPECT_EQ(Point(loops, "B")->X, 10);
    EXPECT_EQ(Point(loops, "P3")->X, 1);
    // A loop that ends at the last point of the list is closed there, and that point is not grafted
    // again by itself (its closing code alone would not parse).
    lw::StyleTree& end = Style("Loops", "End");
    ASSERT_TRUE(Evaluate(end, true));
    EXPECT_EQ(Point(end, "Q")->X, 4);
    EXPECT_EQ(TakeMessages(), Strings{});
    EXPECT_EQ(TemplateText(), templateText);
}

// Only B is changed. The loop runs its points again at its closing step, and its counter T is set by Z
// before it: run by themselves, the loop's points would go on from the T the last run left. So the
// chain runs whole and draws what a whole evaluation draws.
TEST_F(EvaluationTest, AChangedLoopPointRunsTheLoopAsAWholeEvaluationDoes)
{
    Open("loops.lw4");
    lw::StyleTree& loops = Style("Loops", "Loops");
    ASSERT_TRUE(Evaluate(loops, true));
    Point(loops, "B")->CodeData = "@Point[B].X = @Point[T].X * 3;";
    for (const lw::pMacPointType& point : loops.Data.Points) point->ChangeMark = 0;
    Point(loops, "B")->ChangeMark = 1;
    ASSERT_TRUE(Evaluate(loops, false));
    EXPECT_EQ(Point(loops, "T")->X, 5);  // Z ran again: not one more round from 5
    EXPECT_EQ(Point(loops, "B")->X, 15);
    EXPECT_EQ(Point(loops, "P3")->X, 1);
    EXPECT_EQ(TakeMessages(), Strings{});
}

// A loop inside another runs inside the outer loop's batch (starting a batch of its own would leave
// the outer loop's code open and the batch would not parse).
TEST_F(EvaluationTest, NestedLoopsRunInTheOuterBatch)
{
    Open("nested.lw4");
    lw::StyleTree& nested = Style("Nested", "Nested");
    ASSERT_TRUE(Evaluate(nested, true));
    EXPECT_EQ(TakeMessages(), Strings{});
    EXPECT_EQ(Point(nested, "T1")->X, 2);
    EXPECT_EQ(Point(nested, "T2")->X, 3);
    EXPECT_EQ(Point(nested, "B")->X, 6);
    EXPECT_EQ(Point(nested, "C")->X, 2);
}

TEST_F(EvaluationTest, HideObjIsReadAtTheSlotTheMacroWrites)
{
    Open("hideobj.lw4");
    lw::StyleTree& back = Style("Back", "Back");
    ASSERT_TRUE(Evaluate(back, true));
    EXPECT_TRUE(Object(Style("Front", "Front"), "Front").Hidden);
    EXPECT_FALSE(Object(back, "Back").Hidden);
    EXPECT_EQ(DrawingCount(back), 1);  // only the shown object drew

    Point(back, "H")->CodeData = "@Object[Front].Hide = 0;\n@Object[Back].Hide = 1;";
    ASSERT_TRUE(Evaluate(back, true));
    EXPECT_FALSE(Object(Style("Front", "Front"), "Front").Hidden);
    EXPECT_TRUE(Object(back, "Back").Hidden);
    EXPECT_EQ(TakeMessages(), Strings{});
}

// A point whose code holds no statement (a comment) has nothing to run and is not grafted.
TEST_F(EvaluationTest, CodeWithoutStatementsIsLeftOut)
{
    Open("chain.lw4");
    lw::StyleTree& three = Style("Three", "Three");
    Point(three, "P3")->CodeData = "// nothing yet";
    ASSERT_TRUE(Evaluate(three, true));
    EXPECT_EQ(Notes(), (Strings{"P1", "P2", "O1", "O2", "O3"}));
    EXPECT_EQ(Point(three, "P3")->ChangeMark, 0u);
    EXPECT_EQ(TakeMessages(), Strings{});
}

TEST_F(EvaluationTest, EveryFailureIsShownAndTheNextEvaluationIsNormal)
{
    Open("chain.lw4");
    lw::StyleTree& three = Style("Three", "Three");
    const std::string templateText = TemplateText();
    const std::string good = Point(three, "P3")->CodeData;
    struct Case {
        const char* name;
        const char* code;     // of P3
        const char* message;  // "CAPTION: TEXT"; only the beginning is compared when it ends in ": " or "\n"
        bool ran;             // P3's assignment before the failure ran and was read back
    } const cases[] = {
        {"library failure", "@Point[P3].X = 7;\nthrow_library();",
         "Drawing Runtime Error: Style Three, point P3:\n'q' is not a valid floating point value", true},
        {"reported error", "@Point[P3].X = 7;\n@Point[P3].Y = sqrt(-1);",
         "Error: Style Three, point P3:\nThe pattern can not be drawn with these measurements.", true},
        {"other failure", "@Point[P3].X = 7;\nthrow_other();", "Error: Style Three, point P3:\n", true},
        {"out of memory", "@Point[P3].X = 7;\nthrow_memory();",
         "Error: Style Three, point P3:\nError on code: throw_memory()\nOut of memory", true},
        {"text too long", "@Point[P3].X = 7;\nstring s;\ns = \"x\";\nwhile (1) { s = s + s; }",
         "Error: Style Three, point P3:\nError on code: s=s+s\nText too long: at most 16777216 bytes in one "
         "text",
         true},
        {"syntax error", "@Point[P3].X = ;",
         "Get Code Error: Error in Point P3\nline 1: syntax error, unexpected ';'", false},
        // The line is counted in the point's own code, the reason is the parser's.
        {"syntax error on a later line", "@Point[P3].X = 7;\r\n\r\nx = = 3 ((;",
         "Get Code Error: Error in Point P3\nline 3: syntax error, unexpected '='", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Point(three, "P3")->CodeData = c.code;
        Point(three, "P3")->X = -1;
        ASSERT_TRUE(Evaluate(three, true));
        const Strings messages = TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        const std::string expected = c.message;
        if (expected.ends_with(": ") || expected.ends_with("\n"))
            EXPECT_EQ(messages[0].rfind(expected, 0), 0u) << messages[0];
        else
            EXPECT_EQ(messages[0], expected);
        EXPECT_EQ(Point(three, "P3")->X, c.ran ? 7 : -1);
        EXPECT_FALSE(Macro().Stopped());
        EXPECT_EQ(TemplateText(), templateText);
        if (!c.ran) {
            EXPECT_EQ(DrawingCount(three), 0);
        }

        Point(three, "P3")->CodeData = good;
        Notes().clear();
        ASSERT_TRUE(Evaluate(three, true));
        EXPECT_EQ(TakeMessages(), Strings{});
        EXPECT_EQ(Notes(), (Strings{"P1", "P2", "P3", "O1", "O2", "O3"}));
        EXPECT_EQ(Point(three, "P3")->X, 923);
    }
}

// A code point that hands a 16 MB text to a call wanting a number (m = sqrt(s)) fails with a message
// that quotes the text's first 80 characters and the ellipsis, so that its box is as quick to show as
// any other; the same for a text built up step by step and for one that is no number only at its end.
TEST_F(EvaluationTest, AnErrorQuotingALongTextQuotesItsStart)
{
    Open("chain.lw4");
    lw::StyleTree& three = Style("Three", "Three");
    const std::string doubled =
        "string s;\ndouble i;\ns = \"x\";\nfor (i = 0; i < 24; i = i + 1) { s = s + s; }\n";
    struct Case {
        const char* name;
        std::string code;    // of P3
        std::string quoted;  // the start of the text the message quotes
    } const cases[] = {
        {"16 MB of x", doubled + "m = sqrt(s);", std::string(80, 'x')},
        {"a number before 16 MB of x",
         "string s;\ndouble i;\ns = \"1.5\";\nfor (i = 0; i < 22; i = i + 1) { s = s + \"x\" + s; }\nm = "
         "sqrt(s);",
         "1.5x1.5x1.5x1.5x1.5x1.5x1.5x1.5x1.5x1.5x1.5x1.5x1.5x1.5x1.5x1.5x1.5x1.5x1.5x1.5x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Point(three, "P3")->CodeData = c.code;
        ASSERT_TRUE(Evaluate(three, true));
        const Strings messages = TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Drawing Runtime Error: Style Three, point P3:\n'" + c.quoted +
                                   "\x85' is not a valid floating point value");
    }
}

// A code point that names a variable or a function by a 16 MB name, or runs in a style whose caption
// is 16 MB long, fails with a message that quotes each name and the code by their first 80 characters
// and the ellipsis: its box is as short, and as quick to show, as any other.
TEST_F(EvaluationTest, AnErrorNamingALongNameQuotesItsStart)
{
    Open("chain.lw4");
    lw::StyleTree& three = Style("Three", "Three");
    const std::string name = "n" + std::string(16 * 1024 * 1024, 'x');
    const std::string quoted = "n" + std::string(79, 'x') + "\x85";
    const std::string caption = three.Data.Caption;
    struct Case {
        const char* what;
        std::string caption;  // of the style
        std::string code;     // of P3
        std::string message;
    } const cases[] = {
        {"a variable", caption, name + " = 1;",
         "Error: Style Three, point P3:\nError on code: " + quoted + "\nVariable " + quoted + " not found"},
        {"a function", caption, "m = " + name + "(1);",
         "Error: Style Three, point P3:\nError on code: " + quoted + "\nFunction " + quoted + " not found"},
        {"a style caption", name, "m = nosuchname;",
         "Error: Style " + quoted + ", point P3:\nError on code: nosuchname\nVariable nosuchname not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        three.Data.Caption = c.caption;
        Point(three, "P3")->CodeData = c.code;
        ASSERT_TRUE(Evaluate(three, true));
        const Strings messages = TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], c.message);
    }
    three.Data.Caption = caption;
}

// Code that never ends is stopped by the evaluation's step budget (twenty million steps: seconds in
// a sanitizer build) and reported; what it computed before is read back.
TEST_F(EvaluationTest, AnEndlessLoopEndsAtTheStepBudget)
{
    Open("chain.lw4");
    lw::StyleTree& three = Style("Three", "Three");
    Point(three, "P3")->CodeData = "@Point[P3].X = 7;\nwhile (1) { }";
    const int64_t budget = Macro().StepBudget();
    ASSERT_TRUE(Evaluate(three, true));
    EXPECT_EQ(TakeMessages(), Strings{"Error: Style Three, point P3:\nStep budget exhausted"});
    EXPECT_EQ(Point(three, "P3")->X, 7);
    EXPECT_FALSE(Macro().Stopped());
    EXPECT_EQ(Macro().StepBudget(), budget);  // what the project's own runs left of theirs

    Point(three, "P3")->CodeData = "@Point[P3].X = 8;";
    ASSERT_TRUE(Evaluate(three, true));
    EXPECT_EQ(TakeMessages(), Strings{});
    EXPECT_EQ(Point(three, "P3")->X, 8);
}

// Code points that work on long texts or hand them to the drawing end with the evaluation's message
// instead of running for minutes or taking all memory; the next evaluation runs as usual.
TEST_F(EvaluationTest, RunawayTextWorkInACodePointEndsWithItsMessage)
{
    struct Case {
        const char* what;
        const char* code;
        const char* message;
    } const cases[] = {
        {"appends to a long text",
         "string s; double n; s = \"\"; for (n = 0; n != 100000; n++) { s = s + \"abcdefgh\"; "
         "@Point[P3].X = n; }",
         "Step budget exhausted"},
        {"texts of text objects",
         "string s; object t; double n; s = \"x\"; for (n = 0; n < 23; n++) { s = s + s; } "
         "for (n = 0; n < 40; n++) { t = newobject(\"text\"); set_text(t, s); @Point[P3].X = n; }",
         "Too much text: at most 268435456 bytes in all"},
    };
    Open("chain.lw4");
    lw::StyleTree& three = Style("Three", "Three");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Point(three, "P3")->CodeData = c.code;
        ASSERT_TRUE(Evaluate(three, true));
        const Strings messages = TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind("Error: Style Three, point P3:\n", 0), 0u) << messages[0];
        EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
        EXPECT_GT(Point(three, "P3")->X, 0);

        Point(three, "P3")->CodeData = "@Point[P3].X = 8;";
        ASSERT_TRUE(Evaluate(three, true));
        EXPECT_EQ(TakeMessages(), Strings{});
        EXPECT_EQ(Point(three, "P3")->X, 8);
    }
}

// The texts that every style's drawing keeps count against one bound: the drawings of earlier
// evaluations hold their share for as long as their styles keep them, a style whose run would pass the
// bound stops with its message, and a style's share is given back when its drawing is replaced or freed.
TEST_F(EvaluationTest, TheTextsOfEveryStylesDrawingCountAgainstOneBound)
{
    Open("chain.lw4");
    lw::StyleTree& one = Style("One", "One");
    lw::StyleTree& two = Style("Two", "Two");
    lw::StyleTree& three = Style("Three", "Three");
    const int64_t before = lw::KeptTextBytes();
    // P1 runs in the chain of every style and keeps twelve texts of 8 MB in the drawing it runs into.
    const std::string plain = Point(one, "P1")->CodeData;
    const std::string keeping =
        plain +
        "\nstring s; object t; double n; s = \"x\"; for (n = 0; n < 23; n++) { s = s + s; }"
        " for (n = 0; n < 12; n++) { t = newobject(\"text\"); set_text(t, s); }";
    constexpr int64_t kKept = 12 * (int64_t{1} << 23);
    Point(one, "P1")->CodeData = keeping;
    for (lw::StyleTree* style : {&one, &two}) {
        ASSERT_TRUE(Evaluate(*style, true));
        EXPECT_EQ(TakeMessages(), Strings{});
    }
    EXPECT_EQ(lw::KeptTextBytes() - before, 2 * kKept);

    // A third drawing of the same texts would pass the bound.
    ASSERT_TRUE(Evaluate(three, true));
    const Strings messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Error: Style Three, point P1:\n", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("Too much text: at most 268435456 bytes in all"), std::string::npos)
        << messages[0];
    EXPECT_LE(lw::KeptTextBytes(), lw::kMaxRunTextBytes);

    // Style One's drawing replaced by one that keeps nothing gives its share back, which makes room
    // for Style Three's; Style Three's replaced drawing gave back what it kept before it stopped.
    Point(one, "P1")->CodeData = plain;
    ASSERT_TRUE(Evaluate(one, true));
    EXPECT_EQ(TakeMessages(), Strings{});
    Point(one, "P1")->CodeData = keeping;
    ASSERT_TRUE(Evaluate(three, true));
    EXPECT_EQ(TakeMessages(), Strings{});
    EXPECT_EQ(lw::KeptTextBytes() - before, 2 * kKept);

    // Freed drawings give their shares back.
    two.Drawing.reset();
    EXPECT_EQ(lw::KeptTextBytes() - before, kKept);
    three.Drawing.reset();
    EXPECT_EQ(lw::KeptTextBytes(), before);
}

// A run-time error names the style and the code that was running: a function of the custom code called
// from a point, the points of a loop run as one batch.
TEST_F(EvaluationTest, ARunTimeErrorNamesTheCodeThatWasRunning)
{
    Open("chain.lw4");
    lw::pMacPointType function = lw::MakePoint(lw::kCodeKind);
    function->SetNameRaw("Twice");
    function->CodeData = "double twice(double v)\r\n{\r\n  return sqrt(-v);\r\n}";
    project().FuncCode.push_back(function);
    project().InitDef();
    EXPECT_EQ(TakeMessages(), Strings{});
    lw::StyleTree& one = Style("One", "One");
    Point(one, "P1")->CodeData = "@Point[P1].X = twice(3);";
    ASSERT_TRUE(Evaluate(one, true));
    EXPECT_EQ(
        TakeMessages(),
        Strings{
            "Error: Style One, code block Twice:\nThe pattern can not be drawn with these measurements."});

    Open("loops.lw4");
    lw::StyleTree& loops = Style("Loops", "Loops");
    Point(loops, "B")->CodeData = "@Point[B].X = sqrt(-1);";
    ASSERT_TRUE(Evaluate(loops, true));
    EXPECT_EQ(
        TakeMessages(),
        Strings{"Error: Style Loops, points T to L:\nThe pattern can not be drawn with these measurements."});
    ASSERT_TRUE(Evaluate(loops, true));  // the next evaluation runs, and fails the same way once
    EXPECT_EQ(TakeMessages().size(), 1u);
}

TEST_F(EvaluationTest, ASyntaxErrorInABatchEndsTheGraftingAndLeavesTheTemplate)
{
    Open("loops.lw4");
    lw::StyleTree& loops = Style("Loops", "Loops");
    const std::string templateText = TemplateText();
    Point(loops, "B")->CodeData = "@Point[B].X = ;";
    ASSERT_TRUE(Evaluate(loops, true));
    // The point whose own code does not parse is named, not the last point of the loop's batch.
    EXPECT_EQ(TakeMessages(),
              Strings{"Get Code Error: Error in Point B\nline 1: syntax error, unexpected ';'"});
    EXPECT_EQ(TemplateText(), templateText);
    EXPECT_EQ(DrawingCount(loops), 0);
    EXPECT_EQ(Point(loops, "Z")->ChangeMark, 1u);  // nothing ran, nothing was read back

    Point(loops, "B")->CodeData = "@Point[B].X = @Point[T].X * 2;";
    ASSERT_TRUE(Evaluate(loops, true));
    EXPECT_EQ(TakeMessages(), Strings{});
    EXPECT_EQ(Point(loops, "B")->X, 10);
}

TEST_F(EvaluationTest, NothingRunsWhileEvaluationIsSuspended)
{
    Open("chain.lw4");
    lw::StyleTree& three = Style("Three", "Three");
    const std::string templateText = TemplateText();
    lw::SuspendEvaluation();
    EXPECT_FALSE(Evaluate(three, true));
    EXPECT_EQ(Notes(), Strings{});
    EXPECT_EQ(Point(three, "P3")->ChangeMark, 1u);
    EXPECT_EQ(TemplateText(), templateText);
    ASSERT_TRUE(three.Drawing);  // the new, empty drawing
    EXPECT_EQ(DrawingCount(three), 0);
    lw::ResumeEvaluation();
    EXPECT_TRUE(Evaluate(three, false));
    EXPECT_EQ(Point(three, "P3")->X, 923);
}

// A message box of an evaluation runs a nested event loop while the evaluation is not finished: an
// evaluation asked for meanwhile does nothing, and a style window keeps its drawing.
class ReentrantDisplay : public ScriptedDisplay {
public:
    void ShowMessage(const lw::Message& text, const lw::Message& caption) override
    {
        ScriptedDisplay::ShowMessage(text, caption);
        if (!style) return;
        auto old = style->Drawing;
        answers.push_back(lw::EvaluateStyle(style, graphics, true));
        answers.push_back(lw::RebuildStyleDrawing(style, graphics, true));
        keptDrawing = style->Drawing == old;
    }
    lw::StyleTree* style = nullptr;
    std::shared_ptr<lw::BorlandGraphicsClass> graphics;
    std::vector<bool> answers;
    bool keptDrawing = false;
};

TEST_F(EvaluationTest, AnEvaluationAskedForDuringAnotherIsRefused)
{
    Open("chain.lw4");
    lw::StyleTree& three = Style("Three", "Three");
    Point(three, "P3")->CodeData = "@Point[P3].Y = sqrt(-1);";
    ReentrantDisplay reentrant;
    reentrant.style = &three;
    reentrant.graphics = graphics;
    {
        const lw::ScopedDisplay installed(&reentrant);
        ASSERT_TRUE(Evaluate(three, true));
    }
    EXPECT_EQ(reentrant.CallCount("ShowMessage"), 1);
    EXPECT_EQ(reentrant.answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(reentrant.keptDrawing);
    EXPECT_EQ(Notes(), (Strings{"P1", "P2"}));  // the outer run only
}

// --- Faults of the evaluation, mended ---

// The template holds the first style's point code as generated when the interpreter was built; run
// before the grafts, it overwrote an edited point whenever that point was not pending.
TEST_F(EvaluationTest, TheTemplatesOwnStatementsDoNotRun)
{
    Open("chain.lw4");
    project().InitMacroRuntime();  // the template now holds P1's code as it is now
    display.ClearCalls();
    const std::string templateText = TemplateText();
    ASSERT_NE(templateText.find("note"), std::string::npos);
    lw::StyleTree& one = Style("One", "One");
    Point(one, "P1")->CodeData = "@Point[P1].X = 5;";
    ASSERT_TRUE(Evaluate(one, true));
    EXPECT_EQ(Point(one, "P1")->X, 5);
    Notes().clear();
    ASSERT_TRUE(Evaluate(one, false));  // P1 is not pending
    EXPECT_EQ(Point(one, "P1")->X, 5);
    EXPECT_EQ(Notes(), Strings{"O1"});
    EXPECT_EQ(TemplateText(), templateText);
}

// The project's initialisation stopped by an error it reported is shown, and the stop is cleared: it
// left the interpreter stopped, and every later evaluation ran nothing.
TEST_F(EvaluationTest, AFailedInitialisationLeavesEvaluationWorking)
{
    Open("chain.lw4");
    lw::pMacPointType init = lw::MakePoint(lw::kCodeKind);
    init->CodeData = "x[0] = sqrt(-1);";
    project().InitCode.push_back(init);
    project().InitDef();
    EXPECT_EQ(TakeMessages(), Strings{"Error: \nThe pattern can not be drawn with these measurements."});
    EXPECT_FALSE(Macro().Stopped());
    ASSERT_TRUE(Evaluate(Style("One", "One"), true));
    EXPECT_EQ(Notes(), (Strings{"P1", "O1"}));
}

// A function block added to the project's custom code is there for the code points evaluated after the
// project's initialisation has run again, as the custom code commands run it.
TEST_F(EvaluationTest, AFunctionAddedToTheCustomCodeServesTheCodePointsEvaluatedAfterIt)
{
    Open("chain.lw4");
    lw::pMacPointType function = lw::MakePoint(lw::kCodeKind);
    function->SetNameRaw("Twice");
    function->CodeData = "double twice(double v)\r\n{\r\n  return 2 * v;\r\n}";
    project().FuncCode.push_back(function);
    project().InitDef();
    EXPECT_EQ(TakeMessages(), Strings{});
    lw::StyleTree& one = Style("One", "One");
    lw::pMacPointType p1 = Point(one, "P1");
    p1->CodeData = "@Point[P1].X = twice(@Measure[Chest].Value / 10);\r\n@Point[P1].Y = 1;\r\nnote(\"P1\");";
    p1->ChangeMark = 1;
    ASSERT_TRUE(Evaluate(one, true));
    EXPECT_EQ(TakeMessages(), Strings{});
    EXPECT_EQ(Point(one, "P1")->X, 18);
}

// The loop of an earlier piece's style is batched with its own loop code.
TEST_F(EvaluationTest, ALoopOfAnEarlierPieceRunsAsALoop)
{
    Open("looppieces.lw4");
    lw::StyleTree& second = Style("Second", "Second");
    ASSERT_TRUE(Evaluate(second, true));
    EXPECT_EQ(Point(Style("First", "First"), "T1")->X, 3);
    EXPECT_EQ(Point(second, "S")->X, 3);
    EXPECT_EQ(TakeMessages(), Strings{});
}

// A loop held only by its round limit runs as many rounds at every evaluation as in the macro.
TEST_F(EvaluationTest, LoopCountersStartAtZeroForEveryRun)
{
    Open("limit.lw4");
    lw::StyleTree& limit = Style("Limit", "Limit");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Evaluate(limit, true));
        EXPECT_EQ(Point(limit, "T")->X, 21);
    }
}

TEST_F(EvaluationTest, StylesInEvaluationOrderArePiecesThenPreOrder)
{
    Open("chain.lw4");
    Strings order;
    for (const lw::PieceStyle& entry : lw::StylesInEvaluationOrder())
        order.push_back(entry.piece->GetName() + "/" + entry.style->Data.Caption);
    EXPECT_EQ(order, (Strings{"One/One", "One/Long", "Two/Two", "Two/Long", "Three/Three"}));
}

}  // namespace
}  // namespace lwtest

// The macro build buffer: modes and flags, language sections, the list of live buffers, the writer's
// services.
#include "macrowriter/buffereddrawing.h"
#include "macrowriter/codecaches.h"
#include "macrowriter/macrowriter.h"
#include "model/project.h"

#include "writerfixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lwtest {
namespace {

// Checks the macro build buffer on its own and through the writer that owns one. A buffer takes
// its flags from the mode given at construction, becomes current with BeginGeneration and stops
// being so when destroyed, which hands the place back to the buffer registered before it. Starting
// generation also clears the output and rebuilds the measurement and point records from the
// project. The last two tests skip generation: they add point records by hand and follow which
// written flags a forgetting clears.
class BufferedDrawingTest : public WriterTest {};

TEST_F(BufferedDrawingTest, ModesSetTheirFlags)
{
    struct Case {
        int mode;
        bool displayMetric;
        bool projectDrawing;
        bool metric;
    };
    // Mode 0 is metric whatever the display would say; modes 1 and 2 take over the display's
    // answer, so both answers are tried for each.
    const Case cases[] = {
        {0, false, true, true}, {1, true, false, true},   {1, false, false, false},
        {2, true, false, true}, {2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        if (c.mode != 0) display.AnswerBool("IsMetric", c.displayMetric);
        lw::BufferedDrawing drawing(c.mode);
        EXPECT_EQ(drawing.Mode, c.mode);
        EXPECT_EQ(drawing.IsProjectDrawing, c.projectDrawing);
        EXPECT_EQ(drawing.Metric, c.metric);
        EXPECT_FALSE(drawing.MultiLanguage);
        EXPECT_TRUE(drawing.Output.empty());
        EXPECT_EQ(drawing.PointList->size(), 0u);
        EXPECT_TRUE(drawing.MeasureList->empty());
        EXPECT_EQ(drawing.JumpList.size(), 0u);
        EXPECT_EQ(lw::CurrentBufferedDrawing(), nullptr) << "a buffer registers when it generates";
    }
    // Five buffers were built, four of them with a mode other than 0, and each of those asks once.
    EXPECT_EQ(display.CallCount("IsMetric"), 4) << "the project's own buffer does not ask";
}

TEST_F(BufferedDrawingTest, LanguageSections)
{
    lw::BufferedDrawing drawing(2);
    EXPECT_EQ(drawing.FirstLanguage(), 0);
    EXPECT_EQ(drawing.LanguageCount(), 1);
    EXPECT_EQ(drawing.LanguageSectionOpen(0, 2), "");
    EXPECT_EQ(drawing.LanguageSectionClose(2), "");
    // The flag may be switched after construction: count and sections are worked out at each call,
    // so the same buffer goes from one language to seven.
    drawing.MultiLanguage = true;
    EXPECT_EQ(drawing.LanguageCount(), 7);
    EXPECT_EQ(drawing.LanguageSectionOpen(0, 0), "  if (lang == 0)\n    {\n");
    // The second argument is the indentation around the section: the condition stands two blanks
    // further in and the brace four, so 2 gives 4 and 6. Language 6 is the last of seven, counted
    // from 0.
    EXPECT_EQ(drawing.LanguageSectionOpen(6, 2), "    if (lang == 6)\n      {\n");
    EXPECT_EQ(drawing.LanguageSectionClose(0), "    }\n");
    // A closing brace also stands four blanks past the given indentation, under its opening brace:
    // 4 gives 8.
    EXPECT_EQ(drawing.LanguageSectionClose(4), "        }\n");
    EXPECT_EQ(drawing.EmptySection(), "");
}

TEST_F(BufferedDrawingTest, LatestLiveBufferIsCurrentUntilDestroyed)
{
    auto projectDrawing = std::make_unique<lw::BufferedDrawing>(0);
    projectDrawing->BeginGeneration();
    EXPECT_EQ(lw::CurrentBufferedDrawing(), projectDrawing.get());
    {
        // The inner block ends this buffer's life while the project's buffer still lives, which
        // shows that destruction brings the earlier one back.
        lw::BufferedDrawing file(1);
        file.BeginGeneration();
        file.BeginGeneration();  // registered once only
        EXPECT_EQ(lw::CurrentBufferedDrawing(), &file);
        ASSERT_TRUE(file.Translator);
        EXPECT_EQ(file.Translator->Style(), nullptr);
        file.EndGeneration();
        EXPECT_FALSE(file.Translator);
    }
    EXPECT_EQ(lw::CurrentBufferedDrawing(), projectDrawing.get());
    projectDrawing.reset();
    EXPECT_EQ(lw::CurrentBufferedDrawing(), nullptr);
}

TEST_F(BufferedDrawingTest, GenerationStartAnalysesTheProject)
{
    lw::pMeasureType waist = AddMeasure("Waist");
    project().AddPointName("Gone");  // registered, but no style has it any more
    AddPoint(baseStyle(), "A");
    lw::BufferedDrawing drawing(1);
    // Stale text, so that the empty output checked below must come from BeginGeneration.
    drawing.Output = "old text";
    drawing.BeginGeneration();
    EXPECT_EQ(drawing.Output, "");
    EXPECT_EQ(drawing.Project, &project());
    ASSERT_NE(drawing.FindMeasure("Waist"), nullptr);
    EXPECT_FALSE(drawing.FindMeasure("Waist")->written);
    EXPECT_NE(drawing.PointList->Find("A"), nullptr);
    EXPECT_NE(drawing.PointList->Find("Start"), nullptr);
    // Gone was registered before A, yet A gets index 1: the table is rebuilt from the points that
    // styles have now, and a name that dropped out yields 0.
    EXPECT_EQ(lw::PointNameIndex(project(), "A"), 1) << "the point-name table is refilled";
    EXPECT_EQ(lw::PointNameIndex(project(), "Gone"), 0);
}

TEST_F(BufferedDrawingTest, WriterKeepsTheProjectBufferAndDropsFileBuffers)
{
    lw::MacroWriter writer;
    // Makes the local writer the one behind theMacroWriter, through which the calls below go.
    lw::ScopedMacroWriter installed(&writer);
    lw::theMacroWriter->GenerateMacro(0, false, false);
    lw::BufferedDrawing* own = &writer.ProjectDrawing();
    EXPECT_EQ(lw::CurrentBufferedDrawing(), own);
    EXPECT_TRUE(own->IsProjectDrawing);
    EXPECT_TRUE(own->Metric);
    // The buffer for mode 1 is gone once the call returns, so the project's buffer, still alive,
    // is current again.
    lw::theMacroWriter->GenerateMacro(1, true, true);
    EXPECT_EQ(lw::CurrentBufferedDrawing(), own);
    lw::theMacroWriter->GenerateMacro(0, false, false);
    // The writer is asked for its buffer anew instead of comparing with the earlier pointer, so
    // the test does not depend on the second run reusing the same object. One live buffer shows
    // that the first run's registration did not stay behind.
    EXPECT_EQ(lw::CurrentBufferedDrawing(), &writer.ProjectDrawing());
    EXPECT_EQ(lw::ListCount(lw::LiveDrawings), 1);

    auto translator = lw::theMacroWriter->NewLWParseMacro(nullptr);
    std::string code = "@Point[i].X";
    EXPECT_EQ(translator->TranslateMembers(code), "x[i]");
}

}  // namespace
}  // namespace lwtest

namespace lwtest {
namespace {

// Forgetting the written points clears every record's flag: with the caches on only the records marked
// through the buffer are visited, so a flag set another way is a fault that the checked mode finds.
TEST_F(BufferedDrawingTest, ForgettingWrittenPointsClearsEveryFlagAndCheckingFindsOneSetUnnoted)
{
    struct Case {
        lw::CodeCacheMode mode;
        bool unnoted;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {lw::CodeCacheMode::On, false, {}},
        {lw::CodeCacheMode::Off, true, {}},
        {lw::CodeCacheMode::Checked, false, {}},
        {lw::CodeCacheMode::Checked, true, {"the record of point B was marked written without being noted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SCOPED_TRACE(c.unnoted);
        const lw::ScopedCodeCaches mode(c.mode);
        // Taking the faults also empties their list, so leftovers from earlier work cannot show up
        // in this case's comparison.
        lw::TakeCodeCacheFaults();
        lw::BufferedDrawing drawing(0);
        lw::BufferedPoint& a = drawing.PointList->FindOrAdd("A");
        // The reference to A is used after B is added, so the test relies on records staying where
        // they are when the list grows.
        lw::BufferedPoint& b = drawing.PointList->FindOrAdd("B");
        drawing.MarkPointWritten(a, nullptr);
        drawing.MarkPointWritten(b, nullptr);
        // Both flags were noted, so this clears them and starts a new round in which only A is
        // marked through the buffer.
        drawing.ForgetWrittenPoints();
        drawing.MarkPointWritten(a, nullptr);
        if (c.unnoted) b.written = true;
        drawing.ForgetWrittenPoints();
        EXPECT_FALSE(a.written);
        // Only an unnoted flag with the caches on would survive. No row here has that pair, so
        // each expects false; in checked mode the flag is reported and cleared as well. The next
        // test covers the surviving flag.
        EXPECT_EQ(b.written, c.unnoted && c.mode == lw::CodeCacheMode::On);
        EXPECT_EQ(lw::TakeCodeCacheFaults(), c.faults);
    }
}

// A log that outgrows the records gives up, and the next forgetting visits every record (so a flag set
// without a note is cleared too), after which notes are taken again.
TEST_F(BufferedDrawingTest, WrittenPointsPastTheLogsBoundAreClearedByVisitingEveryRecord)
{
    const lw::ScopedCodeCaches on(lw::CodeCacheMode::On);
    lw::BufferedDrawing drawing(0);
    lw::BufferedPoint& a = drawing.PointList->FindOrAdd("A");
    lw::BufferedPoint& b = drawing.PointList->FindOrAdd("B");
    // A hundred notes against two records take the log past its bound.
    for (int n = 0; n < 100; ++n) {
        drawing.MarkPointWritten(a, nullptr);
        a.written = false;  // cleared as a kept analysis is put back
    }
    b.written = true;
    drawing.ForgetWrittenPoints();
    EXPECT_FALSE(b.written) << "past the bound every record is visited";
    // The forgetting above started the log afresh and nothing has been noted since, so this flag
    // is out of its sight.
    b.written = true;
    drawing.ForgetWrittenPoints();
    EXPECT_TRUE(b.written) << "within the bound only the noted records are";
}

}  // namespace
}  // namespace lwtest

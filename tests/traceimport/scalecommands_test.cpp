// SCALE and RESIZE imported through the program's steps: the centre point at the "ResizeData" centre
// (a length), the factor measurements (plain numbers) in order, the scaled points, and an entry without
// "ResizeData".
#include "traceimport/editfixture.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

// kindAndName holds the item's kind and its name together, as in "Resize B(2)", because the two
// commands write different kinds. A factor that the command doesn't make is passed as "(None)".
std::string ScaledText(const std::string& kindAndName, const std::string& centre, const std::string& to,
                       const std::string& mx, const std::string& my)
{
    return kindAndName + " Vis=0 UseParent=0\nPoints: From=" + centre + " To=" + to +
           "\nMeasures: X_Meas=" + mx + " Y_Meas=" + my +
           "\nStrings:\nConstants: X_Off=0 X_Div=1 Y_Off=0 Y_Div=1";
}

// The factor stands in Offset while OrigValue stays 0 and both measure references are "(None)", so
// the measurement is a plain number that depends on no other.
std::string FactorText(const std::string& name, const std::string& value)
{
    return "MATH " + name +
           "\nPoints:\nMeasures: To=(None) From=(None)\nStrings:\nConstants: OrigValue=0 Offset=" + value +
           " ToScale_Div=1 FromScale_Div=1";
}

class ScaleCommandsTest : public EditCommandTest {
protected:
    // The texts of the last count measurements of the project, in list order.
    std::string LastMeasures(std::size_t count)
    {
        std::string text;
        // count must not exceed the number of measurements, since the unsigned subtraction would
        // wrap and leave the text empty. With 5 measurements and a count of 2, skipped is 3 and
        // the items at 3 and 4 are joined.
        const std::size_t skipped = project().Measurements.size() - count;
        std::size_t k = 0;
        for (const lw::pMeasureType& measure : project().Measurements)
            if (k++ >= skipped) text += (text.empty() ? "" : "\n\n") + ItemText(*measure);
        return text;
    }
};

TEST_F(ScaleCommandsTest, ScaleAndResizeMakeTheCentreTheFactorsAndAPointPerVertex)
{
    struct Case {
        const char* name;
        const char* word;
        bool metric;
        std::string centre;
        std::string measures;
        std::string pointB;
    };
    // The kinds run crosswise: SCALE makes "Resize" points with one factor and ignores ScaleY,
    // while RESIZE makes "Scale" points with two. In the metric case the centre (1, 2) becomes
    // (2.54, 5.08), but the factor stays 1.5 because it is not a length.
    const Case cases[] = {
        {"scale", "SCALE", false, CordText("Scale Center", "1", "2"), FactorText("Scale", "1.5"),
         ScaledText("Resize B(2)", "Scale Center", "B", "Scale", "(None)")},
        {"resize", "RESIZE", false, CordText("Resize Center", "1", "2"),
         FactorText("ResizeX", "1.5") + "\n\n" + FactorText("ResizeY", "2"),
         ScaledText("Scale B(2)", "Resize Center", "B", "ResizeX", "ResizeY")},
        {"scale in a metric project", "SCALE", true, CordText("Scale Center", "2.54", "5.08"),
         FactorText("Scale", "1.5"), ScaledText("Resize B(2)", "Scale Center", "B", "Scale", "(None)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh project, or the points of the case before would push the
        // expected K(2) and B(2) on to higher numbers.
        BuildTraceProject();
        const std::size_t measuresBefore = project().Measurements.size();
        Command(c.word)
            .AddSelection(Selection("Object", 1, {ObjectItem(1, 0)}))
            .AddInput(Input(1, "ResizeData",
                            {{"CenterX", Number(1)},
                             {"CenterY", Number(2)},
                             {"ScaleX", Number(1.5)},
                             {"ScaleY", Number(2)}}));
        Import(c.metric);
        // Cuts the point's name out of its expected text: "Cord " takes 5 characters and " Vis"
        // follows the name, so "Cord Scale Center Vis=..." gives "Scale Center".
        const std::string centre = c.centre.substr(5, c.centre.find(" Vis") - 5);
        EXPECT_EQ(NewPointNames(*front().Root, "K"), " " + centre + " K(2) B(2)");
        EXPECT_EQ(PointTexts(*front().Root, {centre, "B(2)"}), c.centre + "\n\n" + c.pointB);
        // Comparing everything the import added, not a fixed number, makes a surplus measurement
        // fail as well as a missing one.
        const std::size_t made = project().Measurements.size() - measuresBefore;
        EXPECT_EQ(LastMeasures(made), c.measures);
        EXPECT_EQ(Outline("Pocket"), "open K(2)/0 B(2)/3");
    }
}

// A second SCALE makes its own centre and factor under unique names.
TEST_F(ScaleCommandsTest, ASecondScaleMakesUniqueNames)
{
    // Both entries follow one macro entry in a single import, so the second works on what the
    // first left.
    AddFixtureMacro(trace);
    for (int k = 0; k < 2; ++k) {
        TraceEntry entry = AddOverFixture(trace, "SCALE");
        for (int position = 0; position < kFixtureDrawnObjects; ++position)
            entry.AddEnd(FixtureObject(position));
        entry.AddSelection(Selection("Object", 1, {ObjectItem(2, 1)}))
            .AddInput(Input(1, "ResizeData",
                            {{"CenterX", Number(0)}, {"CenterY", Number(k)}, {"ScaleX", Number(2)}}));
    }
    Import();
    EXPECT_EQ(NewPointNames(backRoot(), "E"),
              " Scale Center Start(2) D(2) E(2) Scale Center(2) Start(3) D(3) E(3)");
    // The second scaling starts from E(2), the first one's result, not from E, so the two scalings
    // build on each other.
    EXPECT_EQ(PointTexts(backRoot(), {"E(3)"}),
              ScaledText("Resize E(3)", "Scale Center(2)", "E(2)", "Scale(2)", "(None)"));
    EXPECT_EQ(VerticesText(*backRoot().FindObject("BackOutline")), "closed Start(3)/0 D(3)/0 E(3)/0");
}

TEST_F(ScaleCommandsTest, WithoutResizeDataNothingIsMade)
{
    for (const char* word : {"SCALE", "RESIZE"}) {
        SCOPED_TRACE(word);
        BuildTraceProject();
        const std::size_t measuresBefore = project().Measurements.size();
        // The entry has a valid selection but no input at all, so only the absent data can stop
        // the command.
        Command(word).AddSelection(Selection("Object", 1, {ObjectItem(1, 0)}));
        Import();
        EXPECT_EQ(NewPointNames(*front().Root, "K"), "");
        EXPECT_EQ(project().Measurements.size(), measuresBefore);
        EXPECT_EQ(Outline("Pocket"), "open K/0 B/3");
    }
}

}  // namespace
}  // namespace lwtest

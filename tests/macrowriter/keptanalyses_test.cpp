// The records a generation keeps from its first analysis: for every shape of project, generating with
// them gives the same macro, messages and records as analysing every style again.
#include "macrowriter/sections.h"

#include "writerfixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lwtest {
namespace {

// Generates the same project twice, once reusing what the first analysis found and once analysing
// each style afresh, and requires equal results. The constructor registers the point and
// measurement kinds, the helpers fill styles of the open project, and Generate flattens a run's
// macro, message count and records into one string, so a single comparison covers them together.
// The runs share the open project and the display, so each takes a new drawing and counts only its
// own messages. Builders add to whatever project is open, so a project must be open before they
// run.
class KeptAnalysesTest : public WriterTest {
protected:
    KeptAnalysesTest()
    {
        // The code reads P1, P2 and M1, so a point of this kind depends on up to two other points
        // and a measurement.
        lw::DefinitionClass* dart = MakeDefinition("Dart", {"Name", "P1", "P2"}, {"M1"}, {}, {});
        dart->Code =
            "x[@Point[Name]] = @Point[P1].X + @Measure[M1].Value;\n  y[@Point[Name]] = @Point[P2].Y;\n";
        lw::PointWidgetList.AddAtTail(dart);
        lw::DefinitionClass* math = MakeDefinition("MATH", {"P1"}, {"M1"}, {}, {});
        math->Code = "@Measure[M1].Value/2 + @Point[P1].X;";
        lw::MeasureWidgetList.AddAtTail(math);
        lw::MeasureWidgetList.AddAtTail(MakeDefinition("STATIC", {}, {}, {}, {}));
    }

    // An empty P2 or M1 is left unset instead of being stored as an empty name. The point is
    // returned so that a caller can add further parameters, as OwnPoints does for the loop.
    lw::pMacPointType Dart(lw::StyleTree& style, const std::string& name, const std::string& p1,
                           const std::string& p2 = "", const std::string& m1 = "")
    {
        lw::pMacPointType point = AddPoint(style, name);
        point->StorePointParam("P1", p1);
        if (!p2.empty()) point->StorePointParam("P2", p2);
        if (!m1.empty()) point->StoreMeasureParam("M1", m1);
        return point;
    }
    lw::pMacPointType Code(lw::StyleTree& style, const std::string& name, const std::string& code)
    {
        lw::pMacPointType point = AddPoint(style, name, lw::kCodeKind);
        point->CodeData = code;
        return point;
    }
    // A style of points A, B, C and a code point that build on each other under the prefix, and a loop.
    void OwnPoints(lw::StyleTree& style, const std::string& prefix)
    {
        // Only point names take the prefix: with "c" this makes cA from Start and Waist, then cB
        // from cA. Start and the measurements stay common to the styles.
        Dart(style, prefix + "A", "Start", "", "Waist");
        Dart(style, prefix + "B", prefix + "A", "Start", "Half");
        Dart(style, prefix + "C", prefix + "B", prefix + "A");
        Code(style, prefix + "K", "x[0] = @Point[" + prefix + "B].X + @Measure[Waist].Value;");
        // L builds on C, which builds on B, and _Code names B again, which closes the loop.
        Dart(style, prefix + "L", prefix + "C")->StorePointParam("_Code", prefix + "B");
    }
    void Measurements()
    {
        AddMeasure("Waist");
        lw::pMeasureType half = AddMeasure("Half", "1", "MATH");
        half->StoreMeasureParam("M1", "Waist");
        half->StorePointParam("P1", "A1");
    }

    // The macro, the messages and every record of a generation in the mode.
    std::string Generate(int mode, bool reuse, int* kept)
    {
        lw::BufferedDrawing drawing(mode);
        // Both switches follow the one flag and must be set before the macro is generated;
        // StylesKept is read only afterwards.
        drawing.ReuseStyleAnalyses = reuse;
        drawing.ShareStyleMeasureCode = reuse;
        // The display's count runs on across generations, so only the difference belongs to this
        // run: 2 before and 3 after gives 1.
        const int messages = display.CallCount("ShowMessage");
        lw::GenerateMacro(drawing);
        *kept = drawing.StylesKept;
        std::string text = drawing.Output +
                           "\n-- messages: " + std::to_string(display.CallCount("ShowMessage") - messages) +
                           "\n";
        // Records are written in list order, so a changed order shows up as a difference too. A
        // written record bB naming bA, Start and Half would read "point bB (bB) written: bA Start
        // | Half"; a record without a point shows "-" in the brackets.
        for (size_t n = 0; n < drawing.PointList->size(); ++n) {
            const lw::BufferedPoint& record = drawing.PointList->at(n);
            text += "point " + record.name + " (" + (record.point ? record.point->Name : "-") + ")" +
                    (record.written ? " written" : "") + ":";
            for (const std::string& name : record.points().Names()) text += " " + name;
            text += " |";
            for (const std::string& name : record.measures.Names()) text += " " + name;
            text += "\n";
        }
        for (const auto& [key, record] : *drawing.MeasureList) {
            text += "measure " + key + (record->written ? " written" : "") + ":";
            for (const std::string& name : record->points.Names()) text += " " + name;
            text += " |";
            for (const std::string& name : record->measures.Names()) text += " " + name;
            text += "\n";
        }
        for (size_t n = 0; n < drawing.JumpList.size(); ++n) {
            text += "jump:";
            for (const std::string& name : drawing.JumpList.at(n).names) text += " " + name;
            text += "\n";
        }
        return text;
    }
};

TEST_F(KeptAnalysesTest, KeptRecordsGiveWhatAnalysingAgainGives)
{
    struct Case {
        const char* name;
        std::function<void()> build;
        bool someKept;  // whether some style is kept at all
    };
    const Case cases[] = {
        {"styles with names of their own",
         [this] {
             // The prefixes keep the names apart over the three styles: A, cA and bA.
             Measurements();
             OwnPoints(baseStyle(), "");
             OwnPoints(AddStyle(baseStyle(), "Child"), "c");
             OwnPoints(*AddPiece("Back").Root, "b");
         },
         true},
        {"inherited points share their names",
         [this] {
             Measurements();
             OwnPoints(baseStyle(), "");
             lw::StyleTree& child = AddStyle(baseStyle(), "Child");
             OwnPoints(child, "");
             // The flag is set before D is added, so D stays a point of the child's own that
             // builds on inherited names.
             for (const lw::pMacPointType& point : child.Data.Points) point->UseParent = true;
             Dart(child, "D", "C", "A", "Waist");
         },
         true},
        {"a point of one style names a point of another",
         [this] {
             Measurements();
             OwnPoints(baseStyle(), "");
             lw::StyleTree& back = *AddPiece("Back").Root;
             OwnPoints(back, "b");
             // C belongs to the base style while bA is Back's own, and the code point below even
             // assigns to B of the base style.
             Dart(back, "bX", "C", "bA");
             Code(back, "bY", "@Point[B].X = @Point[bC].X;");
         },
         true},
        {"a style names a point that a later style makes",
         [this] {
             Measurements();
             OwnPoints(baseStyle(), "");
             // Late is made only in Back, so the base style names a point that no style up to
             // there has made.
             Dart(baseStyle(), "Early", "Late");
             lw::StyleTree& back = *AddPiece("Back").Root;
             Dart(back, "Late", "Start");
             Dart(back, "Late2", "Late");
         },
         false},
        {"logic points with items in two styles",
         [this] {
             Measurements();
             for (lw::StyleTree* style : {&baseStyle(), AddPiece("Back").Root}) {
                 OwnPoints(*style, style == &baseStyle() ? "" : "b");
                 lw::pMacPointType logic = AddPoint(*style, style == &baseStyle() ? "If1" : "bIf1", "If");
                 // Back's condition and inner code also name A, a point of the base style, so its
                 // logic reaches across styles.
                 logic->CodeData = "@Point[A].X > @Measure[Waist].Value";
                 lw::pMacPointType inner = lw::MakePoint(lw::kCodeKind);
                 inner->SetNameRaw("Inner");
                 inner->CodeData = "@Point[A].X = 1;";
                 logic->True.push_back(inner);
                 // One branch holds a code point and the other an entry of the project's own
                 // measurement list, so both sorts of item occur.
                 logic->False.push_back(project().Measurements.back());
             }
         },
         false},
        {"an unknown point is reported",
         [this] {
             Measurements();
             OwnPoints(baseStyle(), "");
             // No style makes Ghost, so here the message count in the compared text matters.
             Code(baseStyle(), "G", "x[0] = @Point[Ghost].X;");
             OwnPoints(*AddPiece("Back").Root, "b");
         },
         true},
        {"loops whose names differ only in case",
         [this] {
             Measurements();
             OwnPoints(baseStyle(), "");
             lw::StyleTree& back = *AddPiece("Back").Root;
             // Back's loop runs from b over x to y, beside the base style's loop at B.
             Dart(back, "b", "Start");
             Dart(back, "x", "b");
             Dart(back, "y", "x")->StorePointParam("_Code", "b");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new project the points and measurements of earlier cases would pile up in this
        // one.
        lw::DeleteProject();
        lw::NewProject();
        c.build();
        int keptTotal = 0;
        for (const int mode : {0, 1, 2}) {
            int kept = 0;
            int again = 0;
            const std::string reused = Generate(mode, true, &kept);
            EXPECT_EQ(reused, Generate(mode, false, &again)) << "mode " << mode;
            // A run with reuse off must keep nothing, or the comparison would set reuse against
            // reuse.
            EXPECT_EQ(again, 0);
            keptTotal += kept;
        }
        // The total runs over the three modes, so one kept style in one mode is enough. A false
        // someKept leaves the count unchecked; it does not demand zero.
        if (c.someKept) {
            EXPECT_GT(keptTotal, 0);
        }
    }
}

// The measurement code at the head of the first piece's style functions is written once per generation
// and repeated for each style: every style gets the code that the style alone would get, and the
// measurements computed with their points still follow those points.
TEST_F(KeptAnalysesTest, FirstPieceStylesShareTheirMeasurementCode)
{
    Measurements();
    // Twice needs Half, which needs Waist, so the measurement code has a chain to put in order.
    lw::pMeasureType twice = AddMeasure("Twice", "1", "MATH");
    twice->StoreMeasureParam("M1", "Half");
    lw::pMeasureType quarter = AddMeasure("Quarter", "1", "MATH");  // waits for its point and Half
    quarter->StoreMeasureParam("M1", "Half");
    quarter->StorePointParam("P1", "cA");
    OwnPoints(baseStyle(), "");
    OwnPoints(AddStyle(baseStyle(), "Child"), "c");
    OwnPoints(AddStyle(baseStyle(), "Other"), "o");
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        lw::BufferedDrawing alone(mode);
        alone.AnalyseDependencies();
        const std::string block = lw::WriteStyleMeasureCode(alone, baseStyle());
        // This also guards the search below: an empty block would match at each position without
        // moving on, and the loop would never end.
        ASSERT_NE(block.find("//Measurements Half"), std::string::npos);
        lw::BufferedDrawing drawing(mode);
        lw::GenerateMacro(drawing);
        size_t count = 0;
        // The search resumes behind the whole match, so occurrences cannot overlap.
        for (size_t at = drawing.Output.find(block); at != std::string::npos;
             at = drawing.Output.find(block, at + block.size()))
            ++count;
        // One block each for the base style, Child and Other.
        EXPECT_EQ(count, 3u);
        int kept = 0;
        EXPECT_EQ(Generate(mode, true, &kept), Generate(mode, false, &kept));
    }
}

}  // namespace
}  // namespace lwtest

// What a style reads of a name it does not hold is told at Show and at Create Macro wherever the name's
// placer lies: in a later piece (a point of its root, or a name its root's step places), or in another
// style of the piece when a measurement computed before the style's functions run reads it.
#include "evaluationfixture.h"
#include "model/measures.h"
#include "model/project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lwtest {
namespace {

using Strings = std::vector<std::string>;

class NameReachTest : public EvaluationTest {
protected:
    NameReachTest() { UseProgramDefinitions(); }

    // The messages of a Show of the style, and of a redraw of it (none).
    Strings Shown(const std::string& piece, const std::string& caption)
    {
        EXPECT_TRUE(Evaluate(Style(piece, caption), true));
        Strings messages = TakeMessages();
        EXPECT_TRUE(Evaluate(Style(piece, caption), false));
        EXPECT_EQ(TakeMessages(), Strings()) << "a redraw of the same style says nothing";
        return messages;
    }
    Strings Created()
    {
        lw::theMacroWriter->GenerateMacro(1, project().Metric, true);
        return TakeMessages();
    }
};

// rootvent.lw4: Front's root places Vent by its step VentStep and has the point FrontHem; Back's BackVent
// reads Vent, or here FrontHem. With Back moved above Front, it is read before Front places it: the
// window and the macro draw BackVent from 0, 0.
TEST_F(NameReachTest, AReadOfANameOnlyALaterPiecePlacesIsToldAtShowAndCreateMacro)
{
    struct Case {
        const char* read;
        bool backFirst;
        Strings shown;
        Strings created;
    };
    const Case cases[] = {
        {"Vent", false, {}, {}},
        {"FrontHem", false, {}, {}},
        {"Vent",
         true,
         {"Get Code Error: Point BackVent uses point Vent, which style Back does not have: BackVent is at "
          "10, 0"},
         {"Get Code Error: Point BackVent uses point Vent, which style Back does not have"}},
        {"FrontHem",
         true,
         {"Get Code Error: Point BackVent uses point FrontHem, which style Back does not have: BackVent is "
          "at "
          "10, 0"},
         {"Get Code Error: Point BackVent uses point FrontHem, which style Back does not have"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.read) + (c.backFirst ? ", Back first" : ", Front first"));
        OpenData("app/placed/rootvent.lw4");
        Point(Style("Back", "Back"), "BackVent")->StorePointParam("From", c.read);
        if (c.backFirst) project().MovePieceAfter("Front", "Back");
        EXPECT_EQ(project().FirstPiece()->GetName(), c.backFirst ? "Back" : "Front");
        EXPECT_EQ(Shown("Back", "Back"), c.shown);
        EXPECT_EQ(Shown("Front", "Front"), Strings());
        EXPECT_EQ(Created(), c.created);
    }
}

// rootvent.lw4 again: BackVent reads VentDist, the distance from Vent to FrontHem. With Back moved above
// Front, the measurement is read before Front places Vent: told at Show as at Create Macro.
TEST_F(NameReachTest, AMeasurementOverANameOnlyALaterPiecePlacesIsToldAtShowAndCreateMacro)
{
    const std::string told = "Measurement VentDist uses point Vent, which style Back does not have";
    for (const bool backFirst : {false, true}) {
        SCOPED_TRACE(backFirst ? "Back first" : "Front first");
        OpenData("app/placed/rootvent.lw4");
        const lw::pMeasureType distance = lw::MakeMeasure("VentDist", "0", "DIST");
        distance->StorePointParam("From", "Vent");
        distance->StorePointParam("To", "FrontHem");
        project().AddMeasure(distance);
        Point(Style("Back", "Back"), "BackVent")->StoreMeasureParam("Len_Meas", "VentDist");
        if (backFirst) project().MovePieceAfter("Front", "Back");
        const Strings shown = Shown("Back", "Back");
        const Strings created = Created();
        const auto tells = [&](const Strings& messages) {
            return std::any_of(messages.begin(), messages.end(),
                               [&](const std::string& m) { return m.find(told) != std::string::npos; });
        };
        EXPECT_EQ(tells(shown), backFirst) << (shown.empty() ? "" : shown.front());
        EXPECT_EQ(tells(created), backFirst) << (created.empty() ? "" : created.front());
    }
}

// rootvent.lw4 with Back first: BackVent reads HemDist, the distance from Front's FrontHem, which Back's
// window reads before Front places it. FrontHem renamed, the window waits for it and tells as before under
// the new name, though the records the opening's analysis made still hold the old one.
TEST_F(NameReachTest, ARenamedPointIsWaitedForAndToldAsBeforeItsRename)
{
    OpenData("app/placed/rootvent.lw4");
    const lw::pMeasureType distance = lw::MakeMeasure("HemDist", "0", "DIST");
    distance->StorePointParam("From", "FrontHem");
    distance->StorePointParam("To", "Start");
    project().AddMeasure(distance);
    lw::MacPointType& reader = *Point(Style("Back", "Back"), "BackVent");
    reader.StoreMeasureParam("Len_Meas", "HemDist");
    project().MovePieceAfter("Front", "Back");
    Strings before = Shown("Back", "Back");
    const double x = reader.X;
    const double y = reader.Y;
    ASSERT_FALSE(before.empty());
    for (std::string& message : before)
        for (size_t at = message.find("FrontHem"); at != std::string::npos; at = message.find("FrontHem", at))
            message.replace(at, 8, "FrontEdge");
    Point(Style("Front", "Front"), "FrontHem")->Rename("FrontEdge", false);
    EXPECT_EQ(Shown("Back", "Back"), before);
    EXPECT_EQ(reader.X, x);
    EXPECT_EQ(reader.Y, y);
}

// widevent.lw4: Back's root has the only child Wide, whose only child is Short; Wide's step places Vent,
// Short has no step. Mark reads VentDist, the distance from Vent to Front's FrontHem; OwnMark reads
// VentOwn, from Vent to Back's own BackHem. A wearer of Short gets both from Vent at 0, 0: both are told.
TEST_F(NameReachTest, ADistanceFromALackedNameIsToldWhateverPieceItsOtherPointLiesIn)
{
    OpenData("runtime/placed/widevent.lw4");
    EXPECT_EQ(
        Shown("Back", "Short"),
        Strings{"Get Code Error: Measurement VentDist uses point Vent, which style Short does not have: "
                "VentDist is 20\n"
                "Measurement VentOwn uses point Vent, which style Short does not have: VentOwn is 30.265"});
    EXPECT_EQ(Point(Style("Back", "Short"), "Mark")->X, 20);
    EXPECT_EQ(Shown("Back", "Wide"), Strings());
    const Strings created = Created();
    ASSERT_EQ(created.size(), 1u);
    for (const char* line : {"Measurement VentDist uses point Vent, which style Short does not have: a "
                             "wearer of Short gets VentDist "
                             "with Vent at 0, 0",
                             "Measurement VentOwn uses point Vent, which style Short does not have"})
        EXPECT_NE(created.front().find(line), std::string::npos) << line << "\nin\n" << created.front();
}

// readbeforeplaced.lw4: Front's Mark = Vent + 1,1 comes above VentStep, whose result places Vent at 5,-5.
// readbeforeplacedchild.lw4: Long's Mark reads Vent, which Long lacks; Deep, Long's only child, inherits
// Mark and its own step places Vent at 2,-22 below it. A point read above the step that places it is read
// where the start leaves it: told at Show (with the value drawn) and at Create Macro, for each style that
// reads it so. With Mark moved below the step, Mark reads the step's Vent and nothing is told of it.
TEST_F(NameReachTest, APointReadAboveTheStepThatPlacesItIsTold)
{
    struct Case {
        const char* file;
        bool markBelowStep;
        const char* style;
        const char* told;  // the line of the style's lack, or null
        double markX;
    };
    const char* front = "Point Mark uses point Vent, which style Front places only after it";
    const char* long_ = "Point Mark uses point Vent, which style Long does not have";
    const char* deep = "Point Mark uses point Vent, which style Deep places only after it";
    const Case cases[] = {
        {"readbeforeplaced.lw4", false, "Front", front, 1},
        {"readbeforeplaced.lw4", true, "Front", nullptr, 6},
        {"readbeforeplacedchild.lw4", false, "Long", long_, 1},
        {"readbeforeplacedchild.lw4", false, "Deep", deep, 1},
        {"readbeforeplacedchild.lw4", true, "Long", long_, 1},
        {"readbeforeplacedchild.lw4", true, "Deep", nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ", " + c.style + (c.markBelowStep ? ", Mark below the step" : ""));
        OpenData(std::string("runtime/placed/") + c.file);
        if (c.markBelowStep) project().FirstPiece()->Root->MovePointAfterInSubtree("Mark", "VentStep");
        const Strings shown = Shown("Front", c.style);
        EXPECT_EQ(shown, c.told ? Strings{"Get Code Error: " + std::string(c.told) + ": Mark is at 1, 1"}
                                : Strings());
        EXPECT_EQ(Point(Style("Front", c.style), "Mark")->X, c.markX);
        const Strings created = Created();
        const std::string line =
            c.told ? c.told : "Point Mark uses point Vent, which style " + std::string(c.style);
        const bool inMacro = created.size() == 1 && created.front().find(line) != std::string::npos;
        EXPECT_EQ(inMacro, c.told != nullptr) << line << "\nin\n" << (created.empty() ? "" : created.front());
    }
}

// latevent.lw4: Back's root has the only child Wide, whose only child is Short; Wide's step places Vent,
// so a wearer of Back gets Short, which lacks it. VentDrop is the distance from Vent to a point of
// Front (FrontHem) or of Back (BackHem); only Collar's Flat reads it, for CollarMark. Measured to FrontHem,
// VentDrop is computed in Front's function, before any style places Vent: a wearer gets it from Vent at
// 0, 0. Measured to BackHem, it waits in Back's styles for BackHem and is computed there, from Vent at
// 0, 0 as well (only a step's result places Vent), and is told there as before. Either
// way it is told at Show of the style that reads it, naming the style the window draws for Back, and at
// Create Macro. Measured from BackHem, nothing is lacked.
TEST_F(NameReachTest, ADistanceFromALackedNameIsToldWhicheverPieceReadsIt)
{
    struct Case {
        const char* from;
        const char* to;
        const char* back;  // the Style Manager's choice for Back
        const char* style;
        Strings shown;
        const char* created;  // the line of the lack at Create Macro, or null
    };
    const std::string lack = "Get Code Error: Measurement VentDrop uses point Vent, which style ";
    const char* fromFront =
        "Measurement VentDrop uses point Vent, which style Short does not have: a wearer of "
        "Short gets VentDrop with Vent at 0, 0";
    // Only a step's result places Vent, so the macro computes VentDrop where it waits for BackHem, with
    // Vent where the start leaves it.
    const char* fromBack =
        "Measurement VentDrop uses point Vent, which style Back does not have: a wearer of Back gets "
        "VentDrop with Vent at 0, 0\nMeasurement VentDrop uses point Vent, which style Short does not "
        "have: a wearer of Short gets VentDrop with Vent at 0, 0";
    const Case cases[] = {
        {"Vent", "FrontHem", "Back", "Flat", {lack + "Back does not have: VentDrop is 20"}, fromFront},
        {"Vent", "FrontHem", "Short", "Flat", {lack + "Short does not have: VentDrop is 20"}, fromFront},
        {"Vent", "FrontHem", "Short", "Short", {}, fromFront},
        {"Vent", "BackHem", "Back", "Flat", {lack + "Back does not have: VentDrop is 22.361"}, fromBack},
        {"Vent", "BackHem", "Short", "Short", {lack + "Short does not have: VentDrop is 22.361"}, fromBack},
        {"BackHem", "FrontHem", "Short", "Flat", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("VentDrop from ") + c.from + " to " + c.to + ", Back " + c.back + ", " +
                     c.style);
        OpenData("runtime/placed/latevent.lw4");
        lw::MeasureType& drop = *project().FindMeasure("VentDrop");
        drop.StorePointParam("From", c.from);
        drop.StorePointParam("To", c.to);
        lw::PieceType& back = *project().FindPiece("Back");
        back.RenumberStyles();
        back.SetSelectedStyle(Style("Back", c.back).Data.StyleNumber);
        const lw::StyleTree& shown = Style(std::string(c.style) == "Flat" ? "Collar" : "Back", c.style);
        EXPECT_EQ(Shown(shown.FindPiece()->GetName(), c.style), c.shown);
        EXPECT_EQ(Created(), c.created ? Strings{"Get Code Error: " + std::string(c.created)} : Strings());
    }
}

}  // namespace
}  // namespace lwtest

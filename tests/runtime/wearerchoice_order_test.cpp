// The macro's run for every choice a wearer can make at its picture dialogs, against the windows of the
// chosen styles with the Style Manager on the same choices: the points, the measurements and the drawn
// outlines' nodes alike, and the values the windows draw. The small projects hold measurements computed
// from measurements that styles ask, and logic results that place points of names of their own.
#include "evaluationfixture.h"
#include "wearerruns.h"

#include "drawing/drawingdata.h"
#include "drawing/drawobject.h"
#include "macrolang/hostservicesheadless.h"
#include "model/measuretables.h"
#include "model/project.h"
#include "model/styles.h"
#include "projectfiles/projectio.h"
#include "runtime/builtintable.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lwtest {
namespace {

// --- A measurement table read before the asks ---

// A host without windows that loads every measurement table asked for, in inches: the given values go
// into the macro's Table array, as the drafting program puts a table's values there.
class TableSystem final : public lw::MacroSystemInterface {
public:
    explicit TableSystem(std::vector<double> values) : m_values(std::move(values)) {}

    bool MeasureTable(lw::ParseMacro& macro, const std::string& name) override
    {
        read.push_back(name);
        for (size_t n = 0; n < m_values.size(); ++n)
            if (const lw::ValueRef element = macro.GetArrayElement("Table", static_cast<double>(n), nullptr))
                element->SetNumber(m_values[n]);
        return true;
    }
    bool UnitMode() override { return false; }
    void PromptPoint(const std::string&, double& x, double& y) override { x = y = 0.0; }
    void PrinterArea(bool) override {}
    void PrinterOrigin(double, double) override {}
    void UserSelection(lw::SelectType*) override {}
    void SetMarkerArea(bool on) override { m_markerArea = on; }
    bool MarkerArea() override { return m_markerArea; }
    int Language() override { return 0; }
    void Grid(bool) override {}
    void Origin(double, double) override {}
    void Scale(double) override {}
    void Write(const std::string&) override {}

    Strings read;  // the tables loaded, in order

private:
    std::vector<double> m_values;
    bool m_markerArea = false;
};

// --- The test ---

// A value both the window and the macro must show for a style: a line of what is shown, for every
// wearer, or only for a wearer who chooses the given style of another piece.
struct Expected {
    const char* style;
    const char* line;
    const char* with = nullptr;
};

struct Case {
    const char* name;
    const char* fixture;             // under the tests' data folder
    std::function<void()> edit;      // applied after opening, may be empty
    Strings placed;                  // names that logic results place, no style point has
    std::vector<Expected> expected;  // each met by some wearer
    // The values of the measurement tables' items, in their order, that the host gives when the macro
    // reads a table; the windows are drawn with them as the measurements' defaults (the designer drafting
    // in the table's size). Empty: the host reads no table.
    std::vector<double> table = {};
};

// Every measurement a table of the project lists takes the table's value as its default.
void TakeTableValuesAsDefaults(const std::vector<double>& values)
{
    for (const lw::MeasurementTableType* table : lw::GetProject()->Tables) {
        size_t n = 0;
        for (const lw::MeasTableItem* item : table->Items) {
            const lw::pMeasureType measure = item ? lw::GetProject()->FindMeasure(item->Name) : nullptr;
            if (measure && n < values.size()) measure->SetConstant("OrigValue", values[n]);
            ++n;
        }
    }
}

class WearerChoiceTest : public EvaluationTest {
protected:
    WearerChoiceTest()
    {
        UseProgramDefinitions();
        lw::SetBuiltinRegistration(RegisterWearerBuiltins);  // the base puts its predecessor back
    }

    void Open(const Case& c)
    {
        OpenData(c.fixture);
        if (c.edit) c.edit();
        display.ClearCalls();
    }

    static std::string MacroText() { return lw::theMacroWriter->GenerateMacro(1, false, true); }

    // What the style's window shows, the Style Manager on the wearer's styles of the other pieces.
    Strings WindowShows(lw::StyleTree& style, const Strings& placed)
    {
        EXPECT_TRUE(Evaluate(style, true));
        return WindowLines(style, placed, Macro());
    }
};

// HalfEase = Ease / 2, Ease asked at the head of the styles that use it: 1 wherever it is read, in
// Loose's LooseSide, in Back's BackSide and in Back's outline, whichever front the wearer chooses. The
// rich project's Waist is computed from Bust, which Front lists with Waist itself. Vent, placed by a
// logic step's result, and Flap, set by a code result of that name, have places of their own: Start,
// and the outlines from it, stay at 0, 0. The bodice's WaistDrop waits for a point that only one of
// its choices has, and the front's Long has the one child Lined, which its wearer gets.
TEST_F(WearerChoiceTest, WindowAndMacroAgreeForEveryChoiceOfAWearer)
{
    // What the collar shows for the wearers of the back's root and of its children.
    const std::vector<Expected> rootWearers = {{"Flat", "point CollarVent 10 0", "Back"},
                                               {"Flat", "point CollarVent 12 -22", "Vented"},
                                               {"Flat", "point CollarVent 14 -18", "Slit"},
                                               {"Round", "point RoundEdge 1 -1", "Back"}};
    const Case cases[] = {
        {"half ease",
         "runtime/wearers/halfease.lw4",
         nullptr,
         {},
         {{"Fitted", "measure HalfEase 1"},
          {"Fitted", "point FitSide 7 -4"},
          {"Loose", "measure HalfEase 1"},
          {"Loose", "point LooseSide 6 -4"},
          {"Back", "measure HalfEase 1"},
          {"Back", "point BackSide 1 -3"}}},
        {"rich",
         "projectfiles/rich.lw4",
         [] {
             // Its custom code declares a as the macro language does, so that its macro runs.
             lw::GetProject()->VarCode.front()->CodeData = "double a;";
             lw::GetProject()->InitDef();
         },
         {},
         // Long's only child Longer is what the Long wearer gets.
         {{"Longer", "measure Waist 36"}, {"Short", "measure Waist 36"}}},
        {"results placing points of their own",
         "runtime/wearers/results.lw4",
         nullptr,
         {"Vent", "Flap"},
         {{"Vented", "point Start 0 0"},
          {"Vented", "point Vent 2 -22"},
          {"Flapped", "point Start 0 0"},
          {"Flapped", "point Flap 6 -6"}}},
        // WaistDrop waits for CropHem, which only the Cropped bodice has: 1 wherever it is computed.
        {"a measurement waiting for a point some choices have",
         "runtime/wearers/bodice.lw4",
         nullptr,
         {},
         {{"Cropped", "point CropHem 0 -6"}, {"Skirt", "measure WaistDrop 1"}}},
        // Long's only child Lined is what the Long wearer gets.
        {"a style with one child",
         "runtime/wearers/front.lw4",
         nullptr,
         {},
         {{"Lined", "point LiningHem 0 -13"}, {"Back", "measure LiningDrop 3"}}},
        // Belt's Tie is left out for the Long wearer (Long, Lined, Interlined: each the only child of the
        // one before), Wide for the Cropped and CapSleeve wearer (Cropped has the only child
        // CroppedLined), whether the rules name the chain's first style, a middle one or its end.
        {"exclusion rules naming a style with one child",
         "runtime/wearers/rules.lw4",
         nullptr,
         {},
         {{"Interlined", "point FrontMark 1 -3"},
          {"Tie", "point BeltMark 3 -1"},
          {"Wide", "point BeltMark 2 -1"}}},
        {"exclusion rules naming the middle of a chain",
         "runtime/wearers/rules.lw4",
         [] { lw::GetProject()->RenameStyleInExclusionRules("Long", "Lined"); },
         {},
         {{"Interlined", "point FrontMark 1 -3"}, {"Tie", "point BeltMark 3 -1"}}},
        {"exclusion rules naming the chain's end",
         "runtime/wearers/rules.lw4",
         [] {
             lw::GetProject()->RenameStyleInExclusionRules("Long", "Interlined");
             lw::GetProject()->RenameStyleInExclusionRules("Cropped", "CroppedLined");
         },
         {},
         {{"CroppedLined", "point FrontMark 3 -2"}, {"Wide", "point BeltMark 2 -1"}}},
        // Ease, prompted by style, offsets Side, and no style lists it: the macro asks it as one the
        // wearer always enters, and Side is at 8 + 2.5 for every wearer.
        {"a prompted-by-style measurement that no style lists",
         "runtime/wearers/conditional.lw4",
         nullptr,
         {},
         {{"Plain", "point Side 10.5 0"},
          {"Cropped", "point CropHem 10.5 -6"},
          {"Cropped", "measure Ease 2.5"}}},
        // Only the front's root lists it, which no wearer ends with: the same.
        {"a prompted-by-style measurement that only a style no wearer chooses lists",
         "runtime/wearers/conditional.lw4",
         [] { lw::GetProject()->FirstPiece()->Root->Data.SetDependantMeasure("Ease", true); },
         {},
         {{"Plain", "point Side 10.5 0"}, {"Cropped", "point CropHem 10.5 -6"}}},
        // Ease is asked by Fitted, by the short sleeve and by the collar: up to three times in a run.
        // Fitted's Dart also reads Twice, computed from Ease by a kind other than "MATH".
        {"a measurement asked in three pieces",
         "runtime/wearers/askedagain.lw4",
         nullptr,
         {},
         {{"Fitted", "point Dart 7 2"}, {"Short", "point Cuff 6 -10"}, {"Collar", "point CollarEdge 3 -1"}}},
        // The same with Ease prompted by style.
        {"a prompted-by-style measurement asked in three pieces",
         "runtime/wearers/askedagain.lw4",
         [] { lw::GetProject()->FindMeasure("Ease")->SetType("CONDITIONAL", false); },
         {},
         {{"Fitted", "point Dart 7 2"}, {"Short", "point Cuff 6 -10"}, {"Collar", "point CollarEdge 3 -1"}}},
        // Vented's logic step places Vent, which Plain does not have: Plain's PlainMark and Back's BackVent
        // and outline read it where the start leaves it for the Plain wearer.
        {"a name a logic result places in one choice, read by a piece-mate and by a later piece",
         "runtime/wearers/placed.lw4",
         nullptr,
         {"Vent"},
         {{"Vented", "point Vent 2 -22"}, {"Plain", "point PlainMark 1 -1"}}},
        // The back's Vented places Vent by a point, Slit by a step's result; the rules leave both out for
        // the Short wearer (over two pieces: the Short and Cap wearer), who gets the back's root (Back): the
        // collar's CollarVent reads Vent where the start leaves it. That wearer still chooses the collar.
        {"the rules leaving a wearer with a piece's root",
         "runtime/wearers/rootchoice.lw4",
         nullptr,
         {},
         rootWearers},
        {"the rules over two pieces leaving a wearer with a piece's root",
         "runtime/wearers/rootchoice.lw4",
         [] {
             for (const char* caption : {"Vented", "Slit"})
                 lw::GetProject()
                     ->FindPiece("Back")
                     ->FindStyle(caption)
                     ->Data.PopupSkip.PeekHead()
                     ->AddAtTail(new lw::PieceStyleType("Sleeve", "Cap"));
         },
         {},
         rootWearers},
        // Front's Long has the only child Lined, whose children are Silk and Cotton; every belt's top reads
        // the Short front's ShortHem. With the rules of Tie and Wide naming the chain's head, or its middle,
        // only the Short wearer gets that belt.
        {"exclusion rules naming the head of a chain whose end has two children",
         "runtime/wearers/subtree.lw4",
         [] { lw::GetProject()->RenameStyleInExclusionRules("Lined", "Long"); },
         {},
         {{"Cotton", "point Hem 0 -28"},
          {"Short", "point ShortHem 0 -14"},
          {"Tie", "point TieTop 2 -15"},
          {"Wide", "point WideTop 3 -15"}}},
        {"exclusion rules naming the middle of a chain whose end has two children",
         "runtime/wearers/subtree.lw4",
         [] { lw::GetProject()->RenameStyleInExclusionRules("Long", "Lined"); },
         {},
         {{"Silk", "point Hem 0 -30"}, {"Tie", "point TieTop 2 -15"}, {"Wide", "point WideTop 3 -15"}}},
        // The skirt reads CropHem, which only the Cropped bodice has, and Span waits for CropHem and for
        // CuffEnd, which only the Short sleeve has: computed in Short alone.
        {"items reading points some choices of two earlier pieces have",
         "runtime/wearers/span.lw4",
         nullptr,
         {},
         {{"Cropped", "point CropHem 0 -6"},
          {"Short", "point CuffEnd 0 -9"},
          {"Long", "point LongCuff 0 -20"}}},
        // Back's code and a logic condition of Back test @Piece[Front].Value against @Style[Long] (Long
        // has the one child Lined, which its wearer gets) and @Style[Short]; Lined's own code tests its
        // piece the same way, and Belt reads the points that Back's guards place.
        {"code and conditions testing the wearer's choice",
         "runtime/wearers/flow.lw4",
         nullptr,
         {},
         {{"Lined", "point LinedMark 1 -2"},
          {"Back", "point BackHem 10 -30", "Lined"},
          {"Back", "point Pocket 4 -4", "Lined"},
          {"Back", "point Tab 0 0", "Lined"},
          {"Back", "point BackHem 10 -12", "Short"},
          {"Back", "point Pocket 2 -4", "Short"},
          {"Back", "point Tab 1 -1", "Short"},
          {"Belt", "point BeltEnd 11 -30", "Lined"},
          {"Belt", "point BeltLoop 4 -5", "Lined"},
          {"Belt", "point BeltEnd 11 -12", "Short"},
          {"Belt", "point BeltLoop 2 -5", "Short"}}},
        // VentDrop, the distance from Front's Hem to Vent, which Vented's step places by a code result, and
        // SlitDrop, to Slit, which the same step places by a point result, wait for that step as they would
        // for a style point of Vented: Vented's VentTab and Back's BackVent read 2.83 and 3.16 for the
        // Vented wearer, not the distances to where the start leaves Vent and Slit. Back's BackSpan, from
        // BackVent to Vent, waits for BackVent alone: Vent is there for the Vented wearer.
        {"a measurement over a name a logic result places",
         "runtime/wearers/measured.lw4",
         nullptr,
         {"Vent", "Slit"},
         {{"Vented", "measure VentDrop 2.828427"},
          {"Vented", "measure SlitDrop 3.162278"},
          {"Vented", "point VentTab 2.828427 -16.837722"},
          {"Back", "point BackVent 12.828427 0", "Vented"},
          {"Back", "measure BackSpan 24.520498", "Vented"}}},
        // flow.lw4 with Lined's children Silk and Cotton: the Long wearer goes on to one of them, and every
        // test of @Style[Long] or @Style[Lined] (either way round, "!=" and EQUALS too) holds for both, as
        // an exclusion rule naming Long or Lined does.
        {"code and conditions testing a choice with choices below it",
         "runtime/wearers/flowsubtree.lw4",
         nullptr,
         {},
         {{"Silk", "point SilkMark 1 -2"},
          {"Cotton", "point CottonMark 2 0"},
          {"Back", "point BackHem 10 -30", "Silk"},
          {"Back", "point BackHem 10 -30", "Cotton"},
          {"Back", "point Pocket 4 -4", "Cotton"},
          {"Back", "point BackHem 10 -12", "Short"},
          {"Belt", "point BeltEnd 11 -30", "Silk"}}},
        // Front: root -> Plain -> {Long, Short}. The code of Long and Short tests the piece's choice against
        // the root Front and against the parent Plain: both hold for every wearer of the piece.
        {"code testing a choice against the piece's root",
         "runtime/wearers/roottest.lw4",
         nullptr,
         {},
         {{"Long", "point MarkRoot 1 -9"},
          {"Long", "point MarkParent 1 -9"},
          {"Short", "point MarkRoot 1 -9"},
          {"Short", "point MarkParent 1 -9"}}},
        // Sizes lists Ease (asked by Fitted, the short sleeve and the collar) and Cuff (asked by the short
        // sleeve alone). A wearer whose macro read the table (Ease 5, Cuff 3) and accepts every dialog is
        // drafted in the table's size, as the windows are with its values as the defaults.
        {"a wearer whose macro read a table",
         "runtime/wearers/cuff.lw4",
         nullptr,
         {},
         {{"Short", "measure Cuff 3"}, {"Short", "measure Ease 5"}, {"Short", "point Cuff 9 -7"}},
         {5, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c);
        std::set<std::string> met;
        for (const Choice& choice : EveryChoice(MacroText())) {
            Open(c);
            std::string made;  // for a host that reads tables, made before the defaults take their values
            if (!c.table.empty()) {
                made = MacroText();
                Open(c);
                TakeTableValuesAsDefaults(c.table);
            }
            const std::vector<lw::StyleTree*> chosen = Choose(choice.styles);
            ASSERT_FALSE(chosen.empty());
            std::string wearer;
            for (lw::StyleTree* style : chosen) wearer += " " + style->Data.Caption;
            SCOPED_TRACE("wearer of" + wearer);
            // The windows as the designer drew them before making the macro, then the macro's run.
            std::vector<Strings> before;
            for (lw::StyleTree* style : chosen) before.push_back(WindowShows(*style, c.placed));
            const std::map<std::string, Strings> drawnBefore = Outlines(*chosen.back()->Drawing);
            const WearerRun run = c.table.empty()
                                      ? RunMacro(MacroText(), choice.script)
                                      : RunMacroAs(made, std::make_shared<ScriptedWearer>(choice.script),
                                                   std::make_shared<TableSystem>(c.table));
            ASSERT_TRUE(run.finished);
            ASSERT_EQ(StyleNumbers(run), choice.styles);
            for (size_t n = 0; n < chosen.size(); ++n) {
                lw::StyleTree& style = *chosen[n];
                SCOPED_TRACE(style.Data.Caption);
                const Strings macro = MacroShows(style, c.placed, run);
                EXPECT_EQ(macro, before[n]) << "the window before the macro was made";
                EXPECT_EQ(macro, WindowShows(style, c.placed)) << "the window after";
                for (const Expected& e : c.expected) {
                    if (style.Data.Caption != e.style || (e.with && !Chooses(chosen, e.with))) continue;
                    EXPECT_NE(std::find(macro.begin(), macro.end(), e.line), macro.end()) << e.line;
                    met.insert(std::string(e.style) + ": " + e.line);
                }
            }
            // The last piece's window draws the outlines of every piece after all their points, as the
            // macro does at its end.
            const std::map<std::string, Strings> drawnAfter = Outlines(*chosen.back()->Drawing);
            for (const auto& [name, nodes] : run.outlines) {
                SCOPED_TRACE(name);
                const auto window = drawnBefore.find(name);
                const auto again = drawnAfter.find(name);
                ASSERT_TRUE(window != drawnBefore.end() && again != drawnAfter.end()) << "not in the window";
                EXPECT_EQ(nodes, window->second) << "the window before the macro was made";
                EXPECT_EQ(nodes, again->second) << "the window after";
            }
        }
        for (const Expected& e : c.expected)
            EXPECT_EQ(met.count(std::string(e.style) + ": " + e.line), 1u)
                << "no wearer of " << e.style << (e.with ? std::string(" and ") + e.with : "");
    }
}

// The half-ease project's style functions, up to the call of their points: the ask of Ease comes before
// any code of HalfEase, which follows it in every style that asks Ease (in the first piece with the head's
// measurement code, in Back after the ask alone). Ease is asked in both pieces, so each ask offers the
// value Ease holds.
TEST_F(WearerChoiceTest, StyleFunctionsAskEaseBeforeTheyComputeHalfEase)
{
    struct Case {
        const char* function;
        int halfEaseBlocks;  // after the ask
    };
    const Case cases[] = {{"Flow0View0", -1}, {"Flow0View1", 2}, {"Flow0View2", 2}, {"Flow1View0", 1}};
    OpenData("runtime/wearers/halfease.lw4");
    const std::string macro = MacroText();
    const std::string ask = "  Var[0] = CheckToMetric(Var[0]);\n";
    const std::string answer = "  Var[0]= CheckFromMetric(Var[0]);\n";
    const std::string halfEase = "  //Measurements HalfEase\n  Var[1]=Var[0]/(2)+(0);\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        const size_t from = macro.find("\n" + std::string(c.function) + "()\n");
        const size_t to = macro.find(std::string(c.function) + "Points();", from);
        ASSERT_NE(to, std::string::npos);
        const std::string head = macro.substr(from, to - from);
        const size_t asked = head.find(ask);
        if (c.halfEaseBlocks < 0) {  // the root, which no wearer ends with, asks nothing
            EXPECT_EQ(asked, std::string::npos);
            continue;
        }
        ASSERT_NE(asked, std::string::npos);
        EXPECT_EQ(head.rfind(halfEase, asked), std::string::npos) << "HalfEase before the ask";
        const size_t answered = head.find(answer, asked);
        ASSERT_NE(answered, std::string::npos);
        int blocks = 0;
        for (size_t at = head.find(halfEase, answered); at != std::string::npos;
             at = head.find(halfEase, at + 1))
            ++blocks;
        EXPECT_EQ(blocks, c.halfEaseBlocks);
    }
}

// --- Exclusion rules over styles with one child ---

// The captions of the styles a wearer's choice ends with, one per piece, joined by blanks.
std::string Wearer(const std::vector<int>& numbers)
{
    std::string captions;
    size_t n = 0;
    for (lw::PieceType* piece : lw::GetProject()->Pieces) {
        piece->RenumberStyles();
        const lw::StyleTree* style = n < numbers.size() ? piece->StyleAt(numbers[n++], false) : nullptr;
        captions += (captions.empty() ? "" : " ") + (style ? style->Data.Caption : std::string("?"));
    }
    return captions;
}

// A wearer of Long gets Interlined (Long's only child Lined has the only child Interlined), a wearer of
// Cropped gets CroppedLined. Belt's Tie is excluded with Long, its Wide with Cropped and CapSleeve: the
// rules hold whether they name the chosen style, a style down its chain or the chain's end, so those
// two wearers are not offered that belt, and every other wearer is offered every belt.
TEST_F(WearerChoiceTest, AnExclusionRuleHoldsForEveryStyleOfAChainOfOnlyChildren)
{
    struct Renamed {
        const char* from;
        const char* to;
    };
    struct Rules {
        const char* name;
        std::vector<Renamed> renamed;  // in the fixture's rules, which name Long, Cropped and CapSleeve
    };
    const Rules cases[] = {
        {"naming the chosen styles", {}},
        {"naming the middle of a chain", {{"Long", "Lined"}}},
        {"naming the chains' ends", {{"Long", "Interlined"}, {"Cropped", "CroppedLined"}}},
    };
    std::set<std::string> expected;
    for (const char* front : {"Interlined", "Short", "CroppedLined"})
        for (const char* sleeve : {"CapSleeve", "LongSleeve"})
            for (const char* belt : {"Plain", "Wide", "Tie"}) {
                const std::string f = front;
                const std::string s = sleeve;
                const std::string b = belt;
                if ((f == "Interlined" && b == "Tie") ||
                    (f == "CroppedLined" && s == "CapSleeve" && b == "Wide"))
                    continue;
                expected.insert(f + " " + s + " " + b);
            }
    for (const Rules& c : cases) {
        SCOPED_TRACE(c.name);
        OpenData("runtime/wearers/rules.lw4");
        for (const Renamed& each : c.renamed)
            lw::GetProject()->RenameStyleInExclusionRules(each.from, each.to);
        const std::string macro = MacroText();
        std::set<std::string> wearers;
        for (const Choice& choice : EveryChoice(macro)) wearers.insert(Wearer(choice.styles));
        EXPECT_EQ(wearers, expected);
        // The belts offered after the front and the sleeve: Long is the first front, Cropped the third.
        struct Offer {
            std::vector<int> script;
            Strings belts;
        };
        const Offer offers[] = {{{0, 0}, {"Plain", "Wide"}},
                                {{0, 1}, {"Plain", "Wide"}},
                                {{1, 0}, {"Plain", "Wide", "Tie"}},
                                {{2, 0}, {"Plain", "Tie"}},
                                {{2, 1}, {"Plain", "Wide", "Tie"}}};
        for (const Offer& offer : offers) {
            const WearerRun run = RunMacro(macro, offer.script);
            ASSERT_EQ(run.offered.size(), 3u);
            EXPECT_EQ(run.offered.back(), offer.belts)
                << "front " << offer.script[0] << ", sleeve " << offer.script[1];
        }
    }
}

// Front's Long has the only child Lined, whose children are Silk and Cotton; a wearer who chooses Long
// then chooses Silk or Cotton, and so has chosen Long and Lined. Belt's Tie is excluded with Long, Wide
// with Lined and Bow with Silk: a rule naming the head or the middle of the chain holds for both its
// end's children, one naming a leaf for that leaf alone, and the Short wearer is offered every belt.
TEST_F(WearerChoiceTest, AnExclusionRuleNamingAStyleWithChildrenHoldsForEveryStyleBelowIt)
{
    struct Renamed {
        const char* from;
        const char* to;
    };
    struct Rules {
        const char* name;
        std::vector<Renamed> renamed;  // in the fixture's rules, which name Long, Lined and Silk
        std::set<std::string> wearers;
    };
    const std::set<std::string> usual = {"Silk Plain", "Cotton Plain", "Cotton Bow", "Short Plain",
                                         "Short Tie",  "Short Wide",   "Short Bow"};
    const Rules cases[] = {
        {"naming the head, the middle and a leaf", {}, usual},
        {"naming the head twice", {{"Lined", "Long"}}, usual},
        {"naming the middle twice", {{"Long", "Lined"}}, usual},
        {"naming the leaf Cotton",
         {{"Long", "Cotton"}, {"Lined", "Cotton"}},
         {"Silk Plain", "Silk Tie", "Silk Wide", "Cotton Plain", "Cotton Bow", "Short Plain", "Short Tie",
          "Short Wide", "Short Bow"}},
    };
    for (const Rules& c : cases) {
        SCOPED_TRACE(c.name);
        OpenData("runtime/wearers/subtree.lw4");
        for (const Renamed& each : c.renamed)
            lw::GetProject()->RenameStyleInExclusionRules(each.from, each.to);
        std::set<std::string> wearers;
        for (const Choice& choice : EveryChoice(MacroText())) wearers.insert(Wearer(choice.styles));
        EXPECT_EQ(wearers, c.wearers);
    }
}

// --- Names that logic results place ---

// The messages that say a point is missing, each once.
Strings MissingPoints(const Strings& messages)
{
    Strings missing;
    for (const std::string& message : messages)
        if (message.find(" not found") != std::string::npos &&
            std::find(missing.begin(), missing.end(), message) == missing.end())
            missing.push_back(message);
    return missing;
}

// Vent is placed by a logic step's result in Vented, Flap by a code result in Flapped: neither is
// missing, at Open, at Show of either style or at Create Macro, also not for a measurement taken to Vent.
// A code result that sets @Point[Flap] under another name, where nothing places Flap, is told there.
TEST_F(WearerChoiceTest, ANameALogicResultPlacesIsNotReportedMissing)
{
    struct Case {
        const char* name;
        const char* codeResult;  // the name of Flapped's code result
        Strings missing;         // at Open, and at each Show of Flapped
    };
    const Case cases[] = {
        {"every name placed", "Flap", {}},
        {"Flap set where nothing places it",
         "FlapCode",
         {"Point Dependent on point error: Point Flap not found (Dependent point is FlapCode)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenData("runtime/wearers/results.lw4");
        const lw::pMacPointType step = Point(Style("Front", "Flapped"), "FlapStep");
        ASSERT_FALSE(step->True.empty());
        step->True.front()->Name = c.codeResult;
        // A measurement taken to Vent, which a point of Vented reads.
        lw::pMeasureType rise = lw::MakeMeasure("VentRise", "0", "DIST");
        rise->StorePointParam("From", "Start");
        rise->StorePointParam("To", "Vent");
        lw::GetProject()->Measurements.push_back(rise);
        Point(Style("Front", "Vented"), "Hem")->StoreMeasureParam("X_Meas", "VentRise");
        lw::GetProject()->RebuildPointNameTable();
        const TempDir folder;
        std::string path = (folder.path() / "results.lw4").string();
        ASSERT_TRUE(lw::WriteProjectFile(path));
        display.ClearCalls();
        ASSERT_TRUE(lw::OpenProjectFile(path));
        EXPECT_EQ(MissingPoints(TakeMessages()), c.missing) << "at Open";
        for (const char* caption : {"Vented", "Flapped", "Vented"}) {
            SCOPED_TRACE(caption);
            EXPECT_TRUE(Evaluate(Style("Front", caption), true));
            const Strings missing = MissingPoints(TakeMessages());
            EXPECT_EQ(missing, std::string(caption) == "Flapped" ? c.missing : Strings{}) << "at Show";
        }
        MacroText();
        EXPECT_EQ(MissingPoints(TakeMessages()), c.missing) << "at Create Macro";
    }
}

// --- A wearer who types an answer ---

// Accepts every measurement dialog as offered, noting what each dialog offers.
class AcceptingWearer : public ScriptedWearer {
public:
    explicit AcceptingWearer(std::vector<int> script) : ScriptedWearer(std::move(script)) {}

    void AddPictureInput(const std::string& prompt, const lw::ValueRef&, double number,
                         const std::string&) override
    {
        offers.push_back(prompt + " " + lw::NumberText(number));
    }

    Strings offers;  // "Ease 2": the prompt and the value offered, of every field shown
};

// Answers the first measurement dialog of the run with a value of its own for one measurement and
// accepts every later dialog as offered, noting what each dialog offers.
class AnsweringWearer final : public AcceptingWearer {
public:
    AnsweringWearer(std::vector<int> script, std::string measure, double answer)
        : AcceptingWearer(std::move(script)), m_measure(std::move(measure)), m_answer(answer)
    {
    }

    void StartPictureInput(const std::string&) override { m_fields.clear(); }
    void AddPictureInput(const std::string& prompt, const lw::ValueRef& element, double number,
                         const std::string& text) override
    {
        AcceptingWearer::AddPictureInput(prompt, element, number, text);
        if (prompt == m_measure) m_fields.push_back(element);
    }
    bool RunPictureInput() override
    {
        if (++m_dialogs == 1)
            for (const lw::ValueRef& field : m_fields) field->SetNumber(m_answer);
        return true;
    }

private:
    std::string m_measure;
    double m_answer;
    std::vector<lw::ValueRef> m_fields;
    int m_dialogs = 0;
};

// Ease (2) is asked by Fitted, by the short sleeve and by the collar. A wearer who types 3 at the
// first dialog and accepts the later ones gets 3 in every piece: each later dialog offers 3, and the
// macro holds what the windows show when Ease is 3 (Twice, computed from it, 6). The same for an Ease
// prompted by style, whose answer no code of a later piece puts back to its default.
TEST_F(WearerChoiceTest, AnAnswerAtTheFirstDialogHoldsThroughEveryLaterPiece)
{
    for (const char* kind : {"STATIC", "CONDITIONAL"}) {
        SCOPED_TRACE(kind);
        const auto open = [this, kind](double ease) {
            OpenData("runtime/wearers/askedagain.lw4");
            const lw::pMeasureType measure = lw::GetProject()->FindMeasure("Ease");
            ASSERT_NE(measure, nullptr);
            measure->SetType(kind, false);
            measure->SetConstant("OrigValue", ease);
        };
        open(2);
        const std::string text = MacroText();
        size_t mostAsks = 0;
        for (const Choice& choice : EveryChoice(text)) {
            auto wearer = std::make_shared<AnsweringWearer>(choice.script, "Ease", 3);
            const WearerRun run = RunMacroAs(text, wearer);
            ASSERT_TRUE(run.finished);
            open(3);
            const std::vector<lw::StyleTree*> chosen = Choose(choice.styles);
            ASSERT_FALSE(chosen.empty());
            std::string wearerOf;
            for (lw::StyleTree* style : chosen) wearerOf += " " + style->Data.Caption;
            SCOPED_TRACE("wearer of" + wearerOf);
            ASSERT_FALSE(wearer->offers.empty());
            Strings expectedOffers(wearer->offers.size(), "Ease 3");
            expectedOffers.front() = "Ease 2";
            EXPECT_EQ(wearer->offers, expectedOffers);
            mostAsks = std::max(mostAsks, wearer->offers.size());
            // Its points (a style that runs before the first dialog holds the default, as the run had
            // not asked the wearer yet), and the wearer's Ease at the end.
            const auto points = [](const Strings& lines) {
                Strings kept;
                std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                             [](const std::string& line) { return line.rfind("point ", 0) == 0; });
                return kept;
            };
            for (lw::StyleTree* style : chosen) {
                SCOPED_TRACE(style->Data.Caption);
                EXPECT_EQ(points(MacroShows(*style, {}, run)), points(WindowShows(*style, {})));
            }
            EXPECT_EQ(run.end.At("Var", lw::GetProject()->MeasureIndex("Ease")), 3);
        }
        EXPECT_EQ(mostAsks, 3u) << "no wearer is asked in three pieces";
    }
}

// Ease (2) is in the table Sizes and asked by Fitted, by the short sleeve and by the collar. When main()
// reads the table (Ease 5 in it), every dialog offers 5 and a wearer who accepts them all gets 5; when
// the table is not read, every dialog offers the default 2. The same for an Ease prompted by style.
TEST_F(WearerChoiceTest, AMeasurementAskedAgainOffersTheValueTheTableGaveIt)
{
    struct Case {
        const char* name;
        bool tableRead;
        const char* offer;  // at every dialog
        double ease;        // at the end of the run
    };
    const Case cases[] = {{"the table read", true, "Ease 5", 5}, {"the table not read", false, "Ease 2", 2}};
    for (const char* kind : {"STATIC", "CONDITIONAL"}) {
        SCOPED_TRACE(kind);
        OpenData("runtime/wearers/askedagain.lw4");
        lw::GetProject()->FindMeasure("Ease")->SetType(kind, false);
        auto* table = new lw::MeasurementTableType;
        table->Name = "Sizes";
        table->AddItem("Ease");
        lw::GetProject()->Tables.AddAtTail(table);
        const std::string text = MacroText();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            size_t mostAsks = 0;
            for (const Choice& choice : EveryChoice(text)) {
                auto wearer = std::make_shared<AcceptingWearer>(choice.script);
                auto tables = std::make_shared<TableSystem>(std::vector<double>{5});
                std::shared_ptr<lw::MacroSystemInterface> system = tables;
                if (!c.tableRead) system = std::make_shared<lw::HeadlessSystem>();
                const WearerRun run = RunMacroAs(text, wearer, system);
                ASSERT_TRUE(run.finished);
                SCOPED_TRACE("wearer of " + Wearer(choice.styles));
                if (c.tableRead) {
                    EXPECT_EQ(tables->read, Strings{"Sizes"});
                }
                ASSERT_FALSE(wearer->offers.empty());
                EXPECT_EQ(wearer->offers, Strings(wearer->offers.size(), c.offer));
                mostAsks = std::max(mostAsks, wearer->offers.size());
                EXPECT_EQ(run.end.At("Var", lw::GetProject()->MeasureIndex("Ease")), c.ease);
            }
            EXPECT_EQ(mostAsks, 3u) << "no wearer is asked in three pieces";
        }
    }
}

// Sizes lists Ease (asked by three pieces) and Cuff (default 1, asked by the short sleeve alone). A wearer
// of the short sleeve is offered the table's Cuff (3) when main() read the table and gets it by accepting,
// and the default otherwise: the style's ask offers the value Cuff holds, as it does for Ease.
TEST_F(WearerChoiceTest, AMeasurementOneStyleAsksOffersTheValueTheTableGaveIt)
{
    struct Case {
        const char* name;
        bool tableRead;
        const char* offer;  // at the sleeve's dialog
        double cuff;        // at the end of the run
    };
    const Case cases[] = {{"the table read", true, "Cuff 3", 3}, {"the table not read", false, "Cuff 1", 1}};
    for (const char* kind : {"STATIC", "CONDITIONAL"}) {
        SCOPED_TRACE(kind);
        OpenData("runtime/wearers/cuff.lw4");
        lw::GetProject()->FindMeasure("Cuff")->SetType(kind, false);
        const std::string text = MacroText();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            int sleeves = 0;
            for (const Choice& choice : EveryChoice(text)) {
                if (Wearer(choice.styles).find("Short") == std::string::npos) continue;
                ++sleeves;
                auto wearer = std::make_shared<AcceptingWearer>(choice.script);
                std::shared_ptr<lw::MacroSystemInterface> system = std::make_shared<lw::HeadlessSystem>();
                if (c.tableRead) system = std::make_shared<TableSystem>(std::vector<double>{5, 3});
                const WearerRun run = RunMacroAs(text, wearer, system);
                ASSERT_TRUE(run.finished);
                SCOPED_TRACE("wearer of " + Wearer(choice.styles));
                EXPECT_EQ(std::count(wearer->offers.begin(), wearer->offers.end(), c.offer), 1);
                EXPECT_EQ(run.end.At("Var", lw::GetProject()->MeasureIndex("Cuff")), c.cuff);
            }
            EXPECT_EQ(sleeves, 2) << "the short sleeve with either front";
        }
    }
}

// Ease, prompted by style and listed by no style, is asked once, by main() before the pieces, while the
// pattern reads it; a macro of the project whose points no longer read it asks it nowhere.
TEST_F(WearerChoiceTest, APromptedByStyleMeasurementIsAskedByMainOnlyWhileThePatternReadsIt)
{
    const auto asks = [](const std::string& text) {
        int count = 0;
        for (size_t at = text.find(" = CheckToMetric("); at != std::string::npos;
             at = text.find(" = CheckToMetric(", at + 1))
            ++count;
        return count;
    };
    OpenData("runtime/wearers/conditional.lw4");
    const std::string read = MacroText();
    EXPECT_EQ(asks(read), 1);
    EXPECT_LT(read.find("    Var[0] = CheckToMetric(2.5);\n"), read.find("    Flow0View0();\n"));
    lw::GetProject()->EachStyle([](lw::StyleTree& style) {
        for (const lw::pMacPointType& point : style.Data.Points)
            if (point && point->UsesMeasure("Ease")) point->StoreMeasureParam("X_Meas", "(None)");
    });
    const std::string unread = MacroText();
    EXPECT_EQ(asks(unread), 0);
    EXPECT_EQ(unread.find("\"Ease\""), std::string::npos);
}

}  // namespace
}  // namespace lwtest

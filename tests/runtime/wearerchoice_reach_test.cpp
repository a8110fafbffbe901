// Every choice a wearer can make at the macro's picture dialogs, against the window of the style that
// choice draws with the Style Manager on the same choice: a measurement of a later piece that waits for
// a point only some choices of an earlier piece have, a chosen style whose only child is Lined, and
// what is said about points a choice or a style does not have.
#include "drawing/drawingdata.h"
#include "evaluationfixture.h"
#include "model/project.h"
#include "runtimesupport.h"
#include "stylestarts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lwtest {
namespace {

using Strings = std::vector<std::string>;

// A wearer who picks a named item at every picture dialog that offers one, else the first item.
class ChoosingWearer : public lw::BorlandGraphicsClass {
public:
    explicit ChoosingWearer(Strings items) : m_items(std::move(items)) {}
    void StartPictureDialog(const std::string&) override
    {
        m_count = 0;
        m_answer = 0;
    }
    void AddPictureItem(const std::string& item, const std::string&) override
    {
        if (std::find(m_items.begin(), m_items.end(), item) != m_items.end()) m_answer = m_count;
        ++m_count;
    }
    int PictureResult() override { return m_answer; }

private:
    Strings m_items;
    int m_count = 0;
    int m_answer = 0;
};

// The node lines of each named object of a drawing listing, by object name.
std::map<std::string, Strings> NodesByObject(const Strings& listing)
{
    std::map<std::string, Strings> nodes;
    Strings* current = nullptr;
    for (const std::string& line : listing) {
        if (line.rfind("object ", 0) == 0) {
            const size_t at = line.find(" name=\"");
            current = at == std::string::npos ? nullptr
                                              : &nodes[line.substr(at + 7, line.find('"', at + 7) - at - 7)];
        } else if (current && line.rfind("node ", 0) == 0) {
            current->push_back(line.substr(line.find(':') + 2));
        }
    }
    return nodes;
}

class WearerReachTest : public EvaluationTest {
protected:
    WearerReachTest() { UseProgramDefinitions(); }

    // The earlier piece's style chosen in the Style Manager.
    void Choose(const std::string& piece, const std::string& caption)
    {
        lw::PieceType* found = project().FindPiece(piece);
        ASSERT_NE(found, nullptr) << piece;
        found->RenumberStyles();
        for (int n = 0; const lw::StyleTree* style = found->StyleAt(n, false); ++n)
            if (style->Data.Caption == caption) found->SetSelectedStyle(n);
        ASSERT_EQ(found->SelectedStyle()->Data.Caption, caption);
    }

    // The style's points and those it uses from earlier pieces, every measurement, and the nodes of
    // the style's own outlines, as the window drew them.
    Strings WindowCells(lw::StyleTree& style)
    {
        Strings cells = ProjectLines(style);
        const std::map<std::string, Strings> nodes =
            NodesByObject(style.Drawing ? DrawingLines(*style.Drawing) : Strings{});
        AppendOutlines(style, nodes, cells);
        return cells;
    }

    // The same cells read from the macro's run for the wearer.
    Strings MacroCells(lw::StyleTree& style, const lw::ProgramRun& run, const Strings& drawing)
    {
        project().RebuildPointNameTable();
        Strings cells = ArrayLines(style, {}, Arrays::OfGlobals(run.globals));
        AppendOutlines(style, NodesByObject(drawing), cells);
        return cells;
    }

    static void AppendOutlines(const lw::StyleTree& style, const std::map<std::string, Strings>& nodes,
                               Strings& cells)
    {
        for (const lw::ObjectType* object : style.Data.Objects) {
            const auto found = nodes.find(object->Name);
            cells.push_back("outline " + object->Name);
            if (found == nodes.end()) continue;
            for (const std::string& node : found->second) cells.push_back("  " + node);
        }
    }

    // Create Macro's macro run for a wearer who picks the item, with the drawing it left.
    DrawingRun RunFor(const std::string& item)
    {
        const std::string text = lw::theMacroWriter->GenerateMacro(1, project().Metric, true);
        lw::HostServices services = lw::ProgramHostServices();
        services.graphics = std::make_shared<ChoosingWearer>(Strings{item});
        DrawingRun run = RunAndListDrawing(text, true, services);
        EXPECT_EQ(run.run.end, lw::RunEnd::Finished) << run.run.errorText;
        return run;
    }

private:
    ScopedBuiltins m_builtins;  // the real drawing built-ins for the windows too
};

// Each project × each choice a wearer can make: the window of the later piece's style, drawn with
// the Style Manager on that choice, against the macro's run for a wearer who makes it; then the values
// the choice must give.
TEST_F(WearerReachTest, WindowAndMacroAgreeForEveryChoiceAWearerCanMake)
{
    struct Case {
        const char* fixture;
        const char* earlier;  // the piece whose style the wearer chooses
        const char* choice;   // the offered style, as the dialog offers it and the Style Manager names it
        const char* shown;    // the later piece's style
        Strings expected;     // cells the run must hold
        const char* drawnEarlier;  // the earlier piece's style the wearer gets
    };
    const Case cases[] = {
        // WaistDrop waits for CropHem, which only the Cropped bodice has: 1 for its wearer, Band below
        // Waist; the Full wearer's CropHem is where the start leaves it.
        {"runtime/wearers/bodice.lw4",
         "Bodice",
         "Cropped",
         "Skirt",
         {"point Waist 0 -7", "point Band 0 -8", "point CropHem 0 -6", "measure WaistDrop 1",
          "outline SkirtOutline", "  x=0 y=-7 kind=L notch=0", "  x=0 y=-8 kind=L notch=0"},
         "Cropped"},
        {"runtime/wearers/bodice.lw4",
         "Bodice",
         "Full",
         "Skirt",
         {"point Waist 0 -1", "point Band 0 -2", "measure WaistDrop 1"},
         "Full"},
        // Long's only child Lined is what the Long wearer gets: its lining hem reaches the back.
        {"runtime/wearers/front.lw4",
         "Front",
         "Long",
         "Back",
         {"point LiningHem 0 -13", "point BackLining 3 -13", "measure LiningDrop 3", "outline BackOutline",
          "  x=3 y=-10 kind=L notch=0", "  x=3 y=-13 kind=L notch=0"},
         "Lined"},
        {"runtime/wearers/front.lw4",
         "Front",
         "Short",
         "Back",
         {"point Hem 1 0", "point BackHem 4 0", "point BackLining 3 0", "measure LiningDrop 3"},
         "Short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + ", " + c.choice);
        OpenData(c.fixture);
        Choose(c.earlier, c.choice);
        lw::StyleTree& shown = Style(c.shown, c.shown);
        ASSERT_TRUE(Evaluate(shown, true));
        TakeMessages();
        const Strings window = WindowCells(shown);
        const DrawingRun run = RunFor(c.choice);
        TakeMessages();
        const Strings macro = MacroCells(shown, run.run, run.drawing);
        EXPECT_EQ(window, macro);
        for (const std::string& cell : c.expected) {
            EXPECT_NE(std::find(window.begin(), window.end(), cell), window.end()) << "window: " << cell;
            EXPECT_NE(std::find(macro.begin(), macro.end(), cell), macro.end()) << "macro: " << cell;
        }
        lw::PieceType& earlier = *project().FindPiece(c.earlier);
        earlier.RenumberStyles();
        const lw::StyleTree* drawn = earlier.FindStyle(c.drawnEarlier);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(Arrays::OfGlobals(run.run.globals).At("Flow", earlier.Index()), drawn->Data.StyleNumber);
        EXPECT_EQ(project().StylePerPiece(&shown).front(), drawn) << "the window's chain";
    }
}

// What the window says at a Show of the style with the Style Manager's choice, and what Create Macro
// says once for the whole macro: a point and a measurement computed from a point an earlier piece's
// choice lacks, and a piece-mate's point read by an outline's vertex or a logic point's result.
TEST_F(WearerReachTest, PointsAChoiceOrAStyleDoesNotHaveAreTold)
{
    const std::string kStyleValueLine =
        "Point BackHem uses @Style[Long] outside a test @Piece[Front].Value == @Style[Long]: style Long has "
        "choices below it, so no wearer's choice equals it";
    struct Case {
        const char* fixture;
        const char* earlier;
        const char* choice;
        const char* piece;
        const char* shown;
        Strings messages;
    };
    const Case cases[] = {
        {"runtime/wearers/bodice.lw4",
         "Bodice",
         "Full",
         "Skirt",
         "Skirt",
         {"Get Code Error: Point Waist uses point CropHem, which style Full does not have: "
          "Waist is at 0, -1\n"
          "Measurement WaistDrop uses point CropHem, which style Full does not have: WaistDrop is 1"}},
        {"runtime/wearers/bodice.lw4", "Bodice", "Cropped", "Skirt", "Skirt", {}},
        {"runtime/wearers/front.lw4",
         "Front",
         "Short",
         "Back",
         "Back",
         {"Get Code Error: Point BackLining uses point LiningHem, which style Short does not have: "
          "BackLining is at 3, 0\n"
          "Measurement LiningDrop uses point LiningHem, which style Short does not have: LiningDrop is 3"}},
        {"runtime/wearers/front.lw4", "Front", "Long", "Back", "Back", {}},
        {"runtime/wearers/front.lw4",
         "Front",
         "Front",
         "Front",
         "Short",
         {"Get Code Error: Logic point Check uses point LongHem, which style Short does not have: LongHem is "
          "at 0, 0\n"
          "Object ShortOutline uses point LongHem, which style Short does not have: LongHem is at 0, 0"}},
        {"runtime/wearers/front.lw4", "Front", "Front", "Front", "Lined", {}},
        // Vent, placed by a result of Vented's logic step, is a point of Vented that Plain does not have.
        {"runtime/wearers/placed.lw4",
         "Front",
         "Plain",
         "Front",
         "Plain",
         {"Get Code Error: Point PlainMark uses point Vent, which style Plain does not have: PlainMark is at "
          "1, -1"}},
        {"runtime/wearers/placed.lw4", "Front", "Vented", "Front", "Vented", {}},
        {"runtime/wearers/placed.lw4",
         "Front",
         "Plain",
         "Back",
         "Back",
         {"Get Code Error: Point BackVent uses point Vent, which style Plain does not have: BackVent is at "
          "10, 0\n"
          "Object BackOutline uses point Vent, which style Plain does not have: Vent is at 0, 0"}},
        {"runtime/wearers/placed.lw4", "Front", "Vented", "Back", "Back", {}},
        // Back's code compares @Style[Long], whose chain Long - Lined ends with choices below it, otherwise
        // than with a piece's value: no wearer's Flow holds its number, whatever the window is on.
        {"runtime/wearers/flowstylevalue.lw4",
         "Front",
         "Silk",
         "Back",
         "Back",
         {"Get Code Error: " + kStyleValueLine + ": BackHem is at 10, -12"}},
        {"runtime/wearers/flowstylevalue.lw4",
         "Front",
         "Lined",
         "Back",
         "Back",
         {"Get Code Error: " + kStyleValueLine + ": BackHem is at 10, -30"}},
        {"runtime/wearers/flowsubtree.lw4", "Front", "Silk", "Back", "Back", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + ", " + c.choice + ", " + c.shown);
        OpenData(c.fixture);
        Choose(c.earlier, c.choice);
        ASSERT_TRUE(Evaluate(Style(c.piece, c.shown), true));
        EXPECT_EQ(TakeMessages(), c.messages);
        ASSERT_TRUE(Evaluate(Style(c.piece, c.shown), false));
        EXPECT_EQ(TakeMessages(), Strings()) << "a redraw of the same style says nothing";
    }
    struct Macro {
        const char* fixture;
        Strings messages;
    };
    const Macro macros[] = {
        {"runtime/wearers/bodice.lw4",
         {"Get Code Error: Point Waist uses point CropHem, which style Full does not have: a wearer of Full "
          "gets Waist with CropHem at 0, 0\n"
          "Measurement WaistDrop uses point CropHem, which style Full does not have: a wearer of Full gets "
          "WaistDrop with CropHem at 0, 0"}},
        {"runtime/wearers/front.lw4",
         {"Get Code Error: Logic point Check uses point LongHem, which style Short does not have\n"
          "Object ShortOutline uses point LongHem, which style Short does not have\n"
          "Point BackLining uses point LiningHem, which style Short does not have: a wearer of Short gets "
          "BackLining with LiningHem at 0, 0\n"
          "Measurement LiningDrop uses point LiningHem, which style Short does not have: a wearer of Short "
          "gets "
          "LiningDrop with LiningHem at 0, 0"}},
        {"runtime/wearers/placed.lw4",
         {"Get Code Error: Point PlainMark uses point Vent, which style Plain does not have\n"
          "Point BackVent uses point Vent, which style Plain does not have: a wearer of Plain gets BackVent "
          "with Vent at 0, 0\n"
          "Object BackOutline uses point Vent, which style Plain does not have: a wearer of Plain gets "
          "BackOutline with Vent at 0, 0"}},
        {"runtime/wearers/flowstylevalue.lw4", {"Get Code Error: " + kStyleValueLine}},
        {"runtime/wearers/flowsubtree.lw4", {}},
    };
    for (const Macro& m : macros) {
        SCOPED_TRACE(m.fixture);
        OpenData(m.fixture);
        lw::theMacroWriter->GenerateMacro(1, project().Metric, true);
        EXPECT_EQ(TakeMessages(), m.messages);
    }
}

// A later piece's window drawn with the Style Manager on a style no wearer chooses tells what it draws
// otherwise than every wearer below that style gets it, whatever kind of item draws it, and nothing where
// some wearer below gets every item as drawn. unchosenvent.lw4: Long places Vent at 2, -22 by a step,
// Lined and Silk elsewhere; Short places it at 1, -10, Mini and Midi at the same place by other
// definitions. Back reads Vent in a point, a measurement, an outline and a text.
TEST_F(WearerReachTest, AWindowOfAStyleNoWearerChoosesTellsWhatItDrawsOtherwise)
{
    const std::string kLong =
        ", which the window draws from style Long otherwise than a wearer of Lined gets it";
    const std::string kStyleValue =
        "Get Code Error: Point BackHem uses @Style[Long] outside a test @Piece[Front].Value == @Style[Long]: "
        "style Long has choices below it, so no wearer's choice equals it: BackHem is at 10, -30\n";
    const std::string kBeltEnd =
        "Point BeltEnd uses BackHem, which the window draws from style Lined otherwise than a wearer of Silk "
        "gets it: BeltEnd is at 11, -30";
    struct Case {
        const char* fixture;
        const char* choice;
        const char* piece;
        const char* shown;
        Strings messages;
    };
    const Case cases[] = {
        {"runtime/wearers/unchosenvent.lw4",
         "Long",
         "Back",
         "Back",
         {"Get Code Error: Point BackVent uses Vent" + kLong + ": BackVent is at 12, -22\n" +
          "Point BackDrop uses VentDrop" + kLong + ": BackDrop is at 22.091, -1\n" +
          "Object BackLine uses Vent" + kLong + "\n" + "Object BackLabel uses Vent" + kLong + "\n" +
          "Measurement VentDrop uses Vent" + kLong + ": VentDrop is 22.091"}},
        {"runtime/wearers/unchosenvent.lw4", "Short", "Back", "Back", {}},
        {"runtime/wearers/flowsubtree.lw4", "Long", "Back", "Back", {}},
        {"runtime/wearers/flowsubtree.lw4", "Long", "Belt", "Belt", {}},
        {"runtime/wearers/flowsubtree.lw4", "Lined", "Back", "Back", {}},
        {"runtime/wearers/flowsubtree.lw4", "Lined", "Belt", "Belt", {}},
        // Back's BackHem tests @Style[Long] in a form no wearer's choice meets: the window draws it, and
        // Belt's BeltEnd that reads it, otherwise than every wearer below Lined gets them.
        {"runtime/wearers/flowstylevalue.lw4", "Long", "Belt", "Belt", {kStyleValue + kBeltEnd}},
        {"runtime/wearers/flowstylevalue.lw4", "Lined", "Belt", "Belt", {kStyleValue + kBeltEnd}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + ", Front on " + c.choice + ", " + c.shown);
        OpenData(c.fixture);
        Choose("Front", c.choice);
        ASSERT_TRUE(Evaluate(Style(c.piece, c.shown), true));
        EXPECT_EQ(TakeMessages(), c.messages);
    }
}

// The wearers below a style no wearer chooses are those the rules of every piece up to the window's let
// through. unchosenrule.lw4: Front's Plain has Long and Vented below it, and only Vented's step moves
// Hem to -4, -15; Back's Silk is withheld when Front is Long; Collar's Flat draws CollarLine from Hem.
// With Back on Silk the only wearer below Plain is Vented's, who gets CollarLine otherwise than the
// window draws it; with Back on Deep a wearer of Long gets it as drawn.
TEST_F(WearerReachTest, TheWearersBelowAStyleNoWearerChoosesAreThoseTheRulesLetThrough)
{
    struct Case {
        const char* front;  // the Style Manager's choices
        const char* back;
        Strings messages;
    };
    const Case cases[] = {
        {"Plain",
         "Silk",
         {"Get Code Error: Object CollarLine uses Hem, which the window draws from style Plain "
          "otherwise than a wearer of Vented gets it"}},
        {"Plain", "Deep", {}},
        {"Vented", "Silk", {}},
        {"Long", "Deep", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Front on ") + c.front + ", Back on " + c.back);
        OpenData("runtime/wearers/unchosenrule.lw4");
        Choose("Front", c.front);
        Choose("Back", c.back);
        ASSERT_TRUE(Evaluate(Style("Collar", "Flat"), true));
        EXPECT_EQ(TakeMessages(), c.messages);
    }
}

// Each Show of Plain opens a window whose first drawing tells that PlainMark reads Vent, which only
// Vented's step places, also when Plain was the style drawn last (the interpreter carries its values);
// a redraw of the same window says nothing more. Each Create Macro between them tells it too.
TEST_F(WearerReachTest, EveryShowAndEveryCreateMacroTellWhatAStyleLacks)
{
    const Strings shown = {
        "Get Code Error: Point PlainMark uses point Vent, which style Plain does not have: "
        "PlainMark is at 1, -1"};
    const std::string created =
        "Get Code Error: Point PlainMark uses point Vent, which style Plain does not have\n";
    OpenData("runtime/wearers/placed.lw4");
    Choose("Front", "Plain");
    lw::StyleTree& plain = Style("Front", "Plain");
    for (int show = 1; show <= 3; ++show) {
        SCOPED_TRACE("Show " + std::to_string(show));
        const auto window = std::make_shared<lw::BorlandGraphicsClass>(&plain);
        ASSERT_TRUE(lw::RebuildStyleDrawing(&plain, window));
        EXPECT_EQ(TakeMessages(), shown);
        ASSERT_TRUE(lw::RebuildStyleDrawing(&plain, window));
        EXPECT_EQ(TakeMessages(), Strings()) << "a redraw of the same window";
        lw::theMacroWriter->GenerateMacro(1, project().Metric, true);
        const Strings messages = TakeMessages();
        ASSERT_EQ(messages.size(), 1u) << "at Create Macro";
        EXPECT_EQ(messages.front().rfind(created, 0), 0u) << messages.front();
    }
}

// The skirt reads CropHem, which only the Cropped bodice has, from a plain point (Waist), a code point
// (Seam), a logic step's condition (Flare) and result (Tuck) and an outline's vertex (HemGuide); its
// Band is placed by Span, the distance from CropHem to CuffEnd, which only the Short sleeve has, so
// Span is computed in Short's function alone. Every choice that lacks a point an item reads is told
// once for that item: at a Show with the Style Manager on the wearer's choices, with the value the window
// drew, and at Create Macro once for the whole macro, with what its wearer gets.
TEST_F(WearerReachTest, EveryChoiceThatLacksAPointAnItemOfALaterPieceReadsIsToldOnce)
{
    const std::string fullLacks =
        "Point Waist uses point CropHem, which style Full does not have: Waist is at 0, -1\n"
        "Point Seam uses point CropHem, which style Full does not have: Seam is at 4, -1\n"
        "Logic point Flare uses point CropHem, which style Full does not have: CropHem is at "
        "0, 0\n"
        "Logic point Tuck uses point CropHem, which style Full does not have: CropHem is at "
        "0, 0\n"
        "Object HemGuide uses point CropHem, which style Full does not have: CropHem is at "
        "0, 0\n";
    struct Case {
        const char* bodice;  // the wearer's choices
        const char* sleeve;
        const char* piece;  // the window shown
        const char* shown;
        Strings messages;
    };
    const Case cases[] = {
        {"Cropped", "Short", "Skirt", "Skirt", {}},
        {"Cropped",
         "Long",
         "Skirt",
         "Skirt",
         {"Get Code Error: Measurement Span uses point CuffEnd, which style Long does not have: Span is 0"}},
        {"Full",
         "Short",
         "Skirt",
         "Skirt",
         {"Get Code Error: " + fullLacks +
          "Measurement Span uses point CropHem, which style Full does not have: Span is 9"}},
        {"Full",
         "Long",
         "Skirt",
         "Skirt",
         {"Get Code Error: " + fullLacks +
          "Measurement Span uses point CropHem, which style Full does not have: Span is 0\n"
          "Measurement Span uses point CuffEnd, which style Long does not have: Span is 0"}},
        // Span is computed in Short's function, from CropHem where the start leaves it for the Full wearer.
        {"Full",
         "Short",
         "Sleeve",
         "Short",
         {"Get Code Error: Measurement Span uses point CropHem, which style Full does not have: Span is 9"}},
        {"Cropped", "Short", "Sleeve", "Short", {}},
        {"Full", "Long", "Sleeve", "Long", {}},
        {"Full", "Short", "Bodice", "Full", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bodice) + " + " + c.sleeve + ", " + c.shown);
        OpenData("runtime/wearers/span.lw4");
        Choose("Bodice", c.bodice);
        Choose("Sleeve", c.sleeve);
        ASSERT_TRUE(Evaluate(Style(c.piece, c.shown), true));
        EXPECT_EQ(TakeMessages(), c.messages);
        ASSERT_TRUE(Evaluate(Style(c.piece, c.shown), false));
        EXPECT_EQ(TakeMessages(), Strings()) << "a redraw of the same style says nothing";
    }
    OpenData("runtime/wearers/span.lw4");
    lw::theMacroWriter->GenerateMacro(1, project().Metric, true);
    EXPECT_EQ(
        TakeMessages(),
        Strings{"Get Code Error: Measurement Span uses point CropHem, which style Full does not have: a "
                "wearer of Full gets Span with CropHem at 0, 0\n"
                "Point Waist uses point CropHem, which style Full does not have: a wearer of Full gets Waist "
                "with CropHem at 0, 0\n"
                "Point Seam uses point CropHem, which style Full does not have: a wearer of Full gets Seam "
                "with CropHem at 0, 0\n"
                "Logic point Flare uses point CropHem, which style Full does not have: a wearer of Full gets "
                "Flare with CropHem at 0, 0\n"
                "Logic point Tuck uses point CropHem, which style Full does not have: a wearer of Full gets "
                "Tuck with CropHem at 0, 0\n"
                "Object HemGuide uses point CropHem, which style Full does not have: a wearer of Full gets "
                "HemGuide with CropHem at 0, 0\n"
                "Measurement Span uses point CuffEnd, which style Long does not have: the macro does not "
                "compute Span in Long"});
}

// Every belt's top reads ShortHem, which only the Short front has. Tie is excluded with Long and Wide with
// Lined (Long's only child, whose children are Silk and Cotton), Bow with Silk: no Silk or Cotton wearer
// gets Tie or Wide, no Silk wearer Bow, so what they would read is told nowhere, neither at a Show with
// the Style Manager on that choice nor at Create Macro. Plain, which every wearer can get, and Bow for
// the Cotton wearer are told as ever.
TEST_F(WearerReachTest, AChoiceTheExclusionRulesWithholdFromAStyleIsNotTold)
{
    struct Case {
        const char* front;  // the Style Manager's choice
        const char* belt;   // the belt shown
        Strings messages;
    };
    const Case cases[] = {
        {"Silk", "Tie", {}},
        {"Cotton", "Tie", {}},
        {"Lined", "Tie", {}},
        {"Silk", "Wide", {}},
        {"Cotton", "Wide", {}},
        {"Silk", "Bow", {}},
        {"Cotton",
         "Bow",
         {"Get Code Error: Point BowTop uses point ShortHem, which style Cotton does not have: BowTop is at "
          "4, "
          "-1"}},
        {"Silk",
         "Plain",
         {"Get Code Error: Point PlainTop uses point ShortHem, which style Silk does not have: PlainTop is "
          "at "
          "1, -1"}},
        {"Short", "Tie", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.front) + ", " + c.belt);
        OpenData("runtime/wearers/subtree.lw4");
        Choose("Front", c.front);
        ASSERT_TRUE(Evaluate(Style("Belt", c.belt), true));
        EXPECT_EQ(TakeMessages(), c.messages);
    }
    OpenData("runtime/wearers/subtree.lw4");
    lw::theMacroWriter->GenerateMacro(1, project().Metric, true);
    EXPECT_EQ(
        TakeMessages(),
        Strings{"Get Code Error: Point PlainTop uses point ShortHem, which style Silk does not have: a "
                "wearer of Silk gets PlainTop with ShortHem at 0, 0\n"
                "Point PlainTop uses point ShortHem, which style Cotton does not have: a wearer of Cotton "
                "gets PlainTop with ShortHem at 0, 0\n"
                "Point BowTop uses point ShortHem, which style Cotton does not have: a wearer of Cotton "
                "gets BowTop with ShortHem at 0, 0"});
}

// A rule over two earlier pieces withholds a choice only when it holds whatever the wearer chooses for the
// other piece. Wide's BeltMark is made to read ShortMark, which only the Short front has; Wide is excluded
// with Cropped and CapSleeve, so a CroppedLined wearer who chooses LongSleeve still gets Wide and is told,
// until a second rule excludes Wide with Cropped and LongSleeve too.
TEST_F(WearerReachTest, ARuleOverTwoPiecesWithholdsAChoiceOnlyWithEveryChoiceOfTheOther)
{
    const std::string interlined =
        "Point BeltMark uses point ShortMark, which style Interlined does not have: a "
        "wearer of Interlined gets BeltMark with ShortMark at 0, 0";
    const std::string cropped =
        "Point BeltMark uses point ShortMark, which style CroppedLined does not have: "
        "a wearer of CroppedLined gets BeltMark with ShortMark at 0, 0";
    for (const bool both : {false, true}) {
        SCOPED_TRACE(both ? "excluded with either sleeve" : "excluded with CapSleeve");
        OpenData("runtime/wearers/rules.lw4");
        Point(Style("Front", "Short"), "FrontMark")->Name = "ShortMark";
        lw::StyleTree& wide = Style("Belt", "Wide");
        Point(wide, "BeltMark")->StorePointParam("From", "ShortMark");
        if (both) {
            auto* rule = new lw::ExclusionItem;
            rule->AddAtTail(new lw::PieceStyleType("Front", "Cropped"));
            rule->AddAtTail(new lw::PieceStyleType("Sleeve", "LongSleeve"));
            wide.Data.PopupSkip.AddAtTail(rule);
        }
        project().RebuildPointNameTable();
        lw::theMacroWriter->GenerateMacro(1, project().Metric, true);
        EXPECT_EQ(TakeMessages(), Strings{"Get Code Error: " + interlined + (both ? "" : "\n" + cropped)});
    }
}

// The same project's window against the macro's run for each pair of choices: the skirt's points, Span
// and outlines alike, Span 3 for the Cropped and Short wearer and 0 for a Long wearer.
TEST_F(WearerReachTest, WindowAndMacroAgreeForEveryPairOfChoicesOverTwoEarlierPieces)
{
    struct Case {
        const char* bodice;
        const char* sleeve;
        Strings expected;  // cells the window and the run must hold
    };
    const Case cases[] = {
        {"Cropped", "Short", {"point Waist 0 -7", "point Band 0 -10", "point Kick 5 -11", "measure Span 3"}},
        {"Cropped", "Long", {"point Waist 0 -7", "point Band 0 -7", "measure Span 0"}},
        {"Full", "Short", {"point Waist 0 -1", "point Band 0 -10", "point Kick 5 -5", "measure Span 9"}},
        {"Full", "Long", {"point Waist 0 -1", "point Band 0 -1", "point Seam 4 -1", "measure Span 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bodice) + " + " + c.sleeve);
        OpenData("runtime/wearers/span.lw4");
        Choose("Bodice", c.bodice);
        Choose("Sleeve", c.sleeve);
        lw::StyleTree& skirt = Style("Skirt", "Skirt");
        ASSERT_TRUE(Evaluate(skirt, true));
        TakeMessages();
        const Strings window = WindowCells(skirt);
        const std::string text = lw::theMacroWriter->GenerateMacro(1, project().Metric, true);
        TakeMessages();
        lw::HostServices services = lw::ProgramHostServices();
        services.graphics = std::make_shared<ChoosingWearer>(Strings{c.bodice, c.sleeve});
        const DrawingRun run = RunAndListDrawing(text, true, services);
        ASSERT_EQ(run.run.end, lw::RunEnd::Finished) << run.run.errorText;
        const Strings macro = MacroCells(skirt, run.run, run.drawing);
        EXPECT_EQ(window, macro);
        for (const std::string& cell : c.expected)
            EXPECT_NE(std::find(window.begin(), window.end(), cell), window.end()) << cell;
    }
}

// The back's Vented places Vent by a point, its Slit by a step's code result; the collar's CollarVent reads
// Vent. Where the rules leave out both for a wearer, the back's popup offers nothing and that wearer gets
// the back's root, without Vent: told at a Show of the collar with the Style Manager on that choice and at
// Create Macro, for the rules over one earlier piece and over two. Where no wearer's rules leave out both,
// the root is no wearer's choice and nothing is told.
TEST_F(WearerReachTest, AWearerTheRulesLeaveWithAPiecesRootIsToldWhatLaterPiecesLack)
{
    using Rule = std::vector<std::pair<const char*, const char*>>;
    struct Case {
        const char* name;
        Rule vented;  // the rule of each back style
        Rule slit;
        Strings show;   // Front Short, Sleeve Cap, the back's root; the collar shown
        Strings macro;  // at Create Macro
    };
    const std::string lacks = "Point CollarVent uses point Vent, which style Back does not have: ";
    const Case cases[] = {
        {"over one piece",
         {{"Front", "Short"}},
         {{"Front", "Short"}},
         {"Get Code Error: " + lacks + "CollarVent is at 10, 0"},
         {"Get Code Error: " + lacks + "a wearer of Back gets CollarVent with Vent at 0, 0"}},
        {"over two pieces",
         {{"Front", "Short"}, {"Sleeve", "Cap"}},
         {{"Front", "Short"}, {"Sleeve", "Cap"}},
         {"Get Code Error: " + lacks + "CollarVent is at 10, 0"},
         {"Get Code Error: " + lacks + "a wearer of Back gets CollarVent with Vent at 0, 0"}},
        // Vented is left out with Cap, Slit with Full: every wearer is offered one of them.
        {"over two pieces, never both",
         {{"Front", "Short"}, {"Sleeve", "Cap"}},
         {{"Front", "Short"}, {"Sleeve", "Full"}},
         {},
         {}},
    };
    const auto open = [this](const Case& c) {
        OpenData("runtime/wearers/rootchoice.lw4");
        for (const auto& [caption, pairs] : {std::pair{"Vented", &c.vented}, std::pair{"Slit", &c.slit}}) {
            lw::StyleTree& style = Style("Back", caption);
            style.Data.PopupSkip.Flush(true);
            auto* rule = new lw::ExclusionItem;
            for (const auto& [piece, named] : *pairs) rule->AddAtTail(new lw::PieceStyleType(piece, named));
            style.Data.PopupSkip.AddAtTail(rule);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c);
        lw::theMacroWriter->GenerateMacro(1, project().Metric, true);
        EXPECT_EQ(TakeMessages(), c.macro) << "at Create Macro";
        struct Shown {
            const char* front;
            const char* sleeve;
            const char* back;
            bool told;
        };
        for (const Shown& s : {Shown{"Short", "Cap", "Back", true}, Shown{"Long", "Cap", "Vented", false},
                               Shown{"Long", "Full", "Slit", false}}) {
            SCOPED_TRACE(std::string(s.front) + " " + s.sleeve + " " + s.back);
            open(c);
            Choose("Front", s.front);
            Choose("Sleeve", s.sleeve);
            Choose("Back", s.back);
            ASSERT_TRUE(Evaluate(Style("Collar", "Flat"), true));
            EXPECT_EQ(TakeMessages(), s.told ? c.show : Strings{}) << "at Show";
        }
    }
}

// With a popup of a later piece, going back to the Front popup follows the number the Long choice set:
// that of Lined, the end of Long's chain of only children.
TEST_F(WearerReachTest, GoingBackToTheChoiceOfAStyleWithOneChildTestsItsChainsEnd)
{
    OpenData("runtime/wearers/front.lw4");
    for (const char* caption : {"Plain", "Vented"}) {
        auto* style = new lw::StyleTree;
        style->Data.Caption = caption;
        project().FindPiece("Back")->Root->AppendChild(style);
    }
    const std::string macro = lw::theMacroWriter->GenerateMacro(1, project().Metric, true);
    TakeMessages();
    const size_t backward = macro.find("\nBackward()\n");
    ASSERT_NE(backward, std::string::npos);
    const std::string cases = macro.substr(backward, macro.find("\n  }\n", backward) - backward);
    EXPECT_NE(cases.find("    if (Flow[0] == 2) { index = 0; } \n"), std::string::npos) << cases;  // Lined
    EXPECT_EQ(cases.find("Flow[0] == 1)"), std::string::npos) << cases;                            // Long
    EXPECT_NE(cases.find("    if (Flow[0] == 3) { index = 0; } \n"), std::string::npos) << cases;  // Short
}

}  // namespace
}  // namespace lwtest

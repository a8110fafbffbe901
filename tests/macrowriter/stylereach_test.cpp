// What Create Macro tells of names a style's items read and its wearers lack, over small projects built
// in code: a name read above the step whose result places it, a distance from a name no wearer's
// choice places, read by a later piece, and exclusion rules that no popup asks.
#include "macrowriter/sections.h"
#include "macrowriter/writerfixture.h"
#include "model/measures.h"
#include "model/points.h"
#include "model/styles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lwtest {
namespace {

using Lines = std::vector<std::string>;

class StyleReachTest : public WriterTest {
protected:
    // A style with its start point, appended as the last child of parent.
    static lw::StyleTree& AddChild(lw::StyleTree& parent, const std::string& caption)
    {
        lw::StyleTree& style = AddStyle(parent, caption);
        AddPoint(style, "Start", lw::kStartKind);
        return style;
    }
    // A point placed from another: "name = from + offset".
    static lw::pMacPointType Placed(const std::string& name, const std::string& from)
    {
        lw::pMacPointType point = lw::MakePoint("Cord");
        point->SetNameRaw(name);
        point->StorePointParam("From", from);
        return point;
    }
    static void Append(lw::StyleTree& style, const lw::pMacPointType& point)
    {
        style.Data.Points.push_back(point);
    }
    // A logic step whose True list holds the results.
    static lw::pMacPointType Step(const std::string& name, const std::vector<lw::pMacPointType>& results)
    {
        lw::pMacPointType step = lw::MakePoint(lw::kIfKind);
        step->SetNameRaw(name);
        for (const lw::pMacPointType& result : results) step->True.push_back(result);
        return step;
    }
    lw::StyleTree& Front()
    {
        baseStyle().Data.Caption = "Front";
        if (baseStyle().Data.Points.empty()) AddPoint(baseStyle(), "Start", lw::kStartKind);
        return baseStyle();
    }

    // Front → Slit with FrontHem; Back → Wide → Short, Wide's step placing Vent (Short's too, with
    // `shortPlaces`); Collar → Flat, whose CollarMark reads VentDrop, the distance from Vent to FrontHem.
    void BuildLateReader(bool shortPlaces)
    {
        lw::StyleTree& slit = AddChild(Front(), "Slit");
        Append(slit, Placed("FrontHem", "Start"));
        lw::PieceType& back = AddPiece("Back");
        back.Root->Data.Caption = "Back";
        AddPoint(*back.Root, "Start", lw::kStartKind);
        lw::StyleTree& wide = AddChild(*back.Root, "Wide");
        Append(wide, Step("VentStep", {Placed("Vent", "Start")}));
        lw::StyleTree& shorter = AddChild(wide, "Short");
        if (shortPlaces) Append(shorter, Step("VentStep", {Placed("Vent", "Start")}));
        lw::PieceType& collar = AddPiece("Collar");
        collar.Root->Data.Caption = "Collar";
        AddPoint(*collar.Root, "Start", lw::kStartKind);
        lw::StyleTree& flat = AddChild(*collar.Root, "Flat");
        lw::pMacPointType mark = Placed("CollarMark", "Start");
        mark->StoreMeasureParam("X_Meas", "VentDrop");
        Append(flat, mark);
        lw::pMeasureType drop = AddMeasure("VentDrop", "0", "DIST");
        drop->StorePointParam("From", "Vent");
        drop->StorePointParam("To", "FrontHem");
    }

    static void AddRule(lw::StyleTree& style, const char* piece, const char* caption)
    {
        auto* rule = new lw::ExclusionItem;
        rule->AddAtTail(new lw::PieceStyleType(piece, caption));
        style.Data.PopupSkip.AddAtTail(rule);
    }

    // A new piece of that name: its root, with its start point.
    lw::StyleTree& AddRootOf(const std::string& name)
    {
        lw::PieceType& piece = AddPiece(name);
        piece.Root->Data.Caption = name;
        AddPoint(*piece.Root, "Start", lw::kStartKind);
        return *piece.Root;
    }

    // Front → Long, Short; Back → Lined (ruled "Front is Long" if `linedRuled`), Unlined, which alone
    // places Lining; Collar → Flat, ruled "Front is Short", whose CollarMark reads Lining, and Wide. A
    // wearer of Flat has Long, so never Lined where Lined's rule holds.
    void BuildRuledReader(bool linedRuled)
    {
        AddChild(Front(), "Long");
        AddChild(Front(), "Short");
        lw::StyleTree& back = AddRootOf("Back");
        lw::StyleTree& lined = AddChild(back, "Lined");
        if (linedRuled) AddRule(lined, "Front", "Long");
        Append(AddChild(back, "Unlined"), Placed("Lining", "Start"));
        lw::StyleTree& collar = AddRootOf("Collar");
        lw::StyleTree& flat = AddChild(collar, "Flat");
        AddRule(flat, "Front", "Short");
        Append(flat, Placed("CollarMark", "Lining"));
        AddChild(collar, "Wide");
    }

    // Front → Long, Short; Back → Lined, ruled "Front is Long", with Unlined beside it if `sibling`.
    void BuildRuled(bool sibling)
    {
        AddChild(Front(), "Long");
        AddChild(Front(), "Short");
        lw::StyleTree& back = AddRootOf("Back");
        AddRule(AddChild(back, "Lined"), "Front", "Long");
        if (sibling) AddChild(back, "Unlined");
    }
};

TEST_F(StyleReachTest, CreateMacroTellsANameReadBeforeAnyStyleOfTheWearerPlacesIt)
{
    struct Case {
        const char* name;
        std::function<void()> build;
        Lines lines;
    };
    const Case cases[] = {
        {"a result's name read above its step",
         [&] {
             Append(Front(), Placed("Mark", "Vent"));
             Append(Front(), Step("VentStep", {Placed("Vent", "Start")}));
         },
         {"Point Mark uses point Vent, which style Front places only after it"}},
        {"the same read below the step",
         [&] {
             Append(Front(), Step("VentStep", {Placed("Vent", "Start")}));
             Append(Front(), Placed("Mark", "Vent"));
         },
         {}},
        {"a later step's result read by an earlier step's result",
         [&] {
             Append(Front(), Step("MarkStep", {Placed("Mark", "Vent")}));
             Append(Front(), Step("VentStep", {Placed("Vent", "Start")}));
         },
         {"Logic point MarkStep uses point Vent, which style Front places only after it"}},
        {"a result read by a later result of the same step",
         [&] {
             Append(Front(), Step("VentStep", {Placed("Vent", "Start"), Placed("Mark", "Vent")}));
         },
         {}},
        {"a child that inherits the reader and places the name below it",
         [&] {
             lw::StyleTree& longer = AddChild(Front(), "Long");
             Append(longer, Placed("Mark", "Vent"));
             lw::StyleTree& deep = AddChild(longer, "Deep");
             Append(deep, Placed("Mark", "Vent"));
             Append(deep, Step("VentStep", {Placed("Vent", "Start")}));
         },
         {"Point Mark uses point Vent, which style Long does not have",
          "Point Mark uses point Vent, which style Deep places only after it"}},
        {"a distance from a name no wearer's choice places, read by a later piece",
         [&] { BuildLateReader(false); },
         {"Measurement VentDrop uses point Vent, which style Short does not have: a wearer of Short gets "
          "VentDrop with Vent at 0, 0"}},
        {"the same distance where every wearer's choice places the name", [&] { BuildLateReader(true); }, {}},
        {"an only child's exclusion rule, which no popup asks", [&] { BuildRuled(false); },
         {"Style 'Lined' is the only style below 'Back': its exclusion rules are never asked"}},
        {"the same rule with a sibling beside it", [&] { BuildRuled(true); }, {}},
        {"a choice of an earlier piece that no wearer of the reader makes, by the choice's own rule",
         [&] { BuildRuledReader(true); },
         {}},
        {"the same choice without its rule", [&] { BuildRuledReader(false); },
         {"Point CollarMark uses point Lining, which style Lined does not have: a wearer of Lined gets "
          "CollarMark with Lining at 0, 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::DeleteProject();
        lw::NewProject();
        c.build();
        const std::vector<lw::Message> lines = lw::UnreachedPoints(project()).MacroLines();
        Lines texts;
        for (const lw::Message& line : lines) texts.emplace_back(line.View());
        EXPECT_EQ(texts, c.lines);
    }
}

// A window's chain drawn with a style no wearer chooses for an earlier piece: a later style of the chain
// that reads what that style lacks is told for it, as the window draws it through that style; a drawn
// style a wearer chooses, or one that has the name, is not named. Front → Wide → Short, whose step
// places Vent (Wide's too, with `widePlaces`): no wearer chooses Wide, whose only child is Short. Back's
// BackMark reads Vent.
TEST_F(StyleReachTest, AnEarlierStyleOfTheChainIsToldWhatADrawnStyleNoWearerChoosesLacks)
{
    struct Case {
        const char* drawn;
        bool widePlaces;
        Lines lines;
    };
    const Case cases[] = {
        {"Wide", false, {"Point BackMark uses point Vent, which style Wide does not have"}},
        {"Wide", true, {}},
        {"Short", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.drawn) + (c.widePlaces ? ", Wide placing Vent" : ""));
        lw::DeleteProject();
        lw::NewProject();
        lw::StyleTree& wide = AddChild(Front(), "Wide");
        if (c.widePlaces) Append(wide, Step("WideStep", {Placed("Vent", "Start")}));
        lw::StyleTree& shorter = AddChild(wide, "Short");
        Append(shorter, Step("VentStep", {Placed("Vent", "Start")}));
        lw::PieceType& back = AddPiece("Back");
        back.Root->Data.Caption = "Back";
        AddPoint(*back.Root, "Start", lw::kStartKind);
        Append(*back.Root, Placed("BackMark", "Vent"));
        lw::StyleTree* drawn = std::string(c.drawn) == "Wide" ? &wide : &shorter;
        const lw::UnreachedPoints finder(project());
        EXPECT_EQ(finder.NoWearerChooses(*drawn), drawn == &wide);
        Lines texts;
        for (const lw::UnreachedPoint& each : finder.FindInEarlierPieces(*back.Root, {drawn}, true))
            texts.emplace_back(each.text.View());
        EXPECT_EQ(texts, c.lines);
    }
}

}  // namespace
}  // namespace lwtest

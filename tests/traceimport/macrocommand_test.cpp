// The MACRO entry: which style of every piece the macro drew, the drawing positions of the objects it
// drew, the note of those it hid, and what an entry without a drawing leaves in force.
#include "traceimport/importfixture.h"

#include "foundation/errors.h"
#include "model/popups.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

class MacroCommandTest : public ImportStepTest {
protected:
    // The captions of the drawn styles ("-" for a missing one), each after a blank.
    std::string DrawnCaptions()
    {
        std::string captions;
        for (const lw::StyleTree* style : command->DrawnStyles)
            captions += " " + (style ? style->Data.Caption : "-");
        return captions;
    }

    // The names of the objects of StyleObjectLists, list by list.
    std::string ListedObjects()
    {
        std::string names;
        for (const std::vector<lw::ObjectType*>& list : command->StyleObjectLists) {
            names += " [";
            for (const lw::ObjectType* object : list) names += " " + object->Name;
            names += " ]";
        }
        return names;
    }

    std::string HiddenNames()
    {
        std::string names;
        for (const lw::ObjectType* object : frontDrawn().Data.Objects)
            if (command->HiddenByMacro.count(object)) names += " " + object->Name;
        return names;
    }

    // A piece appended to the project whose root has the given children.
    lw::PieceType& PieceWithChildren(const std::string& name, std::initializer_list<const char*> children)
    {
        lw::PieceType& piece = AddPiece(name);
        for (const char* child : children) piece.Root->AddSubStyle(child);
        return piece;
    }

    static Node Choice(const char* index, int value)
    {
        return Input(1, "Macro Style", {{"Index", Text(index)}, {"Value", Number(value)}});
    }

    // A MACRO entry with the choices, "HiddenObjects" and one "End" object.
    TraceEntry AddMacro(std::vector<Node> choices, std::initializer_list<int> hidden)
    {
        TraceEntry entry = trace.Add("MACRO");
        for (Node& choice : choices) entry.AddInput(choice);
        entry.HiddenObjects(hidden).AddEnd(FixtureObject(0));
        return entry;
    }
};

// Only a piece whose root has two or more children consults a choice, counted over those pieces; the
// choice numbers the leaves in pre-order. Leaves: Front 0 Front Short, 1 Front Long Lined, 2 Front
// Cropped; Back is its own leaf; Cuff 0 Cuff Short Wide, 1 Cuff Long; Collar (one child) Collar Wide.
TEST_F(MacroCommandTest, EachPieceDrawsTheLeafItsChoiceNames)
{
    struct Case {
        const char* name;
        std::vector<Node> choices;
        const char* drawn;
    };
    const Case cases[] = {
        {"choices", {Choice("0", 2), Choice("1", 1)}, " Front Cropped Back Cuff Long Collar Wide"},
        {"choices in another order",
         {Choice("1", 0), Choice("0", 1)},
         " Front Long Lined Back Cuff Short Wide Collar Wide"},
        {"no choice", {}, " Front Short Back Cuff Short Wide Collar Wide"},
        {"index written 01",
         {Choice("01", 1), Choice("0", 2), Choice("0", 1)},
         " Front Cropped Back Cuff Short Wide Collar Wide"},
        {"other input kinds",
         {Input(1, "Mouse", {{"Index", Text("0")}, {"Value", Number(2)}})},
         " Front Short Back Cuff Short Wide Collar Wide"},
        {"no such leaf", {Choice("0", 3), Choice("1", -1)}, " - Back - Collar Wide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildTraceProject();
        PieceWithChildren("Cuff", {"Cuff Short", "Cuff Long"})
            .Root->FirstChild->AddSubStyle("Cuff Short Wide");
        PieceWithChildren("Collar", {"Collar Wide"});
        trace = TraceBuilder();
        AddMacro(c.choices, {0, 0, 0, 0});
        Begin();
        lw::ImportMacroCommand(*command);
        EXPECT_EQ(DrawnCaptions(), c.drawn);
        std::string roots;
        for (const lw::StyleTree* root : command->RootStyles) roots += " " + root->Data.Caption;
        EXPECT_EQ(roots, " Front Back Cuff Collar");
    }
}

// The drawing positions count, style by style, the objects whose "HiddenObjects" number is 0; the others
// are noted as hidden.
TEST_F(MacroCommandTest, HiddenObjectsAreLeftOutOfTheDrawingAndNoted)
{
    AddMacro({Choice("0", 1)}, {0, 2, 0, 0});
    AddMacro({Choice("0", 1)}, {0, 0, -1, 1});
    Begin();
    lw::ImportMacroCommand(*command);
    EXPECT_EQ(ListedObjects(), " [ FrontOutline Pocket ] [ BackOutline ]");
    EXPECT_EQ(HiddenNames(), " Facing");
    EXPECT_EQ(command->Trace.ObjectCount(lw::TraceDrawing::End), 1u);

    command->Trace.Entry = 1;  // a later run replaces the lists and the note
    lw::ImportMacroCommand(*command);
    EXPECT_EQ(ListedObjects(), " [ FrontOutline Facing ] [ ]");
    EXPECT_EQ(HiddenNames(), " Pocket");
    EXPECT_EQ(command->HiddenByMacro.size(), 2u);  // Pocket and BackOutline
}

// An entry whose "End" drawing holds no object leaves everything as the entry before it left it.
TEST_F(MacroCommandTest, AnEntryWithoutADrawingChangesNothing)
{
    AddMacro({Choice("0", 1)}, {0, 1, 0, 0});
    trace.Add("MACRO").AddInput(Choice("0", 2)).HiddenObjects({1, 1, 1, 1});
    Begin();
    lw::ImportMacroCommand(*command);
    command->Trace.Entry = 1;
    lw::ImportMacroCommand(*command);
    EXPECT_EQ(DrawnCaptions(), " Front Long Lined Back");
    EXPECT_EQ(ListedObjects(), " [ FrontOutline Pocket ] [ BackOutline ]");
    EXPECT_EQ(HiddenNames(), " Facing");

    BuildTraceProject();
    trace = TraceBuilder();
    trace.Add("MACRO").AddInput(Choice("0", 2));
    Begin();
    lw::ImportMacroCommand(*command);
    EXPECT_TRUE(command->DrawnStyles.empty());
    EXPECT_TRUE(command->RootStyles.empty());
    EXPECT_TRUE(command->StyleObjectLists.empty());
}

// The styles are numbered again as the macro numbers them, and the popups built for that are not left
// in the project's list: a macro made after the import would offer them a second time.
TEST_F(MacroCommandTest, StylesAreRenumberedAndNoPopupIsLeftBehind)
{
    lw::StyleTree* cropped = front().FindStyle("Front Cropped");
    cropped->Data.StyleNumber = 0;
    AddMacro({Choice("0", 1)}, {0, 1, 0, 0});
    Begin();
    lw::ImportMacroCommand(*command);
    EXPECT_EQ(cropped->Data.StyleNumber, 4);
    EXPECT_EQ(lw::ListCount(project().Popups), 0);

    auto* earlier = new lw::PopupData;  // one that was there before stays
    project().Popups.AddAtTail(earlier);
    Begin();
    lw::ImportMacroCommand(*command);
    ASSERT_EQ(lw::ListCount(project().Popups), 1);
    EXPECT_EQ(project().Popups.PeekHead(), earlier);
}

// "HiddenObjects" needs a whole number for every object of the drawn styles; a choice a whole "Value".
TEST_F(MacroCommandTest, MissingOrBrokenNumbersRaise)
{
    AddMacro({Choice("0", 1)}, {0, 1, 0});
    trace.Add("MACRO")
        .AddInput(Input(1, "Macro Style", {{"Index", Text("0")}, {"Value", Text("1.5")}}))
        .AddEnd(FixtureObject(0));
    Begin();
    EXPECT_THROW(lw::ImportMacroCommand(*command), lw::ConversionError);
    command->Trace.Entry = 1;
    EXPECT_THROW(lw::ImportMacroCommand(*command), lw::ConversionError);
    EXPECT_EQ(lw::ListCount(project().Popups), 0);
}

}  // namespace
}  // namespace lwtest

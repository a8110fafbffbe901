// Typed items: parameter defaults and stores, following a definition, copies, base renames.
#include "model/items.h"

#include "model/measures.h"
#include "model/points.h"
#include "modelfixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace lwtest {
namespace {

using lw::MakeMeasure;
using lw::MakePoint;

// The fixture adds nothing of its own: the empty subclass gives these cases their own suite name,
// and the project they register names in comes from ModelTest.
class ItemsTest : public ModelTest {};

TEST_F(ItemsTest, AbsentParametersReadAsDefaults)
{
    lw::pMacPointType item = MakePoint("Dart");
    // Nothing has been stored, so each getter falls back: points, measurements and strings to a
    // fixed text of their kind, a constant to the default its caller passes.
    EXPECT_EQ(item->GetPointParam("From"), "Start");
    EXPECT_EQ(item->GetMeasureParam("Meas"), "(None)");
    EXPECT_EQ(item->GetStringParam("Side"), "");
    EXPECT_EQ(item->GetConstant("Width", 2.5), 2.5);
    // Asked after the reads above on purpose: a getter that stored its fallback would make these
    // two true.
    EXPECT_FALSE(item->HasMeasureParam("Meas"));
    EXPECT_FALSE(item->HasConstant("Width"));
    // An unset divisor reads as 0 here, while a new MeasVarType starts with 1, so the two defaults
    // must not be taken for one another.
    EXPECT_EQ(item->GetMeasVarDivisor("Length"), 0.0);
}

TEST_F(ItemsTest, StoreAppendsThenReplacesInPlace)
{
    lw::pMacPointType item = MakePoint("Dart");
    // The result tells what happened to the list: true when the key was appended, false when an
    // existing key got a new value.
    EXPECT_TRUE(item->SetPointParam("To", "X"));
    EXPECT_TRUE(item->SetPointParam("From", "A"));
    EXPECT_TRUE(item->SetPointParam("Via", "Y"));
    EXPECT_FALSE(item->SetPointParam("From", "B"));
    // From was added second and stays second after its value went from A to B; a remove-and-append
    // would have put it last.
    EXPECT_EQ(Pairs(item->Points), "To=X From=B Via=Y");
    // The Store calls follow the same rule as the Set calls, on the same lists: To exists, so the
    // answer is false and Z replaces X at the head.
    EXPECT_FALSE(item->StorePointParam("To", "Z"));
    EXPECT_TRUE(item->StoreMeasureParam("Meas", "Waist"));
    EXPECT_FALSE(item->StoreMeasureParam("Meas", "Hip"));
    EXPECT_TRUE(item->StoreStringParam("Side", "Left"));
    EXPECT_EQ(Pairs(item->Points), "To=Z From=B Via=Y");
    EXPECT_EQ(Pairs(item->Measures), "Meas=Hip");
    EXPECT_EQ(Pairs(item->Strings), "Side=Left");
}

TEST_F(ItemsTest, KeysDifferByCase)
{
    lw::pMacPointType item = MakePoint("Dart");
    item->SetPointParam("From", "A");
    // True means that a second key was appended, so "From" and "from" are separate entries with
    // separate values.
    EXPECT_TRUE(item->SetPointParam("from", "B"));
    EXPECT_EQ(item->GetPointParam("From"), "A");
    EXPECT_EQ(item->GetPointParam("from"), "B");
}

TEST_F(ItemsTest, ConstantsKeepInsertionOrderAndReplaceTheFirst)
{
    lw::pMacPointType item = MakePoint("Dart");
    // Set and Store are mixed to show that they share one list. The steps give B=1, then B=1 A=2,
    // then B=3 A=2, hence two entries with B still at the head.
    item->SetConstant("B", 1);
    item->StoreConstant("A", 2);
    item->SetConstant("B", 3);
    ASSERT_EQ(lw::ListCount(item->Constants), 2);
    EXPECT_EQ(item->Constants.PeekHead()->Name, "B");
    EXPECT_EQ(item->GetConstant("B", 0), 3);
    // A measurement variable is no object of its own on the item: its parts are ordinary
    // parameters whose keys are the variable's name with a suffix, such as Len_Meas and Len_Off.
    item->SetMeasVarMeasure("Len", "Waist");
    item->SetMeasVarOffset("Len", 1.5);
    item->SetMeasVarDivisor("Len", 4);
    EXPECT_EQ(item->GetMeasureParam("Len_Meas"), "Waist");
    EXPECT_EQ(item->GetConstant("Len_Off", 0), 1.5);
    EXPECT_EQ(item->GetMeasVarDivisor("Len"), 4);
}

TEST_F(ItemsTest, UsesPointIgnoresTheNameKeyButRenameRewritesIt)
{
    lw::pMeasureType item = MakeMeasure("M", "1", "STATIC");
    item->SetPointParam("Name", "A");
    // UsesPoint leaves the value under "Name" out of account, whereas HasPointValue looks at the
    // values under all keys, so the two answers differ for the same item.
    EXPECT_FALSE(item->UsesPoint("A"));
    EXPECT_TRUE(item->HasPointValue("A"));
    // The rename goes by value and does not skip "Name", so a false answer from UsesPoint does not
    // mean that a rename leaves the item unchanged.
    item->RenamePoint("A", "B");
    EXPECT_EQ(item->GetPointParam("Name"), "B");
}

TEST_F(ItemsTest, RenamesNeverChangeTheOtherKindsName)
{
    lw::pMeasureType measure = MakeMeasure("A", "1", "STATIC");
    // Points and measurements have separate names: a point rename passes by a measurement that
    // happens to be called A too.
    measure->RenamePoint("A", "B");
    EXPECT_EQ(measure->Name, "A");
    measure->RenameMeasure("A", "B");
    EXPECT_EQ(measure->Name, "B");

    lw::pMacPointType point = MakePoint("Dart");
    // The name is written directly, so that point and measurement parameter both hold A and only
    // the parameter may follow the rename.
    point->Name = "A";
    point->SetMeasureParam("Meas", "A");
    point->RenameMeasure("A", "B");
    EXPECT_EQ(point->Name, "A");
    EXPECT_EQ(point->GetMeasureParam("Meas"), "B");
}

TEST_F(ItemsTest, MeasVarTextOfANewVariable)
{
    lw::MeasVarType variable("Len");
    // The text is laid out as measure / divisor + offset, and the defaults 1 and 0 leave the
    // measurement's value as it is.
    EXPECT_EQ(variable.Text(), "(None) / 1 + 0");
    variable.Measure = "Waist";
    variable.Divisor = 2.5;
    // The plus sign is a fixed part of the text, so a negative offset gives "+ -0.125" and not "-
    // 0.125".
    variable.Offset = -0.125;
    EXPECT_EQ(variable.Text(), "Waist / 2.5 + -0.125");
}

TEST_F(ItemsTest, CopyFromCopiesNameWithoutRegisteringAndKeepsTheMark)
{
    lw::pMacPointType source = MakePoint("Dart");
    // Assigning Name directly keeps the project's name list out of it; if the name turns up there
    // at the end, CopyFrom put it there.
    source->Name = "Unregistered";
    source->ChangeMark = 0;
    source->Memo = "note";
    source->SetPointParam("From", "A");
    source->SetConstant("Width", 2);
    source->SetConstant("Width2", 3);
    lw::pMacPointType copy = MakePoint("Cord");
    // This key must be gone afterwards, which shows that the lists are replaced and not merged.
    copy->SetPointParam("Old", "X");
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->Name, "Unregistered");
    EXPECT_EQ(copy->Type, "Dart");
    EXPECT_EQ(copy->ChangeMark, 0u);
    EXPECT_EQ(copy->Memo, "note");
    EXPECT_EQ(Pairs(copy->Points), "From=A");
    EXPECT_EQ(copy->GetConstant("Width2", 0), 3);
    EXPECT_FALSE(project().PointNames.Contains("Unregistered", false));
}

TEST_F(ItemsTest, CopyFromItselfKeepsTheParameters)
{
    lw::pMeasureType item = MakeMeasure("M", "1", "STATIC");
    item->SetPointParam("From", "A");
    // Source and target are the same lists here: a copy that emptied the target before reading the
    // source would lose the parameters.
    item->CopyFrom(*item);
    EXPECT_EQ(Pairs(item->Points), "From=A");
    // OrigValue comes from the "1" given to MakeMeasure; the fallback -1 would show that the
    // constant was lost.
    EXPECT_EQ(item->GetConstant("OrigValue", -1), 1);
}

// The definition of the cases below: points To, Via; measure Meas; constants Width, Depth; strings
// Side (choices Left, Right); a component Width with InitValue 1.5.
std::unique_ptr<lw::DefinitionClass> CaseDefinition()
{
    std::unique_ptr<lw::DefinitionClass> definition(
        MakeDefinition("Kind", {"To", "Via"}, {"Meas"}, {"Width", "Depth"}, {"Side"}));
    // Left is the element's first choice and Right is appended after it; the order matters because
    // an item without a value gets the first choice.
    auto* side = new lw::StringListElement("Side", "Left");
    side->Choices.AddAtTail(new std::string("Right"));
    definition->StringListHash.Add(side);
    auto* width = new lw::Component;
    // The component is tied to the constant by its name alone. Depth has no component of its name
    // and therefore starts at 0.
    width->Name = "Width";
    width->InitValue = 1.5;
    definition->Components.AddAtTail(width);
    return definition;
}

TEST_F(ItemsTest, ApplyDefinitionCases)
{
    // Each row prepares a fresh item and gives its lists after the definition was applied. The
    // prepare functions capture nothing, as a plain function pointer requires.
    struct Case {
        const char* name;
        void (*prepare)(lw::LoomwiseRoot&);
        const char* points;
        const char* measures;
        const char* strings;
        double width;
    };
    // The kinds are treated differently: missing constants and strings are added, while missing
    // points and measurements are not; those are only repaired when empty or dropped when unknown.
    const Case cases[] = {
        {"empty item gains no point keys, constants from components, the first choice",
         [](lw::LoomwiseRoot&) {}, "", "", "Side=Left", 1.5},
        {"empty point value becomes Start, unknown key goes",
         [](lw::LoomwiseRoot& item) {
             item.SetPointParam("Gone", "G");
             item.SetPointParam("To", "");
         },
         "To=Start", "", "Side=Left", 1.5},
        {"empty measurement becomes (None), other keys go",
         [](lw::LoomwiseRoot& item) {
             item.SetMeasureParam("Meas", "");
             item.SetMeasureParam("Other", "Hip");
         },
         "", "Meas=(None)", "Side=Left", 1.5},
        {"a chosen text stays, a text the definition does not name goes, Picture stays",
         [](lw::LoomwiseRoot& item) {
             item.SetStringParam("Side", "Right");
             item.SetStringParam("Colour", "Red");
             item.SetStringParam("Picture", "waist");
         },
         "", "", "Side=Right Picture=waist", 1.5},
        {"an existing constant keeps its value", [](lw::LoomwiseRoot& item) { item.SetConstant("Width", 3); },
         "", "", "Side=Left", 3},
    };
    const auto definition = CaseDefinition();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::pMacPointType item = MakePoint("Kind");
        c.prepare(*item);
        item->ApplyDefinition(*definition);
        EXPECT_EQ(Pairs(item->Points), c.points);
        EXPECT_EQ(Pairs(item->Measures), c.measures);
        EXPECT_EQ(Pairs(item->Strings), c.strings);
        // The fallback -1 tells a missing constant from one that was added with the value 0.
        EXPECT_EQ(item->GetConstant("Width", -1), c.width);
        EXPECT_EQ(item->GetConstant("Depth", -1), 0.0);  // no component: 0
    }
}

TEST_F(ItemsTest, ApplyDefinitionKeepsOrigValueAndDropsOtherConstants)
{
    lw::pMeasureType item = MakeMeasure("M", "7", "STATIC");
    item->SetConstant("Stale", 1);
    // The definition is a temporary that is destroyed at the end of this statement, so the checks
    // below also need the item to stand without it.
    item->ApplyDefinition(*CaseDefinition());
    // The definition does not name OrigValue either, yet it stays with its 7, while Stale is
    // dropped.
    EXPECT_EQ(item->GetConstant("OrigValue", -1), 7);
    EXPECT_FALSE(item->HasConstant("Stale"));
}

TEST_F(ItemsTest, ApplyDefinitionRemovesEveryFailingEntryWhateverItsPlace)
{
    lw::pMacPointType item = MakePoint("Kind");
    // The failing keys stand at the head, in the middle and at the tail, with B and C next to each
    // other, so that a removal which skips the following entry would leave one behind.
    item->SetPointParam("A", "1");
    item->SetPointParam("To", "2");
    item->SetPointParam("B", "3");
    item->SetPointParam("C", "4");
    item->ApplyDefinition(*CaseDefinition());
    EXPECT_EQ(Pairs(item->Points), "To=2");
}

TEST_F(ItemsTest, SyncAndApplyFindTheDefinitionByKind)
{
    // Both definitions must be listed before the items are made, because a measurement takes its
    // constants from the definition of its kind at that moment.
    lw::MeasureWidgetList.AddAtTail(MakeDefinition("DIST", {"From", "To"}, {}, {"Width"}, {}));
    lw::PointWidgetList.AddAtTail(MakeDefinition("Dart", {}, {"Meas"}, {}, {}));
    lw::pMeasureType measure = MakeMeasure("M", "2", "DIST");
    EXPECT_TRUE(measure->HasConstant("Width"));
    EXPECT_EQ(measure->GetConstant("OrigValue", 0), 2);

    lw::pMacPointType point = MakePoint("Dart");
    EXPECT_FALSE(point->HasMeasureParam("Meas"));  // points do not follow their kind by themselves
    // Applying a definition adds no measurement key, so an empty one is stored first; its change
    // to (None) shows that the definition was found.
    point->SetMeasureParam("Meas", "");
    point->ApplyPointDefinition();
    EXPECT_EQ(point->GetMeasureParam("Meas"), "(None)");

    lw::pMacPointType code = MakePoint("Code");
    // Had some definition been applied that lacks X, this key would have been dropped.
    code->SetPointParam("X", "A");
    code->ApplyPointDefinition();  // no definition for code points: nothing changes
    EXPECT_EQ(Pairs(code->Points), "X=A");
}

}  // namespace
}  // namespace lwtest

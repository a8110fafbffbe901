// Measurements: construction, display text, copies, the propagating rename, formulas and look-ups.
#include "model/measures.h"

#include "foundation/errors.h"
#include "model/measuretables.h"
#include "model/measureuse.h"
#include "modelfixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lwtest {
namespace {

using lw::MakeMeasure;

// Checks measurements from construction to look-up inside a project with styles, points and
// tables. The tests build their state with the fixture's helpers, then read the outcome from the
// measurement, the project or the recorded display calls. Other objects refer to a measurement by
// its name as text, so one Rename has to reach parameters, point code, logic steps, tables and
// dependency sets. The look-ups rest on the order of the project's list, whose front entry is
// (None).
class MeasuresTest : public ModelTest {};

TEST_F(MeasuresTest, NewProjectBeginsWithTheNoneEntry)
{
    ASSERT_EQ(project().Measurements.size(), 1u);
    const lw::pMeasureType& none = project().Measurements.front();
    EXPECT_EQ(none->Name, "(None)");
    EXPECT_EQ(none->Type, "(None)");
    EXPECT_EQ(none->Value, 0.0);
    // The second argument is what GetConstant gives when the constant is absent; with -1 there, a
    // result of 0 proves that OrigValue really is stored.
    EXPECT_EQ(none->GetConstant("OrigValue", -1), 0.0);
}

TEST_F(MeasuresTest, ConstructorReadsTheValueAndKeepsItAsOrigValue)
{
    // The blanks around the number are part of the test: they must not make the text invalid.
    lw::pMeasureType measure = MakeMeasure("Waist", " 70.5 ", "STATIC");
    EXPECT_EQ(measure->Name, "Waist");
    EXPECT_EQ(measure->Value, 70.5);
    EXPECT_EQ(measure->GetConstant("OrigValue", 0), 70.5);
    EXPECT_EQ(measure->ChangeMark, 1u);
    EXPECT_EQ(measure->ClassName(), "MeasureType");
    EXPECT_TRUE(measure->IsMeasure());
}

TEST_F(MeasuresTest, DefinitionOrigValueIsReplacedNotDoubled)
{
    // This definition lists OrigValue among the constants of MATH, so the constructor meets that
    // name twice: once from the definition and once for the value it was given. It has to end as
    // one entry holding 4.
    lw::MeasureWidgetList.AddAtTail(MakeDefinition("MATH", {}, {"To"}, {"OrigValue", "ToScale"}, {}));
    lw::pMeasureType measure = MakeMeasure("M", "4", "MATH");
    int origValues = 0;
    // Each comparison counts as 0 or 1, so the sum is the number of constants with that name.
    // GetConstant alone could not show a second one.
    for (const lw::DoubleElement* element : measure->Constants) origValues += element->Name == "OrigValue";
    EXPECT_EQ(origValues, 1);
    EXPECT_EQ(measure->GetConstant("OrigValue", 0), 4);
    EXPECT_EQ(measure->GetMeasureParam("To"), "(None)");
}

TEST_F(MeasuresTest, ValueTextThatIsNotANumberThrows)
{
    // The whole text has to be a number with a decimal point: nothing at all, a decimal comma and
    // a unit after the digits are each refused rather than read as far as they go.
    for (const char* text : {"", "abc", "1,5", "12cm"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(MakeMeasure("M", text, "STATIC"), lw::ConversionError);
    }
}

TEST_F(MeasuresTest, TryMakeMeasureReportsABadValueText)
{
    // Where MakeMeasure throws, this variant shows the error and returns null, so its callers have
    // to test the result.
    EXPECT_EQ(lw::TryMakeMeasure("M", "1,5", "STATIC"), nullptr);
    ASSERT_EQ(display.CallCount("ShowError"), 1);
    EXPECT_NE(display.LastCall("ShowError").args[0].find("1,5"), std::string::npos);
    lw::pMeasureType good = lw::TryMakeMeasure("M", "1.5", "STATIC");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->Value, 1.5);
    // Still one call, the one from the bad text: a good value adds no message.
    EXPECT_EQ(display.CallCount("ShowError"), 1);
}

TEST_F(MeasuresTest, DisplayTextHasThreeDecimalsAndTheDependentMark)
{
    struct Case {
        const char* value;
        const char* text;
    };
    // Values are rounded, not cut (0.6666... gives 0.667), and a large one is written out in full
    // instead of with an exponent.
    const Case cases[] = {{"70", "Waist (70.000)"},
                          {"0.6666666666666666", "Waist (0.667)"},
                          {"-1.5", "Waist (-1.500)"},
                          {"1e20", "Waist (100000000000000000000.000)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(MakeMeasure("Waist", c.value, "STATIC")->DisplayText(), c.text);
    }
    // From here to the end of the test the locale writes decimals with a comma; the text must keep
    // its point, because measurements are also looked up by their display text.
    CommaLocale comma;
    lw::pMeasureType waist = AddMeasure("Waist", "70");
    baseStyle().Data.SetDependantMeasure("Waist", true);
    EXPECT_EQ(waist->DisplayText(), "Waist (70.000) D");
}

TEST_F(MeasuresTest, NoneEntryIsNeverDependent)
{
    // The style does list (None) as dependent, yet the text below has no D: the entry itself is
    // left out of the marking, whatever the styles hold.
    baseStyle().Data.SetDependantMeasure("(None)", true);
    EXPECT_EQ(project().Measurements.front()->DisplayText(), "(None) (0.000)");
}

// The Style Manager's list gathers the dependent marks in one pass over the styles; each measurement's
// text is the one that asking every style about it alone gives.
TEST_F(MeasuresTest, DependentMarksGatheredAtOnceEqualThoseAskedOneByOne)
{
    // Waist and waist differ only in case, so the gathered marks and the single questions must
    // agree on how case counts.
    for (const char* name : {"Waist", "waist", "Hip", "Neck", "Arm"}) AddMeasure(name, "2");
    auto* child = new lw::StyleTree;
    child->Data.Caption = "Child";
    baseStyle().AppendChild(child);
    lw::PieceType& second = AddPiece("Second");
    baseStyle().Data.SetDependantMeasure("(None)", true);
    baseStyle().Data.SetDependantMeasure("Hip", true);
    child->Data.SetDependantMeasure("Waist", true);
    second.Root->Data.SetDependantMeasure("Neck", true);
    // No measurement has this name. A style may hold such a leftover, and gathering the marks must
    // pass over it.
    second.Root->Data.SetDependantMeasure("Gone", true);
    // Built after the marks are set, since it gathers them from the styles in one pass.
    const lw::MeasureUse use(project());
    for (const lw::pMeasureType& measure : project().Measurements) {
        SCOPED_TRACE(measure->Name);
        EXPECT_EQ(use.DisplayText(*measure), measure->DisplayText());
    }
    EXPECT_EQ(use.DisplayText(*project().FindMeasure("Neck")), "Neck (2.000) D") << "another piece's style";
    EXPECT_EQ(use.DisplayText(*project().FindMeasure("Waist")), "Waist (2.000) D") << "a sub-style";
    EXPECT_EQ(use.DisplayText(*project().FindMeasure("Arm")), "Arm (2.000)");
    EXPECT_EQ(use.DisplayText(*project().Measurements.front()), "(None) (0.000)");
}

TEST_F(MeasuresTest, CloneCopiesEverythingButTheValue)
{
    lw::pMeasureType measure = MakeMeasure("Hip", "12.5", "STATIC");
    measure->Memo = "round";
    measure->SetMeasureParam("To", "Waist");
    std::unique_ptr<lw::LoomwiseRoot> clone = measure->Clone();
    auto* copy = dynamic_cast<lw::MeasureType*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // The value starts again at 0 while OrigValue goes along as a constant, so the 12.5 can still
    // be read from the copy.
    EXPECT_EQ(copy->Value, 0.0);
    EXPECT_EQ(copy->GetConstant("OrigValue", 0), 12.5);
    EXPECT_EQ(copy->Name, "Hip");
    EXPECT_EQ(copy->Type, "STATIC");
    EXPECT_EQ(copy->Memo, "round");
    EXPECT_EQ(copy->GetMeasureParam("To"), "Waist");
}

TEST_F(MeasuresTest, RenamePropagatesIntoMeasuresPointsAndCode)
{
    lw::pMeasureType hip = AddMeasure("Hip");
    lw::pMeasureType formula = AddMeasure("Half", "1", "MATH");
    formula->SetMeasureParam("To", "Hip");
    // A measurement reference of this kind is stored as the parameter Len_Meas, which is the name
    // the checks below read.
    formula->SetMeasVarMeasure("Len", "Hip");
    // Even the (None) entry at the front has its parameters searched, so a walk that began at the
    // first real measurement would miss this one.
    project().Measurements.front()->SetMeasureParam("Odd", "Hip");
    lw::pMacPointType point = AddPoint(baseStyle(), "P");
    point->SetMeasVarMeasure("Dist", "Hip");
    // Only the whole name between the brackets counts as a reference. Hip] is replaced; Hips and
    // HipLine, which merely begin with it, stay, so the first two terms read alike afterwards.
    point->CodeData = "x = @Measure[Hip].Value + @Measure[Hips].Value + @Measure[HipLine].Value;";
    lw::PieceType& second = AddPiece("Back");
    lw::pMacPointType other = AddPoint(*second.Root, "Q", "If");
    // This step is not in the project's list; it lives only in the True branch of a logic point of
    // another piece, so Rename has to go down into those branches to find it.
    auto step = MakeMeasure("Step", "1", "MATH");
    step->SetMeasureParam("From", "Hip");
    other->True.push_back(step);

    hip->Rename("Hips");
    EXPECT_EQ(hip->Name, "Hips");
    EXPECT_EQ(formula->GetMeasureParam("To"), "Hips");
    EXPECT_EQ(formula->GetMeasureParam("Len_Meas"), "Hips");
    EXPECT_EQ(project().Measurements.front()->GetMeasureParam("Odd"), "Hips");
    EXPECT_EQ(point->GetMeasureParam("Dist_Meas"), "Hips");
    EXPECT_EQ(point->CodeData, "x = @Measure[Hips].Value + @Measure[Hips].Value + @Measure[HipLine].Value;");
    EXPECT_EQ(step->GetMeasureParam("From"), "Hips");
    // Many places change, but the display is refreshed once for the whole rename.
    EXPECT_EQ(display.CallCount("RefreshIfChanged"), 1);
    EXPECT_EQ(display.LastCall("RefreshIfChanged").args[0], "true");
}

// A logic point of an early style that holds the very measurement renames it while the styles are
// walked; the styles after it must still have their references renamed.
TEST_F(MeasuresTest, RenameReachesLaterStylesWhenALogicPointHoldsTheMeasurementItself)
{
    lw::pMeasureType hip = AddMeasure("Hip");
    lw::pMacPointType logic = AddPoint(baseStyle(), "L", "If");
    // The branch holds the same object as the project's list, not a copy, so the walk meets hip
    // itself while it is still looking for references to the old name.
    logic->True.push_back(hip);
    lw::pMacPointType later = AddPoint(*AddPiece("Back").Root, "P");
    later->CodeData = "x = @Measure[Hip].Value;";
    later->SetMeasVarMeasure("Dist", "Hip");
    lw::pMeasureType user = AddMeasure("User", "1", "MATH");
    user->SetMeasureParam("To", "Hip");

    // If the walk read the old name from the measurement at each step, it would look for Hips once
    // the logic point had been handled, and the point in Back would keep Hip.
    hip->Rename("Hips");
    EXPECT_EQ(hip->Name, "Hips");
    EXPECT_EQ(later->CodeData, "x = @Measure[Hips].Value;");
    EXPECT_EQ(later->GetMeasureParam("Dist_Meas"), "Hips");
    EXPECT_EQ(user->GetMeasureParam("To"), "Hips");
}
TEST_F(MeasuresTest, RenameOfAMeasurementStillNamedStartOnlySetsTheName)
{
    lw::pMeasureType fresh = MakeMeasure("Start", "0", "STATIC");
    // Put into the project, unlike the nameless one in the next test, so being in the list is not
    // what decides whether a rename is propagated.
    project().Measurements.push_back(fresh);
    lw::pMeasureType other = AddMeasure("Other");
    other->SetMeasureParam("To", "Start");
    fresh->Rename("Chest");
    EXPECT_EQ(fresh->Name, "Chest");
    // Another measurement does refer to Start, yet its parameter stays: a measurement still called
    // Start counts as not yet named.
    EXPECT_EQ(other->GetMeasureParam("To"), "Start");
    EXPECT_EQ(display.CallCount("RefreshIfChanged"), 0);
    // Renaming to the name it already has must not cause a refresh either.
    fresh->Rename("Chest");
    EXPECT_EQ(display.CallCount("RefreshIfChanged"), 0);
}

// A new measurement is named by its first OK: the empty references of the project (an offset without
// measurement, a parameter left empty) are not references to it and stay empty.
TEST_F(MeasuresTest, RenameOfANewNamelessMeasurementOnlySetsTheName)
{
    lw::pMeasureType fresh = MakeMeasure("", "0", "DIST");
    lw::pMeasureType other = AddMeasure("Other", "1", "MATH");
    other->SetMeasureParam("To", "");
    lw::pMacPointType point = AddPoint(baseStyle(), "P");
    point->SetMeasVarMeasure("Dist", "");
    fresh->Rename("Chest");
    EXPECT_EQ(fresh->Name, "Chest");
    // Taken as an ordinary rename, the empty old name would match each empty reference and point
    // them all to Chest.
    EXPECT_EQ(other->GetMeasureParam("To"), "");
    EXPECT_EQ(point->GetMeasureParam("Dist_Meas"), "");
    EXPECT_EQ(display.CallCount("RefreshIfChanged"), 0);
}

// The items of a table, joined by blanks.
std::string ItemNames(const lw::MeasurementTableType& table)
{
    std::string names;
    // The blank goes before each name but the first, so a table without items gives an empty text.
    for (const lw::MeasTableItem* item : table.Items) names += (names.empty() ? "" : " ") + item->Name;
    return names;
}

// The project takes over the new table, so the returned reference ends with that project and must
// not be used after NewProject.
lw::MeasurementTableType& AddTable(lw::LoomwiseDataClass& project, const std::string& name,
                                   std::initializer_list<const char*> items)
{
    auto* table = new lw::MeasurementTableType;
    table->Name = name;
    for (const char* item : items) table->AddItem(item);
    project.Tables.AddAtTail(table);
    return *table;
}

TEST_F(MeasuresTest, RenameFollowsIntoEveryMeasurementTable)
{
    TempDir documents;
    // SaveTable below writes a real file; this sends it to the temporary folder.
    ScopedEnv documentsEnv("LOOMWISE_DOCUMENTS", documents.str());
    lw::pMeasureType bust = AddMeasure("Bust", "91.5");
    AddMeasure("Waist", "70");
    // Bust stands in the table twice on purpose: a rename that stopped at the first match would
    // leave the last item behind.
    lw::MeasurementTableType& women = AddTable(project(), "Women", {"Bust", "Waist", "Bust"});
    lw::MeasurementTableType& men = AddTable(project(), "Men", {"Waist"});
    lw::MeasurementTableType& busts = AddTable(project(), "Busts", {"Bust"});

    bust->Rename("Chest");
    EXPECT_EQ(ItemNames(women), "Chest Waist Chest");
    EXPECT_EQ(ItemNames(men), "Waist");
    EXPECT_EQ(ItemNames(busts), "Chest");
    // Chest is now in both Women and Busts; the first table in the project's order is the answer.
    EXPECT_EQ(project().TableOfMeasure("Chest"), "Women");
    EXPECT_EQ(project().TableOfMeasure("Bust"), "");

    // The table's values travel under the new name through its file.
    ASSERT_TRUE(project().SaveTable(women));
    // Taken before NewProject, which ends the old project and the table with it.
    const std::string path = women.FilePath();
    lw::NewProject();
    lw::MeasurementTableType imported;
    ASSERT_TRUE(project().ImportTable(path, imported, true));
    EXPECT_EQ(ItemNames(imported), "Chest Waist Chest");
    ASSERT_NE(project().FindMeasure("Chest"), nullptr);
    // The new project began without a Chest, so this value can only have come from the file.
    EXPECT_EQ(project().FindMeasure("Chest")->Value, 91.5);
    EXPECT_EQ(project().FindMeasure("Bust"), nullptr);
}

// The styles that depend on the measurement keep depending on it under its new name (the macro asks
// it for them); styles that do not stay as they were.
TEST_F(MeasuresTest, RenameFollowsIntoTheStylesDependentMeasurements)
{
    lw::pMeasureType width = AddMeasure("Width");
    lw::PieceType& back = AddPiece("Back");
    // Width and Length are both marked here, and only Length in Back: the rename has to exchange
    // one name in the first set and must not add Breadth to the second.
    baseStyle().Data.SetDependantMeasure("Width", true);
    baseStyle().Data.SetDependantMeasure("Length", true);
    back.Root->Data.SetDependantMeasure("Length", true);

    width->Rename("Breadth");
    EXPECT_EQ(baseStyle().Data.DependantMeasures,
              (std::set<std::string, lw::CollateOrder>{"Breadth", "Length"}));
    EXPECT_TRUE(baseStyle().Data.DependsOnMeasure(*width));
    EXPECT_EQ(back.Root->Data.DependantMeasures, (std::set<std::string, lw::CollateOrder>{"Length"}));
    // A rename that added the new name and then removed the old one would lose the entry here,
    // where both are the same.
    width->Rename("Breadth");  // the unchanged name keeps the set as it is
    EXPECT_EQ(baseStyle().Data.DependantMeasures.count("Breadth"), 1u);
}

TEST_F(MeasuresTest, RenameWithoutPropagationChangesTheMeasurementAlone)
{
    lw::pMeasureType hip = AddMeasure("Hip");
    lw::pMeasureType formula = AddMeasure("Half", "1", "MATH");
    formula->SetMeasureParam("To", "Hip");
    lw::pMacPointType point = AddPoint(baseStyle(), "P");
    point->CodeData = "x = @Measure[Hip].Value;";
    lw::MeasurementTableType& table = AddTable(project(), "Women", {"Hip"});

    // With false only the measurement's own name changes. The references keep Hip, which no longer
    // names anything in the project.
    hip->Rename("Hips", false);
    EXPECT_EQ(hip->Name, "Hips");
    EXPECT_EQ(formula->GetMeasureParam("To"), "Hip");
    EXPECT_EQ(point->CodeData, "x = @Measure[Hip].Value;");
    EXPECT_EQ(ItemNames(table), "Hip");
    EXPECT_EQ(display.CallCount("RefreshIfChanged"), 0);
}

TEST_F(MeasuresTest, NameAcceptance)
{
    lw::pMeasureType waist = AddMeasure("Waist");
    EXPECT_FALSE(waist->IsNameAcceptable("(None)"));
    // The current name is refused too, so a caller that wants to let an unchanged name pass has to
    // test for that first.
    EXPECT_FALSE(waist->IsNameAcceptable("Waist"));
    EXPECT_TRUE(waist->IsNameAcceptable("WAIST"));
    EXPECT_TRUE(waist->IsNameAcceptable(std::string(81, 'x')));  // length is the editing rules' test
}

TEST_F(MeasuresTest, FormulaText)
{
    struct Case {
        const char* name;
        const char* to;
        double toScale;  // < 0: absent
        const char* from;
        double fromScale;
        double offset;
        const char* text;
    };
    // Each term is a name followed by its divisor. A divisor of 1, a term of (None) and an offset
    // of 0 are left out, and F = 0 remains when nothing is left. Parts are always joined by a
    // plus, so Waist, Hip by 4 and an offset of -2 give Waist + Hip/4 + -2.
    const Case cases[] = {
        {"to with a divisor and an offset", "Waist", 2, "(None)", 1, 1.5, "F = Waist/2 + 1.5"},
        {"nothing", "(None)", 1, "(None)", 1, 0, "F = 0"},
        {"a scale of one is not shown", "Waist", 1.0, "(None)", 1, 0, "F = Waist"},
        {"an absent scale reads 0", "Waist", -1, "(None)", 1, 0, "F = Waist/0"},
        {"two terms", "Waist", 1, "Hip", 4, -2, "F = Waist + Hip/4 + -2"},
        {"from alone", "(None)", 1, "Hip", 1, 0.25, "F = Hip + 0.25"},
        {"offset alone", "(None)", 1, "(None)", 1, 3, "F = 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::pMeasureType formula = MakeMeasure("F", "0", "MATH");
        formula->SetMeasureParam("To", c.to);
        // A negative entry leaves the constant unset; it then reads as 0, which is not 1 and
        // therefore shows as Waist/0.
        if (c.toScale >= 0) formula->SetConstant("ToScale", c.toScale);
        formula->SetMeasureParam("From", c.from);
        formula->SetConstant("FromScale", c.fromScale);
        formula->SetConstant("Offset", c.offset);
        EXPECT_EQ(formula->FormulaText(), c.text);
    }
}

TEST_F(MeasuresTest, Waterfall)
{
    struct Case {
        double waterfall;  // < -100: absent
        bool projectDefault;
        bool expected;
    };
    // The constant decides when its whole part is 1 (yes, so 1.9 counts) or 2 (no). With 0, 3 or
    // no constant at all the answer is the opposite of the project's WaterfallIf, which is why
    // false gives true in those rows.
    const Case cases[] = {{1.9, true, true},    {2.0, false, false},  {0, false, true}, {0, true, false},
                          {-1000, false, true}, {-1000, true, false}, {3, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waterfall);
        project().WaterfallIf = c.projectDefault;
        lw::pMeasureType measure = MakeMeasure("M", "1", "MATH");
        // Left out for -1000, so that the row tests a measurement without the constant rather than
        // one with an odd value.
        if (c.waterfall > -100) measure->SetConstant("WaterFall", c.waterfall);
        EXPECT_EQ(measure->IsWaterfall(), c.expected);
    }
}

TEST_F(MeasuresTest, MeasureIndexCountsFromTheFirstRealMeasurement)
{
    AddMeasure("Waist");
    AddMeasure("Hip");
    EXPECT_EQ(project().MeasureIndex("(None)"), -1);
    EXPECT_EQ(project().MeasureIndex("Waist"), 0);
    EXPECT_EQ(project().MeasureIndex("Hip"), 1);
    // An unknown name gives 0, the same as the first real measurement, so the index alone cannot
    // tell Missing from Waist.
    EXPECT_EQ(project().MeasureIndex("Missing"), 0);
}

TEST_F(MeasuresTest, SteadyMeasuresAnswerAsTheWalkOverTheListDoes)
{
    AddMeasure("Waist");
    // The positions become (None) -1, Waist 0, this entry 1, Hip 2 and the second Waist 3.
    project().Measurements.push_back(nullptr);  // an empty entry still takes a position
    AddMeasure("Hip");
    AddMeasure("Waist", "2");  // a second one of a name is never found
    const std::vector<std::string> names = {"(None)", "Waist", "Hip", "Missing", ""};
    std::vector<std::pair<int, std::string>> walked;
    // Gathered before a SteadyMeasures object exists, so these are the answers of the plain walk
    // that the held state is compared with.
    for (const std::string& name : names)
        walked.emplace_back(project().MeasureIndex(name), project().MeasureExpression(name, ""));
    EXPECT_EQ(walked[2], (std::pair<int, std::string>{2, "Var[2]"}));
    // The index 0 for a missing name is ambiguous, but its expression is empty, so no macro would
    // refer to Waist by mistake.
    EXPECT_EQ(walked[3], (std::pair<int, std::string>{0, ""}));
    {
        // The list must not change while this object lives. The inner block ends its life before
        // the rename below.
        const lw::LoomwiseDataClass::SteadyMeasures steady(project());
        for (size_t n = 0; n < names.size(); ++n) {
            SCOPED_TRACE(names[n]);
            EXPECT_EQ(project().MeasureIndex(names[n]), walked[n].first);
            EXPECT_EQ(project().MeasureExpression(names[n], ""), walked[n].second);
        }
    }
    project().Measurements.back()->SetNameRaw("Neck");  // once no reader holds them steady, changes count
    EXPECT_EQ(project().MeasureIndex("Neck"), 3);
    // A second holder has to see the new name; answers kept from the first one would still have
    // Waist at position 3.
    const lw::LoomwiseDataClass::SteadyMeasures again(project());
    EXPECT_EQ(project().MeasureExpression("Neck", ""), "Var[3]");
}

TEST_F(MeasuresTest, FindByTexts)
{
    lw::pMeasureType waist = AddMeasure("Waist", "70");
    lw::pMeasureType hip = AddMeasure("Hip", "90");
    // An ordinary name with the type (None), which separates the two look-ups by text.
    lw::pMeasureType empty = AddMeasure("Blank", "0", "(None)");
    EXPECT_EQ(project().FindMeasure("(None)"), project().Measurements.front());
    EXPECT_EQ(project().FindMeasure("Hip"), hip);
    // The search by name tells upper from lower case.
    EXPECT_EQ(project().FindMeasure("hip"), nullptr);
    EXPECT_EQ(project().FindMeasureByDisplayText("Hip (90.000)"), hip);
    // The front entry is passed over although its text matches exactly; by name it can be found,
    // as above.
    EXPECT_EQ(project().FindMeasureByDisplayText("(None) (0.000)"), nullptr);
    EXPECT_EQ(project().FindMeasureByDisplayText("Blank (0.000)"), empty);
    // The search by list text also leaves out entries whose type is (None), so Blank is found by
    // its display text but not here.
    EXPECT_EQ(project().FindMeasureByListText("Blank (0.000)"), nullptr);
    EXPECT_EQ(project().FindMeasureByListText("Waist (70.000)"), waist);
}

TEST_F(MeasuresTest, PromptedAndStaticMeasurements)
{
    EXPECT_FALSE(project().HasPromptedMeasure());
    EXPECT_FALSE(project().HasStaticMeasure());
    // A MATH measurement is neither prompted nor static. It comes first in the list, so both
    // searches have to go past it.
    AddMeasure("A", "1", "MATH");
    lw::pMeasureType conditional = AddMeasure("B", "1", "CONDITIONAL");
    lw::pMeasureType fixed = AddMeasure("C", "1", "STATIC");
    EXPECT_EQ(project().FirstPromptedMeasure(), conditional);
    EXPECT_EQ(project().FirstStaticMeasure(), fixed);
    EXPECT_TRUE(project().HasStaticMeasure());
}

TEST_F(MeasuresTest, PointValuesOfAMeasurement)
{
    lw::pMeasureType measure = AddMeasure("D", "1", "DIST");
    measure->SetPointParam("From", "A");
    measure->SetPointParam("To", "B");
    // The point A now stands under two keys, From and Name, and the replacement has to change
    // both, leaving To and the order of the pairs alone.
    measure->SetPointParam("Name", "A");
    EXPECT_TRUE(measure->HasPointValue("A"));
    EXPECT_FALSE(measure->HasPointValue("C"));
    measure->ReplacePointValue("A", "C");
    EXPECT_EQ(Pairs(measure->Points), "From=C To=B Name=C");
    // The picture name is read from this text parameter, so it can be set without a folder or a
    // file.
    measure->SetStringParam("Picture", "waist");
    EXPECT_EQ(lw::MeasurePictureName(*measure), "waist");
}

}  // namespace
}  // namespace lwtest

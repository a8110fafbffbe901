// Splices of single items: the statement list of main that a record targets, blank code, and what a
// syntax error leaves in the records of objects, points and measurements.
#include "foundation/errors.h"
#include "macrolang/interp.h"
#include "macrolang/symtree.h"
#include "macrowriter/codecaches.h"
#include "macrowriter/macrofixtures.h"
#include "macrowriter/sections.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lwtest {
namespace {

class CodeChecksTest : public MacroTest {
protected:
    lw::BufferedDrawing drawing{0};
};

TEST_F(CodeChecksTest, MeasurementWithoutDefinitionSplicesAnEmptyStatement)
{
    lw::pMeasureType measure = AddMeasure("Loose", "0", "NoSuchKind");
    drawing.AnalyseDependencies();
    EXPECT_EQ(lw::MeasureCode(drawing, &baseStyle(), *measure, nullptr, true), "");
    const lw::SymbolModifier record = lw::ParseItemCode(drawing, measure, &baseStyle());
    ASSERT_NE(record.list, nullptr);
    EXPECT_EQ(record.list->kind, lw::SymKind::StmList);
    ASSERT_NE(record.tail, nullptr);
    EXPECT_EQ(record.tail->ChildCount(), 0);
    EXPECT_EQ(record.item, measure.get());
    EXPECT_EQ(measure->Modifier.list, record.list);
    EXPECT_EQ(display.CallCount("ShowMessage"), 0);
}

// An object whose offset names a measurement the project lacks (deleted since, or read so from a file)
// writes its offset alone, so its code parses and it gets a record.
TEST_F(CodeChecksTest, ObjectNamingAMissingMeasurementGetsItsRecord)
{
    AddMeasure("Chest");
    auto* object = new lw::ObjectType;
    object->Name = "Loose";
    object->Connections.AddAtTail(new lw::ConnectionType(object, nullptr, "Start"));
    object->ConnectionAt(0)->XOffset.Measure = "Ghost";
    object->ConnectionAt(0)->XOffset.Offset = 0.5;
    baseStyle().Data.Objects.AddAtTail(object);
    EXPECT_NE(lw::WriteObject(drawing, &baseStyle(), *object).find("addpoint((x[0]+0.5),"),
              std::string::npos);
    const lw::SymbolModifier record = lw::ParseObjectCode(drawing, *object, &baseStyle());
    ASSERT_NE(record.list, nullptr);
    EXPECT_EQ(record.object, object);
    EXPECT_EQ(object->Modifier.list, record.list);
    EXPECT_EQ(display.CallCount("ShowMessage"), 0);
}

// The Block of the function named main at the top of the parsed program, or null.
lw::Symbol* MainBody(lw::Symbol* root)
{
    for (lw::Symbol* decls = root; decls && decls->ChildCount() > 0; decls = decls->Child(1)) {
        lw::Symbol* declaration = decls->Child(0);
        if (!declaration || declaration->kind != lw::SymKind::FuncDecl) continue;
        lw::Symbol* id = declaration->Child(0)->Find(lw::SymKind::Id);
        if (id && id->Image() == "main") return declaration->Child(declaration->ChildCount() - 1);
    }
    return nullptr;
}

// The record hangs at the statement list of main's body, holds its first two children and the node
// reached through the last children, and names nothing else.
void ExpectRecordOfMain(const lw::SymbolModifier& record)
{
    ASSERT_NE(record.root, nullptr);
    lw::Symbol* body = MainBody(record.root);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->kind, lw::SymKind::Block);
    EXPECT_EQ(record.list, body->Child(1));
    ASSERT_NE(record.list, nullptr);
    EXPECT_EQ(record.list->kind, lw::SymKind::StmList);
    EXPECT_EQ(record.first, record.list->Child(0));
    EXPECT_EQ(record.rest, record.list->Child(1));
    lw::Symbol* tail = record.list;
    while (tail->ChildCount() > 0) tail = tail->Child(tail->ChildCount() - 1);
    EXPECT_EQ(record.tail, tail);
    EXPECT_EQ(record.names, nullptr);
    EXPECT_EQ(record.style, nullptr);
}

void ExpectSameRecord(const lw::SymbolModifier& a, const lw::SymbolModifier& b)
{
    EXPECT_EQ(a.root, b.root);
    EXPECT_EQ(a.list, b.list);
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.rest, b.rest);
    EXPECT_EQ(a.tail, b.tail);
    EXPECT_EQ(a.object, b.object);
    EXPECT_EQ(a.item, b.item);
}

TEST_F(CodeChecksTest, RecordsTargetTheStatementListOfMain)
{
    AddDefinitions();
    AddMeasure("Chest");
    lw::pMacPointType nested =
        AddCodePoint(baseStyle(), "N", "x[1] = 2;\nif (1 == 1) { x[0] = 1; }\nwhile (0) { x[2] = 3; }");
    lw::pMacPointType empty = AddCodePoint(baseStyle(), "E", " \t\n");
    lw::pMacPointType undefined = AddPoint(baseStyle(), "U", "NoSuchKind");
    lw::pMeasureType loose = AddMeasure("Loose", "0", "NoSuchKind");
    lw::ObjectType& outline = AddObject(baseStyle(), "O", lw::kDrawObject, {"Start"});
    drawing.AnalyseDependencies();
    struct Case {
        const char* name;
        lw::pLoomwiseRoot item;  // null: the object
        const char* first;       // the first statement, its images joined
    } const cases[] = {
        {"code point with blocks", nested, "x[1]=2;"},
        {"blank code point", empty, ";"},
        {"point of an unknown kind", undefined, ";"},
        {"measurement of an unknown kind", loose, ";"},
        {"object", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lw::SymbolModifier record = c.item ? lw::ParseItemCode(drawing, c.item, &baseStyle())
                                                 : lw::ParseObjectCode(drawing, outline, &baseStyle());
        ExpectRecordOfMain(record);
        ASSERT_NE(record.first, nullptr);
        if (c.item) {
            EXPECT_EQ(lw::ParseMacro::ConcatImages(record.first), c.first);
            EXPECT_EQ(record.item, c.item.get());
            EXPECT_EQ(record.object, nullptr);
            ExpectSameRecord(c.item->Modifier, record);
        } else {
            EXPECT_EQ(lw::ParseMacro::ConcatImages(record.first).rfind("if(HideObj[", 0), 0u);
            EXPECT_EQ(record.object, &outline);
            EXPECT_EQ(record.item, nullptr);
            ExpectSameRecord(outline.Modifier, record);
        }
    }
    EXPECT_EQ(display.CallCount("ShowMessage"), 0);
}

// A point or measurement whose code does not parse is shown under "Get Code Error", naming it and the
// parser's reason, raises "Parser Error" and keeps the record (and the parsed tree) of its last good code.
TEST_F(CodeChecksTest, SyntaxErrorOfAnItemKeepsItsPreviousRecord)
{
    lw::DefinitionClass* calc = MakeDefinition("CALC", {}, {}, {}, {});
    lw::MeasureWidgetList.AddAtTail(calc);
    lw::pMeasureType measure = AddMeasure("Hem", "0", "CALC");
    lw::pMacPointType point = AddCodePoint(baseStyle(), "Tip \"1\"", "x[0] = 1;");
    drawing.AnalyseDependencies();
    struct Case {
        lw::pLoomwiseRoot item;
        std::function<void(bool)> setValid;
        const char* message;
    } const cases[] = {
        {point, [&](bool valid) { point->CodeData = valid ? "x[0] = 1;" : "x[0] = ;"; },
         "Error in Point Tip \"1\"\nline 1: syntax error, unexpected ';'"},
        // A measurement has no code of its own: the parser's reason alone.
        {measure, [&](bool valid) { calc->Code = valid ? "1;" : "1 +;"; },
         "Error in Measurement Hem\nsyntax error, unexpected ';'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        c.setValid(true);
        const lw::SymbolModifier good = lw::ParseItemCode(drawing, c.item, &baseStyle());
        ExpectRecordOfMain(good);
        c.setValid(false);
        display.ClearCalls();
        try {
            lw::ParseItemCode(drawing, c.item, &baseStyle());
            ADD_FAILURE() << "no exception";
        } catch (const lw::LWError& error) {
            EXPECT_STREQ(error.what(), "Parser Error");
        }
        ASSERT_EQ(display.CallCount("ShowMessage"), 1);
        EXPECT_EQ(display.LastCall("ShowMessage").args,
                  (std::vector<std::string>{c.message, "Get Code Error"}));
        ExpectSameRecord(c.item->Modifier, good);
        ExpectRecordOfMain(c.item->Modifier);  // the tree it points into is still there

        c.setValid(true);
        const lw::SymbolModifier again = lw::ParseItemCode(drawing, c.item, &baseStyle());
        ExpectRecordOfMain(again);
        EXPECT_EQ(c.item->Modifier.list, again.list);
    }
}

// An object keeps a record of its code however its offsets change: the record follows the latest code.
TEST_F(CodeChecksTest, ObjectRecordFollowsItsLatestCode)
{
    AddMeasure("Chest");
    lw::ObjectType& outline = AddObject(baseStyle(), "O", lw::kDrawObject, {"Start"});
    outline.ConnectionAt(0)->XOffset.Measure = "Chest";
    const lw::SymbolModifier good = lw::ParseObjectCode(drawing, outline, &baseStyle());
    ExpectRecordOfMain(good);
    outline.ConnectionAt(0)->XOffset.Measure = "Ghost";
    const lw::SymbolModifier next = lw::ParseObjectCode(drawing, outline, &baseStyle());
    ExpectRecordOfMain(next);
    EXPECT_NE(next.root, good.root);
    EXPECT_EQ(outline.Modifier.list, next.list);
    EXPECT_EQ(display.CallCount("ShowMessage"), 0);
}

// Quotes and backslashes in an object's name, text or symbol no longer break its code.
TEST_F(CodeChecksTest, ObjectsWithQuotesAndBackslashesParse)
{
    const char* const names[] = {"Say \"A\"", R"(A\)", R"(A\\)", R"(A\\"B")", R"(\\\")"};
    const int kinds[] = {lw::kDrawObject, lw::kTextObject, lw::kInsertionObject};
    for (const char* name : names) {
        for (const int kind : kinds) {
            SCOPED_TRACE(std::string(name) + " kind " + std::to_string(kind));
            lw::ObjectType& object = AddObject(baseStyle(), name, kind, {"Start"});
            object.Text = name;
            object.Symbol = name;
            const lw::SymbolModifier record = lw::ParseObjectCode(drawing, object, &baseStyle());
            ExpectRecordOfMain(record);
            EXPECT_EQ(record.object, &object);
        }
    }
}

// The parsed tree goes with the record that holds it: the item's record until the item is parsed again
// or goes, and any copy (an evaluation's) for as long as the copy lives.
TEST_F(CodeChecksTest, ParsedTreesLiveAsLongAsTheirRecords)
{
    lw::DefinitionClass* calc = MakeDefinition("CALC", {}, {}, {}, {});
    calc->Code = "1;";
    lw::MeasureWidgetList.AddAtTail(calc);
    lw::pMeasureType measure = AddMeasure("Loose", "0", "CALC");
    lw::ObjectType& outline = AddObject(baseStyle(), "O", lw::kDrawObject, {"Start"});
    drawing.AnalyseDependencies();
    struct Case {
        const char* name;
        std::function<lw::SymbolModifier()> parse;
        std::function<void()> change;  // the code changes (unchanged code keeps its tree)
        std::function<void()> drop;    // the owner goes
    } const cases[] = {
        {"measurement", [&] { return lw::ParseItemCode(drawing, measure, &baseStyle()); },
         [&] { calc->Code = "2;"; },
         [&] {
             project().Measurements.Remove(measure);
             measure.reset();
             drawing.AnalyseDependencies();  // the records let it go
         }},
        {"object", [&] { return lw::ParseObjectCode(drawing, outline, &baseStyle()); },
         [&] { outline.ConnectionAt(0)->XOffset.Offset += 1; },
         [&] { baseStyle().Data.Objects.Flush(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::SymbolModifier kept = c.parse();
        ASSERT_TRUE(kept.tree);
        EXPECT_EQ(kept.tree.get(), kept.root);
        const std::weak_ptr<lw::Symbol> first = kept.tree;
        c.change();
        const std::weak_ptr<lw::Symbol> second = c.parse().tree;
        EXPECT_FALSE(first.expired());  // held by the copy
        kept = lw::SymbolModifier{};
        EXPECT_TRUE(first.expired());  // the item holds only its latest
        EXPECT_FALSE(second.expired());
        c.drop();
        EXPECT_TRUE(second.expired());
    }
}

// Every evaluation grafts the chain's measurements; the tree of a measurement whose code is unchanged is
// kept, and code that changes gets a tree of its own.
TEST_F(CodeChecksTest, AMeasurementKeepsTheTreeOfUnchangedCode)
{
    lw::DefinitionClass* calc = MakeDefinition("CALC", {}, {}, {}, {});
    calc->Code = "1;";
    lw::MeasureWidgetList.AddAtTail(calc);
    lw::pMeasureType measure = AddMeasure("Hem", "0", "CALC");
    drawing.AnalyseDependencies();
    const lw::SymbolModifier first = lw::ParseItemCode(drawing, measure, &baseStyle());
    const lw::SymbolModifier again = lw::ParseItemCode(drawing, measure, &baseStyle());
    EXPECT_EQ(again.tree, first.tree);
    ExpectSameRecord(again, first);
    calc->Code = "2;";
    const lw::SymbolModifier changed = lw::ParseItemCode(drawing, measure, &baseStyle());
    EXPECT_NE(changed.tree, first.tree);
    EXPECT_NE(lw::ParseMacro::ConcatImages(changed.list).find('2'), std::string::npos);
    // With the caches off every parse makes a tree of its own.
    const lw::ScopedCodeCaches off(lw::CodeCacheMode::Off);
    EXPECT_NE(lw::ParseItemCode(drawing, measure, &baseStyle()).tree, changed.tree);
}

// Objects run at every evaluation; the tree of an object whose code is unchanged is kept.
TEST_F(CodeChecksTest, AnObjectKeepsTheTreeOfUnchangedCode)
{
    lw::ObjectType& outline = AddObject(baseStyle(), "O", lw::kDrawObject, {"Start"});
    const lw::SymbolModifier first = lw::ParseObjectCode(drawing, outline, &baseStyle());
    const lw::SymbolModifier again = lw::ParseObjectCode(drawing, outline, &baseStyle());
    EXPECT_EQ(again.tree, first.tree);
    ExpectSameRecord(again, first);
    outline.Name = "Renamed";
    const lw::SymbolModifier renamed = lw::ParseObjectCode(drawing, outline, &baseStyle());
    EXPECT_NE(renamed.tree, first.tree);
    EXPECT_NE(lw::ParseMacro::ConcatImages(renamed.list).find("Renamed"), std::string::npos);
}

}  // namespace
}  // namespace lwtest

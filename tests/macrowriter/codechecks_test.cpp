// Splices of single items: what a measurement without definition and an object whose code does not
// parse leave in their records.
#include "macrolang/symtree.h"
#include "macrowriter/macrofixtures.h"
#include "macrowriter/sections.h"

#include <gtest/gtest.h>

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

TEST_F(CodeChecksTest, ObjectWhoseCodeDoesNotParseKeepsItsRecord)
{
    AddMeasure("Chest");
    auto* object = new lw::ObjectType;
    object->Name = "Broken";
    object->Connections.AddAtTail(new lw::ConnectionType(object, nullptr, "Start"));
    object->ConnectionAt(0)->XOffset.Measure = "Ghost";  // no measurement: its expression is empty
    baseStyle().Data.Objects.AddAtTail(object);
    ASSERT_NE(lw::WriteObject(drawing, &baseStyle(), *object).find("(x[0]+0 + /1)"), std::string::npos);
    lw::Symbol* before = object->Modifier.list;
    const lw::SymbolModifier record = lw::ParseObjectCode(drawing, *object, &baseStyle());
    EXPECT_EQ(record.list, nullptr);
    EXPECT_EQ(record.tail, nullptr);
    EXPECT_EQ(object->Modifier.list, before);
    EXPECT_EQ(display.CallCount("ShowMessage"), 0);

    object->ConnectionAt(0)->XOffset.Measure = "Chest";
    const lw::SymbolModifier parsed = lw::ParseObjectCode(drawing, *object, &baseStyle());
    ASSERT_NE(parsed.list, nullptr);
    EXPECT_EQ(parsed.object, object);
    EXPECT_EQ(object->Modifier.list, parsed.list);
}

}  // namespace
}  // namespace lwtest

// Keeping an interpreter's globals and putting them back: what a later run wrote reads as kept again.
#include "macrolang/keptglobals.h"

#include "macrolang/hostservicesheadless.h"
#include "macrolang/interp.h"
#include "macrolang/variables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lw {
namespace {

std::unique_ptr<ParseMacro> InterpreterOf(const std::string& text)
{
    return std::make_unique<ParseMacro>(kSteppedOption, text, std::make_shared<HeadlessGraphics>(),
                                        std::make_shared<HeadlessSystem>(),
                                        std::make_shared<HeadlessRunCommand>());
}

void StepToEnd(ParseMacro& pm)
{
    while (pm.Step()) {
    }
}

struct ElementCase {
    const char* array;
    size_t index;
    int32_t type;
    const char* kept;  // as it reads after the restore
};

// Every element reads as kept after each restore, whether the run wrote it or not, and the run
// writes the same values each time; an element still held elsewhere keeps what the run wrote.
TEST(KeptGlobalsTest, ElementsWrittenAfterTheKeepingReadAsKeptAgain)
{
    auto pm = InterpreterOf(
        "double x[4]; string s[3];\n"
        "write() { x[0] = 1; x[2] = 7; x[3] = x[3] + 1; s[1] = \"text\"; s[2] = s[2] + \"+\"; }\n"
        "main() { x[3] = 5; s[2] = \"kept\"; }");
    pm->Run();
    StepToEnd(*pm);
    const KeptGlobals kept = KeptGlobals::Of(*pm);
    const ElementCase cases[] = {
        {"x", 0, TypeCode::Double, "0"},    {"x", 1, TypeCode::Double, "0"}, {"x", 2, TypeCode::Double, "0"},
        {"x", 3, TypeCode::Double, "5"},    {"s", 0, TypeCode::String, ""},  {"s", 1, TypeCode::String, ""},
        {"s", 2, TypeCode::String, "kept"},
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        pm->CallFunction("write");
        StepToEnd(*pm);
        ASSERT_EQ(pm->ErrorText(), "");
        EXPECT_EQ(pm->FindVariable("x")->Read(3).AsText(), "6");
        EXPECT_EQ(pm->FindVariable("s")->Read(2).AsText(), "kept+");
        const ValueRef held = pm->FindVariable("x")->At(2);  // as a drawing's value may hold it
        kept.RestoreInto(*pm);
        EXPECT_EQ(held->AsText(), "7");
        for (const ElementCase& c : cases) {
            SCOPED_TRACE(std::string(c.array) + "[" + std::to_string(c.index) + "]");
            const VarListItem* variable = pm->FindVariable(c.array);
            ASSERT_NE(variable, nullptr);
            EXPECT_EQ(variable->Read(c.index).Type(), c.type);
            EXPECT_EQ(variable->Read(c.index).AsText(), c.kept);
        }
    }
}

// A run that reads or writes past an array's end grows it; after the restore the array has its kept
// length again, so that what reads past that length finds no element, as after the first keeping, and
// the table counts the elements as it did then.
TEST(KeptGlobalsTest, AnArrayARunGrewHasItsKeptLengthAgain)
{
    auto pm = InterpreterOf("double h[1]; double t;\ngrow() { t = h[2]; h[4] = 3; }\nmain() { h[0] = 1; }");
    pm->Run();
    StepToEnd(*pm);
    const KeptGlobals kept = KeptGlobals::Of(*pm);
    const int64_t elements = pm->Variables().ElementCount();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        pm->CallFunction("grow");
        StepToEnd(*pm);
        ASSERT_EQ(pm->ErrorText(), "");
        ASSERT_EQ(pm->FindVariable("h")->elements.size(), 5u);
        kept.RestoreInto(*pm);
        const VarListItem* h = pm->FindVariable("h");
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->elements.size(), 1u);
        EXPECT_EQ(h->Read(0).AsText(), "1");
        EXPECT_EQ(pm->Variables().ElementCount(), elements);
    }
}

// A shrunk array keeps the elements only it held, to make them again when it grows: each then reads as
// a new element of the type it grows with, and its text no longer counts; one held elsewhere stays as it
// is, with its holder.
TEST(KeptGlobalsTest, AnArrayGrownAgainMakesItsElementsAsNew)
{
    const int64_t textBefore = TextBytesHeld();
    VarListItem array;
    array.typeCode = TypeCode::Double;
    array.Extend(4, TypeCode::Double);
    array.At(1)->SetString("a text that holds memory of its own");
    array.At(2)->SetNumber(7);
    array.At(2)->SetLineType(3);
    const ValueRef held = array.At(3);
    held->SetNumber(5);
    array.Truncate(1);
    EXPECT_EQ(TextBytesHeld(), textBefore);
    array.Extend(4, TypeCode::String);
    for (size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        const GenericVarType& element = *array.At(i);
        EXPECT_EQ(element.Type(), TypeCode::String);
        EXPECT_EQ(element.Number(), 0.0);
        EXPECT_EQ(element.Text(), "");
        EXPECT_EQ(element.LineType(), 0);
    }
    EXPECT_NE(array.At(3).get(), held.get());
    EXPECT_EQ(held->Number(), 5.0);
}

}  // namespace
}  // namespace lw

// The code editors' reference picker, paste rule, name checks and reference renaming.
#include "ui/editors/codeeditorlogic.h"

#include "macrowriter/referencetables.h"
#include "model/modelfixture.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/styles.h"
#include "ui/qttext.h"

#include <gtest/gtest.h>

namespace {

// Checks the code editors' picker, name and text rules by calling the lw functions directly, with
// no form opened. The fixture fills the base style with points and an object and the project with
// measures; picker tests join the references that PickerReferences answers into one line, so their
// order counts as much as their content. PickerItems expands one reference into its members, and
// PickerItemChoice gives the index to preselect, or -1 for none. The reference tables are built
// before the model is filled and freed when the test ends.
class CodeEditorLogicTest : public lwtest::ModelTest {
protected:
    CodeEditorLogicTest()
    {
        lw::BuildReferenceTables();
        AddPoint(baseStyle(), "A");
        AddPoint(baseStyle(), "AA");
        // A point of the If kind: the code pickers' expected lists leave it out, while the
        // condition picker's list has it.
        AddPoint(baseStyle(), "Test", lw::kIfKind);
        AddMeasure("Waist");
        AddMeasure("Hip");
        auto* front = new lw::ObjectType;
        front->Name = "Front";
        baseStyle().Data.Objects.AddAtTail(front);
    }
    ~CodeEditorLogicTest() override { lw::FreeReferenceTables(); }

    // An empty list gives "", so an expected "" in a case means that no reference is offered.
    std::string Joined(const std::vector<std::string>& entries)
    {
        std::string joined;
        for (const std::string& entry : entries) joined += (joined.empty() ? "" : " ") + entry;
        return joined;
    }
};

TEST_F(CodeEditorLogicTest, ReferencesOfEachKindWithAndWithoutTypedNameAndStyle)
{
    // The base style already has a first point before the fixture adds its own; its name is read
    // here, so the expected texts follow the model.
    const std::string start = baseStyle().Data.Points.begin()->get()->Name;
    struct Case {
        std::string kind;
        bool withStyle;
        std::string typed;
        std::string expected;
    };
    // A typed name leads the points even when no point has it: "B" gives four entries. A name that
    // exists moves to the front and is not repeated, so "AA" gives three. Without a style only the
    // typed name is left. Measures ignore the typed name and come from the project, and objects
    // need the style.
    const Case cases[] = {
        {"Point", true, "B", "@Point[B] @Point[" + start + "] @Point[A] @Point[AA]"},
        {"Point", true, "AA", "@Point[AA] @Point[" + start + "] @Point[A]"},
        {"Point", true, "A", "@Point[A] @Point[" + start + "] @Point[AA]"},
        {"Point", true, "", "@Point[" + start + "] @Point[A] @Point[AA]"},
        {"Point", false, "B", "@Point[B]"},
        {"Measure", true, "B", "@Measure[Waist] @Measure[Hip]"},
        {"Object", true, "", "@Object[Front]"},
        {"Object", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " '" + c.typed + "'" + (c.withStyle ? " with style" : " no style"));
        EXPECT_EQ(
            Joined(lw::PickerReferences(c.kind, &project(), c.withStyle ? &baseStyle() : nullptr, c.typed)),
            c.expected);
    }
}

// The code block editor's picker: a block's name is no point, so only the style's points are listed.
TEST_F(CodeEditorLogicTest, TheCodeBlockPickerListsNoReferenceForTheBlocksName)
{
    const std::string start = baseStyle().Data.Points.begin()->get()->Name;
    // "A" is a real point here, yet it keeps its place after the first point; the code picker
    // would move it to the front.
    for (const char* typed : {"SeamAllowance", "A", ""}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(
            Joined(lw::PickerReferences("Point", &project(), &baseStyle(), typed, lw::kCodeBlockPicker)),
            "@Point[" + start + "] @Point[A] @Point[AA]");
    }
}

// The advanced condition editor's picker lists every point of the style and no typed name, and takes
// its objects from the last piece's root style.
TEST_F(CodeEditorLogicTest, TheConditionPickersReferences)
{
    const std::string start = baseStyle().Data.Points.begin()->get()->Name;
    lw::StyleTree* back = AddPiece("Back").Root;
    auto* sleeve = new lw::ObjectType;
    sleeve->Name = "Sleeve";
    back->Data.Objects.AddAtTail(sleeve);
    struct Case {
        std::string kind;
        lw::StyleTree* style;
        std::string code;
        std::string condition;
    };
    // Each kind is asked twice with "B" typed, once per picker. For objects the condition picker
    // answers the same with and without a style, Sleeve of the later piece ahead of Front.
    const Case cases[] = {
        {"Point", &baseStyle(), "@Point[B] @Point[" + start + "] @Point[A] @Point[AA]",
         "@Point[" + start + "] @Point[A] @Point[AA] @Point[Test]"},
        {"Point", nullptr, "@Point[B]", ""},
        {"Measure", &baseStyle(), "@Measure[Waist] @Measure[Hip]", "@Measure[Waist] @Measure[Hip]"},
        {"Object", &baseStyle(), "@Object[Front]", "@Object[Sleeve] @Object[Front]"},
        {"Object", nullptr, "", "@Object[Sleeve] @Object[Front]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + (c.style ? " with style" : " no style"));
        EXPECT_EQ(Joined(lw::PickerReferences(c.kind, &project(), c.style, "B")), c.code);
        EXPECT_EQ(Joined(lw::PickerReferences(c.kind, &project(), c.style, "B", lw::kConditionPicker)),
                  c.condition);
    }
}

// Belt lies in a child style of the last piece and must not be found. The first piece's root
// objects are flushed too, because the picker would otherwise still list them after those of the
// last piece.
TEST_F(CodeEditorLogicTest, WithoutObjectsInTheLastPiecesRootStyleTheConditionPickerHasNone)
{
    lw::StyleTree* back = AddPiece("Back").Root;
    auto* child = back->AddSubStyle("Child");
    auto* belt = new lw::ObjectType;
    belt->Name = "Belt";
    child->Data.Objects.AddAtTail(belt);
    project().FirstPiece()->Root->Data.Objects.Flush(true);
    EXPECT_TRUE(lw::PickerReferences("Object", &project(), back, "", lw::kConditionPicker).empty());
    EXPECT_EQ(lw::PickerItemChoice({}, lw::kConditionPicker), -1);
}

// With several items the second is chosen, which for a point is its ".Y" member; a lone item is
// chosen itself. The condition picker preselects nothing, even with three items.
TEST(CodeEditorPicker, WhichItemIsChosenByItself)
{
    const std::vector<std::string> one{"@Point[A]"};
    const std::vector<std::string> three{"@Point[A]", "@Point[A].Y", "@Point[A].X"};
    EXPECT_EQ(lw::PickerItemChoice(three, lw::kCodePicker), 1);
    EXPECT_EQ(lw::PickerItemChoice(one, lw::kCodePicker), 0);
    EXPECT_EQ(lw::PickerItemChoice({}, lw::kCodePicker), -1);
    EXPECT_EQ(lw::PickerItemChoice(three, lw::kConditionPicker), -1);
}

// A "(None)" entry is no usable measure, so the list is empty although Measurements is not. An
// empty reference in turn has no items, not even itself.
TEST_F(CodeEditorLogicTest, OnlyTheNoneMeasurementGivesNoMeasureReferences)
{
    project().Measurements.Clear();
    AddMeasure("(None)", "0", "(None)");
    EXPECT_TRUE(lw::PickerReferences("Measure", &project(), &baseStyle(), "").empty());
    EXPECT_TRUE(lw::PickerItems("").empty());
}

// The order matters as well as the members: ".Y" stands at index 1, the index that
// PickerItemChoice answers for the code picker.
TEST_F(CodeEditorLogicTest, ItemsAreTheReferenceThenItsMembers)
{
    EXPECT_EQ(Joined(lw::PickerItems("@Point[A]")), "@Point[A] @Point[A].Y @Point[A].X");
    EXPECT_EQ(Joined(lw::PickerItems("@Measure[Hip]")), "@Measure[Hip] @Measure[Hip].Value");
    EXPECT_EQ(Joined(lw::PickerItems("@Object[Front]")),
              "@Object[Front] @Object[Front].Object @Object[Front].Hide");
}

// Column 4 of "x = ;" lies just before the semicolon. A column past the end, 9 in "ab", appends
// the text without padding.
TEST(CodeEditorPaste, PutsTheTextAtTheColumn)
{
    struct Case {
        std::string line;
        int column;
        std::string expected;
    } const cases[] = {
        {"", 0, "@Point[A].Y"},
        {"x = ;", 4, "x = @Point[A].Y;"},
        {"ab", 9, "ab@Point[A].Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(lw::PasteIntoLine(c.line, c.column, "@Point[A].Y"), c.expected);
    }
}

// Names are compared without regard to case and across pieces: "a" clashes with A, "OTHER" with
// Other in Back. The point's own name is no clash, and 80 characters are the longest accepted.
TEST_F(CodeEditorLogicTest, CodePointNameCheck)
{
    lw::pMacPointType own = AddPoint(baseStyle(), "Own", lw::kCodeKind);
    auto& second = AddPiece("Back");
    AddPoint(*second.Root, "Other");
    struct Case {
        std::string name;
        bool accepted;
    } const cases[] = {
        {"", false},
        {"a", false},
        {"OTHER", false},
        {"Own", true},
        {"Fresh", true},
        {std::string(80, 'n'), true},
        {std::string(81, 'n'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::IsCodePointNameAccepted(c.name, *own), c.accepted);
    }
}

// Blocks follow a looser rule than code points: only an exact match in their own list is refused,
// so "other" passes beside "Other", and "A" passes although a point has that name. A name of 94
// characters is accepted too.
TEST_F(CodeEditorLogicTest, BlockNameCheck)
{
    auto block = [](const std::string& name) {
        lw::pMacPointType point = lw::MakePoint(lw::kCodeKind);
        point->SetNameRaw(name);
        return point;
    };
    lw::CodeList list;
    list.push_back(block("Decl"));
    list.push_back(block("Other"));
    // One block is in the list and one is not: "Decl" is accepted for the first because the match
    // is the block itself.
    const lw::pMacPointType edited = list.front();
    const lw::pMacPointType fresh = block("");
    struct Case {
        lw::pMacPointType point;
        std::string name;
        bool accepted;
    } const cases[] = {
        {fresh, "", false},
        {fresh, "Other", false},
        {fresh, "other", true},
        {fresh, "A", true},
        {edited, "Decl", true},
        {edited, "Other", false},
        {edited, "Long" + std::string(90, 'x'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::IsBlockNameAccepted(c.name, *c.point, &list), c.accepted);
    }
}

// The closing bracket belongs to the match, so A does not touch AA, and the lower-case "@point"
// stays.
TEST(CodeEditorRename, ReplacesExactReferencesOnly)
{
    EXPECT_EQ(lw::ReplacePointReference("@Point[A].X + @Point[AA] + @point[A] + @Point[A]", "A", "B"),
              "@Point[B].X + @Point[AA] + @point[A] + @Point[B]");
    // The new name contains the text searched for. The result shows one replacement, so inserted
    // text is not searched again; a scan restarting at the front would not end.
    EXPECT_EQ(lw::ReplacePointReference("@Point[A]", "A", "@Point[A]x"), "@Point[@Point[A]x]");
}

// Going to the box and back must restore the text exactly, or code that was only looked at would
// change when stored.
TEST(CodeEditorLines, CrLfInTheModelPlainLinesInTheBox)
{
    const std::string code = "a = 1;\r\nb = 2;";
    EXPECT_EQ(lw::ToQtLines(code), QString("a = 1;\nb = 2;"));
    EXPECT_EQ(lw::FromQtLines(lw::ToQtLines(code)), code);
}

}  // namespace

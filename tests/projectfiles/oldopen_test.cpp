// The older text project reader: lines and values, blocks and their ends, intersection points and the
// corner questions, pre-logic blocks, exclusion groups, nested views, long lines and broken streams.
#include "projectfiles/oldopen.h"

#include "model/objects.h"
#include "projectfixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lwtest {
namespace {

// Feeds the reader small projects written as lists of lines and checks what arrives in the
// fixture's project. Read joins the lines into a memory stream and runs a new OldOpen over it; the
// reader is given just the stream, so results are looked up through project(), Root and
// PointNames. Content from several Read calls in one test gathers in the same project unless the
// piece list is cleared between them. A false result does not mean an empty project: blocks
// finished before the stop remain. Questions the reader asks are answered by the scripted display,
// whose answers must be queued before reading.
class OldOpenTest : public ProjectFilesTest {
protected:
    // With the fixture's own piece gone, Root() is the first piece from the lines, and a null
    // FirstPiece shows that they made none.
    OldOpenTest() { lw::ClearPieceList(project().Pieces, true); }

    // Reads the lines, each ended by CR LF, into the project (whose piece list is empty).
    bool Read(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        std::istringstream stream(text);
        lw::OldOpen reader(stream);
        return reader.Read();
    }

    // Counts pieces from 0 and does not check for null, so call it after a read that is known to
    // have made that piece.
    lw::StyleTree& Root(int piece = 0)
    {
        lw::PieceType* p = project().FirstPiece();
        for (int i = 0; i < piece; ++i) p = project().NextPiece(p);
        return *p->Root;
    }

    // Joins the names in list order, as in "P1|P2", so that one comparison covers both which
    // points exist and where they stand.
    static std::string PointNames(const lw::StyleTree& style)
    {
        std::string names;
        for (const lw::pMacPointType& point : style.Data.Points) names += (names.empty() ? "" : "|") + point->Name;
        return names;
    }
};

TEST_F(OldOpenTest, EmptyFileAndMacroNameOnly)
{
    // No lines at all is a successful read, not a broken file.
    EXPECT_TRUE(Read({}));
    EXPECT_FALSE(project().FirstPiece());
    EXPECT_TRUE(Read({"MacroName::a::b::c"}));
    EXPECT_EQ(project().MacroName, "a::b::c");
    EXPECT_FALSE(project().FirstPiece());
    EXPECT_EQ(project().Measurements.size(), 1u);
}

TEST_F(OldOpenTest, LinesAreTrimmedWholeAndSplitAtTheFirstSeparator)
{
    // Trimming happens before the split and not again after it: "  Caption:: Front  " becomes
    // "Caption:: Front", whose value keeps its leading blank. The line without a separator is
    // passed over, and the empty values of P2 turn into defaults.
    ASSERT_TRUE(Read({"MainView", "ignored", "  Caption:: Front  ", "Point", "Name::P1", "Method::Dart", "End",
                      "Point", "Name::P2", "Method::", "From::", "XVar::", "End", "End"}));
    EXPECT_EQ(Root().Data.Caption, " Front");
    EXPECT_EQ(PointNames(Root()), "P1|P2");
    lw::pMacPointType p2 = Root().FindPoint("P2");
    EXPECT_EQ(p2->Type, "StartPoint");
    EXPECT_EQ(p2->GetPointParam("From"), "Start");
    EXPECT_EQ(p2->GetMeasureParam("X_Meas"), "(None)");
}

TEST_F(OldOpenTest, TolerantNumbers)
{
    struct Case {
        const char* text;
        double value;
    };
    // A lower-case exponent makes the whole number 0, not 1 or 4, while the upper-case form is
    // read in full. Trailing letters are cut off, so "2.5cm" gives 2.5.
    const Case cases[] = {{"1e-5", 0}, {"1E-5", 0.00001}, {"2.5cm", 2.5}, {"abc", 0}, {" -3", -3}, {"4e+2", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        lw::ClearPieceList(project().Pieces, true);
        // A bare Point block is enough to make a piece; neither a MainView line nor an End for the
        // piece is needed.
        ASSERT_TRUE(Read({"Point", std::string("XScale::") + c.text, "End"}));
        EXPECT_DOUBLE_EQ(Root().Data.Points.front()->GetMeasVarDivisor("X"), c.value);
    }
}

TEST_F(OldOpenTest, DecimalNumbersThatCannotBeReadStopTheReading)
{
    // Value is read strictly: the "abc" that counts as 0 for XScale ends the reading here. An
    // empty LowDiv does the same below, whereas an empty FromScale passes as 0.
    EXPECT_FALSE(Read({"Variable", "Name::A", "Value::abc", "End"}));
    EXPECT_TRUE(project().FindMeasure("A"));  // kept as far as it was read
    EXPECT_FALSE(Read({"Point", "End", "PreLogic", "LowDiv::", "End", "End"}));
    ASSERT_TRUE(Read({"Variable", "Name::B", "FromScale::", "Type::CONDITIONAL", "End", "Variable", "Name::C",
                      "Type::", "Value::2.5", "End"}));
    lw::pMeasureType b = project().FindMeasure("B");
    EXPECT_EQ(b->GetConstant("FromScale", -1), 0);
    // The type CONDITIONAL is not kept as such: the measurement comes out STATIC, with its
    // constant Dependent set to 1.
    EXPECT_EQ(b->Type, "STATIC");
    EXPECT_EQ(b->GetConstant("Dependent", 0), 1);
    lw::pMeasureType c = project().FindMeasure("C");
    EXPECT_EQ(c->Type, "STATIC");
    EXPECT_EQ(c->Value, 2.5);
    EXPECT_EQ(c->GetConstant("OrigValue", 0), 2.5);
}

TEST_F(OldOpenTest, InterPointsAreConvertedAndEachQuestionIsAskedOnce)
{
    // One answer for each kind of question: the first serves the arc and line point L, the second
    // the arc and arc point A1. A2 is of the same kind as A1 and raises no further question.
    display.AnswerBool("AskYesNo", true);
    display.AnswerBool("AskYesNo", true);
    // A scale other than 0 marks that side as an arc. L has 0 and 2, a line and an arc; since the
    // arc goes first in the new type, From and To change places. LL gives no scales and becomes a
    // line and line point.
    ASSERT_TRUE(Read({"Point", "Name::L", "Method::Inter", "XScale::0", "YScale::2", "From::f", "To::t",
                      "FromEnd::fe", "ToEnd::te", "FromCorner::fc", "ToCorner::tc", "End",
                      "Point", "Name::A1", "Method::Inter", "XScale::1", "YScale::2", "FromEnd::fe",
                      "FromCorner::fc", "ToEnd::te", "ToCorner::tc", "End",
                      "Point", "Name::A2", "Method::Inter", "XScale::1", "YScale::3", "End",
                      "Point", "Name::LL", "Method::Inter", "End",
                      "Point", "Name::K", "Method::Arc Arc Inter", "End"}));
    lw::pMacPointType l = Root().FindPoint("L");
    EXPECT_EQ(l->Type, "Arc Line Inter");
    EXPECT_EQ(l->GetPointParam("From"), "t");
    EXPECT_EQ(l->GetPointParam("To"), "f");
    EXPECT_EQ(l->GetPointParam("ToEnd"), "fe");
    EXPECT_EQ(l->GetPointParam("ToCorner"), "fc");
    EXPECT_EQ(l->GetPointParam("FromEnd"), "tc");  // swapped by the answer Yes
    EXPECT_EQ(l->GetPointParam("FromCorner"), "te");
    lw::pMacPointType a1 = Root().FindPoint("A1");
    EXPECT_EQ(a1->Type, "Arc Arc Inter");
    // For two arcs the sides stay put, and the answer Yes exchanges end and corner within each
    // side: FromEnd would otherwise be "fe" and ToCorner "tc".
    EXPECT_EQ(a1->GetPointParam("FromEnd"), "fc");
    EXPECT_EQ(a1->GetPointParam("ToCorner"), "te");
    EXPECT_EQ(Root().FindPoint("LL")->Type, "LineLineInter");
    std::vector<std::vector<std::string>> questions;
    for (const ScriptedDisplay::Call& call : display.calls())
        if (call.name == "AskYesNo") questions.push_back(call.args);
    const std::vector<std::vector<std::string>> expected = {
        {"Do you want to swap intersection corner points (a bug in some versions of Loomwise3)", "Swap Points"},
        {"Do you want to swap arc arc intersection corner points (a bug in some versions of Loomwise3)",
         "Swap Points"}};
    EXPECT_EQ(questions, expected);
}

TEST_F(OldOpenTest, PreLogicBlocksBecomeLogicPointsAfterTheFirstPointAndInTheStylesBelow)
{
    // The condition brings its own End, so each copy needs just a PreLogic line before it. Using
    // it twice forces a name clash, settled by the suffix "(2)".
    const std::vector<std::string> condition = {"Meas::Bust", "Left::0", "LowMeas::Waist", "End"};
    std::vector<std::string> lines = {"Point", "Name::P0", "End", "Point", "Name::P1", "End"};
    for (int i = 0; i < 2; ++i) {
        lines.push_back("PreLogic");
        lines.insert(lines.end(), condition.begin(), condition.end());
    }
    // The Variable sits inside the PreLogic block, so its End comes before the block's. It lands
    // in the True list of the logic point and not among the project's measurements, whose count
    // stays 1.
    lines.insert(lines.end(), {"PreLogic", "Always::1", "Variable", "Name::V", "End", "End",
                               "View", "Parent::Base", "Point", "Name::P0", "UseParent::1", "End", "Point",
                               "Name::C0", "End", "End", "End"});
    ASSERT_TRUE(Read(lines));
    const std::string base = "if Bust > Waist";
    EXPECT_EQ(PointNames(Root()), "P0|" + base + "|" + base + "(2)|true|P1");
    lw::pMacPointType always = Root().FindPoint("true");
    EXPECT_EQ(always->Type, "If");
    EXPECT_EQ(always->True.size(), 1u);
    EXPECT_EQ(project().Measurements.size(), 1u);
    EXPECT_EQ(Root().FindPoint(base)->GetStringParam("LowLogic"), ">");
    ASSERT_TRUE(Root().FirstChild);
    // The child style gets the same logic points, again directly after its first point and ahead
    // of its own C0, and takes their content from the parent.
    EXPECT_EQ(PointNames(*Root().FirstChild), "P0|" + base + "|" + base + "(2)|true|C0");
    EXPECT_TRUE(Root().FirstChild->FindPoint("true")->UseParent);
}

TEST_F(OldOpenTest, ExclusionGroupsComeOutReversedAndAnOpenGroupIsDropped)
{
    // The group of B has no end line; the next PopupSkipPiece closes it, so B and C become
    // separate rules. D is still open when the view ends and is lost.
    ASSERT_TRUE(Read({"Point", "End", "PopupSkipPiece::A", "PopupSkipStyle::a1", "PopupSkipStyle::a2",
                      "EndPopupSkipStyle", "PopupSkipPiece::A", "PopupSkipStyle::a3", "EndPopupSkipStyle",
                      "PopupSkipPiece::B", "PopupSkipStyle::b1", "PopupSkipPiece::C", "PopupSkipStyle::c1",
                      "EndPopupSkipStyle", "PopupSkipPiece::D", "PopupSkipStyle::d1", "End"}));
    std::vector<std::string> rules;
    for (const lw::ExclusionItem* rule : Root().Data.PopupSkip) {
        std::string text;
        for (const lw::PieceStyleType* pair : *rule) text += pair->PieceName + "/" + pair->StyleName + " ";
        rules.push_back(text);
    }
    // Both levels are reversed: the last group comes first, and a1, a2 come out as a2, a1. Two
    // groups for the same piece A are not merged.
    EXPECT_EQ(rules, (std::vector<std::string>{"C/c1 ", "B/b1 ", "A/a3 ", "A/a2 A/a1 "}));
}

TEST_F(OldOpenTest, ObjectsVerticesAndSymbols)
{
    // Inside a Draw block "Point::A" starts a vertex, and the next Point line or EndPnt finishes
    // it. The method "Blob" is unknown and falls back to a plain drawing object.
    ASSERT_TRUE(Read({"BeginSymbol", "Name::Arrow", "Draw", "Name::S", "Point::A", "Type::3", "EndPnt", "End",
                      "EndSymbol", "Point", "End", "Draw", "Name::O", "Method::Text", "Group::(None)",
                      "WidthMeas::Bust", "WidthScale::2", "Point::A", "Type::1", "Notch::2", "NotchDir::1",
                      "Point::B", "Type::2", "PointX::1.5", "EndPnt", "End", "Draw", "Name::O", "Method::Blob",
                      "End", "Draw", "Name::Q", "Method::Blob", "Group:: G ", "End", "End"}));
    const auto& objects = Root().Data.Objects;
    ASSERT_EQ(lw::ListCount(objects), 2);  // the second "O" is dropped
    const lw::ObjectType& o = *objects.PeekHead();
    EXPECT_EQ(o.Kind, lw::kTextObject);
    EXPECT_EQ(o.Group, "");
    EXPECT_EQ(o.ConnectionCount(), 2);
    EXPECT_EQ(o.ConnectionAt(0)->Notch, 2);
    EXPECT_TRUE(o.ConnectionAt(0)->NotchDir);
    EXPECT_EQ(o.ConnectionAt(1)->PointX, 1.5);
    EXPECT_TRUE(o.ConnectionAt(1)->Handler());
    const lw::ObjectType& q = *objects.head()->next->item;
    EXPECT_EQ(q.Kind, lw::kDrawObject);
    // Trimming the line leaves " G" as the value, so the group name is trimmed once more, unlike a
    // caption.
    EXPECT_EQ(q.Group, "G");
    // Symbols go to a global list outside the project; this looks at its head, so no other symbol
    // may stand before "Arrow".
    const lw::LWSymbolType* symbol = lw::GlobalSymbols().PeekHead();
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->Name, "Arrow");
    EXPECT_FALSE(symbol->Objects.PeekHead()->Closed);
}

TEST_F(OldOpenTest, AFileEndingInsideABlockKeepsWhatWasReadAndPlacesNoLogic)
{
    EXPECT_FALSE(Read({"Variable", "Name::M", "End", "Point", "Name::P", "End", "PreLogic", "Always::1", "End",
                       "Draw", "Name::O", "Point::P"}));
    EXPECT_TRUE(project().FindMeasure("M"));
    // The PreLogic block was complete, yet no point "true" appears after the broken read. The
    // object still open at the end is missing as well.
    EXPECT_EQ(PointNames(Root()), "P");
    EXPECT_EQ(Root().Data.Objects.head(), nullptr);
}

TEST_F(OldOpenTest, LongLinesAreReadWhole)
{
    const std::string caption(5000, 'x');
    // The MacroName line after the long caption shows that the reader picks up at the right line,
    // with no remainder of the 5000 characters taken for a line.
    ASSERT_TRUE(Read({"Point", "End", "Caption::" + caption, "End", "MacroName::after"}));
    EXPECT_EQ(Root().Data.Caption, caption);
    EXPECT_EQ(project().MacroName, "after");
}

// Two views nested in one view, both of the same kind: the second joins the chain after the first, and
// the logic points of both are placed.
TEST_F(OldOpenTest, ASecondNestedViewJoinsTheChain)
{
    ASSERT_TRUE(Read({"Point", "Name::R", "End", "Caption::Base", "View", "Parent::Base", "Caption::One", "Point",
                      "Name::A", "End", "PreLogic", "Always::1", "End", "End", "View", "Parent::Base",
                      "Caption::Two", "Point", "Name::B", "End", "PreLogic", "Always::1", "End", "End", "End"}));
    const lw::StyleTree* one = Root().FirstChild;
    ASSERT_TRUE(one);
    ASSERT_TRUE(one->NextSibling);
    EXPECT_EQ(one->Data.Caption, "One");
    EXPECT_EQ(one->NextSibling->Data.Caption, "Two");
    EXPECT_EQ(PointNames(*one), "A|true");
    // Logic names are unique across sibling styles too, so the second view's point becomes
    // "true(2)" although its own view holds no other "true".
    EXPECT_EQ(PointNames(*one->NextSibling), "B|true(2)");
}

TEST_F(OldOpenTest, AStreamThatFailsEndsTheReading)
{
    std::ifstream folder(dir.path());  // a folder opens but cannot be read
    lw::OldOpen reader(folder);
    EXPECT_TRUE(reader.Read());
    std::istringstream failed("Point\r\nEnd\r\n");
    // The stream holds a valid piece but is marked as failed before the reader gets it. Nothing is
    // read, and the result is the same as for an empty file: true and no piece.
    failed.setstate(std::ios::failbit);
    lw::OldOpen second(failed);
    EXPECT_TRUE(second.Read());
    EXPECT_FALSE(project().FirstPiece());
}

TEST_F(OldOpenTest, ViewsNestedTooDeeplyEndTheReading)
{
    std::vector<std::string> lines = {"Point", "End"};
    // With no End between them, each View opens inside the one before, which carries the nesting
    // past the limit.
    for (int i = 0; i < lw::OldOpen::kMaxViewDepth + 10; ++i) lines.push_back("View");
    EXPECT_FALSE(Read(lines));
}

}  // namespace
}  // namespace lwtest

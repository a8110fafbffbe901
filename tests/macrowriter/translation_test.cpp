// Reference translation: member tables, references with and without a style, word operators.
#include "macrowriter/translation.h"

#include "writerfixture.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

// Checks how references such as @Point[Neck].X become the arrays and numbers of macro code. A
// fixture builds a small project, and the expected indexes follow from the order in which its
// points, measurements and styles are added. TranslateCode is tried with a style, where names are
// looked up in the project, and without one, where they stay; TranslateMembers rewrites members
// only. The remaining tests take the pieces by themselves: the member tables, the replacement of
// word operators, the search for a reference and the substitution of its name.
struct Case {
    const char* name;
    const char* input;
    const char* expected;
};

// Gives a missing table a text of its own, so that a failed comparison shows it instead of reading
// through a null pointer.
std::string Entries(const lw::StringHashList* table)
{
    return table ? Pairs(*table) : "(none)";
}

TEST(ReferenceTablesTest, EntriesStandInSearchOrder)
{
    // The tables are shared globals and have to be built before they are read.
    lw::BuildReferenceTables();
    EXPECT_EQ(Entries(lw::ObjectMembers), ".Object=Obj .Hide=HideObj");
    // The order carries meaning: members are tried once each in table order, so .Y.X after a
    // reference is taken whole, while .X.Y leaves .Y behind.
    EXPECT_EQ(Entries(lw::PointMembers), ".Y=y .X=x");
    EXPECT_EQ(Entries(lw::MeasureMembers), ".Value=Var");
    // The empty replacement makes the member vanish, so that a constant stands as its bare value.
    EXPECT_EQ(Entries(lw::ConstantMembers), ".Value=");
    EXPECT_EQ(Entries(lw::StringMembers), ".Value=");
    EXPECT_EQ(Entries(lw::PieceMembers), ".Value=Flow");
    EXPECT_EQ(Entries(lw::StyleMembers), ".Value=Flow");
    lw::FreeReferenceTables();
    // Freeing also resets the pointers, which is what lets a second call find nothing left to
    // free.
    EXPECT_EQ(lw::PointMembers, nullptr);
    EXPECT_EQ(lw::StyleMembers, nullptr);
    lw::FreeReferenceTables();  // freeing twice is harmless
}

// A project where Neck has point index 7, A index 2, Waist measurement index 1, the first piece is
// "Front" with Collar third in pre-order, and a second piece "Back".
class TranslationTest : public WriterTest {
protected:
    TranslationTest()
    {
        // Indexes count from 1. With seven names the element past them is 8, the number expected
        // for a point that nothing places.
        RegisterPointNames({"P1", "A", "P3", "P4", "P5", "P6", "Neck"});
        // Hip takes index 0, the one an unknown measurement also gets, so that Waist at 1 can be
        // told from a failed lookup.
        AddMeasure("Hip");
        AddMeasure("Waist");
        baseStyle().Data.Caption = "Front";
        // In pre-order Front is 0, Body 1, Collar 2 and Sleeve 3. Collar is the only child of
        // Body, so a test against Body becomes a test against 2.
        lw::StyleTree& body = AddStyle(baseStyle(), "Body");
        AddStyle(body, "Collar");
        AddStyle(baseStyle(), "Sleeve");
        // The second piece gives Flow[1]; its styles are numbered from 0 again.
        AddPiece("Back");
    }

    std::string Translate(const std::string& code)
    {
        return lw::NewLWParseMacro(&baseStyle())->TranslateCode(code);
    }
};

TEST_F(TranslationTest, CodeWithStyleResolvesNames)
{
    // Names that are not found differ by kind: a point gives 8, a measurement or an object 0, a
    // style -1, and a piece keeps its name. A name runs to the first closing bracket, whatever
    // stands between: in @Point[@Point[A]].X it is "@Point[A", which is unknown, so 8 is written
    // and "].X" stays as text. An unclosed reference ends the work for its own kind only.
    const Case cases[] = {
        {"point members", "@Point[Neck].X + @Point[Neck].Y", "x[7] + y[7]"},
        {"start", "@Point[Start].X", "x[0]"},
        // A name nothing places has the element past the named points' (8 here), never Start's.
        {"unknown point", "@Point[Ghost].X", "x[8]"},
        {"point alone", "@Point[Neck]", "7"},
        {"none measure", "@Measure[(None)].Value", "Var[-1]"},
        {"measure", "@Measure[Waist].Value", "Var[1]"},
        {"unknown measure", "@Measure[Chest].Value", "Var[0]"},
        {"piece and style", "@Piece[Front].Value == @Style[Collar]", "Flow[0] == 2"},
        {"a style with one child, chosen, leaves its only child", "@Piece[Front].Value == @Style[Body]",
         "Flow[0] == 2"},
        {"the piece's root holds for every wearer of the piece", "@Piece[Front].Value == @Style[Front]",
         "((Flow[0] >= 0) && (Flow[0] <= 3))"},
        {"second piece", "@Piece[Back].Value", "Flow[1]"},
        {"unknown piece", "@Piece[Nowhere].Value", "Flow[Nowhere]"},
        {"unknown style is never chosen", "@Piece[Front].Value == @Style[Nowhere]", "Flow[0] == -1"},
        {"unknown object", "@Object[Cuff].Hide", "HideObj[0]"},
        {"members once each, in table order", "@Point[A].Y.X", "y[2]x[2]"},
        {"x then y is not taken", "@Point[A].X.Y", "x[2].Y"},
        {"member after blank", "@Point[A] .X", "2 .X"},
        {"member in other case", "@Point[A].x", "2.x"},
        {"name up to the first bracket", "@Point[A.X + @Measure[B].Value", "8.Value"},
        {"kind word after a letter", "a@Point[A].X", "ax[2]"},
        {"kind word without bracket", "@Point A", "@Point A"},
        {"no closing bracket", "@Measure[Waist].Value + @Point[A", "Var[1] + @Point[A"},
        {"no closing bracket, other kinds go on", "@Point[A].Y + @Object[k", "y[2] + @Object[k"},
        {"nested reference", "@Point[@Point[A]].X", "8].X"},
        {"words", "a AND b OR NOT c EQUALS d", "a && b || ! c == d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Translate(c.input), c.expected);
    }
}

// Sleeve gets the children Short and Long (numbers 4 and 5): a wearer who chose Sleeve holds 4 or 5, so a
// test of a piece's choice against Sleeve tests the numbers 3 to 5, as an exclusion rule naming Sleeve
// does, wherever the test alone is an operand; a test against the root Front tests all of the piece's
// numbers, 0 to 5; anything else is translated as before.
TEST_F(TranslationTest, ATestAgainstAStyleWithChoicesBelowItHoldsForEveryStyleBelowIt)
{
    lw::StyleTree* sleeve = baseStyle().FindByCaption("Sleeve");
    ASSERT_NE(sleeve, nullptr);
    // Both come after Sleeve in pre-order, so the numbers 0 to 3 stay as they were and the new
    // ones are 4 and 5.
    AddStyle(*sleeve, "Short");
    AddStyle(*sleeve, "Long");
    // The outer brackets let the range stand wherever the single comparison stood, between && and
    // || as well as inside an if.
    const std::string in = "((Flow[0] >= 3) && (Flow[0] <= 5))";
    // Unequal is the negated range: a choice of 0, 1 or 2 passes, 3 to 5 do not.
    const std::string out = "(!((Flow[0] >= 3) && (Flow[0] <= 5)))";
    // The rewrite needs the test to be a whole operand. In 1 + Flow[0] == 3 the sum binds first,
    // and in a == Flow[0] == 3 the left comparison does, so a range put there would change what is
    // compared; these keep the plain number. A .Value after the style makes it an array element,
    // Flow[3], and no longer a number to test against.
    const struct {
        const char* name;
        std::string input;
        std::string expected;
    } cases[] = {
        {"equal", "@Piece[Front].Value == @Style[Sleeve]", in},
        {"the style first", "@Style[Sleeve]==@Piece[Front].Value", in},
        {"unequal", "@Piece[Front].Value != @Style[Sleeve]", out},
        {"the word EQUALS", "@Piece[Front].Value EQUALS @Style[Sleeve]", in},
        {"between word operators", "a AND @Piece[Front].Value == @Style[Sleeve] OR b",
         "a && " + in + " || b"},
        {"in a condition", "if (@Piece[Front].Value == @Style[Sleeve])\n{", "if (" + in + ")\n{"},
        {"assigned", "t = @Style[Sleeve] == @Piece[Front].Value;", "t = " + in + ";"},
        {"two tests", "@Piece[Front].Value == @Style[Sleeve] && @Piece[Front].Value != @Style[Sleeve]",
         in + " && " + out},
        {"a leaf as before", "@Piece[Front].Value == @Style[Short]", "Flow[0] == 4"},
        {"a chain ending in a leaf as before", "@Piece[Front].Value == @Style[Body]", "Flow[0] == 2"},
        {"the style alone", "x = @Style[Sleeve];", "x = 3;"},
        {"an ordering test", "@Piece[Front].Value >= @Style[Sleeve]", "Flow[0] >= 3"},
        {"a sum before", "1 + @Piece[Front].Value == @Style[Sleeve]", "1 + Flow[0] == 3"},
        {"a sum after", "@Piece[Front].Value == @Style[Sleeve] + 1", "Flow[0] == 3 + 1"},
        {"a comparison before", "a == @Piece[Front].Value == @Style[Sleeve]", "a == Flow[0] == 3"},
        {"negated", "!@Piece[Front].Value == @Style[Sleeve]", "!Flow[0] == 3"},
        {"another operand", "x == @Style[Sleeve]", "x == 3"},
        {"the style's member", "@Piece[Front].Value == @Style[Sleeve].Value", "Flow[0] == Flow[3]"},
        // The root is the piece itself: a test against it holds for every number of the piece.
        {"the root", "@Piece[Front].Value == @Style[Front]", "((Flow[0] >= 0) && (Flow[0] <= 5))"},
        {"the root first, unequal", "@Style[Front] != @Piece[Front].Value",
         "(!((Flow[0] >= 0) && (Flow[0] <= 5)))"},
        {"the root in a condition", "if (@Piece[Front].Value EQUALS @Style[Front])",
         "if (((Flow[0] >= 0) && (Flow[0] <= 5)))"},
        {"the root alone as before", "x = @Style[Front];", "x = 0;"},
        {"the root in a sum as before", "@Piece[Front].Value == @Style[Front] + 1", "Flow[0] == 0 + 1"},
        {"a root with no style below it as before", "@Piece[Back].Value == @Style[Back]", "Flow[1] == 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Translate(c.input), c.expected);
    }
}

// Whatever the rewrite above leaves of a reference to a style with choices below it is the number of
// the style's chain end, which no wearer holds: each such style is named, once, in the order of the text.
TEST_F(TranslationTest, AStyleWithChoicesBelowItTheRewriteLeavesIsNamed)
{
    // Each test gets a fresh fixture, so the two children have to be added again here.
    lw::StyleTree* sleeve = baseStyle().FindByCaption("Sleeve");
    ASSERT_NE(sleeve, nullptr);
    AddStyle(*sleeve, "Short");
    AddStyle(*sleeve, "Long");
    using Names = std::vector<std::string>;
    // The input with three references shows the count: the first is rewritten to a range and drops
    // out, the other two both name Sleeve, and the list holds it once. The root Front is not
    // listed although styles stand below it, and neither is a style that no piece has.
    const struct {
        const char* name;
        const char* input;
        Names expected;
    } cases[] = {
        {"a test of a piece's value", "@Piece[Front].Value == @Style[Sleeve]", {}},
        {"the style first, unequal", "@Style[Sleeve] != @Piece[Front].Value", {}},
        {"another operand", "x == @Style[Sleeve]", {"Sleeve"}},
        {"the style alone", "x = @Style[Sleeve];", {"Sleeve"}},
        {"a sum after", "@Piece[Front].Value == @Style[Sleeve] + 1", {"Sleeve"}},
        {"an ordering test", "@Piece[Front].Value >= @Style[Sleeve]", {"Sleeve"}},
        {"negated", "!@Piece[Front].Value == @Style[Sleeve]", {"Sleeve"}},
        {"once, beside a test it rewrites",
         "@Piece[Front].Value == @Style[Sleeve] || x == @Style[Sleeve] || y == @Style[Sleeve]",
         {"Sleeve"}},
        {"a leaf", "x == @Style[Short]", {}},
        {"a chain ending in a leaf", "x == @Style[Body]", {}},
        {"the piece's root", "x == @Style[Front]", {}},
        {"a style no piece has", "x == @Style[Nowhere]", {}},
        {"no reference", "x = 1;", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the code as written, before translation, since the names are gone afterwards.
        EXPECT_EQ(lw::StylesTestedForNoWearer(c.input, *lw::GetProject()), c.expected);
    }
}

TEST_F(TranslationTest, WithoutStyleNamesStayAsWritten)
{
    // With no style there is no lookup, so Neck and Collar stay as text and no range can be
    // formed; members and word operators are still translated.
    auto translator = lw::NewLWParseMacro(nullptr);
    EXPECT_EQ(translator->TranslateCode("@Point[Neck].X"), "x[Neck]");
    EXPECT_EQ(translator->TranslateCode("@Piece[Front].Value == @Style[Collar] OR x"),
              "Flow[Front] == Collar || x");
}

TEST_F(TranslationTest, TranslateMembersKeepsNamesAndWritesBack)
{
    // Names such as i and k stay inside the brackets, so they can be variables of the macro code.
    // Piece references and words are left alone here.
    const Case cases[] = {
        {"point", "@Point[i].X", "x[i]"},
        {"measure", "@Measure[m].Value", "Var[m]"},
        {"object", "@Object[k].Hide", "HideObj[k]"},
        {"object array", "@Object[k].Object", "Obj[k]"},
        {"name alone", "@Point[i]", "i"},
        {"pieces and words untouched", "@Piece[p].Value AND b", "@Piece[p].Value AND b"},
        {"plain text", "x = 1;\n", "x = 1;\n"},
    };
    // Given a style on purpose: even so, TranslateMembers looks no name up.
    auto translator = lw::NewLWParseMacro(&baseStyle());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the call rewrites its argument; the result and the changed text are both
        // checked below.
        std::string text = c.input;
        EXPECT_EQ(translator->TranslateMembers(text), c.expected);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(ReplaceWordTest, WholeWordsOnly)
{
    // A word counts when blanks, tabs, line ends, brackets or the ends of the text stand on both
    // sides, in upper or lower case. A semicolon is not among these, so AND; stays.
    const Case cases[] = {
        {"lower", "a and b", "a && b"},
        {"mixed", "a And b", "a && b"},
        {"upper", "a AND b", "a && b"},
        {"longer word", "ANDY", "ANDY"},
        {"inside a word", "BRAND", "BRAND"},
        {"semicolon is no delimiter", "a AND;", "a AND;"},
        {"brackets delimit", "(a)AND(b)", "(a)&&(b)"},
        {"tab and line ends", "a\tAND\r\nb", "a\t&&\r\nb"},
        {"at the end", "a AND", "a &&"},
        {"at the start", "AND a", "&& a"},
        {"alone", "AND", "&&"},
        {"empty text", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::ReplaceWord(c.input, "AND", "&&"), c.expected);
    }
    EXPECT_EQ(lw::ReplaceWord("NOT a", "NOT", "!"), "! a");
    // An opening bracket is enough as a delimiter, and it is kept.
    EXPECT_EQ(lw::ReplaceWord("NOT(x)", "NOT", "!"), "!(x)");
    EXPECT_EQ(lw::ReplaceWord("a OR", "OR", "||"), "a ||");
    EXPECT_EQ(lw::ReplaceWord("a OR b OR c", "OR", "||"), "a || b || c");
    // The "or" that ends color follows a letter, so it is part of that word.
    EXPECT_EQ(lw::ReplaceWord("color = a OR b; y = 2;", "OR", "||"), "color = a || b; y = 2;");
    // Quotes have no effect on the search: a word inside a literal is replaced like one outside.
    EXPECT_EQ(lw::ReplaceWord("s = \"this OR that\";", "OR", "||"), "s = \"this || that\";");
    // Matches inside a longer word are passed over without ending the search, so the last OR is
    // still found.
    EXPECT_EQ(lw::ReplaceWord("ORORa OR", "OR", "||"), "ORORa ||");
}

TEST(FindReferenceTest, SplitsAroundTheFirstReference)
{
    lw::FoundReference found;
    // Asserted, because the three fields read next have their meaning only after a find.
    ASSERT_TRUE(lw::FindReference("a = @Point[B C].X;", "@Point", found));
    // The text before and the text after leave out the marker, the name and both brackets, so a
    // caller can put a replacement between them.
    EXPECT_EQ(found.before, "a = ");
    EXPECT_EQ(found.name, "B C");
    EXPECT_EQ(found.after, ".X;");
    // A reference needs its closing bracket, and the opening one directly after the marker; the
    // next two calls lack one or have no text at all.
    EXPECT_FALSE(lw::FindReference("@Point[B", "@Point", found));
    EXPECT_FALSE(lw::FindReference("@Point B]", "@Point", found));
    EXPECT_FALSE(lw::FindReference("", "@Point", found));
}

TEST(ReplaceReferencesTest, NameMapAppliesEachMatchingEntryInListOrder)
{
    // Entries are tried in list order, each on the name as the entries before it left it: A
    // becomes B by the first and C by the second. With the first two swapped, A would stop at B,
    // so the entries are added at the tail.
    lw::StringHashList map;
    map.AddAtTail(new lw::StringElement("A", "B"));
    map.AddAtTail(new lw::StringElement("B", "C"));
    map.AddAtTail(new lw::StringElement("R", "@P[R]"));
    lw::StringHashList members;
    members.Add(new lw::StringElement(".X", "x"));
    // Z matches no entry and keeps its name, and @P[B] without a member leaves the bare C.
    EXPECT_EQ(lw::ReplaceReferences("@P[A].X @P[B] @P[Z].X", "@P", &map, members, true, nullptr),
              "x[C] C x[Z]");
    // A substituted name is never scanned again.
    EXPECT_EQ(lw::ReplaceReferences("@P[R].X", "@P", &map, members, true, nullptr), "x[@P[R]]");
    // With the flag off the member's word and the name are joined without brackets.
    EXPECT_EQ(lw::ReplaceReferences("@P[A].X", "@P", &map, members, false, nullptr), "xC");
}

}  // namespace
}  // namespace lwtest

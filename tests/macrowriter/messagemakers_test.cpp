// Every message maker of the macro writer, fed a name, code or a path of 16 MB: the message it makes is
// short, never empty, and quotes the text by its start (a path by its start and its end).
#include "foundation/quoted.h"
#include "macrowriter/macrocheck.h"
#include "macrowriter/macrofixtures.h"
#include "macrowriter/sections.h"
#include "macrowriter/stepcheck.h"
#include "model/points.h"
#include "model/styles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace lwtest {
namespace {

class MacroMessageMakersTest : public MacroTest {
protected:
    // 16 MB, its first 80 characters told apart from the rest, so that the quoted start is known.
    static std::string Huge(char first)
    {
        return std::string(80, first) + std::string(16 * 1024 * 1024, 'x');
    }
};

TEST_F(MacroMessageMakersTest, EveryMessageQuotesA16MBTextByItsStart)
{
    const std::string style = Huge('s');  // a style's caption
    const std::string step = Huge('n');   // a logic step's name
    const std::string point = Huge('p');  // the name of a point nothing places
    const std::string block = Huge('b');  // a code block's name
    const std::string code = "x = " + Huge('c') + " +;";
    const std::string path = "/home/designer/" + Huge('f') + ".mac";
    baseStyle().Data.Caption = style;
    AddPoint(baseStyle(), step, lw::kIfKind);
    AddPoint(baseStyle(), "User")->CodeData = "y = @Point[" + point + "].x;";
    const lw::pMacPointType declarations = CodeBlock(code, block);
    const std::optional<lw::SyntaxFault> fault =
        lw::CheckCodeBlockSyntax(lw::CodeBlockKind::Declaration, *declarations);
    ASSERT_TRUE(fault.has_value());
    const lw::pMacPointType user = baseStyle().FindPoint("User");

    struct Case {
        const char* name;
        lw::Message message;
        std::vector<std::string> pieces;  // the quoted texts it holds
    };
    const Case cases[] = {
        {"a logic step without a condition",
         lw::StepsWithoutConditionText(lw::StepsWithoutCondition(project())),
         {lw::Quote(style).Text(), lw::Quote(step).Text()}},
        {"code naming a point nothing places",
         lw::UnplacedPointReferencesText(lw::UnplacedPointReferences(project())),
         {lw::Quote(style).Text(), lw::Quote(point).Text()}},
        {"a code block that does not parse",
         lw::SyntaxFaultText(*fault, fault->origin),
         {lw::Quote(block).Text(), lw::Quote(code).Text()}},
        {"a macro that does not parse",
         lw::SyntaxFaultText(*fault, "the macro " + lw::QuotePath(path)),
         {lw::QuotePath(path).Text(), lw::Quote(code).Text()}},
        {"code written for an item that does not parse, at a long literal",
         lw::CodeErrorPlace(*user, &baseStyle(), "x = 1 \"" + Huge('l') + "\";"),
         {std::string(39, 'l')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.message.Text();
        EXPECT_FALSE(text.empty());
        EXPECT_LE(text.size(), 600u);
        for (const std::string& piece : c.pieces) EXPECT_NE(text.find(piece), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace lwtest

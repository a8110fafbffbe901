// The check of a written macro names the custom code block the faulty line came from, also where the
// writer runs the declaration blocks together on one line; memory running out in it is no syntax error.
#include "macrowriter/macrocheck.h"

#include "foundation/failuretext.h"
#include "macrowriter/macrofixtures.h"
#include "macrowriter/macrowriter.h"
#include "support/addressspace.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lwtest {
namespace {

class MacroCheckTest : public MacroTest {
protected:
    std::optional<lw::SyntaxFault> CheckWith(const std::vector<const char*>& declarations)
    {
        int n = 0;
        for (const char* code : declarations)
            project().VarCode.push_back(CodeBlock(code, "Block" + std::to_string(++n)));
        lw::MacroWriter writer;
        return lw::CheckMacroSyntax(writer.GenerateMacro(1, false, true));
    }
};

TEST_F(MacroCheckTest, TheFaultNamesTheDeclarationItIsIn)
{
    struct Case {
        const char* name;
        std::vector<const char*> declarations;
        const char* origin;
        const char* text;
    };
    const Case cases[] = {
        {"the second broken",
         {"double SeamAllowance = 0.625;", "float Seam2 = 1.5;"},
         "Declaration Block2",
         "float Seam2 = 1.5;"},
        {"the first broken",
         {"float SeamAllowance = 0.625;", "double Seam2 = 1.5;"},
         "Declaration Block1",
         "float SeamAllowance = 0.625;"},
        {"the third broken",
         {"double a = 1;", "double b = 2;", "float c = 3;"},
         "Declaration Block3",
         "float c = 3;"},
        {"the first without its semicolon",
         {"double a = 1", "double b = 2;"},
         "Declaration Block1",
         "double a = 1"},
        {"the broken line of a block of two lines",
         {"double a = 1;", "double b;\nfloat c = 2;", "double d;"},
         "Declaration Block2",
         "float c = 2;"},
        {"the broken first line of a later block",
         {"double a = 1;\ndouble b;", "float c = 2;\ndouble d;"},
         "Declaration Block2",
         "float c = 2;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project().VarCode.Clear();
        const std::optional<lw::SyntaxFault> fault = CheckWith(c.declarations);
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->origin, c.origin);
        EXPECT_EQ(fault->text, c.text);
        EXPECT_NE(
            lw::SyntaxFaultText(*fault, "the macro").Text().find(std::string("in the code of ") + c.origin),
            std::string::npos);
    }
}

TEST_F(MacroCheckTest, DeclarationsThatParseGiveNoFault)
{
    EXPECT_FALSE(CheckWith({"double SeamAllowance = 0.625;", "double Seam2 = 1.5;"}).has_value());
}

// What a check answered: "parses", "line L: TEXT" for a fault, or the text of the failure that ended it.
// (Unused where the sanitizers leave out the test that asks it.)
[[maybe_unused]] std::string CheckAnswer(const std::function<std::optional<lw::SyntaxFault>()>& check)
{
    try {
        const std::optional<lw::SyntaxFault> fault = check();
        return fault ? "line " + std::to_string(fault->line) + ": " + fault->text : "parses";
    } catch (const std::exception& failure) {
        return lw::FailureText(failure).Text();
    }
}

// Memory running out while the macro or a block is checked (a valid declaration nesting deep, whose
// parse needs more than is left) is said as such, never as a syntax error of a text that has none.
TEST_F(MacroCheckTest, MemoryRunningOutInTheCheckIsNoSyntaxError)
{
#ifdef LW_SANITIZED
    GTEST_SKIP() << "a sanitizer's shadow memory needs more address space than the limit leaves";
#else
    const int depth = 300000;
    const lw::pMacPointType block =
        CodeBlock("double Deep = " + std::string(depth, '(') + "1" + std::string(depth, ')') + ";", "Deep");
    project().VarCode.push_back(block);
    const std::string macro = lw::MacroWriter().GenerateMacro(1, false, true);
    struct Case {
        const char* name;
        std::function<std::optional<lw::SyntaxFault>()> check;
    } const cases[] = {
        {"the macro", [&] { return lw::CheckMacroSyntax(macro); }},
        {"the block", [&] { return lw::CheckCodeBlockSyntax(lw::CodeBlockKind::Declaration, *block); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckAnswer(c.check), "parses");
        const ChildEnd end = RunInChild([&] {
            if (!LimitAddressSpaceTo(4 << 20)) return std::string("no limit");
            return CheckAnswer(c.check);
        });
        EXPECT_TRUE(end.exited && end.code == 0) << "exit " << end.code << ", signal " << end.signal;
        EXPECT_EQ(end.text, lw::kOutOfMemoryError);
    }
#endif
}

}  // namespace
}  // namespace lwtest

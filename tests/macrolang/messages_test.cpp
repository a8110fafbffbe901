// A run-time error quotes the names, values and code it speaks of by their start: a program whose
// name, value or statement is 16 MB long gets a message as short as one whose are a word.
#include "foundation/quoted.h"
#include "macrolang/interprun.h"

#include <gtest/gtest.h>

#include <string>

namespace lw {
namespace {

// A name of 16 MB, the longest text a value holds, as a tool may write or a paste may give; its quoted
// start.
const std::string& LongName()
{
    static const std::string name = "n" + std::string(16 * 1024 * 1024 - 1, 'x');
    return name;
}
const std::string kQuotedName = "n" + std::string(79, 'x') + kEllipsis;

TEST(RunTimeMessages, ALongNameValueOrCodeIsQuotedByItsStart)
{
    const std::string& n = LongName();
    const std::string value(16 * 1024 * 1024 - 16, '7');
    const std::string recursing = "n" + std::string(64 * 1024, 'x');
    struct Case {
        const char* what;
        std::string program;
        std::string message;  // the message after the code it stands at
    } const cases[] = {
        {"a variable assigned", "main() { " + n + " = 1; }", "Variable " + kQuotedName + " not found"},
        {"a variable read", "double r; main() { r = " + n + " + 1; }",
         "Variable " + kQuotedName + " not found"},
        {"a function called", "main() { " + n + "(1); }", "Function " + kQuotedName + " not found"},
        {"a global array's size", "double " + n + "[1e30]; main() { }",
         "Array size of " + kQuotedName + " out of range"},
        {"a local array's size", "main() { double " + n + "[1e30]; }",
         "Array size of " + kQuotedName + " out of range"},
        {"a global's initial value that is no number", "double d = \"" + value + "x\"; main() { }",
         "'" + std::string(80, '7') + kEllipsis + "' is not a valid floating point value"},
        // Each of the 10,000 calls copies the name into a value: 64 KB is long enough.
        {"a function recursing past the call depth",
         "double " + recursing + "(double a) { return " + recursing +
             "(a); } double r; main() { r = " + recursing + "(1); }",
         "Call depth limit of 10000 exceeded calling function " + kQuotedName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = RunProgram(c.program, -1);
        EXPECT_EQ(run.end, RunEnd::RuntimeError);
        ASSERT_FALSE(run.errorText.empty());
        EXPECT_LT(run.errorText.size(), 2 * (kQuotedLength + 1) + 100);  // two quotes and the fixed text
        // The code, when the error stands at one, is quoted by its start as well.
        EXPECT_TRUE(run.errorText.ends_with("\n" + c.message) || run.errorText == c.message)
            << run.errorText.substr(0, 300);
    }
}

// The code the error stands at is quoted by its start under "Error on code:".
TEST(RunTimeMessages, TheCodeOfAnErrorIsQuotedByItsStart)
{
    const ProgramRun run = RunProgram("double r; main() { r = 1 + " + LongName() + "; }", -1);
    EXPECT_EQ(run.end, RunEnd::RuntimeError);
    EXPECT_EQ(run.errorText, "Error on code: " + kQuotedName + "\nVariable " + kQuotedName + " not found");
}

}  // namespace
}  // namespace lw

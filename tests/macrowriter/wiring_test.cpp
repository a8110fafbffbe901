// A new project generates its own macro through the real writer, parses it into its interpreter and
// runs main, which stops at the first built-in call while the run time's built-ins are missing.
#include "macrolang/interp.h"
#include "macrowriter/macrofixtures.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/projectinterpreter.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

class WiringTest : public MacroTest {};

TEST_F(WiringTest, NewProjectParsesAndRunsItsOwnMacro)
{
    lw::MacroWriter writer;
    const lw::ScopedMacroWriter installWriter(&writer);
    lw::ProjectInterpreters makers;
    const lw::ScopedInterpreters installMaker(&makers);
    lw::LoomwiseDataClass* project = lw::NewProject();
    ASSERT_TRUE(project->Interpreter);
    auto* interpreter = dynamic_cast<lw::ProjectInterpreter*>(project->Interpreter.get());
    ASSERT_NE(interpreter, nullptr);
    ASSERT_NE(interpreter->Macro().Root(), nullptr);
    // The text the interpreter holds is the fresh project's macro, and main has started: it stops at
    // the first built-in that the run time has not registered yet.
    EXPECT_EQ(writer.ProjectDrawing().Output, ReadBytes(DataPath("macrowriter/fresh.mac")));
    EXPECT_TRUE(interpreter->Macro().Stopped());
    EXPECT_NE(interpreter->ErrorText().find("cos"), std::string::npos) << interpreter->ErrorText();
    EXPECT_GT(interpreter->VariableCount(), 10u);  // the macro's globals were declared
    EXPECT_TRUE(interpreter->ArrayNumber("Flow", 0).has_value());
}

}  // namespace
}  // namespace lwtest

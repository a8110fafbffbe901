// A new project generates its own macro through the real writer, parses it into its interpreter and
// runs main: it stops at the first built-in call while the run time's built-ins are missing, and runs
// to its end with stand-ins for them; the symbol list never reaches main; the library routines run.
#include "macrolang/builtins.h"
#include "macrolang/hostservicesheadless.h"
#include "macrolang/interp.h"
#include "macrowriter/macrofixtures.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/projectinterpreter.h"
#include "macrowriter/sections.h"
#include "model/symbols.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lwtest {
namespace {

// --- Stand-ins for the run time's built-ins that a fresh project's macro calls ---

double g_hostLanguage = 0;

void Cos(lw::ParseMacro&, lw::Symbol*, const lw::ValueRef& result, const lw::ParamRef& args)
{
    result->SetNumber(std::cos(args->argumentValues[0]->AsNumber()));
}

void Sin(lw::ParseMacro&, lw::Symbol*, const lw::ValueRef& result, const lw::ParamRef& args)
{
    result->SetNumber(std::sin(args->argumentValues[0]->AsNumber()));
}

void HostLanguage(lw::ParseMacro&, lw::Symbol*, const lw::ValueRef& result, const lw::ParamRef&)
{
    result->SetNumber(g_hostLanguage);
}

void UnitMode(lw::ParseMacro&, lw::Symbol*, const lw::ValueRef& result, const lw::ParamRef&)
{
    result->SetNumber(1);
}

// Any number of arguments, each evaluated; delivers 0.
void Ignore(lw::ParseMacro& pm, lw::Symbol* node, const lw::ValueRef& result, const lw::ParamRef& args)
{
    if (args->stage == 0) {
        for (size_t i = 0; i < args->argumentNodes.size(); ++i)
            lw::ParamType::EvaluateArgument(pm, args, i, lw::TypeCode::Variant);
        ++args->stage;
        pm.PushContinuation(Ignore, node, result, args);
        return;
    }
    result->SetNumber(0);
    pm.PushContinuation(lw::EndCallScope, nullptr, nullptr, nullptr);
}

void RegisterMathOnly(lw::FuncListType& table)
{
    lw::AddBuiltin(table, true, "cos", Cos, {{lw::TypeCode::Double, "X"}});
    lw::AddBuiltin(table, true, "sin", Sin, {{lw::TypeCode::Double, "X"}});
}

void RegisterStandIns(lw::FuncListType& table)
{
    RegisterMathOnly(table);
    lw::AddBuiltin(table, true, "get_language", HostLanguage);
    lw::AddBuiltin(table, true, "unit_mode", UnitMode);
    for (const char* name :
         {"is_function", "newselection", "select", "deselect", "check_overlap", "run_command"})
        lw::AddBuiltin(table, false, name, Ignore);
}

// Puts the built-in registration back after the test.
class ScopedBuiltins {
public:
    explicit ScopedBuiltins(lw::BuiltinRegistration registration)
        : m_previous(lw::SetBuiltinRegistration(registration))
    {
    }
    ~ScopedBuiltins() { lw::SetBuiltinRegistration(m_previous); }
    ScopedBuiltins(const ScopedBuiltins&) = delete;
    ScopedBuiltins& operator=(const ScopedBuiltins&) = delete;

private:
    lw::BuiltinRegistration m_previous;
};

// The real writer, remembering how many symbols the program-wide list held at each generation.
class SymbolCountingWriter : public lw::MacroWriter {
public:
    std::string GenerateMacro(int mode, bool metric, bool createMacro) override
    {
        symbolsSeen.push_back(lw::ListCount(lw::GlobalSymbols()));
        return MacroWriter::GenerateMacro(mode, metric, createMacro);
    }
    std::vector<int> symbolsSeen;
};

class WiringTest : public MacroTest {
protected:
    WiringTest() : m_writer(&writer), m_makers(&makers) {}
    ~WiringTest() override { lw::ClearSymbols(); }

    static void AddSymbol(const std::string& name)
    {
        auto* symbol = new lw::LWSymbolType;
        symbol->Name = name;
        lw::GlobalSymbols().AddAtTail(symbol);
    }

    lw::ProjectInterpreter& Interpreter()
    {
        auto* interpreter = dynamic_cast<lw::ProjectInterpreter*>(project().Interpreter.get());
        EXPECT_NE(interpreter, nullptr);
        return *interpreter;
    }

    double Global(const char* name, double index = 0)
    {
        const lw::ValueRef value = Interpreter().Macro().GetArrayElement(name, index, nullptr);
        return value ? value->AsNumber() : -999;
    }

    SymbolCountingWriter writer;
    lw::ProjectInterpreters makers;

private:
    lw::ScopedMacroWriter m_writer;
    lw::ScopedInterpreters m_makers;
};

TEST_F(WiringTest, NewProjectParsesAndRunsItsOwnMacro)
{
    lw::LoomwiseDataClass* project = lw::NewProject();
    ASSERT_TRUE(project->Interpreter);
    lw::ProjectInterpreter& interpreter = Interpreter();
    ASSERT_NE(interpreter.Macro().Root(), nullptr);
    // The text the interpreter holds is the fresh project's macro, and main has started: it stops at
    // the first built-in that the run time has not registered yet. The stop is reported under "Error"
    // and cleared, so that later runs of the instance are not refused.
    EXPECT_EQ(writer.ProjectDrawing().Output, ReadBytes(DataPath("macrowriter/fresh.mac")));
    EXPECT_FALSE(interpreter.Macro().Stopped());
    EXPECT_NE(interpreter.ErrorText().find("cos"), std::string::npos) << interpreter.ErrorText();
    ASSERT_EQ(display.CallCount("ShowMessage"), 1);
    EXPECT_EQ(display.LastCall("ShowMessage").args,
              (std::vector<std::string>{interpreter.ErrorText(), "Error"}));
    EXPECT_GT(interpreter.VariableCount(), 10u);  // the macro's globals were declared
    EXPECT_TRUE(interpreter.ArrayNumber("Flow", 0).has_value());
}

// With a writer but no interpreter maker, a new project still gets its own macro: the writer's buffer
// follows the new project instead of the one it replaced, and no interpreter is left over.
TEST(WiringWithoutInterpretersTest, NewProjectStillMakesItsOwnMacro)
{
    lw::BuildReferenceTables();
    SymbolCountingWriter writer;
    {
        const lw::ScopedMacroWriter installed(&writer);
        const lw::ScopedInterpreters none(nullptr);
        for (int round = 0; round < 2; ++round) {
            lw::LoomwiseDataClass* project = lw::NewProject();
            EXPECT_EQ(writer.symbolsSeen.size(), static_cast<size_t>(round + 1));
            EXPECT_EQ(&writer.ProjectDrawing().project(), project);
            EXPECT_FALSE(project->Interpreter);
        }
        lw::DeleteProject();
    }
    lw::FreeReferenceTables();
}

TEST_F(WiringTest, SymbolsOfTheProgramNeverReachMain)
{
    AddSymbol("Star");
    AddSymbol("Logo");
    lw::NewProject();
    EXPECT_EQ(writer.symbolsSeen.back(), 2);
    EXPECT_EQ(writer.ProjectDrawing().Output, ReadBytes(DataPath("macrowriter/fresh.mac")));
    EXPECT_EQ(Interpreter().ErrorText().find("LoadSymbol"), std::string::npos) << Interpreter().ErrorText();
    lw::MacroWriter fileWriter;
    for (const int mode : {1, 2})
        EXPECT_EQ(fileWriter.GenerateMacro(mode, false, mode == 1).find("LoadSymbol"), std::string::npos)
            << mode;
}

TEST_F(WiringTest, ResetClearsTheSymbolsBeforeTheFreshMacroIsMade)
{
    AddSymbol("Star");
    lw::ResetProject();
    ASSERT_FALSE(writer.symbolsSeen.empty());
    EXPECT_EQ(writer.symbolsSeen.back(), 0);
    EXPECT_EQ(lw::ListCount(lw::GlobalSymbols()), 0);
    EXPECT_TRUE(project().Interpreter);
}

TEST_F(WiringTest, WithTheRunTimesBuiltinsMainRunsToItsEndAndTheCustomCodeLoads)
{
    const ScopedBuiltins standIns(RegisterStandIns);
    AddSymbol("Star");  // an older project's symbols must not stop the run
    struct Case {
        double host;
        double lang;
    };
    for (const Case c : {Case{3, 3}, Case{6, 6}, Case{7, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.host);
        g_hostLanguage = c.host;
        lw::NewProject();
        EXPECT_FALSE(Interpreter().Macro().Stopped()) << Interpreter().ErrorText();
        EXPECT_EQ(Global("lang"), c.lang);
        EXPECT_EQ(Global("metric"), 1);
        EXPECT_NEAR(Global("yar", 0), -1, 1e-5);  // init_xarc_array ran
    }
    project().VarCode.push_back(CodeBlock("double loaded;"));
    project().InitCode.push_back(CodeBlock("loaded = 5;"));
    project().InitDef();
    EXPECT_FALSE(Interpreter().Macro().Stopped()) << Interpreter().ErrorText();
    EXPECT_EQ(Global("loaded"), 5);
}

// --- The library routines run: the table of the curve sampler and the points along a curve ---

// The library of the macro with three points (1, 2, 3: start, corner, end) and a main that asks fts
// for the positions of the list into result[].
std::string CurveProgram(const std::vector<double>& positions)
{
    lw::BufferedDrawing drawing(2);
    drawing.Project = lw::GetProject();
    lw::WriteHelperRoutines(drawing);
    std::string text = "double x[4], y[4];\ndouble result[40];\n" + drawing.Output +
                       "main()\n{\n  x[1] = 1; y[1] = 10;\n  x[2] = 3; y[2] = 2;\n  x[3] = 9; y[3] = 4;\n"
                       "  init_xarc_array();\n";
    for (size_t i = 0; i < positions.size(); ++i) {
        const std::string pos = std::to_string(positions[i]);
        // Positions from 2 to 10 are asked with other points, which fts must ignore.
        text += positions[i] >= 2 && positions[i] <= 10 ? "  fts(3, 3, 3, " + pos + ");\n"
                                                        : "  fts(1, 2, 3, " + pos + ");\n";
        text += "  result[" + std::to_string(2 * i) + "] = rx;\n  result[" + std::to_string(2 * i + 1) +
                "] = ry;\n";
    }
    return text + "}\n";
}

TEST_F(WiringTest, CurveSamplerFollowsItsDocumentedFormula)
{
    const ScopedBuiltins math(RegisterMathOnly);
    const std::vector<double> positions = {0, 1, 1.5, 2, 5, 10, 10.5, 11};
    lw::ParseMacro macro(lw::kSteppedOption, CurveProgram(positions), nullptr,
                         std::make_shared<lw::HeadlessSystem>(), std::make_shared<lw::HeadlessRunCommand>());
    macro.ResetAndRunMain();
    while (macro.Step()) {
    }
    ASSERT_FALSE(macro.Stopped()) << macro.ErrorText();
    const auto value = [&](const char* name, double index) {
        const lw::ValueRef element = macro.GetArrayElement(name, index, nullptr);
        return element ? element->AsNumber() : -999;
    };

    const double pi = 3.14159;
    const double start = -pi / 2;
    const double step = (-pi - start) / 11;
    for (int k = 0; k < 12; ++k) {
        EXPECT_NEAR(value("xar", k), std::cos(start + k * step), 1e-9) << k;
        EXPECT_NEAR(value("yar", k), std::sin(start + k * step), 1e-9) << k;
    }
    EXPECT_EQ(value("xar", 12), 0);  // never filled

    // Start (1, 10), corner (3, 2), end (9, 4).
    const double a1 = 1 - 3, a2 = 10 - 2, b1 = 9 - 3, b2 = 4 - 2;
    const double f0 = 3 + a1 + b1, f1 = 2 + a2 + b2;
    for (size_t i = 0; i < positions.size(); ++i) {
        SCOPED_TRACE(positions[i]);
        const double p = positions[i];
        double x = 1;  // below 1: the start point
        double y = 10;
        if (p > 10) {  // the end point
            x = 9;
            y = 4;
        } else if (p >= 1) {
            const int k = static_cast<int>(p);  // the array index truncates
            x = a1 * value("xar", k) + b1 * value("yar", k) + f0;
            y = a2 * value("xar", k) + b2 * value("yar", k) + f1;
        }
        EXPECT_NEAR(value("result", 2 * i), x, 1e-9);
        EXPECT_NEAR(value("result", 2 * i + 1), y, 1e-9);
    }
    // The formula's first and last samples lie on the start and the end point.
    EXPECT_NEAR(a1 * value("xar", 0) + b1 * value("yar", 0) + f0, 1, 1e-4);
    EXPECT_NEAR(a2 * value("xar", 0) + b2 * value("yar", 0) + f1, 10, 1e-4);
    EXPECT_NEAR(a1 * value("xar", 11) + b1 * value("yar", 11) + f0, 9, 1e-4);
    EXPECT_NEAR(a2 * value("xar", 11) + b2 * value("yar", 11) + f1, 4, 1e-4);
}

}  // namespace
}  // namespace lwtest

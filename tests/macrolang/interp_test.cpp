// The interpreter instance: run order of continuations, stop and returning states, errors, lookups and the
// built-in seam.
#include "macrolang/interp.h"
#include "foundation/errors.h"
#include "foundation/text8.h"
#include "macrolang/builtins.h"
#include "macrolang/hostservicesheadless.h"
#include "macrolang/interprun.h"
#include "macrolang/keptglobals.h"
#include "support/addressspace.h"
#include "support/testsupport.h"
#include "support/textloop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace lw {
namespace {

std::unique_ptr<ParseMacro> MakeInterpreter(const std::string& text)
{
    return std::make_unique<ParseMacro>(kSteppedOption, text, std::make_shared<HeadlessGraphics>(),
                                        std::make_shared<HeadlessSystem>(),
                                        std::make_shared<HeadlessRunCommand>());
}

std::string Global(ParseMacro& pm, const char* name, double index = 0)
{
    ValueRef v = pm.GetArrayElement(name, index, nullptr);
    return v ? v->AsText() : "<none>";
}

void RunToEnd(ParseMacro& pm)
{
    while (pm.Step()) {
    }
}

// Continuations that record their names, for the run order.
std::vector<std::string> g_trace;

void A1(ParseMacro&, Symbol*, const ValueRef&, const ParamRef&)
{
    g_trace.push_back("A1");
}
void A2(ParseMacro&, Symbol*, const ValueRef&, const ParamRef&)
{
    g_trace.push_back("A2");
}
void A(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef&)
{
    g_trace.push_back("A");
    pm.PushContinuation(A1, nullptr, nullptr, nullptr);
    pm.PushContinuation(A2, nullptr, nullptr, nullptr);
}
void B(ParseMacro&, Symbol*, const ValueRef&, const ParamRef&)
{
    g_trace.push_back("B");
}
void C(ParseMacro&, Symbol*, const ValueRef&, const ParamRef&)
{
    g_trace.push_back("C");
}
void Queue3(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef&)
{
    pm.PushContinuation(A, nullptr, nullptr, nullptr);
    pm.PushContinuation(B, nullptr, nullptr, nullptr);
    pm.PushContinuation(C, nullptr, nullptr, nullptr);
}
void Fail(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef&)
{
    pm.PushContinuation(B, nullptr, nullptr, nullptr);  // queued before the report: kept, never run
    pm.ReportError(nullptr, "failed");
    pm.PushContinuation(C, nullptr, nullptr, nullptr);  // queued after it: dropped
}

void RegisterOrderProbes(FuncListType& table)
{
    AddBuiltin(table, true, "queue3", Queue3);
    AddBuiltin(table, true, "fail", Fail);
}

class OrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = SetBuiltinRegistration(RegisterOrderProbes);
        g_trace.clear();
    }
    void TearDown() override { SetBuiltinRegistration(m_saved); }

private:
    BuiltinRegistration m_saved = nullptr;
};

TEST_F(OrderTest, WorkQueuedInOneStepRunsInQueueOrderBeforeOlderWork)
{
    for (bool direct : {true, false}) {
        g_trace.clear();
        auto pm = MakeInterpreter("main() { queue3(); }");
        pm->SetDirectEvaluation(direct);
        pm->Run();
        EXPECT_FALSE(pm->Stopped()) << pm->ErrorText();
        EXPECT_EQ(g_trace, (std::vector<std::string>{"A", "A1", "A2", "B", "C"}));
    }
}

TEST_F(OrderTest, AStopKeepsEarlierWorkQueuedButRunsNothingMore)
{
    auto pm = MakeInterpreter("main() { fail(); queue3(); }");
    pm->Run();
    EXPECT_TRUE(pm->Stopped());
    EXPECT_EQ(pm->ErrorText(), "\nfailed");
    EXPECT_GT(pm->PendingWork(), 0u);  // B and the rest of main stay queued
    EXPECT_FALSE(pm->Step());
    pm->PushContinuation(C, nullptr, nullptr, nullptr);  // dropped while stopped
    pm->CallFunction("main");                            // queues nothing either
    pm->ClearStop();
    RunToEnd(*pm);  // what was queued before the stop runs once the flag is cleared
    EXPECT_EQ(g_trace, (std::vector<std::string>{"B", "A", "A1", "A2", "B", "C"}));
}

TEST(InterpreterTest, AnEmptyProgramRunsTheFrameAndReturnTargetOnly)
{
    auto pm = MakeInterpreter("");
    pm->Run();
    EXPECT_FALSE(pm->Stopped());
    pm->CallFunction("main");
    EXPECT_TRUE(pm->Step());  // the frame
    EXPECT_EQ(pm->CallDepth(), 1);
    EXPECT_TRUE(pm->Step());  // the return target
    EXPECT_EQ(pm->CallDepth(), 0);
    EXPECT_FALSE(pm->Step());
    EXPECT_TRUE(pm->ErrorText().empty());
}

// A program parsed on one thread runs on another (the evaluator's records of its symbols are made there)
// and is freed on a third.
TEST(InterpreterTest, AProgramMadeOnOneThreadRunsAndIsFreedOnOthers)
{
    std::unique_ptr<ParseMacro> pm;
    std::thread([&pm] {
        pm = MakeInterpreter(
            "double s;\nmain() { double i; s = 0; for (i = 0; i < 5; i = i + 1) { s = s + i; } }");
    }).join();
    pm->Run();
    EXPECT_FALSE(pm->Stopped()) << pm->ErrorText();
    EXPECT_EQ(Global(*pm, "s"), "10");
    std::thread([doomed = std::move(pm)]() mutable { doomed.reset(); }).join();
}

TEST(InterpreterTest, ErrorTextCarriesTheSourceOfTheNode)
{
    auto pm = MakeInterpreter("double x; main() { x = 1; y = 2; }");
    pm->Run();
    EXPECT_EQ(pm->ErrorText(), "Error on code: y\nVariable y not found");
    EXPECT_EQ(Global(*pm, "x"), "1");
    pm->ReportError(nullptr, "second");
    EXPECT_EQ(pm->ErrorText(), "\nsecond");
}

// A statement failing on a text literal of 20 MB quotes its code by the start, whether the memory
// left would hold the code whole or not: the report is never 20 MB, and never empty.
TEST(InterpreterTest, AnErrorOnAStatementQuotesItsCodeByTheStartWhateverMemoryIsLeft)
{
    const std::string text = "string s; main() { s = \"" + std::string(20'000'000, 'a') + "\"; }";
    const std::string code = "Error on code: s=\"" + std::string(77, 'a') + kEllipsis + "\n";
    const std::string tooLong = "Text too long: at most 16777216 bytes in one text";
    constexpr std::uint64_t kMiB = 1 << 20;
    struct Case {
        const char* name;
        std::uint64_t room;  // address space left beyond what the parsed program takes; 0 for no limit
        std::string message;
    };
    const Case cases[] = {{"no limit", 0, tooLong},
                          {"room for the code whole", 256 * kMiB, tooLong},
                          {"room for the text, not for its code whole", 30 * kMiB, tooLong},
                          {"room for neither", 2 * kMiB, std::string(kOutOfMemoryError)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
#ifdef LW_SANITIZED
        if (c.room != 0) continue;  // the shadow memory needs more than the limit leaves
#endif
        const lwtest::ChildEnd end = lwtest::RunInChild([&] {
            auto pm = MakeInterpreter(text);
            if (c.room != 0 && !lwtest::LimitAddressSpaceTo(c.room)) return std::string("no limit");
            pm->Run();
            return pm->ErrorText();
        });
        EXPECT_TRUE(end.exited && end.code == 0) << "exit " << end.code << ", signal " << end.signal;
        EXPECT_EQ(end.text.size() < 200 ? end.text : std::to_string(end.text.size()) + " bytes",
                  code + c.message);
    }
}

TEST(InterpreterTest, GetChildGivesTheSharedErrorNodeAndStopsSilently)
{
    auto pm = MakeInterpreter("main() { }");
    pm->Run();
    Symbol* root = pm->Root();
    Symbol* missing = pm->GetChild(root, 0, 7);
    EXPECT_EQ(missing->kind, SymKind::Error);
    EXPECT_TRUE(missing->Image().empty());
    EXPECT_TRUE(pm->Stopped());
    EXPECT_TRUE(pm->ErrorText().empty());
    EXPECT_EQ(pm->GetChild(root, 0), missing);  // stopped: the error node for every path

    // A negative first index asks for a child that does not exist.
    auto fresh = MakeInterpreter("main() { }");
    EXPECT_EQ(fresh->GetChild(fresh->Root(), -1)->kind, SymKind::Error);
    EXPECT_TRUE(fresh->Stopped());
}

TEST(InterpreterTest, ConcatImagesJoinsTheTerminalsInSourceOrder)
{
    auto pm = MakeInterpreter("main() { x = a + 1; }");
    EXPECT_EQ(ParseMacro::ConcatImages(pm->Root()->Find(SymKind::OpAssign)), "x=a+1");
}

// A "return" directly in a function started by CallFunction has no return target: the next call
// must still run its body.
TEST(InterpreterTest, CallFunctionStartsFromACleanState)
{
    auto pm = MakeInterpreter("double n; early() { n = n + 1; return 5; } main() { }");
    pm->Run();
    for (int i = 1; i <= 3; ++i) {
        pm->CallFunction("early");
        RunToEnd(*pm);
        EXPECT_FALSE(pm->Returning());
        EXPECT_EQ(Global(*pm, "n"), std::to_string(i));
        EXPECT_EQ(pm->ScopeLevel(), 0);
    }
}

// Assignments to array elements give the same values, types and errors evaluated directly as through the
// continuations: a number to an element of a number array, and every form that is not that.
TEST(InterpreterTest, ElementAssignmentsAreTheSameEvaluatedDirectly)
{
    struct Case {
        const char* name;
        const char* body;
    };
    const Case cases[] = {
        {"a number", "a[1] = 2.5;"},
        {"an index truncated", "a[1.7] = 4; a[-0.5] = 3;"},
        {"an index below 0", "a[-1] = 4;"},
        {"an index past the end grows", "a[5] = 4;"},
        {"an index too large", "a[100000000] = 4;"},
        {"a text into a number array", "a[1] = \"x7\";"},
        {"element 0 made a text first", "a[0] = \"t\"; a[1] = 5; a[2] = a[1] + 1;"},
        {"a number into a text array", "s[1] = 3; s[0] = 2 + 2;"},
        {"compound", "a[1] = 2; a[1] += 3; a[1] *= 2; a[2] -= 1;"},
        {"nested indexes", "a[0] = 1; a[a[0] + 1] = a[a[0]] * 2 + 7;"},
        {"a missing name on the right", "a[1] = nothing + 1;"},
        {"a missing name in the index", "a[nothing] = 1;"},
        {"a missing array", "nothing[1] = 1;"},
        {"a division by zero", "a[1] = 1 / 0;"},
        {"a comparison", "a[1] = 2 < 3; a[2] = a[1] == 1;"},
        {"a number array's element read before written", "a[2] = a[1] + 1;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> seen[2];
        for (const bool direct : {true, false}) {
            auto pm = MakeInterpreter(std::string("double a[3]; string s[2]; main() { ") + c.body + " }");
            pm->SetDirectEvaluation(direct);
            std::vector<std::string>& values = seen[direct ? 0 : 1];
            try {
                pm->Run();
                RunToEnd(*pm);
            } catch (const std::exception& error) {  // a text that is no number is raised
                values.push_back(error.what());
            }
            values.push_back(pm->ErrorText());
            for (const auto& [array, count] : {std::pair{"a", 6}, std::pair{"s", 2}})
                for (int n = 0; n < count; ++n) {
                    const ValueRef value = pm->GetArrayElement(array, n, nullptr);
                    values.push_back(value ? value->AsText() + " of type " + std::to_string(value->Type())
                                           : "<none>");
                }
        }
        EXPECT_EQ(seen[0], seen[1]);
    }
}

// Put back, the kept values are read again however a run changed them, each a value of its own: one
// that another holder still shares keeps what the run gave it, the array holding the kept value instead.
TEST(KeptGlobalsTest, PutBackValuesAreTheKeptOnesAndASharedValueKeepsItsOwn)
{
    auto pm = MakeInterpreter(
        "double n, a[3]; string s; change() { n = 7; a[0] = 8; a[1] = 5; a[2] = 9; "
        "s = \"new\"; } main() { n = 1; a[1] = 2; s = \"old\"; }");
    pm->Run();
    RunToEnd(*pm);
    const KeptGlobals kept = KeptGlobals::Of(*pm);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const ValueRef shared = pm->GetArrayElement("a", 1, nullptr);
        ASSERT_TRUE(shared);
        pm->CallFunction("change");
        RunToEnd(*pm);
        EXPECT_EQ(Global(*pm, "n"), "7");
        EXPECT_EQ(shared->AsText(), "5");
        kept.RestoreInto(*pm);
        EXPECT_EQ(Global(*pm, "n"), "1");
        EXPECT_EQ(Global(*pm, "a", 0), "0");
        EXPECT_EQ(Global(*pm, "a", 1), "2");
        EXPECT_EQ(Global(*pm, "a", 2), "0");
        EXPECT_EQ(Global(*pm, "s"), "old");
        EXPECT_EQ(shared->AsText(), "5") << "a value another holder shares is not the array's any more";
    }
}

TEST(InterpreterTest, DiscardPendingWorkAfterAConversionError)
{
    auto pm = MakeInterpreter(
        "double x, calls; string s; boom() { calls = calls + 1; s = \"abc\"; x = 1 + s; } main() { }");
    pm->Run();
    for (int i = 1; i <= 2; ++i) {
        pm->CallFunction("boom");
        EXPECT_THROW(RunToEnd(*pm), ConversionError);
        EXPECT_GT(pm->ScopeLevel(), 0);
        pm->DiscardPendingWork();
        EXPECT_EQ(pm->PendingWork(), 0u);
        EXPECT_EQ(pm->ScopeLevel(), 0);
        EXPECT_EQ(Global(*pm, "calls"), std::to_string(i));
    }
}

TEST(InterpreterTest, FunctionsStartedByCallFunctionRunAtDepthZero)
{
    // A local of such a function is seen by the functions it calls, as a global would be.
    auto pm =
        MakeInterpreter("double seen; peek() { seen = loc; } start() { double loc = 4; peek(); } main() { }");
    pm->Run();
    pm->CallFunction("start");
    RunToEnd(*pm);
    EXPECT_FALSE(pm->Stopped()) << pm->ErrorText();
    EXPECT_EQ(Global(*pm, "seen"), "4");
}

TEST(InterpreterTest, AddCodeRegistersTheFirstFunctionAndReplacesByName)
{
    auto pm = MakeInterpreter("double r; Foo() { r = 1; } main() { }");
    pm->Run();
    pm->AddCode("ignored", "double q;");  // declares no function
    pm->AddCode("ignored", "foo() { r = 2; } bar() { r = 3; }");
    EXPECT_EQ(pm->UserFunctions().size(), 2u);  // main and foo
    EXPECT_EQ(pm->FindFunction("bar", nullptr), nullptr);
    pm->CallFunction("FOO");
    RunToEnd(*pm);
    EXPECT_EQ(Global(*pm, "r"), "2");
}

TEST(InterpreterTest, VariablesAreFoundNewestFirstIgnoringCase)
{
    auto pm = MakeInterpreter("double X; double x; main() { }");
    pm->Run();
    ASSERT_EQ(pm->Variables().size(), 2u);
    EXPECT_EQ(pm->FindVariable("x"), pm->Variables()[1].get());
    EXPECT_EQ(pm->FindVariable("X"), pm->Variables()[1].get());
    EXPECT_EQ(pm->FindVariable("y"), nullptr);
    ValueRef e = pm->GetArrayElement("x", 4, nullptr);
    ASSERT_TRUE(e);
    EXPECT_EQ(pm->Variables()[1]->elements.size(), 5u);
    EXPECT_FALSE(pm->GetArrayElement("x", -1, nullptr));
    EXPECT_FALSE(pm->Stopped());  // without a node nothing is reported
    pm->SetVariableMark(1);
    pm->TrimVariables(pm->VariableMark());
    EXPECT_EQ(pm->FindVariable("x"), pm->Variables()[0].get());
}

TEST(InterpreterTest, ParameterDefinitionsAndTheirCheck)
{
    auto pm = MakeInterpreter("f(double x, point p, string s) { } main() { }");
    pm->Run();
    FuncListItem* f = pm->FindFunction("F", nullptr);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->params.size(), 3u);
    EXPECT_EQ(f->params[0].typeCode, TypeCode::Double);
    EXPECT_EQ(f->params[0].name, "x");
    EXPECT_EQ(f->params[1].typeCode, TypeCode::Point);
    EXPECT_EQ(f->params[2].name, "s");
    // A parameter reached while the run is stopped gets the error node for both children.
    Symbol* param = pm->Root()->Find(SymKind::Param);
    std::vector<ParamDefType> defs;
    pm->ReportError(nullptr, "earlier");
    pm->AddParamDef(param, defs);
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0].typeCode, SymKind::Error);
    EXPECT_EQ(defs[0].name, "");
    EXPECT_NE(pm->ErrorText().find("Invalid parameter type"), std::string::npos);
}

// A parameter is the value its argument was evaluated into, not a copy of it: what a function does to
// its parameters never reaches the caller's variables, and each call of a recursion has its own.
TEST(InterpreterTest, AParameterIsItsArgumentsOwnValue)
{
    const char* text =
        "string s, t, u; double x, y;\n"
        "double f(string v, double d) { v = v + \"!\"; d = d + 1; t = v; y = d; return 1; }\n"
        "double h(string v, double k) { if (k > 0) { h(v + \"x\", k - 1); } u = u + v + \",\"; return 1; }\n"
        "main() { s = \"abc\"; x = 2; f(s, x); f(s + \"d\", x * 2); h(s, 2); }";
    for (const bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "whole expressions" : "stepped");
        const ProgramRun run = RunProgram(text, -1, direct);
        EXPECT_EQ(run.end, RunEnd::Finished) << run.errorText;
        EXPECT_EQ(run.globals, (std::vector<std::string>{"s = abc", "t = abcd!", "u = abcxx,abcx,abc,",
                                                         "x = 2", "y = 5"}));
    }
}

TEST(InterpreterTest, ArgumentTextIsBoundsChecked)
{
    ParamRef args = NewParamType();
    args->AddArgument(TypeCode::Double)->SetNumber(2.5);
    EXPECT_EQ(args->ArgumentText(0), "2.5");
    EXPECT_EQ(args->ArgumentText(1), "");
    EXPECT_EQ(ArgumentListText(args->argumentValues, 7), "");
}

TEST(InterpreterTest, TheStepBudgetEndsARunawayLoop)
{
    auto pm = MakeInterpreter("double x; main() { while (1) { x = x + 1; } }");
    pm->SetStepBudget(1000);
    pm->Run();
    EXPECT_TRUE(pm->BudgetExhausted());
    EXPECT_TRUE(pm->Stopped());
    EXPECT_EQ(pm->ErrorText(), "\nStep budget exhausted");
    EXPECT_GT(std::stod(Global(*pm, "x")), 0);
}

TEST(InterpreterTest, TheCallDepthLimitIsARuntimeError)
{
    auto pm = MakeInterpreter("double d; f() { d = d + 1; f(); } main() { f(); }");
    pm->SetCallDepthLimit(50);
    pm->Run();
    EXPECT_EQ(pm->ErrorText(), "\nCall depth limit of 50 exceeded calling function f");
    EXPECT_EQ(Global(*pm, "d"), "50");
}

// The probe built-ins: one of each calling convention --------------------------------------------------

// probe_fixed(double A, string B): delivers B followed by A as text; records its arguments.
std::vector<std::string> g_probe;

void ProbeFixed(ParseMacro& pm, Symbol*, const ValueRef& result, const ParamRef& args)
{
    g_probe.push_back(args->ArgumentText(0) + "|" + args->ArgumentText(1));
    // The parameters are declared in the call's scope, named after the definitions.
    EXPECT_NE(pm.FindVariable("Parameter_A"), nullptr);
    result->SetString(args->ArgumentText(1) + args->ArgumentText(0));
}

// probe_stepped(...): step 0 asks for every argument as a number, step 1 sums them and asks for
// the first again as a text, step 2 delivers the sum and ends the call's scope.
void ProbeStepped(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    switch (args->stage) {
        case 0:
            for (size_t i = 0; i < args->argumentNodes.size(); ++i)
                ParamType::EvaluateArgument(pm, args, i, TypeCode::Double);
            break;
        case 1: {
            double sum = 0;
            for (const ValueRef& v : args->argumentValues) sum += v->AsNumber();
            g_probe.push_back("sum " + NumberText(sum));
            ParamType::EvaluateArgument(pm, args, 0, TypeCode::String);
            break;
        }
        default:
            g_probe.push_back("first " + args->ArgumentText(args->argumentValues.size() - 1));
            result->SetNumber(args->argumentValues.size());
            pm.PushContinuation(EndCallScope, nullptr, nullptr, nullptr);
            return;
    }
    ++args->stage;
    pm.PushContinuation(ProbeStepped, node, result, args);
}

void RegisterProbes(FuncListType& table)
{
    AddBuiltin(table, true, "probe_fixed", ProbeFixed, {{TypeCode::Double, "A"}, {TypeCode::String, "B"}});
    AddBuiltin(table, false, "probe_stepped", ProbeStepped);
    AddBuiltin(table, true, "probe_fixed", ProbeFixed, {});  // a later row of the same name is never found
}

class ProbeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = SetBuiltinRegistration(RegisterProbes);
        g_probe.clear();
    }
    void TearDown() override { SetBuiltinRegistration(m_saved); }

private:
    BuiltinRegistration m_saved = nullptr;
};

TEST_F(ProbeTest, FixedArityArgumentsArriveTypedAndInCallOrder)
{
    for (bool direct : {true, false}) {
        g_probe.clear();
        auto pm = MakeInterpreter(
            "string r; double order; double g(double k) { order = order * 10 + k; return k; }"
            "main() { r = PROBE_FIXED(g(1) + 0.5, g(2)); }");
        pm->SetDirectEvaluation(direct);
        pm->Run();
        ASSERT_FALSE(pm->Stopped()) << pm->ErrorText();
        EXPECT_EQ(g_probe, (std::vector<std::string>{"1.5|2"}));
        EXPECT_EQ(Global(*pm, "r"), "21.5");
        EXPECT_EQ(Global(*pm, "order"), "21");  // right to left
        EXPECT_TRUE(pm->IsBuiltin("Probe_Fixed"));
        EXPECT_EQ(pm->Builtins().size(), 3u);
        EXPECT_EQ(pm->ScopeLevel(), 0);
    }
}

TEST_F(ProbeTest, FixedArityCountsAreChecked)
{
    auto tooMany = MakeInterpreter("main() { probe_fixed(1, 2, 3); }");
    tooMany->Run();
    EXPECT_EQ(tooMany->ErrorText(),
              "Error on code: probe_fixed(1,2,3)\nTo few parameters for function probe_fixed");
    auto tooFew = MakeInterpreter("main() { probe_fixed(1); }");
    tooFew->Run();
    EXPECT_EQ(tooFew->ErrorText(), "Error on code: probe_fixed(1)\nWrong number of parameters");
    EXPECT_TRUE(g_probe.empty());
}

TEST_F(ProbeTest, SteppedHandlersEvaluateTheirArgumentsThemselves)
{
    for (bool direct : {true, false}) {
        g_probe.clear();
        auto pm = MakeInterpreter("double n, k; main() { k = 1; n = probe_stepped(k++, k, 10); }");
        pm->SetDirectEvaluation(direct);
        pm->Run();
        ASSERT_FALSE(pm->Stopped()) << pm->ErrorText();
        // Requested in argument order: k++ gives 1 and leaves 2 for the second argument; asked for
        // again, the first argument is evaluated again.
        EXPECT_EQ(g_probe, (std::vector<std::string>{"sum 13", "first 2"}));
        EXPECT_EQ(Global(*pm, "n"), "4");
        EXPECT_EQ(pm->ScopeLevel(), 0);
    }
}

TEST_F(ProbeTest, AUserFunctionNamedLikeABuiltinIsNeverCalled)
{
    auto pm = MakeInterpreter(
        "string r; double probe_fixed(double a, string b) { return 7; } main() { r = probe_fixed(1, \"x\"); "
        "}");
    pm->Run();
    EXPECT_EQ(Global(*pm, "r"), "x1");
}

TEST(BuiltinSeamTest, TheDefaultTableIsEmpty)
{
    ASSERT_EQ(CurrentBuiltinRegistration(), nullptr);
    auto pm = MakeInterpreter("main() { sqrt(4); }");
    pm->Run();
    EXPECT_EQ(pm->Builtins().size(), 0u);
    EXPECT_EQ(pm->ErrorText(), "Error on code: sqrt(4)\nFunction sqrt not found");
}

TEST(RunProgramTest, ReportsEndAndGlobals)
{
    ProgramRun ok = RunProgram("double a[2]; string s; main() { a[1] = 2; s = \"x\"; }", -1);
    EXPECT_EQ(ok.end, RunEnd::Finished);
    EXPECT_EQ(ok.globals, (std::vector<std::string>{"a[0] = 0", "a[1] = 2", "s = x"}));
    EXPECT_EQ(RunProgram("main( {", -1).end, RunEnd::SyntaxError);
    ProgramRun budget = RunProgram("main() { while (1) { } }", 100);
    EXPECT_EQ(budget.end, RunEnd::BudgetExhausted);
    EXPECT_EQ(budget.steps, 100);
}

// The program traced in src/macrolang/README.md.
TEST(RunProgramTest, TheTracedProgramTakesTheStepsTheReadmeShows)
{
    const char* text = "double r; main() { r = (1 + 2) + 4; }";
    ProgramRun literal = RunProgram(text, 1000, false);
    EXPECT_EQ(literal.globals, (std::vector<std::string>{"r = 7"}));
    EXPECT_EQ(literal.steps, 20);
    ProgramRun direct = RunProgram(text, 1000, true);
    EXPECT_EQ(direct.globals, literal.globals);
    EXPECT_EQ(direct.steps, 4);
}

// Steps a run takes for `rounds` rounds of `statement` over the texts s and t, each of `doublings`
// doublings of "x", with a budget it never reaches.
int64_t StepsOfRounds(const std::string& statement, int doublings, int rounds)
{
    const std::string text = "string s, t; double n, r; main() { s = \"x\"; for (n = 0; n < " +
                             std::to_string(doublings) + "; n++) { s = s + s; } t = s; for (n = 0; n < " +
                             std::to_string(rounds) + "; n++) { " + statement + " } }";
    const ProgramRun run = RunProgram(text, int64_t{1} << 50, true);
    EXPECT_EQ(run.end, RunEnd::Finished) << run.errorText;
    return run.steps;
}

// A step costs its run at least one step more for every kTextBytesPerStep bytes of text it copies,
// appends or compares, so that the budget also bounds the time of work on long texts; work on short
// texts costs nothing more.
TEST(StepBudgetTest, WorkOnLongTextsCostsStepsByItsBytes)
{
    struct Case {
        const char* what;
        const char* statement;
        int64_t leastBytes;  // of text work a round does at least on 1 MB texts
    } const cases[] = {
        {"copy", "t = s;", 1 << 20},          {"append", "t = s + \"ab\";", 2 << 20},
        {"equality", "r = s == t;", 1 << 20}, {"inequality", "r = s != t;", 1 << 20},
        {"order", "r = s < t;", 2 << 20},     {"order of equal or greater", "r = s >= t;", 2 << 20},
    };
    constexpr int kRounds = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t longRounds =
            StepsOfRounds(c.statement, 20, kRounds) - StepsOfRounds(c.statement, 20, 0);
        EXPECT_GE(longRounds, kRounds * (c.leastBytes / kTextBytesPerStep));
        const int64_t shortRounds = StepsOfRounds(c.statement, 2, kRounds) - StepsOfRounds(c.statement, 2, 0);
        EXPECT_LT(shortRounds, kRounds * 8);
    }
}

// The steps charged for text work bring a run to the end of its budget like any other steps.
TEST(StepBudgetTest, ARunOutOfBudgetByTextWorkStops)
{
    auto pm = MakeInterpreter(
        "string s; double n; main() { s = \"\"; for (n = 0; n != 100000; n++) { s = s + \"abcdefgh\"; } }");
    pm->SetStepBudget(20'000'000);
    pm->Run();
    EXPECT_TRUE(pm->BudgetExhausted());
    EXPECT_EQ(pm->ErrorText(), "\nStep budget exhausted");
    EXPECT_EQ(pm->StepBudget(), 0);
    const double appended = std::stod(Global(*pm, "n"));
    EXPECT_GT(appended, 0);
    EXPECT_LT(appended, 100000);
}

// The rounds a loop of `statement` on a text of kLoopTextBytes digits made before a budget of `budget`
// steps ran out, in the mode given; -1 when the run ended otherwise.
int64_t RoundsWithinBudget(const std::string& statement, int64_t budget, bool direct)
{
    return lwtest::RoundsKept(RunProgram(lwtest::TextLoopProgram(statement), budget, direct));
}

// Every operation whose work grows with a text's length costs its step at least one step more for
// every kTextBytesPerStep bytes of the text: a text read as a number (compound arithmetic, a number
// and a text, an equality with a number, a logical operator), a text copied (postfix operators, unary
// minus, an index, a user function's argument) and a text ordered. A loop of any of them on a long
// text ends at the budget after a number of rounds that the budget bounds, never after all of them.
TEST(StepBudgetTest, LoopsOfAnyOperationOnALongTextEndAtTheBudget)
{
    struct Case {
        const char* what;
        const char* statement;
    } const cases[] = {
        {"compound subtraction", "s -= 0;"},
        {"compound multiplication", "s *= 1;"},
        {"compound remainder", "s %= 7;"},
        {"a number plus a text", "x += s;"},
        {"a number minus a text", "x -= s;"},
        {"a number times a text", "x = x * s;"},
        {"equality with a number", "r = 1 == s;"},
        {"inequality with a number", "r = 1 != s;"},
        {"logical and", "r = s && 1;"},
        {"logical or", "r = 0 || s;"},
        {"postfix increment", "s++;"},
        {"postfix decrement", "s--;"},
        {"unary minus", "r = -s;"},
        {"index by a text", "r = a[s];"},
        {"ordering with a number", "r = s < 1;"},
        {"a user function's argument", "r = f(s);"},
    };
    constexpr int64_t kBudget = 400'000;
    constexpr int64_t kTextSteps = lwtest::kLoopTextBytes / kTextBytesPerStep;  // of one pass over the text
    for (const Case& c : cases) {
        for (const bool direct : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (direct ? ", whole expressions" : ", stepped"));
            const int64_t rounds = RoundsWithinBudget(c.statement, kBudget, direct);
            EXPECT_GE(rounds, 0);
            EXPECT_LE(rounds * kTextSteps, kBudget);
        }
    }
}

}  // namespace
}  // namespace lw

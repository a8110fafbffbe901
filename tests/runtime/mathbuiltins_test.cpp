// The math and geometry built-ins: results, the result point, and the errors of sqrt, asin and acos.
#include "foundation/curves.h"
#include "macrolang/interp.h"
#include "runtimesupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace lw {
namespace {

constexpr double kPi = 3.14159265358979323846;
using lwtest::ScopedBuiltins;

// Runs "r = CALL;" after the result point was set to (-7, -9), and reads r and the result point.
struct Outcome {
    bool finished = false;
    std::string error;
    double r = 0, x = 0, y = 0;
};

Outcome Evaluate(const std::string& call)
{
    ScopedBuiltins builtins;
    ParseMacro pm(kSteppedOption,
                  "double r, x, y;\nmain() { polar(-7, -9, 0, 0); r = -1; r = " + call +
                      "; x = getresultx(); y = getresulty(); }\n",
                  nullptr, nullptr, nullptr);
    pm.Run();
    Outcome o;
    o.finished = !pm.Stopped();
    o.error = pm.ErrorText();
    o.r = pm.FindVariable("R")->elements[0]->AsNumber();
    o.x = pm.resultX;
    o.y = pm.resultY;
    return o;
}

struct Case {
    const char* call;
    double r;  // the call's value; NAN: none, so r takes the fresh value the call was made with (0)
    double x, y;  // the result point; NAN: unchanged (-7, -9)
};

void Check(const Case& c)
{
    SCOPED_TRACE(c.call);
    const Outcome o = Evaluate(c.call);
    ASSERT_TRUE(o.finished) << o.error;
    EXPECT_NEAR(o.r, std::isnan(c.r) ? 0.0 : c.r, 1e-12);
    EXPECT_NEAR(o.x, std::isnan(c.x) ? -7.0 : c.x, 1e-9);
    EXPECT_NEAR(o.y, std::isnan(c.y) ? -9.0 : c.y, 1e-9);
}

const double kSame = std::numeric_limits<double>::quiet_NaN();

TEST(MathBuiltins, NumbersAnglesAndDistances)
{
    const Case cases[] = {
        {"sqrt(0)", 0, kSame, kSame},
        {"sqrt(2.25)", 1.5, kSame, kSame},
        {"integer(-3.9)", -3, kSame, kSame},
        {"integer(2.7)", 2, kSame, kSame},
        {"integer(1e12)", 2147483647, kSame, kSame},
        {"integer(-1e12)", -2147483648.0, kSame, kSame},
        {"sin(1.5707963267948966)", 1, kSame, kSame},
        {"cos(0)", 1, kSame, kSame},
        {"atan(0, 0)", 0, kSame, kSame},
        {"atan(1e-14, 0)", 0, kSame, kSame},
        {"atan(1, 1)", kPi / 4, kSame, kSame},
        {"atan(1, 0)", kPi / 2, kSame, kSame},
        {"atan(0, -1)", kPi, kSame, kSame},
        {"asin(1)", kPi / 2, kSame, kSame},
        {"asin(1.000000000000001)", kPi / 2, kSame, kSame},
        {"asin(-1.000000000000001)", -kPi / 2, kSame, kSame},
        {"acos(1.000000000000001)", 0, kSame, kSame},
        {"acos(-1.000000000000001)", kPi, kSame, kSame},
        {"interceptline(0, 3, 5)", 4, kSame, kSame},
        {"interceptline(0, 5, 3)", 4, kSame, kSame},
        {"distance(1, 1, 4, 5)", 5, kSame, kSame},
        {"angle(1, 1, 1, 1)", kPi / 2, kSame, kSame},
        {"angle(0, 0, -1, 0)", kPi, kSame, kSame},
        {"angle(0, 0, 1, -1)", 1.75 * kPi, kSame, kSame},
        {"normalizeangle(-0.5)", 2 * kPi - 0.5, kSame, kSame},
        {"is_function(\"Distance\")", 1, kSame, kSame},
        {"is_function(\"nothing\")", 0, kSame, kSame},
    };
    for (const Case& c : cases) Check(c);
}

TEST(MathBuiltins, PointsGoToTheResultPoint)
{
    const Case cases[] = {
        // polar(X, Y, angle, distance): the third argument is the direction.
        {"polar(0, 0, 0, 2)", kSame, 2, 0},
        {"polar(1, 1, 1.5707963267948966, 3)", kSame, 1, 4},
        {"intersect(0, 0, 1, 0, 0, 1, 1, 1, 0)", 0, kSame, kSame},
        {"intersect(0, 0, 2, 2, 0, 2, 2, 0, 1)", 1, 1, 1},
        {"intersect(0, 0, 1, 1, 3, 0, 3, 1, 1)", 0, 0, 0},
        {"intersect(0, 0, 1, 1, 3, 0, 3, 1, 0)", 1, 3, 3},
    };
    for (const Case& c : cases) Check(c);
}

TEST(MathBuiltins, IntegerOfNotANumberIsZero)
{
    ScopedBuiltins builtins;
    ParseMacro pm(kSteppedOption, "main() {}\n", nullptr, nullptr,
                  nullptr);
    pm.RegisterBuiltins();
    // The language has no literal for NaN: the value is put into the argument directly.
    ParamRef args = NewParamType();
    args->AddArgument(TypeCode::Double)->SetNumber(std::numeric_limits<double>::quiet_NaN());
    ValueRef result = NewGenericValue(TypeCode::Double);
    pm.Builtins().FindEntry("integer")->handler(pm, nullptr, result, args);
    EXPECT_EQ(result->Number(), 0.0);
    EXPECT_FALSE(pm.Stopped());
}

TEST(MathBuiltins, ArgumentsWithNoValueStopWithTheDrawingMessage)
{
    for (const char* call : {"sqrt(-0.5)", "asin(2)", "acos(-1.00001)"}) {
        SCOPED_TRACE(call);
        const Outcome o = Evaluate(call);
        EXPECT_FALSE(o.finished);
        EXPECT_EQ(o.error, "\nThe pattern can not be drawn with these measurements.");
        EXPECT_EQ(o.r, -1);
    }
}

// The quarter curve from (0, 1) bent towards (1, 1) to (1, 0) follows the unit circle about the origin;
// the diagonal from (0, 0) to (2, 2) crosses it once, near (sqrt(1/2), sqrt(1/2)).
TEST(MathBuiltins, CurveAndSegmentCrossing)
{
    const CurveSegment curve{{0, 1}, {1, 1}, {1, 0}};
    PlanePoint first{}, last{};
    ASSERT_EQ(LineCurveIntersection(curve, {0, 0}, {2, 2}, first, last, 1), 1);
    EXPECT_NEAR(first.x, std::sqrt(0.5), 0.01);
    EXPECT_NEAR(first.x, first.y, 1e-12);
    const Case cases[] = {
        {"arc_line_intersect(0, 1, 1, 1, 1, 0, 0, 0, 2, 2, 1)", 1, first.x, first.y},
        {"arc_line_intersect(0, 1, 1, 1, 1, 0, 0, 0, 2, 2, 2)", 0, kSame, kSame},
        {"arc_line_intersect(0, 1, 1, 1, 1, 0, 0, 0, 2, 2, 0)", kSame, kSame, kSame},
        {"arc_line_intersect(0, 1, 1, 1, 1, 0, 3, 3, 4, 4, 1)", 0, kSame, kSame},
    };
    for (const Case& c : cases) Check(c);
}

// Two mirrored quarter curves that cross once on the line x = 0.5.
TEST(MathBuiltins, CurveAndCurveCrossing)
{
    const CurveSegment a{{0, 0}, {0, 1}, {1, 1}};
    const CurveSegment b{{1, 0}, {1, 1}, {0, 1}};
    std::array<PlanePoint, 4> points{};
    ASSERT_EQ(CurveCurveIntersection(a, b, points, 1), 1);
    EXPECT_NEAR(points[0].x, 0.5, 1e-9);
    // On the true curves (quarter circles about (1, 0) and (0, 0)) the crossing is at y = sqrt(3)/2.
    EXPECT_NEAR(points[0].y, std::sqrt(3.0) / 2, 0.01);
    const Case cases[] = {
        {"arc_arc_intersect(0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1)", 1, points[0].x, points[0].y},
        {"arc_arc_intersect(0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 0, 1, 2)", 0, kSame, kSame},
        {"arc_arc_intersect(0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 0, 1, 5)", 0, kSame, kSame},
        {"arc_arc_intersect(0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 0, 1, -1)", kSame, kSame, kSame},
    };
    for (const Case& c : cases) Check(c);
}

TEST(MathBuiltins, DebugShowsTheArgumentsSourceAndValue)
{
    struct DebugCase {
        const char* statement;
        const char* shown;
    } cases[] = {
        {"debug( a + b );", "a+b = 5"},
        {"debug(\"abc\");", "abc = abc"},
        {"debug(\"\");", " = "},  // the empty literal: nothing between its quotes
        {"debug(a);", "a = 2.5"},
    };
    for (const DebugCase& c : cases) {
        SCOPED_TRACE(c.statement);
        auto graphics = std::make_shared<lwtest::RecordingGraphics>();
        const std::string text =
            std::string("double a, b;\nmain() { a = 2.5; b = 2.5; ") + c.statement + " }\n";
        const ProgramRun run = lwtest::RunWithRuntime(text, true, graphics);
        ASSERT_EQ(run.end, RunEnd::Finished) << run.errorText;
        EXPECT_EQ(graphics->shown, std::vector<std::string>{c.shown});
    }
}

TEST(MathBuiltins, DebugWithoutAGraphicsServiceShowsNothingAndGoesOn)
{
    ScopedBuiltins builtins;
    ParseMacro pm(kSteppedOption, "double r;\nmain() { debug(r); r = 1; }\n", nullptr, nullptr, nullptr);
    pm.Run();
    EXPECT_FALSE(pm.Stopped()) << pm.ErrorText();
    EXPECT_EQ(pm.FindVariable("R")->elements[0]->AsNumber(), 1.0);
}

}  // namespace
}  // namespace lw

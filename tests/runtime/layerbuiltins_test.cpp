// The layer, colour, marker and host-setting built-ins: what each gives back after the calls before it,
// what it leaves in the drawing, the layer colour of every kind of colour, and what reaches the host
// services.
#include "runtime/layerbuiltins.h"
#include "drawing/drawingdata.h"
#include "macrolang/interp.h"
#include "runtimesupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <span>
#include <string>
#include <vector>

namespace lw {
namespace {

// Rows build colours either from their fields or from the packed integer. The packed form puts red
// in the low byte and blue 65536 times higher, and a negative sign carries the flag, so clearing
// the flag of -2147483647 must give 2147483647. The use-layer colour itself comes back unchanged,
// flag included.
TEST(LayerColor, ClearsTheUseLayerFlagExceptOnTheUseLayerColourItself)
{
    struct Case {
        const char* name;
        ColorType color;
        ColorType expected;
    } cases[] = {
        {"red with the flag", {true, 192, 0, 0}, {false, 192, 0, 0}},
        {"red", {false, 192, 0, 0}, {false, 192, 0, 0}},
        {"the use-layer colour", ColorFromName("USELAYERCOLOR"), ColorFromName("USELAYERCOLOR")},
        {"black", {false, 0, 0, 0}, {false, 0, 0, 0}},
        {"blue 255 with the flag", {true, 0, 0, 255}, {false, 0, 0, 255}},
        // Packed as -2147483648: its magnitude wraps to itself, as 32-bit arithmetic does.
        {"the most negative packed form", ColorFromInt(INT32_MIN), ColorFromInt(INT32_MIN)},
        {"the largest packed form", ColorFromInt(INT32_MAX), ColorFromInt(INT32_MAX)},
        {"one above the most negative", ColorFromInt(INT32_MIN + 1), ColorFromInt(INT32_MAX)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayerColor(c.color), c.expected);
    }
}

// Runs `statements`, then assigns `expression` to a string r, in both step modes; r takes the type
// of what the built-in delivers. A number n and mark(k), which appends k to the digits of `order`,
// are there for the statements' use.
struct ResultCase {
    // Pasted unchanged into the body of main, so each statement needs its own semicolon; may be
    // empty to read the state of a fresh run.
    const char* statements;
    // Evaluated after the statements of the same run, so it sees what they left behind.
    const char* expression;
    const char* expected;                // r's listing
    // Left out, it means the listing must be empty. Rows that only read, that write outside a
    // table or that restore the defaults rely on this: colouring layer 2 blue and then
    // USELAYERCOLOR again must leave no layer line.
    std::vector<std::string> drawing{};  // the drawing's listing
};

// Every row runs twice, direct and stepped, and both runs must give the same r and the same
// drawing. The default services are created once per call of this function, so all rows of one
// call share them, and a setting that a service keeps can still be there in the next row.
void CheckResults(std::span<const ResultCase> cases, const HostServices& services = ProgramHostServices())
{
    for (const ResultCase& c : cases) {
        for (bool direct : {true, false}) {
            SCOPED_TRACE(std::string(c.statements) + " r = " + c.expression +
                         (direct ? " direct" : " stepped"));
            // A row of color("RED"); with get_color() becomes main() { color("RED"); r =
            // get_color(); }. mark records the order of evaluation: from order 0, mark(2) followed
            // by mark(1) leaves 21. Rows that use it set order to 0 first.
            const std::string text = std::string(
                                         "string r; double n, order;\n"
                                         "double mark(double k) { order = order * 10 + k; return k; }\n"
                                         "main() { ") +
                                     c.statements + " r = " + c.expression + "; }\n";
            const lwtest::DrawingRun run = lwtest::RunAndListDrawing(text, direct, services);
            // A run that did not finish makes the values below meaningless. The assertion leaves
            // this function, so later rows are not tried after such a failure.
            ASSERT_EQ(run.run.end, RunEnd::Finished) << run.run.errorText;
            // r is the first global the program declares, so its listing is at the front;
            // declaring another variable ahead of it would break this check.
            EXPECT_EQ(run.run.globals.front(), std::string("r = ") + c.expected);
            // Compares the whole listing, so an additional line, such as a layer touched by
            // mistake, fails as surely as a missing one.
            EXPECT_EQ(run.drawing, c.drawing);
        }
    }
}

std::string LayerLine(int number, const char* fields)
{
    return "layer " + std::to_string(number) + ": " + fields;
}

// Layer numbers lose their fraction (23.9 is layer 23), -1 stands for layer 0, and 24, 99 and -2
// fall outside the table. Cut ratios truncate toward zero, so -2.9 becomes -2. Only "on" in any
// case switches a layer on; an empty text switches it off. lock_layer locks when given the number
// alone or with a nonzero second argument such as 0.5, and 0 unlocks. The order 30 in the last row
// shows the layer number evaluated before the flag; the reverse would give 3.
TEST(LayerBuiltins, LayersTakeAndGiveTheirRecords)
{
    const ResultCase cases[] = {
        {"set_layer(3, \"on\", \"Back\", \"RED\");",
         "get_layer_name(3)",
         "Back",
         {LayerLine(3, "on=1 name=\"Back\" color=RED cutRatio=1 locked=0")}},
        {"n = -192; set_layer(3, \"oN\", \"Back\", n);",
         "get_layer_color(3)",
         "RED",
         {LayerLine(3, "on=1 name=\"Back\" color=RED cutRatio=1 locked=0")}},
        {"set_layer(3, \"off\", \"Back\", \"RED\");",
         "get_layer_name(3)",
         "Back",
         {LayerLine(3, "on=0 name=\"Back\" color=RED cutRatio=1 locked=0")}},
        {"set_layer(3, \"\", \"\", \"USELAYERCOLOR\");",
         "get_layer_name(3)",
         "",
         {LayerLine(3, "on=0 name=\"\" color=USELAYERCOLOR cutRatio=1 locked=0")}},
        {"color_layer(2, \"BLUE\");",
         "get_layer_color(2)",
         "BLUE",
         {LayerLine(2, "on=1 name=\"\" color=BLUE cutRatio=1 locked=0")}},
        {"color_layer(2, \"BLUE\"); color_layer(2, \"USELAYERCOLOR\");", "get_layer_color(2)",
         "USELAYERCOLOR"},
        {"n = -65536 * 192; color_layer(2, n);",
         "get_layer_color(2)",
         "BLUE",
         {LayerLine(2, "on=1 name=\"\" color=BLUE cutRatio=1 locked=0")}},
        // The packed form -2147483648 stays itself: the use-layer flag with blue 32768.
        {"n = -2147483648; color_layer(0, n);",
         "get_layer_color(0)",
         "USELAYERCOLOR",
         {LayerLine(0, "on=1 name=\"\" color=USELAYERCOLOR cutRatio=1 locked=0")}},
        {"set_layer_cutratio(2, 3.9);",
         "get_layer_cutratio(2)",
         "3",
         {LayerLine(2, "on=1 name=\"\" color=USELAYERCOLOR cutRatio=3 locked=0")}},
        {"set_layer_cutratio(2, -2.9);",
         "get_layer_cutratio(2)",
         "-2",
         {LayerLine(2, "on=1 name=\"\" color=USELAYERCOLOR cutRatio=-2 locked=0")}},
        {"name_layer(0, \"Base\");",
         "get_layer_name(-1)",
         "Base",
         {LayerLine(0, "on=1 name=\"Base\" color=USELAYERCOLOR cutRatio=1 locked=0")}},
        {"name_layer(-1, \"Base\");",
         "get_layer_name(0)",
         "Base",
         {LayerLine(0, "on=1 name=\"Base\" color=USELAYERCOLOR cutRatio=1 locked=0")}},
        {"name_layer(23, \"Top\");",
         "get_layer_name(23.9)",
         "Top",
         {LayerLine(23, "on=1 name=\"Top\" color=USELAYERCOLOR cutRatio=1 locked=0")}},
        // Outside the table: reads see a new layer, writes are lost.
        {"name_layer(24, \"Lost\");", "get_layer_name(24)", ""},
        {"set_layer_cutratio(-2, 5);", "get_layer_cutratio(-2)", "1"},
        {"color_layer(99, \"RED\"); set_layer(-2, \"off\", \"x\", \"RED\");", "get_layer_color(99)",
         "USELAYERCOLOR"},
        {"lock_layer(99); lock_layer(-5, 1); n = 2147483648.0 * 4; lock_layer(n);", "get_layer_name(3)", ""},
        {"lock_layer(3.9);",
         "get_layer_name(3)",
         "",
         {LayerLine(3, "on=1 name=\"\" color=USELAYERCOLOR cutRatio=1 locked=1")}},
        {"lock_layer(-1, 0.5);",
         "get_layer_name(0)",
         "",
         {LayerLine(0, "on=1 name=\"\" color=USELAYERCOLOR cutRatio=1 locked=1")}},
        {"lock_layer(4); lock_layer(4, 0);", "get_layer_name(4)", ""},
        // A third argument is never evaluated, and the second then counts for nothing.
        {"order = 0; lock_layer(mark(3), mark(0), mark(1));",
         "order",
         "3",
         {LayerLine(3, "on=1 name=\"\" color=USELAYERCOLOR cutRatio=1 locked=1")}},
        {"order = 0; lock_layer(mark(3), mark(0));", "order", "30"},
    };
    CheckResults(cases);
}

// The line of a first object made by newobject("poly"). Callers give the colour, pattern and line
// style; the rest is what a new object has when nothing else was set.
std::string ObjectLine(const char* fields)
{
    return std::string("object 1: P ") + fields +
           " lineWidth=1 layer=0 text=\"\" angle=0 height=1 width=1 font=\"Cutwright\" symbol=\"\"";
}

// The drawing's own colour and pattern do not appear in the listing, so most rows expect it empty.
// The last row changes the colour after making the object: the object stays RED while get_color()
// gives BLUE. A pattern name that is not built in, such as Stripes, is given back as it was set,
// and the number 7 reads back as HATCH. In the -192 row, n is reset to 0 so that 0 - (-192) gives
// 192 and shows the sign.
TEST(LayerBuiltins, TheDrawingsColourAndFillGoToNewObjects)
{
    const ResultCase cases[] = {
        {"", "get_color()", "USELAYERCOLOR"},
        {"color(\"RED\");", "get_color()", "RED"},
        // The use-layer flag is kept: red 192 with the flag packs as -192.
        {"n = -192; color(n); n = 0;", "n - get_color()", "192"},
        {"", "get_pattern()", "NONE"},
        {"pattern(\"HATCH\");", "get_pattern()", "HATCH"},
        {"pattern(\"Stripes\");", "get_pattern()", "Stripes"},
        {"pattern(7);", "get_pattern()", "HATCH"},
        {"", "get_line()", "SOLID_LINE"},
        {"color(\"RED\"); pattern(\"SOLID\"); newobject(\"poly\"); color(\"BLUE\");",
         "get_color()",
         "BLUE",
         {ObjectLine("color=RED pattern=SOLID line=SOLID_LINE")}},
    };
    CheckResults(cases);
}

// get_line names the drawing's line style, which the built-in `line` sets.
TEST(LayerBuiltins, GetLineNamesTheDrawingsLineStyle)
{
    lwtest::ScopedBuiltins builtins;
    // Codes 7 and -1 give SOLID_LINE, the same name a drawing with an untouched style gives.
    struct Case {
        int32_t code;
        const char* name;
    } cases[] = {{3, "DASHED_LINE"}, {4, "USERBIT_LINE"}, {7, "SOLID_LINE"}, {-1, "SOLID_LINE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A fresh drawing per row, declared before the scope that makes it current: locals are
        // destroyed in reverse order, so the drawing outlives that scope.
        DrawingData drawing;
        // The style code is set directly on the drawing, so codes such as -1 can be tried without
        // passing through the built-in that sets it.
        drawing.SetLineStyle(c.code);
        ScopedCurrentDrawing current(drawing);
        const ProgramRun run = RunProgram("string r; main() { r = get_line(); }", 1000, true);
        ASSERT_EQ(run.end, RunEnd::Finished) << run.errorText;
        // The program declares nothing but r, so the entire list of globals can be compared.
        EXPECT_EQ(run.globals, std::vector<std::string>{std::string("r = ") + c.name});
    }
}

std::string MarkerLine(const char* fields)
{
    return std::string("marker: ") + fields;
}

// A marker line is listed only once a setting differs from its default, and it then shows all of
// them. Note numbers are checked before their fraction is dropped: 1.9 sets note 1, but 2.5 and
// -0.5 are refused although they would truncate to 2 and 0. Rows about notes read version() merely
// to give r a value, since the listing carries the result. marker_area takes "on" in any case;
// other texts, even " on" with a leading space, mean off, and the listing does not show it.
TEST(LayerBuiltins, MarkerSettings)
{
    const ResultCase cases[] = {
        {"", "get_marker_width()", "36"},
        {"", "get_marker_style()", "Style name"},
        {"", "get_marker_fabric()", "Fabric name"},
        {"marker_width(40.25);",
         "get_marker_width()",
         "40.25",
         {MarkerLine("width=40.25 style=\"Style name\" fabric=\"Fabric name\" notes=\" \",\" \",\" \"")}},
        {"marker_style(\"Coat\");",
         "get_marker_style()",
         "Coat",
         {MarkerLine("width=36 style=\"Coat\" fabric=\"Fabric name\" notes=\" \",\" \",\" \"")}},
        {"marker_fabric(\"Wool\");",
         "get_marker_fabric()",
         "Wool",
         {MarkerLine("width=36 style=\"Style name\" fabric=\"Wool\" notes=\" \",\" \",\" \"")}},
        {"marker_notes(2, \"third\"); marker_notes(0, \"first\");",
         "version()",
         "7.5",
         {MarkerLine(
             "width=36 style=\"Style name\" fabric=\"Fabric name\" notes=\"first\",\" \",\"third\"")}},
        {"marker_notes(1.9, \"second\");",
         "version()",
         "7.5",
         {MarkerLine("width=36 style=\"Style name\" fabric=\"Fabric name\" notes=\" \",\"second\",\" \"")}},
        {"marker_notes(2.5, \"x\"); marker_notes(-0.5, \"x\"); marker_notes(3, \"x\");", "version()", "7.5"},
        {"", "get_markerarea()", "0"},
        {"marker_area(\"on\");", "get_markerarea()", "1"},
        {"marker_area(\"On\"); marker_area(\"off\");", "get_markerarea()", "0"},
        {"marker_area(\"ON\"); marker_area(\"\");", "get_markerarea()", "0"},
        {"marker_area(\" on\");", "get_markerarea()", "0"},
        // No marker origin is kept: the arguments are evaluated (last first), nothing is answered.
        {"order = 0; marker_origin(mark(1), mark(2));", "order", "21"},
        {"marker_origin(1, 2);", "get_marker_origin()", ""},
    };
    CheckResults(cases);
}

// polar first moves the result point away from the origin, so the 0 read afterwards must come from
// the prompt and not from an untouched starting value.
TEST(LayerBuiltins, ThisProgramsServicesAnswerAPromptedPointWithTheOrigin)
{
    const ResultCase cases[] = {
        {"polar(1, 1, 0.5, 2); prompt_point(\"Where?\");", "getresultx()", "0"},
        {"polar(1, 1, 0.5, 2); prompt_point(\"Where?\");", "getresulty()", "0"},
    };
    CheckResults(cases);
}

// Services that write down every call they get.
struct CallLog {
    // Kept in the order of arrival across all three services, since they share one log.
    std::vector<std::string> calls;
    void Add(const std::string& call) { calls.push_back(call); }
};

std::string Flag(bool on)
{
    return on ? "1" : "0";
}

// Records calls with their arguments and gives fixed answers. UnitMode and Language leave no
// entry, so a run may ask for them without disturbing the expected list. The log is held by
// reference and must outlive the service.
class RecordingSystem final : public MacroSystemInterface {
public:
    explicit RecordingSystem(CallLog& log) : m_log(log) {}
    bool MeasureTable(ParseMacro&, const std::string& name) override
    {
        // The comma operator logs first and then yields false as the answer.
        return m_log.Add("MeasureTable " + name), false;
    }
    bool UnitMode() override { return false; }
    void PromptPoint(const std::string& prompt, double& x, double& y) override
    {
        // Logged before x and y are overwritten, so the entry shows the point the interpreter
        // passed in: 5 0 after polar(0, 0, 0, 5). The 7 written next is what getresultx() must
        // then give.
        m_log.Add("PromptPoint " + prompt + " " + NumberText(x) + " " + NumberText(y));
        x = 7;
        y = 8;
    }
    void PrinterArea(bool on) override { m_log.Add("PrinterArea " + Flag(on)); }
    void PrinterOrigin(double x, double y) override
    {
        m_log.Add("PrinterOrigin " + NumberText(x) + " " + NumberText(y));
    }
    void UserSelection(SelectType* s) override
    {
        // A pointer has no stable text, so only its presence is logged. The test's selection s is
        // never assigned and arrives as null.
        m_log.Add(std::string("UserSelection ") + (s ? "some" : "none"));
    }
    void SetMarkerArea(bool on) override { m_log.Add("SetMarkerArea " + Flag(on)); }
    // Answers true whatever SetMarkerArea was given; the test checks that the question arrives,
    // not the answer.
    bool MarkerArea() override { return m_log.Add("MarkerArea"), true; }
    int Language() override { return 0; }
    void Grid(bool on) override { m_log.Add("Grid " + Flag(on)); }
    void Origin(double x, double y) override { m_log.Add("Origin " + NumberText(x) + " " + NumberText(y)); }
    void Scale(double factor) override { m_log.Add("Scale " + NumberText(factor)); }
    void Write(const std::string& text) override { m_log.Add("Write " + text); }

private:
    CallLog& m_log;
};

// Logs names without arguments. The test expects only Refresh and UserInput from here, so an entry
// from another method makes the comparison fail.
class RecordingRunCommand final : public MacroRunCommandInterface {
public:
    explicit RecordingRunCommand(CallLog& log) : m_log(log) {}
    void Refresh() override { m_log.Add("Refresh"); }
    void ResultSelection(SelectType*) override { m_log.Add("ResultSelection"); }
    void PushValue(double) override { m_log.Add("PushValue"); }
    void PushPoint(double, double) override { m_log.Add("PushPoint"); }
    void SendText(const std::string&) override { m_log.Add("SendText"); }
    void PushSelection(SelectType*) override { m_log.Add("PushSelection"); }
    void RunCommand(const std::string&) override { m_log.Add("RunCommand"); }
    void UserInput() override { m_log.Add("UserInput"); }

private:
    CallLog& m_log;
};

class RecordingShow final : public BorlandGraphicsClass {
public:
    explicit RecordingShow(CallLog& log) : m_log(log) {}
    void ShowText(const std::string& text) override { m_log.Add("ShowText " + text); }

private:
    CallLog& m_log;
};

// Checks the calls a built-in makes on the services and the result point it leaves. Both
// refresh_drawing and test arrive as Refresh, while the last row's three built-ins must reach no
// service at all.
TEST(LayerBuiltins, HostSettingsReachTheServicesWithTheirValuesAndFlags)
{
    struct Case {
        const char* statements;
        std::vector<std::string> calls;
        const char* expected;  // r after the statements, r = getresultx()
    } cases[] = {
        {"grid(\"On\"); grid(\"off\");", {"Grid 1", "Grid 0"}, "0"},
        {"scale(2.5);", {"Scale 2.5"}, "0"},
        {"origin(1, -2);", {"Origin 1 -2"}, "0"},
        {"printer_area(\"oN\"); printer_area(\"yes\");", {"PrinterArea 1", "PrinterArea 0"}, "0"},
        {"printer_origin(3, 4.5);", {"PrinterOrigin 3 4.5"}, "0"},
        {"marker_area(\"ON\"); r = get_markerarea();", {"SetMarkerArea 1", "MarkerArea"}, "0"},
        // The host answers into the interpreter's result point, which it sees as it was.
        {"polar(0, 0, 0, 5); prompt_point(\"Where?\");", {"PromptPoint Where? 5 0"}, "7"},
        {"get_user_selection(s);", {"UserSelection none"}, "0"},
        {"prompt(\"Cut two\");", {"ShowText Cut two"}, "0"},
        {"user_input();", {"UserInput"}, "0"},
        {"refresh_drawing(); test();", {"Refresh", "Refresh"}, "0"},
        {"version(); marker_origin(1, 2); get_marker_origin();", {}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statements);
        // New for each row so that calls do not pile up, and declared before the services because
        // they hold a reference to it.
        CallLog log;
        const HostServices services{std::make_shared<RecordingShow>(log),
                                    std::make_shared<RecordingSystem>(log),
                                    std::make_shared<RecordingRunCommand>(log)};
        const std::string text =
            std::string("string r; selection s;\nmain() { ") + c.statements + " r = getresultx(); }\n";
        // Runs in direct mode only; a second run with the same log would add its calls to the
        // first run's.
        const lwtest::DrawingRun run = lwtest::RunAndListDrawing(text, true, services);
        ASSERT_EQ(run.run.end, RunEnd::Finished) << run.run.errorText;
        // Order and number of calls both count, so a repeated or additional call fails the row.
        EXPECT_EQ(log.calls, c.calls);
        EXPECT_EQ(run.run.globals.front(), std::string("r = ") + c.expected);
    }
}

}  // namespace
}  // namespace lw

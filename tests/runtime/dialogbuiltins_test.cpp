// The dialog, pop-up, picture and host-setting built-ins: what each passes to a recording host and
// what it does with scripted answers, cancels included; the write-back of dialog_box; refused
// argument counts; and the answers of this program's own services over a model project.
#include "runtime/dialogbuiltins.h"
#include "macrolang/interp.h"
#include "model/modelfixture.h"
#include "runtimesupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lw {
namespace {

// Joins texts with commas for one log line, so {"S", "M"} becomes "S,M". Nothing is escaped: a
// comma inside a text looks like a separator. The separator depends on the line so far, not on the
// position, so leading empty texts leave no comma behind.
std::string Joined(const std::vector<std::string>& texts)
{
    std::string line;
    for (const std::string& t : texts) line += (line.empty() ? "" : ",") + t;
    return line;
}

// The calls the three services received, one line each, in order.
using HostLog = std::vector<std::string>;

// A graphics service that records its calls and answers as scripted.
class ScriptedGraphics final : public MacroGraphicsInterface {
public:
    // Keeps a reference to the log, not a copy, so the log has to outlive the service.
    explicit ScriptedGraphics(HostLog& log) : m_log(log) {}

    void ShowText(const std::string& t) override { m_log.push_back("ShowText " + t); }
    void ShowDialogText(const std::string& t) override { m_log.push_back("ShowDialogText " + t); }
    void ShowErrorOnce(const lw::Message& t, int line) override
    {
        m_log.push_back("ShowErrorOnce " + t.Text() + " | " + std::to_string(line));
    }
    void ShowMessage(const lw::Message& t) override { m_log.push_back("ShowMessage " + t.Text()); }
    // Logs the values as they arrive and only then replaces them, so the log shows what the
    // built-in sent and not what the script answers. The answers are put in even when
    // dialogAccepts is false; a cancelled case relies on that to show that changed values are
    // dropped.
    bool RunDialog(const std::string& title, const std::vector<std::string>& prompts,
                   std::vector<std::string>& values) override
    {
        m_log.push_back("RunDialog " + title + " | " + Joined(prompts) + " | " + Joined(values));
        if (!dialogAnswers.empty()) values = dialogAnswers;
        return dialogAccepts;
    }
    int PictureResult() override
    {
        m_log.push_back("PictureResult");
        return pictureResult;
    }
    int PopUp(const std::string& title, const std::vector<std::string>& items) override
    {
        m_log.push_back("PopUp " + title + " | " + Joined(items));
        return popUpAnswer;
    }
    int RunPictureDialog(const std::string& t) override
    {
        m_log.push_back("RunPictureDialog " + t);
        return pictureAnswer;
    }
    int RunPictureDialogWithDefault(const std::string& t, const std::string& d) override
    {
        m_log.push_back("RunPictureDialogWithDefault " + t + " | " + d);
        return pictureAnswer;
    }
    void StartPictureDialog(const std::string& p) override { m_log.push_back("StartPictureDialog " + p); }
    void AddPictureItem(const std::string& i, const std::string& t) override
    {
        m_log.push_back("AddPictureItem " + i + " | " + t);
    }
    void StartPictureInput(const std::string& t) override { m_log.push_back("StartPictureInput " + t); }
    void AddPictureInput(const std::string& prompt, const ValueRef& element, double number,
                         const std::string& text) override
    {
        // The element is read before the form writes to it. For Var[12] the line therefore shows
        // the old 3.5 twice, once from the element and once from the separate number, while the
        // variable itself ends up as 42.
        m_log.push_back("AddPictureInput " + prompt + " | " + element->AsText() + " | " + NumberText(number) +
                        " | " + text);
        element->SetNumber(pictureInputWrites);  // the form writes into the variable
    }
    bool RunPictureInput() override
    {
        m_log.push_back("RunPictureInput");
        return pictureInputAccepts;
    }

    // The three integer answers differ, so a result of 2, 3 or 4 tells which service call it came
    // from. The cancel cases set them to -1.
    int popUpAnswer = 2;
    int pictureAnswer = 3;
    int pictureResult = 4;
    bool dialogAccepts = true;
    std::vector<std::string> dialogAnswers;  // empty: the values come back as they went
    double pictureInputWrites = 42;
    bool pictureInputAccepts = true;

private:
    HostLog& m_log;
};

// Records the calls about tables, units, language, printer and marker. Several entries hold just
// the name of the call and drop its arguments, so a case that needs to check those arguments must
// first extend the entry.
class ScriptedSystem final : public MacroSystemInterface {
public:
    explicit ScriptedSystem(HostLog& log) : m_log(log) {}

    bool MeasureTable(ParseMacro&, const std::string& name) override
    {
        m_log.push_back("MeasureTable " + name);
        return tableLoaded;
    }
    bool UnitMode() override
    {
        m_log.push_back("UnitMode");
        return metric;
    }
    // The two coordinates are left as the caller passed them.
    void PromptPoint(const std::string&, double&, double&) override { m_log.push_back("PromptPoint"); }
    void PrinterArea(bool) override { m_log.push_back("PrinterArea"); }
    void PrinterOrigin(double, double) override { m_log.push_back("PrinterOrigin"); }
    void UserSelection(SelectType*) override { m_log.push_back("UserSelection"); }
    void SetMarkerArea(bool) override { m_log.push_back("SetMarkerArea"); }
    // Answers without adding to the log, unlike the other calls of this class, so a case cannot
    // see from the log that it was asked.
    bool MarkerArea() override { return false; }
    int Language() override
    {
        m_log.push_back("Language");
        return language;
    }
    void Grid(bool) override { m_log.push_back("Grid"); }
    void Origin(double, double) override { m_log.push_back("Origin"); }
    void Scale(double) override { m_log.push_back("Scale"); }
    void Write(const std::string& text) override { m_log.push_back("Write " + text); }

    bool tableLoaded = false;
    bool metric = true;
    int language = 3;

private:
    HostLog& m_log;
};

// Only RunCommand keeps its argument in the log; the other calls are recorded by name alone. None
// of them has an answer to script.
class ScriptedRunCommand final : public MacroRunCommandInterface {
public:
    explicit ScriptedRunCommand(HostLog& log) : m_log(log) {}

    void Refresh() override { m_log.push_back("Refresh"); }
    void ResultSelection(SelectType*) override { m_log.push_back("ResultSelection"); }
    void PushValue(double) override { m_log.push_back("PushValue"); }
    void PushPoint(double, double) override { m_log.push_back("PushPoint"); }
    void SendText(const std::string&) override { m_log.push_back("SendText"); }
    void PushSelection(SelectType*) override { m_log.push_back("PushSelection"); }
    void RunCommand(const std::string& command) override { m_log.push_back("RunCommand " + command); }
    void UserInput() override { m_log.push_back("UserInput"); }

private:
    HostLog& m_log;
};

// The three recording services of one run, and their log.
struct RecordingHost {
    // Has to stay the first member: members are initialised in declaration order and the three
    // services below bind to it. Pass the whole struct by reference, because the services in a
    // copy would go on writing to the log of the original.
    HostLog log;
    std::shared_ptr<ScriptedGraphics> graphics = std::make_shared<ScriptedGraphics>(log);
    std::shared_ptr<ScriptedSystem> system = std::make_shared<ScriptedSystem>(log);
    std::shared_ptr<ScriptedRunCommand> runCommand = std::make_shared<ScriptedRunCommand>(log);
    // Hands out the same service objects that the script has set up, not copies, so their answers
    // apply to the run and their calls land in this host's log.
    HostServices Services() const { return {graphics, system, runCommand}; }
};

// Declarations every case may use: w holds 2.5, n "Bob", a[3] 4 and Var[12] 3.5; `mark` records the
// order in which arguments are evaluated.
constexpr const char* kHead =
    "double w, r, order, Var[2], a[5]; string n; colortype k;\n"
    "double mark(double d) { order = order * 10 + d; return d; }\n"
    "main() { w = 2.5; n = \"Bob\"; a[3] = 4; Var[12] = 3.5; r = -9;\n";

// What is left of a run once its host is gone: how the program ended and a copy of the calls it
// made.
struct Outcome {
    ProgramRun run;
    HostLog log;
};

// Runs the statements after the declarations with a scripted host, in one step mode.
Outcome RunWithHost(const std::string& statements, bool direct,
                    const std::function<void(RecordingHost&)>& script)
{
    // Declared first and so destroyed last, after the host, which keeps it in place for the whole
    // run.
    lwtest::ScopedBuiltins builtins;
    RecordingHost host;
    // A case passes nullptr when the default answers will do. Calling an empty std::function would
    // throw, hence the test. The script has to act before the run starts, since the services
    // answer from these fields during it.
    if (script) script(host);
    Outcome o;
    // The head leaves main() open, so the statements become the rest of its body and the added
    // brace closes it. Statements may declare locals, but must not close main() themselves. Since
    // the head sets r to -9, a case can tell "never assigned" from an answer of 0.
    o.run =
        RunProgramWithServices(std::string(kHead) + statements + "\n}\n", 1000000, direct, host.Services());
    o.log = host.log;
    return o;
}

// The value of a global after the run, as the listing shows it; "?" when it is not listed.
std::string Global(const ProgramRun& run, const std::string& line)
{
    // Matches only at the start of an entry and includes the " = ", so "a" does not match "a[3] =
    // 9", while "a[3]" does and gives "9". A name that is not listed gives "?", which makes a
    // mistyped expectation fail instead of passing unnoticed.
    for (const std::string& g : run.globals)
        if (g.rfind(line + " = ", 0) == 0) return g.substr(line.size() + 3);
    return "?";
}

// One row of a table test. The log is compared as a whole, so an extra, missing or reordered host
// call fails the case; of the globals only those named here are looked at. A null script keeps the
// default answers.
struct Case {
    const char* name;
    const char* statements;
    std::function<void(RecordingHost&)> script;
    HostLog log;                                               // the host calls, in order
    std::vector<std::pair<const char*, const char*>> globals;  // expected values after the run
    const char* error;                                         // "" when the run finishes
};

// Runs the case once in each step mode with a fresh host each time and expects the same outcome
// from both, so a built-in that behaves differently when stepped shows up under the "(stepped)"
// trace.
void Check(const Case& c)
{
    for (bool direct : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + (direct ? " (direct)" : " (stepped)"));
        const Outcome o = RunWithHost(c.statements, direct, c.script);
        if (*c.error == 0) {
            EXPECT_EQ(o.run.end, RunEnd::Finished) << o.run.errorText;
        } else {
            EXPECT_EQ(o.run.end, RunEnd::RuntimeError);
            EXPECT_EQ(o.run.errorText, c.error);
        }
        // Checked after failed runs as well. This is how the cancel and error cases show which
        // calls were made and which variables were already written when the run stopped.
        EXPECT_EQ(o.log, c.log);
        for (const auto& [name, value] : c.globals) EXPECT_EQ(Global(o.run, name), value) << name;
    }
}

TEST(DialogBuiltins, QuestionsPassTheirTextsAndStoreTheAnswers)
{
    // Every pop_up item list begins with the title, because the texts of all arguments are passed,
    // the first included. In the case with three arguments, mark(1) would turn order from 0 into
    // 1; the expected 0 shows that the third argument is never evaluated.
    const Case cases[] = {
        {"pop_up passes the title and the texts of all arguments",
         "r = pop_up(\"Size\", \"S\", \"M\", \"L\");",
         nullptr,
         {"PopUp Size | Size,S,M,L"},
         {{"r", "2"}},
         ""},
        {"run_pict with one argument",
         "r = run_pict(\"Pick\");",
         nullptr,
         {"RunPictureDialog Pick"},
         {{"r", "3"}},
         ""},
        {"run_pict with two",
         "r = run_pict(\"Pick\", \"Long\");",
         nullptr,
         {"RunPictureDialogWithDefault Pick | Long"},
         {{"r", "3"}},
         ""},
        {"run_pict with three evaluates two",
         "r = run_pict(\"Pick\", \"Long\", mark(1));",
         nullptr,
         {"RunPictureDialogWithDefault Pick | Long"},
         {{"r", "3"}, {"order", "0"}},
         ""},
        {"the picture dialog in order",
         "start_pict_dialog(\"Front\"); add_pict_item(\"Short\", \"s.bmp\"); r = get_pict_result();",
         nullptr,
         {"StartPictureDialog Front", "AddPictureItem Short | s.bmp", "PictureResult"},
         {{"r", "4"}},
         ""},
        {"measure_table answered false",
         "r = measure_table(\"Sizes\");",
         nullptr,
         {"MeasureTable Sizes"},
         {{"r", "0"}},
         ""},
        {"measure_table answered true",
         "r = measure_table(\"Sizes\");",
         [](RecordingHost& h) { h.system->tableLoaded = true; },
         {"MeasureTable Sizes"},
         {{"r", "1"}},
         ""},
        {"unit_mode answered true", "r = unit_mode();", nullptr, {"UnitMode"}, {{"r", "1"}}, ""},
        {"unit_mode answered false",
         "r = unit_mode();",
         [](RecordingHost& h) { h.system->metric = false; },
         {"UnitMode"},
         {{"r", "0"}},
         ""},
        {"get_language", "r = get_language();", nullptr, {"Language"}, {{"r", "3"}}, ""},
        {"run_command and loomwise_write pass their texts",
         "run_command(\"ZOOMALL\"); loomwise_write(\"a \\\"b\\\"\");",
         nullptr,
         {"RunCommand ZOOMALL", "Write a \"b\""},
         {},
         ""},
        {"the picture input form",
         "start_picture_input(\"Sizes\"); run_picture_input();",
         nullptr,
         {"StartPictureInput Sizes", "RunPictureInput"},
         {},
         ""},
    };
    for (const Case& c : cases) Check(c);
}

// Covers the way back from the dialog: each returned text is compared with the one sent, and only
// a changed one is converted and stored. A double that goes out as "2.123457" and comes back the
// same keeps 2.12345678, so r is 212345678; storing the text would give 212345700. Likewise
// 0.00005 goes out as "0" and must not become 0.
TEST(DialogBuiltins, DialogBoxWritesTheAnswersBackIntoTheVariables)
{
    // The returned script captures its own copy of the texts, because it is called long after the
    // parameter is gone.
    const auto answers = [](std::vector<std::string> texts) {
        return [texts](RecordingHost& h) { h.graphics->dialogAnswers = texts; };
    };
    // Write-back goes from left to right and is not undone on an error: with the literal 3 in the
    // middle, w already holds 1 when the run stops, and n is still "Bob". In the case with a
    // computed index, order ends as 2; a second evaluation of mark(2) for the write-back would
    // make it 22. The string element keeps "12.50" with its last zero, so it never passes through
    // a number.
    const Case cases[] = {
        {"one text only shows the title",
         "dialog_box(\"Hello\");",
         nullptr,
         {"ShowDialogText Hello"},
         {{"w", "2.5"}},
         ""},
        {"an accepting host that changes nothing",
         "dialog_box(\"Body\", \"Width\", w, \"Name\", n);",
         nullptr,
         {"RunDialog Body | Width,Name | 2.5,Bob"},
         {{"w", "2.5"}, {"n", "Bob"}},
         ""},
        {"a double takes the number, a string the text",
         "dialog_box(\"Body\", \"Width\", w, \"Name\", n);",
         answers({"7.25", "12"}),
         {"RunDialog Body | Width,Name | 2.5,Bob"},
         {{"w", "7.25"}, {"n", "12"}},
         ""},
        // Only what the host changed is written back: a number it left keeps every digit.
        {"a number the host leaves keeps every digit",
         "w = 2.12345678; dialog_box(\"Body\", \"Width\", w); r = w * 100000000;",
         nullptr,
         {"RunDialog Body | Width | 2.123457"},
         {{"r", "212345678"}},
         ""},
        {"a number too small for its text",
         "w = 0.00005; dialog_box(\"Body\", \"Width\", w); r = w * 100000;",
         nullptr,
         {"RunDialog Body | Width | 0"},
         {{"r", "5"}},
         ""},
        {"a small number the host writes",
         "dialog_box(\"Body\", \"Width\", w); r = w * 100000;",
         answers({"0.00005"}),
         {"RunDialog Body | Width | 2.5"},
         {{"r", "5"}},
         ""},
        {"only the changed texts are written",
         "w = 2.12345678; dialog_box(\"Body\", \"Width\", w, \"Name\", n); r = w * 100000000;",
         answers({"2.123457", "Ann"}),
         {"RunDialog Body | Width,Name | 2.123457,Bob"},
         {{"r", "212345678"}, {"n", "Ann"}},
         ""},
        {"an indexed value is written to its element",
         "dialog_box(\"Body\", \"A\", a[3]);",
         answers({"9"}),
         {"RunDialog Body | A | 4"},
         {{"a[0]", "0"}, {"a[3]", "9"}},
         ""},
        {"an index computed by a function is evaluated once",
         "dialog_box(\"Body\", \"A\", a[mark(2) + 1], \"Width\", w);",
         answers({"9", "1"}),
         {"RunDialog Body | A,Width | 4,2.5"},
         {{"a[0]", "0"}, {"a[3]", "9"}, {"w", "1"}, {"order", "2"}},
         ""},
        {"an element of a text array takes the text",
         "string t[2]; t[1] = \"x\"; dialog_box(\"Body\", \"T\", t[1]); n = t[1] + t[0];",
         answers({"12.50"}),
         {"RunDialog Body | T | x"},
         {{"n", "12.50"}},
         ""},
        {"a cancelled dialog writes nothing",
         "dialog_box(\"Body\", \"Width\", w, \"Name\", n);",
         [](RecordingHost& h) {
             // The answers differ from the variables on purpose. If the built-in wrote back before
             // looking at the result, w would become 1 and n "x".
             h.graphics->dialogAccepts = false;
             h.graphics->dialogAnswers = {"1", "x"};
         },
         {"RunDialog Body | Width,Name | 2.5,Bob"},
         {{"w", "2.5"}, {"n", "Bob"}},
         "\nUser Canceled"},
        {"a literal as value stops the write-back there",
         "dialog_box(\"Body\", \"Width\", w, \"Three\", 3, \"Name\", n);",
         answers({"1", "2", "x"}),
         {"RunDialog Body | Width,Three,Name | 2.5,3,Bob"},
         {{"w", "1"}, {"n", "Bob"}},
         "Error on code: 3\nVariable 3 not found"},
        {"a colour the host leaves stops nothing",
         "dialog_box(\"Body\", \"Colour\", k, \"Width\", w);",
         nullptr,
         {"RunDialog Body | Colour,Width | USELAYERCOLOR,2.5"},
         {{"w", "2.5"}, {"k", "USELAYERCOLOR"}},
         ""},
        {"a colour takes the colour the host names",
         "dialog_box(\"Body\", \"Colour\", k, \"Width\", w);",
         answers({"BLUE", "3"}),
         {"RunDialog Body | Colour,Width | USELAYERCOLOR,2.5"},
         {{"w", "3"}, {"k", "BLUE"}},
         ""},
        {"a text that is no number, for a number",
         "dialog_box(\"Body\", \"Width\", w);",
         answers({"wide"}),
         {"RunDialog Body | Width | 2.5"},
         {{"w", "2.5"}},
         "'wide' is not a valid floating point value"},
    };
    for (const Case& c : cases) Check(c);
}

// The host receives the variable's element itself, not just its value, so what the form writes
// must show up in the listing after the run. The stub writes 42, and Var[0] staying 0 shows that
// the index was respected.
TEST(DialogBuiltins, AddPictureInputHandsTheTargetElementToTheHost)
{
    // Var is declared with 2 elements, yet these cases read and write Var[12]. In the computed
    // case, mark(12) first makes order 12 and then 12 * 10 + 12 = 132, which pins the two
    // evaluations; a single one would leave 12. For a target that is no variable the empty log
    // shows that the run stops before the host is called.
    const Case cases[] = {
        {"an indexed target",
         "add_picture_input(\"Chest\", Var[12], \"chest.bmp\");",
         nullptr,
         {"AddPictureInput Chest | 3.5 | 3.5 | chest.bmp"},
         {{"Var[12]", "42"}, {"Var[0]", "0"}},
         ""},
        // The index is evaluated with the target and once more on its own.
        {"an index computed by a function",
         "add_picture_input(\"Chest\", Var[mark(12)], \"chest.bmp\");",
         nullptr,
         {"AddPictureInput Chest | 3.5 | 3.5 | chest.bmp"},
         {{"Var[12]", "42"}, {"order", "132"}},
         ""},
        {"a plain variable",
         "add_picture_input(\"Width\", w, \"w.bmp\");",
         nullptr,
         {"AddPictureInput Width | 2.5 | 2.5 | w.bmp"},
         {{"w", "42"}},
         ""},
        {"a target that names no variable",
         "add_picture_input(\"Width\", 5, \"w.bmp\");",
         nullptr,
         {},
         {},
         "Error on code: add_picture_input(\"Width\",5,\"w.bmp\")\nVariable 5 not found"},
    };
    for (const Case& c : cases) Check(c);
}

// A cancel is -1 from the three calls that return a number and false from the input form. Each
// ends the run at once, so r keeps its -9, and in the last case the statement after the call is
// not reached. The error text is expected to begin with a line break, with no "Error on code" line
// before it.
TEST(DialogBuiltins, CancelsStopTheRunWithUserCanceled)
{
    const Case cases[] = {
        {"pop_up",
         "r = pop_up(\"Size\", \"S\");",
         [](RecordingHost& h) { h.graphics->popUpAnswer = -1; },
         {"PopUp Size | Size,S"},
         {{"r", "-9"}},
         "\nUser Canceled"},
        {"run_pict",
         "r = run_pict(\"Pick\");",
         [](RecordingHost& h) { h.graphics->pictureAnswer = -1; },
         {"RunPictureDialog Pick"},
         {{"r", "-9"}},
         "\nUser Canceled"},
        {"get_pict_result",
         "r = get_pict_result();",
         [](RecordingHost& h) { h.graphics->pictureResult = -1; },
         {"PictureResult"},
         {{"r", "-9"}},
         "\nUser Canceled"},
        {"run_picture_input",
         "run_picture_input(); r = 1;",
         [](RecordingHost& h) { h.graphics->pictureInputAccepts = false; },
         {"RunPictureInput"},
         {{"r", "-9"}},
         "\nUser Canceled"},
    };
    for (const Case& c : cases) Check(c);
}

TEST(DialogBuiltins, ACancelAnswerIsStillStoredAsTheResult)
{
    // The run stops before the caller assigns the result, so the handlers are called directly.
    struct Call {
        // The handlers for pop_up and run_pict are entered at stage 1 with their argument values
        // already filled in; get_pict_result takes no arguments and is entered at stage 0. If the
        // stages of a handler are renumbered, this table has to follow.
        const char* name;
        Continuation handler;
        int32_t stage;
        std::vector<std::string> texts;
    } calls[] = {
        {"pop_up", BuiltinPopUp, 1, {"Size", "S"}},
        {"run_pict", BuiltinRunPict, 1, {"Pick"}},
        {"get_pict_result", BuiltinGetPictResult, 0, {}},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.name);
        HostLog log;
        auto graphics = std::make_shared<ScriptedGraphics>(log);
        // All three answers are set to the cancel value, so the same setup serves whichever
        // handler is called.
        graphics->popUpAnswer = graphics->pictureAnswer = graphics->pictureResult = -1;
        // A new interpreter for each handler, since a stop left by one would make the check on the
        // next meaningless. Its program is empty because only the handler runs, and these three
        // handlers need just the graphics service, so the other two are null.
        ParseMacro pm(kSteppedOption, "main() {}", graphics, nullptr, nullptr);
        ParamRef args = NewParamType();
        args->stage = c.stage;
        for (const std::string& t : c.texts) {
            // Nodes and values are filled in step, one entry each per argument. The node may be
            // null here because its value is already supplied.
            args->argumentNodes.push_back(nullptr);
            args->argumentValues.push_back(ValueRef(new GenericVarType(t)));
        }
        const ValueRef result = NewGenericValue(TypeCode::Double);
        c.handler(pm, nullptr, result, args);
        EXPECT_EQ(result->AsNumber(), -1.0);
        EXPECT_TRUE(pm.Stopped());
        EXPECT_EQ(pm.ErrorText(), "\nUser Canceled");
    }
}

// Counts below the minimum are refused, and dialog_box also refuses a prompt without a value: one
// argument is fine, but two or four are not. Where a call contains mark(1), order staying 0 proves
// that the count is checked before any argument is evaluated.
TEST(DialogBuiltins, WrongArgumentCountsAreRefusedBeforeAnythingIsEvaluatedOrAsked)
{
    // Written without spaces after the commas, because the error message quotes the call in that
    // form and the same string is used both as the statement and in the expected text.
    const char* calls[] = {
        "pop_up()",
        "dialog_box()",
        "dialog_box(\"T\",mark(1))",
        "dialog_box(\"T\",\"Width\",w,mark(1))",
        "run_pict()",
        "add_picture_input(\"P\",mark(1))",
    };
    for (const char* call : calls) {
        for (bool direct : {true, false}) {
            SCOPED_TRACE(std::string(call) + (direct ? " (direct)" : " (stepped)"));
            const Outcome o = RunWithHost(std::string(call) + ";", direct, nullptr);
            EXPECT_EQ(o.run.end, RunEnd::RuntimeError);
            EXPECT_EQ(o.run.errorText,
                      std::string("Error on code: ") + call + "\nWrong number of parameters");
            EXPECT_TRUE(o.log.empty());
            EXPECT_EQ(Global(o.run, "order"), "0");
        }
    }
}

// --- With this program's own services ---

TEST(DialogBuiltins, ThisProgramsServicesAnswerWithoutAsking)
{
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "direct" : "stepped");
        const ProgramRun run = lwtest::RunWithRuntime(
            "double p, one, two, lang, table, input;\n"
            "main() { p = pop_up(\"Size\", \"S\", \"M\"); one = run_pict(\"Pick\"); two = run_pict(\"Pick\", "
            "\"x\");\n"
            "  lang = get_language(); table = measure_table(\"Sizes\"); dialog_box(\"T\", \"P\", p);\n"
            "  start_picture_input(\"Form\"); add_picture_input(\"In\", input, \"x\"); run_picture_input();\n"
            "  run_command(\"ZOOMALL\"); loomwise_write(\"x\"); }\n",
            direct);
        ASSERT_EQ(run.end, RunEnd::Finished) << run.errorText;
        EXPECT_EQ(run.globals, (std::vector<std::string>{"p = 1", "one = 0", "two = 1", "lang = 0",
                                                         "table = 0", "input = 0"}));
    }
}

// Adds nothing to the model fixture, but is needed for its name: GoogleTest does not allow one
// suite to mix TEST and TEST_F, so these cases cannot join DialogBuiltins.
class DialogBuiltinsInAProject : public lwtest::ModelTest {};

TEST_F(DialogBuiltinsInAProject, UnitModeFollowsTheProjectsMetricSetting)
{
    // Going back to true at the end shows that each run reads the current setting and does not
    // keep the answer of an earlier one.
    for (bool metric : {true, false, true}) {
        project().Metric = metric;
        const ProgramRun run = lwtest::RunWithRuntime("double m;\nmain() { m = unit_mode(); }\n");
        EXPECT_EQ(run.globals, std::vector<std::string>{metric ? "m = 1" : "m = 0"});
    }
}

TEST_F(DialogBuiltinsInAProject, APictureDialogAnswersTheWindowsStyle)
{
    // Piece "Front" with the styles Front, Short, Long (Long selected); piece "Back".
    PieceType& front = firstPiece();
    front.Root->Data.Caption = "Front";
    for (const char* caption : {"Short", "Long"}) {
        auto* style = new StyleTree;
        style->Data.Caption = caption;
        front.Root->AppendChild(style);
    }
    // Long is selected so that the selection and the window's style disagree in the Short and
    // Front cases. A result taken from the selection would be 2 in all three.
    front.SetSelectedStyle(2);
    AddPiece("Back");
    // Each offer follows the order the built-ins expect: start the dialog, add the items, run it,
    // then fetch the result. The items come in the order of the piece's styles, so Front, Short
    // and Long are 0, 1 and 2. The variable ran is overwritten by the second offer and ends with
    // the answer for Back.
    const std::string program =
        "double ran, front, back;\n"
        "double offer(string piece) { start_pict_dialog(piece);\n"
        "  add_pict_item(\"Front\", \"f.bmp\"); add_pict_item(\"Short\", \"s.bmp\"); add_pict_item(\"Long\", "
        "\"l.bmp\");\n"
        "  ran = run_pict(piece); return get_pict_result(); }\n"
        "main() { front = offer(\"Front\"); back = offer(\"Back\"); }\n";
    // Hides the Case of the table tests inside this function. Only the result for Front changes
    // with the window; Back is another piece than the window's and gives 0 throughout.
    struct Case {
        const char* window;
        const char* front;  // the result for the piece Front
    } cases[] = {{"Short", "front = 1"}, {"Front", "front = 0"}, {"Long", "front = 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // The graphics service is built anew for each window, as the style it stands for is given
        // to its constructor.
        auto graphics = std::make_shared<BorlandGraphicsClass>(front.FindStyle(c.window));
        const ProgramRun run = lwtest::RunWithRuntime(program, false, graphics);
        ASSERT_EQ(run.end, RunEnd::Finished) << run.errorText;
        EXPECT_EQ(run.globals, (std::vector<std::string>{"ran = 0", c.front, "back = 0"}));
    }
}

}  // namespace
}  // namespace lw

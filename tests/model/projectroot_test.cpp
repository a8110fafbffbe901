// The project root: a new project and what it keeps of the one it replaces, its interpreter set up and
// the custom code layered over it, the macro file, the read-back of values, the settings, and deletion.
#include "foundation/folders.h"
#include "foundation/settings.h"
#include "model/interpreter.h"
#include "modelfixture.h"
#include "runtimefakes.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace lwtest {
namespace {

// Sets up a project root whose macro writer and interpreter maker are fakes, then checks what the
// root does through the calls, code and arrays those fakes record. The constructor swaps the fakes
// in and only then calls NewProject, so the project under test has already generated its macro
// with the fake writer and run it in a fake interpreter. Tests reach that interpreter through the
// maker, change its arrays or arm a failure, and call the project again. SettingsTest builds on
// the same fixture with a documents folder of its own, while the last two tests need no project.
class ProjectRootTest : public ModelTest {
protected:
    ProjectRootTest() : m_writerGuard(&writer), m_makerGuard(&maker) { lw::NewProject(); }

    // The interpreter made last, so the result changes with every NewProject that makes one: fetch
    // it again after such a call instead of keeping the reference.
    FakeInterpreter& interpreter() { return *maker.last; }

    static lw::pMacPointType CodeBlock(const std::string& name, const std::string& code)
    {
        lw::pMacPointType block = lw::MakePoint(lw::kCodeKind);
        block->SetNameRaw(name);
        block->CodeData = code;
        return block;
    }

    FakeMacroWriter writer;
    FakeInterpreterMaker maker;

private:
    // The guards stand after the fakes they point to: members are built in order of declaration
    // and destroyed in reverse, so the fakes are taken out of use before they are destroyed.
    lw::ScopedMacroWriter m_writerGuard;
    lw::ScopedInterpreters m_makerGuard;
};

// The two ASSERT checks come before the calls that take the first piece and the first measure,
// since front() on an empty container is undefined.
TEST_F(ProjectRootTest, NewProjectHoldsOnePieceTheSentinelAndTheDefaults)
{
    lw::LoomwiseDataClass& root = project();
    ASSERT_EQ(lw::ListCount(root.Pieces), 1);
    EXPECT_EQ(root.FirstPiece()->GetName(), "Base");
    ASSERT_EQ(root.Measurements.size(), 1u);
    const lw::MeasureType& sentinel = *root.Measurements.front();
    EXPECT_EQ(sentinel.Name, "(None)");
    EXPECT_EQ(sentinel.Type, "(None)");
    EXPECT_EQ(sentinel.Value, 0.0);
    EXPECT_TRUE(root.AutoArrange);
    EXPECT_FALSE(root.WaterfallIf);
    EXPECT_FALSE(root.Metric);
    EXPECT_FALSE(root.MultipleArrangeObjectsInGroups);
    EXPECT_EQ(root.ProjectFileName(), "NoName");
    EXPECT_TRUE(root.VarCode.empty() && root.FuncCode.empty() && root.InitCode.empty());
    EXPECT_EQ(root.Tables.PeekHead(), nullptr);
    EXPECT_EQ(root.Popups.PeekHead(), nullptr);
    EXPECT_EQ(root.MacroName, "");
    EXPECT_TRUE(root.Languages.Original().empty());
}

TEST_F(ProjectRootTest, NewProjectRunsTheMainOfItsOwnMacro)
{
    EXPECT_EQ(writer.calls.back(), "GenerateMacro 0 metric");
    ASSERT_EQ(project().Interpreter, maker.last);
    EXPECT_EQ(interpreter().source, writer.macroText);
    // Only the run of "main" is in the trace: NewProject does not call InitDef, whose steps would
    // appear as Declare, AddCode and Call.
    EXPECT_EQ(interpreter().trace, (std::vector<std::string>{"Run", "Step"}));
    EXPECT_EQ(interpreter().GlobalVariableCount, 3u);
    EXPECT_GT(interpreter().budget, 0u);  // runaway code in the macro cannot hold the program
}

// NewProject carries over Metric and MultipleArrangeObjectsInGroups but resets AutoArrange and the
// file name. ResetProject carries the same two flags over. After DeleteProject there is no project
// to take them from, so the next new one starts with both false.
TEST_F(ProjectRootTest, NewProjectKeepsTheSettingsOfTheProjectItReplaces)
{
    project().Metric = true;
    project().MultipleArrangeObjectsInGroups = true;
    project().AutoArrange = false;
    project().FileName = "/tmp/Shirt.lw4";
    lw::NewProject();
    EXPECT_TRUE(project().Metric);
    EXPECT_TRUE(project().MultipleArrangeObjectsInGroups);
    EXPECT_TRUE(project().AutoArrange);
    EXPECT_EQ(project().ProjectFileName(), "NoName");
    lw::ResetProject();
    EXPECT_TRUE(project().Metric);
    EXPECT_TRUE(project().MultipleArrangeObjectsInGroups);
    lw::DeleteProject();
    lw::NewProject();
    EXPECT_FALSE(project().Metric);
    EXPECT_FALSE(project().MultipleArrangeObjectsInGroups);
}

TEST_F(ProjectRootTest, WithoutAnInterpreterMakerTheProjectHasNoInterpreter)
{
    {
        // Takes the place of the fixture's maker for this block only.
        lw::ScopedInterpreters none(nullptr);
        lw::NewProject();
        EXPECT_EQ(project().Interpreter, nullptr);
        project().InitDef();  // nothing to load the code into; must not fail
        // A null argument means the project's own interpreter, and here there is none either, so
        // the call has nothing to read.
        project().ReadMeasureValues(nullptr);
    }
    // The fixture's maker is back by now, but an interpreter is made when a project is, so the
    // existing project stays without one.
    EXPECT_EQ(project().Interpreter, nullptr);
}

// The order matters: variables are declared in one go, then each function block is added under its
// own name, then initDef is defined, and last it is called, when all it may use exists.
TEST_F(ProjectRootTest, InitDefLayersTheCustomCodeOverTheGlobals)
{
    project().VarCode.push_back(CodeBlock("Vars", "double a;\n"));
    project().VarCode.push_back(CodeBlock("More", "double b;\n"));
    project().FuncCode.push_back(CodeBlock("Helper", "f() { return @Point[A].X; }"));
    project().InitCode.push_back(CodeBlock("Init", "a = 1;"));
    project().InitCode.push_back(CodeBlock("Init2", "b = 2;"));
    interpreter().trace.clear();
    // Set to zero so that the check at the end can only pass if InitDef sets a budget of its own.
    interpreter().budget = 0;
    project().InitDef();
    EXPECT_EQ(interpreter().trace,
              (std::vector<std::string>{"Declare double a;\ndouble b;\n", "AddCode Helper",
                                        "AddCode initDefs", "Call initDef", "Step", "Step", "Step"}));
    // The point reference @Point[A].X reaches the interpreter as P[A].X, and the block, which has
    // no line end of its own, gets one before the closing comment.
    EXPECT_EQ(interpreter().Code("Helper"), "// Being Helper\nf() { return P[A].X; }\n// Ending Helper\n");
    // Each block is followed by a line end, giving "a = 1;\nb = 2;\n", and the wrapper adds
    // another before the brace, hence the blank line.
    EXPECT_EQ(interpreter().Code("initDefs"), "initDef()\n{\na = 1;\nb = 2;\n\n}\n\n");
    // Three globals from "main" plus a and b.
    EXPECT_EQ(interpreter().VariableCount(), 5u);
    EXPECT_GT(interpreter().budget, 0u);
}

// InitDef has to drop the custom variables of its previous run before declaring them again. With 3
// globals and 2 custom variables the count stays 5; if declarations piled up, three runs would
// reach 9.
TEST_F(ProjectRootTest, RunningInitDefAgainKeepsTheVariableCount)
{
    project().VarCode.push_back(CodeBlock("Vars", "double a;\ndouble b;\n"));
    project().InitDef();
    const size_t afterFirst = interpreter().VariableCount();
    project().InitDef();
    project().InitDef();
    EXPECT_EQ(interpreter().VariableCount(), afterFirst);
    EXPECT_EQ(afterFirst, interpreter().GlobalVariableCount + 2);
}

// The custom code is layered over the globals as the first run of "main" left them, not over what
// evaluations wrote since, and the globals it leaves are the state that whole evaluations start from.
TEST_F(ProjectRootTest, InitDefStartsFromTheGlobalsOfMainAndKeepsWhatItLeaves)
{
    using Moment = lw::StartStateKeeper::Moment;
    // A copy, since the interpreter's own map is changed below. Whole maps are compared later, so
    // an element that an evaluation added would be noticed as well as one it changed.
    const std::map<std::string, double> afterMain = interpreter().arrays;
    interpreter().arrays["x[0]"] = 3.5;  // as an evaluation leaves it
    // Marks the arrays as holding this style's values. Once InitDef puts the globals back that is
    // no longer true, and a mark left standing would pass the restored values off as the style's.
    interpreter().ValuesOf = &baseStyle();
    project().InitDef();
    EXPECT_EQ(interpreter().arrays, afterMain);
    EXPECT_EQ(interpreter().ValuesOf, nullptr) << "the arrays no longer hold the style's values";
    interpreter().arrays["Var[1]"] = 7;  // as the next evaluation leaves it
    // This project has no custom code, so the state kept after it equals the one kept after
    // "main", and both are compared with the same map.
    interpreter().RestoreGlobals(Moment::AfterCustomCode);
    EXPECT_EQ(interpreter().arrays, afterMain);
    // Checked first because at() throws when the key is absent.
    ASSERT_EQ(interpreter().kept.count(Moment::AfterMain), 1u);
    EXPECT_EQ(interpreter().kept.at(Moment::AfterMain), afterMain);
}

// InitDef calls initDef even when there is no custom code, so the function must be defined with an
// empty body; the blank line is the wrapper's own line end.
TEST_F(ProjectRootTest, AnEmptyInitialisationStillDefinesInitDef)
{
    project().InitDef();
    EXPECT_EQ(interpreter().Code("initDefs"), "initDef()\n{\n\n}\n\n");
    EXPECT_EQ(project().InitCodeText(), "");
    EXPECT_EQ(display.CallCount("ShowMessage"), 0);
}

// The three kinds are joined differently. Variable blocks follow one another with nothing between,
// so a block must bring its own line end. Each initialisation block gets one, even an empty one:
// "a = 1;" and "" give "a = 1;\n\n". An empty function block gets a lone ";" as its body.
TEST_F(ProjectRootTest, CustomCodeTexts)
{
    project().VarCode.push_back(CodeBlock("V1", "double a;"));
    project().VarCode.push_back(CodeBlock("V2", "double b;"));
    project().InitCode.push_back(CodeBlock("I1", "a = 1;"));
    project().InitCode.push_back(CodeBlock("I2", ""));
    project().FuncCode.push_back(CodeBlock("F1", "g() { }"));
    project().FuncCode.push_back(CodeBlock("F2", ""));
    EXPECT_EQ(project().VarCodeText(), "double a;double b;");
    EXPECT_EQ(project().InitCodeText(), "a = 1;\n\n");
    EXPECT_EQ(project().FuncCodeText(),
              "// Being F1\ng() { }\n// Ending F1\n// Being F2\n  ;\n\n// Ending F2\n");
}

// One way of failing, with the message and caption the user must see and whether the interpreter's
// stop flag must be cleared; the tables below expect that for the other error only.
struct FailureCase {
    const char* name;
    Failure failure;
    const char* message;
    const char* caption;
    bool stopCleared;
};

TEST_F(ProjectRootTest, FailuresWhileMainRunsAreShownAndTheCountIsSetAllTheSame)
{
    const FailureCase cases[] = {
        {"library error", Failure::LibraryError, "'q' is not a valid floating point value",
         "Macro Initialization Runtime Error", false},
        {"other error", Failure::OtherError, "Error on code: x = ;\nsyntax", "Error", true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        display.ClearCalls();
        // Armed on the maker because the interpreter that is to fail does not exist until
        // NewProject makes it and runs "main" at once.
        maker.nextRunFailure = c.failure;
        lw::NewProject();
        ASSERT_EQ(display.CallCount("ShowMessage"), 1);
        EXPECT_EQ(display.LastCall("ShowMessage").args, (std::vector<std::string>{c.message, c.caption}));
        EXPECT_EQ(interpreter().stopCleared, c.stopCleared);
        EXPECT_EQ(project().Interpreter, maker.last);
        // The count must be set even after a failed run, since it is what separates the globals of
        // "main" from the custom variables.
        EXPECT_EQ(interpreter().GlobalVariableCount, 3u);
    }
}

TEST_F(ProjectRootTest, FailuresWhileInitDefRunsAreShown)
{
    const FailureCase cases[] = {
        {"library error", Failure::LibraryError, "'q' is not a valid floating point value",
         "Initializing Customization Error", false},
        {"other error", Failure::OtherError, "Error on code: x = ;\nsyntax", "Error", true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        display.ClearCalls();
        // Both cases use the same interpreter, unlike the test above, so the flag is reset by hand
        // lest one case's result carry into the next.
        interpreter().stopCleared = false;
        interpreter().callFailure = c.failure;
        project().InitDef();
        ASSERT_EQ(display.CallCount("ShowMessage"), 1);
        EXPECT_EQ(display.LastCall("ShowMessage").args, (std::vector<std::string>{c.message, c.caption}));
        EXPECT_EQ(interpreter().stopCleared, c.stopCleared);
    }
}

TEST_F(ProjectRootTest, ReportMacroErrorShowsTheTextAndClearsTheStopFlag)
{
    project().ReportMacroError(interpreter());
    EXPECT_EQ(display.LastCall("ShowMessage").args,
              (std::vector<std::string>{"Error on code: x = ;\nsyntax", "Error"}));
    EXPECT_TRUE(interpreter().stopCleared);
    // Clearing the stop flag leaves the error text readable.
    EXPECT_EQ(interpreter().ErrorText(), "Error on code: x = ;\nsyntax");
}

// The measure at position n of the list is read from Var[n-1], as the sentinel holds position 0:
// Bust takes Var[0], Waist Var[1], Hip Var[2]. The 99 at Var[-1] would land in the sentinel if it
// were not skipped. Waist has no element and keeps its 2.
TEST_F(ProjectRootTest, ReadMeasureValuesSkipsTheSentinelAndMissingElements)
{
    lw::pMeasureType bust = AddMeasure("Bust", "1");
    lw::pMeasureType waist = AddMeasure("Waist", "2");
    lw::pMeasureType hip = AddMeasure("Hip", "3");
    interpreter().arrays = {{"Var[-1]", 99.0}, {"Var[0]", 36.5}, {"Var[2]", 40.0}};  // no Var[1]
    project().ReadMeasureValues(nullptr);
    EXPECT_EQ(project().Measurements.front()->Value, 0.0);
    EXPECT_EQ(bust->Value, 36.5);
    EXPECT_EQ(waist->Value, 2.0);
    EXPECT_EQ(hip->Value, 40.0);

    FakeInterpreter other("");
    other.arrays = {{"Var[1]", 7.0}};
    // An interpreter passed in is read instead of the project's own: its single element changes
    // Waist, and Bust keeps the value read before.
    project().ReadMeasureValues(&other);
    EXPECT_EQ(waist->Value, 7.0);
    EXPECT_EQ(bust->Value, 36.5);
}

// The project path only supplies the folder and base name: its extension is replaced, and no file
// is made at the path itself.
TEST_F(ProjectRootTest, WriteMacroFileWritesBesideTheProjectWithTheMacExtension)
{
    TempDir dir;
    const std::string projectPath = dir.str() + "/Shirt.lw4";
    writer.macroText = "main() { }\n";
    display.AnswerBool("IsMetric", true);
    project().WriteMacroFile(projectPath, 1);
    EXPECT_EQ(ReadBytes(dir.path() / "Shirt.mac"), "main() { }\n");
    EXPECT_EQ(writer.calls.back(), "GenerateMacro 1 metric create");
    project().WriteMacroFile(projectPath, 2);
    EXPECT_EQ(writer.calls.back(), "GenerateMacro 2 inches");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Shirt.lw4"));
}

TEST_F(ProjectRootTest, WriteMacroFileReportsAFileThatCannotBeWritten)
{
    TempDir dir;
    // A plain file in the place of a folder makes the write fail whatever rights the user running
    // the tests has.
    WriteBytes(dir.path() / "blocker", "a file where a folder should be");
    EXPECT_THROW(project().WriteMacroFile(dir.str() + "/blocker/Shirt.lw4", 1), lw::FileError);
}

TEST_F(ProjectRootTest, SetAutoArrangeTellsTheDisplay)
{
    project().SetAutoArrange(false);
    EXPECT_FALSE(project().GetAutoArrange());
    EXPECT_EQ(display.LastCall("SetAutoArrangeChecked").args, (std::vector<std::string>{"false"}));
}

// A code block that notes which project is current when it is destroyed.
class WatchingBlock : public lw::MacPointType {
public:
    WatchingBlock(lw::LoomwiseDataClass** seen, bool* destroyed)
        : lw::MacPointType(lw::kCodeKind), m_seen(seen), m_destroyed(destroyed)
    {
    }
    // Reports through the caller's pointers, because the block itself is gone when the test looks
    // at the results.
    ~WatchingBlock() override
    {
        *m_seen = lw::ProjectIfAny();
        *m_destroyed = true;
    }

private:
    lw::LoomwiseDataClass** m_seen;
    bool* m_destroyed;
};

TEST_F(ProjectRootTest, DeletionUnsetsTheProjectBeforeItsPartsGo)
{
    // Starts as the current project, so the null expected below can only have been written by the
    // block's destructor.
    lw::LoomwiseDataClass* seen = &project();
    bool destroyed = false;
    // The test keeps no pointer to the block, so it is destroyed when the project lets go of it.
    project().VarCode.push_back(std::make_shared<WatchingBlock>(&seen, &destroyed));
    lw::DeleteProject();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(lw::ProjectIfAny(), nullptr);  // nothing made a new project meanwhile
}

// Without deletion the pieces are only taken off the list and belong to the caller again, which is
// why kept can be added a second time. With deletion the list's pieces are destroyed, so kept must
// not be used after the second call.
TEST_F(ProjectRootTest, ClearPieceListWithAndWithoutDeletion)
{
    lw::TIDoubleListImp<lw::PieceType> pieces;
    auto* kept = new lw::PieceType("Kept");
    pieces.AddAtTail(kept);
    lw::ClearPieceList(pieces, false);
    EXPECT_EQ(pieces.PeekHead(), nullptr);
    EXPECT_EQ(kept->GetName(), "Kept");  // still alive
    pieces.AddAtTail(kept);
    pieces.AddAtTail(new lw::PieceType("Other"));
    lw::ClearPieceList(pieces, true);  // the sanitizer build checks that both go exactly once
    EXPECT_EQ(pieces.PeekHead(), nullptr);
}

class SettingsTest : public ProjectRootTest {
protected:
    // Releasing the settings drops any already loaded, so that the next use looks in the temporary
    // folder.
    SettingsTest() : m_documents("LOOMWISE_DOCUMENTS", m_dir.str()) { lw::ReleaseSettings(); }
    // Releasing writes the settings out, and a destructor's body runs before the members are
    // destroyed, so the folder and the variable naming it are still there.
    ~SettingsTest() override { lw::ReleaseSettings(); }

private:
    // Declared before the variable that takes its path, and so removed after that variable is
    // restored.
    TempDir m_dir;
    ScopedEnv m_documents;
};

TEST_F(SettingsTest, AFirstRunTakesTheDefaultsAndLaterRunsTheStoredValues)
{
    project().LoadSettings();  // no settings file and an empty registry
    EXPECT_TRUE(lw::SettingsFileMissing);
    EXPECT_TRUE(project().Metric);
    EXPECT_FALSE(project().MultipleArrangeObjectsInGroups);

    project().Metric = false;
    project().MultipleArrangeObjectsInGroups = true;
    project().SaveSettings();
    lw::ReleaseSettings();  // written to the file
    // Both flags are turned opposite to what was saved, so a load that changed nothing would fail
    // the checks.
    project().Metric = true;
    project().MultipleArrangeObjectsInGroups = false;
    project().LoadSettings();
    EXPECT_FALSE(lw::SettingsFileMissing);
    EXPECT_FALSE(project().Metric);
    EXPECT_TRUE(project().MultipleArrangeObjectsInGroups);
    // Flags are stored as numbers; the default of 7 would show up if the setting had not been
    // written.
    EXPECT_EQ(lw::theSettings().ReadFloat("MultipleArrangeObjectsInGroups", 7), 1.0);
}

// A settings file edited by hand into a shape the settings never take: the program still shuts down
// with its settings written, and the next start reads them back.
TEST_F(SettingsTest, AHandEditedSectionTakesTheSettingsAtShutDown)
{
    const std::string file = lw::PersonalFullPath(lw::kConfigFolder, "LW.cfg");
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // The section holds a list where settings are looked up by name, so loading finds none, and
    // saving has to put named values in its place.
    WriteBytes(file, "---\nLOOMWISE: \n- Metric\n- 0\n");
    project().LoadSettings();
    EXPECT_TRUE(project().Metric);  // the defaults: the list holds no setting
    EXPECT_FALSE(project().MultipleArrangeObjectsInGroups);

    project().Metric = false;
    project().MultipleArrangeObjectsInGroups = true;
    EXPECT_NO_THROW(project().SaveSettings());
    lw::ReleaseSettings();
    project().Metric = true;
    project().MultipleArrangeObjectsInGroups = false;
    project().LoadSettings();
    EXPECT_FALSE(project().Metric);
    EXPECT_TRUE(project().MultipleArrangeObjectsInGroups);
}

// Text that reads as a number is true unless it is zero, so "2.5" and "-1" are true and " 0 " is
// false despite its spaces. Other text, and the empty one, gives the default. The numeric rows
// have a default opposite to the expected result, so falling back to it would fail them.
TEST(SettingTextTest, RegistryTextsAsFlags)
{
    struct Case {
        const char* text;
        bool defaultValue;
        bool expected;
    };
    const Case cases[] = {{"1", false, true},  {"0", true, false},    {"2.5", false, true},
                          {"abc", true, true}, {"abc", false, false}, {"", true, true},
                          {"", false, false},  {"-1", false, true},   {" 0 ", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(lw::BoolFromSettingText(c.text, c.defaultValue), c.expected);
    }
    EXPECT_EQ(lw::ReadRegistrySetting("Metric"), "");  // no registry on this system
}

// PersonalFilesFolder ends in a separator, as the name is appended to it directly; the subfolder
// path does not, so a file name needs the slash put in between.
TEST(PersonalFoldersTest, SubFolderPathHasNoTrailingSeparator)
{
    TempDir dir;
    ScopedEnv documents("LOOMWISE_DOCUMENTS", dir.str());
    EXPECT_EQ(lw::PersonalSubFolderPath("MeasureTables"), lw::PersonalFilesFolder(true) + "MeasureTables");
    EXPECT_EQ(lw::PersonalSubFolderFile("MeasureTables", "Women.mmt"),
              lw::PersonalSubFolderPath("MeasureTables") + "/Women.mmt");
}

}  // namespace
}  // namespace lwtest

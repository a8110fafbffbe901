// This program's host services: fixed answers, the picture dialog that answers with the window's style,
// the once-only error display, the project's unit mode, and the run time's services to the model.
#include "macrolang/interp.h"
#include "macrowriter/projectinterpreter.h"
#include "model/modelfixture.h"
#include "model/objects.h"
#include "model/styles.h"
#include "runtimesupport.h"

#include "consoledisplay.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace lw {
namespace {

// Checks the services that a macro program gets from its host when no user is there to answer.
// BorlandGraphicsClass handles dialogs and messages, BorlandSystemInterface answers queries about
// the project, and an installed LoomwiseRuntime makes a ProjectInterpreter use this program's
// versions. Messages end at the current display, which is the fixture's recorder or, in the last
// test, a console writing to a file. Showing an error suspends evaluation in state that outlives
// the graphics object, so tests that show errors call ResumeEvaluation around them.
TEST(BorlandHost, FixedAnswers)
{
    BorlandGraphicsClass graphics;
    std::vector<std::string> values{"1", "two"};
    EXPECT_TRUE(graphics.RunDialog("Title", {"a", "b"}, values));
    EXPECT_EQ(values, (std::vector<std::string>{"1", "two"}));
    EXPECT_EQ(graphics.PopUp("Choose", {"Choose", "x", "y"}), 1);
    EXPECT_EQ(graphics.RunPictureDialog("Pick"), 0);
    EXPECT_EQ(graphics.RunPictureDialogWithDefault("Pick", "x"), 1);
    EXPECT_TRUE(graphics.RunPictureInput());
    EXPECT_EQ(graphics.PictureResult(), 0);
    EXPECT_TRUE(graphics.IsAvailable());

    BorlandSystemInterface system;
    ParseMacro pm(kSteppedOption, "main() {}", nullptr, nullptr, nullptr);
    EXPECT_FALSE(system.MeasureTable(pm, "Sizes"));
    // The start values are not zero, so the checks prove that PromptPoint writes 0 to both and
    // does not just leave them alone.
    double x = 5, y = 6;
    system.PromptPoint("Where?", x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(system.Language(), 0);
    EXPECT_FALSE(system.MarkerArea());
    system.SetMarkerArea(true);
    EXPECT_TRUE(system.MarkerArea());
    system.SetMarkerArea(false);
    EXPECT_FALSE(system.MarkerArea());
}

// The two pieces have different selected styles, 2 in Front and 1 in Back, so a dialog's answer
// tells which piece it came from.
class BorlandHostProject : public lwtest::ModelTest {
protected:
    // Piece "Front" with the styles Front, Short, Long (Long selected); piece "Back" with Back, Plain.
    BorlandHostProject()
    {
        front = project().FirstPiece();
        front->Root->Data.Caption = "Front";
        front->Root->AppendChild(NewStyle("Short"));
        front->Root->AppendChild(NewStyle("Long"));
        // The index counts from the root style as 0: Front 0, Short 1, Long 2.
        front->SetSelectedStyle(2);
        back = &AddPiece("Back");
        back->Root->AppendChild(NewStyle("Plain"));
        back->SetSelectedStyle(1);
    }

    // Returns a raw pointer that nothing here deletes; the callers hand it straight to
    // AppendChild.
    static StyleTree* NewStyle(const std::string& caption)
    {
        auto* style = new StyleTree;
        style->Data.Caption = caption;
        return style;
    }

    // Runs a picture dialog of the piece with items named after the captions; answers its result.
    static int Dialog(BorlandGraphicsClass& graphics, const std::string& piece,
                      const std::vector<std::string>& items)
    {
        graphics.StartPictureDialog(piece);
        for (const std::string& item : items) graphics.AddPictureItem(item, "picture");
        // The return value is 0 whatever style is picked; the choice has to be fetched from
        // PictureResult after the run.
        EXPECT_EQ(graphics.RunPictureDialog(piece), 0);
        return graphics.PictureResult();
    }

    PieceType* front = nullptr;
    PieceType* back = nullptr;
};

TEST_F(BorlandHostProject, PictureDialogAnswersTheWindowsStyleInItsOwnPiece)
{
    // For Plain in Front the answer is 2, the index of Front's selected style Long. For Long in
    // Back it is 1, the index of Plain, although Plain is not among the items: here the selected
    // index is answered without a caption match.
    struct Case {
        const char* window;  // caption of the window's style; "" for no window style
        const char* piece;   // the dialog's piece
        int result;
    } cases[] = {
        {"Short", "Front", 1},  // its own piece: the position of its style among the items
        {"Front", "Front", 0},  {"Plain", "Front", 2},  // another piece: that piece's selected style
        {"Long", "Back", 1},    {"", "Front", 2},       // no window style: as a window of no piece
        {"Short", "Sleeve", 0},                         // no such piece
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " / " + c.piece);
        // An empty caption stands for no window style. Other captions are looked up in the first
        // piece and then in Back, so Plain is found by the second search.
        StyleTree* style = *c.window ? project().FirstPiece()->FindStyle(c.window) : nullptr;
        if (*c.window && !style) style = back->FindStyle(c.window);
        // A new object for each case keeps a piece remembered by one dialog from affecting the
        // next.
        BorlandGraphicsClass graphics(style);
        EXPECT_EQ(Dialog(graphics, c.piece, {"Front", "Short", "Long"}), c.result);
    }
}

TEST_F(BorlandHostProject, ADialogOfNoPieceStillMatchesThePieceRememberedBefore)
{
    BorlandGraphicsClass graphics(front->FindStyle("Long"));
    // This dialog makes Front the remembered piece, which the two Sleeve dialogs below depend on.
    EXPECT_EQ(Dialog(graphics, "Front", {"Front", "Short", "Long"}), 2);
    EXPECT_EQ(graphics.RememberedPiece(), front);
    EXPECT_EQ(Dialog(graphics, "Sleeve", {"Long", "Front"}), 0);
    // Swapping the items moves the answer from 0 to 1, so the 0 above was the position of Long and
    // not the fixed answer for an unknown piece.
    EXPECT_EQ(Dialog(graphics, "Sleeve", {"Front", "Long"}), 1);
}

TEST_F(BorlandHostProject, AForgottenStyleAnswersAsAWindowOfNoPiece)
{
    BorlandGraphicsClass graphics(front->FindStyle("Short"));
    graphics.ForgetStyle();
    EXPECT_EQ(graphics.Style(), nullptr);
    // With the style forgotten the answer is Front's selected index 2; the window's own style
    // Short would have given 1.
    EXPECT_EQ(Dialog(graphics, "Front", {"Front", "Short", "Long"}), 2);
}

TEST_F(BorlandHostProject, ErrorsShowOnceUntilEvaluationResumes)
{
    // Clears a suspension that earlier code may have left, which would otherwise swallow the first
    // error.
    ResumeEvaluation();
    BorlandGraphicsClass graphics;
    graphics.ShowErrorOnce("first", 12);
    graphics.ShowErrorOnce("second", 13);
    EXPECT_TRUE(IsEvaluationSuspended());
    // The first error suspends evaluation and the second is dropped, so one call is recorded and
    // it carries the first text.
    EXPECT_EQ(display.CallCount("ShowMessageList"), 1);
    EXPECT_EQ(display.LastCall("ShowMessageList").args, (std::vector<std::string>{"first", "12", ""}));
    ResumeEvaluation();
    graphics.ShowErrorOnce("third", 0);
    EXPECT_EQ(display.CallCount("ShowMessageList"), 2);
    EXPECT_EQ(display.LastCall("ShowMessageList").args, (std::vector<std::string>{"third", "0", ""}));
    ResumeEvaluation();
}

TEST_F(BorlandHostProject, MessagesGoToTheDisplayUnderMessage)
{
    BorlandGraphicsClass graphics;
    graphics.ShowMessage("hello");
    EXPECT_EQ(display.LastCall("ShowMessage").args, (std::vector<std::string>{"hello", "Message"}));
}

TEST_F(BorlandHostProject, UnitModeFollowsTheProjectsMetricSetting)
{
    BorlandSystemInterface system;
    project().Metric = true;
    EXPECT_TRUE(system.UnitMode());
    // The same system object now gives the other answer, so the setting is read at the call and
    // not kept from construction.
    project().Metric = false;
    EXPECT_FALSE(system.UnitMode());
    lwtest::ScopedBuiltins builtins;
    project().Metric = true;
    const ProgramRun run =
        RunProgramWithServices("double m;\nmain() { m = 7; }\n", 1000, true, ProgramHostServices());
    EXPECT_EQ(run.globals, std::vector<std::string>{"m = 7"});
}

TEST_F(BorlandHostProject, TheProjectsInterpreterTakesTheRunTimesServices)
{
    LoomwiseRuntime runtime;
    {
        // The runtime is installed for this block alone, and the interpreter must be built inside
        // it to receive the services.
        ScopedRuntime installed(&runtime);
        ProjectInterpreter interpreter("main() {}");
        auto* system = dynamic_cast<BorlandSystemInterface*>(interpreter.Macro().System().get());
        ASSERT_NE(system, nullptr);
        project().Metric = true;
        EXPECT_TRUE(system->UnitMode());
        EXPECT_NE(dynamic_cast<BorlandRunCommand*>(interpreter.Macro().RunCommand().get()), nullptr);
    }
    // Built after the block has ended, this interpreter no longer gets the Borland system
    // interface.
    ProjectInterpreter headless("main() {}");
    EXPECT_EQ(dynamic_cast<BorlandSystemInterface*>(headless.Macro().System().get()), nullptr);
}

TEST_F(BorlandHostProject, ObjectVisibilityComesFromHideObj)
{
    StyleTree& style = *front->Root;
    // The order of adding matters: an object's place in the list is its index in HideObj, so
    // Bodice is 0, Facing 1 and Pocket 2.
    for (const char* name : {"Bodice", "Facing", "Pocket"}) {
        auto* object = new ObjectType;
        object->Name = name;
        style.Data.Objects.AddAtTail(object);
    }
    ProjectInterpreter interpreter("double HideObj[2];\nmain() { HideObj[0] = 0; HideObj[1] = 1; }\n");
    // HideObj gets its values in main, so the program must run before the visibility is read.
    interpreter.Run();
    ReadObjectVisibility(&style, interpreter);
    struct Case {
        const char* name;
        bool hidden;
    } cases[] = {{"Bodice", false}, {"Facing", true}, {"Pocket", true}};  // Pocket: no element
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(style.FindObject(c.name)->Hidden, c.hidden);
    }
}

TEST(ConsoleDisplay, WritesEachMessageUnderItsCaption)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        lwtools::ConsoleDisplay console(out);
        // Routes the messages of the graphics object to the console while this block lasts.
        ScopedDisplay shown(&console);
        BorlandGraphicsClass graphics;
        graphics.ShowMessage("hello");
        // Without this, a suspension left by an earlier test would keep the error from being
        // written.
        ResumeEvaluation();
        graphics.ShowErrorOnce("Error on code: x\nbad", 4);
        ResumeEvaluation();
        console.ShowError("broken");
        EXPECT_FALSE(console.AskYesNo("Sure?", "Question"));
    }
    // Going back to the start is needed both to see the text from its beginning and to switch the
    // stream from writing to reading.
    std::rewind(out);
    std::string written;
    // The character is held in an int so that EOF stays distinct from every byte value.
    for (int c; (c = std::fgetc(out)) != EOF;) written += static_cast<char>(c);
    std::fclose(out);
    // The error text stands twice because it serves as caption and as message, while its number 4
    // is not written. The yes/no question leaves no text.
    EXPECT_EQ(written, "Message: hello\nError on code: x\nbad: Error on code: x\nbad\nError: broken\n");
}

}  // namespace
}  // namespace lw

// The main window's custom code commands: a command that changed a list leaves the project modified,
// one that was cancelled or found nothing does not.
#include "mainwindowfixture.h"

#include "model/points.h"
#include "model/project.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using lwtest::MainWindowFixture;

class CustomCodeWindowTest : public MainWindowFixture {};

TEST_F(CustomCodeWindowTest, OnlyAChangedListMarksTheProjectModified)
{
    // The edit and delete cases below all pick this block by its name, so it must be in the
    // project before the first of them runs.
    lw::pMacPointType block = lw::MakePoint(lw::kCodeKind);
    block->SetNameRaw("Decl");
    lw::GetProject()->VarCode.push_back(block);
    struct Case {
        const char* what;
        std::function<void()> script;
        std::function<void(lw::TForm1&)> command;
        bool modified;
    };
    lwtest::ScriptedDisplay& scripted = display;
    // The order counts, as all cases work on the same project. The edits need "Decl" still in the
    // list, so the delete comes after them.
    const Case cases[] = {
        {"new cancelled", [&] { scripted.AnswerBool("EditStraightCode", false); },
         [](lw::TForm1& f) { f.NewInitCodeButtonClick(); }, false},
        {"edit list cancelled", [&] { scripted.AnswerBool("ListShow", false); },
         [](lw::TForm1& f) { f.EditVarCodeButtonClick(); }, false},
        {"edit cancelled",
         [&] {
             scripted.AnswerBool("ListShow", true);
             scripted.AnswerText("ListSelectedText", "Decl");
             scripted.AnswerBool("EditStraightCode", false);
         },
         [](lw::TForm1& f) { f.EditVarCodeButtonClick(); }, false},
        {"edit accepted",
         [&] {
             scripted.AnswerBool("ListShow", true);
             scripted.AnswerText("ListSelectedText", "Decl");
             // The block must still be called "Decl" after this edit, since the delete case finds
             // it by that name.
             scripted.AnswerBool("EditStraightCode", true);
         },
         [](lw::TForm1& f) { f.EditVarCodeButtonClick(); }, true},
        {"delete",
         [&] {
             scripted.AnswerBool("ListShow", true);
             scripted.AnswerText("ListSelectedText", "Decl");
         },
         [](lw::TForm1& f) { f.DeleteVarCodeButtonClick(); }, true},
        {"new accepted", [&] { scripted.AnswerBool("EditStraightCode", true); },
         [](lw::TForm1& f) { f.NewFunctionCodeMenuClick(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each command starts from an unmodified project. Without this, the mark left by "edit
        // accepted" would let "delete" pass even if it set nothing.
        form.ClearModified();
        // The answers must be in place before the command runs, because it asks for them before it
        // returns.
        c.script();
        c.command(form);
        EXPECT_EQ(form.IsModified(), c.modified);
    }
    // The end state confirms that the commands did their work and did not merely set the mark: the
    // delete emptied the declarations, and the one accepted new block went to the functions.
    EXPECT_TRUE(lw::GetProject()->VarCode.empty());
    EXPECT_EQ(lw::GetProject()->FuncCode.size(), 1u);
}

}  // namespace

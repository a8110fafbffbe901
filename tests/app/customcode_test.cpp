// The custom code commands over a scripted display: which block each command opens, adds or removes,
// the captions per list, and when a list counts as changed.
#include "model/modelfixture.h"

#include "app/customcode.h"
#include "model/points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Answers the block editor from a script and, when it answers OK, gives the block a name and code.
class FillingDisplay : public lwtest::ScriptedDisplay {
public:
    // Each call is logged before the answer is known, so captions and edited stay in step by index
    // and also hold the edits that end in a cancel.
    bool EditStraightCode(lw::pMacPointType point, lw::CodeList* codeList,
                          const std::string& caption) override
    {
        captions.push_back(caption);
        edited.push_back(point);
        // The qualified call reaches the base's own version, which gives the scripted answer.
        // Unqualified, it would call this override again without end.
        const bool ok = lwtest::ScriptedDisplay::EditStraightCode(point, codeList, caption);
        // A cancelled edit leaves the block as it was, which is what lets the tests tell a cancel
        // from an accepted edit. The null check guards the two writes below.
        if (ok && point) {
            point->SetNameRaw(name);
            point->CodeData = code;
        }
        return ok;
    }
    // What an accepted edit writes unless a test sets other values. The caption test expects
    // exactly this name in the list, and the parser test picks "Block" by it for its Edit pass.
    std::string name = "Block";
    std::string code = "x = 1;";
    std::vector<std::string> captions;
    std::vector<lw::pMacPointType> edited;
};

class CustomCodeTest : public lwtest::ModelTest {
protected:
    // Appends without looking for an equal name, so a test can build lists with duplicates or
    // names that differ only in case, in the order it needs. The returned pointer identifies the
    // block later, when its name can't.
    lw::pMacPointType Block(lw::CodeList& list, const std::string& name)
    {
        lw::pMacPointType block = lw::MakePoint(lw::kCodeKind);
        block->SetNameRaw(name);
        list.push_back(block);
        return block;
    }
    // Scripts the pick list that the Edit and Delete commands show first: whether it was closed
    // with OK, and which name was selected. Call it before the command, which takes both answers
    // while it runs.
    void Choose(bool ok, const std::string& text)
    {
        scripted.AnswerBool("ListShow", ok);
        scripted.AnswerText("ListSelectedText", text);
    }
    // Joins the names in list order, so one string comparison checks content, order and count
    // together. Blocks a, A, b, a give "a A b a", and an empty list gives "".
    std::string Names(const lw::CodeList& list)
    {
        std::string names;
        for (const lw::pMacPointType& block : list) names += (names.empty() ? "" : " ") + block->Name;
        return names;
    }
    FillingDisplay scripted;
};

TEST_F(CustomCodeTest, TheTableNamesActionsAndCaptionsPerList)
{
    struct Case {
        // A pointer to member says which of the project's lists is meant without binding to a
        // project object; project().*c.list turns it into the list itself.
        lw::CodeList lw::LoomwiseDataClass::*list;
        std::string actions, newCaption, editCaption, deleteCaption;
    } const cases[] = {
        {&lw::LoomwiseDataClass::VarCode, "NewVarCode EditVarCode DeleteVarCode", "New Declaration",
         "Edit Declaration", "Delete Declaration"},
        {&lw::LoomwiseDataClass::FuncCode, "NewFuncCode EditFuncCode DeleteFuncCode", "", "Edit Function",
         "Delete Function"},
        {&lw::LoomwiseDataClass::InitCode, "NewInitCode EditInitCode DeleteInitCode", "New Initialization",
         "Edit Initialization", "Delete Initialization"},
    };
    // The position of a row matters as well as its content: the other tests take declarations,
    // functions and initialisation straight from indexes 0, 1 and 2.
    for (size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        const lw::CustomCodeList& row = lw::kCustomCodeLists[i];
        SCOPED_TRACE(c.actions);
        EXPECT_EQ(row.list, c.list);
        EXPECT_EQ(std::string(row.newAction) + " " + row.editAction + " " + row.deleteAction, c.actions);
        scripted.AnswerBool("EditStraightCode", true);
        EXPECT_TRUE(lw::NewCodeBlock(scripted, project(), row));
        EXPECT_EQ(scripted.captions.back(), c.newCaption);
        EXPECT_EQ(scripted.edited.back()->GetType(), lw::kCodeKind);
        EXPECT_EQ(Names(project().*c.list), "Block");
        // Cancelling the pick list is enough to read its caption, because ListCreate has received
        // it by then. The command must answer false, and the check at the end of the loop shows
        // that neither cancel touched the list.
        Choose(false, "");
        EXPECT_FALSE(lw::EditCodeBlock(scripted, project(), row));
        EXPECT_EQ(scripted.LastCall("ListCreate").args[0], c.editCaption);
        Choose(false, "");
        EXPECT_FALSE(lw::DeleteCodeBlock(scripted, project(), row));
        EXPECT_EQ(scripted.LastCall("ListCreate").args[0], c.deleteCaption);
        EXPECT_EQ(Names(project().*c.list), "Block");
    }
}

// A block the parser refuses is kept as typed, with a warning that names its line; one that parses is
// taken without a word. New and Edit alike, each list parsed where the macro puts it.
TEST_F(CustomCodeTest, ABlockThatDoesNotParseIsKeptAsTypedWithAWarningNamingItsLine)
{
    struct Case {
        size_t list;  // 0 declarations, 1 functions, 2 initialisation
        const char* code;
        const char* warning;  // empty: none
    } const cases[] = {
        {0, "float SeamAllowance = 0.625;",
         "Syntax error in line 1 of Declaration Block:\nfloat SeamAllowance = 0.625;"},
        {0, "double SeamAllowance = 0.625;", ""},
        {1, "double twice(double x)\n{\n  x = = 2;\n}",
         "Syntax error in line 3 of Function Block:\nx = = 2;"},
        {1, "double twice(double x)\n{\n  return x * 2;\n}", ""},
        {2, "Ease = 2;\r\nEase = (3;", "Syntax error in line 2 of Initialization Block:\nEase = (3;"},
        {2, "Ease = 2;", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const lw::CustomCodeList& row = lw::kCustomCodeLists[c.list];
        lw::CodeList& list = project().*row.list;
        // Several cases use the same list. Without this, the block left by the case before would
        // still be there and the size check below would find two.
        list.Clear();
        scripted.code = c.code;
        // The two arguments of ShowMessage, text and then title. An empty vector stands for code
        // that parses, where no message may appear.
        const std::vector<std::string> expected =
            *c.warning ? std::vector<std::string>{std::string(c.warning) + "\nThe code is kept as typed.",
                                                  "Syntax Error"}
                       : std::vector<std::string>{};
        // New has to run first: it creates the one block, named "Block", that Edit then picks.
        // Edit types the same code again, so a refused text must warn a second time.
        for (const char* command : {"New", "Edit"}) {
            SCOPED_TRACE(command);
            // Forgets the calls of the previous command; otherwise the Edit pass would also count
            // the message New had shown and find two.
            scripted.ClearCalls();
            scripted.AnswerBool("EditStraightCode", true);
            if (std::string(command) == "New") {
                EXPECT_TRUE(lw::NewCodeBlock(scripted, project(), row));
            } else {
                Choose(true, "Block");
                EXPECT_TRUE(lw::EditCodeBlock(scripted, project(), row));
            }
            // Stops here on a wrong count, since front() on an empty list is undefined. One block
            // after the Edit pass also shows that editing did not append another.
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(list.front()->CodeData, c.code);
            ASSERT_EQ(scripted.CallCount("ShowMessage"), expected.empty() ? 0 : 1) << scripted.Trace();
            if (!expected.empty()) {
                EXPECT_EQ(scripted.LastCall("ShowMessage").args, expected);
            }
        }
    }
}

TEST_F(CustomCodeTest, CancelledNewBlockIsDropped)
{
    scripted.AnswerBool("EditStraightCode", false);
    EXPECT_FALSE(lw::NewCodeBlock(scripted, project(), lw::kCustomCodeLists[0]));
    EXPECT_TRUE(project().VarCode.empty());
}

TEST_F(CustomCodeTest, EditOpensOnlyTheExactMatches)
{
    lw::CodeList& list = project().FuncCode;
    // The names differ only in case and the "F" lies between the two matches, so a comparison that
    // ignored case would open three blocks, and one that stopped at the first match would open
    // one.
    const lw::pMacPointType first = Block(list, "f");
    Block(list, "F");
    const lw::pMacPointType second = Block(list, "f");
    Choose(true, "f");
    // The first match is cancelled and the second accepted. The command still returns true,
    // because one accepted edit is enough to change the list.
    scripted.AnswerBool("EditStraightCode", false);
    scripted.AnswerBool("EditStraightCode", true);
    // Keeps the accepted block's name; the display's default would rename it to "Block".
    scripted.name = "f";
    EXPECT_TRUE(lw::EditCodeBlock(scripted, project(), lw::kCustomCodeLists[1]));
    ASSERT_EQ(scripted.edited.size(), 2u);
    EXPECT_EQ(scripted.edited[0], first);
    EXPECT_EQ(scripted.edited[1], second);
    // The block editor gets an empty caption for both functions; "Edit Function" goes to the pick
    // list instead.
    EXPECT_EQ(scripted.captions, std::vector<std::string>({"", ""}));

    // Now a single block matches and its edit is cancelled, so nothing changed and the result is
    // false.
    Choose(true, "F");
    scripted.AnswerBool("EditStraightCode", false);
    EXPECT_FALSE(lw::EditCodeBlock(scripted, project(), lw::kCustomCodeLists[1]));
}

TEST_F(CustomCodeTest, DeleteRemovesOnlyTheFirstExactMatch)
{
    lw::CodeList& list = project().VarCode;
    Block(list, "a");
    Block(list, "A");
    Block(list, "b");
    Block(list, "a");
    Choose(true, "a");
    EXPECT_TRUE(lw::DeleteCodeBlock(scripted, project(), lw::kCustomCodeLists[0]));
    // From "a A b a" only the leading a is gone: the A differs in case, and the second a stays
    // although its name is equal.
    EXPECT_EQ(Names(list), "A b a");
    // The last name offered is that of the fourth block, so a duplicate name gets its own row.
    EXPECT_EQ(scripted.LastCall("ListAdd").args[0], "a");
    // A selected name that no block carries removes nothing, and the command reports no change.
    Choose(true, "c");
    EXPECT_FALSE(lw::DeleteCodeBlock(scripted, project(), lw::kCustomCodeLists[0]));
    EXPECT_EQ(Names(list), "A b a");
}

}  // namespace

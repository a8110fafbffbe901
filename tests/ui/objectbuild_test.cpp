// Building an outline without windows: label clicks, the vertex dialog's results, the validity check
// with its prompts, and the commit and abandon steps on a style with child styles.
#include "model/modelfixture.h"

#include "model/objects.h"
#include "model/styles.h"
#include "ui/dialogs/pointform.h"
#include "ui/stylewindow/objectbuild.h"
#include "ui/stylewindow/vertexdialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace {

using lw::LabelClick;
using lw::ObjectBuildSession;

// Drives ObjectBuildSession directly, with no window open, and reads the results back from the
// style trees. The fixture gives each test a style Front with the child styles Long and Short, and
// a second piece Back whose root is outside Front's subtree. A test starts or reopens an outline,
// sends label clicks or vertex choices to it, asks CheckOk for a verdict, and ends the build by
// CommitOutline, Abandon or Forget. Objects are compared through Vertices, which turns a vertex
// list into text such as "A B C". The vertex dialog's fill and read functions are tested on a form
// that is not shown.
class ObjectBuildTest : public lwtest::ModelTest {
protected:
    // Both child styles exist before a test stores its first object, so AddOutline on Front has
    // descendants to reach.
    ObjectBuildTest()
    {
        front().Data.Caption = "Front";
        longStyle = front().AddSubStyle("Long");
        shortStyle = front().AddSubStyle("Short");
        back = AddPiece("Back").Root;
        back->Data.Caption = "Back";
    }

    lw::StyleTree& front() { return baseStyle(); }

    // An open outline on the points, stored in the style and its descendants.
    static lw::ObjectType* AddOutline(lw::StyleTree& style, const std::string& name,
                                      std::initializer_list<const char*> points,
                                      const std::string& group = "", bool arranged = false)
    {
        // This object is a local that ends with the call. The pointer handed back is therefore
        // looked up by name in the style and is the one the style holds.
        lw::ObjectType object;
        object.Name = name;
        object.SetOpen();
        for (const char* point : points) object.AddPoint(point);
        // The group is stored exactly as given, blanks included; the group list test depends on
        // that with " Yoke ".
        object.Group = group;
        object.Marker = arranged;
        style.AddObjectToSubtree(object, nullptr, false);
        return style.FindObject(name);
    }

    // The point names of the object's vertices, joined by blanks.
    static std::string Vertices(const lw::ObjectType* object)
    {
        std::string text;
        // A failed lookup becomes readable text, so a missing object shows up as a failed
        // comparison and not as a null access. It also differs from an object without vertices,
        // which gives an empty string.
        if (!object) return "(none)";
        for (const lw::ConnectionType* vertex : object->Connections)
            text += (text.empty() ? "" : " ") + vertex->PointName;
        return text;
    }

    // The click results are dropped here; a test that cares about them calls ClickPoint itself.
    static void Click(ObjectBuildSession& session, std::initializer_list<const char*> points)
    {
        for (const char* point : points) session.ClickPoint(point);
    }

    // The three pointers are set by the constructor and are borrowed: nothing in this fixture
    // deletes the styles.
    lw::StyleTree* longStyle = nullptr;
    lw::StyleTree* shortStyle = nullptr;
    lw::StyleTree* back = nullptr;
};

TEST_F(ObjectBuildTest, CheckOkAllowsOnlyCompleteOutlinesAndKeepsTheLastFailuresPrompt)
{
    // These three supply the conflicts for the table: a name used in another piece, a name used in
    // Front, and an outline that already arranges group G1.
    AddOutline(*back, "Sleeve", {"S1", "S2"});
    AddOutline(front(), "Body", {"A", "B"});
    AddOutline(front(), "Panel", {"A", "C"}, "G1", true);
    // One row is a complete build: what is opened, what is clicked, the two flags set on the
    // object, the texts passed to CheckOk, and the verdict.
    struct Case {
        const char* name;
        const char* edited;  // an object of Front to edit; empty for a new outline
        std::initializer_list<const char*> clicks;
        bool closed;
        bool arranged;
        const char* nameText;
        const char* group;
        bool allowed;
        const char* prompt;
    };
    // A lone vertex is refused with the same prompt that a good outline gets, so the prompt alone
    // does not tell the verdict. The last row has two closed vertices, a second arranging outline
    // in G1 and an empty name. Each of these fails by itself in an earlier row; together they
    // leave the name's prompt, so the name has the last word.
    const Case cases[] = {
        {"one vertex", "", {"A"}, false, false, "Yoke", "(None)", false, "Click on a point or Ok"},
        {"two open vertices", "", {"A", "B"}, false, false, "Yoke", "(None)", true, "Click on a point or Ok"},
        {"two closed vertices", "", {"A", "B"}, true, false, "Yoke", "(None)", false, "Lines must be open"},
        {"three closed vertices",
         "",
         {"A", "B", "C"},
         true,
         false,
         "Yoke",
         "(None)",
         true,
         "Click on a point or Ok"},
        {"empty name", "", {"A", "B"}, false, false, "", "(None)", false, "Enter a valid name"},
        {"another piece's object",
         "",
         {"A", "B"},
         false,
         false,
         "Sleeve",
         "(None)",
         false,
         "Enter a valid name"},
        {"another object in other letter case",
         "",
         {"A", "B"},
         false,
         false,
         "BODY",
         "(None)",
         false,
         "Enter a valid name"},
        {"the edited object's own name",
         "Body",
         {},
         false,
         false,
         "Body",
         "(None)",
         true,
         "Click on a point or Ok"},
        {"edited object renamed onto another",
         "Body",
         {},
         false,
         false,
         "Panel",
         "(None)",
         false,
         "Enter a valid name"},
        {"second arranging outline in the group",
         "",
         {"A", "B"},
         false,
         true,
         "Yoke",
         "G1",
         false,
         "Only 1 Arrange per Group, see Panel"},
        {"arranging outline in another group",
         "",
         {"A", "B"},
         false,
         true,
         "Yoke",
         "G2",
         true,
         "Click on a point or Ok"},
        {"two failures keep the later prompt",
         "",
         {"A", "B"},
         true,
         true,
         "",
         "G1",
         false,
         "Enter a valid name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectBuildSession session(&front());
        // An empty string starts with the terminating zero, which selects the new outline. The
        // assertion macro carries its own complete if and else, so the else below belongs to this
        // if.
        if (*c.edited)
            ASSERT_TRUE(session.StartEditing(c.edited));
        else
            session.StartNewOutline();
        Click(session, c.clicks);
        // The flags are set straight on the built object after the clicks, because the number of
        // vertices needed depends on the closed flag: two are enough when open, three are needed
        // when closed.
        session.BuiltObject->SetClosed(c.closed);
        session.BuiltObject->Marker = c.arranged;
        const lw::BuildCheck check = session.CheckOk(c.nameText, c.group);
        EXPECT_EQ(check.allowed, c.allowed);
        EXPECT_EQ(check.prompt, c.prompt);
        // Each row has to leave Front as it found it, or a leftover outline or a changed Body
        // would affect the names and groups of the next row.
        session.Abandon();
    }
    EXPECT_EQ(Vertices(front().FindObject("Body")), "A B");  // the edits were abandoned
}

TEST_F(ObjectBuildTest, CheckOkWithoutABuiltObjectAllowsNothing)
{
    // No build is started, so BuiltObject is null when the check runs; the check has to answer
    // without touching it.
    ObjectBuildSession session(&front());
    EXPECT_FALSE(session.CheckOk("Yoke", "(None)").allowed);
}

TEST_F(ObjectBuildTest, GroupingWarningIsDueAtMostOnceWhileOneObjectIsBuilt)
{
    // With this project setting on, a second arranging outline in a group raises the warning flag
    // that is followed here. The table test above leaves the setting alone and gets a refusal.
    project().MultipleArrangeObjectsInGroups = true;
    AddOutline(front(), "Panel", {"A", "C"}, "G1", true);
    ObjectBuildSession session(&front());
    session.StartNewOutline();
    Click(session, {"A", "B"});
    session.BuiltObject->Marker = true;
    // The same question is put twice. The first answer uses up the warning, so the session has to
    // remember it between calls.
    EXPECT_TRUE(session.CheckOk("Yoke", "G1").warnGrouping);
    EXPECT_FALSE(session.CheckOk("Yoke", "G1").warnGrouping);
    session.StartNewOutline();  // a new build may warn again
    Click(session, {"A", "B"});
    // The marker belongs to the object being built, so it has to be set again after the restart.
    session.BuiltObject->Marker = true;
    // A check without a group gives no warning and does not use it up either: the check with G1
    // right after it still warns.
    EXPECT_FALSE(session.CheckOk("Yoke", "(None)").warnGrouping);
    EXPECT_TRUE(session.CheckOk("Yoke", "G1").warnGrouping);
}

TEST_F(ObjectBuildTest, LabelClicksAddEditAndInsertVertices)
{
    ObjectBuildSession session(&front());
    EXPECT_EQ(session.ClickPoint("A"), LabelClick::EditPoint);  // nothing built: the point editor
    session.StartNewOutline();
    EXPECT_EQ(session.PickMode, lw::kPickAddNew);
    EXPECT_EQ(session.ClickPoint("A"), LabelClick::Added);
    EXPECT_EQ(session.ClickPoint("B"), LabelClick::Added);
    EXPECT_EQ(session.ClickPoint("C"), LabelClick::Added);
    // While points are being added, a click on a point already in the outline asks for its vertex
    // to be edited. The outline does not get B a second time.
    EXPECT_EQ(session.ClickPoint("B"), LabelClick::EditVertex);
    EXPECT_EQ(Vertices(session.BuiltObject), "A B C");

    // The choice lists the button, the kind index, the notch and the notch direction. Insert makes
    // A, the vertex at index 0, the anchor, so the next new point lands between A and B.
    session.ApplyVertexChoice(*session.BuiltObject->ConnectionAt(0), {lw::kVertexInsert, 0, 0, false});
    EXPECT_EQ(session.PickMode, lw::kPickInsert);
    // In insert mode a point already in the outline is turned down, and the mode stays on so that
    // the user can click another one.
    EXPECT_EQ(session.ClickPoint("C"), LabelClick::AlreadyInObject);
    EXPECT_EQ(session.PickMode, lw::kPickInsert);
    EXPECT_EQ(session.ClickPoint("D"), LabelClick::Inserted);
    // One insertion ends the mode and clears the anchor. That is why E goes to the end afterwards
    // and not next to A.
    EXPECT_EQ(session.PickMode, lw::kPickAdd);
    EXPECT_EQ(session.InsertAnchor, nullptr);
    EXPECT_EQ(Vertices(session.BuiltObject), "A D B C");
    EXPECT_EQ(session.ClickPoint("E"), LabelClick::Added);
    EXPECT_EQ(Vertices(session.BuiltObject), "A D B C E");
}

TEST_F(ObjectBuildTest, DeletingTheInsertAnchorEndsInsertMode)
{
    ObjectBuildSession session(&front());
    session.StartNewOutline();
    Click(session, {"A", "B", "C"});
    // The anchor is B, in the middle, so a D inserted there would be told apart from a D appended
    // at the end.
    lw::ConnectionType* anchor = session.BuiltObject->ConnectionAt(1);
    session.ApplyVertexChoice(*anchor, {lw::kVertexInsert, 0, 0, false});
    // Deleting the anchor has to end insert mode at once; otherwise InsertAnchor would still refer
    // to a vertex that has left the outline. The pointer is not used after this call.
    session.ApplyVertexChoice(*anchor, {lw::kVertexDelete, 0, 0, false});
    EXPECT_EQ(session.PickMode, lw::kPickAdd);
    EXPECT_EQ(session.InsertAnchor, nullptr);
    EXPECT_EQ(session.ClickPoint("D"), LabelClick::Added);
    EXPECT_EQ(Vertices(session.BuiltObject), "A C D");
}

TEST_F(ObjectBuildTest, VertexDialogStartsFromTheHandlerAndItsOkChangesNotchAndKind)
{
    ObjectBuildSession session(&front());
    session.StartNewOutline();
    Click(session, {"A", "B", "C"});
    // The reference is kept through both choices below, so a change of kind has to alter this
    // vertex in place.
    lw::ConnectionType& first = *session.BuiltObject->ConnectionAt(0);
    first.Notch = 3;
    const lw::VertexDialogState state = lw::VertexDialogFor(first);
    EXPECT_TRUE(state.kindEnabled);
    EXPECT_EQ(state.kinds, (std::vector<std::string>{"Line", "XArc Start", "XArc Corner"}));
    EXPECT_EQ(state.kindIndex, 0);
    // These three are compared with the handler's own answers, so the dialog state has to follow
    // the handler and not rules of its own.
    EXPECT_EQ(state.notch, first.Handler()->NotchKind(first));
    EXPECT_EQ(state.canDelete, first.Handler()->CanDelete(first));
    EXPECT_EQ(state.canInsert, first.Handler()->CanInsert(first));

    // Kind index 0 is the kind the vertex already has, so this choice may change the notch from 3
    // to 2 and its direction but not the kind.
    session.ApplyVertexChoice(first, {lw::kVertexOk, 0, 2, true});  // same kind: the notch only
    EXPECT_EQ(first.Notch, 2);
    EXPECT_TRUE(first.NotchDir);
    EXPECT_EQ(first.Handler()->KindIndex(first), 0);

    session.ApplyVertexChoice(first, {lw::kVertexOk, 1, 1, false});  // a curve start, notch kept as chosen
    // The kinds are read after the refresh because one vertex's kind bears on the next: with A as
    // a curve start, B becomes the corner.
    session.BuiltObject->RefreshKinds();
    EXPECT_EQ(first.Kind, lw::kArcStartVertex);
    EXPECT_EQ(session.BuiltObject->ConnectionAt(1)->Kind, lw::kArcCornerVertex);
    EXPECT_EQ(first.Notch, 1);
    EXPECT_FALSE(first.NotchDir);
}

// The dialog is filled from the handler's answers and read back; what it leaves unchosen keeps the
// vertex's own kind and notch.
TEST_F(ObjectBuildTest, VertexDialogIsFilledFromTheStateAndReadBackIntoTheChoice)
{
    // The flags are deliberately mixed: delete is on and insert is off, so two swapped buttons
    // would fail the test.
    lw::VertexDialogState state;
    state.kindEnabled = false;
    state.kinds = {"Line", "XArc Start", "XArc Corner"};
    state.kindIndex = 1;
    state.canDelete = true;
    state.canInsert = false;
    state.notch = 3;
    state.canNotch = false;
    state.notchDir = true;
    // The form is not shown, hence the checks on isEnabled, which does not depend on visibility.
    // The child widgets are found by object name, so renaming one in the form breaks the lookup.
    lw::TPointForm form;
    lw::FillVertexDialog(form, state, lw::kPickInsert);
    EXPECT_EQ(form.Kinds(), state.kinds);
    EXPECT_EQ(form.KindIndex(), 1);
    EXPECT_FALSE(form.findChild<QWidget*>("PointTypeGroup")->isEnabled());
    EXPECT_TRUE(form.findChild<QPushButton*>("DeleteButton")->isEnabled());
    EXPECT_FALSE(form.findChild<QPushButton*>("InsertButton")->isEnabled());
    EXPECT_EQ(form.Notch(), 3);
    EXPECT_FALSE(form.findChild<QComboBox*>("NotchCombo")->isEnabled());
    EXPECT_TRUE(form.NotchDir());
    EXPECT_EQ(form.PickMode(), lw::kPickInsert);

    // Every value now differs from the state, so the choice read back can come from the form
    // alone.
    form.SetKindIndex(2);
    form.SetNotch(1);
    form.SetNotchDir(false);
    lw::VertexDialogChoice choice = lw::ReadVertexDialog(form, lw::kVertexOk, state);
    EXPECT_EQ(choice.result, lw::kVertexOk);
    EXPECT_EQ(choice.kindIndex, 2);
    EXPECT_EQ(choice.notch, 1);
    EXPECT_FALSE(choice.notchDir);
    // An index of -1 means nothing is selected. The reader then falls back on the state passed to
    // it, which gives kind index 1 and notch 3 again, also when the button was Delete.
    form.SetKindIndex(-1);
    form.SetNotch(-1);
    choice = lw::ReadVertexDialog(form, lw::kVertexDelete, state);
    EXPECT_EQ(choice.result, lw::kVertexDelete);
    EXPECT_EQ(choice.kindIndex, 1);
    EXPECT_EQ(choice.notch, 3);
}

TEST_F(ObjectBuildTest, GroupListsHoldNoneAndEveryGroupOnceInTheOrderMet)
{
    AddOutline(front(), "Body", {"A", "B"}, " Yoke ");
    AddOutline(front(), "Panel", {"A", "C"});
    AddOutline(*longStyle, "Cuff", {"A", "C"}, "Sleeve");
    AddOutline(*back, "Back", {"S1", "S2"}, "YOKE");
    AddOutline(*back, "Strap", {"S1", "S2"}, "(none)");
    // Groups are trimmed and compared without regard to letter case, and the first spelling met
    // stays: " Yoke " enters as "Yoke" and Back's "YOKE" adds nothing. An empty group adds no
    // entry, and "(none)" counts as the fixed first one. The copies in the child styles do not
    // repeat a group.
    EXPECT_EQ(lw::ObjectGroupEntries(), (std::vector<std::string>{"(None)", "Yoke", "Sleeve"}));
}

TEST_F(ObjectBuildTest, NewOutlineLandsInTheStyleAndItsDescendantsOnly)
{
    auto* nameless = new lw::ObjectType;  // a nameless object must not take the new name
    back->Data.Objects.AddAtTail(nameless);
    AddOutline(front(), "Body", {"A", "B"});
    int asked = 0;
    ObjectBuildSession session(&front());
    session.StartNewOutline();
    Click(session, {"A", "B"});
    // The callback counts its calls and then answers 1 through the comma operator. The group is
    // passed with blanks and is expected back as "G1".
    lw::ObjectType* stored = session.CommitOutline("Yoke", " G1 ", false, [&] { return ++asked, 1; });
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(asked, 0);  // a new object asks nothing
    EXPECT_EQ(session.BuildKind, lw::kBuildNothing);
    EXPECT_EQ(session.BuiltObject, nullptr);
    EXPECT_EQ(stored, front().FindObject("Yoke"));
    EXPECT_EQ(front().ObjectIndex("Yoke"), front().ObjectIndex("Body") + 1);  // after the last object
    // The new outline has to be the same in the style and in both children, including the flag
    // that ties it to the parent.
    for (lw::StyleTree* style : {&front(), longStyle, shortStyle}) {
        SCOPED_TRACE(style->Data.Caption);
        const lw::ObjectType* copy = style->FindObject("Yoke");
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->UseParent);
        EXPECT_EQ(Vertices(copy), "A B");
        EXPECT_EQ(copy->Group, "G1");
        EXPECT_EQ(copy->Text, "Nothing");
    }
    // Back is not below Front, so it gets no copy, and its nameless object keeps its empty name.
    EXPECT_EQ(back->FindObject("Yoke"), nullptr);
    EXPECT_EQ(nameless->Name, "");
}

TEST_F(ObjectBuildTest, CommittingAnEditAsksAboutChildStylesAndFollowsTheAnswer)
{
    // The answer is what the callback returns: 1 passes the edit on to the child styles, 0 keeps
    // their vertices, -1 cancels the commit.
    struct Case {
        const char* name;
        int answer;
        const char* frontName;
        const char* frontVertices;
        const char* longName;
        const char* longVertices;
        bool stored;
    };
    // In the second row the children keep "A B" but are still renamed to Yoke2, so parent and
    // child objects go on matching by name. Cancel puts back the old name and vertices in Front as
    // well.
    const Case cases[] = {
        {"change children", 1, "Yoke2", "A B C", "Yoke2", "A B C", true},
        {"keep children", 0, "Yoke2", "A B C", "Yoke2", "A B", true},
        {"cancel", -1, "Yoke", "A B", "Yoke", "A B", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before may have left the object under either name, so both are removed; in the
        // first round neither exists.
        front().DeleteObjectInSubtree("Yoke");
        front().DeleteObjectInSubtree("Yoke2");
        AddOutline(front(), "Yoke", {"A", "B"});
        int asked = 0;
        ObjectBuildSession session(&front());
        // The lookup ignores letter case, while EditedName takes the stored spelling.
        ASSERT_TRUE(session.StartEditing("yoke"));
        EXPECT_EQ(session.EditedName, "Yoke");
        session.ClickPoint("C");
        const lw::ObjectType* stored =
            session.CommitOutline("Yoke2", "(None)", false, [&] { return ++asked, c.answer; });
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(stored != nullptr, c.stored);
        // The build is over after a cancel too, so the caller can't go on editing after a null
        // result.
        EXPECT_EQ(session.BuildKind, lw::kBuildNothing);
        EXPECT_EQ(Vertices(front().FindObject(c.frontName)), c.frontVertices);
        EXPECT_EQ(Vertices(longStyle->FindObject(c.longName)), c.longVertices);
        EXPECT_EQ(Vertices(shortStyle->FindObject(c.longName)), c.longVertices);
    }
}

TEST_F(ObjectBuildTest, StyleWithoutChildrenIsNotAsked)
{
    AddOutline(front(), "Yoke", {"A", "B"});
    int asked = 0;
    ObjectBuildSession session(shortStyle);
    ASSERT_TRUE(session.StartEditing("Yoke"));
    session.ClickPoint("C");
    // The callback would cancel if it were called, so a stored result shows a second time that a
    // style without children is not asked about.
    EXPECT_NE(session.CommitOutline("Yoke", "(None)", false, [&] { return ++asked, -1; }), nullptr);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Vertices(shortStyle->FindObject("Yoke")), "A B C");
    // An edit in a child style does not travel up to its parent.
    EXPECT_EQ(Vertices(front().FindObject("Yoke")), "A B");
}

TEST_F(ObjectBuildTest, AbandonRestoresAnEditAndARestartAbandonsTheObjectBeingBuilt)
{
    AddOutline(front(), "Yoke", {"A", "B"});
    ObjectBuildSession session(&front());
    ASSERT_TRUE(session.StartEditing("Yoke"));
    // The click and the closed flag change two separate parts of the object, and the backup has to
    // bring back both.
    session.ClickPoint("C");
    session.BuiltObject->SetClosed(true);
    session.StartNewOutline();  // a start through the facade while editing
    EXPECT_FALSE(session.EditingExisting);
    EXPECT_EQ(session.EditedName, "");
    const lw::ObjectType* yoke = front().FindObject("Yoke");
    EXPECT_EQ(Vertices(yoke), "A B");
    EXPECT_FALSE(yoke->Closed);

    session.ClickPoint("D");
    session.Abandon();
    EXPECT_EQ(session.BuiltObject, nullptr);
    EXPECT_EQ(session.BuildKind, lw::kBuildNothing);
    // An object under construction has no name yet, so a search for the empty name shows whether
    // one was left behind in the style.
    EXPECT_EQ(front().FindObject(""), nullptr);
    // A failed start leaves the session idle, not half open.
    EXPECT_FALSE(session.StartEditing("Missing"));
    EXPECT_EQ(session.BuildKind, lw::kBuildNothing);
}

TEST_F(ObjectBuildTest, ForgettingABuildLeavesTheEditedObjectAlone)
{
    AddOutline(front(), "Yoke", {"A", "B", "C"});
    ObjectBuildSession session(&front());
    ASSERT_TRUE(session.StartEditing("Yoke"));
    // The deletion acts on the object in the style itself. Forget drops the backup without using
    // it, so the shortened outline remains.
    session.ApplyVertexChoice(*session.BuiltObject->ConnectionAt(2), {lw::kVertexDelete, 0, 0, false});
    session.Forget();
    EXPECT_FALSE(session.IsBuilding());
    EXPECT_EQ(session.BuiltObject, nullptr);
    EXPECT_EQ(session.ObjectBackup, nullptr);
    EXPECT_EQ(Vertices(front().FindObject("Yoke")), "A B");  // not restored: its style may be gone
    // A new object differs from an edited one: after Forget, no nameless outline may remain in
    // Front.
    session.StartNewOutline();
    session.ClickPoint("A");
    session.Forget();
    EXPECT_EQ(session.BuiltObject, nullptr);
    EXPECT_EQ(front().FindObject(""), nullptr);
}

}  // namespace

// Building texts and dimensions without windows: the height and angle values, the text's fields and
// check, the dimension's three picks and its check, the previews' places, and the commits.
#include "model/modelfixture.h"

#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/styles.h"
#include "ui/stylewindow/objectbuild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace {

using lw::BuildCheck;
using lw::DimClick;
using lw::ObjectBuildSession;
using lw::TextFields;

// Drives ObjectBuildSession through the building of texts and dimensions and checks the numbers
// behind their previews. The fixture supplies Front with one child style, two measurements and
// three points at known places, so expected values can be worked out by hand. For a text,
// StartNewText and PlaceTextPoint come first, then TextChange stores the typed fields and returns
// the verdict, and TextPreviewOf reads what was stored. A dimension takes three picks, which move
// PickMode forward step by step, before CheckDim allows it. Commits are read back from the style
// and its child, and edits are also abandoned to see the old object return.
class ObjectBuildTextDimTest : public lwtest::ModelTest {
protected:
    // The tests count on these values: Length is 40, Width is 10, and the points are A (1, 2), B
    // (5, 2) and C (3, 7). The child style is created first, so committed objects have a
    // descendant to reach.
    ObjectBuildTextDimTest()
    {
        front().Data.Caption = "Front";
        childStyle = front().AddSubStyle("Long");
        AddMeasure("Length", "40");
        AddMeasure("Width", "10");
        // The first entry fixes the tuple type; the plain braces after it are converted to that
        // type.
        for (const auto& [name, x, y] : {std::tuple{"A", 1.0, 2.0}, {"B", 5.0, 2.0}, {"C", 3.0, 7.0}}) {
            lw::pMacPointType point = AddPoint(front(), name);
            point->X = x;
            point->Y = y;
        }
    }

    lw::StyleTree& front() { return baseStyle(); }

    // A set of fields that passes the check: angle 0, height 1, no measurements. The numbers are
    // strings because they stand for what was typed into the boxes, and a test changes just the
    // ones it is about.
    static TextFields Fields(const std::string& words = "Front")
    {
        TextFields fields;
        fields.words = words;
        fields.angleOffset = "0";
        fields.angleScale = "1";
        fields.angleMeasure = "(None)";
        fields.heightOffset = "1";
        fields.heightScale = "1";
        fields.heightMeasure = "(None)";
        return fields;
    }

    static std::string Vertices(const lw::ObjectType* object)
    {
        // A missing object gives text of its own, so a failed lookup ends in a failed comparison
        // and not in a null access.
        if (!object) return "(none)";
        std::string text;
        for (const lw::ConnectionType* vertex : object->Connections)
            text += (text.empty() ? "" : " ") + vertex->PointName;
        return text;
    }

    // The click results are ignored; the step-by-step test checks them one by one.
    static void Pick(ObjectBuildSession& session, std::initializer_list<const char*> points)
    {
        for (const char* point : points) session.PickDimensionPoint(point);
    }

    // Set by the constructor and borrowed from Front, which created it.
    lw::StyleTree* childStyle = nullptr;
};

TEST_F(ObjectBuildTextDimTest, VariableValueAddsTheMeasurementOverTheDivisorToTheOffset)
{
    struct Case {
        const char* measure;
        double divisor;
        double offset;
        double value;
    };
    // The value is the offset plus measurement over divisor: 0.5 + 40 / 20 = 2.5, and 1 + 10 / -2
    // = -4. A missing measurement or "(None)" leaves the offset alone. A divisor of 1e-300 is
    // treated like 0, although 40 / 1e-300 would still fit in a double.
    const Case cases[] = {
        {"Length", 20.0, 0.5, 2.5},   {"(None)", 20.0, 0.5, 0.5},
        {"Length", 0.0, 0.5, 0.5},  // as the macro divides: nothing added, no inf or NaN
        {"Length", 1e-300, 0.5, 0.5}, {"Width", -2.0, 1.0, -4.0},
        {"Missing", 2.0, 3.0, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.measure) + " / " + std::to_string(c.divisor));
        lw::MeasVarType variable("Height");
        variable.Measure = c.measure;
        variable.Divisor = c.divisor;
        variable.Offset = c.offset;
        EXPECT_DOUBLE_EQ(lw::VariableValue(variable), c.value);
    }
}

TEST_F(ObjectBuildTextDimTest, TextChecksPointWordsAndNameAndKeepsTheLastFailuresPrompt)
{
    // This object takes the name for the last two rows; it needs no points for that.
    lw::ObjectType taken;
    taken.Name = "Taken";
    front().AddObjectToSubtree(taken, nullptr, false);
    struct Case {
        const char* name;
        bool point;
        const char* words;
        bool allowed;
        const char* prompt;
        bool preview;
    };
    // When several things are wrong, the name's prompt wins over the one for the words, and that
    // one over the one for the point. The preview follows a different rule from the verdict: it
    // needs a point and words but no valid name, so a name that is taken still shows the text.
    const Case cases[] = {
        {"Label", true, "Front", true, "Click Ok", true},
        {"Label", false, "Front", false, "Click on point to place text", false},
        {"Label", true, "", false, "Enter Text", false},
        {"Label", false, "", false, "Enter Text", false},
        {"", true, "Front", false, "Enter a valid name", true},
        {"Taken", true, "Front", false, "Enter a valid name", true},
        {"Taken", false, "", false, "Enter a valid name", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.words + (c.point ? "/point" : ""));
        ObjectBuildSession session(&front());
        session.StartNewText(1.0);
        if (c.point) session.PlaceTextPoint("A");
        const BuildCheck check = session.TextChange(c.name, Fields(c.words));
        EXPECT_EQ(check.allowed, c.allowed);
        EXPECT_EQ(check.prompt, c.prompt);
        EXPECT_EQ(check.previewDue, c.preview);
        // The words reach the object even when the check fails.
        EXPECT_EQ(session.BuiltObject->Text, c.words);
    }
}

TEST_F(ObjectBuildTextDimTest, ANumberBoxWithoutANumberStoresNoNumberAndFailsTheCheck)
{
    // "1,5" is on the list because a decimal comma does not count as a number here.
    for (const char* typed : {"abc", "", "-", "1,5"}) {
        for (int box = 0; box < 4; ++box) {
            SCOPED_TRACE(std::string(typed) + " in box " + std::to_string(box));
            ObjectBuildSession session(&front());
            // The 2.0 becomes the starting height offset. It is the value that must still be there
            // after a failed check.
            session.StartNewText(2.0);
            session.PlaceTextPoint("A");
            TextFields fields = Fields();
            // The other boxes hold good numbers that differ from the starting values, so storing
            // any of them by mistake would be noticed.
            fields.angleOffset = "45";
            fields.angleScale = "3";
            fields.heightOffset = "7";
            fields.heightScale = "4";
            fields.heightMeasure = "Length";
            // Pointers to the four number fields let the loop spoil one box at a time; the order
            // sets which box each index means.
            std::string* boxes[] = {&fields.angleOffset, &fields.angleScale, &fields.heightOffset,
                                    &fields.heightScale};
            *boxes[box] = typed;
            const BuildCheck check = session.TextChange("Label", fields);
            EXPECT_FALSE(check.allowed);
            EXPECT_EQ(check.prompt, "Enter a number");
            lw::ObjectType& edited = *session.BuiltObject;
            EXPECT_EQ(edited.Text, "Front");  // the words are stored all the same
            // One bad box holds back all the numbers and the height's measurement. The variables
            // keep their starting values: angle 0, height 2.0, divisors 1.
            EXPECT_EQ(edited.Variable("Angle").Offset, 0.0);
            EXPECT_EQ(edited.Variable("Angle").Divisor, 1.0);
            EXPECT_EQ(edited.Variable("Height").Offset, 2.0);
            EXPECT_EQ(edited.Variable("Height").Divisor, 1.0);
            EXPECT_EQ(edited.Variable("Height").Measure, "(None)");
            // Mended, everything is stored.
            *boxes[box] = "5";
            EXPECT_TRUE(session.TextChange("Label", fields).allowed);
            EXPECT_EQ(edited.Variable("Height").Measure, "Length");
            // Box 1 is the angle's scale and box 2 the height's offset. Each was mended to 5 in
            // its own round and keeps its 3 or 7 in the others.
            EXPECT_EQ(edited.Variable("Angle").Divisor, box == 1 ? 5.0 : 3.0);
            EXPECT_EQ(edited.Variable("Height").Offset, box == 2 ? 5.0 : 7.0);
        }
    }
}

TEST_F(ObjectBuildTextDimTest, TextPreviewTakesThePointsPlaceTheAngleInRadiansAndTheHeight)
{
    ObjectBuildSession session(&front());
    session.StartNewText(1.0);
    // The returned vertex is the one the preview reads, so changes to its offsets below count
    // without another call.
    lw::ConnectionType* point = session.PlaceTextPoint("B");
    point->XOffset.Offset = 0.5;
    point->YOffset.Measure = "Width";
    point->YOffset.Divisor = 5.0;
    TextFields fields = Fields("Back");
    fields.angleOffset = "90";
    fields.heightOffset = "0.5";
    fields.heightMeasure = "Length";
    fields.heightScale = "20";
    ASSERT_TRUE(session.TextChange("Label", fields).previewDue);
    // The angle of 90 degrees becomes pi / 2. The height is 0.5 + 40 / 20 = 2.5. The place starts
    // from B at (5, 2): x is 5 + 0.5 = 5.5 and y is 2 + 10 / 5 = 4.
    lw::TextPreview preview = session.TextPreviewOf();
    EXPECT_EQ(preview.text, "Back");
    EXPECT_DOUBLE_EQ(preview.angle, std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(preview.height, 2.5);
    EXPECT_TRUE(preview.placed);
    EXPECT_DOUBLE_EQ(preview.x, 5.5);
    EXPECT_DOUBLE_EQ(preview.y, 4.0);
    // A divisor of 0 places and sizes the preview as the macro will: finite numbers.
    fields.heightScale = "0";
    point->YOffset.Divisor = 0.0;
    // The new scale is still just text in the fields, so TextChange has to run again before the
    // preview can see it.
    session.TextChange("Label", fields);
    preview = session.TextPreviewOf();
    EXPECT_DOUBLE_EQ(preview.height, 0.5);
    EXPECT_DOUBLE_EQ(preview.y, 2.0);
    // A point that no longer exists gives no place.
    session.PlaceTextPoint("Gone");
    EXPECT_FALSE(session.TextPreviewOf().placed);
}

TEST_F(ObjectBuildTextDimTest, DimensionIsPickedStartEndDistanceThenEachClickAsksForAPosition)
{
    ObjectBuildSession session(&front());
    session.StartNewDimension();
    EXPECT_EQ(session.PickMode, lw::kPickDimStart);
    // The mode and prompt are those expected after the click. The first row has no point and looks
    // at the state before any click.
    struct Step {
        const char* point;
        DimClick click;
        int mode;
        const char* prompt;
    };
    // Clicking a point already in the dimension edits its vertex and leaves the mode alone, so the
    // second A does not count as the distance pick. Once three vertices are set, a new point such
    // as D can't be added, and the session asks which position it should replace.
    const Step steps[] = {
        {nullptr, DimClick::Added, lw::kPickDimStart, "Click on 1st point"},
        {"A", DimClick::Added, lw::kPickDimEnd, "Click on 2nd point"},
        {"B", DimClick::Added, lw::kPickDimDistance, "Click on point for dim. dist."},
        {"A", DimClick::EditVertex, lw::kPickDimDistance, "Click on point for dim. dist."},
        {"C", DimClick::Added, lw::kPickDimReplace, "Click Ok"},
        {"B", DimClick::EditVertex, lw::kPickDimReplace, "Click Ok"},
        {"D", DimClick::AskPosition, lw::kPickDimReplace, "Click Ok"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.point ? step.point : "(start)");
        if (step.point) {
            EXPECT_EQ(session.PickDimensionPoint(step.point), step.click);
        }
        EXPECT_EQ(session.PickMode, step.mode);
        const BuildCheck check = session.CheckDim("Span");
        EXPECT_EQ(check.prompt, step.prompt);
        // Replace mode is reached by the third pick, so verdict and preview both turn on at that
        // step.
        EXPECT_EQ(check.allowed, step.mode == lw::kPickDimReplace);
        EXPECT_EQ(check.previewDue, step.mode == lw::kPickDimReplace);
    }
    EXPECT_EQ(Vertices(session.BuiltObject), "A B C");
    // A complete dimension still needs a name, and the name's prompt takes the place of "Click
    // Ok".
    EXPECT_EQ(session.CheckDim("").prompt, "Enter a valid name");
    const auto nodes = session.DimPreviewNodes();
    ASSERT_EQ(nodes.size(), 3u);
    // The third node is the place of C, so the nodes come in the order of the picks.
    EXPECT_EQ(nodes[2], std::make_pair(3.0, 7.0));
}

TEST_F(ObjectBuildTextDimTest, ReplacingADimensionVertexTakesOnlyPositionsOneToThreeOfTheVertices)
{
    struct Case {
        int n;
        bool changed;
        const char* vertices;
    };
    // The outline starts as "A B A". Replacing position 1 gives "C B A" and position 3 gives "A B
    // C", so the position decides and not the point name, which would fit two vertices.
    const Case cases[] = {{1, true, "C B A"},  {2, true, "A C A"},   {3, true, "A B C"},
                          {0, false, "A B A"}, {-1, false, "A B A"}, {4, false, "A B A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        ObjectBuildSession session(&front());
        session.StartNewDimension();
        Pick(session, {"A", "B"});
        session.BuiltObject->AddPoint("A");  // the same point twice, as a file may hold it
        // The third vertex was added past the session, because picking A again would have asked to
        // edit it. The mode therefore has to be moved on by hand.
        session.PickMode = lw::kPickDimReplace;
        // Positions count from 1 and vertices from 0. The positions 0, -1 and 4 have no vertex,
        // hence the null tests around its use.
        lw::ConnectionType* vertex = session.BuiltObject->ConnectionAt(c.n - 1);
        if (vertex) vertex->XOffset.Offset = 3.0;
        EXPECT_EQ(session.ReplaceDimVertex(c.n, "C"), c.changed);
        EXPECT_EQ(Vertices(session.BuiltObject), c.vertices);
        if (vertex) {
            // The vertex object stays and takes the new point name, but its offset goes back to 0,
            // since it was meant for the old point.
            EXPECT_EQ(vertex->XOffset.Offset, c.changed ? 0.0 : 3.0);
        }
    }
    // A short dimension from a file: a position past its last vertex changes nothing.
    ObjectBuildSession session(&front());
    session.StartNewDimension();
    Pick(session, {"A"});
    EXPECT_FALSE(session.ReplaceDimVertex(3, "C"));
    EXPECT_EQ(Vertices(session.BuiltObject), "A");
}

TEST_F(ObjectBuildTextDimTest, DimensionPreviewLeavesOutAVertexWhosePointIsGone)
{
    ObjectBuildSession session(&front());
    session.StartNewDimension();
    Pick(session, {"A", "Gone", "C"});
    // The vertex for "Gone" yields no node, so a node's index need not be the index of its vertex.
    EXPECT_EQ(session.DimPreviewNodes().size(), 2u);
}

TEST_F(ObjectBuildTextDimTest, CommittedTextAndDimensionReachTheStyleAndItsChildren)
{
    ObjectBuildSession text(&front());
    // The starting height of 2.5 differs from the 1 in Fields, so the stored result shows which of
    // the two was kept.
    text.StartNewText(2.5);
    text.PlaceTextPoint("C");
    ASSERT_TRUE(text.TextChange("Label", Fields("Size 10")).allowed);
    // A new object raises no question about child styles, so the callback is left empty.
    ASSERT_NE(text.CommitText("Label", "(None)", false, {}), nullptr);
    // The session lets go of its text point once the text is committed, so a later build does not
    // start with it.
    EXPECT_EQ(text.TextPoint, nullptr);
    ObjectBuildSession dimension(&front());
    dimension.StartNewDimension();
    Pick(dimension, {"A", "B", "C"});
    ASSERT_NE(dimension.CommitDimension("Span", " G2 ", false, {}), nullptr);
    // The commit takes the pick mode back to the first pick, ready for another dimension.
    EXPECT_EQ(dimension.PickMode, lw::kPickDimStart);
    for (lw::StyleTree* style : {&front(), childStyle}) {
        SCOPED_TRACE(style->Data.Caption);
        const lw::ObjectType* label = style->FindObject("Label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Kind, lw::kTextObject);
        EXPECT_EQ(label->Text, "Size 10");
        EXPECT_EQ(Vertices(label), "C");
        EXPECT_EQ(const_cast<lw::ObjectType*>(label)->Variable("Height").Offset, 1.0);  // as typed
        const lw::ObjectType* span = style->FindObject("Span");
        ASSERT_NE(span, nullptr);
        EXPECT_EQ(span->Kind, lw::kDimObject);
        EXPECT_EQ(Vertices(span), "A B C");
        EXPECT_EQ(span->Group, "G2");
    }
}

TEST_F(ObjectBuildTextDimTest, EditedTextTakesItsNewPointInPlaceOfTheOldOneAndCancelRestoresIt)
{
    ObjectBuildSession first(&front());
    first.StartNewText(1.0);
    first.PlaceTextPoint("A");
    first.TextChange("Label", Fields("Old"));
    first.CommitText("Label", "(None)", false, {});
    lw::ObjectType* stored = front().FindObject("Label");
    ASSERT_NE(stored, nullptr);
    // With two vertices the test can tell which one an edit replaces. The pointer to the stored
    // object is used to the end, so it has to survive both the abandoned edit and the commit.
    stored->AddPoint("B");  // a second vertex stays behind the text point

    ObjectBuildSession session(&front());
    ASSERT_TRUE(session.StartEditing("label"));
    EXPECT_EQ(session.BuildKind, lw::kBuildText);
    ASSERT_NE(session.TextPoint, nullptr);
    EXPECT_EQ(session.TextPoint->PointName, "B");  // the copy of the last vertex
    session.PlaceTextPoint("C");
    session.TextChange("Label", Fields("New"));
    // Both the words and the vertices have to come back, although a new point was placed and the
    // fields were stored before the cancel.
    session.Abandon();
    EXPECT_EQ(stored->Text, "Old");
    EXPECT_EQ(Vertices(stored), "A B");

    ASSERT_TRUE(session.StartEditing("Label"));
    session.PlaceTextPoint("C");
    session.TextChange("Label", Fields("New"));
    ASSERT_EQ(session.CommitText("Label", "(None)", false, [] { return 1; }), stored);
    EXPECT_EQ(stored->Text, "New");
    // The new point takes the first place, where A was, even though the text point began as a copy
    // of the last vertex. B stays behind it.
    EXPECT_EQ(Vertices(stored), "C B");
    // The vertex that was put in must refer to the stored object as its owner and not to whatever
    // held it during the edit.
    EXPECT_EQ(stored->ConnectionAt(0)->Owner, stored);
}

TEST_F(ObjectBuildTextDimTest, EditedDimensionStartsReplacingAndCancelLeavesTheStart)
{
    ObjectBuildSession first(&front());
    first.StartNewDimension();
    Pick(first, {"A", "B", "C"});
    first.CommitDimension("Span", "(None)", false, {});
    ObjectBuildSession session(&front());
    ASSERT_TRUE(session.StartEditing("Span"));
    EXPECT_EQ(session.BuildKind, lw::kBuildDimension);
    // All three vertices are present from the start, so there is nothing left to pick and a new
    // point asks for a position straight away.
    EXPECT_EQ(session.PickMode, lw::kPickDimReplace);
    EXPECT_EQ(session.PickDimensionPoint("D"), DimClick::AskPosition);
    session.ReplaceDimVertex(2, "D");
    // The cancel undoes the replacement of B by D and also leaves replace mode, so the next
    // dimension begins with its first pick.
    session.Abandon();
    EXPECT_EQ(session.PickMode, lw::kPickDimStart);
    EXPECT_EQ(Vertices(front().FindObject("Span")), "A B C");
}

TEST_F(ObjectBuildTextDimTest, TheRenameBoxOfATextMovesTheWholeGroupOnlyWhenTicked)
{
    const auto addText = [this](const char* name, const char* group) {
        lw::ObjectType object;
        object.Name = name;
        object.Kind = lw::kTextObject;
        object.Group = group;
        object.AddPoint("A");
        front().AddObjectToSubtree(object, nullptr, false);
    };
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "ticked" : "clear");
        // Both styles are emptied because the texts are stored in the child as well; what the
        // first round left would otherwise clash with the same names in the second.
        front().Data.Objects.Flush(true);
        childStyle->Data.Objects.Flush(true);
        addText("T1", "G1");
        addText("T2", "G1");
        ObjectBuildSession session(&front());
        ASSERT_TRUE(session.StartEditing("T1"));
        // The texts were added without words, and this call supplies some before the commit.
        session.TextChange("T1", Fields());
        ASSERT_NE(session.CommitText("T1", "G2", ticked, [] { return 1; }), nullptr);
        EXPECT_EQ(front().FindObject("T1")->Group, "G2");
        // T1 moves to G2 in both rounds because it is the text being edited. T2 shares its old
        // group and follows when the box is ticked.
        EXPECT_EQ(front().FindObject("T2")->Group, ticked ? "G2" : "G1");
    }
}

}  // namespace

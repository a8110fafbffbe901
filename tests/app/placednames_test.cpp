// Names that logic steps' results place, on the fixture projects of tests/data/app/placed: no deletion
// (point list, pick list, logic editor, Style Manager style and piece), Use Parent tick or rename takes
// such a name from the items that read it in silence.
#include "mainwindowfixture.h"

#include "app/viewformlogic.h"
#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/dialogs/renameform.h"
#include "ui/display/listcommands.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/display/renames.h"
#include "ui/editors/codeeditorlogic.h"
#include "ui/editors/logicrules.h"
#include "ui/stylewindow/itemcommands.h"

#include "../ui/modaldriver.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

class PlacedNamesTest : public lwtest::MainWindowFixture {
protected:
    ~PlacedNamesTest() override
    {
        lw::CurrentStyleName.clear();
        lw::logicShowAllPoints = false;
    }
    // Opens the fixture of tests/data/app/placed with the style as the current one.
    void Open(const std::string& fixture, const std::string& piece, const std::string& style)
    {
        ASSERT_TRUE(form.OpenProject(lwtest::DataPath("app/placed/" + fixture).string()));
        lw::CurrentPieceIndex = 0;
        for (const lw::PieceType* each : lw::GetProject()->Pieces) {
            if (each->GetName() == piece) break;
            ++lw::CurrentPieceIndex;
        }
        lw::CurrentStyleName = style;
        display.ClearCalls();
    }
    static lw::StyleTree& Style(const std::string& piece, const std::string& caption)
    {
        lw::StyleTree* style = lw::GetProject()->FindPiece(piece)->FindStyle(caption);
        EXPECT_NE(style, nullptr) << caption;
        return *style;
    }
    // The logic editor on the current style, every point listed (entry n is the point at position n).
    std::unique_ptr<lw::LogicEditorRules> Editor()
    {
        auto rules = std::make_unique<lw::LogicEditorRules>(display, nullptr);
        rules->SetShowAll(true);
        return rules;
    }
    static std::string Names(const lw::LWList<lw::LoomwiseRoot>& list)
    {
        std::string names;
        for (const lw::pLoomwiseRoot& item : list) names += (names.empty() ? "" : " ") + item->Name;
        return names;
    }
};

// Front's Vented and Slit each place Vent by a step of their own; Vented's outline VentLine, Back's
// BackVent and the measurement VentDrop read it. A rule or a @Piece reference names what it reads too.
// Lined's step alone places LinedVent, read by Back's BackVent and by LinedDrop.
TEST_F(PlacedNamesTest, TheStyleManagerKeepsAPieceOrStyleWhoseStepAlonePlacesANameAnotherItemReads)
{
    struct Case {
        const char* fixture;
        const char* piece;
        const char* style;  // null: the piece is deleted
        const char* text;   // empty: it may go
        const char* caption;
    };
    const Case cases[] = {
        {"vented.lw4", "Front", nullptr, "Point 'Vent' is referenced by Point 'BackVent'",
         "Can not delete point"},
        {"vented.lw4", "Front", "Vented", "Point 'Vent' is referenced by Measure 'VentDrop'",
         "Can not delete style"},
        {"vented.lw4", "Front", "Slit", "Point 'Vent' is referenced by Measure 'VentDrop'",
         "Can not delete style"},
        {"vented.lw4", "Front", "Plain", "", ""},
        {"vented.lw4", "Back", nullptr, "", ""},
        {"lined.lw4", "Front", nullptr, "Point 'LinedVent' is referenced by Point 'BackVent'",
         "Can not delete point"},
        {"lined.lw4", "Front", "Lined", "Point 'LinedVent' is referenced by Measure 'LinedDrop'",
         "Can not delete style"},
        // Back's Lined is withheld by a rule naming Long; Unlined's UnlinedMark reads @Piece[Front].
        {"ruled.lw4", "Front", "Long", "Style 'Long' is referenced by an exclusion rule of Style 'Lined'",
         "Can not delete style"},
        {"ruled.lw4", "Front", nullptr, "Style 'Long' is referenced by an exclusion rule of Style 'Lined'",
         "Can not delete piece"},
        {"ruled.lw4", "Back", "Lined", "", ""},
        {"ruled.lw4", "Back", nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.piece + " " + (c.style ? c.style : "(piece)"));
        Open(c.fixture, c.piece, c.piece);
        const lw::LoomwiseDataClass& project = *lw::GetProject();
        const std::optional<lw::Refusal> refusal =
            c.style ? lw::CheckDeleteStyle(project, Style(c.piece, c.style))
                    : lw::CheckDeletePiece(project, *project.FindPiece(c.piece));
        EXPECT_EQ(refusal ? refusal->text : "", c.text);
        EXPECT_EQ(refusal ? refusal->caption : "", c.caption);
    }
}

// lined.lw4 without its measurement LinedDrop: Back's BackVent still reads LinedVent, which Lined's step
// alone places. The Style Manager asks every reader of another piece as a point's deletion asks it.
TEST_F(PlacedNamesTest, TheStyleManagerKeepsAStyleWhoseNameAPointOfAnotherPieceReads)
{
    Open("lined.lw4", "Front", "Front");
    lw::LoomwiseDataClass& project = *lw::GetProject();
    lw::Message holder;
    ASSERT_TRUE(project.DeleteMeasure("LinedDrop", &holder)) << holder.Text();
    const std::optional<lw::Refusal> refusal = lw::CheckDeleteStyle(project, Style("Front", "Lined"));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->text, "Point 'LinedVent' is referenced by Point 'BackVent'");
    EXPECT_EQ(refusal->caption, "Can not delete style");
    // Without the reader, the style may go.
    project.DeletePoint("BackVent");
    ASSERT_EQ(project.FindPiece("Back")->Root->FindPoint("BackVent"), nullptr);
    EXPECT_FALSE(lw::CheckDeleteStyle(project, Style("Front", "Lined")).has_value());
}

// Deleting VentStep, or its result Vent, leaves VentLine without Vent: Slit's step places it for Slit's
// wearers only. Deleting SlitStep leaves every reader a placer it sees.
TEST_F(PlacedNamesTest, AStepIsKeptWhenTheOtherPlacerIsOneTheReadersChainDoesNotSee)
{
    const char* const refusal = "Point 'Vent' is referenced by Object 'VentLine'";
    struct Case {
        const char* how;
        const char* style;
        const char* step;
        std::function<void(lw::LWDisplay&, lw::StyleTree&)> remove;
        const char* message;  // empty: the step, or its result, goes
    };
    const auto pointList = [](lw::LWDisplay& shown, lw::StyleTree& style) {
        lw::DeletePointOfRow(shown, style, style.Data.Points.back()->Name);
    };
    const auto pickList = [this](lw::LWDisplay& shown, lw::StyleTree& style) {
        display.AnswerText("ListSelectedText", style.Data.Points.back()->Name);
        lw::DeletePointFromList(shown);
    };
    const auto editorStep = [this](lw::LWDisplay&, lw::StyleTree& style) {
        const auto rules = Editor();
        rules->SelectEntry(static_cast<int>(style.Data.Points.size()) - 1);
        rules->DeleteStep();
    };
    const auto editorResult = [this](lw::LWDisplay&, lw::StyleTree& style) {
        const auto rules = Editor();
        rules->SelectEntry(static_cast<int>(style.Data.Points.size()) - 1);
        rules->ClickStep();
        rules->SelectResult(0);
        rules->DeleteResult();
    };
    const Case cases[] = {
        {"the point list", "Vented", "VentStep", pointList, refusal},
        {"the pick list", "Vented", "VentStep", pickList, refusal},
        {"the logic editor's step", "Vented", "VentStep", editorStep, refusal},
        {"the logic editor's result", "Vented", "VentStep", editorResult, refusal},
        {"the point list", "Slit", "SlitStep", pointList, ""},
        {"the logic editor's result", "Slit", "SlitStep", editorResult, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + c.step);
        Open("vented.lw4", "Front", c.style);
        lw::StyleTree& style = Style("Front", c.style);
        ASSERT_EQ(style.Data.Points.back()->Name, c.step);
        display.AnswerBool("AskYesNo", true);
        display.AnswerBool("ListShow", true);
        c.remove(display, style);
        const lw::pMacPointType step = style.FindPoint(c.step);
        if (*c.message != '\0') {
            EXPECT_EQ(display.LastCall("ShowMessage").args,
                      (std::vector<std::string>{c.message, "Can not delete point"}));
            EXPECT_EQ(display.CallCount("AskYesNo"), 0);
            ASSERT_NE(step, nullptr);
            EXPECT_EQ(Names(step->True), "Vent");
        } else {
            EXPECT_EQ(display.CallCount("ShowMessage"), 0) << display.Trace();
            EXPECT_TRUE(step == nullptr || step->True.empty());
        }
    }
}

// Names longer than a word, well within the 80 characters a point's name may have, that agree in their
// first 40: a refusal quotes each of them whole, so that it tells which point it means.
TEST_F(PlacedNamesTest, ARefusalQuotesALongPointNameWhole)
{
    const std::string first = "FrontBodiceWaistDartLeftLegUpperMarkPoint_A";
    const std::string second = "FrontBodiceWaistDartLeftLegUpperMarkPoint_B";
    Open("vented.lw4", "Front", "Front");
    lw::StyleTree& front = Style("Front", "Front");
    front.FindPoint("Hem")->Rename(first, false);
    Style("Back", "Back").FindPoint("BackVent")->Rename(second, false);

    display.AnswerBool("AskYesNo", true);
    lw::DeletePointOfRow(display, front, first);
    ASSERT_EQ(display.CallCount("ShowMessage"), 1) << display.Trace();
    const std::vector<std::string> shown = display.LastCall("ShowMessage").args;
    EXPECT_EQ(shown.at(0).rfind("Point '" + first + "' is referenced by ", 0), 0u) << shown.at(0);
    EXPECT_EQ(shown.at(1), "Can not delete point");
    ASSERT_NE(front.FindPoint(first), nullptr);

    const std::optional<lw::Refusal> refusal =
        lw::CheckDeletePiece(*lw::GetProject(), *lw::GetProject()->FindPiece("Front"));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->text, "Point 'Vent' is referenced by Point '" + second + "'");
}

// Vent is placed only by results of the steps of Vented and Slit. Every dialog that names a point refuses
// it, in any letter case, as it refuses a point's name: the rename dialog (typed or pasted), the editor of
// a point (Hem) or of a new one, the code point editor and the editor of a result (Slit's Vent, which may
// keep its own name). A name nothing holds is accepted by each.
TEST_F(PlacedNamesTest, EveryDialogThatNamesAPointRefusesANameOnlyAResultPlaces)
{
    Open("vented.lw4", "Front", "Front");
    const lw::pMacPointType hem = Style("Front", "Front").FindPoint("Hem");
    const lw::pMacPointType slitStep = Style("Front", "Slit").FindPoint("SlitStep");
    const auto slitVent = std::static_pointer_cast<lw::MacPointType>(slitStep->True.front());
    const lw::pMacPointType fresh = lw::MakePoint("Cord");
    const lw::pMacPointType code = lw::MakePoint(lw::kCodeKind);
    // The rename dialog's OK, with the name typed or pasted into its box.
    const auto dialog = [](bool paste) {
        return [paste](const std::string& name) {
            lw::TRenameForm form(nullptr, lw::IsPointNameFree, "Hem");
            auto* edit = form.findChild<QLineEdit*>("Edit");
            edit->clear();
            if (paste) {
                QApplication::clipboard()->setText(QString::fromLatin1(name.c_str()));
                edit->paste();
            } else {
                QTest::keyClicks(edit, QString::fromLatin1(name.c_str()));
            }
            return form.findChild<QPushButton*>("OkButton")->isEnabled();
        };
    };
    struct Case {
        const char* dialog;
        std::function<bool(const std::string&)> accepts;
        bool ownName = false;  // the item is named Vent: the editor lets it keep its own name
    };
    const Case cases[] = {
        {"rename, typed", dialog(false)},
        {"rename, pasted", dialog(true)},
        {"the rename check", lw::IsPointNameFree},
        {"the editor of Hem", [&](const std::string& name) { return hem->IsNameAcceptable(name); }},
        {"a new point's editor", [&](const std::string& name) { return fresh->IsNameAcceptable(name); }},
        {"the code point editor",
         [&](const std::string& name) { return lw::IsCodePointNameAccepted(name, *code); }},
        {"the editor of Slit's Vent",
         [&](const std::string& name) { return lw::IsCodePointNameAccepted(name, *slitVent); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        EXPECT_EQ(c.accepts("Vent"), c.ownName);
        for (const char* name : {"vent", "VENT"}) EXPECT_FALSE(c.accepts(name)) << name;
        EXPECT_TRUE(c.accepts("Vents"));
    }
    // A rename of Hem through the dialog changes nothing: FrontOutline still runs to Hem.
    lw::RenamePoint(hem, [&](const std::string& current, const lw::NameCheck& check) {
        return lw::RenameAcceptable(check, current, "Vent") ? std::string("Vent") : std::string();
    });
    EXPECT_EQ(hem->Name, "Hem");
    EXPECT_TRUE(Style("Front", "Vented").FindObject("FrontOutline")->UsesPoint("Hem"));
    EXPECT_EQ(lw::GetProject()->UniquePointName("Vent"), "Vent(2)");
}

// Long's steps have results of their own beside Front's: LongStep's LongMark is read by LongEnd and
// Front's LongStep places FrontMark instead; both ShortSteps place ShortMark; NoteStep's NoteMark is read
// by nothing. The tick that would throw LongMark away is refused as deleting it is.
TEST_F(PlacedNamesTest, UseParentIsRefusedWhereTheStepsOwnResultAlonePlacesAReadName)
{
    struct Case {
        const char* step;
        const char* message;  // empty: the tick stands
        const char* results;  // the step's True list after the tick
    };
    const Case cases[] = {
        {"LongStep", "Point 'LongMark' is referenced by Point 'LongEnd'", "LongMark"},
        {"ShortStep", "", "ShortMark"},
        {"NoteStep", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Open("long.lw4", "Front", "Long");
        lw::StyleTree& style = Style("Front", "Long");
        const auto rules = Editor();
        rules->SetUseParent(style.PointIndex(c.step), true);
        const lw::pMacPointType step = style.FindPoint(c.step);
        EXPECT_EQ(Names(step->True), c.results);
        if (*c.message != '\0') {
            EXPECT_EQ(display.LastCall("ShowMessage").args,
                      (std::vector<std::string>{c.message, "Can not delete point"}));
            EXPECT_FALSE(step->UseParent);
            EXPECT_EQ(static_cast<const lw::MacPointType&>(*step->True.front()).CodeData,
                      "@Point[LongMark].X = 9;\n@Point[LongMark].Y = -9;");
            EXPECT_FALSE(rules->Changed());
        } else {
            EXPECT_EQ(display.CallCount("ShowMessage"), 0) << display.Trace();
            EXPECT_TRUE(step->UseParent);
            EXPECT_TRUE(rules->Changed());
        }
    }
}

}  // namespace

namespace {

// Lined's step alone places LinedVent (a code result at 3, -24); LinedTab, the code point LinedCode, the
// outline LinedLine, Back's BackVent and the measurement LinedDrop read it.
class PlacedRenameTest : public PlacedNamesTest {
protected:
    static std::string Readers()
    {
        lw::StyleTree& lined = Style("Front", "Lined");
        const lw::ObjectType* line = lined.FindObject("LinedLine");
        std::string vertex = "?";
        for (const char* name : {"LinedVent", "LinedSlit"})
            if (line && line->UsesPoint(name)) vertex = name;
        std::string readers = lined.FindPoint("LinedTab")->GetPointParam("From") + " | " +
                              lined.FindPoint("LinedCode")->CodeData + " | " + vertex + " | " +
                              Style("Back", "Back").FindPoint("BackVent")->GetPointParam("From");
        for (const lw::pMeasureType& measure : lw::GetProject()->Measurements)
            if (measure && measure->Name == "LinedDrop") readers += " | " + measure->GetPointParam("To");
        return readers;
    }
    static lw::pMacPointType Result()
    {
        const lw::pMacPointType step = Style("Front", "Lined").FindPoint("LinedStep");
        return std::static_pointer_cast<lw::MacPointType>(step->True.front());
    }
    lw::LwDisplayImp facade;
};

// However the code result is renamed, every reader follows it; Cancel takes every reader back.
TEST_F(PlacedRenameTest, ReadersFollowAResultsRenameAsTheyFollowAPoints)
{
    const auto type = [](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("NameEdit");
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "LinedSlit");
    };
    const auto leave = [](QWidget* dialog) {
        QTest::keyClick(dialog->findChild<QLineEdit*>("NameEdit"), Qt::Key_Tab);
    };
    struct Case {
        const char* how;
        std::function<void(QWidget*)> edit;  // null: renamed by the model
        const char* close;
        const char* name;
    };
    const Case cases[] = {
        {"the code editor, leaving the box", [&](QWidget* d) { type(d), leave(d); }, "OkButton", "LinedSlit"},
        {"the code editor, OK", type, "OkButton", "LinedSlit"},
        {"the code editor, leaving the box, Cancel", [&](QWidget* d) { type(d), leave(d); }, "CancelButton",
         "LinedVent"},
        {"MacPointType::Rename", nullptr, "", "LinedSlit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Open("lined.lw4", "Front", "Lined");
        if (c.edit) {
            lwtest::WhenModal([&c](QWidget* dialog) {
                c.edit(dialog);
                lwtest::Click(dialog, c.close);
            });
            facade.EditPoint(Result(), 1, 0);
        } else {
            Result()->Rename("LinedSlit");
        }
        EXPECT_EQ(Result()->Name, c.name);
        const std::string name = c.name;
        EXPECT_EQ(Readers(), name + " | @Point[LinedCode].X = @Point[" + name +
                                 "].X + 1;\n@Point[LinedCode].Y = @Point[" + name + "].Y; | " + name + " | " +
                                 name + " | " + name);
    }
}

// Renamed from the logic editor opened on the step from the point list, and that editor cancelled: the
// step takes its values back, and the readers are taken back with its result's name.
TEST_F(PlacedRenameTest, ALogicEditorCancelledAfterAResultsRenameTakesTheReadersBack)
{
    Open("lined.lw4", "Front", "Lined");
    lwtest::WhenModal([](QWidget* logic) {
        lwtest::WhenModal([](QWidget* code) {
            auto* name = code->findChild<QLineEdit*>("NameEdit");
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, "LinedSlit");
            QTest::keyClick(name, Qt::Key_Tab);
            lwtest::Click(code, "OkButton");
        });
        auto* results = logic->findChild<QListWidget*>("TrueListBox");
        Q_EMIT results->itemDoubleClicked(results->item(0));
        lwtest::Click(logic, "Cancel");
    });
    facade.EditPoint(Style("Front", "Lined").FindPoint("LinedStep"), 0, 0);
    const std::string name = Result()->Name;
    EXPECT_EQ(name, "LinedVent");
    EXPECT_EQ(Readers(), name + " | @Point[LinedCode].X = @Point[" + name +
                             "].X + 1;\n@Point[LinedCode].Y = @Point[" + name + "].Y; | " + name + " | " +
                             name + " | " + name);
}

}  // namespace

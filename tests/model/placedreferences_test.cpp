// A name that a logic step's result places is a point of its step for the reference check before a
// deletion: a step, or a result, that alone places a name another item reads is not deleted.
#include "model/placedreferences.h"
#include "model/iterators.h"
#include "model/objects.h"
#include "modelfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lwtest {
namespace {

// Front: Pocket; PocketStep places PocketMark from Pocket, read by the code point PocketEnd; NoteStep
// places NoteMark, read by nothing; VentStep and VentAgain both place Vent, read by VentEnd; FlapStep
// places Flap in a step within it, read by the outline FlapLine of the second piece; NotchStep places
// Notch, read by the measurement NotchDepth; SideStep places Side, a point of the style too; SelfStep
// places Self1, which its result Self2 reads. The child style Long follows Front's points.
class PlacedReferencesTest : public ModelTest {
protected:
    PlacedReferencesTest()
    {
        lw::StyleTree& front = baseStyle();
        AddPoint(front, "Pocket");
        AddPoint(front, "Side");
        Step(front, "PocketStep")
            ->True.push_back(Code("PocketMark", "@Point[PocketMark].X = @Point[Pocket].X;"));
        AddPoint(front, "PocketEnd", lw::kCodeKind)->CodeData = "@Point[PocketEnd].X = @Point[PocketMark].X;";
        Step(front, "NoteStep")->True.push_back(Code("NoteMark", "@Point[NoteMark].X = 1;"));
        Step(front, "VentStep")->True.push_back(Placed("Vent", "Pocket"));
        Step(front, "VentAgain")->False.push_back(Placed("Vent", "Side"));
        AddPoint(front, "VentEnd")->StorePointParam("From", "Vent");
        const lw::pMacPointType inner = lw::MakePoint(lw::kIfKind);
        inner->Name = "FlapInner";
        inner->True.push_back(Code("Flap", "@Point[Flap].X = @Point[Pocket].X;"));
        Step(front, "FlapStep")->True.push_back(inner);
        Step(front, "NotchStep")->True.push_back(Placed("Notch", "Pocket"));
        AddMeasure("NotchDepth", "0", "DIST")->StorePointParam("To", "Notch");
        Step(front, "SideStep")->True.push_back(Placed("Side", "Pocket"));
        AddPoint(front, "SideEnd")->StorePointParam("From", "Side");
        const lw::pMacPointType self = Step(front, "SelfStep");
        self->True.push_back(Code("Self1", "@Point[Self1].X = 1;"));
        self->True.push_back(Code("Self2", "@Point[Self2].X = @Point[Self1].X;"));
        long_ = front.AddSubStyle("Long");
        lw::PieceType& sleeve = AddPiece("Sleeve");
        sleeve.Root->Data.Caption = "Sleeve";
        AddObject(*sleeve.Root, "FlapLine", {"Start", "Flap"});
    }

    lw::pMacPointType Step(lw::StyleTree& style, const std::string& name)
    {
        return AddPoint(style, name, lw::kIfKind);
    }
    static lw::pLoomwiseRoot Code(const std::string& name, const std::string& code)
    {
        const lw::pMacPointType point = lw::MakePoint(lw::kCodeKind);
        point->Name = name;
        point->CodeData = code;
        return point;
    }
    static lw::pLoomwiseRoot Placed(const std::string& name, const std::string& from)
    {
        const lw::pMacPointType point = lw::MakePoint("Cord");
        point->Name = name;
        point->StorePointParam("From", from);
        return point;
    }

    lw::StyleTree* long_ = nullptr;
};

TEST_F(PlacedReferencesTest, AStepThatAlonePlacesANameAnotherItemReadsIsNotDeleted)
{
    struct Case {
        const char* step;
        const char* message;  // empty: the step goes
    };
    const Case cases[] = {
        {"PocketStep", "Point 'PocketMark' is referenced by Point 'PocketEnd'"},
        {"NoteStep", ""},                                               // nothing reads NoteMark
        {"VentStep", "Point 'Vent' is referenced by Point 'VentEnd'"},  // VentAgain would place it
        {"FlapStep", "Point 'Flap' is referenced by Object 'FlapLine'"},
        {"NotchStep", "Point 'Notch' is referenced by Measure 'NotchDepth'"},
        // The point Side would stay for SideEnd; VentAgain, before SideStep, reads the point already.
        {"SideStep", "Point 'Side' is referenced by Point 'SideEnd'"},
        {"SelfStep", ""},  // only the step itself reads Self1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        lw::Message holder;
        EXPECT_EQ(project().IsPointReferenced(c.step, holder), *c.message != '\0');
        EXPECT_EQ(holder, c.message);
        display.ClearCalls();
        project().DeletePoint(c.step);
        const bool refused = *c.message != '\0';
        EXPECT_EQ(baseStyle().FindPoint(c.step) != nullptr, refused);
        EXPECT_EQ(long_->FindPoint(c.step) != nullptr, refused);
        if (refused)
            EXPECT_EQ(display.LastCall("ShowMessage").args,
                      (std::vector<std::string>{c.message, "Can not delete point"}));
        else
            EXPECT_EQ(display.CallCount("ShowMessage"), 0);
    }
    // VentAgain, like VentStep, would leave VentEnd reading the other placing.
    lw::Message holder;
    EXPECT_TRUE(project().IsPointReferenced("VentAgain", holder));
    EXPECT_EQ(holder, "Point 'Vent' is referenced by Point 'VentEnd'");
}

TEST_F(PlacedReferencesTest, AResultThatAlonePlacesANameAnotherItemReadsIsNotDeleted)
{
    struct Case {
        const char* step;
        bool trueList;
        size_t index;
        const char* message;  // empty: the result may go
    };
    const Case cases[] = {
        {"PocketStep", true, 0, "Point 'PocketMark' is referenced by Point 'PocketEnd'"},
        {"NoteStep", true, 0, ""},
        {"VentStep", true, 0, "Point 'Vent' is referenced by Point 'VentEnd'"},    // VentAgain would place it
        {"VentAgain", false, 0, "Point 'Vent' is referenced by Point 'VentEnd'"},  // VentStep would
        {"FlapStep", true, 0, "Point 'Flap' is referenced by Object 'FlapLine'"},  // the step within
        {"SelfStep", true, 0, "Point 'Self1' is referenced by Point 'SelfStep'"},  // by its other result
        {"SelfStep", true, 1, ""},
        {"SideStep", true, 0, "Point 'Side' is referenced by Point 'SideEnd'"},  // the point would stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.index));
        const lw::pMacPointType step = baseStyle().FindPoint(c.step);
        ASSERT_NE(step, nullptr);
        const lw::LWList<lw::LoomwiseRoot>& list = c.trueList ? step->True : step->False;
        ASSERT_LT(c.index, list.size());
        lw::Message holder;
        EXPECT_EQ(
            lw::IsResultReferenced(project(), baseStyle(), *step, **std::next(list.begin(), c.index), holder),
            *c.message != '\0');
        EXPECT_EQ(holder, c.message);
    }
    // A step of the name that does not follow Front's places Vent in Long; Front's steps lose it only
    // together with the style that follows them.
    const lw::pMacPointType ownVent = long_->FindPoint("VentStep");
    ownVent->UseParent = false;
    for (const lw::StyleTree* style : {&baseStyle(), long_}) style->FindPoint("VentAgain")->False.Clear();
    lw::Message holder;
    EXPECT_FALSE(lw::IsResultReferenced(project(), baseStyle(), *baseStyle().FindPoint("VentStep"),
                                        *baseStyle().FindPoint("VentStep")->True.front(), holder));
    ownVent->UseParent = true;
    EXPECT_TRUE(lw::IsResultReferenced(project(), baseStyle(), *baseStyle().FindPoint("VentStep"),
                                       *baseStyle().FindPoint("VentStep")->True.front(), holder));
    EXPECT_EQ(holder, "Point 'Vent' is referenced by Point 'VentEnd'");
}

// HemStep places Hem; HemAgain, later, places it again. Where HemAgain reads what Hem held (its condition,
// a result reading Hem, a result of the name reading itself before writing), taking HemStep's placing away
// leaves it reading no Hem: neither HemStep nor its result goes. Where it only places Hem anew, and nothing
// else reads Hem, HemStep may go. HemAgain itself may always go.
TEST_F(PlacedReferencesTest, AStepThatPlacesANameAgainReadsThePlacingBeforeIt)
{
    struct Case {
        const char* how;
        const char* condition;  // of HemAgain
        lw::pLoomwiseRoot result;
        bool reads;
    };
    const Case cases[] = {
        {"a result from Hem", "@Point[Pocket].X > 0", Placed("Hem", "Hem"), true},
        {"a condition on Hem", "@Point[Hem].X > 0", Placed("Hem", "Pocket"), true},
        {"a code result moving Hem", "@Point[Pocket].X > 0",
         Code("Hem", "@Point[Hem].X = @Point[Hem].X + 4;\n@Point[Hem].Y = @Point[Hem].Y - 2;"), true},
        {"a code result placing Hem anew", "@Point[Pocket].X > 0",
         Code("Hem", "@Point[Hem].X = @Point[Pocket].X;\n@Point[Hem].Y = @Point[Hem].X;"), false},
        {"a result from Pocket", "@Point[Pocket].X > 0", Placed("Hem", "Pocket"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        lw::StyleTree& front = baseStyle();
        for (const char* name : {"HemStep", "HemAgain"})
            if (const lw::pMacPointType old = front.FindPoint(name)) front.Data.Points.Remove(old);
        const lw::pMacPointType hemStep = Step(front, "HemStep");
        hemStep->True.push_back(Placed("Hem", "Pocket"));
        const lw::pMacPointType hemAgain = Step(front, "HemAgain");
        hemAgain->CodeData = c.condition;
        hemAgain->True.push_back(c.result);
        const std::string refusal = c.reads ? "Point 'Hem' is referenced by Point 'HemAgain'" : "";
        lw::Message holder;
        EXPECT_EQ(lw::IsResultReferenced(project(), front, *hemStep, *hemStep->True.front(), holder),
                  c.reads);
        EXPECT_EQ(holder.Text(), refusal);
        holder = lw::Message();
        EXPECT_EQ(project().IsPointReferenced("HemStep", holder), c.reads);
        EXPECT_EQ(holder.Text(), refusal);
        holder = lw::Message();
        EXPECT_FALSE(lw::IsResultReferenced(project(), front, *hemAgain, *hemAgain->True.front(), holder));
        EXPECT_FALSE(project().IsPointReferenced("HemAgain", holder));
        EXPECT_EQ(holder.Text(), "");
    }
}

}  // namespace
}  // namespace lwtest

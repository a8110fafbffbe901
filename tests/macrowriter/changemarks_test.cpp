// Change marks after an edit, and the cascade of measurements that follow a measurement.
#include "macrowriter/buffereddrawing.h"
#include "model/objects.h"

#include "writerfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lwtest {
namespace {

// Checks how the mark of an edited item spreads to whatever depends on it, and in which order the
// measurements fed by one measurement are listed. The marking tests build points, measurements and
// objects, let the buffer analyse them into dependency records, clear the marks, then mark one
// item and compare what is marked. That order matters: marking finds dependants through the
// records, and an item still marked from before would stop the walk. The cascade tests further
// down ask the buffer for a list of measurements instead and need no analysis first.
class ChangeMarksTest : public WriterTest {
protected:
    // Every item unchanged, every object settled.
    void ClearMarks()
    {
        for (const lw::pMacPointType& point : baseStyle().Data.Points) point->ChangeMark = 0;
        for (const lw::pMeasureType& measure : project().Measurements) measure->ChangeMark = 0;
        for (lw::ObjectType* object : baseStyle().Data.Objects) object->ChangeMark = false;
    }

    lw::ObjectType& AddObject(const std::string& name, std::initializer_list<const char*> points)
    {
        // Nothing here deletes the object: the style's list holds the pointer, and the returned
        // reference is good only while the object lives there.
        auto* object = new lw::ObjectType;
        object->Name = name;
        for (const char* point : points) object->AddPoint(point);
        baseStyle().Data.Objects.AddAtTail(object);
        return *object;
    }

    // "name=mark" of every point of the style but Start.
    std::string PointMarks() const
    {
        std::string marks;
        // The cast is needed because baseStyle() is not const; the points are only read.
        for (const lw::pMacPointType& point : const_cast<ChangeMarksTest*>(this)->baseStyle().Data.Points)
            if (point->Name != "Start")
                marks += (marks.empty() ? "" : " ") + point->Name + "=" + std::to_string(point->ChangeMark);
        return marks;
    }

    lw::BufferedDrawing drawing{0};
};

TEST_F(ChangeMarksTest, EditedPointMarksItsDependants)
{
    lw::pMacPointType a = AddPoint(baseStyle(), "A");
    AddPoint(baseStyle(), "B")->StorePointParam("P1", "A");
    AddPoint(baseStyle(), "C")->StorePointParam("P1", "B");
    AddPoint(baseStyle(), "D");
    // D stays unchanged and C changes, so one changed point among several is enough to mark an
    // object.
    lw::ObjectType& onC = AddObject("Front", {"D", "C"});
    lw::ObjectType& onD = AddObject("Back", {"D"});
    drawing.AnalyseDependencies();
    ClearMarks();
    // Set by hand to show that marking a point also takes back its written flag, so that its code
    // counts as not yet written.
    drawing.PointList->Find("C")->written = true;
    drawing.MarkPointChanged(baseStyle(), *a);
    EXPECT_EQ(PointMarks(), "A=1 B=1 C=1 D=0");
    EXPECT_FALSE(drawing.PointList->Find("C")->written);
    EXPECT_TRUE(onC.ChangeMark);
    EXPECT_FALSE(onD.ChangeMark);
}

TEST_F(ChangeMarksTest, MarkedPointIsNotWalkedAgain)
{
    lw::pMacPointType a = AddPoint(baseStyle(), "A");
    AddPoint(baseStyle(), "B")->StorePointParam("P1", "A");
    drawing.AnalyseDependencies();
    ClearMarks();
    // A mark that is already there ends the walk at A before its dependants are looked at, so B
    // stays 0. The same rule ends cycles.
    a->ChangeMark = 1;
    drawing.MarkPointChanged(baseStyle(), *a);
    EXPECT_EQ(PointMarks(), "A=1 B=0");
}

TEST_F(ChangeMarksTest, MeasurementTakingAPointMarksThatPointAsItsInput)
{
    lw::pMacPointType a = AddPoint(baseStyle(), "A");
    lw::pMeasureType length = AddMeasure("Length", "0", "DIST");
    length->StorePointParam("P1", "A");
    lw::ObjectType& onA = AddObject("Front", {"A"});
    drawing.AnalyseDependencies();
    ClearMarks();
    drawing.MarkPointChanged(baseStyle(), *a);
    EXPECT_EQ(length->ChangeMark, 1u);
    // A is first marked 1, then Length, which reads A, is marked and in turn sets its input point
    // to 2. A test for a changed point must therefore accept any value but 0, as the object's
    // marking does.
    EXPECT_EQ(a->ChangeMark, 2u) << "set back to 2 by the measurement's marking";
    EXPECT_TRUE(onA.ChangeMark);
}

TEST_F(ChangeMarksTest, EditedMeasurementMarksPointsAndMeasurementsUsingIt)
{
    lw::pMeasureType waist = AddMeasure("Waist");
    lw::pMeasureType half = AddMeasure("Half", "0", "MATH");
    half->StoreMeasureParam("M1", "Waist");
    lw::pMeasureType unrelated = AddMeasure("Hip");
    // The chain crosses kinds: Waist feeds Half, Half feeds point A and A feeds B. A never names
    // Waist itself, so its mark can only come by way of Half.
    AddPoint(baseStyle(), "A")->StoreMeasureParam("M1", "Half");
    AddPoint(baseStyle(), "B")->StorePointParam("P1", "A");
    AddPoint(baseStyle(), "C");
    drawing.AnalyseDependencies();
    ClearMarks();
    drawing.MarkMeasureChanged(baseStyle(), *waist);
    EXPECT_EQ(waist->ChangeMark, 1u);
    EXPECT_EQ(half->ChangeMark, 1u);
    EXPECT_EQ(unrelated->ChangeMark, 0u);
    EXPECT_EQ(PointMarks(), "A=1 B=1 C=0");
}

TEST_F(ChangeMarksTest, CyclesEnd)
{
    // A and B depend on each other through a code point; marking ends after each is marked once.
    lw::pMacPointType a = AddPoint(baseStyle(), "A");
    lw::pMacPointType code = AddPoint(baseStyle(), "B", "Code");
    // The code names A and B, and a point named in code may be set as well as read, so each counts
    // as depending on the other. From A the walk reaches B, finds A already marked and stops
    // there, while C still gets its mark through B.
    code->CodeData = "@Point[A].X = @Point[B].X;";
    AddPoint(baseStyle(), "C")->StorePointParam("P1", "B");
    drawing.AnalyseDependencies();
    ClearMarks();
    drawing.MarkPointChanged(baseStyle(), *a);
    EXPECT_EQ(PointMarks(), "A=1 B=1 C=1");
}

TEST_F(ChangeMarksTest, PointWithoutRecordIsOnlyMarked)
{
    lw::pMacPointType a = AddPoint(baseStyle(), "A");
    AddPoint(baseStyle(), "B")->StorePointParam("P1", "A");
    ClearMarks();  // no analysis: no records
    drawing.MarkPointChanged(baseStyle(), *a);
    // B names A as its parameter, but without records the walk has no dependants to follow.
    EXPECT_EQ(PointMarks(), "A=1 B=0");
}

// A name that a logic step's result places is a point of the step: the step is marked when a point or a
// measurement that a result reads changes (through its code, its kind's parameters, a step within it), and
// with it whatever reads a name it places, an object at such a name included.
TEST_F(ChangeMarksTest, AStepIsMarkedWhenWhatItsResultsReadChangesAndMarksTheReadersOfWhatItPlaces)
{
    const lw::pMacPointType a = AddPoint(baseStyle(), "A");
    const lw::pMacPointType b = AddPoint(baseStyle(), "B");
    const lw::pMacPointType f = AddPoint(baseStyle(), "F");
    const lw::pMeasureType waist = AddMeasure("Waist");
    const lw::pMacPointType step = AddPoint(baseStyle(), "S", lw::kIfKind);
    // The results are made with MakePoint and hang only in the step's branches, not in the style's
    // list. PointMarks therefore never shows Mark, Vent, Inner or Flap; their effect is seen on S
    // and on the readers C, D and the object.
    const lw::pMacPointType mark = lw::MakePoint(lw::kCodeKind);
    mark->Name = "Mark";
    mark->CodeData = "@Point[Mark].X = @Point[A].X;";
    step->True.push_back(mark);
    const lw::pMacPointType vent = lw::MakePoint("Dart");
    vent->Name = "Vent";
    vent->StorePointParam("P1", "B");
    // Vent sits in the other branch than Mark. Both branches count, whichever the condition would
    // choose.
    step->False.push_back(vent);
    const lw::pMacPointType inner = lw::MakePoint(lw::kIfKind);
    inner->Name = "Inner";
    const lw::pMacPointType flap = lw::MakePoint(lw::kCodeKind);
    flap->Name = "Flap";
    flap->CodeData = "@Point[Flap].X = @Measure[Waist].Value;";
    // Flap lies one step deeper, so Waist can reach S only if the results of inner steps are
    // searched too.
    inner->True.push_back(flap);
    step->True.push_back(inner);
    AddPoint(baseStyle(), "C", lw::kCodeKind)->CodeData = "@Point[C].X = @Point[Mark].X;";
    AddPoint(baseStyle(), "D")->StorePointParam("P1", "Vent");
    // The object has two ways to be marked: through F, an ordinary point, and through Flap, a name
    // that only the step places.
    lw::ObjectType& onFlap = AddObject("Flap line", {"F", "Flap"});

    struct Case {
        const char* name;
        lw::LoomwiseRoot* edited;
        // Must agree with the real type of edited: it picks the static_cast below, which is not
        // checked at run time.
        bool isPoint;
        const char* marks;
    };
    // First row traced: A changes, Mark's code reads A, so S is marked; S places Mark and Vent, so
    // their readers C and D follow, though Vent itself does not read A. B and F read nothing that
    // changed.
    const Case cases[] = {
        {"A, which Mark's code reads", a.get(), true, "A=1 B=0 F=0 S=1 C=1 D=1"},
        // Code may set the points it names as well as read them: marking Mark marks A.
        {"B, which Vent's kind reads", b.get(), true, "A=1 B=1 F=0 S=1 C=1 D=1"},
        {"Waist, which Flap's code in the inner step reads", waist.get(), false, "A=1 B=0 F=0 S=1 C=1 D=1"},
        {"the step itself", step.get(), true, "A=1 B=0 F=0 S=1 C=1 D=1"},
        {"F, which no result reads", f.get(), true, "A=0 B=0 F=1 S=0 C=0 D=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The records are dropped and built again for each case, so no case leans on what the one
        // before left.
        drawing.ClearStyleDependencies(baseStyle());
        drawing.AnalyseStyle(baseStyle());
        ClearMarks();
        if (c.isPoint)
            drawing.MarkPointChanged(baseStyle(), static_cast<lw::MacPointType&>(*c.edited));
        else
            drawing.MarkMeasureChanged(baseStyle(), static_cast<lw::MeasureType&>(*c.edited));
        EXPECT_EQ(PointMarks(), c.marks);
        // The object follows the step through Flap, or F directly; in the last row S stays 0 and F
        // alone marks it.
        EXPECT_EQ(onFlap.ChangeMark, baseStyle().FindPoint("S")->ChangeMark != 0 || c.edited == f.get());
    }
}

class MeasureCascadeTest : public WriterTest {
protected:
    MeasureCascadeTest()
    {
        // Gives the kind MATH a definition with the measurement parameters M1 and M2. A kind
        // without a definition has no code, and its measurements are left out of a cascade.
        lw::MeasureWidgetList.AddAtTail(MakeDefinition("MATH", {}, {"M1", "M2"}, {}, {}));
    }

    lw::pMeasureType Math(const std::string& name, const std::string& m1, const std::string& m2 = "(None)")
    {
        lw::pMeasureType measure = AddMeasure(name, "0", "MATH");
        measure->StoreMeasureParam("M1", m1);
        measure->StoreMeasureParam("M2", m2);
        return measure;
    }

    std::string Cascade(const lw::MeasureType& measure)
    {
        std::string names;
        // The order of the returned list is what the tests compare. The measurement asked about is
        // not part of it.
        for (const lw::pMeasureType& each : drawing.MeasureCascade(measure))
            names += (names.empty() ? "" : " ") + each->Name;
        return names;
    }

    lw::BufferedDrawing drawing{1};
};

TEST_F(MeasureCascadeTest, DepthFirstInListOrder)
{
    lw::pMeasureType waist = AddMeasure("Waist");
    Math("K1", "Waist");
    Math("K2", "Waist");
    Math("K3", "K1");
    AddMeasure("Plain", "0", "STATIC")->StoreMeasureParam("M1", "Waist");  // no definition: no code
    // K3 reads K1, so it comes right after K1 and before K2, although it was added last. Plain
    // reads Waist too but is left out.
    EXPECT_EQ(Cascade(*waist), "K1 K3 K2");
}

TEST_F(MeasureCascadeTest, JoinedPathsWriteAMeasurementOnceAfterAllItsInputs)
{
    lw::pMeasureType waist = AddMeasure("Waist");
    // Added before its inputs, so plain list order would put it first.
    Math("Both", "Left", "Right");
    Math("Left", "Waist");
    Math("Right", "Waist");
    // Following Left leads to Both at once, but Both also needs Right, so it has to wait until
    // Right is listed and then appears only once.
    EXPECT_EQ(Cascade(*waist), "Left Right Both");
}

TEST_F(MeasureCascadeTest, CycleEndsAndIsReportedOnce)
{
    lw::pMeasureType x = Math("X", "Y");
    Math("Y", "X");
    // Y reads X and X reads Y: the walk ends on coming back to X, which as the starting point is
    // not listed.
    EXPECT_EQ(Cascade(*x), "Y");
    EXPECT_EQ(Cascade(*x), "Y");
    // Two calls met the same cycle, yet one message was shown.
    ASSERT_EQ(display.CallCount("ShowMessage"), 1);
    EXPECT_EQ(display.LastCall("ShowMessage").args[1], "Get Code Error");
    EXPECT_NE(display.LastCall("ShowMessage").args[0].find("Y -> X"), std::string::npos);
}

}  // namespace
}  // namespace lwtest

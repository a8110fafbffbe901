// The default widget packages computing: a project with a point of every kind and a measurement of
// every kind, its templates expanded by the macro writer and run with the built-ins, against values
// worked out by hand.
#include "foundation/folders.h"
#include "macrolang/interp.h"
#include "macrowriter/translation.h"
#include "macrowriter/writerfixture.h"
#include "model/lwdfiles.h"
#include "model/measures.h"
#include "model/points.h"
#include "projectfiles/projectio.h"
#include "runtimesupport.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace lwtest {
namespace {

// The project tests/data/lwd/every_kind.lw4 with the packages beside this test program.
class DefaultWidgetRunTest : public WriterTest {
protected:
    DefaultWidgetRunTest()
    {
        Read("DefaultMeasure.lwd", lw::MeasureWidgetList);
        Read("DefaultPoint.lwd", lw::PointWidgetList);
        const lw::ProjectReadOutcome outcome = lw::ReadProjectFile(DataPath("lwd/every_kind.lw4").string());
        EXPECT_TRUE(outcome.ok && outcome.complete) << outcome.message.Text();
    }

    static void Read(const std::string& name, lw::DefinitionList& list)
    {
        lw::LoadDefinition reader(lw::ProgramFilePath(name), list);
        reader.Parse();
        EXPECT_TRUE(reader.loaded() && list.head()) << name;
    }

    // The measurement's assignment as the writer makes it.
    std::string MeasureLine(lw::ParseMacroClass& translator, lw::MeasureType& measure)
    {
        lw::DefinitionClass* definition = lw::FindByName(lw::MeasureWidgetList, measure.Type);
        EXPECT_NE(definition, nullptr) << measure.Type;
        if (!definition) return "";
        return "  Var[" + std::to_string(project().MeasureIndex(measure.Name)) +
               "]=" + translator.ExpandTemplate(*definition, measure) + "\n";
    }

    // A program of the expanded templates: the measurements that need no point, the points of the
    // style in order, then the measurements of points.
    std::string Program()
    {
        lw::StyleTree& style = baseStyle();
        auto translator = lw::NewLWParseMacro(&style);
        std::string first, points, last;
        for (const lw::pMeasureType& measure : project().Measurements) {
            if (measure->Name == "(None)") continue;
            (measure->Points.head() ? last : first) += MeasureLine(*translator, *measure);
        }
        for (const lw::pMacPointType& point : style.Data.Points) {
            lw::DefinitionClass* definition = lw::FindByName(lw::PointWidgetList, point->Type);
            EXPECT_NE(definition, nullptr) << point->Type;
            if (!definition) continue;
            point->StorePointParam("Name", point->Name);
            points += "  " + translator->ExpandTemplate(*definition, *point);
        }
        return "double x[60], y[60], Var[30];\nmain()\n{\n" + first + points + last + "}\n";
    }

    // Runs the program with the built-ins; false when it stopped.
    bool Run(const std::string& program)
    {
        ScopedBuiltins builtins;
        m_pm = std::make_unique<lw::ParseMacro>(lw::kSteppedOption, program, nullptr, nullptr, nullptr);
        m_pm->Run();
        EXPECT_FALSE(m_pm->Stopped()) << m_pm->ErrorText() << "\n" << program;
        return !m_pm->Stopped();
    }

    double Element(const char* array, int index) const
    {
        const lw::VarListItem* v = m_pm->FindVariable(array);
        if (!v || static_cast<size_t>(index) >= v->elements.size()) throw std::out_of_range(array);
        return v->Read(static_cast<size_t>(index)).AsNumber();
    }

    struct PointCase {
        const char* name;
        double x, y;
    };
    struct MeasureCase {
        const char* name;
        double value;
    };

    void ExpectPoints(std::initializer_list<PointCase> cases)
    {
        for (const PointCase& c : cases) {
            SCOPED_TRACE(c.name);
            const int index = project().PointNameIndex(c.name);
            ASSERT_GT(index, 0);
            EXPECT_NEAR(Element("X", index), c.x, 1e-6);
            EXPECT_NEAR(Element("Y", index), c.y, 1e-6);
        }
    }

    void ExpectMeasures(std::initializer_list<MeasureCase> cases)
    {
        for (const MeasureCase& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_NEAR(Element("VAR", project().MeasureIndex(c.name)), c.value, 1e-6);
        }
    }

    std::unique_ptr<lw::ParseMacro> m_pm;
};

TEST_F(DefaultWidgetRunTest, EveryKindComputesItsPoint)
{
    ASSERT_TRUE(Run(Program()));
    ExpectPoints({
        {"A", 10, 0},
        {"K", std::sqrt(0.5), std::sqrt(0.5)},
        {"CordM", 14, -2},         // A + (Waist/10 + 1, (None) + (-2))
        {"CordNoDivisor", 11, 0},  // a divisor of 0 or none drops the measurement
        {"RotD", 2.5, 4.330127},   // B turned about the origin to lie 10 away from where it was
        {"Leg", 1.989975, 0.2},    // the origin turned about (0, 10) to lie 2 away
        {"Grown", 6, 6},
        {"Scaled", 7, 3},
        {"Mid", 5, 0},
        {"Moved", 5, 6},
        {"Square", 0, 3},  // left of the line from the origin to A
        {"Corner2", 10, 10},
        {"Longer", 4 + 5 / std::sqrt(2.0), 4 + 5 / std::sqrt(2.0)},
        {"Along", 3, 0},
        {"OnCircle", 3.561553, 3.561553},  // the farther crossing of the diagonal with the circle
        {"Mirrored", 0, 10},
        {"Turned", 8.660254, 5},              // 30 degrees counter-clockwise
        {"Cornered", 1, std::sqrt(2.0) - 1},  // where the tangents at the lines' points meet
        {"CornerOnePoint", 1, 0},             // tangents that do not meet: the lines' points' midpoint
        {"CornerFlat", 2.5, 3},
        {"Crossing", 5, 5},
        {"Parallel", 0, 10},  // no crossing: the first line's start
        {"CurveLine", 0.705305, 0.294695},
        {"CurveMissed", 1, 0},  // no crossing: the curve's start
        {"CurveCurve", 0.5, 0.863445},
        {"InterLines", 5, 5},
        {"InterFirstCurve", 0.705305, 0.294695},
        {"InterSecondCurve", 0.705305, 0.294695},
        {"InterCurves", 0.5, 0.863445},
    });
}

TEST_F(DefaultWidgetRunTest, EveryKindComputesItsMeasurement)
{
    ASSERT_TRUE(Run(Program()));
    ExpectMeasures({
        {"Waist", 30},
        {"Ease", 2.5},
        {"Diagonal", 10 * std::sqrt(2.0)},
        {"Opening", 90},
        {"Reflex", 270},
        {"Quarter", 15.694620},  // the quarter curve of radius 10 as 11 chords
        {"Skewed", 14.210718},   // 11 chords of the curve from (10, 0) bent towards (4, 4) to (0, 10)
        {"Half", 26.5},          // 30/2 + 40/4 + 1.5
        {"ZeroScale", 20.5},     // a scale of 0 drops its term: 40/2 + 0.5
        {"Sum", 70},
        {"Difference", -10},
        {"Product", 1200},
        {"Ratio", 0.75},
        {"FirstOnly", 11},    // 30/3 + 1, the operator dropped with the second measurement
        {"SecondOnly", -20},  // 0 - 40/2
    });
}

}  // namespace
}  // namespace lwtest

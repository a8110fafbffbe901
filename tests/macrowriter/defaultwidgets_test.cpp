// The templates of the default widget packages as the macro writer expands them: exact texts of a
// coordinate point, a formula and a prompted value, and code that parses for every kind whatever its
// parameters hold ("(None)" measurements, divisors and scales of 0, negative numbers, every operator).
#include "foundation/folders.h"
#include "macrolang/parse.h"
#include "macrowriter/macrofixtures.h"
#include "macrowriter/sections.h"
#include "model/lwdfiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lwtest {
namespace {

// What the parameters of an item hold in one round of a test.
struct Setting {
    const char* name;
    const char* measure;  // every measurement parameter
    double number;        // every number parameter: offsets, divisors, scales, boxes
};

// A point's code: it ends with a line feed, and every later line begins with two blanks.
void ExpectPointLayout(const std::string& code)
{
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(code.back(), '\n');
    for (size_t at = code.find('\n'); at + 1 < code.size(); at = code.find('\n', at + 1))
        EXPECT_EQ(code.compare(at + 1, 2, "  "), 0) << "line after offset " << at;
}

class DefaultTemplatesTest : public MacroTest {
protected:
    // The packages the build puts beside this test program, in the global lists.
    DefaultTemplatesTest()
    {
        Read("DefaultMeasure.lwd", lw::MeasureWidgetList);
        Read("DefaultPoint.lwd", lw::PointWidgetList);
    }

    static void Read(const std::string& name, lw::DefinitionList& list)
    {
        lw::LoadDefinition reader(lw::ProgramFilePath(name), list);
        reader.Parse();
        EXPECT_TRUE(reader.loaded() && list.head()) << name;
    }

    lw::pMeasureType AddFormula(const std::string& name, const std::string& kind)
    {
        lw::pMeasureType formula = AddMeasure(name, "0", kind);
        formula->StoreMeasureParam("To", "Waist");
        formula->StoreMeasureParam("From", "Hip");
        return formula;
    }

    // The code of an item of the kind whose parameters hold what the setting says (a point: "A" in
    // every point parameter), the text parameter named holding choice; a measurement's without the
    // comment line.
    std::string Code(lw::DefinitionClass& definition, const Setting& setting, const std::string& named,
                     const std::string& choice)
    {
        std::shared_ptr<lw::LoomwiseRoot> item;
        if (definition.IsPointType)
            item = lw::MakePoint(definition.Type);
        else
            item = lw::MakeMeasure("Item", "0", definition.Type);
        for (const lw::StringElement* key : definition.Points) item->StorePointParam(key->key, "A");
        for (const lw::StringElement* key : definition.Measure)
            item->StoreMeasureParam(key->key, setting.measure);
        for (const lw::StringElement* key : definition.Constants)
            item->StoreConstant(key->key, setting.number);
        if (!named.empty()) item->StoreStringParam(named, choice);
        lw::BufferedDrawing& drawing = Drawing(0);
        if (auto point = std::dynamic_pointer_cast<lw::MacPointType>(item)) {
            point->SetNameRaw("B");
            const std::string code = lw::PointCode(drawing, &baseStyle(), *point, &definition);
            ExpectPointLayout(code);
            return code;
        }
        auto measure = std::static_pointer_cast<lw::MeasureType>(item);
        project().Measurements.push_back(measure);  // only a listed measurement has its slot
        const std::string code = lw::MeasureCode(drawing, &baseStyle(), *measure, &definition, false);
        project().Measurements.Remove(measure);
        const size_t line = code.find('\n');
        return line == std::string::npos ? "" : code.substr(line + 1);
    }

    // Measurements of the indexes 0 to 4: Waist, Hip and three more.
    void AddFiveMeasurements()
    {
        for (const char* name : {"Waist", "Hip", "Neck", "Arm", "Wrist"}) AddMeasure(name);
    }
};

TEST_F(DefaultTemplatesTest, CoordinatePoint)
{
    RegisterPointNames({"P1", "P2", "P3", "P4", "P5", "P6", "Own", "P8", "P9", "Base"});
    AddFiveMeasurements();
    lw::pMacPointType point = AddPoint(baseStyle(), "Own", "Cord");
    point->StorePointParam("From", "Base");
    point->SetMeasVarMeasure("X", "Waist");
    point->SetMeasVarDivisor("X", 10);
    point->SetMeasVarOffset("X", 1);
    point->SetMeasVarMeasure("Y", "(None)");
    point->SetMeasVarDivisor("Y", 1);
    point->SetMeasVarOffset("Y", -2);
    lw::BufferedDrawing& drawing = Drawing(0);
    drawing.AnalyseDependencies();
    EXPECT_EQ(lw::PointCode(drawing, &baseStyle(), *point, nullptr),
              "x[7]=x[10]+(Var[0]/(10)+(1));\n  y[7]=y[10]+((-2));\n");
}

TEST_F(DefaultTemplatesTest, FormulaMeasurement)
{
    AddFiveMeasurements();
    lw::pMeasureType half = AddFormula("Half", "MATH");
    half->StoreConstant("ToScale", 2);
    half->StoreConstant("FromScale", 4);
    half->StoreConstant("Offset", 1.5);
    EXPECT_EQ(lw::MeasureCode(Drawing(0), &baseStyle(), *half, nullptr, false),
              "  //Measurements Half\n  Var[5]=Var[0]/(2)+Var[1]/(4)+(1.5);\n");
}

TEST_F(DefaultTemplatesTest, PromptedMeasurement)
{
    AddFiveMeasurements();
    lw::pMeasureType neck = AddMeasure("Collar", "0", "STATIC");
    neck->StoreConstant("OrigValue", 12.5);
    EXPECT_EQ(lw::MeasureCode(Drawing(0), &baseStyle(), *neck, nullptr, false),
              "  //Measurements Collar\n  Var[5]=12.5;\n");
}

// The legacy intersection takes one crossing for each setting of its two boxes: two lines, the
// first a curve, the second a curve, or two curves.
TEST_F(DefaultTemplatesTest, LegacyIntersectionCrossesWhatItsBoxesSay)
{
    struct Case {
        double first, second;
        const char* call;
    };
    const Case cases[] = {
        {0, 0, "intersect(x[1],y[1],x[3],y[3],x[4],y[4],x[6],y[6],0);"},
        {1, 0, "arc_line_intersect(x[1],y[1],x[2],y[2],x[3],y[3],x[4],y[4],x[6],y[6],1);"},
        {0, 1, "arc_line_intersect(x[4],y[4],x[5],y[5],x[6],y[6],x[1],y[1],x[3],y[3],1);"},
        {1, 1, "arc_arc_intersect(x[1],y[1],x[2],y[2],x[3],y[3],x[4],y[4],x[5],y[5],x[6],y[6],1);"},
    };
    RegisterPointNames({"F", "FC", "FE", "T", "TC", "TE", "Own"});
    lw::pMacPointType point = AddPoint(baseStyle(), "Own", "Inter");
    const char* keys[] = {"From", "FromCorner", "FromEnd", "To", "ToCorner", "ToEnd"};
    const char* names[] = {"F", "FC", "FE", "T", "TC", "TE"};
    for (int i = 0; i < 6; ++i) point->StorePointParam(keys[i], names[i]);
    lw::BufferedDrawing& drawing = Drawing(0);
    drawing.AnalyseDependencies();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        point->SetConstant("X_Div", c.first);
        point->SetConstant("Y_Div", c.second);
        EXPECT_EQ(lw::PointCode(drawing, &baseStyle(), *point, nullptr),
                  "polar(x[1],y[1],0,0);\n  " + std::string(c.call) +
                      "\n  x[7]=getresultx();\n  y[7]=getresulty();\n");
    }
}

// The code of every kind is a statement list that parses, with every reference replaced, whether
// its measurements are "(None)" or not and whatever its numbers are; a point's code keeps the
// layout of the points function.
TEST_F(DefaultTemplatesTest, EveryKindGivesCodeThatParses)
{
    RegisterPointNames({"A", "B"});
    AddMeasure("Waist");
    const Setting settings[] = {
        {"nothing set", "(None)", 0},
        {"measurements, divisors 0", "Waist", 0},
        {"measurements, negative numbers", "Waist", -1.5},
        {"no measurements, numbers 1", "(None)", 1},
    };
    int checked = 0;
    for (lw::DefinitionList* list : {&lw::PointWidgetList, &lw::MeasureWidgetList}) {
        for (lw::DefinitionClass* definition : *list) {
            if (definition->Type == "(None)") continue;
            // One round per choice of a text parameter (MATH4's operator), else one.
            const lw::StringListElement* named = definition->StringListHash.PeekHead();
            std::vector<std::string> choices;
            if (named)
                for (const std::string* choice : named->Choices) choices.push_back(*choice);
            const size_t rounds = named ? choices.size() : 1;
            for (const Setting& setting : settings) {
                for (size_t round = 0; round < rounds; ++round) {
                    SCOPED_TRACE(definition->Type + ", " + setting.name + ", round " + std::to_string(round));
                    const std::string code =
                        Code(*definition, setting, named ? named->Name : "", named ? choices[round] : "");
                    ASSERT_FALSE(code.empty());
                    EXPECT_EQ(code.find('@'), std::string::npos) << code;
                    EXPECT_EQ(code.find("(None)"), std::string::npos) << code;
                    const lw::ParseOutcome parsed =
                        lw::ParseMacroProgram("double x[3], y[3], Var[1];\nmain()\n{\n  " + code + "}\n");
                    EXPECT_FALSE(parsed.syntaxError()) << code;
                    ++checked;
                }
            }
        }
    }
    EXPECT_EQ(checked, (20 + 6 + 4) * 4);  // 20 point kinds, 6 measurement kinds and MATH4 per operator
}

}  // namespace
}  // namespace lwtest

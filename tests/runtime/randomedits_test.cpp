// Seeded random edits of every fixture that draws, as the windows make them (point parameters and code,
// logic conditions and results, an inserted step, renames, deletions, Use Parent, object vertices,
// measurement values and formulas): after each edit the window's redraw draws what a whole evaluation draws,
// and what a Show of the project saved after that edit draws when opened afresh in a new interpreter.
#include "evaluationfixture.h"

#include "drawing/drawingdata.h"
#include "drawingdump.h"
#include "foundation/numbers.h"
#include "macrolang/symtree.h"
#include "macrowriter/codecaches.h"
#include "macrowriter/stepcheck.h"
#include "macrowriter/translation.h"
#include "model/definitions.h"
#include "model/measures.h"
#include "model/objects.h"
#include "model/pointnames.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"
#include "projectfiles/projectio.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace lwtest {
namespace {

namespace fs = std::filesystem;

constexpr int kSequencesPerFixture = 3;
constexpr int kEditsPerSequence = 8;
constexpr unsigned kFirstSeed = 9301;

// What the window shows of a drawn style: its points (with what the steps' results place), the
// measurements, the objects' visibility and the drawing's lines.
struct Shown {
    std::map<std::string, std::string> values;
    std::vector<std::string> drawing;
    bool operator==(const Shown&) const = default;
};

std::string Differences(const Shown& a, const Shown& b)
{
    std::string text;
    for (const auto& [name, value] : a.values) {
        const auto other = b.values.find(name);
        const std::string there = other == b.values.end() ? "(none)" : other->second;
        if (there != value) text += "  " + name + ": " + value + " against " + there + "\n";
    }
    if (a.drawing != b.drawing) text += "  the drawings differ\n";
    return text;
}

class RandomEditsTest : public EvaluationTest {
protected:
    using Edit = std::function<std::string(std::mt19937&, lw::StyleTree&)>;

    RandomEditsTest() { UseProgramDefinitions(); }

    std::string Place(const std::string& name)
    {
        const int index = lw::PointNameIndex(project(), name);
        const lw::ValueRef x = Macro().GetArrayElement("x", index, nullptr);
        const lw::ValueRef y = Macro().GetArrayElement("y", index, nullptr);
        if (!x || !y) return "-";
        return lw::RoundedText(x->AsNumber()) + "," + lw::RoundedText(y->AsNumber());
    }

    Shown Take(lw::StyleTree& style)
    {
        Shown shown;
        for (const std::string& name : lw::NamesStylePlaces(style))
            shown.values["point " + name] = Place(name);
        for (const lw::pMacPointType& point : style.Data.Points)
            if (point && !point->IsIf())
                shown.values["point " + point->Name] += " " + lw::RoundedText(point->X) + "," +
                                                        lw::RoundedText(point->Y) +
                                                        (point->Vis ? "" : " hidden");
        for (const lw::pMeasureType& measure : project().Measurements)
            if (measure) shown.values["measure " + measure->Name] = lw::RoundedText(measure->Value);
        for (const lw::ObjectType* object : style.Data.Objects)
            if (object) shown.values["object " + object->Name] = object->Hidden ? "hidden" : "shown";
        if (style.Drawing) shown.drawing = DrawingLines(*style.Drawing);
        return shown;
    }

    // The redraw after an edit, then a whole evaluation (with the code caches as wholeCaches says); what
    // each shows.
    std::pair<Shown, Shown> RedrawAndWhole(lw::StyleTree& style)
    {
        Evaluate(style, false);
        const Shown redrawn = Take(style);
        {
            const lw::ScopedCodeCaches caches(wholeCaches);
            Evaluate(style, true);
        }
        TakeMessages();
        return {redrawn, Take(style)};
    }
    lw::CodeCacheMode wholeCaches = lw::CodeCacheMode::On;

    static std::vector<lw::pLoomwiseRoot> Items(lw::StyleTree& style)
    {
        std::vector<lw::pLoomwiseRoot> items;
        std::function<void(const lw::MacPointType&)> results = [&](const lw::MacPointType& step) {
            for (const lw::LWList<lw::LoomwiseRoot>* list : {&step.True, &step.False})
                for (const lw::pLoomwiseRoot& item : *list) {
                    items.push_back(item);
                    if (auto* inner = dynamic_cast<lw::MacPointType*>(item.get()); inner && inner->IsIf())
                        results(*inner);
                }
        };
        for (const lw::pMacPointType& point : style.Data.Points) {
            if (!point || point->GetType() == lw::kStartKind) continue;
            items.push_back(point);
            if (point->IsIf()) results(*point);
        }
        return items;
    }

    template <typename T>
    static T Pick(std::mt19937& random, const std::vector<T>& from)
    {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    }
    static int Delta(std::mt19937& random)
    {
        return std::uniform_int_distribution<int>(1, 4)(random) * 2 - 5;
    }

    std::vector<Edit> Edits()
    {
        return {ConstantEdit(),  CodeEdit(),   MeasureEdit(),    RenameEdit(), DeleteEdit(),
                UseParentEdit(), VertexEdit(), InsertStepEdit(), FormulaEdit()};
    }

    // A number parameter of a point, a step's condition or a result.
    static Edit ConstantEdit()
    {
        return [](std::mt19937& random, lw::StyleTree& style) -> std::string {
            std::vector<std::pair<lw::pLoomwiseRoot, std::string>> constants;
            for (const lw::pLoomwiseRoot& item : Items(style))
                for (const lw::DoubleElement* element : item->Constants)
                    if (element) constants.emplace_back(item, element->Name);
            if (constants.empty()) return {};
            const auto [item, name] = Pick(random, constants);
            const double value = item->GetConstant(name, 0) + Delta(random);
            item->SetConstant(name, value);
            return "constant " + name + " of " + item->Name + " = " + lw::RoundedText(value);
        };
    }
    // A line added to the code of a code point or code result, or to a step's condition.
    static Edit CodeEdit()
    {
        return [](std::mt19937& random, lw::StyleTree& style) -> std::string {
            std::vector<lw::pLoomwiseRoot> code;
            for (const lw::pLoomwiseRoot& item : Items(style))
                if (auto* point = dynamic_cast<lw::MacPointType*>(item.get());
                    point && !point->CodeData.empty())
                    code.push_back(item);
            if (code.empty()) return {};
            auto& point = static_cast<lw::MacPointType&>(*Pick(random, code));
            const std::string delta = lw::IntToText(Delta(random));
            if (point.IsIf()) {
                point.CodeData = "(" + point.CodeData + ") AND (0 > " + delta + ")";
                return "condition of " + point.Name + ": " + point.CodeData;
            }
            const char* axis = random() % 2 ? "X" : "Y";
            point.CodeData += "\r\n@Point[" + point.Name + "]." + axis + " = @Point[" + point.Name + "]." +
                              axis + " + " + delta + ";";
            return "code of " + point.Name + " += " + axis + " " + delta;
        };
    }
    Edit MeasureEdit()
    {
        return [this](std::mt19937& random, lw::StyleTree&) -> std::string {
            std::vector<lw::pMeasureType> measures;
            for (const lw::pMeasureType& measure : project().Measurements)
                if (measure && measure->HasType("STATIC")) measures.push_back(measure);
            if (measures.empty()) return {};
            const lw::pMeasureType measure = Pick(random, measures);
            const double value = measure->GetConstant("OrigValue", 0) + Delta(random);
            measure->SetConstant("OrigValue", value);
            measure->Value = value;
            return "measurement " + measure->Name + " = " + lw::RoundedText(value);
        };
    }
    // A formula changed as the measurement editor changes it, of a measurement of the project other than a
    // static value or of a step's measurement result: a point its kind measures from, a measurement it is
    // made of (a static one or none, which makes no loop), or one of its constants. Whatever keeps work
    // keyed on measurements must forget the old formula.
    Edit FormulaEdit()
    {
        return [this](std::mt19937& random, lw::StyleTree& style) -> std::string {
            std::vector<lw::pLoomwiseRoot> formulas;
            for (const lw::pMeasureType& measure : project().Measurements)
                if (measure && !measure->HasType("STATIC") && !measure->HasType(lw::kNoneName))
                    formulas.push_back(measure);
            for (const lw::pLoomwiseRoot& item : Items(style))
                if (item->IsMeasure()) formulas.push_back(item);
            if (formulas.empty()) return {};
            const lw::pLoomwiseRoot formula = Pick(random, formulas);
            std::vector<std::string> points;
            for (const std::string& name : lw::NamesStylePlaces(style)) points.push_back(name);
            std::vector<std::string> measures{lw::kNoneName};
            for (const lw::pMeasureType& measure : project().Measurements)
                if (measure && measure->HasType("STATIC") && measure->Name != formula->Name)
                    measures.push_back(measure->Name);
            std::vector<std::function<std::string()>> changes;
            for (const lw::StringElement* entry : formula->Points)
                if (entry && !points.empty())
                    changes.push_back([&, key = entry->key] {
                        const std::string point = Pick(random, points);
                        formula->SetPointParam(key, point);
                        return key + " = " + point;
                    });
            for (const lw::StringElement* entry : formula->Measures)
                if (entry)
                    changes.push_back([&, key = entry->key] {
                        const std::string measure = Pick(random, measures);
                        formula->SetMeasureParam(key, measure);
                        return key + " = " + measure;
                    });
            for (const lw::DoubleElement* element : formula->Constants)
                if (element)
                    changes.push_back([&, name = element->Name] {
                        double value = formula->GetConstant(name, 0) + Delta(random);
                        // A divisor is never made 0.
                        if (value == 0 && (name.find("Scale") != std::string::npos ||
                                           name.find("Div") != std::string::npos))
                            value = 2;
                        formula->SetConstant(name, value);
                        return name + " = " + lw::RoundedText(value);
                    });
            if (changes.empty()) return {};
            return "formula of " + formula->Type + " " + formula->Name + ": " + Pick(random, changes)();
        };
    }
    Edit RenameEdit()
    {
        return [this](std::mt19937& random, lw::StyleTree& style) -> std::string {
            std::vector<lw::pLoomwiseRoot> points;
            for (const lw::pLoomwiseRoot& item : Items(style))
                if (!item->IsMeasure()) points.push_back(item);
            if (points.empty()) return {};
            const lw::pLoomwiseRoot point = Pick(random, points);
            const std::string old = point->Name;
            if (project().PointNameIndex(old + "R") != 0) return {};
            point->Rename(old + "R", false);
            return "rename " + old;
        };
    }
    Edit DeleteEdit()
    {
        return [this](std::mt19937& random, lw::StyleTree& style) -> std::string {
            std::vector<lw::pMacPointType> points;
            lw::Message holder;
            for (const lw::pMacPointType& point : style.Data.Points)
                if (point && point->GetType() != lw::kStartKind &&
                    !project().IsPointReferenced(point->Name, holder))
                    points.push_back(point);
            if (points.empty()) return {};
            const std::string name = Pick(random, points)->Name;
            project().DeletePoint(name);
            return "delete " + name;
        };
    }
    // Use Parent ticked (the parent's point taken) or cleared on a point of a style below another.
    static Edit UseParentEdit()
    {
        return [](std::mt19937& random, lw::StyleTree& style) -> std::string {
            lw::StyleTree* parent = lw::StyleTree::FindParent(&style);
            if (!parent) return {};
            std::vector<lw::pMacPointType> points;
            for (const lw::pMacPointType& point : style.Data.Points)
                if (point && point->GetType() != lw::kStartKind && parent->FindPoint(point->Name))
                    points.push_back(point);
            if (points.empty()) return {};
            const lw::pMacPointType point = Pick(random, points);
            point->UseParent = !point->UseParent;
            if (point->UseParent) style.UpdateInheritedPoint(*parent->FindPoint(point->Name), false);
            return std::string(point->UseParent ? "use parent " : "own ") + point->Name;
        };
    }
    static Edit VertexEdit()
    {
        return [](std::mt19937& random, lw::StyleTree& style) -> std::string {
            std::vector<lw::ConnectionType*> vertices;
            for (lw::ObjectType* object : style.Data.Objects)
                if (object)
                    for (lw::ConnectionType* vertex : object->Connections)
                        if (vertex) vertices.push_back(vertex);
            std::vector<lw::pMacPointType> points;
            for (const lw::pMacPointType& point : style.Data.Points)
                if (point && !point->IsIf()) points.push_back(point);
            if (vertices.empty() || points.empty()) return {};
            lw::ConnectionType* vertex = Pick(random, vertices);
            vertex->PointName = Pick(random, points)->Name;
            vertex->Owner->ChangeMark = true;
            return "vertex of " + vertex->Owner->Name + " at " + vertex->PointName;
        };
    }
    // Insert > If after a point: a step whose condition holds or not and whose result places a point
    // the style has, moved.
    static Edit InsertStepEdit()
    {
        return [](std::mt19937& random, lw::StyleTree& style) -> std::string {
            std::vector<lw::pMacPointType> points;
            for (const lw::pMacPointType& point : style.Data.Points)
                if (point && !point->IsIf() && point->GetType() != lw::kStartKind) points.push_back(point);
            if (points.empty()) return {};
            // As the logic editor allows it: the step comes after the point its result places.
            const size_t at = std::uniform_int_distribution<size_t>(0, points.size() - 1)(random);
            const lw::pMacPointType after = points[at];
            const lw::pMacPointType placed = points[std::uniform_int_distribution<size_t>(0, at)(random)];
            const lw::pMacPointType step = lw::MakePoint(lw::kIfKind);
            static int made = 0;
            step->SetNameRaw("Inserted" + lw::IntToText(++made));
            const bool holds = random() % 2 == 0;
            // The project files keep a "<" of a condition unescaped: the conditions are written with ">".
            step->CodeData =
                holds ? "@Point[" + placed->Name + "].X > -1000" : "-1000 > @Point[" + placed->Name + "].X";
            step->StorePointParam("_Code", placed->Name);
            const lw::pMacPointType result = lw::MakePoint(lw::kCodeKind);
            result->SetNameRaw(placed->Name);
            result->CodeData = "@Point[" + placed->Name + "].Y = @Point[" + placed->Name + "].Y - 3;";
            step->True.push_back(result);
            style.InsertPointAfter(step, after);
            return "insert " + step->Name + " after " + after->Name + " moving " + placed->Name +
                   (holds ? "" : " (never)");
        };
    }

    // The fixtures that open and draw: a project with a style whose whole evaluation shows no message.
    std::vector<std::string> DrawingFixtures()
    {
        std::vector<std::string> fixtures;
        for (const auto& entry : fs::recursive_directory_iterator(DataPath(""))) {
            if (entry.path().extension() != ".lw4") continue;
            const std::string relative = fs::relative(entry.path(), DataPath("")).generic_string();
            std::string path = entry.path().string();
            if (!lw::OpenProjectFile(path)) continue;
            TakeMessages();
            bool draws = false;
            for (const lw::PieceStyle& each : lw::StylesInEvaluationOrder())
                draws =
                    draws || (Evaluate(*each.style, true) && TakeMessages().empty() && each.style->Drawing);
            if (draws) fixtures.push_back(relative);
        }
        std::sort(fixtures.begin(), fixtures.end());
        return fixtures;
    }

    // A redraw after an edit, with the project as saved right after it.
    struct Redrawn {
        std::string edits;  // the edits made so far
        Shown shown;
        std::string path;
    };

    // One sequence; answers the edits made, or what went wrong with the seed and the edits. Each redraw
    // is held against the whole evaluation the same interpreter makes, and then against an independent
    // one: the project saved after the edit, opened afresh (a new project and a new interpreter, no parse
    // tree kept) and shown.
    void RunSequence(const std::string& fixture, unsigned seed)
    {
        OpenData(fixture);
        std::mt19937 random(seed);
        const std::vector<lw::PieceStyle> styles = lw::StylesInEvaluationOrder();
        ASSERT_FALSE(styles.empty()) << fixture;
        const size_t drawn = std::uniform_int_distribution<size_t>(0, styles.size() - 1)(random);
        lw::StyleTree& style = *styles[drawn].style;
        const std::string caption = style.Data.Caption;
        Evaluate(style, true);
        TakeMessages();
        const std::vector<Edit> edits = Edits();
        std::string done;
        std::vector<Redrawn> redraws;
        for (int n = 0; n < kEditsPerSequence; ++n) {
            const std::string what = Pick(random, edits)(random, style);
            if (what.empty()) continue;
            done += "  " + what + "\n";
            const auto [redrawn, whole] = RedrawAndWhole(style);
            ASSERT_EQ(redrawn, whole) << fixture << ", style " << caption << ", seed " << seed << ", edits:\n"
                                      << done << "redraw against whole evaluation:\n"
                                      << Differences(redrawn, whole);
            const std::string path = (scratch.path() / ("edit" + std::to_string(n) + ".lw4")).string();
            ASSERT_TRUE(lw::WriteProjectFile(path));
            redraws.push_back({done, redrawn, path});
        }
        for (const Redrawn& redraw : redraws) {
            std::string opened = redraw.path;
            ASSERT_TRUE(lw::OpenProjectFile(opened));
            const std::vector<lw::PieceStyle> reopened = lw::StylesInEvaluationOrder();
            ASSERT_EQ(reopened.size(), styles.size());
            lw::StyleTree* again = reopened[drawn].style;
            ASSERT_TRUE(Evaluate(*again, true));
            // A condition typed with "<" does not come back from the file as it was written: such a
            // project is compared with the whole evaluation only, and so are the edits after it.
            const std::vector<std::string> messages = TakeMessages();
            if (std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
                    return message.rfind("Get Code Error: Error in Point", 0) == 0;
                }))
                return;
            const Shown shown = Take(*again);
            ASSERT_EQ(redraw.shown, shown)
                << fixture << ", style " << caption << ", seed " << seed << ", edits:\n"
                << redraw.edits << "redraw against Show after opening afresh:\n"
                << Differences(redraw.shown, shown);
            ++m_independent;
        }
    }

    int m_independent = 0;  // redraws held against an independent evaluation
    TempDir scratch;
};

TEST_F(RandomEditsTest, EveryRedrawAfterAnEditDrawsWhatAWholeEvaluationDraws)
{
    const std::vector<std::string> fixtures = DrawingFixtures();
    ASSERT_GE(fixtures.size(), 10u) << "the fixtures that draw are missing";
    unsigned seed = kFirstSeed;
    int sequences = kSequencesPerFixture;
    if (const char* many = std::getenv("LW_RANDOM_COUNT")) sequences = std::atoi(many);
    for (const std::string& fixture : fixtures)
        for (int n = 0; n < sequences; ++n) {
            RunSequence(fixture, seed++);
            if (HasFatalFailure()) return;
        }
    std::cout << fixtures.size() << " fixtures, " << m_independent
              << " redraws each equal to the saved project's Show in a new interpreter\n";
}

// The same edits with every kept tree and text checked against the tree its code parses into and the
// text written afresh, and each whole evaluation made with no cache at all.
TEST_F(RandomEditsTest, EveryKeptTreeAndTextIsWhatFreshWorkMakes)
{
    const std::vector<std::string> fixtures = DrawingFixtures();
    ASSERT_GE(fixtures.size(), 10u) << "the fixtures that draw are missing";
    const lw::ScopedCodeCaches checked(lw::CodeCacheMode::Checked);
    wholeCaches = lw::CodeCacheMode::Off;
    lw::TakeCodeCacheFaults();
    const unsigned long long before = lw::CodeCacheUse().checked;
    unsigned seed = kFirstSeed + 1000;
    for (const std::string& fixture : fixtures) {
        RunSequence(fixture, seed++);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(lw::CodeCacheUse().checked, before) << "no kept tree or text was reused";
    EXPECT_EQ(lw::TakeCodeCacheFaults(), std::vector<std::string>{});
}

// A kept tree that no longer matches its code is found by the check, and the tree of the code serves.
TEST_F(RandomEditsTest, AKeptTreeThatDiffersFromItsCodeIsAFault)
{
    OpenData("runtime/placed/stopsplacing.lw4");
    lw::StyleTree& front = Style("Front", "Front");
    ASSERT_TRUE(Evaluate(front, true));
    TakeMessages();
    const Shown whole = Take(front);
    lw::pMacPointType kept;
    for (const lw::pMacPointType& point : front.Data.Points)
        if (!kept && point && point->Modifier.tree && point->Modifier.item == point.get()) kept = point;
    ASSERT_TRUE(kept) << "no point keeps its tree";
    const auto spoiltTree = kept->Modifier.tree;  // alive after the check drops it
    lw::Symbol* spoilt = spoiltTree->Find(lw::SymKind::StmList);
    ASSERT_NE(spoilt, nullptr);
    const int kind = spoilt->kind;
    spoilt->kind = static_cast<int16_t>(lw::SymKind::Block);  // no parse makes a list of that kind
    const lw::ScopedCodeCaches checked(lw::CodeCacheMode::Checked);
    lw::TakeCodeCacheFaults();
    ASSERT_TRUE(Evaluate(front, false));
    EXPECT_EQ(lw::TakeCodeCacheFaults(),
              std::vector<std::string>{"the kept tree of a point differs from the tree of its code"});
    EXPECT_EQ(Take(front), whole);
    spoilt->kind = static_cast<int16_t>(kind);
}

// The faults the random edits are there to keep away, each from the project that showed it: a step that
// stops placing a name, and code that sets a name nothing places and is then mended.
TEST_F(RandomEditsTest, EditsThatOnceLeftTheDrawingBehindDrawWhatAWholeEvaluationDraws)
{
    struct Case {
        const char* name;
        const char* fixture;
        std::function<void(lw::StyleTree&)> edit;
        std::map<std::string, std::string> expected;  // after the edit's redraw
    };
    const auto slip = [](lw::StyleTree& style, const char* name) {
        lw::pMacPointType mark = style.FindPoint("Mark");
        if (!mark) {
            mark = lw::MakePoint(lw::kCodeKind);
            mark->SetNameRaw("Mark");
            style.AppendPoint(mark);
        }
        mark->CodeData = std::string("@Point[") + name + "].X = @Point[Pocket].X + 5;\r\n@Point[" + name +
                         "].Y = @Point[Pocket].Y + 4;";
    };
    const Case cases[] = {
        {"a step that stops placing PocketMark",
         "runtime/placed/stopsplacing.lw4",
         [](lw::StyleTree& style) { style.FindPoint("Pocket")->SetMeasVarOffset("X", -3); },
         {{"point PocketMark", "0,0"},
          {"point Flap", "-1,0 -1,0"},
          {"point PocketEnd", "1,0 1,0"},
          {"measure MarkDepth", "0"},
          {"point Tab", "0,-1 0,-1"}}},
        {"code that sets Makr, a name nothing places",
         "runtime/placed/stopsplacing.lw4",
         [&](lw::StyleTree& style) { slip(style, "Makr"); },
         {{"point Start", "0,0 0,0"}, {"point Pocket", "4,-6 4,-6"}, {"point Mark", "0,0 0,0"}}},
        {"the same code mended",
         "runtime/placed/stopsplacing.lw4",
         [&](lw::StyleTree& style) {
             slip(style, "Makr");
             Evaluate(style, false);
             slip(style, "Mark");
         },
         {{"point Start", "0,0 0,0"}, {"point Mark", "9,-2 9,-2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenData(c.fixture);
        lw::StyleTree& front = Style("Front", "Front");
        ASSERT_TRUE(Evaluate(front, true));
        ASSERT_EQ(Take(front).values.at("point PocketMark"), "4,-8");
        TakeMessages();
        c.edit(front);
        const auto [redrawn, whole] = RedrawAndWhole(front);
        EXPECT_EQ(redrawn, whole) << Differences(redrawn, whole);
        for (const auto& [name, value] : c.expected) EXPECT_EQ(redrawn.values.at(name), value) << name;
    }
}

// A reference to a name nothing places never reaches Start's element: the window and the macro give it
// an element of its own, the code check tells it once, and Create Macro refuses naming the point.
TEST_F(RandomEditsTest, ANameNothingPlacesIsToldAndNeverStart)
{
    OpenData("runtime/placed/stopsplacing.lw4");
    lw::StyleTree& front = Style("Front", "Front");
    const lw::pMacPointType mark = lw::MakePoint(lw::kCodeKind);
    mark->SetNameRaw("Mark");
    mark->CodeData = "@Point[Makr].X = @Point[Pocket].X + 5;\r\n@Point[Makr].Y = @Point[Pocket].Y + 4;";
    front.AppendPoint(mark);

    const std::string translated = lw::NewLWParseMacro(&front)->TranslateCode(mark->CodeData);
    const std::string own = "x[" + lw::IntToText(project().PointArraySize()) + "]";
    EXPECT_EQ(translated.find("x[0]"), std::string::npos) << translated;
    EXPECT_NE(translated.find(own), std::string::npos) << translated;
    EXPECT_EQ(lw::UnplacedPointReferences(project()),
              std::vector<lw::Message>{"Style Front, point Mark: Point Makr not found"});
    EXPECT_EQ(lw::UnplacedPointReferencesText(lw::UnplacedPointReferences(project())),
              "The macro was not created: code names a point that nothing places.\n"
              "Style Front, point Mark: Point Makr not found\n"
              "Correct the name in the code, or add the point.");

    // Told for each reference the analysis meets; the program's facade shows it once per command.
    ASSERT_TRUE(Evaluate(front, true));
    const std::vector<std::string> told = TakeMessages();
    ASSERT_FALSE(told.empty());
    for (const std::string& message : told)
        EXPECT_EQ(message, "Point Dependent on point error: Point Makr not found (Dependent point is Mark)");
    EXPECT_EQ(Place("Start"), "0,0");
    mark->CodeData = "@Point[Mark].X = 1;";
    EXPECT_TRUE(lw::UnplacedPointReferences(project()).empty());
}

}  // namespace
}  // namespace lwtest

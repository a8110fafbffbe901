// Small random projects, each drafted for every choice a wearer can make: the windows of the chosen
// styles, with the Style Manager on the same choices, draw what the macro's run holds, or the designer is
// told at Show; and an item that reads a name none of the wearer's styles places is told at Show and at
// Create Macro. A failing project names its seed; LW_RANDOM_SEED=<seed> runs that one alone, and
// LW_RANDOM_KEEP=<folder> keeps each project run as <folder>/random<seed>.lw4.
#include "randomprojects.h"
#include "evaluationfixture.h"
#include "wearerruns.h"

#include "model/pointnames.h"
#include "model/project.h"
#include "projectfiles/projectio.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace lwtest {
namespace {

// The names between "@Point[" and "]" in the code.
void CodeReads(std::string_view code, Strings& names)
{
    static constexpr std::string_view kOpen = "@Point[";
    for (size_t at = code.find(kOpen); at != std::string_view::npos; at = code.find(kOpen, at)) {
        at += kOpen.size();
        const size_t end = code.find(']', at);
        if (end == std::string_view::npos) return;
        names.emplace_back(code.substr(at, end - at));
    }
}

// The names the item reads: its parameters, its code or condition, and a step's results' (their own
// names aside).
void ItemReads(const lw::LoomwiseRoot& item, Strings& names)
{
    for (const lw::StringElement* entry : item.Points)
        if (entry && !entry->value.empty()) names.push_back(entry->value);
    const auto* point = dynamic_cast<const lw::MacPointType*>(&item);
    if (!point) return;
    CodeReads(point->CodeData, names);
    for (const lw::LWList<lw::LoomwiseRoot>* results : {&point->True, &point->False})
        for (const lw::pLoomwiseRoot& result : *results)
            if (result) ItemReads(*result, names);
    std::erase(names, point->Name);
}

// Every name the style's points and outlines read, and the points of the DIST measurements its points
// read that no style up to it places (a distance measured from one of them is measured from nothing,
// whatever piece the other point lies in).
Strings StyleReads(const lw::StyleTree& style, const std::set<std::string>& placed)
{
    Strings names;
    for (const lw::pMeasureType& measure : lw::GetProject()->Measurements) {
        if (!measure || measure->GetType() != "DIST") continue;
        const bool read = std::any_of(
            style.Data.Points.begin(), style.Data.Points.end(),
            [&](const lw::pMacPointType& point) { return point && point->UsesMeasure(measure->Name); });
        if (!read) continue;
        for (const std::string& name : {measure->GetPointParam("From"), measure->GetPointParam("To")})
            if (!placed.count(name)) names.push_back(name);
    }
    for (const lw::pMacPointType& point : style.Data.Points)
        if (point) ItemReads(*point, names);
    for (const lw::ObjectType* object : style.Data.Objects)
        if (object)
            for (const lw::ConnectionType* vertex : object->Connections)
                if (vertex) names.push_back(vertex->PointName);
    std::erase(names, std::string(lw::kStartKind));
    return names;
}

bool Says(const Strings& messages, const std::string& name)
{
    const std::string text = " uses point " + name + ", ";
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& message) { return message.find(text) != std::string::npos; });
}

class RandomProjectTest : public EvaluationTest {
protected:
    RandomProjectTest()
    {
        UseProgramDefinitions();
        lw::SetBuiltinRegistration(RegisterWearerBuiltins);  // the base puts its predecessor back
    }

    // Drafts the seed's project for every wearer; a fault is reported with the seed and what it met.
    void Draft(uint32_t seed, const RandomShapes& shapes)
    {
        const RandomProject made = MakeRandomProject(seed, shapes);
        SCOPED_TRACE("seed " + std::to_string(seed) + " (" + made.summary +
                     "); rerun it alone with LW_RANDOM_SEED=" + std::to_string(seed) +
                     ", keep it with LW_RANDOM_KEEP=<folder>");
        std::string path = RandomProjectPath(m_folder.path().string(), seed);
        std::ofstream(path, std::ios::binary) << made.text;
        ASSERT_TRUE(lw::OpenProjectFile(path)) << made.text;
        TakeMessages();
        const std::string macro = lw::theMacroWriter->GenerateMacro(1, false, true);
        const Strings created = TakeMessages();
        std::vector<Drafted> drafted;
        for (const auto& [choice, run] : EveryRun(macro, 128)) {
            const std::vector<lw::StyleTree*> chosen = Choose(choice.styles);
            ASSERT_FALSE(chosen.empty());
            std::string wearer;
            for (const lw::StyleTree* style : chosen) wearer += " " + style->Data.Caption;
            SCOPED_TRACE("wearer of" + wearer);
            ++m_wearers;
            ASSERT_TRUE(run.finished);
            ASSERT_EQ(StyleNumbers(run), choice.styles);
            std::set<std::string> placed;
            Drafted& lines = drafted.emplace_back(Drafted{choice.styles, {}, {}});
            for (lw::StyleTree* style : chosen) {
                SCOPED_TRACE(style->Data.Caption);
                const Strings names = lw::NamesStylePlaces(*style);
                placed.insert(names.begin(), names.end());
                ASSERT_TRUE(Evaluate(*style, true));
                const Strings shown = TakeMessages();
                const Strings window = WindowLines(*style, {}, Macro());
                const Strings drawn = MacroShows(*style, {}, run);
                lines.lines[style] = drawn;
                lines.outlines[style] = OwnOutlines(*style, run.outlines);
                if (window != drawn) {
                    EXPECT_FALSE(shown.empty())
                        << "the window draws other than the macro, and nothing is told\n"
                        << Joined(window) << "--- the macro:\n"
                        << Joined(drawn);
                    m_excused += Differences(window, drawn);
                }
                for (const std::string& name : StyleReads(*style, placed)) {
                    if (placed.count(name)) continue;
                    ++m_lacks;
                    EXPECT_TRUE(Says(shown, name)) << "Show tells no lack of " << name << ":\n"
                                                   << Joined(shown);
                    EXPECT_TRUE(Says(created, name)) << "Create Macro tells no lack of " << name << ":\n"
                                                     << Joined(created);
                }
            }
            CheckDistances(chosen, run, created);
            // The last piece's window draws every piece's outlines, as the macro does at its end.
            const std::map<std::string, Strings> outlines = Outlines(*chosen.back()->Drawing);
            for (const auto& [name, nodes] : run.outlines) {
                const auto window = outlines.find(name);
                ASSERT_NE(window, outlines.end()) << name << " is not in the window";
                EXPECT_EQ(nodes, window->second) << name;
            }
        }
        if (shapes.parentSelections) CheckStylesNoWearerChooses(drafted);
    }

    // The lines of the style's own points and of the measurements its points read: the window lists the
    // points of the style the Style Manager is on, which lacks what its children add, where a wearer has a
    // child's; a measurement an earlier piece's style computes for its own points alone is no part of
    // what the style draws.
    static Strings OwnLines(const lw::StyleTree& style, const Strings& lines)
    {
        Strings own;
        for (const std::string& line : lines) {
            std::istringstream words(line);
            std::string kind, name;
            words >> kind >> name;
            const bool read = std::any_of(
                style.Data.Points.begin(), style.Data.Points.end(),
                [&](const lw::pMacPointType& point) { return point && point->UsesMeasure(name); });
            if (kind == "point" ? lw::StylePlaces(style, name) : read) own.push_back(line);
        }
        return own;
    }

    // What the macro held for each chosen style of one wearer, and the outlines of the style's objects.
    struct Drafted {
        std::vector<int> styles;
        std::map<const lw::StyleTree*, Strings> lines;
        std::map<const lw::StyleTree*, std::map<std::string, Strings>> outlines;
    };

    // The outlines of the style's own objects among those given.
    static std::map<std::string, Strings> OwnOutlines(const lw::StyleTree& style,
                                                      const std::map<std::string, Strings>& outlines)
    {
        std::map<std::string, Strings> own;
        for (const lw::ObjectType* object : style.Data.Objects)
            if (object && outlines.count(object->Name)) own[object->Name] = outlines.at(object->Name);
        return own;
    }

    // The lines in which two listings differ, counted either way.
    static size_t Differences(const Strings& a, const Strings& b)
    {
        size_t count = 0;
        for (const std::string& line : a) count += std::find(b.begin(), b.end(), line) == b.end();
        for (const std::string& line : b) count += std::find(a.begin(), a.end(), line) == a.end();
        return count;
    }

    // The Style Manager on a style of an earlier piece that no wearer chooses (one with choices below
    // it, the head of a chain of only children; not the root, the piece's own drawing), the other pieces
    // on a wearer's choices: a later piece's window draws what the macro gives some wearer who chooses
    // below that style and the same for the other pieces, or the designer is told at Show.
    void CheckStylesNoWearerChooses(const std::vector<Drafted>& drafted)
    {
        const std::vector<lw::PieceType*> pieces(lw::GetProject()->Pieces.begin(),
                                                 lw::GetProject()->Pieces.end());
        std::vector<std::vector<int>> choices;
        for (const Drafted& wearer : drafted) choices.push_back(wearer.styles);
        for (const UnchosenWindow& unchosen : WindowsNoWearerChooses(choices)) {
            const Drafted& wearer = drafted[unchosen.wearer];
            const size_t p = unchosen.piece;
            SCOPED_TRACE("the Style Manager on " + unchosen.above->Data.Caption);
            Choose(wearer.styles);
            pieces[p]->SetSelectedStyle(unchosen.style);
            for (size_t later = p + 1; later < pieces.size(); ++later) {
                lw::StyleTree* style = pieces[later]->StyleAt(wearer.styles[later], false);
                ASSERT_TRUE(Evaluate(*style, true));
                const Strings shown = TakeMessages();
                const Strings window = OwnLines(*style, WindowLines(*style, {}, Macro()));
                const std::map<std::string, Strings> outlines =
                    style->Drawing ? OwnOutlines(*style, Outlines(*style->Drawing))
                                   : std::map<std::string, Strings>{};
                // The wearers who make the same other choices and one below the style; where
                // the rules leave none, the window draws choices no wearer makes together.
                std::vector<const Drafted*> below;
                for (size_t other : WearersBelow(choices, unchosen, later))
                    if (drafted[other].lines.count(style)) below.push_back(&drafted[other]);
                if (below.empty()) continue;
                const bool some = std::any_of(below.begin(), below.end(), [&](const Drafted* other) {
                    return OwnLines(*style, other->lines.at(style)) == window &&
                           other->outlines.at(style) == outlines;
                });
                const Drafted& first = *below.front();
                EXPECT_TRUE(some || !shown.empty())
                    << style->Data.Caption << " draws what no wearer gets, and nothing is told\n"
                    << Joined(window) << OutlinesText(outlines) << "--- a wearer of "
                    << pieces[p]->StyleAt(first.styles[p], false)->Data.Caption << " gets:\n"
                    << Joined(OwnLines(*style, first.lines.at(style)))
                    << OutlinesText(first.outlines.at(style));
                if (!some)
                    m_excused += Differences(window, OwnLines(*style, first.lines.at(style))) +
                                 (first.outlines.at(style) == outlines ? 0 : 1);
                const bool every = std::all_of(below.begin(), below.end(), [&](const Drafted* other) {
                    return OwnLines(*style, other->lines.at(style)) == window &&
                           other->outlines.at(style) == outlines;
                });
                ++m_unchosen.windows;
                m_unchosen.told += !shown.empty();
                m_unchosen.toldAlike += every && !shown.empty();
            }
        }
    }

    // A DIST measurement that a chosen style reads, both of whose points the wearer's styles up to that
    // one place, holds their distance as the reader saw them, when its style's function ended (not only at
    // the end of the run, where a later style may have moved a point and measured again), or Create Macro
    // tells of it.
    void CheckDistances(const std::vector<lw::StyleTree*>& chosen, const WearerRun& run,
                        const Strings& created)
    {
        const lw::LoomwiseDataClass& project = *lw::GetProject();
        for (const lw::pMeasureType& measure : project.Measurements) {
            if (!measure || measure->GetType() != "DIST") continue;
            const std::string from = measure->GetPointParam("From");
            const std::string to = measure->GetPointParam("To");
            std::set<std::string> placed{std::string(lw::kStartKind)};
            for (const lw::StyleTree* style : chosen) {
                const Strings names = lw::NamesStylePlaces(*style);
                placed.insert(names.begin(), names.end());
                const bool read = std::any_of(style->Data.Points.begin(), style->Data.Points.end(),
                                              [&](const lw::pMacPointType& point) {
                                                  return point && point->UsesMeasure(measure->Name);
                                              });
                if (!read || !placed.count(from) || !placed.count(to)) continue;
                const Arrays* seen = run.starts.AfterStyle(*style, run.end);
                if (!seen) continue;
                const auto at = [&](const std::string& name, const char* axis) {
                    return seen->At(axis, lw::PointNameIndex(project, name));
                };
                const double distance = std::hypot(at(to, "x") - at(from, "x"), at(to, "y") - at(from, "y"));
                const double value = seen->At("Var", project.MeasureIndex(measure->Name));
                if (std::abs(value - distance) < 1e-6) continue;
                const std::string named = "Measurement " + measure->Name + " ";
                const bool told = std::any_of(created.begin(), created.end(), [&](const std::string& line) {
                    return line.find(named) != std::string::npos;
                });
                EXPECT_TRUE(told) << measure->Name << " from " << from << " to " << to << " is " << value
                                  << " where " << style->Data.Caption << " reads it, their distance "
                                  << distance << ", and nothing is told";
                if (told) ++m_excused;
            }
        }
    }

    static std::string OutlinesText(const std::map<std::string, Strings>& outlines)
    {
        std::string text;
        for (const auto& [name, nodes] : outlines) {
            text += "outline " + name + ":";
            for (const std::string& node : nodes) text += " " + node;
            text += "\n";
        }
        return text;
    }

    static std::string Joined(const Strings& lines)
    {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }

    // Drafts every seed, stopping at the first project that fails.
    void DraftAll(uint32_t first, uint32_t count, const RandomShapes& shapes)
    {
        const std::vector<uint32_t> seeds = RandomSeeds(first, count);
        for (const uint32_t seed : seeds) {
            Draft(seed, shapes);
            if (HasFailure()) return;
        }
        std::cout << seeds.size() << " projects, " << m_wearers << " wearers, " << m_lacks
                  << " reads of a name no style of the wearer places, each told; " << m_excused
                  << " values drawn otherwise than a wearer gets them, each where a message was shown\n";
        if (m_unchosen.windows > 0)
            std::cout << m_unchosen.windows << " windows drawn with a style no wearer chooses, "
                      << m_unchosen.told << " with a message, " << m_unchosen.toldAlike
                      << " of them where every wearer below gets what the window draws\n";
    }

private:
    TempDir m_folder;
    int m_wearers = 0;
    int m_lacks = 0;
    size_t m_excused = 0;
    struct {
        size_t windows = 0;
        size_t told = 0;
        size_t toldAlike = 0;
    } m_unchosen;
};

// The shapes every project may take.
TEST_F(RandomProjectTest, EveryWearerGetsWhatTheWindowsDrawOrTheDesignerIsTold)
{
    DraftAll(1, 300, {});
}

// Shapes that once met faults: measurements over names only results place, tests of a style with
// choices below it, and measurements a style asks that a table lists.
TEST_F(RandomProjectTest, MeasurementsTakenToNamesOnlyResultsPlace)
{
    DraftAll(1001, 300, {.measuresOverPlacedNames = true});
}

TEST_F(RandomProjectTest, CodeTestingAStyleWithChoicesBelowIt)
{
    DraftAll(2001, 300, {.styleTestsOfParents = true});
}

// The windows drawn with the Style Manager on a style no wearer chooses (one with choices below it, the
// head of a chain of only children): a later piece's window draws what some wearer below it gets, or the
// designer is told (seed 2132: C2's code tests @Style[B22] and @Style[B211], both below B2; seed 2236:
// C131 reads FrontMark, which F2 lacks and every choice below it places). The second run writes
// @Style[..] in forms that hold for no wearer whose style has choices below it.
TEST_F(RandomProjectTest, WindowsOfAStyleNoWearerChooses)
{
    DraftAll(2001, 300, {.styleTestsOfParents = true, .parentSelections = true});
}

TEST_F(RandomProjectTest, AStylesValueUsedOtherwiseThanInATestOfAPiecesValue)
{
    DraftAll(4001, 300,
             {.styleTestsOfParents = true, .styleValuesOtherwise = true, .parentSelections = true});
}

// Styles below others that move an inherited point: a window drawn with the Style Manager on the style
// above draws that style's point, which no wearer below it gets.
TEST_F(RandomProjectTest, StylesBelowOthersMovingAnInheritedPoint)
{
    DraftAll(5001, 300, {.styleTestsOfParents = true, .childrenRedefine = true, .parentSelections = true});
}

TEST_F(RandomProjectTest, AStyleAskingAMeasurementTheTableLists)
{
    DraftAll(3001, 300, {.askedTableMeasures = true});
}

}  // namespace
}  // namespace lwtest

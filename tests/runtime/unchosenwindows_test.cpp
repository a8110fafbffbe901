// The windows of later pieces drawn with the Style Manager on a style no wearer chooses, over small
// random projects: a window that tells it draws something "otherwise than a wearer of" a choice below
// that style gets it draws some item (a point, a measurement it reads, an outline) otherwise than the
// macro gives every wearer below that style with the same other choices; and a window that draws an
// item otherwise than every such wearer gets it tells something. A failing project names its seed;
// LW_RANDOM_SEED=<seed> runs that one alone.
#include "evaluationfixture.h"
#include "randomprojects.h"
#include "wearerruns.h"

#include "foundation/sanitizers.h"
#include "model/namescopes.h"
#include "model/project.h"
#include "projectfiles/projectio.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace lwtest {
namespace {

const std::string kOtherwise = " otherwise than a wearer of ";

std::string Joined(const Strings& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The names the style's steps' results place that no point of the style has.
Strings ResultNames(const lw::StyleTree& style)
{
    Strings names;
    for (std::string& name : lw::NamesStylePlaces(style))
        if (!style.FindPoint(name)) names.push_back(std::move(name));
    return names;
}

bool TellsOtherwise(const Strings& messages)
{
    return std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
        return message.find(kOtherwise) != std::string::npos;
    });
}

// The wearers the messages say the window draws otherwise than: X of each "otherwise than a wearer of X
// gets it".
std::set<std::string> NamedWearers(const Strings& messages)
{
    std::set<std::string> named;
    for (const std::string& message : messages)
        for (size_t at = message.find(kOtherwise); at != std::string::npos;
             at = message.find(kOtherwise, at + 1)) {
            const size_t from = at + kOtherwise.size();
            named.insert(message.substr(from, message.find(" gets it", from) - from));
        }
    return named;
}

// What the style draws of its own: the lines of the points it places and of the measurements its points
// and outlines read, then the nodes of its outlines.
Strings OwnItems(const lw::StyleTree& style, const Strings& lines,
                 const std::map<std::string, Strings>& outlines)
{
    Strings own;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string kind, name;
        words >> kind >> name;
        const bool read =
            std::any_of(style.Data.Points.begin(), style.Data.Points.end(),
                        [&](const lw::pMacPointType& point) { return point && point->UsesMeasure(name); }) ||
            std::any_of(style.Data.Objects.begin(), style.Data.Objects.end(),
                        [&](const lw::ObjectType* object) { return object && object->UsesMeasure(name); });
        if (kind == "point" ? lw::StylePlaces(style, name) : read) own.push_back(line);
    }
    for (const lw::ObjectType* object : style.Data.Objects) {
        if (!object) continue;
        own.push_back("outline " + object->Name);
        const auto nodes = outlines.find(object->Name);
        if (nodes != outlines.end()) own.insert(own.end(), nodes->second.begin(), nodes->second.end());
    }
    return own;
}

class UnchosenWindowTest : public EvaluationTest {
protected:
    UnchosenWindowTest()
    {
        UseProgramDefinitions();
        lw::SetBuiltinRegistration(RegisterWearerBuiltins);
    }

    // What one wearer's macro run drew of each later style it chose.
    struct Drafted {
        std::vector<int> styles;
        std::map<const lw::StyleTree*, Strings> items;
    };

    void DraftAll(uint32_t first, uint32_t count, const RandomShapes& shapes)
    {
        const std::vector<uint32_t> seeds = RandomSeeds(first, count);
        for (uint32_t seed : seeds) {
            Draft(seed, shapes);
            if (HasFatalFailure()) return;
        }
        std::cout << seeds.size() << " projects, " << m_windows << " windows of a style no wearer chooses, "
                  << m_differing << " drawing an item otherwise than every wearer below it gets it, "
                  << m_told << " telling so, " << m_toldSame << " telling so with no item drawn otherwise, "
                  << m_otherLines << " drawing an item otherwise told by a lack or a style's test alone, "
                  << m_namedKeptOut << " naming a wearer the rules keep out\n";
        EXPECT_EQ(m_toldSame, 0);
    }

    void Draft(uint32_t seed, const RandomShapes& shapes)
    {
        const RandomProject made = MakeRandomProject(seed, shapes);
        SCOPED_TRACE("seed " + std::to_string(seed) + " (" + made.summary +
                     "); rerun it alone with LW_RANDOM_SEED=" + std::to_string(seed));
        std::string path = (m_folder.path() / ("random" + std::to_string(seed) + ".lw4")).string();
        if (const char* keep = std::getenv("LW_RANDOM_KEEP"))
            path = std::string(keep) + "/random" + std::to_string(seed) + ".lw4";
        std::ofstream(path, std::ios::binary) << made.text;
        ASSERT_TRUE(lw::OpenProjectFile(path)) << made.text;
        TakeMessages();
        const std::string macro = lw::theMacroWriter->GenerateMacro(1, false, true);
        TakeMessages();
        std::vector<Drafted> drafted;
        for (const Choice& choice : EveryChoice(macro, 128)) {
            const std::vector<lw::StyleTree*> chosen = Choose(choice.styles);
            ASSERT_FALSE(chosen.empty());
            const WearerRun run = RunMacro(macro, choice.script);
            ASSERT_TRUE(run.finished);
            Drafted& wearer = drafted.emplace_back(Drafted{choice.styles, {}});
            for (lw::StyleTree* style : chosen)
                wearer.items[style] =
                    OwnItems(*style, MacroShows(*style, ResultNames(*style), run), run.outlines);
        }
        CheckWindows(drafted);
    }

    // Each later piece's window with the Style Manager on a style of an earlier piece that no wearer
    // chooses, the other pieces on the choices of some wearer below it.
    void CheckWindows(const std::vector<Drafted>& drafted)
    {
        const std::vector<lw::PieceType*> pieces(lw::GetProject()->Pieces.begin(),
                                                 lw::GetProject()->Pieces.end());
        std::vector<std::vector<int>> choices;
        for (const Drafted& wearer : drafted) choices.push_back(wearer.styles);
        std::set<std::pair<size_t, std::vector<int>>> done;
        for (const UnchosenWindow& unchosen : WindowsNoWearerChooses(choices)) {
            const std::vector<int>& styles = choices[unchosen.wearer];
            const size_t p = unchosen.piece;
            std::vector<int> window = styles;
            window[p] = unchosen.style;
            if (!done.insert({p, window}).second) continue;
            SCOPED_TRACE("the Style Manager on " + unchosen.above->Data.Caption);
            for (size_t later = p + 1; later < pieces.size(); ++later) {
                std::vector<const Drafted*> below;
                for (size_t other : WearersBelow(choices, unchosen, later)) below.push_back(&drafted[other]);
                CheckWindow(styles, *pieces[p], p, unchosen.style,
                            pieces[later]->StyleAt(styles[later], false), below);
            }
        }
    }

    // The window of the later style with the Style Manager on style n of the earlier piece (number p),
    // the other pieces on `styles`, against the wearers below that style whom the rules let through
    // (`below`, as the macro's runs found them): a window that tells it draws otherwise than a wearer
    // names one of them.
    void CheckWindow(const std::vector<int>& styles, lw::PieceType& earlier, size_t p, int n,
                     lw::StyleTree* style, const std::vector<const Drafted*>& below)
    {
        SCOPED_TRACE(style->Data.Caption);
        Choose(styles);
        earlier.SetSelectedStyle(n);
        ASSERT_TRUE(Evaluate(*style, true));
        const Strings shown = TakeMessages();
        const Strings window =
            OwnItems(*style, WindowLines(*style, ResultNames(*style), Macro()),
                     style->Drawing ? Outlines(*style->Drawing) : std::map<std::string, Strings>{});
        ++m_windows;
        const bool differs =
            !below.empty() && std::all_of(below.begin(), below.end(), [&](const Drafted* other) {
                const auto theirs = other->items.find(style);
                return theirs != other->items.end() && theirs->second != window;
            });
        const bool told = TellsOtherwise(shown);
        m_differing += differs;
        m_told += told;
        m_otherLines += differs && !told;
        if (told && !differs) {
            ++m_toldSame;
            ADD_FAILURE() << "told, though a wearer below gets every item as the window draws it:\n"
                          << Joined(shown) << "\n--- the window:\n"
                          << Joined(window);
        }
        std::set<std::string> wearers;
        for (const Drafted* other : below)
            wearers.insert(earlier.StyleAt(other->styles[p], false)->Data.Caption);
        for (const std::string& named : NamedWearers(shown))
            if (!wearers.count(named)) {
                ++m_namedKeptOut;
                ADD_FAILURE() << "told of a wearer of " << named
                              << ", whom the rules keep from this window:\n"
                              << Joined(shown);
            }
        EXPECT_TRUE(!differs || !shown.empty())
            << "the window draws otherwise than every wearer below gets it, and nothing is told\n"
            << Joined(window) << "--- a wearer below gets:\n"
            << Joined(below.front()->items.at(style));
    }

private:
    TempDir m_folder;
    int m_windows = 0;
    int m_differing = 0;
    int m_told = 0;
    int m_toldSame = 0;
    int m_otherLines = 0;    // a lack or a test of a style's value, told in the same box
    int m_namedKeptOut = 0;  // a wearer named whom the rules keep from the window
};

TEST_F(UnchosenWindowTest, AWindowTellsWhatItDrawsOtherwiseExactlyWhenEveryWearerBelowGetsAnItemOtherwise)
{
    DraftAll(2001, 300, {.styleTestsOfParents = true, .parentSelections = true});
}

TEST_F(UnchosenWindowTest, StylesBelowOthersMovingAnInheritedPoint)
{
    DraftAll(5001, 300, {.styleTestsOfParents = true, .childrenRedefine = true, .parentSelections = true});
}

// Seed 5923: Collar's root, which a wearer gets only where the rules leave Collar's popup nothing to
// offer (Back on B121), drawn with the Style Manager on B1: B13 draws Collar as the window does, but no
// wearer of B13 gets Collar's root; the window draws otherwise than B121's wearers get it.
TEST_F(UnchosenWindowTest, AWindowOfARootWearersGetOnlyByTheRules)
{
    DraftAll(5923, 1, {.styleTestsOfParents = true, .childrenRedefine = true, .parentSelections = true});
}

// Rules on the choices below a style as well as on a root's children, and more of them: a wearer below
// a style no wearer chooses is one they let through with the other pieces as the window draws them.
TEST_F(UnchosenWindowTest, WearersBelowAreThoseTheRulesLetThrough)
{
    DraftAll(
        7401, 300,
        {.styleTestsOfParents = true, .childrenRedefine = true, .parentSelections = true, .moreRules = true});
}

// Seed 1449: Back's root is a wearer's only with Front on F112, which every child of Back's root is
// withheld with. Drawn with the Style Manager on F11 and Back on its root, C1's window was compared with a
// wearer of F111, whom the rules never leave with Back's root.
TEST_F(UnchosenWindowTest, ARootOfAnotherPieceTheRulesGiveOnlySomeWearersBelow)
{
    DraftAll(1449, 1, {.measuresOverPlacedNames = true, .parentSelections = true});
}

TEST_F(UnchosenWindowTest, MeasurementsOverNamesOnlyResultsPlace)
{
    DraftAll(1001, 300, {.measuresOverPlacedNames = true, .parentSelections = true});
}

}  // namespace
}  // namespace lwtest

// Every operation on a name, tried on the random projects as the windows make it: renaming a point, a
// result, a logic step, a measurement result, a style, a piece or a measurement to a fresh name, to a name
// a point, a result or a sibling's result holds, and to a taken name in another letter case; moving a
// piece, a style or a step (the logic editor's arrows, with and without "Show All Points"); deleting a
// point, a result, a step, a style, a piece or a measurement; Use Parent on every step; and a chain of
// such operations in one session. A rename to a fresh name changes no value that any window or any
// wearer's run draws; a rename to a taken name is refused; a move or a deletion that is made keeps the
// wearers the exclusion rules let through (but those of what a deletion takes away) and every value, or
// tells the values it changes at Show and at Create Macro; a refusal names a reader. The project saved
// after each operation draws, opened afresh, what the session draws. A failing project names its seed
// and operation; LW_RANDOM_SEED=<seed> runs that one alone, and LW_RANDOM_KEEP=<folder> keeps each
// project as <folder>/random<seed>.lw4.
#include "../evaluationfixture.h"
#include "../randomprojects.h"
#include "../wearerruns.h"
#include "projectnames.h"

#include "app/viewformlogic.h"
#include "drawing/drawingdata.h"
#include "macrowriter/codecaches.h"
#include "model/objects.h"
#include "model/placedreferences.h"
#include "model/pointnames.h"
#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "projectfiles/projectio.h"
#include "support/testsupport.h"
#include "ui/display/renames.h"
#include "ui/editors/codeeditorlogic.h"
#include "ui/editors/logicrules.h"
#include "ui/editors/steprules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace lwtest {
namespace {

constexpr int kMovedSteps = 2;        // steps of a project moved by the logic editor's arrows
constexpr uint32_t kChainLength = 3;  // operations in one session
constexpr uint32_t kSavedEvery = 3;   // of the single operations, those whose saved project is opened

// --- What every window and every wearer's run draws ---

// The kind of name a rename changes: a point's (results' included), a measurement's, a style's (a
// piece's name is its root style's caption).
enum class Space { Point, Measure, Style };

struct Renaming {
    Space space;
    std::string from;
    std::string to;
};

// One value drawn: for a wearer (each piece's chosen style, "Piece=Style"), in a style's window, in what
// the macro holds when the style's function has ended, or in the run's outlines.
struct Value {
    Strings wearer;
    std::string where;  // "window", "macro", "run"
    std::string style;  // the style's caption; empty for the run's outlines
    std::string kind;   // "point", "measure", "outline"
    std::string name;
    std::string value;
};

struct Drawn {
    std::vector<Value> values;
    std::set<Strings> wearerSet;                         // each wearer's choices ("Piece=Style"), sorted
    std::set<std::string> created;                       // the messages of Create Macro
    std::map<std::string, std::set<std::string>> shown;  // the messages of every Show, by wearer and style
    size_t wearers = 0;
};

std::string Mapped(const std::string& text, Space space, const std::optional<Renaming>& renaming)
{
    return renaming && renaming->space == space && renaming->from == text ? renaming->to : text;
}

std::string WearerText(const Strings& wearer, const std::optional<Renaming>& renaming)
{
    Strings pairs;
    for (const std::string& pair : wearer) {
        const size_t at = pair.find('=');
        pairs.push_back(Mapped(pair.substr(0, at), Space::Style, renaming) + "=" +
                        Mapped(pair.substr(at + 1), Space::Style, renaming));
    }
    std::sort(pairs.begin(), pairs.end());
    std::string text;
    for (const std::string& pair : pairs) text += (text.empty() ? "" : " ") + pair;
    return text;
}

std::string ShownKey(const std::string& wearer, const std::string& style)
{
    return wearer + " | " + style;
}

// The values by a key that names them, the renaming (when given) made in the keys.
std::map<std::string, const Value*> Keyed(const Drawn& drawn, const std::optional<Renaming>& renaming)
{
    std::map<std::string, const Value*> keyed;
    for (const Value& value : drawn.values) {
        const Space space = value.kind == "point"     ? Space::Point
                            : value.kind == "measure" ? Space::Measure
                                                      : Space::Style;
        const std::string name = value.kind == "outline" ? value.name : Mapped(value.name, space, renaming);
        keyed[WearerText(value.wearer, renaming) + " | " + value.where + " " +
              Mapped(value.style, Space::Style, renaming) + " | " + value.kind + " " + name] = &value;
    }
    return keyed;
}

// --- Exclusion rules that keep the order of pieces ---

// The piece that holds the first style of the caption, pieces in order and each tree in pre-order: the
// one an exclusion rule's pair of that caption tests.
const lw::PieceType* FirstHolder(const lw::LoomwiseDataClass& project, const std::string& caption)
{
    for (const lw::PieceType* piece : project.Pieces)
        if (piece && piece->FindStyle(caption)) return piece;
    return nullptr;
}

// The exclusion rules that keep the lower piece below the upper one: the lower piece's rules naming a
// style of the upper one, and any rule naming a caption both hold that the swap would give to the other.
Strings RulesKeepingOrder(const lw::LoomwiseDataClass& project, const lw::PieceType& lower,
                          const lw::PieceType& upper)
{
    Strings found;
    for (const lw::PieceType* piece : project.Pieces) {
        std::vector<lw::StyleTree*> styles;
        piece->Root->CollectSubtree(styles);
        for (const lw::StyleTree* style : styles)
            for (const lw::ExclusionItem* rule : style->Data.PopupSkip)
                for (const lw::PieceStyleType* pair : *rule) {
                    const lw::PieceType* holder = FirstHolder(project, pair->StyleName);
                    const bool both = lower.FindStyle(pair->StyleName) && upper.FindStyle(pair->StyleName);
                    if ((piece == &lower && holder == &upper) ||
                        (both && (holder == &lower || holder == &upper)))
                        found.push_back("an exclusion rule of Style '" + style->Data.Caption + "'");
                }
    }
    return found;
}

// --- The operations ---

// What an operation is to do: be refused, be made, or either.
enum class Expect { Refused, Made, Either };

struct Outcome {
    bool made = false;
    std::string refusal;  // the message of a refusal, if one was shown
    Strings readers;      // the items that read what the operation takes away, found before it
    // A fault the operation meets that is not mended yet: values it changes without a word there are
    // counted, not failed (see the faults named where it is set).
    std::string known;
    // The names a deleted result or step placed itself, in the style given: a point of such a name in
    // that style's windows and below is the deletion's own subject (where another placing stays, the
    // point goes back to it), as a deleted point's values are; its readers are asked as ever.
    std::set<std::string> placedAway;
    std::string placedIn;
    // What a deletion takes away from the wearers: a piece, or styles (the parent of the deleted one
    // may then be chosen in their place).
    std::string removedPiece;
    std::set<std::string> removedStyles;
    std::string removedParent;
};

struct Operation {
    std::string kind;  // the row of the table, as counted
    std::string what;  // printed with a failure
    Expect expect = Expect::Either;
    std::optional<Renaming> renaming;
    std::function<Outcome()> apply;  // made on the project opened afresh
};

class NameOperationsTest : public EvaluationTest {
protected:
    NameOperationsTest()
    {
        UseProgramDefinitions();
        lw::SetBuiltinRegistration(RegisterWearerBuiltins);  // the base puts its predecessor back
    }
    ~NameOperationsTest() override
    {
        lw::CurrentStyleName.clear();
        lw::logicShowAllPoints = false;
    }

    // The messages shown and alerts given since the last call.
    Strings TakeShown()
    {
        Strings messages;
        for (const ScriptedDisplay::Call& call : display.calls())
            if ((call.name == "ShowMessage" || call.name == "ShowAlert") && call.args.size() >= 2)
                messages.push_back(call.args.at(1) + ": " + call.args.at(0));
        display.ClearCalls();
        return messages;
    }

    bool Reopen()
    {
        std::string opened = m_path;
        const bool done = lw::OpenProjectFile(opened);
        TakeShown();
        return done;
    }

    // Every wearer's run and the windows of the styles chosen, with what Show and Create Macro tell.
    Drawn Draw()
    {
        Drawn drawn;
        TakeShown();
        std::set<std::string> measures;
        for (const lw::pMeasureType& measure : lw::GetProject()->Measurements)
            if (measure && !measure->HasType(lw::kNoneName)) measures.insert(measure->Name);
        const std::string macro = lw::theMacroWriter->GenerateMacro(1, false, true);
        for (const std::string& message : TakeShown()) drawn.created.insert(message);
        for (const auto& [choice, run] : EveryRun(macro, 128)) {
            const std::vector<lw::StyleTree*> chosen = Choose(choice.styles);
            if (chosen.empty()) return drawn;
            ++drawn.wearers;
            Strings wearer;
            for (size_t p = 0; p < chosen.size(); ++p)
                wearer.push_back(PieceAt(p)->GetName() + "=" + chosen[p]->Data.Caption);
            const std::string who = WearerText(wearer, std::nullopt);
            Strings sorted = wearer;
            std::sort(sorted.begin(), sorted.end());
            drawn.wearerSet.insert(sorted);
            for (lw::StyleTree* style : chosen) {
                Strings placed;
                for (const std::string& name : lw::NamesStylePlaces(*style))
                    if (!style->FindPoint(name)) placed.push_back(name);
                m_readMeasures.clear();
                for (const lw::pMacPointType& point : style->Data.Points)
                    if (point) ItemMeasures(*point, measures, m_readMeasures);
                Evaluate(*style, true);
                for (const std::string& message : TakeShown())
                    drawn.shown[ShownKey(who, style->Data.Caption)].insert(message);
                Add(drawn, wearer, "window", *style, WindowLines(*style, placed, Macro()));
                Add(drawn, wearer, "macro", *style, MacroShows(*style, placed, run));
                std::set<std::string> own;
                for (const lw::ObjectType* object : style->Data.Objects)
                    if (object) own.insert(object->Name);
                if (style->Drawing)
                    for (const auto& [name, nodes] : Outlines(*style->Drawing))
                        if (own.count(name))
                            AddOutline(drawn, wearer, "window", style->Data.Caption, name, nodes);
            }
            for (const auto& [name, nodes] : run.outlines) AddOutline(drawn, wearer, "run", "", name, nodes);
        }
        return drawn;
    }

    void Add(Drawn& drawn, const Strings& wearer, const std::string& where, const lw::StyleTree& style,
             const Strings& lines)
    {
        for (const std::string& line : lines) {
            std::istringstream words(line);
            Value value{wearer, where, style.Data.Caption, {}, {}, {}};
            words >> value.kind >> value.name;
            std::getline(words, value.value);
            // A measurement draws in a style through the items that read it.
            if (value.kind == "measure" && !m_readMeasures.count(value.name)) continue;
            drawn.values.push_back(std::move(value));
        }
    }

    static void AddOutline(Drawn& drawn, const Strings& wearer, const std::string& where,
                           const std::string& style, const std::string& name, const Strings& nodes)
    {
        std::string text;
        for (const std::string& node : nodes) text += node + "; ";
        drawn.values.push_back({wearer, where, style, "outline", name, text});
    }

    // --- The table of operations, each found by name on the project as first opened ---

    std::vector<Operation> Operations(uint32_t seed)
    {
        std::mt19937 dice(seed * 7919u + 17u);
        const auto pick = [&](size_t n) { return static_cast<size_t>(dice() % std::max<size_t>(n, 1)); };
        const lw::LoomwiseDataClass& project = *lw::GetProject();
        const Names names = Collect(project);
        std::vector<Operation> operations;
        std::set<std::string> placedByResults;
        for (const StepPlace& result : names.results) placedByResults.insert(result.name);
        Strings pointNames;
        for (const auto& [style, point] : names.points) pointNames.push_back(point);

        // The taken names for a point or result of a style: another point's, another result's, a result's
        // of a style that is no ancestor nor descendant of it, and a taken name in another case.
        const auto takenNames = [&](const std::string& style, const std::string& own) {
            std::vector<std::pair<std::string, std::string>> taken;
            Strings others;
            for (const std::string& name : pointNames)
                if (!SameIgnoringCase(name, own)) others.push_back(name);
            if (!others.empty()) taken.emplace_back("a point's name", others[pick(others.size())]);
            Strings results;
            for (const std::string& name : placedByResults)
                if (!SameIgnoringCase(name, own)) results.push_back(name);
            if (!results.empty()) taken.emplace_back("a result's name", results[pick(results.size())]);
            Strings siblings;
            const lw::StyleTree* mine = FindStyle(style);
            for (const StepPlace& result : names.results) {
                const lw::StyleTree* theirs = FindStyle(result.style);
                if (SameIgnoringCase(result.name, own) || !mine || !theirs || IsBelow(mine, theirs) ||
                    IsBelow(theirs, mine))
                    continue;
                if (!StyleOrAboveHas(*mine, result.name)) siblings.push_back(result.name);
            }
            if (!siblings.empty())
                taken.emplace_back("a sibling's result's name", siblings[pick(siblings.size())]);
            const std::string cased = !others.empty() ? others[pick(others.size())] : own;
            taken.emplace_back("a taken name in another case", OtherCase(cased));
            return taken;
        };

        // Renames of a point and of a result.
        for (const bool ofResult : {false, true}) {
            const std::string kind = ofResult ? "rename result" : "rename point";
            const size_t count = ofResult ? names.results.size() : names.points.size();
            if (count == 0) continue;
            const auto subject = [&]() {
                if (!ofResult) return StepPlace{names.points[pick(count)].first, "", 0, ""};
                return names.results[pick(count)];
            };
            for (int target = 0; target < 5; ++target) {
                StepPlace at = subject();
                if (!ofResult) at.name = names.points[pick(count)].second;
                if (!ofResult) {
                    for (const auto& [style, point] : names.points)
                        if (point == at.name) at.style = style;
                }
                const std::string where = ofResult ? at.name + " of step " + at.step + " in " + at.style
                                                   : at.name + " of " + at.style;
                if (target == 0) {
                    const std::string fresh = Fresh();
                    operations.push_back({kind + " to a fresh name", kind + " " + where + " to " + fresh,
                                          Expect::Made, Renaming{Space::Point, at.name, fresh},
                                          [=, this] { return RenameItem(at, ofResult, fresh, true); }});
                    continue;
                }
                const auto taken = takenNames(at.style, at.name);
                const std::string how = taken[static_cast<size_t>(target - 1) % taken.size()].first;
                const std::string name = taken[static_cast<size_t>(target - 1) % taken.size()].second;
                operations.push_back({kind + " to " + how,
                                      kind + " " + where + " to " + name + " (" + how + ")", Expect::Refused,
                                      std::nullopt,
                                      [=, this] { return RenameItem(at, ofResult, name, false); }});
            }
        }

        // Renames of a logic step by the step editor: a fresh name, or a taken one, which is refused.
        std::vector<StepPlace> ownSteps;
        for (const StepPlace& at : names.steps)
            if (const lw::pMacPointType step = StepOf(at); step && !step->UseParent) ownSteps.push_back(at);
        for (int target = 0; target < 3 && !ownSteps.empty(); ++target) {
            const StepPlace at = ownSteps[pick(ownSteps.size())];
            const std::string where = "rename step " + at.step + " in " + at.style;
            if (target == 0) {
                const std::string fresh = Fresh();
                operations.push_back({"rename step to a fresh name", where + " to " + fresh, Expect::Made,
                                      Renaming{Space::Point, at.step, fresh},
                                      [=, this] { return RenameStep(at, fresh, true); }});
                continue;
            }
            const auto taken = takenNames(at.style, at.step);
            const auto& [how, name] = taken[pick(taken.size())];
            operations.push_back({"rename step to " + how, where + " to " + name + " (" + how + ")",
                                  Expect::Refused, std::nullopt,
                                  [=, this, name = name] { return RenameStep(at, name, false); }});
        }

        // Renames of a measurement result by the measurement editor: a fresh name is taken, a
        // measurement's is refused; and a measurement renamed to the name a result writes is refused.
        if (!names.measureResults.empty()) {
            const StepPlace at = names.measureResults[pick(names.measureResults.size())];
            const std::string where =
                "rename measurement result " + at.name + " of step " + at.step + " in " + at.style;
            const std::string fresh = Fresh();
            operations.push_back({"rename measurement result to a fresh name", where + " to " + fresh,
                                  Expect::Made, Renaming{Space::Measure, at.name, fresh},
                                  [=, this] { return RenameMeasureResult(at, fresh, true); }});
            if (!names.measures.empty()) {
                const std::string name = names.measures[pick(names.measures.size())];
                operations.push_back({"rename measurement result to a measurement's name",
                                      where + " to " + name, Expect::Refused, std::nullopt,
                                      [=, this] { return RenameMeasureResult(at, name, false); }});
                const std::string measure = names.measures[pick(names.measures.size())];
                const std::string written = names.measureResults[pick(names.measureResults.size())].name;
                operations.push_back(
                    {"rename measurement to a name a result writes",
                     "rename measurement " + measure + " to " + written + " (a name a result writes)",
                     Expect::Refused, std::nullopt,
                     [=, this] { return RenameMeasureNamed(measure, written); }});
            }
        }

        // Renames of a style, a piece and a measurement: a fresh name is taken, one of its own kind is
        // refused, a point's or a result's name or another case of a taken name may be taken or refused,
        // and if taken changes nothing drawn.
        const auto renames = [&](const std::string& kind, Space space, const Strings& subjects,
                                 const Strings& sameKind,
                                 const std::function<Outcome(std::string, std::string)>& rename) {
            if (subjects.empty()) return;
            for (int target = 0; target < 5; ++target) {
                const std::string subject = subjects[pick(subjects.size())];
                Strings others;
                for (const std::string& name : sameKind)
                    if (name != subject) others.push_back(name);
                std::string how;
                std::string name;
                Expect expect = Expect::Either;
                if (target == 0) {
                    how = "a fresh name";
                    name = Fresh();
                    expect = Expect::Made;
                } else if (target == 1 && !pointNames.empty()) {
                    how = "a point's name";
                    name = pointNames[pick(pointNames.size())];
                } else if (target == 2 && !placedByResults.empty()) {
                    how = "a result's name";
                    name =
                        *std::next(placedByResults.begin(), static_cast<long>(pick(placedByResults.size())));
                } else if (target == 3 && !others.empty()) {
                    how = "a name of its own kind";
                    name = others[pick(others.size())];
                    expect = Expect::Refused;
                } else if (target == 4) {
                    how = "a taken name in another case";
                    name = OtherCase(others.empty() ? subject : others[pick(others.size())]);
                } else {
                    continue;
                }
                std::optional<Renaming> renaming;
                if (expect != Expect::Refused) renaming = Renaming{space, subject, name};
                operations.push_back({kind + " to " + how,
                                      kind + " " + subject + " to " + name + " (" + how + ")", expect,
                                      renaming, [=] { return rename(subject, name); }});
            }
        };
        Strings captions = names.styles;
        captions.insert(captions.end(), names.pieces.begin(), names.pieces.end());
        renames("rename style", Space::Style, names.styles, captions,
                [this](std::string subject, std::string name) { return RenameStyleNamed(subject, name); });
        renames("rename piece", Space::Style, names.pieces, captions,
                [this](std::string subject, std::string name) { return RenameStyleNamed(subject, name); });
        renames("rename measurement", Space::Measure, names.measures, names.measures,
                [this](std::string subject, std::string name) { return RenameMeasureNamed(subject, name); });

        // Moves: every piece above the one before it, every style above its previous sibling.
        for (size_t row = 1; row < names.pieces.size(); ++row)
            operations.push_back({"move a piece",
                                  "move piece " + names.pieces[row] + " above " + names.pieces[row - 1],
                                  Expect::Either, std::nullopt, [this, row] { return MovePieceAbove(row); }});
        for (const std::string& caption : names.styles) {
            const lw::StyleTree* style = FindStyle(caption);
            const lw::StyleTree* parent = style ? lw::StyleTree::FindParent(style) : nullptr;
            if (!parent || parent->FirstChild == style) continue;
            operations.push_back({"move a style", "move style " + caption + " up", Expect::Either,
                                  std::nullopt, [this, caption] { return MoveStyleUp(caption); }});
        }
        // The logic editor's arrows on a few steps, with "Show All Points" and without, where enabled.
        for (int n = 0; n < kMovedSteps && !names.steps.empty(); ++n) {
            const StepPlace at = names.steps[pick(names.steps.size())];
            for (const bool showAll : {false, true})
                for (const int delta : {-1, 1}) {
                    if (!StepMoveOffered(at, showAll, delta)) continue;
                    const std::string how =
                        std::string(delta < 0 ? " up" : " down") + (showAll ? " with Show All Points" : "");
                    operations.push_back(
                        {"move a step" + how, "move step " + at.step + " in " + at.style + how,
                         Expect::Either, std::nullopt, [=, this] { return MoveStepAt(at, showAll, delta); }});
                }
        }

        // Deletions, one of each kind.
        if (!names.points.empty()) {
            const std::string point = names.points[pick(names.points.size())].second;
            operations.push_back({"delete a point", "delete point " + point, Expect::Either, std::nullopt,
                                  [this, point] { return DeletePointNamed(point); }});
        }
        if (!names.results.empty()) {
            const StepPlace at = names.results[pick(names.results.size())];
            operations.push_back({"delete a result",
                                  "delete result " + at.name + " of step " + at.step + " in " + at.style,
                                  Expect::Either, std::nullopt, [this, at] { return DeleteResultAt(at); }});
        }
        if (!names.steps.empty()) {
            const StepPlace at = names.steps[pick(names.steps.size())];
            operations.push_back({"delete a step", "delete step " + at.step + " in " + at.style,
                                  Expect::Either, std::nullopt, [this, at] { return DeleteStepAt(at); }});
        }
        if (!names.styles.empty()) {
            const std::string style = names.styles[pick(names.styles.size())];
            operations.push_back({"delete a style", "delete style " + style, Expect::Either, std::nullopt,
                                  [this, style] { return DeleteStyleNamed(style); }});
        }
        if (names.pieces.size() >= 2) {
            const std::string piece = names.pieces[pick(names.pieces.size())];
            operations.push_back({"delete a piece", "delete piece " + piece, Expect::Either, std::nullopt,
                                  [this, piece] { return DeletePieceNamed(piece); }});
        }
        if (!names.measures.empty()) {
            const std::string measure = names.measures[pick(names.measures.size())];
            operations.push_back({"delete a measurement", "delete measurement " + measure, Expect::Either,
                                  std::nullopt, [this, measure] { return DeleteMeasureNamed(measure); }});
        }

        // Use Parent ticked or cleared on every step, in one of the styles below another that have it.
        std::map<std::string, std::vector<StepPlace>> stepsByName;
        for (const StepPlace& at : names.steps) {
            const lw::StyleTree* style = FindStyle(at.style);
            if (style && lw::StyleTree::FindParent(style)) stepsByName[at.step].push_back(at);
        }
        for (const auto& [step, places] : stepsByName) {
            const StepPlace at = places[pick(places.size())];
            const bool ticked = !StepOf(at)->UseParent;
            operations.push_back({ticked ? "Use Parent ticked" : "Use Parent cleared",
                                  (ticked ? "Use Parent ticked on step " : "Use Parent cleared on step ") +
                                      step + " in " + at.style,
                                  Expect::Either, std::nullopt, [this, at] { return ToggleUseParent(at); }});
        }
        return operations;
    }

    std::string Fresh() { return "Qz" + std::to_string(++m_fresh); }

    static lw::StyleTree* FindStyle(const std::string& caption)
    {
        for (lw::PieceType* piece : lw::GetProject()->Pieces)
            if (lw::StyleTree* style = piece->FindStyle(caption)) return style;
        return nullptr;
    }

    static lw::PieceType* PieceAt(size_t row)
    {
        size_t n = 0;
        for (lw::PieceType* piece : lw::GetProject()->Pieces)
            if (n++ == row) return piece;
        return nullptr;
    }

    static lw::PieceType* PieceOf(const lw::StyleTree& style)
    {
        for (lw::PieceType* piece : lw::GetProject()->Pieces)
            if (piece->HasStyle(&style)) return piece;
        return nullptr;
    }

    static bool IsBelow(const lw::StyleTree* style, const lw::StyleTree* above)
    {
        for (; style; style = lw::StyleTree::FindParent(style))
            if (style == above) return true;
        return false;
    }

    static bool PlacedAway(const Outcome& outcome, const Value& value)
    {
        const lw::StyleTree* deletedIn = FindStyle(outcome.placedIn);
        return value.kind == "point" && outcome.placedAway.count(value.name) && deletedIn &&
               IsBelow(FindStyle(value.style), deletedIn);
    }

    static bool StyleOrAboveHas(const lw::StyleTree& style, const std::string& name)
    {
        for (const lw::StyleTree* each = &style; each; each = lw::StyleTree::FindParent(each))
            if (lw::StylePlaces(*each, name)) return true;
        return false;
    }

    // The style made the current one, as the windows of a style have it.
    static void MakeCurrent(lw::StyleTree& style)
    {
        lw::PieceType* piece = PieceOf(style);
        lw::CurrentPieceIndex = piece ? piece->Index() : 0;
        lw::CurrentStyleName = style.Data.Caption;
    }

    static lw::pMacPointType StepOf(const StepPlace& at)
    {
        lw::StyleTree* style = FindStyle(at.style);
        const lw::pMacPointType step = style ? style->FindPoint(at.step) : nullptr;
        return step && step->IsIf() ? step : nullptr;
    }

    // A point renamed as the point list's Rename does, a result as the point editors of the logic editor
    // do; a taken name is tried in every check that names a point.
    Outcome RenameItem(const StepPlace& at, bool ofResult, const std::string& name, bool fresh)
    {
        Outcome outcome;
        lw::StyleTree* style = FindStyle(at.style);
        lw::pMacPointType item;
        if (ofResult) {
            const lw::pMacPointType step = StepOf(at);
            if (step && at.result < step->True.size())
                item = std::dynamic_pointer_cast<lw::MacPointType>(
                    *std::next(step->True.begin(), static_cast<long>(at.result)));
        } else if (style) {
            item = style->FindPoint(at.name);
        }
        if (!item) {
            outcome.refusal = "the item is not there";
            return outcome;
        }
        const std::vector<std::pair<std::string, bool>> checks = {
            {"the Rename dialog's check", lw::IsPointNameFree(name)},
            {"the point editors' check", item->IsNameAcceptable(name)},
            {"the code point editor's check", lw::IsCodePointNameAccepted(name, *item)}};
        for (const auto& [check, accepted] : checks)
            if (!accepted) outcome.refusal += (outcome.refusal.empty() ? "refused by " : ", ") + check;
        if (!fresh) {
            for (const auto& [check, accepted] : checks)
                if (accepted) outcome.readers.push_back(check + " takes it");
            outcome.made = !outcome.readers.empty();
            return outcome;
        }
        if (!outcome.refusal.empty()) return outcome;
        if (ofResult) {
            item->Rename(name, true);
        } else {
            lw::RenamePoint(item, [&](const std::string&, const lw::NameCheck& check) {
                return check(name) ? name : std::string();
            });
        }
        outcome.made = item->Name == name;
        return outcome;
    }

    static std::string Asked(const std::string& name, const lw::NameCheck& check, bool& refused)
    {
        refused = !check(name);
        return refused ? std::string() : name;
    }

    Outcome RenameStyleNamed(const std::string& caption, const std::string& name)
    {
        Outcome outcome;
        lw::StyleTree* style = FindStyle(caption);
        bool refused = true;
        if (style)
            lw::RenameStyle(style, [&](const std::string&, const lw::NameCheck& check) {
                return Asked(name, check, refused);
            });
        outcome.made = style && style->Data.Caption == name;
        if (!outcome.made)
            outcome.refusal = refused ? "refused by the Rename dialog's check" : "the name did not change";
        return outcome;
    }

    Outcome RenameMeasureNamed(const std::string& measureName, const std::string& name)
    {
        Outcome outcome;
        lw::pMeasureType measure;
        for (const lw::pMeasureType& each : lw::GetProject()->Measurements)
            if (each && each->Name == measureName) measure = each;
        bool refused = true;
        if (measure)
            lw::RenameMeasure(measure, [&](const std::string&, const lw::NameCheck& check) {
                return Asked(name, check, refused);
            });
        outcome.made = measure && measure->Name == name;
        if (!outcome.made)
            outcome.refusal = refused ? "refused by the Rename dialog's check" : "the name did not change";
        return outcome;
    }

    // The Style Manager's arrows: the piece of the row above the one before it unless it depends on that
    // one (its names, its exclusion rules) or the swap would bind a reference to another style.
    Outcome MovePieceAbove(size_t row)
    {
        Outcome outcome;
        lw::LoomwiseDataClass& project = *lw::GetProject();
        lw::PieceType* upper = PieceAt(row - 1);
        lw::PieceType* lower = PieceAt(row);
        std::set<std::string> placed;
        std::vector<lw::StyleTree*> styles;
        upper->Root->CollectSubtree(styles);
        for (const lw::StyleTree* style : styles)
            for (const std::string& name : lw::NamesStylePlaces(*style)) placed.insert(name);
        placed.erase(std::string(lw::kStartKind));
        // A measurement over one of those names carries it to the items that read the measurement.
        std::set<std::string> read = placed;
        for (const lw::pMeasureType& measure : project.Measurements)
            if (measure)
                for (const lw::StringElement* entry : measure->Points)
                    if (entry && placed.count(entry->value)) read.insert(measure->Name);
        outcome.readers = ReadersOf(project, read, lower->GetName());
        for (std::string& rule : RulesKeepingOrder(project, *lower, *upper)) outcome.readers.push_back(rule);
        outcome.made = lw::MovePieceAbove(project, static_cast<int>(row));
        return outcome;
    }

    Outcome MoveStyleUp(const std::string& caption)
    {
        Outcome outcome;
        lw::StyleTree* style = FindStyle(caption);
        lw::PieceType* piece = style ? PieceOf(*style) : nullptr;
        if (!piece) return outcome;
        piece->MoveStyleUp(style);
        outcome.made = true;
        return outcome;
    }

    Outcome DeletePointNamed(const std::string& name)
    {
        Outcome outcome;
        lw::LoomwiseDataClass& project = *lw::GetProject();
        outcome.readers = ReadersOf(project, {name});
        // A step whose result places the name again takes the point up where it is.
        project.EachStyle([&](lw::StyleTree& style) {
            for (const lw::pMacPointType& point : style.Data.Points) {
                std::set<std::string> placed;
                if (point) PlacedByResults(*point, placed);
                if (placed.count(name)) outcome.readers.push_back(point->Name);
            }
        });
        project.DeletePoint(name);
        outcome.made = !project.FindPoint(name);
        if (!outcome.made) outcome.refusal = Joined(TakeShown());
        return outcome;
    }

    // The logic editor opened on the step of the style.
    std::optional<lw::LogicEditorRules> LogicEditor(const StepPlace& at)
    {
        lw::StyleTree* style = FindStyle(at.style);
        const lw::pMacPointType step = StepOf(at);
        if (!style || !step) return std::nullopt;
        MakeCurrent(*style);
        std::optional<lw::LogicEditorRules> rules(std::in_place, *lw::theDisplay, nullptr);
        if (!rules->OpenOn(*step)) return std::nullopt;
        return rules;
    }

    // Whether the arrow is enabled for the step with "Show All Points" as given, the step shown so.
    bool StepMoveOffered(const StepPlace& at, bool showAll, int delta)
    {
        lw::logicShowAllPoints = showAll;
        const std::optional<lw::LogicEditorRules> rules = LogicEditor(at);
        if (!rules || lw::logicShowAllPoints != showAll) return false;
        const lw::LogicStates states = rules->States();
        return delta < 0 ? states.stepUp : states.stepDown;
    }

    // The readers two neighbours changing places may bind otherwise: the readers of a name either holds
    // (its own, those its results place, the measurements they write) and of a measurement over one, at
    // any depth; and either one itself where it places a name the other holds, which it reads where its
    // condition fails.
    static Strings SwapReaders(const lw::StyleTree* style, const std::string& one, const std::string& other)
    {
        std::map<std::string, std::set<std::string>> held;
        for (const std::string& name : {one, other}) {
            held[name].insert(name);
            if (const lw::pMacPointType item = style ? style->FindPoint(name) : nullptr) {
                PlacedByResults(*item, held[name]);
                WrittenByResults(*item, held[name]);
            }
        }
        std::set<std::string> names;
        for (const auto& [item, each] : held) names.insert(each.begin(), each.end());
        const lw::LoomwiseDataClass& project = *lw::GetProject();
        for (size_t count = 0; count != names.size();) {
            count = names.size();
            for (const std::string& reader : ReadersOf(project, names))
                if (project.MeasureIndex(reader) != -1) names.insert(reader);
        }
        Strings readers = ReadersOf(project, names);
        for (const auto& mine : held)
            for (const auto& theirs : held)
                if (mine.first != theirs.first && std::any_of(mine.second.begin(), mine.second.end(),
                                                              [&](const std::string& name) {
                                                                  return name != mine.first && theirs.second.count(name);
                                                              }))
                    readers.push_back(mine.first);
        return readers;
    }

    // The logic editor's arrow: the step moves past its neighbour in the list unless one uses the other.
    Outcome MoveStepAt(const StepPlace& at, bool showAll, int delta)
    {
        Outcome outcome;
        lw::logicShowAllPoints = showAll;
        std::optional<lw::LogicEditorRules> rules = LogicEditor(at);
        if (!rules || rules->SelectedEntry() < 0) {
            outcome.refusal = "the step is not there";
            return outcome;
        }
        const std::vector<lw::StepEntry> entries = rules->Steps();
        const size_t neighbour = static_cast<size_t>(rules->SelectedEntry() + delta);
        const std::string passed = neighbour < entries.size() ? entries[neighbour].text : "";
        outcome.readers = SwapReaders(FindStyle(at.style), at.step, passed);
        rules->MoveStep(delta);
        outcome.made = rules->Changed();
        if (!outcome.made) outcome.refusal = Joined(TakeShown());
        return outcome;
    }

    // The step editor's Name box: its OK is enabled for a free name; the accepted step reaches the styles
    // below that follow it. A taken name is only asked.
    Outcome RenameStep(const StepPlace& at, const std::string& name, bool fresh)
    {
        Outcome outcome;
        std::optional<lw::LogicEditorRules> rules = LogicEditor(at);
        const lw::pMacPointType step = StepOf(at);
        if (!rules || !step) {
            outcome.refusal = "the step is not there";
            return outcome;
        }
        lw::StepRules editor(step);
        if (!editor.Enabling(false, name).ok) {
            outcome.refusal = "refused by the step editor's check";
            return outcome;
        }
        if (!fresh) {
            outcome.readers.push_back("the step editor's check takes it");
            outcome.made = true;
            return outcome;
        }
        editor.Accept(name);  // its OK, then the logic editor carries the step down
        display.AnswerBool("EditLogicStep", true);
        rules->EditStep();
        outcome.made = step->Name == name;
        return outcome;
    }

    // The measurement editor on a step's measurement result: its check of a changed name, then the name
    // written back (WidgetEditorPlan::CheckValues, WriteBack). A taken name is only asked.
    Outcome RenameMeasureResult(const StepPlace& at, const std::string& name, bool fresh)
    {
        Outcome outcome;
        const lw::pMacPointType step = StepOf(at);
        const lw::pLoomwiseRoot item = step && at.result < step->True.size()
                                           ? *std::next(step->True.begin(), static_cast<long>(at.result))
                                           : nullptr;
        if (!item || !item->IsMeasure() || item->Name != at.name) {
            outcome.refusal = "the result is not there";
            return outcome;
        }
        if (name != item->Name && !item->IsNameAcceptable(name)) {
            outcome.refusal = "refused by the measurement editor's check";
            return outcome;
        }
        if (!fresh) {
            outcome.readers.push_back("the measurement editor's check takes it");
            outcome.made = true;
            return outcome;
        }
        item->Rename(name);
        outcome.made = item->Name == name;
        return outcome;
    }

    Outcome DeleteResultAt(const StepPlace& at)
    {
        Outcome outcome;
        const lw::pMacPointType step = StepOf(at);
        std::optional<lw::LogicEditorRules> rules = LogicEditor(at);
        if (!rules || !step) return outcome;
        std::set<std::string> names{at.name};
        if (at.result < step->True.size())
            PlacedByResults(**std::next(step->True.begin(), static_cast<long>(at.result)), names);
        outcome.readers = ReadersOf(*lw::GetProject(), names);
        outcome.placedAway = names;
        outcome.placedIn = at.style;
        const size_t before = step->True.size();
        rules->ChooseList(true);
        rules->SelectResult(static_cast<int>(at.result));
        rules->DeleteResult();
        outcome.made = step->True.size() < before;
        if (!outcome.made) outcome.refusal = Joined(TakeShown());
        return outcome;
    }

    Outcome DeleteStepAt(const StepPlace& at)
    {
        Outcome outcome;
        std::optional<lw::LogicEditorRules> rules = LogicEditor(at);
        if (!rules) return outcome;
        std::set<std::string> names{at.step};
        if (const lw::pMacPointType step = StepOf(at)) PlacedByResults(*step, names);
        outcome.readers = ReadersOf(*lw::GetProject(), names);
        outcome.placedAway = names;
        outcome.placedIn = at.style;
        rules->DeleteStep();
        outcome.made = !StepOf(at);
        if (!outcome.made) outcome.refusal = Joined(TakeShown());
        return outcome;
    }

    Outcome ToggleUseParent(const StepPlace& at)
    {
        Outcome outcome;
        const lw::pMacPointType step = StepOf(at);
        std::optional<lw::LogicEditorRules> rules = LogicEditor(at);
        if (!rules || !step) return outcome;
        const bool wanted = !step->UseParent;
        std::set<std::string> names;
        PlacedByResults(*step, names);
        outcome.readers = ReadersOf(*lw::GetProject(), names);
        rules->SetUseParent(rules->SelectedEntry(), wanted);
        outcome.made = step->UseParent == wanted;
        if (!outcome.made) outcome.refusal = Joined(TakeShown());
        return outcome;
    }

    // The Style Manager's Delete: refused as its check refuses, else the style and its subtree go.
    Outcome DeleteStyleNamed(const std::string& caption)
    {
        Outcome outcome;
        lw::StyleTree* style = FindStyle(caption);
        lw::StyleTree* parent = style ? lw::StyleTree::FindParent(style) : nullptr;
        if (!parent) return outcome;
        std::set<std::string> names;
        std::vector<lw::StyleTree*> styles{style};
        for (lw::StyleTree* child = style->FirstChild; child; child = child->NextSibling)
            child->CollectSubtree(styles);
        for (const lw::StyleTree* each : styles)
            for (const std::string& name : lw::NamesStylePlaces(*each)) names.insert(name);
        names.erase(std::string(lw::kStartKind));
        for (const lw::StyleTree* each : styles) names.insert(each->Data.Caption);
        outcome.readers = ReadersOf(*lw::GetProject(), names);
        // A child left alone is no choice: its exclusion rules are read no more.
        std::vector<const lw::StyleTree*> staying;
        for (const lw::StyleTree* child = parent->FirstChild; child; child = child->NextSibling)
            if (child != style) staying.push_back(child);
        if (staying.size() == 1 && staying[0]->Data.PopupSkip.PeekHead())
            outcome.readers.push_back(staying[0]->Data.Caption);
        for (const lw::StyleTree* each : styles) outcome.removedStyles.insert(each->Data.Caption);
        outcome.removedParent = parent->Data.Caption;
        if (const auto refusal = lw::CheckDeleteStyle(*lw::GetProject(), *style)) {
            outcome.refusal = refusal->text.Text();
            return outcome;
        }
        parent->DeleteChild(style);
        outcome.made = true;
        return outcome;
    }

    Outcome DeletePieceNamed(const std::string& name)
    {
        Outcome outcome;
        lw::LoomwiseDataClass& project = *lw::GetProject();
        lw::PieceType* piece = project.FindPiece(name);
        if (!piece) return outcome;
        std::set<std::string> names;
        std::vector<lw::StyleTree*> styles;
        piece->Root->CollectSubtree(styles);
        for (const lw::StyleTree* each : styles) {
            for (const std::string& placed : lw::NamesStylePlaces(*each)) names.insert(placed);
            names.insert(each->Data.Caption);
        }
        names.erase(std::string(lw::kStartKind));
        outcome.readers = ReadersOf(project, names);
        outcome.removedPiece = name;
        if (const auto refusal = lw::CheckDeletePiece(project, *piece)) {
            outcome.refusal = refusal->text.Text();
            return outcome;
        }
        project.Pieces.Detach(piece, false);
        delete piece;
        lw::CurrentPieceIndex = 0;
        outcome.made = true;
        return outcome;
    }

    Outcome DeleteMeasureNamed(const std::string& name)
    {
        Outcome outcome;
        lw::LoomwiseDataClass& project = *lw::GetProject();
        outcome.readers = ReadersOf(project, {name});
        lw::Message holder;
        outcome.made = project.DeleteMeasure(name, &holder);
        if (!outcome.made) outcome.refusal = holder.Text();
        return outcome;
    }

    static std::string Joined(const Strings& lines)
    {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }

    // --- The properties ---

    // Every value before, renamed, against the values after: the same keys and values.
    static std::string Changes(const Drawn& before, const Drawn& after,
                               const std::optional<Renaming>& renaming, bool keysAlike,
                               std::vector<const Value*>* changed = nullptr)
    {
        const auto was = Keyed(before, renaming);
        const auto now = Keyed(after, std::nullopt);
        std::string text;
        int told = 0;
        const auto note = [&](const std::string& line) {
            if (++told <= 12) text += "  " + line + "\n";
        };
        for (const auto& [key, value] : was) {
            const auto other = now.find(key);
            if (other == now.end()) {
                if (keysAlike) note(key + ": " + value->value + ", now not drawn");
                continue;
            }
            if (other->second->value == value->value) continue;
            note(key + ":" + value->value + " became" + other->second->value);
            if (changed) changed->push_back(other->second);
        }
        if (keysAlike)
            for (const auto& [key, value] : now)
                if (!was.count(key)) note(key + ": newly drawn" + value->value);
        if (told > 12) text += "  and " + std::to_string(told - 12) + " more\n";
        return text;
    }

    // A changed value is told at the Show of one of its wearer's styles (a point of an earlier piece read
    // here is told where it is placed) and at Create Macro, each by a message that was not there before.
    std::string Untold(const Drawn& before, const Drawn& after, const std::vector<const Value*>& changed,
                       bool& createdTold)
    {
        const auto fresh = [](const std::set<std::string>& now, const std::set<std::string>* was) {
            return std::any_of(now.begin(), now.end(),
                               [&](const std::string& m) { return !was || !was->count(m); });
        };
        const bool created = fresh(after.created, &before.created);
        createdTold = created;
        std::string text;
        for (const Value* value : changed) {
            const std::string who = WearerText(value->wearer, std::nullopt);
            bool shown = false;
            for (const auto& [key, messages] : after.shown) {
                if (key.rfind(who + " | ", 0) != 0) continue;
                const auto was = before.shown.find(key);
                shown = shown || fresh(messages, was == before.shown.end() ? nullptr : &was->second);
            }
            if (shown && created) {
                ++m_excused;
                continue;
            }
            if (text.size() < 2000)
                text += "  " + who + ", " + value->where + " " + value->style + ", " + value->kind + " " +
                        value->name + (shown ? "" : ": nothing new told at Show") +
                        (created ? "" : ": nothing new told at Create Macro") + "\n";
        }
        return text;
    }

    // The wearers the exclusion rules let through, before and after a move or a deletion: the same, but
    // for what a deletion takes away (a deleted piece's choice drops out of every wearer; the wearers of a
    // deleted style go, and its parent, left without choices, may be chosen in their place).
    static std::string WearerChanges(const Drawn& before, const Drawn& after, const Outcome& outcome)
    {
        const auto piece = [](const std::string& pair) { return pair.substr(0, pair.find('=')); };
        const auto style = [](const std::string& pair) { return pair.substr(pair.find('=') + 1); };
        const auto text = [](const Strings& wearer) {
            std::string line;
            for (const std::string& pair : wearer) line += (line.empty() ? "" : " ") + pair;
            return line;
        };
        std::set<Strings> was;
        for (Strings wearer : before.wearerSet) {
            std::erase_if(wearer,
                          [&](const std::string& pair) { return piece(pair) == outcome.removedPiece; });
            was.insert(wearer);
        }
        std::string changes;
        for (const Strings& wearer : after.wearerSet)
            if (!was.count(wearer) &&
                std::none_of(wearer.begin(), wearer.end(),
                             [&](const std::string& pair) { return style(pair) == outcome.removedParent; }))
                changes += "  newly possible: " + text(wearer) + "\n";
        for (const Strings& wearer : was)
            if (!after.wearerSet.count(wearer) &&
                std::none_of(wearer.begin(), wearer.end(), [&](const std::string& pair) {
                    return outcome.removedStyles.count(style(pair));
                }))
                changes += "  no longer possible: " + text(wearer) + "\n";
        return changes;
    }

    // The operation's outcome against what was drawn before it; what is drawn after it when made.
    std::optional<Drawn> Judge(const Operation& operation, const Outcome& outcome, const Drawn& before)
    {
        ++m_counts[operation.kind + (outcome.made ? ", made" : ", refused")];
        ++m_operations;
        if (operation.expect == Expect::Refused) {
            EXPECT_FALSE(outcome.made) << "a taken name is not refused: " << Joined(outcome.readers);
            if (!outcome.made) return std::nullopt;
            // Made all the same: what is drawn now is what the next operation of a chain starts from.
            TakeShown();
            return Draw();
        }
        if (!outcome.made) {
            EXPECT_NE(operation.expect, Expect::Made) << "refused: " << outcome.refusal;
            // A refusal names a reader: the message names one, or without a message, one exists.
            if (operation.renaming) return std::nullopt;  // a rename's refusal is its dialog's check
            const bool named =
                std::any_of(outcome.readers.begin(), outcome.readers.end(), [&](const std::string& r) {
                    return outcome.refusal.empty() || outcome.refusal.find(r) != std::string::npos;
                });
            EXPECT_TRUE(named) << "the refusal names no item that reads what it keeps: \"" << outcome.refusal
                               << "\"; the readers: " << Joined(outcome.readers);
            return std::nullopt;
        }
        TakeShown();
        Drawn after = Draw();
        if (operation.renaming) {
            const std::string changes = Changes(before, after, operation.renaming, true);
            EXPECT_TRUE(changes.empty()) << "the rename changed what is drawn:\n" << changes;
            return after;
        }
        const std::string wearers = WearerChanges(before, after, outcome);
        EXPECT_TRUE(wearers.empty()) << "the wearers the exclusion rules let through changed:\n" << wearers;
        std::vector<const Value*> changed;
        const std::string changes = Changes(before, after, std::nullopt, false, &changed);
        std::erase_if(changed, [&](const Value* value) { return PlacedAway(outcome, *value); });
        bool created = false;
        const std::string untold = Untold(before, after, changed, created);
        if (!untold.empty() && !outcome.known.empty() &&
            (created || outcome.known.find("Create Macro") == std::string::npos)) {
            ++m_known[operation.kind + ": " + outcome.known];
            return after;
        }
        EXPECT_TRUE(untold.empty()) << "values changed:\n" << changes << "and are not told:\n" << untold;
        return after;
    }

    // The project as the session has it, saved under the name given.
    std::string Save(const std::string& name)
    {
        const std::string path = (m_folder.path() / name).string();
        lw::Message reason;
        EXPECT_TRUE(lw::WriteProjectFile(path, &reason)) << reason.Text();
        return path;
    }

    // The project saved after an operation, opened afresh, draws what the session drew then.
    void ExpectSavedDrawsAlike(const std::string& path, const Drawn& session)
    {
        std::string opened = path;
        ASSERT_TRUE(lw::OpenProjectFile(opened)) << "the project saved after it does not open";
        TakeShown();
        const Drawn reopened = Draw();
        std::string changes = Changes(session, reopened, std::nullopt, true);
        if (session.wearerSet != reopened.wearerSet)
            changes += "  the wearers differ\n" + WearerChanges(session, reopened, {});
        EXPECT_TRUE(changes.empty()) << "the project saved after it draws otherwise when opened:\n"
                                     << changes;
    }

    // Every operation of the table on the seed's project, then a chain of them in one session.
    void Try(uint32_t seed)
    {
        const RandomProject made = MakeRandomProject(seed, m_shapes);
        m_path = RandomProjectPath(m_folder.path().string(), seed);
        std::ofstream(m_path, std::ios::binary) << made.text;
        const std::string project = "seed " + std::to_string(seed) + " (" + made.summary +
                                    "); rerun it alone with LW_RANDOM_SEED=" + std::to_string(seed) +
                                    ", keep it with LW_RANDOM_KEEP=<folder>";
        ASSERT_TRUE(Reopen()) << project;
        const std::vector<Operation> operations = Operations(seed);
        const Drawn before = Draw();
        m_wearers += before.wearers;
        std::mt19937 saving(seed * 7u + 1u);
        for (const Operation& operation : operations) {
            SCOPED_TRACE(project + ", operation: " + operation.what);
            ASSERT_TRUE(Reopen());
            const FailureTally tally(*this, operation.kind, seed);
            const std::optional<Drawn> after = Judge(operation, operation.apply(), before);
            // Every operation of the chain is saved and opened afresh; of these, one in kSavedEvery.
            if (after && saving() % kSavedEvery == 0) ExpectSavedDrawsAlike(Save("saved.lw4"), *after);
        }
        Chain(seed, project, before);
    }

    // Operations one after another in one session, each from the table of the project as it then is
    // and held against what was drawn before it; the project saved after each, opened afresh at the end.
    void Chain(uint32_t seed, const std::string& project, Drawn current)
    {
        ASSERT_TRUE(Reopen());
        std::mt19937 dice(seed * 104729u + 5u);
        std::vector<std::pair<std::string, Drawn>> saved;
        std::string chain;
        for (uint32_t link = 1; link <= kChainLength; ++link) {
            const std::vector<Operation> table = Operations(seed + link * 100003u);
            if (table.empty()) break;
            const Operation& operation = table[dice() % table.size()];
            chain += (chain.empty() ? "" : "; ") + operation.what;
            SCOPED_TRACE(project + ", chain of operations: " + chain);
            const FailureTally tally(*this, "chain of operations", seed);
            std::optional<Drawn> after = Judge(operation, operation.apply(), current);
            if (!after) continue;
            saved.emplace_back(Save("chain" + std::to_string(link) + ".lw4"), *after);
            current = std::move(*after);
        }
        SCOPED_TRACE(project + ", chain of operations: " + chain);
        const FailureTally tally(*this, "chain of operations, saved", seed);
        for (const auto& [path, drawn] : saved) ExpectSavedDrawsAlike(path, drawn);
    }

    // Counts the operation of the kind as failed when a failure was added while it lived.
    class FailureTally {
    public:
        FailureTally(NameOperationsTest& test, std::string kind, uint32_t seed)
            : m_test(test), m_kind(std::move(kind)), m_seed(seed), m_parts(Parts())
        {
        }
        ~FailureTally()
        {
            if (Parts() == m_parts) return;
            auto& [count, seeds] = m_test.m_failed[m_kind];
            if (++count <= 5) seeds += " " + std::to_string(m_seed);
        }
        FailureTally(const FailureTally&) = delete;
        FailureTally& operator=(const FailureTally&) = delete;

    private:
        static int Parts()
        {
            return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        }
        NameOperationsTest& m_test;
        std::string m_kind;
        uint32_t m_seed;
        int m_parts;
    };

    // Every seed, stopping after the first project that fails; with LW_RANDOM_ALL set, every seed
    // whatever fails, the failed operations tallied by kind at the end.
    void TryAll(uint32_t first, uint32_t count, const RandomShapes& shapes)
    {
        TrySeeds(RandomSeeds(first, count), shapes);
    }

    void TrySeeds(const std::vector<uint32_t>& seeds, const RandomShapes& shapes)
    {
        m_shapes = shapes;
        // Every tree and text the evaluations keep is checked against fresh work as it is reused.
        const lw::ScopedCodeCaches checked(lw::CodeCacheMode::Checked);
        lw::TakeCodeCacheFaults();
        const bool all = std::getenv("LW_RANDOM_ALL") != nullptr;
        size_t tried = 0;
        for (const uint32_t seed : seeds) {
            Try(seed);
            ++tried;
            if (HasFailure() && !all) break;
        }
        std::cout << tried << " projects, " << m_wearers << " wearers, " << m_operations << " operations ("
                  << m_excused << " changed values told):\n";
        for (const auto& [kind, count] : m_counts) std::cout << "  " << kind << ": " << count << "\n";
        for (const auto& [kind, count] : m_known)
            std::cout << "  left out, not mended yet: " << kind << ": " << count << "\n";
        for (const auto& [kind, failed] : m_failed)
            std::cout << "  FAILED " << kind << ": " << failed.first << " (seeds" << failed.second << ")\n";
        EXPECT_EQ(lw::TakeCodeCacheFaults(), std::vector<std::string>{});
    }

private:
    TempDir m_folder;
    RandomShapes m_shapes;
    std::string m_path;
    int m_fresh = 0;
    size_t m_wearers = 0;
    size_t m_operations = 0;
    size_t m_excused = 0;
    std::map<std::string, size_t> m_counts;
    std::map<std::string, size_t> m_known;  // operations meeting a fault not mended yet, by kind
    std::set<std::string> m_readMeasures;   // of the style drawn
    std::map<std::string, std::pair<size_t, std::string>> m_failed;  // by kind: how many, the first seeds
};

// The seeds in two halves, which ctest runs side by side.
TEST_F(NameOperationsTest, EveryOperationOnANameKeepsTheDrawingOrIsToldOrRefused)
{
    TryAll(1, 75, {});
}

TEST_F(NameOperationsTest, SecondHalfOfEveryOperationOnAName)
{
    TryAll(76, 75, {});
}

// Projects past the first seeds whose operations once changed a drawing without a word: a point renamed
// while a sibling style has a point of the same name read where no wearer's choice places it (1420), a
// result deleted whose name a later step places again from what it held (366), the last step placing a
// name again deleted, its point going back to the placing before it with no reader of it (819).
TEST_F(NameOperationsTest, ProjectsThatOnceFailed)
{
    TrySeeds(std::getenv("LW_RANDOM_SEED") ? RandomSeeds(1, 1) : std::vector<uint32_t>{366, 819, 1420}, {});
}

// The shapes that once met faults: measurements over names only results place, styles below others that
// move an inherited point, tests of a style with choices below it.
TEST_F(NameOperationsTest, OperationsOnProjectsOfEveryShape)
{
    TryAll(7001, 100,
           {.measuresOverPlacedNames = true,
            .styleTestsOfParents = true,
            .childrenRedefine = true,
            .askedTableMeasures = true});
}

// Steps whose measurement results write names that later points are offset by, with the other shapes:
// renames of those results and of measurements onto their names, and step moves past their readers.
TEST_F(NameOperationsTest, OperationsWhereResultsWriteMeasures)
{
    TryAll(12001, 60,
           {.measuresOverPlacedNames = true,
            .childrenRedefine = true,
            .askedTableMeasures = true,
            .resultsWriteMeasures = true});
}

}  // namespace
}  // namespace lwtest

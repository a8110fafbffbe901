// Style evaluation: the chain of a style, its pending measurements and points (the points of a logic
// loop as one batch) and all its objects grafted into the template function of the project's
// interpreter, the template run under a step budget, the grafts taken away, the results read back and
// the failures of the run reported.
#include "runtime/styleevaluation.h"

#include "drawing/drawingdata.h"
#include "drawing/drawobject.h"
#include "drawing/nodes.h"
#include "foundation/errors.h"
#include "foundation/failuretext.h"
#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "foundation/quoted.h"
#include "macrolang/interp.h"
#include "macrolang/parse.h"
#include "macrowriter/codecaches.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/projectinterpreter.h"
#include "macrowriter/sections.h"
#include "model/definitions.h"
#include "model/display.h"
#include "model/measures.h"
#include "model/namescopes.h"
#include "model/project.h"
#include "runtime/borlandhost.h"
#include "runtime/runtime.h"
#include "runtime/stylegrafts.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace lw {

namespace {

const char* const kTemplateName = "Flow0View0Points";
constexpr std::string_view kParserError = "Parser Error";

bool g_running = false;  // an evaluation's grafts are in place

class RunningScope {
public:
    RunningScope() { g_running = true; }
    ~RunningScope() { g_running = false; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
};

// The parsed code of each loop's points, by the loop's first point, with the text it was parsed from:
// those of the last evaluation, for the next one, where the same text gets the same tree.
struct KeptBatch {
    std::string text;
    std::shared_ptr<Symbol> tree;
};
using KeptBatches = std::unordered_map<const MacPointType*, KeptBatch>;
KeptBatches g_keptBatches;

// What one evaluation works with, held for its whole duration.
struct Evaluation {
    LoomwiseDataClass& project;
    pMacroInterpreter interpreter;  // keeps the instance, and the template's tree, alive
    ParseMacro& macro;
    BufferedDrawing& buffer;
    StyleTree* node;
    std::vector<StyleTree*> chain;  // up to and including node
    StyleTree* analysed = nullptr;  // the style whose records this evaluation made current last
    bool measuresTaken = false;     // the pending measurements were grafted
    KeptBatches batches{};          // the loops' trees it parsed or reused
};

ProjectInterpreter* ProjectInterpreterOf(const LoomwiseDataClass* project)
{
    return project ? dynamic_cast<ProjectInterpreter*>(project->Interpreter.get()) : nullptr;
}

// The head statement list of the template function's body; null when the program has none.
Symbol* TemplateList(ParseMacro& macro)
{
    const FuncListItem* function = macro.FindFunction(kTemplateName, nullptr);
    if (!function || !function->body) return nullptr;
    Symbol* block = function->body->Find(SymKind::Block);
    return block ? block->Find(SymKind::StmList) : nullptr;
}

// One style per piece, the evaluated style standing for the piece that holds its caption, up to the
// first entry that is the evaluated style itself.
std::vector<StyleTree*> ChainUpTo(const LoomwiseDataClass& project, StyleTree* node)
{
    std::vector<StyleTree*> chain;
    for (StyleTree* style : project.StylePerPiece(node)) {
        if (!style) continue;
        chain.push_back(style);
        if (style == node) break;
    }
    return chain;
}

// --- Dependency records ---

void Analyse(Evaluation& ev, StyleTree& style)
{
    ev.buffer.ClearStyleDependencies(style);
    ev.buffer.AnalyseStyle(style);
    ev.analysed = &style;
}

// The loop records are those of the style analysed last: each chain style's are made current before its
// points are grafted, so that the loops of an earlier piece are batched with their own loop code.
void MakeRecordsCurrent(Evaluation& ev, StyleTree& style)
{
    if (ev.analysed != &style) Analyse(ev, style);
}

bool HasPendingPoint(const StyleTree& style)
{
    return std::any_of(style.Data.Points.begin(), style.Data.Points.end(),
                       [](const pMacPointType& point) { return point && point->ChangeMark != 0; });
}

bool HasPendingMeasure(const LoomwiseDataClass& project)
{
    return std::any_of(project.Measurements.begin(), project.Measurements.end(), [](const pMeasureType& m) {
        return m && m->ChangeMark != 0 && !m->HasType(kNoneName);
    });
}

// No point counts as computed before the chain's own points are grafted: a measurement waiting for a
// point of the style is then grafted after it only when this chain computes that point, as in the
// style's function of the macro, not because another style's evaluation once wrote a point of that name.
// A point of an earlier piece counts as the macro counts it: when a wearer's choice computes it.
void ForgetWrittenPoints(BufferedDrawing& buffer)
{
    buffer.ForgetWrittenPoints();
}

// A loop with any pending point of the style is pending whole: its points run only together, between
// the opening code at its first point and the closing code at its last.
void MarkWholeLoops(const BufferedJumpList& jumps, StyleTree& style)
{
    for (size_t n = 0; n < jumps.size(); ++n) {
        const std::vector<std::string>& names = jumps.at(n).names;
        const bool pending = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            const pMacPointType point = style.FindPoint(name);
            return point && point->ChangeMark != 0;
        });
        if (!pending) continue;
        for (const std::string& name : names)
            if (const pMacPointType point = style.FindPoint(name); point && point->ChangeMark == 0)
                point->ChangeMark = 1;
    }
}

// --- Grafting ---

bool Holds(const BufferedJump& loop, const std::string& name)
{
    return std::find(loop.names.begin(), loop.names.end(), name) != loop.names.end();
}

// The tree of "main(){ text }"; null on a syntax error.
std::shared_ptr<Symbol> ParseBatch(const std::string& text, ParseOutcome& parsed)
{
    parsed = ParseMacroProgram("main(){\n" + text + "\n}");
    if (parsed.syntaxError() || !parsed.root) return nullptr;
    return std::shared_ptr<Symbol>(std::move(parsed.root));
}

// The code of the points of one loop, collected while they are met and grafted as one fragment.
class PointBatch {
public:
    PointBatch(StyleTree& style, KeptBatches& kept) : m_style(style), m_kept(kept) {}
    bool IsOpen() const { return m_loop != nullptr; }
    const BufferedJump* Loop() const { return m_loop.get(); }
    void Open(std::shared_ptr<const BufferedJump> loop) { m_loop = std::move(loop); }
    void Add(BufferedDrawing& buffer, MacPointType& point)
    {
        m_text += PointCodeAndMeasures(buffer, &m_style, point);
        m_lastName = point.Name;
        m_points.push_back(&point);
    }
    // Parses the batch and grafts it with the loop's names as its marks. A syntax error is shown
    // under "Get Code Error" and raised: it names the first code point of the batch whose own code
    // does not parse, with the line within that code, else the last point whose code the batch holds;
    // and the parser's reason.
    void Close(StyleGrafts& grafts);

private:
    StyleTree& m_style;
    KeptBatches& m_kept;  // this evaluation's
    std::shared_ptr<const BufferedJump> m_loop;
    std::string m_text;
    std::string m_lastName;
    std::vector<MacPointType*> m_points;  // in the batch's order
    Message ErrorMessage(const ParseOutcome& parsed) const;
    std::shared_ptr<Symbol> Tree();
};

Message PointBatch::ErrorMessage(const ParseOutcome& parsed) const
{
    for (MacPointType* point : m_points)
        if (Message place = OwnCodeErrorPlace(*point, &m_style); !place.Empty())
            return "Error in Point " + Quote(point->Name) + "\n" + place;
    return "Error in Point " + Quote(m_lastName) + "\n" + parsed.reason;
}

// The batch's tree: the one the last evaluation parsed from the same text, else parsed now. A syntax
// error is shown and raised.
std::shared_ptr<Symbol> PointBatch::Tree()
{
    MacPointType* first = m_points.empty() ? nullptr : m_points.front();
    const auto last = first ? g_keptBatches.find(first) : g_keptBatches.end();
    ParseOutcome parsed;
    if (last != g_keptBatches.end() && KeptTreeServes(
                                           m_text, last->second.text, last->second.tree.get(),
                                           [&] { return ParseBatch(m_text, parsed); }, "a loop's points")) {
        KeptBatch& kept = m_kept[first] = std::move(last->second);
        g_keptBatches.erase(last);
        return kept.tree;
    }
    std::shared_ptr<Symbol> root = ParseBatch(m_text, parsed);
    if (!root) {
        if (theDisplay) theDisplay->ShowMessage(ErrorMessage(parsed), "Get Code Error");
        throw LWError(kParserError);
    }
    if (first) m_kept[first] = KeptBatch{m_text, root};
    return root;
}

void PointBatch::Close(StyleGrafts& grafts)
{
    std::shared_ptr<Symbol> root = Tree();
    Symbol* block = root->Find(SymKind::Block);
    Symbol* list = block ? block->Find(SymKind::StmList) : nullptr;
    SymbolModifier record;
    if (list) {
        // The names stay with the record however the loop records change meanwhile.
        std::shared_ptr<const std::vector<std::string>> names(m_loop, &m_loop->names);
        record.InitForStyle(&m_style, std::move(names), root.get(), list);
        record.tree = std::move(root);
        if (!grafts.Graft(record)) ClearMarks(record);  // no statement: nothing left to run
    }
    m_loop.reset();
    m_text.clear();
    m_lastName.clear();
    m_points.clear();
}

// A single item's record grafted; an item whose code holds no statement has nothing left to run.
void GraftItem(StyleGrafts& grafts, const SymbolModifier& record)
{
    if (!grafts.Graft(record) && record.list) ClearMarks(record);
}

void GraftPendingMeasures(Evaluation& ev, StyleTree& style, StyleGrafts& grafts)
{
    for (const pMeasureType& measure : ev.project.Measurements) {
        if (!measure || measure->ChangeMark == 0 || measure->HasType(kNoneName)) continue;
        GraftItem(grafts, ParseItemCode(ev.buffer, measure, &style));
        measure->ChangeMark = 0;
    }
}

// The pending measurements (at most once per evaluation: their marks are cleared as they are grafted)
// and the pending points of one chain style.
void SpliceStylePoints(Evaluation& ev, StyleTree& style, StyleGrafts& grafts)
{
    const bool pendingPoints = HasPendingPoint(style);
    // The first chain style takes every pending measurement: none is pending for the next ones.
    const bool pendingMeasures = !ev.measuresTaken && HasPendingMeasure(ev.project);
    ev.measuresTaken = true;
    if (pendingPoints || pendingMeasures) MakeRecordsCurrent(ev, style);
    if (pendingMeasures) GraftPendingMeasures(ev, style, grafts);
    if (!pendingPoints) return;
    const BufferedJumpList& jumps = ev.buffer.JumpList;
    MarkWholeLoops(jumps, style);
    PointBatch batch(style, ev.batches);
    const LWList<MacPointType>& points = style.Data.Points;
    for (auto it = points.begin(); it != points.end(); ++it) {
        const pMacPointType& point = *it;
        if (!point || point->ChangeMark == 0) continue;
        const std::string& name = point->Name;
        // A loop that starts inside the open batch's loop is part of it; any other closes the batch.
        if (jumps.IsLoopStart(name) && !(batch.IsOpen() && Holds(*batch.Loop(), name))) {
            if (batch.IsOpen()) batch.Close(grafts);
            batch.Open(jumps.FindJumpWith(name));
        }
        if (batch.IsOpen() && Holds(*batch.Loop(), name)) {
            batch.Add(ev.buffer, *point);
            if (std::next(it) == points.end()) batch.Close(grafts);
            continue;
        }
        if (batch.IsOpen()) batch.Close(grafts);
        GraftItem(grafts, ParseItemCode(ev.buffer, point, &style));
    }
    if (batch.IsOpen()) batch.Close(grafts);  // the loop's last points are not pending: closed here
}

// The code of every object of one chain style, whatever its mark; an object whose code does not parse
// is left out.
void SpliceStyleObjects(Evaluation& ev, StyleTree& style, StyleGrafts& grafts)
{
    for (ObjectType* object : style.Data.Objects)
        if (object) grafts.Graft(ParseObjectCode(ev.buffer, *object, &style));
}

// Every point and measurement code of the chain, then every object code, pieces in chain order.
// Answers false when grafting failed: the grafts made are taken away, unmarked, and failure holds what
// is still to be shown (empty for a syntax error, which was shown where it was met).
bool GraftChain(Evaluation& ev, StyleGrafts& grafts, Message& failure)
{
    const BufferedDrawing::SteadyMeasures steady(ev.buffer);     // grafting changes no measurement
    const LoomwiseDataClass::SteadyObjects objects(ev.project);  // nor any object or its name
    const SteadyStyleIndex styles(ev.project);                   // nor any style tree
    bool grafted = false;
    try {
        for (StyleTree* style : ev.chain) SpliceStylePoints(ev, *style, grafts);
        if (ev.analysed && ev.analysed != ev.node) Analyse(ev, *ev.node);  // the evaluated style's at the end
        for (StyleTree* style : ev.chain) SpliceStyleObjects(ev, *style, grafts);
        grafted = true;
    } catch (const std::exception& error) {
        if (error.what() != kParserError) failure = FailureText(error);
    }
    if (grafted) return true;
    grafts.Remove(false);
    if (ev.analysed && ev.analysed != ev.node) Analyse(ev, *ev.node);
    return false;
}

// --- The run ---

enum class TemplateEnd { Normal, LibraryFailure, OtherFailure, Stopped };

struct RunResult {
    TemplateEnd end = TemplateEnd::Normal;
    Message text;   // the message of a library failure
    Message place;  // the style and the code that was running when the run failed
};

// The evaluation calls the points function without its style function, which resets the loop
// counters; left as they were, a loop held by its limit would get more rounds each time.
void ResetLoopCounters(ParseMacro& macro)
{
    for (const char* name : {"do_counter", "do_max"})
        if (const ValueRef value = macro.GetArrayElement(name, 0, nullptr)) value->SetNumber(0);
}

RunResult RunTemplate(ParseMacro& macro)
{
    ResetLoopCounters(macro);
    const int64_t budget = macro.StepBudget();
    macro.SetStepBudget(kEvaluationStepBudget);
    RunResult result;
    try {
        macro.CallFunction(kTemplateName);
        while (macro.Step()) {
        }
    } catch (const std::exception& error) {
        result = {TemplateEnd::LibraryFailure, FailureText(error), {}};
    } catch (...) {
        result.end = TemplateEnd::OtherFailure;
    }
    macro.SetStepBudget(budget);
    if (result.end == TemplateEnd::Normal && macro.Stopped()) result.end = TemplateEnd::Stopped;
    return result;
}

// Whether the node is one of the graft's own: its statements down to its tail, whose children are the
// grafts made after it.
bool InGraft(const SymbolModifier& record, const Symbol* node)
{
    if (!record.list) return false;
    std::vector<const Symbol*> open{record.list};
    while (!open.empty()) {
        const Symbol* s = open.back();
        open.pop_back();
        if (s == node) return true;
        if (s == record.tail) continue;
        for (int i = 0; i < s->ChildCount(); ++i)
            if (const Symbol* child = s->Child(i)) open.push_back(child);
    }
    return false;
}

// What the graft holds: "point Dart", "measurement Length", "object Dim1" or, for the points of a
// loop run together, "points A to C".
std::optional<Message> GraftName(const SymbolModifier& record)
{
    if (record.item) {
        if (record.item->IsMeasure()) return "measurement " + Quote(record.item->Name);
        return "point " + Quote(record.item->Name);
    }
    if (record.object) return "object " + Quote(record.object->Name);
    if (record.names && !record.names->empty()) {
        const std::vector<std::string>& names = *record.names;
        if (names.size() == 1) return "point " + Quote(names.front());
        return "points " + Quote(names.front()) + " to " + Quote(names.back());
    }
    return std::nullopt;
}

// The style evaluated and the code that was running when the run failed: the graft that holds the
// statement, else the added code block that holds it.
Message RunningPlace(const Evaluation& ev, const StyleGrafts& grafts)
{
    const Message place = "Style " + Quote(ev.node->Data.Caption);
    const Symbol* statement = ev.macro.RunningStatement();
    if (!statement) return place;
    for (const SymbolModifier& record : grafts.Records()) {
        if (!InGraft(record, statement)) continue;
        const std::optional<Message> name = GraftName(record);
        return name ? place + ", " + *name : place;
    }
    const std::string block = ev.macro.AddedCodeName(statement);
    return block.empty() ? place : place + ", code block " + Quote(block);
}

// One box for a failed run, naming the style and the code that was running. A failure of the run-time
// library is shown with its own text; a reported error, a spent budget and any other failure with the
// interpreter's error text, and the stop cleared, so that later evaluations run again.
void ReportRun(Evaluation& ev, const RunResult& run)
{
    if (run.end == TemplateEnd::Normal) return;
    const bool library = run.end == TemplateEnd::LibraryFailure;
    // An error reported without its code is its reason alone.
    const Message text = library                   ? run.text
                         : ev.macro.ErrorHasCode() ? ev.macro.ErrorMessage()
                                                   : ev.macro.ErrorReason();
    if (theDisplay)
        theDisplay->ShowMessage(run.place + ":\n" + text,
                                library ? Message("Drawing Runtime Error") : Message("Error"));
    ev.macro.ClearStop();
}

// The pre-order number, within the piece, of the style a wearer who chooses the piece's style of the
// caption gets: down that style's chain of only children to its end, as the macro's popups leave it in
// the piece's "Flow" entry. None for the root, which no wearer chooses, and for a caption the piece lacks.
std::optional<int> WearerFlowNumber(const PieceType& piece, const std::string& caption)
{
    const StyleTree* chosen = piece.FindStyle(caption);
    if (!chosen || chosen == piece.Root) return std::nullopt;
    const StyleTree* end = chosen->OnlyChildEnd();
    for (int n = 0; const StyleTree* style = piece.StyleAt(n, false); ++n)
        if (style == end) return n;
    return std::nullopt;
}

// Every piece's "Flow" entry holds the number the macro's wearer of the drawn choice has: the evaluated
// style for its piece, the selected style for every other piece. Code that tests @Piece[..].Value or
// @Style[..] then takes the branch that wearer's macro takes. A piece drawn with its root keeps the
// value its entry holds.
void SetWearerFlows(Evaluation& ev, const std::vector<StyleTree*>& drawn)
{
    size_t n = 0;
    for (const PieceType* piece : ev.project.Pieces) {
        if (!piece) continue;  // as StylePerPiece passes it over
        const StyleTree* style = n < drawn.size() ? drawn[n++] : nullptr;
        if (!style) continue;
        const std::optional<int> number = WearerFlowNumber(*piece, style->Data.Caption);
        if (!number) continue;
        if (const ValueRef flow = ev.macro.GetArrayElement("Flow", piece->Index(), nullptr))
            flow->SetNumber(*number);
    }
}

bool RanToItsEnd(const RunResult& run)
{
    return run.end == TemplateEnd::Normal;
}

void ReadBack(Evaluation& ev)
{
    {
        const LoomwiseDataClass::SteadyMeasures positions(ev.project);  // each found by its name at once
        ev.project.ReadMeasureValues(ev.interpreter.get());
    }
    ReadPointPositions(ev.node, &ev.macro);
    ReadObjectVisibility(ev.node, *ev.interpreter);
}

// The element's number into target; a missing element, or a text that is no number, leaves it. An
// element the run did not write reads as it would once made, and is not made.
void ReadElement(ParseMacro& macro, VarListItem* array, const char* name, int index, double& target)
{
    const GenericVarType* element = macro.ReadArrayElement(array, name, index, nullptr);
    if (!element) return;
    try {
        target = element->AsNumber();
    } catch (const ConversionError&) {
    }
}

void ReadNumber(ParseMacro& macro, const char* array, int index, double& target)
{
    ReadElement(macro, macro.FindVariable(std::string_view(array)), array, index, target);
}

// "P is at x, y": the point's name and its place, rounded.
Message PlaceText(const MacPointType& point)
{
    return Quote(point.Name) + " is at " + Quote(RoundedText(point.X)) + ", " + Quote(RoundedText(point.Y));
}

// What the evaluation gave the item that reads a point it cannot rely on: a measurement's value, a
// point's place, or for an object or a logic point the place of the point it reads.
Message UnreachedValue(const Evaluation& ev, const UnreachedPoint& each)
{
    if (each.user && each.user->IsMeasure())
        return Quote(each.user->Name) + " is " +
               Quote(RoundedText(static_cast<const MeasureType*>(each.user)->Value));
    const auto* point = static_cast<const MacPointType*>(each.user);
    if (point && !point->IsIf()) return PlaceText(*point);
    double x = 0.0;
    double y = 0.0;
    const int index = PointNameIndex(ev.project, each.point);
    ReadNumber(ev.macro, "x", index, x);
    ReadNumber(ev.macro, "y", index, y);
    return Quote(each.point) + " is at " + Quote(RoundedText(x)) + ", " + Quote(RoundedText(y));
}

// The chain's styles before the evaluated one, and each of those with the styles before it.
std::vector<StyleTree*> EarlierInChain(const Evaluation& ev)
{
    return {ev.chain.begin(), ev.chain.end() - 1};
}

std::vector<StyleTree*> Before(const std::vector<StyleTree*>& styles, size_t n)
{
    return {styles.begin(), styles.begin() + static_cast<std::ptrdiff_t>(n)};
}

// What the evaluated style reads that it or the chain lacks. A style of the chain that no wearer chooses
// is drawn through the chain's later styles: what they read of it and it lacks is drawn here too.
std::vector<UnreachedPoint> ChainLacks(const Evaluation& ev, const UnreachedPoints& finder)
{
    std::vector<UnreachedPoint> found = finder.Find(*ev.node);
    const std::vector<StyleTree*> earlier = EarlierInChain(ev);
    if (earlier.empty()) return found;
    for (UnreachedPoint& each : finder.FindInEarlierPieces(*ev.node, earlier))
        found.push_back(std::move(each));
    for (size_t n = 1; n < earlier.size(); ++n)
        for (UnreachedPoint& each : finder.FindInEarlierPieces(*earlier[n], Before(earlier, n), true))
            found.push_back(std::move(each));
    return found;
}

// Tests of a style whose value no wearer holds: as the evaluated style's code is written, or as the chain
// draws it and the styles after it.
std::vector<NoWearerStyleTest> ChainStyleTests(const Evaluation& ev, const UnreachedPoints& finder)
{
    const std::vector<StyleTree*> earlier = EarlierInChain(ev);
    std::vector<NoWearerStyleTest> tests = StyleTestsForNoWearer(ev.project, *ev.node);
    for (NoWearerStyleTest& each : finder.DrawnStyleTests(*ev.node, earlier, false))
        tests.push_back(std::move(each));
    for (size_t n = 1; n < earlier.size(); ++n)
        for (NoWearerStyleTest& each : finder.DrawnStyleTests(*earlier[n], Before(earlier, n), true))
            tests.push_back(std::move(each));
    return tests;
}

// --- A window drawn with a style no wearer chooses, against the wearers below that style ---

// Every measurement, and every point and object of each chain style, as MarkPending on each style marks
// them, the measurements once for the whole chain. Each style is analysed before its points.
void MarkChainPending(const std::vector<StyleTree*>& chain)
{
    if (chain.empty()) return;
    chain.front()->MarkPending();
    for (size_t n = 1; n < chain.size(); ++n) {
        for (const pMacPointType& point : chain[n]->Data.Points)
            if (point) point->ChangeMark = 1;
        for (ObjectType* object : chain[n]->Data.Objects)
            if (object) object->ChangeMark = true;
    }
}

// Grafts the chain's code, runs the template and takes the grafts away: the template's own statements
// are back. A whole chain starts from the globals as a run of the macro has them before its first style,
// each piece's Flow as a wearer who draws `drawn` has it: nothing that another style or an earlier run
// left is read. False when grafting failed: failure then holds what is still to be shown.
bool GraftAndRun(Evaluation& ev, ProjectInterpreter& interpreter, Symbol* templateList,
                 const std::vector<StyleTree*>& drawn, RunResult& run, Message& failure)
{
    MarkChainPending(ev.chain);
    ForgetWrittenPoints(ev.buffer);
    StyleGrafts grafts(ev.macro.Root(), templateList);
    if (!GraftChain(ev, grafts, failure)) return false;
    interpreter.RestoreGlobals(StartStateKeeper::Moment::AfterCustomCode);
    SetWearerFlows(ev, drawn);
    run = RunTemplate(ev.macro);
    if (run.end != TemplateEnd::Normal) {
        run.place = RunningPlace(ev, grafts);  // while the grafts are in place
        ev.macro.DiscardPendingWork();
    }
    grafts.Remove(true);
    return true;
}

// One item's values as a run drew them: a point's place, a measurement's value, an object's kind, text
// and nodes.
struct DrawnValue {
    std::string text;
    std::vector<double> numbers;
};
using DrawnValues = std::map<std::string, DrawnValue>;  // by "point N", "measurement M", "object O"

// What a run of the chain drew for a wearer of each choice below a style no wearer chooses; none for a
// run that did not end well.
struct WearerDrawings {
    UnchosenDrawn unchosen;
    std::vector<std::optional<DrawnValues>> drawn;  // in the order of unchosen.wearers
};

size_t ObjectCount(const DrawingData& drawing)
{
    size_t count = 0;
    for (const ObjectClass* object = drawing.Head(); object; object = object->Next()) ++count;
    return count;
}

// The items' values and those of what they read, as the run just ended left them; the objects as drawn
// into the drawing, the first `earlier` objects (there before the run) aside.
DrawnValues ReadDrawn(const Evaluation& ev, const std::vector<WindowItem>& items, const DrawingData& drawing,
                      size_t earlier)
{
    DrawnValues values;
    const auto point = [&](const std::string& name) {
        double x = 0.0;
        double y = 0.0;
        const int index = PointNameIndex(ev.project, name);
        ReadNumber(ev.macro, "x", index, x);
        ReadNumber(ev.macro, "y", index, y);
        values["point " + name].numbers = {x, y};
    };
    const auto measure = [&](const std::string& name) {
        const std::optional<double> value = ev.interpreter->ArrayNumber("Var", ev.project.MeasureIndex(name));
        values["measurement " + name].numbers = {value.value_or(0.0)};
    };
    for (const WindowItem& item : items) {
        for (const std::string& name : item.places) point(name);
        for (const std::string& name : item.points) point(name);
        for (const std::string& name : item.measures) measure(name);
        if (item.record && item.record->IsMeasure()) measure(item.record->Name);
    }
    size_t seen = 0;
    for (const ObjectClass* object = drawing.Head(); object; object = object->Next()) {
        if (seen++ < earlier || !object->HasName()) continue;
        DrawnValue& value = values["object " + object->GetName()];
        value.text += IntToText(object->Kind()) + ' ' + object->Text() + '\n';
        for (const PointClass* node = object->Head(); node; node = node->Next())
            value.numbers.insert(value.numbers.end(),
                                 {node->X(), node->Y(), static_cast<double>(node->Kind())});
    }
    return values;
}

bool SameValue(const DrawnValue& a, const DrawnValue& b)
{
    if (a.text != b.text || a.numbers.size() != b.numbers.size()) return false;
    for (size_t n = 0; n < a.numbers.size(); ++n)
        if (std::abs(a.numbers[n] - b.numbers[n]) > 1e-9 * std::max(1.0, std::abs(a.numbers[n])))
            return false;
    return true;
}

bool Differs(const DrawnValues& a, const DrawnValues& b, const std::string& key)
{
    const auto left = a.find(key);
    const auto right = b.find(key);
    if (left == a.end() || right == b.end()) return (left == a.end()) != (right == b.end());
    return !SameValue(left->second, right->second);
}

// Whether the run drew the item otherwise: a point the places of the names it places, a measurement its
// value, an object its drawn nodes.
bool ItemDiffers(const WindowItem& item, const DrawnValues& a, const DrawnValues& b)
{
    if (item.object) return Differs(a, b, "object " + item.object->Name);
    if (item.record && item.record->IsMeasure()) return Differs(a, b, "measurement " + item.record->Name);
    return std::any_of(item.places.begin(), item.places.end(),
                       [&](const std::string& name) { return Differs(a, b, "point " + name); });
}

// The points the item reads from earlier pieces and the measurements it reads, each that the two runs
// drew otherwise.
std::vector<std::string> ReadOtherwise(const StyleTree& style, const WindowItem& item, const DrawnValues& a,
                                       const DrawnValues& b)
{
    std::vector<std::string> names;
    for (const std::string& name : item.points)
        if (!StylePlaces(style, name) && Differs(a, b, "point " + name)) names.push_back(name);
    for (const std::string& name : item.measures)
        if (Differs(a, b, "measurement " + name)) names.push_back(name);
    return names;
}

// ": P is at x, y" for a point, ": M is v" for a measurement, as the window drew them; nothing else.
Message DrawnValueText(const WindowItem& item)
{
    if (!item.record) return {};
    if (item.record->IsMeasure())
        return ": " + Quote(item.record->Name) + " is " +
               Quote(RoundedText(static_cast<const MeasureType*>(item.record)->Value));
    const auto* point = static_cast<const MacPointType*>(item.record);
    if (point->IsIf()) return {};
    return ": " + PlaceText(*point);
}

// Whether the item reads a point of its own style that the two runs drew otherwise (that point is told).
bool FollowsOwnPoint(const StyleTree& style, const WindowItem& item, const DrawnValues& a,
                     const DrawnValues& b)
{
    return std::any_of(item.points.begin(), item.points.end(), [&](const std::string& name) {
        return StylePlaces(style, name) && Differs(a, b, "point " + name);
    });
}

// The window's items against each wearer's run: where some wearer below the style gets every item as the
// window draws it, nothing; else each item drawn otherwise than for the first wearer, with each thing it
// reads that is drawn otherwise. An item that reads none such is named alone, unless it follows a point
// of its style drawn otherwise or is among the points `told` (a test of a style's value told already).
std::vector<Message> DrawnOtherwise(const Evaluation& ev, const std::vector<WindowItem>& items,
                                    const DrawnValues& window, const WearerDrawings& wearers,
                                    const std::vector<const LoomwiseRoot*>& told)
{
    std::optional<size_t> first;
    for (size_t n = 0; n < wearers.drawn.size(); ++n) {
        if (!wearers.drawn[n]) continue;
        const DrawnValues& theirs = *wearers.drawn[n];
        if (std::none_of(items.begin(), items.end(),
                         [&](const WindowItem& item) { return ItemDiffers(item, window, theirs); }))
            return {};
        if (!first) first = n;
    }
    if (!first) return {};
    const DrawnValues& theirs = *wearers.drawn[*first];
    const Quoted drawnStyle = Quote(wearers.unchosen.unchosen->Data.Caption);
    const Quoted wearer = Quote(wearers.unchosen.wearers[*first]->Data.Caption);
    std::vector<Message> lines;
    for (const WindowItem& item : items) {
        if (!ItemDiffers(item, window, theirs)) continue;
        const std::vector<std::string> names = ReadOtherwise(*ev.node, item, window, theirs);
        for (const std::string& name : names)
            lines.push_back(item.label + " uses " + Quote(name) + ", which the window draws from style " +
                            drawnStyle + " otherwise than a wearer of " + wearer + " gets it" +
                            DrawnValueText(item));
        if (names.empty() && !FollowsOwnPoint(*ev.node, item, window, theirs) &&
            std::find(told.begin(), told.end(), item.record) == told.end())
            lines.push_back(item.label + " is drawn with style " + drawnStyle +
                            " otherwise than a wearer of " + wearer + " gets it" + DrawnValueText(item));
    }
    return lines;
}

// A run aside from the window: it draws into a drawing of its own and with no window's graphics.
class RunAside {
public:
    explicit RunAside(ParseMacro& macro)
        : m_macro(macro), m_graphics(macro.Graphics()), m_previous(&CurrentDrawingData())
    {
        SetCurrentDrawing(&m_drawing);
        macro.SetGraphics(nullptr);
    }
    ~RunAside()
    {
        SetCurrentDrawing(m_previous);
        m_macro.SetGraphics(m_graphics);
    }
    RunAside(const RunAside&) = delete;
    RunAside& operator=(const RunAside&) = delete;
    const DrawingData& Drawing() const { return m_drawing; }

private:
    ParseMacro& m_macro;
    std::shared_ptr<MacroGraphicsInterface> m_graphics;
    DrawingData* m_previous;
    DrawingData m_drawing;
};

// The runs of each wearer below each style no wearer chooses that the window's chain draws: the chain
// with that wearer's choice in the style's place, the other pieces as the window draws them; aside from
// the window, its graphics and drawing, with no box shown. With any, `items` holds the window's items.
std::vector<WearerDrawings> DrawWearersBelow(const Evaluation& window, ProjectInterpreter& interpreter,
                                             Symbol* templateList, const UnreachedPoints& finder,
                                             std::vector<WindowItem>& items)
{
    std::vector<WearerDrawings> found;
    std::vector<UnchosenDrawn> unchosens = finder.UnchosenInChain(*window.node, EarlierInChain(window));
    if (unchosens.empty()) return found;
    items = WindowItems(window.project, *window.node);
    for (UnchosenDrawn& unchosen : unchosens) {
        WearerDrawings each{std::move(unchosen), {}};
        for (const StyleTree* wearer : each.unchosen.wearers) {
            std::vector<StyleTree*> chain = window.chain;
            StyleTree* const drawnStyle = chain[each.unchosen.place];
            chain[each.unchosen.place] = const_cast<StyleTree*>(wearer);
            std::vector<StyleTree*> drawn = window.project.StylePerPiece(window.node);
            std::replace(drawn.begin(), drawn.end(), drawnStyle, chain[each.unchosen.place]);
            Evaluation ev{window.project, window.interpreter, window.macro,
                          window.buffer,  window.node,        std::move(chain)};
            const ScopedDisplay silent(nullptr);
            const RunAside aside(ev.macro);
            RunResult run;
            Message failure;
            if (GraftAndRun(ev, interpreter, templateList, drawn, run, failure) && RanToItsEnd(run))
                each.drawn.push_back(ReadDrawn(ev, items, aside.Drawing(), 0));
            else
                each.drawn.push_back(std::nullopt);
            if (!RanToItsEnd(run)) ev.macro.ClearStop();
        }
        found.push_back(std::move(each));
    }
    return found;
}

// The evaluated style's points, objects and measurements that read a point the style does not have,
// or a point of an earlier piece that the chain's style for that piece does not have, said in one box
// with the values they have: those of the macro, which leaves such a measurement as it was; and the
// chain's tests of a style whose value no wearer holds.
void ReportUnreachedPoints(const Evaluation& ev, const UnreachedPoints& finder,
                           const std::vector<WindowItem>& items, const DrawnValues& window,
                           const std::vector<WearerDrawings>& wearers)
{
    if (!theDisplay) return;
    std::vector<Message> lines;
    for (const UnreachedPoint& each : ChainLacks(ev, finder))
        lines.push_back(each.text + ": " + UnreachedValue(ev, each));
    std::vector<const LoomwiseRoot*> told;
    for (const NoWearerStyleTest& each : ChainStyleTests(ev, finder)) {
        told.push_back(each.point);
        lines.push_back(each.point->IsIf() ? each.text : each.text + ": " + PlaceText(*each.point));
    }
    for (const WearerDrawings& each : wearers)
        for (Message& line : DrawnOtherwise(ev, items, window, each, told)) lines.push_back(std::move(line));
    if (!lines.empty()) theDisplay->ShowMessage(Joined(lines, "\n"), "Get Code Error");
}

// The interpreter's "x" and "y", each looked up once for all the points read.
struct PositionArrays {
    explicit PositionArrays(ParseMacro& macro)
        : macro(macro),
          x(macro.FindVariable(std::string_view("x"))),
          y(macro.FindVariable(std::string_view("y")))
    {
    }
    ParseMacro& macro;
    VarListItem* x;
    VarListItem* y;
};

// The names of a walk in the project's order have numbers in the point-name index that follow each
// other, up or down as the index was made: the number next to the last one found is tried first.
class NameWalk {
public:
    int Index(const LoomwiseDataClass& project, const std::string& name)
    {
        int number = m_last >= 0 ? m_last + m_step : -1;
        const int index = project.PointNameIndex(name, number);
        if (number >= 0 && m_last >= 0 && (number - m_last == 1 || number - m_last == -1))
            m_step = number - m_last;
        m_last = number;
        return index;
    }

private:
    int m_last = -1;
    int m_step = 1;
};

void ReadPosition(PositionArrays& arrays, const LoomwiseDataClass& project, MacPointType& point,
                  NameWalk& walk)
{
    const int index = walk.Index(project, point.Name);
    ReadElement(arrays.macro, arrays.x, "x", index, point.X);
    ReadElement(arrays.macro, arrays.y, "y", index, point.Y);
}

}  // namespace

bool IsStyleEvaluationRunning()
{
    return g_running;
}

bool EvaluateStyle(StyleTree* style, const std::shared_ptr<BorlandGraphicsClass>& graphics,
                   std::optional<bool> refresh)
{
    if (!style || IsEvaluationSuspended() || g_running) return false;
    ProjectInterpreter* interpreter = ProjectInterpreterOf(ProjectIfAny());
    if (!interpreter) return false;
    interpreter->Macro().SetGraphics(graphics);
    bool refreshNow = refresh ? *refresh : (theDisplay && theDisplay->TakeDataChanged());
    // A window's first drawing is a Show: drawn afresh, so that what its style cannot rely on is told,
    // whatever values the interpreter carries from an earlier window of the same style.
    if (!refresh && graphics && graphics->TakeFirstDrawing()) refreshNow = true;
    return EvaluateStyleChain(style, refreshNow);
}

bool EvaluateStyleChain(StyleTree* style, bool refresh)
{
    if (!style || IsEvaluationSuspended() || g_running) return false;
    LoomwiseDataClass* project = ProjectIfAny();
    ProjectInterpreter* interpreter = ProjectInterpreterOf(project);
    auto* writer = dynamic_cast<MacroWriter*>(theMacroWriter);
    if (!interpreter || !writer) return false;
    Symbol* templateList = TemplateList(interpreter->Macro());
    if (!templateList) return false;
    std::vector<StyleTree*> chain = ChainUpTo(*project, style);
    if (chain.empty() || chain.back() != style) return false;  // not a style of the project

    const RunningScope running;
    Evaluation ev{*project, project->Interpreter, interpreter->Macro(), writer->ProjectDrawing(),
                  style,    std::move(chain)};
    // Another style's values than the last one evaluated are a new drawing: what it lacks is told.
    if (ev.interpreter->ValuesOf != style) refresh = true;
    ev.interpreter->ValuesOf = nullptr;  // until this run has ended well
    // What a window drawn with a style no wearer chooses is told against: the runs of the wearers below
    // it, made before the window's own so that the window's run is the last. The finder asks each
    // reader's style for its piece by caption; while it lives no style tree changes, so the project's
    // index of captions answers instead of a walk of every style.
    std::optional<SteadyStyleIndex> steadyStyles;
    std::optional<UnreachedPoints> finder;
    std::vector<WindowItem> items;
    std::vector<WearerDrawings> wearers;
    if (refresh) {
        steadyStyles.emplace(*project);
        finder.emplace(*project);
        if (theDisplay) wearers = DrawWearersBelow(ev, *interpreter, templateList, *finder, items);
    }
    const size_t earlier = ObjectCount(CurrentDrawingData());
    // Every run is a whole run of the chain from the state a fresh Show starts from, so that the drawing
    // after any edit is what a whole evaluation draws: nothing an earlier run left is read. Unchanged
    // objects keep their parsed code.
    RunResult run;
    Message failure;
    const bool grafted =
        GraftAndRun(ev, *interpreter, templateList, project->StylePerPiece(style), run, failure);
    g_keptBatches = std::move(ev.batches);  // the loops' trees this run parsed or reused
    if (!grafted) {
        if (!failure.Empty() && theDisplay) theDisplay->ShowMessage(failure, "Drawing Runtime Error");
        return true;
    }
    ReadBack(ev);
    if (refresh && RanToItsEnd(run)) {
        const DrawnValues window =
            wearers.empty() ? DrawnValues{} : ReadDrawn(ev, items, CurrentDrawingData(), earlier);
        ReportUnreachedPoints(ev, *finder, items, window, wearers);
    }
    if (RanToItsEnd(run)) ev.interpreter->ValuesOf = style;
    ReportRun(ev, run);
    return true;
}

bool RebuildStyleDrawing(StyleTree* style, const std::shared_ptr<BorlandGraphicsClass>& graphics,
                         std::optional<bool> refresh)
{
    if (!style || g_running) return false;
    // The drawing being replaced gives its share of the text bound to the new one at once; it goes
    // as soon as the new one is in place.
    if (style->Drawing) style->Drawing->GiveBackKeptText(style->Drawing->KeptText());
    auto drawing = std::make_shared<DrawingData>();
    bool ran = false;
    {
        const ScopedCurrentDrawing current(*drawing);
        ran = EvaluateStyle(style, graphics, refresh);
    }
    style->Drawing = std::move(drawing);
    return ran;
}

void ReadPointPositions(StyleTree* style, ParseMacro* interpreter)
{
    const LoomwiseDataClass* project = ProjectIfAny();
    if (!interpreter) {
        ProjectInterpreter* own = ProjectInterpreterOf(project);
        interpreter = own ? &own->Macro() : nullptr;
    }
    if (!style || !project || !interpreter) return;
    PositionArrays arrays(*interpreter);
    NameWalk walk;
    for (const pMacPointType& point : style->Data.Points) {
        if (!point) continue;
        point->ChangeMark = 0;
        ReadPosition(arrays, *project, *point, walk);
    }
    for (AllPointIter it(style, true); it.IsValid(); it.Next())
        if (const pMacPointType point = it.Get()) ReadPosition(arrays, *project, *point, walk);
}

std::vector<PieceStyle> StylesInEvaluationOrder()
{
    std::vector<PieceStyle> order;
    const LoomwiseDataClass* project = ProjectIfAny();
    if (!project) return order;
    for (PieceType* piece : project->Pieces) {
        if (!piece || !piece->Root) continue;
        std::vector<StyleTree*> styles;
        piece->Root->CollectSubtree(styles);
        for (StyleTree* style : styles) order.push_back({piece, style});
    }
    return order;
}

}  // namespace lw

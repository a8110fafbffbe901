// The section writers of the macro text: declarations, measurement input, flows and popups, library
// routines, style functions with their point code, object code, and the splices of single items.
#pragma once

#include "foundation/quoted.h"
#include "macrolang/symbolmodifier.h"
#include "macrowriter/buffereddrawing.h"
#include "model/namenumbers.h"
#include "model/namescopes.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace lw {

class DefinitionClass;
class LoomwiseDataClass;
class LoomwiseRoot;
class MeasureType;
class MacPointType;
class MeasVarType;
class ObjectType;
class PieceType;
class PopupData;
class StyleTree;

// --- Quoting (objectcode.cpp) ---
// The text as it may stand between the double quotes of a macro string literal: every double quote
// becomes a backslash and a quote, and an odd run of backslashes that would otherwise run into the
// closing quote, into an escaped quote or into a line feed gets one more backslash. A text without
// quotes and without such a run comes back unchanged.
std::string QuotedText(const std::string& text);
// A name as it may stand in a "//" comment line of the macro: a line break in it would end the comment
// and let the rest of the name become code, so each carriage return and line feed becomes a blank.
// Both this and QuotedText leave out NUL characters, at which the scanner would end the macro.
std::string CommentText(const std::string& name);

// --- Declarations and the head of main (declarations.cpp) ---
int PieceCount(const BufferedDrawing& drawing);
// The global declarations and the definitions' CodeVars; sets ObjectCount.
std::string WriteDeclarations(BufferedDrawing& drawing);
std::string WriteVarCode(const BufferedDrawing& drawing);
std::string WriteWidgetInitCode();
std::string WriteLanguageGuard();
// The symbol section of main: empty, because no section of the macro defines symbol functions and a
// call of an undefined function would stop every run of the macro.
std::string WriteLoadSymbolCalls();

// --- Object code (objectcode.cpp) ---
std::string MeasVarExpression(const BufferedDrawing& drawing, const MeasVarType& variable, double factor);
std::string LanguageStatement(const BufferedDrawing& drawing, int n, const std::string& indent,
                              const std::string& statement);
// The project's translation of the text into language n, quoted for a string literal.
std::string TranslatedText(const BufferedDrawing& drawing, const std::string& text, int n);
std::string WriteObject(BufferedDrawing& drawing, StyleTree* style, ObjectType& object);

// --- Popup navigation (popupcases.cpp) ---
std::string ForwardPopupCase(BufferedDrawing& drawing, int n);
std::string ForwardChoiceCase(BufferedDrawing& drawing, int i, const PopupData& popup);
std::string NextPopupCode(BufferedDrawing& drawing, StyleTree& style);
int NextPopupPiece(const BufferedDrawing& drawing, int pieceIndex);
std::string BackwardPopupCase(const BufferedDrawing& drawing, int n);
// BackwardPopupCase of every n from 0 to the number of popups, made in one pass.
std::vector<std::string> BackwardPopupCases(const BufferedDrawing& drawing);
// The popup whose Backward case popup n's conditional case repeats; -1 when none.
int BackwardStandIn(const BufferedDrawing& drawing, int n);
std::string BackwardConditionalCase(const BufferedDrawing& drawing, int n);

// --- Flows, popups and arrangement (flows.cpp) ---
std::string WriteFlowDispatch(BufferedDrawing& drawing);
std::string WriteFlowCalls(const BufferedDrawing& drawing, PieceType& piece, const std::string& suffix);
std::string WriteGroups(BufferedDrawing& drawing);
void WritePopups(BufferedDrawing& drawing);
void WriteForward(BufferedDrawing& drawing);
void WriteBackward(BufferedDrawing& drawing);
std::string WriteArrangement(const BufferedDrawing& drawing);
std::string StyleOffsetCode(BufferedDrawing& drawing, StyleTree& style);

// --- Library routines (library.cpp) ---
void WriteHelperRoutines(BufferedDrawing& drawing);
void WriteMetricRoutines(BufferedDrawing& drawing);

// --- Measurement input (measurecode.cpp) ---
void WriteMeasureTables(BufferedDrawing& drawing);
void WriteMeasurementInputs(BufferedDrawing& drawing, const std::string& tableName);
// The defaults of the measurements whose asks offer the value they hold, given in main() before the
// pieces (those a table lists, or those no table lists): those a run may ask in more than one piece,
// whose asks offer the wearer's answer once given, and those a style asks that a table lists. Those a
// table lists are given before the table blocks, so that a table read offers its value at the first ask.
void WriteAskedAgainDefaults(BufferedDrawing& drawing, bool listedByTable);
// Whether main() asks the measurement in the block of the table (empty: of no table).
bool IsAskedInMain(const BufferedDrawing& drawing, const MeasureType& measure, const std::string& tableName);
// Whether main() asks the measurement as soon as anything refers to it: a STATIC measurement that no
// style lists as dependent, or a CONDITIONAL one that the pattern reads and that no style a wearer can
// choose lists. No style asks it at its head.
bool IsAskedInMainOnceReferenced(const BufferedDrawing& drawing, const MeasureType& measure);
std::string PictureInputLine(BufferedDrawing& drawing, const MeasureType& measure, int n);
// Copies the file at the source path into the companions' folder (by default the project's), named
// there by the model text name (FileNameOfText); nothing when the source is missing, and nothing over a
// file there when the place replaces none (a file that differs is noted as kept).
void CopyBesideProject(BufferedDrawing& drawing, const std::string& source, const std::string& name);
void WriteTableReads(BufferedDrawing& drawing, const std::string& tableName);
std::string WriteStyleMeasureInputs(BufferedDrawing& drawing, StyleTree& style);
std::string WriteStyleMeasureCode(BufferedDrawing& drawing, StyleTree& style);
// Whether the style asks a measurement from which others are computed, or one that is computed itself.
bool StyleAsksSourceMeasure(BufferedDrawing& drawing, StyleTree& style);
// For the measurements the style asks, in list order: the code of each that is computed (and waits for
// no point; one prompted by style keeps the wearer's answer), and of every measurement computed from
// it, directly or through others.
std::string WriteAskedMeasureCascade(BufferedDrawing& drawing, StyleTree& style);
// The code of every measurement computed from the given one, each followed by those computed from
// it, in list order (so one reached on two paths is written on each; a very large cascade writes each
// once, after all that it depends on).
std::string WriteMeasurements(BufferedDrawing& drawing, StyleTree* style, const MeasureType& measure);
// WriteMeasurements appending to out, so that a deep cascade's blocks are not copied once a level.
void AppendMeasurements(std::string& out, BufferedDrawing& drawing, StyleTree* style,
                        const MeasureType& measure);

// --- Style functions and point code (stylecode.cpp) ---
std::string WriteStyleFunctions(BufferedDrawing& drawing, StyleTree& style, bool firstPiece);
// The same text appended to `text` as it is written (the whole macro's text, which then grows in place
// rather than through a text of each style's own).
void AppendStyleFunctions(BufferedDrawing& drawing, StyleTree& style, bool firstPiece, std::string& text);
std::string PointCodeAndMeasures(BufferedDrawing& drawing, StyleTree* style, MacPointType& point);
std::string PointCode(BufferedDrawing& drawing, StyleTree* style, MacPointType& point,
                      DefinitionClass* definition);
std::string WriteIfPoint(BufferedDrawing& drawing, StyleTree* style, MacPointType& point);
std::string ItemCode(BufferedDrawing& drawing, StyleTree* style, LoomwiseRoot& item);
// With cascade, the measurements computed from this one follow it. Marks the measurement's record
// written.
std::string MeasureCode(BufferedDrawing& drawing, StyleTree* style, MeasureType& measure,
                        DefinitionClass* definition, bool cascade);
// MeasureCode appending to out.
void AppendMeasureCode(std::string& out, BufferedDrawing& drawing, StyleTree* style, MeasureType& measure,
                       DefinitionClass* definition, bool cascade);
std::string DependentMeasureCode(BufferedDrawing& drawing, BufferedMeasure& record, StyleTree* style);

// --- What a style can rely on (stylereach.cpp) ---
// Whether the point is computed before the style's waiting measurements can use it: a point of the
// style itself or a name a result of one of its steps places, or one that some style a wearer can choose
// for an earlier piece computes or places (a wearer of another choice reads it where the macro's start
// leaves it).
bool PointReachesStyle(const LoomwiseDataClass& project, const StyleTree& style, const std::string& name);
// Whether the whole analysis of the project gives the name a record: a point of some style, or a code
// result of some style's logic step (BufferedDrawing::RecordDefiningPoint). Asked of the project, not of
// the records, which follow a renamed point only once its style is analysed again. A name without one
// is there wherever a measurement waits for it.
bool RecordedOnceAnalysed(const LoomwiseDataClass& project, const std::string& name);
// Whether the style's points or objects read the measurement, or a measurement computed from it.
bool StyleUsesMeasure(const LoomwiseDataClass& project, const StyleTree& style, const MeasureType& measure);

// The measurements of the project that read each measurement name (as MeasureType::UsesMeasure finds it),
// in list order, "(None)" left out: one pass over the list, so that following what is computed from a
// measurement does not walk the whole list again for each measurement met.
class MeasureReaders {
public:
    explicit MeasureReaders(const LoomwiseDataClass& project);
    const std::vector<const MeasureType*>& Of(const std::string& name) const;

private:
    FirstByName<std::vector<const MeasureType*>> m_readers;
};

// A point, logic point, object or measurement of a style that names a point the style cannot rely on:
// one that another style of the same piece has but the style does not, or one of an earlier piece that
// the style drawn for that piece does not have. A name that a result of a style's logic step places
// counts as a point of that style. The value it reads would be another style's, or where
// the macro's start leaves it; a measurement may not be computed at all.
struct UnreachedPoint {
    Message text;  // "Measurement HemDepth uses point LongHem, which style Front does not have"
    const LoomwiseRoot* user = nullptr;  // the point, logic point or measurement; null for an object
    std::string point;                   // the point not there
    const StyleTree* lacking = nullptr;  // the style without it: the style itself, or an earlier piece's
    std::string item;                    // the name of the item that reads it
};

// A point of a style whose code uses @Style[S] of a style with choices below it otherwise than in a test
// of a piece's value (StylesTestedForNoWearer): what it compares holds no wearer's choice.
struct NoWearerStyleTest {
    Message text;  // "Point BackHem uses @Style[Long] outside ..."
    const MacPointType* point = nullptr;
    std::string style;  // the style named
};

// Each such point of the style in the style's order, each style it names once for the point: a logic
// point for its condition and the results it runs.
std::vector<NoWearerStyleTest> StyleTestsForNoWearer(const LoomwiseDataClass& project,
                                                     const StyleTree& style);

// "Point NAME", or "Logic point NAME" for a logic step.
Message PointLabel(const MacPointType& point);

// A style no wearer chooses that a window's chain draws (drawn[place]), and the choices below it a
// wearer of the window's style can make in its place, in the piece's order.
struct UnchosenDrawn {
    size_t place = 0;
    const StyleTree* unchosen = nullptr;
    std::vector<const StyleTree*> wearers;
};

// An item a window draws of its style (unchosenstyles.cpp): a point (a logic point with the names its
// results place), an object, or a measurement the style's points and objects read; the names it places,
// and the points and measurements it reads.
struct WindowItem {
    Message label;                         // PointLabel, "Object O" or "Measurement M"
    const LoomwiseRoot* record = nullptr;  // the point or measurement; null for an object
    std::vector<std::string> places;
    std::vector<std::string> points;
    std::vector<std::string> measures;
    const ObjectType* object = nullptr;
};
// The style's points in their order, its objects, then the measurements they read in the project's order.
std::vector<WindowItem> WindowItems(const LoomwiseDataClass& project, const StyleTree& style);

// A way the macro's popups lead a wearer to a piece's root (stylereach.cpp).
struct RootRoute;

// Every item that reads a point goes through the same check: points (code points among them), logic
// points with their conditions and results, objects' vertices, and the measurements a style computes or
// reads. What a style has is what it places (NamesStylePlaces): its points and the names its steps'
// results place. A wearer whose rules leave a popup of a piece with no child to offer gets the piece's
// root, which is then a choice of that piece for those wearers.
class UnreachedPoints {
public:
    explicit UnreachedPoints(const LoomwiseDataClass& project);
    ~UnreachedPoints();
    UnreachedPoints(const UnreachedPoints&) = delete;
    UnreachedPoints& operator=(const UnreachedPoints&) = delete;
    // Each text once: the style's points in their order (a logic point for the results it runs), its
    // objects' vertices, then the measurements that wait for a point of the style other than its start,
    // in the project's order, and those the style reads that read a name another style of its piece
    // places. A name is told where a style of the style's own piece places it, or where no earlier piece
    // and some later one does (read before any style places it).
    std::vector<UnreachedPoint> Find(const StyleTree& style) const;
    // The same items of the style, and the measurements it reads, where they read a point of an earlier
    // piece that a style of that piece places but not every choice a wearer can make for it has (perhaps
    // none: a step of a style above the end of its chain of only children). With `drawn` empty: once for
    // each choice that lacks it; else `drawn` holds the style drawn for each earlier piece (the style's
    // chain), and a point of an earlier piece that no drawn style places is named for the drawn styles
    // that lack it (a style with choices below it may lack what every wearer's choice has). A choice whose
    // wearers the exclusion rules keep from the style (or from a style above it) is not named. With
    // `unchosenOnly`, only the drawn styles no wearer chooses are named.
    std::vector<UnreachedPoint> FindInEarlierPieces(const StyleTree& style,
                                                    const std::vector<StyleTree*>& drawn,
                                                    bool unchosenOnly = false) const;
    // What a macro file's wearers meet, each line once for the whole macro, every style in turn: the
    // style's own lacks, then each choice of an earlier piece that lacks a point, with what its wearer
    // gets, then its points that use a style's value no wearer's choice equals.
    std::vector<Message> MacroLines() const;
    // Whether no wearer's choice is the style: one above the end of its chain of only children, or one
    // with choices below that end. A window drawn with such a style for an earlier piece draws what no
    // wearer gets where a later style reads what it lacks or places otherwise. A piece's root, its own
    // drawing and the Style Manager's choice before any other, is not counted.
    bool NoWearerChooses(const StyleTree& style) const;
    // The style's tests whose outcome in a window whose chain draws `drawn` before it no wearer's equals:
    // a test of @Style[X] for X below a drawn style no wearer chooses; and, for a style drawn in the
    // chain before the evaluated one (`laterInChain`), the tests of StyleTestsForNoWearer whose style's
    // chain ends where a drawn style's does (they hold in the window alone).
    std::vector<NoWearerStyleTest> DrawnStyleTests(const StyleTree& style,
                                                   const std::vector<StyleTree*>& drawn,
                                                   bool laterInChain) const;
    // Each style no wearer chooses that a window of the style whose chain draws `drawn` before it draws for
    // an earlier piece, with the choices below it that the rules leave a wearer of the style: those the
    // rules of every style drawn let through, the other pieces as the window draws them (unchosenstyles.cpp).
    // The window draws what a wearer gets only where it draws the style's items as a run with one of those
    // choices in its place draws them.
    std::vector<UnchosenDrawn> UnchosenInChain(const StyleTree& style,
                                               const std::vector<StyleTree*>& drawn) const;

private:
    struct Reader;
    const LoomwiseDataClass& m_project;
    // Each name a style of a piece places, numbered, with the styles that place it in the project's order
    // (the pieces in turn, each one's styles in pre-order): one flat table for the whole project, made
    // with one pass over the names, as a window drawn afresh makes it before each run.
    struct Placer {
        const StyleTree* style = nullptr;
        int piece = -1;  // as the rules number the pieces
    };
    NameNumbers m_placedNames;
    std::vector<uint32_t> m_placerStarts;  // a name's placers: from its number's entry to the next one's
    std::vector<Placer> m_placers;
    std::unordered_map<const StyleTree*, const StyleTree*> m_parents;  // of each piece's styles
    void NoteParents(const StyleTree& root);
    void IndexPlacers(std::vector<std::pair<int, Placer>> placed);
    std::span<const Placer> PlacersOf(const std::string& name) const;
    bool PiecePlaces(int piece, const std::string& name) const;
    bool EveryChoicePlaces(const PieceType& piece, std::span<const Placer> placers) const;
    // What each style places, and of that what only its steps' results place, once asked.
    mutable std::unordered_map<const StyleTree*, std::unordered_set<std::string>> m_places;
    mutable std::unordered_map<const StyleTree*, std::unordered_set<std::string>> m_resultsPlace;
    std::unordered_map<const PieceType*, std::vector<RootRoute>> m_rootRoutes;  // per piece
    // The styles a wearer can end with for each piece, its root among them when a wearer can get it.
    std::unordered_map<const PieceType*, std::vector<const StyleTree*>> m_choices;
    std::unordered_map<const StyleTree*, int> m_styleNumbers;  // in its piece, in pre-order
    std::unordered_map<const PieceType*, int> m_pieceNumbers;  // as exclusion rules number them
    std::vector<std::vector<int>> m_wearerNumbers;             // of each piece's wearers' choices
    mutable std::map<std::pair<const StyleTree*, const StyleTree*>, bool> m_withheld;  // once asked
    // Of each measurement's name and those of the measurements computed from it, once asked, the names
    // with a bracket (a style reads those otherwise: StyleReadsMeasure); asked only when some measurement
    // has such a name.
    mutable std::unordered_map<const MeasureType*, std::vector<std::string>> m_computedFrom;
    bool m_bracketNames = false;
    // The measurements of each name, "(None)" left out.
    FirstByName<std::vector<const MeasureType*>> m_measuresNamed;
    // For each style, once asked: the names of the measurements the style reads (bracket names aside) and
    // of every measurement they are computed from, directly or through others.
    mutable std::unordered_map<const StyleTree*, std::unordered_set<std::string>> m_readClosure;
    const std::unordered_set<std::string>& ReadClosure(const StyleTree& style) const;
    std::unordered_map<const StyleTree*, const PieceType*> m_stylePieces;
    // For a name, the number of the first piece whose styles place it, and of the first every one of
    // whose wearers' choices places it.
    struct FirstPieces {
        std::optional<int> placing, every;
    };
    mutable std::unordered_map<std::string, FirstPieces> m_firstPieces;  // once asked
    const FirstPieces& FirstPiecesOf(const std::string& name) const;
    int PieceNumberOf(const StyleTree& style) const;
    // The names of the measurements each style's points and objects read, once asked.
    mutable std::unordered_map<const StyleTree*, std::unordered_set<std::string>> m_measuresRead;
    MeasureReaders m_measureReaders;
    // The measurements with a point parameter, in the project's order: only they wait for a point or
    // read one from elsewhere, so only they are asked of each style.
    std::vector<const MeasureType*> m_pointReaders;
    const std::unordered_set<std::string>& MeasuresRead(const StyleTree& style) const;
    std::vector<Reader> Readers(const StyleTree& style, bool elsewhere = false) const;
    const std::unordered_set<std::string>& Places(const StyleTree& style) const;
    const std::unordered_set<std::string>& OnlyResultsPlace(const StyleTree& style) const;
    bool Has(const StyleTree& style, const std::string& name) const;
    std::vector<const StyleTree*> Choices(const PieceType& piece) const;
    bool RootReachable(const PieceType& piece) const;
    bool RootReached(const PieceType& piece, const std::vector<int>& flows) const;
    std::set<int> RootRoutePieces(const PieceType& piece) const;
    bool Withheld(const StyleTree& style, const PieceType& earlier, const StyleTree& choice) const;
    // Whether the rules keep a wearer from the style, or from a style above it, the pieces' "Flow" entries
    // holding `flows` (by piece number, -1 for a piece with no choice); and whether they let through a
    // wearer who draws the styles, one for each of some pieces.
    bool RulesWithhold(const StyleTree& style, const std::vector<int>& flows) const;
    bool RulesLetThrough(const std::vector<const StyleTree*>& styles) const;
    bool KeptFromRoot(const StyleTree& style, const PieceType& earlier, const StyleTree& choice) const;
    bool EarlierPieceMayLack(const StyleTree& style, const std::string& name) const;
    bool DrawnPlaces(const std::vector<StyleTree*>& drawn, const std::vector<const PieceType*>& earlier,
                     const std::string& name) const;
    const StyleTree* DrawnAbove(const std::string& name, const std::vector<StyleTree*>& drawn) const;
    bool Reads(const StyleTree& style, const MeasureType& measure) const;
    // The name read in the style that the style lacks: told where its own piece places it, or (with
    // `later`) where no earlier piece and some later one does.
    void Check(const StyleTree& style, const Message& label, const LoomwiseRoot* user,
               const std::string& name, bool later, std::vector<UnreachedPoint>& found) const;
    bool OwnPiecePlaces(const StyleTree& style, const std::string& name) const;
    bool OnlyLaterPiecesPlace(const StyleTree& style, const std::string& name) const;
    Message WearerOutcome(const UnreachedPoint& each) const;
    // Whether a style of a piece before, or after, the style's own computes the measurement.
    bool ComputedBefore(const StyleTree& style, const MeasureType& measure) const;
    bool ComputedAfter(const StyleTree& style, const MeasureType& measure) const;
};

// --- Splices of single items (codechecks.cpp) ---
// The object's code parsed; its record and the copy answered. A copy without list: it did not parse,
// and the object's record is unchanged.
SymbolModifier ParseObjectCode(BufferedDrawing& drawing, ObjectType& object, StyleTree* style);
// Where the code written for the item (`code`) fails to parse and why: "line 2: syntax error,
// unexpected '='" with the line counted within the code the designer typed, for a code point whose own
// code fails; else the parser's reason alone.
Message CodeErrorPlace(const LoomwiseRoot& item, StyleTree* style, const std::string& code);
// The same for a code point's own code parsed alone; empty when it parses, or the item is no code point.
Message OwnCodeErrorPlace(const LoomwiseRoot& item, StyleTree* style);
// The item's code parsed; its record and the copy answered. A syntax error is shown under
// "Get Code Error", naming the item, the line and the parser's reason, and raises
// LWError("Parser Error"); the item's record is then unchanged.
SymbolModifier ParseItemCode(BufferedDrawing& drawing, const std::shared_ptr<LoomwiseRoot>& item,
                             StyleTree* style);

// --- The whole macro (generate.cpp) ---
// Fills drawing.Output with the complete macro of the open project.
void GenerateMacro(BufferedDrawing& drawing);

}  // namespace lw

// The names each scope of the project holds and the names each item reads: the one table and the one
// scan that every check of a point's name asks (a name taken, a rename, a deletion, Use Parent, a move,
// the reach of a style).
#pragma once

#include "foundation/quoted.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

class LoomwiseDataClass;
class LoomwiseRoot;
class MacPointType;
class ObjectType;
class PieceType;
class StyleTree;

// Items a change would take away, asked of every point, step, result and measurement met: a point of a
// style, a step with its results, or a result with those within it. An empty function leaves out none.
using LeftOut = std::function<bool(const LoomwiseRoot&)>;

// --- The table: the names a scope holds ---
//
// A style holds a name when one of its points has it (inherited points among them) or a result of one
// of its logic steps places it (results of steps within results too): a name a result places is a point
// of its step everywhere. The names of a scope are the names its styles hold.

// The names the style holds, each once: its points' names in their order, then the names its steps'
// results place in the order of the steps.
std::vector<std::string> NamesStylePlaces(const StyleTree& style);
// Whether the style holds the name, with what leftOut names taken away.
bool StylePlaces(const StyleTree& style, const std::string& name, const LeftOut& leftOut = {});
// The names that the results of the logic step, or of steps within them, place, in the order met: a
// step's own results, then those within each, True results before False ones.
std::vector<std::string> NamesStepPlaces(const MacPointType& step);
// The first logic step of the style whose results place the name; null when none does.
const MacPointType* StepPlacing(const StyleTree& style, const std::string& name);
// Whether a result of some logic step of the project's styles, or of a step within one, places the name.
bool ResultPlacesPoint(const LoomwiseDataClass& project, const std::string& name);
// Whether the style, or a style down its chain of only children, holds the name: what a reader in the
// style sees of its own piece (a wearer of the style gets the end of that chain).
bool ChainPlaces(const StyleTree& style, const std::string& name, const LeftOut& leftOut = {});
// Whether some style of the piece's tree holds the name.
bool PiecePlaces(const PieceType& piece, const std::string& name, const LeftOut& leftOut = {});
// The names the piece's root style holds, "Start" aside: what every later piece may read of it.
std::vector<std::string> NamesRootPlaces(const PieceType& piece);
// Whether a reader in the style of the piece still sees a holder of the name: its own chain, or some
// style of an earlier piece. A measurement (piece and style null) sees every style of every piece.
bool ReaderSees(const LoomwiseDataClass& project, const PieceType* piece, const StyleTree* style,
                const std::string& name, const LeftOut& leftOut = {});
// Whether the style holds the name where its point `reader` sees it (a point sees what the name held
// before it, OutOfSight): a point above the reader in the style's list or a name one of its steps'
// results place, or a name the reader's own results place (a step is the placer of those).
bool PlacedInSight(const StyleTree& style, const MacPointType& reader, const std::string& name);
// Whether some style of the project holds the name, letter case ignored: a point or a result may not
// take it. The item being named counts too.
bool NameTakenIgnoringCase(const LoomwiseDataClass& project, const std::string& name);
// Whether some style of the project holds exactly the name (a point or a result of a step).
bool NameHeld(const LoomwiseDataClass& project, const std::string& name);
// The names the point holds: its own, then those its results place (NamesStepPlaces).
std::vector<std::string> NamesPointHolds(const MacPointType& point);

// --- Measurement names results write ---
//
// A measurement among a step's results (within a step within them too) writes its name where the step
// runs: a measurement of the project of that name, or a name no measurement has, which the macro then
// holds as a measurement from the step on. Such a name is taken for measurements.

// Whether a measurement result of some logic step of the project's styles writes the name.
bool ResultWritesMeasure(const LoomwiseDataClass& project, const std::string& name);
// The names the measurement results of the project's logic steps write, each once, in the order met.
std::vector<std::string> NamesResultsWrite(const LoomwiseDataClass& project);

// --- The scan: the names an item reads ---
//
// A point reads the names of its point parameters (the entry keyed "Name" aside) and every
// "@Point[NAME]" of its code other than its own name. A logic step reads, besides, the names its results
// place (where its condition fails, a name keeps what it held before the step) and everything its
// results read, a step among them with its own results. A measurement reads every "Points" value; an
// object reads the points of its vertices. No item reads its own name.

// Each name the item reads, in the order met (a name read twice comes twice), results leftOut names
// taken away with what they read.
std::vector<std::string> NamesRead(const LoomwiseRoot& item, const LeftOut& leftOut = {});
std::vector<std::string> NamesRead(const ObjectType& object);
// Whether the item reads the name; an item leftOut names reads nothing.
bool ReadsName(const LoomwiseRoot& item, const std::string& name, const LeftOut& leftOut = {});
bool ReadsName(const ObjectType& object, const std::string& name);

// The names between the opening ("@Point[", "@Style[", "@Piece[") and the next "]" in the code, in order.
std::vector<std::string> ReferencedNames(std::string_view code, std::string_view opening);

// --- Readers over the project ---

// A reader of a name, as the reference checks name it: "Point 'R'", "Object 'R'" or "Measure 'R'".
// Empty when none.
using ReaderText = Message;
// The first item of the piece's tree that reads the name: its points style by style, then its objects.
ReaderText PieceReaderOf(const PieceType& piece, const std::string& name);
// The first item of the piece's tree that reads a measurement over the name (or over such a measurement):
// its points style by style, then its objects. Empty when none.
ReaderText PieceMeasureReaderOf(const LoomwiseDataClass& project, const PieceType& piece,
                                const std::string& name);
// Every item of the styles (their points with the results within them): what taking the styles away
// leaves out.
LeftOut ItemsOf(const std::vector<const StyleTree*>& styles);

// The styles a change takes away whole: their objects read nothing any more (their points are left out
// through the LeftOut).
using StylesTakenAway = std::vector<const StyleTree*>;

// The first reader of the name that sees no holder of it with what leftOut names taken away (ReaderSees):
// piece by piece its points and then its objects, then the measurements. A point's own results are out of
// its sight: a step reads what the name held before it, where its condition fails and in its results.
ReaderText UnseeingReaderOf(const LoomwiseDataClass& project, const std::string& name, const LeftOut& leftOut,
                            const StylesTakenAway& going = {});
// The first reader of the name whose sight holds both a placing of it that leftOut names and one that
// stays (ReaderSees): taking the first away, it would read the other in silence. A point's own results
// are out of its sight; piece by piece its points and then its objects, then the measurements.
ReaderText ReplacedReaderOf(const LoomwiseDataClass& project, const std::string& name, const LeftOut& leftOut,
                            const StylesTakenAway& going = {});
// For each of the names in turn, ReplacedReaderOf (a reader that would take another placing in silence)
// and then UnseeingReaderOf: "Point 'N' is referenced by " and the first reader found. Empty when none;
// "Start" is never asked.
ReaderText ReferenceLeft(const LoomwiseDataClass& project, const std::vector<std::string>& names,
                         const LeftOut& leftOut, const StylesTakenAway& going = {});

// --- Order: a point moved past others ---

// A read that a move binds to another placing: the name read, the point that reads it, and whether the
// name is a measurement's (one a step's result writes). Empty when none.
struct MovedRead {
    std::string name;
    std::string reader;
    bool measure = false;
};
// The first read that moving the point named moved to just after the point named reference, in every
// style holding both, binds otherwise. For each point the moved one passes there: both hold a name that a
// point after them both reads (that point is the reader: it reads the other placing once the two change
// places); the lower reads a name the upper holds; or the upper reads a name the lower holds. A point
// holds its name, the names its results place and the measurements its results write; it reads a point
// name directly or through a measurement over it. A step reads the names its results place, so two
// placings of one name never change places in silence.
MovedRead ReadMovedPast(const LoomwiseDataClass& project, const std::string& moved,
                        const std::string& reference);

}  // namespace lw

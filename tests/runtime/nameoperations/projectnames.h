// The names of a random project and what its items read, scanned by the name operations test apart from
// the program's own scans: which items read a name, and where the points, results, steps, styles, pieces
// and measurements are whose names the operations change.
#pragma once

#include "model/items.h"
#include "model/project.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lwtest {

using Strings = std::vector<std::string>;

// --- The names the items read ---

// The names in "@Point[..]", "@Style[..]" and "@Piece[..]" of the code.
void CodeReads(const std::string& code, std::set<std::string>& names);
// The names an item reads: its parameters and its code (a step's condition and its results' reads).
void ItemReads(const lw::LoomwiseRoot& item, std::set<std::string>& names);
// The names of measurements an item reads: its measurement parameters (a step's results' too).
void ItemMeasures(const lw::LoomwiseRoot& item, const std::set<std::string>& measures,
                  std::set<std::string>& names);
// The names the item's results place, its inner steps' results' too.
void PlacedByResults(const lw::LoomwiseRoot& item, std::set<std::string>& names);
// The measurement names the results of the item's steps write.
void WrittenByResults(const lw::LoomwiseRoot& item, std::set<std::string>& names);

// An item of the project that reads a name: its name and what it reads.
struct Reader {
    std::string name;
    std::string piece;
    std::set<std::string> reads;
};

std::vector<Reader> Readers(const lw::LoomwiseDataClass& project);
// The readers of any of the names, other than the names' own items (in the piece, when one is given).
Strings ReadersOf(const lw::LoomwiseDataClass& project, const std::set<std::string>& names,
                  const std::string& piece = "");

// --- The names of the project, and where they are ---

struct StepPlace {
    std::string style;  // the caption of the style whose own step it is
    std::string step;
    size_t result = 0;  // in the True list
    std::string name;   // the result's
};

struct Names {
    std::vector<std::pair<std::string, std::string>> points;  // (style, point) of every style point
    std::vector<StepPlace> results;                           // results of the steps no parent gives
    std::vector<StepPlace> measureResults;  // those writing a name no measurement of the project has
    std::vector<StepPlace> steps;           // (style, step) of every step, inherited too
    Strings styles;                         // styles below a root
    Strings pieces;
    Strings measures;
};

Names Collect(const lw::LoomwiseDataClass& project);

std::string OtherCase(std::string name);
bool SameIgnoringCase(const std::string& a, const std::string& b);

}  // namespace lwtest

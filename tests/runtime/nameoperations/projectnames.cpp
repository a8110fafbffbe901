// The names of a random project and what its items read, for the name operations test.
#include "projectnames.h"

#include "model/definitions.h"
#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/styles.h"

#include <cctype>
#include <functional>

namespace lwtest {

// --- The names the items read ---

// The names in "@Point[..]", "@Style[..]" and "@Piece[..]" of the code.
void CodeReads(const std::string& code, std::set<std::string>& names)
{
    // Each marker gets its own pass over the whole text, and the set folds repeated names into
    // one.
    for (const std::string open : {"@Point[", "@Style[", "@Piece["})
        for (size_t at = code.find(open); at != std::string::npos; at = code.find(open, at)) {
            // Stepping past the marker gives the start of the name and keeps the next find from
            // matching the same marker again. For "@Point[A]" found at 0, at becomes 7, end is 8
            // and the name is "A".
            at += open.size();
            const size_t end = code.find(']', at);
            // Without a closing bracket after this point, no later marker of this kind can be
            // closed either, so only this pass ends and the next marker is still tried.
            if (end == std::string::npos) break;
            names.insert(code.substr(at, end - at));
        }
}

// The names an item reads: its parameters and its code (a step's condition and its results' reads).
void ItemReads(const lw::LoomwiseRoot& item, std::set<std::string>& names)
{
    for (const lw::StringElement* entry : item.Points)
        if (entry && !entry->value.empty()) names.insert(entry->value);
    // Items that are not a MacPointType have no code or results to look at, so their parameters
    // are all they add.
    const auto* point = dynamic_cast<const lw::MacPointType*>(&item);
    if (!point) return;
    CodeReads(point->CodeData, names);
    for (const lw::LWList<lw::LoomwiseRoot>* results : {&point->True, &point->False})
        for (const lw::pLoomwiseRoot& result : *results)
            if (result) ItemReads(*result, names);
}

// The names of measurements an item reads: its measurement parameters (a step's results' too).
void ItemMeasures(const lw::LoomwiseRoot& item, const std::set<std::string>& measures,
                  std::set<std::string>& names)
{
    // Only entries found in the given set are kept; a parameter that matches no known measurement
    // name is dropped.
    for (const lw::StringElement* entry : item.Measures)
        if (entry && measures.count(entry->value)) names.insert(entry->value);
    const auto* point = dynamic_cast<const lw::MacPointType*>(&item);
    if (!point) return;
    for (const lw::LWList<lw::LoomwiseRoot>* results : {&point->True, &point->False})
        for (const lw::pLoomwiseRoot& result : *results)
            if (result) ItemMeasures(*result, measures, names);
}

// The names the item's results place, its inner steps' results' too.
void PlacedByResults(const lw::LoomwiseRoot& item, std::set<std::string>& names)
{
    const auto* step = dynamic_cast<const lw::MacPointType*>(&item);
    if (!step) return;
    // Both branches count, whichever one a run would take. Measurement results are left out here,
    // and WrittenByResults gathers those instead.
    for (const lw::LWList<lw::LoomwiseRoot>* results : {&step->True, &step->False})
        for (const lw::pLoomwiseRoot& result : *results)
            if (result && !result->IsMeasure()) {
                names.insert(result->Name);
                PlacedByResults(*result, names);
            }
}

// The measurement names the results of the item's steps write.
void WrittenByResults(const lw::LoomwiseRoot& item, std::set<std::string>& names)
{
    const auto* step = dynamic_cast<const lw::MacPointType*>(&item);
    if (!step) return;
    for (const lw::LWList<lw::LoomwiseRoot>* results : {&step->True, &step->False})
        for (const lw::pLoomwiseRoot& result : *results)
            if (result && result->IsMeasure())
                names.insert(result->Name);
            else if (result)
                WrittenByResults(*result, names);
}

// Builds the measurement names first, then one reader for each item, nested result, object and
// measurement, plus one for a style that has exclusion rules. Names are not unique across readers.
std::vector<Reader> Readers(const lw::LoomwiseDataClass& project)
{
    // The project's measurements and the names results write.
    std::set<std::string> measures;
    // This set has to be complete before the first call of item below, because ItemMeasures keeps
    // only names found in it. It includes names that exist only as a step's result.
    for (const lw::pMeasureType& measure : project.Measurements)
        if (measure && !measure->HasType(lw::kNoneName)) measures.insert(measure->Name);
    project.EachStyle([&](const lw::StyleTree& style) {
        for (const lw::pMacPointType& point : style.Data.Points)
            if (point) WrittenByResults(*point, measures);
    });
    std::vector<Reader> readers;
    // A std::function lets the lambda call itself for nested results. A result gets its own reader
    // and is also folded into its step's: if step S has a result R that reads A, both S and R list
    // A.
    std::function<void(const lw::LoomwiseRoot&, const std::string&)> item = [&](const lw::LoomwiseRoot& each,
                                                                                const std::string& piece) {
        Reader reader{each.Name, piece, {}};
        ItemReads(each, reader.reads);
        ItemMeasures(each, measures, reader.reads);
        readers.push_back(reader);
        if (const auto* step = dynamic_cast<const lw::MacPointType*>(&each))
            for (const lw::LWList<lw::LoomwiseRoot>* results : {&step->True, &step->False})
                for (const lw::pLoomwiseRoot& result : *results)
                    if (result) item(*result, piece);
    };
    // Pieces and their Root are used without a null check, so the project must hold neither as
    // null.
    for (lw::PieceType* piece : project.Pieces) {
        std::vector<lw::StyleTree*> styles;
        piece->Root->CollectSubtree(styles);
        for (const lw::StyleTree* style : styles) {
            for (const lw::pMacPointType& point : style->Data.Points)
                if (point) item(*point, piece->GetName());
            // Its exclusion rules read the styles and pieces they name.
            Reader rules{style->Data.Caption, piece->GetName(), {}};
            for (const lw::ExclusionItem* rule : style->Data.PopupSkip)
                if (rule)
                    for (const lw::PieceStyleType* pair : *rule)
                        if (pair) rules.reads.insert({pair->PieceName, pair->StyleName});
            // The style's caption stands as the reader's name, and a style whose rules name
            // nothing adds no reader. Objects below are added even when they read nothing.
            if (!rules.reads.empty()) readers.push_back(rules);
            for (const lw::ObjectType* object : style->Data.Objects) {
                if (!object) continue;
                Reader reader{object->Name, piece->GetName(), {}};
                for (const lw::ConnectionType* vertex : object->Connections)
                    if (vertex) reader.reads.insert(vertex->PointName);
                readers.push_back(reader);
            }
        }
    }
    for (const lw::pMeasureType& measure : project.Measurements)
        if (measure) {
            // Measurements belong to no piece, so theirs is empty and ReadersOf leaves them out
            // whenever it is asked for one piece.
            Reader reader{measure->Name, "", {}};
            ItemReads(*measure, reader.reads);
            ItemMeasures(*measure, measures, reader.reads);
            readers.push_back(reader);
        }
    return readers;
}

// The readers of any of the names, other than the names' own items.
Strings ReadersOf(const lw::LoomwiseDataClass& project, const std::set<std::string>& names,
                  const std::string& piece)
{
    Strings found;
    for (const Reader& reader : Readers(project)) {
        if (!piece.empty() && reader.piece != piece) continue;
        // A reader is added once for each name it reads, so with names A and B, one that reads
        // both appears twice. The name test excludes a reader only for its own name: A reading B
        // is still found through B.
        for (const std::string& name : names)
            if (reader.reads.count(name) && reader.name != name) found.push_back(reader.name);
    }
    return found;
}

// --- The names of the project, and where they are ---

Names Collect(const lw::LoomwiseDataClass& project)
{
    Names names;
    for (lw::PieceType* piece : project.Pieces) {
        names.pieces.push_back(piece->GetName());
        std::vector<lw::StyleTree*> styles;
        piece->Root->CollectSubtree(styles);
        for (const lw::StyleTree* style : styles) {
            // The root style's caption is not listed, though its points are gathered like those of
            // other styles.
            if (style != piece->Root) names.styles.push_back(style->Data.Caption);
            for (const lw::pMacPointType& point : style->Data.Points) {
                if (!point || point->GetType() == lw::kStartKind) continue;
                if (!point->IsIf()) {
                    // Points with UseParent set are left out, whereas a step is listed either way
                    // and UseParent only keeps its results out.
                    if (!point->UseParent) names.points.emplace_back(style->Data.Caption, point->Name);
                    continue;
                }
                names.steps.push_back({style->Data.Caption, point->Name, 0, ""});
                if (point->UseParent) continue;
                // The index counts every entry of True, null and measurement ones too, so it stays
                // a valid position in that list. With a measurement, a null and a point P, P is
                // recorded with 2.
                size_t n = 0;
                for (const lw::pLoomwiseRoot& result : point->True) {
                    if (result && !result->IsMeasure())
                        names.results.push_back({style->Data.Caption, point->Name, n, result->Name});
                    else if (result && !project.FindMeasure(result->Name))
                        names.measureResults.push_back({style->Data.Caption, point->Name, n, result->Name});
                    ++n;
                }
            }
        }
    }
    for (const lw::pMeasureType& measure : project.Measurements)
        if (measure && !measure->HasType(lw::kNoneName)) names.measures.push_back(measure->Name);
    return names;
}

// Swaps the case of each letter and leaves other characters alone, so "Ab1" becomes "aB1". A name
// without letters comes back unchanged.
std::string OtherCase(std::string name)
{
    for (char& c : name)
        c = std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                        : static_cast<char>(std::toupper(c));
    return name;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return OtherCase(a) == OtherCase(b) || a == b;
}

}  // namespace lwtest

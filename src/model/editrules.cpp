// The rules every edit obeys: valid and free names, reference checks with their messages, deleting
// measurements and points, and moving references from one point to another.
#include "foundation/numbers.h"
#include "foundation/text8.h"
#include "model/definitions.h"
#include "model/display.h"
#include "model/iterators.h"
#include "model/nameindex.h"
#include "model/namescopes.h"
#include "model/placedreferences.h"
#include "model/project.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace lw {

namespace {

bool HasValidLength(const std::string& name)
{
    return !name.empty() && name.size() <= kMaxItemNameLength;
}

// The wanted text split into its base and the number in its "(n)" ending.
struct WantedName {
    std::string base;
    long long number;  // wide enough that counting on from the largest wish never overflows
};

// The leading decimal number of the text, truncated toward zero; 0 when it begins with none.
long long LeadingNumber(const std::string& text)
{
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos) return 0;
    if (text[at] == '+') ++at;
    const size_t first = at < text.size() && text[at] == '-' ? at + 1 : at;
    const bool numeric =
        first < text.size() && ((text[first] >= '0' && text[first] <= '9') || text[first] == '.');
    if (!numeric) return 0;  // "inf" and "nan" are words here, not numbers
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(text.data() + at, text.data() + text.size(), value);
    return result.ec == std::errc() ? TruncToInt32(value) : 0;
}

WantedName SplitWanted(const std::string& wanted, long long defaultNumber)
{
    const size_t open = wanted.find('(');
    const size_t close = wanted.find(')');
    if (open == std::string::npos || close == std::string::npos) return {wanted, defaultNumber};
    const size_t from = std::min(open, close) + 1;
    const size_t to = std::max(open, close);
    return {wanted.substr(0, open), LeadingNumber(wanted.substr(from, to - from))};
}

// Candidates base, base(2), base(3) ... (or base(n), base(n+1) ... for a wish ending in "(n)"): the
// first that taken refuses; from base(2) on, firstFree(base, n) gives the first free number from n.
template <typename Taken, typename FirstFree>
std::string FirstFreeFromZero(const std::string& wanted, Taken taken, FirstFree firstFree)
{
    WantedName name = SplitWanted(wanted, 0);
    for (;;) {
        if (name.number >= 2) return NumberedName(name.base, firstFree(name.base, name.number));
        std::string candidate;
        if (name.number == 0) {
            candidate = name.base;
            name.number = 2;
        } else {
            candidate = NumberedName(name.base, name.number++);
        }
        if (!taken(candidate)) return candidate;
    }
}

void Tell(Message* holder, const Message& message)
{
    if (holder) *holder = message;
}

}  // namespace

// --- Names ---

bool LoomwiseDataClass::IsValidObjectName(const std::string& name,
                                          const std::optional<std::string>& exceptName) const
{
    if (!HasValidLength(name)) return false;
    lw::EachObject objects;
    while (const ObjectType* object = objects.Next()) {
        if (exceptName && object->Name == *exceptName) continue;
        if (object->Name == name) return false;
    }
    return true;
}

bool LoomwiseDataClass::IsMeasureNameTaken(const std::string& name) const
{
    for (const pMeasureType& measure : Measurements)
        if (measure && measure->Name == name) return true;
    return ResultWritesMeasure(*this, name);
}

// A measurement's own name stays free for it, with the results that modify it.
bool LoomwiseDataClass::IsValidMeasureName(const std::string& name,
                                           const std::optional<std::string>& exceptName) const
{
    if (!HasValidLength(name)) return false;
    return (exceptName && name == *exceptName) || !IsMeasureNameTaken(name);
}

std::string LoomwiseDataClass::UniqueObjectName(const std::string& wanted) const
{
    const auto& slots = CurrentObjectSlots().slots;  // letter case does not count
    auto taken = [&](const std::string& name) { return slots.count(ToUpper8(name)) != 0; };
    auto firstFree = [&](const std::string& base, long long number) {
        const std::string upperBase = ToUpper8(base);
        while (slots.count(NumberedName(upperBase, number))) ++number;
        return number;
    };
    return FirstFreeFromZero(wanted, taken, firstFree);
}

// A name a step's result places is taken as a point's is (ResultPlacesPoint, the one table). Every such
// name is in the point-name table, which answers at once: only a name found there is looked for among
// the results.
std::string LoomwiseDataClass::UniquePointName(const std::string& wanted) const
{
    const auto placed = [&](const std::string& name) {
        return PointNameSet().Find(name) != NameNumbers::kNone && ResultPlacesPoint(*this, name);
    };
    auto taken = [&](const std::string& name) { return PointExists(name) || placed(name); };
    if (wanted.empty()) {
        for (int n = 1;; ++n)
            if (!taken(IntToText(n))) return IntToText(n);
    }
    auto firstFree = [&](const std::string& base, long long number) {
        for (number = FirstFreePointNumber(base, number); placed(NumberedName(base, number));)
            number = FirstFreePointNumber(base, number + 1);
        return number;
    };
    return FirstFreeFromZero(wanted, taken, firstFree);
}

// Candidates base(n), base(n+1) ... with base itself standing for base(1), looked up in an index of
// the measurements' names and the names results write, made once per call; from base(2) on the index gives
// the first free number.
std::string LoomwiseDataClass::UniqueMeasureName(const std::string& wanted) const
{
    NameIndex names;
    for (const pMeasureType& measure : Measurements)
        if (measure) names.Add(measure->Name);
    for (const std::string& written : NamesResultsWrite(*this)) names.Add(written);  // taken as well
    WantedName name = SplitWanted(wanted, 1);
    for (; name.number < 2; ++name.number) {
        const std::string candidate = name.number == 1 ? name.base : NumberedName(name.base, name.number);
        if (!names.Contains(candidate)) return candidate;
    }
    return NumberedName(name.base, names.FirstFreeNumber(name.base, name.number));
}

void NameKeyFilter(char& key)
{
    static const char kRefused[] = ";!,+\"<>'/*%^=()[]\t";
    if (key != '\0' && std::strchr(kRefused, key)) key = '\0';
}

bool HasRefusedNameCharacter(const std::string& name)
{
    return std::any_of(name.begin(), name.end(), [](char each) {
        char key = each;
        NameKeyFilter(key);
        return key == '\0';
    });
}

// --- References ---

pMacPointType LoomwiseDataClass::FindPointUsingMeasure(const std::string& name) const
{
    lw::EachPoint points;
    while (pMacPointType point = points.Next())
        if (point->UsesMeasure(name)) return point;
    return nullptr;
}

ObjectType* LoomwiseDataClass::FindObjectUsingMeasure(const std::string& name) const
{
    lw::EachObject objects;
    while (ObjectType* object = objects.Next())
        if (object->UsesMeasure(name)) return object;
    return nullptr;
}

bool LoomwiseDataClass::IsMeasureReferenced(const std::string& name, Message* holder) const
{
    const Message subject = "Measure '" + Quote(name) + "' is referenced by ";
    if (pMacPointType point = FindPointUsingMeasure(name)) {
        Tell(holder, subject + "Point '" + Quote(point->Name) + "'");
        return true;
    }
    if (const ObjectType* object = FindObjectUsingMeasure(name)) {
        Tell(holder, subject + "Object '" + Quote(object->Name) + "'");
        return true;
    }
    for (const pMeasureType& measure : Measurements) {
        if (measure && measure->UsesMeasure(name)) {
            Tell(holder, subject + "Measure '" + Quote(measure->Name) + "'");
            return true;
        }
    }
    return false;
}

bool LoomwiseDataClass::IsPointReferenced(const std::string& name, Message& holder) const
{
    if (name == kStartKind) {
        holder = "Can not delete the start point";
        return true;
    }
    const Message subject = "Point '" + Quote(name) + "' is referenced by ";
    for (PieceType* piece : Pieces) {
        if (!piece) continue;
        if (const ReaderText reader = PieceReaderOf(*piece, name); !reader.Empty()) {
            holder = subject + reader;
            return true;
        }
    }
    for (const pMeasureType& measure : Measurements) {
        if (measure && ReadsName(*measure, name)) {
            holder = subject + "Measure '" + Quote(measure->Name) + "'";
            return true;
        }
    }
    return lw::IsPlacedByStepReferenced(*this, name, holder);  // a name only its steps place
}

// --- Deletion ---

bool LoomwiseDataClass::DeleteMeasure(const std::string& name, Message* holder)
{
    if (IsMeasureReferenced(name, holder)) return false;
    if (RemoveMeasureEntry(name)) return true;
    Tell(holder, "Measure not found");
    return false;
}

bool LoomwiseDataClass::RemoveMeasureEntry(const std::string& name)
{
    lw::EachStyle styles;
    while (StyleTree* style = styles.Next()) style->Data.SetDependantMeasure(name, false);
    for (auto it = Measurements.begin(); it != Measurements.end(); ++it) {
        if (*it && !(*it)->HasType(kNoneName) && (*it)->Name == name) {
            Measurements.erase(it);
            return true;
        }
    }
    return false;
}

void LoomwiseDataClass::DeletePoint(const std::string& name)
{
    Message message;
    if (IsPointReferenced(name, message)) {  // "Start" included
        if (theDisplay) theDisplay->ShowMessage(message, "Can not delete point");
        return;
    }
    DeletePointEverywhere(name);
}

std::vector<pMacPointType> LoomwiseDataClass::DeletePointEverywhere(const std::string& name)
{
    std::vector<pMacPointType> removed;
    lw::EachStyle styles;
    while (StyleTree* style = styles.Next()) {
        if (pMacPointType point = style->FindPoint(name)) {
            removed.push_back(point);
            style->Data.Points.Remove(point);  // the name table is settled once, below
            NotePointRemoved(*style, *point);
        }
    }
    if (!removed.empty()) RemovePointName(name);
    return removed;
}

// --- Renames ---

void LoomwiseDataClass::RenamePointInPiecesAndMeasures(const std::string& oldName, const std::string& newName)
{
    for (PieceType* piece : Pieces) {
        if (!piece) continue;
        piece->RenamePointInPoints(oldName, newName);
        piece->RenamePointInObjects(oldName, newName);
    }
    for (const pMeasureType& measure : Measurements)
        if (measure) measure->ReplacePointValue(oldName, newName);
}

}  // namespace lw

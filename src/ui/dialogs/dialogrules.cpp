// The rules of the small dialogs, free of widgets: the measurement lists and their divisor boxes, the
// arrange rule of an outline, the store steps of the three offset dialogs and the rename dialog's checks.
#include "ui/dialogs/dialogrules.h"

#include "foundation/quoted.h"

#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "model/objects.h"
#include "model/project.h"

#include <algorithm>

namespace lw {

namespace {

// The two numbers of the texts, when both read.
struct MeasVarNumbers {
    double divisor;
    double offset;
};

// One text that does not read discards both numbers. The all-or-nothing stores rely on this: they
// parse everything first and write only afterwards.
std::optional<MeasVarNumbers> ReadNumbers(const MeasVarTexts& texts)
{
    const std::optional<double> divisor = ParseDouble(texts.divisor);
    const std::optional<double> offset = ParseDouble(texts.offset);
    if (!divisor || !offset) return std::nullopt;
    return MeasVarNumbers{*divisor, *offset};
}

// Takes numbers already parsed, so it can't fail halfway. The measurement name is stored as it
// stands, without a look at the project's list.
void Store(const MeasVarTexts& texts, const MeasVarNumbers& numbers, MeasVarType& variable)
{
    variable.Offset = numbers.offset;
    variable.Divisor = numbers.divisor;
    variable.Measure = texts.measure;
}

}  // namespace

MeasVarTexts TextsOf(const MeasVarType& variable)
{
    return {variable.Measure, FormatNumber(variable.Divisor), FormatNumber(variable.Offset)};
}

std::vector<std::string> ProjectMeasureNames()
{
    std::vector<std::string> names;
    // Null entries are skipped, so a position in the result can differ from the one in
    // Measurements: for A, null, B the name B is at 1, not 2.
    for (const pMeasureType& measure : GetProject()->Measurements)
        if (measure) names.push_back(measure->Name);
    return names;
}

int EntryOfText(const std::vector<std::string>& names, const std::string& text)
{
    const auto found = std::find(names.begin(), names.end(), text);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

bool NumbersRead(const MeasVarTexts& texts)
{
    return ReadNumbers(texts).has_value();
}

// The two axes are stored independently, and so are the fields of each: an x offset that does not
// read becomes 0 while the x divisor and the whole y axis are still stored.
void StoreVertexOffset(const MeasVarTexts& x, const MeasVarTexts& y, ConnectionType& vertex)
{
    // A divisor that does not read keeps its value: storing 0 would make the macro divide by it.
    auto store = [](const MeasVarTexts& texts, MeasVarType& variable) {
        variable.Offset = ParseDouble(texts.offset).value_or(0.0);
        variable.Divisor = ParseDouble(texts.divisor).value_or(variable.Divisor);
        variable.Measure = texts.measure;
    };
    store(x, vertex.XOffset);
    store(y, vertex.YOffset);
}

// Any entry but 0 ticks whatever the offset text is, and that includes -1. For entry 0 the offset
// decides: "2.5" ticks, while "0" or a text that does not read does not.
bool ArrangeRuleTicks(int measureEntry, const std::string& offsetText)
{
    if (measureEntry != 0) return true;
    const std::optional<double> offset = ParseDouble(offsetText);
    return offset && !IsEqual(*offset, 0.0);
}

std::optional<Message> ArrangeRefusal(const ObjectType& object, bool multipleArrange)
{
    std::string other;
    // With multipleArrange on, the group is not even asked. Otherwise a false answer comes with
    // the other object's name in the out parameter, which the message quotes.
    if (multipleArrange || object.CheckArrangeInGroup(other)) return std::nullopt;
    return "This object is grouped with " + Quote(other) + " so it can not be arranged";
}

bool StorePolyOffset(const MeasVarTexts& offset, bool arrange, ObjectType& object)
{
    const std::optional<MeasVarNumbers> numbers = ReadNumbers(offset);
    if (!numbers) return false;
    Store(offset, *numbers, object.Variable(kOffsetVariable));
    // Set for false as well as true, so OK with the box unticked clears an earlier mark. It is
    // reached only once both numbers have read.
    object.Marker = arrange;
    return true;
}

bool StoreTextAdvanced(const MeasVarTexts& height, const MeasVarTexts& angle, ObjectType& object)
{
    const std::optional<MeasVarNumbers> heightNumbers = ReadNumbers(height);
    const std::optional<MeasVarNumbers> angleNumbers = ReadNumbers(angle);
    // Both pairs have to read before either variable is touched; a bad height number therefore
    // also leaves the angle as it was.
    if (!heightNumbers || !angleNumbers) return false;
    Store(angle, *angleNumbers, object.Variable(kAngleVariable));
    Store(height, *heightNumbers, object.Variable(kHeightVariable));
    return true;
}

// The key filter reports a refusal by changing the character it is given, so it works on a copy,
// and a difference from the original means refused.
bool IsRefusedNameCharacter(char c)
{
    char key = c;
    NameKeyFilter(key);
    return key != c;
}

std::string DropRefusedNameCharacters(std::string_view text)
{
    std::string kept;
    // Each character is judged alone and the kept ones stay in order; a text made up only of
    // refused characters comes back empty.
    for (const char c : text)
        if (!IsRefusedNameCharacter(c)) kept += c;
    return kept;
}

bool RenameAcceptable(const NameCheck& check, const std::string& currentName, const std::string& text)
{
    // The order of the tests matters: calling an empty std::function throws, so its absence is
    // tested first. The current name passes before the check runs, so a check that refuses names
    // already in use can't block an unchanged name.
    return !check || text == currentName || check(text);
}

}  // namespace lw

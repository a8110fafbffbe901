// Kind definition templates: parameter values, conditional sections with modifiers, references.
#include "macrowriter/templates.h"

#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "macrowriter/codecaches.h"
#include "macrowriter/referencetables.h"
#include "macrowriter/translation.h"
#include "model/definitions.h"
#include "model/items.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lw {

namespace {

// A marker: its word at start, directly followed by "[", the bracket text up to the first "]".
struct Marker {
    size_t start = std::string::npos;
    size_t bracket = 0;
    size_t close = 0;
    std::string Text(const std::string& text) const { return text.substr(bracket, close - bracket); }
};

// The first well-formed marker of the word at or after from; start is npos when none.
Marker FindMarker(const std::string& text, size_t from, const std::string& word)
{
    for (size_t at = text.find(word, from); at != std::string::npos; at = text.find(word, at + 1)) {
        const size_t bracket = at + word.size();
        if (bracket >= text.size() || text[bracket] != '[') continue;
        const size_t close = text.find(']', bracket + 1);
        if (close == std::string::npos) break;  // no later occurrence has a "]" either
        return Marker{at, bracket + 1, close};
    }
    return Marker{};
}

// ORDER SECTION-MARKERS
enum MarkerKind { kTest, kElse, kEndTest, kMarkerKinds };
const std::array<std::string, kMarkerKinds> kMarkerWords = {"@Test", "@Else", "@EndTest"};

// The next marker of each kind from a position; each is searched again only once it is passed.
class MarkerScanner {
public:
    explicit MarkerScanner(const std::string& text) : m_text(text) {}

    // The earliest marker at or after from, and its kind; false when none is left.
    bool Next(size_t from, Marker& marker, MarkerKind& kind)
    {
        bool found = false;
        for (int k = 0; k < kMarkerKinds; ++k) {
            Marker& next = m_next[k];
            if (!m_searched[k] || (next.start != std::string::npos && next.start < from)) {
                next = FindMarker(m_text, from, kMarkerWords[k]);
                m_searched[k] = true;
            }
            if (next.start == std::string::npos || (found && next.start >= marker.start)) continue;
            marker = next;
            kind = static_cast<MarkerKind>(k);
            found = true;
        }
        return found;
    }

private:
    const std::string& m_text;
    std::array<Marker, kMarkerKinds> m_next{};
    std::array<bool, kMarkerKinds> m_searched{};
};

// The modifiers taken off the front of a true part, in passes; another pass only after an "@And".
bool ApplyModifiers(const LoomwiseRoot& item, std::string& truePart, bool result,
                    const StringHashList* measureKeys)
{
    for (bool again = true; again;) {
        ApplyModifier("@Nand", item, truePart, result, measureKeys);
        ApplyModifier("@Nor", item, truePart, result, measureKeys);
        ApplyModifier("@Or", item, truePart, result, measureKeys);
        again = ApplyModifier("@And", item, truePart, result, measureKeys);
    }
    return result;
}

}  // namespace

bool SplitTestValue(const std::string& condition, std::string& name, double& value)
{
    const size_t comma = condition.find(',');
    if (comma == std::string::npos) return false;
    name = condition.substr(0, comma);
    value = ParseDouble(std::string_view(condition).substr(comma + 1)).value_or(0.0);
    return true;
}

bool TestConstantEquals(const LoomwiseRoot& item, const std::string& name, double value)
{
    return item.GetConstant(name, 0.0) == value;
}

bool TestParameter(const LoomwiseRoot& item, const std::string& name, const StringHashList* measureKeys)
{
    // A measurement parameter of the kind that the item lacks reads as "(None)", as its reference does.
    if (item.HasMeasureParam(name) || (measureKeys && measureKeys->Find(name)))
        return item.GetMeasureParam(name) != "(None)";
    if (item.HasConstant(name)) return !IsEqual(item.GetConstant(name, 0.0), 0.0);
    return true;
}

bool EvaluateCondition(const LoomwiseRoot& item, const std::string& condition,
                       const StringHashList* measureKeys)
{
    std::string name;
    double value = 0.0;
    if (SplitTestValue(condition, name, value)) return TestConstantEquals(item, name, value);
    return TestParameter(item, condition, measureKeys);
}

bool ApplyModifier(const std::string& keyword, const LoomwiseRoot& item, std::string& truePart, bool& result,
                   const StringHashList* measureKeys)
{
    const Marker marker = FindMarker(truePart, 0, keyword);
    if (marker.start != 0) return false;
    const bool c = EvaluateCondition(item, marker.Text(truePart), measureKeys);
    truePart.erase(0, marker.close + 1);
    if (keyword == "@And")
        result = result && c;
    else if (keyword == "@Or")
        result = result || c;
    else if (keyword == "@Nand")
        result = result && !c;
    else
        result = result || !c;
    return true;
}

bool ExpandFirstTestSection(const LoomwiseRoot& item, const std::string& text, std::string& before,
                            std::string& rest, const StringHashList* measureKeys)
{
    const Marker open = FindMarker(text, 0, kMarkerWords[kTest]);
    if (open.start == std::string::npos) return false;
    before = text.substr(0, open.start);
    const std::string condition = open.Text(text);
    std::string truePart;
    std::string falsePart;
    std::string* part = &truePart;
    std::string after;
    MarkerScanner scanner(text);
    size_t pos = open.close + 1;
    for (int depth = 1; depth > 0;) {
        Marker marker;
        MarkerKind kind = kTest;
        if (!scanner.Next(pos, marker, kind)) {  // no closing marker: the section runs to the end
            part->append(text, pos, std::string::npos);
            break;
        }
        const std::string_view between(text.data() + pos, marker.start - pos);
        pos = marker.close + 1;
        if (kind == kElse && depth == 1) {
            // The text before an "@Else" of the section itself belongs to the true part, even after a
            // first "@Else" of the same section.
            truePart += between;
            part = &falsePart;
            continue;
        }
        *part += between;
        if (kind == kTest) {
            ++depth;
            *part += "@Test[" + marker.Text(text) + "]";
        } else if (kind == kElse) {
            *part += "@Else[]";
        } else if (--depth > 0) {
            *part += "@EndTest[]";
        } else {
            after = text.substr(pos);
        }
    }
    const bool result =
        ApplyModifiers(item, truePart, EvaluateCondition(item, condition, measureKeys), measureKeys);
    rest = (result ? truePart : falsePart) + after;
    return true;
}

std::string ExpandTestSections(const LoomwiseRoot& item, std::string text, const StringHashList* measureKeys)
{
    // Each pass removes at least one "@Test[...]" marker and adds nothing, so the text shrinks.
    std::string before;
    std::string rest;
    while (ExpandFirstTestSection(item, text, before, rest, measureKeys)) text = before + rest;
    return text;
}

namespace {

// The expansion of a kind's template for an item, once its lists hold the item's values, is made of the
// kind's type, template and lists alone, and, where the template holds a conditional section, of the
// item's constants and measurement parameters that the conditions read. The key holds all of them, each
// text with its length before it, so that two keys are the same text only when everything the expansion
// is made of is the same.
void AppendKeyText(std::string& key, std::string_view text)
{
    const uint64_t size = text.size();
    key.append(reinterpret_cast<const char*>(&size), sizeof size);
    key.append(text);
}

void AppendKeyList(std::string& key, const StringHashList& list)
{
    for (const StringElement* element : list) {
        key += element ? '+' : '-';
        if (!element) continue;
        AppendKeyText(key, element->key);
        AppendKeyText(key, element->value);
    }
    key += '.';
}

// The key written into `key`, whatever it held before.
void WriteExpansionKey(std::string& key, const DefinitionClass& definition, const LoomwiseRoot& item)
{
    key.clear();
    AppendKeyText(key, definition.Type);
    AppendKeyText(key, definition.Code);
    for (const StringHashList* list :
         {&definition.Points, &definition.Measure, &definition.Constants, &definition.Strings})
        AppendKeyList(key, *list);
    if (definition.Code.find("@Test") == std::string::npos) return;  // no condition reads the item
    for (const DoubleElement* constant : item.Constants) {
        key += constant ? '+' : '-';
        if (!constant) continue;
        AppendKeyText(key, constant->Name);
        AppendKeyText(key, std::string_view(reinterpret_cast<const char*>(&constant->Value), sizeof(double)));
    }
    key += '.';
    AppendKeyList(key, item.Measures);
}

// The room a key is written into: the last expansion's, handed back after each, so that the keys of
// an evaluation's items are written without making room for each.
std::string& SpareKeyRoom()
{
    thread_local std::string room;
    return room;
}

}  // namespace

std::string* KeptExpansionCode(const LoomwiseRoot& item)
{
    return item.ExpansionKey.empty() ? nullptr : &item.ExpansionCode;
}

std::string ParseMacroClass::ExpandTemplate(DefinitionClass& definition, const LoomwiseRoot& item)
{
    for (StringElement* element : definition.Points)
        if (element) element->value = IntToText(PointParamIndex(item, element->key));
    for (StringElement* element : definition.Measure)
        if (element) MeasureIndexText(*element, item.GetMeasureParam(element->key));
    for (StringElement* element : definition.Constants)
        if (element) element->value = FormatNumber(item.GetConstant(element->key, 0.0));
    for (StringElement* element : definition.Strings)
        if (element) element->value = item.GetStringParam(element->key);
    std::string code;
    const std::string suffix = definition.Type == "STATIC" && item.IsMeasure()
                                   ? FormatNumber(item.GetConstant("OrigValue", 0.0)) + ";"
                                   : std::string();
    if (CodeCaches() == CodeCacheMode::Off) return ExpandFilledTemplate(definition, item) + suffix;
    // The item keeps its last expansion with the key of what it was made from: the same key again
    // gets the same code.
    std::string key = std::move(SpareKeyRoom());  // held here while an expansion may come back in
    WriteExpansionKey(key, definition, item);
    if (key == item.ExpansionKey) {
        SpareKeyRoom() = std::move(key);
        if (CodeCaches() == CodeCacheMode::Checked) {
            code = ExpandFilledTemplate(definition, item);
            if (code != item.ExpansionCode) {
                NoteCodeCacheFault("the kept expansion of the template of " + item.Name +
                                   " differs from its expansion");
                return code + suffix;
            }
        }
        NoteCodeCacheReuse();
        return item.ExpansionCode + suffix;
    }
    code = ExpandFilledTemplate(definition, item);
    item.ExpansionKey.swap(key);  // the earlier key's room is the next one's
    SpareKeyRoom() = std::move(key);
    item.ExpansionCode = code;
    return code + suffix;
}

std::string ParseMacroClass::ExpandFilledTemplate(const DefinitionClass& definition, const LoomwiseRoot& item)
{
    std::string code = ExpandTestSections(item, definition.Code, &definition.Measure);
    if (!PointMembers) BuildReferenceTables();
    // A text without the kind word has no reference of it and stays as it is.
    const auto replace = [&code](const std::string& kindWord, const StringHashList& nameMap,
                                 const StringHashList& members, bool withBrackets) {
        if (code.find(kindWord) != std::string::npos)
            code = ReplaceReferences(code, kindWord, &nameMap, members, withBrackets, nullptr);
    };
    replace("@Point", definition.Points, *PointMembers, true);
    replace("@Measure", definition.Measure, *MeasureMembers, true);
    replace("@Constant", definition.Constants, *ConstantMembers, false);
    replace("@String", definition.Strings, *StringMembers, false);
    return code;
}

}  // namespace lw

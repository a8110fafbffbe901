// Reference and word-operator rewriting, and the translator over the open project.
#include "macrowriter/translation.h"

#include "foundation/numbers.h"
#include "foundation/text8.h"
#include "macrowriter/referencetables.h"
#include "model/items.h"
#include "model/popups.h"
#include "model/project.h"

#include <optional>

namespace lw {

namespace {

// Where a reference lies: its kind word's start, its name's start and its "]".
struct ReferenceAt {
    size_t start;
    size_t name;
    size_t close;
};

// The first kind word at or after from that is directly followed by "[".
std::optional<ReferenceAt> LocateReference(std::string_view text, size_t from, std::string_view kindWord)
{
    for (size_t start = text.find(kindWord, from); start != std::string_view::npos;
         start = text.find(kindWord, start + 1)) {
        const size_t bracket = start + kindWord.size();
        if (bracket >= text.size() || text[bracket] != '[') continue;
        const size_t close = text.find(']', bracket + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return ReferenceAt{start, bracket + 1, close};
    }
    return std::nullopt;
}

void MapName(std::string& name, const StringHashList& nameMap)
{
    for (const StringElement* element : nameMap)
        if (element && element->key == name) name = element->value;
}

// Appends the translated members at text[pos...] to result; answers the position after them.
size_t AppendMembers(std::string_view text, size_t pos, const std::string& name,
                     const StringHashList& members, bool withBrackets, std::string& result)
{
    bool matched = false;
    for (const StringElement* member : members) {
        if (!member || member->key.empty() || text.substr(pos, member->key.size()) != member->key) continue;
        result += member->value;
        if (withBrackets) result += '[';
        result += name;
        if (withBrackets) result += ']';
        pos += member->key.size();
        matched = true;
    }
    if (!matched) result += name;
    return pos;
}

bool IsWordDelimiter(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '(' || c == ')';
}

// The member table of a kind word; the tables are built on first need.
const StringHashList& Members(StringHashList* const& table)
{
    if (!table) BuildReferenceTables();
    return *table;
}

}  // namespace

bool FindReference(std::string_view text, std::string_view kindWord, FoundReference& found)
{
    const std::optional<ReferenceAt> at = LocateReference(text, 0, kindWord);
    if (!at) return false;
    found.before = std::string(text.substr(0, at->start));
    found.name = std::string(text.substr(at->name, at->close - at->name));
    found.after = std::string(text.substr(at->close + 1));
    return true;
}

std::string ReplaceReferences(std::string_view text, const std::string& kindWord,
                              const StringHashList* nameMap, const StringHashList& members, bool withBrackets,
                              const ReferenceResolver* resolver)
{
    std::string result;
    result.reserve(text.size());
    size_t pos = 0;
    while (const std::optional<ReferenceAt> at = LocateReference(text, pos, kindWord)) {
        result.append(text.substr(pos, at->start - pos));
        std::string name(text.substr(at->name, at->close - at->name));
        if (nameMap)
            MapName(name, *nameMap);
        else if (resolver)
            (*resolver)(name, kindWord);
        pos = AppendMembers(text, at->close + 1, name, members, withBrackets, result);
    }
    result.append(text.substr(pos));
    return result;
}

std::string ReplaceWord(std::string_view text, std::string_view word, std::string_view replacement)
{
    if (word.empty()) return std::string(text);
    const std::string upperText = ToUpper8(text);
    const std::string upperWord = ToUpper8(word);
    std::string result;
    size_t copied = 0;
    for (size_t at = upperText.find(upperWord); at != std::string::npos;
         at = upperText.find(upperWord, at + upperWord.size())) {
        const size_t end = at + upperWord.size();
        const bool wholeBefore = at == 0 || IsWordDelimiter(text[at - 1]);
        const bool wholeAfter = end == text.size() || IsWordDelimiter(text[end]);
        if (!wholeBefore || !wholeAfter) continue;
        result.append(text.substr(copied, at - copied));
        result.append(replacement);
        copied = end;
    }
    result.append(text.substr(copied));
    return result;
}

std::string ParseMacroClass::TranslateMembers(std::string& text)
{
    std::string translated =
        ReplaceReferences(text, "@Object", nullptr, Members(ObjectMembers), true, nullptr);
    translated = ReplaceReferences(translated, "@Point", nullptr, Members(PointMembers), true, nullptr);
    translated = ReplaceReferences(translated, "@Measure", nullptr, Members(MeasureMembers), true, nullptr);
    text = translated;
    return translated;
}

std::string ParseMacroClass::TranslateCode(const std::string& text)
{
    const ReferenceResolver resolve = [this](std::string& name, const std::string& kindWord) {
        ResolveReference(name, kindWord);
    };
    const ReferenceResolver* resolver = m_style ? &resolve : nullptr;
    std::string code = ReplaceReferences(text, "@Object", nullptr, Members(ObjectMembers), true, resolver);
    code = ReplaceReferences(code, "@Point", nullptr, Members(PointMembers), true, resolver);
    code = ReplaceReferences(code, "@Measure", nullptr, Members(MeasureMembers), true, resolver);
    code = ReplaceReferences(code, "@Piece", nullptr, Members(PieceMembers), true, resolver);
    code = ReplaceReferences(code, "@Style", nullptr, Members(StyleMembers), true, resolver);
    code = ReplaceWord(code, "AND", "&&");
    code = ReplaceWord(code, "OR", "||");
    code = ReplaceWord(code, "NOT", "!");
    return ReplaceWord(code, "EQUALS", "==");
}

bool ParseMacroClass::DependsOnMeasure(const LoomwiseRoot& item, const StringHashList& measureKeys,
                                       const LoomwiseRoot* other)
{
    if (!other) return false;
    for (const StringElement* element : measureKeys)
        if (element && item.GetMeasureParam(element->key) == other->Name) return true;
    return false;
}

void LWParseMacroImp::MeasureIndexText(StringElement& entry, const std::string& measureName)
{
    if (measureName == "(None)")
        entry.value = measureName;
    else
        entry.value = IntToText(GetProject()->MeasureIndex(measureName));
}

int LWParseMacroImp::PointParamIndex(const LoomwiseRoot& item, const std::string& parameter)
{
    return PointNameIndex(*GetProject(), item.GetPointParam(parameter));
}

void LWParseMacroImp::ResolveReference(std::string& name, const std::string& kindWord)
{
    const LoomwiseDataClass& project = *GetProject();
    if (kindWord == "@Point") {
        // A name nothing places (a slip of the designer's) has an element of its own past the named
        // points', never Start's: the code check and Create Macro tell it.
        const int index = PointNameIndex(project, name);
        name = IntToText(index != 0 || name == kStartKind ? index : project.PointArraySize());
    } else if (kindWord == "@Object") {
        name = IntToText(project.ObjectIndex(name));
    } else if (kindWord == "@Measure") {
        name = IntToText(project.MeasureIndex(name));
    } else if (kindWord == "@Piece") {
        if (const PieceType* piece = project.FindPiece(name)) name = IntToText(piece->Index());
    } else if (kindWord == "@Style") {
        // The number the piece's "Flow" entry holds once the wearer chose the style (a style with one
        // child leaves its chain's end). A name that no style has gives -1, which no "Flow" entry ever
        // holds: its test is false.
        int piece = -1;
        int style = -1;
        FindChosenStylePosition(project, name, piece, style);
        name = IntToText(style);
    }
}

std::unique_ptr<ParseMacroClass> NewLWParseMacro(StyleTree* style)
{
    return std::make_unique<LWParseMacroImp>(style);
}

}  // namespace lw

// Reference and word-operator rewriting, and the translator over the open project.
#include "macrowriter/translation.h"

#include "foundation/numbers.h"
#include "foundation/text8.h"
#include "macrowriter/referencetables.h"
#include "model/items.h"
#include "model/popups.h"
#include "model/project.h"

#include <algorithm>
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

bool IsBlankChar(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsWordDelimiter(char c)
{
    return IsBlankChar(c) || c == '(' || c == ')';
}

// The member table of a kind word; the tables are built on first need.
const StringHashList& Members(StringHashList* const& table)
{
    if (!table) BuildReferenceTables();
    return *table;
}

// --- Tests of a wearer's choice against a style with choices below it ---

constexpr size_t kNone = std::string_view::npos;

size_t SkipBlanksBack(std::string_view text, size_t end)
{
    while (end > 0 && IsBlankChar(text[end - 1])) --end;
    return end;
}

size_t SkipBlanks(std::string_view text, size_t at)
{
    while (at < text.size() && IsBlankChar(text[at])) ++at;
    return at;
}

bool IsWordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether the word (any case) ends at `end` or starts at `at`, standing alone.
bool WordEndsAt(std::string_view text, size_t end, std::string_view word)
{
    if (end < word.size() || ToUpper8(text.substr(end - word.size(), word.size())) != word) return false;
    return end == word.size() || !IsWordChar(text[end - word.size() - 1]);
}

bool WordStartsAt(std::string_view text, size_t at, std::string_view word)
{
    if (text.size() - at < word.size() || ToUpper8(text.substr(at, word.size())) != word) return false;
    return at + word.size() == text.size() || !IsWordChar(text[at + word.size()]);
}

// Whether an equality test may start at `start`: what comes before it binds no tighter than "==" does
// (the text's start, an opening bracket, an assignment, a logical operator, a separator), so that the
// test alone is its operand.
bool OpensComparison(std::string_view text, size_t start)
{
    const size_t end = SkipBlanksBack(text, start);
    if (end == 0 || WordEndsAt(text, end, "AND") || WordEndsAt(text, end, "OR")) return true;
    const char c = text[end - 1];
    if (c == '=') return end < 2 || std::string_view("=!<>").find(text[end - 2]) == kNone;
    if (c == '&') return end >= 2 && text[end - 2] == '&';
    if (c == '|') return end >= 2 && text[end - 2] == '|';
    return std::string_view("(,;?:{}").find(c) != kNone;
}

// Whether an equality test may end at `end`: what follows it binds no tighter than "==" does.
bool ClosesComparison(std::string_view text, size_t end)
{
    const size_t at = SkipBlanks(text, end);
    if (at == text.size() || WordStartsAt(text, at, "AND") || WordStartsAt(text, at, "OR")) return true;
    const char c = text[at];
    if (c == '&' || c == '|') return at + 1 < text.size() && text[at + 1] == c;
    return std::string_view("),;?:}").find(c) != kNone;
}

// The operator "==" or "!=" (or EQUALS) ending at `end` (after blanks): its start, or npos.
size_t EqualityEndingAt(std::string_view text, size_t end, bool& unequal)
{
    end = SkipBlanksBack(text, end);
    if (WordEndsAt(text, end, "EQUALS")) {
        unequal = false;
        return end - 6;
    }
    if (end < 2 || text[end - 1] != '=' || (text[end - 2] != '=' && text[end - 2] != '!')) return kNone;
    if (end >= 3 && std::string_view("=!<>").find(text[end - 3]) != kNone) return kNone;
    unequal = text[end - 2] == '!';
    return end - 2;
}

// The operator "==" or "!=" (or EQUALS) starting at `at` (after blanks): the position after it, or npos.
size_t EqualityStartingAt(std::string_view text, size_t at, bool& unequal)
{
    at = SkipBlanks(text, at);
    if (WordStartsAt(text, at, "EQUALS")) {
        unequal = false;
        return at + 6;
    }
    if (text.size() - at < 2 || text[at + 1] != '=' || (text[at] != '=' && text[at] != '!')) return kNone;
    if (at + 2 < text.size() && text[at + 2] == '=') return kNone;
    unequal = text[at] == '!';
    return at + 2;
}

// The operand "@Piece[Name].Value" ending at `end` (before blanks): its start, or kNone.
size_t PieceValueEndingAt(std::string_view text, size_t end)
{
    static constexpr std::string_view kValue = "].Value";
    end = SkipBlanksBack(text, end);
    if (end < kValue.size() || text.substr(end - kValue.size(), kValue.size()) != kValue) return kNone;
    static constexpr std::string_view kPiece = "@Piece[";
    const size_t close = end - kValue.size();
    const size_t bracket = close == 0 ? kNone : text.find_last_of("[]", close - 1);
    if (bracket == kNone || text[bracket] != '[' || bracket + 1 < kPiece.size()) return kNone;
    const size_t open = bracket + 1 - kPiece.size();
    return text.substr(open, kPiece.size()) == kPiece ? open : kNone;
}

// The operand "@Piece[Name].Value" starting at `at` (after blanks): the position after it, or kNone.
size_t PieceValueStartingAt(std::string_view text, size_t at)
{
    static constexpr std::string_view kPiece = "@Piece[";
    if (text.substr(at, kPiece.size()) != kPiece) return kNone;
    const size_t close = text.find(']', at + kPiece.size());
    if (close == kNone || text.substr(close, 7) != "].Value") return kNone;
    const size_t after = close + 7;
    return after < text.size() && IsWordChar(text[after]) ? kNone : after;
}

// A test of a piece's choice against a style, as written: where it lies, the piece operand, and "!=".
struct StyleTest {
    size_t start = kNone;
    size_t end = kNone;
    std::string_view operand;
    bool unequal = false;
};

// The test "@Piece[P].Value == @Style[S]", either way round, of the reference to the style at `at`.
StyleTest FindStyleTest(std::string_view text, const ReferenceAt& at)
{
    StyleTest test;
    if (const size_t op = EqualityEndingAt(text, at.start, test.unequal); op != kNone)
        if (const size_t piece = PieceValueEndingAt(text, op); piece != kNone) {
            test.start = piece;
            test.end = at.close + 1;
            test.operand = text.substr(piece, SkipBlanksBack(text, op) - piece);
            return test;
        }
    if (const size_t op = EqualityStartingAt(text, at.close + 1, test.unequal); op != kNone) {
        const size_t piece = SkipBlanks(text, op);
        if (const size_t after = PieceValueStartingAt(text, piece); after != kNone) {
            test.start = at.start;
            test.end = after;
            test.operand = text.substr(piece, after - piece);
        }
    }
    return test;
}

// The test of the operand against the numbers of the span, as the exclusion rules write theirs.
std::string SpanTest(std::string_view operand, const ChosenStyleSpan& span, bool unequal)
{
    const std::string value(operand);
    const std::string inside =
        "(" + value + " >= " + IntToText(span.first) + ") && (" + value + " <= " + IntToText(span.last) + ")";
    return unequal ? "(!(" + inside + "))" : "(" + inside + ")";
}

// The numbers of the styles a test of a piece's choice against the named style holds for: from the end
// of its chain of only children to the last style below it. A piece's root is no choice of its own but
// the piece itself: every wearer of the piece holds one of the piece's numbers, the root's included (the
// rules may leave a wearer with the root).
ChosenStyleSpan TestedStyleSpan(const LoomwiseDataClass& project, const std::string& name)
{
    ChosenStyleSpan span = FindChosenStyleSpan(project, name);
    if (span.piece < 0 || span.first != 0) return span;
    int n = 0;
    for (const PieceType* piece : project.Pieces)
        if (piece && n++ == span.piece) span.last = piece->StyleCount(false) - 1;
    return span;
}

// The walk of both: every reference to a style with choices below it is either rewritten or left.
std::string RewriteStyleSubtreeTests(std::string_view text, const LoomwiseDataClass& project,
                                     std::vector<std::string>* left)
{
    std::string result;
    size_t copied = 0;
    size_t pos = 0;
    while (const std::optional<ReferenceAt> at = LocateReference(text, pos, "@Style")) {
        pos = at->close + 1;
        std::string name(text.substr(at->name, at->close - at->name));
        const ChosenStyleSpan span = TestedStyleSpan(project, name);
        if (span.first < 0 || span.last <= span.first) continue;
        const StyleTest test = FindStyleTest(text, *at);
        if (test.start == kNone || test.start < copied || !OpensComparison(text, test.start) ||
            !ClosesComparison(text, test.end)) {
            // A root's own number is a number a wearer the rules leave with the root holds: not told.
            if (left && span.first > 0 && std::find(left->begin(), left->end(), name) == left->end())
                left->push_back(std::move(name));
            continue;
        }
        result.append(text.substr(copied, test.start - copied));
        result += SpanTest(test.operand, span, test.unequal);
        copied = pos = test.end;
    }
    if (copied == 0) return std::string(text);
    result.append(text.substr(copied));
    return result;
}

}  // namespace

std::string StyleSubtreeTests(std::string_view text, const LoomwiseDataClass& project)
{
    return RewriteStyleSubtreeTests(text, project, nullptr);
}

std::vector<std::string> StylesTestedForNoWearer(std::string_view text, const LoomwiseDataClass& project)
{
    std::vector<std::string> left;
    RewriteStyleSubtreeTests(text, project, &left);
    return left;
}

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
    const LoomwiseDataClass* project = m_style ? GetProject() : nullptr;
    std::string code = project ? StyleSubtreeTests(text, *project) : text;
    code = ReplaceReferences(code, "@Object", nullptr, Members(ObjectMembers), true, resolver);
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
    // The parameter keeps the number its point's name had, so that the next writing finds it at once.
    if (const StringElement* element = item.Points.Find(parameter))
        return GetProject()->PointNameIndex(element->value, element->valueHint);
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

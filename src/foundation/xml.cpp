// The program's own small XML dialect: a scanner with start-tag and end-tag callbacks and an indented writer.
//
// Own code on purpose: the stored files hold unescaped "<" and "&" and literal "&lt;" in values, several
// top-level elements and no root, and malformed markup that must be read as text; values are escaped
// only where they would not read back otherwise. No XML library reads or writes them the same way.
#include "foundation/xml.h"

#include "foundation/errors.h"
#include "foundation/failuretext.h"
#include "foundation/numbers.h"
#include "foundation/text8.h"
#include "foundation/textfiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace lw {

namespace {

constexpr size_t kNone = std::string::npos;

// Every run of carriage returns becomes one; all other bytes stay. The bytes between carriage
// returns move as blocks.
std::string CollapseCarriageReturns(std::string text)
{
    char* const bytes = text.data();
    const size_t size = text.size();
    size_t out = 0;
    for (size_t in = 0; in < size;) {
        const void* found = std::memchr(bytes + in, '\r', size - in);
        const size_t end = found ? static_cast<size_t>(static_cast<const char*>(found) - bytes) : size;
        if (out != in) std::memmove(bytes + out, bytes + in, end - in);
        out += end - in;
        if (end == size) break;
        if (out == 0 || bytes[out - 1] != '\r') bytes[out++] = '\r';
        in = end + 1;
    }
    text.resize(out);
    return text;
}

// Polynomial hashing modulo 2^61 - 1 of a tag's name.
constexpr uint64_t kHashModulus = (uint64_t{1} << 61) - 1;
constexpr uint64_t kHashBase = 1000003;

uint64_t HashStep(uint64_t rest, unsigned char c)
{
    unsigned __int128 product = static_cast<unsigned __int128>(rest) * kHashBase + c + 1;
    uint64_t folded = static_cast<uint64_t>(product & kHashModulus) + static_cast<uint64_t>(product >> 61);
    folded = (folded & kHashModulus) + (folded >> 61);
    return folded >= kHashModulus ? folded - kHashModulus : folded;
}

uint64_t HashOf(std::string_view bytes)
{
    uint64_t hash = 0;
    for (char c : bytes) hash = HashStep(hash, static_cast<unsigned char>(c));
    return hash;
}

struct HashKey {
    uint64_t hash;
    size_t length;
    bool operator==(const HashKey&) const = default;
};

struct HashKeyHasher {
    size_t operator()(const HashKey& k) const
    {
        return static_cast<size_t>(k.hash ^ (k.length * 0x9E3779B97F4A7C15ull));
    }
};

size_t FindByte(const std::string& text, char c, size_t from)
{
    if (from >= text.size()) return kNone;
    const void* at = std::memchr(text.data() + from, c, text.size() - from);
    return at ? static_cast<size_t>(static_cast<const char*>(at) - text.data()) : kNone;
}

// --- Value texts ---

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Whether a line of the text after its first begins, after blanks, with the element's own start tag
// or with an end tag: what a value element that lost its end tag holds of the elements after it.
bool RunsOnAtLineStart(const std::string& tag, std::string_view text)
{
    const std::string start = "<" + tag + ">";
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
        size_t first = at + 1;
        while (first < text.size() && IsBlank(text[first])) ++first;
        if (text.compare(first, start.size(), start) == 0) return true;
        if (text.compare(first, 2, "</") != 0) continue;
        const size_t gt = text.find_first_of("<> \t\r\n", first + 2);
        if (gt != std::string_view::npos && text[gt] == '>') return true;
    }
    return false;
}

// Whether the value, written as it is, would be read as something else.
bool ReadsOtherwise(const std::string& tag, std::string_view value)
{
    if (value.find('<') == std::string_view::npos) return false;
    return value.find("</" + tag + ">") != std::string_view::npos || RunsOnAtLineStart(tag, value);
}

const char* EntityAt(std::string_view text, size_t at, char& decoded)
{
    static constexpr std::pair<const char*, char> kEntities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
    for (const auto& [entity, c] : kEntities)
        if (text.compare(at, std::strlen(entity), entity) == 0) {
            decoded = c;
            return entity;
        }
    return nullptr;
}

std::string Escape(std::string_view value)
{
    std::string out;
    out.reserve(value.size() + 16);
    for (size_t at = 0; at < value.size(); ++at) {
        const char c = value[at];
        char ignored = 0;
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&' && EntityAt(value, at, ignored))
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

std::string Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        char decoded = 0;
        const char* entity = text[at] == '&' ? EntityAt(text, at, decoded) : nullptr;
        if (entity) {
            out += decoded;
            at += std::strlen(entity);
        } else {
            out += text[at++];
        }
    }
    return out;
}

// The text that unescaping `levels` times makes of the value, in one pass. The value holds no "<" or
// ">", and no "&" followed by fewer than `levels` - 1 times "amp;" and then "lt;" or "gt;", nor by
// between one and `levels` times "amp;" and then anything else (see WrittenEscaped).
std::string UnescapeLevels(std::string_view value, size_t levels)
{
    std::string out;
    out.reserve(value.size());
    for (size_t at = 0; at < value.size();) {
        if (value[at] != '&') {
            out += value[at++];
            continue;
        }
        size_t amps = 0, next = at + 1;
        while (value.compare(next, 4, "amp;") == 0) ++amps, next += 4;
        const bool mark = value.compare(next, 3, "lt;") == 0 || value.compare(next, 3, "gt;") == 0;
        if (mark && amps + 1 == levels) {
            out += value[next] == 'l' ? '<' : '>';
            at = next + 3;
            continue;
        }
        out += '&';
        for (size_t i = levels; i < amps; ++i) out += "amp;";
        at = next;
    }
    return out;
}

// Whether the value is written escaped: it reads otherwise, or it is the escaped text of a value that
// is written escaped (so that reading cannot take it for that value). Unescaping level by level, the
// first level that holds "<" or ">" decides; a level whose escaping is not itself ends the search.
// An "&" followed by n times "amp;" and then "lt;" or "gt;" turns into "<" or ">" at level n + 1; one
// followed by n > 0 times "amp;" and something else makes level n - 1 no escaped text.
bool WrittenEscaped(const std::string& tag, std::string_view value)
{
    if (ReadsOtherwise(tag, value)) return true;
    if (value.find_first_of("<>") != std::string_view::npos) return false;
    size_t markLevel = kNone, endLevel = kNone;
    for (size_t at = value.find('&'); at != std::string_view::npos; at = value.find('&', at + 1)) {
        size_t amps = 0, next = at + 1;
        while (value.compare(next, 4, "amp;") == 0) ++amps, next += 4;
        if (value.compare(next, 3, "lt;") == 0 || value.compare(next, 3, "gt;") == 0)
            markLevel = std::min(markLevel, amps + 1);
        else if (amps > 0)
            endLevel = std::min(endLevel, amps - 1);
    }
    if (markLevel == kNone || endLevel < markLevel) return false;
    return ReadsOtherwise(tag, UnescapeLevels(value, markLevel));
}

}  // namespace

std::string XMLValueToFile(const std::string& tag, const std::string& value)
{
    if (value.find_first_of("<>&") == std::string::npos) return value;
    return WrittenEscaped(tag, value) ? Escape(value) : value;
}

std::string XMLValueFromFile(const std::string& tag, const std::string& text)
{
    if (text.find('&') == std::string::npos || text.find_first_of("<>") != std::string::npos) return text;
    std::string value = Unescape(text);
    if (value == text || Escape(value) != text) return text;
    return WrittenEscaped(tag, value) ? value : text;
}

bool XMLValueRunsOn(const std::string& tag, const std::string& text)
{
    return RunsOnAtLineStart(tag, text);
}

Message XMLDamage::Reason() const
{
    switch (kind) {
        case kBreaksOff:
            return "the file breaks off; the element " + Quote(element) + " is never closed";
        case kNeverClosed:
            return "the element " + Quote(element) + " is never closed";
        case kStrayEndTag:
            return "the end tag of the element " + Quote(element) + " closes no open element";
        case kContent:
            return detail;
        default:
            return {};
    }
}

Message XMLDamage::FileMessage() const
{
    return "the file is damaged: " + Reason() + " (line " + Number(line) + ")";
}

// A "<" whose name runs to the first ">" after it, with no other "<" between: the only "<" that can
// be a tag.
struct XMLReader::Tag {
    size_t lt = 0;
    size_t gt = kNone;
};

// For every distinct end-tag text "</name>", the last position where it occurs: a start tag has its
// end tag later exactly when that position is at or after the start tag. One entry per distinct name.
class XMLReader::EndTagIndex {
public:
    explicit EndTagIndex(const std::string& text);
    bool OccursFrom(const std::string& text, const Tag& start) const;

private:
    std::unordered_map<HashKey, size_t, HashKeyHasher> m_last;
};

// Each ">" with the last "<" before it (after the ">" before): where that "<" starts "</", an end tag.
XMLReader::EndTagIndex::EndTagIndex(const std::string& text)
{
    const char* const bytes = text.data();
    size_t from = 0;
    for (size_t gt = FindByte(text, '>', 0); gt != kNone; from = gt + 1, gt = FindByte(text, '>', gt + 1)) {
        const void* found = gt > from ? memrchr(bytes + from, '<', gt - from) : nullptr;
        if (!found) continue;
        const size_t lt = static_cast<size_t>(static_cast<const char*>(found) - bytes);
        if (lt + 1 < gt && bytes[lt + 1] == '/') {
            const std::string_view name(bytes + lt + 2, gt - lt - 2);
            m_last.insert_or_assign(HashKey{HashOf(name), name.size()}, lt);
        }
    }
}

bool XMLReader::EndTagIndex::OccursFrom(const std::string& text, const Tag& start) const
{
    const size_t length = start.gt - start.lt - 1;
    const std::string_view name = std::string_view(text).substr(start.lt + 1, length);
    auto found = m_last.find(HashKey{HashOf(name), length});
    if (found == m_last.end() || found->second < start.lt) return false;
    if (text.compare(found->second + 2, length, name) == 0) return true;
    // Two different names with one hash: search the plain way.
    return text.find("</" + std::string(name) + ">", start.lt) != kNone;
}

XMLReader::XMLReader(const std::string& path)
{
    try {
        m_text = CollapseCarriageReturns(ReadTextFile(path));  // one text, its returns collapsed in place
        m_loaded = true;
    } catch (const FileError& error) {
        m_text.clear();
        m_loaded = false;
        m_readFailure = error.reason();
    } catch (const std::exception& error) {
        m_text.clear();
        m_loaded = false;
        m_readFailure = FailureText(error);
    }
}

XMLReader::XMLReader(XMLMemoryText content)
    : m_text(CollapseCarriageReturns(std::move(content.bytes))), m_loaded(true)
{
}

XMLReader::~XMLReader()
{
    m_stack.Flush(true);
}

void XMLReader::StartTag(const std::string&) {}

void XMLReader::EndTag(const std::string&, const std::string&) {}

bool XMLReader::IsValueElement(const std::string&) const
{
    return false;
}

void XMLReader::StartTagBreaksOff(const std::string&) {}

void XMLReader::PushElement(const std::string& name)
{
    m_stack.Add(new XMLStackElement{m_context, name, {}, m_tagAt});
}

int XMLReader::LineAt(size_t at) const
{
    const size_t end = std::min(at, m_text.size());
    return 1 +
           static_cast<int>(std::count(m_text.begin(), m_text.begin() + static_cast<ptrdiff_t>(end), '\n'));
}

int XMLReader::currentLine() const
{
    return LineAt(m_tagAt);
}

void XMLReader::NoteDamage(XMLDamage::Kind kind, const std::string& element, size_t at)
{
    if (!m_damage) m_damage = XMLDamage{kind, element, LineAt(at), {}};
}

void XMLReader::NoteContentDamage(const Message& reason, const std::string& element, size_t at)
{
    if (!m_damage) m_damage = XMLDamage{XMLDamage::kContent, element, LineAt(at), reason};
}

int XMLReader::FindText(const std::string& sub, int start) const
{
    if (start < 1) return 0;
    size_t found = m_text.find(sub, static_cast<size_t>(start - 1));
    return found == kNone ? 0 : static_cast<int>(found + 1);
}

void XMLReader::AppendText(size_t from, size_t to)
{
    XMLStackElement* element = m_stack.PeekHead();
    if (from < to && element) element->text.append(m_text, from, to - from);
}

// "</" name ">" closing the innermost element: report it, restore the context, drop the element. An
// end tag that closes another element is text, and damage: at the top level it closes nothing (the
// writer never puts one there; a start tag that was lost leaves one behind).
bool XMLReader::TryEndTag(const Tag& tag)
{
    const std::string_view name = std::string_view(m_text).substr(tag.lt + 2, tag.gt - tag.lt - 2);
    if (name.find(' ') != std::string_view::npos) return false;
    XMLStackElement* element = m_stack.PeekHead();
    if (!element) {
        NoteDamage(XMLDamage::kStrayEndTag, std::string(name), tag.lt);
        return false;
    }
    if (!TextEqual(name, element->name)) {
        if (m_damage) return false;
        bool outer = false;
        for (const XMLStackElement* open : m_stack) outer = outer || (open && TextEqual(name, open->name));
        if (outer)
            NoteDamage(XMLDamage::kNeverClosed, element->name, element->at);
        else
            NoteDamage(XMLDamage::kStrayEndTag, std::string(name), tag.lt);
        return false;
    }
    EndTag(element->name, element->text);
    m_context = element->context;
    m_stack.Detach(element, true);
    return true;
}

// "<" name ">" whose end tag follows later: open the element. Where the scan goes on: after the start
// tag, or at the end tag of a value; kNone when the tag is text.
size_t XMLReader::TryStartTag(const Tag& tag, const EndTagIndex& endTags)
{
    const std::string name = m_text.substr(tag.lt + 1, tag.gt - tag.lt - 1);
    if (name.find(' ') != std::string::npos) return kNone;
    if (!endTags.OccursFrom(m_text, tag)) {
        NoteDamage(XMLDamage::kBreaksOff, name, tag.lt);
        StartTagBreaksOff(name);
        return kNone;
    }
    if (!IsValueElement(name)) {
        PushElement(name);
        StartTag(name);
        return tag.gt + 1;
    }
    const size_t end = m_text.find("</" + name + ">", tag.gt + 1);
    PushElement(name);
    StartTag(name);
    ReadValue(tag.gt + 1, end);
    return end;
}

// The innermost element is a value: its text runs from start to its own end tag.
void XMLReader::ReadValue(size_t start, size_t end)
{
    XMLStackElement* element = m_stack.PeekHead();
    const std::string text = m_text.substr(start, end - start);
    if (XMLValueRunsOn(element->name, text)) NoteDamage(XMLDamage::kNeverClosed, element->name, element->at);
    element->text = XMLValueFromFile(element->name, text);
}

// Each "<" in turn: the text before it goes to the innermost element; a plain start or end tag is
// handled and skipped; any other "<" counts as text up to the next "<". What follows the last
// "<" is never delivered. The next ">" is looked for once for all the "<" before it.
void XMLReader::Parse()
{
    if (!m_loaded) return;
    m_stack.Flush(true);
    m_tagAt = 0;
    m_damage = XMLDamage();
    const EndTagIndex endTags(m_text);
    size_t pos = 0;
    size_t gt = 0;  // the first ">" after the current "<"; the text's size when there is none
    for (size_t lt = FindByte(m_text, '<', 0); lt != kNone;) {
        m_tagAt = lt;
        AppendText(pos, lt);
        pos = lt;
        if (gt <= lt) gt = std::min(FindByte(m_text, '>', lt + 1), m_text.size());
        const size_t next = FindByte(m_text, '<', lt + 1);
        if (gt < m_text.size() && (next == kNone || next > gt)) {
            const Tag tag{lt, gt};
            const size_t after =
                m_text[lt + 1] == '/' ? (TryEndTag(tag) ? gt + 1 : kNone) : TryStartTag(tag, endTags);
            if (after != kNone) {
                pos = after;
                lt = FindByte(m_text, '<', pos);
                continue;
            }
        }
        if (gt == m_text.size() && next == kNone) NoteBrokenTag(lt);
        if (next == kNone) break;
        AppendText(lt, next);
        pos = lt = next;
    }
    if (const XMLStackElement* open = m_stack.PeekHead())
        NoteDamage(XMLDamage::kNeverClosed, open->name, open->at);
}

// The last "<" of the text, with no ">" after it: the file breaks off inside a tag, or after the
// start tag of the innermost open element.
void XMLReader::NoteBrokenTag(size_t lt)
{
    if (const XMLStackElement* open = m_stack.PeekHead()) {
        NoteDamage(XMLDamage::kBreaksOff, open->name, open->at);
        return;
    }
    size_t from = lt + 1;
    if (from < m_text.size() && m_text[from] == '/') ++from;
    const size_t end = std::min(m_text.find_first_of(" \t\r\n", from), m_text.size());
    NoteDamage(XMLDamage::kBreaksOff, m_text.substr(from, end - from), lt);
}

std::string XMLNumberText(double value)
{
    if (std::fabs(value) < 1e-13) return "0";
    if (value < -10000) return "-10000";
    if (value > 10000) return "10000";
    return FormatNumber(value);
}

XMLSaver::XMLSaver(const std::string& path) : m_out(path, std::ios::binary | std::ios::trunc) {}

XMLSaver::~XMLSaver() = default;

// Line feeds reach the file as carriage return plus line feed, also those of a value.
void XMLSaver::WriteLine(const std::string& text)
{
    if (!m_out.is_open()) return;
    std::string line;
    line.reserve(text.size() + 2 * static_cast<size_t>(std::max(m_indent, 0)) + 8);
    for (int32_t i = 0; i < m_indent; ++i) line += "  ";
    for (char c : text) {
        if (c == '\n') line += '\r';
        line += c;
    }
    m_out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

bool XMLSaver::Close()
{
    if (!m_out.is_open()) return false;
    m_out.close();
    return !m_out.fail();
}

void XMLSaver::OpenElement(const std::string& tag)
{
    WriteLine("<" + tag + ">\n");
    ++m_indent;
}

void XMLSaver::CloseElement(const std::string& tag)
{
    --m_indent;
    WriteLine("</" + tag + ">\n");
}

void XMLSaver::WriteValue(const std::string& tag, const std::string& value)
{
    WriteLine("<" + tag + ">" + XMLValueToFile(tag, value) + "</" + tag + ">\n");
}

void XMLSaver::WriteNumber(const std::string& tag, double value)
{
    WriteValue(tag, XMLNumberText(value));
}

}  // namespace lw

// The program's own small XML dialect: a scanner with start-tag and end-tag callbacks and an indented writer.
//
// Own code on purpose: the stored files hold unescaped "<" and "&" and literal "&lt;" in values, several
// top-level elements and no root, and malformed markup that must be read as text. No XML library reads
// or writes them the same way.
#include "foundation/xml.h"

#include "foundation/numbers.h"
#include "foundation/text8.h"
#include "foundation/textfiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <unordered_map>
#include <vector>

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

// Polynomial hashing modulo 2^61 - 1 of the bytes from a position up to the next ">".
constexpr uint64_t kHashModulus = (uint64_t{1} << 61) - 1;
constexpr uint64_t kHashBase = 1000003;

uint64_t HashStep(uint64_t rest, unsigned char c)
{
    unsigned __int128 product = static_cast<unsigned __int128>(rest) * kHashBase + c + 1;
    uint64_t folded = static_cast<uint64_t>(product & kHashModulus) + static_cast<uint64_t>(product >> 61);
    folded = (folded & kHashModulus) + (folded >> 61);
    return folded >= kHashModulus ? folded - kHashModulus : folded;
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

}  // namespace

// One "<" of the text: where it stands, the first ">" after it and the hash of the bytes between.
struct XMLReader::Tag {
    size_t lt = 0;
    size_t gt = kNone;
    uint64_t nameHash = 0;  // of the bytes from lt + 1 up to gt
    bool nameHasSpace = false;
};

// For every distinct end-tag text "</name>", the last position where it occurs: a start tag has its
// end tag later exactly when that position is at or after the start tag.
class XMLReader::EndTagIndex {
public:
    EndTagIndex(const std::string& text, std::vector<Tag>& tags);
    bool OccursFrom(const std::string& text, const Tag& start) const;

private:
    std::unordered_map<HashKey, size_t, HashKeyHasher> m_last;
};

// The tags in text order, in one pass: the bytes from a "<" up to the next ">" are hashed once,
// backwards from that ">", for every "<" among them; the text between a ">" and the next "<" is
// skipped without being looked at byte by byte.
XMLReader::EndTagIndex::EndTagIndex(const std::string& text, std::vector<Tag>& tags)
{
    const char* const bytes = text.data();
    const size_t size = text.size();
    const auto find = [&](char c, size_t from) {
        const void* at = from < size ? std::memchr(bytes + from, c, size - from) : nullptr;
        return at ? static_cast<size_t>(static_cast<const char*>(at) - bytes) : kNone;
    };
    for (size_t first = find('<', 0); first != kNone;) {
        const size_t gt = find('>', first + 1);
        if (gt == kNone) {  // no ">" follows: no tag from here on has a name
            for (size_t lt = first; lt != kNone; lt = find('<', lt + 1))
                tags.push_back(Tag{lt, kNone, 0, false});
            return;
        }
        const size_t group = tags.size();
        size_t nextSpace = kNone;
        uint64_t hashAfter1 = 0, hashAfter2 = 0;  // hashes from x + 1 and x + 2 up to gt
        for (size_t x = gt; x-- > first;) {
            const char c = bytes[x];
            if (c == '<') {
                tags.push_back(Tag{x, gt, hashAfter1, nextSpace < gt});
                if (x + 1 < gt && bytes[x + 1] == '/')
                    m_last.insert_or_assign(HashKey{hashAfter2, gt - (x + 2)}, x);
            } else if (c == ' ') {
                nextSpace = x;
            }
            hashAfter2 = hashAfter1;
            hashAfter1 = HashStep(hashAfter1, static_cast<unsigned char>(c));
        }
        std::reverse(tags.begin() + static_cast<std::ptrdiff_t>(group), tags.end());
        first = find('<', gt + 1);
    }
}

bool XMLReader::EndTagIndex::OccursFrom(const std::string& text, const Tag& start) const
{
    const size_t length = start.gt - start.lt - 1;
    auto found = m_last.find(HashKey{start.nameHash, length});
    if (found == m_last.end() || found->second < start.lt) return false;
    if (text.compare(found->second + 2, length, text, start.lt + 1, length) == 0) return true;
    // Two different names with one hash: search the plain way.
    const std::string endTag = "</" + text.substr(start.lt + 1, length) + ">";
    return text.find(endTag, start.lt) != kNone;
}

XMLReader::XMLReader(const std::string& path)
{
    try {
        m_text = CollapseCarriageReturns(ReadTextFile(path));
        m_loaded = true;
    } catch (const std::exception&) {
        m_text.clear();
        m_loaded = false;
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

void XMLReader::PushElement(const std::string& name)
{
    m_stack.Add(new XMLStackElement{m_context, name, {}});
}

int XMLReader::currentLine() const
{
    const size_t end = std::min(m_tagAt, m_text.size());
    return 1 +
           static_cast<int>(std::count(m_text.begin(), m_text.begin() + static_cast<ptrdiff_t>(end), '\n'));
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

// "</" name ">" closing the innermost element: report it, restore the context, drop the element.
bool XMLReader::TryEndTag(const Tag& tag)
{
    XMLStackElement* element = m_stack.PeekHead();
    if (!element || tag.nameHasSpace) return false;
    const size_t length = tag.gt - tag.lt - 2;
    if (!TextEqual(std::string_view(m_text).substr(tag.lt + 2, length), element->name)) return false;
    EndTag(element->name, element->text);
    m_context = element->context;
    m_stack.Detach(element, true);
    return true;
}

// "<" name ">" whose end tag follows later: open the element.
bool XMLReader::TryStartTag(const Tag& tag, const EndTagIndex& endTags)
{
    if (tag.nameHasSpace || !endTags.OccursFrom(m_text, tag)) return false;
    const std::string name = m_text.substr(tag.lt + 1, tag.gt - tag.lt - 1);
    PushElement(name);
    StartTag(name);
    return true;
}

// Each "<" in turn: the text before it goes to the innermost element; a plain start or end tag is
// handled and skipped; any other "<" counts as text up to the next "<". What follows the last
// "<" is never delivered.
void XMLReader::Parse()
{
    if (!m_loaded) return;
    m_stack.Flush(true);
    m_tagAt = 0;
    std::vector<Tag> tags;
    const EndTagIndex endTags(m_text, tags);
    size_t pos = 0;
    for (size_t i = 0; i < tags.size();) {
        const Tag& tag = tags[i];
        m_tagAt = tag.lt;
        AppendText(pos, tag.lt);
        pos = tag.lt;
        if (tag.gt != kNone) {
            const bool isEnd = m_text[tag.lt + 1] == '/';
            if (isEnd ? TryEndTag(tag) : TryStartTag(tag, endTags)) {
                pos = tag.gt + 1;
                while (i < tags.size() && tags[i].lt < pos) ++i;
                continue;
            }
        }
        if (i + 1 == tags.size()) break;
        AppendText(tag.lt, tags[i + 1].lt);
        pos = tags[++i].lt;
    }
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
    WriteLine("<" + tag + ">" + value + "</" + tag + ">\n");
}

void XMLSaver::WriteNumber(const std::string& tag, double value)
{
    WriteValue(tag, XMLNumberText(value));
}

}  // namespace lw

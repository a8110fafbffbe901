// Packing closed trace entries: each node as its kind, value, items and keyed children, sizes in 7-bit
// groups; unpacking makes the same tree again.
#include "traceimport/packedentries.h"

#include <algorithm>

namespace lw {

namespace {

// Writes the lowest seven bits first, with the high bit set on each byte that another follows: 300
// becomes 0xAC 0x02, and 0 is still one byte.
void PutSize(std::string& out, std::size_t size)
{
    for (; size >= 0x80; size >>= 7) out += static_cast<char>(0x80 | (size & 0x7F));
    out += static_cast<char>(size);
}

// The length goes in front, so the text may hold any byte and a reader can jump over it.
void PutText(std::string& out, const std::string& text)
{
    PutSize(out, text.size());
    out += text;
}

// A null pointer is packed as an Empty node, so it comes back from unpacking as a node and not as
// null.
const YamlNode& NodeOrEmpty(const pYamlNode& node)
{
    static const YamlNode empty(YamlNode::Empty);
    return node ? *node : empty;
}

// Unpacker's Node, NodeWithOnly and Skip read these fields in exactly this order, so a change here
// needs the same change in all three. A node without value, items or children takes four bytes.
void Pack(const YamlNode& node, std::string& out)
{
    out += static_cast<char>(node.kind);
    PutText(out, node.value);
    PutSize(out, node.items.size());
    for (const pYamlNode& item : node.items) Pack(NodeOrEmpty(item), out);
    PutSize(out, node.children.size());
    for (const auto& [key, child] : node.children) {
        PutText(out, key);
        Pack(NodeOrEmpty(child), out);
    }
}

// Reads what Pack wrote, from at on.
class Unpacker {
public:
    // Keeps a reference to the bytes, which must outlive the reader; at must be the kind byte of a
    // packed node.
    Unpacker(const std::string& bytes, std::size_t at) : m_bytes(bytes), m_at(at) {}

    pYamlNode Node()
    {
        auto node = std::make_shared<YamlNode>(static_cast<YamlNode::NodeType>(m_bytes[m_at++]));
        node->value = Text();
        const std::size_t items = Size();
        node->items.reserve(items);
        for (std::size_t n = 0; n < items; ++n) node->items.push_back(Node());
        const std::size_t children = Size();
        for (std::size_t n = 0; n < children; ++n) {
            // Read in a statement of its own because the key precedes its node in the bytes and
            // the evaluation order of call arguments is not fixed.
            std::string key = Text();
            node->children.emplace_hint(node->children.end(), std::move(key), Node());  // in key order
        }
        return node;
    }

    // The node with its kind, its value and only the child under the key, when it has one.
    pYamlNode NodeWithOnly(const std::string& key)
    {
        auto node = std::make_shared<YamlNode>(static_cast<YamlNode::NodeType>(m_bytes[m_at++]));
        node->value = Text();
        // No total length is stored per node, so the items have to be walked to reach the
        // children.
        for (std::size_t items = Size(); items > 0; --items) Skip();
        for (std::size_t children = Size(); children > 0; --children) {
            if (Text() != key) {
                Skip();
                continue;
            }
            node->children.emplace(key, Node());
            // Leaves the position inside the node, so nothing more can be read with this unpacker.
            break;
        }
        return node;
    }

private:
    void Skip()
    {
        ++m_at;
        // Size() moves m_at past the length bytes first; the assignment then adds the length to
        // the moved position.
        m_at += Size();
        for (std::size_t items = Size(); items > 0; --items) Skip();
        for (std::size_t children = Size(); children > 0; --children) {
            m_at += Size();
            Skip();
        }
    }
    // Undoes PutSize: 0xAC 0x02 gives 0x2C + (2 << 7) = 300.
    std::size_t Size()
    {
        std::size_t size = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(m_bytes[m_at++]);
            size |= static_cast<std::size_t>(byte & 0x7F) << shift;
            if (byte < 0x80) return size;
        }
    }
    std::string Text()
    {
        const std::size_t size = Size();
        std::string text = m_bytes.substr(m_at, size);
        m_at += size;
        return text;
    }

    const std::string& m_bytes;
    std::size_t m_at;
};

// Whether the node or any node below it is one of the open nodes (sorted).
bool HoldsOpen(const YamlNode& node, const std::vector<const YamlNode*>& open)
{
    // Nodes are matched by address, not by content.
    if (std::binary_search(open.begin(), open.end(), &node)) return true;
    for (const pYamlNode& item : node.items)
        if (item && HoldsOpen(*item, open)) return true;
    for (const auto& [key, child] : node.children)
        if (child && HoldsOpen(*child, open)) return true;
    return false;
}

}  // namespace

void PackedTraceEntries::PackClosed(const Yaml& document)
{
    YamlNode& root = *document.Root();
    if (&root != m_root) {  // a document cleared since: nothing of it was packed
        Clear();
        m_root = &root;
    }
    // Open items are looked at again only when the root grows, so an item that has closed stays a
    // node until a later one is added.
    if (root.items.size() == m_seen) return;
    for (; m_seen < root.items.size(); ++m_seen) m_open.push_back(m_seen);
    m_ranges.resize(root.items.size());
    std::vector<const YamlNode*> open = document.OpenNodes();
    std::sort(open.begin(), open.end());
    std::erase_if(m_open, [&](std::size_t index) {
        pYamlNode& item = root.items[index];
        if (item && HoldsOpen(*item, open)) return false;
        // Taken before Pack appends: an item of 40 bytes packed after 100 others gets the range
        // {100, 40}.
        const std::size_t at = m_bytes.size();
        Pack(NodeOrEmpty(item), m_bytes);
        m_ranges[index] = {at, m_bytes.size() - at};
        // The slot stays in the root, empty, so that root indexes and m_ranges keep matching.
        item.reset();
        return true;
    });
}

// The index must be one for which IsPacked holds. The range's size is not needed, since the packed
// form shows where it ends.
pYamlNode PackedTraceEntries::Unpack(std::size_t index) const
{
    return Unpacker(m_bytes, m_ranges[index].at).Node();
}

pYamlNode PackedTraceEntries::UnpackKey(std::size_t index, const std::string& key) const
{
    return Unpacker(m_bytes, m_ranges[index].at).NodeWithOnly(key);
}

// Only the ranges are reordered: with kept {2, 0}, old item 2 becomes index 0 and its bytes stay
// where they were. Bytes of dropped items remain in m_bytes until Clear.
void PackedTraceEntries::Keep(const std::vector<std::size_t>& kept, YamlNode& root)
{
    YamlNodeVector items;
    std::vector<Range> ranges;
    items.reserve(kept.size());
    ranges.reserve(kept.size());
    for (const std::size_t index : kept) {
        if (index >= root.items.size()) continue;
        items.push_back(root.items[index]);
        // An item that PackClosed has not seen yet has no range; the default one marks it as not
        // packed.
        ranges.push_back(index < m_ranges.size() ? m_ranges[index] : Range{});
    }
    root.items = std::move(items);
    m_ranges = std::move(ranges);
    // The old open indexes mean nothing in the new order, so they are rebuilt from the ranges.
    m_open.clear();
    for (std::size_t n = 0; n < m_ranges.size(); ++n)
        if (m_ranges[n].at == kNone) m_open.push_back(n);
    m_seen = root.items.size();
}

void PackedTraceEntries::RestoreAll(YamlNode& root)
{
    for (std::size_t n = 0; n < m_ranges.size() && n < root.items.size(); ++n)
        if (IsPacked(n)) root.items[n] = Unpack(n);
    // Clear forgets the root; without putting it back, the next PackClosed would take the document
    // for a new one and pack the restored items again. With m_seen at the full count, only items
    // added later are packed.
    const YamlNode* keep = m_root;
    Clear();
    m_root = keep;
    m_seen = root.items.size();
}

void PackedTraceEntries::Clear()
{
    m_bytes.clear();
    // clear() alone would keep the capacity of what may be a long string.
    m_bytes.shrink_to_fit();
    m_ranges.clear();
    m_open.clear();
    m_root = nullptr;
    m_seen = 0;
}

}  // namespace lw

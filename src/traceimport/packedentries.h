// The entries of a trace document that no further line can change, packed into one byte string as
// they close and unpacked one at a time when read, so that a long trace never holds all its nodes.
#pragma once

#include "foundation/yaml.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lw {

class PackedTraceEntries {
public:
    // Packs every item of the document's root that holds none of the document's open nodes, leaving
    // an empty pointer in its place. Called after each line the document reads; costs nothing while
    // the root gains no item.
    void PackClosed(const Yaml& document);
    bool IsPacked(std::size_t index) const { return index < m_ranges.size() && m_ranges[index].at != kNone; }
    // A fresh copy of the packed item: the same kinds, values, items and keys in the same order.
    pYamlNode Unpack(std::size_t index) const;
    // The packed item's kind and value with only its child under the key (when it has one), unpacked.
    pYamlNode UnpackKey(std::size_t index, const std::string& key) const;
    // The root's items are those at the given indexes, in that order (the root is reordered alike).
    void Keep(const std::vector<std::size_t>& kept, YamlNode& root);
    // Every packed item back in the root; nothing stays packed.
    void RestoreAll(YamlNode& root);
    void Clear();

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    struct Range {
        std::size_t at = kNone;  // where the item's bytes begin; kNone while it is a node of the root
        std::size_t size = 0;
    };

    std::string m_bytes;
    std::vector<Range> m_ranges;      // by index of the root's items
    std::vector<std::size_t> m_open;  // items not packed yet, each holding an open node when last seen
    const YamlNode* m_root = nullptr;
    std::size_t m_seen = 0;  // how many of the root's items have been looked at
};

}  // namespace lw

// The YAML subset document: a line-based reader into a tree of nodes, keyed and indexed access, the writer.
#pragma once

#include "foundation/text8.h"

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

class YamlNode;
using pYamlNode = std::shared_ptr<YamlNode>;
using YamlNodeVector = std::vector<pYamlNode>;

// Keys in the user's locale order, case-sensitive; distinct texts never compare equal.
struct YamlKeyLess {
    bool operator()(const std::string& a, const std::string& b) const { return CollateLess(a, b); }
};
using YamlNodeMap = std::map<std::string, pYamlNode, YamlKeyLess>;

// One line of the writer's output. Literal-block lines carry their full indentation already and are
// never indented again by the enclosing nodes.
struct YamlLine {
    std::string text;
    bool literal = false;
};
using YamlLines = std::vector<YamlLine>;

class YamlNode {
public:
    // ORDER NodeType: the values are part of the step kind table.
    enum NodeType { Sequence = 0, Map = 1, Scalar = 2, Unset = 3, ItemMap = 4, Empty = 5 };

    explicit YamlNode(NodeType k = Scalar) : kind(k) {}

    bool HasKey(const std::string& key) const;
    pYamlNode& Child(const std::string& key);  // raises "Type Error" on a sequence
    pYamlNode& Item(std::size_t index);        // raises "Type Error" on a map
    std::size_t Count() const;                 // items of a sequence, else 0
    std::size_t Size() const { return items.size(); }
    bool HasIndex(std::size_t index) const { return index < Count(); }
    void RemoveAt(std::size_t index);
    void SetValue(const std::string& text);  // raises "Type Error" on a map or sequence

    std::string ToText() const;
    std::string ToDocumentText() const;
    std::string AsString() const;

    // The writer's lines of this node, which stands at nesting level depth of its document.
    YamlLines ToLines(int depth) const;

    NodeType kind;
    YamlNodeVector items;
    YamlNodeMap children;
    std::string value;
};

// The keyed child of the node a handle holds.
pYamlNode& YamlChild(const pYamlNode& node, const std::string& key);

class Yaml {
public:
    static constexpr int kStepCount = 100;
    static constexpr int kMaxStep = 98;  // deeper indentation is read as this step

    Yaml();
    explicit Yaml(const std::string& text);

    void Clear();
    void ParseText(const std::string& text);
    void AddLine(const std::string& line);
    // Adds the file's lines to the document; false, with nothing added, when the path names no file
    // (missing, or a folder) or the file cannot be read: anything but a regular file, such as a FIFO or
    // a device, is refused at once, as is a file too large to hold. The file is held once, as its text.
    bool LoadFromFile(const std::string& path);
    // The same, calling afterLine after each line added; when the file is there but cannot be read, the
    // reason (the system's, or the refusal's) goes into the reason given.
    bool LoadFromFile(const std::string& path, const std::function<void()>& afterLine,
                      std::string* reason = nullptr);
    void SaveToFile(const std::string& path) const;
    std::string ToText() const;

    bool HasKey(const std::string& key) const { return root->HasKey(key); }
    pYamlNode& Child(const std::string& key) { return root->Child(key); }
    pYamlNode& operator[](const std::string& key) { return root->Child(key); }
    pYamlNode& Item(std::size_t index) { return root->Item(index); }
    pYamlNode Root() const { return root; }
    // The nodes that the lines still to come may change (the reader's node of each nesting level);
    // every other node of the tree is final.
    std::vector<const YamlNode*> OpenNodes() const;

private:
    // The text of one element: indent blanks followed by rest.
    struct Element {
        std::size_t indent;
        std::string_view rest;
        const char* lastLineFeed = nullptr;  // the line's last line feed, when it holds one
    };

    void ParseElement(Element element);
    bool AddSequenceItem(Element& element);
    void AddMapEntry(int level, std::size_t indent, const std::string& key, std::string_view value);
    void ParseScalar(Element element);
    bool ContinueLiteral(const std::string& line);
    void EnsureLevel(int level);
    int StepLevel(std::size_t indent, YamlNode::NodeType kind);

    std::vector<pYamlNode> nodeStack;
    pYamlNode root;
    std::array<int, kStepCount> stepLevel{};
    std::array<YamlNode::NodeType, kStepCount> stepKind{};
    int baseLevel = 0;
    int elementCount = -1;
    bool inLiteral = false;
    int literalLevel = 0;
};

using pYaml = std::shared_ptr<Yaml>;

}  // namespace lw

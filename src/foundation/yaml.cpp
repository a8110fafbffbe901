// The YAML subset document: reads block maps, block sequences, scalars and literal blocks line by line.
#include "foundation/yaml.h"

#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/textfiles.h"

#include <algorithm>
#include <sstream>

namespace lw {

namespace {

bool IsControlOrBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// The text without the characters of code 32 or below at both ends.
std::string_view Trim32(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && IsControlOrBlank(text[first])) ++first;
    std::size_t last = text.size();
    while (last > first && IsControlOrBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

bool HasLineFeed(std::string_view text)
{
    return text.find('\n') != std::string_view::npos;
}

// Blanks followed by one "|" that ends the text.
bool IsLiteralMark(std::string_view text)
{
    const std::size_t mark = text.find_first_not_of(' ');
    return mark != std::string_view::npos && mark + 1 == text.size() && text[mark] == '|';
}

[[noreturn]] void TypeError()
{
    throw LWError("Type Error");
}

// The lines of a value split at every line feed, empty lines included.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// A multi-line value as literal-block lines, indented by two blanks per nesting level of its node.
void AddLiteralLines(const std::string& value, int depth, YamlLines& lines)
{
    const std::string indent(2 * static_cast<std::size_t>(depth), ' ');
    for (std::string_view line : SplitLines(value)) lines.push_back({indent + std::string(line), true});
}

std::string JoinLines(const YamlLines& lines)
{
    std::string text;
    for (const auto& line : lines) {
        text += line.text;
        text += '\n';
    }
    return text;
}

// item -> "- " value | "- |" literal lines | "- " first line, further lines indented by two blanks
void WriteItem(const YamlNode& item, int depth, YamlLines& lines)
{
    if (item.kind == YamlNode::Scalar) {
        if (!HasLineFeed(item.value)) {
            lines.push_back({"- " + item.value, false});
        } else {
            lines.push_back({"- |", false});
            AddLiteralLines(item.value, depth, lines);
        }
        return;
    }
    YamlLines sub = item.ToLines(depth);
    for (std::size_t i = 0; i < sub.size(); ++i) {
        if (sub[i].literal)
            lines.push_back(std::move(sub[i]));
        else
            lines.push_back({(i == 0 ? "- " : "  ") + sub[i].text, false});
    }
}

// Whether the reader would take a line that begins with the key for a sequence item ("- " after blanks):
// such a key cannot be written as a key. Written, it would become an item under the key before it.
bool ReadsAsSequenceItem(const std::string& key)
{
    const std::size_t first = key.find_first_not_of(' ');
    return first != std::string::npos && key.compare(first, 2, "- ") == 0;
}

// child -> key ": " value | key ": |" literal lines | key ": " and the child's lines below it
void WriteChild(const std::string& key, const YamlNode& child, int depth, YamlLines& lines)
{
    if (child.kind == YamlNode::Scalar) {
        if (!HasLineFeed(child.value)) {
            lines.push_back({key + ": " + child.value, false});
        } else {
            lines.push_back({key + ": |", false});
            AddLiteralLines(child.value, depth, lines);
        }
        return;
    }
    lines.push_back({key + ": ", false});
    YamlLines sub = child.ToLines(depth);
    if (sub.empty()) return;
    // A nested sequence stands at its key's own column. A map stays indented even where its first key
    // begins with "-": written at the column of its parent's keys, its keys would be read as theirs.
    const bool unindented = child.kind == YamlNode::Sequence;
    for (auto& line : sub) {
        if (line.literal || unindented)
            lines.push_back(std::move(line));
        else
            lines.push_back({"  " + line.text, false});
    }
}

}  // namespace

// ---- Node access ----

bool YamlNode::HasKey(const std::string& key) const
{
    return kind == Map && children.find(key) != children.end();
}

pYamlNode& YamlNode::Child(const std::string& key)
{
    if (kind == Sequence) TypeError();
    kind = Map;
    auto it = children.find(key);
    if (it == children.end()) it = children.emplace(key, std::make_shared<YamlNode>(Empty)).first;
    return it->second;
}

pYamlNode& YamlNode::Item(std::size_t index)
{
    if (kind == Map) TypeError();
    kind = Sequence;
    while (items.size() <= index) items.push_back(std::make_shared<YamlNode>(Empty));
    return items[index];
}

std::size_t YamlNode::Count() const
{
    return kind == Sequence ? items.size() : 0;
}

void YamlNode::RemoveAt(std::size_t index)
{
    if (index < items.size()) items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
}

void YamlNode::SetValue(const std::string& text)
{
    if (kind == Map || kind == Sequence) TypeError();
    kind = Scalar;
    value = text;
}

pYamlNode& YamlChild(const pYamlNode& node, const std::string& key)
{
    return node->Child(key);
}

// ---- Writer ----

std::string YamlNode::ToText() const
{
    return JoinLines(ToLines(0));
}

std::string YamlNode::ToDocumentText() const
{
    return "---\n" + ToText();
}

std::string YamlNode::AsString() const
{
    return std::string(Trim32(ToText()));
}

YamlLines YamlNode::ToLines(int depth) const
{
    YamlLines lines;
    switch (kind) {
        case Scalar:
            lines.push_back({value, false});
            break;
        case Sequence:
            for (const auto& item : items) WriteItem(*item, depth + 1, lines);
            break;
        case Map:
            // Only a damaged file gives a key that reads as an item; it is left out so that the keys
            // beside it read back.
            for (const auto& [key, child] : children)
                if (!ReadsAsSequenceItem(key)) WriteChild(key, *child, depth + 1, lines);
            break;
        default:
            break;
    }
    return lines;
}

// ---- Document ----

Yaml::Yaml()
{
    Clear();
}

Yaml::Yaml(const std::string& text)
{
    Clear();
    ParseText(text + "\n");
}

void Yaml::Clear()
{
    root = std::make_shared<YamlNode>(YamlNode::Scalar);
    nodeStack.clear();
    nodeStack.push_back(root);
    stepLevel.fill(0);
    stepKind.fill(YamlNode::Unset);
    baseLevel = 0;
    elementCount = -1;
    inLiteral = false;
    literalLevel = 0;
}

void Yaml::ParseText(const std::string& text)
{
    // Only lines ended by a line feed are read; a carriage return stays in its line.
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) return;
        AddLine(text.substr(start, end - start));
        start = end + 1;
    }
}

bool Yaml::LoadFromFile(const std::string& path)
{
    return LoadFromFile(path, [] {});
}

bool Yaml::LoadFromFile(const std::string& path, const std::function<void()>& afterLine, std::string* reason)
{
    // A folder is no file, as a missing one is not; a FIFO or a device is refused by the reading
    // without waiting for a writer.
    if (!FileExists(path)) return false;
    std::istringstream in;
    try {
        in.str(ReadNativeFile(NativePath(path)));  // the text moves into the stream, not copied
    } catch (const FileError& error) {
        if (reason) *reason = error.reason().Text();
        return false;
    }
    // Up to the read that meets the end of the text: a final line feed gives one empty line, as the
    // same text read by ParseText does, and nothing more.
    while (!in.eof()) {
        AddLine(ReadLine(in));
        afterLine();
    }
    return true;
}

std::vector<const YamlNode*> Yaml::OpenNodes() const
{
    std::vector<const YamlNode*> open;
    open.reserve(nodeStack.size());
    for (const pYamlNode& node : nodeStack) open.push_back(node.get());
    return open;
}

void Yaml::SaveToFile(const std::string& path) const
{
    WriteTextFile(path, ToText());
}

std::string Yaml::ToText() const
{
    return root->ToDocumentText();
}

// line -> "---" | literal-block line | elements
void Yaml::AddLine(const std::string& line)
{
    if (Trim32(line) == "---") return;
    if (inLiteral && ContinueLiteral(line)) return;
    elementCount = -1;
    const std::size_t lineFeed = line.rfind('\n');
    ParseElement({0, line, lineFeed == std::string::npos ? nullptr : line.data() + lineFeed});
}

// A line continues the open literal block when it begins with two blanks per level of the block.
bool Yaml::ContinueLiteral(const std::string& line)
{
    const std::size_t width = 2 * static_cast<std::size_t>(literalLevel);
    const bool continues =
        line.size() >= width && std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(width),
                                            [](char c) { return c == ' '; });
    if (!continues) {
        inLiteral = false;
        return false;
    }
    if (static_cast<std::size_t>(literalLevel) < nodeStack.size()) {
        std::string& value = nodeStack[static_cast<std::size_t>(literalLevel)]->value;
        if (!value.empty()) value += '\n';
        value.append(line, width, std::string::npos);
    }
    return true;
}

// element -> blanks "- " element | blanks key ": " value | blanks key ":" | scalar
// An item's content is parsed as a further element of the same line, beginning at its content column.
void Yaml::ParseElement(Element element)
{
    for (;;) {
        ++elementCount;
        if (element.indent == 0 && element.rest.empty()) return;
        if (!AddSequenceItem(element)) break;
    }
    const std::string_view rest = element.rest;
    const std::size_t colon = rest.find(':');
    if (colon != std::string_view::npos) {
        const std::string_view after = rest.substr(colon + 1);
        const bool withValue = !after.empty() && after[0] == ' ' && !HasLineFeed(after.substr(1));
        if (withValue || after.empty()) {
            const std::string key(Trim32(rest.substr(0, colon)));
            const std::size_t indent = element.indent + colon - key.size();
            const int level = StepLevel(indent, YamlNode::Map);
            if (elementCount == 0) baseLevel = level;
            AddMapEntry(level, indent, key, withValue ? after.substr(1) : std::string_view());
            return;
        }
    }
    ParseScalar(element);
}

// When the element is a sequence item, adds a new item and leaves its content in element.
bool Yaml::AddSequenceItem(Element& element)
{
    std::string_view rest = element.rest;
    std::size_t lead = 0;
    while (lead < rest.size() && rest[lead] == ' ') ++lead;
    rest.remove_prefix(lead);
    if (rest.size() < 2 || rest[0] != '-' || rest[1] != ' ') return false;
    if (element.lastLineFeed && element.lastLineFeed >= rest.data() + 2) return false;  // "." stops at it
    const std::size_t indent = element.indent + lead + 2;
    const int level = StepLevel(indent, YamlNode::Sequence);
    if (elementCount == 0) baseLevel = level;
    EnsureLevel(level);
    const auto index = static_cast<std::size_t>(level);
    nodeStack[index]->kind = YamlNode::Sequence;
    auto item = std::make_shared<YamlNode>(YamlNode::Scalar);
    nodeStack[index + 1] = item;
    nodeStack[index]->items.push_back(std::move(item));
    element = {indent, rest.substr(2), element.lastLineFeed};
    return true;
}

// The first occurrence of a key wins: a repeated key's node belongs to no tree.
void Yaml::AddMapEntry(int level, std::size_t indent, const std::string& key, std::string_view value)
{
    EnsureLevel(level);
    const auto index = static_cast<std::size_t>(level);
    nodeStack[index]->kind = YamlNode::Map;
    auto child = std::make_shared<YamlNode>(YamlNode::Scalar);
    nodeStack[index + 1] = child;
    nodeStack[index]->children.emplace(key, std::move(child));
    if (value.empty()) return;
    ++elementCount;
    ParseScalar({indent, value});
}

// scalar -> blanks "|" (opens a literal block) | '"' text '"' | text
void Yaml::ParseScalar(Element element)
{
    const std::string_view trimmed = Trim32(element.rest);
    const std::size_t indent = element.indent + element.rest.size() - trimmed.size();
    if (IsLiteralMark(element.rest)) {
        // A line that holds only "|" opens the block at the level a plain scalar there would reach.
        if (elementCount == 0) baseLevel = StepLevel(indent, YamlNode::Scalar);
        literalLevel = baseLevel + elementCount;
        inLiteral = true;
        return;
    }
    std::string_view text = trimmed;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"' &&
        !HasLineFeed(text.substr(1, text.size() - 2)))
        text = text.substr(1, text.size() - 2);
    if (elementCount == 0) baseLevel = StepLevel(indent, YamlNode::Scalar);
    const int target = baseLevel + elementCount;
    if (target >= 0 && static_cast<std::size_t>(target) < nodeStack.size())
        nodeStack[static_cast<std::size_t>(target)]->value = std::string(text);
}

void Yaml::EnsureLevel(int level)
{
    while (nodeStack.size() < static_cast<std::size_t>(level) + 2)
        nodeStack.push_back(std::make_shared<YamlNode>(YamlNode::Scalar));
}

// The nesting level of an element indented by indent blanks; each step of two blanks remembers the
// level its lines feed. Indentation deeper than the tables reach is read as the deepest step.
int Yaml::StepLevel(std::size_t indent, YamlNode::NodeType kind)
{
    const int step = static_cast<int>(std::min<std::size_t>(indent / 2, kMaxStep));
    int level = 0;
    bool record = true;
    if (step == 0 && kind == YamlNode::Map) {
        level = 0;
    } else if (step == 1 && stepKind[0] == YamlNode::Unset && kind == YamlNode::Sequence) {
        level = 0;
    } else if (kind == YamlNode::Map && stepKind[step] == YamlNode::Sequence) {
        level = stepLevel[step] + 1;
        kind = YamlNode::ItemMap;
    } else if (stepKind[step] == YamlNode::ItemMap) {
        level = kind == YamlNode::Sequence ? stepLevel[step] - 1 : stepLevel[step];
        record = false;
    } else {
        // A scalar line at step 0 has no step before it: it feeds the root.
        level = step == 0 ? 0 : stepLevel[step - 1] + 1;
    }
    if (record) {
        stepKind[step] = kind;
        stepLevel[step] = level;
    }
    for (int next = step + 1; next < kStepCount && stepKind[next] != YamlNode::Unset; ++next)
        stepKind[next] = YamlNode::Unset;
    return level;
}

}  // namespace lw

// The readers of the trace document: nodes by key and index without changing the document, the
// numbers, and every key of an entry that the import reads.
#include "traceimport/tracereader.h"

#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/quoted.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

namespace lw {

namespace {

// Follows keys and indexes from the current entry down to single values, and turns their text into
// numbers. A step that finds nothing gives one shared empty node, so lookups can be chained
// without null checks; the chain ends in empty text, a count of 0 or, for a number, a conversion
// error. Entries are packed while the document is loaded, and EntryAt unpacks the one asked for
// into m_unpacked, which the const readers share. A reference or pointer into a packed entry
// therefore holds only until EntryAt reads another packed one or the document is loaded, trimmed
// or handed out whole.
const YamlNode& EmptyNode()
{
    // Built at the first miss and kept until the program ends, so a reference to it stays good
    // even after the entry that was searched has gone.
    static const YamlNode empty(YamlNode::Empty);
    return empty;
}

[[noreturn]] void TypeError()
{
    throw LWError("Type Error");
}

const char* DrawingKey(TraceDrawing drawing)
{
    return drawing == TraceDrawing::Begin ? "Begin" : "End";
}

// Works on the byte range alone because std::toupper depends on the locale and is undefined for
// negative char values.
char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// ---- Nodes ----

const YamlNode& TraceChild(const YamlNode& node, const std::string& key)
{
    // Tested before the lookup because FindTraceKey answers null for a sequence too, which would
    // make a wrongly built trace look like one with a missing key.
    if (node.kind == YamlNode::Sequence) TypeError();
    const YamlNode* child = FindTraceKey(node, key);
    return child ? *child : EmptyNode();
}

const YamlNode& TraceItem(const YamlNode& node, std::size_t index)
{
    if (node.kind == YamlNode::Map) TypeError();
    // The root's entries must be read through EntryAt instead: a packed one passes HasIndex, but
    // its item is an empty pointer that must not be dereferenced.
    return node.HasIndex(index) ? *node.items[index] : EmptyNode();
}

const YamlNode* FindTraceKey(const YamlNode& node, const std::string& key)
{
    if (!node.HasKey(key)) return nullptr;
    // HasKey has shown that the key is there, so the iterator can be used without comparing it
    // with end().
    return node.children.find(key)->second.get();
}

// A missing key arrives here as empty text and raises instead of counting as 0. A reader that has
// a default, such as SelectionItemLayer, must look for the key with FindTraceKey first.
int32_t ReadWhole(const YamlNode& node)
{
    return StrToInt(node.AsString());
}

namespace {

// The value as it is when finite; else the conversion error of the node's text.
double Finite(double value, const YamlNode& node)
{
    // Stops infinity and NaN alike. The message quotes the node's own text, so a value that
    // overflowed in a later conversion is still reported as the trace spells it.
    if (!std::isfinite(value))
        throw ConversionError("'" + Quote(node.AsString()) + "' is not a valid floating point value");
    return value;
}

}  // namespace

double ReadDecimal(const YamlNode& node)
{
    return Finite(StrToFloat(node.AsString()), node);
}

double ReadCommandYaml::ReadLength(const YamlNode& node) const
{
    // Checked a second time because the factor can push a finite number past the range of a
    // double. The text "10" gives 25.4 in a metric project and 10 otherwise.
    return Finite(ToProjectUnits(ReadDecimal(node)), node);
}

std::string TraceCommandWord(const std::string& text)
{
    // Without the cast, bytes above 127 would be negative where char is signed, and so would be
    // trimmed as blanks.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    auto first = std::find_if_not(text.begin(), text.end(), blank);
    // The backward search stops at first, so a text of blanks alone gives an empty range instead
    // of a crossed one. For " move\n" first is at 1 and last at 5, which gives "MOVE".
    auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), blank).base();
    std::string word(first, last);
    std::transform(word.begin(), word.end(), word.begin(), AsciiUpper);
    return word;
}

// ---- Entries ----

bool ReadCommandYaml::LoadFromFile(const std::string& path)
{
    // Dropped before loading, or EntryAt could answer for the same index with an entry of the
    // previous document.
    m_unpacked.reset();
    try {
        // The callback lets closed entries be packed while the file is still being read, so the
        // full tree of a long trace need not be built first.
        return m_document.LoadFromFile(path, [this] { m_packed.PackClosed(m_document); });
    } catch (const std::exception&) {
        // A failure part of the way through may leave entries in both stores. They are emptied
        // together because an index must mean the same entry in each.
        m_document.Clear();
        m_packed.Clear();
        return false;
    }
}

void ReadCommandYaml::ParseText(const std::string& text)
{
    // Only lines ended by a line feed are read, as the document's own ParseText reads them.
    m_unpacked.reset();
    // Each pass takes the text up to the next line feed: "a: 1\nb: 2" adds "a: 1" alone, since
    // nothing ends the second line.
    for (std::size_t start = 0, end = 0; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1) {
        m_document.AddLine(text.substr(start, end - start));
        m_packed.PackClosed(m_document);
    }
}

const Yaml& ReadCommandYaml::Document() const
{
    m_packed.RestoreAll(*m_document.Root());
    // The root holds the entry itself again, so the separate copy is given up. A reference that
    // EntryAt returned before this call must not be used after it.
    m_unpacked.reset();
    return m_document;
}

// Entry is left as it is and may name a different entry afterwards, so the caller has to set it
// anew.
void ReadCommandYaml::KeepEntries(const std::vector<std::size_t>& kept)
{
    YamlNode& root = *m_document.Root();
    if (root.kind != YamlNode::Sequence) return;
    m_packed.Keep(kept, root);
    // Indexes have changed their meaning: after keeping {2, 0}, index 0 is the former entry 2, and
    // a copy unpacked under the old index 0 must not answer for it.
    m_unpacked.reset();
}

std::size_t ReadCommandYaml::EntryCount() const
{
    return Entries().Count();
}

// As TraceItem reads the root's item, a packed one unpacked (and kept until another is read).
const YamlNode& ReadCommandYaml::EntryAt(std::size_t index) const
{
    const YamlNode& entries = Entries();
    if (entries.kind == YamlNode::Map) TypeError();
    if (!entries.HasIndex(index)) return EmptyNode();
    // Has to be asked before the item is dereferenced, because a packed entry leaves an empty
    // pointer in the root.
    if (!m_packed.IsPacked(index)) return *entries.items[index];
    // One entry is remembered, so the many readers of the current entry unpack it once. Reading
    // packed entries 3, 3, 4, 3 unpacks three times. The index is set after Unpack has succeeded,
    // so the two members still match if it raises.
    if (!m_unpacked || m_unpackedIndex != index) {
        m_unpacked = m_packed.Unpack(index);
        m_unpackedIndex = index;
    }
    return *m_unpacked;
}

// Of another entry than the current one only the kind, the value and "Command" are unpacked, and for
// the moment only, so that what was read of the current entry stays.
std::string ReadCommandYaml::CommandNameAt(std::size_t index) const
{
    const YamlNode& entries = Entries();
    // Picks out the case in which EntryAt would push out the entry unpacked now. The remaining
    // cases go to EntryAt, which also raises the type error for a map root.
    const bool elsewhere = index != Entry && entries.kind == YamlNode::Sequence && entries.HasIndex(index) &&
                           m_packed.IsPacked(index) && !(m_unpacked && m_unpackedIndex == index);
    // Held in a local so that the partly unpacked node lives until its word has been taken.
    const pYamlNode other = elsewhere ? m_packed.UnpackKey(index, "Command") : nullptr;
    return TraceCommandWord(TraceChild(other ? *other : EntryAt(index), "Command").AsString());
}

// ---- Inputs ----

const YamlNode* ReadCommandYaml::InputOfType(const std::string& type) const
{
    const YamlNode& inputs = TraceChild(CurrentEntry(), "Inputs");
    for (std::size_t i = 0; i < inputs.Count(); ++i) {
        // FindTraceKey passes over an item that has no "Type" or is no map, where TraceChild would
        // raise for a sequence.
        const YamlNode* kind = FindTraceKey(*inputs.items[i], "Type");
        if (kind && kind->AsString() == type) return inputs.items[i].get();
    }
    return nullptr;
}

// Here i is the place in the list, from 0, whereas InputAtPosition compares the value written
// under "Position".
bool ReadCommandYaml::InputHasSnap(std::size_t i) const
{
    return TraceItem(TraceChild(CurrentEntry(), "Inputs"), i).HasKey("Snap");
}

const YamlNode* ReadCommandYaml::InputAtPosition(int32_t position) const
{
    const YamlNode& inputs = TraceChild(CurrentEntry(), "Inputs");
    for (std::size_t i = 0; i < inputs.Count(); ++i) {
        const YamlNode* number = FindTraceKey(*inputs.items[i], "Position");
        // ParseInt does not raise as ReadWhole does, so one unreadable "Position" does not stop
        // the search for a later match.
        if (number && ParseInt(number->AsString()) == position) return inputs.items[i].get();
    }
    return nullptr;
}

double ReadCommandYaml::InputValueAt(int32_t position, bool asLength) const
{
    const YamlNode* input = InputAtPosition(position);
    // The 0 stands for a missing input alone; an input that lacks "Value" raises a conversion
    // error below.
    if (!input) return 0;
    const YamlNode& value = TraceChild(*input, "Value");
    return asLength ? ReadLength(value) : ReadDecimal(value);
}

std::string ReadCommandYaml::InputTypeAt(int32_t position) const
{
    const YamlNode* input = InputAtPosition(position);
    return input ? TraceChild(*input, "Type").AsString() : std::string();
}

// Scales are plain factors and must not be converted, while centres are lengths: in a metric
// project a "ScaleX" of 2 stays 2 and a "CenterX" of 2 becomes 5.08. An input that lacks the key
// raises instead of giving no value.
std::optional<double> ReadCommandYaml::ResizeValue(const std::string& key, bool asLength) const
{
    const YamlNode* input = ResizeDataInput();
    if (!input) return std::nullopt;
    const YamlNode& value = TraceChild(*input, key);
    return asLength ? ReadLength(value) : ReadDecimal(value);
}

std::optional<double> ReadCommandYaml::ReadScaleX() const
{
    return ResizeValue("ScaleX", false);
}

std::optional<double> ReadCommandYaml::ReadScaleY() const
{
    return ResizeValue("ScaleY", false);
}

std::optional<double> ReadCommandYaml::ReadCenterX() const
{
    return ResizeValue("CenterX", true);
}

std::optional<double> ReadCommandYaml::ReadCenterY() const
{
    return ResizeValue("CenterY", true);
}

// ---- Selections ----

const YamlNode& ReadCommandYaml::Selection(std::size_t selection) const
{
    // An index past the end gives the empty node, so the counts built on this are 0 and the number
    // readers raise.
    return TraceItem(TraceChild(CurrentEntry(), "Selections"), selection);
}

std::size_t ReadCommandYaml::SelectionCount() const
{
    return TraceChild(CurrentEntry(), "Selections").Count();
}

std::string ReadCommandYaml::SelectionType(std::size_t selection) const
{
    return TraceChild(Selection(selection), "Type").AsString();
}

int32_t ReadCommandYaml::SelectionPosition(std::size_t selection) const
{
    return ReadWhole(TraceChild(Selection(selection), "Position"));
}

std::size_t ReadCommandYaml::SelectionItemCount(std::size_t selection) const
{
    return TraceChild(Selection(selection), "Selection").Count();
}

const YamlNode& ReadCommandYaml::SelectionItem(std::size_t selection, std::size_t item) const
{
    return TraceItem(TraceChild(Selection(selection), "Selection"), item);
}

int32_t ReadCommandYaml::SelectionItemStartObjPos(std::size_t selection, std::size_t item) const
{
    return ReadWhole(TraceChild(SelectionItem(selection, item), "StartObjPos"));
}

int32_t ReadCommandYaml::SelectionItemStartPos(std::size_t selection, std::size_t item) const
{
    return ReadWhole(TraceChild(SelectionItem(selection, item), "StartPos"));
}

double ReadCommandYaml::SelectionItemX(std::size_t selection, std::size_t item) const
{
    return ReadLength(TraceChild(SelectionItem(selection, item), "X"));
}

double ReadCommandYaml::SelectionItemY(std::size_t selection, std::size_t item) const
{
    return ReadLength(TraceChild(SelectionItem(selection, item), "Y"));
}

int32_t ReadCommandYaml::SelectionItemLayer(std::size_t selection, std::size_t item) const
{
    const YamlNode* layer = FindTraceKey(SelectionItem(selection, item), "Layer");
    // The default covers an absent key only; a "Layer" with empty text raises.
    return layer ? ReadWhole(*layer) : 0;
}

int32_t ReadCommandYaml::SelectionMinLayer(std::size_t selection) const
{
    const std::size_t count = SelectionItemCount(selection);
    if (count == 0) return 0;
    // Starts from the first item, since starting from 0 would hide a least layer of 3. An item
    // without "Layer" takes part as 0, so 3, absent and 5 give 0.
    int32_t least = SelectionItemLayer(selection, 0);
    for (std::size_t i = 1; i < count; ++i) least = std::min(least, SelectionItemLayer(selection, i));
    return least;
}

int32_t ReadCommandYaml::SelectionMaxLayer(std::size_t selection) const
{
    const std::size_t count = SelectionItemCount(selection);
    if (count == 0) return 0;
    int32_t most = SelectionItemLayer(selection, 0);
    for (std::size_t i = 1; i < count; ++i) most = std::max(most, SelectionItemLayer(selection, i));
    return most;
}

// ---- Drawing objects ----

const YamlNode& ReadCommandYaml::DrawingObjects(TraceDrawing drawing) const
{
    const YamlNode& drawings = TraceChild(CurrentEntry(), "Drawings");
    return TraceChild(TraceChild(drawings, DrawingKey(drawing)), "Objects");
}

// Tells an absent drawing from an empty one, which ObjectCount cannot do as it gives 0 for both.
bool ReadCommandYaml::HasDrawing(TraceDrawing drawing) const
{
    const YamlNode* drawings = FindTraceKey(CurrentEntry(), "Drawings");
    const YamlNode* objects = drawings ? FindTraceKey(*drawings, DrawingKey(drawing)) : nullptr;
    return objects && FindTraceKey(*objects, "Objects");
}

std::size_t ReadCommandYaml::ObjectCount(TraceDrawing drawing) const
{
    return DrawingObjects(drawing).Count();
}

const YamlNode& ReadCommandYaml::DrawingObject(TraceDrawing drawing, std::size_t object) const
{
    return TraceItem(DrawingObjects(drawing), object);
}

int32_t ReadCommandYaml::ObjectStartPos(TraceDrawing drawing, std::size_t object) const
{
    return ReadWhole(TraceChild(DrawingObject(drawing, object), "StartPos"));
}

int32_t ReadCommandYaml::ObjectEndPos(TraceDrawing drawing, std::size_t object) const
{
    return ReadWhole(TraceChild(DrawingObject(drawing, object), "EndPos"));
}

int32_t ReadCommandYaml::ObjectLayer(TraceDrawing drawing, std::size_t object) const
{
    const YamlNode* layer = FindTraceKey(DrawingObject(drawing, object), "Layer");
    return layer ? ReadWhole(*layer) : 0;
}

std::string ReadCommandYaml::ObjectGroup(TraceDrawing drawing, std::size_t object) const
{
    const YamlNode* group = FindTraceKey(DrawingObject(drawing, object), "Group");
    // ToText keeps the closing line break, so a group is to be compared with other groups read
    // here and not with a bare name.
    return group ? group->ToText() : std::string();
}

std::string ReadCommandYaml::ObjectKindText(TraceDrawing drawing, std::size_t object) const
{
    return TraceChild(DrawingObject(drawing, object), "Type").AsString();
}

std::string ReadCommandYaml::ObjectText(TraceDrawing drawing, std::size_t object) const
{
    return TraceChild(DrawingObject(drawing, object), "Text").AsString();
}

double ReadCommandYaml::ObjectAngle(TraceDrawing drawing, std::size_t object) const
{
    return ReadDecimal(TraceChild(DrawingObject(drawing, object), "Angle"));
}

double ReadCommandYaml::ObjectAngleDegrees(TraceDrawing drawing, std::size_t object) const
{
    // An angle of 0.5 gives about 28.65. The node is passed along so that an overflow is reported
    // with the angle's text.
    return Finite(ObjectAngle(drawing, object) * 180 / std::numbers::pi,
                  TraceChild(DrawingObject(drawing, object), "Angle"));
}

double ReadCommandYaml::ObjectSize(TraceDrawing drawing, std::size_t object) const
{
    return ReadLength(TraceChild(DrawingObject(drawing, object), "Size"));
}

std::size_t ReadCommandYaml::ObjectPointCount(TraceDrawing drawing, std::size_t object) const
{
    return TraceChild(DrawingObject(drawing, object), "Points").Count();
}

const YamlNode& ReadCommandYaml::ObjectPoint(TraceDrawing drawing, std::size_t object,
                                             std::size_t point) const
{
    // A wrong object index ends in the empty node just as a wrong point index does: PointTypeAt
    // then gives empty text, while NotchAt and NotchDirAt raise.
    return TraceItem(TraceChild(DrawingObject(drawing, object), "Points"), point);
}

std::string ReadCommandYaml::PointTypeAt(TraceDrawing drawing, std::size_t object, std::size_t point) const
{
    return TraceChild(ObjectPoint(drawing, object, point), "PointType").AsString();
}

int32_t ReadCommandYaml::NotchAt(TraceDrawing drawing, std::size_t object, std::size_t point) const
{
    return ReadWhole(TraceChild(ObjectPoint(drawing, object, point), "Notch"));
}

int32_t ReadCommandYaml::NotchDirAt(TraceDrawing drawing, std::size_t object, std::size_t point) const
{
    return ReadWhole(TraceChild(ObjectPoint(drawing, object, point), "NotchDir"));
}

int32_t ReadCommandYaml::HiddenObjectAt(std::size_t h) const
{
    return ReadWhole(TraceItem(TraceChild(CurrentEntry(), "HiddenObjects"), h));
}

}  // namespace lw

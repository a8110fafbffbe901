// The trace document of an edit run and its readers: the current entry's command word, inputs,
// selections, drawing objects and numbers, read without ever changing the document.
#pragma once

#include "foundation/yaml.h"
#include "traceimport/packedentries.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lw {

// ---- Reading nodes without changing them ----
//
// The document's own Child and Item add what they do not find (Item grows a sequence up to the index).
// The trace import never does: a missing key or item reads as an empty node, so a number taken from the
// trace can never make the document grow. Like the document's own access, a key of a sequence node and
// an item of a map node raise "Type Error".

// The child under the key; the empty node when there is none (also for a scalar or empty node).
const YamlNode& TraceChild(const YamlNode& node, const std::string& key);
// Item index of a sequence node; the empty node past its end (and for a scalar or empty node).
const YamlNode& TraceItem(const YamlNode& node, std::size_t index);
// The child under the key when the node is a map holding it; null otherwise (never raises).
const YamlNode* FindTraceKey(const YamlNode& node, const std::string& key);

// A whole number: the node's trimmed text, whole (no fraction, no blanks inside); raises
// ConversionError otherwise, the empty text included.
int32_t ReadWhole(const YamlNode& node);
// A decimal number with "." as the separator whatever the process locale; raises ConversionError
// otherwise ("2,5" and the empty text included), also for a number too large for a double ("1e400").
double ReadDecimal(const YamlNode& node);

// The two drawings of an entry: Cutwright's drawing before and after the command.
enum class TraceDrawing { Begin, End };

// The trace document plus the index of the entry being imported. Every reader reads the current
// entry (Entry) unless it takes an entry index. Lengths are inches in the trace and are given in the
// project's unit: times 2.54 when the project is metric.
class ReadCommandYaml {
public:
    explicit ReadCommandYaml(bool metric) : m_metric(metric) {}

    // Reads the file into the document; false, leaving the document empty, when it cannot be read
    // (missing, a folder, or a FIFO or a device, which is refused without waiting for a writer).
    bool LoadFromFile(const std::string& path);
    // Reads the text (lines ended by line feeds) into the document.
    void ParseText(const std::string& text);
    // The whole document, every packed entry unpacked into it again (no longer packed after).
    const Yaml& Document() const;
    // Keeps only the entries at the given indexes, in the order given (the undo pass).
    void KeepEntries(const std::vector<std::size_t>& kept);

    std::size_t Entry = 0;

    // The entries: the root's items when the root is a sequence, else none.
    std::size_t EntryCount() const;
    const YamlNode& CurrentEntry() const { return EntryAt(Entry); }
    const YamlNode& EntryAt(std::size_t index) const;

    // "Command" trimmed and upper-cased in ASCII (bytes above 127 unchanged); "" when absent.
    std::string CommandName() const { return CommandNameAt(Entry); }
    std::string CommandNameAt(std::size_t index) const;

    // ---- Inputs ----
    // The first "Inputs" item whose "Type" equals the text; null when none.
    const YamlNode* InputOfType(const std::string& type) const;
    // Whether "Inputs" item i exists and has the key "Snap".
    bool InputHasSnap(std::size_t i) const;
    // The first "Inputs" item whose "Position" is the whole number position; null when none (an item
    // whose "Position" is no whole number never matches).
    const YamlNode* InputAtPosition(int32_t position) const;
    // Its "Value" as a length or a plain decimal number; 0 when there is no such input.
    double InputValueAt(int32_t position, bool asLength) const;
    double InputValue(int32_t position, bool asLength) const { return InputValueAt(position, asLength); }
    // Its "Type"; "" when there is no such input.
    std::string InputTypeAt(int32_t position) const;
    bool IsSingleInput(int32_t position) const { return InputTypeAt(position) == "Single"; }

    // ---- The data of RESIZE and SCALE: no value when the entry has no "ResizeData" input ----
    const YamlNode* ResizeDataInput() const { return InputOfType("ResizeData"); }
    std::optional<double> ReadScaleX() const;   // plain number
    std::optional<double> ReadScaleY() const;   // plain number
    std::optional<double> ReadCenterX() const;  // length
    std::optional<double> ReadCenterY() const;  // length

    // ---- Selections ----
    std::size_t SelectionCount() const;
    std::string SelectionType(std::size_t selection) const;
    int32_t SelectionPosition(std::size_t selection) const;
    std::size_t SelectionItemCount(std::size_t selection) const;
    const YamlNode& SelectionItem(std::size_t selection, std::size_t item) const;
    int32_t SelectionItemStartObjPos(std::size_t selection, std::size_t item) const;
    int32_t SelectionItemStartPos(std::size_t selection, std::size_t item) const;
    double SelectionItemX(std::size_t selection, std::size_t item) const;  // length
    double SelectionItemY(std::size_t selection, std::size_t item) const;  // length
    // "Layer" of the item; 0 when the item has no key "Layer".
    int32_t SelectionItemLayer(std::size_t selection, std::size_t item) const;
    // The smallest and the largest layer of the selection's items; 0 for a selection without items.
    int32_t SelectionMinLayer(std::size_t selection) const;
    int32_t SelectionMaxLayer(std::size_t selection) const;

    // ---- Drawing objects of "Drawings" "Begin" or "End" ----
    // Whether the entry holds the drawing's "Objects" key (an empty list included).
    bool HasDrawing(TraceDrawing drawing) const;
    std::size_t ObjectCount(TraceDrawing drawing) const;
    const YamlNode& DrawingObject(TraceDrawing drawing, std::size_t object) const;
    int32_t ObjectStartPos(TraceDrawing drawing, std::size_t object) const;
    int32_t ObjectEndPos(TraceDrawing drawing, std::size_t object) const;
    // 0 when the object has no key "Layer".
    int32_t ObjectLayer(TraceDrawing drawing, std::size_t object) const;
    // The YAML text of the "Group" node ("G1\n" for the value G1); empty when the object has no "Group".
    std::string ObjectGroup(TraceDrawing drawing, std::size_t object) const;
    // "Type", "Text" (texts), "Angle" (radians, a plain number) and "Size" (a length) of an object.
    std::string ObjectKindText(TraceDrawing drawing, std::size_t object) const;
    std::string ObjectText(TraceDrawing drawing, std::size_t object) const;
    double ObjectAngle(TraceDrawing drawing, std::size_t object) const;
    // "Angle" turned into degrees; raises ConversionError when the degrees are too large for a double.
    double ObjectAngleDegrees(TraceDrawing drawing, std::size_t object) const;
    double ObjectSize(TraceDrawing drawing, std::size_t object) const;
    // The object's "Points": their number and each one's "PointType", "Notch" and "NotchDir".
    std::size_t ObjectPointCount(TraceDrawing drawing, std::size_t object) const;
    const YamlNode& ObjectPoint(TraceDrawing drawing, std::size_t object, std::size_t point) const;
    std::string PointTypeAt(TraceDrawing drawing, std::size_t object, std::size_t point) const;
    int32_t NotchAt(TraceDrawing drawing, std::size_t object, std::size_t point) const;
    int32_t NotchDirAt(TraceDrawing drawing, std::size_t object, std::size_t point) const;

    // Item h of "HiddenObjects" as a whole number (raises past the end, which reads as empty text).
    int32_t HiddenObjectAt(std::size_t h) const;

    // ---- Numbers ----
    // The node's decimal number in the project's unit; raises ConversionError as ReadDecimal does, also
    // when the number is too large once converted (1.7e308 inches in a metric project).
    double ReadLength(const YamlNode& node) const;
    double ToProjectUnits(double inches) const { return m_metric ? inches * 2.54 : inches; }
    bool Metric() const { return m_metric; }

private:
    const YamlNode& Entries() const { return *m_document.Root(); }
    const YamlNode& Selection(std::size_t selection) const;
    const YamlNode& DrawingObjects(TraceDrawing drawing) const;
    std::optional<double> ResizeValue(const std::string& key, bool asLength) const;

    Yaml m_document;
    // The entries that no line to come can change are packed as they close; the root's items hold
    // empty pointers in their place, and the entry read last is unpacked into m_unpacked.
    mutable PackedTraceEntries m_packed;
    mutable pYamlNode m_unpacked;
    mutable std::size_t m_unpackedIndex = 0;
    bool m_metric;
};

// The text trimmed of blanks and control characters and upper-cased in ASCII; other bytes unchanged.
std::string TraceCommandWord(const std::string& text);

}  // namespace lw

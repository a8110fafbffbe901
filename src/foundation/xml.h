// The program's own small XML dialect: a scanner with start-tag and end-tag callbacks and an indented writer.
#pragma once

#include "foundation/lists.h"
#include "foundation/quoted.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace lw {

// One open element while a file is scanned.
struct XMLStackElement {
    int32_t context = 0;  // the reader's context when the start tag was read
    std::string name;
    std::string text;  // the text between the element's tags, children's elements left out
    size_t at = 0;     // where its start tag stands in the text
};

// The first fault the scan met. Of nesting: an element whose end tag never follows or a tag that the
// text's end cuts off (the file breaks off), an element left open when the end tag of an element
// around it comes or when the text ends, or an end tag that closes no open element (also at the top
// level, where none is open). Or a fault that the subclass found in what the elements hold
// (kContent, with its own reason). The scan itself goes on as if nothing were wrong.
struct XMLDamage {
    enum Kind { kNone, kBreaksOff, kNeverClosed, kStrayEndTag, kContent };
    Kind kind = kNone;
    std::string element;
    int line = 0;    // of the element's start tag; of the end tag for kStrayEndTag
    Message detail;  // the reason of kContent

    explicit operator bool() const { return kind != kNone; }
    // Whether the elements do not nest, as against a fault of their content.
    bool ofNesting() const { return kind != kNone && kind != kContent; }
    // What is wrong, without the line: "the file breaks off; the element X is never closed".
    Message Reason() const;
    // The reason with the line, as a damaged file is reported after its name: "the file is damaged:
    // the element X is never closed (line 3)".
    Message FileMessage() const;
};

// Bytes handed to the reader in place of a file's content.
struct XMLMemoryText {
    std::string bytes;
};

// Scans the whole text for start tags, end tags and the text between them and reports them to the
// subclass. Elements and text only: no attributes, comments or declarations; any number of top-level
// elements; everything that is not a plain start or end tag counts as text. A tag's name holds no
// blank and no "<". An element that the subclass calls a value never has children: its text is
// everything up to its own end tag, given back as XMLValueFromFile reads it.
class XMLReader {
public:
    // Reads the file at once. A missing file gives an empty text; a file that exists but cannot be
    // read leaves loaded() false. Never throws.
    explicit XMLReader(const std::string& path);
    // Takes the bytes as the file's content.
    explicit XMLReader(XMLMemoryText content);
    virtual ~XMLReader();
    XMLReader(const XMLReader&) = delete;
    XMLReader& operator=(const XMLReader&) = delete;

    // Scans the text once from the beginning; does nothing when the file could not be read.
    virtual void Parse();
    // Called for each start tag, after PushElement.
    virtual void StartTag(const std::string& name);
    // Called for each end tag that closes the innermost open element, before it is removed.
    virtual void EndTag(const std::string& name, const std::string& elementText);
    // Opens a new innermost element that remembers the current context.
    virtual void PushElement(const std::string& name);
    // Whether the element that starts here, in the current context, is a value; none in the base.
    virtual bool IsValueElement(const std::string& name) const;
    // Called for a start tag whose end tag never follows (the file breaks off), which opens no
    // element; does nothing in the base.
    virtual void StartTagBreaksOff(const std::string& name);

    // 1-based position of the first occurrence of sub at position start or later; 0 when there is
    // none or start is below 1.
    int FindText(const std::string& sub, int start) const;

    // The 1-based line of the tag the scan is at (the last one handled once the scan is over); 1
    // before the scan.
    int currentLine() const;

    // The first fault of nesting the scan met; none before the scan.
    const XMLDamage& damage() const { return m_damage; }

    bool loaded() const { return m_loaded; }
    // Why the file could not be read when loaded() is false (the system's reason, or a refusal such as
    // kFileTooLarge); empty otherwise.
    const Message& readFailure() const { return m_readFailure; }
    const std::string& text() const { return m_text; }  // carriage-return runs already collapsed

protected:
    int32_t context() const { return m_context; }
    void setContext(int32_t context) { m_context = context; }
    const XMLStackElement* innermost() const { return m_stack.PeekHead(); }
    // The 1-based line of a position in the text.
    int LineAt(size_t at) const;
    // Notes a fault of content at the position, unless the scan met a fault before.
    void NoteContentDamage(const Message& reason, const std::string& element, size_t at);

private:
    struct Tag;
    class EndTagIndex;
    bool TryEndTag(const Tag& tag);
    size_t TryStartTag(const Tag& tag, const EndTagIndex& endTags);
    void ReadValue(size_t start, size_t end);
    void AppendText(size_t from, size_t to);
    void NoteDamage(XMLDamage::Kind kind, const std::string& element, size_t at);
    void NoteBrokenTag(size_t lt);

    std::string m_text;
    size_t m_tagAt = 0;  // where the tag being handled starts
    int32_t m_context = 0;
    bool m_loaded = false;
    Message m_readFailure;
    XMLDamage m_damage;
    TIDoubleListImp<XMLStackElement> m_stack;  // the open elements, owned; the head is the innermost
};

// The text WriteNumber stores: "0" below 1e-13 in magnitude, clamped to -10000..10000, otherwise the
// general number format.
std::string XMLNumberText(double value);

// A value's text as a value element holds it in the file. The value itself, byte for byte, whenever it
// reads back so: unless it holds the element's own end tag, or a line that begins with the element's
// own start tag or with an end tag (which the reader takes for an element whose end tag is missing),
// or is such a value written this way. Only then "<" and ">" are written as "&lt;" and "&gt;", and every "&"
// that starts "&lt;", "&gt;" or "&amp;" as "&amp;".
std::string XMLValueToFile(const std::string& tag, const std::string& value);
// The value of a value element's text in the file: what XMLValueToFile wrote it for. Any other text,
// "&lt;" in a text of an earlier writer among them, is the value as it stands.
std::string XMLValueFromFile(const std::string& tag, const std::string& text);
// Whether a line of a value element's text in the file begins, after blanks, with the element's own
// start tag or with an end tag: the element lost its end tag and runs on into the elements after it.
bool XMLValueRunsOn(const std::string& tag, const std::string& text);

// Writes one element a line, two blanks a nesting level. Every line feed reaches the file as carriage
// return plus line feed, also inside values, which are written as XMLValueToFile gives them.
class XMLSaver {
public:
    // Creates or empties the file. When it cannot be opened, nothing is ever written (see isOpen).
    explicit XMLSaver(const std::string& path);
    virtual bool Save() = 0;
    virtual ~XMLSaver();
    XMLSaver(const XMLSaver&) = delete;
    XMLSaver& operator=(const XMLSaver&) = delete;

    void WriteLine(const std::string& text);  // indent, then text, which brings its own line end
    void OpenElement(const std::string& tag);
    void CloseElement(const std::string& tag);
    void WriteValue(const std::string& tag, const std::string& value);
    void WriteNumber(const std::string& tag, double value);
    // Closes the file now; whether it was open and every byte reached it. Nothing is written after.
    bool Close();

protected:
    bool isOpen() const { return m_out.is_open(); }
    int32_t indentLevel() const { return m_indent; }

private:
    std::ofstream m_out;
    int32_t m_indent = 0;
};

}  // namespace lw

// The program's own small XML dialect: a scanner with start-tag and end-tag callbacks and an indented writer.
#pragma once

#include "foundation/lists.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace lw {

// One open element while a file is scanned.
struct XMLStackElement {
    int32_t context = 0;  // the reader's context when the start tag was read
    std::string name;
    std::string text;  // the text between the element's tags, children's elements left out
};

// Bytes handed to the reader in place of a file's content.
struct XMLMemoryText {
    std::string bytes;
};

// Scans the whole text for start tags, end tags and the text between them and reports them to the
// subclass. Elements and text only: no attributes, escapes, comments or declarations; any number of
// top-level elements; everything that is not a plain start or end tag counts as text.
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

    // 1-based position of the first occurrence of sub at position start or later; 0 when there is
    // none or start is below 1.
    int FindText(const std::string& sub, int start) const;

    // The 1-based line of the tag the scan is at (the last one handled once the scan is over); 1
    // before the scan.
    int currentLine() const;

    bool loaded() const { return m_loaded; }
    const std::string& text() const { return m_text; }  // carriage-return runs already collapsed

protected:
    int32_t context() const { return m_context; }
    void setContext(int32_t context) { m_context = context; }
    const XMLStackElement* innermost() const { return m_stack.PeekHead(); }

private:
    struct Tag;
    class EndTagIndex;
    bool TryEndTag(const Tag& tag);
    bool TryStartTag(const Tag& tag, const EndTagIndex& endTags);
    void AppendText(size_t from, size_t to);

    std::string m_text;
    size_t m_tagAt = 0;  // where the tag being handled starts
    int32_t m_context = 0;
    bool m_loaded = false;
    TIDoubleListImp<XMLStackElement> m_stack;  // the open elements, owned; the head is the innermost
};

// The text WriteNumber stores: "0" below 1e-13 in magnitude, clamped to -10000..10000, otherwise the
// general number format.
std::string XMLNumberText(double value);

// Writes one element a line, two blanks a nesting level. Every line feed reaches the file as carriage
// return plus line feed, also inside values, which are written unescaped.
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

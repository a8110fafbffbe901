// Widget definition files (".lwd"): the reader that fills a definition list and the writer of definitions.
#pragma once

#include "foundation/xml.h"
#include "model/definitions.h"

#include <cstdint>
#include <string>

namespace lw {

// Reads the definitions of one file into a target list, which owns them from the moment they are made.
// A number element whose text is no number raises ConversionError out of Parse; what was read before
// stays in the target. Each reader keeps its own state, so readers on different threads never meet.
class LoadDefinition : public XMLReader {
public:
    // Where the reader stands: the element whose content is being read (ORDER CONTEXTS).
    enum Context : int32_t {
        kTopLevel = 0,
        kInDefinition = 1,
        kInPoints = 2,
        kInMeasure = 3,
        kInConstants = 4,
        kInStrings = 5,
        kInNamedList = 6,
        kInComponent = 7,
        kInIcon = 8,
    };

    // Reads the whole file at once; loaded() tells whether it could be read (a missing file reads as
    // an empty text). Call Parse next.
    LoadDefinition(const std::string& path, DefinitionList& target);
    // The bytes in place of a file's content.
    LoadDefinition(XMLMemoryText content, DefinitionList& target);
    ~LoadDefinition() override;

    void StartTag(const std::string& name) override;
    void EndTag(const std::string& name, const std::string& text) override;
    // The elements that hold one text or number and never children, where they stand.
    bool IsValueElement(const std::string& name) const override;

private:
    void EndTopLevel(const std::string& name, const std::string& text);
    void EndDefinitionField(const std::string& name, const std::string& text);
    void EndKey(StringHashList& list, const std::string& name, const std::string& text);
    void EndNamedList(const std::string& name, const std::string& text);
    void EndComponentField(const std::string& name, const std::string& text);
    void EndIconField(const std::string& name, const std::string& text);

    Component* CurrentComponent = nullptr;         // not owned
    DefinitionClass* CurrentDefinition = nullptr;  // not owned
    std::string CurrentListName;
    DefinitionList* Target;  // not owned
    // A named list's name has been read and its first choice has not.
    bool PendingNamedList = false;
};

// Writes definitions into one file as "MeasureDef" elements. The file is created (an existing one
// replaced) on construction and closed on destruction or by Close.
class SaveDefinition : public XMLSaver {
public:
    explicit SaveDefinition(const std::string& path);
    ~SaveDefinition() override;

    // A whole package of MeasureWidgetList: its header, then every definition.
    bool Save() override;
    // A package of the list: "Version", "FileDescription", then every definition from the head.
    void SavePackage(const DefinitionList& list);
    void WriteDefinition(const DefinitionClass& definition);
    void WriteComponent(const Component& component);
    // One "Name" element per key from the head; nothing for an empty list, and with skipOrigValue
    // the key "OrigValue" is left out (nothing at all when it is the only key).
    void WriteKeyList(const std::string& tag, const StringHashList& list, bool skipOrigValue);

    using XMLSaver::isOpen;

private:
    void WriteIcon(const DefinitionClass& definition);
};

// The text of an inner "Icon" element as the writer lays it out: a line break and (level + 1) x 2
// blanks, then the digits with another line break and the same blanks after every 48th.
std::string IconLayoutText(const std::string& digits, int32_t level);

}  // namespace lw

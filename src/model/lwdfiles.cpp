// Widget definition files (".lwd"): the reader that fills a definition list and the writer of definitions.
#include "model/lwdfiles.h"

#include "foundation/numbers.h"

#include <utility>

namespace lw {

namespace {

// Turns widget definition text into DefinitionClass objects and writes such objects back in the
// same element layout. Reading runs through callbacks: StartTag creates definitions and components
// and moves the context inward, IsValueElement tells which names hold plain text there, and EndTag
// hands finished text to the handler that the context selects. The handlers share
// CurrentDefinition, CurrentComponent and the pending list name, so StartTag must have opened the
// enclosing element before they run. SaveDefinition walks the lists from their heads and emits the
// names the handlers look for, so a tag renamed on one side has to be renamed on the other.
constexpr int kIconDigitsPerLine = 48;

// A letter or digit of the Windows-1252 code page: ASCII letters and digits and the accented letters.
bool IsLetterOrDigit(char c)
{
    // The cast matters where char is signed: 0xC0 would otherwise be negative and fail the
    // comparisons below.
    const auto u = static_cast<unsigned char>(c);
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) return true;
    switch (u) {
        case 0x83:
        case 0x8A:
        case 0x8C:
        case 0x8E:
        case 0x9A:
        case 0x9C:
        case 0x9E:
        case 0x9F:
        case 0xAA:
        case 0xB5:
        case 0xBA:
            return true;
        default:
            // From 0xC0 up the code page holds letters, apart from the multiplication sign 0xD7
            // and the division sign 0xF7.
            return u >= 0xC0 && u != 0xD7 && u != 0xF7;
    }
}

// The definition field that a text element of that name sets; null for other names.
std::string* DefinitionText(DefinitionClass& definition, const std::string& name)
{
    // The pointer leads into the passed definition and lasts no longer than it does.
    // IsValueElement uses this table merely to recognise a name and EndDefinitionField to store
    // the text, so a name added here is handled by both.
    if (name == "Title") return &definition.Title;
    if (name == "Type") return &definition.Type;
    if (name == "WidgetVersion") return &definition.WidgetVersion;
    if (name == "WidgetDescription") return &definition.WidgetDescription;
    if (name == "FileDescription") return &definition.FileDescription;
    if (name == "FileVersion") return &definition.FileVersion;
    if (name == "Code") return &definition.Code;
    if (name == "Function") return &definition.Function;
    if (name == "CodeVars") return &definition.CodeVars;
    if (name == "CodeInit") return &definition.CodeInit;
    return nullptr;
}

// The component field that a whole-number element of that name sets; null for other names.
double* ComponentNumber(Component& component, const std::string& name)
{
    if (name == "X") return &component.X;
    if (name == "Y") return &component.Y;
    if (name == "Height") return &component.Height;
    if (name == "Width") return &component.Width;
    return nullptr;
}

// Finds the component's text field for an element name; null lets EndComponentField go on to the
// numbers and flags.
std::string* ComponentText(Component& component, const std::string& name)
{
    if (name == "Name") return &component.Name;
    if (name == "Type") return &component.Type;
    if (name == "Text") return &component.Text;
    if (name == "Text2") return &component.Text2;
    return nullptr;
}

}  // namespace

// The reader keeps the address of target, so the list must outlive the reader.
LoadDefinition::LoadDefinition(const std::string& path, DefinitionList& target)
    : XMLReader(path), Target(&target)
{
}

LoadDefinition::LoadDefinition(XMLMemoryText content, DefinitionList& target)
    : XMLReader(std::move(content)), Target(&target)
{
}

LoadDefinition::~LoadDefinition() = default;

// StartTag: "MeasureDef" at top level opens a definition; the sections of a definition set the context.
void LoadDefinition::StartTag(const std::string& name)
{
    if (context() == kTopLevel) {
        if (name != "MeasureDef") return;
        CurrentDefinition = new DefinitionClass;
        // Joining the list before any field is read gives the definition an owner at once, and
        // adding at the tail keeps the order of the file.
        Target->AddAtTail(CurrentDefinition);
        setContext(kInDefinition);
        return;
    }
    // Sections open directly under a definition. Inside a section a further start tag changes
    // nothing here, so the inner "Icon" stays in the icon context and a "StringItem" below
    // "StringList" stays in the component context.
    if (context() != kInDefinition) return;
    if (name == "Component") {
        CurrentComponent = new Component;
        // CurrentDefinition is set before the context becomes kInDefinition, so it can be used
        // here without a null check.
        CurrentDefinition->Components.AddAtTail(CurrentComponent);
        setContext(kInComponent);
    } else if (name == "Icon") {
        setContext(kInIcon);
    } else if (name == "Points") {
        setContext(kInPoints);
    } else if (name == "Measure") {
        setContext(kInMeasure);
    } else if (name == "Constants") {
        setContext(kInConstants);
    } else if (name == "Strings") {
        setContext(kInStrings);
    } else if (name == "StringListHash") {
        setContext(kInNamedList);
    }
}

bool LoadDefinition::IsValueElement(const std::string& name) const
{
    switch (context()) {
        case kTopLevel:
            return name == "Version" || name == "FileDescription";
        case kInDefinition:
            // "IsPointType" is named apart because it fills a number, which the text table cannot
            // point to.
            return name == "IsPointType" || DefinitionText(*CurrentDefinition, name) != nullptr;
        case kInComponent:
            // "StringList" is the exception because it holds "StringItem" children. Names that
            // EndComponentField does not know count as value elements too.
            return name != "StringList";
        case kInPoints:
        case kInMeasure:
        case kInConstants:
        case kInStrings:
        case kInNamedList:
        case kInIcon:
            return true;
        default:
            return false;
    }
}

// EndTag: the element's text goes to the field that the context and the name select.
void LoadDefinition::EndTag(const std::string& name, const std::string& text)
{
    switch (context()) {
        case kTopLevel:
            EndTopLevel(name, text);
            break;
        case kInDefinition:
            EndDefinitionField(name, text);
            break;
        // Points, Measure and Constants contain the same "Name" elements; the context alone
        // decides which list receives the key.
        case kInPoints:
            EndKey(CurrentDefinition->Points, name, text);
            break;
        case kInMeasure:
            EndKey(CurrentDefinition->Measure, name, text);
            break;
        case kInConstants:
            EndKey(CurrentDefinition->Constants, name, text);
            break;
        case kInStrings:
            break;  // the Strings list is built from the named lists
        case kInNamedList:
            EndNamedList(name, text);
            break;
        case kInComponent:
            EndComponentField(name, text);
            break;
        case kInIcon:
            EndIconField(name, text);
            break;
        default:
            break;
    }
}

// top level -> "Version" | "FileDescription": the package header
void LoadDefinition::EndTopLevel(const std::string& name, const std::string& text)
{
    // A "FileDescription" at this level describes the package; one inside a definition arrives in
    // EndDefinitionField and goes to that definition instead.
    if (name == "Version")
        Target->Version = text;
    else if (name == "FileDescription")
        Target->FileDescription = text;
}

// "MeasureDef" -> text fields | "IsPointType"
void LoadDefinition::EndDefinitionField(const std::string& name, const std::string& text)
{
    // The text table is tried first; a name that neither branch knows is dropped without an error.
    if (std::string* field = DefinitionText(*CurrentDefinition, name))
        *field = text;
    else if (name == "IsPointType")
        CurrentDefinition->IsPointType = StrToInt(text);
}

// key list -> "Name"*: each key goes to the head, an existing key stays where it is
void LoadDefinition::EndKey(StringHashList& list, const std::string& name, const std::string& text)
{
    // Reading the keys A and then B leaves B in front of A.
    if (name == "Name") list.Add(new StringElement(text, ""));
}

// "StringListHash" -> "Name" "StringListItem"*: the first item makes the named list and the default
void LoadDefinition::EndNamedList(const std::string& name, const std::string& text)
{
    if (name == "Name") {
        // The name is only remembered here, because the list is built from the name and its first
        // item together. A name that no item follows therefore leaves no entry in either list.
        CurrentListName = text;
        PendingNamedList = true;
        return;
    }
    if (name != "StringListItem") return;
    // With the name Color and the items Red and Blue, Red creates the Color entry in
    // StringListHash and sets Color to Red in Strings; Blue then takes the other branch and is
    // appended to the choices.
    if (PendingNamedList) {
        CurrentDefinition->StringListHash.Add(new StringListElement(CurrentListName, text));
        CurrentDefinition->Strings.Add(new StringElement(CurrentListName, text));
    } else {
        // The list is found again by name, and the loop does not stop at the first match. The
        // string is allocated inside the loop so that no two elements share one.
        for (StringListElement* element : CurrentDefinition->StringListHash)
            if (element && element->Name == CurrentListName)
                element->Choices.AddAtTail(new std::string(text));
    }
    PendingNamedList = false;
}

// "Component" -> texts | whole numbers | flags | "InitValue" | "ReportPos" | "StringList" "StringItem"*
void LoadDefinition::EndComponentField(const std::string& name, const std::string& text)
{
    Component& component = *CurrentComponent;
    // The chain tries texts, then whole numbers, then single fields, and ignores an unknown name.
    // A flag is set by any number other than 0. "ReportPos" is parsed as a floating-point number
    // and then cut to an integer, unlike the position and size fields, which go through StrToInt.
    if (std::string* field = ComponentText(component, name))
        *field = text;
    else if (double* number = ComponentNumber(component, name))
        *number = StrToInt(text);
    else if (name == "AllowDuplicatePoint")
        component.AllowDuplicatePoint = StrToInt(text) != 0;
    else if (name == "NeverZero")
        component.NeverZero = StrToInt(text) != 0;
    else if (name == "InitValue")
        component.InitValue = StrToFloat(text);
    else if (name == "ReportPos")
        component.ReportPos = TruncToInt32(StrToFloat(text));
    else if (name == "StringItem")
        component.StringList.AddAtTail(new std::string(text));
}

// outer "Icon" -> "IconHint" | sizes | inner "Icon": letters and digits appended, all else skipped
void LoadDefinition::EndIconField(const std::string& name, const std::string& text)
{
    DefinitionClass& definition = *CurrentDefinition;
    // "Height" and "Width" are the icon's here; in the component context the same names go to the
    // component.
    if (name == "NumberOfIconGlpyhs") {
        definition.NumberOfIconGlpyhs = StrToInt(text);
    } else if (name == "Height") {
        definition.IconHeight = StrToInt(text);
    } else if (name == "Width") {
        definition.IconWidth = StrToInt(text);
    } else if (name == "IconHint") {
        definition.IconHint = text;
    } else if (name == "Icon") {
        // Filtering removes the line breaks and blanks that IconLayoutText adds, so the layout
        // never becomes part of the digits. Text is appended, so several inner "Icon" elements
        // would add up to one string.
        for (char c : text)
            if (IsLetterOrDigit(c)) definition.Icon += c;
    }
}

std::string IconLayoutText(const std::string& digits, int32_t level)
{
    // At level 1 the indent is (1 + 1) x 2 = 4 blanks. The sum is cast to an unsigned size, so
    // level must not be below -1.
    const std::string lineStart = "\n" + std::string(static_cast<size_t>(level + 1) * 2, ' ');
    std::string text = lineStart;
    for (size_t i = 0; i < digits.size(); ++i) {
        text += digits[i];
        // The break follows the digit with index 47, the 48th. Fifty digits give lines of 48 and
        // 2; exactly 48 digits leave the text ending in a line break and its blanks, and an empty
        // string yields just the opening one.
        if ((i + 1) % kIconDigitsPerLine == 0) text += lineStart;
    }
    return text;
}

SaveDefinition::SaveDefinition(const std::string& path) : XMLSaver(path) {}

SaveDefinition::~SaveDefinition() = default;

bool SaveDefinition::Save()
{
    SavePackage(MeasureWidgetList);
    return true;
}

// The header values stand beside the definitions rather than around them, which is where
// EndTopLevel expects them. WriteUserDefinitionFile calls WriteDefinition directly, so its files
// carry no such header.
void SaveDefinition::SavePackage(const DefinitionList& list)
{
    WriteValue("Version", list.Version);
    WriteValue("FileDescription", list.FileDescription);
    for (const DefinitionClass* definition : list)
        if (definition) WriteDefinition(*definition);
}

void SaveDefinition::WriteDefinition(const DefinitionClass& definition)
{
    OpenElement("MeasureDef");
    WriteValue("Type", definition.Type);
    WriteValue("WidgetVersion", definition.WidgetVersion);
    WriteValue("WidgetDescription", definition.WidgetDescription);
    WriteNumber("IsPointType", definition.IsPointType);
    // The table holds pointers to avoid copying the texts, and its order is the order in the file.
    // Empty texts are left out, unlike the type, version and description above.
    const std::pair<const char*, const std::string*> optionalTexts[] = {
        {"FileDescription", &definition.FileDescription},
        {"FileVersion", &definition.FileVersion},
        {"Title", &definition.Title},
        {"Code", &definition.Code},
        {"Function", &definition.Function},
        {"CodeVars", &definition.CodeVars},
        {"CodeInit", &definition.CodeInit},
    };
    for (const auto& [tag, value] : optionalTexts)
        if (!value->empty()) WriteValue(tag, *value);
    WriteKeyList("Points", definition.Points, false);
    WriteKeyList("Measure", definition.Measure, false);
    // Every constant key, "OrigValue" too: a template such as (@Constant[OrigValue]); needs the key,
    // and a definition read back without it would leave the reference unreplaced.
    WriteKeyList("Constants", definition.Constants, false);
    // The reader skips this section and rebuilds Strings from the "StringListHash" elements that
    // follow, so the first choice written there becomes the default on reading.
    WriteKeyList("Strings", definition.Strings, false);
    for (const StringListElement* element : definition.StringListHash) {
        if (!element) continue;
        OpenElement("StringListHash");
        WriteValue("Name", element->Name);
        for (const std::string* choice : element->Choices)
            if (choice) WriteValue("StringListItem", *choice);
        CloseElement("StringListHash");
    }
    for (const Component* component : definition.Components)
        if (component) WriteComponent(*component);
    // The digits decide whether there is an icon element at all; the hint, count and sizes are
    // written only together with them.
    if (!definition.Icon.empty()) WriteIcon(definition);
    CloseElement("MeasureDef");
}

void SaveDefinition::WriteIcon(const DefinitionClass& definition)
{
    OpenElement("Icon");
    WriteValue("IconHint", definition.IconHint);
    WriteNumber("NumberOfIconGlpyhs", definition.NumberOfIconGlpyhs);
    WriteNumber("Height", definition.IconHeight);
    WriteNumber("Width", definition.IconWidth);
    // The inner element repeats the outer name. The reader tells them apart because it is already
    // in the icon context when the inner one ends.
    WriteValue("Icon", IconLayoutText(definition.Icon, indentLevel()));
    CloseElement("Icon");
}

void SaveDefinition::WriteKeyList(const std::string& tag, const StringHashList& list, bool skipOrigValue)
{
    const StringElement* first = list.PeekHead();
    if (!list.head()) return;
    // An element holding nothing but "OrigValue" has to be detected before the tag is opened, or
    // skipping the key would leave an empty section. With "OrigValue" and Size in the list, the
    // section is written with Size alone.
    const bool onlyKey = list.head()->next == nullptr;
    if (skipOrigValue && onlyKey && first && first->key == "OrigValue") return;
    OpenElement(tag);
    for (const StringElement* element : list) {
        if (!element || (skipOrigValue && element->key == "OrigValue")) continue;
        WriteValue("Name", element->key);
    }
    CloseElement(tag);
}

void SaveDefinition::WriteComponent(const Component& component)
{
    OpenElement("Component");
    WriteValue("Name", component.Name);
    WriteValue("Type", component.Type);
    WriteNumber("X", component.X);
    WriteNumber("Y", component.Y);
    WriteNumber("Height", component.Height);
    WriteNumber("Width", component.Width);
    if (!component.Text.empty()) WriteValue("Text", component.Text);
    if (!component.Text2.empty()) WriteValue("Text2", component.Text2);
    // This flag is written as 0 or 1 in either case, whereas "NeverZero" and "InitValue" appear
    // only when they differ from false and 0. For an absent element the reader leaves the field as
    // the new Component set it.
    WriteNumber("AllowDuplicatePoint", component.AllowDuplicatePoint ? 1 : 0);
    if (component.NeverZero) WriteNumber("NeverZero", 1);
    if (component.InitValue != 0) WriteNumber("InitValue", component.InitValue);
    WriteNumber("ReportPos", component.ReportPos);
    // The wrapper is written only when the list has a node. The items carry the content:
    // EndComponentField collects each "StringItem" and does nothing for "StringList" itself.
    if (component.StringList.head()) {
        OpenElement("StringList");
        for (const std::string* item : component.StringList)
            if (item) WriteValue("StringItem", *item);
        CloseElement("StringList");
    }
    CloseElement("Component");
}

}  // namespace lw

// The project file writer: pieces with their style trees, the project's settings, tables, symbols,
// measurements, translations and code blocks, element by element in the file's fixed order.
#include "projectfiles/projectwriter.h"

#include "model/definitions.h"
#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"
#include "model/symbols.h"

#include <exception>
#include <vector>

namespace lw {

namespace {

// Element names of the four parameter lists, in the order they are written.
const char* const kPointsList = "Points";
const char* const kMeasuresList = "Measures";
const char* const kConstantsList = "Constants";
const char* const kStringsList = "Strings";

// Booleans go into the file as numbers through WriteNumber, so true is written as 1 and false as
// 0.
double Flag(bool value)
{
    return value ? 1.0 : 0.0;
}

}  // namespace

std::string ProgramVersion()
{
    return "Loomwise 0.1";
}

std::string ObjectKindWord(const ObjectType& object)
{
    return ObjectKindName(object.Kind);
}

SaveXML::SaveXML(const std::string& path) : XMLSaver(path) {}

SaveXML::~SaveXML() = default;

// Save -> MainView* MacroName AutoArrange WaterfallIf LWVersion MeasureTable Symbol* Variable*
//         Translation{7} VarCode? FuncCode? InitCode?
bool SaveXML::Save()
{
    // When the file could not be opened, the result is false and the project is not touched.
    if (!isOpen()) return false;
    // Whatever std::exception is thrown below ends the save with false. Elements written before
    // the throw are not taken back here, so after a false result the file must not be taken for a
    // complete project.
    try {
        LoomwiseDataClass& project = *GetProject();
        for (const PieceType* piece : project.Pieces)
            if (piece) WriteMainView(*piece);
        WriteValue("MacroName", project.MacroName);
        WriteNumber("AutoArrange", Flag(project.AutoArrange));
        WriteNumber("WaterfallIf", Flag(project.WaterfallIf));
        // The reader counts the top level from this element on and expects one MeasureTable and
        // seven Translation elements after it. It therefore has to stay ahead of WriteTables and
        // WriteTranslations.
        WriteValue("LWVersion", ProgramVersion());
        WriteTables();
        for (const LWSymbolType* symbol : GlobalSymbols())
            if (symbol) WriteSymbol(*symbol);
        // A measurement named kNoneName is left out, so it does not reach the file.
        for (const pMeasureType& measure : project.Measurements)
            if (measure && measure->Name != kNoneName) WriteVariable(*measure);
        WriteTranslations();
        WriteCodeBlocks();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The piece must have a root style, since Root is dereferenced without a test.
void SaveXML::WriteMainView(const PieceType& piece)
{
    OpenElement("MainView");
    WriteView(*piece.Root);
    CloseElement("MainView");
}

// View -> Caption DisplayName? PictureFile? DependantMeasures? PopupSkip point* Draw* View*
// The node and its later siblings; each one's children inside its own element.
void SaveXML::WriteView(const StyleTree& node)
{
    // Siblings are handled by the loop and children by recursion, so the call depth follows the
    // depth of the tree and not its width. A node A with children B and C gives View(A View(B)
    // View(C)). Each level adds one open element, which counts toward the reader's kMaxDepth.
    for (const StyleTree* sibling = &node; sibling; sibling = sibling->NextSibling) {
        OpenElement("View");
        WriteStyleContent(*sibling);
        // Children go inside the still open View of their parent; this nesting is what records the
        // parenthood.
        if (sibling->FirstChild) WriteView(*sibling->FirstChild);
        CloseElement("View");
    }
}

void SaveXML::WriteStyleContent(const StyleTree& node)
{
    const StyleData& data = node.Data;
    WriteValue("Caption", data.Caption);
    if (!data.DisplayName.empty()) WriteValue("DisplayName", data.DisplayName);
    if (!node.GetPictureFile().empty()) WriteValue("PictureFile", node.GetPictureFile());
    // The test is on the list and not on the names: a list holding nothing but empty names still
    // writes an empty DependantMeasures element.
    if (!data.DependantMeasures.empty()) {
        OpenElement("DependantMeasures");
        for (const std::string& name : data.DependantMeasures)
            if (!name.empty()) WriteValue("Conditional", name);
        CloseElement("DependantMeasures");
    }
    WritePopupSkip(node);
    for (const pMacPointType& point : data.Points)
        if (point) WritePoint(*point);
    for (ObjectType* object : data.Objects)
        if (object) WriteObject(*object);
}

// PopupSkip -> PopupSkipItem* ; PopupSkipItem -> (PopupSkipPiece? PopupSkipStyle)*
void SaveXML::WritePopupSkip(const StyleTree& node)
{
    // Written even when the style has no rules, unlike DependantMeasures.
    OpenElement("PopupSkip");
    for (const ExclusionItem* rule : node.Data.PopupSkip) {
        if (!rule) continue;
        OpenElement("PopupSkipItem");
        for (const PieceStyleType* pair : *rule) {
            if (!pair) continue;
            // The piece goes before its style because the reader keeps the latest piece name
            // pending. It is written when both names are present: the pair "Back" and "Wide" gives
            // two elements, while "Back" with an empty style gives just an empty PopupSkipStyle.
            if (!pair->PieceName.empty() && !pair->StyleName.empty()) WriteValue("PopupSkipPiece", pair->PieceName);
            WriteValue("PopupSkipStyle", pair->StyleName);
        }
        CloseElement("PopupSkipItem");
    }
    CloseElement("PopupSkip");
}

// point -> PointName Memo (CodeData | Logic True False)? Points Measures Constants Strings Type Vis UseParent
void SaveXML::WritePoint(MacPointType& point)
{
    const std::string kind = point.GetType();
    // If and code points get elements of their own, and every other kind shares "Point". The exact
    // kind is not lost, as it is written below as "Type".
    const std::string element = kind == kIfKind ? kIfKind : kind == kCodeKind ? kCodeKind : "Point";
    OpenElement(element);
    WriteValue("PointName", point.Name);
    WriteValue("Memo", point.Memo);
    if (element == kCodeKind) WriteValue("CodeData", point.CodeData);
    if (element == kIfKind) {
        // An If point keeps its condition in the same CodeData field that a code point uses for
        // its code; the element name tells them apart. For other kinds the field is not written.
        WriteValue("Logic", point.CodeData);
        // Both branches are written even when empty, and their items keep the list order. An item
        // may itself be an If point, in which case WriteItem leads back into WritePoint.
        OpenElement("True");
        for (const pLoomwiseRoot& item : point.True)
            if (item) WriteItem(*item);
        CloseElement("True");
        OpenElement("False");
        for (const pLoomwiseRoot& item : point.False)
            if (item) WriteItem(*item);
        CloseElement("False");
    }
    WriteParameters(point);
    WriteValue("Type", kind);
    WriteNumber("Vis", Flag(point.Vis));
    WriteNumber("UseParent", Flag(point.UseParent));
    CloseElement(element);
}

// Shared by points and measures. All four lists are written, also when empty, and the key of an
// entry becomes its element name: an entry "Start" with the value "A1" in Points gives a Start
// element holding A1. A key must therefore be usable as an element name.
void SaveXML::WriteParameters(const LoomwiseRoot& item)
{
    auto writeTexts = [this](const char* tag, const StringHashList& list) {
        OpenElement(tag);
        for (const StringElement* entry : list)
            if (entry) WriteValue(entry->key, entry->value);
        CloseElement(tag);
    };
    writeTexts(kPointsList, item.Points);
    writeTexts(kMeasuresList, item.Measures);
    OpenElement(kConstantsList);
    for (const DoubleElement* entry : item.Constants)
        if (entry) WriteNumber(entry->Name, entry->Value);
    CloseElement(kConstantsList);
    writeTexts(kStringsList, item.Strings);
}

// Variable -> Name Memo Type Picture? Points Measures Constants Strings
void SaveXML::WriteVariable(const MeasureType& measure)
{
    OpenElement("Variable");
    WriteValue("Name", measure.Name);
    WriteValue("Memo", measure.Memo);
    WriteValue("Type", measure.GetType());
    const std::string picture = measure.GetStringParam("Picture");
    if (!picture.empty()) WriteValue("Picture", picture);
    WriteParameters(measure);
    CloseElement("Variable");
}

void SaveXML::WriteItem(LoomwiseRoot& item)
{
    // IsMeasure decides the cast, which is not checked further, so an item that answers false has
    // to be a MacPointType.
    if (item.IsMeasure()) {
        WriteVariable(static_cast<const MeasureType&>(item));
        return;
    }
    WritePoint(static_cast<MacPointType&>(item));
}

// Three elements share the prefix: "Off" gives OffMeas, OffScale and OffValue. The divisor is
// stored under Scale and the offset under Value.
void SaveXML::WriteFormula(const std::string& prefix, const std::string& measure, double divisor,
                           double offset)
{
    WriteValue(prefix + "Meas", measure);
    WriteNumber(prefix + "Scale", divisor);
    WriteNumber(prefix + "Value", offset);
}

// Draw -> Name Text Method UseParent Marker Offset Group (Off|TextHeight|TextAngle|Width)(Meas Scale Value)
//         Symbol Vis DrawPoint*
void SaveXML::WriteObject(ObjectType& object)
{
    OpenElement("Draw");
    WriteValue("Name", object.Name);
    WriteValue("Text", object.Text);
    WriteValue("Method", ObjectKindWord(object));
    WriteNumber("UseParent", Flag(object.UseParent));
    // A marker counts for kDrawObject alone; an object of another kind writes 0 even with Marker
    // set.
    WriteNumber("Marker", Flag(object.Kind == kDrawObject && object.Marker));
    WriteNumber("Offset", Flag(object.HasOffset()));
    WriteValue("Group", object.GetGroup());
    // This table fixes both the order of the four formulas and the prefix of each, so renaming a
    // prefix changes the element names in the file.
    const std::pair<const std::string*, const char*> variables[] = {
        {&kOffsetVariable, "Off"}, {&kHeightVariable, "TextHeight"},
        {&kAngleVariable, "TextAngle"}, {&kWidthVariable, "Width"}};
    for (const auto& [name, prefix] : variables) {
        const MeasVarType& variable = object.Variable(*name);
        WriteFormula(prefix, variable.Measure, variable.Divisor, variable.Offset);
    }
    WriteValue("Symbol", object.Symbol);
    WriteNumber("Vis", object.Vis);
    for (const ConnectionType* vertex : object.Connections) {
        if (!vertex) continue;
        OpenElement("DrawPoint");
        // A vertex refers to its point by name; the point's own definition is written with the
        // points of the style.
        WriteValue("Point", vertex->PointName);
        WriteNumber("Type", vertex->Kind);
        WriteNumber("Notch", vertex->Notch);
        WriteNumber("NotchDir", Flag(vertex->NotchDir));
        WriteNumber("PointX", vertex->PointX);
        WriteNumber("PointY", vertex->PointY);
        WriteFormula("XOffset", vertex->XOffset.Measure, vertex->XOffset.Divisor, vertex->XOffset.Offset);
        WriteFormula("YOffset", vertex->YOffset.Measure, vertex->YOffset.Divisor, vertex->YOffset.Offset);
        CloseElement("DrawPoint");
    }
    CloseElement("Draw");
}

// Symbol -> Name Draw*
void SaveXML::WriteSymbol(const LWSymbolType& symbol)
{
    OpenElement("Symbol");
    WriteValue("Name", symbol.Name);
    for (ObjectType* object : symbol.Objects)
        if (object) WriteObject(*object);
    CloseElement("Symbol");
}

// MeasureTable -> (Name Title Item* Saved)*
void SaveXML::WriteTables()
{
    OpenElement("MeasureTable");
    // Tables have no element of their own: each starts with Name and ends with Saved. Two tables
    // with one item each give Name Title Item Saved Name Title Item Saved, so this order is what
    // separates them.
    for (const MeasurementTableType* table : GetProject()->Tables) {
        if (!table) continue;
        WriteValue("Name", table->Name);
        WriteValue("Title", table->Title);
        for (const MeasTableItem* item : table->Items)
            if (item) WriteValue("Item", item->Name);
        WriteNumber("Saved", Flag(table->Saved));
    }
    CloseElement("MeasureTable");
}

// Translation -> Lang("Original") LangWord* Lang(language) LangWord*, once per language
void SaveXML::WriteTranslations()
{
    const LoomwiseDataClass& project = *GetProject();
    const std::vector<std::string> words = project.Languages.Original();  // a copy: Translate may add
    // The original words are repeated in every section because the reader matches a language's
    // words against the "Original" part of the same section.
    for (int i = 0; i < kLanguageCount; ++i) {
        OpenElement("Translation");
        WriteValue("Lang", kOriginalLanguage);
        for (const std::string& word : words) WriteValue("LangWord", word);
        const std::string language = LoomwiseDataClass::LanguageName(i);
        WriteValue("Lang", language);
        // Both loops must walk the same words in the same order, since the match is by position:
        // the third LangWord here translates the third one above. Skipping a word in one loop
        // would shift all later pairs.
        for (const std::string& word : words) WriteValue("LangWord", project.Translate(language, word));
        CloseElement("Translation");
    }
}

// VarCode? FuncCode? InitCode?, each holding one point element per block
void SaveXML::WriteCodeBlocks()
{
    LoomwiseDataClass& project = *GetProject();
    auto writeBlocks = [this](const char* tag, const LWList<MacPointType>& blocks, bool makeCode) {
        // An empty list writes no element at all.
        if (blocks.empty()) return;
        OpenElement(tag);
        for (const pMacPointType& block : blocks) {
            if (!block) continue;
            // This changes the project's own block, not a copy. It has to come before WritePoint,
            // which chooses the element name, and whether CodeData is written, from the block's
            // type.
            if (makeCode) block->SetType(kCodeKind, false);
            WritePoint(*block);
        }
        CloseElement(tag);
    };
    // Only the FuncCode blocks are turned into code points; the blocks of the other two lists are
    // written with the type they already have.
    writeBlocks("VarCode", project.VarCode, false);
    writeBlocks("FuncCode", project.FuncCode, true);
    writeBlocks("InitCode", project.InitCode, false);
}

}  // namespace lw

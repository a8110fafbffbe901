// The project file reader: start and end rules per state, the open style levels, the stacks of open
// points and measurements, and the values of objects, vertices, tables and translations.
#include "projectfiles/projectreader.h"

#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "model/definitions.h"
#include "model/objects.h"
#include "model/project.h"
#include "model/styles.h"
#include "model/symbols.h"
#include "projectfiles/readtext.h"

#include <algorithm>
#include <cstddef>
#include <set>

namespace lw {

namespace {

bool IsPointElement(const std::string& name)
#include <utility>
{
    return name == "Point" || name == kCodeKind || name == kIfKind;
}

// The state of a parameter list's content: its own element name and the state for points or
// measurements. Null name for a state that is not a list.
const char* ListElementName(int32_t state)
{
    switch (state) {
        case LoomwiseReader::kVariablePoints:
        case LoomwiseReader::kPointPoints:
            return "Points";
        case LoomwiseReader::kVariableMeasures:
        case LoomwiseReader::kPointMeasures:
            return "Measures";
        case LoomwiseReader::kVariableConstants:
        case LoomwiseReader::kPointConstants:
            return "Constants";
        case LoomwiseReader::kVariableStrings:
        case LoomwiseReader::kPointStrings:
            return "Strings";
        default:
            return nullptr;
    }
}

// The list state of a list element name, counted from the first state of its family; -1 for another name.
int32_t ListOffset(const std::string& name)
{
    if (name == "Points") return 0;
    if (name == "Measures") return 1;
    if (name == "Constants") return 2;
    if (name == "Strings") return 3;
    return -1;
}

// The object's kind of a "Method" word; the kind unchanged for any other word.
int32_t KindOfWord(const std::string& word, int32_t kind)
{
    for (int32_t k = kDrawObject; k <= kInsertionObject; ++k)
        if (word == ObjectKindName(k)) return k;
    return kind;
}

// Whether the element names a part of the formula of the prefix; part is then "Meas", "Scale" or "Value".
bool FormulaPart(const std::string& name, const std::string& prefix, std::string& part)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    part = name.substr(prefix.size());
    return part == "Meas" || part == "Scale" || part == "Value";
}

void SetFormulaPart(MeasVarType& formula, const std::string& part, const std::string& text)
{
    if (part == "Meas")
        formula.Measure = text;
    else if (part == "Scale")
        formula.Divisor = StrToFloat(text);
    else
        formula.Offset = StrToFloat(text);
}

// The elements that hold a project's parts at the top level of its file.
constexpr const char* kProjectContainers[] = {"MainView",    "Symbol",  "Variable", "MeasureTable",
                                              "Translation", "VarCode", "FuncCode", "InitCode"};
// The single values at the top level of a project file.
constexpr const char* kProjectValues[] = {"MacroName", "AutoArrange", "WaterfallIf", "LWVersion"};

bool IsProjectElement(const std::string& name)
{
    for (const char* known : kProjectContainers)
        if (name == known) return true;
    for (const char* known : kProjectValues)
        if (name == known) return true;
    return false;
}

// The number of "Translation" elements the writer puts after "LWVersion": one per language.
constexpr int kTranslationElements = 7;

bool IsCodeBlock(const std::string& name)
{
    return name == "VarCode" || name == "FuncCode" || name == "InitCode";
}

}  // namespace

LoomwiseReader::LoomwiseReader(const std::string& path) : XMLReader(path) {}

LoomwiseReader::LoomwiseReader(XMLMemoryText content) : XMLReader(std::move(content)) {}

LoomwiseReader::~LoomwiseReader() = default;

void LoomwiseReader::Parse()
{
    try {
        XMLReader::Parse();
    } catch (...) {
        FinishOpenObjects();
        throw;
    }
    FinishOpenObjects();
    CheckTopLevelComplete();
}

void LoomwiseReader::StartTagBreaksOff(const std::string& name)
{
    if (context() == kTopLevel && IsProjectElement(name)) m_sawProjectElement = true;
}

// A value wherever it stands: the names that the format never gives children. "Symbol" is a value in
// an object and an element with children at the top level, "Point" a value in a vertex and a point
// elsewhere; every entry of a parameter list and every element of a vertex is a value.
bool LoomwiseReader::IsValueElement(const std::string& name) const
{
    static const std::set<std::string> kValues = {
        "MacroName",   "AutoArrange", "WaterfallIf", "LWVersion",      "Caption",
        "DisplayName", "PictureFile", "Conditional", "PopupSkipPiece", "PopupSkipStyle",
        "PointName",   "Memo",        "CodeData",    "Logic",          "Type",
        "Vis",         "UseParent",   "Name",        "Value",          "Picture",
        "Title",       "Item",        "Saved",       "Lang",           "LangWord",
        "Text",        "Method",      "Marker",      "Offset",         "Group",
        "Notch",       "NotchDir",    "PointX",      "PointY"};
    if (kValues.count(name)) return true;
    std::string part;
    for (const char* prefix : {"Off", "TextHeight", "TextAngle", "Width", "XOffset", "YOffset"})
        if (FormulaPart(name, prefix, part)) return true;
    switch (context()) {
        case kInObject:
            return name == "Symbol";
        case kInVertex:
            return true;
        default:
            return ListElementName(context()) != nullptr;
    }
}

// Objects whose element never closed (its end tag stood inside another element, or the reading
// stopped) still get their handlers, so that no vertex of the project is left without one.
void LoomwiseReader::FinishOpenObjects()
{
    for (const OpenElement& element : m_open)
        if (element.object) element.object->RebuildHandlers();
}

// --- Start tags ---

void LoomwiseReader::StartTag(const std::string& name)
{
    if (m_open.size() >= kMaxDepth) throw ProjectReadError("The project file nests its elements too deeply");
    if (context() == kTopLevel && IsProjectElement(name)) m_sawProjectElement = true;
    OpenElement element;
    switch (context()) {
        case kTopLevel:
            StartTopLevel(name, element);
            break;
        case kInView:
            ViewElement(name, std::string(), &element);
            break;
        case kInVariable:
            if (ListOffset(name) >= 0) setContext(kVariablePoints + ListOffset(name));
            break;
        case kInPoint:
        case kInVarCode:
        case kInInitCode:
        case kInFuncCode:
            StartInPointState(name, element);
            break;
        case kInObject:
            if (name == "DrawPoint") StartVertex();
            break;
        case kInSymbol:
            if (name == "Draw" && CurrentSymbol) element.object = StartObject(CurrentSymbol->Objects);
            break;
        default:
            break;
    }
    m_open.push_back(element);
}

// TopLevel: MainView | Symbol | Variable | MeasureTable | Translation | VarCode | FuncCode | InitCode
void LoomwiseReader::StartTopLevel(const std::string& name, OpenElement& element)
{
    if (name == "MainView") {
        StartPiece(element);
    } else if (name == "Symbol") {
        CurrentSymbol = new LWSymbolType;
        m_lists.Append<LWSymbolType>(GlobalSymbols(), CurrentSymbol);
        setContext(kInSymbol);
    } else if (name == "Variable") {
        StartVariable(element);
    } else if (name == "MeasureTable") {
        setContext(kInMeasureTable);
    } else if (name == "Translation") {
        StartTranslation();
    } else if (name == "VarCode") {
        setContext(kInVarCode);
    } else if (name == "FuncCode") {
        setContext(kInFuncCode);
    } else if (name == "InitCode") {
        setContext(kInInitCode);
    }
}

// In a point or a code list: a point element opens a new point (in the enclosing logic point's
// selected list, or in the code list); everything else follows the common rules.
void LoomwiseReader::StartInPointState(const std::string& name, OpenElement& element)
{
    if (!IsPointElement(name)) {
        StartCommon(name, element);
        return;
    }
    pMacPointType point = MakePoint(kStartKind);
    const int32_t state = context();
    if (state == kInPoint) {
        if (LWList<LoomwiseRoot>* list = SelectedList()) list->push_back(point);
    } else {
        LoomwiseDataClass& project = *GetProject();
        LWList<MacPointType>& blocks = state == kInVarCode    ? project.VarCode
                                       : state == kInInitCode ? project.InitCode
                                                              : project.FuncCode;
        blocks.push_back(point);
    }
    PushOpenPoint(point, element);
    setContext(kInPoint);
}

// Common rules: Variable (an item of the selected list) | True | False | a parameter list. Without an
// open point (directly in a code list) they have nothing to apply to and are passed over.
void LoomwiseReader::StartCommon(const std::string& name, OpenElement& element)
{
    if (name == "True" || name == "False") {
        element.savedSelector = true;
        element.selector = ListSelector;
        ListSelector = name == "True" ? 1 : 2;
        return;
    }
    if (PointStack.empty()) return;
    if (name == "Variable") {
        pMeasureType measure = MakeMeasure("0", "0", kNoneName);
        SelectedList()->push_back(measure);
        PushOpenMeasure(measure, element);
        setContext(kInVariable);
    } else if (ListOffset(name) >= 0) {
        setContext(kPointPoints + ListOffset(name));
    }
}

void LoomwiseReader::StartPiece(OpenElement& element)
{
    auto* piece = new PieceType("Dummy Name");
    m_lists.Append(GetProject()->Pieces, piece);
    PendingRoot = piece->Root;
    PushStyleLevel(piece->Root, element);
}

// The piece's root when the piece has just begun, else a new last child of the level's style.
void LoomwiseReader::StartView(OpenElement& element)
{
    StyleTree* tree = PendingRoot;
    if (!tree) {
        tree = new StyleTree;
        m_lists.AppendChild(*StyleLevels.back().Tree, tree);
    }
    if (!tree->Data.Points.empty()) {
        const pMacPointType first = tree->Data.Points.front();  // the "Start" point of a new style
        tree->RemovePoint(first);
    }
    PushStyleLevel(tree, element);
    PendingRoot = nullptr;
}

void LoomwiseReader::StartVariable(OpenElement& element)
{
    pMeasureType measure = MakeMeasure("0", "0", kNoneName);
    PushOpenMeasure(measure, element);
    GetProject()->AddMeasure(measure);
    setContext(kInVariable);
}

ObjectType* LoomwiseReader::StartObject(TIDoubleListImp<ObjectType>& objects)
{
    auto* object = new ObjectType;
    m_lists.Append(objects, object);
    CurrentObject = object;
    CurrentVertex = nullptr;
    setContext(kInObject);
    return object;
}

void LoomwiseReader::StartVertex()
{
    auto* vertex = new ConnectionType(nullptr, nullptr, std::string());
    m_lists.Append(CurrentObject->Connections, vertex);
    CurrentVertex = vertex;
    setContext(kInVertex);
}

void LoomwiseReader::PushStyleLevel(StyleTree* tree, OpenElement& element)
{
    setContext(kInView);
    StyleLevels.push_back(StyleTreeElement{std::string(), nullptr, tree});
    element.pushedLevel = true;
}

void LoomwiseReader::PushOpenPoint(const pMacPointType& point, OpenElement& element)
{
    PointStack.push_front(point);
    element.pushedPoint = true;
}

void LoomwiseReader::PushOpenMeasure(const pMeasureType& measure, OpenElement& element)
{
    MeasureStack.push_front(measure);
    element.pushedMeasure = true;
}

LWList<LoomwiseRoot>* LoomwiseReader::SelectedList()
{
    if (PointStack.empty()) return nullptr;
    MacPointType& point = *PointStack.front();
    return ListSelector == 1 ? &point.True : &point.False;
}

// View content, from the start tag (element set, empty text) and from the end tag (its text):
// Caption | DisplayName | PictureFile | DependantMeasures/Conditional | PopupSkip/PopupSkipItem/
// PopupSkipPiece/PopupSkipStyle | point | Draw | View
void LoomwiseReader::ViewElement(const std::string& name, const std::string& text, OpenElement* element)
{
    StyleTreeElement& level = StyleLevels.back();
    StyleData& data = level.Tree->Data;
    if (name == "Caption") {
        data.Caption = text;
    } else if (name == "PopupSkipPiece") {
        level.PendingPiece = text;
    } else if (name == "PopupSkipStyle") {
        if (!TrimBlank(text).empty() && level.CurrentSkipItem)
            m_lists.Append<PieceStyleType>(*level.CurrentSkipItem,
                                           new PieceStyleType(level.PendingPiece, text));
    } else if (name == "PopupSkipItem") {
        if (level.CurrentSkipItem) {
            level.CurrentSkipItem = nullptr;
        } else {
            level.CurrentSkipItem = new ExclusionItem;
            m_lists.Append(data.PopupSkip, level.CurrentSkipItem);
        }
    } else if (name == "DisplayName") {
        data.DisplayName = text;
    } else if (name == "PictureFile") {
        data.PictureFile = ExtractName(text);  // a name only: reading never copies files
    } else if (name == "Conditional") {
        if (!text.empty()) data.DependantMeasures.insert(text);
    } else if (element && name == "View") {
        StartView(*element);
    } else if (element && name == "Draw") {
        element->object = StartObject(data.Objects);
    } else if (element && IsPointElement(name)) {
        pMacPointType point = MakePoint(kStartKind);
        PushOpenPoint(point, *element);
        level.Tree->AppendPoint(point);
        setContext(kInPoint);
    }
}

// --- End tags ---

void LoomwiseReader::EndTag(const std::string& name, const std::string& text)
{
    try {
        EndValue(name, text);
    } catch (const ConversionError&) {
        if (!m_passOverNonNumbers) throw;
    }
    if (m_open.size() == 1) NoteTopLevelEnd(name);
    if (m_open.empty()) return;
    EndElement(m_open.back());
    m_open.pop_back();
}

void LoomwiseReader::EndValue(const std::string& name, const std::string& text)
{
    const int32_t state = context();
    switch (state) {
        case kTopLevel:
            EndTopLevel(name, text);
            break;
        case kInView:
            if (name != "MainView" && name != "View") ViewElement(name, text, nullptr);
            break;
        case kInVariable:
            VariableValue(name, text);
            break;
        case kInMeasureTable:
            TableValue(name, text);
            break;
        case kInTranslation:
            TranslationValue(name, text);
            break;
        case kInPoint:
            PointValue(name, text);
            break;
        case kInObject:
            ObjectValue(name, text);
            break;
        case kInVertex:
            VertexValue(name, text);
            break;
        case kInSymbol:
            SymbolValue(name, text);
            break;
        default:
            if (const char* list = ListElementName(state); list && name != list)
                StoreParameter(state, name, text);
            break;
    }
}

// Takes off exactly what the element's start put on.
void LoomwiseReader::EndElement(const OpenElement& element)
{
    if (element.pushedLevel && !StyleLevels.empty()) StyleLevels.pop_back();
    if (element.pushedPoint && !PointStack.empty()) PointStack.erase(PointStack.begin());
    if (element.pushedMeasure && !MeasureStack.empty()) MeasureStack.erase(MeasureStack.begin());
    if (element.savedSelector) ListSelector = element.selector;
}

// TopLevel values: MacroName | AutoArrange | WaterfallIf
void LoomwiseReader::EndTopLevel(const std::string& name, const std::string& text)
{
    LoomwiseDataClass& project = *GetProject();
    if (name == "MacroName")
        project.MacroName = text;
    else if (name == "AutoArrange")
        project.SetAutoArrange(LenientReal(text) != 0.0);
    else if (name == "WaterfallIf")
        project.WaterfallIf = LenientReal(text) != 0.0;
}

// One entry of a parameter list: key = element name, value = text.
void LoomwiseReader::StoreParameter(int32_t state, const std::string& name, const std::string& text)
{
    const bool ofMeasure = state <= kVariableStrings;
    LoomwiseRoot* item = nullptr;
    if (ofMeasure && !MeasureStack.empty()) item = MeasureStack.front().get();
    if (!ofMeasure && !PointStack.empty()) item = PointStack.front().get();
    if (!item) return;
    switch (ofMeasure ? state - kVariablePoints : state - kPointPoints) {
        case 0:
            m_lists.StoreText(item->Points, name, text);
            break;
        case 1:
            m_lists.StoreText(item->Measures, name, text);
            break;
        case 2:
            m_lists.StoreNumber(item->Constants, name, StrToFloat(text));
            break;
        default:
            // A picture is a name only: reading never copies files.
            m_lists.StoreText(item->Strings, name,
                              ofMeasure && name == "Picture" ? PictureNameOf(text) : text);
            break;
    }
}

// Variable values: Name | Memo | Value | Type
void LoomwiseReader::VariableValue(const std::string& name, const std::string& text)
{
    if (MeasureStack.empty()) return;
    MeasureType& measure = *MeasureStack.front();
    if (name == "Name") {
        measure.SetNameRaw(text);
    } else if (name == "Memo") {
        measure.Memo = text;
    } else if (name == "Value") {
        measure.Value = StrToFloat(text);
        measure.SetConstant("OrigValue", measure.Value);
    } else if (name == "Type") {
        measure.SetType(text.empty() ? kStaticKind : text, false);
    }
}

// Point values: CodeData | Logic | PointName | Memo | Vis | Type | UseParent
void LoomwiseReader::PointValue(const std::string& name, const std::string& text)
{
    if (PointStack.empty()) return;
    MacPointType& point = *PointStack.front();
    if (name == "CodeData" || name == "Logic")
        point.CodeData = text;
    else if (name == "PointName")
        SetPointName(point, text);
    else if (name == "Memo")
        point.Memo = text;
    else if (name == "Vis")
        point.Vis = LenientReal(text) != 0.0;
    else if (name == "Type")
        point.SetType(text.empty() ? kStartKind : text, false);
    else if (name == "UseParent")
        point.UseParent = LenientReal(text) != 0.0;
}

// The name of a point, registered in the project's point-name table as MacPointType::SetNameRaw does.
void LoomwiseReader::SetPointName(MacPointType& point, const std::string& name)
{
    m_lists.RegisterPointName(*GetProject(), name);
    const std::string oldName = std::exchange(point.Name, name);
    GetProject()->NotePointRenamed(point, oldName);
}

// Object values: the fields, the four variables, a stray "Point" and the object's own end.
void LoomwiseReader::ObjectValue(const std::string& name, const std::string& text)
{
    ObjectType& object = *CurrentObject;
    if (name == "UseParent") {
        object.UseParent = LenientReal(text) != 0.0;
    } else if (name == "Name") {
        object.Name = text;  // assigned directly: reading renames nothing else
    } else if (name == "Text") {
        object.SetText(text);
    } else if (name == "Method") {
        object.Kind = KindOfWord(text, object.Kind);
    } else if (name == "Marker") {
        object.Marker = StrToFloat(text) != 0.0;
    } else if (name == "Group") {
        object.Group = text == "(None)" ? std::string() : TrimBlank(text);
    } else if (name == "Symbol") {
        object.Symbol = text;
    } else if (name == "Point") {
        if (CurrentVertex) CurrentVertex->PointName = text;
    } else if (name == "Vis") {
        object.Vis = TruncToInt32(LenientReal(text));
    } else if (name == "Draw") {
        object.RebuildHandlers();
    } else {
        const std::pair<const char*, const std::string*> variables[] = {{"Off", &kOffsetVariable},
                                                                        {"TextHeight", &kHeightVariable},
                                                                        {"TextAngle", &kAngleVariable},
                                                                        {"Width", &kWidthVariable}};
        for (const auto& [prefix, variable] : variables) {
            std::string part;
            if (!FormulaPart(name, prefix, part)) continue;
            SetFormulaPart(object.Variable(*variable), part, text);
            return;
        }
    }
}

// Vertex values: Point | Type | Notch | NotchDir | PointX | PointY | the X and Y formulas
void LoomwiseReader::VertexValue(const std::string& name, const std::string& text)
{
    ConnectionType& vertex = *CurrentVertex;
    std::string part;
    if (name == "Point")
        vertex.PointName = text;
    else if (name == "Type")
        vertex.Kind = StrToInt(text);
    else if (name == "Notch")
        vertex.Notch = StrToInt(text);
    else if (name == "NotchDir")
        vertex.NotchDir = StrToInt(text) != 0;
    else if (name == "PointX")
        vertex.PointX = StrToFloat(text);
    else if (name == "PointY")
        vertex.PointY = StrToFloat(text);
    else if (FormulaPart(name, "XOffset", part))
        SetFormulaPart(vertex.XOffset, part, text);
    else if (FormulaPart(name, "YOffset", part))
        SetFormulaPart(vertex.YOffset, part, text);
}

// Table values: Name (opens a table, or moves the table of that name to the end) | Title | Item | Saved,
// the last three applying to the last table; before the first Name they are passed over.
void LoomwiseReader::TableValue(const std::string& name, const std::string& text)
{
    TIDoubleListImp<MeasurementTableType>& tables = GetProject()->Tables;
    if (name == "Name") {
        MeasurementTableType* table = GetProject()->FindTable(text);
        if (table) {
            tables.Detach(table, false);
        } else {
            table = new MeasurementTableType;
            table->Name = text;
        }
        tables.AddAtTail(table);
        return;
    }
    MeasurementTableType* last = nullptr;
    for (MeasurementTableType* table : tables)
        if (table) last = table;
    if (!last) return;
    if (name == "Title")
        last->Title = text;
    else if (name == "Item")
        last->AddItem(text);
    else if (name == "Saved")
        last->Saved = StrToInt(text) != 0;
}

void LoomwiseReader::StartTranslation()
{
    setContext(kInTranslation);
    CurrentLanguage.clear();
    WordPosition = 0;
    m_section = TranslationSection{};
    if (const XMLStackElement* element = innermost()) m_section.at = element->at;
}

// Translation values: Lang | LangWord. A language's words are paired by position with the words of
// the element's own Original part, or, in an element without one, of the file's first Original part.
void LoomwiseReader::TranslationValue(const std::string& name, const std::string& text)
{
    if (name == "Lang") {
        EndLanguagePart();
        CurrentLanguage = text == "Base Language" ? kOriginalLanguage : text;
        WordPosition = 0;
        if (CurrentLanguage == kOriginalLanguage) {
            m_section.hasOriginal = true;
            m_section.words.clear();
        } else {
            m_section.hasLanguage = true;
        }
    } else if (name == "LangWord") {
        TranslationWord(text);
    } else if (name == "Translation") {
        EndTranslation();
    }
}

void LoomwiseReader::TranslationWord(const std::string& text)
{
    if (CurrentLanguage.empty()) {
        NoteContentDamage("the element Translation holds a word before its language", "Translation",
                          m_section.at);
        return;
    }
    if (CurrentLanguage == kOriginalLanguage) {
        OriginalWords.push_back(text);
        m_section.words.push_back(text);
        GetProject()->Languages.SetWord(kOriginalLanguage, text, text);
        return;
    }
    const std::vector<std::string>& words = m_section.hasOriginal ? m_section.words : OriginalWords;
    if (WordPosition < words.size())
        GetProject()->Languages.SetWord(CurrentLanguage, words[WordPosition], text);
    ++WordPosition;
}

// A language part that holds more or fewer words than the element's Original part would give its
// translations to other words: a word was lost or doubled.
void LoomwiseReader::EndLanguagePart()
{
    if (CurrentLanguage.empty() || CurrentLanguage == kOriginalLanguage || !m_section.hasOriginal) return;
    if (WordPosition != m_section.words.size())
        NoteContentDamage("the word lists of the element Translation differ in length", "Translation",
                          m_section.at);
}

// An element whose Original part holds words and that has no language part lost its language.
void LoomwiseReader::EndTranslation()
{
    EndLanguagePart();
    if (m_section.hasOriginal && !m_section.words.empty() && !m_section.hasLanguage)
        NoteContentDamage("the word lists of the element Translation differ in length", "Translation",
                          m_section.at);
}

// A top-level element has closed: from "LWVersion" on, count the table and translation elements. A
// code block comes last; one that comes before them shows that one of them is missing.
void LoomwiseReader::NoteTopLevelEnd(const std::string& name)
{
    const XMLStackElement* element = innermost();
    m_tail.last = name;
    m_tail.lastAt = element ? element->at : 0;
    if (name == "LWVersion") {
        m_tail = TopLevelTail{true, 0, 0, m_tail.last, m_tail.lastAt};
    } else if (!m_tail.sawVersion) {
        return;
    } else if (name == "MeasureTable") {
        ++m_tail.tables;
    } else if (name == "Translation") {
        ++m_tail.translations;
    } else if (IsCodeBlock(name) && (m_tail.tables == 0 || m_tail.translations < kTranslationElements)) {
        const Message missing = m_tail.tables == 0 ? Message("MeasureTable") : Message("Translation");
        NoteContentDamage("the element " + missing + " is missing before the element " + Quote(name), name,
                          m_tail.lastAt);
    }
}

// A file that holds "LWVersion" and ends before its table and translation elements are all there
// was cut between two top-level elements.
void LoomwiseReader::CheckTopLevelComplete()
{
    if (!m_tail.sawVersion || (m_tail.tables > 0 && m_tail.translations >= kTranslationElements)) return;
    NoteContentDamage("the file breaks off after the element " + Quote(m_tail.last), m_tail.last,
                      m_tail.lastAt);
}

// Symbol values: Name
void LoomwiseReader::SymbolValue(const std::string& name, const std::string& text)
{
    if (name == "Name" && CurrentSymbol) CurrentSymbol->Name = text;
}

}  // namespace lw

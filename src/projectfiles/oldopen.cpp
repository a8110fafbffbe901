// The reader of older text projects: lines, the top-level keys, view, point, pre-logic, measurement,
// object, vertex and symbol blocks, the conversion of intersection points and the placing of logic points.
#include "projectfiles/oldopen.h"

#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "model/definitions.h"
#include "model/display.h"
#include "model/measures.h"
#include "model/objects.h"
#include "model/project.h"
#include "model/styles.h"
#include "model/symbols.h"
#include "projectfiles/readtext.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace lw {

namespace {

// Ends the whole reading: a block broke off at the end of the input, or a number could not be read.
struct ReadingStopped {};

const std::string kEnd = "End";

std::string TrimLine(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= 32) ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) --last;
    return text.substr(first, last - first);
}

// A tolerant number: 0 for a text holding "e+" or "e-", else its leading number; never fails.
double TolerantNumber(const std::string& value)
{
    if (value.find("e+") != std::string::npos || value.find("e-") != std::string::npos) return 0.0;
    return LenientReal(value);
}

// A decimal number that must be the whole value.
double DecimalNumber(const std::string& value)
{
    const std::optional<double> number = ParseDouble(value);
    if (!number) throw ReadingStopped{};
    return *number;
}

int IntegerNumber(const std::string& value)
{
    const std::optional<int> number = ParseInt(value);
    if (!number) throw ReadingStopped{};
    return *number;
}

void SwapPointParams(MacPointType& point, const std::string& a, const std::string& b)
{
    const std::string first = point.GetPointParam(a);
    const std::string second = point.GetPointParam(b);
    point.SetPointParam(a, second);
    point.SetPointParam(b, first);
}

// Takes away the "Start" point that every new style has; the file supplies its points.
void RemoveStartPoint(StyleTree& style)
{
    if (style.Data.Points.empty()) return;
    const pMacPointType first = style.Data.Points.front();  // a copy: the entry goes
    style.RemovePoint(first);
}

bool AskSwap(const Message& question)
{
    return theDisplay && theDisplay->AskYesNo(question, "Swap Points");
}

}  // namespace

std::string PreLogicOperator(int code)
{
    switch (code) {
        case 0:
            return ">";
        case 1:
            return "==";
        case 2:
            return ">=";
        default:
            return std::string();
    }
}

void ApplyPreLogic(const PreLogicType& logic, MacPointType& point)
{
    point.SetConstant("AlwaysTrue", logic.Always ? 1.0 : 0.0);
    point.SetMeasureParam("HighMeas", logic.HighMeas);
    point.SetConstant("HighDiv", logic.HighDiv);
    point.SetConstant("HighEnd", logic.HighEnd);
    point.SetMeasureParam("Meas", logic.Meas);
    point.SetMeasureParam("LowMeas", logic.LowMeas);
    point.SetConstant("LowDiv", logic.LowDiv);
    point.SetConstant("LowEnd", logic.LowEnd);
    if (logic.UseLowEnd) point.SetConstant("RightConstNotEmpty", 1.0);
    if (logic.UseHighEnd) point.SetConstant("LeftConstNotEmpty", 1.0);
    point.SetStringParam("HighLogic", PreLogicOperator(logic.Right));
    point.SetStringParam("LowLogic", PreLogicOperator(logic.Left));
}

OldOpen::OldOpen(std::istream& stream) : InputStream(stream) {}

OldOpen::~OldOpen() = default;

// --- Lines ---

// A line of any length up to its LF (a CR before it goes with the trimming); false at the end of the
// input and on any failure of the stream.
bool OldOpen::ReadLine(Line& line)
{
    std::string text;
    if (!std::getline(InputStream, text)) return false;
    text = TrimLine(text);
    const size_t separator = text.find("::");
    if (separator == std::string::npos) {
        line = Line{text, std::string()};
    } else {
        line = Line{text.substr(0, separator), text.substr(separator + 2)};
    }
    return true;
}

OldOpen::Line OldOpen::RequireLine()
{
    Line line;
    if (!ReadLine(line)) throw ReadingStopped{};
    return line;
}

void OldOpen::SkipBlock()
{
    while (RequireLine().key != kEnd) {
    }
}

// --- The file ---

bool OldOpen::Read()
{
    try {
        Line line;
        while (ReadLine(line)) ReadTopLevel(line);
    } catch (const ReadingStopped&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
    PlacePendingLogic();
    return true;
}

// MacroName | BeginSymbol | Point | Variable | MainView | MeasurementList | Lang
void OldOpen::ReadTopLevel(const Line& line)
{
    LoomwiseDataClass& project = *GetProject();
    if (line.key == "MacroName") {
        project.MacroName = line.value;
    } else if (line.key == "BeginSymbol") {
        ReadSymbol();
    } else if (line.key == "Point" || line.key == "MainView") {
        StartPiece(line, line.key == "MainView");
    } else if (line.key == "Variable") {
        pMeasureType measure = MakeMeasure("0", "0", kNoneName);
        project.AddMeasure(measure);
        ReadMeasureLines(*measure);
    } else if (line.key == "MeasurementList" || line.key == "Lang") {
        SkipBlock();
    }
}

// A piece whose main view begins with the pending "Point" line, or after the line that follows "MainView".
void OldOpen::StartPiece(const Line& pending, bool mainView)
{
    auto* piece = new PieceType("Dummy Name");
    StyleTree& root = *piece->Root;
    RemoveStartPoint(root);
    m_lists.Append(GetProject()->Pieces, piece);
    Line first = pending;
    if (mainView) {
        Line ignored;
        ReadLine(ignored);
        first = Line{};
    }
    ReadView(root, first, true, 0);
}

// view -> (Caption | Parent | PictureFile | PopupSkipPiece | PopupSkipStyle | EndPopupSkipStyle |
//          Conditional | View view | Point point | PreLogic prelogic | Draw object)* End
// Answers the view's parent value. The end of the input closes the view.
std::string OldOpen::ReadView(StyleTree& style, Line line, bool isRoot, int depth)
{
    if (depth > kMaxViewDepth) throw ReadingStopped{};
    StyleData& data = style.Data;
    std::string parent;
    std::string skipPiece;
    std::string rulePiece;
    std::unique_ptr<ExclusionItem> rule;  // the rule being built
    do {
        const std::string& key = line.key;
        if (key == kEnd) break;
        if (key == "Caption") {
            data.Caption = line.value;
        } else if (key == "Parent") {
            parent = line.value;
        } else if (key == "PictureFile") {
            data.PictureFile = ExtractName(line.value);  // a name only: reading never copies files
        } else if (key == "PopupSkipPiece") {
            skipPiece = line.value;
        } else if (key == "PopupSkipStyle") {
            if (!rule || skipPiece != rulePiece || rulePiece.empty()) {
                if (rule) data.PopupSkip.Add(rule.release());
                rule = std::make_unique<ExclusionItem>();
                rulePiece = skipPiece;
            }
            rule->Add(new PieceStyleType(skipPiece, line.value));
        } else if (key == "EndPopupSkipStyle") {
            if (rule) data.PopupSkip.Add(rule.release());
        } else if (key == "Conditional") {
            if (!line.value.empty()) data.DependantMeasures.insert(line.value);
        } else if (key == "View") {
            auto view = std::make_unique<StyleTree>();
            RemoveStartPoint(*view);
            const bool sibling = ReadNestedView(*view, depth + 1) == parent && !isRoot;
            // A later view of the same kind joins the end of the chain; a root has no siblings.
            if (sibling)
                m_lists.AppendSibling(style, view.release());
            else
                m_lists.AppendChild(style, view.release());
        } else if (key == "Point") {
            ReadPoint(style);
        } else if (key == "PreLogic") {
            ReadPreLogic(style);
        } else if (key == "Draw") {
            ReadDraw(style);
        }
    } while (ReadLine(line));
    return parent;
}

// A nested view not linked yet: when the reading stops inside it, the siblings it gained go with it.
std::string OldOpen::ReadNestedView(StyleTree& view, int depth)
{
    try {
        return ReadView(view, Line{}, false, depth);
    } catch (...) {
        while (StyleTree* next = view.NextSibling) {
            view.NextSibling = next->NextSibling;
            next->NextSibling = nullptr;
            delete next;
        }
        throw;
    }
}

// point -> (Name | Method | From | To | FromEnd | ToEnd | FromCorner | ToCorner | XVar | XOff | XScale |
//           YVar | YOff | YScale | Vis | UseParent)* End
void OldOpen::ReadPoint(StyleTree& style)
{
    pMacPointType point = MakePoint(kStartKind);
    style.AppendPoint(point);
    for (Line line = RequireLine(); line.key != kEnd; line = RequireLine()) SetPointField(*point, line);
    if (point->GetType() == kInterKind) ConvertInter(*point);
}

void OldOpen::SetPointField(MacPointType& point, const Line& line)
{
    const std::string& key = line.key;
    const std::string& value = line.value;
    if (key == "Name") {
        m_lists.RegisterPointName(*GetProject(), value);
        const std::string oldName = std::exchange(point.Name, value);
        GetProject()->NotePointRenamed(point, oldName);
    } else if (key == "Method") {
        point.SetPointType(value.empty() ? "StartPoint" : value);
    } else if (key == "From" || key == "To" || key == "FromEnd" || key == "ToEnd" || key == "FromCorner" ||
               key == "ToCorner") {
        point.SetPointParam(key, value.empty() ? kStartKind : value);
    } else if ((key.size() == 4 || key.size() == 6) && (key[0] == 'X' || key[0] == 'Y')) {
        const std::string variable(1, key[0]);
        const std::string field = key.substr(1);
        if (field == "Var")
            point.SetMeasVarMeasure(variable, value.empty() ? kNoneName : value);
        else if (field == "Off")
            point.SetMeasVarOffset(variable, TolerantNumber(value));
        else if (field == "Scale")
            point.SetMeasVarDivisor(variable, TolerantNumber(value));
    } else if (key == "Vis") {
        point.Vis = TolerantNumber(value) != 0.0;
    } else if (key == "UseParent") {
        point.UseParent = TolerantNumber(value) != 0.0;
    }
}

// An "Inter" point becomes the intersection kind its divisors give; the corner questions follow.
void OldOpen::ConvertInter(MacPointType& point)
{
    const bool xArc = point.GetMeasVarDivisor("X") != 0.0;
    const bool yArc = point.GetMeasVarDivisor("Y") != 0.0;
    if (!xArc && yArc) {
        SwapPointParams(point, "From", "To");
        SwapPointParams(point, "FromEnd", "ToEnd");
        SwapPointParams(point, "FromCorner", "ToCorner");
    }
    point.SetType(xArc && yArc   ? kArcArcInterKind
                  : xArc || yArc ? kArcLineInterKind
                                 : kLineLineInterKind,
                  false);
    if (point.GetType() == kArcArcInterKind) {
        if (!AskedArcArc) {
            SwapArcArc = AskSwap(
                "Do you want to swap arc arc intersection corner points (a bug in some "
                "versions of Loomwise3)");
            AskedArcArc = true;
        }
        if (SwapArcArc) {
            SwapPointParams(point, "FromCorner", "FromEnd");
            SwapPointParams(point, "ToCorner", "ToEnd");
        }
    }
    if (point.GetType() == kArcLineInterKind) {
        if (!AskedArcLine) {
            SwapArcLine = AskSwap(
                "Do you want to swap intersection corner points (a bug in some versions "
                "of Loomwise3)");
            AskedArcLine = true;
        }
        if (SwapArcLine) SwapPointParams(point, "FromCorner", "FromEnd");
    }
}

// prelogic -> (LowMeas | HighMeas | Meas | LowDiv | HighDiv | LowEnd | HighEnd | UseLowEnd | UseHighEnd |
//              Always | Right | Left | Variable measure)* End
void OldOpen::ReadPreLogic(StyleTree& style)
{
    PreLogicType logic;
    pMacPointType point = MakePoint(kStartKind);
    PendingPreLogic.push_back(AddPrelogicType{point, &style});
    for (Line line = RequireLine(); line.key != kEnd; line = RequireLine())
        SetPreLogicField(logic, *point, line);
    point->SetType(kIfKind, false);
    ApplyPreLogic(logic, *point);
    NameLogicPoint(*point);
}

void OldOpen::SetPreLogicField(PreLogicType& logic, MacPointType& point, const Line& line)
{
    const std::string& key = line.key;
    const std::string& value = line.value;
    if (key == "LowMeas")
        logic.LowMeas = value;
    else if (key == "HighMeas")
        logic.HighMeas = value;
    else if (key == "Meas")
        logic.Meas = value;
    else if (key == "LowDiv")
        logic.LowDiv = DecimalNumber(value);
    else if (key == "HighDiv")
        logic.HighDiv = DecimalNumber(value);
    else if (key == "LowEnd")
        logic.LowEnd = DecimalNumber(value);
    else if (key == "HighEnd")
        logic.HighEnd = DecimalNumber(value);
    else if (key == "UseLowEnd")
        logic.UseLowEnd = DecimalNumber(value) != 0.0;
    else if (key == "UseHighEnd")
        logic.UseHighEnd = DecimalNumber(value) != 0.0;
    else if (key == "Always")
        logic.Always = DecimalNumber(value) != 0.0;
    else if (key == "Right")
        logic.Right = TruncToInt32(DecimalNumber(value));
    else if (key == "Left")
        logic.Left = TruncToInt32(DecimalNumber(value));
    else if (key == "Variable") {
        pMeasureType measure = MakeMeasure(kStartKind, "0", kNoneName);
        point.True.push_back(measure);
        ReadMeasureLines(*measure);
    }
}

// The name is the condition's text, made distinct among this file's logic points by "(2)", "(3)" and so
// on, then free in the project. An empty condition is named "If".
void OldOpen::NameLogicPoint(MacPointType& point)
{
    std::string base = point.ConditionText();
    if (base.empty()) base = kIfKind;
    std::string candidate = base;
    for (int n = 2; std::find(PreLogicNames.begin(), PreLogicNames.end(), candidate) != PreLogicNames.end();
         ++n)
        candidate = base + "(" + IntToText(n) + ")";
    point.SetNameRaw(GetProject()->UniquePointName(candidate));
    PreLogicNames.push_back(candidate);
}

// measure -> (Name | Value | Picture | Type | From | To | FromEnd | FromScale | ToScale | Offset)* End
void OldOpen::ReadMeasureLines(MeasureType& measure)
{
    for (Line line = RequireLine(); line.key != kEnd; line = RequireLine()) SetMeasureField(measure, line);
}

void OldOpen::SetMeasureField(MeasureType& measure, const Line& line)
{
    const std::string& key = line.key;
    const std::string& value = line.value;
    if (key == "Name") {
        measure.SetNameRaw(value);
    } else if (key == "Value") {
        measure.Value = DecimalNumber(value);
        measure.SetConstant("OrigValue", measure.Value);
    } else if (key == "Picture") {
        measure.SetStringParam("Picture", PictureNameOf(value));  // a name only: reading never copies files
    } else if (key == "Type") {
        if (value == "CONDITIONAL") measure.SetConstant("Dependent", 1.0);
        measure.SetType(value.empty() || value == "CONDITIONAL" ? kStaticKind : value, false);
    } else if (key == "From" || key == "To") {
        measure.SetMeasureParam(key, value);
        measure.SetPointParam(key, value);
    } else if (key == "FromEnd") {
        measure.SetPointParam(key, value);
    } else if (key == "FromScale" || key == "ToScale" || key == "Offset") {
        measure.SetConstant(key, value.empty() ? 0.0 : DecimalNumber(value));
    }
}

// A view's object; dropped when the style already has an object of its name, or when it broke off.
void OldOpen::ReadDraw(StyleTree& style)
{
    auto object = std::make_unique<ObjectType>();
    ReadObjectLines(*object);
    object->RebuildHandlers();
    if (!m_objectNames[&style].insert(object->Name).second) return;
    m_lists.Append(style.Data.Objects, object.release());
}

// object -> (UseParent | Name | Text | Method | Marker | Group | Symbol | (Off|Width|TextHeight|TextAngle)
//            (Meas|Scale|Value) | Point vertices)* End
void OldOpen::ReadObjectLines(ObjectType& object)
{
    for (Line line = RequireLine(); line.key != kEnd; line = RequireLine()) SetObjectField(object, line);
}

void OldOpen::SetObjectField(ObjectType& object, const Line& line)
{
    const std::string& key = line.key;
    const std::string& value = line.value;
    static const std::pair<const char*, const std::string*> variables[] = {{"Off", &kOffsetVariable},
                                                                           {"Width", &kWidthVariable},
                                                                           {"TextHeight", &kHeightVariable},
                                                                           {"TextAngle", &kAngleVariable}};
    if (key == "UseParent") {
        object.UseParent = TolerantNumber(value) != 0.0;
    } else if (key == "Name") {
        object.Name = value;  // assigned directly: reading renames nothing else
    } else if (key == "Text") {
        object.SetText(value);
    } else if (key == "Method") {
        for (int32_t kind = kDrawObject; kind <= kInsertionObject; ++kind)
            if (value == ObjectKindName(kind)) object.Kind = kind;
    } else if (key == "Marker") {
        object.Marker = DecimalNumber(value) != 0.0;
    } else if (key == "Group") {
        object.Group = value == "(None)" ? std::string() : TrimLine(value);
    } else if (key == "Symbol") {
        object.Symbol = value;
    } else if (key == "Point") {
        ReadVertices(object, value);
    } else {
        for (const auto& [prefix, name] : variables) {
            const std::string start(prefix);
            if (key.compare(0, start.size(), start) != 0) continue;
            const std::string part = key.substr(start.size());
            if (part == "Meas")
                object.Variable(*name).Measure = value;
            else if (part == "Scale")
                object.Variable(*name).Divisor = DecimalNumber(value);
            else if (part == "Value")
                object.Variable(*name).Offset = DecimalNumber(value);
        }
    }
}

// vertices -> (Point | Type | Notch | NotchDir | PointX | PointY)* EndPnt; the first vertex names firstPoint.
void OldOpen::ReadVertices(ObjectType& object, const std::string& firstPoint)
{
    auto* vertex = new ConnectionType(nullptr, nullptr, firstPoint);
    m_lists.Append(object.Connections, vertex);
    for (Line line = RequireLine(); line.key != "EndPnt"; line = RequireLine()) {
        const std::string& key = line.key;
        if (key == "Point") {
            vertex = new ConnectionType(nullptr, nullptr, line.value);
            m_lists.Append(object.Connections, vertex);
        } else if (key == "Type") {
            vertex->Kind = IntegerNumber(line.value);
        } else if (key == "Notch") {
            vertex->Notch = IntegerNumber(line.value);
        } else if (key == "NotchDir") {
            vertex->NotchDir = IntegerNumber(line.value) != 0;
        } else if (key == "PointX") {
            vertex->PointX = DecimalNumber(line.value);
        } else if (key == "PointY") {
            vertex->PointY = DecimalNumber(line.value);
        }
    }
}

// symbol -> (Name | Draw object)* EndSymbol; the end of the input closes it.
void OldOpen::ReadSymbol()
{
    auto* symbol = new LWSymbolType;
    m_lists.Append<LWSymbolType>(GlobalSymbols(), symbol);
    Line line;
    while (ReadLine(line) && line.key != "EndSymbol") {
        if (line.key == "Name") {
            symbol->Name = line.value;
        } else if (line.key == "Draw") {
            auto* object = new ObjectType;
            m_lists.Append(symbol->Objects, object);
            ReadObjectLines(*object);
            object->RebuildHandlers();
        }
    }
}

// The logic points go right after their style's first point, in file order, and as inherited copies
// into every style below it.
void OldOpen::PlacePendingLogic()
{
    for (auto record = PendingPreLogic.rbegin(); record != PendingPreLogic.rend(); ++record) {
        StyleTree& style = *record->OwnerStyle;
        const pMacPointType reference = style.Data.Points.empty() ? nullptr : style.Data.Points.front();
        style.InsertPointAfter(record->LogicPoint, reference);
        style.AddPointToSubtree(*record->LogicPoint, reference.get(), false);
    }
    PendingPreLogic.clear();
}

}  // namespace lw

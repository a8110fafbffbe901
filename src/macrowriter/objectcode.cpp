// The statements of one object (creation, vertices, notches, names, layer), the expression of a
// measure-variable, statements per language, translated texts and the quoting of string literals.
#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "macrowriter/sections.h"
#include "model/objects.h"
#include "model/project.h"

#include <algorithm>

namespace lw {

namespace {

constexpr double kInchPerCm = 0.39370078740157477;  // 1 / 2.54
constexpr double kRadiansPerDegree = 0.0174532925199433;

bool ScalesPositions(const BufferedDrawing& drawing)
{
    return drawing.Mode != 0 && drawing.Metric;
}

// The measure-variable of the object, as a copy.
MeasVarType VariableCopy(ObjectType& object, const std::string& name)
{
    const MeasVarType& stored = object.Variable(name);
    MeasVarType copy(stored.Name);
    copy.Measure = stored.Measure;
    copy.Offset = stored.Offset;
    copy.Divisor = stored.Divisor;
    return copy;
}

std::string AngleText(const BufferedDrawing& drawing, ObjectType& object)
{
    return MeasVarExpression(drawing, VariableCopy(object, kAngleVariable), kRadiansPerDegree);
}

std::string TextHeight(const BufferedDrawing& drawing, ObjectType& object)
{
    MeasVarType height = VariableCopy(object, kHeightVariable);
    if (ScalesPositions(drawing)) {
        height.Offset *= kInchPerCm;
        height.Divisor /= kInchPerCm;
    }
    return MeasVarExpression(drawing, height, 1.0);
}

// The insertion's height or width: only the offset follows the unit.
std::string InsertionSize(const BufferedDrawing& drawing, ObjectType& object, const std::string& name)
{
    MeasVarType size = VariableCopy(object, name);
    if (drawing.Metric) size.Offset *= kInchPerCm;
    return MeasVarExpression(drawing, size, 1.0);
}

std::string CreationStatement(BufferedDrawing& drawing, ObjectType& object, const std::string& prefix)
{
    switch (object.Kind) {
        case kDrawObject:
            return "\n  " + prefix + "newobject(\"poly\");\n";
        case kTextObject: {
            const std::string a = AngleText(drawing, object);
            const std::string h = TextHeight(drawing, object);
            std::string text;
            for (int n = BufferedDrawing::FirstLanguage(); n < drawing.LanguageCount(); ++n) {
                text += drawing.LanguageSectionOpen(n, 0);
                text += "    " + prefix + "newobject(\"Text\",\"" + TranslatedText(drawing, object.Text, n) +
                        "\"," + a + "," + h + "," + h + ",\"Cutwright\");\n";
                text += drawing.LanguageSectionClose(0);
            }
            return text + "\n";
        }
        case kDimObject:
            return "\n  " + prefix + "newobject(\"DIM\",\"USELAYERCOLOR\",\"NONE\",\"SOLID_LINE\",0);\n";
        case kInsertionObject:
            return "\n  " + prefix + "newobject(\"SYMBOL\",\"" + QuotedText(object.Symbol) + "\"," +
                   AngleText(drawing, object) + "," + InsertionSize(drawing, object, kHeightVariable) + "," +
                   InsertionSize(drawing, object, kWidthVariable) + ",0,\"NONE\",\"SOLID_LINE\",0);\n";
        default:
            return std::string();
    }
}

std::string Coordinate(const BufferedDrawing& drawing, const std::string& array, int p,
                       const MeasVarType& offset)
{
    const std::string element = array + "[" + IntToText(p) + "]";
    const bool blank = offset.Measure == "(None)" && offset.Offset == 0.0;
    std::string text = blank ? element : "(" + element + "+" + MeasVarExpression(drawing, offset, 1.0) + ")";
    if (ScalesPositions(drawing)) text += "/2.54";
    return text;
}

// A vertex of a kind outside the four is drawn as a line vertex by the model, and written as one.
std::string VertexEnd(const ObjectType& object, const ConnectionType& vertex, bool last)
{
    switch (vertex.Kind) {
        case kArcStartVertex:
            return "\"XARC_START\");\n";
        case kArcCornerVertex:
            return "\"XARC_CORNER\");\n";
        case kOpenEndVertex:
            return "\"OPEN\");\n";
        default:
            return !object.Closed && last ? "\"OPEN\");\n" : "\"LINE\");\n";
    }
}

std::string NotchWord(int kind)
{
    static const char* const kWords[] = {"NONE", "NOTCH", "DBL_NOTCH", "TAB", "DBL_TAB", "BTN"};
    return kind >= 1 && kind <= 5 ? kWords[kind] : "NONE";
}

std::string VertexStatements(const BufferedDrawing& drawing, const ObjectType& object)
{
    std::string text;
    const LoomwiseDataClass& project = drawing.project();
    int position = 0;
    const int count = object.ConnectionCount();
    for (const ConnectionType* vertex : object.Connections) {
        ++position;
        if (!vertex) continue;
        const int p = project.PointNameIndex(vertex->PointName);
        text += "  current_point=addpoint(" + Coordinate(drawing, "x", p, vertex->XOffset) + "," +
                Coordinate(drawing, "y", p, vertex->YOffset) + "," +
                VertexEnd(object, *vertex, position == count);
        if (object.Kind == kDrawObject && vertex->Notch != 0 && vertex->Kind != kArcCornerVertex)
            text += "  notch_type(current_point,\"" + NotchWord(vertex->Notch) + "\"," +
                    (vertex->NotchDir ? "0" : "1") + ");\n";
    }
    return text;
}

}  // namespace

std::string CommentText(const std::string& name)
{
    std::string text = name;
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    return text;
}

// The scanner pairs a backslash with the character after it, and a backslash cannot pair with a line
// feed; the evaluator turns only a backslash and a double quote back into a quote. So a run of
// backslashes that ends the text or stands before a double quote or a line feed is made even (one
// more backslash when it is odd), and every double quote gets its backslash; a run before any other
// character is kept as it is and reads back unchanged.
std::string QuotedText(const std::string& text)
{
    std::string quoted;
    quoted.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            quoted += "\\\"";
            ++i;
        } else if (text[i] == '\\') {
            const size_t end = text.find_first_not_of('\\', i);
            const size_t run = (end == std::string::npos ? text.size() : end) - i;
            const bool mustPair = end == std::string::npos || text[end] == '"' || text[end] == '\n';
            quoted.append(run + (mustPair && run % 2 != 0 ? 1 : 0), '\\');
            i += run;
        } else if (text[i] == '\0') {
            ++i;  // the scanner reads a macro only up to its first NUL
        } else {
            quoted += text[i++];
        }
    }
    return quoted;
}

std::string MeasVarExpression(const BufferedDrawing& drawing, const MeasVarType& variable, double factor)
{
    const bool unit = IsEqual(1.0, factor, 0);
    // A name the project has no measurement of (one deleted since, or read from a file) has no
    // expression: the offset stands alone, as for no measurement, instead of a sum without its term.
    const std::string measure = variable.Measure.empty() || variable.Measure == "(None)"
                                    ? std::string()
                                    : drawing.project().MeasureExpression(variable.Measure, "");
    if (measure.empty()) return FormatNumber(unit ? variable.Offset : variable.Offset * factor);
    const std::string sum =
        FormatNumber(variable.Offset) + " + " + measure + "/" + FormatNumber(variable.Divisor);
    return unit ? sum : " (" + sum + ") * " + FormatNumber(factor);
}

std::string LanguageStatement(const BufferedDrawing& drawing, int n, const std::string& indent,
                              const std::string& statement)
{
    if (drawing.MultiLanguage) return indent + "if (lang == " + IntToText(n) + ") { " + statement + " }\n";
    return indent + statement;
}

std::string TranslatedText(const BufferedDrawing& drawing, const std::string& text, int n)
{
    const LoomwiseDataClass& project = drawing.project();
    return QuotedText(project.Translate(LoomwiseDataClass::LanguageName(n), text));
}

std::string WriteObject(BufferedDrawing& drawing, StyleTree* /*style*/, ObjectType& object)
{
    LoomwiseDataClass& project = drawing.project();
    const std::string k = IntToText(project.ObjectIndex(object.Name));
    const std::string prefix = "Obj[" + k + "] = ";
    std::string text = "\n  //Object " + CommentText(object.Name) + "\n";
    text += "  if (HideObj[" + k + "] == 0)\n    {\n";
    text += CreationStatement(drawing, object, prefix);
    text += VertexStatements(drawing, object);
    for (int n = BufferedDrawing::FirstLanguage(); n < drawing.LanguageCount(); ++n)
        text += LanguageStatement(
            drawing, n, "    ",
            "name_object(Obj[" + k + "],\"" + TranslatedText(drawing, object.Name, n) + "\");");
    if (drawing.Mode == 2) {
        const PieceType* piece = project.FindPieceOfObject(object.Name);
        text += "  layer(Obj[" + k + "], " + IntToText(piece ? piece->Index() : 0) + ");\n";
    }
    return text + "    }\n";
}

}  // namespace lw

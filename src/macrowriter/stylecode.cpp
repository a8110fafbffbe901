// The three functions of a style (style, points, objects) and the code of single points, logic points,
// logic loops and measurements that goes into them.
#include "foundation/lists.h"
#include "foundation/quoted.h"
#include "macrowriter/codecaches.h"
#include "macrowriter/sections.h"
#include "model/definitions.h"
#include "model/display.h"
#include "model/pointnames.h"
#include "model/project.h"

#include <unordered_set>
#include <vector>

namespace lw {

namespace {

const std::string kNoneMeasure = "(None)";

BufferedDrawing& CodeDrawing(BufferedDrawing& drawing)
{
    BufferedDrawing* current = CurrentBufferedDrawing();
    return current ? *current : drawing;
}

std::string ItemsCode(BufferedDrawing& drawing, StyleTree* style, const LWList<LoomwiseRoot>& items)
{
    std::string text;
    for (const pLoomwiseRoot& item : items)
        if (item) text += ItemCode(drawing, style, *item);
    return text;
}

std::string TrimmedTranslation(ParseMacroClass& translator, const std::string& code)
{
    return TrimBlank(translator.TranslateCode(code));
}

// Whether the point a measurement of the style waits for is there when the measurement's code comes: a
// point of the style once it is written, a name a result of one of its logic steps places once that step
// is written (as for a point: before it, the measurement would read where the start leaves the name),
// a point of an earlier piece when a wearer's choice for that piece computes it, whichever choice the run
// or the window's chain holds. The record of a name serves every style that has it: written only counts
// for the style's own points. Whether another style's name is waited for is answered as the whole
// analysis answers it (RecordedOnceAnalysed), whatever records a rename left behind.
bool PointThereFor(BufferedDrawing& drawing, StyleTree& style, const std::string& name)
{
    if (style.FindPoint(name)) {
        const BufferedPoint* point = drawing.PointList->Find(name);
        return point && point->written;
    }
    if (const MacPointType* step = StepPlacing(style, name)) {
        const BufferedPoint* record = drawing.PointList->FindPoint(*step);
        return record && record->written;
    }
    if (RecordedOnceAnalysed(drawing.project(), name))
        return PointReachesStyle(drawing.project(), style, name);
    // A point that a logic step's result places has no record, yet is there.
    if (theDisplay && !ResultPlacesPoint(drawing.project(), name))
        theDisplay->ShowMessage("Measurement " + Quote(name) + " not found", "Get Code Error");
    return true;
}

// Whether every point the measurement's kind names is there for this style (PointThereFor), and every
// measurement it depends on is written before it in the style function or asked by main() (the
// measurement that needs it refers to it, so main() asks it when it asks such measurements at all).
bool NeedsMet(BufferedDrawing& drawing, BufferedMeasure& record, StyleTree* style)
{
    if (style && record.measurement)
        for (const StringElement* entry : record.measurement->Points)
            if (entry && !PointThereFor(drawing, *style, entry->value)) return false;
    for (const std::string& name : record.measures.Names()) {
        const BufferedMeasure* needed = drawing.FindMeasure(name);
        if (needed && !needed->written &&
            !(needed->measurement && IsAskedInMainOnceReferenced(drawing, *needed->measurement)))
            return false;
    }
    return true;
}

// The records of the measurements that wait for any of the names, each once, in the order of the
// project's measurement list. The records are asked first, so that a point that no measurement waits
// for costs one pass.
std::vector<BufferedMeasure*> WaitingMeasures(BufferedDrawing& drawing, const std::vector<std::string>& names)
{
    std::unordered_set<BufferedMeasure*> waiting;
    for (const std::string& name : names)
        for (BufferedMeasure* each : drawing.MeasuresWaitingFor(name)) waiting.insert(each);
    std::vector<BufferedMeasure*> ordered;
    if (waiting.empty()) return ordered;
    for (const pMeasureType& measure : drawing.project().Measurements) {
        if (!measure || measure->Name == kNoneMeasure) continue;
        BufferedMeasure* record = drawing.FindMeasureOf(*measure);
        if (waiting.count(record)) ordered.push_back(record);
    }
    return ordered;
}

// The names whose measurements are written after the point's code: its own name, or for a logic step of
// the style the names its results place that no point of the style has.
std::vector<std::string> NamesComputedBy(const StyleTree* style, const MacPointType& point)
{
    if (!point.IsIf()) return {point.Name};
    std::vector<std::string> names;
    if (!style) return names;
    for (std::string& name : NamesStepPlaces(point))
        if (!style->FindPoint(name)) names.push_back(std::move(name));
    return names;
}

// The measurements at the head of a style function: those the style asks before any computed from
// them. In the first piece, whose head computes the measurements made from others, the asks come
// first wherever that code reads one; where it reads none, the two do not meet and keep the order
// macros always had. Elsewhere the measurements computed from the asked ones follow the asks.
std::string StyleMeasureHead(BufferedDrawing& drawing, StyleTree& style, bool firstPiece)
{
    std::string text;  // each part written after the one before, whose records it reads
    if (!firstPiece) {
        text = WriteStyleMeasureInputs(drawing, style);
        return text + WriteAskedMeasureCascade(drawing, style);
    }
    if (!StyleAsksSourceMeasure(drawing, style)) {
        text = WriteStyleMeasureCode(drawing, style);
        return text + WriteStyleMeasureInputs(drawing, style);
    }
    text = WriteStyleMeasureInputs(drawing, style);
    return text + WriteStyleMeasureCode(drawing, style);
}

}  // namespace

std::string WriteStyleFunctions(BufferedDrawing& drawing, StyleTree& style, bool firstPiece)
{
    std::string text;
    AppendStyleFunctions(drawing, style, firstPiece, text);
    return text;
}

void AppendStyleFunctions(BufferedDrawing& drawing, StyleTree& style, bool firstPiece, std::string& text)
{
    drawing.AnalyseStyleForWriting(style);
    const std::string name = style.MacroName();
    text += name +
            "()\n  {\n  do_counter=0;\n  do_max=0;\n  if (is_function(\"loomwise_write\"))\n    {\n"
            "    loomwise_write(\"" +
            name + "\");\n    }\n";
    text += StyleMeasureHead(drawing, style, firstPiece);
    text += "  " + name + "Points();\n  }\n\n";
    text += name + "Points()\n{\n";
    for (const pMacPointType& point : style.Data.Points) {
        if (!point) continue;
        text += "  //";
        text += CommentText(point->Name);
        text += "\n  ";
        text += PointCodeAndMeasures(drawing, &style, *point);
    }
    text += "  }\n\n";
    text += name + "Objects()\n{\n";
    for (ObjectType* object : style.Data.Objects)
        if (object) text += WriteObject(drawing, &style, *object);
    if (drawing.Mode == 1) text += StyleOffsetCode(drawing, style);
    text += "  }\n\n";
}

std::string PointCodeAndMeasures(BufferedDrawing& drawing, StyleTree* style, MacPointType& point)
{
    BufferedDrawing& current = CodeDrawing(drawing);
    BufferedPoint* record = drawing.PointList->FindPoint(point);
    if (record) drawing.MarkPointWritten(*record, style);
    std::string code = PointCode(current, style, point, nullptr);
    if (!record) return code;
    for (BufferedMeasure* waiting : WaitingMeasures(drawing, NamesComputedBy(style, point)))
        code += DependentMeasureCode(drawing, *waiting, style);
    if (!point.IsIf()) record->code = code;
    return code;
}

namespace {

// The point's own code appended to `out`, which holds the loop lines written before it: a logic step's
// test, a code point's translated code, or its kind's expanded template.
std::string AppendOwnCode(BufferedDrawing& drawing, StyleTree* style, MacPointType& point,
                          DefinitionClass* definition, LWParseMacroImp& translator, std::string out)
{
    if (point.IsIf()) return out + WriteIfPoint(drawing, style, point);
    if (point.GetType() == kCodeKind) {
        out += translator.TranslateCode(point.CodeData);
        return TrimBlank(out).empty() ? ";" : out;
    }
    if (!definition) definition = FindByName(PointWidgetList, point.GetType());
    if (!definition) return out;
    point.StorePointParam("Name", point.Name);
    return out + translator.ExpandTemplate(*definition, point);
}

}  // namespace

std::string PointCode(BufferedDrawing& drawing, StyleTree* style, MacPointType& point,
                      DefinitionClass* definition)
{
    static const std::string kLoopOpen = "  do_max = do_max + 20;\n  do_logic = 0;\n  do {\n";
    LWParseMacroImp translator(style);
    const bool loopEnd = drawing.JumpList.IsLoopEnd(point.Name);
    std::string out;
    // A loop that starts and ends at this step opens before the step closes it; one that starts here and
    // ends later opens after the closing of a loop that ends here.
    if (drawing.JumpList.IsOneStepLoop(point.Name)) out += kLoopOpen;
    if (loopEnd) {
        // A step without a condition holds no loop open: the loop ends after its first pass.
        const std::string condition =
            point.HasCondition() ? translator.TranslateCode(point.ConditionCode(true)) : "0";
        out += "  do_logic = " + condition + ";\n";
        out += WriteIfPoint(drawing, style, point);
        out += "  do_counter = do_counter + 1;\n  } while ( do_logic && do_counter <= do_max);\n";
    }
    if (drawing.JumpList.StartsLongerLoop(point.Name)) out += kLoopOpen;
    if (loopEnd) return out;
    return AppendOwnCode(drawing, style, point, definition, translator, std::move(out));
}

std::string WriteIfPoint(BufferedDrawing& drawing, StyleTree* style, MacPointType& point)
{
    // A step without a condition tests nothing, so neither of its result lists is run.
    if (!point.HasCondition()) return "//If Point here without a condition\n  ;\n";
    LWParseMacroImp translator(style);
    const std::string c1 = TrimmedTranslation(translator, point.ConditionCode(true));
    const std::string c2 = TrimBlank(point.ConditionCode(false));
    std::string text = "//If Point here\n  if( " + c1 + " )\n    {\n";
    if (!c2.empty()) text += "  if( " + TrimmedTranslation(translator, c2) + " )\n    {\n";
    text += point.True.empty() ? "    ;\n" : ItemsCode(drawing, style, point.True);
    text += "    }\n";
    const bool hasFalse = !point.False.empty();
    if (hasFalse) text += "  else    {\n" + ItemsCode(drawing, style, point.False) + "    }\n";
    if (!c2.empty()) {
        text += "    }\n";
        if (hasFalse) text += "  else    {\n" + ItemsCode(drawing, style, point.False) + "    }\n";
    }
    return text;
}

std::string ItemCode(BufferedDrawing& drawing, StyleTree* style, LoomwiseRoot& item)
{
    if (item.IsMeasure())
        return MeasureCode(drawing, style, static_cast<MeasureType&>(item), nullptr, item.IsWaterfall());
    // A result runs inside its step's test: it opens or closes none of the style's loops, even when it is
    // named like a point that does.
    LWParseMacroImp translator(style);
    return AppendOwnCode(drawing, style, static_cast<MacPointType&>(item), nullptr, translator, std::string());
}

std::string MeasureCode(BufferedDrawing& drawing, StyleTree* style, MeasureType& measure,
                        DefinitionClass* definition, bool cascade)
{
    std::string text;
    AppendMeasureCode(text, drawing, style, measure, definition, cascade);
    return text;
}

namespace {

// "  //Measurements name\n  Var[n]=code\n" of a measurement with a kind and a place in Var[]; empty for
// any other.
std::string OwnMeasureLine(BufferedDrawing& drawing, StyleTree* style, MeasureType& measure,
                           DefinitionClass* definition)
{
    std::string line;
    if (!definition) definition = FindByName(MeasureWidgetList, measure.GetType());
    if (!definition) return line;
    // A measurement outside the project's list (as a logic point's list can hold) has no place in
    // Var[] to be written to: like one without a definition, it is left out.
    const std::string expression = drawing.project().MeasureExpression(measure.Name, "");
    if (expression.empty()) return line;
    LWParseMacroImp translator(style);
    line += "  //Measurements ";
    line += CommentText(measure.Name);
    line += "\n  ";
    line += expression;
    line += '=';
    line += translator.ExpandTemplate(*definition, measure);
    while (static_cast<unsigned char>(line.back()) < 33) line.pop_back();  // the line ends in "=" at least
    line += '\n';
    return line;
}

// The measurement's line, written once while the drawing keeps them.
const std::string& KeptMeasureLine(BufferedDrawing& drawing, StyleTree* style, MeasureType& measure,
                                   std::string& fresh)
{
    std::unordered_map<const MeasureType*, BufferedDrawing::KeptLine>* kept = drawing.KeptMeasureLines();
    if (!kept || CodeCaches() == CodeCacheMode::Off)
        return fresh = OwnMeasureLine(drawing, style, measure, nullptr);
    BufferedDrawing::KeptLine& at = (*kept)[&measure];
    if (at.scope != drawing.SteadyScope()) {
        at.text = OwnMeasureLine(drawing, style, measure, nullptr);
        at.scope = drawing.SteadyScope();
        return at.text;
    }
    if (CodeCaches() == CodeCacheMode::Checked) {
        fresh = OwnMeasureLine(drawing, style, measure, nullptr);
        if (fresh != at.text) {
            NoteCodeCacheFault("the kept line of measurement " + measure.Name + " differs from its code");
            return fresh;
        }
    }
    NoteCodeCacheReuse();
    return at.text;
}

}  // namespace

void AppendMeasureCode(std::string& out, BufferedDrawing& drawing, StyleTree* style, MeasureType& measure,
                       DefinitionClass* definition, bool cascade)
{
    std::string fresh;
    const std::string& line = definition ? (fresh = OwnMeasureLine(drawing, style, measure, definition))
                                         : KeptMeasureLine(drawing, style, measure, fresh);
    if (line.empty()) return;
    out += line;
    if (BufferedMeasure* record = drawing.FindMeasureOf(measure)) drawing.MarkWritten(*record);
    if (cascade) AppendMeasurements(out, drawing, style, measure);
}

std::string DependentMeasureCode(BufferedDrawing& drawing, BufferedMeasure& record, StyleTree* style)
{
    if (!record.measurement || !NeedsMet(drawing, record, style)) {
        record.code.clear();
        return std::string();
    }
    record.code = MeasureCode(drawing, style, *record.measurement, nullptr, true);
    drawing.NoteMeasureMarked(record);
    return record.code;
}

}  // namespace lw

// The complete macro of the open project, section by section in its fixed order.
#include "macrowriter/codecaches.h"
#include "macrowriter/sections.h"
#include "model/display.h"
#include "model/popups.h"
#include "model/project.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lw {

namespace {

void WriteHead(BufferedDrawing& drawing)
{
    LoomwiseDataClass& project = drawing.project();
    drawing.Append("\n");
    drawing.Append(WriteDeclarations(drawing));
    drawing.Append(project.VarCodeText());
    drawing.Append(WriteVarCode(drawing));
    drawing.Append("\n" + BufferedDrawing::EmptySection() + "\n");
    drawing.Append("initDefs()\n  {\n  ;\n" + project.InitCodeText() + "  }\n\n");
    drawing.Append("initCode()\n  {\n  ;\n" + WriteWidgetInitCode() + "  }\n\n");
}

void WriteMain(BufferedDrawing& drawing)
{
    LoomwiseDataClass& project = drawing.project();
    drawing.Append(
        "main()\n  {\n  double read;\n  initDefs();\n  initCode();\n  init_xarc_array();\n"
        "  lang = get_language();\n  metric  = unit_mode();\n");
    drawing.Append(WriteLanguageGuard());
    drawing.Append(WriteLoadSymbolCalls());
    if (!project.Measurements.empty() && project.Measurements.back() &&
        project.Measurements.back()->Name != "(None)")
        drawing.Append("  metric = unit_mode();\n");
    for (PieceType* piece : project.Pieces) RebuildPopups(*piece);
    drawing.Append(WriteFlowDispatch(drawing) + "\n");
    WriteMeasureTables(drawing);
    for (PieceType* piece : project.Pieces) drawing.Append(WriteFlowCalls(drawing, *piece, ""));
    for (PieceType* piece : project.Pieces) drawing.Append(WriteFlowCalls(drawing, *piece, "Objects"));
    drawing.Append(WriteGroups(drawing));
    if (project.GetAutoArrange()) drawing.Append(WriteArrangement(drawing));
    drawing.Append("  run_command(\"ZOOMALL\");\n  }\n\n");
}

void WriteFunctions(BufferedDrawing& drawing)
{
    LoomwiseDataClass& project = drawing.project();
    WritePopups(drawing);
    WriteForward(drawing);
    WriteBackward(drawing);
    const PieceType* first = project.FirstPiece();
    for (PieceType* piece : project.Pieces)
        for (int n = 0; StyleTree* style = piece->StyleAt(n, false); ++n)
            AppendStyleFunctions(drawing, *style, piece == first, drawing.Output);
    drawing.Append(project.FuncCodeText(drawing.Translator.get()));  // the writer's own translator
    WriteHelperRoutines(drawing);
    WriteMetricRoutines(drawing);
}

// A macro file's styles that read points they do not have, said once for the whole macro: the
// measurements among them are not written into those styles' functions. An item that reads a point of
// an earlier piece that some choices lack is said once for each such choice.
void ReportUnreachedPoints(const BufferedDrawing& drawing)
{
    if (drawing.Mode == 0 || !theDisplay) return;
    const Message text = Joined(UnreachedPoints(drawing.project()).MacroLines(), "\n");
    if (!text.Empty()) theDisplay->ShowMessage(text, "Get Code Error");
}

// Ends a generation however its sections end: a section that fails leaves neither the popups built for
// this macro nor the buffer's generation state behind for the next one.
class GenerationScope {
public:
    explicit GenerationScope(BufferedDrawing& drawing) : m_drawing(drawing) { drawing.BeginGeneration(); }
    ~GenerationScope()
    {
        m_drawing.project().Popups.Flush(true);
        m_drawing.EndGeneration();
    }
    GenerationScope(const GenerationScope&) = delete;
    GenerationScope& operator=(const GenerationScope&) = delete;

private:
    BufferedDrawing& m_drawing;
};

}  // namespace

void GenerateMacro(BufferedDrawing& drawing)
{
    const GenerationScope generation(drawing);
    LoomwiseDataClass& project = drawing.project();
    const LoomwiseDataClass::SteadyObjects steady(project);
    const SteadyStyleIndex steadyStyles(project);
    const BufferedDrawing::SteadyMeasures steadyMeasures(drawing);
    WriteHead(drawing);
    WriteMain(drawing);
    WriteFunctions(drawing);
    ReportUnreachedPoints(drawing);
}

}  // namespace lw

// The macro writer's services: generation into build buffers, translators and the reference tables.
#include "macrowriter/macrowriter.h"

#include "macrowriter/referencetables.h"
#include "macrowriter/sections.h"
#include "macrowriter/translation.h"

#include "foundation/paths.h"
#include "foundation/textfiles.h"

#include <filesystem>
#include <utility>

namespace lw {

void GenerateMacroText(BufferedDrawing& drawing)
{
    GenerateMacro(drawing);
}

std::string MacroWriter::GenerateMacro(int mode, bool metric, bool createMacro)
{
    if (mode == 0) {
        // The previous buffer goes before the new one is filled, so that the new records take the
        // memory the old ones leave rather than pages the process never touched; and the text grows in
        // the previous text's storage, which is about its length, rather than through fresh memory
        // each time it doubles.
        std::string storage;
        if (m_projectDrawing) storage.swap(m_projectDrawing->Output);
        m_projectDrawing.reset();
        BufferedDrawing& drawing = ProjectDrawing();
        drawing.Output.swap(storage);
        drawing.Output.clear();
        GenerateMacroText(drawing);
        return drawing.Output;  // the project's buffer keeps its text
    }
    BufferedDrawing drawing(mode);
    drawing.Metric = metric;
    drawing.MultiLanguage = createMacro;
    GenerateMacroText(drawing);
    return std::move(drawing.Output);  // the buffer lives for this call only
}

std::string MacroWriter::GenerateMacroFile(const std::string& macroPath, bool metric,
                                           std::vector<std::string>& kept)
{
    BufferedDrawing drawing(1);
    drawing.Metric = metric;
    drawing.MultiLanguage = true;
    const std::filesystem::path folder = std::filesystem::path(NativePath(macroPath)).parent_path();
    drawing.Companions.folder = folder.empty() ? "." : folder.string();  // a name alone: here
    drawing.Companions.replaces = false;
    EnsureDirectory(drawing.Companions.folder);  // the macro's folder, made before its companions go in
    GenerateMacroText(drawing);
    kept = std::move(drawing.Companions.kept);
    return std::move(drawing.Output);
}

BufferedDrawing& MacroWriter::ProjectDrawing()
{
    if (!m_projectDrawing) m_projectDrawing = std::make_unique<BufferedDrawing>(0);
    return *m_projectDrawing;
}

std::unique_ptr<LWParseMacro> MacroWriter::NewLWParseMacro(StyleTree* style)
{
    return lw::NewLWParseMacro(style);
}

void MacroWriter::BuildReferenceTables()
{
    lw::BuildReferenceTables();
}

void MacroWriter::FreeReferenceTables()
{
    lw::FreeReferenceTables();
}

}  // namespace lw

// The macro writer as the model reaches it: generation of macro text, translators, reference tables.
#pragma once

#include "macrowriter/buffereddrawing.h"
#include "model/writerservices.h"

#include <memory>
#include <string>
#include <vector>

namespace lw {

class MacroWriter : public MacroWriterServices {
public:
    // Generates with a buffer of the mode: mode 0 replaces the project's own buffer, which stays for
    // the style evaluation; other modes use a buffer that lives for this call only.
    std::string GenerateMacro(int mode, bool metric, bool createMacro) override;
    // The macro that Create Macro makes (mode 1, every language), for a file at macroPath: the
    // pictures and notes it names go beside that file, and none replaces a file already there; kept
    // receives those left as they were that differ from the copy.
    std::string GenerateMacroFile(const std::string& macroPath, bool metric, std::vector<std::string>& kept);
    std::unique_ptr<LWParseMacro> NewLWParseMacro(StyleTree* style) override;
    void BuildReferenceTables() override;
    void FreeReferenceTables() override;

    // The project's own buffer (mode 0); made on first use.
    BufferedDrawing& ProjectDrawing();

private:
    std::unique_ptr<BufferedDrawing> m_projectDrawing;
};

// The whole macro text of the open project into the buffer.
void GenerateMacroText(BufferedDrawing& drawing);

}  // namespace lw

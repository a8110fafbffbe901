// What the model needs of the macro writer: the project's macro text, the reference translator and
// the reference tables. The macro writer implements these; tests install fakes.
#pragma once

#include <memory>
#include <string>

namespace lw {

class StyleTree;

// The translator of item references in user code, bound to a style node or to none.
class LWParseMacro {
public:
    virtual ~LWParseMacro() = default;
    // Turns "@Object[n].Hide", "@Point[n].X", "@Measure[n].Value" and the like into their macro
    // array forms; a text without such references comes back unchanged. Writes the result back into
    // text and also returns it.
    virtual std::string TranslateMembers(std::string& text) = 0;
};

// The macro writer's services, reached through theMacroWriter.
class MacroWriterServices {
public:
    virtual ~MacroWriterServices() = default;
    // A macro build buffer of the mode (0: the project's own buffer) with the metric and create-macro
    // flags; generates the whole macro text of the current project and answers it.
    virtual std::string GenerateMacro(int mode, bool metric, bool createMacro) = 0;
    // A new translator bound to the style node, or to none for null; owned by the caller.
    virtual std::unique_ptr<LWParseMacro> NewLWParseMacro(StyleTree* style) = 0;
    // Builds the member tables of the reference translation; once, before the first project.
    virtual void BuildReferenceTables() = 0;
    // Deletes those tables; once, after the last project.
    virtual void FreeReferenceTables() = 0;
};

// The writer of the process; the application installs it at start-up.
extern MacroWriterServices* theMacroWriter;

// Installs another writer for its lifetime (tests) and puts the previous one back afterwards.
class ScopedMacroWriter {
public:
    explicit ScopedMacroWriter(MacroWriterServices* writer) : m_previous(theMacroWriter)
    {
        theMacroWriter = writer;
    }
    ~ScopedMacroWriter() { theMacroWriter = m_previous; }
    ScopedMacroWriter(const ScopedMacroWriter&) = delete;
    ScopedMacroWriter& operator=(const ScopedMacroWriter&) = delete;

private:
    MacroWriterServices* m_previous;
};

}  // namespace lw

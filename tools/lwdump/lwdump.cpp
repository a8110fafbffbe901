// lwdump: writes the project file of a brand-new project, or reads a project file (".lw4", or an older
// ".mpj") into a fresh project and writes it again as ".lw4" (no widget definitions are applied), or
// opens a project as Open does and writes its macro as Create Macro does.
#include "macrowriter/macrowriter.h"
#include "macrowriter/projectinterpreter.h"
#include "macrowriter/referencetables.h"
#include "model/definitions.h"
#include "model/display.h"
#include "model/interpreter.h"
#include "model/lwdfiles.h"
#include "model/project.h"
#include "projectfiles/projectio.h"

#include "foundation/textfiles.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

int Usage()
{
    std::fputs(
        "usage: lwdump --new OUT\n       lwdump --resave IN OUT\n       lwdump --macro IN OUT [--defs DIR]\n",
        stderr);
    return 2;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "lwdump: %s\n", message.c_str());
    return 1;
}

int Write(const std::string& out)
{
    if (!lw::WriteProjectFile(out)) return Fail("cannot write " + out);
    return 0;
}

int Resave(const std::string& in, const std::string& out)
{
    if (!lw::FileExists(in)) return Fail("no file " + in);
    const lw::ProjectReadOutcome outcome = lw::ReadProjectFile(in);
    if (!outcome.ok) return Fail(outcome.message);
    if (!outcome.complete) return Fail("the project " + in + " breaks off before its end");
    return Write(out);
}

// Reads one widget definition file into the list; false when there is no such file or it cannot be read.
bool LoadDefinitions(const std::string& path, lw::DefinitionList& target)
{
    if (!lw::FileExists(path)) return false;
    lw::LoadDefinition reader(path, target);
    reader.Parse();
    return reader.loaded();
}

// The project at IN opened as Open opens it, with the default widget definitions of the folder when
// one is given, and its macro written to OUT as Create Macro writes it.
int Macro(const std::string& in, const std::string& out, const std::string& definitions)
{
    if (!definitions.empty()) {
        const std::string measures = definitions + "/DefaultMeasure.lwd";
        const std::string points = definitions + "/DefaultPoint.lwd";
        if (!LoadDefinitions(measures, lw::MeasureWidgetList)) return Fail("cannot read " + measures);
        if (!LoadDefinitions(points, lw::PointWidgetList)) return Fail("cannot read " + points);
    }
    // The writer and the interpreter as the program has them, so that the fresh project of Open makes,
    // parses and runs its own macro and the project's custom code is loaded into its interpreter.
    lw::MacroWriter writer;
    const lw::ScopedMacroWriter installed(&writer);
    lw::ProjectInterpreters interpreters;
    const lw::ScopedInterpreters installedInterpreters(&interpreters);
    lw::BuildReferenceTables();
    std::string name = in;
    if (!lw::FileExists(in) || !lw::OpenProjectFile(name)) return Fail("cannot read " + in);
    const bool metric = lw::theDisplay && lw::theDisplay->IsMetric();  // no display here: inches
    const bool written = lw::WriteTextFile(out, writer.GenerateMacro(1, metric, true));
    lw::FreeReferenceTables();
    return written ? 0 : Fail("cannot write " + out);
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "--new" && argc == 3) {
            lw::NewProject();
            return Write(argv[2]);
        }
        if (command == "--resave" && argc == 4) return Resave(argv[2], argv[3]);
        if (command == "--macro" && argc == 4) return Macro(argv[2], argv[3], "");
        if (command == "--macro" && argc == 6 && std::string(argv[4]) == "--defs")
            return Macro(argv[2], argv[3], argv[5]);
        return Usage();
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}

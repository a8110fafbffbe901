// lwdump: writes the project file of a brand-new project, or reads a project file (".lw4", or an older
// ".mpj") into a fresh project and writes it again as ".lw4" (no widget definitions are applied), or
// opens a project as Open does and writes its macro as Create Macro does, or imports a trace of an
// edit run into it as the program does after the run and writes the project, or evaluates every style of
// a project as its style window first shows it and lists what the evaluation computed.
#include "consoledisplay.h"
#include "drawing/drawingdata.h"
#include "drawing/drawobject.h"
#include "macrolang/genericvar.h"
#include "macrowriter/macrocheck.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/projectinterpreter.h"
#include "macrowriter/referencetables.h"
#include "model/definitions.h"
#include "model/display.h"
#include "model/interpreter.h"
#include "model/lwdfiles.h"
#include "model/project.h"
#include "model/runtimeservices.h"
#include "projectfiles/projectio.h"
#include "runtime/borlandhost.h"
#include "runtime/builtintable.h"
#include "runtime/runtime.h"
#include "runtime/styleevaluation.h"
#include "tooloutput.h"
#include "traceimport/traceimport.h"

#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "foundation/textfiles.h"
#include "foundation/xml.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

int Usage()
{
    std::fputs(
        "usage: lwdump --new OUT\n       lwdump --resave IN OUT\n       lwdump --macro IN OUT [--defs DIR]\n"
        "       lwdump --import-trace IN TRACE OUT [--defs DIR]\n       lwdump --evaluate IN [--defs DIR]\n",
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
    lw::Message reason;
    if (!lw::WriteProjectFile(out, &reason)) return Fail("cannot write " + out + ": " + reason.Text());
    return 0;
}

int Resave(const std::string& in, const std::string& out)
{
    if (!lw::NativeFileExists(in)) return Fail("no file " + in);
    const lw::ProjectReadOutcome outcome = lw::ReadProjectFile(in);
    if (!outcome.ok) return Fail(outcome.message.Text());
    if (!outcome.complete) return Fail("the project " + in + " breaks off before its end");
    return Write(out);
}

// "cannot read PATH", with the reason after it when the file is too large to hold (other reasons are
// left out, as they always were).
std::string CannotRead(const std::string& path, const std::string& reason = "")
{
    return "cannot read " + path + (reason == lw::kFileTooLarge ? ": " + reason : "");
}

// Reads one widget definition file into the list; empty when it was read, else the message: "cannot
// read PATH" when there is no such file or it cannot be read, followed by what is wrong when its
// elements do not nest.
std::string LoadDefinitions(const std::string& path, lw::DefinitionList& target)
{
    const std::string unreadable = "cannot read " + path;
    if (!lw::FileExists(path)) return unreadable;
    lw::LoadDefinition reader(path, target);
    reader.Parse();
    if (!reader.loaded()) return CannotRead(path, reader.readFailure().Text());
    if (const lw::XMLDamage& damage = reader.damage()) return unreadable + ": " + damage.FileMessage().Text();
    return "";
}

// The default widget definitions of the folder, when one is given; the message when one is missing or
// damaged.
std::string LoadDefaultDefinitions(const std::string& definitions)
{
    if (definitions.empty()) return "";
    const std::string measures = LoadDefinitions(definitions + "/DefaultMeasure.lwd", lw::MeasureWidgetList);
    if (!measures.empty()) return measures;
    return LoadDefinitions(definitions + "/DefaultPoint.lwd", lw::PointWidgetList);
}

// The writer and the interpreter as the program has them while one lives, so that the fresh project of
// Open makes, parses and runs its own macro and the project's custom code is loaded into its
// interpreter.
class ProgramServices {
public:
    ProgramServices() : m_writerInstalled(&m_writer), m_interpretersInstalled(&m_interpreters)
    {
        lw::BuildReferenceTables();
    }
    ~ProgramServices() { lw::FreeReferenceTables(); }
    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

    lw::MacroWriter& writer() { return m_writer; }

private:
    lw::MacroWriter m_writer;
    lw::ScopedMacroWriter m_writerInstalled;
    lw::ProjectInterpreters m_interpreters;
    lw::ScopedInterpreters m_interpretersInstalled;
};

// The project at IN opened as Open opens it, with the default widget definitions of the folder when
// one is given, and its macro written to OUT as Create Macro writes it, the pictures and notes it names
// beside OUT; a macro that does not parse is said, with exit 1, as Create Macro says it. The tool
// writes nothing else: a file beside OUT named like a picture or a note stays as it is, and one that
// differs from it is said, with exit 1.
int Macro(const std::string& in, const std::string& out, const std::string& definitions)
{
    const std::string missing = LoadDefaultDefinitions(definitions);
    if (!missing.empty()) return Fail(missing);
    ProgramServices services;
    std::string name = in;
    if (!lw::NativeFileExists(in) || !lw::OpenProjectFile(name)) return Fail("cannot read " + in);
    const bool metric = lw::theDisplay && lw::theDisplay->IsMetric();  // no display here: inches
    std::vector<std::string> kept;
    const std::string macro = services.writer().GenerateMacroFile(out, metric, kept);
    try {
        lw::WriteTextFile(out, macro);
    } catch (const lw::FileError& error) {
        return Fail("cannot write " + out + ": " + error.reason().Text());
    }
    int code = 0;
    for (const std::string& path : kept) code = Fail(path + " is there already and was not replaced");
    // Written as Create Macro writes it; one that does not parse is not made, as Create Macro says.
    if (const std::optional<lw::SyntaxFault> fault = lw::CheckMacroSyntax(macro))
        return Fail(lw::SyntaxFaultText(*fault, "the macro " + lw::QuotePath(out)).Text());
    return code;
}

// The messages of --import-trace: the import report on standard output as it is, every other message
// on standard error as "CAPTION: TEXT".
class ImportDisplay : public lwtools::ConsoleDisplay {
public:
    void ShowText(const lw::Message& text, const lw::Message& caption, bool editable) override
    {
        if (caption.View() != lw::kImportReportCaption) {
            ConsoleDisplay::ShowText(text, caption, editable);
            return;
        }
        lwtools::WriteOutput(text.Text());
        lwtools::FlushOutput();
    }
};

// The refresh after an import as the program makes it: every style in evaluation order rebuilt into a
// fresh drawing, with the dependency records made anew since the import changed the project. Only the
// messages of the evaluations show.
class ImportHost : public lw::TraceImportHost {
public:
    void RefreshAll() override
    {
        for (const lw::PieceStyle& entry : lw::StylesInEvaluationOrder())
            lw::RebuildStyleDrawing(entry.style, std::make_shared<lw::BorlandGraphicsClass>(entry.style),
                                    true);
    }
};

// The unit and arrangement settings, read into the project as start-up reads them from the settings
// store. The store writes its file back when it goes; the tool changes no setting and leaves the
// user's file alone, so the store is let go over a scratch file instead.
void LoadStartupSettings()
{
    lw::GetProject()->LoadSettings();
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("lwdump-settings-" + lw::IntToText(getpid()) + ".cfg");
    lw::theSettings().LoadPath(scratch.string());
    lw::ReleaseSettings();
    std::error_code ignored;
    std::filesystem::remove(scratch, ignored);
}

// "cannot read PATH" when the file is missing or cannot be read whole (an empty file can), with the
// reason after it when the file is too large to hold; empty when it can be read. A FIFO or a device is
// refused without waiting for a writer.
std::string ReadFailure(const std::string& path)
{
    if (!lw::FileExists(path)) return CannotRead(path);
    try {
        lw::ReadNativeFile(lw::NativePath(path));
    } catch (const lw::FileError& error) {
        return CannotRead(path, error.reason().Text());
    }
    return "";
}

// The project at IN opened as Open opens it (see Macro), the trace imported as the program imports it
// after an edit run, the project written to OUT.
int ImportTraceInto(const std::string& in, const std::string& trace, const std::string& out,
                    const std::string& definitions)
{
    if (const std::string failure = ReadFailure(trace); !failure.empty()) return Fail(failure);
    const std::string missing = LoadDefaultDefinitions(definitions);
    if (!missing.empty()) return Fail(missing);
    ImportDisplay display;
    const lw::ScopedDisplay shown(&display);
    ImportHost host;
    const lw::ScopedTraceImportHost installedHost(&host);
    LoadStartupSettings();
    // The built-ins and the run time's services as the program installs them at start-up, so that the
    // project's own code runs on Open as it does there.
    lw::InstallBuiltins();
    lw::LoomwiseRuntime runtime;
    const lw::ScopedRuntime installedRuntime(&runtime);
    ProgramServices services;
    std::string name = in;
    if (!lw::NativeFileExists(in) || !lw::OpenProjectFile(name)) return Fail("cannot read " + in);
    lw::ImportTrace(trace, true);
    return Write(out);
}

// One evaluated style: its points, the measurements, the objects it can use and its new drawing.
void PrintEvaluatedStyle(const lw::PieceStyle& entry)
{
    const lw::StyleTree& style = *entry.style;
    lwtools::WriteOutput("style " + entry.piece->GetName() + "/" + style.Data.Caption + "\n");
    for (const lw::pMacPointType& point : style.Data.Points)
        if (point)
            lwtools::WriteOutput("point " + point->Name + " " + lw::NumberText(point->X) + " " +
                                 lw::NumberText(point->Y) + "\n");
    for (const lw::pMeasureType& measure : lw::GetProject()->Measurements)
        if (measure && !measure->HasType(lw::kNoneName))
            lwtools::WriteOutput("measure " + measure->Name + " " + lw::NumberText(measure->Value) + "\n");
    for (lw::AllObjIter it(entry.style); it.IsValid(); it.Next())
        lwtools::WriteOutput("object " + it.Get()->Name + (it.Get()->Hidden ? " hidden\n" : " shown\n"));
    int objects = 0;
    if (style.Drawing)
        for (const lw::ObjectClass* object = style.Drawing->Head(); object; object = object->Next())
            ++objects;
    lwtools::WriteOutput("drawing " + lw::IntToText(objects) + "\n");
    lwtools::FlushOutput();
}

// The project at IN opened as Open opens it (see ImportTraceInto), then each style in evaluation order
// evaluated into a fresh drawing as its style window first shows it (the dependency records and marks
// made anew) and listed; messages go to standard error and the next style follows.
int Evaluate(const std::string& in, const std::string& definitions)
{
    const std::string missing = LoadDefaultDefinitions(definitions);
    if (!missing.empty()) return Fail(missing);
    lwtools::ConsoleDisplay display;
    const lw::ScopedDisplay shown(&display);
    LoadStartupSettings();
    lw::InstallBuiltins();
    lw::LoomwiseRuntime runtime;
    const lw::ScopedRuntime installedRuntime(&runtime);
    ProgramServices services;
    std::string name = in;
    if (!lw::NativeFileExists(in) || !lw::OpenProjectFile(name)) return Fail("cannot read " + in);
    for (const lw::PieceStyle& entry : lw::StylesInEvaluationOrder()) {
        lw::RebuildStyleDrawing(entry.style, std::make_shared<lw::BorlandGraphicsClass>(entry.style), true);
        PrintEvaluatedStyle(entry);
    }
    return 0;
}

// What the command line asks for, done; answers the exit code.
int Run(int argc, char** argv)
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
        if (command == "--import-trace" && argc == 5) return ImportTraceInto(argv[2], argv[3], argv[4], "");
        if (command == "--import-trace" && argc == 7 && std::string(argv[5]) == "--defs")
            return ImportTraceInto(argv[2], argv[3], argv[4], argv[6]);
        if (command == "--evaluate" && argc == 3) return Evaluate(argv[2], "");
        if (command == "--evaluate" && argc == 5 && std::string(argv[3]) == "--defs")
            return Evaluate(argv[2], argv[4]);
        return Usage();
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    lwtools::StartTool();  // a write past the file size limit fails with its reason
    const int code = Run(argc, argv);
    if (!lwtools::FinishOutput("lwdump") && code == 0) return 1;
    return code;
}

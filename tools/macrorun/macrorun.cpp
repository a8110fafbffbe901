// macrorun: checks a macro file from the command line; with --tree prints the parsed program.
#include "foundation/errors.h"
#include "foundation/failuretext.h"
#include "foundation/textfiles.h"
#include "macrolang/parse.h"
#include "macrorun_run.h"
#include "tooloutput.h"

#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct Options {
    bool tree = false;
    std::optional<std::string> budget;  // step budget of a run, as given
    std::string file;
};

constexpr const char* kUsage = "usage: macrorun [--tree] [--budget N] FILE\n";

// What --help prints: the usage line, then what the program does with a macro and what it answers.
constexpr const char* kHelp =
    "\n"
    "Runs a macro of the drafting program (FILE, read as 8-bit text) with Loomwise's own interpreter,\n"
    "the way a wearer's run would go, without the drafting program and without a user.\n"
    "\n"
    "  --tree      only parse FILE and print the parsed program; nothing is run\n"
    "  --budget N  stop a run after N steps (default 100000000)\n"
    "  --help      print this text\n"
    "\n"
    "A run calls main() and answers every question of the macro itself: each dialog is confirmed\n"
    "with the values the macro offers (every measurement keeps its default), a pop-up list answers\n"
    "its first entry, a choice among pictures its first picture (the first style a piece offers),\n"
    "no measurement table is found, a point to click is the origin, the language is English and the\n"
    "unit inches. Messages the macro shows go to standard error as CAPTION: TEXT. After the run\n"
    "every global variable is printed, one a line: name = value, or name[i] = value for each\n"
    "element of an array (Var[] holds the measurements, Flow[] the chosen style of each piece, x[]\n"
    "and y[] the points).\n"
    "\n"
    "Exit status: 0 the macro ran to its end (or --tree parsed it); 1 a syntax error, reported as\n"
    "\"line L: syntax error\"; 2 a command line or FILE that cannot be used; 3 a run-time error, its\n"
    "text on standard error (the globals are still printed); 4 the step budget ran out.\n";

void Usage()
{
    std::fputs(kUsage, stderr);
}

bool AsksForHelp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help") return true;
    return false;
}

// The command line, or nothing (after printing the usage) when it is not understood.
std::optional<Options> ReadOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--tree") {
            options.tree = true;
        } else if (arg == "--budget" && i + 1 < argc) {
            options.budget = argv[++i];
        } else if (!arg.starts_with("--") && options.file.empty()) {
            options.file = arg;
        } else {
            return std::nullopt;
        }
    }
    if (options.file.empty()) return std::nullopt;
    return options;
}

// The bytes of a pipe named on the command line (a FIFO, /dev/stdin fed by a pipe, a process
// substitution), read to their end: the user who names a pipe here means it to be read.
std::optional<std::string> ReadPipe(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool IsPipe(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// The file's bytes as 8-bit text; nothing when it cannot be read (missing, a folder, a device, a file
// that fails while being read, or one too large for memory), with the reason given when the file is too
// large to hold. Every file but a pipe goes through the program's one reader.
std::optional<std::string> ReadBytes(const std::string& path, std::string& reason)
{
    try {
        if (IsPipe(path)) return ReadPipe(path);
        return lw::ReadNativeFile(path);
    } catch (const lw::FileError& error) {
        if (error.reason() == lw::kFileTooLarge) reason = error.reason().Text();
    } catch (const std::bad_alloc&) {
        reason = lw::kFileTooLarge;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// What the command line asks for, done; answers the exit code.
int Run(int argc, char** argv)
{
    if (AsksForHelp(argc, argv)) {
        lwtools::WriteOutput(kUsage);
        lwtools::WriteOutput(kHelp);
        return 0;
    }
    const std::optional<Options> options = ReadOptions(argc, argv);
    if (!options) {
        Usage();
        return 2;
    }
    std::string reason;
    const std::optional<std::string> text = ReadBytes(options->file, reason);
    if (!text) {
        std::fprintf(stderr, "macrorun: cannot read %s%s%s\n", options->file.c_str(),
                     reason.empty() ? "" : ": ", reason.c_str());
        return 2;
    }
    // Memory running out anywhere ends the run as a run-time error, never as an abort.
    try {
        const lw::ParseOutcome parsed = lw::ParseMacroProgram(*text);
        if (parsed.syntaxError()) {
            std::fprintf(stderr, "line %d: syntax error\n", parsed.errorLine);
            return 1;
        }
        if (options->tree) {
            parsed.root->WriteText(lwtools::WriteOutput);
            return 0;
        }
        return RunMacro(*text, options->budget);
    } catch (const std::bad_alloc&) {
        std::fflush(stdout);
        std::fwrite(lw::kOutOfMemoryError.data(), 1, lw::kOutOfMemoryError.size(), stderr);
        std::fputc('\n', stderr);
        return 3;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    lwtools::StartTool();  // output past the file size limit is reported, not ended by the signal
    const int code = Run(argc, argv);
    // Output that could not be written whole is an output the command line cannot use.
    if (!lwtools::FinishOutput("macrorun") && code == 0) return 2;
    return code;
}

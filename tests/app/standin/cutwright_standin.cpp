// cutwright_standin: plays Cutwright for the main window's tests. It writes what it was given to the log
// ($STANDIN_LOG, one "key=value" line each): "cwd=" the working folder, "arg=" each argument, "macro="
// and "commands=" ("present" or "missing") for the macro (the first argument) and the command list
// ($STANDIN_COMMANDS). With STANDIN_MODE=fail it then exits 1 and writes nothing else. Otherwise it copies
// $STANDIN_TRACE to the -TraceCommand= path, writes the -SaveDrawing= file and, in a test run (no
// -Loomwise), the ".mdt" beside the macro (logged as "mdt="); it exits 0.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

const char* Presence(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::exists(path, error) ? "present" : "missing";
}

// The text after the option, when the argument starts with it.
bool OptionValue(std::string_view argument, std::string_view option, std::string& value)
{
    if (argument.substr(0, option.size()) != option) return false;
    value = std::string(argument.substr(option.size()));
    return true;
}

// The path up to the last "." of its file name, then ".mdt".
std::string TestDrawingPath(const std::string& macro)
{
    fs::path path(macro);
    path.replace_extension(".mdt");
    return path.string();
}

}  // namespace

int main(int argc, char** argv)
{
    std::ofstream log(Environment("STANDIN_LOG"), std::ios::binary | std::ios::app);
    std::error_code error;
    log << "cwd=" << fs::current_path(error).string() << "\n";
    std::string macro;
    std::string trace;
    std::string drawing;
    bool edit = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        log << "arg=" << argument << "\n";
        if (i == 1) macro = argument;
        if (argument == "-Loomwise") edit = true;
        OptionValue(argument, "-TraceCommand=", trace);
        OptionValue(argument, "-SaveDrawing=", drawing);
    }
    log << "macro=" << Presence(macro) << "\n";
    log << "commands=" << Presence(Environment("STANDIN_COMMANDS")) << "\n";
    log.flush();
    if (Environment("STANDIN_MODE") == "fail") return 1;
    const std::string recorded = Environment("STANDIN_TRACE");
    if (!trace.empty() && !recorded.empty())
        fs::copy_file(recorded, trace, fs::copy_options::overwrite_existing, error);
    if (error) std::cerr << "cutwright_standin: cannot copy the trace: " << error.message() << "\n";
    if (!drawing.empty()) std::ofstream(drawing, std::ios::binary) << "drawing of " << macro << "\n";
    if (!edit && !macro.empty()) {
        std::ofstream(TestDrawingPath(macro), std::ios::binary) << "test run\n";
        log << "mdt=" << TestDrawingPath(macro) << "\n";
    }
    return error ? 1 : 0;
}

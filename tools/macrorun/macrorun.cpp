// macrorun: checks a macro file from the command line; with --tree prints the parsed program.
#include "foundation/failuretext.h"
#include "macrolang/parse.h"
#include "macrorun_run.h"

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

void Usage()
{
    std::fputs("usage: macrorun [--tree] [--budget N] FILE\n", stderr);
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

// The file's bytes as 8-bit text, read in one go when the file has a size; nothing when it cannot be
// read (a folder, a file that fails while being read, or one too large for memory).
std::optional<std::string> ReadBytes(const std::string& path)
{
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        in.seekg(0, std::ios::end);
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        if (size < 0) {  // a pipe or another stream without a size: read to its end
            in.clear();
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (in.bad()) return std::nullopt;
            return bytes;
        }
        std::string bytes(static_cast<size_t>(size), '\0');
        in.seekg(0);
        if (!in.read(bytes.data(), size)) return std::nullopt;
        return bytes;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = ReadOptions(argc, argv);
    if (!options) {
        Usage();
        return 2;
    }
    const std::optional<std::string> text = ReadBytes(options->file);
    if (!text) {
        std::fprintf(stderr, "macrorun: cannot read %s\n", options->file.c_str());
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
            parsed.root->WriteText(
                [](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), stdout); });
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

// Fuzz target of the trace import: any bytes, as a trace file, import into the fixture project without
// fault, and the project then writes and reads back; the one-pass undo rule keeps what the literal scan
// keeps, over the input's own command words and over a word list taken from its bytes.
#include "../tests/traceimport/traceproject.h"

#include "model/iterators.h"
#include "model/neutraldisplay.h"
#include "model/symbols.h"
#include "projectfiles/projectio.h"
#include "traceimport/traceimport.h"
#include "traceimport/undopass.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string ScratchPath(const char* extension)
{
    return (std::filesystem::temp_directory_path() /
            ("traceimport_fuzz_" + std::to_string(getpid()) + extension))
        .string();
}

// The undo rule as stated: an examined "UNDO" goes with the entry before it (a first one alone), and
// the scan starts again at the second entry.
std::vector<std::size_t> LiteralScan(const std::vector<std::string>& words)
{
    std::vector<std::pair<std::string, std::size_t>> entries;
    for (std::size_t i = 0; i < words.size(); ++i) entries.emplace_back(words[i], i);
    std::size_t i = 0;
    while (i < entries.size()) {
        if (entries[i].first == "UNDO") {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            if (i > 0) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i - 1));
            i = 0;
        }
        ++i;
    }
    std::vector<std::size_t> kept;
    for (const auto& entry : entries) kept.push_back(entry.second);
    return kept;
}

void CheckUndoRule(const std::vector<std::string>& words)
{
    if (lw::EntriesKeptByUndo(words) != LiteralScan(words)) std::abort();
}

// The command words of the trace's entries, when every one can be read.
void CheckUndoRuleOnTrace(const std::string& path)
{
    lw::ReadCommandYaml trace(false);
    trace.LoadFromFile(path);
    std::vector<std::string> words;
    try {
        for (std::size_t i = 0; i < trace.EntryCount(); ++i) words.push_back(trace.CommandNameAt(i));
    } catch (const std::exception&) {
        return;  // an entry that is a list: the import shows "Type Error" instead
    }
    CheckUndoRule(words);
}

void CheckProjectWritesAndReadsBack()
{
    lw::EachObject objects;
    while (lw::ObjectType* object = objects.Next())
        for (const lw::ConnectionType* vertex : object->Connections)
            if (!vertex->Handler()) std::abort();
    const std::string path = ScratchPath(".lw4");
    if (!lw::WriteProjectFile(path)) std::abort();
    if (!lw::ReadProjectFile(path).ok) std::abort();
    std::remove(path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string trace = ScratchPath(".trc");
    if (std::FILE* file = std::fopen(trace.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    lw::NeutralDisplay display;
    const lw::ScopedDisplay shown(&display);
    lwtest::BuildTraceProject();
    lw::ImportTrace(trace, true);
    CheckProjectWritesAndReadsBack();
    lw::ClearSymbols();

    CheckUndoRuleOnTrace(trace);
    std::vector<std::string> words;
    for (std::size_t i = 0; i < bytes.size() && i < 64; ++i)
        words.push_back(static_cast<unsigned char>(bytes[i]) & 1u ? "UNDO" : "A");
    CheckUndoRule(words);
    std::remove(trace.c_str());
    return 0;
}

// The undo pass of a trace import, in one pass over the command words.
#include "traceimport/undopass.h"

#include "traceimport/tracereader.h"

namespace lw {

namespace {

const std::string kUndoWord = "UNDO";

}  // namespace

std::vector<std::size_t> EntriesKeptByUndo(const std::vector<std::string>& words)
{
    std::vector<std::size_t> kept;
    bool removed = false;  // once true, an entry arriving while nothing is kept lands first unexamined
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool examined = !kept.empty() || !removed;
        if (!examined || words[i] != kUndoWord) {
            kept.push_back(i);
            continue;
        }
        if (!kept.empty()) kept.pop_back();
        removed = true;
    }
    return kept;
}

void RemoveUndoneEntries(ReadCommandYaml& trace)
{
    std::vector<std::string> words;
    words.reserve(trace.EntryCount());
    for (std::size_t i = 0; i < trace.EntryCount(); ++i) words.push_back(trace.CommandNameAt(i));
    trace.KeepEntries(EntriesKeptByUndo(words));
}

}  // namespace lw

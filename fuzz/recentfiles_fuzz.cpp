// Fuzz target of the recent-files list: any file reads into a list of non-empty paths without line
// feeds, and the list, written and read again, is the same list.
#include "app/recentfiles.h"
#include "scratchfile.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = ScratchFile("recentfiles", "-in");
    WriteFile(input, data, size);
    lw::RecentFileList list(-1);
    if (!list.Load(input)) std::abort();
    size_t lines = 1;
    for (size_t i = 0; i < size; ++i) lines += data[i] == '\n';
    if (static_cast<size_t>(list.Count()) > lines) std::abort();
    for (const std::string& path : list.Paths())
        if (path.empty() || path.find('\n') != std::string::npos) std::abort();

    const std::string again = ScratchFile("recentfiles", "-again");
    if (!list.Save(again)) std::abort();
    lw::RecentFileList reread(-1);
    if (!reread.Load(again) || reread.Paths() != list.Paths()) std::abort();
    // A list cut to its maximum keeps its first paths.
    lw::RecentFileList cut(size % 5);
    if (!cut.Load(again)) std::abort();
    cut.Cut();
    if (static_cast<size_t>(cut.Count()) != std::min<size_t>(size % 5, list.Paths().size())) std::abort();
    if (!std::equal(cut.Paths().begin(), cut.Paths().end(), list.Paths().begin())) std::abort();
    unlink(input.c_str());
    unlink(again.c_str());
    return 0;
}

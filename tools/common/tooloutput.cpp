// The standard output of the command-line tools: a failed write is reported with the system's reason.
#include "tooloutput.h"

#include "foundation/textfiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lwtools {

namespace {

int firstError = 0;  // the errno of the first failed write, 0 while all went well

void Remember(int error)
{
    if (firstError == 0) firstError = error != 0 ? error : EIO;
}

}  // namespace

void StartTool()
{
    lw::IgnoreFileSizeSignal();
}

void WriteOutput(std::string_view bytes)
{
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) Remember(errno);
}

void FlushOutput()
{
    errno = 0;
    if (std::fflush(stdout) != 0) Remember(errno);
}

bool FinishOutput(const char* program)
{
    FlushOutput();
    if (firstError == 0 && std::ferror(stdout)) Remember(EIO);
    if (firstError == 0) return true;
    std::fprintf(stderr, "%s: cannot write the standard output: %s\n", program, std::strerror(firstError));
    return false;
}

}  // namespace lwtools

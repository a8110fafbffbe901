// lwdump: writes the project file of a brand-new project, or reads a project file (".lw4", or an older
// ".mpj") into a fresh project and writes it again as ".lw4". No widget definitions are applied.
#include "model/project.h"
#include "projectfiles/projectio.h"

#include "foundation/textfiles.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

int Usage()
{
    std::fputs("usage: lwdump --new OUT\n       lwdump --resave IN OUT\n", stderr);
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
        return Usage();
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}

// The program's version and build texts for the About box.
#include "app/programversion.h"

#include "app/fileversion.h"

namespace lw {

std::string ProgramFileVersion()
{
    return LW_FILE_VERSION;
}

std::string BuildDateText()
{
    return __DATE__;  // the day this file was compiled
}

VersionAndBuild SplitFileVersion(const std::string& fileVersion)
{
    const size_t dot = fileVersion.rfind('.');
    if (dot == std::string::npos) return {fileVersion, {}};
    return {fileVersion.substr(0, dot), fileVersion.substr(dot + 1)};
}

}  // namespace lw

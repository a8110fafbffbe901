// The program's version and build texts for the About box: the file version the build gives, the
// build date, and the split of a file version into the version and the build number.
#pragma once

#include <string>

namespace lw {

// The project version padded to four parts, e.g. "0.1.0.0".
std::string ProgramFileVersion();
// The date of the build as the compiler gives it: "Mmm dd yyyy", the day padded with a blank.
std::string BuildDateText();

struct VersionAndBuild {
    std::string version;  // up to the last "."
    std::string build;    // after the last "."
};
// "4.5.2.1" gives "4.5.2" and "1"; a text without a "." is all version.
VersionAndBuild SplitFileVersion(const std::string& fileVersion);

}  // namespace lw

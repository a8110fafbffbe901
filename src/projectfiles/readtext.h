// Texts as the project file readers take them: lenient numbers, picture names and file extensions.
#pragma once

#include <string>
#include <string_view>

namespace lw {

// The longest leading decimal number of the text after leading blanks and control characters, as the C
// library's atof reads it (sign, digits, ".", exponent); 0 when the text does not begin with one.
double LenientReal(std::string_view text);

// A measurement's picture name as a project file gives it: the bare name of a path (folder and
// extension dropped), any other text unchanged.
std::string PictureNameOf(const std::string& text);

// The extension of a file name: from the last "." of its final component (after the last "/", "\" or
// ":") to the end, the "." included; empty when that component has no ".".
std::string ProjectFileExtension(const std::string& path);

// Whether the name is that of an older text project: its extension is ".mpj" in any letter case.
bool IsOlderProjectName(const std::string& path);

}  // namespace lw

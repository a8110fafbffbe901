// Composition and splitting of paths. Both "\" and "/" separate folders; composed paths use "/".
#pragma once

#include <string>

namespace lw {

std::string CombinePath(const std::string& a, const std::string& b, const std::string& c = "",
                        const std::string& d = "");
std::string FullPathName(const std::string& path);
std::string CombineFullPath(const std::string& a, const std::string& b, const std::string& c = "",
                            const std::string& d = "");
std::string CombineIfDirectory(const std::string& folder, const std::string& name);
std::string ExtractDirectory(const std::string& path);
std::string ExtractName(const std::string& path);
std::string ExtractExtension(const std::string& path);
std::string FileNameWithoutExtension(const std::string& path, bool nameOnly);
std::string ChangeExtension(const std::string& path, const std::string& extension);
std::string DoubleBackslashes(const std::string& text);

// The path as this system's file functions open it: every "\" turned into "/". A drive prefix such
// as "C:" has no meaning here: CombinePath treats it as rooted and FileNameWithoutExtension as the end
// of the folder part, but FullPathName keeps it as an ordinary first folder name.
std::string NativePath(const std::string& path);

}  // namespace lw

// Where the program finds its folders: its own folder, the Documents folder, the personal files folders.
#include "foundation/folders.h"

#include "foundation/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace lw {

namespace {

// The value of an environment variable; an empty value counts as none.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WithoutTrailingSeparator(std::string path)
{
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

// The full file name of the running program; empty when the system does not tell.
std::string ExecutablePath()
{
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return "";
        if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

// The folder of the running program; the current folder when the system does not tell.
std::string ExecutableFolder()
{
    std::string executable = ExecutablePath();
    if (executable.empty()) return ".";
    std::string folder = ExtractDirectory(executable);
    return folder.empty() ? std::string("/") : folder;  // a program in the root folder
}

}  // namespace

std::string ProgramFolder()
{
    std::string folder = Environment("LOOMWISE_PROGRAM_DIR");
    return WithoutTrailingSeparator(FullPathName(folder.empty() ? ExecutableFolder() : folder));
}

std::string ProgramFilePath(const std::string& name)
{
    return CombineFullPath(ProgramFolder(), name);
}

std::string ProgramRelativePath(const std::string& part1, const std::string& part2)
{
    return FullPathName(CombineFullPath(ProgramFolder(), "../", part1, part2));
}

std::string HostProgramFolder()
{
    return ProgramRelativePath("Cutwright 7_5", "");
}

std::string DocumentsFolder()
{
    for (const char* name : {"LOOMWISE_DOCUMENTS", "XDG_DOCUMENTS_DIR"}) {
        std::string folder = Environment(name);
        if (!folder.empty()) return folder;
    }
    std::string home = Environment("HOME");
    if (home.empty()) return "/";
    std::string documents = CombinePath(home, "Documents");
    return IsFolder(documents) ? documents : home;
}

std::string PersonalFilesFolder(bool withTrailingSeparator)
{
    std::string folder = CombineFullPath(DocumentsFolder(), "Cutwright", "Personal Files");
    return withTrailingSeparator ? folder + "/" : folder;
}

std::string PersonalFilePath(const std::string& name)
{
    return PersonalFilesFolder(true) + name;
}

std::string PersonalFullPath(const std::string& subFolder, const std::string& name)
{
    return CombineFullPath(PersonalFilePath(subFolder), name);
}

std::string PersonalSubFolderPath(const std::string& subFolder)
{
    return JoinPath(PersonalFilesFolder(false), subFolder);
}

std::string PersonalSubFolderFile(const std::string& subFolder, const std::string& name)
{
    return JoinPath(JoinPath(PersonalFilesFolder(true), subFolder), name);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return CombineIfDirectory(folder, name);
}

std::string ReadRegistrySetting(const std::string& /*key*/, const std::string& /*name*/)
{
    return "";
}

}  // namespace lw

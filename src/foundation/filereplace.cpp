// Replacing a file whole or not at all: a temporary file beside the target, renamed over it when complete.
#include "foundation/filereplace.h"

#include "foundation/failuretext.h"
#include "foundation/textfiles.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lw {

namespace fs = std::filesystem;

namespace {

// Why the file at the path (a final target) may not be replaced; empty when it may or is not there.
std::string TargetRefusal(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return "";  // a new file: the folder decides
    if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(info.st_mode)) return kNotRegularFile;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return kReadOnlyFile;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return errno == EACCES ? kReadOnlyFile : std::strerror(errno);
    return "";
}

// The new file takes the permission bits of the file it replaces and, where the system allows, its
// owner and group (the group alone when only that may be given). A new name takes the bits of the
// model file when one is given, else an ordinary file's.
void KeepAttributes(const std::string& target, const std::string& file, const std::string& model)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) {
        TakePermissionsOf(model.empty() ? target : model, file);
        return;
    }
    if (::chown(file.c_str(), info.st_uid, info.st_gid) != 0 &&
        ::chown(file.c_str(), static_cast<uid_t>(-1), info.st_gid) != 0) {
        // The writer owns the new file: the bits below still hold.
    }
    ::chmod(file.c_str(), info.st_mode & 07777);
}

// Hands the file's bytes to the device, so that a failure the system reports only then (a full disk
// behind a network) fails the write too, and the file never takes the target's place half stored.
bool Flush(const std::string& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return flushed;
}

// Fills the temporary file and flushes it; false with the reason when it could not be filled whole.
bool Fill(const FileFill& fill, const std::string& temp, std::string& reason)
{
    errno = 0;
    try {
        if (fill(temp) && Flush(temp)) return true;
    } catch (const std::exception& failure) {
        reason = FailureText(failure).Text();  // memory running out is said in words
        return false;
    }
    reason = errno != 0 ? std::strerror(errno) : "the file cannot be written";
    return false;
}

}  // namespace

std::string FinalTarget(const std::string& name, std::string& reason)
{
    fs::path target = name;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(target, error)) || error) return target.string();
        const fs::path link = fs::read_symlink(target, error);
        if (error) {
            reason = error.message();
            return "";
        }
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    reason = std::strerror(ELOOP);
    return "";
}

std::string ReplaceRefusal(const std::string& name)
{
    std::string reason;
    const std::string target = FinalTarget(name, reason);
    return target.empty() ? reason : TargetRefusal(target);
}

bool ReplaceFileWhole(const std::string& name, const FileFill& fill, std::string& reason,
                      const std::string& model)
{
    reason.clear();
    const std::string target = FinalTarget(name, reason);
    if (target.empty()) return false;
    reason = TargetRefusal(target);
    if (!reason.empty()) return false;
    const std::string temp = TemporaryFileBeside(target, ".lwsave.");
    if (temp.empty()) {
        reason = std::strerror(errno);
        return false;
    }
    bool replaced = Fill(fill, temp, reason);
    if (replaced) {
        KeepAttributes(target, temp, model);
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            reason = std::strerror(errno);
            replaced = false;
        }
    }
    if (!replaced) ::unlink(temp.c_str());
    return replaced;
}

bool WriteFileWhole(const std::string& name, const std::string& bytes, std::string& reason)
{
    return ReplaceFileWhole(
        name, [&bytes](const std::string& temp) { return WriteAllBytes(temp, bytes); }, reason);
}

bool WriteToDescriptor(int fd, const void* data, size_t size)
{
    const auto* next = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, next, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        next += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool WriteAllBytes(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = WriteToDescriptor(fd, bytes.data(), bytes.size());
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written) {
        errno = writeError;
        return false;
    }
    return closed;
}

}  // namespace lw

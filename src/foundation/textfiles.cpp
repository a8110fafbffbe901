// Whole-file text input and output, line reading, file existence, copying and deletion, small text helpers.
#include "foundation/textfiles.h"

#include "foundation/errors.h"
#include "foundation/filereplace.h"
#include "foundation/paths.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace lw {

namespace {

constexpr size_t kMaxLineLength = 1023;

std::string ErrnoText()
{
    return std::strerror(errno);
}

// The byte that ends a line or counts as blank: codes 0 to 32.
bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string TrimBlanks(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// Copies source over target whole or not at all, as every file is written, so that a failed copy
// leaves the old target as it was.
void ReplaceByCopy(const std::string& source, const std::string& target)
{
    std::string reason;
    const std::string native = NativePath(source);
    // A source that is no regular file, such as a FIFO, is refused as the reader refuses it, before
    // anything is made beside the target.
    if (IsSpecialFile(native)) throw FileError("copy " + QuotePath(source) + " to", target, kNotRegularFile);
    // The source's failure keeps its own message (it quotes the source itself), not a quote of its text.
    Message failure;
    const bool copied = ReplaceFileWhole(
        NativePath(target),
        [&native, &failure](const std::string& temp) {
            try {
                return WriteAllBytes(temp, ReadNativeFile(native));
            } catch (const LWError& error) {
                failure = error.message();
                throw;
            }
        },
        reason);
    if (!copied) throw FileError("copy to", target, failure.Empty() ? Message(Quote(reason)) : failure);
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return fs::equivalent(NativePath(a), NativePath(b), ec) && !ec;
}

}  // namespace

std::string TemporaryFileBeside(const std::string& target, const std::string& prefix)
{
    const std::string folder = fs::path(target).parent_path().string();
    std::string pattern = (folder.empty() ? "." : folder) + "/" + prefix + "XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return std::string();
    ::close(fd);
    return pattern;
}

void TakePermissionsOf(const std::string& target, const std::string& file)
{
    std::error_code error;
    fs::perms perms = fs::status(target, error).permissions();
    if (error || perms == fs::perms::unknown) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        perms = static_cast<fs::perms>(0666 & ~mask);
    }
    fs::permissions(file, perms, error);
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

bool WriteTextFile(const std::string& path, const std::string& text)
{
    EnsureDirectory(ExtractDirectory(path));
    std::string reason;
    if (!WriteFileWhole(NativePath(path), text, reason)) throw FileError("write", path, Quote(reason));
    return true;
}

std::string ReadTextFile(const std::string& path)
{
    if (!FileExists(path)) return "";
    return ReadNativeFile(NativePath(path));
}

namespace {

std::atomic<std::uint64_t> g_largestReadableFile{0};  // 0: the default

// The kilobytes after the key in the text of /proc/meminfo, in bytes.
std::optional<std::uint64_t> MeminfoBytes(std::string_view text, std::string_view key)
{
    size_t at = text.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    at += key.size();
    while (at < text.size() && text[at] == ' ') ++at;
    std::uint64_t kilobytes = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), kilobytes);
    if (error != std::errc()) return std::nullopt;
    return kilobytes * 1024;
}

// The memory the machine can still give: what it counts as available and its free swap; nothing when
// the system does not say. Read here by plain calls: the one reader asks this before it reads.
std::optional<std::uint64_t> AvailableMemory()
{
    const int fd = ::open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char buffer[8192];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (got <= 0) return std::nullopt;
    const std::string_view text(buffer, static_cast<size_t>(got));
    const std::optional<std::uint64_t> available = MeminfoBytes(text, "MemAvailable:");
    if (!available) return std::nullopt;
    return *available + MeminfoBytes(text, "SwapFree:").value_or(0);
}

// What the process can hold at most: its address-space limit, and the memory the machine can still
// give (where the system does not say, all its memory and swap).
std::uint64_t MemoryTheProcessCanHold()
{
    std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        most = std::min<std::uint64_t>(most, limit.rlim_cur);
    if (const std::optional<std::uint64_t> available = AvailableMemory()) return std::min(most, *available);
    struct sysinfo machine {};
    if (::sysinfo(&machine) == 0 && machine.totalram > 0) {
        const std::uint64_t unit = machine.mem_unit ? machine.mem_unit : 1;
        most = std::min(most, (static_cast<std::uint64_t>(machine.totalram) + machine.totalswap) * unit);
    }
    return most;
}

// A file this small is always taken without asking the system what memory it has left: every reading
// at start-up and of pictures and definitions would otherwise pay for that question.
constexpr std::uint64_t kAlwaysReadable = 64ull << 20;

// Whether a file of the size is more than the process can hold (or than the limit a test set).
bool TooLargeToHold(std::uint64_t size)
{
    const std::uint64_t set = g_largestReadableFile.load(std::memory_order_relaxed);
    if (set != 0) return size > set;
    return size > kAlwaysReadable && size > MemoryTheProcessCanHold();
}

// Reads the open file to its end into the text, in blocks; the reason when a read fails.
std::string ReadToEnd(int fd, std::string& text)
{
    char block[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got > 0) {
            text.append(block, static_cast<size_t>(got));
        } else if (got == 0) {
            return "";
        } else if (errno != EINTR) {
            return ErrnoText();
        }
    }
}

// The refusal of a file that is no regular file or too large to hold; empty for one that may be read.
std::string ReadRefusal(int fd, struct stat& info)
{
    if (::fstat(fd, &info) != 0) return ErrnoText();
    if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(info.st_mode)) return kNotRegularFile;
    if (TooLargeToHold(static_cast<std::uint64_t>(info.st_size))) return kFileTooLarge;
    return "";
}

}  // namespace

std::uint64_t LargestReadableFile()
{
    const std::uint64_t set = g_largestReadableFile.load(std::memory_order_relaxed);
    return set != 0 ? set : MemoryTheProcessCanHold();
}

void SetLargestReadableFile(std::uint64_t bytes)
{
    g_largestReadableFile.store(bytes, std::memory_order_relaxed);
}

std::string ReadNativeFile(const std::string& nativePath)
{
    // Opened without waiting, so that a FIFO without a writer is refused rather than waited for.
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw FileError("read", nativePath, Quote(ErrnoText()));
    struct stat info {};
    std::string reason = ReadRefusal(fd, info);
    // In blocks into a text sized once from the file's length; a file that grows meanwhile is read on.
    // Memory running out for it (or for a file grown past what a text holds) refuses the file as one
    // too large to hold.
    std::string text;
    if (reason.empty()) {
        try {
            if (info.st_size > 0) text.reserve(static_cast<size_t>(info.st_size));
            reason = ReadToEnd(fd, text);
        } catch (const std::bad_alloc&) {
            reason = kFileTooLarge;
        } catch (const std::length_error&) {
            reason = kFileTooLarge;
        }
    }
    ::close(fd);
    if (!reason.empty()) {
        std::string().swap(text);  // the memory goes back before the failure is reported
        throw FileError("read", nativePath, Quote(reason));
    }
    return text;
}

namespace {

// Takes the next line from the buffer: up to the next line feed (consumed, not stored) or the end of the
// text or 1023 stored characters. A carriage return right before the line feed is dropped. The flag
// tells whether the end of the text was met.
std::string TakeLine(std::streambuf& buf, bool& atEnd)
{
    constexpr auto eof = std::char_traits<char>::eof();
    std::string line;
    atEnd = false;
    for (;;) {
        int c = buf.sgetc();
        if (c == eof) {
            atEnd = true;
            break;
        }
        if (c == '\n') {
            buf.sbumpc();
            break;
        }
        if (line.size() == kMaxLineLength && c != '\r') break;  // the rest comes as a further line
        buf.sbumpc();
        if (c == '\r' && buf.sgetc() == '\n') continue;  // CR LF ends the line at the LF
        if (line.size() == kMaxLineLength) {             // a lone CR begins the next line
            buf.sungetc();
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    return line;
}

}  // namespace

// At the end of the file the following call closes the stream and gives the empty text.
std::string ReadLine(std::ifstream& stream)
{
    if (!stream.is_open()) return "";
    if (stream.eof()) {
        stream.close();
        return "";
    }
    bool atEnd = false;
    std::string line = TakeLine(*stream.rdbuf(), atEnd);
    if (atEnd) stream.setstate(std::ios::eofbit);
    return line;
}

std::string ReadLine(std::istringstream& stream)
{
    if (stream.eof()) return "";
    bool atEnd = false;
    std::string line = TakeLine(*stream.rdbuf(), atEnd);
    if (atEnd) stream.setstate(std::ios::eofbit);
    return line;
}

bool LineWalker::Next(std::string_view& line)
{
    if (m_start >= m_text.size()) return false;
    size_t end = m_text.find('\n', m_start);
    if (end == std::string_view::npos) end = m_text.size();
    line = m_text.substr(m_start, end - m_start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    m_start = end + 1;
    return true;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    LineWalker walker(text);
    for (std::string_view line; walker.Next(line);) lines.emplace_back(line);
    return lines;
}

bool FileExists(const std::string& path)
{
    return NativeFileExists(NativePath(path));
}

bool NativeFileExists(const std::string& nativePath)
{
    if (nativePath.empty()) return false;
    std::error_code ec;
    fs::file_status status = fs::status(nativePath, ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

bool IsSpecialFile(const std::string& nativePath)
{
    struct stat info {};
    if (nativePath.empty() || ::stat(nativePath.c_str(), &info) != 0) return false;
    return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

bool DeleteFileIfExists(const std::string& path)
{
    if (FileExists(path)) {
        std::error_code ec;
        fs::remove(NativePath(path), ec);
    }
    return FileExists(path);
}

bool EnsureDirectory(const std::string& path)
{
    if (path.empty()) return false;
    if (FileExists(path)) return true;
    std::error_code ec;
    fs::create_directories(NativePath(path), ec);
    return true;
}

void CopyFileChecked(const std::string& source, const std::string& target, bool overwrite)
{
    if (!overwrite && FileExists(target)) return;
    if (source == target) return;
    if (!FileExists(source)) return;
    if (SameFile(source, target)) return;  // two spellings of one file: copying would lose it
    ReplaceByCopy(source, target);
}

void CopyToExtension(const std::string& path, const std::string& extension)
{
    CopyFileChecked(path, FileNameWithoutExtension(path, false) + "." + extension, true);
}

std::string ReplaceAll(const std::string& text, const std::string& oldText, const std::string& newText)
{
    if (oldText.empty()) return text;
    std::string result;
    size_t from = 0;
    for (size_t at = text.find(oldText); at != std::string::npos; at = text.find(oldText, from)) {
        result.append(text, from, at - from);
        result += newText;
        from = at + oldText.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

std::string QuoteIfBlank(const std::string& text)
{
    if (text.find(' ') == std::string::npos) return text;
    return "\"" + text + "\"";
}

// Field n (1-based) of a line whose fields are separated by the delimiter; double quotes switch the
// delimiter off and on and are dropped; only the last field of the line is trimmed.
std::string DelimitedField(const std::string& line, char delimiter, int n)
{
    const char stops[] = {delimiter, '"'};
    int field = 1;
    bool inQuotes = false;
    std::string accumulated;
    size_t from = 0;
    for (;;) {
        size_t at = line.find_first_of(stops, from, 2);
        // The rest after the stop must hold no line feed, as "(.*)$" cannot cross one.
        if (at == std::string::npos || line.find('\n', at + 1) != std::string::npos) break;
        accumulated.append(line, from, at - from);
        from = at + 1;
        if (line[at] == '"') {
            inQuotes = !inQuotes;
        } else if (inQuotes) {
            accumulated.push_back(delimiter);
        } else if (field == n) {
            return accumulated;
        } else {
            ++field;
            accumulated.clear();
        }
    }
    if (field != n) return "";
    return accumulated + TrimBlanks(line.substr(from));
}

}  // namespace lw

// Whole-file text input and output, line reading, file existence, copying and deletion, small text helpers.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// Files. Texts are 8-bit Windows-1252 bytes, written and read without any conversion.
// Failures of the file system raise FileError (foundation/errors.h), which names the path.
// WriteTextFile makes the folder when it is missing and replaces the file whole or not at all
// (foundation/filereplace.h): a failure leaves the old file as it was and says why.
bool WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);  // "" when no file exists at the path
// The next line of the stream: up to a line feed, without it and a carriage return before it, at most
// 1023 characters (the rest comes as a further line). The line that meets the end of the text sets the
// stream's end flag; a file stream is closed by the call after it.
std::string ReadLine(std::ifstream& stream);
std::string ReadLine(std::istringstream& stream);  // the same over a text already read
// The text cut at each line feed, a carriage return before it removed; a last line without a line
// feed is a line too.
std::vector<std::string> SplitLines(const std::string& text);
// The same lines one at a time, as views into the text, so that a whole file read as one text is held
// once: no copy of its lines is made.
class LineWalker {
public:
    explicit LineWalker(std::string_view text) : m_text(text) {}
    // The next line; false at the end of the text.
    bool Next(std::string_view& line);

private:
    std::string_view m_text;
    size_t m_start = 0;
};
bool FileExists(const std::string& path);
// The same for a path that is already the system's own (a name from a file dialog or the command
// line): a backslash in it is part of a file name.
bool NativeFileExists(const std::string& nativePath);
// The whole file at a path of the system's own, read without waiting: anything but a regular file
// (after links are followed), such as a FIFO or a device, raises FileError with kNotRegularFile, a file
// too large to hold with kFileTooLarge, as a missing or unreadable file raises it with the system's
// reason. The bytes are read once into the text returned, which callers take over by moving.
std::string ReadNativeFile(const std::string& nativePath);
// Whether something that is neither a regular file nor a folder lies at the path of the system's own,
// after links are followed: a FIFO, a device or a socket, which no file operation here reads or replaces.
bool IsSpecialFile(const std::string& nativePath);
inline constexpr const char* kNotRegularFile = "the file is not a regular file";
// A file larger than the process can hold is refused by ReadNativeFile with this reason (in a FileError),
// before its bytes are read, never by ending the process or by the bare name of memory running out.
inline constexpr const char* kFileTooLarge = "the file is too large to read";
// The largest file ReadNativeFile takes, in bytes: by default the process's address-space limit or the
// memory the machine can still give (its available memory and free swap), whichever is smaller; a file
// of up to 64 MB is read without asking. A file that passes and still cannot be held is refused with
// the same reason when memory runs out during the read.
std::uint64_t LargestReadableFile();
// Sets that size for the process (0: back to the default), so that tests can meet the limit with
// small files.
void SetLargestReadableFile(std::uint64_t bytes);
bool DeleteFileIfExists(const std::string& path);  // whether a file still exists afterwards
bool EnsureDirectory(const std::string& path);
// The copy replaces the target whole or not at all, as WriteTextFile does.
void CopyFileChecked(const std::string& source, const std::string& target, bool overwrite);
void CopyToExtension(const std::string& path, const std::string& extension);
// A fresh, empty file beside the target (a path of the system's own), named prefix + six characters;
// the empty text when none can be made there. Files written through it replace the target only once
// they are complete.
std::string TemporaryFileBeside(const std::string& target, const std::string& prefix);
// The file takes the permissions of the target (a path of the system's own) it is to replace, or those
// of an ordinary new file (0666 less the process's mask) when there is no target.
void TakePermissionsOf(const std::string& target, const std::string& file);

// A write past the process's file size limit fails with the system's "File too large", which the
// writers report, instead of ending the process by the signal the system sends by default. The program
// and its tools call it first thing.
void IgnoreFileSizeSignal();

// Texts.
std::string ReplaceAll(const std::string& text, const std::string& oldText, const std::string& newText);
std::string QuoteIfBlank(const std::string& text);
std::string DelimitedField(const std::string& line, char delimiter, int n);

}  // namespace lw

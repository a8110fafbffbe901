// Composition and splitting of paths; both "\" and "/" separate folders, composed paths use "/".
#include "foundation/paths.h"

#include "foundation/letterforms.h"
#include "foundation/quoted.h"
#include "foundation/text8.h"
#include "foundation/textfiles.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace lw {

namespace {

constexpr const char* kSeparators = "\\/";

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "C:" and the like at the start of a path.
bool HasDrive(const std::string& path)
{
    return path.size() >= 2 && IsLetter(path[0]) && path[1] == ':';
}

bool IsRooted(const std::string& path)
{
    return (!path.empty() && IsSeparator(path[0])) || HasDrive(path);
}

std::string JoinTwo(const std::string& p, const std::string& q)
{
    if (p.empty()) return q;
    if (q.empty()) return p;
    if (IsRooted(q)) return q;
    if (IsSeparator(p.back())) return p + q;
    return p + "/" + q;
}

// The split of "(.*)[set](.*)": as "." stops at a line feed, the split lies in the first line that
// holds a character of the set, at the last such character of that line.
struct Split {
    bool found = false;
    std::string before;
    std::string after;
};

Split SplitAtLastOf(const std::string& text, const char* set)
{
    Split split;
    const size_t first = text.find_first_of(set);
    if (first == std::string::npos) return split;
    const size_t newlineBefore = text.rfind('\n', first);
    const size_t lineStart = newlineBefore == std::string::npos ? 0 : newlineBefore + 1;
    size_t lineEnd = text.find('\n', first);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    const size_t at = text.find_last_of(set, lineEnd - 1);
    split.found = true;
    split.before = text.substr(lineStart, at - lineStart);
    split.after = text.substr(at + 1, lineEnd - at - 1);
    return split;
}

// Where the file name of a path begins: after its last separator or its drive colon.
size_t NameStart(const std::string& path)
{
    size_t start = HasDrive(path) ? 2 : 0;
    const size_t lastSeparator = path.find_last_of(kSeparators);
    if (lastSeparator != std::string::npos && lastSeparator + 1 > start) start = lastSeparator + 1;
    return start;
}

}  // namespace

std::string NativePath(const std::string& path)
{
    std::string native = path;
    for (char& c : native)
        if (c == '\\') c = '/';
    return native;
}

std::string CombinePath(const std::string& a, const std::string& b, const std::string& c,
                        const std::string& d)
{
    std::string path = JoinTwo(a, b);
    if (!c.empty()) path = JoinTwo(path, c);
    if (!d.empty()) path = JoinTwo(path, d);
    return path;
}

std::string FullPathName(const std::string& path)
{
    if (path.empty()) return "";
    std::error_code ec;
    fs::path absolute = fs::absolute(NativePath(path), ec);
    if (ec) return NativePath(path);
    std::string normal = absolute.lexically_normal().string();
    // "." or ".." at the end leave a separator that the path did not end with.
    if (normal.size() > 1 && normal.back() == '/' && !IsSeparator(path.back())) normal.pop_back();
    return normal;
}

std::string CombineFullPath(const std::string& a, const std::string& b, const std::string& c,
                            const std::string& d)
{
    return FullPathName(CombinePath(a, b, c, d));
}

std::string CombineIfDirectory(const std::string& folder, const std::string& name)
{
    if (folder.empty()) return name;
    return CombineFullPath(folder, name);
}

std::string ExtractDirectory(const std::string& path)
{
    return SplitAtLastOf(path, kSeparators).before;
}

std::string ExtractName(const std::string& path)
{
    Split split = SplitAtLastOf(path, kSeparators);
    return split.found ? split.after : path;
}

std::string ExtractExtension(const std::string& path)
{
    Split split = SplitAtLastOf(path, ".");
    return split.found ? "." + split.after : "";
}

std::string FileNameWithoutExtension(const std::string& path, bool nameOnly)
{
    const size_t nameStart = NameStart(path);
    std::string name = path.substr(nameStart);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    if (nameOnly) return name;
    return CombineFullPath(path.substr(0, nameStart), name);
}

std::string ChangeExtension(const std::string& path, const std::string& extension)
{
    return FileNameWithoutExtension(path, false) + "." + extension;
}

std::string FileNameOfText(std::string_view text)
{
    return Cp1252ToUtf8(text);
}

std::string TextOfFileName(std::string_view name)
{
    return IsUtf8(name) ? Utf8ToCp1252(ComposedLetters(name)) : std::string(name);
}

std::string PathOfText(const std::string& folder, std::string_view text)
{
    const std::string name = FileNameOfText(text);
    const std::string converted = CombineIfDirectory(folder, name);
    if (name == text || FileExists(converted)) return converted;  // plain ASCII has one name only
    // A combining mark is no character of Windows-1252: the decomposed name is no other text's.
    const std::string decomposed = DecomposedLetters(name);
    if (decomposed != name) {
        const std::string path = CombineIfDirectory(folder, decomposed);
        if (FileExists(path)) return path;
    }
    // Raw bytes that read as UTF-8 are the converted name of the text they read as: never this one's.
    if (IsUtf8(text)) return converted;
    const std::string raw = CombineIfDirectory(folder, std::string(text));
    return FileExists(raw) ? raw : converted;
}

Message ChosenFileNameRefusal(const std::string& path)
{
    const std::string name = ExtractName(path);
    const std::vector<char32_t> outside = CharactersOutsideCp1252(name);
    if (outside.empty()) return {};
    std::vector<Message> codes;
    for (char32_t code : outside) codes.push_back(Quote(CodePointName(code)));  // "U+0141"
    return "The file name " + QuotePath(TextOfFileName(name)) +
           " holds characters that a project cannot keep (shown as ?): " + Joined(codes, ", ") +
           ".\n\nRename the file and choose it again.";
}

std::string DoubleBackslashes(const std::string& text)
{
    std::string doubled;
    doubled.reserve(text.size());
    for (char c : text) {
        doubled.push_back(c);
        if (c == '\\') doubled.push_back(c);
    }
    return doubled;
}

}  // namespace lw

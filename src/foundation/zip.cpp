// The export archive through libzip: entries named relative to a base folder, extraction kept inside its
// target.
#include "foundation/zip.h"

#include "foundation/errors.h"
#include "foundation/filereplace.h"
#include "foundation/paths.h"
#include "foundation/text8.h"
#include "foundation/textfiles.h"
#include "foundation/ziplocal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace lw {

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The part of the path after the base folder with "/" between folders; nothing when the path does not
// lie inside the base folder. Both separators count, and a trailing one on the base folder is optional.
std::optional<std::string> RelativeName(const std::string& path, const std::string& base)
{
    std::size_t baseEnd = base.size();
    while (baseEnd > 0 && IsSeparator(base[baseEnd - 1])) --baseEnd;
    if (path.size() <= baseEnd) return std::nullopt;
    for (std::size_t i = 0; i < baseEnd; ++i) {
        bool same = path[i] == base[i] || (IsSeparator(path[i]) && IsSeparator(base[i]));
        if (!same) return std::nullopt;
    }
    if (!base.empty() && !IsSeparator(path[baseEnd])) return std::nullopt;
    std::size_t start = baseEnd;
    while (!base.empty() && start < path.size() && IsSeparator(path[start])) ++start;
    return NativePath(path.substr(start));
}

// The file's bytes and the time it was last changed; nothing when it cannot be read, or is no regular
// file (a FIFO is refused without waiting for a writer).
std::optional<std::string> ReadWholeFile(const std::string& path, std::time_t& modified)
{
    const std::string file = NativePath(path);
    std::string bytes;
    try {
        bytes = ReadNativeFile(file);
    } catch (const FileError&) {
        return std::nullopt;
    }
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    modified = info.st_mtime;
    return bytes;
}

// The parts of an entry name between separators, without empty and "." parts.
std::vector<std::string> EntryParts(const std::string& name)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) ++end;
        std::string part = name.substr(start, end - start);
        if (!part.empty() && part != ".") parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

// The end-of-central-directory record of an archive without entries, followed by its comment.
std::string EmptyArchiveBytes(const std::string& comment)
{
    std::string bytes("PK\x05\x06", 4);
    bytes.append(16, '\0');  // disk numbers, entry counts, directory size and offset: all zero
    bytes += static_cast<char>(comment.size() & 0xFF);
    bytes += static_cast<char>(comment.size() >> 8);
    return bytes + comment;
}

// The file an entry is written to: the target folder and the entry's parts ("." and empty parts skipped).
std::filesystem::path TargetPath(const std::string& targetFolder, const std::string& entryName)
{
    std::filesystem::path target(targetFolder.empty() ? "." : NativePath(targetFolder));
    for (const std::string& part : EntryParts(entryName)) target /= part;
    return target;
}

void CreateFolders(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw FileError("create folder", folder.string(), Quote(ec.message()));
}

enum class CopyOutcome { done, damaged, writeFailed };

// Copies the entry's data into the file; damaged data (a bad stream or checksum) is told apart from a
// failure to write.
CopyOutcome CopyEntryData(zip_file_t* source, int fd)
{
    std::vector<char> buffer(1 << 16);
    for (;;) {
        zip_int64_t count = zip_fread(source, buffer.data(), buffer.size());
        if (count < 0) return CopyOutcome::damaged;
        if (count == 0) return CopyOutcome::done;
        if (!WriteToDescriptor(fd, buffer.data(), static_cast<std::size_t>(count)))
            return CopyOutcome::writeFailed;
    }
}

// What the buffer source holds; nothing when it cannot be read.
std::optional<std::string> BufferBytes(zip_source_t* buffer)
{
    if (zip_source_is_deleted(buffer)) return std::string();
    zip_stat_t info;
    zip_stat_init(&info);
    if (zip_source_stat(buffer, &info) != 0 || !(info.valid & ZIP_STAT_SIZE)) return std::nullopt;
    if (zip_source_open(buffer) != 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(info.size), '\0');
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), info.size);
    zip_source_close(buffer);
    if (read < 0 || static_cast<zip_uint64_t>(read) != info.size) return std::nullopt;
    return bytes;
}

// libzip's reading of an archive held in memory; nullptr, with libzip's error code, when it refuses it.
zip_t* OpenBytes(const std::string& bytes, int flags, int& code)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_t* archive = nullptr;
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source) {
        archive = zip_open_from_source(source, flags, &error);
        if (!archive) zip_source_free(source);
    }
    code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    return archive;
}

// The first entry name, as ReadZip gives names, that an earlier entry has too; "" when none has.
std::string RepeatedName(zip_t* archive)
{
    std::set<std::string> seen;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (name && !seen.insert(SoundUtf8(name)).second) return SoundUtf8(name);
    }
    return "";
}

// The first name in the archive's central directory that its entry flags as UTF-8 although it is no
// UTF-8; nothing when the directory cannot be found or names none such.
std::optional<std::string> FalseUtf8Name(const std::string& bytes)
{
    constexpr std::size_t kUtf8Flag = 0x800;
    for (const std::size_t at : DirectoryRecords(bytes)) {
        const std::string name = bytes.substr(at + kRecordHead, LittleEndian(bytes, at + 28, 2));
        if ((LittleEndian(bytes, at + 8, 2) & kUtf8Flag) && !IsUtf8(name)) return name;
    }
    return std::nullopt;
}

// Whether a record of the archive's central directory says its entry is encrypted where the entry's
// own header says it is not, or the other way round: libzip trusts the record, so that a damaged one
// would keep a whole entry from being read.
bool EncryptionContradicted(const std::string& bytes)
{
    constexpr std::size_t kEncryptedFlag = 0x1;
    for (const std::size_t at : DirectoryRecords(bytes)) {
        const std::size_t header = LittleEndian(bytes, at + 42, 4);
        if (header > bytes.size() || bytes.size() - header < kLocalHead) continue;
        if (bytes.compare(header, 4, "PK\x03\x04") != 0) continue;
        if ((LittleEndian(bytes, at + 8, 2) ^ LittleEndian(bytes, header + 6, 2)) & kEncryptedFlag)
            return true;
    }
    return false;
}

// Whether the place of each part of the entry's path under the target folder takes what the entry
// makes: every folder on the way a folder (or nothing yet), the last part a folder for a folder's
// entry and no folder for a file's. Links are followed, as writing follows them.
EntryRefusal PlaceRefusal(const std::string& targetFolder, const std::string& name)
{
    std::filesystem::path at(targetFolder.empty() ? "." : NativePath(targetFolder));
    const std::vector<std::string> parts = EntryParts(name);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        at /= parts[i];
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(at, error);
        if (!std::filesystem::exists(status)) return EntryRefusal::none;  // made as the entry is written
        const bool folder = std::filesystem::is_directory(status);
        if (i + 1 < parts.size()) {
            if (!folder) return EntryRefusal::insideFile;
        } else if (IsSeparator(name.back()) && !folder) {
            return EntryRefusal::folderOverFile;
        } else if (!IsSeparator(name.back()) && folder) {
            return EntryRefusal::fileOverFolder;
        }
    }
    return EntryRefusal::none;
}

}  // namespace

EntryRefusal EntryNameRefusal(const std::string& name)
{
    if (name.empty()) return EntryRefusal::noName;
    if (IsSeparator(name[0])) return EntryRefusal::outside;                // rooted, or a UNC name
    if (name.size() >= 2 && name[1] == ':') return EntryRefusal::outside;  // a drive such as C:
    auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20; };
    if (std::any_of(name.begin(), name.end(), control)) return EntryRefusal::controlCharacter;
    std::vector<std::string> parts = EntryParts(name);
    if (parts.empty()) return EntryRefusal::noName;
    if (std::find(parts.begin(), parts.end(), "..") != parts.end()) return EntryRefusal::outside;
    return EntryRefusal::none;
}

bool IsSafeEntryName(const std::string& name)
{
    return EntryNameRefusal(name) == EntryRefusal::none;
}

std::string EntryNameOfFile(const std::string& name)
{
    return IsUtf8(name) ? name : Cp1252ToUtf8(name);
}

// ---- WriteZip -------------------------------------------------------------------------------------

WriteZip::WriteZip(const std::string& archivePath, const std::string& label)
    : m_archivePath(archivePath), m_label(label)
{
}

WriteZip::~WriteZip()
{
    Finish();
}

bool WriteZip::AddFile(const std::string& filePath, const std::string& baseFolder)
{
    std::optional<std::string> name = RelativeName(filePath, baseFolder);
    return name && AddFileAs(filePath, *name);
}

bool WriteZip::AddFileAs(const std::string& filePath, const std::string& entryName)
{
    if (m_finished || !IsSafeEntryName(entryName)) return false;
    Entry entry;
    std::optional<std::string> bytes = ReadWholeFile(filePath, entry.modified);
    if (!bytes) return false;
    entry.name = EntryNameOfFile(NativePath(entryName));
    entry.bytes = std::move(*bytes);
    auto known = m_index.find(entry.name);
    if (known != m_index.end()) {
        m_entries[known->second] = std::move(entry);
    } else {
        m_index.emplace(entry.name, m_entries.size());
        m_entries.push_back(std::move(entry));
    }
    return true;
}

bool WriteZip::Finish()
{
    if (!m_finished) {
        m_finished = true;
        m_ok = WriteArchive();
    }
    return m_ok;
}

bool WriteZip::Fail(const std::string& message)
{
    m_error = message;
    return false;
}

bool WriteZip::WriteArchive()
{
    std::string comment = Cp1252ToUtf8(m_label);
    if (comment.size() > 0xFFFF) return Fail("the label is too long for an archive comment");
    // libzip lays out no archive without entries: the end record alone is one.
    const std::optional<std::string> bytes =
        m_entries.empty() ? std::optional<std::string>(EmptyArchiveBytes(comment)) : ArchiveBytes(comment);
    if (!bytes) return false;
    std::string reason;
    if (!WriteFileWhole(NativePath(m_archivePath), *bytes, reason)) return Fail(reason);
    return true;
}

std::optional<std::string> WriteZip::ArchiveBytes(const std::string& comment)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        if (buffer) zip_source_free(buffer);
        Fail(zip_error_strerror(&error));
        zip_error_fini(&error);
        return std::nullopt;
    }
    zip_error_fini(&error);
    zip_source_keep(buffer);  // the laid-out bytes outlive the archive
    std::optional<std::string> bytes;
    if (StoreEntries(archive, comment) && zip_close(archive) == 0) {
        bytes = BufferBytes(buffer);
        if (!bytes) Fail("the archive cannot be laid out");
    } else {
        Fail(zip_strerror(archive));
        zip_discard(archive);
    }
    zip_source_free(buffer);
    return bytes;
}

bool WriteZip::StoreEntries(zip* archive, const std::string& comment)
{
    for (const Entry& entry : m_entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        zip_int64_t index = source ? zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), entry.modified, 0);
    }
    return zip_set_archive_comment(archive, comment.data(), static_cast<zip_uint16_t>(comment.size())) == 0;
}

void WriteZip::Discard()
{
    m_finished = true;
    m_ok = false;
}

// ---- ReadZip --------------------------------------------------------------------------------------

ReadZip::ReadZip(const std::string& archivePath, const std::string& /*label*/)
{
    // The label is not checked, so archives made by other tools are read as well. The archive is read
    // whole by the one reader of files, which refuses a FIFO or a device without waiting; libzip works
    // on the bytes in memory.
    try {
        m_bytes = ReadNativeFile(NativePath(archivePath));
    } catch (const FileError& error) {
        m_readFailure = error.reason();
        return;
    }
    Open();
    if (!m_archive) return;
    m_count = zip_get_num_entries(m_archive, 0);
    int length = 0;
    if (const char* text = zip_get_archive_comment(m_archive, &length, ZIP_FL_ENC_GUESS))
        m_comment = Utf8ToCp1252(std::string(text, static_cast<std::size_t>(length)));
}

void ReadZip::Open()
{
    if (m_bytes.empty()) {
        m_archiveRefusal = ArchiveRefusal::notAnArchive;
        return;
    }
    int code = ZIP_ER_OK;
    m_archive = OpenBytes(m_bytes, ZIP_RDONLY | ZIP_CHECKCONS, code);
    if (m_archive && !EncryptionContradicted(m_bytes)) return;
    if (m_archive) {  // a directory record libzip takes although it contradicts its entry's header
        zip_discard(m_archive);
        m_archive = nullptr;
        code = ZIP_ER_INCONS;
    }
    // Two entries of one name, or a name falsely flagged as UTF-8, refuse the archive whole; any other
    // fault of its end or its directory leaves the entries to be read from their own headers.
    if (code != ZIP_ER_EXISTS && !FalseUtf8Name(m_bytes) && OpenFromLocalHeaders()) return;
    NoteRefusal(code);
}

bool ReadZip::OpenFromLocalHeaders()
{
    // Bytes that neither begin with an entry nor end with an end record are no archive; an archive
    // whose first entry's header is damaged is read from the next entry that lies whole.
    const std::optional<std::size_t> end = EndRecordAt(m_bytes);
    const bool startsWithEntry = BeginsWithHeader(m_bytes);
    if (!startsWithEntry && !end) return false;
    const std::string comment = end ? m_bytes.substr(*end + 22, LittleEndian(m_bytes, *end + 20, 2)) : "";
    RebuiltArchive rebuilt = ArchiveOfLocalHeaders(m_bytes, !end, comment);
    if (!startsWithEntry && rebuilt.lost.empty() && DirectoryRecords(rebuilt.bytes).empty()) return false;
    m_cutShort = !end;
    m_directoryDamaged = end.has_value();
    for (LostEntry& lost : rebuilt.lost) {
        lost.name = SoundUtf8(lost.name);
        m_lostEntries.push_back(std::move(lost));
    }
    m_bytes = std::move(rebuilt.bytes);
    int code = ZIP_ER_OK;
    m_archive = OpenBytes(m_bytes, ZIP_RDONLY | ZIP_CHECKCONS, code);
    if (!m_archive) NoteRefusal(code);
    return true;
}

void ReadZip::NoteRefusal(int libzipError)
{
    if (libzipError == ZIP_ER_NOZIP) {
        m_archiveRefusal = ArchiveRefusal::notAnArchive;
    } else if (libzipError == ZIP_ER_EXISTS) {  // libzip compares the names it gives, in UTF-8
        m_archiveRefusal = ArchiveRefusal::sameName;
        int code = ZIP_ER_OK;
        if (zip_t* unchecked = OpenBytes(m_bytes, ZIP_RDONLY, code)) {
            m_refusedName = RepeatedName(unchecked);
            zip_discard(unchecked);
        }
    } else if (std::optional<std::string> name = FalseUtf8Name(m_bytes)) {
        m_archiveRefusal = ArchiveRefusal::notUtf8;
        m_refusedName = SoundUtf8(*name);
    } else {
        m_archiveRefusal = ArchiveRefusal::damaged;
    }
}

ReadZip::~ReadZip()
{
    if (m_archive) zip_discard(m_archive);
}

bool ReadZip::NextEntry()
{
    m_entryName.clear();
    m_refusal = EntryRefusal::none;
    if (!m_archive) return false;
    while (m_current < m_count && ++m_current < m_count) {
        const char* name = zip_get_name(m_archive, static_cast<zip_uint64_t>(m_current), ZIP_FL_ENC_GUESS);
        if (name) {
            m_entryName = SoundUtf8(name);  // libzip gives UTF-8, a name in the DOS code page converted
            return true;
        }
    }
    return false;
}

void ReadZip::Rewind()
{
    m_current = -1;
    m_entryName.clear();
    m_refusal = EntryRefusal::none;
}

bool ReadZip::ExtractEntryAs(const std::string& targetFolder, const std::string& name)
{
    m_refusal = EntryRefusal::none;
    if (!m_archive || m_current < 0 || m_current >= m_count) return false;
    m_refusal = EntryNameRefusal(name);
    if (m_refusal == EntryRefusal::none) m_refusal = PlaceRefusal(targetFolder, name);
    if (m_refusal != EntryRefusal::none) return false;
    std::filesystem::path target = TargetPath(targetFolder, name);
    if (IsSeparator(name.back())) {  // a folder entry
        CreateFolders(target);
        return true;
    }
    CreateFolders(target.parent_path());
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> source(
        zip_fopen_index(m_archive, static_cast<zip_uint64_t>(m_current), 0), &zip_fclose);
    if (!source) {  // encrypted or of an unknown compression method
        m_refusal = EntryRefusal::unreadable;
        return false;
    }
    const bool written = ExtractTo(source.get(), target.string());
    if (!written) m_refusal = EntryRefusal::damaged;
    return written;
}

std::string ReadZip::TargetOf(const std::string& targetFolder, const std::string& name)
{
    return TargetPath(targetFolder, name).string();
}

bool ReadZip::ReplacesDifferentFileAs(const std::string& targetFolder, const std::string& name)
{
    if (!m_archive || m_current < 0 || m_current >= m_count) return false;
    if (!IsSafeEntryName(name) || IsSeparator(name.back())) return false;
    const std::filesystem::path target = TargetPath(targetFolder, name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(target, error)) return false;
    return DiffersFrom(target).value_or(false);
}

void ReadZip::CheckTargetAs(const std::string& targetFolder, const std::string& name)
{
    if (!m_archive || m_current < 0 || m_current >= m_count) return;
    if (!IsSafeEntryName(name) || IsSeparator(name.back())) return;
    if (PlaceRefusal(targetFolder, name) != EntryRefusal::none) return;  // that entry alone is refused
    const std::string target = TargetPath(targetFolder, name).string();
    const std::string refusal = ReplaceRefusal(target);
    if (!refusal.empty()) throw FileError("extract to", target, Quote(refusal));
}

std::optional<bool> ReadZip::DiffersFrom(const std::filesystem::path& file)
{
    const auto index = static_cast<zip_uint64_t>(m_current);
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> source(zip_fopen_index(m_archive, index, 0),
                                                             &zip_fclose);
    if (!source) return std::nullopt;
    zip_stat_t info;
    zip_stat_init(&info);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return true;
    if (zip_stat_index(m_archive, index, 0, &info) == 0 && (info.valid & ZIP_STAT_SIZE) && info.size != size)
        return true;
    std::string onDisk;
    try {
        onDisk = ReadNativeFile(file.string());
    } catch (const FileError&) {
        return true;
    }
    std::vector<char> entry(1 << 16);
    for (std::size_t compared = 0;;) {
        const zip_int64_t count = zip_fread(source.get(), entry.data(), entry.size());
        if (count < 0) return std::nullopt;
        if (count == 0) return compared != onDisk.size();
        const auto length = static_cast<std::size_t>(count);
        if (onDisk.size() - compared < length) return true;
        if (!std::equal(entry.begin(), entry.begin() + count, onDisk.begin() + compared)) return true;
        compared += length;
    }
}

bool ReadZip::ExtractTo(zip_file* source, const std::string& target)
{
    // Damaged data writes nothing and raises nothing; a file that cannot be written says why.
    bool damaged = false;
    const auto fill = [source, &damaged](const std::string& temporary) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) return false;
        const CopyOutcome outcome = CopyEntryData(source, fd);
        const int error = errno;
        const bool closed = ::close(fd) == 0;
        damaged = outcome == CopyOutcome::damaged;
        if (outcome != CopyOutcome::done) errno = error;
        return outcome == CopyOutcome::done && closed;
    };
    std::string reason;
    if (ReplaceFileWhole(target, fill, reason)) return true;
    if (damaged) return false;
    throw FileError("extract to", target, Quote(reason));
}

}  // namespace lw

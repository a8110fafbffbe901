// The export archive: a writer that stores files under their path relative to a base folder, and a reader.
#pragma once

#include "foundation/quoted.h"
#include "foundation/ziplocal.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct zip;
struct zip_file;

namespace lw {

// Why an archive entry is not written below a target folder.
enum class EntryRefusal {
    none,
    noName,            // empty, or only "." parts and separators
    outside,           // rooted, a drive, a UNC name, or a ".." part: a place outside the target folder
    controlCharacter,  // a control character (a NUL among them) that no file name may hold
    damaged,           // its data fails its check
    unreadable,        // encrypted, or of an unknown compression method
    insideFile,        // a folder on its way is a file (one an earlier entry wrote, say)
    fileOverFolder,    // a file's entry where a folder stands
    folderOverFile,    // a folder's entry where a file stands
};

// Why a file read whole is not taken as an archive.
enum class ArchiveRefusal {
    none,
    notAnArchive,  // no zip archive at all (an empty file among them)
    sameName,      // two entries whose names are one in UTF-8 (refusedName names it)
    notUtf8,       // an entry's name flagged as UTF-8 that is no UTF-8 (refusedName: its bytes)
    damaged,       // any other fault of its structure
};

// Collects files and writes them as one zip archive when finished. The label (a Windows-1252 text)
// becomes the archive comment. Entry names use "/" between folders and are written once, in UTF-8 with
// the archive's flag that says so: a file's name as the file system spells it (EntryNameOfFile).
class WriteZip {
public:
    WriteZip(const std::string& archivePath, const std::string& label);
    ~WriteZip();  // finishes the archive when Finish was not called; a failure there is lost
    WriteZip(const WriteZip&) = delete;
    WriteZip& operator=(const WriteZip&) = delete;

    // Reads the file and keeps it under its path relative to the base folder (either separator, with
    // or without a trailing one). False, keeping nothing, when the path does not lie inside the base
    // folder, its relative name would escape a target folder, or the file cannot be read. A second
    // file of the same name replaces the first.
    bool AddFile(const std::string& filePath, const std::string& baseFolder);
    // Reads the file and keeps it under the given entry name (with "\" read as "/"), wherever the file lies;
    // the name is one of the file system's (UTF-8), as a file's path is. False, keeping nothing, when the
    // name would escape a target folder or the file cannot be read.
    bool AddFileAs(const std::string& filePath, const std::string& entryName);

    // Writes the archive, replacing the file at its path whole or not at all as every file is written
    // (foundation/filereplace.h): a link is followed, a FIFO or a device is refused. True on success;
    // false with the reason in error(), the file left as it was. Later calls answer the same without
    // writing again.
    bool Finish();
    // Writes nothing, now or at destruction; Finish answers false from then on.
    void Discard();
    const std::string& error() const { return m_error; }

private:
    struct Entry {
        std::string name;  // UTF-8
        std::string bytes;
        std::time_t modified = 0;
    };
    bool WriteArchive();
    // The archive laid out in memory; nothing, with the reason in m_error, when libzip fails.
    std::optional<std::string> ArchiveBytes(const std::string& comment);
    bool StoreEntries(zip* archive, const std::string& comment);
    bool Fail(const std::string& message);

    std::string m_archivePath;
    std::string m_label;
    std::vector<Entry> m_entries;
    std::map<std::string, std::size_t> m_index;  // entry name -> position in m_entries
    bool m_finished = false;
    bool m_ok = false;
    std::string m_error;
};

// Walks the entries of a zip archive and extracts them one by one.
class ReadZip {
public:
    ReadZip(const std::string& archivePath, const std::string& label);
    ~ReadZip();
    ReadZip(const ReadZip&) = delete;
    ReadZip& operator=(const ReadZip&) = delete;

    bool isOpen() const { return m_archive != nullptr; }  // false for a missing archive or one refused whole
    // Whether the archive's file ends before the archive does (its end record is missing): such an
    // archive is open with the entries that lie whole, read from their own headers.
    bool cutShort() const { return m_cutShort; }
    // Whether the archive's end record is there but libzip cannot use it or the directory it points to
    // (a damaged record, wrong offsets or counts): such an archive is open with the entries that lie
    // whole from its start, read from their own headers, as one cut short.
    bool directoryDamaged() const { return m_directoryDamaged; }
    // The entries of an archive cut short or whose directory is damaged that could not be kept, in the
    // archive's order (see ArchiveOfLocalHeaders): each named by its own header or the directory record
    // that points at it (UTF-8, each malformed sequence as '?'), "" when neither is left; the one the
    // cut goes through says so, any other is damaged. An entry cut before its name is one without a name.
    const std::vector<LostEntry>& lostEntries() const { return m_lostEntries; }
    // Why the archive's file could not be read (the system's reason, or a refusal such as kFileTooLarge);
    // empty when it was read, even if it holds no archive.
    const Message& readFailure() const { return m_readFailure; }
    // The current entry's name in UTF-8, the file system's encoding, whatever the archive's: a name the
    // archive flags as UTF-8 as it stands, another in the DOS code page converted (as libzip reads it),
    // each malformed sequence as '?'. "" before the first entry.
    const std::string& entryName() const { return m_entryName; }
    const std::string& comment() const { return m_comment; }
    // Why a file that was read is no open archive; none when it is open or could not be read at all.
    ArchiveRefusal archiveRefusal() const { return m_archiveRefusal; }
    // The entry name the refusal is about, in UTF-8 with each malformed sequence as '?'; "" for none.
    const std::string& refusedName() const { return m_refusedName; }

    // Moves to the next entry and answers whether there is one.
    bool NextEntry();
    // Goes back before the first entry, so that the entries can be walked again without reading the
    // archive again.
    void Rewind();
    // Writes the current entry under the target folder by its name, creating folders. False, writing
    // nothing, when there is no current entry, when the name is absolute or holds a ".." part, when
    // the entry's data is damaged, or when a file stands where a folder of its path goes, a folder
    // where its file goes, or a file where its folder goes; a file of the same name is replaced only by
    // complete data, as every file is written (foundation/filereplace.h: a link there is followed). A
    // failure to write the file, or a file there that may not be replaced (a FIFO or a device, a
    // read-only file), raises FileError with the reason.
    bool ExtractEntry(const std::string& targetFolder) { return ExtractEntryAs(targetFolder, m_entryName); }
    // The same under another name of the same form, such as the entry's name in another encoding.
    bool ExtractEntryAs(const std::string& targetFolder, const std::string& name);
    // Why the last extraction wrote nothing: its name's refusal, damaged data, or data that cannot be
    // read (encrypted, an unknown compression method); none after one that was written.
    EntryRefusal refusal() const { return m_refusal; }
    // The file (a path of the system's own) that ExtractEntryAs writes for the name under the target
    // folder: either separator parts the name's folders, empty and "." parts are left out.
    static std::string TargetOf(const std::string& targetFolder, const std::string& name);
    // Whether extracting the current entry would replace a file under the target folder whose bytes
    // differ from the entry's (a file there that cannot be read counts as differing). False for a
    // folder entry, a name ExtractEntry refuses, no file at the target, an identical file, and an
    // entry whose data cannot be read (extracting it writes nothing).
    bool ReplacesDifferentFile(const std::string& targetFolder)
    {
        return ReplacesDifferentFileAs(targetFolder, m_entryName);
    }
    bool ReplacesDifferentFileAs(const std::string& targetFolder, const std::string& name);
    // Raises FileError ("extract to") when the file the current entry would replace, under the name in
    // the folder, may not be replaced (a FIFO, a device, a read-only file): nothing is written. A folder
    // there is no such file: extracting refuses that entry alone.
    void CheckTargetAs(const std::string& targetFolder, const std::string& name);

private:
    bool ExtractTo(zip_file* source, const std::string& target);
    // Opens the archive from m_bytes; a refusal and the name it is about when it cannot be opened.
    void Open();
    // Opens the whole entries, read from their own headers, of an archive whose end is missing or whose
    // directory libzip refuses; false when the bytes neither begin with an entry nor end with an end record.
    bool OpenFromLocalHeaders();
    void NoteRefusal(int libzipError);
    // Whether the current entry's data differs from the file's; nullopt when the data cannot be read.
    std::optional<bool> DiffersFrom(const std::filesystem::path& file);

    std::string m_bytes;  // the archive as read; libzip reads its entries from here
    struct zip* m_archive = nullptr;
    std::int64_t m_count = 0;
    std::int64_t m_current = -1;
    std::string m_entryName;
    std::string m_comment;
    Message m_readFailure;
    ArchiveRefusal m_archiveRefusal = ArchiveRefusal::none;
    std::string m_refusedName;
    EntryRefusal m_refusal = EntryRefusal::none;
    bool m_cutShort = false;
    bool m_directoryDamaged = false;
    std::vector<LostEntry> m_lostEntries;
};

// Whether an archive entry name may be written below a target folder: it names something, is not
// absolute (no leading separator, no drive), holds no control character and no ".." between
// separators ("/" or "\"). EntryNameRefusal says which of these it fails.
bool IsSafeEntryName(const std::string& name);
EntryRefusal EntryNameRefusal(const std::string& name);

// The entry name of a file's name as the file system spells it: UTF-8 as it stands; a name that is no
// UTF-8 (made straight from a model text) read as Windows-1252.
std::string EntryNameOfFile(const std::string& name);

}  // namespace lw

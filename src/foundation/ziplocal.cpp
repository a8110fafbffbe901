// A zip archive's records read byte by byte, and the entries read from their own local headers laid out
// again as an archive.
#include "foundation/ziplocal.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string_view>
#include <unordered_set>

namespace lw {

namespace {

const std::string kLocalSignature("PK\x03\x04", 4);
constexpr std::size_t kNoSize = 0xFFFFFFFF;  // a 32-bit size or offset that stands in a Zip64 field
constexpr std::size_t kNoCount = 0xFFFF;     // an end record's count that stands in a Zip64 end record

constexpr std::size_t kEndRecord = 22;  // the end record's size without its comment

constexpr std::size_t kDescriptorFlag = 0x8;  // a local header's sizes follow its data in a descriptor

// Where the data of the local header at the offset starts, past its name and extra field (the caller
// keeps the header's fixed part inside the bytes).
std::size_t DataStart(const std::string& bytes, std::size_t at)
{
    return at + kLocalHead + LittleEndian(bytes, at + 26, 2) + LittleEndian(bytes, at + 28, 2);
}

// A directory record's length: its fixed part, name, extra field and comment (the caller keeps the
// fixed part inside the bytes).
std::size_t RecordLength(const std::string& bytes, std::size_t at)
{
    return kRecordHead + LittleEndian(bytes, at + 28, 2) + LittleEndian(bytes, at + 30, 2) +
           LittleEndian(bytes, at + 32, 2);
}

// Whether at least half of the signature ending in the two bytes stands at the offset: those two, or
// "PK" before two that end no other signature archives hold.
bool HalfSignatureOf(const std::string& bytes, std::size_t at, std::string_view tail)
{
    if (bytes.size() - at < 4) return false;
    const auto c = static_cast<unsigned char>(bytes[at + 2]), d = static_cast<unsigned char>(bytes[at + 3]);
    if (c == static_cast<unsigned char>(tail[0]) && d == static_cast<unsigned char>(tail[1])) return true;
    if (bytes[at] != 'P' || bytes[at + 1] != 'K') return false;
    // PK 01 02, 03 04, 05 06, 07 08 (records, headers, end records, descriptors), PK 06 06 and 06 07 (Zip64).
    const bool another =
        (d == c + 1 && (c == 1 || c == 3 || c == 5 || c == 7)) || (c == 6 && (d == 6 || d == 7));
    return !another;
}

// Whether a directory record that may be damaged stands whole at the offset: at least half its
// signature, the rest as a record's.
bool HalfRecordAt(const std::string& bytes, std::size_t at)
{
    return bytes.size() - at >= kRecordHead && HalfSignatureOf(bytes, at, "\x01\x02") &&
           bytes.size() - at >= RecordLength(bytes, at);
}

// Whether the bytes from the offset begin a record of an entry or of a directory, as far as they go.
bool RecordBegunAt(const std::string& bytes, std::size_t at)
{
    const std::size_t length = std::min<std::size_t>(4, bytes.size() - at);
    return length > 0 && (bytes.compare(at, length, "PK\x03\x04", length) == 0 ||
                          bytes.compare(at, length, "PK\x01\x02", length) == 0);
}

// Whether the end record at the offset, in bytes that begin with an entry, places its archive's start
// at another entry's header: it closes an archive stored in an entry, not the one the bytes hold.
bool ClosesInnerArchive(const std::string& bytes, std::size_t at)
{
    const std::size_t size = LittleEndian(bytes, at + 12, 4), offset = LittleEndian(bytes, at + 16, 4);
    if (size == kNoSize || offset == kNoSize || offset + size >= at || !BeginsWithHeader(bytes)) return false;
    return bytes.compare(at - size - offset, 4, kLocalSignature) == 0;
}

// Whether the end record at the offset reads as one: one disk, as many entries on it as in all, and
// its directory before it unless a Zip64 end record places it.
bool PlausibleEnd(const std::string& bytes, std::size_t at)
{
    const std::size_t size = LittleEndian(bytes, at + 12, 4), offset = LittleEndian(bytes, at + 16, 4);
    return LittleEndian(bytes, at + 4, 4) == 0 &&
           LittleEndian(bytes, at + 8, 2) == LittleEndian(bytes, at + 10, 2) &&
           (size == kNoSize || offset == kNoSize || offset + size <= at);
}

// Whether at least half an end record's signature stands at the offset, with the record's fixed part in
// the bytes: a record whose signature alone is spoilt still reads as one (see PlausibleEnd).
bool HalfEndSignatureAt(const std::string& bytes, std::size_t at)
{
    return bytes.size() - at >= kEndRecord && HalfSignatureOf(bytes, at, "\x05\x06");
}

// Where a two-byte text next stands in the bytes from an offset. Asked from offsets that mostly grow,
// the bytes are searched once: a text found is not searched for again while it lies ahead, nor are
// bytes searched without finding it.
class TextCursor {
public:
    TextCursor(const std::string& bytes, std::string_view text) : m_bytes(bytes), m_text(text) {}

    std::size_t From(std::size_t from)
    {
        if (from < m_searchedFrom || (m_next != std::string::npos && from > m_next))
            m_next = m_bytes.find(m_text, from);
        m_searchedFrom = from;
        return m_next;
    }

private:
    const std::string& m_bytes;
    std::string_view m_text;
    std::size_t m_searchedFrom = std::string::npos, m_next = std::string::npos;
};

// Where at least half an end record's signature next stands from an offset (see HalfEndSignatureAt).
// Asked from offsets that mostly grow, each byte is looked at once: the one found is the answer while it
// lies ahead.
class HalfEndSignatures {
public:
    explicit HalfEndSignatures(const std::string& bytes)
        : m_bytes(bytes), m_head(bytes, "PK"), m_tail(bytes, "\x05\x06")
    {
    }

    std::size_t From(std::size_t from)
    {
        if (from >= m_askedFrom && from <= m_found) return m_found;
        m_askedFrom = from;
        for (;; ++from) {
            const std::size_t head = m_head.From(from), tail = m_tail.From(from + 2);
            m_found = std::min(head, tail == std::string::npos ? tail : tail - 2);
            if (m_found == std::string::npos || HalfEndSignatureAt(m_bytes, m_found)) return m_found;
            from = m_found;  // another signature's "PK", or too near the end for a record
        }
    }

private:
    const std::string& m_bytes;
    TextCursor m_head, m_tail;
    std::size_t m_askedFrom = std::string::npos, m_found = std::string::npos;
};

// An entry that lies whole in the bytes, as its local header describes it.
struct LocalEntry {
    std::size_t offset = 0;  // of its local header
    std::size_t end = 0;     // past its data and its data descriptor
    std::size_t crc = 0, compressed = 0, size = 0;
    bool zip64 = false;  // its header holds a Zip64 field
};

// The data of an extra field: where it starts and how many bytes it holds.
struct ExtraField {
    std::size_t at = 0;
    std::size_t length = 0;
};

// Whether the extra fields of the local header at the offset are well formed as libzip reads them
// (each inside the header's extra bytes, which they fill exactly, no more than kMostExtraFields of
// them), and its Zip64 field (ID 1) when it has one. The caller keeps the header with its name and
// extra bytes inside the bytes.
bool WellFormedExtra(const std::string& bytes, std::size_t header, std::optional<ExtraField>& zip64)
{
    constexpr std::size_t kZip64Id = 1;
    std::size_t at = header + kLocalHead + LittleEndian(bytes, header + 26, 2);
    const std::size_t end = at + LittleEndian(bytes, header + 28, 2);
    for (std::size_t fields = 0; end - at >= 4; ++fields) {
        const ExtraField field{at + 4, LittleEndian(bytes, at + 2, 2)};
        if (fields == kMostExtraFields || end - field.at < field.length) return false;
        if (LittleEndian(bytes, at, 2) == kZip64Id && !zip64) zip64 = field;
        at = field.at + field.length;
    }
    return at == end;
}

// The data descriptors in the bytes (signature, check sum, both sizes of `width` bytes each), each filed
// under the start of the data its compressed size reaches back to: the descriptor that closes an
// entry's data is found without searching the bytes anew from each entry, so that bytes full of
// signatures cost one sort of them rather than a search through the rest from each. Filed on first use.
class Descriptors {
public:
    explicit Descriptors(const std::string& bytes) : m_bytes(bytes) {}

    // The first descriptor after the data start whose compressed size is its distance from there.
    std::optional<std::size_t> Closing(std::size_t dataStart, int width)
    {
        if (!m_filed) File();
        const std::vector<std::size_t>& filed = width == 8 ? m_wide : m_narrow;
        const auto found = std::lower_bound(
            filed.begin(), filed.end(), dataStart,
            [this, width](std::size_t at, std::size_t start) { return DescribedStart(at, width) < start; });
        if (found == filed.end() || DescribedStart(*found, width) != dataStart) return std::nullopt;
        return *found;
    }

private:
    std::size_t DescribedStart(std::size_t at, int width) const
    {
        return at - LittleEndian(m_bytes, at + 8, width);
    }

    void File()
    {
        m_filed = true;
        for (std::size_t at = m_bytes.find("PK\x07\x08"); at != std::string::npos;
             at = m_bytes.find("PK\x07\x08", at + 4)) {
            for (const int width : {4, 8}) {
                const std::size_t length = 8 + 2 * static_cast<std::size_t>(width);
                if (m_bytes.size() - at >= length && LittleEndian(m_bytes, at + 8, width) <= at)
                    (width == 8 ? m_wide : m_narrow).push_back(at);
            }
        }
        for (const int width : {4, 8}) {  // by data start, and for each in the order they stand
            std::vector<std::size_t>& filed = width == 8 ? m_wide : m_narrow;
            std::stable_sort(filed.begin(), filed.end(), [this, width](std::size_t a, std::size_t b) {
                return DescribedStart(a, width) < DescribedStart(b, width);
            });
        }
    }

    const std::string& m_bytes;
    bool m_filed = false;
    std::vector<std::size_t> m_narrow, m_wide;  // where descriptors with sizes of 4 and of 8 bytes stand
};

// The entry whose local header stands at the offset when it lies whole in the bytes: its header,
// name and extra fields, and its data, with the check sum and sizes taken from the header, from its
// Zip64 field (both sizes there, as `zip -fz` and others write them) or from the data descriptor after
// the data (whose sizes are of 8 bytes in an entry with a Zip64 field). Nothing otherwise.
std::optional<LocalEntry> WholeEntryAt(const std::string& bytes, std::size_t at, Descriptors& descriptors)
{
    constexpr std::size_t kBothSizes = 16;
    if (bytes.size() - at < kLocalHead || bytes.compare(at, 4, kLocalSignature) != 0) return std::nullopt;
    const std::size_t dataStart = DataStart(bytes, at);
    std::optional<ExtraField> zip64;
    if (dataStart > bytes.size() || !WellFormedExtra(bytes, at, zip64)) return std::nullopt;
    LocalEntry entry{at,
                     0,
                     LittleEndian(bytes, at + 14, 4),
                     LittleEndian(bytes, at + 18, 4),
                     LittleEndian(bytes, at + 22, 4),
                     zip64.has_value()};
    if (LittleEndian(bytes, at + 6, 2) & kDescriptorFlag) {
        const int width = zip64 ? 8 : 4;
        const std::optional<std::size_t> descriptor = descriptors.Closing(dataStart, width);
        if (!descriptor) return std::nullopt;
        entry.crc = LittleEndian(bytes, *descriptor + 4, 4);
        entry.compressed = *descriptor - dataStart;
        entry.size = LittleEndian(bytes, *descriptor + 8 + static_cast<std::size_t>(width), width);
        entry.end = *descriptor + 8 + 2 * static_cast<std::size_t>(width);
        return entry;
    }
    if (entry.compressed == kNoSize && entry.size == kNoSize && zip64 && zip64->length == kBothSizes) {
        entry.size = LittleEndian(bytes, zip64->at, 8);
        entry.compressed = LittleEndian(bytes, zip64->at + 8, 8);
    } else if (entry.compressed == kNoSize || entry.size == kNoSize) {
        return std::nullopt;
    }
    if (bytes.size() - dataStart < entry.compressed) return std::nullopt;
    entry.end = dataStart + entry.compressed;
    return entry;
}

// Whether the bytes at the offset begin the central directory, a Zip64 end record or the end record,
// or as much of a signature of these as the bytes hold.
bool DirectoryStartsAt(const std::string& bytes, std::size_t at)
{
    const std::size_t length = std::min<std::size_t>(4, bytes.size() - at);
    for (const char* signature : {"PK\x01\x02", "PK\x06\x06", "PK\x05\x06"})
        if (bytes.compare(at, length, signature, length) == 0) return true;
    return false;
}

// The name in the local header at the offset when the header's signature and the name lie in the bytes
// before the limit.
std::optional<std::string> HeaderName(const std::string& bytes, std::size_t at, std::size_t limit)
{
    if (limit - at < kLocalHead || bytes.compare(at, 4, kLocalSignature) != 0) return std::nullopt;
    const std::size_t length = LittleEndian(bytes, at + 26, 2);
    if (limit - at - kLocalHead < length) return std::nullopt;
    return bytes.substr(at + kLocalHead, length);
}

// Whether the local header at the offset, its fixed part in the bytes, gives a version and a compression
// method that archives use.
bool VersionAndMethodRead(const std::string& bytes, std::size_t at)
{
    constexpr std::size_t kMethods[] = {0, 8, 9, 12, 14, 93, 95, 98, 99};
    constexpr std::size_t kHighestVersion = 63;
    return bytes.size() - at >= kLocalHead && LittleEndian(bytes, at + 4, 2) <= kHighestVersion &&
           std::find(std::begin(kMethods), std::end(kMethods), LittleEndian(bytes, at + 8, 2)) !=
               std::end(kMethods);
}

// Whether the local header at the offset reads as one where no entry lies whole: a version and a
// compression method that archives use, and a name that lies in the bytes. A signature met by chance in
// an entry's data rarely does (about one in seven million).
bool ReadsAsHeader(const std::string& bytes, std::size_t at)
{
    if (!VersionAndMethodRead(bytes, at)) return false;
    const std::size_t nameLength = LittleEndian(bytes, at + 26, 2);
    return nameLength > 0 && bytes.size() - at - kLocalHead >= nameLength;
}

// Where the bytes of the data at the offset, of an entry compressed by the method, begin with a local
// header that reads as one: at the offset when stored, or past the first block's head when deflated
// into a block that stores its bytes (as data that does not shrink is, an earlier export among it).
std::optional<std::size_t> HeaderBeginningData(const std::string& bytes, std::size_t at, std::size_t method)
{
    constexpr std::size_t kDeflated = 8, kStoredBlockHead = 5;
    if (method == 0) return ReadsAsHeader(bytes, at) ? std::optional<std::size_t>(at) : std::nullopt;
    if (method != kDeflated || bytes.size() - at <= kStoredBlockHead ||
        (static_cast<unsigned char>(bytes[at]) & 0x6) != 0 ||
        (LittleEndian(bytes, at + 1, 2) ^ LittleEndian(bytes, at + 3, 2)) != 0xFFFF ||
        bytes.compare(at + kStoredBlockHead, 4, kLocalSignature) != 0 ||
        !ReadsAsHeader(bytes, at + kStoredBlockHead))
        return std::nullopt;
    return at + kStoredBlockHead;
}

// Whether at least half a local header's signature stands at the offset, with the header's fixed part
// in the bytes.
bool HalfSignatureAt(const std::string& bytes, std::size_t at)
{
    return bytes.size() - at >= kLocalHead && HalfSignatureOf(bytes, at, "\x03\x04");
}

// Whether a local header that may be damaged stands at the offset: at least half its signature, and
// fields that read as a header's (see ReadsAsHeader).
bool DamagedHeaderAt(const std::string& bytes, std::size_t at)
{
    return ReadsAsHeader(bytes, at) && HalfSignatureAt(bytes, at);
}

// The names the central directory's records give, by the offset of the local header each points at
// (the first record for an offset); none when the directory cannot be found.
std::map<std::size_t, std::string> RecordNames(const std::string& bytes)
{
    std::map<std::size_t, std::string> names;
    for (const std::size_t at : DirectoryRecords(bytes))
        names.emplace(LittleEndian(bytes, at + 42, 4),
                      bytes.substr(at + kRecordHead, LittleEndian(bytes, at + 28, 2)));
    return names;
}

// Bytes where no entry lies whole, between the whole entries before them and the next whole one (or
// the end of the bytes), and the headers inside them that read as such.
struct LostBytes {
    std::size_t from = 0, to = 0;
    bool followed = false;   // by a whole entry
    std::size_t before = 0;  // the whole entries before them
    std::vector<std::size_t> headers;
};

// The end record (or Zip64 end record) that follows the records of a central directory: where it
// stands, and the offset of the directory it gives, relative to its archive's start.
struct DirectoryEnd {
    std::size_t at = 0;
    std::size_t stated = 0;
};

// The end records that follow central directories met in the bytes: each record is walked once
// however many searches meet it.
class DirectoryEnds {
public:
    explicit DirectoryEnds(const std::string& bytes) : m_bytes(bytes) {}

    // The end after the records of a directory that starts at the offset; none when they end in
    // anything else.
    std::optional<DirectoryEnd> EndOf(std::size_t at) { return Walk(at).end; }

    // Whether the records of a directory that starts at the offset end in an end record whose signature
    // is damaged: the rest of it reads as one, and gives the directory's size from the offset.
    bool EndDamaged(std::size_t at)
    {
        const Walked walked = Walk(at);
        return !walked.end && m_bytes.size() - walked.stop >= kEndRecord &&
               PlausibleEnd(m_bytes, walked.stop) &&
               LittleEndian(m_bytes, walked.stop + 12, 4) == walked.stop - at;
    }

private:
    struct Walked {
        std::optional<DirectoryEnd> end;
        std::size_t stop = 0;  // past the last whole record
    };

    Walked Walk(std::size_t at)
    {
        std::vector<std::size_t> walked;
        Walked result;
        for (;;) {
            if (const auto known = m_walks.find(at); known != m_walks.end()) {
                result = known->second;
                break;
            }
            if (!HalfRecordAt(m_bytes, at)) {
                result = {EndAt(at), at};
                break;
            }
            walked.push_back(at);
            at += RecordLength(m_bytes, at);
        }
        for (const std::size_t record : walked) m_walks.emplace(record, result);
        return result;
    }

    std::optional<DirectoryEnd> EndAt(std::size_t at) const
    {
        constexpr std::size_t kEnd64 = 56;
        if (m_bytes.size() - at >= kEnd64 && m_bytes.compare(at, 4, "PK\x06\x06") == 0)
            return DirectoryEnd{at, LittleEndian(m_bytes, at + 48, 8)};
        if (m_bytes.size() - at >= kEndRecord && m_bytes.compare(at, 4, "PK\x05\x06") == 0)
            return DirectoryEnd{at, LittleEndian(m_bytes, at + 16, 4)};
        return std::nullopt;
    }

    const std::string& m_bytes;
    std::map<std::size_t, Walked> m_walks;  // by each record walked
};

// Reads the entries from their local headers and notes those it cannot keep.
//
// The entries found after lost bytes may be those of an archive stored, uncompressed, in the lost
// entry. So, after lost bytes, a whole entry whose name a kept entry has is passed over with its data
// (it could not be extracted beside the kept one, and the rebuilt archive never holds one name twice),
// and a central directory met there whose end record places its archive's start inside the lost bytes
// closes an archive stored in them: the entries read since those bytes are that archive's, not kept,
// and the reading goes on past its directory rather than ending there. A directory damaged there closes
// it as well: by its end record, found before the next whole entry, or, that damaged, by a record that
// names an entry kept since the lost bytes and the offset that places the archive's start.
class LocalReading {
public:
    LocalReading(const std::string& bytes, bool cutShort)
        : m_bytes(bytes), m_cutShort(cutShort), m_descriptors(bytes), m_directoryEnds(bytes)
    {
    }

    void Read()
    {
        m_records = RecordNames(m_bytes);
        NoteWholeDirectory();
        std::size_t at = 0;
        while (at < m_bytes.size()) {
            if (DirectoryStartsAt(m_bytes, at)) {
                std::optional<StoredArchive> stored = StoredArchiveAt(at);
                if (!stored) stored = ClosedByDamagedDirectory(at);
                if (!stored || !DropStoredArchive(*stored)) break;
                at = m_gaps.back().to;
                continue;
            }
            if (std::optional<LocalEntry> entry = WholeEntryAt(m_bytes, at, m_descriptors)) {
                if (m_gaps.empty() || OfTheArchive(*entry)) {  // else passed over with its data
                    kept.push_back(*entry);
                    m_keptNames.emplace(NameOf(*entry), entry->offset);
                }
                at = entry->end;
                continue;
            }
            if (const std::optional<StoredArchive> stored = ClosedByDamagedDirectory(at)) {
                if (!DropStoredArchive(*stored)) break;
            } else {
                m_gaps.push_back(GapAt(at));
                if (!m_gaps.back().followed) break;
            }
            at = m_gaps.back().to;
        }
        if (m_cutShort) GiveUpArchiveInCutEntry();
        for (const LostBytes& gap : m_gaps) NameLost(gap);
    }

    std::vector<LocalEntry> kept;
    std::vector<LostEntry> lost;

private:
    std::string_view NameOf(const LocalEntry& entry) const
    {
        return std::string_view(m_bytes).substr(entry.offset + kLocalHead,
                                                LittleEndian(m_bytes, entry.offset + 26, 2));
    }

    bool NameKept(std::string_view name) const { return m_keptNames.find(name) != m_keptNames.end(); }

    // Where the archive's own end record ends the bytes and every record it counts reads, the offsets
    // its records give each name: they tell the archive's entries from those of an archive stored in
    // a lost one.
    void NoteWholeDirectory()
    {
        const std::vector<std::size_t> records = DirectoryRecords(m_bytes);
        if (!m_end || records.empty() || LittleEndian(m_bytes, *m_end + 10, 2) != records.size()) return;
        for (const std::size_t at : records)
            m_offsetsByName[m_bytes.substr(at + kRecordHead, LittleEndian(m_bytes, at + 28, 2))].push_back(
                LittleEndian(m_bytes, at + 42, 4));
    }

    // Whether a whole entry found after lost bytes is one of the archive's: no kept entry has its name,
    // and, where the directory is whole, a record names it at its offset, or names it only where no
    // entry of that name stands and no damaged header does (a record's offset damaged).
    bool OfTheArchive(const LocalEntry& entry)
    {
        const std::string_view name = NameOf(entry);
        if (NameKept(name)) return false;
        if (m_offsetsByName.empty()) return true;
        const auto named = m_offsetsByName.find(name);
        if (named == m_offsetsByName.end()) return false;
        const std::vector<std::size_t>& offsets = named->second;
        if (std::find(offsets.begin(), offsets.end(), entry.offset) != offsets.end()) return true;
        return std::none_of(offsets.begin(), offsets.end(),
                            [this, name](std::size_t offset) { return RecordOffsetHolds(offset, name); });
    }

    // Whether the offset a record gives for the name is its entry's: the entry of that name lies whole
    // there, or a header stands there that does not lie whole (at least half its signature, a version
    // and a method archives use): the entry is that damaged one, wherever an entry of its name lies whole.
    bool RecordOffsetHolds(std::size_t offset, std::string_view name)
    {
        if (offset >= m_bytes.size()) return false;
        if (const std::optional<LocalEntry> there = WholeEntryAt(m_bytes, offset, m_descriptors))
            return NameOf(*there) == name;
        return HalfSignatureAt(m_bytes, offset) && VersionAndMethodRead(m_bytes, offset);
    }

    // Where the data of a damaged header at the offset ends, when its fields read as a header's (half
    // its signature at least, a version and a method archives use, its name in the bytes, no data
    // descriptor) and its compressed size, or its size for a stored entry, ends its data right where a
    // header that reads, a directory or the bytes' end follows (or the start of one, cut): the size is
    // whole, and the data, whatever it holds (an archive stored in it), is the entry's own.
    std::optional<std::size_t> StatedEnd(std::size_t at)
    {
        if (!DamagedHeaderAt(m_bytes, at) || (LittleEndian(m_bytes, at + 6, 2) & kDescriptorFlag) != 0)
            return std::nullopt;
        const std::size_t dataStart = DataStart(m_bytes, at);
        const bool stored = LittleEndian(m_bytes, at + 8, 2) == 0;
        for (const std::size_t size :
             {LittleEndian(m_bytes, at + 18, 4), stored ? LittleEndian(m_bytes, at + 22, 4) : kNoSize}) {
            if (size == kNoSize || dataStart > m_bytes.size() || m_bytes.size() - dataStart < size) continue;
            const std::size_t end = dataStart + size;
            if (end == m_bytes.size() || DirectoryStartsAt(m_bytes, end) || RecordBegunAt(m_bytes, end) ||
                (m_bytes.compare(end, 4, kLocalSignature) == 0 && ReadsAsHeader(m_bytes, end)))
                return end;
        }
        return std::nullopt;
    }

    // The lost bytes from the offset on: the search for the next entry to keep goes on from each
    // candidate, never back, passing over a whole entry whose name a kept one has with its data, and
    // counts those that read as headers, each after the name of the one counted before.
    LostBytes GapAt(std::size_t from)
    {
        LostBytes gap{from, m_bytes.size(), false, kept.size(), {}};
        std::size_t counted = from + 1;  // where a header may be counted: after the name of one counted
        if (m_bytes.size() - from >= kLocalHead && m_bytes.compare(from, 4, kLocalSignature) == 0)
            counted = from + kLocalHead + LittleEndian(m_bytes, from + 26, 2);
        std::size_t next = from;
        if (const std::optional<std::size_t> end = StatedEnd(from)) {  // its data, whatever it holds
            next = *end - 1;
            counted = *end;
        }
        while ((next = m_bytes.find(kLocalSignature, next + 1)) != std::string::npos) {
            if (std::optional<LocalEntry> entry = WholeEntryAt(m_bytes, next, m_descriptors)) {
                if (OfTheArchive(*entry)) {
                    gap.to = next;
                    gap.followed = true;
                    break;
                }
                next = entry->end - 1;
                counted = entry->end;
                continue;
            }
            if (next >= counted && ReadsAsHeader(m_bytes, next)) {
                gap.headers.push_back(next);
                counted = next + kLocalHead + LittleEndian(m_bytes, next + 26, 2);
            }
        }
        return gap;
    }

    // An archive stored in lost bytes: where it starts and where its directory starts, and the lost
    // bytes that hold it.
    struct StoredArchive {
        std::size_t start = 0, directory = 0;
        std::size_t storing = 0;
    };

    // The archive whose central directory stands at the offset, when lost bytes hold it: its end
    // record is not the one that ends the bytes, it places the archive's start inside lost bytes (past
    // their first byte), and the entries kept since those bytes, one at least, lie in it. Lost bytes
    // inside it, such as a whole entry passed over for its name, are its own.
    std::optional<StoredArchive> StoredArchiveAt(std::size_t at)
    {
        const std::optional<DirectoryEnd> end = m_directoryEnds.EndOf(at);
        if (!end || end->at == m_end) return std::nullopt;
        return StoredArchiveAt(at, m_gaps.size(), end->stated);
    }

    // The same for a directory at the offset that its end record places the stated bytes past its
    // archive's start, held by one of the first of the lost bytes met so far (the entries kept after
    // them come before the directory).
    std::optional<StoredArchive> StoredArchiveAt(std::size_t at, std::size_t gaps, std::size_t stated)
    {
        if (stated > at) return std::nullopt;
        const std::size_t start = at - stated;
        const auto after = std::partition_point(m_gaps.begin(), m_gaps.begin() + gaps,
                                                [start](const LostBytes& gap) { return gap.from < start; });
        if (after == m_gaps.begin()) return std::nullopt;
        const std::size_t storing = static_cast<std::size_t>(after - m_gaps.begin()) - 1;
        const std::size_t first = m_gaps[storing].before;  // the first entry kept after those bytes
        const std::size_t since = gaps < m_gaps.size() ? m_gaps[gaps].before : kept.size();
        if (first == since || kept[first].offset < start) return std::nullopt;
        return StoredArchive{start, at, storing};
    }

    // The archive closed by an end record in the bytes from the offset, where no entry lies whole, up
    // to the next entry that does, when one is: a directory damaged there (so the reading could not
    // walk it) still has its end record, its signature spoilt or not, which places the directory there
    // and its archive's start inside earlier lost bytes, before the entries kept since them.
    std::optional<StoredArchive> ClosedByEndRecord(std::size_t from)
    {
        for (std::size_t at = m_endSignatures.From(from); at != std::string::npos;
             at = m_endSignatures.From(at + 1)) {
            if (WholeEntryBefore(from, at)) break;
            if ((m_end && at == *m_end) || !PlausibleEnd(m_bytes, at)) continue;
            const std::size_t size = LittleEndian(m_bytes, at + 12, 4);
            if (size == kNoSize || at - from < size) continue;
            if (std::optional<StoredArchive> stored =
                    StoredArchiveAt(at - size, m_gaps.size(), LittleEndian(m_bytes, at + 16, 4)))
                return stored;
        }
        return std::nullopt;
    }

    // The archive closed by a damaged directory from the offset: by its end record, or by its records.
    std::optional<StoredArchive> ClosedByDamagedDirectory(std::size_t at)
    {
        std::optional<StoredArchive> stored = ClosedByEndRecord(at);
        return stored ? stored : ClosedByRecords(at);
    }

    // The archive closed by the directory at the offset, its end record damaged: a record that names an
    // entry kept since the lost bytes that hold the archive (its signature spoilt or not) places its
    // start at that entry, less the offset the record gives.
    std::optional<StoredArchive> ClosedByRecords(std::size_t at)
    {
        for (std::size_t record = at; HalfRecordAt(m_bytes, record);
             record += RecordLength(m_bytes, record)) {
            const auto named = m_keptNames.find(std::string_view(m_bytes).substr(
                record + kRecordHead, LittleEndian(m_bytes, record + 28, 2)));
            const std::size_t offset = LittleEndian(m_bytes, record + 42, 4);
            if (named == m_keptNames.end() || offset == kNoSize || offset > named->second) continue;
            const std::optional<StoredArchive> stored =
                StoredArchiveAt(at, m_gaps.size(), at - (named->second - offset));
            if (stored && named->second >= m_gaps[stored->storing].to) return stored;
        }
        return std::nullopt;
    }

    // Whether an entry lies whole after the offset and before the limit. The reading asks from offsets
    // that only grow, so the bytes are searched once: what was searched without finding one is not
    // searched again, nor is one found searched for again while it lies ahead.
    bool WholeEntryBefore(std::size_t from, std::size_t limit)
    {
        if (from < m_wholeAskedFrom) m_noWholeBefore = 0, m_whole = std::string::npos;
        m_wholeAskedFrom = from;
        if (m_whole != std::string::npos && m_whole > from) return m_whole < limit;
        m_whole = std::string::npos;
        // Only the bytes up to the limit are searched: a search past it would be made again.
        const std::string_view before(m_bytes.data(),
                                      std::min(m_bytes.size(), limit + kLocalSignature.size() - 1));
        for (std::size_t at = std::max(from + 1, m_noWholeBefore);
             (at = before.find(kLocalSignature, at)) != std::string::npos; ++at) {
            if (WholeEntryAt(m_bytes, at, m_descriptors)) {
                m_whole = at;
                return true;
            }
        }
        m_noWholeBefore = std::max(m_noWholeBefore, limit);
        return false;
    }

    // The entries kept since the lost bytes that hold the stored archive, which are its own, given up,
    // and the lost bytes since joined to them with its directory and the headers that read as such
    // before its start; the lost bytes then end at the next entry to keep after the directory. Whether
    // one follows.
    bool DropStoredArchive(const StoredArchive& stored)
    {
        LostBytes& gap = m_gaps[stored.storing];
        GiveUpKeptFrom(gap.before);
        m_closedArchives.insert(stored.start);
        gap.headers.erase(std::lower_bound(gap.headers.begin(), gap.headers.end(), stored.start),
                          gap.headers.end());
        m_gaps.resize(stored.storing + 1);
        const LostBytes rest = GapAt(stored.directory);
        gap.to = rest.to;
        gap.followed = rest.followed;
        gap.headers.insert(gap.headers.end(), rest.headers.begin(), rest.headers.end());
        return gap.followed;
    }

    // The entries kept from the one at the index on given up, their names with them.
    void GiveUpKeptFrom(std::size_t first)
    {
        for (std::size_t i = first; i < kept.size(); ++i)
            if (const auto name = m_keptNames.find(NameOf(kept[i])); name != m_keptNames.end())
                m_keptNames.erase(name);
        kept.resize(first);
    }

    // Where the entries that lie whole one after the other from the offset end; each entry is walked
    // once however many runs meet it.
    std::size_t RunEnd(std::size_t at)
    {
        std::vector<std::size_t> walked;
        for (;;) {
            if (const auto known = m_runEnds.find(at); known != m_runEnds.end()) {
                at = known->second;
                break;
            }
            const std::optional<LocalEntry> entry = WholeEntryAt(m_bytes, at, m_descriptors);
            if (!entry) break;
            walked.push_back(at);
            at = entry->end;
        }
        for (const std::size_t entry : walked) m_runEnds.emplace(entry, at);
        return at;
    }

    // Whether an archive starts at the offset and is closed by its directory: whole entries one after
    // the other up to a directory whose end record places its archive's start there (or whose first
    // record does, its end record damaged), or, its directory damaged, an end record later in the bytes
    // that places its archive's start there.
    bool ClosedArchiveAt(std::size_t start)
    {
        const std::size_t end = RunEnd(start);
        if (end == start || end >= m_bytes.size()) return false;
        if (DirectoryStartsAt(m_bytes, end) || HalfRecordAt(m_bytes, end)) {
            const std::optional<DirectoryEnd> directoryEnd = m_directoryEnds.EndOf(end);
            if (directoryEnd ? directoryEnd->stated <= end && end - directoryEnd->stated == start
                             : m_directoryEnds.EndDamaged(end) && RecordNamesEntryFrom(end, start))
                return true;
        }
        if (!m_statedStarts) m_statedStarts = StatedStarts();
        return std::binary_search(m_statedStarts->begin(), m_statedStarts->end(), start);
    }

    // Whether the directory record at the offset names the entry that lies whole where the offset it
    // gives places it from the start.
    bool RecordNamesEntryFrom(std::size_t record, std::size_t start)
    {
        if (!HalfRecordAt(m_bytes, record)) return false;
        const std::size_t offset = LittleEndian(m_bytes, record + 42, 4);
        if (offset == kNoSize || m_bytes.size() - start <= offset) return false;
        const std::optional<LocalEntry> entry = WholeEntryAt(m_bytes, start + offset, m_descriptors);
        return entry && NameOf(*entry) == std::string_view(m_bytes).substr(
                                              record + kRecordHead, LittleEndian(m_bytes, record + 28, 2));
    }

    // Where the end records in the bytes (their signatures spoilt or not), each as its directory's size
    // and offset state, place their archives' starts, in order.
    std::vector<std::size_t> StatedStarts() const
    {
        std::vector<std::size_t> starts;
        HalfEndSignatures signatures(m_bytes);
        for (std::size_t at = signatures.From(0); at != std::string::npos; at = signatures.From(at + 1)) {
            if (!PlausibleEnd(m_bytes, at)) continue;
            const std::size_t size = LittleEndian(m_bytes, at + 12, 4),
                              offset = LittleEndian(m_bytes, at + 16, 4);
            if (size != kNoSize && offset != kNoSize && size + offset <= at)
                starts.push_back(at - size - offset);
        }
        std::sort(starts.begin(), starts.end());
        return starts;
    }

    // Where an archive in the data of the entry whose header stands at the offset in lost bytes starts,
    // when its header reads, its data reaches past the end of the bytes and begins with a header that
    // reads as one (see HeaderBeginningData); nothing otherwise, nor for an empty entry (its check sum
    // nought, as data's is but once in four thousand million: only its sizes are damaged, and the header
    // after it is the next entry's), nor for one whose size ends its data before the end.
    std::optional<std::size_t> ArchiveToTheEnd(std::size_t at)
    {
        if (const std::optional<std::size_t> dataStart = DataAfterLongName(at)) return dataStart;
        if (!DamagedHeaderAt(m_bytes, at) || (LittleEndian(m_bytes, at + 6, 2) & kDescriptorFlag) != 0)
            return std::nullopt;
        const std::size_t dataStart = DataStart(m_bytes, at);
        const std::size_t compressed = LittleEndian(m_bytes, at + 18, 4);
        const bool empty = LittleEndian(m_bytes, at + 14, 4) == 0;
        if (empty || dataStart >= m_bytes.size() || compressed == kNoSize ||
            m_bytes.size() - dataStart >= compressed || StatedEnd(at))
            return std::nullopt;
        return HeaderBeginningData(m_bytes, dataStart, LittleEndian(m_bytes, at + 8, 2));
    }

    // The same for a header whose name's length is damaged: its signature, version and method read as a
    // header's, its name would reach past the end of the bytes, its check sum is not nought and its
    // compressed size reaches past the end even from the end of its fixed part. All that follows is its
    // name and data, which begins at the next header after its fixed part when that reads as one.
    std::optional<std::size_t> DataAfterLongName(std::size_t at)
    {
        if (!HalfSignatureAt(m_bytes, at) || !VersionAndMethodRead(m_bytes, at) ||
            (LittleEndian(m_bytes, at + 6, 2) & kDescriptorFlag) != 0 ||
            LittleEndian(m_bytes, at + 14, 4) == 0)
            return std::nullopt;
        const std::size_t after = m_bytes.size() - at - kLocalHead,
                          compressed = LittleEndian(m_bytes, at + 18, 4);
        if (LittleEndian(m_bytes, at + 26, 2) <= after || compressed == kNoSize || compressed <= after)
            return std::nullopt;
        const std::size_t next = m_bytes.find(kLocalSignature, at + kLocalHead);
        if (next == std::string::npos || !ReadsAsHeader(m_bytes, next)) return std::nullopt;
        return next;
    }

    // In bytes cut short, an entry in lost bytes whose data reaches past their end and begins with an
    // entry is the one the cut goes through, holding an archive (unless that archive is closed by its
    // directory or by its end record, so that the entry's data, its size damaged, ends there): the
    // entries kept from the start of its data on are that archive's and are given up, and the lost
    // bytes reach to the end.
    void GiveUpArchiveInCutEntry()
    {
        for (std::size_t g = 0; g < m_gaps.size(); ++g) {
            LostBytes& gap = m_gaps[g];
            for (std::size_t header = gap.from; header < gap.to;
                 header = std::min(gap.to, m_bytes.find(kLocalSignature, header + 1))) {
                const std::optional<std::size_t> dataStart = ArchiveToTheEnd(header);
                if (!dataStart || m_closedArchives.count(*dataStart) != 0 || ClosedArchiveAt(*dataStart))
                    continue;
                GiveUpKeptFrom(static_cast<std::size_t>(
                    std::lower_bound(
                        kept.begin(), kept.end(), *dataStart,
                        [](const LocalEntry& entry, std::size_t offset) { return entry.offset < offset; }) -
                    kept.begin()));
                gap.to = m_bytes.size();
                gap.followed = false;
                gap.headers.erase(std::upper_bound(gap.headers.begin(), gap.headers.end(), header),
                                  gap.headers.end());
                m_gaps.resize(g + 1);
                return;
            }
        }
    }

    // The entries lost in the bytes: the one at their start, named by its header (its signature spoilt
    // or not) or by the record that points at it; each header inside that reads as one; each further record
    // that points inside. None is named by a name a kept entry has (a whole entry passed over for that is one
    // of an archive stored in a lost one). Bytes that are no entry, at the end where no record points, are
    // none. A header's name is taken only where it lies in the lost bytes, so that no byte is copied as the
    // name of two entries.
    void NameLost(const LostBytes& gap)
    {
        const std::size_t left = std::min<std::size_t>(4, m_bytes.size() - gap.from);
        const bool header = m_bytes.compare(gap.from, left, kLocalSignature, 0, left) == 0;
        std::optional<std::string> first = HeaderName(m_bytes, gap.from, gap.to);
        if (!first && DamagedHeaderAt(m_bytes, gap.from) &&
            gap.to - gap.from - kLocalHead >=
                LittleEndian(m_bytes, gap.from + 26, 2))  // its signature spoilt
            first = m_bytes.substr(gap.from + kLocalHead, LittleEndian(m_bytes, gap.from + 26, 2));
        const bool keptName = first && NameKept(*first);
        std::map<std::size_t, std::string> inside;
        for (const std::size_t at : gap.headers)
            if (std::optional<std::string> name = HeaderName(m_bytes, at, gap.to); name && !NameKept(*name))
                inside.emplace(at, *name);
        for (auto record = m_records.lower_bound(gap.from);
             record != m_records.end() && record->first < gap.to; ++record) {
            if (NameKept(record->second)) continue;
            if (record->first != gap.from) {
                inside.emplace(record->first, record->second);  // a header's own name comes first
            } else if (!first) {
                first = record->second;
            }
        }
        const std::size_t before = lost.size();
        if (!keptName && (first || header || gap.followed))
            lost.push_back({first.value_or(""), false, gap.before});
        for (const auto& [at, name] : inside) lost.push_back({name, false, gap.before});
        if (m_cutShort && !gap.followed && lost.size() > before) lost.back().cut = true;
    }

    const std::string& m_bytes;
    bool m_cutShort;
    Descriptors m_descriptors;
    DirectoryEnds m_directoryEnds;
    std::map<std::size_t, std::string> m_records;  // the directory's names by the offset each points at
    std::map<std::string, std::vector<std::size_t>, std::less<>> m_offsetsByName;  // see NoteWholeDirectory
    std::map<std::string, std::size_t, std::less<>> m_keptNames;  // where each kept entry stands
    std::vector<LostBytes> m_gaps;
    std::optional<std::size_t> m_end = EndRecordAt(m_bytes);  // the end record that ends the bytes
    std::map<std::size_t, std::size_t> m_runEnds;  // where a run of whole entries from each walked ends
    std::unordered_set<std::size_t>
        m_closedArchives;  // where each archive given up as stored in lost bytes starts
    std::optional<std::vector<std::size_t>> m_statedStarts;  // see StatedStarts, found when first asked
    std::size_t m_wholeAskedFrom = 0, m_noWholeBefore = 0;   // see WholeEntryBefore
    std::size_t m_whole = std::string::npos;
    HalfEndSignatures m_endSignatures{m_bytes};  // asked from offsets that only grow
};

void AppendLittleEndian(std::string& bytes, std::size_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The directory record of a kept entry whose local header now stands at the offset, with a Zip64 field
// giving its sizes and offset when one of them does not fit in 32 bits or its header has one.
void AppendRecord(std::string& archive, const std::string& bytes, const LocalEntry& entry, std::size_t offset)
{
    const std::size_t nameLength = LittleEndian(bytes, entry.offset + 26, 2);
    const bool zip64 =
        entry.zip64 || entry.compressed >= kNoSize || entry.size >= kNoSize || offset >= kNoSize;
    archive += std::string("PK\x01\x02", 4);
    AppendLittleEndian(archive, zip64 ? 45 : 20, 2);  // made by: version 4.5 (Zip64) or 2.0
    archive.append(bytes, entry.offset + 4, 10);      // needed, flags, method, time, date
    AppendLittleEndian(archive, entry.crc, 4);
    AppendLittleEndian(archive, zip64 ? kNoSize : entry.compressed, 4);
    AppendLittleEndian(archive, zip64 ? kNoSize : entry.size, 4);
    AppendLittleEndian(archive, nameLength, 2);
    AppendLittleEndian(archive, zip64 ? 28 : 0, 2);  // the extra field: the Zip64 one or none
    archive.append(10, '\0');                        // no comment, disk 0, no attributes
    AppendLittleEndian(archive, zip64 ? kNoSize : offset, 4);
    archive.append(bytes, entry.offset + kLocalHead, nameLength);
    if (!zip64) return;
    archive += std::string("\x01\x00\x18\x00", 4);  // ID 1, 24 bytes
    AppendLittleEndian(archive, entry.size, 8);
    AppendLittleEndian(archive, entry.compressed, 8);
    AppendLittleEndian(archive, offset, 8);
}

// The end record after the directory, preceded by a Zip64 end record and its locator when the count,
// the directory's size or its offset does not fit the plain one; then the comment.
void AppendEnd(std::string& archive, std::size_t count, std::size_t directory, const std::string& comment)
{
    const std::size_t directorySize = archive.size() - directory;
    const bool zip64 = count >= kNoCount || directory >= kNoSize || directorySize >= kNoSize;
    if (zip64) {
        const std::size_t end64 = archive.size();
        archive += std::string("PK\x06\x06", 4);
        AppendLittleEndian(archive, 44, 8);  // the record's size after this field
        AppendLittleEndian(archive, 45, 2);  // made by
        AppendLittleEndian(archive, 45, 2);  // needed
        archive.append(8, '\0');             // disk numbers
        AppendLittleEndian(archive, count, 8);
        AppendLittleEndian(archive, count, 8);
        AppendLittleEndian(archive, directorySize, 8);
        AppendLittleEndian(archive, directory, 8);
        archive += std::string("PK\x06\x07", 4);
        archive.append(4, '\0');  // the disk of the Zip64 end record
        AppendLittleEndian(archive, end64, 8);
        AppendLittleEndian(archive, 1, 4);  // disks in all
    }
    archive += std::string("PK\x05\x06", 4);
    archive.append(4, '\0');  // disk numbers
    AppendLittleEndian(archive, zip64 ? kNoCount : count, 2);
    AppendLittleEndian(archive, zip64 ? kNoCount : count, 2);
    AppendLittleEndian(archive, zip64 ? kNoSize : directorySize, 4);
    AppendLittleEndian(archive, zip64 ? kNoSize : directory, 4);
    AppendLittleEndian(archive, comment.size(), 2);
    archive += comment;
}

}  // namespace

std::size_t LittleEndian(const std::string& bytes, std::size_t at, int size)
{
    std::size_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::vector<std::size_t> DirectoryRecords(const std::string& bytes)
{
    std::vector<std::size_t> records;
    const std::optional<std::size_t> end = EndRecordAt(bytes);
    if (!end) return records;
    std::size_t at = LittleEndian(bytes, *end + 16, 4);
    for (std::size_t i = LittleEndian(bytes, *end + 10, 2); i > 0; --i) {
        if (at > bytes.size() || bytes.size() - at < kRecordHead || bytes.compare(at, 4, "PK\x01\x02") != 0)
            break;
        const std::size_t nameLength = LittleEndian(bytes, at + 28, 2);
        if (bytes.size() - at - kRecordHead < nameLength) break;
        records.push_back(at);
        at += RecordLength(bytes, at);
    }
    return records;
}

std::optional<std::size_t> EndRecordAt(const std::string& bytes)
{
    if (bytes.size() < kEndRecord) return std::nullopt;
    std::optional<std::size_t> lastRecord;  // of an entry or of a directory
    for (const char* signature : {"PK\x03\x04", "PK\x01\x02"})
        if (const std::size_t at = bytes.rfind(signature, std::string::npos, 4); at != std::string::npos)
            lastRecord = std::max(lastRecord.value_or(0), at);
    const std::size_t lowest = bytes.size() - std::min(bytes.size(), kEndRecord + 0xFFFF);
    for (std::size_t at = bytes.size() - kEndRecord;; --at) {
        const std::size_t commentEnd = at + kEndRecord + LittleEndian(bytes, at + 20, 2);
        if (bytes.compare(at, 4, "PK\x05\x06") == 0 && commentEnd <= bytes.size() &&
            (!lastRecord || *lastRecord < commentEnd) && !RecordBegunAt(bytes, commentEnd) &&
            PlausibleEnd(bytes, at) && !ClosesInnerArchive(bytes, at))
            return at;
        if (at == lowest) return std::nullopt;
    }
}

bool BeginsWithHeader(const std::string& bytes)
{
    return bytes.compare(0, 4, kLocalSignature) == 0 || DamagedHeaderAt(bytes, 0);
}

RebuiltArchive ArchiveOfLocalHeaders(const std::string& bytes, bool cutShort, const std::string& comment)
{
    LocalReading reading(bytes, cutShort);
    reading.Read();
    RebuiltArchive rebuilt;
    std::vector<std::size_t> offsets;
    for (const LocalEntry& entry : reading.kept) {
        offsets.push_back(rebuilt.bytes.size());
        rebuilt.bytes.append(bytes, entry.offset, entry.end - entry.offset);
    }
    const std::size_t directory = rebuilt.bytes.size();
    for (std::size_t i = 0; i < reading.kept.size(); ++i)
        AppendRecord(rebuilt.bytes, bytes, reading.kept[i], offsets[i]);
    AppendEnd(rebuilt.bytes, reading.kept.size(), directory, comment);
    rebuilt.lost = std::move(reading.lost);
    return rebuilt;
}

}  // namespace lw

// A zip archive's records read byte by byte: its central directory, and its entries from their own local
// headers when libzip cannot use the directory, laid out again as an archive libzip reads.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lw {

// An entry of an archive read from its entries' own headers that could not be kept whole.
struct LostEntry {
    std::string name;        // as the archive holds it; "" when neither its header nor the directory names it
    bool cut = false;        // the bytes end inside it; otherwise it is damaged
    std::size_t before = 0;  // how many of the kept entries come before it in the archive
    bool operator==(const LostEntry&) const = default;
};

constexpr std::size_t kLocalHead = 30;   // a local header's size before its name
constexpr std::size_t kRecordHead = 46;  // a directory record's size before its name
// The most extra fields a local header read from the bytes may hold: real archives hold a few.
constexpr std::size_t kMostExtraFields = 64;

// The little-endian number of `size` bytes at the offset (which the caller keeps inside the bytes).
std::size_t LittleEndian(const std::string& bytes, std::size_t at, int size);

// Where the records of the archive's central directory start, as its end record (EndRecordAt) places them and
// as far as each lies in the bytes up to the end of its name; none when no end record is found.
std::vector<std::size_t> DirectoryRecords(const std::string& bytes);

// Where the end record of an archive stands whole at the end of the bytes, reading as one (one disk,
// its directory before it), with as much comment after it as it announces and no record of an entry
// or of a directory after that, nor the start of one; nothing when there is none. (One followed by
// records is that of an archive stored in an entry of an archive cut short.)
std::optional<std::size_t> EndRecordAt(const std::string& bytes);

// Whether the bytes begin with an entry's local header: its signature, or one with half its signature
// spoilt whose fields read as a header's (a version and a compression method archives use, a name in
// the bytes), as a damaged archive's first entry.
bool BeginsWithHeader(const std::string& bytes);

// The entries that lie whole in an archive's bytes, read from their own local headers from its start,
// copied one after the other and followed by a central directory and an end record made for them (with
// Zip64 records where a size, an offset or the count does not fit the plain ones) and the comment; and
// the entries that could not be kept, in the archive's order.
//
// After an entry that cannot be read whole (a damaged header, a size past the bytes, a data
// descriptor not found, bytes that are no entry) the reading goes on at the next local header that
// reads whole, as every entry must: its name, data and descriptor inside the bytes, its extra fields
// well formed. It stops at the central directory, or at the end of the bytes. Each entry lost so is
// named by its own header when its name lies in the lost bytes, else by the directory record that
// points at it; so are the entries lost with it: each header in the lost bytes that reads as one (a version
// and compression method archives use, its name in the bytes; one met by chance in an entry's data
// rarely does), and each record that points into them whose name no kept entry has. In bytes cut
// short (cutShort) the last entry lost at their end is the one the cut goes through. Bytes that are
// no entry, found at the end where no record points, are no entry lost; between whole entries they
// are one without a name.
//
// An archive stored uncompressed in a lost entry lends the reading none of its entries where it can be
// told: after lost bytes an entry whose name a kept one has is passed over with its data, and a
// central directory whose end record places its archive's start inside the lost bytes is passed over
// with the entries read since them.
//
// The reading takes time in proportion to the bytes, with one sort of the data descriptors among them: each
// header is read in a bounded number of steps (at most kMostExtraFields extra fields), the search for the
// next whole header never goes back, each data descriptor is found through an index of them sorted once
// (rather than by a search from each header), the headers counted in lost bytes do not overlap, so that
// no name is copied twice, an entry passed over for its name is passed over with its data, and each record
// of a directory met after lost bytes is walked once.
struct RebuiltArchive {
    std::string bytes;
    std::vector<LostEntry> lost;
};
RebuiltArchive ArchiveOfLocalHeaders(const std::string& bytes, bool cutShort, const std::string& comment);

}  // namespace lw

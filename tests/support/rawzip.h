// Archives written straight through libzip, so that readers meet names and layouts that this program's
// own writer never makes: other tools' encodings, hostile names, earlier exports.
#pragma once

#include "foundation/zip.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace lwtest {

struct RawEntry {
    std::string name;
    std::string bytes;
    zip_flags_t encoding = ZIP_FL_ENC_RAW;  // ZIP_FL_ENC_UTF_8 marks the name as UTF-8 in the archive
    zip_int32_t method = ZIP_CM_STORE;      // ZIP_CM_DEFLATE compresses it
};

// The entries in that order, stored uncompressed unless they ask otherwise, the comment (its bytes as
// given) after them.
inline void WriteRawArchive(const std::filesystem::path& archive, const std::vector<RawEntry>& entries,
                            const std::string& comment = "")
{
    int code = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    for (const auto& entry : entries) {
        zip_source_t* source = zip_source_buffer(za, entry.bytes.data(), entry.bytes.size(), 0);
        ASSERT_NE(source, nullptr);
        zip_int64_t index = zip_file_add(za, entry.name.c_str(), source, entry.encoding);
        ASSERT_GE(index, 0) << entry.name << ": " << zip_strerror(za);
        zip_set_file_compression(za, static_cast<zip_uint64_t>(index), entry.method, 0);
    }
    if (!comment.empty()) {
        ASSERT_EQ(zip_set_archive_comment(za, comment.data(), static_cast<zip_uint16_t>(comment.size())), 0);
    }
    ASSERT_EQ(zip_close(za), 0) << zip_strerror(za);
}

// Every occurrence of the bytes in the archive's file replaced by others of the same length: how a test
// stores names libzip refuses to write, such as two that are one in UTF-8 or a name flagged as UTF-8
// that is none (the names stand in the local headers and the central directory alike).
inline void ReplaceArchiveBytes(const std::filesystem::path& archive, const std::string& from,
                                const std::string& to)
{
    ASSERT_EQ(from.size(), to.size());
    std::string bytes = ReadBytes(archive);
    size_t replaced = 0;
    for (size_t at = bytes.find(from); at != std::string::npos;
         at = bytes.find(from, at + to.size()), ++replaced)
        bytes.replace(at, from.size(), to);
    ASSERT_GT(replaced, 0u) << from;
    WriteBytes(archive, bytes);
}

// The little-endian number of `size` bytes at the offset.
inline uint64_t LittleEndianAt(const std::string& bytes, size_t at, int size)
{
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<size_t>(i)));
    return value;
}

inline void AppendLittleEndian(std::string& bytes, uint64_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The entries of an archive whose local headers hold their sizes (as libzip writes them), up to its
// central directory, each header's sizes moved into a Zip64 field as `zip -fz` writes them: both
// sizes 0xFFFFFFFF in the header, both told in the field. Streamed: the check sum and sizes follow
// the data instead, in a data descriptor with sizes of 8 bytes, as the same tool writes to a pipe.
inline std::string Zip64LocalEntries(const std::string& archiveBytes, bool streamed)
{
    const std::string signature("PK\x03\x04", 4);
    std::string entries;
    for (size_t at = 0; archiveBytes.compare(at, 4, signature) == 0;) {
        const uint64_t crc = LittleEndianAt(archiveBytes, at + 14, 4);
        const uint64_t compressed = LittleEndianAt(archiveBytes, at + 18, 4);
        const uint64_t size = LittleEndianAt(archiveBytes, at + 22, 4);
        const uint64_t nameAndExtra =
            LittleEndianAt(archiveBytes, at + 26, 2) + LittleEndianAt(archiveBytes, at + 28, 2);
        entries += signature;
        AppendLittleEndian(entries, 45, 2);  // the version Zip64 needs
        AppendLittleEndian(entries, LittleEndianAt(archiveBytes, at + 6, 2) | (streamed ? 0x8 : 0), 2);
        entries.append(archiveBytes, at + 8, 6);  // method, time, date
        AppendLittleEndian(entries, streamed ? 0 : crc, 4);
        AppendLittleEndian(entries, 0xFFFFFFFF, 4);
        AppendLittleEndian(entries, 0xFFFFFFFF, 4);
        entries.append(archiveBytes, at + 26, 2);  // the name's length
        AppendLittleEndian(entries, LittleEndianAt(archiveBytes, at + 28, 2) + 20, 2);
        entries.append(archiveBytes, at + 30, nameAndExtra);
        entries += std::string("\x01\x00\x10\x00", 4);  // the Zip64 field: ID 1, 16 bytes
        AppendLittleEndian(entries, streamed ? 0 : size, 8);
        AppendLittleEndian(entries, streamed ? 0 : compressed, 8);
        const size_t data = at + 30 + nameAndExtra;
        entries.append(archiveBytes, data, compressed);
        if (streamed) {
            entries += std::string("PK\x07\x08", 4);
            AppendLittleEndian(entries, crc, 4);
            AppendLittleEndian(entries, compressed, 8);
            AppendLittleEndian(entries, size, 8);
        }
        at = data + compressed;
    }
    return entries;
}

// The entries' names as the archive stores them (no conversion) and whether each carries the flag that
// says its name is UTF-8, in the order of the central directory.
struct StoredName {
    std::string name;
    bool utf8Flag = false;
    bool operator==(const StoredName&) const = default;
};

// How a failed comparison shows a stored name: its bytes, and the flag when set.
inline void PrintTo(const StoredName& stored, std::ostream* out)
{
    *out << ::testing::PrintToString(stored.name) << (stored.utf8Flag ? " (UTF-8)" : "");
}

inline std::vector<StoredName> StoredNames(const std::string& archiveBytes)
{
    std::vector<StoredName> names;
    auto word = [&](size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(archiveBytes[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(archiveBytes[at + 1])) << 8;
    };
    const std::string central("PK\x01\x02", 4);
    for (size_t at = archiveBytes.find(central); at != std::string::npos && at + 46 <= archiveBytes.size();
         at = archiveBytes.find(central, at + 4)) {
        const unsigned length = word(at + 28);
        names.push_back({archiveBytes.substr(at + 46, length), (word(at + 8) & 0x800) != 0});
    }
    return names;
}

// Every entry the reader gives, extracted below target: its name and the bytes of the file it became.
inline std::vector<std::pair<std::string, std::string>> ExtractEveryEntry(lw::ReadZip& reader,
                                                                          const std::filesystem::path& target)
{
    std::vector<std::pair<std::string, std::string>> read;
    while (reader.NextEntry()) {
        EXPECT_TRUE(reader.ExtractEntry(target.string())) << reader.entryName();
        read.emplace_back(reader.entryName(), ReadBytes(target / reader.entryName()));
    }
    return read;
}

// The bytes written into the folder as an archive and read, the folder's extraction target emptied: what
// one case of a table of malformed archives opens.
struct ArchiveOfBytes {
    std::filesystem::path target;
    std::unique_ptr<lw::ReadZip> reader;
};

inline ArchiveOfBytes ReadBytesAsArchive(const std::filesystem::path& folder, const std::string& bytes)
{
    const std::filesystem::path archive = folder / "case.zip";
    WriteBytes(archive, bytes);
    ArchiveOfBytes read{folder / "t", nullptr};
    std::filesystem::remove_all(read.target);
    read.reader = std::make_unique<lw::ReadZip>(archive.string(), "Loomwise Export File");
    return read;
}

}  // namespace lwtest

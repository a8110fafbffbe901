// Archives written straight through libzip, so that readers meet names and layouts that this program's
// own writer never makes: other tools' encodings, hostile names, earlier exports.
#pragma once

#include "support/testsupport.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace lwtest {

struct RawEntry {
    std::string name;
    std::string bytes;
    zip_flags_t encoding = ZIP_FL_ENC_RAW;  // ZIP_FL_ENC_UTF_8 marks the name as UTF-8 in the archive
};

// The entries stored uncompressed in that order, the comment (its bytes as given) after them.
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
        zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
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

}  // namespace lwtest

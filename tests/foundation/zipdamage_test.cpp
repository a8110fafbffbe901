// Random archives with one entry's header damaged, some cut short after it: the reading loses that entry
// and what the cut takes, and keeps every other entry whole, whatever the entries hold.
#include "foundation/sanitizers.h"
#include "foundation/zip.h"
#include "foundation/ziplocal.h"
#include "support/rawzip.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The seeds a run tries: LW_RANDOM_SEED asks for one, LW_RANDOM_COUNT for how many.
std::vector<std::uint32_t> Seeds(std::uint32_t count)
{
    if (const char* asked = std::getenv("LW_RANDOM_SEED"))
        return {static_cast<std::uint32_t>(std::strtoul(asked, nullptr, 10))};
    if (const char* many = std::getenv("LW_RANDOM_COUNT"))
        count = static_cast<std::uint32_t>(std::strtoul(many, nullptr, 10));
    if (LW_ADDRESS_SANITIZER || LW_THREAD_SANITIZER) count = std::max<std::uint32_t>(count / 5, 1);
    std::vector<std::uint32_t> seeds(count);
    for (std::uint32_t n = 0; n < count; ++n) seeds[n] = n + 1;
    return seeds;
}

// Random archives of the program's kind of entries: project texts, pictures, notes, and earlier
// exports stored among them whose entries share names with the archive's own.
class RandomArchives {
public:
    RandomArchives(std::uint32_t seed, const std::filesystem::path& folder) : m_random(seed), m_folder(folder)
    {
    }

    std::size_t Below(std::size_t n)
    {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
    }

    Entries MakeEntries(std::size_t count, int depth)
    {
        Entries entries;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name =
                std::string(kFolders[Below(std::size(kFolders))]) + "/e" + std::to_string(i) + ".bin";
            const bool earlier = depth < 2 && Below(3) == 0;
            entries.emplace_back(name + (earlier ? ".zip" : ""),
                                 earlier ? Archive(MakeEntries(1 + Below(4), depth + 1)) : Data());
        }
        return entries;
    }

    // The entries as an archive, each stored or deflated at random.
    std::string Archive(const Entries& entries)
    {
        std::vector<lwtest::RawEntry> raw;
        for (const auto& [name, data] : entries)
            raw.push_back({name, data, ZIP_FL_ENC_RAW, Below(3) == 0 ? ZIP_CM_DEFLATE : ZIP_CM_STORE});
        const std::filesystem::path path = m_folder / ("made" + std::to_string(m_made++) + ".zip");
        lwtest::WriteRawArchive(path, raw, "Loomwise Export File");
        return lwtest::ReadBytes(path);
    }

private:
    // Bytes of any value, now and then a signature of an archive's records in them.
    std::string Data()
    {
        static const char* const kSignatures[] = {"PK\x03\x04", "PK\x01\x02", "PK\x05\x06", "PK\x07\x08"};
        std::string data;
        for (std::size_t n = Below(300); n > 0; --n) {
            if (Below(40) == 0) data.append(kSignatures[Below(4)], 4);
            data += static_cast<char>(Below(256));
        }
        return data;
    }

    static constexpr const char* kFolders[] = {"Designers", "MeasurePictures", "Config"};
    std::mt19937 m_random;
    std::filesystem::path m_folder;
    int m_made = 0;
};

// Where each entry's local header stands, as the archive's directory gives it.
std::vector<std::size_t> HeaderOffsets(const std::string& bytes)
{
    std::vector<std::size_t> offsets;
    for (const std::size_t record : lw::DirectoryRecords(bytes))
        offsets.push_back(lw::LittleEndian(bytes, record + 42, 4));
    return offsets;
}

std::vector<std::string> NamesOf(const Entries& entries)
{
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry.first);
    return names;
}

}  // namespace

// One entry's header is damaged (its signature spoilt, or its sizes or its name's length past the end of
// the bytes), and the archive is left whole, cut in its directory, or cut in the damaged entry or one after
// it. Every entry before the damaged one, and after it up to the cut, is extracted with its own bytes; the
// archive is never refused whole (unless cut in its first entry, so that it holds none), whatever the lost
// entry holds (earlier exports stored in it included); and no entry is named lost but the damaged one and
// the one the cut goes through.
TEST(ZipDamage, ADamagedHeaderLosesItsEntryAloneInRandomArchives)
{
    lwtest::TempDir dir;
    int tried = 0;
    for (const std::uint32_t seed : Seeds(150)) {
        SCOPED_TRACE("LW_RANDOM_SEED=" + std::to_string(seed));
        RandomArchives random(seed, dir.path());
        const Entries entries = random.MakeEntries(2 + random.Below(6), 0);
        std::string bytes = random.Archive(entries);
        const std::vector<std::size_t> headers = HeaderOffsets(bytes);
        ASSERT_EQ(headers.size(), entries.size());
        const std::size_t damaged = random.Below(entries.size());
        const std::size_t kind = random.Below(3);
        const bool named = kind != 2;  // its header's name is read where it stands
        if (kind == 0)                 // one byte of its signature
            bytes[headers[damaged] + random.Below(4)] = 'X';
        else if (kind == 1)  // its compressed size, and now and then its size as well
            for (std::size_t size = 0, sizes = 1 + random.Below(2); size < sizes; ++size)
                bytes.replace(headers[damaged] + 18 + 4 * size, 4, "\xFF\xFF\xFF\x7F", 4);
        else  // its name's length
            bytes.replace(headers[damaged] + 26, 2, "\xFF\xFF", 2);
        std::size_t cutEntry = entries.size();  // the entry the cut goes through; none
        const std::size_t directory =
            bytes.rfind("PK\x05\x06") - lw::LittleEndian(bytes, bytes.rfind("PK\x05\x06") + 12, 4);
        // Now and then the directory of an archive stored in the damaged entry is spoilt as well: one to
        // three of its records' and its end record's signatures.
        const std::size_t cut = random.Below(3);
        const std::string& held = entries[damaged].second;
        if (const std::size_t start = bytes.find(held, headers[damaged]);
            start != std::string::npos && held.rfind("PK\x05\x06") != std::string::npos &&
            random.Below(2) == 0) {
            std::vector<std::size_t> spoilable = lw::DirectoryRecords(held);
            spoilable.push_back(held.rfind("PK\x05\x06"));
            for (std::size_t part = 0, parts = 1 + random.Below(3); part < parts; ++part)
                bytes[start + spoilable[random.Below(spoilable.size())] + random.Below(4)] = 'X';
        }
        switch (cut) {
            case 0:
                break;
            case 1:
                bytes.resize(directory + random.Below(bytes.size() - directory - 22));
                break;
            default: {  // in the damaged entry or one after it
                cutEntry = damaged + random.Below(entries.size() - damaged);
                const std::size_t end = cutEntry + 1 < entries.size() ? headers[cutEntry + 1] : directory;
                bytes.resize(headers[cutEntry] + random.Below(end - headers[cutEntry]));
                break;
            }
        }
        const lwtest::ArchiveOfBytes read = lwtest::ReadBytesAsArchive(dir.path(), bytes);
        Entries kept;
        for (std::size_t i = 0; i < cutEntry; ++i)
            if (i != damaged) kept.push_back(entries[i]);
        if (!read.reader->isOpen()) {  // only bytes cut in the first entry, which hold none, may be
            EXPECT_EQ(cutEntry, 0u) << "the archive was refused whole";
            ++tried;
            continue;
        }
        const Entries extracted = lwtest::ExtractEveryEntry(*read.reader, read.target);
        EXPECT_EQ(NamesOf(extracted), NamesOf(kept));
        EXPECT_TRUE(extracted == kept) << "an entry's bytes differ";
        std::vector<std::string> mayBeLost = {entries[damaged].first, ""};
        if (cutEntry < entries.size()) mayBeLost.push_back(entries[cutEntry].first);
        for (const lw::LostEntry& lost : read.reader->lostEntries())
            EXPECT_NE(std::find(mayBeLost.begin(), mayBeLost.end(), lost.name), mayBeLost.end()) << lost.name;
        if (named &&
            bytes.size() >= headers[damaged] + 30 + entries[damaged].first.size()) {  // its name there
            const auto& lost = read.reader->lostEntries();
            EXPECT_TRUE(std::any_of(lost.begin(), lost.end(), [&](const lw::LostEntry& l) {
                return l.name == entries[damaged].first;
            }));
        }
        ++tried;
    }
    EXPECT_GT(tried, 0);
}

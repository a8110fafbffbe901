// Speed of reading a damaged archive from its entries' own headers, over bytes full of signatures and
// of archives stored in a lost entry: the time must grow with the bytes, not with their square.
#include "foundation/ziplocal.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// A header that wants a data descriptor (version 2.0, stored, the name "n") and a descriptor after it
// whose compressed size closes no entry: each header makes the reader look for its descriptor.
std::string WantingDescriptors(std::size_t repeats)
{
    std::string unit("PK\x03\x04\x14\x00\x08\x00", 8);
    unit.append(18, '\0');
    unit += std::string("\x01\x00\x00\x00n", 5);
    unit += std::string("PK\x07\x08", 4) + std::string(4, '\0') + std::string("\x01\0\0\0\x01\0\0\0", 8);
    std::string bytes;
    for (std::size_t i = 0; i < repeats; ++i) bytes += unit;
    return bytes;
}

// Signatures of headers and descriptors alone, four bytes each.
std::string Signatures(std::size_t repeats)
{
    std::string bytes;
    for (std::size_t i = 0; i < repeats; ++i) bytes += "PK\x03\x04PK\x07\x08";
    return bytes;
}

// Halves of the signatures of records and end records, with what would be their fixed parts: each is
// asked whether a damaged record stands there, after a whole entry that lost bytes follow.
std::string HalfSignatures(std::size_t repeats)
{
    std::string bytes("PK\x03\x04\x14\x00", 6);
    bytes.append(20, '\0');
    bytes += std::string("\x01\x00\x00\x00nPK\x03\x04", 9) + std::string(26, '\xFF');
    for (std::size_t i = 0; i < repeats; ++i) bytes += std::string("PKX\x06XX\x01\x02", 8);
    return bytes;
}

// An empty stored entry of the name, without a descriptor.
std::string EmptyEntry(const std::string& name)
{
    std::string entry("PK\x03\x04\x14\x00", 6);
    entry.append(20, '\0');
    entry += static_cast<char>(name.size());
    return entry + std::string(3, '\0') + name;
}

// A whole entry "n", a header that is not whole, then archives one after the other, each of an entry of
// the kept name "n" and one "x" with their directory and end record: each is passed over, the first
// entry for its name and the second with the directory that closes the archive it stands in (or, the
// directory's record spoilt, with the end record that does).
std::string StoredArchives(std::size_t repeats, bool spoilt = false)
{
    std::string record(spoilt ? "PX\x01\x02\x14\x00\x14\x00" : "PK\x01\x02\x14\x00\x14\x00", 8);
    record.append(20, '\0');
    record += std::string("\x01\x00", 2) + std::string(12, '\0') + std::string("\x1F\x00\x00\x00x", 5);
    std::string end("PK\x05\x06", 4);
    end += std::string("\0\0\0\0\x01\x00\x01\x00\x2F\x00\x00\x00\x3E\x00\x00\x00\x00\x00", 18);
    const std::string unit = EmptyEntry("n") + EmptyEntry("x") + record + end;
    std::string bytes = EmptyEntry("n") + "PK\x03\x04" + std::string(26, '\xFF');
    for (std::size_t i = 0; i < repeats; ++i) bytes += unit;
    return bytes;
}

// Lost bytes and a whole entry, again and again, then an end record: each stretch of lost bytes is
// searched for an end record that closes an archive stored in earlier ones.
std::string LostBytesBeforeAnEnd(std::size_t repeats)
{
    std::string bytes;
    for (std::size_t i = 0; i < repeats; ++i)
        bytes += "PK\x03\x04" + std::string(26, '\xFF') + EmptyEntry(std::to_string(i));
    return bytes + "PK\x05\x06" + std::string(18, '\0');
}

void ReadFromHeaders(benchmark::State& state, const std::string& bytes)
{
    for (auto _ : state) benchmark::DoNotOptimize(lw::ArchiveOfLocalHeaders(bytes, true, "").lost.size());
    state.counters["kept_records"] =
        static_cast<double>(lw::DirectoryRecords(lw::ArchiveOfLocalHeaders(bytes, true, "").bytes).size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.SetComplexityN(static_cast<std::int64_t>(bytes.size()));
}

void BM_HeadersWantingDescriptors(benchmark::State& state)
{
    ReadFromHeaders(state, WantingDescriptors(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_HeadersWantingDescriptors)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

void BM_SignaturesAlone(benchmark::State& state)
{
    ReadFromHeaders(state, Signatures(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_SignaturesAlone)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity();

void BM_HalfSignatures(benchmark::State& state)
{
    ReadFromHeaders(state, HalfSignatures(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_HalfSignatures)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity();

void BM_StoredArchives(benchmark::State& state)
{
    ReadFromHeaders(state, StoredArchives(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_StoredArchives)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

void BM_LostBytesBeforeAnEnd(benchmark::State& state)
{
    ReadFromHeaders(state, LostBytesBeforeAnEnd(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_LostBytesBeforeAnEnd)->RangeMultiplier(4)->Range(1 << 8, 1 << 14)->Complexity();

void BM_StoredArchivesSpoiltDirectories(benchmark::State& state)
{
    ReadFromHeaders(state, StoredArchives(static_cast<std::size_t>(state.range(0)), true));
}
BENCHMARK(BM_StoredArchivesSpoiltDirectories)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace

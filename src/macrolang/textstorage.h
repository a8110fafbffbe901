// The storage of long texts that values let go of, kept by the thread for the next long text a value takes.
#pragma once

#include <cstddef>
#include <string>

namespace lw {

// A loop that makes and drops long texts (an argument copied for each call, a parameter that grows)
// would otherwise take fresh storage every round, and the first touch of fresh storage maps every page
// of it: several times the copy itself, and more the busier the machine. Kept storage is mapped
// already, so such a round costs the copy it makes, which the step budget charges.
//
// Blocks of at least kKeptStorageMin bytes are kept, kKeptStorageMax bytes in all at most (four texts
// of the longest length a value holds); the oldest go first. Each thread keeps its own.
inline constexpr size_t kKeptStorageMin = 64 * 1024;
inline constexpr size_t kKeptStorageMax = 4 * (16 * 1024 * 1024 + 64);

// An empty text whose storage holds at least `bytes`: a kept block no more than twice that, else new
// storage.
std::string TakeTextStorage(size_t bytes);
// Keeps the storage of a text no longer needed, when it is long enough and there is room; the text is
// left empty either way.
void GiveTextStorage(std::string& text);
// Lets go of all the storage this thread keeps (at the end of an interpreter's life).
void ReleaseTextStorage();
// The bytes of storage this thread keeps now.
size_t KeptTextStorageBytes();

}  // namespace lw

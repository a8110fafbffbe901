// Replacing a file whole or not at all: the one way every writer of the program puts a file in place.
// Names are the system's own paths: a backslash in them is part of a file name.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace lw {

// Fills the temporary file whose path it is given with the new content; true when every byte is there.
// A failure leaves the system's reason in errno, or raises it.
using FileFill = std::function<bool(const std::string& temporary)>;

inline constexpr const char* kReadOnlyFile = "the file is read-only";

// The file that writing to the name changes: the last file of its chain of symbolic links, or the name
// itself when it is no link. Empty, with the reason, when the chain never ends or a link cannot be read.
std::string FinalTarget(const std::string& name, std::string& reason);

// Why the file at the name may not be replaced, before anything is written: its chain of links never
// ends, or its final target is a folder, is no regular file ("the file is not a regular file": a FIFO, a
// device or a socket would become a regular file), has permission bits that let nobody write it (root is
// no exception) or does not let this process write it ("the file is read-only"). Empty when it may, or
// when there is no file (the folder decides then).
std::string ReplaceRefusal(const std::string& name);

// Replaces the file at the name whole or not at all: fill writes a fresh temporary file beside the
// final target of the name's links, which, once every byte is written and handed to the device, takes
// the target's place, its permission bits and, where the system allows, its owner and group, so that
// a link stays a link and the file keeps its attributes. A new file takes the bits of the model file
// when one is given, else an ordinary file's. A file that more hard links name is replaced under this
// name only; its other names keep the previous content rather than risk a file half written in place.
// False, with the system's reason (or the refusal's, see ReplaceRefusal) and the file as it was, on any
// failure; no temporary file is left.
bool ReplaceFileWhole(const std::string& name, const FileFill& fill, std::string& reason,
                      const std::string& model = {});

// The bytes as the whole content of the file at the name, by the rules of ReplaceFileWhole.
bool WriteFileWhole(const std::string& name, const std::string& bytes, std::string& reason);

// Writes every byte to the open descriptor, again where a write is interrupted; false, with the
// system's reason in errno, when the system takes no more.
bool WriteToDescriptor(int fd, const void* data, size_t size);

// Writes the bytes into the existing file at the path by plain writes, replacing what it held, so that
// a failure leaves the system's own reason in errno (a full device, a file size limit).
bool WriteAllBytes(const std::string& path, const std::string& bytes);

}  // namespace lw

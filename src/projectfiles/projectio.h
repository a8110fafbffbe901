// Saving and opening projects: the backup copy and the whole-or-nothing save, the choice of reader by
// the file's extension, and bringing an opened project into its working state.
// The file names come from a file dialog or the command line: they are the system's own paths, in
// which a backslash is part of a file name, never a folder separator.
#pragma once

#include "foundation/quoted.h"

#include <string>

namespace lw {

// What reading a project file into a fresh project came to.
struct ProjectReadOutcome {
    bool ok = false;        // the project holds what the file gave (at least one piece)
    bool complete = false;  // the reader ran to the end of the file
    Message message;        // why the file could not be read; empty when ok
    Message renamed;        // when ok: the logic steps the file named like other points, as renamed
};

// Replaces the open project by a fresh one without pieces and empties the symbol list, then reads
// the file into it: an older text project (extension ".mpj" in any letter case) with its own reader,
// anything else as XML. Objects naming a point twice are reported. When the file cannot be read (it is
// no regular file, such as a FIFO or a device, which is refused without waiting; it cannot be opened,
// a number element holds no number, the elements nest too deeply, or no piece was read) the project is left
// fresh and unnamed, as New leaves it, and the outcome says why: a file holding nothing of a project is not a
// project file; a project whose reading stopped, or whose elements do not nest (one never closed, an end tag
// that closes another element than the innermost open one), is damaged (the message names the element and the
// line) and nothing of it is kept; otherwise it holds no piece. An older project that breaks off is kept as
// far as it was read (complete false). A project read gets logic steps named apart from the other points
// (NameStepsApart), and the outcome tells which.
ProjectReadOutcome ReadProjectFile(const std::string& fileName);

// Writes the project to the file through a temporary file beside it, which replaces the file only when
// every byte was written; false, leaving the file as it was, on any failure, with the reason when one
// is asked for: the system's error text, "the file is read-only", or "the file is not a regular file" for
// a FIFO, a device or a socket, which a save never replaces. A name that is a symbolic link is
// followed and the file it ends at is written, so the link stays; the file keeps its permission bits
// and, where the system allows, its owner and group. A file whose permission bits allow no write is
// not written, whoever runs the program.
bool WriteProjectFile(const std::string& fileName, Message* reason = nullptr);

// Keeps the file at the name as the backup "name.bak", then writes the project as WriteProjectFile
// does. The backup is made by the same rules, so a read-only backup, or one that is a folder, is not
// replaced. False when the file may not be written, or the backup or any write fails; the file at the
// name is then as it was, and the reason says why (as WriteProjectFile's, or "the backup NAME cannot
// be replaced: " and the system's reason). Changes nothing in the project but what writing asks for
// (see SaveXML).
bool SaveProjectFile(const std::string& fileName, Message* reason = nullptr);

// Opens the file at the name in place of the project: false, changing nothing, when no file exists
// there; false with a fresh project, after telling the user why through the display facade, when the
// file cannot be read (see ReadProjectFile). The steps the reader renamed, and the measurement tables
// renamed for names that cannot be file names, are told as warnings. Otherwise the custom code is compiled
// and run, every measurement and point follows its kind's definition again, the dependencies are analysed,
// and the answer is true. For an older project the name is handed back with the extension ".lw4", so that
// saving writes beside the older file and never over it.
bool OpenProjectFile(std::string& fileName);

}  // namespace lw

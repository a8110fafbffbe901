// Handing a project to another installation as one archive: the project file with the companion files
// it keeps in the personal files folder, and unpacking such an archive there.
#pragma once

#include <string>
#include <vector>

namespace lw {

class LoomwiseDataClass;

// Writes the archive: the project file, each measurement's picture and note, each style's picture and
// every measurement table's file, named by their paths relative to the personal files folder. A project
// file saved elsewhere is stored in the Designers folder; companion files outside the personal files
// folder or unreadable are left out. The archive replaces the file at the path as every file is written
// (foundation/filereplace.h): whole or not at all, through a symbolic link to the file it names, never
// over a FIFO or a device. False, leaving any earlier file at the path as it was, when the project file
// cannot be stored (unsaved, missing, unreadable) or the archive cannot be written, with the reason:
// the system's, the refusal's, or that the project file cannot be read.
bool ExportZip(const LoomwiseDataClass& project, const std::string& archivePath,
               std::string* reason = nullptr);

// Extracts every entry into the personal files folder and answers the full path (the system's own) of
// the file the last extracted ".lw4" entry became, whichever separator the entry's name uses; the empty
// text for an archive that cannot be opened or holds no project file. The archive's file is read once;
// when it cannot be read at all (too large to hold, say), the reason goes into readFailure.
std::string ImportZip(const std::string& archivePath, std::string* readFailure = nullptr);

// The entries, by their names in the archive and in its order, that ImportZip would write over files
// of the personal files folder holding other bytes; none for an archive that cannot be opened. Files
// identical to the archive's copies are not listed.
std::vector<std::string> ImportReplacements(const std::string& archivePath);

}  // namespace lw

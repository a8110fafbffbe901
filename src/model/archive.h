// Handing a project to another installation as one archive: the project file with the companion files
// it keeps in the personal files folder, and unpacking such an archive there.
#pragma once

#include "foundation/quoted.h"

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

// An entry that an import did not write: its name as a message shows it (the model's 8-bit text), why,
// and whether it is a project file (".lw4").
struct RefusedEntry {
    Message name;    // quoted
    Message reason;  // such as "names a place outside the personal files folder"
    bool project = false;
    bool operator==(const RefusedEntry&) const = default;
};

// Extracts every entry into the personal files folder, each under the name it has in the archive in the
// file system's encoding (UTF-8), and answers the full path (the system's own) of the file the last
// extracted ".lw4" entry became, whichever separator the entry's name uses; the empty text for an
// archive that cannot be opened or holds no project file it could write. Names are taken with their
// letters composed (NFC), whichever form the archive's maker wrote. The archive's file is read once;
// when it cannot be read at all (too large to hold, say), or is an archive refused whole (two entries
// of one name in UTF-8, a name flagged as UTF-8 that is none, damage before its first entry), the
// reason goes into readFailure; a file that is no archive at all gives none. An archive cut short
// (its end missing) or whose directory is damaged gives its reason there too, and its entries that
// lie whole, read from their own headers, are extracted as those of any archive, those after a
// damaged one as well. The entries it writes nothing for (a name outside the folder, damaged data, the
// file an earlier entry of the same archive became, a file where a folder of its path goes or a folder
// where its file goes, a file the system cannot write, with its reason, each entry of such an archive
// that does not lie whole, by the name its header or the directory gives it: the one the cut goes
// through "is cut short", any other "is damaged"; one neither names is left out, as the archive's
// reason says it was read in part) go into refused, in the archive's order: a file the import
// wrote is never replaced by a later entry, and no entry ends the import for the others. Only a file there
// that may not be replaced (see ReadZip::CheckTargetAs) refuses the whole import, before anything is written.
std::string ImportZip(const std::string& archivePath, Message* readFailure = nullptr,
                      std::vector<RefusedEntry>* refused = nullptr);

// The entries, by their names in the archive and in its order, that ImportZip would write over files
// of the personal files folder holding other bytes; none for an archive that cannot be opened. Files
// identical to the archive's copies are not listed.
std::vector<std::string> ImportReplacements(const std::string& archivePath);

}  // namespace lw

// The settings store: named texts and numbers of the user's settings kept in one YAML file between runs.
#pragma once

#include "foundation/yaml.h"

#include <string>

namespace lw {

// True when the settings file did not exist when a store was last loaded (the user's first run).
extern bool SettingsFileMissing;

// Every value lives under one top-level key, the section. The file is read when the store is made and
// written when it is destroyed; in between all changes stay in memory.
class Sql {
public:
    // The store over name + ".cfg" in the Config folder of the personal files folder.
    Sql(const std::string& name, const std::string& section);
    // A store over a file given by its full path.
    struct FilePath {
        std::string path;
    };
    Sql(const FilePath& file, const std::string& section);
    // Saves the file. A failed save is reported on the standard error stream, never thrown; so is a
    // file that was there but could not be read, which is kept as it was.
    ~Sql();
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;

    bool Load(const std::string& fileName);  // the file of that name in the Config folder
    // A file there that cannot be read (refused as too large to hold among them) leaves every setting
    // at its default and is reported on the standard error stream with the reason; loading never fails.
    // Such a file is the user's and is never written over by this store (see Save).
    bool LoadPath(const std::string& fullPath);
    // Writes the whole document beside the file first and then puts it in the file's place, so that a
    // failed save leaves the previous file whole. File failures raise FileError; so does a save over a
    // file that was there but could not be read, with kUnreadFileKept, writing nothing.
    void Save();
    // Whether the file was there at the last load and could not be read or held.
    bool FileUnread() const { return m_fileUnread; }

    std::string ReadString(const std::string& key, const std::string& defaultValue) const;
    // Stores the value under the key in the section, creating both as needed. What a hand-edited file
    // put in the way (a list or a text for the document or the section, keys or a list for the key) is
    // replaced, so that writing never fails.
    void WriteString(const std::string& key, const std::string& value);
    // The stored number, or the default when the key is missing or its text is not a number.
    double ReadFloat(const std::string& key, double defaultValue) const;
    void WriteFloat(const std::string& key, double value);

    const std::string& Path() const { return path; }
    const std::string& Section() const { return section; }

private:
    const YamlNode* FindValue(const std::string& key) const;

    pYaml document;
    std::string path;
    std::string section;
    bool m_fileUnread = false;
};

// The refusal of a save over a file that could not be read: the user's settings in it stay.
inline constexpr const char* kUnreadFileKept = "it could not be read, so it is kept as it was";

// The one settings store of the program, "LW.cfg" with the section "LOOMWISE", made (and its file
// loaded) on first use.
Sql& theSettings();
// Destroys the one store now, which saves its file; the next theSettings() loads it anew.
void ReleaseSettings();

}  // namespace lw

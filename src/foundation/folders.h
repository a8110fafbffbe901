// Where the program finds its folders: its own folder, the Documents folder, the personal files folders.
#pragma once

#include <string>

namespace lw {

// Folder-name texts joined onto the personal files folder.
inline constexpr const char* kConfigFolder = "Config";
inline constexpr const char* kDefinitionsFolder = "Definitions";
inline constexpr const char* kDesignersFolder = "Designers";
inline constexpr const char* kMeasurePicturesFolder = "MeasurePictures";
inline constexpr const char* kMeasureTablesFolder = "MeasureTables";
inline constexpr const char* kTranslationsFolder = "Translations";
inline constexpr const char* kDocumentationFolder = "Documentation";
inline constexpr const char* kExportLabel = "Loomwise Export File";

std::string ProgramFolder();  // LOOMWISE_PROGRAM_DIR overrides the executable's folder
std::string ProgramFilePath(const std::string& name);
std::string ProgramRelativePath(const std::string& part1, const std::string& part2);
std::string HostProgramFolder();
// LOOMWISE_DOCUMENTS, else XDG_DOCUMENTS_DIR, else $HOME/Documents when it exists, else $HOME, else "/";
// asked anew on every call. None of these functions creates a folder.
std::string DocumentsFolder();
std::string PersonalFilesFolder(bool withTrailingSeparator);
std::string PersonalFilePath(const std::string& name);
std::string PersonalFullPath(const std::string& subFolder, const std::string& name);
// The personal files folder joined with the sub-folder, without a trailing separator.
std::string PersonalSubFolderPath(const std::string& subFolder);
std::string PersonalSubFolderFile(const std::string& subFolder, const std::string& name);
std::string JoinPath(const std::string& folder, const std::string& name);

// The registry does not exist here: every value reads as the empty text.
std::string ReadRegistrySetting(const std::string& key, const std::string& name);

}  // namespace lw

// The user's widget packages as the Manage Widget dialog shows and changes them, without widgets: over
// the point-widget list and the measurement-widget list, point widgets first.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lw {

class DefinitionClass;
class DefinitionList;

// The packages among the user definitions (the defaults are never listed), in the order met.
std::vector<std::string> WidgetPackages();
// The titles of the package's widgets.
std::vector<std::string> WidgetsOfPackage(const std::string& package);
// The package version the dialog shows: that of the package's last widget; empty when none.
std::string PackageVersion(const std::string& package);
// The package's widget of that title whose details the dialog shows (the last one met); null when none.
const DefinitionClass* ShownWidget(const std::string& package, const std::string& title);

// Asked before a definition of the same title is replaced; true for Yes.
using ReplaceQuestion = std::function<bool(const DefinitionClass& existing)>;
// Told of every definition just before it is deleted, while it still exists.
using DefinitionGoing = std::function<void(DefinitionClass& definition)>;

// The package name of a read file: its description, or "Blank" when that is blank.
std::string ImportedPackageName(const DefinitionList& read);

// Every definition read from a package file becomes a user definition of that package and goes to the
// end of its list; each definition of the same title there is first offered for replacement, and one
// refused keeps the new one out. The read list keeps its definitions; copies are imported.
void ImportDefinitions(DefinitionList& read, const ReplaceQuestion& replace, const DefinitionGoing& going);

// Reads a package file into the list; a file that cannot be read, is malformed or whose elements do not
// nest throws, naming it, and leaves the list empty.
void ReadPackageFile(const std::string& path, DefinitionList& read);

// Deletes the first user definition of the package and title from each list.
void DeleteWidget(const std::string& package, const std::string& title, const DefinitionGoing& going);

}  // namespace lw

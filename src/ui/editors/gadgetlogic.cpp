// The user's widget packages as the Manage Widget dialog shows and changes them, without widgets.
#include "ui/editors/gadgetlogic.h"

#include "foundation/textfiles.h"
#include "foundation/xml.h"
#include "model/definitions.h"
#include "model/lwdfiles.h"
#include "model/points.h"

#include <algorithm>
#include <stdexcept>

namespace lw {

namespace {

// Point widgets first, then measurement widgets.
DefinitionList* const kLists[] = {&PointWidgetList, &MeasureWidgetList};

// A package is nothing more than the FileDescription its user definitions share, compared exactly.
// Null entries and definitions not marked as the user's belong to none.
bool InPackage(const DefinitionClass* definition, const std::string& package)
{
    return definition && definition->UserDefinition && definition->FileDescription == package;
}

// The definition leaves its list and is deleted, after whoever points at it was told.
void DeleteDefinition(DefinitionList& list, DefinitionClass* definition, const DefinitionGoing& going)
{
    // The callback may be left empty.
    if (going) going(*definition);
    list.Detach(definition, true);
}

// Offers every definition of the title for replacement; false when one was refused.
bool MakeRoomFor(DefinitionList& list, const std::string& title, const ReplaceQuestion& replace,
                 const DefinitionGoing& going)
{
    bool refused = false;
    DefinitionClass* skipFrom = nullptr;  // a refused one: the scan goes on after it
    while (true) {
        // The scan only finds; the deletion follows once the inner loop has ended, because taking
        // an entry out while iterating over the list would upset the loop.
        DefinitionClass* found = nullptr;
        // With nothing to skip, each entry counts from the start. Otherwise entries are passed
        // over up to and including the refused one: for the titles A, B, A with the first A
        // refused, the next scan passes it and B and offers the third entry.
        bool past = skipFrom == nullptr;
        for (DefinitionClass* definition : list) {
            if (!past) {
                past = definition == skipFrom;
                continue;
            }
            if (definition && definition->Title == title) {
                found = definition;
                break;
            }
        }
        // One refusal is enough for false, even if other definitions of the title were deleted.
        if (!found) return !refused;
        // Without a question to ask, each match counts as refused, so nothing is replaced unasked.
        if (replace && replace(*found)) {
            DeleteDefinition(list, found, going);
            skipFrom = nullptr;  // scanned again from the start
        } else {
            refused = true;
            skipFrom = found;
        }
    }
}

}  // namespace

// Gathers the names from the definitions themselves. The search in the result keeps a package with
// both point and measurement widgets from being listed twice, and a vector keeps the order met,
// which a set would lose.
std::vector<std::string> WidgetPackages()
{
    std::vector<std::string> packages;
    for (const DefinitionList* list : kLists)
        for (const DefinitionClass* definition : *list)
            if (definition && definition->UserDefinition &&
                std::find(packages.begin(), packages.end(), definition->FileDescription) == packages.end())
                packages.push_back(definition->FileDescription);
    return packages;
}

// Titles are not merged: one used by both a point widget and a measurement widget of the package
// appears twice.
std::vector<std::string> WidgetsOfPackage(const std::string& package)
{
    std::vector<std::string> titles;
    for (const DefinitionList* list : kLists)
        for (const DefinitionClass* definition : *list)
            if (InPackage(definition, package)) titles.push_back(definition->Title);
    return titles;
}

// Each hit overwrites the one before, so measurement widgets, scanned second, win: with "1" on a
// point widget and "2" on a measurement widget the answer is "2".
std::string PackageVersion(const std::string& package)
{
    std::string version;
    for (const DefinitionList* list : kLists)
        for (const DefinitionClass* definition : *list)
            if (InPackage(definition, package)) version = definition->FileVersion;
    return version;
}

// The last match wins, as in PackageVersion. The pointer refers to the definition in its list and
// must not be used after that definition is deleted.
const DefinitionClass* ShownWidget(const std::string& package, const std::string& title)
{
    const DefinitionClass* shown = nullptr;
    for (const DefinitionList* list : kLists)
        for (const DefinitionClass* definition : *list)
            if (InPackage(definition, package) && definition->Title == title) shown = definition;
    return shown;
}

// Blanks are trimmed for the test only; a name with blanks around it is returned as read.
std::string ImportedPackageName(const DefinitionList& read)
{
    return TrimBlank(read.FileDescription).empty() ? "Blank" : read.FileDescription;
}

// Works through the file in order, so when a file holds a title twice in one kind, the second
// meets the first one's copy in the target list and is offered as its replacement.
void ImportDefinitions(DefinitionList& read, const ReplaceQuestion& replace, const DefinitionGoing& going)
{
    const std::string package = ImportedPackageName(read);
    for (DefinitionClass* definition : read) {
        if (!definition) continue;
        // Set before the copy is made below. InPackage and WidgetPackages go by this mark and by
        // FileDescription, so without them the widget would not show in the dialog.
        definition->UserDefinition = true;
        definition->FileDescription = package;
        definition->FileVersion = read.Version;
        if (definition->IsPointType) definition->Points.Add(new StringElement("Name", ""));
        DefinitionList& target = definition->IsPointType ? PointWidgetList : MeasureWidgetList;
        if (MakeRoomFor(target, definition->Title, replace, going))
            target.AddAtTail(CopyDefinition(*definition));
    }
}

// Every failure throws with the path in front, and once reading has begun the list is flushed
// first, so a caller never goes on with part of a package.
void ReadPackageFile(const std::string& path, DefinitionList& read)
{
    const std::runtime_error unreadable(path + ": the file cannot be read");
    if (!FileExists(path)) throw unreadable;  // the reader takes a missing file for an empty one
    bool loaded = false;
    bool tooLarge = false;
    XMLDamage damage;
    // The reader lives only within the try block, so its answers are copied out for the checks
    // that follow.
    try {
        LoadDefinition reader(path, read);
        reader.Parse();
        loaded = reader.loaded();
        tooLarge = reader.readFailure() == kFileTooLarge;
        damage = reader.damage();
    } catch (const std::exception& error) {
        read.Flush(true);
        throw std::runtime_error(path + ": " + error.what());
    }
    if (!loaded) {
        read.Flush(true);
        // A file over the size limit gets its own message; other failed loads are reported as
        // unreadable.
        if (tooLarge) throw std::runtime_error(path + ": " + kFileTooLarge);
        throw unreadable;
    }
    if (damage) {  // what was read of a damaged package is a part of it: none of it is imported
        read.Flush(true);
        throw std::runtime_error(path + ": " + damage.FileMessage().Text());
    }
}

void DeleteWidget(const std::string& package, const std::string& title, const DefinitionGoing& going)
{
    for (DefinitionList* list : kLists) {
        for (DefinitionClass* definition : *list) {
            if (!InPackage(definition, package) || definition->Title != title) continue;
            DeleteDefinition(*list, definition, going);
            // The loop must end here because the deletion has changed the list it runs over. Only
            // the inner loop ends, so the other list is still searched.
            break;
        }
    }
}

}  // namespace lw

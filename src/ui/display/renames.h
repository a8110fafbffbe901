// Renaming a measurement, a point, a style or an object: the new name is asked with a check that keeps
// taken names out, then every reference in the project follows and the windows are refreshed.
#pragma once

#include "model/display.h"
#include "ui/dialogs/dialogrules.h"

#include <functional>
#include <string>

namespace lw {

// Asks the new name of an item named current; check tells the free names. Answers the new name (the
// current one when it was confirmed unchanged), or the empty text when nothing is to change.
using RenameAsker = std::function<std::string(const std::string& current, const NameCheck& check)>;

// The name checks of the project: whether the name is free for a measurement, a point, a style or an
// object, by the rules of the editors that make them. None takes a name of blanks only; measurements,
// points and objects take at most 80 characters; a point's name is taken in any letter case.
bool IsMeasureNameFree(const std::string& name);
bool IsPointNameFree(const std::string& name);
bool IsStyleNameFree(const std::string& name);
bool IsObjectNameFree(const std::string& name);

// The rename dialog, shown modally with the current name: its text on OK, else the empty text.
std::string AskRename(const std::string& current, const NameCheck& check);

// The renames; a null item, or an empty answer, changes nothing. Before a measurement, a point or an
// object takes a new name, every style window building or editing an object that names it abandons
// that build as its Cancel does (StyleWindowBase::AbandonObjectEditNaming). The main window's
// refreshes follow when it exists.
// A renamed measurement or object keeps its translations; a logic step named by a condition on the
// measurement takes the name of its condition as it now reads.
void RenameMeasure(const pMeasureType& measurement, const RenameAsker& ask);
// A point of kind "Start" is every style's first point and keeps its name: nothing is asked.
void RenamePoint(const pMacPointType& point, const RenameAsker& ask);
void RenameStyle(StyleTree* style, const RenameAsker& ask);
void RenameObject(ObjectType* object, const RenameAsker& ask);

}  // namespace lw

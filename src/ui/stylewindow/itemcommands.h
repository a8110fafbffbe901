// What the buttons, ticks and pop-up menus of the style window's item lists do to the project, without
// widgets: adding an item of a kind, editing, inserting and deleting the item of a row, and showing or
// hiding points and objects. Questions, editors and messages go through the display given; refreshes
// through MainWindow(). A change of a point's or an object's Vis marks the project modified. The flows
// on a style given act on that style: it is the current style while they run (WindowStyleScope).
#pragma once

#include "model/display.h"

#include <string>
#include <vector>

namespace lw {

class ObjectType;
class StyleTree;

// --- Adding (row n of a kind list is definition n + 1 of its list) ---
// Nothing for a disabled kind, for "Start" or for a row that is no kind. Whether an item was added.
bool AddPointOfKind(StyleTree& style, int row);
bool AddMeasureOfKind(int row);

// --- Measurements ---
// The measurement of the row's display text (not "(None)"): edited, and refreshed when accepted.
bool EditMeasureOfRow(LWDisplay& display, const std::string& rowText);
// Asks first unless the measurement is referenced (the deletion then refuses it with the model's
// reason under "Can not delete measure"). Whether it was deleted.
bool DeleteMeasureOfRow(LWDisplay& display, const std::string& rowText);

// --- Points of the style ---
bool EditPointOfRow(LWDisplay& display, StyleTree& style, const std::string& rowText);
// A new "Cord" point named from "New" just after the row's point; kept only when its method is chosen.
bool InsertPointAfterRow(LWDisplay& display, StyleTree& style, const std::string& rowText);
// Asks first unless the point is referenced (the model then refuses it). Whether it was deleted.
bool DeletePointOfRow(LWDisplay& display, StyleTree& style, const std::string& rowText);

// --- Showing and hiding; each answers whether a flag changed ---
// The points of the style whose display texts are given.
bool SetPointsVisible(StyleTree& style, const std::vector<std::string>& texts, bool visible);
// Every point of the style that the object's vertices name.
bool SetObjectPointsVisible(StyleTree& style, const ObjectType& object, bool visible);
// Every point of the style that a vertex of an object of the other style names.
bool SetAllObjectPointsVisible(StyleTree& style, const StyleTree& objectsOf, bool visible);
bool SetObjectsVisible(const std::vector<ObjectType*>& objects, bool visible);

// --- Objects ---
// Asks "Delete Object NAME"; refuses an object that a point uses ("Can not delete object"); otherwise
// every style window editing an object of that name abandons its edit first, and the object leaves the
// style and every descendant style. Whether it was deleted.
bool DeleteObjectOfStyle(LWDisplay& display, StyleTree& style, const std::string& name);

}  // namespace lw

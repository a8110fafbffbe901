// The facade's item commands that let the user pick a measurement, point or object of the current style
// in a pick list or a check list and then edit, change, delete, insert or hide it; and DeriveMeasure.
// Each works through the display it is given (lists, questions, editors, RefreshView) and reaches the
// main window through MainWindow().
#pragma once

#include "model/display.h"

namespace lw {

// The measurements offered by the lists: every one but the "(None)" entry, in project order.
bool EditMeasureFromList(LWDisplay& display);
void ChangeMeasureFromList(LWDisplay& display);
// A referenced measurement is refused with the model's reason under "Can not delete measure".
void DeleteMeasureFromList(LWDisplay& display);

// The points of the current style.
void EditPointFromList(LWDisplay& display);
void ChangePointFromList(LWDisplay& display);
void DeletePointFromList(LWDisplay& display);
// A new "Cord" point named from "New" just after the chosen one; it stays only when its method is
// chosen.
void InsertPointFromList(LWDisplay& display);

// An object that a point uses is refused with the model's reason under "Can not delete object";
// otherwise it leaves every style of every piece, after any style window editing it abandoned its edit.
void DeleteObjectFromList(LWDisplay& display);
// These three do nothing without a current style and an active style window.
void EditObjectFromList(LWDisplay& display);
// Check lists: a marked entry means hidden. The project is marked modified when a flag changed.
void ChooseDisplayedObjects(LWDisplay& display);
void ChooseDisplayedPoints(LWDisplay& display);

// A "MATH" or "STATIC" measurement picked from the list, derived by DeriveMeasure; null on cancel.
pMeasureType ModifyMeasureFromList(LWDisplay& display);
// A clone of the source edited as a new item with its name locked; a "STATIC" source gives a "MATH"
// clone that reads the source's value ("To" = its name, both scales 1). Null when the edit is refused.
// The clone is not part of the project: the caller stores it.
pMeasureType DeriveMeasure(LWDisplay& display, const pMeasureType& source);

}  // namespace lw

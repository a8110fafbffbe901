// The item lists of the style window without widgets: which objects the object list shows, how the
// point list's rows follow the style's points, the questions asked before a deletion, and whether a
// kind of the kind lists may be added.
#pragma once

#include "foundation/quoted.h"

#include <string>
#include <vector>

namespace lw {

class ObjectType;
class StyleTree;

// The "Hide in List" boxes: a ticked box keeps that kind of object out of the object list.
struct ObjectListFilter {
    bool hideOutlines = false;  // "Object"
    bool hideTexts = false;     // "Text"
    bool hideDims = false;      // "Dim"
};

// Outlines, texts and dimensions unless their box is ticked; objects of any other kind never.
bool IsListedObject(const ObjectType& object, const ObjectListFilter& filter);
// The style's own listed objects in the style's order: row n of the object list is entry n.
std::vector<ObjectType*> ListedObjects(const StyleTree& style, const ObjectListFilter& filter);
ObjectType* ListedObject(const StyleTree& style, const ObjectListFilter& filter, int n);

// One step that brings the point list's rows to the style's points.
struct PointRowStep {
    enum class Kind { Remove, Insert, Exchange };
    Kind kind = Kind::Remove;
    int row = 0;
    int other = 0;     // Exchange: the row exchanged with row
    std::string text;  // Insert: the new row's text
};

// The steps in order (rows naming no point of the style removed, rescanning from the top after each;
// then for point i, its text inserted at row i or its row exchanged with row i), and the tick of every
// row afterwards (ticked = the point is hidden).
struct PointRowPlan {
    std::vector<PointRowStep> steps;
    std::vector<bool> ticks;
    std::vector<std::string> rows;  // the rows after the steps
};
PointRowPlan PlanPointRows(std::vector<std::string> rows, const StyleTree& style);

// A question before a deletion: its text and its caption.
struct DeleteQuestion {
    Message text;
    Message caption;
};
DeleteQuestion DeleteMeasureQuestion(const std::string& name);
DeleteQuestion DeletePointQuestion(const std::string& name);
// The caption keeps its trailing blank: "Delete Object ".
DeleteQuestion DeleteObjectQuestion(const std::string& name);

// Whether the kind's entry of the "Add..." menus is enabled; false when the kind has none.
bool IsKindEnabled(const std::string& kind);

}  // namespace lw

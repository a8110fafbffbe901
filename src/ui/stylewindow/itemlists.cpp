// The item lists of the style window without widgets: the object filter, the point list's row plan,
// the deletion questions and the kinds' enabled flags.
#include "ui/stylewindow/itemlists.h"

#include "model/objects.h"
#include "model/points.h"
#include "model/styles.h"
#include "ui/defbuttons.h"

#include <algorithm>
#include <utility>

namespace lw {

// Each box rules one kind, and a kind without a box falls to the default and stays out whatever
// the filter says. ListedObjects and ListedObject both decide by this function, which keeps their
// numbering equal.
bool IsListedObject(const ObjectType& object, const ObjectListFilter& filter)
{
    switch (object.Kind) {
        case kDrawObject:
            return !filter.hideOutlines;
        case kTextObject:
            return !filter.hideTexts;
        case kDimObject:
            return !filter.hideDims;
        default:
            return false;
    }
}

std::vector<ObjectType*> ListedObjects(const StyleTree& style, const ObjectListFilter& filter)
{
    std::vector<ObjectType*> listed;
    for (ObjectType* object : style.Data.Objects)
        if (object && IsListedObject(*object, filter)) listed.push_back(object);
    return listed;
}

// Counts listed objects alone, so n is a row of the list and not an index into Objects. With a
// text, an outline and a text, and texts hidden, n = 0 gives the outline and n = 1 gives null.
ObjectType* ListedObject(const StyleTree& style, const ObjectListFilter& filter, int n)
{
    // A list without a current row passes -1, which ends here as "no object".
    if (n < 0) return nullptr;
    for (ObjectType* object : style.Data.Objects) {
        if (!object || !IsListedObject(*object, filter)) continue;
        if (n-- == 0) return object;
    }
    return nullptr;
}

PointRowPlan PlanPointRows(std::vector<std::string> rows, const StyleTree& style)
{
    PointRowPlan plan;
    // Each removal restarts the scan, and its row number counts the rows as the earlier steps left
    // them. Rows A, X, Y, B with points A and B give Remove 1 and Remove 1 again, not 1 and 2.
    for (bool removed = true; removed;) {
        removed = false;
        for (size_t row = 0; row < rows.size(); ++row) {
            if (style.FindPointByText(rows[row])) continue;
            plan.steps.push_back({PointRowStep::Kind::Remove, static_cast<int>(row), 0, {}});
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
            removed = true;
            break;
        }
    }
    // Counts the points that are not null. While display texts differ from each other, rows 0 to i
    // - 1 already match the first i points whenever a pass begins.
    int i = 0;
    for (const pMacPointType& point : style.Data.Points) {
        if (!point) continue;
        const std::string text = point->DisplayText();
        const auto found = std::find(rows.begin(), rows.end(), text);
        const int at = found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
        if (at < 0) {
            plan.steps.push_back({PointRowStep::Kind::Insert, i, 0, text});
            // Each step is applied to this copy as well, so the row numbers of later steps fit a
            // list that has carried out the earlier ones.
            rows.insert(rows.begin() + i, text);
        } else if (at != i) {
            // Rows B, A for points A, B: point A is found at row 1 and exchanged with row 0, after
            // which B already stands at row 1 and needs no step.
            plan.steps.push_back({PointRowStep::Kind::Exchange, at, i, {}});
            std::swap(rows[static_cast<size_t>(at)], rows[static_cast<size_t>(i)]);
        }
        // An insertion may just have made the rows longer, so the ticks are extended before entry
        // i is written.
        plan.ticks.resize(rows.size(), false);
        plan.ticks[static_cast<size_t>(i)] = !point->Vis;
        ++i;
    }
    // Without any point the loop never sizes the ticks. This keeps one entry for each row in that
    // case too.
    plan.ticks.resize(rows.size(), false);
    plan.rows = std::move(rows);
    return plan;
}

DeleteQuestion DeleteMeasureQuestion(const std::string& name)
{
    return {"Delete Measure " + Quote(name), "Delete Measure"};
}

DeleteQuestion DeletePointQuestion(const std::string& name)
{
    return {"Delete Point " + Quote(name), "Delete Point"};
}

DeleteQuestion DeleteObjectQuestion(const std::string& name)
{
    return {"Delete Object " + Quote(name), "Delete Object "};
}

// The flag is read anew at each call, so the pictures of the kind lists and the commands that add
// an item go by the same current state.
bool IsKindEnabled(const std::string& kind)
{
    const DefComponentType* entry = FindByDefinitionName(kind);
    return entry && entry->Enabled;
}

}  // namespace lw

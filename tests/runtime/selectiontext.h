// Selections as text for the selection tests: an item is "obj" or "obj.node", newest first.
#pragma once

#include "drawing/drawingdata.h"
#include "runtime/selection.h"

#include <string>

namespace lw {

inline std::string NameOf(const ObjectClass* o)
{
    return o != nullptr ? o->GetName() : "-";
}

inline std::string NameOf(const PointClass* n)
{
    return n != nullptr ? n->GetName() : "-";
}

// The items of a selection, newest first: "obj" or "obj.node", separated by blanks.
inline std::string ItemsText(const SelectType& s)
{
    std::string text;
    for (const Select& item : s.Items()) {
        if (!text.empty()) text += ' ';
        text += NameOf(item.object);
        if (item.node != nullptr) text += "." + NameOf(item.node);
    }
    return text;
}

}  // namespace lw

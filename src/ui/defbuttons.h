// The "Add..." menu items and the widget definitions they stand for, with the enabled flag that the
// style windows read.
#pragma once

#include <vector>

class QAction;

namespace lw {

class DefinitionClass;

struct DefComponentType {
    DefinitionClass* Definition = nullptr;  // owned by the widget-definition lists
    QAction* MenuItem = nullptr;            // owned by its menu; may be null
    bool Enabled = false;
};

// The program's list, empty until the "Add..." menus are built.
std::vector<DefComponentType>& DefButtonList();

}  // namespace lw

// The "Add..." menu items and the widget definitions they stand for, with the enabled flag that the
// style windows read.
#pragma once

#include <string>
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
// The entry whose definition's name (its kind, Type) equals the text, compared case-sensitively; null
// when none.
DefComponentType* FindByDefinitionName(const std::string& name);

// Takes every entry of the definition out of the list, before the definition is replaced or deleted, so
// that no entry is left pointing at it; the menu items stay with their menu. Answers how many went.
int RemoveDefButtons(const DefinitionClass* definition);

}  // namespace lw

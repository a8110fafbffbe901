// The "Add..." menu items and the widget definitions they stand for.
#include "ui/defbuttons.h"

#include "model/definitions.h"

#include <algorithm>

namespace lw {

std::vector<DefComponentType>& DefButtonList()
{
    static std::vector<DefComponentType> list;
    return list;
}

DefComponentType* FindByDefinitionName(const std::string& name)
{
    for (DefComponentType& entry : DefButtonList())
        if (entry.Definition && entry.Definition->Type == name) return &entry;
    return nullptr;
}

int RemoveDefButtons(const DefinitionClass* definition)
{
    std::vector<DefComponentType>& list = DefButtonList();
    const auto gone = std::remove_if(list.begin(), list.end(), [&](const DefComponentType& entry) {
        return definition && entry.Definition == definition;
    });
    const int count = static_cast<int>(list.end() - gone);
    list.erase(gone, list.end());
    return count;
}

}  // namespace lw

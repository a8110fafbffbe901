// The "Add..." menu items and the widget definitions they stand for.
#include "ui/defbuttons.h"

#include "model/definitions.h"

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

}  // namespace lw

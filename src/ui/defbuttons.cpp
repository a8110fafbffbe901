// The "Add..." menu items and the widget definitions they stand for.
#include "ui/defbuttons.h"

namespace lw {

std::vector<DefComponentType>& DefButtonList()
{
    static std::vector<DefComponentType> list;
    return list;
}

}  // namespace lw

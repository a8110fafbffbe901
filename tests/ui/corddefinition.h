// A widget definition of the point kind "Cord" made in code, for the widget item editor's tests.
#pragma once

#include "model/definitions.h"

#include <initializer_list>
#include <memory>

namespace lwtest {

// One component of the definition, in definition order.
struct ComponentSpec {
    const char* type;
    const char* name;
    int reportPos = -1;
    bool neverZero = false;
    bool allowDuplicate = false;
};

// Where every component of the definition stands.
struct ComponentBox {
    double x = 0;
    double y = 0;
    double width = 100;
    double height = 50;
};

inline std::unique_ptr<lw::DefinitionClass> CordDefinition(std::initializer_list<ComponentSpec> specs,
                                                           const ComponentBox& box = {})
{
    auto definition = std::make_unique<lw::DefinitionClass>();
    definition->Type = "Cord";
    definition->Title = "Cord Point";
    for (const ComponentSpec& spec : specs) {
        auto* component = new lw::Component;
        component->Type = spec.type;
        component->Name = spec.name;
        component->ReportPos = spec.reportPos;
        component->NeverZero = spec.neverZero;
        component->AllowDuplicatePoint = spec.allowDuplicate;
        component->X = box.x;
        component->Y = box.y;
        component->Width = box.width;
        component->Height = box.height;
        definition->Components.AddAtTail(component);
    }
    return definition;
}

}  // namespace lwtest

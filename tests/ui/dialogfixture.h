// The project the small dialogs' tests open their dialogs on: the measurements "(None)", Length and
// Width; an outline with three vertices; three outlines of the group "G", the first two arranged; a text.
#pragma once

#include "model/modelfixture.h"
#include "model/objects.h"

#include <string>

namespace lwtest {

class DialogFixture : public ModelTest {
protected:
    DialogFixture()
    {
        AddMeasure("Length", "20");
        AddMeasure("Width", "8");
        outline = AddObject("Outline", "", false);
        for (const char* point : {"A", "B", "C"}) outline->AddPoint(point);
        vertex = outline->ConnectionAt(1);
        vertex->XOffset.Measure = "Width";
        vertex->XOffset.Divisor = 4;
        vertex->XOffset.Offset = 0.25;
        vertex->YOffset.Measure = "(None)";
        vertex->YOffset.Divisor = 2;
        vertex->YOffset.Offset = -1.5;
        grouped[0] = AddObject("Front", "G", true);
        grouped[1] = AddObject("Back", "G", true);
        grouped[2] = AddObject("Belt", "G", false);
        text = AddObject("Label", "", false);
        text->Kind = lw::kTextObject;
        text->Text = "Front";
        SetVariable(text->Variable(lw::kHeightVariable), "Length", 40, 0.5);
        SetVariable(text->Variable(lw::kAngleVariable), "(None)", 1, 90);
    }

    lw::ObjectType* AddObject(const std::string& name, const std::string& group, bool arranged)
    {
        auto* object = new lw::ObjectType;
        object->Name = name;
        object->Group = group;
        object->Marker = arranged;
        baseStyle().Data.Objects.AddAtTail(object);
        return object;
    }

    static void SetVariable(lw::MeasVarType& variable, const std::string& measure, double divisor,
                            double offset)
    {
        variable.Measure = measure;
        variable.Divisor = divisor;
        variable.Offset = offset;
    }

    // "measure / divisor + offset", as the model writes a variable.
    static std::string Text(const lw::MeasVarType& variable) { return variable.Text(); }

    lw::ObjectType* outline = nullptr;
    lw::ConnectionType* vertex = nullptr;
    lw::ObjectType* grouped[3] = {};
    lw::ObjectType* text = nullptr;
};

}  // namespace lwtest

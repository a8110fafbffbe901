// The project the item report's tests list, made in code and made the current style: "Start"; the
// widget point "A" whose definition reports a Constant, a VarBox with an empty Text2 and, after a gap,
// a point list; a logic point without results and one with a true and a false result; a code point;
// two measurements with notes; a text object and an outline whose vertices carry notch kinds 0 and 2
// and one names a point the style lacks.
#pragma once

#include "corddefinition.h"
#include "model/modelfixture.h"
#include "model/objects.h"
#include "model/selection.h"
#include "ui/display/report.h"

#include <string>

namespace lwtest {

class ReportFixture : public ModelTest {
protected:
    ReportFixture()
    {
        std::unique_ptr<lw::DefinitionClass> cord =
            CordDefinition({{"Constant", "Length", 0}, {"VarBox", "X", 1}, {"PointList", "From", 3}});
        for (const char* text : {"Length", "Across", "From"}) TextOf(*cord, text);
        lw::PointWidgetList.AddAtTail(cord.release());
        lw::MeasureWidgetList.AddAtTail(DistDefinition());

        lw::pMacPointType a = AddPoint(baseStyle(), "A", "Cord");
        a->X = 1.5;
        a->Y = -2;
        a->Memo = "front";
        a->StoreConstant("Length", 12.5);
        a->SetMeasVarMeasure("X", "Waist");
        a->SetMeasVarDivisor("X", 4);
        a->SetMeasVarOffset("X", 0.25);
        a->StorePointParam("From", "Start");
        AddPoint(baseStyle(), "Check", "If");
        lw::pMacPointType both = AddPoint(baseStyle(), "Both", "If");
        both->True.push_back(lw::MakePoint("Cord"));
        both->True.front()->Name = "T1";
        both->False.push_back(lw::MakeMeasure("F1", "2", "STATIC"));
        AddPoint(baseStyle(), "Calc", "Code");

        AddMeasure("Waist", "30", "STATIC")->Memo = "around";
        lw::pMeasureType span = AddMeasure("Span", "12", "DIST");
        span->StorePointParam("From", "A");
        span->StoreMeasureParam("Base", "Waist");
        span->StoreStringParam("Label", "Span & <width>");
        span->StoreConstant("Flag", 1);

        label = AddObject("Label", lw::kTextObject, {"Start"});
        label->Text = "FRONT";
        outline = AddObject("Outline", lw::kDrawObject, {"Start", "A", "Ghost"});
        outline->ConnectionAt(1)->Kind = lw::kOpenEndVertex;
        outline->ConnectionAt(1)->Notch = 2;

        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = baseStyle().Data.Caption;
    }
    ~ReportFixture() override
    {
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
    }

    // The texts of the cells: "[name|value]" each, a line break after a cell that ends its row.
    static std::string Rows(const lw::ReportList& report)
    {
        std::string rows;
        for (const lw::ReportType* cell : report)
            rows += "[" + cell->name + "|" + cell->value + "]" + (cell->endOfRow ? "\n" : "");
        return rows;
    }

    // Both objects selected, as the dialog first shows them.
    static lw::ObjectListBox BothObjects() { return {{{"Label", true}, {"Outline", true}}}; }

    lw::ObjectType* label = nullptr;
    lw::ObjectType* outline = nullptr;

private:
    // The next component without a text gets this one.
    static void TextOf(lw::DefinitionClass& definition, const char* text)
    {
        for (lw::Component* component : definition.Components)
            if (component->Text.empty()) {
                component->Text = text;
                return;
            }
    }
    // "DIST": a point list, a measurement list, a text, a check box, and a label that reports no value.
    static lw::DefinitionClass* DistDefinition()
    {
        auto* definition = new lw::DefinitionClass;
        definition->Type = "DIST";
        const struct {
            const char* type;
            const char* name;
        } components[] = {{"PointList", "From"},
                          {"MeasureList", "Base"},
                          {"String", "Label"},
                          {"CheckBox", "Flag"},
                          {"Label", "Note"}};
        int position = 0;
        for (const auto& spec : components) {
            auto* component = new lw::Component;
            component->Type = spec.type;
            component->Name = spec.name;
            component->Text = spec.name;
            component->ReportPos = position++;
            definition->Components.AddAtTail(component);
        }
        return definition;
    }
    lw::ObjectType* AddObject(const std::string& name, int32_t kind,
                              std::initializer_list<const char*> points)
    {
        auto* object = new lw::ObjectType;
        object->Name = name;
        object->Kind = kind;
        baseStyle().Data.Objects.AddAtTail(object);
        for (const char* point : points) object->AddPoint(point);
        return object;
    }
};

}  // namespace lwtest

// A fresh project and a scripted display facade for every model test; helpers that build items.
#pragma once

#include "model/definitions.h"
#include "model/display.h"
#include "model/objects.h"
#include "model/project.h"
#include "model/styles.h"
#include "support/scripteddisplay.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace lwtest {

class ModelTest : public ::testing::Test {
protected:
    ModelTest() : m_guard(&display) { lw::NewProject(); }
    ~ModelTest() override
    {
        lw::DeleteProject();
        lw::MeasureWidgetList.Flush(true);
        lw::PointWidgetList.Flush(true);
    }

    lw::LoomwiseDataClass& project() { return *lw::GetProject(); }
    lw::PieceType& firstPiece() { return *project().FirstPiece(); }
    lw::StyleTree& baseStyle() { return *firstPiece().Root; }

    // A measurement appended to the project's list.
    lw::pMeasureType AddMeasure(const std::string& name, const std::string& value = "1",
                                const std::string& kind = "STATIC")
    {
        lw::pMeasureType measure = lw::MakeMeasure(name, value, kind);
        project().Measurements.push_back(measure);
        return measure;
    }

    // A point of the kind, named, appended to the style.
    static lw::pMacPointType AddPoint(lw::StyleTree& style, const std::string& name,
                                      const std::string& kind = "Dart")
    {
        lw::pMacPointType point = lw::MakePoint(kind);
        point->SetNameRaw(name);
        style.Data.Points.push_back(point);
        return point;
    }

    // An object through the named points, appended to the style.
    static lw::ObjectType& AddObject(lw::StyleData& style, const std::string& name,
                                     std::initializer_list<const char*> points = {})
    {
        auto* object = new lw::ObjectType;
        object->Name = name;
        for (const char* point : points) object->AddPoint(point);
        style.Objects.AddAtTail(object);
        return *object;
    }
    static lw::ObjectType& AddObject(lw::StyleTree& style, const std::string& name,
                                     std::initializer_list<const char*> points = {})
    {
        return AddObject(style.Data, name, points);
    }

    // The names of the style's points, or of its objects, in order and joined by spaces.
    static std::string PointNames(const lw::StyleTree& style)
    {
        std::string names;
        for (const lw::pMacPointType& point : style.Data.Points)
            names += (names.empty() ? "" : " ") + point->Name;
        return names;
    }
    static std::string ObjectNames(const lw::StyleTree& style)
    {
        std::string names;
        for (const lw::ObjectType* object : style.Data.Objects)
            names += (names.empty() ? "" : " ") + object->Name;
        return names;
    }

    // A piece appended to the project.
    lw::PieceType& AddPiece(const std::string& name)
    {
        auto* piece = new lw::PieceType(name);
        project().Pieces.AddAtTail(piece);
        return *piece;
    }

    ScriptedDisplay display;

private:
    lw::ScopedDisplay m_guard;
};

// A definition with the given parameter keys, owned by the caller.
inline lw::DefinitionClass* MakeDefinition(const std::string& type, std::initializer_list<const char*> points,
                                           std::initializer_list<const char*> measures,
                                           std::initializer_list<const char*> constants,
                                           std::initializer_list<const char*> strings)
{
    auto* definition = new lw::DefinitionClass;
    definition->Type = type;
    for (const char* key : points) definition->Points.AddAtTail(new lw::StringElement(key, ""));
    for (const char* key : measures) definition->Measure.AddAtTail(new lw::StringElement(key, ""));
    for (const char* key : constants) definition->Constants.AddAtTail(new lw::StringElement(key, ""));
    for (const char* key : strings) definition->Strings.AddAtTail(new lw::StringElement(key, ""));
    return definition;
}

// The keys of a parameter list, joined by blanks.
inline std::string Keys(const lw::StringHashList& list)
{
    std::string keys;
    for (const lw::StringElement* element : list) keys += (keys.empty() ? "" : " ") + element->key;
    return keys;
}

// "key=value" of every entry, joined by blanks.
inline std::string Pairs(const lw::StringHashList& list)
{
    std::string pairs;
    for (const lw::StringElement* element : list)
        pairs += (pairs.empty() ? "" : " ") + element->key + "=" + element->value;
    return pairs;
}

}  // namespace lwtest

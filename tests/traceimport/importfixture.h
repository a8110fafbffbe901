// What the tests of the import's steps share: the fixture project with a trace built in the test and
// the command of an import over it, driven entry by entry; and texts of the items, objects and styles
// that an import changes, to compare whole with expected texts.
#pragma once

#include "traceimport/tracebuilder.h"
#include "traceimport/traceproject.h"

#include "foundation/numbers.h"
#include "model/measures.h"
#include "model/modelfixture.h"
#include "traceimport/macrocommand.h"
#include "traceimport/preparation.h"
#include "traceimport/tracerecords.h"

#include <memory>
#include <string>

namespace lwtest {

// "key=value" of every entry, each after a blank.
inline std::string EntriesText(const lw::StringHashList& list)
{
    std::string text;
    for (const lw::StringElement* element : list) text += " " + element->key + "=" + element->value;
    return text;
}

// A point or a measurement: its kind, name (for a point its Vis and UseParent flags) and its four lists
// in order, one line each:
//   Cord A(2) Vis=0 UseParent=0
//   Points: From=Start
//   Measures: X_Meas=(None) Y_Meas=(None)
//   Strings:
//   Constants: X_Off=1.5 X_Div=1 Y_Off=-2 Y_Div=1
inline std::string ItemText(const lw::LoomwiseRoot& item)
{
    std::string text = item.Type + " " + item.Name;
    if (const auto* point = dynamic_cast<const lw::MacPointType*>(&item))
        text += " Vis=" + std::to_string(point->Vis) + " UseParent=" + std::to_string(point->UseParent);
    text += "\nPoints:" + EntriesText(item.Points) + "\nMeasures:" + EntriesText(item.Measures) +
            "\nStrings:" + EntriesText(item.Strings) + "\nConstants:";
    for (const lw::DoubleElement* element : item.Constants)
        text += " " + element->Name + "=" + lw::FormatNumber(element->Value);
    return text;
}

// The names of the style's objects in list order, each after a blank.
inline std::string SpacedObjectNames(const lw::StyleTree& style)
{
    std::string names;
    for (const lw::ObjectType* object : style.Data.Objects) names += " " + object->Name;
    return names;
}

// "closed" or "open", then every vertex as point/kind, with "#" and the notch and "*" for its direction:
//   closed Start/0 A/1#1* B/2 C/0
inline std::string VerticesText(const lw::ObjectType& object)
{
    std::string text = object.Closed ? "closed" : "open";
    for (const lw::ConnectionType* vertex : object.Connections) {
        text += " " + vertex->PointName + "/" + std::to_string(vertex->Kind);
        if (vertex->Notch != 0) text += "#" + std::to_string(vertex->Notch);
        if (vertex->NotchDir) text += "*";
    }
    return text;
}

// The fixture project, a trace to build, and the command of an import over it.
class ImportStepTest : public ModelTest {
protected:
    ImportStepTest() { BuildTraceProject(); }

    // A fresh command over the trace built so far, at its first entry.
    lw::CommandType& Begin(bool metric = false)
    {
        command = std::make_unique<lw::CommandType>(metric);
        trace.Load(command->Trace);
        return *command;
    }

    // Begin, then the MACRO entry at index 0 imported and entry 1 prepared.
    lw::CommandType& PrepareAfterMacro(bool metric = false)
    {
        Begin(metric);
        lw::ImportMacroCommand(*command);
        command->Trace.Entry = 1;
        lw::PrepareCommand(*command);
        return *command;
    }

    lw::PieceType& front() { return firstPiece(); }
    lw::PieceType& back() { return *project().NextPiece(&firstPiece()); }
    // "Front Long Lined", the leaf of "Front" that the fixture's macro entries draw.
    lw::StyleTree& frontDrawn() { return *front().StyleAt(1, true); }
    lw::StyleTree& backRoot() { return *back().Root; }

    TraceBuilder trace;
    std::unique_ptr<lw::CommandType> command;
};

}  // namespace lwtest

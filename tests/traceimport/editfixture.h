// What the tests of the edit commands share: a trace of the fixture's MACRO entry and one command,
// imported through the program's steps, and the expected texts of the points such a command makes.
#pragma once

#include "traceimport/importfixture.h"

#include "support/testsupport.h"
#include "traceimport/traceimport.h"

#include <string>
#include <vector>

namespace lwtest {

// A visible point of the code's kind from the relative-point builder with "ToEnd", "FromCorner" and
// "ToCorner" "Start" and no divisors.
inline std::string RelativeText(const std::string& kindAndName, const std::string& from,
                                const std::string& fromEnd, const std::string& to)
{
    return kindAndName + " Vis=1 UseParent=0\nPoints: To=" + to + " ToEnd=Start From=" + from +
           " FromEnd=" + fromEnd +
           " FromCorner=Start ToCorner=Start\nMeasures:\nStrings:\nConstants: X_Div=0 Y_Div=0";
}

// A hidden "Cord" point at the offsets from "Start".
inline std::string CordText(const std::string& name, const std::string& x, const std::string& y)
{
    return "Cord " + name +
           " Vis=0 UseParent=0\nPoints: From=Start\nMeasures: X_Meas=(None) Y_Meas=(None)\n" +
           "Strings:\nConstants: X_Off=" + x + " X_Div=1 Y_Off=" + y + " Y_Div=1";
}

// A pick without a usable snap: a coordinate point at the pick.
inline Node FreePick(int position, double x, double y)
{
    return MouseInput(position, x, y, SnapOfType("None"));
}

// A pick snapped to vertex n of the object at the drawing position.
inline Node VertexPick(int position, int objectPosition, int vertex)
{
    return MouseInput(position, 0, 0, EndPointSnap(objectPosition, vertex));
}

// A typed value at the input position.
inline Node TypedValue(int position, double value)
{
    return Input(position, "Single", {{"Value", Number(value)}});
}

class EditCommandTest : public ImportStepTest {
protected:
    // Starts a new trace: the fixture's MACRO entry and the command over its drawing, whose "End" holds
    // the drawing unchanged.
    TraceEntry Command(const std::string& word)
    {
        trace = TraceBuilder();
        AddFixtureMacro(trace);
        TraceEntry entry = AddOverFixture(trace, word);
        for (int position = 0; position < kFixtureDrawnObjects; ++position)
            entry.AddEnd(FixtureObject(position));
        return entry;
    }

    // Imports the trace through the program's steps, showing the report when asked.
    void Import(bool metric = false, bool showReport = false)
    {
        project().Metric = metric;
        const std::string path = (dir.path() / "edit.trc").string();
        trace.Write(path);
        lw::ImportTrace(path, showReport);
    }

    // The texts of the named points of the root style, separated by blank lines ("-" for a missing one).
    std::string PointTexts(lw::StyleTree& style, const std::vector<std::string>& names)
    {
        std::string text;
        for (const std::string& name : names) {
            const lw::pMacPointType point = style.FindPoint(name);
            text += (text.empty() ? "" : "\n\n") + (point ? ItemText(*point) : "-" + name);
        }
        return text;
    }

    // The names of the style's points from the one after the last fixture point on.
    std::string NewPointNames(lw::StyleTree& style, const std::string& lastOld)
    {
        std::string names;
        bool after = false;
        for (const lw::pMacPointType& point : style.Data.Points) {
            if (after) names += " " + point->Name;
            if (point->Name == lastOld) after = true;
        }
        return names;
    }

    std::string Outline(const char* name) { return VerticesText(*frontDrawn().FindObject(name)); }

    TempDir dir;
};

}  // namespace lwtest

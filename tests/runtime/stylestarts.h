// What a style shows as lines of text, read from the project or from the arrays of a macro's run, and
// the arrays recorded at the head of every style function of a run (where it names itself to
// "loomwise_write").
#pragma once

#include "macrolang/builtins.h"
#include "macrolang/interp.h"
#include "model/styles.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lwtest {

// The arrays x, y, Var and Flow of a run as they are at one moment.
struct Arrays {
    std::map<std::string, std::vector<double>> values;

    static Arrays Of(lw::ParseMacro& macro);
    // The same from a run's globals listing ("x[3] = 2"); an element the listing lacks is 0.
    static Arrays OfGlobals(const std::vector<std::string>& globals);
    // The element, 0 outside the array.
    double At(const std::string& array, int index) const;
};

// The arrays at the head of every style function, by the function's name, in the order run.
struct StyleStarts {
    std::vector<std::string> names;
    std::vector<Arrays> arrays;

    // The arrays when the style's function had ended: at the head of the next style function, or `end`
    // at the end of the run; null (a failure) when the run never called it.
    const Arrays* AfterStyle(const lw::StyleTree& style, const Arrays& end) const;
};

// Adds "loomwise_write" to the table: each call records its name and the arrays into the StyleStarts
// a RecordStyleStarts holds, if any.
void AddStyleStartRecorder(lw::FuncListType& table);

// Has the recorder fill `starts` while it lives.
class RecordStyleStarts {
public:
    explicit RecordStyleStarts(StyleStarts& starts);
    ~RecordStyleStarts();
    RecordStyleStarts(const RecordStyleStarts&) = delete;
    RecordStyleStarts& operator=(const RecordStyleStarts&) = delete;
};

std::string PointLine(const std::string& name, double x, double y);
std::string MeasureLine(const std::string& name, double value);

struct Place {
    double x = 0;
    double y = 0;
};
// Where a point of the name is; `point` is the style's or an earlier piece's point, null for a name
// that no style point has.
using PlaceOf = std::function<Place(const std::string& name, const lw::MacPointType* point)>;
using MeasureValueOf = std::function<double(const lw::MeasureType& measure)>;

// The style's own points, the points it uses from earlier pieces, the points of the `placed` names
// (which no style point has) and every measurement, one line each.
std::vector<std::string> StyleLines(lw::StyleTree& style, const std::vector<std::string>& placed,
                                    const PlaceOf& place, const MeasureValueOf& value);
// The same as the evaluation read them back into the project.
std::vector<std::string> ProjectLines(lw::StyleTree& style);
// The same read from the arrays through the point-name table and the measurements' indices.
std::vector<std::string> ArrayLines(lw::StyleTree& style, const std::vector<std::string>& placed,
                                    const Arrays& arrays);

}  // namespace lwtest

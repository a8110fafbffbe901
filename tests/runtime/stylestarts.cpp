// What a style shows as lines, and the arrays at the head of every style function of a macro's run.
#include "stylestarts.h"

#include "foundation/numbers.h"
#include "model/definitions.h"
#include "model/project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>

namespace lwtest {
namespace {

// Reads the arrays of a macro's run from the live macro or from its globals listing, and turns
// either those arrays or the project's own values into point and measure lines of one form. While
// a RecordStyleStarts lives, each loomwise_write call adds a name and a snapshot to its
// StyleStarts, where AfterStyle later looks up what a style left behind. Both array readers go by
// the names listed here.
constexpr const char* kArrayNames[] = {"x", "y", "Var", "Flow"};

// The built-in is handed no recorder, so it finds one through this single pointer, returned by
// reference so that RecordStyleStarts can set and clear it.
StyleStarts*& Recording()
{
    static StyleStarts* recording = nullptr;
    return recording;
}

void LoomwiseWrite(lw::ParseMacro& pm, lw::Symbol*, const lw::ValueRef&, const lw::ParamRef& args)
{
    if (!Recording()) return;
    // Name and snapshot are added together, so an index means the same call in both lists;
    // AfterStyle relies on that.
    Recording()->names.push_back(args->argumentValues[0]->AsText());
    Recording()->arrays.push_back(Arrays::Of(pm));
}

// The array element a globals line sets, if it is one of the arrays read.
void ReadElement(const std::string& line, Arrays& arrays)
{
    const size_t open = line.find('[');
    // In "x[3] = 2" the bracket is at 1 and "] = " at 3, so the value starts at 3 + 4 = 7.
    const size_t close = line.find("] = ", open);
    if (open == std::string::npos || close == std::string::npos) return;
    const std::string name = line.substr(0, open);
    if (std::find(std::begin(kArrayNames), std::end(kArrayNames), name) == std::end(kArrayNames)) return;
    size_t index = 0;
    double value = 0;
    std::from_chars(line.data() + open + 1, line.data() + close, index);
    std::from_chars(line.data() + close + 4, line.data() + line.size(), value);
    std::vector<double>& list = arrays.values[name];
    // Lines may come in any order: x[3] read first makes four elements, the gap filled with 0.
    if (list.size() <= index) list.resize(index + 1, 0.0);
    list[index] = value;
}

}  // namespace

Arrays Arrays::Of(lw::ParseMacro& macro)
{
    Arrays arrays;
    for (const char* name : kArrayNames) {
        std::vector<double>& target = arrays.values[name];
        if (const lw::VarListItem* variable = macro.FindVariable(name))
            for (size_t i = 0; i < variable->elements.size(); ++i)
                target.push_back(variable->Read(i).AsNumber());
    }
    return arrays;
}

Arrays Arrays::OfGlobals(const std::vector<std::string>& globals)
{
    Arrays arrays;
    for (const std::string& line : globals) ReadElement(line, arrays);
    return arrays;
}

double Arrays::At(const std::string& array, int index) const
{
    const auto found = values.find(array);
    // An array never read and an index outside it both give 0, so ArrayLines passes on its
    // looked-up indices unchecked.
    if (found == values.end() || index < 0 || static_cast<size_t>(index) >= found->second.size()) return 0.0;
    return found->second[static_cast<size_t>(index)];
}

const Arrays* StyleStarts::AfterStyle(const lw::StyleTree& style, const Arrays& end) const
{
    const auto own = std::find(names.begin(), names.end(), style.MacroName());
    if (own == names.end()) {
        ADD_FAILURE() << "the macro never ran " << style.MacroName();
        return nullptr;
    }
    // Snapshots are taken at the heads of functions, so a style's result is in the following one:
    // with names {A, B}, A gives arrays[1] and B gives `end`. A later recorded call may move the
    // elements and leave the returned pointer dangling.
    const size_t next = static_cast<size_t>(own - names.begin()) + 1;
    return next < arrays.size() ? &arrays[next] : &end;
}

void AddStyleStartRecorder(lw::FuncListType& table)
{
    lw::AddBuiltin(table, true, "loomwise_write", LoomwiseWrite, {{lw::TypeCode::String, "T"}});
}

RecordStyleStarts::RecordStyleStarts(StyleStarts& starts)
{
    Recording() = &starts;
}

RecordStyleStarts::~RecordStyleStarts()
{
    // Clears the pointer instead of restoring an earlier one, so the lifetimes of two recorders
    // must not overlap.
    Recording() = nullptr;
}

std::string PointLine(const std::string& name, double x, double y)
{
    return "point " + name + " " + lw::NumberText(x) + " " + lw::NumberText(y);
}

std::string MeasureLine(const std::string& name, double value)
{
    return "measure " + name + " " + lw::NumberText(value);
}

std::vector<std::string> StyleLines(lw::StyleTree& style, const std::vector<std::string>& placed,
                                    const PlaceOf& place, const MeasureValueOf& value)
{
    std::vector<std::string> lines;
    const auto point = [&](const std::string& name, const lw::MacPointType* p) {
        const Place at = place(name, p);
        lines.push_back(PointLine(name, at.x, at.y));
    };
    for (const lw::pMacPointType& p : style.Data.Points) point(p->Name, p.get());
    for (lw::AllPointIter it(&style, true); it.IsValid(); it.Next())
        if (const lw::pMacPointType p = it.Get()) point(p->Name, p.get());
    for (const std::string& name : placed) point(name, nullptr);
    for (const lw::pMeasureType& m : lw::GetProject()->Measurements)
        if (m && !m->HasType(lw::kNoneName)) lines.push_back(MeasureLine(m->Name, value(*m)));
    return lines;
}

std::vector<std::string> ProjectLines(lw::StyleTree& style)
{
    // The list of placed names must stay empty here: each would reach the first lambda with a null
    // point, which it dereferences.
    return StyleLines(
        style, {},
        [](const std::string&, const lw::MacPointType* p) {
            return Place{p->X, p->Y};
        },
        [](const lw::MeasureType& m) { return m.Value; });
}

std::vector<std::string> ArrayLines(lw::StyleTree& style, const std::vector<std::string>& placed,
                                    const Arrays& arrays)
{
    const lw::LoomwiseDataClass& project = *lw::GetProject();
    return StyleLines(
        style, placed,
        [&](const std::string& name, const lw::MacPointType*) {
            // Looks the point up by name alone, so placed names, which come with a null point,
            // work like the style's own.
            const int index = lw::PointNameIndex(project, name);
            return Place{arrays.At("x", index), arrays.At("y", index)};
        },
        [&](const lw::MeasureType& m) { return arrays.At("Var", project.MeasureIndex(m.Name)); });
}

}  // namespace lwtest

// Logic steps named like other points, or not at all, renamed apart after a file is read.
#include "model/stepnames.h"

#include "foundation/text8.h"
#include "model/iterators.h"
#include "model/nameindex.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

#include <functional>
#include <set>

namespace lw {

namespace {

constexpr const char* kStepBase = "Step";

// Every point of every style and of every step's results, at any depth, with its style.
void EachPointAtAnyDepth(const std::function<void(const StyleTree&, MacPointType&)>& visit)
{
    const StyleTree* style = nullptr;
    std::function<void(MacPointType&)> walk = [&](MacPointType& point) {
        visit(*style, point);
        for (const LWList<LoomwiseRoot>* items : {&point.True, &point.False})
            for (const pLoomwiseRoot& item : *items)
                if (auto* inner = dynamic_cast<MacPointType*>(item.get())) walk(*inner);
    };
    EachStyle styles;
    while ((style = styles.Next()))
        for (const pMacPointType& point : style->Data.Points)
            if (point) walk(*point);
}

// The names of every point and step, in capitals.
std::set<std::string> TakenNames()
{
    std::set<std::string> taken;
    EachPointAtAnyDepth([&](const StyleTree&, MacPointType& point) { taken.insert(ToUpper8(point.Name)); });
    return taken;
}

// The names of the points that are no logic steps, in capitals.
std::set<std::string> PointNames()
{
    std::set<std::string> names;
    EachPointAtAnyDepth([&](const StyleTree&, MacPointType& point) {
        if (!point.IsIf()) names.insert(ToUpper8(point.Name));
    });
    return names;
}

bool NamedApart(const MacPointType& step, const std::set<std::string>& pointNames)
{
    return !step.Name.empty() && !SameIgnoringCase(step.Name, kStartKind) &&
           pointNames.count(ToUpper8(step.Name)) == 0;
}

std::string FreeName(const std::string& wanted, std::set<std::string>& taken)
{
    const std::string base = wanted.empty() || SameIgnoringCase(wanted, kStartKind) ? kStepBase : wanted;
    std::string name = base;
    for (long long number = 2; taken.count(ToUpper8(name)); ++number) name = NumberedName(base, number);
    taken.insert(ToUpper8(name));
    return name;
}

}  // namespace

std::vector<RenamedStep> NameStepsApart()
{
    const std::set<std::string> pointNames = PointNames();
    std::set<std::string> taken = TakenNames();
    // A step of a name in several styles is one step and its copies below: one new name. A second
    // step of the name in one style is another step.
    struct Given {
        RenamedStep names;
        std::set<const StyleTree*> styles;
    };
    std::vector<Given> given;
    std::set<const MacPointType*> met;  // a point shared by several styles is renamed once
    std::vector<RenamedStep> renamed;
    EachPointAtAnyDepth([&](const StyleTree& style, MacPointType& step) {
        if (!step.IsIf() || NamedApart(step, pointNames) || !met.insert(&step).second) return;
        Given* copy = nullptr;
        for (Given& each : given)
            if (each.names.oldName == step.Name && each.styles.count(&style) == 0) copy = &each;
        if (!copy) {
            given.push_back({{step.Name, FreeName(step.Name, taken)}, {}});
            renamed.push_back(given.back().names);
            copy = &given.back();
        }
        copy->styles.insert(&style);
        step.SetNameRaw(copy->names.newName);
    });
    return renamed;
}

Message RenamedStepsMessage(const std::vector<RenamedStep>& renamed)
{
    if (renamed.empty()) return "";
    Message text =
        "These logic steps had no name, or a name that another point has; they now have names of their "
        "own:";
    for (const RenamedStep& step : renamed)
        text += "\n'" + Quote(step.oldName) + "' is now '" + Quote(step.newName) + "'";
    return text;
}

}  // namespace lw

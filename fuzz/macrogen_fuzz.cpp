// Fuzzes macro generation with any project file (XML, else the older text format): with the
// designer's own code set aside, the macro of every mode must parse, whatever names and texts hold.
#include "macrolang/parse.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/referencetables.h"
#include "model/definitions.h"
#include "model/iterators.h"
#include "model/points.h"
#include "model/project.h"
#include "model/stepnames.h"
#include "projectfiles/oldopen.h"
#include "projectfiles/projectreader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

lw::DefinitionClass* Definition(const std::string& type, std::initializer_list<const char*> points,
                                std::initializer_list<const char*> measures,
                                std::initializer_list<const char*> constants, const std::string& code)
{
    auto* definition = new lw::DefinitionClass;
    definition->Type = type;
    definition->Code = code;
    for (const char* key : points) definition->Points.AddAtTail(new lw::StringElement(key, ""));
    for (const char* key : measures) definition->Measure.AddAtTail(new lw::StringElement(key, ""));
    for (const char* key : constants) definition->Constants.AddAtTail(new lw::StringElement(key, ""));
    return definition;
}

// The kinds the seed projects use, with templates that are code whatever their parameters name.
struct Fixture {
    Fixture()
    {
        lw::BuildReferenceTables();
        lw::MeasureWidgetList.AddAtTail(Definition("STATIC", {}, {}, {}, ""));
        lw::MeasureWidgetList.AddAtTail(Definition("MATH", {}, {"M1"}, {"Div"}, "@Measure[M1].Value/2;"));
        lw::MeasureWidgetList.AddAtTail(
            Definition("HALF_OF", {"P1"}, {"M1"}, {}, "@Point[P1].Y + @Measure[M1].Value;"));
        const std::string pointCode =
            "x[@Point[Name]] = @Point[P1].X + @Measure[M1].Value * @Constant[Off];\n"
            "  y[@Point[Name]] = @Point[P2].Y;\n";
        for (const char* kind : {"Dart", "Move", "Cord", "Start", "ACROSS", "Arc Line Inter"})
            lw::PointWidgetList.AddAtTail(Definition(kind, {"Name", "P1", "P2"}, {"M1"}, {"Off"}, pointCode));
    }
    lw::MacroWriter writer;
    lw::ScopedMacroWriter installed{&writer};
};

// Code the designer typed is written as it stands, so it may rightly not parse: replace it.
void SetCodeAside(lw::LoomwiseDataClass& project)
{
    std::vector<lw::MacPointType*> pending;  // logic points' items, at any depth
    lw::EachPoint points;
    while (lw::pMacPointType point = points.Next()) pending.push_back(point.get());
    while (!pending.empty()) {
        lw::MacPointType* point = pending.back();
        pending.pop_back();
        if (point->IsIf()) point->CodeData = "1 == 1";
        if (point->GetType() == lw::kCodeKind) point->CodeData = ";";
        for (lw::LWList<lw::LoomwiseRoot>* items : {&point->True, &point->False})
            for (const auto& item : *items)
                if (auto* inner = dynamic_cast<lw::MacPointType*>(item.get())) pending.push_back(inner);
    }
    project.VarCode.Clear();
    project.FuncCode.Clear();
    project.InitCode.Clear();
}

// The few lines up to the given one, for the report of a macro that does not parse.
std::string LinesBefore(const std::string& text, int line)
{
    const auto nextLine = [&](size_t at) { return std::min(text.find('\n', at), text.size() - 1) + 1; };
    size_t begin = 0;
    for (int n = 1; n < line - 4 && begin < text.size(); ++n) begin = nextLine(begin);
    size_t end = begin;
    for (int n = std::max(1, line - 4); n <= line && end < text.size(); ++n) end = nextLine(end);
    return text.substr(begin, end - begin);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fixture fixture;
    lw::ResetProject();
    lw::ClearPieceList(lw::GetProject()->Pieces, true);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t first = bytes.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && bytes[first] == '<') {
        try {
            lw::LoomwiseReader reader(lw::XMLMemoryText{bytes});
            reader.Parse();
        } catch (const std::exception&) {
            return 0;  // the open refuses such a file
        }
    } else {
        std::istringstream stream(bytes);  // an older text project
        lw::OldOpen reader(stream);
        reader.Read();
    }
    lw::LoomwiseDataClass& project = *lw::GetProject();
    if (!project.Pieces.PeekHead()) return 0;  // and a file without a piece
    lw::NameStepsApart();                      // as ReadProjectFile does after either reader
    lw::EachMeasure measures;
    while (lw::pMeasureType measure = measures.Next()) measure->ApplyMeasureDefinition();
    lw::EachPoint points;
    while (lw::pMacPointType point = points.Next()) point->ApplyPointDefinition();
    SetCodeAside(project);
    for (const int mode : {0, 1, 2}) {
        const std::string text = fixture.writer.GenerateMacro(mode, mode == 2, mode == 1);
        const lw::ParseOutcome outcome = lw::ParseMacroProgram(text);
        if (outcome.syntaxError()) {
            std::fprintf(stderr, "mode %d: syntax error at line %d of the macro:\n%s\n", mode,
                         outcome.errorLine, LinesBefore(text, outcome.errorLine).c_str());
            std::abort();
        }
    }
    return 0;
}

// Fuzzes template expansion and reference translation with any text: both must end, stay inside the
// text, and resolving conditional sections must never make a text longer.
#include "macrowriter/referencetables.h"
#include "macrowriter/templates.h"
#include "macrowriter/translation.h"
#include "model/definitions.h"
#include "model/points.h"
#include "model/project.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Holds one "Dart" point and a matching definition, so that input texts can name parameters that
// exist. The point goes into the first piece's root, the same container the translator is given
// for each input.
struct Fixture {
    Fixture()
    {
        lw::BuildReferenceTables();
        lw::LoomwiseDataClass& project = *lw::GetProject();
        point = lw::MakePoint("Dart");
        point->SetNameRaw("A");
        point->StorePointParam("Name", "A");
        point->StorePointParam("P1", "Start");
        point->StoreMeasureParam("M1", "(None)");
        // One constant is nonzero and one zero, so a condition on either can go both ways.
        point->StoreConstant("a", 1);
        point->StoreConstant("b", 0);
        point->StoreStringParam("S", "text");
        project.FirstPiece()->Root->Data.Points.push_back(point);
        definition.Type = "Dart";
        // The keys repeat the parameter names stored on the point above; a key added here needs
        // its value stored there too.
        for (const char* key : {"Name", "P1"}) definition.Points.AddAtTail(new lw::StringElement(key, ""));
        definition.Measure.AddAtTail(new lw::StringElement("M1", ""));
        for (const char* key : {"a", "b"}) definition.Constants.AddAtTail(new lw::StringElement(key, ""));
        definition.Strings.AddAtTail(new lw::StringElement("S", ""));
    }
    lw::pMacPointType point;
    lw::DefinitionClass definition;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first call and shared by all later ones; of the definition, only Code is
    // replaced for each input.
    static Fixture fixture;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (lw::ExpandTestSections(*fixture.point, text).size() > text.size()) std::abort();
    fixture.definition.Code = text;
    auto translator = lw::NewLWParseMacro(lw::GetProject()->FirstPiece()->Root);
    translator->ExpandTemplate(fixture.definition, *fixture.point);
    translator->TranslateCode(text);
    // TranslateMembers gets a copy it may change, since the text itself is const and is used again
    // below.
    std::string members = text;
    translator->TranslateMembers(members);
    // The same text is also translated without any container.
    lw::NewLWParseMacro(nullptr)->TranslateCode(text);
    return 0;
}

// Fuzz target of the project file's texts: a project whose text fields hold the texts the input gives
// (separated by NUL bytes; line ends made carriage return plus line feed, as the program keeps them) is
// written, read back without damage and written again to the same bytes, with its texts unchanged.
#include "model/definitions.h"
#include "model/measures.h"
#include "model/measuretables.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"
#include "model/symbols.h"
#include "projectfiles/projectreader.h"
#include "projectfiles/projectwriter.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Every line feed follows one carriage return, and no two carriage returns stand together.
std::string WithProgramLineEnds(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\r' && !out.empty() && out.back() == '\r') continue;
        if (c == '\n' && (out.empty() || out.back() != '\r')) out += '\r';
        out += c;
    }
    return out;
}

std::vector<std::string> TextsOf(const uint8_t* data, size_t size)
{
    std::vector<std::string> texts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            texts.emplace_back();
        } else {
            texts.back() += static_cast<char>(data[i]);
        }
    }
    for (std::string& text : texts) text = WithProgramLineEnds(text);
    texts.resize(18);
    return texts;
}

// A project whose text fields hold the texts, one field each.
void BuildProject(const std::vector<std::string>& t)
{
    lw::ClearSymbols();
    lw::NewProject();
    lw::LoomwiseDataClass& p = *lw::GetProject();
    p.MacroName = t[0];
    lw::StyleTree& root = *p.FirstPiece()->Root;
    root.Data.Caption = t[1];
    root.Data.DisplayName = t[2];
    lw::pMacPointType point = lw::MakePoint("Dart");
    point->SetNameRaw(t[3]);
    point->Memo = t[4];
    point->SetStringParam("Note", t[5]);
    root.AppendPoint(point);
    lw::pMacPointType logic = lw::MakePoint(lw::kIfKind);
    logic->CodeData = t[6];
    lw::pMacPointType code = lw::MakePoint(lw::kCodeKind);
    code->CodeData = t[7];
    logic->True.push_back(code);
    root.AppendPoint(logic);
    lw::pMeasureType measure = lw::MakeMeasure(t[8] == lw::kNoneName ? t[8] + "x" : t[8], "1", "STATIC");
    measure->Memo = t[9];
    p.Measurements.push_back(measure);
    auto* object = new lw::ObjectType;
    object->Name = t[10];
    object->Text = t[11];
    root.Data.Objects.AddAtTail(object);
    auto* table = new lw::MeasurementTableType;
    table->Name = t[12];
    table->Title = t[13];
    table->AddItem(t[14]);
    p.Tables.AddAtTail(table);
    auto* symbol = new lw::LWSymbolType;
    symbol->Name = t[15];
    lw::GlobalSymbols().AddAtTail(symbol);
    p.Languages.SetWord(lw::kOriginalLanguage, "Word", "Word");
    p.Languages.SetWord("German", "Word", t[16]);
    lw::pMacPointType init = lw::MakePoint(lw::kCodeKind);
    init->CodeData = t[17];
    p.InitCode.push_back(init);
}

std::string WrittenBytes(const std::string& path)
{
    {
        lw::SaveXML writer(path);
        if (!writer.Save() || !writer.Close()) std::abort();
    }
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> texts = TextsOf(data, size);
    BuildProject(texts);
    const std::string path = "/tmp/lw-projecttexts-fuzz-" + std::to_string(getpid()) + ".lw4";
    const std::string first = WrittenBytes(path);

    lw::ResetProject();
    lw::ClearPieceList(lw::GetProject()->Pieces, true);
    lw::ClearSymbols();
    lw::LoomwiseReader reader(lw::XMLMemoryText{first});
    try {
        reader.Parse();
    } catch (...) {
        std::abort();
    }
    if (reader.damage()) std::abort();
    const lw::LoomwiseDataClass& p = *lw::GetProject();
    if (p.MacroName != texts[0] || p.FirstPiece()->Root->Data.Caption != texts[1]) std::abort();
    if (!texts[16].empty() && p.Translate("German", "Word") != texts[16]) std::abort();
    if (WrittenBytes(path) != first) std::abort();
    std::remove(path.c_str());
    return 0;
}

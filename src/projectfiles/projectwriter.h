// The project file writer: the open project and the process-wide symbol list as a ".lw4" file.
#pragma once

#include "foundation/xml.h"

#include <string>

namespace lw {

class LWSymbolType;
class LoomwiseRoot;
class MacPointType;
class MeasureType;
class ObjectType;
class PieceType;
class StyleTree;

// The version text that every project file records under "LWVersion".
std::string ProgramVersion();

// Writes one project file. The file is created (an existing one emptied) on construction; Save writes
// it whole; Close (of the base) tells whether every byte reached the file.
//
// Writing changes the model in two ways that the format asks for: an object is given each of its four
// variables that it lacks, and every function code block gets the kind "Code".
class SaveXML : public XMLSaver {
public:
    explicit SaveXML(const std::string& path);
    ~SaveXML() override;

    // False when the file could not be opened (nothing written) or an exception arose while writing.
    bool Save() override;

    using XMLSaver::isOpen;

private:
    void WriteMainView(const PieceType& piece);
    void WriteView(const StyleTree& node);
    void WriteStyleContent(const StyleTree& node);
    void WritePopupSkip(const StyleTree& node);
    void WritePoint(MacPointType& point);
    void WriteParameters(const LoomwiseRoot& item);
    void WriteVariable(const MeasureType& measure);
    void WriteItem(LoomwiseRoot& item);
    void WriteObject(ObjectType& object);
    void WriteFormula(const std::string& prefix, const std::string& measure, double divisor, double offset);
    void WriteSymbol(const LWSymbolType& symbol);
    void WriteTables();
    void WriteTranslations();
    void WriteCodeBlocks();
};

// The kind word of an object: "Draw", "Text", "Dim", "Insertion"; empty for any other kind number.
std::string ObjectKindWord(const ObjectType& object);

}  // namespace lw

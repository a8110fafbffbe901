// The project file reader: a ".lw4" file into the open project, driven by the reader's state, which
// the scanner keeps as its context word and restores at the end of each element.
#pragma once

#include "foundation/errors.h"
#include "foundation/lists.h"
#include "foundation/xml.h"
#include "model/measures.h"
#include "model/points.h"
#include "projectfiles/readerlists.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lw {

class ConnectionType;
class ExclusionItem;
class LWSymbolType;
class ObjectType;
class StyleTree;

// A project file whose elements nest deeper than any project the program writes.
class ProjectReadError : public LWError {
public:
    using LWError::LWError;
};

// Reads one project file into the open project, which owns every record from the moment it is made;
// the reader only refers to them. A number element whose text is no number raises ConversionError out
// of Parse, and ProjectReadError is raised for nesting beyond kMaxDepth; what was read before stays.
class LoomwiseReader : public XMLReader {
public:
    // ORDER READER-STATES: the states, as the context word holds them.
    enum State : int32_t {
        kTopLevel = 0,
        kInView = 1,
        kInVariable = 2,
        kVariablePoints = 3,
        kVariableMeasures = 4,
        kVariableConstants = 5,
        kVariableStrings = 6,
        kPointPoints = 7,
        kPointMeasures = 8,
        kPointConstants = 9,
        kPointStrings = 10,
        kInMeasureTable = 11,
        kInTranslation = 12,
        kInPoint = 13,
        kInVarCode = 14,
        kInInitCode = 15,
        kInFuncCode = 16,
        kInObject = 17,
        kInVertex = 18,
        kInSymbol = 19,
    };

    // The deepest nesting of elements that is read.
    static constexpr size_t kMaxDepth = 2000;

    // Reads the whole file at once; loaded() tells whether it could be read. Call Parse next.
    explicit LoomwiseReader(const std::string& path);
    // The bytes in place of a file's content.
    explicit LoomwiseReader(XMLMemoryText content);
    ~LoomwiseReader() override;

    // The scan; afterwards every object read has its vertex handlers, also one whose element never closed.
    void Parse() override;
    void StartTag(const std::string& name) override;
    void EndTag(const std::string& name, const std::string& text) override;
    // The elements that hold one text or number and never children, where they stand.
    bool IsValueElement(const std::string& name) const override;
    // A project element at the top level whose end tag never follows still shows a project file.
    void StartTagBreaksOff(const std::string& name) override;

    // With true, a number element whose text is no number is passed over instead of raising
    // ConversionError, so that the scan runs on to the end (to learn how the elements nest).
    void PassOverNonNumbers(bool passOver) { m_passOverNonNumbers = passOver; }
    // Whether the scan met an element that only a project file holds at its top level.
    bool sawProjectElement() const { return m_sawProjectElement; }

private:
    // One open style level.
    struct StyleTreeElement {
        std::string PendingPiece;                  // the latest "PopupSkipPiece" of the level
        ExclusionItem* CurrentSkipItem = nullptr;  // the rule being read; owned by the style
        StyleTree* Tree = nullptr;
    };
    // What the start of one open element put on the reader's stacks, so that its end takes exactly
    // that off again, whatever the file holds.
    struct OpenElement {
        bool pushedLevel = false;
        bool pushedPoint = false;
        bool pushedMeasure = false;
        bool savedSelector = false;
        int32_t selector = 0;
        ObjectType* object = nullptr;  // the object the element started
    };

    void FinishOpenObjects();
    void StartTopLevel(const std::string& name, OpenElement& element);
    void StartInPointState(const std::string& name, OpenElement& element);
    void StartCommon(const std::string& name, OpenElement& element);
    void StartPiece(OpenElement& element);
    void StartView(OpenElement& element);
    void StartVariable(OpenElement& element);
    ObjectType* StartObject(TIDoubleListImp<ObjectType>& objects);
    void StartVertex();
    void PushStyleLevel(StyleTree* tree, OpenElement& element);
    void PushOpenPoint(const pMacPointType& point, OpenElement& element);
    void PushOpenMeasure(const pMeasureType& measure, OpenElement& element);
    void ViewElement(const std::string& name, const std::string& text, OpenElement* element);
    void EndValue(const std::string& name, const std::string& text);
    void EndElement(const OpenElement& element);
    void EndTopLevel(const std::string& name, const std::string& text);
    void StoreParameter(int32_t state, const std::string& name, const std::string& text);
    void VariableValue(const std::string& name, const std::string& text);
    void PointValue(const std::string& name, const std::string& text);
    void SetPointName(MacPointType& point, const std::string& name);
    void ObjectValue(const std::string& name, const std::string& text);
    void VertexValue(const std::string& name, const std::string& text);
    void TableValue(const std::string& name, const std::string& text);
    void StartTranslation();
    void TranslationValue(const std::string& name, const std::string& text);
    void TranslationWord(const std::string& text);
    void EndLanguagePart();
    void EndTranslation();
    void NoteTopLevelEnd(const std::string& name);
    void CheckTopLevelComplete();
    void SymbolValue(const std::string& name, const std::string& text);
    // The list of the innermost open point that ListSelector names; null when no point is open.
    LWList<LoomwiseRoot>* SelectedList();

    int32_t ListSelector = 0;  // 1: new items go to the True list; 0 or 2: to the False list
    StyleTree* PendingRoot = nullptr;
    LWList<MacPointType> PointStack;   // the front is the innermost
    LWList<MeasureType> MeasureStack;  // the front is the innermost
    ObjectType* CurrentObject = nullptr;
    ConnectionType* CurrentVertex = nullptr;
    std::vector<StyleTreeElement> StyleLevels;  // the back is the innermost
    LWSymbolType* CurrentSymbol = nullptr;
    std::string CurrentLanguage;
    std::vector<std::string> OriginalWords;
    size_t WordPosition = 0;
    // The "Translation" element being read: the words of its own "Original" part, which its language
    // words translate position by position, and where it starts.
    struct TranslationSection {
        std::vector<std::string> words;
        bool hasOriginal = false;
        bool hasLanguage = false;
        size_t at = 0;
    } m_section;
    // The top level from "LWVersion" on, which the writer always follows with one "MeasureTable" and
    // seven "Translation" elements: how many of them have closed, and the last top-level element.
    struct TopLevelTail {
        bool sawVersion = false;
        int tables = 0;
        int translations = 0;
        std::string last;
        size_t lastAt = 0;
    } m_tail;
    std::vector<OpenElement> m_open;  // one per open element, the back the innermost
    bool m_sawProjectElement = false;
    bool m_passOverNonNumbers = false;
    ReaderLists m_lists;
};

}  // namespace lw

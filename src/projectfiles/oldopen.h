// The reader of older text projects (".mpj"): one "key::value" a line, blocks closed by "End".
#pragma once

#include "model/points.h"
#include "projectfiles/readerlists.h"

#include <istream>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lw {

class LWSymbolType;
class MeasureType;
class ObjectType;
class StyleTree;

// One logic point made from a pre-logic block, still to be placed into the style it stood in.
struct AddPrelogicType {
    pMacPointType LogicPoint;
    StyleTree* OwnerStyle = nullptr;  // not owned
};

// The condition of one pre-logic block while it is read.
struct PreLogicType {
    bool Always = false;
    int Left = -1;   // operator code: 0 ">", 1 "==", 2 ">="; -1 when the block gives none
    int Right = -1;
    double LowEnd = 0.0;
    double HighEnd = 0.0;
    double LowDiv = 1.0;
    double HighDiv = 1.0;
    bool UseLowEnd = false;
    bool UseHighEnd = false;
    std::string Meas = "(None)";
    std::string LowMeas = "(None)";
    std::string HighMeas = "(None)";
};

// Reads one older project from a stream into the open project (whose piece list the caller emptied).
// The two corner questions go through the display facade, each at most once; without a facade their
// answer is No.
class OldOpen {
public:
    // The stream stays the caller's.
    explicit OldOpen(std::istream& stream);
    ~OldOpen();
    OldOpen(const OldOpen&) = delete;
    OldOpen& operator=(const OldOpen&) = delete;

    // True when the input was read to its end and the pending logic points were placed; false when a
    // block broke off at the end of the input or a number could not be read. What was read stays.
    bool Read();

    // The deepest nesting of views that is read; deeper input ends the reading.
    static constexpr int kMaxViewDepth = 1000;

private:
    struct Line {
        std::string key;
        std::string value;
    };

    bool ReadLine(Line& line);
    // The next line of a block that needs its closing line; the end of the input stops the reading.
    Line RequireLine();
    void ReadTopLevel(const Line& line);
    void StartPiece(const Line& pending, bool mainView);
    std::string ReadView(StyleTree& style, Line line, bool isRoot, int depth);
    std::string ReadNestedView(StyleTree& view, int depth);
    void ReadPoint(StyleTree& style);
    void ReadPreLogic(StyleTree& style);
    void ReadDraw(StyleTree& style);
    void ReadObjectLines(ObjectType& object);
    void ReadVertices(ObjectType& object, const std::string& firstPoint);
    void ReadMeasureLines(MeasureType& measure);
    void ReadSymbol();
    void SkipBlock();
    void SetPointField(MacPointType& point, const Line& line);
    void SetPreLogicField(PreLogicType& logic, MacPointType& point, const Line& line);
    void SetMeasureField(MeasureType& measure, const Line& line);
    void SetObjectField(ObjectType& object, const Line& line);
    void ConvertInter(MacPointType& point);
    void NameLogicPoint(MacPointType& point);
    void PlacePendingLogic();

    std::vector<AddPrelogicType> PendingPreLogic;
    bool AskedArcLine = false;
    bool SwapArcLine = false;
    bool AskedArcArc = false;
    bool SwapArcArc = false;
    std::istream& InputStream;
    std::vector<std::string> PreLogicNames;
    ReaderLists m_lists;
    std::unordered_map<const StyleTree*, std::unordered_set<std::string>> m_objectNames;  // per view
};

// The operator text of a pre-logic code: ">", "==", ">="; empty for any other code.
std::string PreLogicOperator(int code);

// The logic point's parameters from a pre-logic condition.
void ApplyPreLogic(const PreLogicType& logic, MacPointType& point);

}  // namespace lw

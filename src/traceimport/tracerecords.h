// The records of one trace import: the import's state (CommandType) and the per-entry records of the
// drawing objects and picked vertices that the commands work on.
#pragma once

#include "foundation/lists.h"
#include "foundation/quoted.h"
#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"
#include "traceimport/tracereader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace lw {

class CommandType;
class StyleTree;

// The style at index layer of one of the import's piece lists; null for a layer outside the list and
// for a piece whose drawn style is missing.
StyleTree* StyleOfLayer(const std::vector<StyleTree*>& styles, int32_t layer);

// One drawing object of the current entry: Cutwright's object matched with the project's.
class C_Obj {
public:
    int32_t Layer = 0;                   // "Layer": the index of the object's piece in the import's lists
    std::string Group;                   // "Group" as read (empty when absent)
    ObjectType* SourceObject = nullptr;  // the project object at "StartPos" before the command; not owned
    ObjectType* Object = nullptr;        // the object that the drawn style holds after the command
    int32_t StartPos = -1;               // -1 for an object that the command created
    int32_t EndPos = -1;                 // -1 while the object is not in the "End" drawing
    int32_t EndItem = -1;                // the index of the object's own item of "End" "Objects"

    // The root style and the drawn style of the object's piece; null when Layer names no piece.
    StyleTree* RootStyle(const CommandType& command) const;
    StyleTree* DrawnStyle(const CommandType& command) const;

    // Object becomes the given object, which the record owns until a style takes it over.
    void SetObject(std::unique_ptr<ObjectType> object);
    // For the style that takes Object into its list: the record keeps pointing at it but no longer
    // owns it. Null when the record holds no object, or one that was handed over before.
    ObjectType* HandOverObject();

private:
    std::unique_ptr<ObjectType> m_owned;
};

// A list of drawing-object records, which it does not own. Adding puts an item at the FRONT: the first
// item is the one added last, and the searches find the latest record of a position.
class C_ObjList {
public:
    void Add(C_Obj& item) { m_items.push_front(&item); }
    void Clear();
    bool empty() const { return m_items.empty(); }
    std::size_t size() const { return m_items.size(); }
    std::deque<C_Obj*>::const_iterator begin() const { return m_items.begin(); }
    std::deque<C_Obj*>::const_iterator end() const { return m_items.end(); }

    int32_t MaxLayer = 0;  // the largest and the smallest "Layer" of the selection's items
    int32_t MinLayer = 0;

    // The first item; null for an empty list.
    C_Obj* front() const { return m_items.empty() ? nullptr : m_items.front(); }
    // The root style of the selection's lowest piece (MinLayer); null when it names no piece.
    StyleTree* RootStyle(const CommandType& command) const;

private:
    std::deque<C_Obj*> m_items;
};

// One picked vertex of a point selection.
struct C_Point {
    double X = 0;  // the pick in project units, fraction kept
    double Y = 0;
    pMacPointType StartPoint;  // the project point that vertex StartVertex of the SourceObject names
    pMacPointType EndPoint;    // the project point that vertex EndVertex of the Object names
    int32_t StartVertex = -1;
    int32_t EndVertex = -1;
    C_Obj* Object = nullptr;  // the drawing object that holds the vertex; not owned

    // StartVertex becomes n; when the SourceObject of Object has a vertex n (from 0), StartPoint
    // becomes the project point that the vertex names (empty when no point has the name); otherwise
    // StartPoint stays as it was.
    void SetStartVertex(int32_t n);
    // The same for EndVertex and EndPoint over the vertices of Object's Object (after the command).
    void SetEndVertex(int32_t n);
    // The vertex of Object's Object whose point name is StartPoint's name; null when there is none
    // (also without a StartPoint or an object).
    ConnectionType* Connection() const;
};

// The picked vertices of one point selection, owned by the list. Adding puts an item at the FRONT: the
// first item is the one added last.
class C_PointList {
public:
    // A new record at the front of the list.
    C_Point& AddNew();
    void Clear();
    bool empty() const { return m_items.empty(); }
    std::size_t size() const { return m_items.size(); }
    const C_Point& front() const { return *m_items.front(); }
    std::deque<std::unique_ptr<C_Point>>::const_iterator begin() const { return m_items.begin(); }
    std::deque<std::unique_ptr<C_Point>>::const_iterator end() const { return m_items.end(); }

    int32_t MinLayer = 0;  // the smallest "Layer" of the selection's items

private:
    std::deque<std::unique_ptr<C_Point>> m_items;
};

// One new corner of an outline that CUT or JOIN rebuilt: the segment of an object before the command
// that the corner follows (start, corner and end vertex, with their StartVertex and StartPoint), and the
// segment of an object after the command that it meets (with their EndVertex and EndPoint).
struct C_Corner {
    C_Point SegmentOneStart;
    C_Point SegmentOneCorner;
    C_Point SegmentOneEnd;
    C_Point SegmentTwoStart;
    C_Point SegmentTwoCorner;
    C_Point SegmentTwoEnd;
};

// A corner point that CUT or JOIN made for a vertex of a rebuilt outline, to be finished from the
// entry's "Corners" once every outline is built.
struct LW_Corner {
    LW_Corner(std::string pointName, StyleTree* style, ObjectType* object, int32_t cutObjectIndex,
              int32_t pointIndex, int32_t cornerIndex)
        : PointName(std::move(pointName)),
          Style(style),
          Object(object),
          CutObjectIndex(cutObjectIndex),
          PointIndex(pointIndex),
          CornerIndex(cornerIndex)
    {
    }

    std::string PointName;  // the new coordinate point
    StyleTree* Style;       // the root style that holds it; not owned
    ObjectType* Object;     // the rebuilt outline whose vertex uses it; not owned
    // The "Cut Objects" item, the vertex in its "Points", and the vertex's "Position" (the index of its
    // "Corners" item).
    int32_t CutObjectIndex;
    int32_t PointIndex;
    int32_t CornerIndex;
};

// How far an entry had come: the points, measurements and report lines made up to then. Taking an entry
// back to a mark removes what was made after it.
struct EntryMark {
    std::size_t points = 0;
    std::size_t measures = 0;
    std::size_t reportLines = 0;
};

// The whole state of one import, made empty when the import starts and destroyed when it ends. It owns
// everything the import makes and has not handed to the project: the per-entry records (emptied by
// EndEntry) and the two piece lists (emptied by EndImport).
class CommandType {
public:
    // The trace's lengths are given in centimetres when metric is set, in inches otherwise.
    explicit CommandType(bool metric) : Trace(metric) {}
    CommandType(const CommandType&) = delete;
    CommandType& operator=(const CommandType&) = delete;

    // The notes for the designer. AddReport puts a line at the FRONT: the report lists the lines in
    // the reverse of the order in which they were added.
    std::deque<Message> Report;
    void AddReport(Message line) { Report.push_front(std::move(line)); }
    // The lines in list order, each followed by "\n"; empty when there is none.
    Message ReportText() const;

    // Per entry: the objects of each drawn style in drawing order (the lists are owned, the objects
    // are not), the points made by CUT and JOIN, and the entry's "Begin" and "End" objects.
    std::vector<std::vector<ObjectType*>> StyleObjectLists;
    // Per entry, made by CUT and JOIN: the corners of "CutData" "Corners" in their order (adding
    // appends), the corner points to finish in the order of making, and one entry per crossing of
    // "CutData" "Intersections" in their order (the point made for it, or an empty entry).
    std::vector<C_Corner> Corners;
    std::vector<LW_Corner> CornerMarks;
    LWList<MacPointType> CreatedPoints;
    C_ObjList DrawingObjects;

    ReadCommandYaml Trace;
    std::string Label;  // the name of the points of TEXT, LINE and DOT; kept across entries
    // What RECT, CIRCLE and COMPASS keep between the vertices they make: set by the first vertex of each
    // object, kept across entries.
    struct ShapeKeep {
        pMacPointType first;  // RECT: inputs 1 and 2
        pMacPointType second;
        pMacPointType centre;  // CIRCLE: the centre, the radius point and the radius measurement
        pMacPointType radiusPoint;
        pMeasureType radius;
        pMacPointType previous;  // COMPASS: the point made last and the traced position it stands for
        std::optional<std::pair<double, double>> previousAt;
    } Shapes;

    // Per entry: the selections at "Position" 1, 2 and 3.
    std::array<C_ObjList, 3> ObjectSelections;
    std::array<C_PointList, 3> PointSelections;

    // Per import, in the order of the project's pieces: the root style of every piece and the style
    // that the traced macro run drew for it. A piece's index is the "Layer" the trace gives it.
    std::vector<StyleTree*> RootStyles;
    std::vector<StyleTree*> DrawnStyles;  // a slot stays null when the chosen style does not exist
    // Per import: the objects of the drawn styles that the latest MACRO entry says the macro hid. They
    // are no part of Cutwright's drawing, so no drawing position counts them, and they stay in their
    // styles when a command rebuilds a style from the drawing.
    std::unordered_set<const ObjectType*> HiddenByMacro;

    // Per entry: set by the preparation when the entry is passed over; its command then does not run.
    bool SkipEntry = false;

    // ---- What the current entry changed in the project, so that it can be taken back ----
    // Notes a point or a measurement that the entry added to the project.
    void NotePointMade(const std::string& name) { m_madePoints.push_back(name); }
    void NoteMeasureMade(const std::string& name) { m_madeMeasures.push_back(name); }
    // Notes the object lists of the drawn styles and the note of hidden objects, before the preparation
    // rebuilds the styles.
    void NoteDrawnStyles();
    EntryMark Mark() const;
    // Removes the points, measurements and report lines made after the mark, newest first.
    void RollBackTo(const EntryMark& mark);
    // Takes the whole entry back: everything made since the entry began, and the drawn styles hold
    // again the objects they held before it (what the entry put there instead is destroyed).
    void RollBackEntry();

    // A new drawing-object record, owned by the import until the entry ends.
    C_Obj& NewObjectRecord();
    // Keeps a project object that left its style during the entry alive until the entry ends, while
    // the entry's records may still point at it.
    void RetireObject(std::unique_ptr<ObjectType> object);

    // Empties the per-entry records and destroys what they own: the object lists, the corners, the
    // corner points still to finish, the created-point list, the drawing objects, the selections, the
    // records and the retired objects. The project's objects and points that the lists referred to
    // stay in the project.
    void EndEntry();
    // EndEntry, then the piece lists and the note of hidden objects are emptied.
    void EndImport();

private:
    void RestoreDrawnStyles();

    std::vector<std::unique_ptr<C_Obj>> m_objectRecords;
    std::vector<std::unique_ptr<ObjectType>> m_retiredObjects;
    std::vector<std::string> m_madePoints;
    std::vector<std::string> m_madeMeasures;
    std::size_t m_reportLinesAtStart = 0;
    bool m_stylesNoted = false;
    std::vector<std::vector<ObjectType*>> m_stylesBefore;  // one list per drawn style
    std::unordered_set<const ObjectType*> m_hiddenBefore;
};

}  // namespace lw

// The macro build buffer: the text of one generated macro, the settings that shape it (mode, units,
// languages) and the dependency records that the writers and the style evaluation consult.
#pragma once

#include "foundation/lists.h"
#include "foundation/quoted.h"
#include "macrowriter/dependencyrecords.h"
#include "macrowriter/markedrecords.h"
#include "macrowriter/translation.h"
#include "model/project.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace lw {

class StyleTree;

class BufferedDrawing {
public:
    // Mode 0: the project's own buffer (metric, one language); 1: a macro file for Create or Test
    // Macro; 2: a macro file for Edit Macro. Modes 1 and 2 take the unit from the display facade.
    explicit BufferedDrawing(int mode);
    BufferedDrawing(const BufferedDrawing&) = delete;
    BufferedDrawing& operator=(const BufferedDrawing&) = delete;
    // Leaves LiveDrawings.
    ~BufferedDrawing();

    int ObjectCount = 1;                          // size of the macro's object arrays
    std::unique_ptr<ParseMacroClass> Translator;  // the translator of one generation
    bool IsProjectDrawing = false;
    int Mode = 0;
    BufferedJumpList JumpList;
    bool MultiLanguage = false;
    bool Metric = false;
    std::string Output;
    LoomwiseDataClass* Project = nullptr;  // not owned; the open project when null
    NameTable RecordNames;                 // the names the records below mention
    std::unique_ptr<BufferedPointList> PointList;
    std::unique_ptr<BufferedMeasureList> MeasureList;
    // Whether an analysis may leave its point lists to be made when first asked (see below); false:
    // every list is walked at once.
    bool DeferPointLists = true;
    // Whether a generation may keep the point records that its first analysis made for a style, where
    // analysing the style again would make the same ones (see AnalyseStyleForWriting); false: every
    // style is analysed again as its functions are written.
    bool ReuseStyleAnalyses = true;
    // How many styles the last generation took from its first analysis.
    int StylesKept = 0;
    // The measurement code at the head of the first piece's style functions, which is the same for each
    // of them in one generation, with the measurement records it marks written (WriteStyleMeasureCode);
    // made for records that RecordsMade counted.
    struct StyleMeasureCode {
        bool made = false;
        uint64_t records = 0;
        std::string text;
        std::vector<BufferedMeasure*> written;
    };
    StyleMeasureCode FirstPieceMeasureCode;
    bool ShareStyleMeasureCode = true;  // false: every first-piece style writes it anew
    // The measurement writers' answers of one generation, per measurement, worked out once each (nothing
    // they read changes while it runs; measurecode.cpp): whether main() asks it once anything reads it,
    // and whether its asks offer the value it holds (a run may ask it in more than one piece, or a style
    // asks it and a table lists it).
    struct KeptAsks {
        std::unordered_map<const MeasureType*, bool> inMain;
        std::unordered_map<const MeasureType*, bool> heldValue;
    };
    mutable KeptAsks Asks;
    // Where the measurements' pictures and notes that the macro names are copied (CopyBesideProject):
    // by default into the project's folder, replacing a file of the name there, as Create Macro writes
    // them beside the project. A macro written elsewhere takes them beside itself, and with replaces
    // false no file there is replaced: kept lists those left as they were and not the same as the copy
    // would have made them.
    struct CompanionPlace {
        std::string folder;  // empty: the project's folder
        bool replaces = true;
        std::vector<std::string> kept;
    };
    CompanionPlace Companions;
    // Counts the times the measurement records were made anew.
    uint64_t RecordsMade() const { return m_recordsMade; }

    void Append(const std::string& text) { Output += text; }
    // Puts the buffer at the head of LiveDrawings (once).
    void Register();
    // The start of a generation: registers, analyses the project, clears the measurements' written
    // flags, empties Output, refills the point-name table and makes the translator of the generation.
    void BeginGeneration();
    // The end of a generation: the translator is deleted.
    void EndGeneration();

    // Language sections.
    static std::string EmptySection() { return std::string(); }
    static int FirstLanguage() { return 0; }
    int LanguageCount() const { return MultiLanguage ? 7 : 1; }
    std::string LanguageSectionOpen(int n, int indent) const;
    std::string LanguageSectionClose(int indent) const;

    // Whether a generation runs (between the end of BeginGeneration and EndGeneration).
    bool Generating() const { return m_generating; }

    // Dependency analysis.
    void AnalyseDependencies();
    void AnalyseStyle(StyleTree& style);
    void ClearStyleDependencies(StyleTree& style);
    // ClearStyleDependencies and AnalyseStyle as a generation writes the style's functions. Where the
    // generation's first analysis of the style showed no message, met no other style's logic loop,
    // changed no record but those of the style's points and read none unreset that another analysis
    // changed, analysing again would make the same records: they are put back as it made them instead
    // (keptanalyses.cpp). The logic loops and the measurement records are made again all the same.
    void AnalyseStyleForWriting(StyleTree& style);
    BufferedMeasure* FindMeasure(const std::string& name) const;
    // FindMeasure of the measurement's name, looked up with the hint the measurement keeps.
    BufferedMeasure* FindMeasureOf(const MeasureType& measure) const;
    // While one lives no measurement is added, removed or renamed and no measurement's parameters change
    // (an evaluation's grafting, as a generation): FindMeasure, DirectDependants and the project's
    // measurement positions answer from indexes made at their first use.
    class SteadyMeasures {
    public:
        explicit SteadyMeasures(BufferedDrawing& drawing);
        ~SteadyMeasures();
        SteadyMeasures(const SteadyMeasures&) = delete;
        SteadyMeasures& operator=(const SteadyMeasures&) = delete;

    private:
        BufferedDrawing& m_drawing;
        LoomwiseDataClass::SteadyMeasures m_positions;
    };
    // The number of the outermost SteadyMeasures alive, which no earlier one had; what is kept below
    // serves only within the scope whose number it holds. An entry of an earlier scope is stale: its
    // room serves the next text written for its measurement, so that the evaluations after an edit do
    // not make and free the room of every kept text each time.
    uint64_t SteadyScope() const { return m_steadyScope; }
    // The line of a measurement's own code (AppendMeasureCode without the measurements that follow it),
    // kept while a SteadyMeasures lives: nothing it is written from changes meanwhile (the measurement,
    // its kind, the positions of the measurements and of the point names; the style does not reach it),
    // so each is written once however many cascades hold it. Null when no SteadyMeasures lives.
    struct KeptLine {
        std::string text;
        uint64_t scope = 0;
    };
    std::unordered_map<const MeasureType*, KeptLine>* KeptMeasureLines()
    {
        return m_steadyScopes > 0 ? &m_measureLines : nullptr;
    }
    // The same for the code of a measurement with every measurement that follows it (AppendMeasurements
    // from outside any cascade), with the records it marks written: a cascade is made of the measurements
    // alone, so it is the same wherever it is written while they stay.
    struct KeptCascade {
        std::string text;
        std::vector<BufferedMeasure*> written;
        uint64_t scope = 0;
    };
    std::unordered_map<const MeasureType*, KeptCascade>* KeptCascades()
    {
        return m_steadyScopes > 0 ? &m_cascades : nullptr;
    }
    // Marks the record written, and notes it for the cascades being kept.
    void MarkWritten(BufferedMeasure& record)
    {
        record.written = true;
        NoteMeasureMarked(record);
        for (std::vector<BufferedMeasure*>* log : m_writtenLogs) log->push_back(&record);
    }
    // Every setting of a measurement record's code or written flag is noted here, so that an evaluated
    // chain clears those records alone before each style's analysis.
    void NoteMeasureMarked(BufferedMeasure& record) { m_chain.marked.Note(record, MeasureList->size()); }
    // Marks the point's record written among the style's points, noted for ForgetWrittenPoints.
    void MarkPointWritten(BufferedPoint& record, const StyleTree* style)
    {
        record.written = true;
        record.writtenFor = style;
        m_writtenPoints.Note(record, PointList->size());
    }
    // Clears the written flag of every point record: of those marked since the last time, unless the
    // caches are off (every record is visited then) or checked (every record is then seen to be clear).
    void ForgetWrittenPoints();
    // Notes the records marked written in the log while it lives.
    class WrittenLog {
    public:
        WrittenLog(BufferedDrawing& drawing, std::vector<BufferedMeasure*>& log) : m_drawing(drawing)
        {
            m_drawing.m_writtenLogs.push_back(&log);
        }
        ~WrittenLog() { m_drawing.m_writtenLogs.pop_back(); }
        WrittenLog(const WrittenLog&) = delete;
        WrittenLog& operator=(const WrittenLog&) = delete;

    private:
        BufferedDrawing& m_drawing;
    };
    // While one lives, the records marked written are noted only in the logs opened after it: for a
    // cascade written afresh to check a kept one, whose records are noted once the check is done.
    class SeparateLogs {
    public:
        explicit SeparateLogs(BufferedDrawing& drawing)
            : m_drawing(drawing), m_outer(std::exchange(drawing.m_writtenLogs, {}))
        {
        }
        ~SeparateLogs() { m_drawing.m_writtenLogs = std::move(m_outer); }
        SeparateLogs(const SeparateLogs&) = delete;
        SeparateLogs& operator=(const SeparateLogs&) = delete;

    private:
        BufferedDrawing& m_drawing;
        std::vector<std::vector<BufferedMeasure*>*> m_outer;
    };
    // The records, in key order, whose points lists hold the point's name. Answered from an index of
    // those lists, made again whenever a list or the records have changed since.
    std::vector<BufferedMeasure*> MeasuresWaitingFor(const std::string& pointName);
    // The measurements whose code follows that of measure: those whose kind's Measure parameters name
    // it, directly or through others, each once and after every one of them that it depends on
    // (depth first, in list order). A cycle among them is cut and reported once per buffer.
    std::vector<pMeasureType> MeasureCascade(const MeasureType& measure);
    // Shows the cycle ("A -> B", the step that closes it) once per buffer.
    void ReportMeasureCycle(const Message& cycle);
    // The measurements whose kind's Measure parameters name measure, in list order. Outside a
    // generation the answer is valid until the next call.
    const std::vector<pMeasureType>& DirectDependants(const MeasureType& measure);
    // While the dependants are answered from their index (a SteadyMeasures lives, or a generation runs):
    // whether no measurement follows itself through those that follow it, worked out once per index.
    // Then a cascade's text and its blocks do not depend on the path that reaches it.
    bool CascadesAcyclic();
    // The blocks of each cascade counted so far, while CascadesAcyclic holds; null otherwise.
    std::unordered_map<const MeasureType*, size_t>* KeptCascadeBlocks()
    {
        return CascadesAcyclic() ? &m_cascadeShape.blocks : nullptr;
    }
    // Whether some style depends on the measurement (LoomwiseDataClass::IsMeasureUsedByStyles). A
    // generation changes no style's measurements, so while it runs each answer is worked out once.
    bool MeasureUsedByStyles(const MeasureType& measure) const;

    // The project the buffer works on.
    LoomwiseDataClass& project() const;

private:
    void RebuildMeasureRecords();
    bool SameMeasureKeys() const;
    // The measurement records' part of one style's analysis: emptied as it starts, filled as it ends.
    void FreshMeasureRecords(const StyleTree& style);
    void FillMeasureRecords();
    // While a SteadyMeasures lives outside a generation (an evaluated chain, analysed one style after
    // another), the measurement records stay filled with what the measurements themselves add to them:
    // each analysis empties and fills again only those that a logic point of the style analysed before
    // it, or of its own, adds to, and clears every record's code and written flag.
    struct ChainRecords {
        bool filled = false;
        std::vector<BufferedMeasure*> all;
        std::vector<BufferedMeasure*> touched;  // by the logic points of the analysis running or last run
        std::unordered_set<BufferedMeasure*> refill;
        MarkedRecords<BufferedMeasure> marked;  // code or written set since last cleared
        // The waiting index was made in this chain and no measurement record's list changed since.
        bool waitingIntact = false;
    };
    ChainRecords m_chain;
    MarkedRecords<BufferedPoint> m_writtenPoints;
    bool ChainMode() const
    {
        return m_steadyScopes > 0 && m_measuresSteady && !m_generating && !m_whole.running;
    }
    void FreshChainRecords(const StyleTree& style);
    void ClearMarkedMeasures();
    void FillChainRecords();
    // While the whole project's analysis runs: how many styles it has analysed, whether the records
    // were filled from the measurements since last emptied, and the records a logic point added to.
    struct WholePass {
        bool running = false;
        size_t styles = 0;
        bool filled = false;
        std::vector<BufferedMeasure*> touched;
    };
    WholePass m_whole;
    // Marks the pass running for its lifetime.
    class WholeAnalysis {
    public:
        explicit WholeAnalysis(WholePass& pass);
        ~WholeAnalysis();
        WholeAnalysis(const WholeAnalysis&) = delete;
        WholeAnalysis& operator=(const WholeAnalysis&) = delete;

    private:
        WholePass& m_pass;
    };
    void AnalyseStyleRecords(StyleTree& style);
    void ClearStyleRecords(StyleTree& style);
    void AnalyseLoop(StyleTree& style, const MacPointType& point);
    void RecordDefiningPoint(StyleTree& style, const pMacPointType& point);
    pMacPointType PointOfStyle(const StyleTree& style, const std::string& name);
    std::unordered_map<const StyleTree*, std::unordered_map<std::string, pMacPointType>> m_stylePoints;
    void ScanPoint(const MacPointType& point);
    void ScanCodePoint(const MacPointType& point);
    void ScanLogicPoint(const MacPointType& point);
    void ScanLogicItem(const MacPointType& logic, const LoomwiseRoot& item);
    void ScanReferences(const std::string& name, const std::string& text);
    void RecordPointDependency(const std::string& pointName, const std::string& dependency);
    void AddPointDependency(BufferedPoint& record, const std::string& dependency);
    void RecordMeasureDependency(const std::string& pointName, const std::string& measureName);
    static void AddMeasureDependency(BufferedPoint& record, const std::string& measureName);
    void AnalyseMeasure(const MeasureType& measure);
    void AnalyseMeasures();
    // What AnalyseMeasures adds to each record, while the measurements stay as they are (from the start
    // of a generation to its end).
    struct MeasureSteps {
        struct Entry {
            BufferedMeasure* record;
            std::vector<int> points;
            std::vector<int> measures;
        };
        bool made = false;
        std::vector<Entry> entries;
    };
    bool m_measuresSteady = false;
    MeasureSteps m_measureSteps;

    bool m_registered = false;
    uint64_t m_recordsMade = 0;

    // What the generation's first analysis made for each style, kept for AnalyseStyleForWriting where
    // analysing the style again would make the same (keptanalyses.cpp).
    struct KeptRecord {
        int id;
        pMacPointType point;
        std::shared_ptr<PendingAnalysis> pending;  // the steps that make the points list, or null
        bool pendingAdds = false;
        // Where the record's lists lie in the style's names: the points list (when it was made), then
        // the measurements list.
        size_t first = 0;
        size_t points = 0;
        size_t measures = 0;
    };
    struct KeptStyle {
        bool refused = false;    // the style is analysed again
        std::vector<int> reset;  // the records its analysis reset (those of its points)
        std::vector<KeptRecord> records;
        std::vector<int> names;  // the lists of all its records, one after another
    };
    struct KeptAnalyses {
        static constexpr int kNone = -1;
        static constexpr int kMany = -2;
        std::unordered_map<const StyleTree*, int> styles;
        std::vector<KeptStyle> kept;  // by style number, in order of analysis
        // By name number, while the first analysis runs: the style that changed the record (kNone,
        // kMany), the style whose analysis reset it and the last style that read it unreset.
        std::vector<int> writer;
        std::vector<int> resetBy;
        std::vector<int> readBy;
        std::vector<std::pair<int, int>> reads;  // (style, name) read before the style reset it
        int current = kNone;                     // the style analysed now
        size_t firstJump = 0;                    // the jumps made before the current style's
    };
    KeptAnalyses m_kept;
    bool m_keepAnalyses = false;  // set for the generation's first analysis
    void StartKeeping(const StyleTree& style);
    void EndKeeping();
    void FinishKeeping();
    void ForgetKeptAnalyses();
    void RefuseKeeping();
    void GrowKeeping(int id);
    void NoteReset(int id);
    void NoteRead(int id);
    void NoteWrite(int id);
    void NoteJump(const BufferedJump& jump);
    void KeepStyleRecords(StyleTree& style, KeptStyle& kept);
    void RestoreKept(const KeptStyle& kept);
    // While an analysis runs, every measurement record's key is its measurement's name.
    bool m_measureKeysCurrent = false;
    std::vector<std::pair<MeasureType*, std::string>> m_measureKeys;  // as the records were made
    std::unordered_map<std::string, BufferedMeasure*> m_measureByKey;
    int m_steadyScopes = 0;                                           // the SteadyMeasures alive
    uint64_t m_steadyScope = 0;                                       // see SteadyScope
    std::unordered_map<const MeasureType*, KeptLine> m_measureLines;  // see KeptMeasureLines
    std::unordered_map<const MeasureType*, KeptCascade> m_cascades;   // see KeptCascades
    std::vector<std::vector<BufferedMeasure*>*> m_writtenLogs;
    mutable std::unique_ptr<FirstByName<BufferedMeasure*>> m_measureByName;
    // m_measureByName, made at its first use while a SteadyMeasures lives.
    const FirstByName<BufferedMeasure*>& MeasuresByName() const;
    std::set<std::string> m_reportedCycles;
    // Between the start and end of a generation or a SteadyMeasures nothing changes the measurements, so
    // the measurements that follow each one directly are worked out for all measurement names in one
    // pass; the index then serves the later ones whose measurements it was made from are the same.
    bool m_generating = false;
    bool m_dependantsIndexed = false;  // the index below is checked for this scope or generation
    FirstByName<std::vector<pMeasureType>> m_dependantsByName;
    // What the index was made from (written by IndexDependants), and the room of the next such text.
    struct DependantsKept {
        bool made = false;
        std::string inputs;
        std::string spare;
    };
    DependantsKept m_dependantsKept;
    std::vector<pMeasureType> m_scannedDependants;                        // the answer outside a generation
    mutable std::unordered_map<const MeasureType*, bool> m_usedByStyles;  // during a generation
    void IndexDependants();
    void ForgetDependants();
    // What CascadesAcyclic found of the index, and the blocks counted of each cascade.
    struct CascadeShape {
        bool known = false;
        bool acyclic = false;
        std::unordered_map<const MeasureType*, size_t> blocks;
    };
    CascadeShape m_cascadeShape;

    // The working storage of AddPointDependency, kept between calls.
    struct DependencyFrame {
        const std::vector<int>* ids;  // a record's list, its numbers in order of adding
        size_t count;                 // the first count of them: the list as the walk reached it
        size_t taken;                 // how many of those the walk has taken, from the list's front
        bool atHead;                  // the list's front is the last of the count
    };
    // The measurement records by the point names of their points lists, then in key order.
    struct WaitingIndex {
        bool made = false;
        uint64_t listChanges = 0;  // RecordNames.ListChanges() when it was made
        size_t records = 0;        // the size of MeasureList then
        std::vector<std::pair<int, BufferedMeasure*>> entries;
    };
    WaitingIndex m_waiting;
    void MakeWaitingIndex();

    // One walk: the names it holds, its frames and where the names it takes go.
    struct DependencyWalk {
        NameMarks held;
        std::vector<DependencyFrame> frames;
        BufferedPointList* records = nullptr;  // the records whose lists it walks
        BufferedPoint* record = nullptr;       // the record extended; null while working out an expansion
        std::vector<int>* taken = nullptr;     // otherwise the names taken go here
        int owner = -1;                        // the number of the record extended, in either case
    };
    DependencyWalk m_walk;       // extends a record
    DependencyWalk m_expanding;  // works out a list's expansion for it
    std::vector<int> m_heldOfList;
    static int NextNewName(NameMarks& held, DependencyFrame& frame);
    static void Take(DependencyWalk& walk, int id);
    // Goes on with the name's list (see AddPointDependency); with mayExpand the list's expansion may be
    // made for it.
    void Enter(DependencyWalk& walk, int id, bool mayExpand);
    void RunWalk(DependencyWalk& walk);
    // Whether the names that the walk over the record's list would take were taken at once, from the
    // list's expansion.
    bool TakeExpansion(DependencyWalk& walk, BufferedPoint& inherited, bool mayExpand);
    const std::vector<int>* ExpansionOf(BufferedPointList& records, BufferedPoint& inherited, int owner);
    // AddPointDependency over the lists as they stand in records.
    void AddPointDependencyIn(BufferedPointList& records, BufferedPoint& record, int first);

    // The point lists of an analysis are made only when asked for (BufferedPoint::points): while the
    // analysis reads no list it did not empty itself (other than empty ones), its steps are recorded,
    // and taken again from empty lists when one of its lists is asked for. An analysis that would read
    // another list makes every waiting list first and goes on at once.
    std::shared_ptr<PendingAnalysis> m_recording;  // the analysis running, while it records
    std::vector<std::weak_ptr<PendingAnalysis>> m_pendingAnalyses;
    size_t m_pendingSweptSize = 8;  // the list's size after its last sweep, at least 8
    // The list as it stands since it was last emptied: each analysis it holds notes this number (one
    // the process never gives twice), so that whether it holds one is told without a walk.
    uint64_t m_pendingListing = NewPendingListing();
    static uint64_t NewPendingListing();
    void ListPending(const std::shared_ptr<PendingAnalysis>& analysis);
    void ClearPointList(BufferedPoint& record);
    bool Defers(const BufferedPoint& record, int dependency) const;
    void StartRecording();
    void MakePendingLists(PendingAnalysis& analysis);
    void MakeAllPendingLists();
    void MakeListOf(BufferedPoint& record);
};

// The buffers that have started generating and are not destroyed yet; the head is the newest.
extern TIDoubleListImp<BufferedDrawing> LiveDrawings;
// The head of LiveDrawings; null when it is empty.
BufferedDrawing* CurrentBufferedDrawing();

}  // namespace lw

// The measurement input of the macro: table blocks and picture dialogs in main(), the dialog at the
// head of a style's function, and the computed measurements written into the first piece's styles.
#include "foundation/geometry.h"
#include "foundation/paths.h"
#include "foundation/textfiles.h"
#include "macrowriter/codecaches.h"
#include "macrowriter/sections.h"
#include "model/definitions.h"
#include "model/project.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lw {

namespace {

// Whether anything is at the path: a file, a folder, a link (even one that leads nowhere).
bool EntryExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(NativePath(path), ec));
}

// Whether both files can be read and hold the same bytes.
bool SameBytes(const std::string& a, const std::string& b)
{
    try {
        return ReadNativeFile(NativePath(a)) == ReadNativeFile(NativePath(b));
    } catch (const std::exception&) {
        return false;
    }
}

const std::string kStatic = "STATIC";
const std::string kMath = "MATH";

std::string Expr(const BufferedDrawing& drawing, const MeasureType& measure)
{
    return drawing.project().MeasureExpression(measure.Name, "");
}

// The measurements of the project without the "(None)" entry, in list order.
std::vector<MeasureType*> OwnMeasures(const BufferedDrawing& drawing)
{
    std::vector<MeasureType*> measures;
    const LWList<MeasureType>& list = drawing.project().Measurements;
    for (auto each = list.begin(); each != list.end(); ++each)
        if (*each && each != list.begin()) measures.push_back(each->get());
    return measures;
}

// A measurement the macro asks for has its value from then on.
void MarkAsked(BufferedDrawing& drawing, const MeasureType& measure)
{
    if (BufferedMeasure* record = drawing.FindMeasureOf(measure)) {
        record->written = true;
        drawing.NoteMeasureMarked(*record);
    }
}

bool OffersHeldValue(const BufferedDrawing& drawing, const MeasureType& measure);

std::string DefaultText(const MeasureType& measure)
{
    return RoundedText(measure.GetConstant("OrigValue", 0.0));
}

// What the dialog offers: the measurement's default, or, for one that a run may ask in more than one
// piece or a style asks and a table lists, the value it holds: the default that main() gave it, or the
// value of the table main() read, until the wearer answers the first ask.
std::string OfferedText(const BufferedDrawing& drawing, const MeasureType& measure)
{
    return OffersHeldValue(drawing, measure) ? Expr(drawing, measure) : DefaultText(measure);
}

// Offers before the dialog, the dialogs of every language, the answers back in the project's unit.
std::string InputBlocks(BufferedDrawing& drawing, const std::vector<MeasureType*>& asked,
                        const std::string& indent, const std::string& dialogIndent, const std::string& title)
{
    std::string text;
    for (const MeasureType* m : asked)
        text += indent + Expr(drawing, *m) + " = CheckToMetric(" + OfferedText(drawing, *m) + ");\n";
    for (int n = BufferedDrawing::FirstLanguage(); n < drawing.LanguageCount(); ++n) {
        text += drawing.LanguageSectionOpen(n, 0);
        text += dialogIndent + "start_picture_input(\"" + TranslatedText(drawing, title, n) + "\");\n";
        for (const MeasureType* m : asked) text += PictureInputLine(drawing, *m, n);
        text += dialogIndent + "run_picture_input();\n";
        text += drawing.LanguageSectionClose(0);
    }
    for (MeasureType* m : asked) {
        text += indent + Expr(drawing, *m) + "= CheckFromMetric(" + Expr(drawing, *m) + ");\n";
        MarkAsked(drawing, *m);
    }
    return text;
}

// The measurements whose dependants are being written, outermost first. Every dependant is written
// with its own dependants after it, in list order, so a measurement reached on two paths is written
// once on each; one that is already on the path closes a cycle among the Measure parameters and is
// not followed again. The writer runs on one thread and one generation at a time.
class CascadeStep {
public:
    explicit CascadeStep(const MeasureType& measure) { s_path.push_back(&measure); }
    ~CascadeStep() { s_path.pop_back(); }
    CascadeStep(const CascadeStep&) = delete;
    CascadeStep& operator=(const CascadeStep&) = delete;

    bool Closes(const MeasureType& dependant) const
    {
        return std::find(s_path.begin(), s_path.end(), &dependant) != s_path.end();
    }
    bool Outermost() const { return s_path.size() == 1; }
    // Whether no cascade is being written.
    static bool Outside() { return s_path.empty(); }

private:
    static inline std::vector<const MeasureType*> s_path;
};

// Where paths meet, writing a dependant once on every path multiplies the blocks with every join,
// so a chain of joined measurements would grow the macro without bound. Past this many blocks, one
// cascade writes every dependant once, after all that it depends on.
constexpr size_t kMostCascadeBlocks = 1000;

// How many measurement blocks the cascade of measure writes when every dependant is written on each
// path that reaches it; counted without native recursion and only up to limit + 1.
size_t CascadeBlocks(BufferedDrawing& drawing, const MeasureType& measure, size_t limit)
{
    struct Frame {
        const MeasureType* measure;
        std::vector<pMeasureType> dependants;
        size_t next = 0;
        size_t blocks = 0;
    };
    const auto add = [limit](size_t a, size_t b) { return std::min(limit + 1, a + b); };
    // Without cycles a measurement's count does not depend on the path that reaches it: the counts
    // serve every later cascade while the dependants stay.
    std::unordered_map<const MeasureType*, size_t> own;
    std::unordered_map<const MeasureType*, size_t>& counted =
        limit == kMostCascadeBlocks && drawing.KeptCascadeBlocks() ? *drawing.KeptCascadeBlocks() : own;
    if (const auto found = counted.find(&measure); found != counted.end()) return found->second;
    std::unordered_set<const MeasureType*> open{&measure};
    std::vector<Frame> stack{{&measure, drawing.DirectDependants(measure)}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.dependants.size() || top.blocks > limit) {
            const size_t blocks = top.blocks;
            counted[top.measure] = blocks;
            open.erase(top.measure);
            stack.pop_back();
            if (stack.empty()) return blocks;
            stack.back().blocks = add(stack.back().blocks, 1 + blocks);
            continue;
        }
        const pMeasureType next = top.dependants[top.next++];
        if (!next || open.count(next.get())) continue;  // a cycle is cut where it closes
        if (const auto found = counted.find(next.get()); found != counted.end()) {
            top.blocks = add(top.blocks, 1 + found->second);
            continue;
        }
        open.insert(next.get());
        stack.push_back(Frame{next.get(), drawing.DirectDependants(*next)});  // top is not used after this
    }
    return 0;
}

// Whether a style that a wearer can choose lists the measurement as dependent. A style that is never a
// choice (a parent whose children or whose chain's end the wearer chooses) never runs its function.
bool ListedByWearerStyle(const LoomwiseDataClass& project, const MeasureType& measure)
{
    for (const PieceType* piece : project.Pieces) {
        if (!piece) continue;
        for (const StyleTree* style : piece->WearerStyles())
            if (style->DependsOnMeasure(measure)) return true;
    }
    return false;
}

bool WorkOutAskedInMain(const BufferedDrawing& drawing, const MeasureType& measure)
{
    if (measure.HasType(kStatic)) return !drawing.MeasureUsedByStyles(measure);
    // A measurement prompted by style is asked by the styles that list it; where no style a wearer can
    // choose lists it, main() asks it as it asks one the wearer always enters, once the pattern reads it.
    return measure.HasType(kConditionalKind) && !ListedByWearerStyle(drawing.project(), measure) &&
           drawing.project().IsMeasureReferenced(measure.Name, nullptr);
}

// An answer worked out once per measurement while a generation runs, every time outside one.
template <typename Work>
bool KeptAnswer(const BufferedDrawing& drawing, std::unordered_map<const MeasureType*, bool>& kept,
                const MeasureType& measure, Work work)
{
    if (!drawing.Generating()) return work();
    if (const auto found = kept.find(&measure); found != kept.end()) return found->second;
    const bool answer = work();
    kept[&measure] = answer;
    return answer;
}

}  // namespace

bool IsAskedInMainOnceReferenced(const BufferedDrawing& drawing, const MeasureType& measure)
{
    return KeptAnswer(drawing, drawing.Asks.inMain, measure,
                      [&] { return WorkOutAskedInMain(drawing, measure); });
}

bool IsAskedInMain(const BufferedDrawing& drawing, const MeasureType& measure, const std::string& tableName)
{
    const LoomwiseDataClass& project = drawing.project();
    return IsAskedInMainOnceReferenced(drawing, measure) &&
           (drawing.IsProjectDrawing || project.IsMeasureReferenced(measure.Name, nullptr)) &&
           project.TableOfMeasure(measure.Name) == tableName;
}

void WriteMeasureTables(BufferedDrawing& drawing)
{
    // The defaults of the measurements asked again that a table lists come first: the table, when it is
    // read, then gives its value, which the first ask offers.
    WriteAskedAgainDefaults(drawing, true);
    for (const MeasurementTableType* table : drawing.project().Tables) {
        if (!table) continue;
        const std::string& name = table->Name;
        drawing.Append("  if (measure_table(\"" + QuotedText(name) +
                       "\")==1)\n    {\n    read = 1;\n    }\n  else\n    {\n    read = 0;\n    }\n\n");
        drawing.Append("  if (read==0)\n    {\n    ;\n");
        WriteMeasurementInputs(drawing, name);
        drawing.Append("    }\n  else\n    {\n    ;\n");
        WriteTableReads(drawing, name);
        drawing.Append("    }\n\n");
    }
    WriteMeasurementInputs(drawing, "");
    WriteAskedAgainDefaults(drawing, false);
}

void WriteAskedAgainDefaults(BufferedDrawing& drawing, bool listedByTable)
{
    const LoomwiseDataClass& project = drawing.project();
    for (const MeasureType* m : OwnMeasures(drawing))
        if (!project.TableOfMeasure(m->Name).empty() == listedByTable && OffersHeldValue(drawing, *m))
            drawing.Append("  " + Expr(drawing, *m) + " = " + DefaultText(*m) + ";\n");
}

void WriteMeasurementInputs(BufferedDrawing& drawing, const std::string& tableName)
{
    std::vector<MeasureType*> asked;
    for (MeasureType* m : OwnMeasures(drawing))
        if (IsAskedInMain(drawing, *m, tableName)) asked.push_back(m);
    if (asked.empty()) return;
    drawing.Append(InputBlocks(drawing, asked, "    ", "      ", drawing.project().MacroName));
}

std::string PictureInputLine(BufferedDrawing& drawing, const MeasureType& measure, int n)
{
    const std::string pic = ExtractName(measure.GetStringParam("Picture"));
    CopyBesideProject(drawing, measure.PicturePath(), pic + ".jpg");
    CopyBesideProject(drawing, measure.TextPath(), pic + ".txt");
    return "      add_picture_input(\"" + TranslatedText(drawing, measure.Name, n) + "\", " +
           Expr(drawing, measure) + ", \"" + TranslatedText(drawing, pic, n) + "\");\n";
}

void CopyBesideProject(BufferedDrawing& drawing, const std::string& source, const std::string& name)
{
    BufferedDrawing::CompanionPlace& place = drawing.Companions;
    const std::string folder =
        place.folder.empty() ? ExtractDirectory(drawing.project().ProjectFileName()) : place.folder;
    const std::string target = CombinePath(folder, FileNameOfText(name));
    if (!FileExists(source)) return;
    if (!place.replaces && EntryExists(target)) {
        // Left as it is; said unless it holds what the copy would have made (copied for another language).
        if (!SameBytes(source, target) &&
            std::find(place.kept.begin(), place.kept.end(), target) == place.kept.end())
            place.kept.push_back(target);
        return;
    }
    try {
        CopyFileChecked(source, target, true);
    } catch (...) {
        // A picture that cannot be copied leaves the macro as it is; the dialog shows no picture.
    }
}

void WriteTableReads(BufferedDrawing& drawing, const std::string& tableName)
{
    const LoomwiseDataClass& project = drawing.project();
    std::vector<MeasureType*> members;
    for (MeasureType* m : OwnMeasures(drawing))
        if (project.TableOfMeasure(m->Name) == tableName) members.push_back(m);
    if (members.empty()) return;
    std::string text = drawing.Metric ? "    if (metric==0)\n" : "    if (metric==1)\n";
    text += "      {\n";
    for (const MeasureType* m : members)
        text += "       " + Expr(drawing, *m) + " = " + project.MeasureExpression(m->Name, tableName) +
                (drawing.Metric ? "*" : "/") + "2.54;\n";
    text += "      }\n     else\n      {\n";
    for (const MeasureType* m : members)
        text += "      " + Expr(drawing, *m) + " = " + project.MeasureExpression(m->Name, tableName) + ";\n";
    drawing.Append(text + "      }\n");
}

namespace {

// A measurement that a style lists as dependent is asked by the styles instead of main(): by the
// styles that list it, and by every other style that uses it, whose wearers would otherwise never be
// asked it.
bool IsAskedByStyle(const BufferedDrawing& drawing, const StyleTree& style, const MeasureType& measure)
{
    if (IsAskedInMainOnceReferenced(drawing, measure)) return false;  // main() asks it before any style
    if (style.Data.DependsOnMeasure(measure)) return true;
    return drawing.MeasureUsedByStyles(measure) && StyleUsesMeasure(drawing.project(), style, measure);
}

// Whether styles that a wearer can choose ask the measurement in `pieces` pieces or more. (main() asks
// none that a style asks.)
bool AskedInPieces(const BufferedDrawing& drawing, const MeasureType& measure, int pieces)
{
    if (!drawing.MeasureUsedByStyles(measure) || IsAskedInMainOnceReferenced(drawing, measure)) return false;
    int asking = 0;
    for (const PieceType* piece : drawing.project().Pieces) {
        if (!piece) continue;
        const std::vector<StyleTree*> choices = piece->WearerStyles();
        const auto asks = [&](const StyleTree* style) { return IsAskedByStyle(drawing, *style, measure); };
        if (std::any_of(choices.begin(), choices.end(), asks) && ++asking == pieces) return true;
    }
    return false;
}

// Whether the asks of the measurement offer the value it holds: a run may ask it again after the wearer
// answered it (styles ask it in two pieces or more), or a style asks it and a table lists it, which
// gives its value when main() read the table.
bool WorkOutOffersHeldValue(const BufferedDrawing& drawing, const MeasureType& measure)
{
    const bool listed = !drawing.project().TableOfMeasure(measure.Name).empty();
    return AskedInPieces(drawing, measure, listed ? 1 : 2);
}

bool OffersHeldValue(const BufferedDrawing& drawing, const MeasureType& measure)
{
    return KeptAnswer(drawing, drawing.Asks.heldValue, measure,
                      [&] { return WorkOutOffersHeldValue(drawing, measure); });
}

std::vector<MeasureType*> AskedByStyle(const BufferedDrawing& drawing, StyleTree& style)
{
    std::vector<MeasureType*> asked;
    for (MeasureType* m : OwnMeasures(drawing))
        if (IsAskedByStyle(drawing, style, *m)) asked.push_back(m);
    return asked;
}

// A measurement the macro computes rather than takes as asked: one of a kind other than "STATIC", with
// a definition, that waits for no point (one that does is computed after its points).
bool ComputedAtHead(const BufferedDrawing& drawing, const MeasureType& measure)
{
    if (measure.HasType(kStatic) || !FindByName(MeasureWidgetList, measure.GetType())) return false;
    const BufferedMeasure* record = drawing.FindMeasureOf(measure);
    return !record || record->points.Names().empty();
}

}  // namespace

std::string WriteStyleMeasureInputs(BufferedDrawing& drawing, StyleTree& style)
{
    const std::vector<MeasureType*> asked = AskedByStyle(drawing, style);
    if (asked.empty()) return std::string();
    return InputBlocks(drawing, asked, "  ", "    ", style.Data.Caption);
}

bool StyleAsksSourceMeasure(BufferedDrawing& drawing, StyleTree& style)
{
    for (const MeasureType* m : AskedByStyle(drawing, style))
        if (ComputedAtHead(drawing, *m) || !drawing.DirectDependants(*m).empty()) return true;
    return false;
}

std::string WriteAskedMeasureCascade(BufferedDrawing& drawing, StyleTree& style)
{
    std::string text;
    for (MeasureType* m : AskedByStyle(drawing, style)) {
        // One prompted by style keeps the wearer's answer: its code would put its default back.
        if (ComputedAtHead(drawing, *m) && !m->HasType(kConditionalKind))
            AppendMeasureCode(text, drawing, &style, *m, nullptr, true);
        else
            AppendMeasurements(text, drawing, &style, *m);
    }
    return text;
}

namespace {

// Whether the first piece's code computes the measurements that follow this one after it: those of an
// entered one, and those of one prompted by style that main() asks or from which a measurement of a
// kind other than "MATH" is computed (every "MATH" one is written in its own place all the same).
bool CascadesInFirstPiece(BufferedDrawing& drawing, const MeasureType& measure)
{
    if (measure.HasType(kStatic) || IsAskedInMainOnceReferenced(drawing, measure)) return true;
    if (!measure.HasType(kConditionalKind)) return false;
    const std::vector<pMeasureType>& dependants = drawing.DirectDependants(measure);
    return std::any_of(dependants.begin(), dependants.end(),
                       [](const pMeasureType& each) { return each && !each->HasType(kMath); });
}

std::string MeasureCodeOfStyle(BufferedDrawing& drawing, StyleTree& style)
{
    std::string text;
    for (MeasureType* m : OwnMeasures(drawing)) {
        if (CascadesInFirstPiece(drawing, *m)) {
            text += "  //" + CommentText(m->Name) + "\n";
            if (drawing.Mode != 0)
                AppendMeasurements(text, drawing, &style, *m);
            else if (IsAskedInMainOnceReferenced(drawing, *m))
                AppendMeasureCode(text, drawing, &style, *m, nullptr, true);
        } else if (m->HasType(kMath)) {
            text += "  //" + CommentText(m->Name) + "\n";
            AppendMeasureCode(text, drawing, &style, *m, nullptr, true);
        }
    }
    return text;
}

}  // namespace

// The code is the same for every style: the style only reaches the translators, whose templates do not
// depend on it. So a generation writes it once and, for the next style, marks the same records
// written, once the style's analysis has left every record unwritten as before.
std::string WriteStyleMeasureCode(BufferedDrawing& drawing, StyleTree& style)
{
    BufferedDrawing::StyleMeasureCode& made = drawing.FirstPieceMeasureCode;
    const auto unwritten = [&drawing] {
        for (const auto& [key, record] : *drawing.MeasureList)
            if (record->written) return false;
        return true;
    };
    if (!drawing.ShareStyleMeasureCode || !drawing.Generating() || !unwritten())
        return MeasureCodeOfStyle(drawing, style);
    if (made.made && made.records == drawing.RecordsMade()) {
        for (BufferedMeasure* record : made.written) {
            record->written = true;
            drawing.NoteMeasureMarked(*record);
        }
        return made.text;
    }
    made.text = MeasureCodeOfStyle(drawing, style);
    made.written.clear();
    for (const auto& [key, record] : *drawing.MeasureList)
        if (record->written) made.written.push_back(record.get());
    made.records = drawing.RecordsMade();
    made.made = true;
    return made.text;
}

std::string WriteMeasurements(BufferedDrawing& drawing, StyleTree* style, const MeasureType& measure)
{
    std::string text;
    AppendMeasurements(text, drawing, style, measure);
    return text;
}

namespace {

void AppendCascade(std::string& out, BufferedDrawing& drawing, StyleTree* style, const MeasureType& measure)
{
    const CascadeStep step(measure);
    if (step.Outermost() && CascadeBlocks(drawing, measure, kMostCascadeBlocks) > kMostCascadeBlocks) {
        for (const pMeasureType& dependant : drawing.MeasureCascade(measure))
            if (dependant) AppendMeasureCode(out, drawing, style, *dependant, nullptr, false);
        return;
    }
    // A copy: outside a generation the next look-up forgets the dependants found before.
    const std::vector<pMeasureType> dependants = drawing.DirectDependants(measure);
    for (const pMeasureType& dependant : dependants) {
        if (!dependant) continue;
        if (step.Closes(*dependant)) {
            drawing.ReportMeasureCycle(Quote(measure.Name) + " -> " + Quote(dependant->Name));
            continue;
        }
        AppendMeasureCode(out, drawing, style, *dependant, nullptr, true);
    }
}

// The cascade written afresh, with the records it marks written, in the room of `room`.
BufferedDrawing::KeptCascade FreshCascade(BufferedDrawing& drawing, StyleTree* style,
                                          const MeasureType& measure, BufferedDrawing::KeptCascade room = {})
{
    BufferedDrawing::KeptCascade made = std::move(room);
    made.text.clear();
    made.written.clear();
    made.scope = 0;
    const BufferedDrawing::WrittenLog log(drawing, made.written);
    AppendCascade(made.text, drawing, style, measure);
    return made;
}

}  // namespace

void AppendMeasurements(std::string& out, BufferedDrawing& drawing, StyleTree* style,
                        const MeasureType& measure)
{
    // Inside a cascade, the kept cascade of a measurement serves where no cycle can be cut on the path
    // that reached it: the outermost cascade writes every path (its blocks are within the bound), so
    // each measurement's within it are too, and are written as that measurement's own.
    auto* kept = CascadeStep::Outside() || drawing.CascadesAcyclic() ? drawing.KeptCascades() : nullptr;
    if (!kept || CodeCaches() == CodeCacheMode::Off) {
        AppendCascade(out, drawing, style, measure);
        return;
    }
    const uint64_t scope = drawing.SteadyScope();
    const auto found = kept->find(&measure);
    if (found == kept->end() || found->second.scope != scope) {
        // A stale entry lends its room; one that the fresh cascade's own writing kept meanwhile stays.
        BufferedDrawing::KeptCascade made =
            FreshCascade(drawing, style, measure,
                         found == kept->end() ? BufferedDrawing::KeptCascade{} : std::move(found->second));
        BufferedDrawing::KeptCascade& entry = (*kept)[&measure];
        if (entry.scope != scope) {
            entry = std::move(made);
            entry.scope = scope;
        }
        out += entry.text;
        return;
    }
    // An element, unlike an iterator, outlives the cascades a fresh one keeps meanwhile.
    const BufferedDrawing::KeptCascade& reused = found->second;
    if (CodeCaches() == CodeCacheMode::Checked) {
        BufferedDrawing::KeptCascade fresh;
        {
            const BufferedDrawing::SeparateLogs separate(drawing);  // the cascades around note it once
            fresh = FreshCascade(drawing, style, measure);
        }
        if (fresh.text != reused.text || fresh.written != reused.written) {
            NoteCodeCacheFault("the kept cascade of measurement " + measure.Name + " differs from its code");
            out += fresh.text;
            for (BufferedMeasure* record : fresh.written) drawing.MarkWritten(*record);
            return;
        }
    }
    NoteCodeCacheReuse();
    out += reused.text;
    for (BufferedMeasure* record : reused.written) drawing.MarkWritten(*record);
}

}  // namespace lw

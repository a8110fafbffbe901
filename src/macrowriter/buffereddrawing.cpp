// The macro build buffer: construction by mode, the list of live buffers, language sections and the
// start and end of a generation.
#include "macrowriter/buffereddrawing.h"

#include "foundation/numbers.h"
#include "model/display.h"
#include "model/project.h"

namespace lw {

// Sets up a macro build buffer, brackets each generation and wraps text in language sections.
// BeginGeneration drops answers kept from an earlier run, analyses the open project and only then
// sets m_generating, which lets MeasureUsedByStyles keep its answers; EndGeneration clears the
// flag and those answers. Buffers join this list through Register and leave it in their
// destructor.
TIDoubleListImp<BufferedDrawing> LiveDrawings;

BufferedDrawing* CurrentBufferedDrawing()
{
    return LiveDrawings.PeekHead();
}

BufferedDrawing::BufferedDrawing(int mode)
    : IsProjectDrawing(mode == 0),
      Mode(mode),
      Metric(mode == 0 || (theDisplay && theDisplay->IsMetric())),
      PointList(std::make_unique<BufferedPointList>(RecordNames)),
      MeasureList(std::make_unique<BufferedMeasureList>())
{
    // The callback holds this buffer's address, so the buffer must stay in place while PointList
    // lives; its copying is deleted.
    PointList->OnPendingList([this](BufferedPoint& record) { MakeListOf(record); });
}

BufferedDrawing::~BufferedDrawing()
{
    LiveDrawings.Detach(this, false);
}

LoomwiseDataClass& BufferedDrawing::project() const
{
    return Project ? *Project : *GetProject();
}

void BufferedDrawing::Register()
{
    // The flag alone is not enough: a buffer that was taken off the list since is added again.
    if (m_registered && LiveDrawings.FindNode(this)) return;
    LiveDrawings.Add(this);
    m_registered = true;
}

void BufferedDrawing::BeginGeneration()
{
    Project = GetProject();
    ForgetDependants();
    m_usedByStyles.clear();
    m_generating = false;
    m_measuresSteady = true;
    m_measureSteps.made = false;
    FirstPieceMeasureCode = StyleMeasureCode();
    Asks = KeptAsks();
    Register();
    StylesKept = 0;
    m_keepAnalyses = true;  // taken back as the analysis starts
    try {
        AnalyseDependencies();
    } catch (...) {
        EndGeneration();  // a generation that never started leaves nothing behind either
        throw;
    }
    for (auto& [key, record] : *MeasureList) record->written = false;
    Output.clear();
    Project->RebuildPointNameTable();  // its positions are the indexes of x[] and y[]
    Translator = NewLWParseMacro(nullptr);
    m_generating = true;
}

// Output, Project and the place in LiveDrawings are left as they are, so the finished text can
// still be read.
void BufferedDrawing::EndGeneration()
{
    m_generating = false;
    ForgetDependants();
    ForgetKeptAnalyses();
    m_usedByStyles.clear();
    m_measuresSteady = false;
    m_measureSteps = MeasureSteps();
    FirstPieceMeasureCode = StyleMeasureCode();
    Asks = KeptAsks();
    Translator.reset();
}

bool BufferedDrawing::MeasureUsedByStyles(const MeasureType& measure) const
{
    if (!m_generating) return project().IsMeasureUsedByStyles(measure);
    // The false is a placeholder, replaced below when the measurement had no entry yet.
    const auto [at, added] = m_usedByStyles.try_emplace(&measure, false);
    if (added) at->second = project().IsMeasureUsedByStyles(measure);
    return at->second;
}

std::string BufferedDrawing::LanguageSectionOpen(int n, int indent) const
{
    if (!MultiLanguage) return std::string();
    // A negative indent counts as 0, since the cast would make it a huge length. With indent 2 the
    // "if" starts after 4 blanks and the brace after 6; LanguageSectionClose needs the same indent
    // to line up.
    const std::string blanks(static_cast<size_t>(indent > 0 ? indent : 0), ' ');
    return blanks + "  if (lang == " + IntToText(n) + ")\n" + blanks + "    {\n";
}

std::string BufferedDrawing::LanguageSectionClose(int indent) const
{
    if (!MultiLanguage) return std::string();
    return std::string(static_cast<size_t>(indent > 0 ? indent : 0), ' ') + "    }\n";
}

}  // namespace lw

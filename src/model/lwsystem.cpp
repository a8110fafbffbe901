// The definition store: the project's start-up, the seven loading steps of the widget definitions and
// the write-back of the user's definition files.
#include "model/lwsystem.h"

#include "drawing/drawingdata.h"
#include "foundation/failuretext.h"
#include "foundation/filereplace.h"
#include "foundation/folders.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/textfiles.h"
#include "model/lwdfiles.h"
#include "model/project.h"
#include "model/writerservices.h"

#include <exception>

namespace lw {

namespace {

const char* const kDefaultMeasureFile = "DefaultMeasure.lwd";
const char* const kDefaultPointFile = "DefaultPoint.lwd";
const char* const kUserMeasureFile = "UserMeasure.lwd";
const char* const kUserPointFile = "UserPoint.lwd";

LoadStepResult Failed(const std::string& path, const std::exception& error)
{
    return {false, QuotePath(path) + ": " + FailureText(error)};
}

// Reads the file into target; whether it could be read and parsed to its end. The first fault of
// nesting the reading met goes to damage, why the file could not be read to failure.
bool ReadDefinitionFile(const std::string& path, DefinitionList& target, XMLDamage* damage, Message& failure)
{
    LoadDefinition reader(path, target);
    reader.Parse();
    if (damage) *damage = reader.damage();
    failure = reader.readFailure();
    return reader.loaded();
}

// The line of the start-up's message for a default file that was not loaded.
Message DefaultFileLine(const std::string& path, const Message& failure)
{
    return failure.Empty() ? QuotePath(path) + " not found" : QuotePath(path) + ": " + failure;
}

// Gives the drawing module the model's default drawing.
class StoreDrawingHost : public DrawingHost {
public:
    DrawingData& DefaultDrawing() override { return lw::DefaultDrawing(); }
};

}  // namespace

DrawingData& DefaultDrawing()
{
    static DrawingData drawing;
    return drawing;
}

DefinitionPaths StandardDefinitionPaths()
{
    return {ProgramFilePath(kDefaultMeasureFile), ProgramFilePath(kDefaultPointFile),
            PersonalSubFolderFile(kConfigFolder, kUserMeasureFile),
            PersonalSubFolderFile(kConfigFolder, kUserPointFile)};
}

LwSystemClass::LwSystemClass() : LwSystemClass(StandardDefinitionPaths()) {}

LwSystemClass::LwSystemClass(DefinitionPaths paths) : m_paths(std::move(paths))
{
    static StoreDrawingHost drawingHost;
    SetDrawingHost(&drawingHost);
    if (theMacroWriter) theMacroWriter->BuildReferenceTables();
    NewProject()->LoadSettings();
}

LwSystemClass::~LwSystemClass()
{
    if (LoomwiseDataClass* project = ProjectIfAny()) project->Measurements.Clear();
    MeasureWidgetList.Flush(true);
    PointWidgetList.Flush(true);
    DeleteProject();
    if (theMacroWriter) theMacroWriter->FreeReferenceTables();
    Flush(true);
}

// A default file: the list is emptied first; a missing, unreadable or malformed file clears the flag.
// Why a file that is there could not be read (too large to hold, say) goes to failure, so that the
// start-up names the reason rather than a missing file.
LoadStepResult LwSystemClass::LoadDefaults(const std::string& path, DefinitionList& target, bool& loaded,
                                           Message& failure)
{
    target.Flush(true);
    loaded = false;
    failure = Message();
    if (!FileExists(path)) return {};
    try {
        loaded = ReadDefinitionFile(path, target, nullptr, failure);
    } catch (const std::exception& error) {
        return Failed(path, error);
    }
    return {};
}

// A user file into the own list: a missing file reads as empty and counts as read. A file whose
// elements do not nest is damaged and counts as not read, so that it is never written back; what was
// read of it stays in use for the run.
LoadStepResult LwSystemClass::LoadUser(const std::string& path, bool& loaded)
{
    loaded = false;
    XMLDamage damage;
    Message failure;
    try {
        loaded = ReadDefinitionFile(path, *this, &damage, failure);
    } catch (const std::exception& error) {
        return Failed(path, error);
    }
    if (!loaded)
        return {false,
                QuotePath(path) + ": " + (failure.Empty() ? Message("the file cannot be read") : failure)};
    if (damage) {
        loaded = false;
        return {false, QuotePath(path) + ": " + damage.FileMessage()};
    }
    return {};
}

// Every staged definition becomes a user definition and a copy of it follows the target's own.
LoadStepResult LwSystemClass::MergeUser(DefinitionList& target)
{
    for (DefinitionClass* definition : *this) {
        if (!definition) continue;
        definition->UserDefinition = true;
        target.AddAtTail(CopyDefinition(*definition));
    }
    Flush(true);
    return {};
}

LoadStepResult LwSystemClass::LoadDefaultMeasures()
{
    return LoadDefaults(m_paths.defaultMeasures, MeasureWidgetList, DefaultMeasuresLoaded, m_measuresFailure);
}

LoadStepResult LwSystemClass::LoadUserMeasures()
{
    return LoadUser(m_paths.userMeasures, UserMeasuresLoaded);
}

LoadStepResult LwSystemClass::MergeUserMeasures()
{
    return MergeUser(MeasureWidgetList);
}

LoadStepResult LwSystemClass::LoadDefaultPoints()
{
    return LoadDefaults(m_paths.defaultPoints, PointWidgetList, DefaultPointsLoaded, m_pointsFailure);
}

LoadStepResult LwSystemClass::LoadUserPoints()
{
    return LoadUser(m_paths.userPoints, UserPointsLoaded);
}

LoadStepResult LwSystemClass::MergeUserPoints()
{
    return MergeUser(PointWidgetList);
}

// Every point kind has the parameter "Name"; one that has it already keeps it where it stands.
LoadStepResult LwSystemClass::AddPointNameEntries()
{
    for (DefinitionClass* definition : PointWidgetList)
        if (definition) definition->Points.Add(new StringElement("Name", ""));
    return {};
}

// Missing files get the long-standing text; a file that is there and could not be read is named with
// the reason, beside any missing one.
Message LwSystemClass::MissingDefaultsMessage() const
{
    if (m_measuresFailure.Empty() && m_pointsFailure.Empty())
        return QuotePath(m_paths.defaultMeasures) + " not found\n and/or \n" +
               QuotePath(m_paths.defaultPoints) + " not found,\nPlease consider reinstalling.";
    Message text;
    if (!DefaultMeasuresLoaded) text += DefaultFileLine(m_paths.defaultMeasures, m_measuresFailure) + "\n";
    if (!DefaultPointsLoaded) text += DefaultFileLine(m_paths.defaultPoints, m_pointsFailure) + "\n";
    return text + "Please consider reinstalling.";
}

WriteBackResult LwSystemClass::WriteUserDefinitions() const
{
    WriteBackResult result;
    if (UserMeasuresLoaded) {
        std::string reason;
        result.measuresWritten = WriteUserDefinitionFile(MeasureWidgetList, m_paths.userMeasures, &reason);
        if (!result.measuresWritten) result.Failed(m_paths.userMeasures, reason);
    }
    if (UserPointsLoaded) {
        std::string reason;
        result.pointsWritten = WriteUserDefinitionFile(PointWidgetList, m_paths.userPoints, &reason);
        if (!result.pointsWritten) result.Failed(m_paths.userPoints, reason);
    }
    return result;
}

bool WriteUserDefinitionFile(const DefinitionList& list, const std::string& path, std::string* reason)
{
    std::string why;
    try {
        EnsureDirectory(ExtractDirectory(path));
    } catch (const std::exception& error) {
        why = error.what();
    }
    const auto fill = [&list](const std::string& temporary) {
        SaveDefinition writer(temporary);
        for (const DefinitionClass* definition : list)
            if (definition && definition->UserDefinition) writer.WriteDefinition(*definition);
        return writer.Close();
    };
    const bool written = why.empty() && ReplaceFileWhole(NativePath(path), fill, why);
    if (reason) *reason = why;
    return written;
}

LoadReport RunLoadingSteps(LwSystemClass& store, const std::function<void(int)>& progress)
{
    using Step = LoadStepResult (LwSystemClass::*)();
    static constexpr Step kSteps[] = {
        &LwSystemClass::LoadDefaultMeasures, &LwSystemClass::LoadUserMeasures,
        &LwSystemClass::MergeUserMeasures,   &LwSystemClass::LoadDefaultPoints,
        &LwSystemClass::LoadUserPoints,      &LwSystemClass::MergeUserPoints,
        &LwSystemClass::AddPointNameEntries,
    };
    LoadReport report;
    int percent = 10;
    for (Step step : kSteps) {
        if (progress) progress(percent);
        percent += 10;
        LoadStepResult result;
        try {
            result = (store.*step)();
        } catch (const std::exception& error) {
            result = {false, FailureText(error)};
        }
        if (!result.ok) report.failures.push_back(result.message);
    }
    if (progress) progress(100);
    report.defaultsLoaded = store.DefaultsLoaded();
    return report;
}

}  // namespace lw

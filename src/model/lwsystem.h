// The definition store: the project's start-up, the seven loading steps of the widget definitions and
// the write-back of the user's definition files.
#pragma once

#include "foundation/quoted.h"
#include "model/definitions.h"

#include <functional>
#include <string>
#include <vector>

namespace lw {

class DrawingData;

// The process-wide default drawing: the drawing in use while no style's drawing is current. It is
// made on first use and lives until the program ends; the store's constructor hands it to the
// drawing module.
DrawingData& DefaultDrawing();

// Where the four definition files are. Computed once on the window thread, so the loading steps
// never ask the environment from another thread.
struct DefinitionPaths {
    std::string defaultMeasures;  // "DefaultMeasure.lwd" beside the program
    std::string defaultPoints;    // "DefaultPoint.lwd" beside the program
    std::string userMeasures;     // "UserMeasure.lwd" in the personal "Config" folder
    std::string userPoints;       // "UserPoint.lwd" in the personal "Config" folder
};
DefinitionPaths StandardDefinitionPaths();

// How one loading step ended: ok, or the message that says what failed.
struct LoadStepResult {
    bool ok = true;
    Message message;
};

// The caption of the message that ends the program when a default file was not read.
inline constexpr const char* kMissingDefaultsCaption = "Fatal Error";

// What the write-back did with each of the user's files.
struct WriteBackResult {
    bool measuresWritten = false;
    bool pointsWritten = false;
    std::vector<std::string> failedFiles;  // the files that were to be written and could not be
    std::vector<std::string> reasons;      // why, one for each of failedFiles
    void Failed(const std::string& file, const std::string& reason)
    {
        failedFiles.push_back(file);
        reasons.push_back(reason);
    }
};

// The one store of the program. Its own list stages the definitions of a user file between loading
// and merging. The flags tell which files were read; a missing user file reads as empty and counts
// as read, a damaged one does not.
class LwSystemClass : public DefinitionList {
public:
    // Builds the reference tables, makes the empty project, reads the program settings and makes the
    // default drawing the drawing module's.
    LwSystemClass();
    explicit LwSystemClass(DefinitionPaths paths);
    // Takes the project, the definition lists and the reference tables down.
    ~LwSystemClass() override;
    LwSystemClass(const LwSystemClass&) = delete;
    LwSystemClass& operator=(const LwSystemClass&) = delete;

    // The loading steps, in this order, on one thread at a time; each ends and says how it went.
    LoadStepResult LoadDefaultMeasures();
    LoadStepResult LoadUserMeasures();
    LoadStepResult MergeUserMeasures();
    LoadStepResult LoadDefaultPoints();
    LoadStepResult LoadUserPoints();
    LoadStepResult MergeUserPoints();
    LoadStepResult AddPointNameEntries();

    // Writes the user's definitions of both global lists back to the user's files, each through a
    // temporary file that replaces the old one only when written whole. A file whose load failed is
    // left alone, so a damaged file is never replaced by what little could be read of it; a file that
    // could not be written is named in the result with the reason.
    WriteBackResult WriteUserDefinitions() const;

    // The text of the message for default files that were not loaded, shown with
    // kMissingDefaultsCaption: missing ones "not found", ones that are there with the reason they could
    // not be read.
    Message MissingDefaultsMessage() const;
    bool DefaultsLoaded() const { return DefaultMeasuresLoaded && DefaultPointsLoaded; }
    const DefinitionPaths& Paths() const { return m_paths; }

    bool DefaultMeasuresLoaded = false;
    bool UserMeasuresLoaded = false;
    bool DefaultPointsLoaded = false;
    bool UserPointsLoaded = false;

private:
    LoadStepResult LoadDefaults(const std::string& path, DefinitionList& target, bool& loaded,
                                Message& failure);
    LoadStepResult LoadUser(const std::string& path, bool& loaded);
    LoadStepResult MergeUser(DefinitionList& target);

    DefinitionPaths m_paths;
    Message m_measuresFailure;  // why a default file that is there could not be read; empty if none
    Message m_pointsFailure;
};

// The end of loading: whether both default files were read, and the failures of the steps in order.
struct LoadReport {
    bool defaultsLoaded = false;
    std::vector<Message> failures;
};

// Runs the seven steps in order on the calling thread, telling progress 10, 20, ... 70 before the
// steps and 100 after the last. A failed step is reported and the following steps still run.
LoadReport RunLoadingSteps(LwSystemClass& store, const std::function<void(int)>& progress);

// Writes the user's definitions of the list (UserDefinition true) to path, whole or not at all as every
// file is written (foundation/filereplace.h: a fresh temporary file beside it, a link followed, a FIFO or
// a device refused). False, leaving path as it was, when anything fails, with the reason.
bool WriteUserDefinitionFile(const DefinitionList& list, const std::string& path,
                             std::string* reason = nullptr);

}  // namespace lw

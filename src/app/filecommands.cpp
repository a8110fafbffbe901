// The main window's project file commands: New, Open, Save, Save As, Purge Unused, Export and Import,
// and the child windows that go before a project is replaced.
#include "app/mainwindow.h"

#include "app/recentfiles.h"
#include "app/viewform.h"
#include "foundation/failuretext.h"
#include "foundation/folders.h"
#include "foundation/freedmemory.h"
#include "foundation/lists.h"
#include "foundation/paths.h"
#include "foundation/textfiles.h"
#include "model/archive.h"
#include "model/display.h"
#include "model/project.h"
#include "projectfiles/projectio.h"
#include "ui/display/faultboxes.h"
#include "ui/seams.h"
#include "ui/stylewindow/stylewindows.h"
#include "ui/stylewindowbase.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <charconv>
#include <exception>
#include <vector>

namespace lw {

namespace {

const char* const kNoName = "NoName";
const char* const kProjectExtension = ".lw4";

bool IsUnnamed()
{
    return GetProject()->ProjectFileName() == kNoName;
}

bool ExistsQuietly(const std::string& path)
{
    try {
        return FileExists(path);
    } catch (const std::exception&) {
        return false;
    }
}

// "\nPoints\n", two blanks and a name a line, "\nMeasures\n", the same, and a final line break.
Message PurgeReport(const StringList& points, const StringList& measures)
{
    Message text = "\nPoints\n";
    for (const std::string* name : points) text += "  " + Quote(*name) + "\n";
    text += "\nMeasures\n";
    for (const std::string* name : measures) text += "  " + Quote(*name) + "\n";
    return text + "\n";
}

// The question before an import writes over files that differ from the archive's copies: the files,
// as the archive names them, each by its quoted start (the first ones of a long list), one a line.
Message ReplaceQuestion(const std::vector<std::string>& names)
{
    constexpr size_t kListed = 20;
    Message text = "These files in your personal files folder differ from the copies in the archive:\n\n";
    for (size_t i = 0; i < names.size() && i < kListed; ++i) text += "  " + QuotePath(names[i]) + "\n";
    if (names.size() > kListed)
        text += "  and " + Number(static_cast<long long>(names.size() - kListed)) + " more\n";
    return text + "\nDo you want to replace them with the archive's copies?";
}

// The entries an import wrote nothing for, one a line with the reason, after the heading; at most as
// many as a box shows at once, then how many more.
Message RefusedEntriesText(const Message& heading, const std::vector<RefusedEntry>& refused)
{
    constexpr size_t kListed = 20;
    Message text = heading + "\n\n";
    for (size_t i = 0; i < refused.size() && i < kListed; ++i)
        text += "  " + refused[i].name + " " + refused[i].reason + "\n";
    if (refused.size() > kListed)
        text += "  and " + Number(static_cast<long long>(refused.size() - kListed)) + " more\n";
    return text;
}

// Why an import opened no project: the archive's project entry was refused, or it holds none.
Message NoProjectMessage(const std::vector<RefusedEntry>& refused)
{
    const bool projectRefused =
        std::any_of(refused.begin(), refused.end(), [](const RefusedEntry& entry) { return entry.project; });
    if (projectRefused)
        return RefusedEntriesText("The project in this archive could not be imported:", refused);
    const Message none = "This file does not contain a project that can be imported.";
    if (refused.empty()) return none;
    return none + "\n\n" + RefusedEntriesText("These entries of the archive were not extracted:", refused);
}

// Why an archive could not be read, or was read only in part, and the entries it left out.
Message UnreadableArchiveMessage(const std::string& archive, const Message& reason,
                                 const std::vector<RefusedEntry>& refused)
{
    const Message text = "The archive could not be read:\n" + QuotePath(archive) + ": " + reason;
    if (refused.empty()) return text;
    return text + "\n\n" + RefusedEntriesText("These entries of the archive were not extracted:", refused);
}

}  // namespace

void TForm1::OpenImportedProject(const std::string& projectPath)
{
    // A project file that the reading refuses says why itself; one that is not there says so here.
    if (!OpenProject(projectPath) && !ExistsQuietly(projectPath))
        theDisplay->ShowMessage("The imported project " + QuotePath(projectPath) + " could not be opened.",
                                "Error");
}

void TForm1::NewDrawingClick()
{
    if (!QuerySave()) return;
    CloseChildWindows();  // no window may show a node of the project that goes
    ResetProject();
    SetProjectName(kNoName);
    ResetWindows();
    if (m_history) m_history->SetCurrentFile("");
    ClearModified();
    UpdateCommandStates();
    GiveBackFreedMemory();  // the pages of the project that went
}

void TForm1::OpenClick()
{
    FileDialogRequest request =
        OpenFileRequest("OpenDialog", "All Files (*);;Macro Project Files (*.mpj *.lw4)",
                        PersonalSubFolderPath(kDesignersFolder), "lw4");
    request.selectedFilter = "Macro Project Files (*.mpj *.lw4)";
    AskAndOpenProject(request);
}

void TForm1::AskAndOpenProject(const FileDialogRequest& request)
{
    if (!QuerySave()) return;
    const std::optional<std::string> chosen = Dialogs().Choose(request);
    if (!chosen) return;
    WaitCursor wait;
    CloseChildWindows();
    OpenProject(*chosen);
}

bool TForm1::OpenProject(const std::string& given)
{
    WaitCursor wait;
    FaultBoxes::BeginCommand();
    const FaultBoxes::CommandScope oneBoxPerFault;
    CloseChildWindows();
    // The project is known by its full path from here on (a path from the command line may be relative
    // to the folder the program was started in): the recent files hold each project once, and never the
    // open one.
    const std::string path = FullPathName(given);
    // Reading replaces the project unless no file is there; a file that could not be read leaves a
    // fresh project, which must not keep the old name or look modified.
    const bool replaced = ExistsQuietly(path);
    std::string name = path;
    const bool opened = OpenProjectFile(name);
    if (opened) {
        ClearModified();
        SetProjectName(name);
        if (m_history) m_history->SetCurrentFile(name);
    } else if (replaced) {
        ClearModified();
        SetProjectName(kNoName);
        if (m_history) m_history->SetCurrentFile("");
    }
    ResetWindows();
    UpdateCommandStates();
    if (opened) ZoomActiveToFit();
    // What the reading dropped (the file's text, the project before) stays with the allocator for the next
    // blocks; the open is over, so those pages go back if they outnumber the ones in use (a small project
    // opened after a large one), not when the next open of a project of this size would reuse them.
    GiveBackFreedMemory();
    return opened;
}

void TForm1::SaveButtonClick()
{
    if (IsUnnamed()) {
        SaveProjectAs(false);
        return;
    }
    SaveProject(GetProject()->FileName);
}

bool TForm1::SaveProjectAs(bool direct)
{
    if (direct && !IsUnnamed()) return SaveProject(GetProject()->FileName);
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.dialogName = "SaveDialog";
    request.filters = "All Files (*);;Macro Project Files (*.lw4)";
    request.selectedFilter = "Macro Project Files (*.lw4)";
    request.folder = PersonalSubFolderPath(kDesignersFolder);
    request.defaultSuffix = "lw4";
    request.confirmOverwrite = true;
    const std::optional<std::string> chosen = Dialogs().Choose(request);
    if (!chosen) return false;
    std::string path = *chosen;
    // The file name's own extension, exactly (a dot in a folder's name does not count).
    if (ExtractExtension(ExtractName(path)) != kProjectExtension) path += kProjectExtension;
    // The project takes the chosen name only once the file is written: a failed write is shown and
    // leaves the project under its previous name (or unnamed) and modified, so the close query asks.
    return SaveProject(path);
}

void TForm1::SaveAsClick()
{
    SaveProjectAs(false);
}

bool TForm1::SaveProject(const std::string& given)
{
    WaitCursor wait;
    const std::string path = FullPathName(given);  // as an opened project is known
    bool saved = false;
    Message reason;
    try {
        saved = SaveProjectFile(path, &reason);  // a system's text, or the backup's refusal
    } catch (const std::exception& error) {
        saved = false;
        reason = FailureText(error);
    }
    if (!saved) {
        // The work is not on disk: say so and why, and keep it marked so that closing still asks.
        theDisplay->ShowError("The project could not be saved:\n" + QuotePath(path) +
                              (reason.Empty() ? Message() : ": " + reason));
        return false;
    }
    if (m_history) m_history->SetCurrentFile(path);
    SetProjectName(path);
    ClearModified();
    UpdateCommandStates();
    return true;
}

// --- Child windows ---

void TForm1::CloseChildWindows()
{
    // A style waiting for closing windows belongs to the project that goes (New, Open, Import).
    ForgetPendingStyleWindows();
    CloseStyleManager();  // it refuses any close but the main window's
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (auto* window = qobject_cast<StyleWindowBase*>(sub->widget())) window->ClearStyleNode();
        sub->close();
        // Gone from the frame now, deleted from the event loop (a window may be in one of its handlers).
        if (m_mdi->subWindowList().contains(sub)) m_mdi->removeSubWindow(sub);
        sub->deleteLater();
    }
}

void TForm1::ResetWindows()
{
    CloseChildWindows();
    MakeStyleManager();
}

void TForm1::MakeStyleManager()
{
    if (m_styleManagerMaker) m_styleManagerMaker(*this);
}

bool TForm1::HasStyleManager() const
{
    return ViewForm != nullptr && m_mdi->subWindowList().contains(ViewForm);
}

// --- Purge, export, import ---

void TForm1::PurgeUnused()
{
    // The whole question stands in the box as well as in the title bar, which a window manager may cut
    // short; purging cannot be undone, so No is the default.
    constexpr const char* question = "Do you want to purge all unused points and measurements?";
    if (!theDisplay->AskYesNoDefaultNo(question, question)) return;
    WaitCursor wait;
    StringList points;
    StringList measures;
    if (!GetProject()->PurgeUnused(&points, &measures)) return;
    theDisplay->ShowText(PurgeReport(points, measures), "Items Removed", true);
    RefreshAll();
    UpdateCommandStates();
}

void TForm1::ExportMenuClick()
{
    // The archive takes the file on disk: an unnamed project is saved first, and changes not yet
    // saved are asked about (No exports the file as it was last saved).
    if (IsUnnamed()) {
        SaveAsClick();
        if (IsUnnamed()) return;
    } else if (!QuerySave()) {
        return;
    }
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.dialogName = "SaveZipDialog";
    request.caption = "Export Project";
    request.filters = "Zip file (*.zip);;All Files (*)";
    request.file = ChangeExtension(GetProject()->FileName, "zip");
    request.defaultSuffix = "zip";
    request.confirmOverwrite = true;
    const std::optional<std::string> chosen = Dialogs().Choose(request);
    if (!chosen) return;
    WaitCursor wait;
    std::string reason;
    if (!ExportZip(*GetProject(), *chosen, &reason))
        theDisplay->ShowError("The archive could not be written:\n" + QuotePath(*chosen) + ": " +
                              Quote(reason));
}

void TForm1::ImportMenuClick()
{
    // Importing replaces the project (and may unpack over its files): unsaved work is asked about first.
    if (!QuerySave()) return;
    const std::optional<std::string> chosen =
        Dialogs().Choose(OpenFileRequest("OpenZipDialog", "Archive File (*.zip);;All Files (*)",
                                         PersonalSubFolderPath(kDesignersFolder), "zip"));
    if (!chosen) return;
    // Files saved after the archive was made (the project file among them) are replaced only when the
    // user says so; No unpacks nothing and opens nothing.
    const std::vector<std::string> replaced = ImportReplacements(*chosen);
    if (!replaced.empty() && !theDisplay->AskYesNoDefaultNo(ReplaceQuestion(replaced), "Import Project"))
        return;
    std::string projectPath;
    Message unreadable;
    std::vector<RefusedEntry> refused;
    {
        WaitCursor wait;
        projectPath = ImportZip(*chosen, &unreadable, &refused);
    }
    if (!unreadable.Empty()) {
        // An archive cut short gives the entries that lay whole before the cut: its project opens, and
        // the box says why the rest is missing.
        if (!projectPath.empty()) OpenImportedProject(projectPath);
        theDisplay->ShowError(UnreadableArchiveMessage(*chosen, unreadable, refused));
        return;
    }
    if (projectPath.empty()) {
        theDisplay->ShowMessage(NoProjectMessage(refused), "Error");
        return;
    }
    OpenImportedProject(projectPath);
    // What was left out is told once, after the import.
    if (!refused.empty())
        theDisplay->ShowMessage(
            RefusedEntriesText("These entries of the archive were not extracted:", refused),
            "Import Project");
}

}  // namespace lw

// The recent-files list: its paths and file, and its entries in the File menu.
#include "app/recentfiles.h"

#include "ui/seams.h"

#include "foundation/errors.h"
#include "foundation/failuretext.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "foundation/textfiles.h"
#include "model/display.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string_view>

namespace lw {

namespace {

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The longest path the system opens; a longer line of the list names no file.
constexpr size_t kLongestPath = PATH_MAX;

// How many paths that the list's filter refused it remembers, so that a list repeating them asks once.
constexpr size_t kRefusedRemembered = 16;

// A line that is a full path already, as this program writes them: made full, it stays as it is. Any
// other line (relative, with "." or ".." parts, doubled or backslash separators) goes through
// FullPathName.
bool IsPlainFullPath(std::string_view line)
{
    return line.front() == '/' && line.find('\\') == std::string_view::npos &&
           line.find("//") == std::string_view::npos && line.find("/./") == std::string_view::npos &&
           line.find("/../") == std::string_view::npos && !line.ends_with("/.") && !line.ends_with("/..");
}

// Whether a file is there; a path the system cannot look at counts as gone.
bool StillThere(const std::string& path)
{
    try {
        return FileExists(path);
    } catch (const std::exception&) {
        return false;
    }
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace

// --- RecentFileList ---

bool RecentFileList::Load(const std::string& historyPath, std::string* reason,
                          const std::function<bool(const std::string&)>& keep)
{
    m_paths.clear();
    std::string text;
    try {
        if (!FileExists(historyPath)) return false;
        text = ReadTextFile(historyPath);
    } catch (const FileError& error) {
        if (reason) *reason = error.reason().Text();
        return false;  // an unreadable list is an empty one
    } catch (const std::exception& error) {
        if (reason) *reason = error.what();
        return false;
    }
    // A list written by an older run may hold a path relative to the folder that run was started in,
    // beside the same project's full path: each project is listed once, by its full path.
    LineWalker lines(text);
    std::string_view line;
    std::vector<std::string> lastRefused;  // the paths keep refused last, so that each is asked once
    while (lines.Next(line)) {
        if (line.empty() || line.size() > kLongestPath) continue;
        const std::string path = IsPlainFullPath(line) ? std::string(line) : FullPathName(std::string(line));
        if (path.size() > kLongestPath) continue;
        if (std::any_of(m_paths.begin(), m_paths.end(),
                        [&](const std::string& each) { return SameIgnoringCase(each, path); }))
            continue;
        if (keep) {
            if (std::find(lastRefused.begin(), lastRefused.end(), path) != lastRefused.end()) continue;
            if (!keep(path)) {
                if (lastRefused.size() == kRefusedRemembered) lastRefused.erase(lastRefused.begin());
                lastRefused.push_back(path);
                continue;
            }
        }
        m_paths.push_back(path);
        if (keep && m_max >= 0 && m_paths.size() >= static_cast<size_t>(m_max)) break;
    }
    return true;
}

bool RecentFileList::Save(const std::string& historyPath, std::string* reason) const
{
    std::string text;
    for (const std::string& path : m_paths) text += path + "\r\n";
    try {
        EnsureDirectory(ExtractDirectory(historyPath));  // the first run has no Config folder yet
        return WriteTextFile(historyPath, text);
    } catch (const FileError& error) {
        if (reason) *reason = error.reason().Text();
    } catch (const std::exception& error) {
        if (reason) *reason = error.what();
    }
    return false;
}

void RecentFileList::DropMissing()
{
    std::erase_if(m_paths, [](const std::string& path) { return !StillThere(path); });
}

void RecentFileList::SetCurrentFile(const std::string& given)
{
    const std::string path = FullPathName(given);  // the list holds full paths only
    if (!m_current.empty()) m_paths.insert(m_paths.begin(), m_current);
    if (!path.empty()) {
        const auto found = std::find_if(m_paths.begin(), m_paths.end(), [&](const std::string& each) {
            return SameIgnoringCase(each, path);
        });
        if (found != m_paths.end()) m_paths.erase(found);
    }
    m_current = path;
    Cut();
}

void RecentFileList::Cut()
{
    if (m_max >= 0 && m_paths.size() > static_cast<size_t>(m_max)) m_paths.resize(static_cast<size_t>(m_max));
}

std::string RecentFileList::EntryCaption(int index, const std::string& path)
{
    return "&" + IntToText(static_cast<long long>(index) + 1) + " " + ReplaceAll(path, "&", "&&");
}

// --- TFileHistory ---

TFileHistory::TFileHistory(QAction* anchor, QMenu* parentMenu, int maxEntries, std::string historyPath,
                           Callbacks callbacks, QObject* parent)
    : QObject(parent),
      m_anchor(anchor),
      m_parentMenu(parentMenu),
      m_historyPath(std::move(historyPath)),
      m_callbacks(std::move(callbacks)),
      m_list(maxEntries)
{
    setObjectName("FileHistory");
    // Only the files still there are listed, so the reading ends once the entries are full.
    std::string reason;
    if (!m_list.Load(m_historyPath, &reason, StillThere)) {
        // No list yet: no entries, nothing reported. One that could not be read is kept at Close.
        m_fileUnread = !reason.empty();
        if (m_fileUnread)
            std::fprintf(stderr, "The recent files could not be read: %s: %s\n", m_historyPath.c_str(),
                         reason.c_str());
        return;
    }
    RebuildMenu();
}

void TFileHistory::SetCurrentFile(const std::string& path)
{
    m_list.SetCurrentFile(path);
    RebuildMenu();
}

void TFileHistory::RebuildMenu()
{
    const QList<QAction*> actions = m_parentMenu->actions();
    const qsizetype start = actions.indexOf(m_anchor) + 1;
    if (m_trailingSeparator) {
        const qsizetype end = actions.indexOf(m_trailingSeparator);
        for (qsizetype i = start; i <= end && i < actions.size(); ++i) {
            m_parentMenu->removeAction(actions[i]);
            actions[i]->deleteLater();  // an entry may be the one whose click is under way
        }
        m_trailingSeparator = nullptr;
    }
    m_list.Cut();
    if (m_list.Count() == 0) return;
    const QList<QAction*> rest = m_parentMenu->actions();
    QAction* before = start < rest.size() ? rest[start] : nullptr;
    for (int j = 0; j < m_list.Count(); ++j) {
        // The caption holds a path: the file system's bytes, not the model's 8-bit text.
        auto* entry = new QAction(PathToQt(RecentFileList::EntryCaption(j, m_list.Path(j))), m_parentMenu);
        entry->setObjectName(QStringLiteral("HistoryEntry%1").arg(j + 1));
        connect(entry, &QAction::triggered, this, [this, entry] { MenuItemClick(entry); });
        m_parentMenu->insertAction(before, entry);
    }
    m_trailingSeparator = new QAction(m_parentMenu);
    m_trailingSeparator->setSeparator(true);
    m_trailingSeparator->setObjectName("HistoryEndBar");
    m_parentMenu->insertAction(before, m_trailingSeparator);
}

void TFileHistory::MenuItemClick(QAction* item)
{
    const QList<QAction*> actions = m_parentMenu->actions();
    const qsizetype index = actions.indexOf(item) - actions.indexOf(m_anchor) - 1;
    if (index < 0 || index >= m_list.Count()) return;
    const std::string path = m_list.Path(static_cast<int>(index));
    // From the event loop: opening rebuilds the entries, this one included.
    QTimer::singleShot(0, this, [this, path] {
        try {
            if (m_callbacks.querySave && !m_callbacks.querySave()) return;
            if (m_callbacks.open) m_callbacks.open(path);
        } catch (const std::exception& error) {
            theDisplay->ShowError(FailureText(error));
        }
    });
}

void TFileHistory::Close()
{
    m_list.SetCurrentFile("");
    if (m_fileUnread) {
        std::fprintf(stderr, "The recent files were not saved: %s: %s\n", m_historyPath.c_str(),
                     kUnreadFileKept);
        return;
    }
    if (!m_list.Save(m_historyPath)) theDisplay->ShowError("Could not save history file");
}

}  // namespace lw

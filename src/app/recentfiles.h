// The recent-files list: the plain list of paths with its file, and TFileHistory, which shows it as
// numbered entries of the File menu and opens a chosen entry.
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace lw {

// The paths used before the current one, most recent first. The current file is never among them.
class RecentFileList {
public:
    explicit RecentFileList(int maxEntries) : m_max(maxEntries) {}

    // Reads one path a line (CR LF or LF), each made a full path and listed once; false, leaving the
    // list empty, when the file is missing or cannot be read (then with the reason). The file's text is
    // held once, its lines walked in place; a line or full path longer than the system's longest names
    // no file and is passed over. With keep, only the paths it accepts are listed, and the reading ends
    // once the list is full.
    bool Load(const std::string& historyPath, std::string* reason = nullptr,
              const std::function<bool(const std::string&)>& keep = {});
    // Writes one path a line, each ended by CR LF, making the file's folder first; the file is replaced
    // whole or not at all, as every file is written. False, with the reason, when it cannot.
    bool Save(const std::string& historyPath, std::string* reason = nullptr) const;
    // Drops every path whose file no longer exists.
    void DropMissing();
    // The current file goes to the top, the new one, made a full path, (compared without letter case)
    // leaves the list and becomes current; an empty path means none. The list is cut to the maximum.
    void SetCurrentFile(const std::string& path);
    void Cut();

    int Count() const { return static_cast<int>(m_paths.size()); }
    const std::string& Path(int index) const { return m_paths.at(static_cast<size_t>(index)); }
    const std::vector<std::string>& Paths() const { return m_paths; }
    const std::string& CurrentFile() const { return m_current; }

    // "&n path" for entry index (from 0), every "&" of the path doubled so that it shows as itself.
    static std::string EntryCaption(int index, const std::string& path);

private:
    int m_max;
    std::string m_current;
    std::vector<std::string> m_paths;
};

// The list in the File menu after the anchor separator, followed by a separator of its own while it
// holds entries. A chosen entry is opened from the event loop (the entries are rebuilt while it opens):
// when the close query allows it, the opener gets its path.
class TFileHistory : public QObject {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<bool()> querySave;
        std::function<void(const std::string&)> open;
    };

    TFileHistory(QAction* anchor, QMenu* parentMenu, int maxEntries, std::string historyPath,
                 Callbacks callbacks, QObject* parent = nullptr);

    void SetCurrentFile(const std::string& path);
    void RebuildMenu();
    // The index of the entry is taken from its place in the menu, before anything else happens.
    void MenuItemClick(QAction* item);
    // The current file goes to the top and the list is written; a failure is shown as
    // "Could not save history file". A file that was there and could not be read is the user's: it is
    // kept as it was, and the standard error says so.
    void Close();

    int Count() const { return m_list.Count(); }
    const std::string& Path(int index) const { return m_list.Path(index); }
    const RecentFileList& List() const { return m_list; }
    const std::string& HistoryPath() const { return m_historyPath; }

private:
    QAction* m_anchor;
    QAction* m_trailingSeparator = nullptr;
    QMenu* m_parentMenu;
    std::string m_historyPath;
    Callbacks m_callbacks;
    RecentFileList m_list;
    bool m_fileUnread = false;  // the file was there at the start and could not be read
};

}  // namespace lw

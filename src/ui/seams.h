// The windows' ways out to the desktop: the file dialogs and the shell that opens documents. The
// program uses the Qt ones; tests answer them with scripted ones.
#pragma once

#include <QImage>
#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace lw {

// One use of a file dialog. Paths are the file system's bytes (QFile::encodeName).
struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    std::string dialogName;  // the dialog's component name, e.g. "OpenDialog"
    QString caption;         // empty: Qt's own
    QString filters;         // Qt's form: "Macro Project Files (*.mpj *.lw4);;All Files (*)"
    QString selectedFilter;  // one of the filters, chosen when the dialog opens; empty: the first
    std::string folder;      // initial folder; empty: Qt's choice
    std::string file;        // preset file name or path; empty: none
    QString defaultSuffix;   // appended to a name typed without extension; no dot
    bool confirmOverwrite = false;
};

// An open dialog's request: the filters, the first of them chosen, the initial folder, the default suffix.
FileDialogRequest OpenFileRequest(std::string dialogName, QString filters, std::string folder,
                                  QString defaultSuffix);

// Asks the user for a file; no answer when cancelled.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::string> Choose(const FileDialogRequest& request) = 0;
};

// Asks the desktop to open a file with its program; false when it could not.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool OpenPath(const std::string& path) = 0;
};

// QFileDialog, modal over the parent.
class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent) : m_parent(parent) {}
    std::optional<std::string> Choose(const FileDialogRequest& request) override;

private:
    QWidget* m_parent;
};

// QDesktopServices::openUrl on the local file; a relative path is taken from the current folder.
class QtShell : public Shell {
public:
    bool OpenPath(const std::string& path) override;
};

// A path's bytes as Qt's file name, and back (never through the Windows-1252 text helper).
QString PathToQt(const std::string& path);
std::string PathFromQt(const QString& path);

// The JPEG picture in the file at a stored path (as FileExists takes it), read through the one reader
// of files, which refuses a FIFO or a device without waiting; a null image when there is no such file,
// it cannot be read or holds no JPEG picture.
QImage ReadJpegPicture(const std::string& path);

}  // namespace lw

// The Qt file dialogs and shell behind the windows' seams.
#include "ui/seams.h"

#include "foundation/errors.h"
#include "foundation/textfiles.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace lw {

// Turns the byte strings that the program keeps as paths into Qt's form and back, and uses them to
// read pictures, ask for files and open documents. Choose and OpenPath convert a path on the way
// in, and Choose converts the chosen one on the way out, so callers deal in file system bytes
// only. Failure comes back as a value: a null image, an empty optional or false.
QString PathToQt(const std::string& path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string PathFromQt(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QImage ReadJpegPicture(const std::string& path)
{
    std::string bytes;
    try {
        bytes = ReadTextFile(path);
    } catch (const FileError&) {
        // Only a FileError becomes a null image; another exception passes on to the caller.
        return QImage();
    }
    QImage picture;
    // Empty or undecodable bytes leave the picture null, so callers test isNull() for every
    // failure.
    if (!bytes.empty())
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()),
                             "JPG");
    return picture;
}

FileDialogRequest OpenFileRequest(std::string dialogName, QString filters, std::string folder,
                                  QString defaultSuffix)
{
    // The caption, selected filter and preset file stay empty, which leaves them to Qt.
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.dialogName = std::move(dialogName);
    request.filters = std::move(filters);
    request.folder = std::move(folder);
    request.defaultSuffix = std::move(defaultSuffix);
    return request;
}

std::optional<std::string> QtFileDialogs::Choose(const FileDialogRequest& request)
{
    QFileDialog dialog(m_parent, request.caption);
    dialog.setObjectName(QString::fromStdString(request.dialogName));
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets a save name a file that does not exist yet; ExistingFile holds an open to one
    // that does.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt's option is the negative one, hence the inverted flag.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!request.filters.isEmpty()) dialog.setNameFilter(request.filters);
    // The filter list must be set before one of its entries can be selected.
    if (!request.selectedFilter.isEmpty()) dialog.selectNameFilter(request.selectedFilter);
    if (!request.folder.empty()) dialog.setDirectory(PathToQt(request.folder));
    // This follows the folder, so that a bare file name is taken inside it.
    if (!request.file.empty()) dialog.selectFile(PathToQt(request.file));
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return PathFromQt(dialog.selectedFiles().front());
}

bool QtShell::OpenPath(const std::string& path)
{
    // With /home/work as the current folder, "notes/a.pdf" becomes "/home/work/notes/a.pdf"; an
    // absolute path ignores the folder.
    const QString absolute = QFileInfo(QDir::current(), PathToQt(path)).absoluteFilePath();
    // fromLocalFile keeps characters such as '#' as part of the path instead of reading them as
    // URL syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
}

}  // namespace lw

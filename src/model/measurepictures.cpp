// The picture and note files of a measurement in the "MeasurePictures" folder.
#include "model/measures.h"

#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/textfiles.h"

namespace lw {

bool MeasureType::SetPicture(const std::string& text)
{
    if (ExtractDirectory(text).empty()) {
        SetStringParam("Picture", text);
        return true;
    }
    // A name the model cannot hold would name another measurement's files: never copied over them.
    if (!ChosenFileNameRefusal(text).Empty()) return false;
    SetStringParam("Picture", TextOfFileName(FileNameWithoutExtension(text, true)));
    EnsureDirectory(ExtractDirectory(PicturePath()));
    CopyFileChecked(ChangeExtension(text, "jpg"), PicturePath(), true);
    CopyFileChecked(ChangeExtension(text, "txt"), TextPath(), true);
    return true;
}

// The files are named by the "Picture" text through PathOfText, the road every model text takes to a
// file name; a picture chosen by its path is known by its file's name as the model's text.
std::string MeasureType::PicturePath() const
{
    return PathOfText(PersonalSubFolderPath(kMeasurePicturesFolder), MeasurePictureName(*this) + ".jpg");
}

std::string MeasureType::TextPath() const
{
    return PathOfText(PersonalSubFolderPath(kMeasurePicturesFolder), MeasurePictureName(*this) + ".txt");
}

bool MeasureType::HasPicture() const
{
    return FileExists(PicturePath());
}

bool MeasureType::HasText() const
{
    return FileExists(TextPath());
}

}  // namespace lw

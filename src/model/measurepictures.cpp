// The picture and note files of a measurement in the "MeasurePictures" folder.
#include "model/measures.h"

#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/textfiles.h"

namespace lw {

void MeasureType::SetPicture(const std::string& text)
{
    if (ExtractDirectory(text).empty()) {
        SetStringParam("Picture", text);
        return;
    }
    SetStringParam("Picture", FileNameWithoutExtension(text, true));
    EnsureDirectory(ExtractDirectory(PicturePath()));
    CopyFileChecked(ChangeExtension(text, "jpg"), PicturePath(), true);
    CopyFileChecked(ChangeExtension(text, "txt"), TextPath(), true);
}

std::string MeasureType::PicturePath() const
{
    return PersonalSubFolderFile(kMeasurePicturesFolder, MeasurePictureName(*this) + ".jpg");
}

std::string MeasureType::TextPath() const
{
    return PersonalSubFolderFile(kMeasurePicturesFolder, MeasurePictureName(*this) + ".txt");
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

// The picture and note files of a measurement, kept in the "MeasurePictures" personal folder.
#include "model/measures.h"

#include "foundation/textfiles.h"
#include "modelfixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

// Checks what SetPicture makes of the path it is given: the .jpg and .txt files of that stem are
// copied from the path's folder into the personal picture folder, and the measurement keeps the
// bare stem as its picture name. One temporary folder stands in for the documents folder and a
// second one is the source, so each test begins without a picture folder.
class MeasurePicturesTest : public ModelTest {
protected:
    TempDir m_documents;
    TempDir m_source;
    // Must stay below m_documents: members are built in the order of declaration, and this one
    // reads that folder's path.
    ScopedEnv m_env{"LOOMWISE_DOCUMENTS", m_documents.str()};

    std::filesystem::path PictureFolder() const
    {
        return m_documents.path() / "Cutwright" / "Personal Files" / "MeasurePictures";
    }
};

TEST_F(MeasurePicturesTest, CopiesPictureAndNoteBesideTheGivenFileReplacingOlderCopies)
{
    WriteBytes(m_source.path() / "waist.jpg", "JPEG bytes");
    WriteBytes(m_source.path() / "waist.txt", "note");
    std::filesystem::create_directories(PictureFolder());
    WriteBytes(PictureFolder() / "waist.jpg", "old picture");

    lw::pMeasureType measure = lw::MakeMeasure("Waist", "1", "STATIC");
    // The path says .png while the files are waist.jpg and waist.txt: only its folder and stem
    // count.
    measure->SetPicture((m_source.path() / "waist.png").string());

    EXPECT_EQ(lw::MeasurePictureName(*measure), "waist");
    EXPECT_EQ(measure->PicturePath(), (PictureFolder() / "waist.jpg").string());
    EXPECT_EQ(measure->TextPath(), (PictureFolder() / "waist.txt").string());
    EXPECT_TRUE(measure->HasPicture());
    EXPECT_TRUE(measure->HasText());
    EXPECT_EQ(ReadBytes(PictureFolder() / "waist.jpg"), "JPEG bytes");
    EXPECT_EQ(ReadBytes(PictureFolder() / "waist.txt"), "note");
}

TEST_F(MeasurePicturesTest, MissingNoteCopiesOnlyThePictureAndStillNamesIt)
{
    WriteBytes(m_source.path() / "hip.jpg", "JPEG");
    lw::pMeasureType measure = lw::MakeMeasure("Hip", "1", "STATIC");
    measure->SetPicture((m_source.path() / "hip.jpg").string());
    EXPECT_EQ(lw::MeasurePictureName(*measure), "hip");
    EXPECT_TRUE(measure->HasPicture());
    EXPECT_FALSE(measure->HasText());
    // A note that does not exist is an ordinary case, so nothing is shown to the user.
    EXPECT_TRUE(display.calls().empty());
}

TEST_F(MeasurePicturesTest, ANameWithoutFolderIsStoredAndNothingIsCopied)
{
    lw::pMeasureType measure = lw::MakeMeasure("Neck", "1", "STATIC");
    measure->SetPicture("neck");
    EXPECT_EQ(lw::MeasurePictureName(*measure), "neck");
    EXPECT_FALSE(measure->HasPicture());
    EXPECT_FALSE(std::filesystem::exists(PictureFolder()));
}

}  // namespace
}  // namespace lwtest

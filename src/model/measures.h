// Measurements: the record, its construction from a value text, display text, propagating rename and
// the picture and note files.
#pragma once

#include "model/items.h"

#include <memory>
#include <string>

namespace lw {

// A measurement: a typed item with a value.
class MeasureType : public LoomwiseRoot {
public:
    // Name, value text read as a decimal number, kind. A value text that is not a number raises
    // ConversionError naming the text, and no measurement results.
    MeasureType(const std::string& name, const std::string& valueText, const std::string& typeText);
    ~MeasureType() override = default;

    double Value = 0.0;

    std::string DisplayText() const override;
    std::unique_ptr<LoomwiseRoot> Clone() const override;
    std::string ClassName() const override { return "MeasureType"; }
    bool IsMeasure() const override { return true; }
    // With propagation the styles, the "Measures" parameters of every measurement and the items of
    // every measurement table follow the new name, and the display refreshes; without it, or while the
    // measurement is still named "Start", only the name changes.
    void Rename(const std::string& newName, bool propagate = true) override;
    bool IsNameAcceptable(const std::string& name) const override;
    DefinitionList* GetDefinitionList() const override;
    void SetType(const std::string& kind, bool sync) override { LoomwiseRoot::SetType(kind, sync); }

    // The picture and note files, named by the "Picture" text in the "MeasurePictures" folder. A path
    // with a folder names the text by its file's name and copies the picture and note there; false,
    // changing nothing, for a name the model cannot hold (ChosenFileNameRefusal).
    bool SetPicture(const std::string& text);
    std::string PicturePath() const;
    std::string TextPath() const;
    bool HasPicture() const;
    bool HasText() const;
};

using pMeasureType = std::shared_ptr<MeasureType>;

// A new measurement under a new shared pointer; raises ConversionError as the constructor does.
pMeasureType MakeMeasure(const std::string& name, const std::string& valueText, const std::string& typeText);

// MakeMeasure for callers that take values from the user or from files: a value text that is not a
// number is reported through the display facade ("Error") and gives null.
pMeasureType TryMakeMeasure(const std::string& name, const std::string& valueText,
                            const std::string& typeText);

}  // namespace lw

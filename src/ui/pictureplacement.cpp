// Where a picture goes in a square picture area.
#include "ui/pictureplacement.h"

#include <algorithm>
#include <cstdint>

namespace lw {

namespace {

constexpr int kPictureMargin = 2;

}  // namespace

std::optional<PicturePlacement> PlacePicture(int width, int height, int area)
{
    if (width <= 0 || height <= 0 || area <= 0) return std::nullopt;
    // Whole numbers: the scaled sides are truncated exactly, with no rounding error of area / side.
    const int64_t side = std::max(width, height);
    PicturePlacement place;
    place.width = static_cast<int>(int64_t{width} * area / side);
    place.height = static_cast<int>(int64_t{height} * area / side);
    // trunc((area - w) * 0.5 + 2): the halves of odd differences go.
    place.left = (area - place.width) / 2 + kPictureMargin;
    place.top = (area - place.height) / 2 + kPictureMargin;
    return place;
}

}  // namespace lw

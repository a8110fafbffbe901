// Where a picture goes in a square picture area: scaled to the area by its larger side and centred.
#pragma once

#include <optional>

namespace lw {

// A picture's place and size inside its area, which stands 2 pixels from the panel's edge.
struct PicturePlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Scaled by area / the larger side, truncated to whole pixels and centred; none for an empty picture.
std::optional<PicturePlacement> PlacePicture(int width, int height, int area);

}  // namespace lw

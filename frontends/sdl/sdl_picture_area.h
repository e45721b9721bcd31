// Where the 640 x 350 picture goes in a window: the largest rectangle of the original
// display's 4:3 shape, centred, with black bars on the longer sides.
#pragma once

#include <optional>

namespace vsl {

struct PictureArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PictureArea&) const = default;
};

// The picture's place in an output of `outputWidth` x `outputHeight` pixels.
PictureArea fitPicture(int outputWidth, int outputHeight);

// The whole-multiple size the picture is first enlarged to, pixel for pixel, before it is
// fitted to `area` smoothly: each side the smallest multiple of the screen's that reaches
// the area's, so the fitting only ever shrinks a little, and an area of whole multiples
// is shown pixel for pixel.
struct WholeMultiple {
    int width = 0;
    int height = 0;
    bool operator==(const WholeMultiple&) const = default;
};
WholeMultiple wholeMultipleFor(const PictureArea& area);

// The screen pixel that output pixel (x, y) shows: nothing outside `area`, unless
// `clamped`, when the nearest pixel of the edge is taken (a drag let go outside the
// picture still ends in it).
struct ScreenPixel {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPixel&) const = default;
};
std::optional<ScreenPixel> screenPixelAt(const PictureArea& area, int x, int y, bool clamped);

// The output rectangle that shows the screen pixels [x, x + width) x [y, y + height)
// of the 640 x 350 picture placed in `area`.
PictureArea scaleToArea(const PictureArea& area, int x, int y, int width, int height);

}  // namespace vsl

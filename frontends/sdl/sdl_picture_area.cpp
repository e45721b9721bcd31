/*
 * Maps between the 640 x 350 screen and its 4:3 place in a window, in integer arithmetic and
 * without state. fitPicture gives the area that the other functions take: wholeMultipleFor sizes
 * the enlargement from it, screenPixelAt goes from window to screen, and scaleToArea goes from
 * screen to window.
 */
#include "frontends/sdl/sdl_picture_area.h"

#include <algorithm>
#include <cstdint>

#include "shared/services/display.h"

namespace vsl {
namespace {

// The display's shape: 4 wide for 3 high, whatever its pixel count.
constexpr std::int64_t kShapeWidth = 4;
constexpr std::int64_t kShapeHeight = 3;

int scaled(int value, int size, int screenSize) {
    return static_cast<int>(static_cast<std::int64_t>(value) * size / screenSize);
}

}  // namespace

PictureArea fitPicture(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    PictureArea area;
    // Cross-multiplied to compare the shapes without dividing: 1920 x 1080 gives 5760 >= 4320, so
    // the height is full, the width is 1440 and x is 240.
    if (outputWidth * kShapeHeight >= outputHeight * kShapeWidth) {
        area.height = outputHeight;
        area.width = static_cast<int>((outputHeight * kShapeWidth + kShapeHeight / 2) / kShapeHeight);
    } else {
        area.width = outputWidth;
        area.height = static_cast<int>((outputWidth * kShapeHeight + kShapeWidth / 2) / kShapeWidth);
    }
    area.x = (outputWidth - area.width) / 2;
    area.y = (outputHeight - area.height) / 2;
    return area;
}

WholeMultiple wholeMultipleFor(const PictureArea& area) {
    auto multiple = [](int side, int screenSide) {
        // Rounds up: a side of 1000 over 640 gives 2, so 1280.
        return std::max(1, (side + screenSide - 1) / screenSide) * screenSide;
    };
    if (area.empty()) return {kScreenWidth, kScreenHeight};
    return {multiple(area.width, kScreenWidth), multiple(area.height, kScreenHeight)};
}

std::optional<ScreenPixel> screenPixelAt(const PictureArea& area, int x, int y, bool clamped) {
    if (area.empty()) return std::nullopt;
    const bool inside = x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
    if (!inside && !clamped) return std::nullopt;
    const auto along = [](int at, int start, int length, int screenLength) {
        // At most length - 1, so the result stays below screenLength.
        const std::int64_t offset = std::clamp<std::int64_t>(at - start, 0, length - 1);
        return static_cast<int>(offset * screenLength / length);
    };
    return ScreenPixel{along(x, area.x, area.width, kScreenWidth), along(y, area.y, area.height, kScreenHeight)};
}

PictureArea scaleToArea(const PictureArea& area, int x, int y, int width, int height) {
    // Both edges are scaled, not the width, so neighbouring rectangles share an edge with no gap
    // or overlap.
    const int left = area.x + scaled(x, area.width, kScreenWidth);
    const int right = area.x + scaled(x + width, area.width, kScreenWidth);
    const int top = area.y + scaled(y, area.height, kScreenHeight);
    const int bottom = area.y + scaled(y + height, area.height, kScreenHeight);
    return PictureArea{left, top, right - left, bottom - top};
}

}  // namespace vsl

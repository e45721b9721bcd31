#include "shared/services/graphics_types.h"

#include <cmath>

namespace vsl {
namespace {

// Far results are clamped so the integer conversion stays defined; a line to such a
// point is clipped long before any pixel is touched.
constexpr float kFarLimit = 1e9f;

int roundPixel(float value) {
    if (std::isnan(value)) return 0;
    if (value > kFarLimit) return static_cast<int>(kFarLimit);
    if (value < -kFarLimit) return -static_cast<int>(kFarLimit);
    // Nearest, halves to the even neighbour (the default rounding mode), as nearbyint does
    // but without its library call, once for every point mapped: below 2^23 in magnitude,
    // adding and taking away 2^23 leaves the nearest whole number; from 2^23 up every float
    // is whole already.
    constexpr float kWholeFrom = 8388608.0f;  // 2^23
    if (std::fabs(value) >= kWholeFrom) return static_cast<int>(value);
    const float shift = std::copysign(kWholeFrom, value);
    return static_cast<int>((value + shift) - shift);
}

}  // namespace

PixelPoint Frame::map(float wx, float wy) const {
    if (!window) return PixelPoint{roundPixel(wx), roundPixel(wy)};
    const WorldWindow& w = *window;
    // Each step is a separate single-precision operation, in the formula's order.
    float dx = wx - w.x1;
    dx = dx * static_cast<float>(viewport.x2 - viewport.x1);
    dx = dx / (w.x2 - w.x1);
    const float px = static_cast<float>(viewport.x1) + dx;

    float dy = wy - w.y1;
    dy = dy * static_cast<float>(viewport.y2 - viewport.y1);
    dy = dy / (w.y2 - w.y1);
    const float py = w.direction == FrameDirection::Upward ? static_cast<float>(viewport.y2) - dy
                                                           : static_cast<float>(viewport.y1) + dy;
    return PixelPoint{roundPixel(px), roundPixel(py)};
}

}  // namespace vsl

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

// The common logarithm of a y on a logarithmic axis; 0 and below stand far below every
// price (a value of no price, drawn off the pane's bottom edge).
float logOrFar(float y) { return y > 0 ? std::log10(y) : -1e6f; }

}  // namespace

PixelPoint Frame::map(float wx, float wy) const {
    if (!window) return PixelPoint{roundPixel(wx), roundPixel(wy)};
    const WorldWindow& w = *window;
    // Each step is a separate single-precision operation, in the formula's order.
    float dx = wx - w.x1;
    dx = dx * static_cast<float>(viewport.x2 - viewport.x1);
    dx = dx / (w.x2 - w.x1);
    const float px = static_cast<float>(viewport.x1) + dx;

    float y1 = w.y1, y2 = w.y2;
    if (w.logarithmicY) {
        wy = logOrFar(wy);
        y1 = logOrFar(y1);
        y2 = logOrFar(y2);
    }
    float dy = wy - y1;
    dy = dy * static_cast<float>(viewport.y2 - viewport.y1);
    dy = dy / (y2 - y1);
    const float py = w.direction == FrameDirection::Upward ? static_cast<float>(viewport.y2) - dy
                                                           : static_cast<float>(viewport.y1) + dy;
    return PixelPoint{roundPixel(px), roundPixel(py)};
}

}  // namespace vsl

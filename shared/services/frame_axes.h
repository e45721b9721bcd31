// A frame's mapping from world to screen, one axis at a time and inline: a pixel column
// depends on world x alone and a pixel row on world y alone, so a caller putting many
// points on few columns (a long history's bars) maps each axis only as often as it must.
// The same single-precision steps, in the same order, as Frame::map, which is built on it.
#pragma once

#include <cmath>

#include "shared/services/graphics_types.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vsl {

// Far results are clamped so the integer conversion stays defined; a line to such a
// point is clipped long before any pixel is touched.
inline constexpr float kFarPixel = 1e9f;

// Nearest, halves to the even neighbour (the default rounding mode), as nearbyint does
// but without its library call: below 2^23 in magnitude, adding and taking away 2^23
// leaves the nearest whole number; from 2^23 up every float is whole already. NaN is 0.
inline int roundPixel(float value) {
    if (std::isnan(value)) return 0;
    if (value > kFarPixel) return static_cast<int>(kFarPixel);
    if (value < -kFarPixel) return -static_cast<int>(kFarPixel);
    constexpr float kWholeFrom = 8388608.0f;  // 2^23
    if (std::fabs(value) >= kWholeFrom) return static_cast<int>(value);
    const float shift = std::copysign(kWholeFrom, value);
    return static_cast<int>((value + shift) - shift);
}

// The common logarithm of a y on a logarithmic axis; 0 and below stand far below every
// price (a value of no price, drawn off the pane's bottom edge).
inline float logOrFar(float y) { return y > 0 ? std::log10(y) : -1e6f; }

class FrameAxes {
public:
    explicit FrameAxes(const Frame& frame) {
        if (!frame.window) return;
        const WorldWindow& w = *frame.window;
        const Viewport& v = frame.viewport;
        windowed_ = true;
        worldX1_ = w.x1;
        columnScale_ = static_cast<float>(v.x2 - v.x1);
        worldWidth_ = w.x2 - w.x1;
        firstColumn_ = static_cast<float>(v.x1);
        logarithmic_ = w.logarithmicY;
        const float y1 = logarithmic_ ? logOrFar(w.y1) : w.y1;
        const float y2 = logarithmic_ ? logOrFar(w.y2) : w.y2;
        worldY1_ = y1;
        rowScale_ = static_cast<float>(v.y2 - v.y1);
        worldHeight_ = y2 - y1;
        upward_ = w.direction == FrameDirection::Upward;
        rowOrigin_ = static_cast<float>(upward_ ? v.y2 : v.y1);
    }

    int column(float wx) const {
        if (!windowed_) return roundPixel(wx);
        float dx = wx - worldX1_;
        dx = dx * columnScale_;
        dx = dx / worldWidth_;
        return roundPixel(firstColumn_ + dx);
    }

    int row(float wy) const {
        if (!windowed_) return roundPixel(wy);
        if (logarithmic_) wy = logOrFar(wy);
        float dy = wy - worldY1_;
        dy = dy * rowScale_;
        dy = dy / worldHeight_;
        return roundPixel(upward_ ? rowOrigin_ - dy : rowOrigin_ + dy);
    }

    // The rows of four world y values at once, each exactly as row() gives it.
    void rows(const float (&wy)[4], int (&out)[4]) const {
#if defined(__SSE2__)
        if (windowed_ && !logarithmic_) {
            __m128 dy = _mm_sub_ps(_mm_loadu_ps(wy), _mm_set1_ps(worldY1_));
            dy = _mm_mul_ps(dy, _mm_set1_ps(rowScale_));
            dy = _mm_div_ps(dy, _mm_set1_ps(worldHeight_));
            const __m128 origin = _mm_set1_ps(rowOrigin_);
            const __m128 value = upward_ ? _mm_sub_ps(origin, dy) : _mm_add_ps(origin, dy);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), roundPixels(value));
            return;
        }
#endif
        for (int k = 0; k < 4; ++k) out[k] = row(wy[k]);
    }

private:
#if defined(__SSE2__)
    // roundPixel of each lane, step for step.
    static __m128i roundPixels(__m128 value) {
        const __m128 isNumber = _mm_cmpord_ps(value, value);
        value = _mm_and_ps(value, isNumber);  // NaN lanes become 0
        value = _mm_max_ps(_mm_min_ps(value, _mm_set1_ps(kFarPixel)), _mm_set1_ps(-kFarPixel));
        const __m128 signBit = _mm_set1_ps(-0.0f);
        const __m128 magnitude = _mm_andnot_ps(signBit, value);
        const __m128 shift = _mm_or_ps(_mm_and_ps(signBit, value), _mm_set1_ps(8388608.0f));
        const __m128 rounded = _mm_sub_ps(_mm_add_ps(value, shift), shift);
        const __m128 whole = _mm_cmpge_ps(magnitude, _mm_set1_ps(8388608.0f));
        const __m128 chosen = _mm_or_ps(_mm_and_ps(whole, value), _mm_andnot_ps(whole, rounded));
        return _mm_cvttps_epi32(chosen);
    }
#endif

    bool windowed_ = false;
    bool logarithmic_ = false;
    bool upward_ = false;
    float worldX1_ = 0, columnScale_ = 1, worldWidth_ = 1, firstColumn_ = 0;
    float worldY1_ = 0, rowScale_ = 1, worldHeight_ = 1, rowOrigin_ = 0;
};

}  // namespace vsl

// A frame's mapping from world to screen, one axis at a time and inline: a pixel column
// depends on world x alone and a pixel row on world y alone, so a caller putting many
// points on few columns (a long history's bars) maps each axis only as often as it must.
// The same single-precision steps, in the same order, as Frame::map, which is built on it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

#include "shared/services/graphics_types.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Code built for AVX2 where the processor has it (gnu::target) maps eight rows at once.
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VSL_ROW_STEP_AVX2 1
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
        if (rowsInOneStep()) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), RowStep(*this)(_mm_loadu_ps(wy)));
            return;
        }
#endif
        for (int k = 0; k < 4; ++k) out[k] = row(wy[k]);
    }

    // The least and the greatest row of one value of each record (top > bottom when there
    // are none), without rounding each row: rounding keeps the order of the values it
    // rounds, so the least row is the least value rounded. NaN stays row 0.
    struct RowExtent {
        int top = 1;
        int bottom = 0;
    };
    template <class Record>
    RowExtent rowExtent(std::span<const Record> records, float Record::*value) const {
        RowExtent extent;
        std::size_t k = 0;
#if defined(__SSE2__)
        if (rowsInOneStep() && records.size() >= 4) {
            const RowStep step(*this);
            __m128 least = _mm_set1_ps(std::numeric_limits<float>::infinity());
            __m128 greatest = _mm_set1_ps(-std::numeric_limits<float>::infinity());
            for (; k + 4 <= records.size(); k += 4) {
                const __m128 y = step.unrounded(_mm_setr_ps(records[k].*value, records[k + 1].*value,
                                                            records[k + 2].*value, records[k + 3].*value));
                const __m128 numbers = _mm_and_ps(y, _mm_cmpord_ps(y, y));  // NaN lanes become 0
                least = _mm_min_ps(least, numbers);
                greatest = _mm_max_ps(greatest, numbers);
            }
            float lanes[4];
            _mm_storeu_ps(lanes, least);
            extent.top = roundPixel(std::min({lanes[0], lanes[1], lanes[2], lanes[3]}));
            _mm_storeu_ps(lanes, greatest);
            extent.bottom = roundPixel(std::max({lanes[0], lanes[1], lanes[2], lanes[3]}));
        }
#endif
        for (; k < records.size(); ++k) {
            const int found = row(records[k].*value);
            if (extent.top > extent.bottom) extent.top = extent.bottom = found;
            extent.top = std::min(extent.top, found);
            extent.bottom = std::max(extent.bottom, found);
        }
        return extent;
    }

#if defined(__SSE2__)
    // Whether RowStep maps this axis: a linear axis within a world window.
    bool rowsInOneStep() const { return windowed_ && !logarithmic_; }

    // row() of four world y values as one vector step, its constants taken once, for a
    // loop that maps many: the same single-precision steps, lane for lane. Taking away dy
    // is adding -dy (the same rounding), which spares the loop a branch.
    class RowStep {
    public:
        explicit RowStep(const FrameAxes& axes)
            : worldY1_(_mm_set1_ps(axes.worldY1_)),
              rowScale_(_mm_set1_ps(axes.rowScale_)),
              worldHeight_(_mm_set1_ps(axes.worldHeight_)),
              origin_(_mm_set1_ps(axes.rowOrigin_)),
              towardOrigin_(_mm_set1_ps(axes.upward_ ? -0.0f : 0.0f)) {}
        __m128i operator()(__m128 wy) const { return roundPixels(unrounded(wy)); }
#if defined(VSL_ROW_STEP_AVX2)
        // The same steps, lane for lane, on eight values.
        [[gnu::target("avx2")]] __m256i operator()(__m256 wy) const {
            __m256 dy = _mm256_sub_ps(wy, _mm256_broadcastss_ps(worldY1_));
            dy = _mm256_mul_ps(dy, _mm256_broadcastss_ps(rowScale_));
            dy = _mm256_div_ps(dy, _mm256_broadcastss_ps(worldHeight_));
            __m256 value =
                _mm256_add_ps(_mm256_broadcastss_ps(origin_), _mm256_xor_ps(dy, _mm256_broadcastss_ps(towardOrigin_)));
            value = _mm256_and_ps(value, _mm256_cmp_ps(value, value, _CMP_ORD_Q));  // NaN lanes become 0
            value = _mm256_max_ps(_mm256_min_ps(value, _mm256_set1_ps(kFarPixel)), _mm256_set1_ps(-kFarPixel));
            return _mm256_cvtps_epi32(value);
        }
#endif
        // The rows before their rounding, which keeps their order.
        __m128 unrounded(__m128 wy) const {
            __m128 dy = _mm_sub_ps(wy, worldY1_);
            dy = _mm_mul_ps(dy, rowScale_);
            dy = _mm_div_ps(dy, worldHeight_);
            return _mm_add_ps(origin_, _mm_xor_ps(dy, towardOrigin_));
        }

    private:
        __m128 worldY1_, rowScale_, worldHeight_, origin_, towardOrigin_;
    };
#endif

private:
#if defined(__SSE2__)
    // roundPixel of each lane: NaN to 0, clamped to the far pixels, then converted with
    // the rounding the addition of 2^23 in roundPixel uses (to nearest, halves to even),
    // exact on every whole value the clamp leaves.
    static __m128i roundPixels(__m128 value) {
        value = _mm_and_ps(value, _mm_cmpord_ps(value, value));  // NaN lanes become 0
        value = _mm_max_ps(_mm_min_ps(value, _mm_set1_ps(kFarPixel)), _mm_set1_ps(-kFarPixel));
        return _mm_cvtps_epi32(value);
    }
#endif

    bool windowed_ = false;
    bool logarithmic_ = false;
    bool upward_ = false;
    float worldX1_ = 0, columnScale_ = 1, worldWidth_ = 1, firstColumn_ = 0;
    float worldY1_ = 0, rowScale_ = 1, worldHeight_ = 1, rowOrigin_ = 0;
};

}  // namespace vsl

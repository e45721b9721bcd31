#include "chart/core/chart_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "shared/number_text.h"

#include "shared/cpu_features.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace vsl::chart {

bool isBondTicker(std::string_view ticker) {
    // The last character is compared unsigned: a code above 127 can be negative as a plain char
    // and would then pass as below '9'.
    return ticker.size() >= 3 && ticker.substr(0, 3) == "USB" && static_cast<unsigned char>(ticker.back()) <= '9';
}

float bondPrice(float value) {
    const float whole = std::floor(value / 100.0f);
    const float thirtySeconds = value - whole * 100.0f;
    return whole + thirtySeconds / 32.0f;
}

void DayExtremes::takeAll(std::span<const PriceRecord> days) {
#if defined(__SSE2__)
    // Each value has a lane of its own, which takes a day's value when it is beyond the
    // lane's (as take() does, so of equal values the earlier stays): the highs and the
    // closes upward, the volumes, the open interests; the lows that are not 0 and the
    // closes downward. The lanes then meet the extremes so far the same way. Equal values
    // differ only as +0 and -0: a maximum starting at 0 or above keeps its own zero, and
    // zeros reach the least values only as closes, all in one lane, the first one staying.
    if (days.size() >= 4) {
        constexpr float kInfinity = std::numeric_limits<float>::infinity();
        __m128 upward = _mm_set1_ps(-kInfinity);   // high, close, volume, open interest
        __m128 downward = _mm_set1_ps(kInfinity);  // low (not 0), close
        const __m128 zero = _mm_setzero_ps();
        const __m128 lowLanes = _mm_castsi128_ps(_mm_setr_epi32(-1, 0, -1, 0));
        const __m128 infinity = _mm_set1_ps(kInfinity);
        for (const PriceRecord& day : days) {
            const __m128 prices = _mm_loadu_ps(&day.open);  // open, high, low, close
            const __m128 counts = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&day.volume)));
            upward = _mm_max_ps(_mm_shuffle_ps(prices, counts, _MM_SHUFFLE(1, 0, 3, 1)), upward);
            __m128 low = _mm_shuffle_ps(prices, prices, _MM_SHUFFLE(3, 2, 3, 2));  // low, close, low, close
            const __m128 missing = _mm_and_ps(_mm_cmpeq_ps(low, zero), lowLanes);
            low = _mm_or_ps(_mm_andnot_ps(missing, low), _mm_and_ps(missing, infinity));
            downward = _mm_min_ps(low, downward);
        }
        float up[4], down[4];
        _mm_storeu_ps(up, upward);
        _mm_storeu_ps(down, downward);
        const float high = std::max(up[0], up[1]);
        if (high > highest) highest = high;
        if (up[2] > largestVolume) largestVolume = up[2];
        if (up[3] > largestOpenInterest) largestOpenInterest = up[3];
        // A least low is never 0, so when the least close equals it, either is that value.
        const float low = std::min(down[0], down[1]);
        if (low < lowest) lowest = low;
        return;
    }
#endif
    for (const PriceRecord& day : days) take(day);
}

#if defined(__x86_64__) && defined(__GNUC__)
namespace {

// Two days at a time, each half of a vector as one day in takeAll's lanes, and the finite
// check in the same pass (a value less itself summed over every day, NaN when one is not
// finite). Of the closes the least is the earlier of equal ones only within a half, so a
// least close of 0 (+0 or -0, whichever came first) is left to takeAll: false then, and
// when a day is not finite, with nothing taken.
[[gnu::target("avx2")]] bool takeFinitePairs(std::span<const PriceRecord> days, DayExtremes& extremes, bool& finite) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    __m256 upward = _mm256_set1_ps(-kInfinity);   // high, close, volume, open interest
    __m256 downward = _mm256_set1_ps(kInfinity);  // low (not 0), close
    __m256 zeros = _mm256_setzero_ps();
    const __m256 zero = _mm256_setzero_ps();
    const __m256 lowLanes = _mm256_castsi256_ps(_mm256_setr_epi32(-1, 0, -1, 0, -1, 0, -1, 0));
    const __m256 infinity = _mm256_set1_ps(kInfinity);
    std::size_t k = 0;
    for (; k + 2 <= days.size(); k += 2) {
        const __m256 prices = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(&days[k].open)),
                                                   _mm_loadu_ps(&days[k + 1].open), 1);
        const __m256 counts = _mm256_castsi256_ps(_mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&days[k].volume))),
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&days[k + 1].volume)), 1));
        zeros = _mm256_add_ps(zeros, _mm256_add_ps(_mm256_sub_ps(prices, prices), _mm256_sub_ps(counts, counts)));
        upward = _mm256_max_ps(_mm256_shuffle_ps(prices, counts, _MM_SHUFFLE(1, 0, 3, 1)), upward);
        const __m256 low = _mm256_shuffle_ps(prices, prices, _MM_SHUFFLE(3, 2, 3, 2));  // low, close, low, close
        const __m256 missing = _mm256_and_ps(_mm256_cmp_ps(low, zero, _CMP_EQ_OQ), lowLanes);
        downward = _mm256_min_ps(_mm256_blendv_ps(low, infinity, missing), downward);
    }
    float sums[8], up[8], down[8];
    _mm256_storeu_ps(sums, zeros);
    _mm256_storeu_ps(up, upward);
    _mm256_storeu_ps(down, downward);
    finite = k == days.size() || allFinite(days[k]);
    for (const float sum : sums) finite = finite && sum == 0;
    const float leastClose = std::min(down[1], down[5]);
    if (!finite || leastClose == 0) return false;
    const float high = std::max({up[0], up[1], up[4], up[5]});
    if (high > extremes.highest) extremes.highest = high;
    const float volume = std::max(up[2], up[6]);
    if (volume > extremes.largestVolume) extremes.largestVolume = volume;
    const float openInterest = std::max(up[3], up[7]);
    if (openInterest > extremes.largestOpenInterest) extremes.largestOpenInterest = openInterest;
    // A least low is never 0, so when the least close equals it, either is that value.
    const float low = std::min({down[0], down[4], leastClose});
    if (low < extremes.lowest) extremes.lowest = low;
    if (k < days.size()) extremes.take(days[k]);
    return true;
}

}  // namespace
#endif

bool DayExtremes::takeAllIfFinite(std::span<const PriceRecord> days) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (days.size() >= 8 && avx2Available()) {
        bool finite = false;
        if (takeFinitePairs(days, *this, finite)) return true;
        if (!finite) return false;
    }
#endif
    if (firstNotFinite(days) < days.size()) return false;
    takeAll(days);
    return true;
}

void ChartScale::resetExtremes() { setExtremes(DayExtremes{}); }

void ChartScale::intakeRecord(std::string_view ticker, PriceRecord& record) {
    if (isBondTicker(ticker)) toDecimalPrices(record);
    takeExtremes(record);
}

void ChartScale::toDecimalPrices(PriceRecord& record) {
    record.open = bondPrice(record.open);
    record.high = bondPrice(record.high);
    record.low = bondPrice(record.low);
    record.close = bondPrice(record.close);
}

ChartScale scaleOfBars(std::span<const PriceRecord> bars) {
    ChartScale scale;
    scale.resetExtremes();
    scale.dayCount = static_cast<int>(bars.size());
    for (const PriceRecord& bar : bars) scale.takeExtremes(bar);
    return scale;
}

float chartMargin(float range) {
    return static_cast<float>(roundHalfEven(static_cast<double>(range) * static_cast<double>(0.05f)));
}

PriceBounds usableBounds(float bottom, float top) {
    if (top < bottom) std::swap(top, bottom);
    if (!std::isfinite(top - bottom)) {
        constexpr float half = std::numeric_limits<float>::max() / 2;
        bottom = std::fmax(bottom, -half);
        top = std::fmin(top, half);
    }
    // Equal bounds leave no height to scale against, so a flat price of 100 becomes 95 to 105.
    if (top == bottom) {
        float widening = std::fabs(top) * 0.05f;
        if (widening == 0 || top + widening == top) widening = 1;
        const float centre = top;
        bottom = centre - widening;
        top = centre + widening;
    }
    return PriceBounds{bottom, top};
}

void ChartScale::computeChartBounds() {
    if (logarithmic) {
        const PriceBounds bounds = usableBounds(lowest / 1.05f, highest * 1.05f);
        chartBottom = bounds.bottom;
        chartTop = bounds.top;
        return;
    }
    const float range = highest - lowest;
    const float margin = chartMargin(range);
    const PriceBounds bounds = usableBounds(lowest - margin, highest + margin);
    chartBottom = bounds.bottom;
    chartTop = bounds.top;
}

void ChartScale::setBarSpacing() { barSpacing = 566.0f / static_cast<float>(dayCount > 0 ? dayCount : 1); }

}  // namespace vsl::chart

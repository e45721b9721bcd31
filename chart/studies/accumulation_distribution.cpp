#include "chart/studies/accumulation_distribution.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vsl::chart {

namespace {

// Days are taken a block at a time: first every day's CLV x volume of the block, each on
// its own (no day waits for another, so two days share each instruction and the
// divisions overlap), then the running total through them, the one chain of dependent
// additions. A day without a range adds +0.0, which leaves the total as it was: the
// total starts at +0.0 and a sum is never -0.0 unless both its terms are.
constexpr std::size_t kBlockDays = 64;

double dayMove(const PriceRecord& day) {
    const double high = day.high;
    const double low = day.low;
    const double close = day.close;
    const double range = high - low;
    const double move = (((close - low) - (high - close)) / range) * day.volume;
    return range != 0 ? move : 0.0;
}

#if defined(__SSE2__)
// Two adjacent fields of a record (high and low, close and volume) widened to doubles.
__m128d widenedPair(const float* first) {
    double bits = 0;
    std::memcpy(&bits, first, sizeof bits);
    return _mm_cvtps_pd(_mm_castpd_ps(_mm_load_sd(&bits)));
}

void dayMoves(const PriceRecord* days, std::size_t count, double* moves) {
    std::size_t k = 0;
    for (; k + 2 <= count; k += 2) {
        const __m128d highLowA = widenedPair(&days[k].high), highLowB = widenedPair(&days[k + 1].high);
        const __m128d closeVolumeA = widenedPair(&days[k].close), closeVolumeB = widenedPair(&days[k + 1].close);
        const __m128d high = _mm_unpacklo_pd(highLowA, highLowB), low = _mm_unpackhi_pd(highLowA, highLowB);
        const __m128d close = _mm_unpacklo_pd(closeVolumeA, closeVolumeB);
        const __m128d volume = _mm_unpackhi_pd(closeVolumeA, closeVolumeB);
        const __m128d range = _mm_sub_pd(high, low);
        const __m128d position = _mm_sub_pd(_mm_sub_pd(close, low), _mm_sub_pd(high, close));
        const __m128d move = _mm_mul_pd(_mm_div_pd(position, range), volume);
        _mm_storeu_pd(moves + k, _mm_and_pd(move, _mm_cmpneq_pd(range, _mm_setzero_pd())));
    }
    for (; k < count; ++k) moves[k] = dayMove(days[k]);
}
#else
void dayMoves(const PriceRecord* days, std::size_t count, double* moves) {
    for (std::size_t k = 0; k < count; ++k) moves[k] = dayMove(days[k]);
}
#endif

void addBlock(const PriceRecord* days, std::size_t count, double& total, float* values) {
    std::array<double, kBlockDays> moves;
    dayMoves(days, count, moves.data());
    double running = total;
    std::size_t k = 0;
#if defined(__SSE2__)
    // Two days' totals narrowed to floats by one instruction.
    for (; k + 2 <= count; k += 2) {
        const double first = running + moves[k];
        running = first + moves[k + 1];
        const __m128 narrowed = _mm_cvtpd_ps(_mm_set_pd(running, first));
        const double both = _mm_cvtsd_f64(_mm_castps_pd(narrowed));
        std::memcpy(values + k, &both, sizeof both);
    }
#endif
    for (; k < count; ++k) {
        running = running + moves[k];
        values[k] = static_cast<float>(running);
    }
    total = running;
}

}  // namespace

DayValues accumulationDistribution(std::span<const PriceRecord> days) {
    DayValues line = daysWithValuesFrom(days.size(), 1);
    float* values = line.data() + 1;
    double total = 0;
    for (std::size_t first = 0; first < days.size(); first += kBlockDays)
        addBlock(days.data() + first, std::min(kBlockDays, days.size() - first), total, values + first);
    return line;
}

}  // namespace vsl::chart

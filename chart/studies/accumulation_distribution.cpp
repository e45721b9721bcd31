#include "chart/studies/accumulation_distribution.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vsl::chart {

namespace {

// Days are taken a block at a time: first every day's CLV x volume of the block, each on
// its own (no day waits for another, so several days share each instruction and the
// divisions overlap), then the running total through them, the one chain of dependent
// additions. A day without a range adds +0.0, which leaves the total as it was: the
// total starts at +0.0 and a sum is never -0.0 unless both its terms are.
constexpr std::size_t kBlockDays = 64;

using DayMoves = void (*)(const PriceRecord* days, std::size_t count, double* moves);

double dayMove(const PriceRecord& day) {
    const double high = day.high;
    const double low = day.low;
    const double close = day.close;
    const double range = high - low;
    const double move = (((close - low) - (high - close)) / range) * day.volume;
    return range != 0 ? move : 0.0;
}

void dayMovesOneByOne(const PriceRecord* days, std::size_t count, double* moves) {
    for (std::size_t k = 0; k < count; ++k) moves[k] = dayMove(days[k]);
}

#if defined(__SSE2__)
// Two adjacent fields of a record (high and low, close and volume) widened to doubles.
__m128d widenedPair(const float* first) {
    double bits = 0;
    std::memcpy(&bits, first, sizeof bits);
    return _mm_cvtps_pd(_mm_castpd_ps(_mm_load_sd(&bits)));
}

// Two days to an instruction.
void dayMovesBaseline(const PriceRecord* days, std::size_t count, double* moves) {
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
    dayMovesOneByOne(days + k, count - k, moves + k);
}
#else
void dayMovesBaseline(const PriceRecord* days, std::size_t count, double* moves) {
    dayMovesOneByOne(days, count, moves);
}
#endif

#if defined(__x86_64__) || defined(__i386__)
// Four days to an instruction. High, low, close and volume follow each other in a record,
// so each day is one load widened to four doubles; four days' are then turned into a
// register of highs, one of lows, one of closes and one of volumes.
[[gnu::target("avx2")]] void dayMovesAvx2(const PriceRecord* days, std::size_t count, double* moves) {
    static_assert(offsetof(PriceRecord, low) == offsetof(PriceRecord, high) + sizeof(float) &&
                  offsetof(PriceRecord, close) == offsetof(PriceRecord, low) + sizeof(float) &&
                  offsetof(PriceRecord, volume) == offsetof(PriceRecord, close) + sizeof(float));
    std::size_t k = 0;
    for (; k + 4 <= count; k += 4) {
        const __m256d dayA = _mm256_cvtps_pd(_mm_loadu_ps(&days[k].high));
        const __m256d dayB = _mm256_cvtps_pd(_mm_loadu_ps(&days[k + 1].high));
        const __m256d dayC = _mm256_cvtps_pd(_mm_loadu_ps(&days[k + 2].high));
        const __m256d dayD = _mm256_cvtps_pd(_mm_loadu_ps(&days[k + 3].high));
        // (high, high, close, close) and (low, low, volume, volume) of days A, B and of C, D.
        const __m256d highCloseAB = _mm256_unpacklo_pd(dayA, dayB), lowVolumeAB = _mm256_unpackhi_pd(dayA, dayB);
        const __m256d highCloseCD = _mm256_unpacklo_pd(dayC, dayD), lowVolumeCD = _mm256_unpackhi_pd(dayC, dayD);
        const __m256d high = _mm256_permute2f128_pd(highCloseAB, highCloseCD, 0x20);
        const __m256d close = _mm256_permute2f128_pd(highCloseAB, highCloseCD, 0x31);
        const __m256d low = _mm256_permute2f128_pd(lowVolumeAB, lowVolumeCD, 0x20);
        const __m256d volume = _mm256_permute2f128_pd(lowVolumeAB, lowVolumeCD, 0x31);
        const __m256d range = _mm256_sub_pd(high, low);
        const __m256d position = _mm256_sub_pd(_mm256_sub_pd(close, low), _mm256_sub_pd(high, close));
        const __m256d move = _mm256_mul_pd(_mm256_div_pd(position, range), volume);
        const __m256d ranged = _mm256_cmp_pd(range, _mm256_setzero_pd(), _CMP_NEQ_UQ);
        _mm256_storeu_pd(moves + k, _mm256_and_pd(move, ranged));
    }
    dayMovesOneByOne(days + k, count - k, moves + k);
}
#endif

void addBlock(const PriceRecord* days, std::size_t count, DayMoves dayMoves, double& total, float* values) {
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
    return accumulationDistribution(days, widestVectorUnit());
}

DayValues accumulationDistribution(std::span<const PriceRecord> days, [[maybe_unused]] VectorUnit unit) {
    assert(vectorUnitAvailable(unit));
    DayMoves dayMoves = dayMovesBaseline;
#if defined(__x86_64__) || defined(__i386__)
    if (unit != VectorUnit::Baseline) dayMoves = dayMovesAvx2;
#endif
    DayValues line = daysWithValuesFrom(days.size(), 1);
    float* values = line.data() + 1;
    double total = 0;
    for (std::size_t first = 0; first < days.size(); first += kBlockDays)
        addBlock(days.data() + first, std::min(kBlockDays, days.size() - first), dayMoves, total, values + first);
    return line;
}

}  // namespace vsl::chart

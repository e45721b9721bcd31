// How the double-precision studies read their single-precision prices and write their
// single-precision lines. Converted one day at a time inside a study's loop, each
// conversion writes only part of its register and so waits for whatever the register held
// before: the compiler's choice of register can tie one day's input to the previous day's
// result and lengthen the study's dependent chain by half again. So:
// - a study whose days hang on one another (a running average) converts two days with one
//   instruction (widenPair, narrowPair) inside its loop, which the chain's wait hides;
// - a study whose days stand alone works a chunk of days at a time: the chunk's prices
//   widened in one pass, its own work (divisions two days at once) in another, the results
//   narrowed in a third, each several days per instruction.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>

#include "shared/price_file.h"

namespace vsl::chart {

inline constexpr std::size_t kChunkDays = 512;

// Calls work(start, count) for consecutive chunks of at most kChunkDays elements covering
// from .. size - 1.
template <typename Work>
void forEachChunk(std::size_t from, std::size_t size, Work work) {
    for (std::size_t start = from; start < size; start += kChunkDays) work(start, std::min(kChunkDays, size - start));
}

// to[j] = the field of days[from + j], for j < count.
template <float PriceRecord::*Field>
void widenPrices(std::span<const PriceRecord> days, std::size_t from, std::size_t count, double* to) {
    const PriceRecord* day = days.data() + from;
    for (std::size_t j = 0; j < count; ++j) to[j] = day[j].*Field;
}

// to[j] = values[from + j], for j < count.
inline void widenValues(std::span<const float> values, std::size_t from, std::size_t count, double* to) {
    const float* value = values.data() + from;
    for (std::size_t j = 0; j < count; ++j) to[j] = value[j];
}

// to[j] = from[j] rounded to single precision, for j < count.
inline void narrowValues(const double* from, std::size_t count, float* to) {
    for (std::size_t j = 0; j < count; ++j) to[j] = static_cast<float>(from[j]);
}

struct WidePair {
    double first;
    double second;
};

namespace day_pair_detail {
typedef float TwoFloats __attribute__((vector_size(8)));
typedef double TwoDoubles __attribute__((vector_size(16)));
}  // namespace day_pair_detail

// from[0] and from[1] in double precision.
inline WidePair widenPair(const float* from) {
    using namespace day_pair_detail;
    TwoFloats narrow;
    std::memcpy(&narrow, from, sizeof narrow);
    const TwoDoubles wide = __builtin_convertvector(narrow, TwoDoubles);
    return {wide[0], wide[1]};
}

// to[0] = first and to[1] = second, each rounded to single precision.
inline void narrowPair(double first, double second, float* to) {
    using namespace day_pair_detail;
    const TwoDoubles wide = {first, second};
    const TwoFloats narrow = __builtin_convertvector(wide, TwoFloats);
    std::memcpy(to, &narrow, sizeof narrow);
}

}  // namespace vsl::chart

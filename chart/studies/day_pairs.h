// Two days' single-precision values widened to double, or two doubles narrowed to single,
// with one conversion instruction. Converted one day at a time inside a study's loop, each
// conversion writes only part of its register and so waits for whatever the register held
// before: the compiler's choice of register can tie one day's input to the previous day's
// result and lengthen a running average's dependent chain by half again. A study whose
// days hang on one another takes its closes and writes its lines two days at a time.
#pragma once

#include <cstring>

namespace vsl::chart {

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

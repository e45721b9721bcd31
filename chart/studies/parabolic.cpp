#include "chart/studies/parabolic.h"

#include <algorithm>
#include <cmath>

#include "shared/cpu_features.h"

namespace vsl::chart {

float roundToHundredths(float value) {
    const float hundredths = value * 100.0f;
    // Below 2^23 in magnitude, adding and taking away 2^23 leaves the nearest whole number,
    // halves to even, by the float addition's own rounding; from 2^23 up every float is
    // whole already. This is the shared half-even rule without its library calls, for the
    // one rounding done on every day.
    constexpr float wholeFrom = 8388608.0f;  // 2^23
    float whole = hundredths;
    if (std::fabs(hundredths) < wholeFrom) {
        const float shift = std::copysign(wholeFrom, hundredths);
        whole = std::copysign((hundredths + shift) - shift, hundredths);  // -0.3 gives -0
    }
    return whole / 100.0f;
}

namespace {

// R by the float addition's own rounding (roundToHundredths).
struct ShiftRounding {
    [[gnu::always_inline]] static float hundredths(float value) { return roundToHundredths(value); }
};

#if defined(__x86_64__) || defined(__i386__)
// R by the rounding instruction, halves to even, in functions built for AVX2 (which has
// it): one operation where the shift takes a comparison, two additions and two sign copies
// on the chain that carries each day's stop to the next.
struct InstructionRounding {
    [[gnu::always_inline]] static float hundredths(float value) {
#if __has_builtin(__builtin_roundevenf)
        return __builtin_roundevenf(value * 100.0f) / 100.0f;
#else
        // Compilers without the builtin (clang before 15): the same halves to even, in the
        // default rounding mode the programs never leave.
        return std::nearbyint(value * 100.0f) / 100.0f;
#endif
    }
};
#endif

}  // namespace

ParabolicWalk::ParabolicWalk(const PriceRecord& firstDay, const PriceRecord& secondDay, ParabolicFactors factors)
    : factors_(factors), factor_(factors.initial) {
    rising_ = !(firstDay.close > secondDay.close);
    stop_ = rising_ ? firstDay.low : firstDay.high;
}

StopMark ParabolicWalk::advance(const PriceRecord& today, const PriceRecord& yesterday) {
    return advanceWith<ShiftRounding>(today, yesterday);
}

template <typename Rounding>
[[gnu::always_inline]] inline StopMark ParabolicWalk::advanceWith(const PriceRecord& today,
                                                                  const PriceRecord& yesterday) {
    if (rising_) {
        if (today.high > highest_) {
            highest_ = today.high;
            if (!freshReversal_) factor_ = factor_ + factors_.step;
        }
    } else {
        if (today.low < lowest_) {
            lowest_ = today.low;
            if (!freshReversal_) factor_ = factor_ + factors_.step;
        }
    }
    if (factor_ > factors_.limit) factor_ = factors_.limit;

    const float extreme = rising_ ? highest_ : lowest_;
    float next = stop_ + Rounding::hundredths(factor_ * (extreme - stop_));
    bool reversal = false;
    if (rising_) {
        if (next > today.low || next > yesterday.low) {
            next = std::min(today.low, yesterday.low);
            reversal = next < stop_;
        }
    } else {
        if (next < today.high || next < yesterday.high) {
            next = std::max(today.high, yesterday.high);
            reversal = next > stop_;
        }
    }

    StopMark mark;
    if (!reversal) {
        mark = rising_ ? StopMark::Rising : StopMark::Falling;
        freshReversal_ = false;
    } else if (rising_) {
        next = highest_;
        lowest_ = today.low;
        highest_ = 0;
        factor_ = factors_.initial;
        freshReversal_ = true;
        rising_ = false;
        mark = StopMark::TurnedFalling;
    } else {
        next = lowest_;
        highest_ = today.high;
        lowest_ = 999999;
        factor_ = factors_.initial;
        freshReversal_ = true;
        rising_ = true;
        mark = StopMark::TurnedRising;
    }
    stop_ = next;
    return mark;
}

namespace {

template <typename Rounding>
[[gnu::always_inline]] inline void walkDays(std::span<const PriceRecord> days, ParabolicWalk walk, float* stops,
                                            StopMark* marks) {
    // The walk is a local copy, so its state stays in registers: the stores into the line
    // could otherwise be the walk's own fields as far as the compiler can tell.
    // Day i is days[i - 1].
    for (std::size_t i = 2; i <= days.size(); ++i) {
        marks[i] = walk.advanceWith<Rounding>(days[i - 1], days[i - 2]);
        stops[i] = walk.stop();
    }
}

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx2")]] void walkDaysAvx2(std::span<const PriceRecord> days, const ParabolicWalk& walk, float* stops,
                                          StopMark* marks) {
    walkDays<InstructionRounding>(days, walk, stops, marks);
}
#endif

void walkDaysBaseline(std::span<const PriceRecord> days, const ParabolicWalk& walk, float* stops, StopMark* marks) {
    walkDays<ShiftRounding>(days, walk, stops, marks);
}

bool roundingInstructionAvailable() { return avx2Available(); }

}  // namespace

ParabolicStudy parabolicStudy(std::span<const PriceRecord> days, ParabolicFactors factors) {
    ParabolicStudy study;
    if (days.size() < 2) return study;
    // Day 0 holds 0 and day 1 the starting stop; the walk writes every later day.
    study.line.values = unfilledDays(days.size(), 1);
    study.marks.resize(days.size() + 1);
    study.marks[0] = study.marks[1] = StopMark::Rising;
    study.line.firstDay = 1;
    study.line.firstStoredDay = 2;
    ParabolicWalk walk(days[0], days[1], factors);
    study.line.values[1] = walk.stop();
    [[maybe_unused]] static const bool instruction = roundingInstructionAvailable();
#if defined(__x86_64__) || defined(__i386__)
    if (instruction) {
        walkDaysAvx2(days, walk, study.line.values.data(), study.marks.data());
        return study;
    }
#endif
    walkDaysBaseline(days, walk, study.line.values.data(), study.marks.data());
    return study;
}

}  // namespace vsl::chart

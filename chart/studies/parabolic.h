// The parabolic time/price study: a stop that trails the prices, accelerating toward them
// while the trend makes new extremes, and that jumps to the other side when the prices
// cross it. Input holds days 1..N (element k = day k + 1); the line is indexed by day
// (study_series.h).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "chart/studies/study_series.h"

namespace vsl::chart {

// The factors as fractions (the user types hundredths: 2 is 0.02), each the typed value
// divided by 100 in single precision.
struct ParabolicFactors {
    float initial = 2.0f / 100.0f;
    float step = 2.0f / 100.0f;
    float limit = 20.0f / 100.0f;
};

// How a day is drawn: a segment from the day before in the rising or falling colour, or
// after a reversal a single point at the new stop in the colour of the new position.
enum class StopMark : std::uint8_t { Rising, Falling, TurnedFalling, TurnedRising };

// The walk over the days, one day at a time.
class ParabolicWalk {
public:
    // Day 1 and day 2 choose the start: a close above the next one starts falling with the
    // stop at day 1's high; otherwise rising with the stop at day 1's low.
    ParabolicWalk(const PriceRecord& firstDay, const PriceRecord& secondDay, ParabolicFactors factors);

    // Moves to the next day (`today`, with `yesterday` the day before it) and returns how
    // that day is drawn; stop() is then today's stop.
    StopMark advance(const PriceRecord& today, const PriceRecord& yesterday);

    float stop() const { return stop_; }
    float factor() const { return factor_; }
    bool rising() const { return rising_; }

    // advance() with the rounding R made by `Rounding::hundredths` (each way gives the
    // same bits; the study's loop uses the processor's rounding instruction where it has one).
    template <typename Rounding>
    StopMark advanceWith(const PriceRecord& today, const PriceRecord& yesterday);

private:
    ParabolicFactors factors_;
    bool rising_ = true;
    float stop_ = 0;
    float factor_ = 0;
    float highest_ = 0;           // highest high of the rising stretch
    float lowest_ = 9999999;      // lowest low of the falling stretch
    bool freshReversal_ = false;  // holds back the first acceleration after a reversal
};

struct ParabolicStudy {
    // values[1] is day 1's starting stop (where the first segment begins, not stored);
    // days 2..N hold each day's stop, which the data cursor shows.
    StudyLine line;
    std::vector<StopMark, UnfilledAllocator<StopMark>> marks;  // indexed by day like the values; day 0 and 1 unused
};

// Each day: a new extreme of the current stretch moves it and, unless the day before was
// a reversal, adds the step to the factor, which is held at the limit; the new stop is
// stop + R(factor x (extreme - stop)), R rounding the float product x 100 to the nearest
// whole number (halves to even) and dividing by 100. A stop that crosses today's or
// yesterday's low (rising) or high (falling) is pulled back to it, and if that puts it
// beyond the previous stop the position turns: the new stop is the extreme of the stretch
// just ended and the factor starts again. Fewer than two days compute nothing.
ParabolicStudy parabolicStudy(std::span<const PriceRecord> days, ParabolicFactors factors);

// R above: the float product x 100, rounded halves to even, divided by 100.
float roundToHundredths(float value);

}  // namespace vsl::chart

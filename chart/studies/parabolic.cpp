#include "chart/studies/parabolic.h"

#include <algorithm>
#include <cmath>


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

ParabolicWalk::ParabolicWalk(const PriceRecord& firstDay, const PriceRecord& secondDay, ParabolicFactors factors)
    : factors_(factors), factor_(factors.initial) {
    rising_ = !(firstDay.close > secondDay.close);
    stop_ = rising_ ? firstDay.low : firstDay.high;
}

StopMark ParabolicWalk::advance(const PriceRecord& today, const PriceRecord& yesterday) {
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
    float next = stop_ + roundToHundredths(factor_ * (extreme - stop_));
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

ParabolicStudy parabolicStudy(std::span<const PriceRecord> days, ParabolicFactors factors) {
    ParabolicStudy study;
    if (days.size() < 2) return study;
    study.line.values.assign(days.size() + 1, 0.0f);
    study.marks.assign(days.size() + 1, StopMark::Rising);
    study.line.firstDay = 1;
    study.line.firstStoredDay = 2;
    ParabolicWalk walk(days[0], days[1], factors);
    study.line.values[1] = walk.stop();
    // Day i is days[i - 1].
    for (std::size_t i = 2; i <= days.size(); ++i) {
        study.marks[i] = walk.advance(days[i - 1], days[i - 2]);
        study.line.values[i] = walk.stop();
    }
    return study;
}

}  // namespace vsl::chart

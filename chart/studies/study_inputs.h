// What a study's computation takes besides the days: the values chosen for it and what it
// needs to know of the chart it is drawn on.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "chart/studies/study_series.h"
#include "chart/studies/support_resistance.h"
#include "shared/price_file.h"

namespace vsl::chart {

// The values chosen for one study, as its computation takes them: the numbers in the
// order of the table row's parameters (counts already rounded as the row says, parabolic
// factors in hundredths) and the choices that are not numbers.
struct StudyParameters {
    std::array<float, 3> values{};
    int count = 0;                       // how many of values are chosen
    PriceKind price = PriceKind::Close;  // the price an average is taken of
    bool ratio = false;                  // a spread as the ratio of the closes, not their difference
    std::string otherTicker;             // the ticker a spread is taken against
    std::string label;                   // what an average is shown by: its count as typed, E or D before it
    HistogramMode histogram = HistogramMode::VolumeWeighted;  // support/resistance: closes counted or weighted

    static StudyParameters of(std::span<const float> numbers) {
        StudyParameters chosen;
        for (const float value : numbers) {
            if (chosen.count == static_cast<int>(chosen.values.size())) break;
            chosen.values[static_cast<std::size_t>(chosen.count++)] = value;
        }
        return chosen;
    }
    std::span<const float> numbers() const { return {values.data(), static_cast<std::size_t>(count)}; }
    // The value at a place, 0 where none was chosen.
    float at(std::size_t index) const { return index < static_cast<std::size_t>(count) ? values[index] : 0.0f; }
};

// What one bar of the chart stands for, which makes a bar's deviation a year's.
enum class BarLength : std::uint8_t { Day, Week, Month };

// What some studies take from the chart: the price range the histogram divides, the
// second series a spread is taken against (days 1..M in date
// order, folded as the chart's own bars are) and the length of a bar.
struct StudyContext {
    float chartBottom = 0;
    float chartTop = 1;
    std::span<const PriceRecord> otherDays = {};
    BarLength bars = BarLength::Day;
};

}  // namespace vsl::chart

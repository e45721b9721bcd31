// The GOOG sample as the chart program shows it by default (its last 150 days) for the
// studies' scenario tests, and the texts the tests compare with.
#pragma once

#include <string>
#include <vector>

#include "chart/core/chart_scale.h"
#include "chart/display/data_cursor.h"
#include "shared/number_text.h"
#include "tests/studies/study_test_data.h"

namespace vsl::chart::testing {

inline constexpr int kFirstTech = 10;  // default colours: "First Tech Color"
inline constexpr int kSecondTech = 4;  // "Second Tech Color"
inline constexpr int kMainChart = 14;  // "Main Chart Color"

// The days the chart shows and the scale it draws them on, worked out as the loader does.
struct Charted {
    std::vector<PriceRecord> days;
    ChartScale scale;
    Charted() {
        const std::vector<PriceRecord> all = sampleSeries();
        days.assign(all.end() - 150, all.end());
        scale.resetExtremes();
        for (PriceRecord& day : days) scale.intakeRecord("GOOG", day);
        scale.dayCount = static_cast<int>(days.size());
        scale.computeChartBounds();
        scale.setBarSpacing();
    }
    std::vector<float> closes() const { return closesOf(days); }
    int lastDay() const { return scale.dayCount; }
};

inline const Charted& charted() {
    static const Charted series;
    return series;
}

inline std::string padded(std::string text, std::size_t width = 80) {
    text.resize(width, ' ');
    return text;
}

// The "Tech =" field of the data cursor for a value: its shortened number text, padded.
inline std::string techField(float value) { return padded(shortenedReadout(numberText(value)), 14); }

}  // namespace vsl::chart::testing

#include "chart/studies/study_outputs.h"

#include <algorithm>
#include <type_traits>

namespace vsl::chart {

namespace {

OutputSeries lineSeries(const StudyLine& line) {
    if (!line.computed()) return {};
    return {line.values, line.firstDay, line.firstStoredDay};
}

OutputSeries daySeries(std::span<const float> values) { return {values}; }

}  // namespace

std::vector<OutputSeries> outputSeries(const StudyResult& result) {
    // Every kind of result is named here: one the visit does not take fails to compile.
    return std::visit(
        [](const auto& study) -> std::vector<OutputSeries> {
            using Result = std::decay_t<decltype(study)>;
            if constexpr (std::is_same_v<Result, std::monostate> || std::is_same_v<Result, Histogram>) {
                return {};
            } else if constexpr (std::is_same_v<Result, StudyLine>) {
                if (!study.computed()) return {};
                return {lineSeries(study)};
            } else if constexpr (std::is_same_v<Result, OnBalanceVolume> || std::is_same_v<Result, Momentum>) {
                if (!study.line.computed()) return {};
                return {lineSeries(study.line)};
            } else if constexpr (std::is_same_v<Result, ParabolicStudy>) {
                if (!study.line.computed()) return {};
                OutputSeries stops = lineSeries(study.line);
                stops.marks = study.marks;
                return {stops};
            } else if constexpr (std::is_same_v<Result, BollingerBands>) {
                if (!study.computed()) return {};
                return {OutputSeries{study.upper, study.firstDay, study.firstDay},
                        OutputSeries{study.lower, study.firstDay, study.firstDay}};
            } else if constexpr (std::is_same_v<Result, DayValues>) {
                return {daySeries(study)};
            } else if constexpr (std::is_same_v<Result, PointAndFigure>) {
                return {daySeries(study.extremes)};
            } else if constexpr (std::is_same_v<Result, DirectionalMovement>) {
                return {daySeries(study.plusIndicator), daySeries(study.minusIndicator), daySeries(study.averageIndex)};
            } else if constexpr (std::is_same_v<Result, Macd>) {
                return {daySeries(study.macd), daySeries(study.signal), daySeries(study.histogram)};
            } else if constexpr (std::is_same_v<Result, Envelope>) {
                return {daySeries(study.upper), daySeries(study.lower), daySeries(study.average)};
            } else if constexpr (std::is_same_v<Result, Stochastic>) {
                return {daySeries(study.percentK), daySeries(study.percentD)};
            } else {
                static_assert(!sizeof(Result), "a kind of result without its series");
            }
        },
        result);
}

std::vector<float> storedValuesOf(const StudyDrawing& drawing, const StudyResult& result, int dayCount) {
    std::vector<float> stored(dayCount >= 0 ? static_cast<std::size_t>(dayCount) + 1 : 0, 0.0f);
    const std::vector<OutputSeries> series = outputSeries(result);
    if (drawing.stored < 0 || static_cast<std::size_t>(drawing.stored) >= series.size()) return stored;
    const OutputSeries& line = series[static_cast<std::size_t>(drawing.stored)];
    for (int day = std::max(line.firstStoredDay, 0); day <= dayCount; ++day) {
        if (static_cast<std::size_t>(day) >= line.values.size()) break;
        const float value = line.values[static_cast<std::size_t>(day)];
        if (hasValue(value)) stored[static_cast<std::size_t>(day)] = value;
    }
    return stored;
}

}  // namespace vsl::chart

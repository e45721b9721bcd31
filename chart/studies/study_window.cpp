#include "chart/studies/study_window.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace vsl::chart {

namespace {

struct Window {
    int before = 0;
    int count = 0;

    // Days 0..count of the chart from days before..before + count of the line; `none`
    // where the line has no day (day 0, and days past its end).
    template <typename Values>
    Values cut(const Values& values, typename Values::value_type none) const {
        Values out(static_cast<std::size_t>(count) + 1, none);
        for (int day = 1; day <= count; ++day) {
            const std::size_t from = static_cast<std::size_t>(before + day);
            if (from < values.size()) out[static_cast<std::size_t>(day)] = values[from];
        }
        return out;
    }
    // A first day of the line as a day of the chart: at least its first bar; 0 stays 0
    // (nothing computed) and so does a first day after the chart's last bar.
    int firstDay(int day) const {
        if (day < 1 || day - before > count) return 0;
        return std::max(1, day - before);
    }
};

StudyLine cutLine(const StudyLine& line, const Window& window) {
    StudyLine out;
    out.firstDay = window.firstDay(line.firstDay);
    if (out.firstDay == 0) return out;
    out.values = window.cut(line.values, 0.0f);
    out.firstStoredDay = std::max(1, line.firstStoredDay - window.before);
    return out;
}

StudyResult cut(std::monostate, const Window&) { return std::monostate{}; }

StudyResult cut(const StudyLine& line, const Window& window) { return cutLine(line, window); }

StudyResult cut(const DayValues& values, const Window& window) { return window.cut(values, kNoValue); }

StudyResult cut(const OnBalanceVolume& study, const Window& window) {
    OnBalanceVolume out;
    out.line = cutLine(study.line, window);
    if (!out.line.computed()) return out;
    // As the study does: the highest of the totals shown, the lowest from 0.
    float highest = -INFINITY, lowest = 0;
    for (int day = std::max(2, out.line.firstStoredDay); day <= out.line.lastDay(); ++day) {
        const float total = out.line.values[static_cast<std::size_t>(day)];
        highest = std::max(highest, total);
        lowest = std::min(lowest, total);
    }
    if (!std::isfinite(highest)) highest = 0;
    out.highest = highest;
    out.lowest = lowest;
    const float margin = std::fabs((highest - lowest) * 0.05f);
    out.scale = openedScale(lowest - margin, highest + margin);
    return out;
}

StudyResult cut(const Momentum& study, const Window& window) {
    Momentum out;
    out.line = cutLine(study.line, window);
    if (!out.line.computed()) return out;
    for (int day = out.line.firstStoredDay; day <= out.line.lastDay(); ++day) {
        const float change = out.line.values[static_cast<std::size_t>(day)];
        out.highest = std::max(out.highest, change);
        out.lowest = std::min(out.lowest, change);
    }
    out.scale = openedScale(out.lowest, out.highest);
    return out;
}

StudyResult cut(const ParabolicStudy& study, const Window& window) {
    ParabolicStudy out;
    out.line = cutLine(study.line, window);
    if (!out.line.computed()) return out;
    out.marks = window.cut(study.marks, StopMark::Rising);
    return out;
}

// A result of several day lines, each cut to the window, `none` on the days it has none;
// nothing computed when the first day lies outside the window.
template <typename Result, typename... Lines>
StudyResult cutLines(const Result& study, const Window& window, float none, Lines Result::*... lines) {
    Result out = study;
    out.firstDay = window.firstDay(study.firstDay);
    if (out.firstDay == 0) return Result{};
    ((out.*lines = window.cut(study.*lines, none)), ...);
    return out;
}

StudyResult cut(const BollingerBands& study, const Window& window) {
    // The bands hold 0 on the days before their first.
    return cutLines(study, window, 0.0f, &BollingerBands::upper, &BollingerBands::lower);
}

StudyResult cut(const DirectionalMovement& study, const Window& window) {
    return cutLines(study, window, kNoValue, &DirectionalMovement::plusIndicator, &DirectionalMovement::minusIndicator,
                    &DirectionalMovement::averageIndex);
}

StudyResult cut(const Macd& study, const Window& window) {
    return cutLines(study, window, kNoValue, &Macd::macd, &Macd::signal, &Macd::histogram);
}

StudyResult cut(const Envelope& study, const Window& window) {
    return cutLines(study, window, kNoValue, &Envelope::average, &Envelope::upper, &Envelope::lower);
}

StudyResult cut(const Stochastic& study, const Window& window) {
    return cutLines(study, window, kNoValue, &Stochastic::percentK, &Stochastic::percentD);
}

StudyResult cut(const Histogram& histogram, const Window&) { return histogram; }
StudyResult cut(const PointAndFigure& figure, const Window&) { return figure; }

}  // namespace

StudyResult windowedResult(StudyResult result, int before, int count) {
    const Window window{std::max(0, before), std::max(0, count)};
    return std::visit([&](const auto& study) { return cut(study, window); }, result);
}

}  // namespace vsl::chart

/*
 * Works out the prices of the horizontal grid lines and paints each as a row of dots with its
 * price beside it. One function steps evenly in price, the other serves a logarithmic axis by
 * scoring several candidate lists and keeping the fullest that fits. The caller hands the
 * resulting list to the drawing, which dots the lines in price units and then turns each price
 * into a pixel row for its label. Prices and rows are matched by index, and the list must ascend
 * for the check against the label below to work.
 */
#include "chart/display/price_grid.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "chart/display/chart_frames.h"
#include "chart/display/graphic_text.h"
#include "shared/number_text.h"
#include "shared/services/frame_saver.h"

namespace vsl::chart {

namespace {
constexpr int kLabelCapacity = 25;
constexpr double kPaneRows = 184;  // the label frame's rows from the pane's bottom to its top
constexpr std::size_t kMostLogLines = 20;
constexpr double kLogLineRows = 9;  // labels 7 rows high keep a blank row or more between them
}  // namespace

// The range is cut into 19 steps, then the step and the starting price are rounded by size. For a
// pane from 20 to 58 the step of 2 becomes 5 and the base 25; floor(38 / 5) = 7 steps are left, so
// the lines run 25, 30 and on to 60.
std::vector<float> gridLineValues(float chartBottom, float chartTop) {
    const float span = chartTop - chartBottom;
    float step = span / 19.0f;
    int count = 18;
    if (step > 8) step = std::floor(step / 10.0f) * 10.0f + 10.0f;
    float base = chartBottom;
    if (chartBottom > 100) {
        base = std::floor(chartBottom / 10.0f) * 10.0f + 10.0f;
    } else if (span > 20) {
        base = std::floor(chartBottom / 10.0f) * 10.0f + 5.0f;
        if (step > 1 && step < 10) step = 5;
        const float lines = std::floor(span / step);
        count = lines > 21 ? 21 : lines < 0 ? 0 : static_cast<int>(lines);
    }

    std::vector<float> values;
    values.reserve(kLabelCapacity);
    std::optional<float> previous;
    for (int k = 0; k <= count; ++k) {
        float y = static_cast<float>(k) * step + base;
        if (span > 3) y = std::floor(y);
        // Flooring makes neighbours equal when the step is below 1: a step of 0.5 from 10 gives
        // 10, 10, 11, 11. Comparing with the last price kept is enough because the prices ascend.
        if (previous && y == *previous) continue;
        previous = y;
        values.push_back(y);
    }
    return values;
}

std::vector<float> logGridLineValues(float chartBottom, float chartTop) {
    // The negated comparisons also turn away NaN, and log10 needs a bottom above 0.
    if (!(chartBottom > 0) || !(chartTop > chartBottom)) return {};
    const double low = std::log10(static_cast<double>(chartBottom)), high = std::log10(static_cast<double>(chartTop));
    const double rowsPerDecade = kPaneRows / (high - low);
    std::vector<float> best;
    double bestGap = 0;
    // Takes the candidate when it has more lines than the best so far, all far enough apart.
    auto consider = [&](const std::vector<double>& prices) {
        std::vector<float> values;
        double gap = 1e9;
        for (const double price : prices) {
            const auto value = static_cast<float>(price);
            // Narrowing to float can make two close prices equal, so a price has to exceed the
            // last one kept.
            if (value < chartBottom || value > chartTop || (!values.empty() && value <= values.back())) continue;
            if (!values.empty()) gap = std::min(gap, rowsPerDecade * (std::log10(price) - std::log10(values.back())));
            values.push_back(value);
        }
        // From 10 to 100 a decade takes 184 rows. The longest mantissa list fails because 90 to
        // 100 is only 8.4 rows, while 10, 15, 20, 30, 50, 70, 100 passes with a smallest gap of
        // about 23. A single line keeps the gap of 1e9 and passes.
        if (values.size() > kMostLogLines || gap < kLogLineRows) return;
        if (values.size() > best.size() || (values.size() == best.size() && gap > bestGap)) {
            best = std::move(values);
            bestGap = gap;
        }
    };
    static const std::vector<std::vector<double>> kMantissas = {
        {1}, {1, 2, 5}, {1, 2, 3, 5}, {1, 1.5, 2, 3, 5, 7}, {1, 1.5, 2, 2.5, 3, 4, 5, 6, 7, 8, 9}};
    // Rounding down, not towards zero, matters below 1: a bottom of 0.5 has to start at decade -1,
    // or 0.5 itself would not be tried.
    const int firstDecade = static_cast<int>(std::floor(low)), lastDecade = static_cast<int>(std::floor(high));
    for (const std::vector<double>& mantissas : kMantissas) {
        std::vector<double> prices;
        for (int decade = firstDecade; decade <= lastDecade; ++decade)
            for (const double m : mantissas) prices.push_back(m * std::pow(10.0, decade));
        consider(prices);
    }
    // Round steps in price, from about a tenth of the range down to a fiftieth.
    const double range = static_cast<double>(chartTop) - chartBottom;
    for (int power = static_cast<int>(std::floor(std::log10(range))) - 2;
         power <= static_cast<int>(std::floor(std::log10(range))); ++power) {
        for (const double unit : {1.0, 2.0, 5.0}) {
            const double step = unit * std::pow(10.0, power);
            const double first = std::ceil(chartBottom / step);
            const double last = std::floor(chartTop / step);
            // Counting first avoids building long lists: a range of 90 at a step of 0.1 would hold
            // about 900 prices.
            if (last - first + 1 > kMostLogLines) continue;
            std::vector<double> prices;
            for (double k = first; k <= last; ++k) prices.push_back(k * step);
            consider(prices);
        }
    }
    return best;
}

std::vector<int> labelPositions(std::span<const float> values, float chartBottom, float chartTop, bool logarithmic,
                                int paneSteps) {
    const float span = chartTop - chartBottom;
    std::vector<int> positions;
    positions.reserve(values.size());
    // Starts far below the pane, so the first label on it finds nothing to touch.
    int previous = 900;
    for (const float v : values) {
        float share = logarithmic ? static_cast<float>((std::log10(v) - std::log10(chartBottom)) /
                                                       (std::log10(chartTop) - std::log10(chartBottom)))
                                  : (v - chartBottom) / span;
        share = share * static_cast<float>(paneSteps);
        // Far-off values stay far off the pane; the clamp only keeps the conversion defined.
        const double rounded = std::fmin(std::fmax(roundHalfEven(share), -1e6), 1e6);
        int position = paneSteps - 4 - static_cast<int>(rounded);
        // With the label below at row 88, one due at 82 is moved to 79, since 82 >= 81. The moved
        // row is what the next label is compared with, so one shift can bring on another.
        if (position >= previous - 7) position -= 3;
        positions.push_back(position);
        previous = position;
    }
    return positions;
}

void drawPriceGrid(Machine& machine, const ChartScale& scale, std::span<const float> values, int gridColour) {
    FrameSaver saver(machine);
    selectPriceFrame(machine, scale);
    for (const float y : values)
        for (int x = 4; x <= 600; x += 25) machine.setPoint(static_cast<float>(x), y, gridColour);

    const Viewport pane = pricePane(scale);
    const std::vector<int> positions =
        labelPositions(values, scale.chartBottom, scale.chartTop, scale.logarithmic, pane.y2 - pane.y1);
    // Label rows are pixels counted from the pane's top, not prices, so the frame has to change
    // between dots and labels.
    selectPriceLabelFrame(machine, scale);
    for (std::size_t k = 0; k < values.size(); ++k)
        drawGlyphText(machine, numberText(values[k]), 595, static_cast<float>(positions[k]), gridColour,
                      FrameDirection::Downward);
}

}  // namespace vsl::chart

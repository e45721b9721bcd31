/*
 * Works out the grid prices for a pane, dots them across it and writes each price in the label
 * column. Label rows are computed from the same bottom and top as the pane, which keeps them level
 * with the dots. Drawing switches from the price frame to the label frame and back.
 */
#include "chart/display/price_grid.h"

#include <cmath>
#include <optional>

#include "chart/display/chart_frames.h"
#include "chart/display/graphic_text.h"
#include "shared/number_text.h"

namespace vsl::chart {

namespace {
constexpr int kLabelCapacity = 25;
}  // namespace

std::vector<float> gridLineValues(float chartBottom, float chartTop) {
    const float span = chartTop - chartBottom;
    float step = span / 19.0f;
    int count = 18;
    // A step of 8.5 becomes 10; an exact multiple moves up too, so 20 becomes 30.
    if (step > 8) step = std::floor(step / 10.0f) * 10.0f + 10.0f;
    float base = chartBottom;
    if (chartBottom > 100) {
        base = std::floor(chartBottom / 10.0f) * 10.0f + 10.0f;
    } else if (span > 20) {
        // A pane from 37 to 77 starts at 35, just below its bottom. Its step of about 2.1 becomes
        // 5 and the count 8, giving 35, 40 and so on up to 75.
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
        // Prices never fall from one pass to the next, so comparing with the last one kept finds
        // every repeat. From 50 to 60 the first two values, 50 and about 50.5, both floor to 50.
        if (previous && y == *previous) continue;
        previous = y;
        values.push_back(y);
    }
    return values;
}

std::vector<int> labelPositions(std::span<const float> values, float chartBottom, float chartTop) {
    const float span = chartTop - chartBottom;
    std::vector<int> positions;
    positions.reserve(values.size());
    // Far below the pane, so the lowest label is not moved up for want of a neighbour.
    int previous = 900;
    for (const float v : values) {
        float share = (v - chartBottom) / span;
        share = share * 184.0f;
        // Far-off values stay far off the pane; the clamp only keeps the conversion defined.
        const double rounded = std::fmin(std::fmax(roundHalfEven(share), -1e6), 1e6);
        int position = 180 - static_cast<int>(rounded);
        // Rows shrink as prices rise. After a label at 100, one at 95 moves to 92, and the next is
        // compared with 92, not 95.
        if (position >= previous - 7) position -= 3;
        positions.push_back(position);
        previous = position;
    }
    return positions;
}

void drawPriceGrid(Machine& machine, const ChartScale& scale, std::span<const float> values, int gridColour) {
    selectPriceFrame(machine, scale);
    for (const float y : values)
        for (int x = 4; x <= 600; x += 25) machine.setPoint(static_cast<float>(x), y, gridColour);

    const std::vector<int> positions = labelPositions(values, scale.chartBottom, scale.chartTop);
    selectPriceLabelFrame(machine);
    for (std::size_t k = 0; k < values.size(); ++k)
        drawGlyphText(machine, numberText(values[k]), 595, static_cast<float>(positions[k]), gridColour,
                      FrameDirection::Downward);
    selectPriceFrame(machine, scale);
}

}  // namespace vsl::chart

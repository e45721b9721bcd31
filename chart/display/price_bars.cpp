#include "chart/display/price_bars.h"

#include <cmath>

#include "chart/core/vistrel_state.h"
#include "chart/display/chart_frames.h"
#include "chart/display/straight_line_batch.h"
#include "shared/calendar.h"
#include "shared/number_text.h"

namespace vsl::chart {

std::string headerText(std::string_view ticker, int firstDay, int lastDay, bool weekly) {
    std::string text(ticker);
    text += "  " + dayToText(firstDay) + " to " + dayToText(lastDay);
    if (weekly) text += "  Weekly";
    return text;
}

std::string extremesText(float highest, float lowest, float lastClose) {
    return " Hi =" + numberText(highest) + "   Low =" + numberText(lowest) + "   Last =" + numberText(lastClose);
}

std::vector<int> labelledDays(int dayCount) {
    ChartScale scale;
    scale.dayCount = dayCount;
    scale.setBarSpacing();
    DateLabelPacer pacer;
    std::vector<int> days;
    for (int i = 1; i <= dayCount; ++i) {
        if (!pacer.due(scale.barX(i))) continue;
        days.push_back(i);
        pacer.labelled();
    }
    if (dayCount >= 1) days.push_back(dayCount);
    return days;
}

std::string dateLabelText(int day) {
    const std::string date = dayToText(day);
    return date.substr(0, 2) + "/" + date.substr(3, 2);
}

int dateLabelColumn(float x) {
    float column = x / 7.7f + 1.0f;
    if (column < 2) column = 2;
    return static_cast<int>(roundHalfEven(column));
}

namespace {

void drawDateLabel(Machine& machine, const VistrelState& state, int day, float x, int colour) {
    selectDateTickFrame(machine);
    machine.line(x, 0, x, 2, colour);
    machine.locate(18, dateLabelColumn(x));
    machine.print(dateLabelText(state.day(day).day));
    selectPriceFrame(machine, state.chartScale);
}

}  // namespace

BarsOutcome drawHeaderAndBars(Machine& machine, VistrelState& state) {
    const int n = state.dayCount();
    const int colour = state.colour(ColourItem::mainChartColor);
    ChartScale& scale = state.chartScale;

    machine.locate(3, 1);
    machine.print(headerText(state.field(kTicker), state.day(1).day, state.day(n).day, state.chartMode != ChartMode::Daily));
    const std::string extremes = extremesText(scale.highest, scale.lowest, state.day(n).close);
    if (extremes.size() < 55) {
        machine.locate(3, 79 - static_cast<int>(extremes.size()));
        machine.print(extremes);
    }

    scale.setBarSpacing();
    selectPriceFrame(machine, scale);
    // Bars, ticks and date ticks share one colour, so the bars can be gathered and painted
    // once at the end without changing a pixel.
    StraightLineBatch bars(priceFrame(scale));
    DateLabelPacer pacer;
    for (int i = 1; i <= n; ++i) {
        if (const auto key = machine.pollKey(); key && key->is(kEsc)) return BarsOutcome::Abandoned;
        const PriceRecord& record = state.day(i);
        const float x = scale.barX(i);
        // Four mappings give every end: a pixel column depends on world x alone, a pixel
        // row on world y alone.
        const PixelPoint high = bars.frame().map(x, record.high);
        const int lowRow = bars.frame().map(x, record.low).y;
        const PixelPoint open = bars.frame().map(x - 1, record.open);
        const PixelPoint close = bars.frame().map(x + 1, record.close);
        bars.verticalPixels(high.x, high.y, lowRow);  // (x, high)-(x, low)
        bars.horizontalPixels(open.x, high.x, open.y);  // (x - 1, open)-(x, open)
        bars.horizontalPixels(high.x, close.x, close.y);  // (x, close)-(x + 1, close)
        if (pacer.due(x)) {
            drawDateLabel(machine, state, i, x, colour);
            pacer.labelled();
        }
    }
    bars.paint(machine, colour);
    drawDateLabel(machine, state, n, scale.barX(n), colour);
    return BarsOutcome::Drawn;
}

}  // namespace vsl::chart

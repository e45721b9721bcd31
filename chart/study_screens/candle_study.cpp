/*
 * Replaces the bars in the price pane with candles: it wipes the pane, restores the grid, draws
 * the loaded days, then puts the kept lines on top. The order matters, since later layers cover
 * earlier ones. Prices are mapped to pixels through the price frame, while the drawing goes on in
 * the pixel frame.
 */
#include "chart/display/chart_frames.h"
#include "chart/display/kept_lines.h"
#include "chart/display/price_grid.h"
#include "chart/studies/candles.h"
#include "chart/study_screens/pane_lines.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_prompts.h"
#include "chart/study_screens/study_screens.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

bool drawCandles(Machine& machine, VistrelState& state, const DrawnStudy&, const StudyResult& result) {
    const ChartScale& scale = state.chartScale;
    // The bars go (with whatever was drawn over them), the grid comes back under the candles.
    const Viewport pane = pricePane(scale);
    const Frame pixels = pixelFrame(pane);
    machine.selectFrame(pixels);
    machine.clearViewport();
    drawPriceGrid(machine, scale, state.priceLabels, state.colour(ColourItem::gridLinesPrices));

    const Frame price = priceFrame(scale);
    // The bar spacing is stretched by the pane's pixel width over 567: a spacing of 6 in a pane
    // 1134 pixels across gives 12.
    const float spacingPixels = scale.barSpacing * static_cast<float>(pane.x2 - pane.x1) / 567.0f;
    // Integer division keeps the body centred on the wick: widths 4 and 5 both give 2, a body from
    // x - 2 to x + 2.
    const int half = candleBodyWidth(spacingPixels) / 2;
    const int wick = state.colour(ColourItem::mainChartColor);
    const int rising = state.colour(ColourItem::firstTechColor);
    const int falling = state.colour(ColourItem::secondTechColor);
    machine.selectFrame(pixels);
    const std::span<const PriceRecord> days = loadedDays(state);
    for (std::size_t k = 0; k < days.size(); ++k) {
        const PriceRecord& day = days[k];
        const float x = scale.barX(static_cast<int>(k) + 1);
        const PixelPoint high = price.map(x, day.high);
        const int low = price.map(x, day.low).y;
        const int open = price.map(x, day.open).y;
        const int close = price.map(x, day.close).y;
        const auto px = [](int pixel) { return static_cast<float>(pixel); };
        // The wick comes before the body, whose fill then covers the stretch between open and
        // close.
        machine.line(px(high.x), px(high.y), px(high.x), px(low), wick);
        switch (candleBodyOf(day)) {
            case CandleBody::Rising:
                machine.box(px(high.x - half), px(close), px(high.x + half), px(open), rising, BoxFill::Filled);
                break;
            case CandleBody::Falling:
                machine.box(px(high.x - half), px(open), px(high.x + half), px(close), falling, BoxFill::Filled);
                break;
            // With no height to fill, the body becomes a line across the wick at the open.
            case CandleBody::Level: machine.line(px(high.x - half), px(open), px(high.x + half), px(open), wick); break;
        }
    }
    // The ticker's kept lines belong to the chart, whatever its bars are drawn as.
    drawKeptLines(machine, state, state.keptLines);
    // std::get throws if the result holds another kind, so the caller must pass a DayValues
    // result.
    storeDefinedLine(state, std::get<DayValues>(result));
    clearRow(machine, 2);
    return true;
}

}  // namespace vsl::chart

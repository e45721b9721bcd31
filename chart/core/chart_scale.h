// The chart's scale: the extremes gathered while a series is loaded, the price range the
// price pane shows and the horizontal spacing of the bars. Every drawing maps days and
// prices through it; all values are single precision, every step rounded as a float.
#pragma once

#include <span>
#include <string_view>

#include "shared/price_file.h"

namespace vsl::chart {

// The extremes a load gathers, four values apart from the rest of the scale, which a
// loop over many days keeps in registers.
struct DayExtremes {
    float highest = 0;
    float lowest = 999999;
    float largestVolume = 0;
    float largestOpenInterest = 0;

    // A zero low stands for a missing low and is skipped; a zero close is not.
    void take(const PriceRecord& record) {
        if (record.high > highest) highest = record.high;
        if (record.low < lowest && record.low != 0) lowest = record.low;
        if (record.volume > largestVolume) largestVolume = record.volume;
        if (record.openInterest > largestOpenInterest) largestOpenInterest = record.openInterest;
        if (record.close < lowest) lowest = record.close;
        if (record.close > highest) highest = record.close;
    }
    // take() of each day in turn, the same four values to the bit, in lanes where the
    // processor has them. The days must be finite and the three maxima not below 0, as a
    // load starts them.
    void takeAll(std::span<const PriceRecord> days);
    // takeAll() when every day is allFinite (true); otherwise nothing is taken (false).
    // One pass over the days where the processor has AVX2.
    bool takeAllIfFinite(std::span<const PriceRecord> days);
    // The extremes of later days, gathered from a fresh start, taken after these: the
    // same four values to the bit as take() of every day in turn (of equal values the
    // earlier stays; a maximum from a fresh start keeps +0, the least value the sign of
    // the first zero close).
    void takeLater(const DayExtremes& later) {
        if (later.highest > highest) highest = later.highest;
        if (later.lowest < lowest) lowest = later.lowest;
        if (later.largestVolume > largestVolume) largestVolume = later.largestVolume;
        if (later.largestOpenInterest > largestOpenInterest) largestOpenInterest = later.largestOpenInterest;
    }
};

struct ChartScale {
    int dayCount = 0;       // days in the series, 1 or more once loaded
    float highest = 0;      // highest high or close seen while loading
    float lowest = 999999;  // lowest non-zero low, or lowest close
    float largestVolume = 0;
    float largestOpenInterest = 0;
    float chartTop = 0;        // price at the top edge of the price pane
    float chartBottom = 0;     // price at the bottom edge
    float barSpacing = 0;      // world units between consecutive days
    bool logarithmic = false;  // the price pane's y axis in log terms (prices above 0)
    int studyPanes = 1;        // study panes under the price pane (1 to 3): its height follows

    // Before a series is read: no extremes seen yet.
    void resetExtremes();

    // One stored day: bond prices quoted in 32nds are converted first (tickers of the
    // form USB...digit), then the extremes take the record's values. A zero low stands
    // for a missing low and is skipped; a zero close is not.
    void intakeRecord(std::string_view ticker, PriceRecord& record);
    // The extremes take a record's values (the second half of the intake).
    void takeExtremes(const PriceRecord& record) {
        DayExtremes extremes = this->extremes();
        extremes.take(record);
        setExtremes(extremes);
    }
    DayExtremes extremes() const { return {highest, lowest, largestVolume, largestOpenInterest}; }
    void setExtremes(const DayExtremes& extremes) {
        highest = extremes.highest;
        lowest = extremes.lowest;
        largestVolume = extremes.largestVolume;
        largestOpenInterest = extremes.largestOpenInterest;
    }
    // A bond's four prices from 32nds to decimals (bondPrice).
    static void toDecimalPrices(PriceRecord& record);

    // chartTop and chartBottom from the extremes, with a margin of 5% of the range,
    // rounded to a whole number. An empty range is widened (see usableBounds). On the
    // logarithmic scale the margin is 5% of each extreme, the same distance in log terms.
    void computeChartBounds();
    // Whether the logarithmic scale can show the extremes: all prices above 0.
    bool canBeLogarithmic() const { return lowest > 0 && highest > 0 && lowest != 999999; }

    // 566 world units shared by all days: day 1 one spacing in, day n at 566.
    void setBarSpacing();
    float barX(int day) const { return static_cast<float>(day) * barSpacing; }
};

// The scale of bars already taken in (a window of the file's history): dayCount and the
// extremes of those bars, as a load of them would gather; no bounds or spacing yet.
ChartScale scaleOfBars(std::span<const PriceRecord> bars);

// True for the tickers whose prices are written as whole units x 100 + 32nds: the first
// three characters are "USB" and the last one's code is at most that of the digit 9
// (USBM9 is a bond contract, USBZ is not).
bool isBondTicker(std::string_view ticker);

// A price in 32nds (9816 = 98 16/32) as a decimal price: 98.5.
float bondPrice(float value);

// The margin added above and below the price range: range x 0.05, rounded to a whole
// number. The factor is the single-precision 0.05 (a hair above the decimal), taken in
// double so that ranges of exactly 10, 50 or 150 give 1, 3 and 8.
float chartMargin(float range);

// Bounds every mapping can use: swapped when they are the wrong way round, held to half
// the single range apart when their distance would overflow, and widened when they are
// equal (by 5% of the price either way, or by 1 around a price of 0).
struct PriceBounds {
    float bottom = 0;
    float top = 0;
};
PriceBounds usableBounds(float bottom, float top);

}  // namespace vsl::chart

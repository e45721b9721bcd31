// Candlesticks in place of the price bars: the value each candle stands for and the width
// of its body.
#pragma once

#include <span>

#include "chart/studies/defined_days.h"
#include "shared/price_file.h"

namespace vsl::chart {

// close - open of every day 1..N, the body's height and sign.
DayValues candleBodies(std::span<const PriceRecord> days);

// How a candle's body is coloured: rising (close above open), falling (below) or level
// (equal, a one-pixel line).
enum class CandleBody { Rising, Falling, Level };
CandleBody candleBodyOf(const PriceRecord& day);

// The body's width in pixels for candles `spacingPixels` apart: as wide as leaves one
// pixel between neighbours, odd so that it centres on the day's pixel column, and at
// least one pixel.
int candleBodyWidth(float spacingPixels);

}  // namespace vsl::chart

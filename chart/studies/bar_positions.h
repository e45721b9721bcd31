// Where a day stands among a chart's bars: a bar position is 1 for the first bar's day, n
// for the last's, with fractions between. Between two bars the date runs evenly from one
// bar's day to the next; before the first bar and after the last it runs on at the bars'
// mean days per bar, so a day off either end still has a place.
#pragma once

#include <span>

#include "shared/price_file.h"

namespace vsl::chart {

// The bar position of a day and the day of a position (bars 1..n, without entry 0). Each
// undoes the other.
double barPositionOfDay(std::span<const PriceRecord> bars, double day);
double dayOfBarPosition(std::span<const PriceRecord> bars, double position);

}  // namespace vsl::chart
